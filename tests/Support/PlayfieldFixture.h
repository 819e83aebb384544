// The playfield's ground for the game's tests: the game application on the shell's fake host and clock,
// with a board, the shared random generator seeded, a fake sound manager behind the game's sound player,
// small images with the stand-in art table's cel grids in the globals the chains read, and every sound
// global holding its own resource id, so tests tell sounds apart. Header-only; later tests extend it
// rather than copy it. ChainScenarioTest below runs levels of curves update by update.
#pragma once

#include "Support/CurveFileWriter.h"
#include "Support/FakeFont.h"
#include "Support/FakeSoundManager.h"
#include "Support/FileContents.h"
#include "Support/ScopedEnv.h"
#include "Support/ScopedImageOffsets.h"
#include "Support/ScopedTempFolder.h"
#include "Support/ShellTestApp.h"
#include "Support/TestResourceManager.h"
#include "Support/UserFolderEnvironment.h"
#include "Support/SkipOutsideCI.h"

#include "AELib/CompositionMgr.h"
#include "BorlLib/SoundPlayer.h"
#include "Corvane/App/GameApp.h"
#include "Corvane/App/ProfileMgr.h"
#include "Corvane/App/UserProfile.h"
#include "Corvane/Board/Board.h"
#include "Corvane/Bosses/Boss.h"
#include "Corvane/Bosses/BossSquid.h"
#include "Corvane/Chains/Bullet.h"
#include "Corvane/Chains/CurveDesc.h"
#include "Corvane/Chains/CurveMgr.h"
#include "Corvane/Chains/Gun.h"
#include "Corvane/Chains/PathPoint.h"
#include "Corvane/Chains/WayPointMgr.h"
#include "Corvane/Levels/LevelMgr.h"
#include "Corvane/Map/VimuDialog.h"
#include "Corvane/Resources/ArtResolution.h"
#include "Corvane/Screens/LoadingScreen.h"
#include "Corvane/Screens/MainMenu.h"

#include "Corvane/LevelRuntime/DDS.h"
#include "Corvane/LevelRuntime/Level.h"
#include "Corvane/Resources/ResourceTable.h"
#include "Corvane/Resources/ResourceTableSupport.h"

#include "FaynAppFramework/Foundation/Buffer.h"
#include "FaynAppFramework/Foundation/MTRand.h"
#include "FaynAppFramework/Images/Image.h"
#include "FaynAppFramework/Images/MemoryImage.h"
#include "FaynAppFramework/Particles/PIEffect.h"
#include "FaynAppFramework/Widgets/WidgetManager.h"
#include "Module/HostGlue.h"
#include "OmbLib/DataWriter.h"
#include "Registry/Registry.h"
#include "Threads/Thread.h"
#include "Window/MessageTypes.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <list>
#include <map>
#include <set>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

// The game application without a window or audio device; popups and message boxes ("title: text") are
// recorded.
class PlayfieldTestApp : public Fayn::GameApp {
 public:
  // Set before a screen is made that reads it (the loading screen).
  using Fayn::GameApp::mSkipLogos;
  std::vector<std::string> mPopups;
  std::vector<std::string> mAchievements;  // every name asked for, in order
  std::vector<std::string> mMessageBoxes;

  explicit PlayfieldTestApp(FakeClock&) {
    mNoSoundNeeded = true;
    // The playfield's tests make their own profile manager when they need one.
    delete mProfileMgr;
    mProfileMgr = nullptr;
  }
  void SetAchievement(const std::string& theName) override { mAchievements.push_back(theName); }
  void MakeWindow() override {}
  bool ChangeDirHook(const char*) override { return true; }
  void Popup(const std::string& theString) override { mPopups.push_back(theString); }
  void Popup(const Fayn::FaynString& theString) override {
    mPopups.push_back(Fayn::FaynStringToString(theString));
  }
  int MsgBox(const std::string& theText, const std::string& theTitle, int) override {
    mMessageBoxes.push_back(theTitle + ": " + theText);
    return 0;
  }
  // Compositions come from mCompositionMaker (none without one); the paths asked for are kept.
  std::function<AELib::CompositionMgr*()> mCompositionMaker;
  std::vector<std::string> mCompositionPaths;
  AELib::CompositionMgr* LoadComposition(const std::string& thePath, const std::string&) override {
    mCompositionPaths.push_back(thePath);
    return mCompositionMaker ? mCompositionMaker() : nullptr;
  }

  // The songs asked for, (order position, fade speed) in order; the music itself is not played.
  std::vector<std::pair<int, float>> mSongs;
  // Runs at each song asked for: a level advance asks for its song, so a test can make the advance take
  // time on the fake clock.
  std::function<void(int)> mOnSong;
  void PlaySong(int theSong, float theFadeSpeed) override {
    mSongs.emplace_back(theSong, theFadeSpeed);
    if (mOnSong) mOnSong(theSong);
  }

  // The screens and dialogs the game asked for, in order ("options", "deferred end", "credits",
  // "end game", "challenge selector", "iron frog screen", "dialog: <text>"); each still does what the
  // game's own does.
  std::vector<std::string> mScreens;
  bool mShaders = true;  // what ShadersSupported answers
  void DoOptionsDialog(bool fromGame) override {
    mScreens.push_back("options");
    GameApp::DoOptionsDialog(fromGame);
  }
  void DoDeferredEndGame() override {
    mScreens.push_back("deferred end");
    GameApp::DoDeferredEndGame();
  }
  void DoCredits() override {
    mScreens.push_back("credits");
    GameApp::DoCredits();
  }
  void EndCurrentGame() override {
    mScreens.push_back("end game");
    GameApp::EndCurrentGame();
  }
  void ShowChallengeSelector() override {
    mScreens.push_back("challenge selector");
    GameApp::ShowChallengeSelector();
  }
  void ShowIronFrog() override {
    mScreens.push_back("iron frog screen");
    GameApp::ShowIronFrog();
  }
  // The adventure starts asked for ("adventure <zone>"); the start itself (a worker building the board)
  // runs only with mRunModeStarts.
  bool mRunModeStarts = false;
  void StartAdventureMode(int theZone) override {
    mScreens.push_back("adventure " + std::to_string(theZone));
    if (mRunModeStarts) GameApp::StartAdventureMode(theZone);
  }
  // Builds the menu in place of the game's own when set (which needs the menu's resource group).
  std::function<void(bool)> mMenuDefaults;
  void SetupMainMenuDefaults(bool threaded) override {
    if (mMenuDefaults)
      mMenuDefaults(threaded);
    else
      GameApp::SetupMainMenuDefaults(threaded);
  }
  void RevertOptionsChanges() override {
    mScreens.push_back("revert options");
    GameApp::RevertOptionsChanges();
  }
  // Every display switch asked for ("switch windowed=<0|1> 3d=<0|1> force=<0|1>"), in order; each still
  // does what the game's own does.
  std::vector<std::string> mScreenModeSwitches;
  using GameApp::SwitchScreenMode;
  void SwitchScreenMode(bool wantWindowed, bool is3d, bool force = false) override {
    mScreenModeSwitches.push_back("switch windowed=" + std::to_string(int(wantWindowed)) + " 3d=" +
                                  std::to_string(int(is3d)) + " force=" + std::to_string(int(force)));
    GameApp::SwitchScreenMode(wantWindowed, is3d, force);
  }
  Fayn::VimuDialog* DoGenericDialog(const Fayn::FaynString& theHeader, const Fayn::FaynString& theText,
                                    bool theWait = false, const std::function<void()>& theCallback = {},
                                    int theExtraWidth = 0) override {
    mScreens.push_back("dialog: " + Fayn::FaynStringToString(theText));
    return GameApp::DoGenericDialog(theHeader, theText, theWait, theCallback, theExtraWidth);
  }
  bool ShadersSupported() const override { return mShaders; }

  // Forgets what was recorded, so that a long run (a fuzz harness's thousands of inputs) does not grow.
  void ForgetRecords() {
    for (std::vector<std::string>* aRecord :
         {&mPopups, &mAchievements, &mMessageBoxes, &mCompositionPaths, &mScreens, &mScreenModeSwitches})
      aRecord->clear();
    mSongs.clear();
  }

  // Profile saves are counted, never written: board tests have no per-user folder of their own.
  int mProfileSaves = 0;
  bool SaveProfile() override {
    ++mProfileSaves;
    return true;
  }
  // Runs at each step of the application's loop that an open dialog waits in (the player's part, such as
  // pressing OK); without it, or when it answers false, the step is the application's own.
  std::function<bool()> mOnAppStep;
  bool UpdateAppStep(bool* updated) override {
    if (mOnAppStep && mOnAppStep()) return true;
    return GameApp::UpdateAppStep(updated);
  }
  // Every yes/no question asked ("question: <lines>"), kept in mScreens; while mYesNoAnswers holds
  // answers the next is returned at once, else the game's own dialog asks.
  std::vector<int> mYesNoAnswers;
  int DoYesNoDialog(const Fayn::FaynString& theHeader, const Fayn::FaynString& theLines, bool wait,
                    const Fayn::FaynString& theYes, const Fayn::FaynString& theNo, bool theFlag, int theInt,
                    int theDialogId, int theExtraWidth) override {
    mScreens.push_back("question: " + Fayn::FaynStringToString(theLines));
    if (!mYesNoAnswers.empty()) {
      const int anAnswer = mYesNoAnswers.front();
      mYesNoAnswers.erase(mYesNoAnswers.begin());
      return anAnswer;
    }
    return GameApp::DoYesNoDialog(theHeader, theLines, wait, theYes, theNo, theFlag, theInt, theDialogId,
                                  theExtraWidth);
  }
  // The menu's screens, modes and player dialogs, kept in mScreens: "map", "first adventure", "iron frog",
  // "temple", "new user <button mode>[ welcome]"; each still does what the game's own does.
  void ShowAdventureModeMapScreen() override {
    mScreens.push_back("map");
    GameApp::ShowAdventureModeMapScreen();
  }
  void StartAdvModeFirstTime() override {
    mScreens.push_back("first adventure");
    GameApp::StartAdvModeFirstTime();
  }
  void StartIronFrogMode() override {
    mScreens.push_back("iron frog");
    GameApp::StartIronFrogMode();
  }
  void ShowTikiTemple() override {
    mScreens.push_back("temple");
    GameApp::ShowTikiTemple();
  }
  void DoNewUserDialog(int theButtonMode, bool theWelcome) override {
    mScreens.push_back("new user " + std::to_string(theButtonMode) + (theWelcome ? " welcome" : ""));
    GameApp::DoNewUserDialog(theButtonMode, theWelcome);
  }
  // What ShowingTikiTemple and ShowingLoadingScreen answer.
  bool mTempleShowing = false;
  bool mLoadingScreenShowing = false;
  bool ShowingTikiTemple() override { return mTempleShowing; }
  bool ShowingLoadingScreen() override { return mLoadingScreenShowing; }
  // The power-up help's closes, counted; each still does what the game's own does.
  int mHelpClosings = 0;
  void GenericHelpClosed() override {
    ++mHelpClosings;
    GameApp::GenericHelpClosed();
  }
};

// The resource globals and image offsets point into the application's resource manager once a group is
// extracted: when the manager is gone they go back to their start, so that later tests of the program find
// nothing rather than freed memory.
inline void ResetResourceGlobals() {
  for (int anId = 0; anId < Fayn::gResourceIdCount; ++anId) {
    Fayn::gImgOffsets[anId].store(nullptr);
    if (Fayn::gResourceTypes[anId] == 1)
      *static_cast<int*>(Fayn::gResources[anId]) = 0;
    else
      *static_cast<void**>(Fayn::gResources[anId]) = nullptr;
  }
}

class PlayfieldTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    Fayn::SetGameUsesHighResArt(false);
    Fayn::SRand(kSeed);
    // The application writes its preferences as it is made and goes: never into the real per-user folder.
    OpenPreferencesInTempFolder();
    // No display context is asked for its video memory.
    Fayn::SetVideoMemoryQuery([] { return 0; });
    mGame = &MakeApp<PlayfieldTestApp>();
    Fayn::SetVideoMemoryQuery(nullptr);
    // The application deletes its sound manager.
    mSounds = new TestSupport::FakeSoundManager();
    mGame->mSoundManager = mSounds;
    // The board's globals and remembered values start each test as at program start.
    Fayn::gBoardGlobals.Reset();
    mBoard = new Fayn::Board(mGame, -1);
    mGame->mBoard = mBoard;
    // The chains' globals start each test as a level start leaves them.
    Fayn::gDieAtEnd = true;
    Fayn::gAddBalls = true;
    // A level under way whose bar is not full yet, with the level file's defaults.
    mBoard->mBarTargetScore = 1000;
    mGame->mLevelMgr = new Fayn::LevelMgr();
    Fayn::Ball::ResetIdGen();
    InstallImages();
    InstallSounds();
    // Resource names (curve files among them) are found in a folder of the test's own.
    mDataEnv.Set("PELLACORD_DATA", mDataFolder.Path().string());
    Halvorn::ResetResourceFolderCache();
  }
  void TearDown() override {
    ShellTest::TearDown();
    // The fixture's manager went with the application.
    if (mFixtureResources != nullptr) ResetResourceGlobals();
    mFixtureResources = nullptr;
    mAddedResourceGroups.clear();
    // Newest first, so an image installed twice gets its first global back.
    for (auto it = mReplacedImages.rbegin(); it != mReplacedImages.rend(); ++it)
      Fayn::GetImageRefById(it->first) = it->second;
    mReplacedImages.clear();
    for (auto it = mReplacedFonts.rbegin(); it != mReplacedFonts.rend(); ++it)
      Fayn::GetFontRefById(it->first) = it->second;
    mReplacedFonts.clear();
    mFonts.clear();
    for (auto& [anId, anOld] : mReplacedSounds) Fayn::GetSoundRefById(anId) = anOld;
    mReplacedSounds.clear();
    mImages.clear();
    Fayn::SetGameUsesHighResArt(false);
    mDataEnv.Restore();
    Halvorn::ResetResourceFolderCache();
  }

  // Opens the process's preferences store in a folder of its own unless something opened it already; the
  // store keeps the file it was first opened with.
  static void OpenPreferencesInTempFolder() {
    if (Halvorn::CRegistry::InstanceExists()) return;
    TestSupport::ScopedEnv anEnv("XDG_DATA_HOME", TestSupport::MakeProcessTempFolder("user").c_str());
    Halvorn::CRegistry::Instance();
  }

  // Writes a file of the test's resource folder, making its folders.
  void WriteDataFile(const std::string& theName, const std::string& theBytes) {
    const std::filesystem::path aPath = mDataFolder.Path() / theName;
    std::filesystem::create_directories(aPath.parent_path());
    TestSupport::WriteFile(aPath, theBytes);
  }

  // Curves from points in memory: theCount points one unit apart from (x, y) along (dx, dy), and the way
  // points of a list of points as a loaded curve file gives them.
  static std::vector<Fayn::PathPoint> CurveRun(float x, float y, float dx, float dy, int theCount) {
    std::vector<Fayn::PathPoint> aPoints(size_t(theCount > 0 ? theCount : 0));
    for (size_t i = 0; i < aPoints.size(); ++i) {
      aPoints[i].mX = x + dx * float(i);
      aPoints[i].mY = y + dy * float(i);
    }
    return aPoints;
  }
  static void SetCurvePoints(Fayn::WayPointMgr& theCurve, const std::vector<Fayn::PathPoint>& thePoints) {
    theCurve.mWayPoints.clear();
    for (const Fayn::PathPoint& p : thePoints) {
      theCurve.mWayPoints.emplace_back(p.mX, p.mY);
      theCurve.mWayPoints.back().mInTunnel = p.mInTunnel;
      theCurve.mWayPoints.back().mPriority = p.mPriority;
    }
  }

  // The images the chains animate, each with the rows and columns that data/standin-art.txt gives it
  // (one cel for an image it does not name), 4 x 4 pixels a cel.
  void InstallImages() {
    const Fayn::ResourceId kIds[] = {Fayn::IMAGE_BLUE_BALL_ID,
                                     Fayn::IMAGE_YELLOW_BALL_ID,
                                     Fayn::IMAGE_RED_BALL_ID,
                                     Fayn::IMAGE_GREEN_BALL_ID,
                                     Fayn::IMAGE_PURPLE_BALL_ID,
                                     Fayn::IMAGE_WHITE_BALL_ID,
                                     Fayn::IMAGE_GREEN_BALL_CBM_ID,
                                     Fayn::IMAGE_PURPLE_BALL_CBM_ID,
                                     Fayn::IMAGE_MULTIPLIER_BALL_BLUE_ID,
                                     Fayn::IMAGE_ELECTROFY_OVERLAY1_ID,
                                     Fayn::IMAGE_ELECTROFY_OVERLAY2_ID,
                                     Fayn::IMAGE_ELECTROFY_OVERLAY3_ID,
                                     Fayn::IMAGE_LAZER_BURN_ID,
                                     Fayn::IMAGE_POWERUP_REVERSE_ANYCOLOR_ID,
                                     Fayn::IMAGE_POWERUP_LAZER_ANYCOLOR_ID,
                                     Fayn::IMAGE_HOLE_BASE_ID,
                                     Fayn::IMAGE_HOLE_ID,
                                     Fayn::IMAGE_HOLE_HEAD_ID,
                                     Fayn::IMAGE_HOLE_JAW_ID,
                                     Fayn::IMAGE_HOLE_BASE_GRAY_ID,
                                     Fayn::IMAGE_HOLE_GRAY_ID,
                                     Fayn::IMAGE_HOLE_HEAD_GRAY_ID,
                                     Fayn::IMAGE_HOLE_JAW_GRAY_ID,
                                     Fayn::IMAGE_INFERNO_RING_ID,
                                     Fayn::IMAGE_PATH_SPARKLES_ID,
                                     Fayn::IMAGE_SKULL_PATH_ID,
                                     Fayn::IMAGE_FROG_SPIN_FRAMES_ID,
                                     Fayn::IMAGE_QUESTION_MARK_ID,
                                     Fayn::IMAGE_SKULL_PATH_LIT_ID,
                                     Fayn::IMAGE_BALL_SHADOW_ID,
                                     Fayn::IMAGE_BALL_GLOW_ID,
                                     Fayn::IMAGE_POWERUPS_BLUE_ID,
                                     Fayn::IMAGE_POWERUPS_RED_ID,
                                     Fayn::IMAGE_POWERUPS_PULSES_ID,
                                     Fayn::IMAGE_MULTIPLIER_BALL_RED_ID,
                                     Fayn::IMAGE_MULTIPLIER_BALL_OUTER_ID,
                                     Fayn::IMAGE_BOSS_SQUID_SPLAT_ID,
                                     Fayn::IMAGE_GUI_GOLD_BALL_ID,
                                     Fayn::IMAGE_GUI_MENU_BUTTON_ID,
                                     Fayn::IMAGE_LILLYPAD_ID};
    const std::vector<std::vector<std::string>> aTable = ReadArtTable();
    for (Fayn::ResourceId anId : kIds) {
      const std::string aName = Fayn::GetStringIdById(anId);
      auto anImage = std::make_unique<Fayn::Image>();
      for (const std::vector<std::string>& aLine : aTable) {
        const std::string& aPattern = aLine[0];
        const bool isPrefix = aPattern.back() == '*';
        if (isPrefix ? aName.rfind(aPattern.substr(0, aPattern.size() - 1), 0) != 0 : aName != aPattern)
          continue;
        anImage->mRows = std::stoi(aLine[3]);
        anImage->mColumns = std::stoi(aLine[4]);
        break;
      }
      anImage->mWidth = anImage->mColumns * 4;
      anImage->mHeight = anImage->mRows * 4;
      Fayn::Image*& aGlobal = Fayn::GetImageRefById(anId);
      mReplacedImages.emplace_back(anId, aGlobal);
      aGlobal = anImage.get();
      mImages.push_back(std::move(anImage));
    }
  }

  // Puts a 4 x 4-pixel-a-cel image with the given grid in the global of theId for this test.
  Fayn::Image* InstallImage(Fayn::ResourceId theId, int theRows, int theColumns) {
    auto anImage = std::make_unique<Fayn::Image>();
    anImage->mRows = theRows;
    anImage->mColumns = theColumns;
    anImage->mWidth = theColumns * 4;
    anImage->mHeight = theRows * 4;
    Fayn::Image*& aGlobal = Fayn::GetImageRefById(theId);
    mReplacedImages.emplace_back(theId, aGlobal);
    aGlobal = anImage.get();
    mImages.push_back(std::move(anImage));
    return aGlobal;
  }

  // Puts a fake font (10 pixels a character, 20 high, ascent 15) in the global of theId for this test.
  Support::FakeFont* InstallFont(Fayn::ResourceId theId) {
    auto aFont = std::make_unique<Support::FakeFont>();
    Fayn::Font*& aGlobal = Fayn::GetFontRefById(theId);
    mReplacedFonts.emplace_back(theId, aGlobal);
    aGlobal = aFont.get();
    mFonts.push_back(std::move(aFont));
    return mFonts.back().get();
  }

  // Every sound global holds its resource id as its sound number (ids lie below the sound manager's 4096).
  void InstallSounds() {
    for (int anId = 0; anId < Fayn::gResourceIdCount; ++anId) {
      if (Fayn::gResourceTypes[anId] != 1) continue;
      int& aGlobal = Fayn::GetSoundRefById(anId);
      mReplacedSounds.emplace_back(anId, aGlobal);
      aGlobal = anId;
    }
  }

  // The table's lines as words: pattern, width, height, rows, columns, recipe.
  static std::vector<std::vector<std::string>> ReadArtTable() {
    std::vector<std::vector<std::string>> aLines;
    std::ifstream aFile(std::string(PELLACORD_SOURCE_DIR) + "/data/standin-art.txt");
    std::string aLine;
    while (std::getline(aFile, aLine)) {
      std::istringstream aWords(aLine);
      std::vector<std::string> aLineWords;
      std::string aWord;
      while (aWords >> aWord) aLineWords.push_back(aWord);
      if (aLineWords.size() >= 5 && aLineWords[0][0] != '#') aLines.push_back(aLineWords);
    }
    EXPECT_FALSE(aLines.empty()) << "no stand-in art table";
    return aLines;
  }

  // The fixture level file (tests/Support/fixture-levels.xml) as the current level manager, with its two
  // curves: "one" of 600 points along y = 100 and "two" of 800 along y = 400, written for every level; the
  // fixture resources too, since starting a zone 5 or 6 level loads groups.
  Fayn::LevelMgr& LoadFixtureLevels() {
    if (mFixtureResources == nullptr) UseFixtureResources();
    const std::string aText = TestSupport::ReadFile(std::filesystem::path(PELLACORD_SOURCE_DIR) /
                                                    "tests/Support/fixture-levels.xml");
    WriteDataFile("levels/levels.xml", aText);
    for (const char* anId :
         {"plain", "timed", "pair", "boss1", "grotto1", "temple1", "misty", "doctor", "skeleton", "squid"}) {
      WriteFixtureCurve(std::string("levels/") + anId + "/one.dat", 100, 600);
      WriteFixtureCurve(std::string("levels/") + anId + "/two.dat", 400, 800);
    }
    WriteFixtureCurve("levels/mosquito/one.dat", 100, 600);
    delete mGame->mLevelMgr;
    mGame->mLevelMgr = new Fayn::LevelMgr();
    EXPECT_TRUE(mGame->mLevelMgr->LoadLevels("levels/levels.xml")) << mGame->mLevelMgr->GetErrorText();
    return *mGame->mLevelMgr;
  }

  void WriteFixtureCurve(const std::string& theName, float theY, int theCount) {
    TestSupport::CurveFile aFile;
    aFile.mTuning.mSpeed = 0.5f;
    aFile.mTuning.mStartDistance = 30;
    aFile.mTuning.mOverallPowerupChance = 0;
    aFile.mPoints = CurveRun(50, theY, 1, 0, theCount);
    WriteDataFile(theName, aFile.Bytes());
  }

  // The board's new copy of the fixture level of theId (the board owns it), not started yet.
  Fayn::Level& CopyFixtureLevel(const std::string& theId) {
    if (mGame->mLevelMgr == nullptr || mGame->mLevelMgr->GetLevelById(theId) == nullptr) LoadFixtureLevels();
    delete mBoard->mLevel;
    mBoard->mLevel = nullptr;
    if (!mGame->mLevelMgr->GetLevelById(theId, &mBoard->mLevel, mBoard))
      throw std::runtime_error("no fixture level " + theId);
    return *mBoard->mLevel;
  }

  // A copy as the board starts it: copied, then started with no soundscapes.
  Fayn::Level& StartFixtureLevel(const std::string& theId) {
    Fayn::Level& aLevel = CopyFixtureLevel(theId);
    aLevel.StartLevel(nullptr, false, false);
    return aLevel;
  }

  // theLevel, started once, made fresh for the next play as the board's restart of a level makes it: reset,
  // its bosses new from the definition and started on it. Nothing is loaded again, and the bosses let go
  // keep their art loaded: for runs that start a level thousands of times (the fuzz harnesses).
  static void RestartFixtureLevel(Fayn::Level& theLevel) {
    for (Fayn::Boss* anOld : {theLevel.mPrimaryBoss, theLevel.mSecondaryBoss}) {
      if (anOld == nullptr) continue;
      anOld->mResGroup.clear();
      if (auto* aSquid = dynamic_cast<Fayn::BossSquid*>(anOld)) aSquid->mHoldsUnderwater = false;
    }
    theLevel.ReInit();
    for (Fayn::Boss* aBoss : {theLevel.mPrimaryBoss, theLevel.mSecondaryBoss})
      if (aBoss != nullptr) aBoss->Init(&theLevel);
  }

  // The groups the fixture's resources hold from the start.
  static bool IsFixtureGroup(const std::string& aGroup) {
    return aGroup == "GrottoSounds" || aGroup == "Boss6Common" || aGroup == "CommonBoss" ||
           aGroup == "Boss1" || aGroup == "Boss2" || aGroup == "Boss3" || aGroup == "Boss4" ||
           aGroup == "Boss6_StoneHead" || aGroup == "Boss6_DarkFrog";
  }

  // The manifest bodies of the project's resource groups (every row of data/resource-ids.csv) that
  // isWanted picks, by group: a sound or an image element per id.
  static std::map<std::string, std::string> ResourceGroupsWhere(
      const std::function<bool(const std::string&)>& isWanted) {
    std::map<std::string, std::string> aGroups;
    std::istringstream aRows(
        TestSupport::ReadFile(std::filesystem::path(PELLACORD_SOURCE_DIR) / "data/resource-ids.csv"));
    std::string aRow;
    while (std::getline(aRows, aRow)) {
      const size_t aFirst = aRow.find(',');
      const size_t aSecond = aRow.find(',', aFirst + 1);
      if (aFirst == std::string::npos || aSecond == std::string::npos) continue;
      const std::string anId = aRow.substr(aFirst + 1, aSecond - aFirst - 1);
      std::string aGroup = aRow.substr(aSecond + 1);
      while (!aGroup.empty() && (aGroup.back() == '\r' || aGroup.back() == ' ')) aGroup.pop_back();
      if (!isWanted(aGroup)) continue;
      aGroups[aGroup] += anId.rfind("SOUND_", 0) == 0 ? "<Sound path='x.ogg' id='" + anId + "'/>\n"
                                                      : "<Image path='x.png' id='" + anId + "'/>\n";
    }
    return aGroups;
  }

  // Resources through a manager that loads nothing from disk, whose manifest holds the groups a level
  // start loads (GrottoSounds, Boss6Common, CommonBoss, Boss1, Boss2, Boss3, Boss4, Boss6_StoneHead and
  // Boss6_DarkFrog, every row of
  // data/resource-ids.csv) and the pad image IMAGE_LEVELS_PLAIN_PAD. The application owns it.
  TestSupport::TestResourceManager& UseFixtureResources() {
    std::map<std::string, std::string> aGroups = ResourceGroupsWhere(IsFixtureGroup);
    aGroups["Pads"] = "<Image path='x.png' id='IMAGE_LEVELS_PLAIN_PAD'/>\n";
    std::string aManifest = "<ResourceManifest>\n";
    for (const auto& [aName, aBody] : aGroups)
      aManifest += "<Resources id='" + aName + "'>\n" + aBody + "</Resources>\n";
    aManifest += "</ResourceManifest>\n";
    WriteDataFile("properties/fixture-resources.xml", aManifest);
    auto* aManager = new TestSupport::TestResourceManager(mGame);
    delete mGame->mResourceManager;
    mGame->mResourceManager = mFixtureResources = aManager;
    mAddedResourceGroups.clear();
    EXPECT_TRUE(aManager->ParseResourcesFile("properties/fixture-resources.xml")) << aManager->GetErrorText();
    return *aManager;
  }

  // More groups of the project's resource table in the fixture's resources (made first when missing), for
  // a boss level that loads groups the fixture leaves out; a group already there is not added again.
  void AddFixtureResourceGroups(const std::vector<std::string>& theGroups) {
    if (mFixtureResources == nullptr) UseFixtureResources();
    std::map<std::string, std::string> aGroups = ResourceGroupsWhere([&](const std::string& aGroup) {
      return std::find(theGroups.begin(), theGroups.end(), aGroup) != theGroups.end() &&
             !IsFixtureGroup(aGroup) && mAddedResourceGroups.count(aGroup) == 0;
    });
    if (aGroups.empty()) return;
    std::string aManifest = "<ResourceManifest>\n";
    for (const auto& [aName, aBody] : aGroups) {
      aManifest += "<Resources id='" + aName + "'>\n" + aBody + "</Resources>\n";
      mAddedResourceGroups.insert(aName);
    }
    aManifest += "</ResourceManifest>\n";
    WriteDataFile("properties/added-resources.xml", aManifest);
    EXPECT_TRUE(mFixtureResources->ParseResourcesFile("properties/added-resources.xml"))
        << mFixtureResources->GetErrorText();
  }

  // The stand-in soundscape file (data/properties/soundscapes.xml) where the board's Init reads it.
  void WriteSoundscapes() {
    WriteDataFile("properties/soundscapes.xml",
                  TestSupport::ReadFile(std::filesystem::path(PELLACORD_SOURCE_DIR) /
                                        "data/properties/soundscapes.xml"));
  }

  // Replaces the board with a new one built for theChallengeLevel (-1 adventure and iron frog) and Init-ed
  // with the soundscape file present, as a mode start does; the fixture's levels are loaded.
  Fayn::Board& NewInitedBoard(int theChallengeLevel = -1, bool theFirstRunIntro = false) {
    if (mGame->mLevelMgr == nullptr || mGame->mLevelMgr->mLevels.empty()) LoadFixtureLevels();
    WriteSoundscapes();
    delete mGame->mBoard;
    mGame->mBoard = nullptr;
    mBoard = new Fayn::Board(mGame, theChallengeLevel);
    mGame->mBoard = mBoard;
    EXPECT_TRUE(mBoard->Init(theFirstRunIntro));
    return *mBoard;
  }

  // The board starts the fixture level of theId as a game does (its own copy, gun, background, tunnels);
  // the fixture's levels are loaded first when they are not.
  Fayn::Level& StartBoardLevel(const std::string& theId) {
    if (mGame->mLevelMgr == nullptr || mGame->mLevelMgr->GetLevelById(theId) == nullptr) LoadFixtureLevels();
    if (!mBoard->StartLevel(theId, false, false, false, nullptr))
      throw std::runtime_error("the board did not start " + theId);
    return *mBoard->mLevel;
  }

  // The main menu as the application shows it: made, Init-ed, sized to the 800 x 600 screen at (0, 0) and
  // added to the widget manager, with no game running (the board is removed first). The application holds
  // and deletes it. The menu's shared globals start as at program start. theMenuImages gives each of the
  // menu's button images three 40 x 20 cels in a row, so the buttons have their size and can be clicked.
  Fayn::MainMenu& ShowMainMenu(bool theMenuImages = true) {
    if (mBoard != nullptr) RemoveBoard();
    Fayn::gLastZone = 1;
    Fayn::gLastLevel = 0;
    Fayn::gScreenShake = Fayn::gScreenShakeTimer = 0;
    Fayn::gNeedsIFUnlockSound = Fayn::gNeedsOtherModeUnlockSound = false;
    if (theMenuImages) InstallMenuImages();
    auto* aMenu = new Fayn::MainMenu(mGame);
    aMenu->Init();
    aMenu->Resize(0, 0, 800, 600);
    mGame->mWidgetManager->AddWidget(aMenu);
    mGame->mMainMenu = aMenu;
    return *aMenu;
  }
  void InstallMenuImages() {
    for (Fayn::ResourceId anId :
         {Fayn::IMAGE_UI_MAIN_MENU_MM_ADVENTURE_BUT_ID, Fayn::IMAGE_UI_MAIN_MENU_MM_CHALLENGE_BUT_ID,
          Fayn::IMAGE_UI_MAIN_MENU_MM_HEROICFROG_BUTTON_ID, Fayn::IMAGE_UI_MAIN_MENU_MM_OPTIONS_BUT_ID,
          Fayn::IMAGE_UI_MAIN_MENU_MM_QUIT_BUT_ID, Fayn::IMAGE_UI_MAIN_MENU_MM_TIKITEMPLE_BUT_ID,
          Fayn::IMAGE_UI_MAIN_MENU_MM_IRONFROG_BUTTON_ID, Fayn::IMAGE_UI_MAIN_MENU_MM_IRONFROGSIGN_BUTTON_ID,
          Fayn::IMAGE_UI_MAIN_MENU_IF_ENTER_BUT_ID, Fayn::IMAGE_UI_MAIN_MENU_IF_ENTER_BUT_OVER_ID,
          Fayn::IMAGE_UI_MAIN_MENU_IF_ENTER_BUT_DOWN_ID, Fayn::IMAGE_UI_MAIN_MENU_IF_GOBACK_BUT_ID,
          Fayn::IMAGE_UI_MAIN_MENU_CH_GOBACK_BUT_ID, Fayn::IMAGE_UI_MAIN_MENU_CH_LEFTARROW_ID,
          Fayn::IMAGE_UI_MAIN_MENU_CH_RIGHTARROW_ID}) {
      Fayn::Image* anImage = InstallImage(anId, 1, 3);
      anImage->mWidth = 120;
      anImage->mHeight = 20;
    }
    InstallFont(Fayn::FONT_MM_26_ID);
  }
  // A per-user folder of this test's own (saves, player files) in place of the real one until the tear-down;
  // a second call keeps the first folder.
  const std::filesystem::path& UseOwnUserFolder(std::string_view theTag) {
    if (mUserFolder == nullptr) {
      mUserFolder = std::make_unique<TestSupport::ScopedTempFolder>(theTag);
      mDataEnv.Set("XDG_DATA_HOME", mUserFolder->Path().string());
    }
    return mUserFolder->Path();
  }
  // A fresh profile manager whose current player, Tester, has seen every hint: no tip comes up.
  Fayn::UserProfile& NewTesterProfile() {
    mGame->mProfileMgr = new Fayn::ProfileMgr();
    mGame->mProfile = mGame->mProfileMgr->AddProfile(L"Tester");
    mGame->mProfile->mSeenHints = 1 | 2 | 4 | 8 | 16;
    return *mGame->mProfile;
  }
  // Players through the game's own profile manager, on a per-user folder of this test's own: each name is
  // added and the first one made current through the application's ChangeUser.
  Fayn::ProfileMgr& UsePlayers(const std::vector<std::wstring>& theNames) {
    UseOwnUserFolder("players");
    if (mGame->mProfileMgr == nullptr) mGame->mProfileMgr = new Fayn::ProfileMgr();
    for (const std::wstring& aName : theNames) EXPECT_NE(mGame->mProfileMgr->AddProfile(aName), nullptr);
    if (!theNames.empty()) {
      EXPECT_TRUE(mGame->ChangeUser(theNames.front()));
    }
    return *mGame->mProfileMgr;
  }
  // One current player back from the first whole adventure: heroic, the challenges and iron frog are open.
  Fayn::UserProfile& UseFinishedPlayer(const std::wstring& theName) {
    UsePlayers({theName});
    Fayn::UserProfile& aProfile = *mGame->mProfile;
    aProfile.mFirstAdventure = false;
    aProfile.mAdvVars.mZonesBeaten = 6;
    aProfile.mAdvVars.mHighestLevel = 60;
    aProfile.mAdvVars.mBossWins[5] = 1;
    aProfile.mChallengeStates[0] = 2;
    return aProfile;
  }
  std::unique_ptr<TestSupport::ScopedTempFolder> mUserFolder;
  // theCount updates of the widget tree.
  void UpdateWidgets(int theCount = 1) {
    for (int i = 0; i < theCount; ++i) mGame->mWidgetManager->UpdateFrame();
  }
  // theCount updates as the application's loop runs them for the front-end screens: its update counter
  // (which curves that follow it read) and the sound player's (the sounds' shortest gaps) advance, then the
  // widget tree updates.
  void UpdateScreens(int theCount = 1) {
    for (int i = 0; i < theCount; ++i) {
      ++mGame->mUpdateCount;
      mGame->mSoundPlayer->Update();
      mGame->mWidgetManager->UpdateFrame();
    }
  }
  // A left click at (x, y) through the widget manager: moved there, pressed and released.
  void ClickWidgetsAt(int x, int y) {
    Fayn::WidgetManager* aManager = mGame->mWidgetManager;
    if (aManager->mLastMouseX == x && aManager->mLastMouseY == y) aManager->MouseMove(x + 1, y);
    aManager->MouseMove(x, y);
    aManager->MouseDown(x, y, 1);
    aManager->MouseUp(x, y, 1);
  }

  // Ends play: balls destroyed from now on find no board.
  void RemoveBoard() {
    delete mGame->mBoard;
    mGame->mBoard = mBoard = nullptr;
  }

  // Adds theCount pooled effects under theName (upper case, as the pools keep it); the application owns
  // them.
  std::vector<Fayn::PIEffect*> FillEffectPool(const std::string& theName, int theCount) {
    std::vector<Fayn::PIEffect*> anEffects;
    for (int i = 0; i < theCount; ++i) {
      anEffects.push_back(new Fayn::PIEffect());
      mGame->mGenericCachedEffects[theName].emplace_back(anEffects.back());
    }
    return anEffects;
  }

  static constexpr uint32_t kSeed = 1234;
  PlayfieldTestApp* mGame = nullptr;
  TestSupport::TestResourceManager* mFixtureResources = nullptr;  // the application's, once installed
  std::set<std::string> mAddedResourceGroups;                     // by AddFixtureResourceGroups
  Fayn::Board* mBoard = nullptr;
  TestSupport::FakeSoundManager* mSounds = nullptr;
  std::vector<std::unique_ptr<Fayn::Image>> mImages;
  std::vector<std::pair<int, Fayn::Image*>> mReplacedImages;
  std::vector<std::unique_ptr<Support::FakeFont>> mFonts;
  std::vector<std::pair<int, Fayn::Font*>> mReplacedFonts;
  std::vector<std::pair<int, int>> mReplacedSounds;
  TestSupport::ScopedTempFolder mDataFolder{"playfield"};
  TestSupport::ScopedEnv mDataEnv;

  // Aim and click as the player does: through the widget manager, so the board's own gates (the first
  // 10 updates, the pause, tips, intros) decide what a move or click does. Positions are screen pixels.
  // The board is put in the manager over the 800 x 600 screen on first use.
  void AttachBoard() {
    Fayn::WidgetManager* aManager = mGame->mWidgetManager;
    if (mBoard->mParent == aManager) return;
    mBoard->Resize(0, 0, 800, 600);
    aManager->AddWidget(mBoard);
  }
  // The pointer moves to (x, y): the frog aims there. The manager passes on only real moves, so from
  // where the pointer already is it steps off by a pixel first.
  void MoveMouseTo(int x, int y) {
    AttachBoard();
    Fayn::WidgetManager* aManager = mGame->mWidgetManager;
    if (aManager->mLastMouseX == x && aManager->mLastMouseY == y) aManager->MouseMove(x + 1, y);
    aManager->MouseMove(x, y);
  }
  // Moves to (x, y), then presses and releases: 1 the left button (fires), -1 the right (swaps).
  void ClickAt(int x, int y, int theClickCount = 1) {
    MoveMouseTo(x, y);
    mGame->mWidgetManager->MouseDown(x, y, theClickCount);
    mGame->mWidgetManager->MouseUp(x, y, theClickCount);
  }
  // theCount updates of the widget tree, each a full board update.
  void UpdateBoard(int theCount = 1) {
    AttachBoard();
    for (int i = 0; i < theCount; ++i) mGame->mWidgetManager->UpdateFrame();
  }
  // Updates until the board takes clicks (it ignores them for its first 10 updates).
  void UpdateUntilClicksTaken() {
    AttachBoard();
    while (mBoard->mUpdateCount < 10) mGame->mWidgetManager->UpdateFrame();
  }
  // Updates (theBefore, when given, acting before each, as a player does) until theDone holds; the updates
  // run, or 0 when theDone did not hold within theMax.
  int UpdateBoardUntil(const std::function<bool()>& theDone, int theMax,
                       const std::function<void()>& theBefore = {}) {
    for (int n = 1; n <= theMax; ++n) {
      if (theBefore) theBefore();
      UpdateBoard();
      if (theDone()) return n;
    }
    return 0;
  }

  // Demos of board runs on this headless application, stepped by the test. Recording: the pointer's
  // messages go through the application's deferred messages (recorded into the stream, then handed to
  // the widget manager as live input is) and each update is the application's. The recording ends in a
  // demo file; playback reads it back (the recorded seed reseeds the random numbers) and replays its
  // commands at their updates while live input is ignored.
  void StartDemoRecording(const std::string& theFile) {
    AttachBoard();
    mGame->mDemoFileName = theFile;
    mGame->mPrimaryThreadId = GetCurrentThreadId();
    mGame->mRandSeed = kSeed;
    Fayn::SRand(kSeed);
    mGame->mDemoBuffer.Clear();
    mGame->mDemoMouseX = 0;
    mGame->mDemoMouseY = 0;
    mGame->mLastDemoUpdateCnt = 0;
    mGame->mUpdateCount = 0;
    mGame->mRecordingDemoBuffer = true;
  }
  // A pointer message (WM_MOUSEMOVE, WM_LBUTTONDOWN, ...) at (x, y), through the host as the window gets it.
  void DemoMouse(UINT theMsg, int x, int y) {
    mHost.mMouse = POINT{x, y};
    MSG aMsg{};
    aMsg.hwnd = mGame->mHWnd;
    aMsg.message = theMsg;
    aMsg.lParam = LPARAM((uint32_t(uint16_t(y)) << 16) | uint16_t(x));
    mGame->mDeferredMessages.push_back(aMsg);
    mGame->ProcessDeferredMessages(false);
  }
  // Moves to (x, y), then presses and releases: 1 the left button (fires), -1 the right (swaps).
  void DemoClickAt(int x, int y, int theClickCount = 1) {
    DemoMouse(WM_MOUSEMOVE, x, y);
    DemoMouse(theClickCount < 0 ? WM_RBUTTONDOWN : WM_LBUTTONDOWN, x, y);
    DemoMouse(theClickCount < 0 ? WM_RBUTTONUP : WM_LBUTTONUP, x, y);
  }
  // Writes the demo file; false when there is none.
  bool EndDemoRecording() {
    mGame->WriteDemoBuffer();
    mGame->mRecordingDemoBuffer = false;
    return std::filesystem::exists(mGame->mDemoFileName);
  }
  // Starts playing the demo file at update 0; the reader's complaint when it cannot.
  std::string StartDemoPlayback(const std::string& theFile) {
    AttachBoard();
    mGame->mDemoFileName = theFile;
    mGame->mDemoMarkerList.clear();
    std::string anError;
    if (!mGame->ReadDemoBuffer(anError)) return anError.empty() ? "unreadable" : anError;
    mGame->mDemoMouseX = 0;
    mGame->mDemoMouseY = 0;
    mGame->mDemoNeedsCommand = true;
    mGame->mLastDemoUpdateCnt = 0;
    mGame->mUpdateCount = 0;
    mGame->mDemoLoadingComplete = mGame->mLoaded;
    mGame->mPlayingDemoBuffer = true;
    return std::string();
  }
  // One update of the application: recording, at once; in playback after the commands due first, and
  // false (no update) once the demo holds at its end.
  bool DemoUpdate() {
    if (!mGame->mPlayingDemoBuffer) {
      mGame->UpdateFrames();
      return true;
    }
    mGame->ProcessDemo();
    return mGame->DoUpdateFrames();
  }
  void EndDemoPlayback() { mGame->mPlayingDemoBuffer = false; }

  // Saved games in memory: the board's game as SaveGame writes it (through a writer of the test's own, so
  // no file is written), and a fresh adventure board, Init-ed as a mode start makes it, that loads such
  // bytes (LoadGame's result; mBoard is the new board).
  std::vector<uint8_t> SaveBoardToBytes() {
    Fayn::DataWriter aWriter;
    mBoard->SaveGame(std::string(), &aWriter);
    const auto* aData = static_cast<const uint8_t*>(aWriter.GetDataPtr());
    return aData == nullptr ? std::vector<uint8_t>()
                            : std::vector<uint8_t>(aData, aData + aWriter.GetDataLen());
  }
  bool LoadBytesIntoFreshBoard(const std::vector<uint8_t>& theBytes) {
    NewInitedBoard(-1);
    mBoard->mAdventureMode = true;
    Fayn::Buffer aBuffer;
    aBuffer.SetData(theBytes.data(), int(theBytes.size()));
    return mBoard->LoadGame(aBuffer);
  }
  // The small adventure of tests/Support/save-game-levels.xml as the current level manager, each level on
  // the fixture curve "one" (600 points along y = 100); the fixture resources too.
  Fayn::LevelMgr& LoadSaveGameLevels() { return LoadSupportLevelFile("save-game-levels.xml"); }
  // The final zone's chain of boss levels, tests/Support/final-zone-levels.xml, likewise.
  Fayn::LevelMgr& LoadFinalZoneLevels() { return LoadSupportLevelFile("final-zone-levels.xml"); }
  // A level file of tests/Support/ as the current level manager, each level on the fixture curve "one".
  Fayn::LevelMgr& LoadSupportLevelFile(const std::string& theName) {
    if (mFixtureResources == nullptr) UseFixtureResources();
    WriteDataFile("levels/levels.xml", TestSupport::ReadFile(std::filesystem::path(PELLACORD_SOURCE_DIR) /
                                                             "tests/Support" / theName));
    delete mGame->mLevelMgr;
    mGame->mLevelMgr = new Fayn::LevelMgr();
    EXPECT_TRUE(mGame->mLevelMgr->LoadLevels("levels/levels.xml")) << mGame->mLevelMgr->GetErrorText();
    for (const Fayn::Level* aLevel : mGame->mLevelMgr->mLevels)
      WriteFixtureCurve("levels/" + aLevel->mId + "/one.dat", 100, 600);
    return *mGame->mLevelMgr;
  }

  // The stand-in level file (data/levels/levels.xml) as the current level manager, every curve of every
  // level the fixture curve "one" (600 points along y = 100); the fixture resources too.
  Fayn::LevelMgr& LoadStandinLevels() {
    if (mFixtureResources == nullptr) UseFixtureResources();
    WriteDataFile("levels/levels.xml", TestSupport::ReadFile(std::filesystem::path(PELLACORD_SOURCE_DIR) /
                                                             "data/levels/levels.xml"));
    delete mGame->mLevelMgr;
    mGame->mLevelMgr = new Fayn::LevelMgr();
    EXPECT_TRUE(mGame->mLevelMgr->LoadLevels("levels/levels.xml")) << mGame->mLevelMgr->GetErrorText();
    for (const Fayn::Level* aLevel : mGame->mLevelMgr->mLevels)
      for (int i = 0; i < aLevel->mNumCurves; ++i)
        if (const std::string aPath = aLevel->GetCurvePath(i); !aPath.empty())
          WriteFixtureCurve(aPath.find('.') == std::string::npos ? aPath + ".dat" : aPath, 100, 600);
    return *mGame->mLevelMgr;
  }

  // A small adventure: zone 1 of "jungle1" to "jungle7" and its boss "jungleboss", zone 2 of "village1"
  // and "village2", each level on the fixture curve "one" with a pad at (320, 240), "jungle2" with a
  // tunnel; the level manager in force, with a profile manager and a current profile "Tester".
  void LoadAdventureLevels() {
    if (mFixtureResources == nullptr) UseFixtureResources();
    WriteDataFile("levels/levels.xml", R"(<?xml version="1.0" encoding="UTF-8"?>
<Config>
<Defaults PointsForExtraLife="1000"/>
<Zone num="1" start="jungle1" boss="jungleboss" fruit="banana"/>
<Zone num="2" start="village1" boss="villageboss" fruit="pear"/>
<Level id="jungle1" dispname="One" curve1="one"><Gun gx1="320" gy1="240"/></Level>
<Level id="jungle2" dispname="Two" curve1="one"><Gun gx1="320" gy1="240"/>
  <Tunnel pri="2" image="chute.png" x="10" y="20"/></Level>
<Level id="jungle3" dispname="Three" curve1="one"><Gun gx1="320" gy1="240"/></Level>
<Level id="jungle4" dispname="Four" curve1="one"><Gun gx1="320" gy1="240"/></Level>
<Level id="jungle5" dispname="Five" curve1="one"><Gun gx1="320" gy1="240"/></Level>
<Level id="jungle6" dispname="Six" curve1="one"><Gun gx1="320" gy1="240"/></Level>
<Level id="jungle7" dispname="Seven" curve1="one"><Gun gx1="320" gy1="240"/></Level>
<Level id="jungleboss" dispname="Boss" curve1="one"><Gun gx1="320" gy1="240"/>
  <Boss type="3" art="tiger" hpdec="5" x="320" y="100" startx="120" endx="520" starty="60" endy="160"
        minbullet="2" maxbullet="4" minfire="150" maxfire="300" minhover="60" maxhover="120" movespeed="1.5"/>
</Level>
<Level id="village1" dispname="Village" curve1="one"><Gun gx1="320" gy1="240"/></Level>
<Level id="village2" dispname="Village Two" curve1="one"><Gun gx1="320" gy1="240"/></Level>
</Config>
)");
    for (const char* anId : {"jungle1", "jungle2", "jungle3", "jungle4", "jungle5", "jungle6", "jungle7",
                             "jungleboss", "village1", "village2"})
      WriteFixtureCurve(std::string("levels/") + anId + "/one.dat", 100, 600);
    delete mGame->mLevelMgr;
    mGame->mLevelMgr = new Fayn::LevelMgr();
    EXPECT_TRUE(mGame->mLevelMgr->LoadLevels("levels/levels.xml")) << mGame->mLevelMgr->GetErrorText();
    if (mGame->mProfileMgr == nullptr) mGame->mProfileMgr = new Fayn::ProfileMgr();
    mGame->mProfile = mGame->mProfileMgr->AddProfile(L"Tester");
  }

  // The level of theId (of the level file in force) with a short practice chain on its first curve:
  // theBalls balls of three colours, a bar filled by theBarPoints, the usual speed and no power-ups. The
  // board starts it at its place in the list, as a game reaches it (the next level follows it), and is
  // updated until it takes clicks.
  Fayn::Level& StartPracticeLevel(const std::string& theId, int theBalls, int theBarPoints) {
    TestSupport::CurveFile aFile;
    aFile.mTuning.mSpeed = 0.5f;
    aFile.mTuning.mStartDistance = 30;
    aFile.mTuning.mOverallPowerupChance = 0;
    aFile.mTuning.mNumColors = 3;
    aFile.mTuning.mVimuScore = theBarPoints;
    aFile.mTuning.mNumBalls = theBalls;
    aFile.mPoints = CurveRun(50, 100, 1, 0, 600);
    if (mGame->mLevelMgr == nullptr || mGame->mLevelMgr->GetLevelById(theId) == nullptr) LoadFixtureLevels();
    const Fayn::Level* aDefinition = mGame->mLevelMgr->GetLevelById(theId);
    if (aDefinition == nullptr) throw std::runtime_error("no level " + theId);
    // A curve named without an extension is read from its ".dat" file.
    std::string aCurve = aDefinition->GetCurvePath(0);
    if (aCurve.find('.') == std::string::npos) aCurve += ".dat";
    WriteDataFile(aCurve, aFile.Bytes());
    if (!mBoard->StartLevel(mGame->mLevelMgr->GetLevelIndex(theId) + 1, false, false, false))
      throw std::runtime_error("the board did not start " + theId);
    UpdateUntilClicksTaken();
    return *mBoard->mLevel;
  }

  // ---- The game's dialogs ----
  // The application's own loop runs from here as in a running game, for dialogs that wait for their
  // answer: time counted from now, every sleep advancing the fake clock.
  void StartGameLoop() {
    mGame->mSleep = [this](uint32_t theMilliseconds) { mClock.AdvanceMs(theMilliseconds); };
    mGame->mLoaded = true;
    mGame->mUpdateAppState = 1;
    mGame->ClearUpdateBacklog(false);
  }
  // The 800 by 600 screen with the art and fonts the game's dialogs measure their controls with: 4-pixel
  // cels for the dialog button (three looks), the marquee panel and the slider's track and thumb, and fake
  // fonts.
  void UseDialogScreen() {
    mGame->mWidth = 800;
    mGame->mHeight = 600;
    InstallImage(Fayn::IMAGE_GUI_DIALOG_BUTTON_ID, 1, 3);
    InstallImage(Fayn::IMAGE_GUI_DIALOG_MARQUE_BOX_ID, 2, 8);
    InstallImage(Fayn::IMAGE_GUI_SLIDER_TRACK_ID, 1, 3);
    InstallImage(Fayn::IMAGE_GUI_SLIDER_THUMB_ID, 1, 1);
    for (Fayn::ResourceId anId :
         {Fayn::FONT_DIALOG_BTN_GREEN_ID, Fayn::FONT_DIALOG_BTN_BROWN_ID, Fayn::FONT_DIALOG_ID})
      InstallFont(anId);
  }

  // ---- Players and notices ----
  // Every waiting notice (dialog 0) is read and closed with its OK, as the player does.
  void CloseNoticesWithOk() {
    mGame->mOnAppStep = [this] {
      auto* aDialog = dynamic_cast<Fayn::VimuDialog*>(mGame->GetDialog(0));
      if (aDialog == nullptr) return false;
      aDialog->ButtonDepress(Fayn::Dialog::ID_OK);
      return true;
    };
  }

  // ---- The board's end screens ----
  // Puts an image of theWidth x theHeight pixels, in theRows x theColumns cels, in the global of theId for
  // this test.
  Fayn::Image* InstallSizedImage(Fayn::ResourceId theId, int theWidth, int theHeight, int theRows = 1,
                                 int theColumns = 1) {
    Fayn::Image* anImage = InstallImage(theId, theRows, theColumns);
    anImage->mWidth = theWidth;
    anImage->mHeight = theHeight;
    return anImage;
  }
  // ---- The statistics temple ----
  // Puts a theWidth x theHeight memory image, each pixel theColour(x, y), in the global of theId for this
  // test: click masks, whose exact colours the buttons test.
  Fayn::MemoryImage* InstallPixelImage(Fayn::ResourceId theId, int theWidth, int theHeight,
                                       const std::function<uint32_t(int, int)>& theColour) {
    auto anImage = std::make_unique<Fayn::MemoryImage>();
    anImage->Create(theWidth, theHeight);
    uint32_t* aBits = anImage->GetBits();
    for (int y = 0; y < theHeight; ++y)
      for (int x = 0; x < theWidth; ++x) aBits[size_t(y) * size_t(theWidth) + size_t(x)] = theColour(x, y);
    Fayn::MemoryImage* aRaw = anImage.get();
    Fayn::Image*& aGlobal = Fayn::GetImageRefById(theId);
    mReplacedImages.emplace_back(theId, aGlobal);
    aGlobal = aRaw;
    mImages.push_back(std::move(anImage));
    return aRaw;
  }
  // The temple's art on the 800 x 600 layout: page button n three 100 x 40 cels in a row at (20 + 110 n,
  // 20), the back button two such cels at (350, 540), each placed by its offset as the manifest gives it;
  // every mask one 100 x 40 cel whose left quarter holds the exact mask colour 0xFFFF00EA (off the button)
  // and the rest 0xFFFF00EB; fake fonts for the headers and the rows, returned in that order.
  std::pair<Support::FakeFont*, Support::FakeFont*> InstallTempleArt() {
    const Fayn::ResourceId kPictures[6] = {
        Fayn::IMAGE_UI_TIKITEMPLE_ADVENTURE_BTN_ID, Fayn::IMAGE_UI_TIKITEMPLE_HEROICFROG_BTN_ID,
        Fayn::IMAGE_UI_TIKITEMPLE_CHALLENGE_BTN_ID, Fayn::IMAGE_UI_TIKITEMPLE_IRONFROG_BTN_ID,
        Fayn::IMAGE_UI_TIKITEMPLE_MORESTATS_BTN_ID, Fayn::IMAGE_UI_TIKITEMPLE_BACK_ID};
    const Fayn::ResourceId kMasks[6] = {
        Fayn::IMAGE_UI_TIKITEMPLE_ADVENTURE_MASK_ID, Fayn::IMAGE_UI_TIKITEMPLE_HARD_MASK_ID,
        Fayn::IMAGE_UI_TIKITEMPLE_CHALLENGE_MASK_ID, Fayn::IMAGE_UI_TIKITEMPLE_IRONFROG_MASK_ID,
        Fayn::IMAGE_UI_TIKITEMPLE_STATS_MASK_ID,     Fayn::IMAGE_UI_TIKITEMPLE_BACK_MASK_ID};
    for (int i = 0; i < 6; ++i) {
      const bool isBack = i == 5;
      InstallSizedImage(kPictures[i], isBack ? 200 : 300, 40, 1, isBack ? 2 : 3);
      const int x = isBack ? 350 : 20 + 110 * i;
      const int y = isBack ? 540 : 20;
      // The offsets are in the large art's units with its 160-unit margin.
      mTempleOffsets.Place(kPictures[i], 2 * x + 160, 2 * y);
      InstallPixelImage(kMasks[i], 100, 40, [](int x, int) { return x < 25 ? 0xFFFF00EAu : 0xFFFF00EBu; });
    }
    InstallSizedImage(Fayn::IMAGE_UI_TIKITEMPLE_BKGRND_ID, 960, 600);
    return {InstallFont(Fayn::FONT_TEXT36_2_ID), InstallFont(Fayn::FONT_TEXT24_ID)};
  }
  Support::ScopedImageOffsets mTempleOffsets;

  // A fresh level on the board (the board owns it), numbered theNumber in theZone.
  Fayn::Level& GiveBoardLevel(int theZone, int theNumber) {
    delete mBoard->mLevel;
    mBoard->mLevel = new Fayn::Level();
    mBoard->mLevel->mZone = theZone;
    mBoard->mLevel->mNumInZone = theNumber;
    return *mBoard->mLevel;
  }
  // The texts a fake font drew on a target, in order. Measuring a wrapped text draws it through a context
  // without a target, whose clip is empty: those are left out.
  static std::vector<std::wstring> TextsOf(const Support::FakeFont& theFont) {
    std::vector<std::wstring> aTexts;
    for (const Support::FakeFont::Drawn& aDrawn : theFont.mDrawn)
      if (aDrawn.mClip.mWidth > 0) aTexts.push_back(aDrawn.mText);
    return aTexts;
  }
  // The first drawing of theText by the font on a target (at baseline theY unless it is INT_MIN); null
  // when it drew none.
  static const Support::FakeFont::Drawn* FindDrawn(const Support::FakeFont& theFont,
                                                   const std::wstring& theText, int theY = INT_MIN) {
    for (const Support::FakeFont::Drawn& aDrawn : theFont.mDrawn)
      if (aDrawn.mText == theText && aDrawn.mClip.mWidth > 0 && (theY == INT_MIN || aDrawn.mY == theY))
        return &aDrawn;
    return nullptr;
  }
};

// The application's full-screen places on the 800 x 600 layout; widgets a test removed are deleted before
// the playfield fixture tears down.
class ScreenPlayfieldTest : public PlayfieldTest {
 protected:
  void SetUp() override {
    PlayfieldTest::SetUp();
    mGame->mWidth = 800;
    mGame->mHeight = 600;
  }
  void TearDown() override {
    mGame->ProcessSafeDeleteList();
    PlayfieldTest::TearDown();
  }
};

// A board of the fixture's small adventure (LoadAdventureLevels) in adventure mode.
class AdventureBoardTest : public PlayfieldTest {
 protected:
  void SetUp() override {
    PlayfieldTest::SetUp();
    LoadAdventureLevels();
    mBoard->mAdventureMode = true;
  }

  Fayn::AdvModeVars& Vars() { return *mGame->mProfile->GetAdvModeVars(); }
  // Starts the level of the id as the list's position, as a game reaches it; with mPostcardSeen the
  // checkpoint's postcard counts as shown.
  void StartAt(const std::string& theId) {
    ASSERT_TRUE(mBoard->StartLevel(mGame->mLevelMgr->GetLevelIndex(theId) + 1, false, false, false));
    if (mPostcardSeen) mBoard->mCheckpointShown = true;
  }

  bool mPostcardSeen = false;
};

// One curve after an update of a scenario.
struct CurveRecord {
  std::vector<float> mPositions;  // the chain's way points, rearmost first
  std::vector<int> mColors;
  std::vector<uint32_t> mIds;
  size_t mPending = 0;
  float mSpeed = 0;  // the rearmost ball's advance per update
  bool mCruising = false;
  bool mInDanger = false;
  bool mLosing = false;  // IsLosing after the update (before the board switched to losing)
};

// A shot as the frog handed it out.
struct ShotRecord {
  float mX = 0;
  float mY = 0;
  float mVelX = 0;
  float mVelY = 0;
  int mColor = -1;
  bool operator==(const ShotRecord&) const = default;
};

// What one update of the level did: each curve's state, the sounds started (ids in order), what the
// board was told, and the shots the frog handed out.
struct TickRecord {
  int mTick = 0;  // 1 for the first update stepped
  int mGameState = 1;
  bool mTrailDone = false;  // some curve's light trail reached its end
  std::vector<CurveRecord> mCurves;
  std::vector<int> mSounds;
  bool mRollingInDanger = false;
  std::vector<int32_t> mClearCurveBonuses;  // curve numbers, this update
  int32_t mScore = 0;
  std::vector<ShotRecord> mShots;

  int Plays(int theSound) const { return int(std::count(mSounds.begin(), mSounds.end(), theSound)); }
};

// A level of curves on the playfield, stepped update by update as the board steps it, with a record of every
// update. Scenarios are rows of a table: the curve's tuning and length, what to set up after the start,
// how many updates to run, and what the records must show.
class ChainScenarioTest : public PlayfieldTest {
 protected:
  struct Scenario {
    std::string mName;
    std::function<void(Fayn::CurveTuning&)> mTune;  // the curve file's tuning
    int mPoints = 1000;
    std::function<void(Fayn::CurveMgr&)> mSetUp;  // after the level started
    int mTicks = 0;
    std::function<void(const std::vector<TickRecord>&, Fayn::CurveMgr&)> mCheck;
  };

  void SetUp() override {
    PlayfieldTest::SetUp();
    mGame->mWidth = 800;
    mGame->mHeight = 600;
    NewBoard();
  }

  void TearDown() override {
    DeleteFreeShots();
    PlayfieldTest::TearDown();
  }

  // A fresh board with no level: the seed, ball ids and the chains' globals start over.
  void NewBoard() {
    DeleteFreeShots();
    delete mGame->mBoard;
    mBoard = new Fayn::Board(mGame, -1);
    mGame->mBoard = mBoard;
    // The bar stays empty unless a test fills it.
    mBoard->mBarTargetScore = INT32_MAX;
    Fayn::gDieAtEnd = true;
    Fayn::gAddBalls = true;
    Fayn::SRand(kSeed);
    Fayn::Ball::ResetIdGen();
    mTick = 0;
  }

  Fayn::Level& PlayLevel() {
    if (mBoard->mLevel == nullptr) {
      mBoard->mLevel = new Fayn::Level();
      mBoard->mLevel->mId = "test";
      mBoard->mLevel->mBoard = mBoard;
    }
    return *mBoard->mLevel;
  }

  // A path of theCount points one unit apart, the first theTunnel in the entry tunnel, running in rows
  // across the 800 by 600 screen.
  static std::vector<Fayn::PathPoint> ScreenPath(int theCount, int theTunnel = 20) {
    std::vector<Fayn::PathPoint> aPoints;
    float x = 50;
    float y = 40;
    float dx = 1;
    int aRow = 0;
    for (int i = 0; i < theCount; ++i) {
      Fayn::PathPoint p;
      p.mX = x, p.mY = y;
      p.mInTunnel = i < theTunnel;
      p.mAbsolute = true;
      aPoints.push_back(p);
      if (aRow < 700) {
        x += dx, ++aRow;
      } else if (aRow < 720) {
        y += 1, ++aRow;
      } else {
        dx = -dx, aRow = 0;
        x += dx;
      }
    }
    return aPoints;
  }

  // A new curve of the level, its next; no points yet.
  Fayn::CurveMgr& NewCurve() {
    Fayn::Level& aLevel = PlayLevel();
    const int aNum = aLevel.mNumCurves;
    auto* aCurve = new Fayn::CurveMgr(mBoard, aNum);
    aCurve->mLevel = &aLevel;
    aCurve->SetPath("curve" + std::to_string(aNum));
    aLevel.mCurveMgr[aNum] = aCurve;
    aLevel.mNumCurves = aNum + 1;
    return *aCurve;
  }

  // A curve on the points as they are, with a fresh tuning block, without its file: nothing placed along it.
  Fayn::CurveMgr& AddCurveOnPoints(const std::vector<Fayn::PathPoint>& thePoints) {
    Fayn::CurveMgr& aCurve = NewCurve();
    SetCurvePoints(*aCurve.mWayPointMgr, thePoints);
    return aCurve;
  }

  // Writes the curve file and adds the curve, loaded as a level loads it (hole, danger point, lights).
  Fayn::CurveMgr& AddCurve(const Fayn::CurveTuning& theTuning,
                           const std::vector<Fayn::PathPoint>& thePoints) {
    Fayn::CurveMgr& aCurve = NewCurve();
    TestSupport::CurveFile aFile;
    aFile.mTuning = theTuning;
    aFile.mPoints = thePoints;
    WriteDataFile("levels/test/" + aCurve.GetPath() + ".dat", aFile.Bytes());
    aCurve.LoadCurve(Fayn::MirrorType_None);
    StartDifficulty();  // a new curve counts as a level start
    return aCurve;
  }

#ifdef PELLACORD_STANDIN_DATA
  // A curve of the built stand-in data set (levels/standin/<theName>.dat), loaded as a level loads it.
  Fayn::CurveMgr& AddStandinCurve(const std::string& theName) {
    const std::filesystem::path aStandin =
        std::filesystem::path(PELLACORD_STANDIN_DATA) / "levels" / "standin" / (theName + ".dat");
    WriteDataFile("levels/test/" + theName + ".dat", TestSupport::ReadFile(aStandin));
    Fayn::CurveMgr& aCurve = NewCurve();
    aCurve.SetPath(theName);
    aCurve.LoadCurve(Fayn::MirrorType_None);
    return aCurve;
  }
#endif

  // The tuning scenarios start from: four colours, no power-ups, no acceleration.
  static Fayn::CurveTuning PlainTuning() {
    Fayn::CurveTuning t;
    t.mSpeed = 0.5f;
    t.mStartDistance = 30;
    t.mSlowDistance = 200;
    t.mOverallPowerupChance = 0;
    return t;
  }

  // The difficulty object takes the curves' tuning over as it is now, as at a level start.
  void StartDifficulty() {
    if (Fayn::gDDS != nullptr) Fayn::gDDS->StartLevel(&PlayLevel());
  }

  void StartCurves() {
    Fayn::Level& aLevel = PlayLevel();
    StartDifficulty();
    for (int i = 0; i < aLevel.mNumCurves; ++i) {
      aLevel.mCurveMgr[i]->Reset();
      aLevel.mCurveMgr[i]->StartLevel(false);
    }
  }

  // The board's frog at (x, y), holding a loaded ball of theLoaded and a next ball of theNext.
  Fayn::Gun& NewGun(int x = 400, int y = 300, int theLoaded = 0, int theNext = 1) {
    DeleteFreeShots();
    delete mBoard->mGun;
    mBoard->mGun = new Fayn::Gun(mBoard);
    mBoard->mGun->SetPos(x, y);
    mBoard->mGun->Reload(theLoaded, false, Fayn::PowerType_None);
    mBoard->mGun->Reload(theNext, false, Fayn::PowerType_None);
    return *mBoard->mGun;
  }

  // The level's frog, made on first use at the level's first gun point.
  Fayn::Gun& PlayFrog() {
    Fayn::Level& aLevel = PlayLevel();
    if (mBoard->mGun == nullptr) aLevel.SetFrog(&NewGun(320, 240));
    return *mBoard->mGun;
  }

  // One update as the board runs it: the frog's update and the shots it hands out, the free shots' step
  // and their collisions, each curve's update (the pour while losing), the switch to losing when a chain
  // has reached its end, then the board's and the sound player's clocks.
  TickRecord StepLevel() {
    Fayn::Level& aLevel = PlayLevel();
    TickRecord aRecord;
    aRecord.mTick = ++mTick;
    const size_t aBonuses = mBoard->mClearCurveBonuses.size();
    const std::map<int, int> aPlaysBefore = CountPlays();
    mBoard->mInDangerZone = false;
    if (Fayn::Gun* aGun = mBoard->GetGun(); aGun != nullptr) {
      aGun->Update();
      while (Fayn::Bullet* aShot = aGun->GetFiredBullet()) {
        aRecord.mShots.push_back(
            {aShot->GetX(), aShot->GetY(), aShot->mVelX, aShot->mVelY, aShot->GetColorType()});
        mFreeShots.push_back(aShot);
      }
    }
    StepFreeShots(aLevel);
    for (int i = 0; i < aLevel.mNumCurves; ++i) {
      Fayn::CurveMgr* aCurve = aLevel.mCurveMgr[i];
      if (mBoard->mGameState == 2) {
        aCurve->UpdateLosing();
      } else if (aCurve->UpdatePlaying()) {
        aRecord.mTrailDone = true;
      }
    }
    bool isLosing = false;
    for (int i = 0; i < aLevel.mNumCurves; ++i) {
      aRecord.mCurves.push_back(Record(*aLevel.mCurveMgr[i]));
      isLosing = isLosing || aRecord.mCurves.back().mLosing;
    }
    if (isLosing && mBoard->mGameState != 2) {
      mBoard->mGameState = 2;
      mBoard->mStateCount = 0;
      for (int i = 0; i < aLevel.mNumCurves; ++i) aLevel.mCurveMgr[i]->SetLosing();
    }
    ++mBoard->mStateCount;
    ++mBoard->mUpdateCount;  // what the widget's own update counts
    mGame->mSoundPlayer->Update();
    aRecord.mGameState = mBoard->mGameState;
    for (const auto& [anId, aPlays] : CountPlays()) {
      auto aBefore = aPlaysBefore.find(anId);
      const int aNew = aPlays - (aBefore == aPlaysBefore.end() ? 0 : aBefore->second);
      for (int k = 0; k < aNew; ++k) aRecord.mSounds.push_back(anId);
    }
    aRecord.mRollingInDanger = mBoard->mInDangerZone;
    aRecord.mClearCurveBonuses.assign(mBoard->mClearCurveBonuses.begin() + std::ptrdiff_t(aBonuses),
                                      mBoard->mClearCurveBonuses.end());
    aRecord.mScore = mBoard->mScore;
    return aRecord;
  }

  // Each free shot moves a step and is offered to every curve, then to their gaps; one that leaves the
  // screen is dropped.
  void StepFreeShots(Fayn::Level& theLevel) {
    for (auto it = mFreeShots.begin(); it != mFreeShots.end();) {
      Fayn::Bullet* aShot = *it;
      aShot->Update(1);
      bool isTaken = false;
      for (int i = 0; i < theLevel.mNumCurves && !isTaken; ++i)
        isTaken = theLevel.mCurveMgr[i]->CheckCollision(aShot);
      if (!isTaken) {
        for (int i = 0; i < theLevel.mNumCurves; ++i) theLevel.mCurveMgr[i]->CheckGapShot(aShot);
      }
      const bool isGone =
          aShot->GetX() < -100 || aShot->GetX() > 900 || aShot->GetY() < -100 || aShot->GetY() > 700;
      if (isTaken || isGone) {
        if (!isTaken) delete aShot;
        it = mFreeShots.erase(it);
      } else {
        ++it;
      }
    }
  }

  void DeleteFreeShots() {
    for (Fayn::Bullet* aShot : mFreeShots) delete aShot;
    mFreeShots.clear();
  }

  std::list<Fayn::Bullet*> mFreeShots;  // shots the frog handed out, flying; owned

  // How often the sound has been started so far.
  int PlaysOf(int theSound) const {
    const std::map<int, int> aPlays = CountPlays();
    const auto it = aPlays.find(theSound);
    return it == aPlays.end() ? 0 : it->second;
  }

  // Steps theCount updates, or until theStop holds for an update's record.
  std::vector<TickRecord> RunTicks(int theCount, const std::function<bool(const TickRecord&)>& theStop = {}) {
    std::vector<TickRecord> aRecords;
    for (int i = 0; i < theCount; ++i) {
      aRecords.push_back(StepLevel());
      if (theStop && theStop(aRecords.back())) break;
    }
    return aRecords;
  }

  // A fresh board and level of one curve with the scenario's tuning and length, started, set up, run
  // and checked.
  void RunScenario(const Scenario& theScenario) {
    SCOPED_TRACE(theScenario.mName);
    NewBoard();
    Fayn::CurveTuning aTuning = PlainTuning();
    if (theScenario.mTune) theScenario.mTune(aTuning);
    Fayn::CurveMgr& aCurve = AddCurve(aTuning, ScreenPath(theScenario.mPoints));
    StartCurves();
    if (theScenario.mSetUp) theScenario.mSetUp(aCurve);
    const std::vector<TickRecord> aRecords = RunTicks(theScenario.mTicks);
    theScenario.mCheck(aRecords, aCurve);
  }

  static CurveRecord Record(Fayn::CurveMgr& theCurve) {
    CurveRecord r;
    for (Fayn::Ball* aBall : theCurve.mBallList) {
      r.mPositions.push_back(aBall->GetWayPoint());
      r.mColors.push_back(aBall->GetColorType());
      r.mIds.push_back(aBall->GetId());
    }
    r.mPending = theCurve.mPendingBalls.size();
    r.mSpeed = theCurve.mCurSpeed;
    r.mCruising = theCurve.HasReachedCruisingSpeed();
    r.mInDanger = theCurve.IsInDanger();
    r.mLosing = theCurve.IsLosing();
    return r;
  }

  // Puts theCount balls of the colours in turn on the chain, the rearmost at theRear, theGap points apart
  // (touching at twice the radius).
  static void PlaceChain(Fayn::CurveMgr& theCurve, float theRear, int theCount, float theGap,
                         const std::vector<int>& theColors = {0, 1, 2, 3}) {
    theCurve.DeleteBalls();
    for (int i = 0; i < theCount; ++i) {
      auto* aBall = new Fayn::Ball();
      aBall->SetColorType(theColors[size_t(i) % theColors.size()]);
      aBall->InsertInList(&theCurve.mBallList, theCurve.mBallList.end(), &theCurve);
      theCurve.mWayPointMgr->SetWayPoint(aBall, theRear + theGap * float(i), false);
    }
    const bool isTouching = theGap <= float(2 * Fayn::GetDefaultBallRadius());
    for (Fayn::Ball* aBall : theCurve.mBallList)
      aBall->SetCollidesWithNext(isTouching && aBall != theCurve.mBallList.back());
  }

  // Puts a ball of each colour at each way point, rearmost first; neighbours at most two radii apart touch.
  static void PlaceBalls(Fayn::CurveMgr& theCurve, const std::vector<float>& thePoints,
                         const std::vector<int>& theColors) {
    theCurve.DeleteBalls();
    for (size_t i = 0; i < thePoints.size(); ++i) {
      auto* aBall = new Fayn::Ball();
      aBall->SetColorType(theColors[i]);
      aBall->InsertInList(&theCurve.mBallList, theCurve.mBallList.end(), &theCurve);
      theCurve.mWayPointMgr->SetWayPoint(aBall, thePoints[i], false);
    }
    for (Fayn::Ball* aBall : theCurve.mBallList) {
      Fayn::Ball* aNext = aBall->GetNextBall();
      aBall->SetCollidesWithNext(aNext != nullptr && aNext->GetWayPoint() - aBall->GetWayPoint() <=
                                                         float(2 * Fayn::GetDefaultBallRadius()) + 0.01f);
    }
  }

  // The chain's ball at theIndex from the rear.
  static Fayn::Ball* BallAt(Fayn::CurveMgr& theCurve, size_t theIndex) {
    auto it = theCurve.mBallList.begin();
    std::advance(it, std::ptrdiff_t(theIndex));
    return *it;
  }

  // A flying shot of theColor at (x, y); the caller owns it until a curve takes it.
  static std::unique_ptr<Fayn::Bullet> NewShot(float x, float y, int theColor = 0) {
    auto aShot = std::make_unique<Fayn::Bullet>();
    aShot->SetColorType(theColor);
    aShot->SetPos(x, y);
    return aShot;
  }

  // Runs the curve's merge steps until no shot merges, at most theLimit times; the steps taken.
  static int MergeAll(Fayn::CurveMgr& theCurve, int theLimit = 200) {
    int aSteps = 0;
    while (!theCurve.mMergingBullets.empty() && aSteps < theLimit) {
      for (auto it = theCurve.mMergingBullets.begin(); it != theCurve.mMergingBullets.end();)
        theCurve.AdvanceMergingBullet(it);
      ++aSteps;
    }
    return aSteps;
  }

 private:
  std::map<int, int> CountPlays() const {
    std::map<int, int> aPlays;
    for (const auto& anInstance : mSounds->mInstances) aPlays[anInstance->mId] += anInstance->mPlays;
    return aPlays;
  }

  int mTick = 0;
};

// The whole game application as the program starts it: Init on the stand-in data set (with a levels folder
// of the test's own when it writes one), a real loading thread, the main loop stepped on the fake clock and
// host, a live sound device on SDL's dummy driver, the program's per-user folder (its users folder emptied
// first) and preferences under a key of the test's own. The program registers the per-user folder with
// SUPPORT_USER_FOLDER_ENVIRONMENT(). The data set is $PELLACORD_STANDIN_DATA, else the one the program was
// built beside; without either the test is skipped.
class GameStartTestApp : public PlayfieldTestApp {
 public:
  explicit GameStartTestApp(FakeClock& theClock) : PlayfieldTestApp(theClock) {
    FakeClock* aClock = &theClock;
    mSleep = [aClock](uint32_t theMilliseconds) {
      aClock->AdvanceMs(theMilliseconds);
      std::this_thread::yield();
    };
    mNoSoundNeeded = false;
    const ::testing::TestInfo* aTest = ::testing::UnitTest::GetInstance()->current_test_info();
    mRegKey = std::string("Tavrin\\StartTests\\") + (aTest != nullptr ? aTest->name() : "none");
  }
  // This object's members go before the application's: a loading thread still at work ends first.
  ~GameStartTestApp() override {
    if (mLoadingThreadStarted && !mLoadingThreadCompleted) {
      Shutdown();
      WaitForLoadingThread();
    }
  }
  void MakeWindow() override {
    if (mHWnd == nullptr) mHWnd = MakeFakeHostMainWindow(this);
  }
  bool ChangeDirHook(const char*) override { return true; }
  bool ShowingLoadingScreen() override { return GameApp::ShowingLoadingScreen(); }
};

class GameStartTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    const char* anOverride = std::getenv("PELLACORD_STANDIN_DATA");
#ifdef PELLACORD_STANDIN_DATA
    mStandinData = anOverride != nullptr ? anOverride : PELLACORD_STANDIN_DATA;
#else
    mStandinData = anOverride != nullptr ? anOverride : "";
#endif
    if (mStandinData.empty() || !std::filesystem::exists(mStandinData + "/properties/resources.xml"))
      SUPPORT_SKIP_OUTSIDE_CI("no stand-in data set at " + mStandinData +
                              " (the standin-data target makes it)");
    Fayn::SetGameUsesHighResArt(false);
    std::filesystem::remove_all(Support::UserFolderEnvironment::Folder() + "/Tavrin/Pellacord/users");
    mDataEnv.Set("PELLACORD_DATA", mDataFolder.Path().string());
    Halvorn::ResetResourceFolderCache();
    mGame = &MakeApp<GameStartTestApp>();
  }
  void TearDown() override {
    ShellTest::TearDown();
    ResetResourceGlobals();
    mDataEnv.Restore();
    Halvorn::ResetResourceFolderCache();
  }

  // A file of the test's own levels folder (which then replaces the stand-in set's), before Start.
  void WriteLevelFile(const std::string& theName, const std::string& theText) {
    const std::filesystem::path aPath = mDataFolder.Path() / "levels" / theName;
    std::filesystem::create_directories(aPath.parent_path());
    TestSupport::WriteFile(aPath, theText);
  }
  // A level file of theCount plain levels "plainN", with a boss level after every tenth.
  static std::string PlainLevels(int theCount) {
    std::string aText = "<Config>\n";
    for (int i = 1; i <= theCount; ++i) {
      aText += "<Level id=\"plain" + std::to_string(i) +
               "\" dispname=\"P\" curve1=\"one\"><Gun gx1=\"1\" gy1=\"1\"/></Level>\n";
      if (i % 10 == 0)
        aText += "<Level id=\"boss" + std::to_string(i) +
                 "\" dispname=\"B\" curve1=\"one\"><Gun gx1=\"1\" gy1=\"1\"/></Level>\n";
    }
    return aText + "</Config>\n";
  }
  // Saved players (none gives an empty list) and the preferences a run before this one left.
  void WriteProfiles(const std::vector<std::wstring>& theNames) {
    Fayn::ProfileMgr aProfiles;
    for (const std::wstring& aName : theNames) aProfiles.AddProfile(aName);
    ASSERT_TRUE(aProfiles.Save());
  }
  void SetFirstTime(bool isFirstTime) { ASSERT_TRUE(mGame->RegistryWriteBoolean("FirstTime", isFirstTime)); }

  // The resource folder: the stand-in set, its levels replaced when the test wrote its own; then Init.
  void StartGame() {
    for (const auto& anEntry : std::filesystem::directory_iterator(mStandinData)) {
      const std::filesystem::path aLink = mDataFolder.Path() / anEntry.path().filename();
      if (!std::filesystem::exists(aLink)) std::filesystem::create_symlink(anEntry.path(), aLink);
    }
    mGame->Init();
  }
  // Steps the main loop until theCondition holds, at most theMaxSteps steps (each leaving the loading
  // thread a moment); false when it never did.
  bool RunUntil(const std::function<bool()>& theCondition, int theMaxSteps = 400000) {
    for (int i = 0; i < theMaxSteps; ++i) {
      if (theCondition()) return true;
      if (mGame->mShutdown) return theCondition();
      mGame->UpdateApp();
      if (mGame->mLoadingThreadStarted && !mGame->mLoadingThreadCompleted)
        std::this_thread::sleep_for(std::chrono::microseconds(50));
    }
    return theCondition();
  }
  bool RunUntilLoaded() {
    return RunUntil([this] { return mGame->mLoaded.load(); });
  }
  // Loading done: the player clicks the loading screen and the loop runs until it hands over.
  bool ClickThroughLoadingScreen() {
    Fayn::WidgetManager* aManager = mGame->mWidgetManager;
    if (!RunUntil([this] { return mGame->mLoadingScreen != nullptr && mGame->mLoadingScreen->mLoadingDone; }))
      return false;
    aManager->MouseDown(400, 300, 1);
    aManager->MouseUp(400, 300, 1);
    return RunUntil([this] { return mGame->mMainMenu != nullptr || mGame->mAwaitingNewUser; });
  }
  // ---- The menu reached on the stand-in set ----
  // A second run of the saved player theName: the data set loaded, the loading screen clicked through and
  // gone, the menu up with the player; false when any step never came.
  bool ReachMenuAs(const std::wstring& theName) {
    WriteProfiles({theName});
    SetFirstTime(false);
    if (!mGame->RegistryWriteString("LastUser", Fayn::FaynString(theName))) return false;
    StartGame();
    return RunUntilLoaded() && ClickThroughLoadingScreen() &&
           RunUntil([this] { return mGame->mLoadingScreen == nullptr; }) && mGame->mMainMenu != nullptr &&
           mGame->mProfile != nullptr;
  }
  int LoadingTasksShort() const {
    return mGame->mNumLoadingThreadTasks.load() - mGame->mCompletedLoadingThreadTasks.load();
  }
  bool IsGroupLoaded(const char* theGroup) { return mGame->mResourceManager->IsGroupLoaded(theGroup); }
  // The resource manager holds the image of that id now.
  bool HasImage(const char* theId) {
    Fayn::Image* anImage = mGame->mResourceManager->GetImage(theId);
    return anImage != nullptr;
  }

  // The whole application runs on SDL's dummy video and a live dummy audio device, whatever the caller's
  // environment says.
  TestSupport::ScopedEnv mVideoDriver{"SDL_VIDEODRIVER", "dummy"};
  TestSupport::ScopedEnv mAudioDriver{"SDL_AUDIODRIVER", "dummy"};
  GameStartTestApp* mGame = nullptr;
  std::string mStandinData;
  TestSupport::ScopedTempFolder mDataFolder{"start-data"};
  TestSupport::ScopedEnv mDataEnv;
};
