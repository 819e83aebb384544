// The game's music and samples: the song table on the game's player over the audio library, the choice of
// music interface, the stereo pan of a screen position and the panned samples.
#include "Support/MusicTestFolder.h"
#include "Support/PlayfieldFixture.h"

#include "BorlLib/FaynBassMusicInterface.h"
#include "FaynAppFramework/Sound/BassWrappers.h"

#include <memory>

namespace {

using BorlLib::FaynBassMusicInterface;

class GameAppMusicTest : public PlayfieldTest {
 protected:
  // The game's player on a module of 145 songs, in place of the shell's music interface.
  FaynBassMusicInterface& UseGameMusic() {
    mMusicFolder = std::make_unique<TestSupport::MusicTestFolder>();
    mMusicFolder->WriteModule("music/vimu.mo3", 145, 35, 125);
    mMusic = std::make_unique<FaynBassMusicInterface>(nullptr);
    EXPECT_TRUE(mMusic->LoadDualTrackMusic("music/vimu.mo3", 0, 0.0, true, true));
    delete mGame->mMusicInterface;
    mGame->mMusicInterface = mMusic.get();
    return *mMusic;
  }
  void TearDown() override {
    // The player goes before the audio library it plays on.
    if (mMusic != nullptr) mGame->mMusicInterface = nullptr;
    mMusic.reset();
    mMusicFolder.reset();
    PlayfieldTest::TearDown();
  }

  std::unique_ptr<TestSupport::MusicTestFolder> mMusicFolder;
  std::unique_ptr<FaynBassMusicInterface> mMusic;
};

TEST_F(GameAppMusicTest, EachSongPlaysWithItsTempoAndLoopingAndTheLastChannelsSilent) {
  FaynBassMusicInterface& aMusic = UseGameMusic();
  struct SongCase {
    int mPosition;
    float mBpm;
    bool mLoops;
  };
  const SongCase kCases[] = {
      {0, 112, true}, {127, 138, true},  {120, 94, false},  {13, -1, true},  // 13 is not in the table
      {83, 88, true}, {126, 135, false}, {137, 100, false}, {138, 106, true}, {144, 98, true},
  };
  for (const SongCase& c : kCases) {
    SCOPED_TRACE(c.mPosition);
    mGame->GameApp::PlaySong(c.mPosition, 0.0f);
    EXPECT_EQ(aMusic.GetCurrentSong(), c.mPosition);
    EXPECT_EQ(aMusic.GetCurrentTempo(), c.mBpm);
    const DWORD aHandle = aMusic.GetActiveHandle();
    ASSERT_NE(aHandle, DWORD(-1));
    EXPECT_EQ((BASS_ChannelFlags(aHandle, 0, 0) & BASS_SAMPLE_LOOP) != 0, c.mLoops);
    if (c.mBpm > 0) {
      EXPECT_EQ(Fayn::BASS_MusicGetBPM(aHandle), DWORD(c.mBpm));
    }
    for (int aChannel = 32; aChannel <= 34; ++aChannel)
      EXPECT_EQ(Fayn::BASS_MusicGetChannelVolumeInt(aHandle, aChannel), 0) << aChannel;
    EXPECT_GT(Fayn::BASS_MusicGetChannelVolumeInt(aHandle, 31), 0);
  }
}

TEST_F(GameAppMusicTest, WithoutTheGamesPlayerASongDoesNothing) {
  delete mGame->mMusicInterface;
  mGame->mMusicInterface = new Fayn::MusicInterface();
  mGame->GameApp::PlaySong(0, 0.01f);
  EXPECT_EQ(mGame->GetGameMusic(), nullptr);
}

TEST_F(GameAppMusicTest, TheMusicInterfaceFollowsTheNoSoundSwitch) {
  for (bool isSilent : {true, false}) {
    mGame->mNoSoundNeeded = isSilent;
    std::unique_ptr<Fayn::MusicInterface> aMusic(mGame->CreateMusicInterface(nullptr));
    ASSERT_NE(aMusic, nullptr);
    EXPECT_EQ(dynamic_cast<FaynBassMusicInterface*>(aMusic.get()) == nullptr, isSilent);
  }
}

TEST_F(GameAppMusicTest, ThePanRunsFromLeftToRightAcrossTheLayout) {
  const std::pair<int, int> kCases[] = {{0, -3000}, {1, -2992}, {400, 0}, {799, 2992}, {800, 3000}};
  for (const auto& [x, aPan] : kCases) EXPECT_EQ(Fayn::GameApp::GetPan(x), aPan) << x;
}

TEST_F(GameAppMusicTest, APannedSampleKeepsItsPanAndTheMinimumGap) {
  mGame->PlaySamplePan(9, Fayn::GameApp::GetPan(0), 5);
  mGame->PlaySamplePan(9, 0, 5);  // same update: skipped
  ASSERT_EQ(mSounds->PlaysOf(9), 1);
  EXPECT_EQ(mSounds->InstancesOf(9).front()->mPanAtPlay, -3000);
}

}  // namespace
