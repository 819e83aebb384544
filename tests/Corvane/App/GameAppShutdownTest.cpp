// The game application's destructor: a running adventure is saved while the playfield, the level
// definitions and the player still exist; the sound player lets go of its instances before the sound
// manager's channels go; and the orderly end is noted in the preferences.
#include "Support/PlayfieldFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

class GameAppShutdownTest : public PlayfieldTest {
 protected:
  void SetUp() override {
    PlayfieldTest::SetUp();
    LoadSaveGameLevels();
    UsePlayers({L"Tester"});
    mSaveName = mGame->mProfile->GetSaveGameName(false);
    mGame->RegistryEraseValue(L"LastShutdownOK");
  }

  // Destroys the application as the entry does, then reads what it left in the preferences.
  bool DestroyAndReadShutdownOK() {
    mBoard = nullptr;
    mApp.reset();
    bool isOK = false;
    Fayn::FaynAppBase aReader;
    aReader.mRegKey = "Tavrin\\Pellacord";
    return aReader.RegistryReadBoolean("LastShutdownOK", &isOK) && isOK;
  }

  std::string mSaveName;
};

TEST_F(GameAppShutdownTest, QuittingDuringAnAdventureSavesItFirst) {
  NewInitedBoard(-1);
  mBoard->mAdventureMode = true;
  ASSERT_TRUE(mBoard->StartLevel(mGame->mLevelMgr->GetLevelIndex("jungle1") + 1, false, false, false));
  mGame->mProfile->MarkHintAsSeen(1);
  mBoard->mScore = 4321;
  ASSERT_TRUE(mBoard->NeedSaveGame());
  EXPECT_TRUE(DestroyAndReadShutdownOK());
  // The save was written from the live board (the sanitizer checks nothing it read was gone yet).
  ASSERT_TRUE(std::filesystem::exists(mSaveName));
  EXPECT_GT(std::filesystem::file_size(mSaveName), 0u);
}

TEST_F(GameAppShutdownTest, QuittingFromTheMenuSavesNoGame) {
  RemoveBoard();
  EXPECT_TRUE(DestroyAndReadShutdownOK());
  EXPECT_FALSE(std::filesystem::exists(mSaveName));
}

TEST_F(GameAppShutdownTest, TheSoundPlayerLetsGoBeforeTheChannelsAreReleased) {
  auto aLog = std::make_shared<std::vector<std::string>>();
  mSounds->mLog = aLog;
  mGame->mSoundPlayer->PlayCached(7);
  DestroyAndReadShutdownOK();
  const std::vector<std::string> kWant = {"release 7", "channels"};
  EXPECT_EQ(*aLog, kWant);
}

}  // namespace
