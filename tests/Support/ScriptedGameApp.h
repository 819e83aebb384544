// The real game application driven by a script: after each update, the next step acts once its condition
// holds and enough updates have passed since the step before. Steps post input through the platform's
// message queue, as the host's events arrive, so a recording keeps it and a replay sees it as recorded.
// What the scenario checks is noted on standard output ("note: ..."). A script stuck for too long closes
// the window and says so on standard error. Header-only: the end-to-end recorder and the start-up
// benchmark's child use it.
#pragma once

#include "Corvane/App/GameApp.h"
#include "Corvane/App/UserProfile.h"
#include "Corvane/Board/Board.h"
#include "Corvane/Board/BoardGlobals.h"
#include "Corvane/Map/MapScreen.h"
#include "Corvane/Map/OptionsDialog.h"
#include "Corvane/Screens/MainMenu.h"
#include "FaynAppFramework/Foundation/Common.h"
#include "FaynAppFramework/Widgets/ButtonWidget.h"
#include "FaynAppFramework/Widgets/Dialog.h"
#include "FaynAppFramework/Widgets/DialogButton.h"
#include "FaynAppFramework/Widgets/WidgetManager.h"
#include "Input/tesmora_input.h"
#include "Veltrix/Capture.h"
#include "Window/MessageTypes.h"
#include "Window/ShellHost.h"
#include "Window/WindowFunctions.h"
#include "Window/tesmora_events.h"

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace Support {

class ScriptedGameApp;

struct GameScriptStep {
  std::string mName;
  std::function<bool(ScriptedGameApp&)> mWhen;
  std::function<void(ScriptedGameApp&)> mDo;
  int mAfterUpdates = 0;  // the least updates since the step before acted
};

class ScriptedGameApp : public Fayn::GameApp {
 public:
  ScriptedGameApp(bool theSkipLogos, std::vector<GameScriptStep> theSteps, int theGiveUpUpdates)
      : GameApp(theSkipLogos), mSteps(std::move(theSteps)), mGiveUpUpdates(theGiveUpUpdates) {}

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
      if (mUpdates - mLastActed >= aStep.mAfterUpdates && aStep.mWhen(*this)) {
        Note("step: " + aStep.mName);
        aStep.mDo(*this);
        mLastActed = mUpdates;
        ++mNext;
      } else if (mUpdates - mLastActed > mGiveUpUpdates && !sStuck) {
        sStuck = true;
        std::fprintf(stderr,
                     "script stuck before step \"%s\": loading %s, loading screen %s, menu %s, board %s, "
                     "name dialog %s, player %s\n",
                     aStep.mName.c_str(), mLoadingThreadCompleted ? "done" : "running",
                     mLoadingScreen != nullptr ? "up" : "gone", mMainMenu != nullptr ? "made" : "none",
                     mBoard != nullptr ? "made" : "none", IsNewUserDialogOpen() ? "open" : "closed",
                     CurrentPlayer().c_str());
        Close();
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

  void Post(UINT theMsg, WPARAM wParam, LPARAM lParam) { PostMessageA(mHWnd, theMsg, wParam, lParam); }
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
  // Puts the host's pointer over the widget's centre and clicks there. The pointer moves on the display
  // itself: the shell reads the host's pointer when the click arrives.
  void ClickOn(Fayn::Widget* theWidget) {
    const Fayn::TPoint<int> aPos = theWidget->GetAbsPos();
    int x = aPos.mX + theWidget->mWidth / 2;
    int y = aPos.mY + theWidget->mHeight / 2;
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
    Click();
  }

  // The last presented frame, top row first (0xFFRRGGBB); empty when none can be read.
  std::vector<uint32_t> CaptureFrame() {
    std::vector<uint32_t> aPixels(size_t(mWidth) * size_t(mHeight));
    if (!Veltrix::CaptureLastPresent(UINT(mWidth), UINT(mHeight), aPixels.data())) aPixels.clear();
    return aPixels;
  }
  // The share of pixels that differ between two frames of this size, in percent; -1 when one is missing.
  static int DifferingPercent(const std::vector<uint32_t>& theA, const std::vector<uint32_t>& theB) {
    if (theA.empty() || theA.size() != theB.size()) return -1;
    size_t aDiffering = 0;
    for (size_t i = 0; i < theA.size(); ++i) aDiffering += theA[i] != theB[i] ? 1 : 0;
    return int(aDiffering * 100 / theA.size());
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
// Once loading is done the loading screen waits for a click to go on.
inline GameScriptStep ClickToContinueStep() {
  return {"click to continue",
          [](ScriptedGameApp& a) { return a.mLoadingThreadCompleted && a.ShowingLoadingScreen(); },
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

// From a first start: the name is given and the first level's intro is clicked through (its story, then
// the map it zooms to); then the board's menu button opens the options, "Main Menu" asks, yes ends the
// game, and once the menu is back with the player the window closes. Notes the menu's player and whether
// the frame changed from the game's to the menu's. A map that never offers its intro click (the map screen
// is not complete yet) is noted, and the window closes there.
inline std::vector<GameScriptStep> OptionsToMainMenuScript(const std::string& theName) {
  // Updates the intro's map has to zoom in (about 300) and wait for its click.
  constexpr int kMapWaitUpdates = 1000;
  std::vector<GameScriptStep> aSteps = FirstStartScript(theName);
  aSteps.pop_back();
  const auto anOptions = [](ScriptedGameApp& a) {
    return dynamic_cast<Fayn::OptionsDialog*>(a.GetDialog(2));
  };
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

}  // namespace Support
