/*
 * Writes small soundscape XML files to a test folder, loads them through SoundscapeMgr and checks
 * the parsed scenes, the error popups, and which sounds get loaded, started and released. A test
 * calls Load, looks the scene up by id and calls Init so that its sounds have ids; after that
 * StartScene begins the loops and Update starts the random sounds. Results are read back from the
 * fake sound manager's instances and from mPopups. Times in the XML are in seconds and become
 * updates at 100 to the second, so the tests count updates instead of waiting.
 */
#include "BorlLib/SoundPlayer.h"
#include "Corvane/Sound/SoundscapeMgr.h"
#include "FaynAppFramework/Foundation/MTRand.h"
#include "Support/FakeSoundManager.h"
#include "Support/TextFileFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace {

using Fayn::Soundscape;
using Fayn::SoundscapeMgr;
using TestSupport::FakeSoundInstance;

class SoundscapeTest : public ::testing::Test {
 protected:
  // The player is built with a null manager and gets the fake one here, before any test body runs.
  // The popup callback captures this fixture, so messages collect in mPopups instead of being
  // shown.
  SoundscapeTest() {
    mPlayer.SetSoundManager(&mManager);
    mScenes.SetPopup([this](const std::string& theText) { mPopups.push_back(theText); });
  }

  // Loads a soundscape file whose root holds theBody.
  bool Load(const std::string& theBody) {
    // The same file name is reused for every load. The path is kept because the popup text quotes
    // it.
    mFile = mFolder.Write("soundscapes.xml", "<Config>\n" + theBody + "\n</Config>\n");
    return mScenes.LoadXMLFile(mFile);
  }
  // The ids started through the sound manager, in order.
  std::vector<int> Started() const {
    std::vector<int> aIds;
    for (const auto& aInstance : mManager.mInstances) {
      // Instances that were created but never played are left out.
      if (aInstance->mPlays > 0) aIds.push_back(aInstance->mId);
    }
    return aIds;
  }

  TextFileFolder mFolder;
  // Declared before mPlayer and mScenes, which both keep its address; members are destroyed in
  // reverse order, so the manager outlives them.
  TestSupport::FakeSoundManager mManager;
  BorlLib::SoundPlayer mPlayer{nullptr};
  SoundscapeMgr mScenes{&mPlayer, &mManager};
  std::vector<std::string> mPopups;
  std::string mFile;
};

TEST_F(SoundscapeTest, FileErrorsShowOnePopupAndLeaveNoScene) {
  struct Case {
    const char* mBody;
    const char* mMessage;
  };
  // Ids are compared without regard to case, and the duplicate message quotes the second spelling.
  // Attribute names do keep their case: ID does not count as id.
  const Case kCases[] = {
      {"<Defaults volume=\"0.5\"/>", "You must have at least 1 <Soundscape> section defined"},
      {"<Soundscape id=\"Jungle\"/><Soundscape id=\"JUNGLE\"/>", "Duplicate soundscape found: JUNGLE"},
      {"<Soundscape ID=\"cave\"/>", "You have to specify a soundscape \"id\" value"},
      {"<Soundscape id=\"a\"><Sound file=\"/abs.ogg\"/></Soundscape>",
       "For key: file, can't preceed the value with a slash (you specified /abs.ogg)"},
      {"<Soundscape id=\"a\"><Sound file=\"x\" pan=\"\\5\"/></Soundscape>",
       "For key: pan, can't preceed the value with a slash (you specified \\5)"},
      {"<Soundscape id=\"a\"><Sound file=\"x\" volume=\"\"/></Soundscape>",
       "Can't have an empty value for the key: volume"},
      {"<Soundscape id=\"a\" dir=\"\"/>", "Directory must be at least 1 character long"},
      {"<Defaults dir=\"\"/><Soundscape id=\"a\"/>", "Directory must be at least 1 character long"},
      {"<Soundscape id=\"a\"/><Config/>", "Invalid section name: Config"},
  };
  for (const Case& aCase : kCases) {
    SCOPED_TRACE(aCase.mBody);
    mPopups.clear();
    // A good scene is loaded first, so the empty list after the failed load shows that earlier
    // scenes are dropped as well, not merely that nothing was added.
    ASSERT_TRUE(Load("<Soundscape id=\"before\"/>"));
    EXPECT_FALSE(Load(aCase.mBody));
    EXPECT_TRUE(mScenes.mSoundscapes.empty());
    ASSERT_EQ(mPopups.size(), 1u);
    EXPECT_EQ(mPopups[0], "There was an error processing " + mFile + ":\n" + aCase.mMessage);
  }
  // The reader's own errors come through with its text.
  mPopups.clear();
  EXPECT_FALSE(Load("<Soundscape id=\"a\"><Noise/></Soundscape>"));
  ASSERT_EQ(mPopups.size(), 1u);
  EXPECT_EQ(mPopups[0].rfind("There was an error processing " + mFile + ":\n", 0), 0u);
  // The fixed words around the path come to 32 characters, 30 before it and 2 after, so a longer
  // popup must carry some text from the reader.
  EXPECT_GT(mPopups[0].size(), mFile.size() + 32);
  EXPECT_FALSE(mScenes.LoadXMLFile(mFolder.PathOf("missing.xml")));
  EXPECT_EQ(mPopups.size(), 2u);
}

TEST_F(SoundscapeTest, DefaultsDirectoriesTimesAndFlags) {
  ASSERT_TRUE(
      Load("<Defaults panmin=\"-500\" volume=\"0.5\" mintime=\"2.005\"/>\n"
           "<Soundscape id=\"jungle\" dir=\"sounds/ambient\" maxtime=\"9\">\n"
           "  <Sound file=\"bird\" loop=\"no\"/>\n"
           "  <Sound file=\"frog\" loop=\"FALSE\" volume=\"0.25\" randomweight=\"3\" pitchmin=\"-2\" "
           "pitchmax=\"4\" "
           "pan=\"300\"/>\n"
           "</Soundscape>\n"
           "<Soundscape id=\"cave\" dir=\"snd\\\" panmax=\"7\"><Sound file=\"drip\"/></Soundscape>\n"
           "<Soundscape id=\"plain\"><Sound file=\"wind\"/><Sound/></Soundscape>"));
  ASSERT_EQ(mScenes.mSoundscapes.size(), 3u);
  EXPECT_EQ(mScenes.GetSoundscape("JUNGLE"), mScenes.mSoundscapes[0]);
  EXPECT_EQ(mScenes.GetSoundscape("swamp"), nullptr);

  const Soundscape& aJungle = *mScenes.mSoundscapes[0];
  // The scene's own attributes are laid over those of Defaults: -500 is inherited, 10000 is the
  // built-in value as nobody sets panmax, and maxtime 9 becomes 900 updates.
  EXPECT_EQ(aJungle.mDefaults.mPanMin, -500);
  EXPECT_EQ(aJungle.mDefaults.mPanMax, 10000);
  EXPECT_EQ(aJungle.mDefaults.mMinTime, 200);  // 2.005 seconds, truncated
  EXPECT_EQ(aJungle.mDefaults.mMaxTime, 900);
  ASSERT_EQ(aJungle.mSounds.size(), 2u);
  EXPECT_EQ(aJungle.mSounds[0].mFile, "sounds/ambient/bird");
  // The value "no" still makes the sound loop, while "FALSE" in capitals on the next sound turns
  // looping off.
  EXPECT_TRUE(aJungle.mSounds[0].mLoop);
  EXPECT_FLOAT_EQ(aJungle.mSounds[0].mVolume, 0.5f);
  // INT_MAX marks a sound without a pan of its own, which keeps it apart from any real pan, 0
  // included.
  EXPECT_EQ(aJungle.mSounds[0].mPan, INT_MAX);
  const Fayn::SoundItem& aFrog = aJungle.mSounds[1];
  EXPECT_FALSE(aFrog.mLoop);
  EXPECT_FLOAT_EQ(aFrog.mVolume, 0.25f);
  EXPECT_EQ(aFrog.mRandomWeight, 3);
  EXPECT_EQ(aFrog.mPitchMin, -2);
  EXPECT_EQ(aFrog.mPitchMax, 4);
  EXPECT_EQ(aFrog.mPan, 300);

  // A directory that already ends in a backslash gets no further separator, whereas sounds/ambient
  // above had a slash added. Without a dir the folder is sounds.
  EXPECT_EQ(mScenes.mSoundscapes[1]->mSounds[0].mFile, "snd\\drip");
  EXPECT_EQ(mScenes.mSoundscapes[1]->mDefaults.mPanMax, 7);
  EXPECT_EQ(mScenes.mSoundscapes[1]->mDefaults.mPanMin, -500);
  EXPECT_EQ(mScenes.mSoundscapes[2]->mSounds[0].mFile, "sounds/wind");
  EXPECT_EQ(mScenes.mSoundscapes[2]->mSounds[1].mFile, "");
}

TEST_F(SoundscapeTest, InitReportsTheFirstSoundThatDoesNotLoad) {
  ASSERT_TRUE(Load("<Soundscape id=\"a\"><Sound file=\"one\"/><Sound/><Sound file=\"three\"/></Soundscape>"));
  mManager.mUnloadable.insert("");
  Soundscape* aScene = mScenes.GetSoundscape("a");
  // Init stops at the first failure, so there is one popup and the third sound never reaches the
  // manager's list of loads.
  EXPECT_FALSE(aScene->Init());
  EXPECT_EQ(mPopups, std::vector<std::string>{"Unable to lound soundscape sound: "});
  EXPECT_GE(aScene->mSounds[0].mSoundId, 0);
  EXPECT_EQ(aScene->mSounds[1].mSoundId, -1);
  EXPECT_EQ(aScene->mSounds[2].mSoundId, -1);  // never tried
  EXPECT_EQ(mManager.mLoads, (std::vector<std::string>{"sounds/one", ""}));
}

TEST_F(SoundscapeTest, CleanupReleasesOnlyWhatTheSceneLoaded) {
  // Loaded outside the scene beforehand. Init is then given the same id for it, and Cleanup must
  // leave it alone because the scene does not own it.
  const int aShared = mManager.LoadSound("sounds/shared");
  ASSERT_TRUE(
      Load("<Soundscape id=\"a\"><Sound file=\"own\"/><Sound file=\"shared\"/><Sound file=\"bad\"/>"
           "<Sound file=\"later\"/></Soundscape>"));
  mManager.mUnloadable.insert("sounds/bad");
  Soundscape* aScene = mScenes.GetSoundscape("a");
  EXPECT_FALSE(aScene->Init());
  EXPECT_EQ(aScene->mSounds[1].mSoundId, aShared);
  aScene->Cleanup();
  EXPECT_EQ(mManager.mReleasedSounds, std::vector<int>{aScene->mSounds[0].mSoundId});
  // A second Cleanup must not release the sound again, even though its id stays in mSoundId.
  aScene->Cleanup();
  EXPECT_EQ(mManager.mReleasedSounds.size(), 1u);
  // A scene whose loads failed hands on -1: the sound player ignores it.
  aScene->StartScene();
  for (int i = 0; i < 3; ++i) mPlayer.Update();
}

TEST_F(SoundscapeTest, RandomSoundsPlayOncePerCycleAndLoopsFadeIn) {
  // Six updates apart, beyond the sound player's gap of five.
  ASSERT_TRUE(
      Load("<Soundscape id=\"a\" mintime=\"0.06\" maxtime=\"0.06\" panmin=\"-3\" panmax=\"3\">"
           "<Sound file=\"r1\"/><Sound file=\"r2\" randomweight=\"5\"/><Sound file=\"r3\" pan=\"42\"/>"
           "<Sound file=\"bed\" loop=\"yes\" volume=\"0.5\"/></Soundscape>"));
  Soundscape* aScene = mScenes.GetSoundscape("a");
  ASSERT_TRUE(aScene->Init());
  const int aBed = aScene->mSounds[3].mSoundId;
  aScene->StartScene();
  mPlayer.Update();
  ASSERT_EQ(mManager.InstancesOf(aBed).size(), 1u);
  EXPECT_NEAR(mManager.InstancesOf(aBed)[0]->mVolume, 0.005, 1e-6);
  for (unsigned aSeed : {1u, 2u, 3u}) {
    Fayn::SRand(aSeed);
    const size_t aStart = Started().size();
    // A delay of 0.06 seconds is 6 updates, so 54 updates start 9 sounds, which is three full
    // cycles of the three random ones. Ending on a whole cycle lets the next seed begin with a
    // fresh one.
    for (int i = 0; i < 9 * 6; ++i) {
      aScene->Update();
      mPlayer.Update();
    }
    std::vector<int> aPlayed = Started();
    aPlayed.erase(aPlayed.begin(), aPlayed.begin() + static_cast<long>(aStart));
    aPlayed.erase(std::remove(aPlayed.begin(), aPlayed.end(), aBed), aPlayed.end());
    ASSERT_EQ(aPlayed.size(), 9u);
    for (int aCycle = 0; aCycle < 3; ++aCycle) {
      // Three different ids in each group of three mean that no sound repeats before the others
      // have played; the weight of 5 can change the order but not the count.
      const std::set<int> aIds(aPlayed.begin() + 3 * aCycle, aPlayed.begin() + 3 * aCycle + 3);
      EXPECT_EQ(aIds.size(), 3u) << "seed " << aSeed << " cycle " << aCycle;
    }
  }
  // The loop faded in by 0.005 an update up to its volume and never joined the random draw.
  auto aBedInstances = mManager.InstancesOf(aBed);
  ASSERT_EQ(aBedInstances.size(), 1u);
  EXPECT_TRUE(aBedInstances[0]->mLooping);
  // The fade needs 0.5 / 0.005 = 100 updates, and the player has had 1 + 3 * 54 = 163.
  EXPECT_DOUBLE_EQ(aBedInstances[0]->mVolume, 0.5);
  // A fixed pan stays; the others are drawn from the scene's range.
  for (FakeSoundInstance* aInstance : mManager.InstancesOf(aScene->mSounds[2].mSoundId)) {
    EXPECT_EQ(aInstance->mPan, 42);
  }
  for (FakeSoundInstance* aInstance : mManager.InstancesOf(aScene->mSounds[0].mSoundId)) {
    EXPECT_GE(aInstance->mPan, -3);
    EXPECT_LE(aInstance->mPan, 3);
  }
}

TEST_F(SoundscapeTest, WeightedChoiceAndScenesThatNeverPlay) {
  struct Case {
    const char* mName;
    const char* mSounds;
    int mModulo;     // the weight sum
    int mFirstUpTo;  // the first sound is chosen while Rand() % sum is at most this
  };
  // With weights 3 and 1 the draws 0, 1 and 2 choose the first sound and 3 the second. Weights 0
  // and -4 are each raised to 1, so the sum is 2 and only draw 0 chooses the first.
  const Case kCases[] = {
      {"weights 3 and 1", "<Sound file=\"a\" randomweight=\"3\" pan=\"0\"/><Sound file=\"b\" pan=\"0\"/>", 4,
       2},
      {"weights 0 and 0 count as 1",
       "<Sound file=\"a\" randomweight=\"0\" pan=\"0\"/>"
       "<Sound file=\"b\" randomweight=\"-4\" pan=\"0\"/>",
       2, 0},
  };
  for (const Case& aCase : kCases) {
    SCOPED_TRACE(aCase.mName);
    ASSERT_TRUE(Load(std::string("<Soundscape id=\"s\" mintime=\"0.01\" maxtime=\"0.01\">") + aCase.mSounds +
                     "</Soundscape>"));
    // Fetched again after every load, since loading replaces the scenes; that is also why the id
    // can be reused without a duplicate error.
    Soundscape* aScene = mScenes.GetSoundscape("s");
    ASSERT_TRUE(aScene->Init());
    for (unsigned aSeed = 1; aSeed <= 12; ++aSeed) {
      Fayn::SRand(aSeed);
      const int aDraw = Fayn::Rand() % aCase.mModulo;
      // Seeding again makes Update see the same number that was just drawn for the prediction.
      Fayn::SRand(aSeed);
      // A sound already played sits out the rest of its cycle, which would change the weight sum,
      // so every seed starts with both available.
      for (Fayn::SoundItem& aSound : aScene->mSounds) aSound.mPlayed = false;
      mManager.mInstances.clear();
      aScene->Update();
      ASSERT_EQ(mManager.mInstances.size(), 1u);
      EXPECT_EQ(mManager.mInstances[0]->mId == aScene->mSounds[0].mSoundId, aDraw <= aCase.mFirstUpTo)
          << aSeed;
      for (int i = 0; i < 6; ++i) mPlayer.Update();  // past the sound player's gap
    }
  }
  struct Silent {
    const char* mName;
    const char* mScene;
  };
  // StartScene is not called here, so the loop has nothing to start it, and Update finds no random
  // sound to choose. A delay of 0 means that random sounds never play, not that they play on every
  // update.
  for (const Silent& aCase :
       {Silent{"loops only",
               "<Soundscape id=\"q\" mintime=\"0.01\" maxtime=\"0.01\"><Sound file=\"l\" loop=\"1\"/>"
               "</Soundscape>"},
        Silent{"delay 0",
               "<Soundscape id=\"q\" mintime=\"0\" maxtime=\"0\"><Sound file=\"r\"/></Soundscape>"}}) {
    SCOPED_TRACE(aCase.mName);
    ASSERT_TRUE(Load(aCase.mScene));
    Soundscape* aScene = mScenes.GetSoundscape("q");
    ASSERT_TRUE(aScene->Init());
    mManager.mInstances.clear();
    for (int i = 0; i < 50; ++i) aScene->Update();
    EXPECT_TRUE(mManager.mInstances.empty());
  }
}

}  // namespace
