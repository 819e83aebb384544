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
#include "Corvane/Bosses/Boss.h"
#include "Corvane/LevelRuntime/Level.h"
#include "Corvane/Map/MapScreen.h"
#include "Corvane/Map/VimuTip.h"
#include "Corvane/Map/OptionsDialog.h"
#include "Corvane/Resources/ArtResolution.h"
#include "Corvane/Screens/Credits.h"
#include "Corvane/Screens/LoadingScreen.h"
#include "Corvane/Screens/MainMenu.h"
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

// ---- The steps the end-to-end recorder's scenarios and the start-up benchmark make their scripts of ----
// A script: its steps in the order they act.
using GameScript = std::vector<GameScriptStep>;

inline void AppendSteps(GameScript& theScript, GameScriptStep theStep) {
  theScript.push_back(std::move(theStep));
}
inline void AppendSteps(GameScript& theScript, const GameScript& thePart) {
  theScript.insert(theScript.end(), thePart.begin(), thePart.end());
}
// A script of its parts, steps and scripts, in order.
template <typename... Parts>
GameScript Steps(Parts&&... theParts) {
  GameScript aScript;
  (AppendSteps(aScript, std::forward<Parts>(theParts)), ...);
  return aScript;
}

inline bool Always(ScriptedGameApp&) { return true; }
inline void DoNothing(ScriptedGameApp&) {}
inline void EndHere(ScriptedGameApp& a) { a.EndWithoutClose(); }

// Waits until theWhen holds and goes on; theGiveUpUpdates as a step's (0 for the script's limit).
inline GameScriptStep WaitStep(std::string theName, GameScriptStep::Condition theWhen,
                               int theAfterUpdates = 0, int theGiveUpUpdates = 0) {
  return {std::move(theName), std::move(theWhen), &DoNothing, theAfterUpdates, {}, theGiveUpUpdates};
}
// The recording ends without a close once theWhen holds: its replay holds there (what a screenshot grabs).
inline GameScriptStep EndStep(std::string theName, GameScriptStep::Condition theWhen, int theAfterUpdates,
                              int theGiveUpUpdates = 0) {
  return {std::move(theName), std::move(theWhen), &EndHere, theAfterUpdates, {}, theGiveUpUpdates};
}
// The recording ends without a close once theAfterUpdates have passed.
inline GameScriptStep EndAfterStep(std::string theName, int theAfterUpdates) {
  return EndStep(std::move(theName), &Always, theAfterUpdates);
}
// A script's last step: the window closed once theAfterUpdates have passed.
inline GameScriptStep CloseStep(int theAfterUpdates) {
  return {"close", &Always, [](ScriptedGameApp& a) { a.Close(); }, theAfterUpdates};
}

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
inline GameScript FirstStartScript(const std::string& theName) {
  return {
      ClickToContinueStep(),
      WaitStep("see the name dialog", [](ScriptedGameApp& a) { return a.NameDialogShown(); }),
      {"type the name", &Always, [theName](ScriptedGameApp& a) { a.Type(theName); }, 30},
      {"press Return", &Always, [](ScriptedGameApp& a) { a.Press(VK_RETURN); }, 20},
      {"close",
       [theName](ScriptedGameApp& a) { return !a.NameDialogShown() && a.CurrentPlayer() == theName; },
       [](ScriptedGameApp& a) { a.Close(); }, 20},
  };
}

// A later start: the main menu comes up with the last player, and the window closes.
inline GameScript ReturningPlayerScript() {
  return {
      ClickToContinueStep(),
      WaitStep("see the menu", [](ScriptedGameApp& a) { return a.MenuShown(); }),
      CloseStep(30),
  };
}

// A first start into the first level: the name dialog (over the first level), the name typed and
// confirmed, the intro's story clicked through, then the map it zooms to, until the first level is in play.
// A map that never offers its intro click is noted ("intro map offers no click") and the window closes.
inline GameScript IntoFirstLevelSteps(const std::string& theName) {
  // Updates the intro's map has to zoom in (about 300) and wait for its click.
  constexpr int kMapWaitUpdates = 1000;
  GameScript aSteps = FirstStartScript(theName);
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
  aSteps.push_back(WaitStep("see the first level in play", [](ScriptedGameApp& a) {
    Fayn::Board* aBoard = a.mBoard;
    return aBoard != nullptr && !aBoard->mFirstRunIntro && !aBoard->mDoingIntros && aBoard->mGameState == 1 &&
           a.GetDialogCount() == 0;
  }));
  return aSteps;
}

// The options dialog (over the menu or the board) while it is open; null otherwise.
inline Fayn::OptionsDialog* OptionsShown(ScriptedGameApp& a) {
  return dynamic_cast<Fayn::OptionsDialog*>(a.GetDialog(2));
}

// The board's level in play: its id, or "" without a level.
inline std::string LevelInPlay(ScriptedGameApp& a) {
  Fayn::Board* aBoard = a.mBoard;
  if (aBoard == nullptr || aBoard->mLevel == nullptr || aBoard->mGameState != 1 || aBoard->mLoading ||
      aBoard->mLevelTransition != nullptr || aBoard->mDoingIntros || aBoard->mFirstRunIntro)
    return "";
  return aBoard->mLevel->mId;
}

// Waits until theLevel is in play; the step is "see <theLevel>" unless theName names it.
inline GameScriptStep SeeLevelStep(const std::string& theLevel, int theGiveUpUpdates = 0,
                                   const std::string& theName = "") {
  return WaitStep(
      theName.empty() ? "see " + theLevel : theName,
      [theLevel](ScriptedGameApp& a) { return LevelInPlay(a) == theLevel; }, 0, theGiveUpUpdates);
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

// The bot (theBot, which the steps around may share) plays the level until theWhen holds; then theDo acts.
inline GameScriptStep BotPlaysStep(std::string theName, GameScriptStep::Condition theWhen,
                                   GameScriptStep::Action theDo, int theGiveUpUpdates,
                                   std::shared_ptr<QueuedBot> theBot = std::make_shared<QueuedBot>()) {
  return {std::move(theName),
          std::move(theWhen),
          std::move(theDo),
          0,
          [theBot](ScriptedGameApp& a) { theBot->Act(a); },
          theGiveUpUpdates};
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
inline GameScript ContinueAdventureSteps() {
  constexpr int kContinueCard = 1;
  return {
      ClickToContinueStep(),
      WaitStep("see the menu", [](ScriptedGameApp& a) { return a.MenuShown(); }),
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

// The adventure continued from the save until theLevel is in play (the last step "see <theLevel>" unless
// theSeeName names it).
inline GameScript IntoLevelSteps(const std::string& theLevel, const std::string& theSeeName = "") {
  return Steps(ContinueAdventureSteps(), SeeLevelStep(theLevel, 0, theSeeName));
}

// ---- Boss levels ----
// The boss of the level in play; null when there is none.
inline const Fayn::Boss* BossInPlay(const ScriptedGameApp& a) {
  return a.mBoard != nullptr && a.mBoard->mLevel != nullptr ? a.mBoard->mLevel->mBoss : nullptr;
}

// A dead boss's death texts, all in and no longer held, clicked through.
inline GameScriptStep ClickThroughDeathTextsStep() {
  return {"click through the death texts",
          [](ScriptedGameApp& a) {
            const Fayn::Boss* aBoss = BossInPlay(a);
            return aBoss != nullptr && !aBoss->mDeathTextHeld && !aBoss->mDeathText.empty() &&
                   aBoss->mDeathText.back().mAlpha >= 255;
          },
          [](ScriptedGameApp& a) { a.ClickOnBoard(400, 300, false); }, 0};
}

// theLevel continued from the save and fought, theMeanwhile acting each update (none leaves the boss
// alone), until theHeld holds: the recording ends there (theEnd), theGiveUpUpdates at the most.
inline GameScript HeldFightScript(const std::string& theLevel, std::string theEnd,
                                  GameScriptStep::Condition theHeld, int theGiveUpUpdates,
                                  GameScriptStep::Action theMeanwhile = {}) {
  GameScriptStep anEnd = EndStep(std::move(theEnd), std::move(theHeld), 0, theGiveUpUpdates);
  anEnd.mMeanwhile = std::move(theMeanwhile);
  return Steps(IntoLevelSteps(theLevel), std::move(anEnd));
}

// ---- The menu and its rooms ----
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

// The menu shown, settled and taking presses.
inline bool MenuTakesPresses(ScriptedGameApp& a) {
  return a.MenuShown() && a.mCredits == nullptr && a.mTikiTemple == nullptr && a.GetDialogCount() == 0 &&
         a.mMainMenu->mMode == Fayn::MainMenu::MODE_MAIN && a.mMainMenu->mFadeToBlack == 0 &&
         a.mMainMenu->mCrownState < 0 && !a.mMainMenu->mTrophyDropping && !a.mMainMenu->mAceUpgrade;
}

// The credits' return button at its place and taking clicks; null otherwise.
inline Fayn::ButtonWidget* CreditsReturnButton(ScriptedGameApp& a) {
  Fayn::CreditsHackWidget* aHost = Fayn::gCreditsHackWidget;
  if (a.mCredits == nullptr || aHost == nullptr || aHost->mMenuButton == nullptr) return nullptr;
  Fayn::ButtonWidget* aButton = aHost->mMenuButton;
  const bool isInPlace = aButton->mX >= a.DownScaleNum(702);
  return isInPlace && aButton->mVisible && !aButton->mDisabled ? aButton : nullptr;
}

// A returning player's menu, settled; its frame is kept for the rooms to be compared with.
inline GameScript MenuSettledSteps() {
  return {
      ClickToContinueStep(),
      {"see the menu", [](ScriptedGameApp& a) { return MenuTakesPresses(a); },
       [](ScriptedGameApp& a) { a.mSavedFrame = a.CaptureFrame(); }, 100},
  };
}

// The open credits fast-forwarded by holding the mouse on them until the roll is at its end; notes
// "credits fast-forward: on" (or "off") there.
inline GameScript CreditsHeldToTheirEndSteps() {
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

}  // namespace Support
