// The sound front: effects played by id, volumes, and nested mutes that send 0 to the devices.
#include "Support/FakeSoundManager.h"
#include "Support/ShellTestApp.h"

#include "FaynAppFramework/Sound/MusicInterface.h"

namespace {

// Keeps every volume sent to the music side, in the order sent. The tests can then compare what
// the device was told with what the application remembers, which differ while it is muted: the
// device has 0 and the application still holds the chosen volume.
class RecordingMusicInterface : public Fayn::MusicInterface {
 public:
  std::vector<double> mVolumes;
  void SetVolume(double theVolume) override { mVolumes.push_back(theVolume); }
};

class SoundFrontTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    mShell = &MakeApp();
    mSound = new TestSupport::FakeSoundManager();
    mMusic = new RecordingMusicInterface();
    // From here on both raw pointers live only as long as the application does. A test that
    // deletes one itself must also clear the application's pointer.
    mShell->mSoundManager = mSound;  // the application owns and deletes both
    mShell->mMusicInterface = mMusic;
  }
  ShellTestApp* mShell = nullptr;
  TestSupport::FakeSoundManager* mSound = nullptr;
  RecordingMusicInterface* mMusic = nullptr;
};

TEST_F(SoundFrontTest, MutesNestAndKeepTheChosenVolumes) {
  enum Op { MUTE, AUTO_MUTE, UNMUTE, AUTO_UNMUTE, MUSIC_HALF };
  struct Case {
    const char* mName;
    std::vector<Op> mOps;
    bool mMuted;
    double mMusicSent;
    int mUserMutes;  // what the preferences remember as the user's own mute
  };
  const Case kCases[] = {
      {"a volume set while muted is kept, not sent", {MUTE, MUSIC_HALF}, true, 0.0, 1},
      {"unmuting sends the kept volume", {MUTE, MUSIC_HALF, UNMUTE}, false, 0.5, 0},
      {"two automatic mutes need two unmutes", {AUTO_MUTE, AUTO_MUTE, AUTO_UNMUTE}, true, 0.0, 0},
      {"an unmatched unmute changes no count", {UNMUTE, AUTO_UNMUTE}, false, 0.85, 0},
      {"the user's mute outlasts minimising and restoring", {MUTE, AUTO_MUTE, AUTO_UNMUTE}, true, 0.0, 1},
      {"an automatic unmute without an automatic mute leaves the user's",
       {MUTE, AUTO_UNMUTE, MUTE},
       true,
       0.0,
       1},
  };
  for (const Case& aCase : kCases) {
    SCOPED_TRACE(aCase.mName);
    // One application serves all rows, so the counts, the music volume and the record of sent
    // volumes go back to a known start before each row.
    mShell->mMuteCount = 0;
    mShell->mAutoMuteCount = 0;
    mShell->mMusicVolume = 0.85;
    mMusic->mVolumes.clear();
    for (Op anOp : aCase.mOps) {
      switch (anOp) {
        case MUTE:
          mShell->Mute(false);
          break;
        case AUTO_MUTE:
          mShell->Mute(true);
          break;
        case UNMUTE:
          mShell->Unmute(false);
          break;
        case AUTO_UNMUTE:
          mShell->Unmute(true);
          break;
        case MUSIC_HALF:
          mShell->SetMusicVolume(0.5);
          break;
      }
    }
    EXPECT_EQ(mShell->IsMuted(), aCase.mMuted);
    // Even the row with nothing but unmatched unmutes must have sent a volume: an unmute at count
    // zero leaves the counts alone but still sends 0.85.
    ASSERT_FALSE(mMusic->mVolumes.empty());
    EXPECT_DOUBLE_EQ(mMusic->mVolumes.back(), aCase.mMusicSent);
    // No operation here changes the effects volume, so it is 0.85 whenever the sound is on, also
    // in the row that halves the music.
    EXPECT_DOUBLE_EQ(mSound->mVolumes.back(), aCase.mMuted ? 0.0 : 0.85);
    // mMuteCount covers both kinds of mute and mAutoMuteCount the automatic share, so the
    // difference is the user's part. Two automatic mutes and one automatic unmute give 1 - 1 = 0,
    // though the sound is still off. The last row has two user mutes and must give 1, not 2.
    EXPECT_EQ(mShell->mMuteCount - mShell->mAutoMuteCount, aCase.mUserMutes);
    EXPECT_GE(mShell->mAutoMuteCount, 0);
  }
}

TEST_F(SoundFrontTest, SamplesPlayOnceAndReleaseThemselves) {
  mSound->mSilentIds = {5};
  mShell->PlaySample(4);
  mShell->PlaySample(4, -2500);
  mShell->PlaySample(5);  // nothing loaded: nothing plays, nothing is reported
  ASSERT_EQ(mSound->mInstances.size(), 2u);
  EXPECT_EQ(mSound->mInstances[0]->mPanAtPlay, 0);
  EXPECT_EQ(mSound->mInstances[1]->mPanAtPlay, -2500);
  // PlaySample hands no instance back to its caller, so each one has to play once without looping
  // and release itself.
  for (const auto& anInstance : mSound->mInstances) {
    EXPECT_EQ(anInstance->mPlays, 1);
    EXPECT_FALSE(anInstance->mLooping);
    EXPECT_TRUE(anInstance->mAutoRelease);
  }
}

TEST_F(SoundFrontTest, TheMasterVolumeIsTheManagersAndSetsTheEffectsVolume) {
  mSound->mSystemVolume = 0.3;
  EXPECT_DOUBLE_EQ(mShell->GetMasterVolume(), 0.3);
  mShell->SetMasterVolume(0.6);
  EXPECT_DOUBLE_EQ(mSound->mSystemVolume, 0.6);
  EXPECT_DOUBLE_EQ(mShell->GetSfxVolume(), 0.6);
}

TEST_F(SoundFrontTest, InitSendsTheStoredVolumesToAManagerMadeBeforeIt) {
  mShell->mSfxVolume = 0.7;
  // Init has to start without a music interface here. Clearing the pointer keeps the application
  // from using or deleting the freed object, and mMusic must not be touched in the rest of this
  // test.
  delete mShell->mMusicInterface;
  mShell->mMusicInterface = nullptr;
  mShell->Init();
  ASSERT_FALSE(mSound->mVolumes.empty());
  EXPECT_DOUBLE_EQ(mSound->mVolumes.back(), 0.7);
}

}  // namespace
