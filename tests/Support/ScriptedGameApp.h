// The real game application driven by a script: after each update, the next step acts once its condition
// holds and enough updates have passed since the step before. Steps post input through the platform's
// message queue, as the host's events arrive, so a recording keeps it and a replay sees it as recorded.
// What the scenario checks is noted on standard output ("note: ..."). A script stuck for too long closes
// the window and says so on standard error. Header-only: the end-to-end recorder and the start-up
// benchmark's child use it.
#pragma once

#include "Corvane/App/CreditsHackWidget.h"
#include "Corvane/App/GameApp.h"
#include "Corvane/App/MapScreenHackWidget.h"
#include "Corvane/App/UserProfile.h"
#include "Corvane/Board/Board.h"
#include "Corvane/Board/BoardGlobals.h"
#include "Corvane/LevelRuntime/Level.h"
#include "Corvane/Map/LevelTransition.h"
#include "Corvane/Map/MapScreen.h"
#include "Corvane/Map/VimuTip.h"
#include "Corvane/Map/OptionsDialog.h"
#include "Corvane/Resources/ArtResolution.h"
#include "Corvane/Screens/CSButton.h"
#include "Corvane/Screens/Credits.h"
#include "Corvane/Screens/LoadingScreen.h"
#include "Corvane/Screens/MainMenu.h"
#include "Corvane/Screens/TikiTemple.h"
#include "FaynAppFramework/Foundation/Common.h"
#include "FaynAppFramework/Images/Image.h"
#include "FaynAppFramework/Widgets/ButtonWidget.h"
#include "FaynAppFramework/Widgets/Dialog.h"
#include "FaynAppFramework/Widgets/DialogButton.h"
#include "FaynAppFramework/Widgets/WidgetManager.h"
#include "Input/tesmora_input.h"
#include "Support/BoardBot.h"
#include "Veltrix/Capture.h"
#include "Window/MessageTypes.h"
#include "Window/ShellHost.h"
#include "Window/WindowFunctions.h"
#include "Window/tesmora_events.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Support {

class ScriptedGameApp;

struct GameScriptStep {
  using Condition = std::function<bool(ScriptedGameApp&)>;
  using Action = std::function<void(ScriptedGameApp&)>;
  GameScriptStep(std::string theName, Condition theWhen, Action theDo, int theAfterUpdates = 0,
                 Action theMeanwhile = {}, int theGiveUpUpdates = 0)
      : mName(std::move(theName)),
        mWhen(std::move(theWhen)),
        mDo(std::move(theDo)),
        mAfterUpdates(theAfterUpdates),
        mMeanwhile(std::move(theMeanwhile)),
        mGiveUpUpdates(theGiveUpUpdates) {}

  std::string mName;
  Condition mWhen;
  Action mDo;
  int mAfterUpdates = 0;  // the least updates since the step before acted
  // Each update while the step waits for its condition (a player acting meanwhile, say); may be empty.
  Action mMeanwhile;
  int mGiveUpUpdates = 0;  // how long the step may wait; 0 for the script's limit
};

class ScriptedGameApp : public Fayn::GameApp {
 public:
  ScriptedGameApp(bool theSkipLogos, std::vector<GameScriptStep> theSteps, int theGiveUpUpdates)
      : GameApp(theSkipLogos), mSteps(std::move(theSteps)), mGiveUpUpdates(theGiveUpUpdates) {
    // One seed for every scripted run: a bot's fight then goes the same way on every machine and run, and a
    // script that cannot reach its moment fails every time rather than now and then.
    mRandSeed = kSeed;
  }
  static constexpr uint32_t kSeed = 20261217;

  // Set when the script did not finish: the run cannot be trusted.
  static inline bool sStuck = false;

  void UpdateFrames() override {
    GameApp::UpdateFrames();
    ++mUpdates;
    if (IsNewUserDialogOpen() && !mSawNameDialog) {
      mSawNameDialog = true;
      Note(std::string("name dialog over the board: ") + (mBoard != nullptr ? "yes" : "no"));
    }
    if (MenuShown() && !mSawMenu) {
      mSawMenu = true;
      Note("menu player: " + CurrentPlayer());
    }
    if (mNext < mSteps.size()) {
      GameScriptStep& aStep = mSteps[mNext];
      const int aGiveUp = aStep.mGiveUpUpdates > 0 ? aStep.mGiveUpUpdates : mGiveUpUpdates;
      if (mUpdates - mLastActed >= aStep.mAfterUpdates && aStep.mWhen(*this)) {
        Note("step: " + aStep.mName);
        aStep.mDo(*this);
        mLastActed = mUpdates;
        ++mNext;
      } else if (mUpdates - mLastActed > aGiveUp && !sStuck) {
        sStuck = true;
        // Where play stood: a bot's fight that went another way than the step waits for shows here.
        std::string aPlay;
        if (mBoard != nullptr && mBoard->mLevel != nullptr) {
          aPlay = ", level " + mBoard->mLevel->mId + " state " + std::to_string(mBoard->mGameState);
          if (const Fayn::Boss* aBoss = mBoard->mLevel->mBoss)
            aPlay += " boss hit points " + std::to_string(aBoss->GetHP());
        }
        std::fprintf(stderr,
                     "script stuck before step \"%s\": loading %s, loading screen %s, menu %s, board %s, "
                     "name dialog %s, player %s%s\n",
                     aStep.mName.c_str(), mLoadingThreadCompleted ? "done" : "running",
                     mLoadingScreen != nullptr ? "up" : "gone", mMainMenu != nullptr ? "made" : "none",
                     mBoard != nullptr ? "made" : "none", IsNewUserDialogOpen() ? "open" : "closed",
                     CurrentPlayer().c_str(), aPlay.c_str());
        Close();
      } else if (aStep.mMeanwhile) {
        aStep.mMeanwhile(*this);
      }
    }
  }

  // The main menu is up, the loading screen gone.
  bool MenuShown() {
    return mMainMenu != nullptr && mMainMenu->mParent != nullptr && !ShowingLoadingScreen();
  }
  bool NameDialogShown() { return IsNewUserDialogOpen(); }
  std::string CurrentPlayer() const {
    return mProfile != nullptr ? Fayn::FaynStringToString(mProfile->mName) : std::string("(none)");
  }

  // A script replayed with its demo repeats only its own calls into the game: the demo brings the input,
  // and a live close would end the replay early.
  void Post(UINT theMsg, WPARAM wParam, LPARAM lParam) {
    if (!mPlayingDemoBuffer) PostMessageA(mHWnd, theMsg, wParam, lParam);
  }
  void Type(const std::string& theText) {
    for (char aChar : theText) Post(WM_CHAR, WPARAM(uint8_t(aChar)), 1);
  }
  void Press(int theKey) {
    Post(WM_KEYDOWN, WPARAM(theKey), 1);
    Post(WM_KEYUP, WPARAM(theKey), LPARAM(0xC0000001u));
  }
  // A left click where the host's pointer is: the shell reads the pointer's position itself.
  void Click() {
    Post(WM_LBUTTONDOWN, 1, 0);
    Post(WM_LBUTTONUP, 0, 0);
  }
  void Close() { Post(WM_CLOSE, 0, 0); }
  // Shuts down without a close: a recording ends here with no close in its stream, so its replay holds at
  // this update (what a screenshot grabs).
  void EndWithoutClose() {
    if (!mPlayingDemoBuffer) Shutdown();
  }
  // Puts the host's pointer at (x, y) of the game's screen. The pointer moves on the display itself: the
  // shell reads the host's pointer when a mouse message arrives.
  void PointAt(int x, int y) {
    // From the game's coordinates to the window's: the widget manager's remapping backwards.
    const Fayn::TRect<int>& aSource = mWidgetManager->mMouseSourceRect;
    const Fayn::TRect<int>& aDest = mWidgetManager->mMouseDestRect;
    if (aSource.mWidth != 0 && aSource.mHeight != 0 && aDest.mWidth != 0 && aDest.mHeight != 0) {
      x = (x - aDest.mX) * aSource.mWidth / aDest.mWidth + aSource.mX;
      y = (y - aDest.mY) * aSource.mHeight / aDest.mHeight + aSource.mY;
    }
    POINT aPoint{x, y + int(Halvorn::GetTitleBarOffset(mHWnd))};
    ClientToScreen(mHWnd, &aPoint);
    SetCursorPos(int(aPoint.x), int(aPoint.y));
    Post(WM_MOUSEMOVE, 0, 0);
  }
  // A left (or right) click at (x, y) of the game's screen.
  void ClickAt(int x, int y, bool theRight = false) {
    PointAt(x, y);
    if (theRight) {
      Post(WM_RBUTTONDOWN, 2, 0);
      Post(WM_RBUTTONUP, 0, 0);
    } else {
      Click();
    }
  }
  // Clicks the widget's centre.
  void ClickOn(Fayn::Widget* theWidget) {
    const Fayn::TPoint<int> aPos = theWidget->GetAbsPos();
    ClickAt(aPos.mX + theWidget->mWidth / 2, aPos.mY + theWidget->mHeight / 2);
  }
  // The pointer at, or a click at, a point of the board's layout (its curves and frog), as the board reads
  // the pointer back.
  Fayn::TPoint<int> BoardToScreen(int x, int y) {
    const int aScale = Fayn::GameUsesHighResArt() ? 2 : 1;
    const Fayn::TPoint<int> anOrigin = mBoard->GetAbsPos();
    return {anOrigin.mX + x * aScale, anOrigin.mY + y * aScale};
  }
  void PointOnBoard(int x, int y) {
    const Fayn::TPoint<int> aPoint = BoardToScreen(x, y);
    PointAt(aPoint.mX, aPoint.mY);
  }
  void ClickOnBoard(int x, int y, bool theRight) {
    const Fayn::TPoint<int> aPoint = BoardToScreen(x, y);
    ClickAt(aPoint.mX, aPoint.mY, theRight);
  }

  // The last presented frame, top row first (0xFFRRGGBB); empty when none can be read. An unpaced run
  // draws only every few updates, so the frame a step reads is drawn first, whole: empty when it could not
  // be (a frame of another update is no frame of this one).
  std::vector<uint32_t> CaptureFrame() {
    if (mUnpacedDrawPeriod > 0) {
      if (mWidgetManager != nullptr) mWidgetManager->MarkAllDirty();
      if (!DrawDirtyStuff()) return {};
    }
    std::vector<uint32_t> aPixels(size_t(mWidth) * size_t(mHeight));
    if (!Veltrix::CaptureLastPresent(UINT(mWidth), UINT(mHeight), aPixels.data())) aPixels.clear();
    return aPixels;
  }
  // How many pixels differ between two frames of this size; -1 when one is missing.
  static long DifferingPixels(const std::vector<uint32_t>& theA, const std::vector<uint32_t>& theB) {
    if (theA.empty() || theA.size() != theB.size()) return -1;
    long aDiffering = 0;
    for (size_t i = 0; i < theA.size(); ++i) aDiffering += theA[i] != theB[i] ? 1 : 0;
    return aDiffering;
  }
  // The share of pixels that differ between two frames of this size, in percent; -1 when one is missing.
  static int DifferingPercent(const std::vector<uint32_t>& theA, const std::vector<uint32_t>& theB) {
    const long aDiffering = DifferingPixels(theA, theB);
    return aDiffering < 0 ? -1 : int(aDiffering * 100 / long(theA.size()));
  }
  std::vector<uint32_t> mSavedFrame;  // a frame a step kept for a later one to compare with

  static void Note(const std::string& theText) {
    std::printf("note: %s\n", theText.c_str());
    std::fflush(stdout);
  }

 private:
  std::vector<GameScriptStep> mSteps;
  size_t mNext = 0;
  int mUpdates = 0;
  int mLastActed = 0;
  int mGiveUpUpdates;
  bool mSawNameDialog = false;
  bool mSawMenu = false;
};

// The scripts the end-to-end scenarios and the benchmark share.
// Once loading is done the loading screen waits for a click to go on. The screen takes clicks only once
// the main thread has told it that loading is done, a few updates after the loading thread ends on a
// loaded machine: a click before then is lost and the script waits forever.
inline GameScriptStep ClickToContinueStep() {
  return {"click to continue",
          [](ScriptedGameApp& a) {
            return a.mLoadingThreadCompleted && a.ShowingLoadingScreen() && a.mLoadingScreen->mLoadingDone;
          },
          [](ScriptedGameApp& a) { a.Click(); }, 0};
}

// A first start: the name dialog comes up (over the first level), the name is typed and confirmed, and once
// the player is current the window closes.
inline std::vector<GameScriptStep> FirstStartScript(const std::string& theName) {
  return {
      ClickToContinueStep(),
      {"see the name dialog", [](ScriptedGameApp& a) { return a.NameDialogShown(); }, [](ScriptedGameApp&) {},
       0},
      {"type the name", [](ScriptedGameApp&) { return true; },
       [theName](ScriptedGameApp& a) { a.Type(theName); }, 30},
      {"press Return", [](ScriptedGameApp&) { return true; }, [](ScriptedGameApp& a) { a.Press(VK_RETURN); },
       20},
      {"close",
       [theName](ScriptedGameApp& a) { return !a.NameDialogShown() && a.CurrentPlayer() == theName; },
       [](ScriptedGameApp& a) { a.Close(); }, 20},
  };
}

// A later start: the main menu comes up with the last player, and the window closes.
inline std::vector<GameScriptStep> ReturningPlayerScript() {
  return {
      ClickToContinueStep(),
      {"see the menu", [](ScriptedGameApp& a) { return a.MenuShown(); }, [](ScriptedGameApp&) {}, 0},
      {"close", [](ScriptedGameApp&) { return true; }, [](ScriptedGameApp& a) { a.Close(); }, 30},
  };
}

// A first start into the first level: the name dialog (over the first level), the name typed and
// confirmed, the intro's story clicked through, then the map it zooms to, until the first level is in play.
// A map that never offers its intro click is noted ("intro map offers no click") and the window closes.
inline std::vector<GameScriptStep> IntoFirstLevelSteps(const std::string& theName) {
  // Updates the intro's map has to zoom in (about 300) and wait for its click.
  constexpr int kMapWaitUpdates = 1000;
  std::vector<GameScriptStep> aSteps = FirstStartScript(theName);
  aSteps.pop_back();
  const auto aStoryTold = [theName](ScriptedGameApp& a) {
    Fayn::Board* aBoard = a.mBoard;
    return !a.NameDialogShown() && a.CurrentPlayer() == theName && a.GetDialogCount() == 0 &&
           aBoard != nullptr && aBoard->mFirstRunIntro && !aBoard->mDoingIntros &&
           !aBoard->mIntroTexts.empty() && aBoard->mIntroTexts.back().mAlpha >= 255 &&
           Fayn::gIntroRibbitTimer <= 0;
  };
  const auto aMapWaits = [](ScriptedGameApp& a) {
    Fayn::Board* aBoard = a.mBoard;
    return aBoard != nullptr && aBoard->mFirstRunIntro && aBoard->mDoingIntros &&
           aBoard->mMapScreen != nullptr && aBoard->mMapScreen->mIntro &&
           !aBoard->mMapScreen->mIntroZoomStarted && aBoard->mIntroCurve[5].GetOutVal() == 1.0;
  };
  aSteps.push_back({"click through the story", aStoryTold, [](ScriptedGameApp& a) { a.Click(); }, 30});
  aSteps.push_back({"click the map",
                    [aMapWaits, aWaited = 0](ScriptedGameApp& a) mutable {
                      return aMapWaits(a) || ++aWaited > kMapWaitUpdates;
                    },
                    [aMapWaits](ScriptedGameApp& a) {
                      if (aMapWaits(a)) {
                        a.Click();
                        return;
                      }
                      ScriptedGameApp::Note("intro map offers no click");
                      a.Close();
                    },
                    30});
  aSteps.push_back({"see the first level in play",
                    [](ScriptedGameApp& a) {
                      Fayn::Board* aBoard = a.mBoard;
                      return aBoard != nullptr && !aBoard->mFirstRunIntro && !aBoard->mDoingIntros &&
                             aBoard->mGameState == 1 && a.GetDialogCount() == 0;
                    },
                    [](ScriptedGameApp&) {}, 0});
  return aSteps;
}

// From a first start into the first level, the board's menu button opens the options, "Main Menu" asks,
// yes ends the game, and once the menu is back with the player the window closes. Notes the menu's player
// and whether the frame changed from the game's to the menu's.
inline std::vector<GameScriptStep> OptionsToMainMenuScript(const std::string& theName) {
  std::vector<GameScriptStep> aSteps = IntoFirstLevelSteps(theName);
  const auto anOptions = [](ScriptedGameApp& a) {
    return dynamic_cast<Fayn::OptionsDialog*>(a.GetDialog(2));
  };
  aSteps.push_back({"click the board's menu button",
                    [](ScriptedGameApp& a) {
                      Fayn::Board* aBoard = a.mBoard;
                      return aBoard != nullptr && !aBoard->mFirstRunIntro && aBoard->mMenuButton != nullptr &&
                             aBoard->mMenuButton->mVisible && !aBoard->mMenuButton->mDisabled &&
                             a.GetDialogCount() == 0;
                    },
                    [](ScriptedGameApp& a) { a.ClickOn(a.mBoard->mMenuButton); }, 100});
  aSteps.push_back({"click Main Menu",
                    [anOptions](ScriptedGameApp& a) {
                      Fayn::OptionsDialog* aDialog = anOptions(a);
                      return aDialog != nullptr && aDialog->mMainMenuButton->mVisible;
                    },
                    [anOptions](ScriptedGameApp& a) {
                      a.mSavedFrame = a.CaptureFrame();
                      a.ClickOn(anOptions(a)->mMainMenuButton);
                    },
                    60});
  aSteps.push_back({"answer yes",
                    [](ScriptedGameApp& a) {
                      Fayn::Dialog* aQuestion = a.GetDialog(1);
                      return aQuestion != nullptr && aQuestion->mFirstButton != nullptr;
                    },
                    [](ScriptedGameApp& a) { a.ClickOn(a.GetDialog(1)->mFirstButton); }, 60});
  aSteps.push_back(
      {"see the menu again", [](ScriptedGameApp& a) { return a.mBoard == nullptr && a.MenuShown(); },
       [](ScriptedGameApp& a) {
         ScriptedGameApp::Note("menu after the game: " + a.CurrentPlayer());
         const int aPercent = ScriptedGameApp::DifferingPercent(a.mSavedFrame, a.CaptureFrame());
         ScriptedGameApp::Note(aPercent < 0 ? std::string("frames: none")
                                            : "frames differing: " + std::to_string(aPercent) + "%");
       },
       30});
  aSteps.push_back(
      {"close", [](ScriptedGameApp&) { return true; }, [](ScriptedGameApp& a) { a.Close(); }, 30});
  return aSteps;
}

// The board's level in play: its id, or "" without a level.
inline std::string LevelInPlay(ScriptedGameApp& a) {
  Fayn::Board* aBoard = a.mBoard;
  if (aBoard == nullptr || aBoard->mLevel == nullptr || aBoard->mGameState != 1 || aBoard->mLoading ||
      aBoard->mLevelTransition != nullptr || aBoard->mDoingIntros || aBoard->mFirstRunIntro)
    return "";
  return aBoard->mLevel->mId;
}

inline std::string ScoreAndLives(ScriptedGameApp& a) {
  return "score " + std::to_string(a.mBoard->mScore) + " lives " + std::to_string(a.mBoard->mNumLives);
}

// Two tips take only the shot they show: the first level's "shoot here" (the frog's angle between about
// 4.50 and 4.90 radians) and the second level's fruit (about 4.16 to 4.32); while one is up the chains wait.
// The taker turns the frog into the tip's window and, once it has turned and the tip takes clicks, fires.
// True while such a tip is up (the taker acts then, nothing else should).
class TipShotTaker {
 public:
  bool Act(ScriptedGameApp& a) {
    Fayn::Board* aBoard = a.mBoard;
    if (aBoard == nullptr || aBoard->mGun == nullptr || aBoard->mTips.empty()) return false;
    const Fayn::VimuTip* aTip = aBoard->mTips.front();
    int x = 0;
    int y = 0;
    if (aTip->mHintId == kShootHereHint) {
      // A point 100 units from the frog straight up (the angle is 0 pointing up, growing to the left).
      const double aDirection = kShootHereAngle - 1.5707963267948966;
      x = aBoard->mGun->GetCenterX() + int(std::lround(100 * std::cos(aDirection)));
      y = aBoard->mGun->GetCenterY() - int(std::lround(100 * std::sin(aDirection)));
    } else if (aTip->mHintId == kFruitHint) {
      // As a player does: the pointer on the fruit as it is drawn, wherever the level put it.
      if (aBoard->mTreasurePoint == nullptr || aBoard->mTreasureImage == nullptr) return true;
      x = aBoard->mTreasurePoint->mX + a.ScreenScaleNum(aBoard->mTreasureImage->GetCelWidth()) / 2;
      y = aBoard->mTreasurePoint->mY + a.ScreenScaleNum(aBoard->mTreasureImage->GetCelHeight()) / 2 +
          int(aBoard->mTreasureWobble);
    } else {
      return false;
    }
    if (aTip != mPointedFor) {
      mPointedFor = aTip;
      ScriptedGameApp::Note(
          "tip " + std::to_string(aTip->mHintId) +
          (aTip->mHintId == kFruitHint ? ": a shot at the fruit" : ": a shot into its window"));
      a.PointOnBoard(x, y);
      return true;
    }
    const bool isTurned =
        aTip->mHintId != kShootHereHint || std::fabs(aBoard->mGun->GetAngle() - kShootHereAngle) <= 0.07;
    if (aTip->mUpdateCnt < kTipTakesClicks || !isTurned || mWait-- > 0) return true;
    mWait = kWaitAfterClick;
    a.ClickOnBoard(x, y, false);
    return true;
  }

 private:
  static constexpr int kShootHereHint = 1;
  static constexpr int kFruitHint = 16;
  static constexpr double kShootHereAngle = 4.70;
  static constexpr int kTipTakesClicks = 60;
  static constexpr int kWaitAfterClick = 25;
  const Fayn::VimuTip* mPointedFor = nullptr;
  int mWait = 0;
};

// Plays the level with the board bot, whose clicks go through the platform queue to the board's layout
// point. After a click the bot waits until the board took it (the frog fires) or a little while, so one
// choice is never posted twice. Notes each tip as it comes up.
class QueuedBot {
 public:
  void Act(ScriptedGameApp& a) {
    Fayn::Board* aBoard = a.mBoard;
    if (aBoard == nullptr) return;
    if (aBoard != mBoardSeen) {
      mBoardSeen = aBoard;
      mBot = std::make_unique<TestSupport::BoardBot>(
          *aBoard, [&a](int x, int y, int theClickCount) { a.ClickOnBoard(x, y, theClickCount < 0); });
    }
    const int aTip = aBoard->mTips.empty() ? 0 : aBoard->mTips.front()->mHintId;
    if (aTip != mTipSeen) {
      mTipSeen = aTip;
      if (aTip != 0) ScriptedGameApp::Note("tip " + std::to_string(aTip));
    }
    if (mTipShots.Act(a)) return;
    if (mWait > 0) {
      --mWait;
      return;
    }
    if (mBot->Act()) mWait = kWaitAfterClick;
  }

 private:
  static constexpr int kWaitAfterClick = 25;
  Fayn::Board* mBoardSeen = nullptr;
  std::unique_ptr<TestSupport::BoardBot> mBot;
  TipShotTaker mTipShots;
  int mWait = 0;
  int mTipSeen = 0;
};

// The level in play won by the bot (noted "<theLevel> won: level L score S lives L"), the bamboo closing
// over it and opening on the statistics screen, and its continue button clicked.
inline void WinAndContinueSteps(std::vector<GameScriptStep>& theSteps, const std::string& theLevel) {
  // A bot win of a level takes about a minute of play; ten are allowed.
  constexpr int kPlayUpdates = 60000;
  auto aBot = std::make_shared<QueuedBot>();
  theSteps.push_back({"win " + theLevel,
                      [](ScriptedGameApp& a) { return a.mBoard != nullptr && a.mBoard->mGameState == 12; },
                      [theLevel](ScriptedGameApp& a) {
                        ScriptedGameApp::Note(theLevel + " won: level " + a.mBoard->mLevel->mId + " " +
                                              ScoreAndLives(a));
                      },
                      0, [aBot](ScriptedGameApp& a) { aBot->Act(a); }, kPlayUpdates});
  theSteps.push_back({"see the bamboo",
                      [](ScriptedGameApp& a) { return a.mBoard != nullptr && a.mBoard->mLevelTransition; },
                      [](ScriptedGameApp&) {}, 0});
  theSteps.push_back({"click the statistics screen's continue button",
                      [](ScriptedGameApp& a) {
                        Fayn::Board* aBoard = a.mBoard;
                        return aBoard != nullptr && aBoard->DisplayingEndOfLevelStats() &&
                               aBoard->mStatsContinueButton != nullptr &&
                               aBoard->mStatsContinueButton->mVisible &&
                               !aBoard->mStatsContinueButton->mDisabled && a.GetDialogCount() == 0;
                      },
                      [](ScriptedGameApp& a) { a.ClickOn(a.mBoard->mStatsContinueButton); }, 150});
}

// A first start into "jungle1", played by the bot (through its tips) to a win; the bamboo closes over it
// and opens on the statistics screen, whose continue button brings "jungle2" in; once it is in play the
// window closes. Notes the win ("jungle1 won: score S lives L") and the next level
// ("jungle2 in play: score S lives L").
inline std::vector<GameScriptStep> AdventureWinScript(const std::string& theName) {
  std::vector<GameScriptStep> aSteps = IntoFirstLevelSteps(theName);
  WinAndContinueSteps(aSteps, "jungle1");
  aSteps.push_back({"see jungle2 in play", [](ScriptedGameApp& a) { return LevelInPlay(a) == "jungle2"; },
                    [](ScriptedGameApp& a) { ScriptedGameApp::Note("jungle2 in play: " + ScoreAndLives(a)); },
                    0});
  aSteps.push_back(
      {"close", [](ScriptedGameApp&) { return true; }, [](ScriptedGameApp& a) { a.Close(); }, 50});
  return aSteps;
}

// A button the map put into its host by id (the continue card is 1), shown and enabled; null otherwise.
inline Fayn::ButtonWidget* MapHostButton(ScriptedGameApp& a, int theId) {
  if (a.mMapScreenHackWidget == nullptr) return nullptr;
  for (Fayn::Widget* aChild : a.mMapScreenHackWidget->mChildren) {
    auto* aButton = dynamic_cast<Fayn::ButtonWidget*>(aChild);
    if (aButton != nullptr && aButton->mId == theId && aButton->mVisible && !aButton->mDisabled)
      return aButton;
  }
  return nullptr;
}

// A returning player's adventure continued: the menu with the player, Adventure, the map's continue card
// (a map without one goes on by itself: noted) and the countdown to the start.
inline std::vector<GameScriptStep> ContinueAdventureSteps() {
  constexpr int kContinueCard = 1;
  return {
      ClickToContinueStep(),
      {"see the menu", [](ScriptedGameApp& a) { return a.MenuShown(); }, [](ScriptedGameApp&) {}, 0},
      {"click Adventure",
       [](ScriptedGameApp& a) {
         Fayn::ButtonWidget* aButton = a.mMainMenu->GetButton(Fayn::MainMenu::ADVENTURE_BUTTON);
         return a.MenuShown() && aButton != nullptr && aButton->mVisible && !aButton->mDisabled &&
                a.GetDialogCount() == 0;
       },
       [](ScriptedGameApp& a) { a.ClickOn(a.mMainMenu->GetButton(Fayn::MainMenu::ADVENTURE_BUTTON)); }, 60},
      {"click the map's continue card",
       [](ScriptedGameApp& a) {
         return MapHostButton(a, kContinueCard) != nullptr ||
                (a.mMapScreenHackWidget != nullptr && a.mMapScreenHackWidget->mStartCountdown > 0) ||
                a.mBoard != nullptr;
       },
       [](ScriptedGameApp& a) {
         if (Fayn::ButtonWidget* aCard = MapHostButton(a, kContinueCard)) {
           a.ClickOn(aCard);
           return;
         }
         ScriptedGameApp::Note("the map goes on without its continue card");
       },
       0},
      {"see the countdown",
       [](ScriptedGameApp& a) {
         return (a.mMapScreenHackWidget != nullptr && a.mMapScreenHackWidget->mStartCountdown > 0) ||
                a.mBoard != nullptr;
       },
       [](ScriptedGameApp& a) {
         if (a.mBoard != nullptr) ScriptedGameApp::Note("the game started before the countdown was seen");
       },
       0},
  };
}

// A returning player's adventure lost once: the menu with the player, Adventure, the map's continue card
// (a map without one goes on by itself: noted), the countdown to the start, "jungle2" from its saved start;
// then nothing but the shot its fruit tip asks for until a chain reaches its hole, the level lost and
// started again with one life fewer, and the window closes. Notes "jungle2 from the save: score S lives L",
// "losing: lives L" and "restarted: score S lives L".
inline std::vector<GameScriptStep> AdventureLossScript() {
  // Left alone, the chain reaches its hole in a minute or two; five are allowed.
  constexpr int kIdleUpdates = 30000;
  auto aTaker = std::make_shared<TipShotTaker>();
  std::vector<GameScriptStep> aSteps = ContinueAdventureSteps();
  aSteps.insert(
      aSteps.end(),
      {
          {"see jungle2 from the save", [](ScriptedGameApp& a) { return LevelInPlay(a) == "jungle2"; },
           [](ScriptedGameApp& a) { ScriptedGameApp::Note("jungle2 from the save: " + ScoreAndLives(a)); },
           0},
          {"wait for the chain to reach its hole",
           [](ScriptedGameApp& a) { return a.mBoard != nullptr && a.mBoard->IsLosing(); },
           [](ScriptedGameApp& a) {
             ScriptedGameApp::Note("losing: lives " + std::to_string(a.mBoard->mNumLives));
           },
           0, [aTaker](ScriptedGameApp& a) { aTaker->Act(a); }, kIdleUpdates},
          {"see the restart", [](ScriptedGameApp& a) { return LevelInPlay(a) == "jungle2"; },
           [](ScriptedGameApp& a) { ScriptedGameApp::Note("restarted: " + ScoreAndLives(a)); }, 0},
          {"close", [](ScriptedGameApp&) { return true; }, [](ScriptedGameApp& a) { a.Close(); }, 50},
      });
  return aSteps;
}

// ---- The menu's rooms: the credits and the statistics temple ----
// The menu has no entrance to the credits (the final boss's continue button opens them), so the rooms'
// script opens them with the call that button makes; such a script is replayed by the recorder itself,
// whose steps then repeat only that call (ScriptedGameApp::Post).

// Clicks the point of theWidget nearest its centre that the widget itself takes (a masked button takes
// clicks inside its mask only, and another widget may lie over part of it); false when there is none.
inline bool ClickOnVisiblePoint(ScriptedGameApp& a, Fayn::Widget* theWidget) {
  if (theWidget == nullptr) return false;
  const Fayn::TPoint<int> aPos = theWidget->GetAbsPos();
  const int aWidth = theWidget->mWidth;
  const int aHeight = theWidget->mHeight;
  int aBestX = -1;
  int aBestY = -1;
  long aBest = -1;
  for (int y = 0; y < aHeight; y += 2) {
    for (int x = 0; x < aWidth; x += 2) {
      const long aDistance =
          long(x - aWidth / 2) * (x - aWidth / 2) + long(y - aHeight / 2) * (y - aHeight / 2);
      if (aBest >= 0 && aDistance >= aBest) continue;
      int aWidgetX = 0;
      int aWidgetY = 0;
      if (a.mWidgetManager->GetWidgetAt(aPos.mX + x, aPos.mY + y, &aWidgetX, &aWidgetY) != theWidget)
        continue;
      aBest = aDistance;
      aBestX = x;
      aBestY = y;
    }
  }
  if (aBest < 0) return false;
  a.ClickAt(aPos.mX + aBestX, aPos.mY + aBestY);
  return true;
}

// The pixels that differ between two frames of one size; -1 when one is missing.
inline long DifferingPixels(const std::vector<uint32_t>& theA, const std::vector<uint32_t>& theB) {
  if (theA.empty() || theA.size() != theB.size()) return -1;
  long aDiffering = 0;
  for (size_t i = 0; i < theA.size(); ++i) aDiffering += theA[i] != theB[i] ? 1 : 0;
  return aDiffering;
}

// The share of a frame's pixels that are black, in percent; -1 without a frame.
inline int BlackPercent(const std::vector<uint32_t>& theFrame) {
  if (theFrame.empty()) return -1;
  size_t aBlack = 0;
  for (uint32_t aPixel : theFrame) aBlack += (aPixel & 0xFFFFFFu) == 0 ? 1 : 0;
  return int(aBlack * 100 / theFrame.size());
}

// Notes "<theLabel>: frames differing P%" against the frame a step kept before (or "frames: none"), and
// keeps theNow for the next step.
inline void NoteFrameChange(ScriptedGameApp& a, const std::string& theLabel, std::vector<uint32_t> theNow) {
  const int aPercent = ScriptedGameApp::DifferingPercent(a.mSavedFrame, theNow);
  ScriptedGameApp::Note(theLabel + (aPercent < 0 ? std::string(": frames: none")
                                                 : ": frames differing " + std::to_string(aPercent) + "%"));
  a.mSavedFrame = std::move(theNow);
}

// The menu shown, settled and taking presses.
inline bool MenuTakesPresses(ScriptedGameApp& a) {
  return a.MenuShown() && a.mCredits == nullptr && a.mTikiTemple == nullptr && a.GetDialogCount() == 0 &&
         a.mMainMenu->mMode == Fayn::MainMenu::MODE_MAIN && a.mMainMenu->mFadeToBlack == 0 &&
         a.mMainMenu->mCrownState < 0 && !a.mMainMenu->mTrophyDropping && !a.mMainMenu->mAceUpgrade;
}

// The menu back from theRoom and taking presses, noted with its player and how much the screen changed.
inline GameScriptStep MenuAfterStep(const std::string& theRoom) {
  return {"see the menu after " + theRoom, [](ScriptedGameApp& a) { return MenuTakesPresses(a); },
          [theRoom](ScriptedGameApp& a) {
            ScriptedGameApp::Note("menu after " + theRoom + ": " + a.CurrentPlayer());
            NoteFrameChange(a, "menu after " + theRoom, a.CaptureFrame());
          },
          30};
}

// The credits' return button at its place and taking clicks; null otherwise.
inline Fayn::ButtonWidget* CreditsReturnButton(ScriptedGameApp& a) {
  Fayn::CreditsHackWidget* aHost = Fayn::gCreditsHackWidget;
  if (a.mCredits == nullptr || aHost == nullptr || aHost->mMenuButton == nullptr) return nullptr;
  Fayn::ButtonWidget* aButton = aHost->mMenuButton;
  const bool isInPlace = aButton->mX >= a.DownScaleNum(702);
  return isInPlace && aButton->mVisible && !aButton->mDisabled ? aButton : nullptr;
}

// The temple open, its fade over and its buttons taking presses.
inline bool TempleTakesPresses(ScriptedGameApp& a) {
  Fayn::TikiTemple* aTemple = a.mTikiTemple;
  return aTemple != nullptr && !aTemple->mFadeStarting &&
         aTemple->mFade.mRamp != Fayn::CurvedVal::RAMP_CURVEDATA && aTemple->mFade.GetOutVal() == 1.0 &&
         aTemple->mButtons[Fayn::TikiTemple::BACK_BUTTON] != nullptr &&
         !aTemple->mButtons[Fayn::TikiTemple::BACK_BUTTON]->mDisabled;
}

// A returning player's menu, settled; its frame is kept for the rooms to be compared with.
inline std::vector<GameScriptStep> MenuSettledSteps() {
  return {
      ClickToContinueStep(),
      {"see the menu", [](ScriptedGameApp& a) { return MenuTakesPresses(a); },
       [](ScriptedGameApp& a) { a.mSavedFrame = a.CaptureFrame(); }, 100},
  };
}

// The credits opened over the menu (by the call the final boss's continue button makes) until their
// backdrop covers it.
inline std::vector<GameScriptStep> CreditsOpenSteps() {
  return {
      {"open the credits", [](ScriptedGameApp& a) { return MenuTakesPresses(a); },
       [](ScriptedGameApp& a) { a.DoCredits(); }, 10},
      {"see the credits' backdrop",
       [](ScriptedGameApp& a) { return a.mCredits != nullptr && a.mCredits->mFadeAlpha >= 255; },
       [](ScriptedGameApp&) {}, 0},
  };
}

// The open credits fast-forwarded by holding the mouse on them until the roll is at its end; notes
// "credits fast-forward: on" (or "off") there.
inline std::vector<GameScriptStep> CreditsHeldToTheirEndSteps() {
  // The roll of the stand-in credits takes about a minute at its own pace, a quarter of it held.
  constexpr int kRollUpdates = 12000;
  return {
      {"hold the mouse on the credits", [](ScriptedGameApp& a) { return a.mCredits != nullptr; },
       [](ScriptedGameApp& a) {
         a.PointAt(a.mWidth / 2, a.mHeight / 3);
         a.Post(WM_LBUTTONDOWN, 1, 0);
       },
       20},
      {"see the credits at their end",
       [](ScriptedGameApp& a) { return a.mCredits != nullptr && a.mCredits->AtEnd(); },
       [](ScriptedGameApp& a) {
         ScriptedGameApp::Note(std::string("credits fast-forward: ") +
                               (a.mCredits->mFastForward ? "on" : "off"));
         a.Post(WM_LBUTTONUP, 0, 0);
       },
       0,
       {},
       kRollUpdates},
  };
}

// The open credits held to their end, then left by their return button back to the menu. Notes "credits
// at their end: frames differing P%" (against the menu), "credits black: P%", "menu after the credits:
// <player>" and "menu after the credits: frames differing P%" (against the credits).
inline std::vector<GameScriptStep> CreditsRoomSteps() {
  std::vector<GameScriptStep> aSteps = CreditsOpenSteps();
  for (GameScriptStep& aStep : CreditsHeldToTheirEndSteps()) aSteps.push_back(aStep);
  aSteps.insert(aSteps.end(),
                {
                    {"click the credits' return button",
                     [](ScriptedGameApp& a) { return CreditsReturnButton(a) != nullptr; },
                     [](ScriptedGameApp& a) {
                       const std::vector<uint32_t> aFrame = a.CaptureFrame();
                       NoteFrameChange(a, "credits at their end", aFrame);
                       ScriptedGameApp::Note("credits black: " + std::to_string(BlackPercent(aFrame)) + "%");
                       a.ClickOn(CreditsReturnButton(a));
                     },
                     50},
                    MenuAfterStep("the credits"),
                });
  return aSteps;
}

// ---- The road into a boss level ----
// The statistics screen of a zone's tenth level continued into the boss intro: the boss's picture fades
// in; once it is half in, a click brings the banner ("BOSS BATTLE") over it.
inline bool BossIntroClickable(ScriptedGameApp& a) {
  Fayn::Board* aBoard = a.mBoard;
  return aBoard != nullptr && aBoard->mGameState == 11 && !aBoard->mBossIntroActive &&
         aBoard->mLevelTransition != nullptr && aBoard->mLevelTransition->IsDone() &&
         aBoard->mBossIntroColor.GetOutVal() >= 0.5 && a.GetDialogCount() == 0;
}

// A returning player whose adventure stands at "jungle10" continues it from the menu, the bot wins the
// level, the statistics screen's continue opens the boss intro, whose picture is clicked once half in,
// and the banner starts to come in. Notes "jungle10 from the save: score S lives L", "intro picture:
// state S" and "banner: level L".
inline std::vector<GameScriptStep> BossIntroSteps() {
  std::vector<GameScriptStep> aSteps = ContinueAdventureSteps();
  aSteps.push_back(
      {"see jungle10 from the save", [](ScriptedGameApp& a) { return LevelInPlay(a) == "jungle10"; },
       [](ScriptedGameApp& a) { ScriptedGameApp::Note("jungle10 from the save: " + ScoreAndLives(a)); }, 0});
  WinAndContinueSteps(aSteps, "jungle10");
  aSteps.push_back({"click the boss's picture", BossIntroClickable,
                    [](ScriptedGameApp& a) {
                      ScriptedGameApp::Note("intro picture: state " + std::to_string(a.mBoard->mGameState));
                      a.ClickOn(a.mBoard);
                    },
                    0});
  aSteps.push_back(
      {"see the banner", [](ScriptedGameApp& a) { return a.mBoard != nullptr && a.mBoard->mBossIntroActive; },
       [](ScriptedGameApp& a) { ScriptedGameApp::Note("banner: level " + a.mBoard->mLevel->mId); }, 0});
  return aSteps;
}

// The boss intro's road, then the banner turns with "boss1" loaded behind it and goes; once "boss1" is in
// play the window closes. Notes "boss1 in play: score S lives L".
inline std::vector<GameScriptStep> BossRoadScript() {
  std::vector<GameScriptStep> aSteps = BossIntroSteps();
  aSteps.push_back({"see boss1 in play", [](ScriptedGameApp& a) { return LevelInPlay(a) == "boss1"; },
                    [](ScriptedGameApp& a) { ScriptedGameApp::Note("boss1 in play: " + ScoreAndLives(a)); },
                    0});
  aSteps.push_back(
      {"close", [](ScriptedGameApp&) { return true; }, [](ScriptedGameApp& a) { a.Close(); }, 50});
  return aSteps;
}

// The temple opened by its button on the menu until its opening fade is over. Notes "temple: frames
// differing P%" (against the menu before).
inline std::vector<GameScriptStep> TempleOpenSteps() {
  return {
      {"click the temple's button", [](ScriptedGameApp& a) { return MenuTakesPresses(a); },
       [](ScriptedGameApp& a) {
         if (!ClickOnVisiblePoint(a, a.mMainMenu->GetButton(Fayn::MainMenu::TEMPLE_BUTTON)))
           ScriptedGameApp::Note("the temple's button takes no clicks");
       },
       10},
      {"see the temple", [](ScriptedGameApp& a) { return TempleTakesPresses(a); },
       [](ScriptedGameApp& a) { NoteFrameChange(a, "temple", a.CaptureFrame()); }, 10},
  };
}

// The open temple's pages visited by their buttons (it opens on the first), each once its texts have
// cross-faded, then its back button back to the menu. Notes "temple page N: pixels changed C" (against the
// page before), "temple page N: header <text>", "menu after the temple: <player>" and "menu after the
// temple: frames differing P%" (against the last page).
inline std::vector<GameScriptStep> TempleRoomSteps() {
  // Updates for a page's texts to fade in (26) and the old ones out.
  constexpr int kCrossFadeUpdates = 60;
  std::vector<GameScriptStep> aSteps = TempleOpenSteps();
  aSteps.push_back({"see the temple's first page",
                    [](ScriptedGameApp& a) {
                      return TempleTakesPresses(a) &&
                             a.mTikiTemple->mPage == Fayn::TikiTemple::ADVENTURE_PAGE;
                    },
                    [](ScriptedGameApp& a) { a.mSavedFrame = a.CaptureFrame(); }, kCrossFadeUpdates});
  for (int aPage = Fayn::TikiTemple::HEROIC_PAGE; aPage < Fayn::TikiTemple::kNumPages; ++aPage) {
    const std::string aName = std::to_string(aPage);
    aSteps.push_back({"click the temple's page " + aName,
                      [](ScriptedGameApp& a) { return TempleTakesPresses(a); },
                      [aPage](ScriptedGameApp& a) {
                        if (!ClickOnVisiblePoint(a, a.mTikiTemple->mButtons[aPage]))
                          ScriptedGameApp::Note("the temple's page button takes no clicks");
                      },
                      10});
    aSteps.push_back(
        {"see the temple's page " + aName,
         [aPage](ScriptedGameApp& a) { return TempleTakesPresses(a) && a.mTikiTemple->mPage == aPage; },
         [aName](ScriptedGameApp& a) {
           std::vector<uint32_t> aFrame = a.CaptureFrame();
           ScriptedGameApp::Note("temple page " + aName + ": pixels changed " +
                                 std::to_string(DifferingPixels(a.mSavedFrame, aFrame)));
           for (const Fayn::TempleText& aText : a.mTikiTemple->mTexts) {
             if (aText.mVisible && aText.mValue.empty())
               ScriptedGameApp::Note("temple page " + aName + ": header " +
                                     Fayn::FaynStringToString(aText.mText));
           }
           a.mSavedFrame = std::move(aFrame);
         },
         kCrossFadeUpdates});
  }
  aSteps.insert(
      aSteps.end(),
      {
          {"click the temple's back button", [](ScriptedGameApp& a) { return TempleTakesPresses(a); },
           [](ScriptedGameApp& a) {
             if (!ClickOnVisiblePoint(a, a.mTikiTemple->mButtons[Fayn::TikiTemple::BACK_BUTTON]))
               ScriptedGameApp::Note("the temple's back button takes no clicks");
           },
           30},
          MenuAfterStep("the temple"),
      });
  return aSteps;
}

// The challenge selector shown, its slide and any crown or trophy play-out over, taking presses.
inline bool SelectorTakesPresses(ScriptedGameApp& a) {
  return a.MenuShown() && a.GetDialogCount() == 0 && a.mMainMenu->mMode == Fayn::MainMenu::MODE_CHALLENGE &&
         a.mMainMenu->mCrownState < 0 && !a.mMainMenu->mTrophyDropping && !a.mMainMenu->mAceUpgrade;
}

// The first level button of the shown cup that starts its level and wears no crown yet; null when none.
inline Fayn::CSButton* OpenChallengeLevel(ScriptedGameApp& a) {
  for (Fayn::CSButton* aButton : a.mMainMenu->mChallengeButtons) {
    if (aButton != nullptr && aButton->mVisible && !aButton->mLocked && aButton->mIcon == nullptr)
      return aButton;
  }
  return nullptr;
}

// The menu's challenge button slides the strip over to the selector, whose cup's open level is clicked
// and started as a challenge game. Notes "challenge selector: frames differing P%" (against the menu
// before), "challenge selector: cup C, open N, locked L", "challenge level chosen: <id>" and "challenge
// in play: <id>".
inline std::vector<GameScriptStep> ChallengeRoomSteps() {
  return {
      {"click the challenge button", [](ScriptedGameApp& a) { return MenuTakesPresses(a); },
       [](ScriptedGameApp& a) {
         a.mSavedFrame = a.CaptureFrame();
         if (!ClickOnVisiblePoint(a, a.mMainMenu->GetButton(Fayn::MainMenu::CHALLENGE_BUTTON)))
           ScriptedGameApp::Note("the challenge button takes no clicks");
       },
       10},
      {"see the challenge selector", [](ScriptedGameApp& a) { return SelectorTakesPresses(a); },
       [](ScriptedGameApp& a) {
         NoteFrameChange(a, "challenge selector", a.CaptureFrame());
         int anOpen = 0;
         int aLocked = 0;
         for (Fayn::CSButton* aButton : a.mMainMenu->mChallengeButtons) {
           if (aButton == nullptr) continue;
           anOpen += aButton->mLocked ? 0 : 1;
           aLocked += aButton->mLocked ? 1 : 0;
         }
         ScriptedGameApp::Note("challenge selector: cup " + std::to_string(Fayn::gLastZone) + ", open " +
                               std::to_string(anOpen) + ", locked " + std::to_string(aLocked));
       },
       30},
      {"click an open challenge level",
       [](ScriptedGameApp& a) { return SelectorTakesPresses(a) && OpenChallengeLevel(a) != nullptr; },
       [](ScriptedGameApp& a) {
         Fayn::CSButton* aButton = OpenChallengeLevel(a);
         ScriptedGameApp::Note("challenge level chosen: " + Fayn::FaynStringToString(aButton->mLevelId));
         if (!ClickOnVisiblePoint(a, aButton)) ScriptedGameApp::Note("the challenge level takes no clicks");
       },
       10},
      {"see the challenge level in play",
       [](ScriptedGameApp& a) { return !LevelInPlay(a).empty() && a.mBoard->GauntletMode(); },
       [](ScriptedGameApp& a) { ScriptedGameApp::Note("challenge in play: " + LevelInPlay(a)); }, 0},
  };
}

// From a returning player's menu: the credits and back, the temple and back, a challenge level started
// from the selector, and the window closes.
inline std::vector<GameScriptStep> MenuRoomsScript() {
  std::vector<GameScriptStep> aSteps = MenuSettledSteps();
  for (auto aRoom : {CreditsRoomSteps(), TempleRoomSteps(), ChallengeRoomSteps()})
    aSteps.insert(aSteps.end(), aRoom.begin(), aRoom.end());
  aSteps.push_back(
      {"close", [](ScriptedGameApp&) { return true; }, [](ScriptedGameApp& a) { a.Close(); }, 30});
  return aSteps;
}

}  // namespace Support
