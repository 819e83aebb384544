// The playfield's ground for the game's tests: the game application on the shell's fake host and clock,
// with a board, the shared random generator seeded, a fake sound manager behind the game's sound player,
// and small images with the stand-in art table's cel grids in the globals the chains read; levels with
// curves from points in memory or from curve files in the test's resource folder. Header-only; later tests
// extend it rather than copy it.
#pragma once

#include "Support/CurveFileWriter.h"
#include "Support/FakeSoundManager.h"
#include "Support/FileContents.h"
#include "Support/ScopedEnv.h"
#include "Support/ScopedTempFolder.h"
#include "Support/ShellTestApp.h"

#include "BorlLib/SoundPlayer.h"
#include "Corvane/App/GameApp.h"
#include "Corvane/Board/Board.h"
#include "Corvane/Chains/CurveDesc.h"
#include "Corvane/Chains/CurveMgr.h"
#include "Corvane/Chains/PathPoint.h"
#include "Corvane/Chains/WayPointMgr.h"
#include "Corvane/LevelRuntime/Level.h"
#include "Corvane/Levels/LevelMgr.h"
#include "Corvane/Resources/ArtResolution.h"

#include "Corvane/Resources/ResourceTable.h"

#include "FaynAppFramework/Foundation/MTRand.h"
#include "FaynAppFramework/Images/Image.h"
#include "FaynAppFramework/Particles/PIEffect.h"
#include "Module/HostGlue.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

// The game application without a window or audio device; popups and message boxes ("title: text") are
// recorded.
class PlayfieldTestApp : public Fayn::GameApp {
 public:
  std::vector<std::string> mPopups;
  std::vector<std::string> mAchievements;  // every name asked for, in order
  std::vector<std::string> mMessageBoxes;

  explicit PlayfieldTestApp(FakeClock&) { mNoSoundNeeded = true; }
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
};

class PlayfieldTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    Fayn::SetGameUsesHighResArt(false);
    Fayn::SRand(kSeed);
    mGame = &MakeApp<PlayfieldTestApp>();
    // The application deletes its sound manager.
    mSounds = new TestSupport::FakeSoundManager();
    mGame->mSoundManager = mSounds;
    mBoard = new Fayn::Board(mGame);
    mGame->mBoard = mBoard;
    // A level under way whose bar is not full yet.
    mBoard->mBarTargetScore = 1000;
    mGame->mLevelMgr = new Fayn::LevelMgr();
    Fayn::gDieAtEnd = true;
    Fayn::gAddBalls = true;
    Fayn::Ball::ResetIdGen();
    Fayn::gScreenShakeX = Fayn::gScreenShakeY = 0;
    InstallImages();
    // Resource names (curve files among them) are found in a folder of the test's own.
    mDataEnv.Set("PELLACORD_DATA", mDataFolder.Path().string());
    Halvorn::ResetResourceFolderCache();
  }
  void TearDown() override {
    ShellTest::TearDown();
    for (auto& [anId, anOld] : mReplacedImages) Fayn::GetImageRefById(anId) = anOld;
    mReplacedImages.clear();
    mImages.clear();
    Fayn::SetGameUsesHighResArt(false);
    mDataEnv.Restore();
    Halvorn::ResetResourceFolderCache();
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
                                     Fayn::IMAGE_INFERNO_RING_ID};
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

  // A level played on the board (which owns it), with no curves yet.
  Fayn::Level& MakeLevel(const std::string& theId = "testlevel") {
    auto* aLevel = new Fayn::Level();
    aLevel->mId = theId;
    aLevel->mBoard = mBoard;
    delete mBoard->mLevel;
    mBoard->mLevel = aLevel;
    return *aLevel;
  }
  // A playing curve of the level on the given points, as loaded: its danger point and warning lights
  // are left for LoadCurve, which the curve-file form below runs.
  Fayn::CurveMgr& AddCurve(Fayn::Level& theLevel, const std::vector<Fayn::PathPoint>& thePoints) {
    const int aNum = theLevel.mNumCurves++;
    auto* aCurve = new Fayn::CurveMgr(mBoard, aNum);
    aCurve->mLevel = &theLevel;
    SetCurvePoints(*aCurve->mWayPointMgr, thePoints);
    aCurve->mCurveLoaded = true;
    theLevel.mCurveMgr[aNum] = aCurve;
    return *aCurve;
  }
  // Writes the file levels/<level id>/<name>.dat and adds a curve of the level loaded from it.
  Fayn::CurveMgr& AddCurveFromFile(Fayn::Level& theLevel, const std::string& theName,
                                   const TestSupport::CurveFile& theFile) {
    WriteDataFile("levels/" + theLevel.mId + "/" + theName + ".dat", theFile.Bytes());
    Fayn::CurveMgr& aCurve = AddCurve(theLevel, {});
    aCurve.SetPath(theName);
    aCurve.LoadCurve(Fayn::MirrorType_None);
    return aCurve;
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
  Fayn::Board* mBoard = nullptr;
  TestSupport::FakeSoundManager* mSounds = nullptr;
  std::vector<std::unique_ptr<Fayn::Image>> mImages;
  std::vector<std::pair<int, Fayn::Image*>> mReplacedImages;
  TestSupport::ScopedTempFolder mDataFolder{"playfield"};
  TestSupport::ScopedEnv mDataEnv;
};
