// The recorder's scenarios of the developer's tools: the developer keys, the full-screen switch, the
// console and the reload of every resource.
//   shot-fps        (from "level-home") the level with the developer keys on and the frame-rate box shown;
//                   dev-keys: the same, then F10's screenshot, close
//   shot-console    (from "level-home", with "-console") the console opened over the level, "/help"
//                   entered, held
//   console-level   (with "-console") a first start into the first level, the console opened, "cl 3"
//                   entered, the third level played on a while, close
//   full-screen     a first start into the first level, full screen and back twice by the board's options,
//                   each mode's window and picture noted, close
//   reload          (after a first start) the menu's animation held, the developer keys and F5, the menu
//                   compared with the one before, close
#include "Corvane/Map/OptionsDialog.h"
#include "Corvane/Map/VimuCheckbox.h"
#include "RecorderScenarios.h"
#include "Support/ScriptedGameApp.h"
#include "Veltrix/Capture.h"
#include "Window/WindowFunctions.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace Recorder {
namespace {

using namespace Support;

constexpr int kF5Key = 116;
constexpr int kF8Key = 119;
constexpr int kF10Key = 121;

// ---- The developer keys ----

// Ctrl+Alt+D turns the developer keys on, then theKey is pressed.
void DevKeysThen(ScriptedGameApp& a, int theKey) {
  constexpr int kCtrl = 17;
  constexpr int kAlt = 18;
  a.Post(WM_KEYDOWN, WPARAM(kCtrl), 1);
  a.Post(WM_KEYDOWN, WPARAM(kAlt), 1);
  a.Press('D');
  a.Post(WM_KEYUP, WPARAM(kAlt), LPARAM(0xC0000001u));
  a.Post(WM_KEYUP, WPARAM(kCtrl), LPARAM(0xC0000001u));
  a.Press(theKey);
}
// The developer keys, then F8 shows the frame-rate box.
void ShowFrameRate(ScriptedGameApp& a) { DevKeysThen(a, kF8Key); }

// The level of "level-home" in play with the frame-rate box shown for a few drawn frames.
GameScript FrameRateSteps() {
  return Steps(IntoLevelSteps(kLevelHomeLevel, "see the level in play"),
               GameScriptStep("show the frame rate", &Always, &ShowFrameRate, 100));
}

// The frame-rate box over the level, held.
GameScript FrameRateShotScript() {
  return Steps(FrameRateSteps(), EndAfterStep("end with the frame rate shown", 200));
}

// The frame-rate box shown, then F10 takes a screenshot of it, close.
GameScript DevKeysScript() {
  return Steps(FrameRateSteps(),
               GameScriptStep(
                   "take a screenshot", &Always, [](ScriptedGameApp& a) { a.Press(kF10Key); }, 200),
               CloseStep(50));
}

// Full screen and back through the board's options: each mode's window and where its picture lies in it
// (the first and last rows and columns not black), read from a frame drawn once the mode is in, noted as
// "note: <theMode>: window WxH, display WxH, picture L,T to R,B".
void NoteScreen(ScriptedGameApp& a, const std::string& theMode) {
  RECT aClient{};
  GetClientRect(a.mHWnd, &aClient);
  const int aWidth = int(aClient.right - aClient.left), aHeight = int(aClient.bottom - aClient.top);
  int32_t aDisplayWidth = 0, aDisplayHeight = 0;
  Halvorn::GetMainDisplaySize(aDisplayWidth, aDisplayHeight);
  a.mWidgetManager->MarkAllDirty();
  a.DrawDirtyStuff();
  std::vector<uint32_t> aPixels(size_t(std::max(aWidth, 0)) * size_t(std::max(aHeight, 0)));
  if (aPixels.empty() || !Veltrix::CaptureLastPresent(UINT(aWidth), UINT(aHeight), aPixels.data())) {
    ScriptedGameApp::Note(theMode + ": frames: none");
    return;
  }
  int aLeft = aWidth, aTop = aHeight, aRight = 0, aBottom = 0;
  for (int y = 0; y < aHeight; ++y)
    for (int x = 0; x < aWidth; ++x)
      if ((aPixels[size_t(y) * size_t(aWidth) + size_t(x)] & 0xFFFFFFu) != 0) {
        aLeft = std::min(aLeft, x);
        aTop = std::min(aTop, y);
        aRight = std::max(aRight, x + 1);
        aBottom = std::max(aBottom, y + 1);
      }
  char aText[160];
  std::snprintf(aText, sizeof aText, "%s: window %dx%d, display %dx%d, picture %d,%d to %d,%d",
                theMode.c_str(), aWidth, aHeight, int(aDisplayWidth), int(aDisplayHeight), aLeft, aTop,
                aRight, aBottom);
  ScriptedGameApp::Note(aText);
}

// The board's options opened, their Fullscreen box set to isFullScreen and Back To Game clicked; once the
// mode is in and some frames went by, the screen is noted as theMode.
void SwitchByOptions(GameScript& theSteps, bool isFullScreen, const std::string& theMode) {
  theSteps.push_back({"open the options for " + theMode,
                      [](ScriptedGameApp& a) {
                        Fayn::Board* aBoard = a.mBoard;
                        return aBoard != nullptr && aBoard->mMenuButton != nullptr &&
                               aBoard->mMenuButton->mVisible && !aBoard->mMenuButton->mDisabled &&
                               a.GetDialogCount() == 0;
                      },
                      [](ScriptedGameApp& a) { a.ClickOn(a.mBoard->mMenuButton); }, 50});
  theSteps.push_back({"click Fullscreen",
                      [isFullScreen](ScriptedGameApp& a) {
                        return OptionsShown(a) != nullptr &&
                               OptionsShown(a)->mFullscreenBox->IsChecked() != isFullScreen;
                      },
                      [](ScriptedGameApp& a) { a.ClickOn(OptionsShown(a)->mFullscreenBox); }, 30});
  theSteps.push_back({"click Back To Game",
                      [isFullScreen](ScriptedGameApp& a) {
                        return OptionsShown(a) != nullptr &&
                               OptionsShown(a)->mFullscreenBox->IsChecked() == isFullScreen;
                      },
                      [](ScriptedGameApp& a) { a.ClickOn(OptionsShown(a)->mBackButton); }, 20});
  theSteps.push_back({"see " + theMode,
                      [isFullScreen](ScriptedGameApp& a) {
                        return a.mIsWindowed != isFullScreen && a.GetDialogCount() == 0;
                      },
                      [theMode](ScriptedGameApp& a) { NoteScreen(a, theMode); }, 100});
}

// A first start into the first level, full screen and back twice by the board's options, close.
GameScript FullScreenScript() {
  GameScript aSteps = IntoFirstLevelSteps("Tester");
  for (const char* aRound : {"1", "2"}) {
    SwitchByOptions(aSteps, true, std::string("full screen ") + aRound);
    SwitchByOptions(aSteps, false, std::string("windowed ") + aRound);
  }
  aSteps.push_back(CloseStep(100));
  return aSteps;
}

// The developer console's key: opens and closes it when the game runs with "-console".
constexpr int kConsoleKey = 0xC0;

// Opens the console over the level, types theLine into its edit line and presses Return.
void EnterConsoleLine(GameScript& theSteps, const std::string& theLine) {
  theSteps.push_back({"open the console", &Always, [](ScriptedGameApp& a) { a.Press(kConsoleKey); }, 30});
  theSteps.push_back({"type " + theLine, [](ScriptedGameApp& a) { return a.IsCommandConsoleOpen(); },
                      [theLine](ScriptedGameApp& a) { a.Type(theLine); }, 20});
  theSteps.push_back({"press Return", &Always, [](ScriptedGameApp& a) { a.Press(VK_RETURN); }, 20});
}

// A first start into the first level with "-console": the console opened, "cl 3" entered, the third
// level of zone 1 played on for a while, close.
GameScript ConsoleLevelScript() {
  GameScript aSteps = IntoFirstLevelSteps("Tester");
  EnterConsoleLine(aSteps, "cl 3");
  aSteps.push_back(
      {"see jungle3 in play",
       [](ScriptedGameApp& a) { return !a.IsCommandConsoleOpen() && LevelInPlay(a) == "jungle3"; },
       [](ScriptedGameApp&) { ScriptedGameApp::Note("jungle3 in play"); }, 0});
  aSteps.push_back(CloseStep(200));
  return aSteps;
}

// "level-home"'s level in play with the console open over it, showing the help and the board's commands.
GameScript ConsoleShotScript() {
  GameScript aSteps = IntoLevelSteps(kLevelHomeLevel, "see the level in play");
  EnterConsoleLine(aSteps, "/help");
  aSteps.push_back(EndStep(
      "end with the help shown", [](ScriptedGameApp& a) { return a.IsCommandConsoleOpen(); }, 30));
  return aSteps;
}

// A returning player's menu, settled, its animation held (the menu and its buttons left out of the widget
// tree's updates, so its torches, candles, smoke and sparkles stand still); the developer keys switched on
// and F5 pressed, which reloads every resource while the menu waits. Notes how the reload ended ("reload:
// <its last step>") and how many pixels of the whole frame differ from the one before the reload ("menu
// after the reload: pixels differing N"; the reload's box is drawn over the screen and taken away again),
// then lets the menu move on and closes.
GameScript ReloadScript() {
  const auto HoldMenu = [](ScriptedGameApp& a, bool isHeld) {
    int& aRemoved = a.mMainMenu->mFlagsMod.mRemoveFlags;
    aRemoved = isHeld ? aRemoved | Fayn::WIDGET_FLAG_UPDATE : aRemoved & ~Fayn::WIDGET_FLAG_UPDATE;
  };
  GameScript aSteps = MenuSettledSteps();
  aSteps.push_back(
      {"hold the menu's animation", &Always, [HoldMenu](ScriptedGameApp& a) { HoldMenu(a, true); }, 2});
  aSteps.push_back({"reload every resource", &Always,
                    [](ScriptedGameApp& a) {
                      a.mSavedFrame = a.CaptureFrame();
                      DevKeysThen(a, kF5Key);
                    },
                    2});
  aSteps.push_back(
      {"see the menu after the reload",
       [](ScriptedGameApp& a) { return !a.mReloadRunning && !a.mReloadStatus.Get().mState.empty(); },
       [HoldMenu](ScriptedGameApp& a) {
         ScriptedGameApp::Note("reload: " + a.mReloadStatus.Get().mState);
         const long aDiffering = ScriptedGameApp::DifferingPixels(a.mSavedFrame, a.CaptureFrame());
         ScriptedGameApp::Note("menu after the reload: " +
                               (aDiffering < 0 ? std::string("frames: none")
                                               : "pixels differing " + std::to_string(aDiffering)));
         HoldMenu(a, false);
       },
       0});
  aSteps.push_back(CloseStep(10));
  return aSteps;
}

}  // namespace

Scenarios DeveloperToolScenarios() {
  return {
      {"shot-fps", &FrameRateShotScript},   {"dev-keys", &DevKeysScript},
      {"shot-console", &ConsoleShotScript}, {"console-level", &ConsoleLevelScript},
      {"full-screen", &FullScreenScript},   {"reload", &ReloadScript},
  };
}

}  // namespace Recorder
