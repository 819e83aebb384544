// A headless board of the playfield fixture that loads a saved adventure game on the stand-in levels, so
// the end-to-end test can read what a run left in its save: the level it resumes, score, lives and the
// level's deaths. It is a fixture used as a plain object: Load sets it up, loads and tears it down.
#pragma once

#include "Support/PlayfieldFixture.h"

#include <filesystem>
#include <string>

namespace Support {

struct LoadedGame {
  bool mLoaded = false;
  std::string mLevel;
  int mScore = 0;
  int mLives = 0;
  int mLevelDeaths = 0;
};

class SavedGameProbe : public PlayfieldTest {
 public:
  // theData: a built stand-in data set (its levels and curves are used); theSave: the saved game.
  LoadedGame Load(const std::string& theData, const std::string& theSave) {
    LoadedGame aLoaded;
    SetUp();
    UseFixtureResources();
    std::filesystem::copy(
        std::filesystem::path(theData) / "levels", mDataFolder.Path() / "levels",
        std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    mGame->mProfileMgr = new Fayn::ProfileMgr();
    mGame->mProfile = mGame->mProfileMgr->AddProfile(L"Tester");
    if (mGame->mLevelMgr->LoadLevels("levels/levels.xml")) {
      NewInitedBoard();
      mBoard->mAdventureMode = true;
      aLoaded.mLoaded = mBoard->LoadGame(theSave) && mBoard->mLevel != nullptr;
      if (aLoaded.mLoaded) {
        aLoaded.mLevel = mBoard->mLevel->mId;
        aLoaded.mScore = mBoard->mScore;
        aLoaded.mLives = mBoard->mNumLives;
        aLoaded.mLevelDeaths = mBoard->mLevelDeaths;
      }
    }
    TearDown();
    return aLoaded;
  }

 private:
  void TestBody() override {}
};

}  // namespace Support
