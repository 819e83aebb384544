// A click travels from the platform layer's message queue to a button on the application's screen: the
// messages are posted to a window, pumped and dispatched, and handed to the application's widget manager in
// the shell's order (remapped, a move to the position first, then the button message).
#include "FaynAppFramework/Widgets/ButtonWidget.h"
#include "Support/RecordingImage.h"
#include "Support/ShellTestApp.h"
#include "Support/WidgetProbe.h"

#include <gtest/gtest.h>

namespace {

class ClickEndToEndTest : public ShellTest {
 protected:
  static inline Fayn::WidgetManager* sManager = nullptr;

  // What the shell's window procedure does with mouse messages.
  static LRESULT CALLBACK MouseProc(HWND theWindow, UINT theMessage, WPARAM wParam, LPARAM lParam) {
    if (theMessage != WM_MOUSEMOVE && theMessage != WM_LBUTTONDOWN && theMessage != WM_LBUTTONUP)
      return DefWindowProcA(theWindow, theMessage, wParam, lParam);
    int x = GET_X_LPARAM(lParam), y = GET_Y_LPARAM(lParam);
    sManager->RemapMouse(x, y);
    sManager->MouseMove(x, y);
    if (theMessage == WM_LBUTTONDOWN) sManager->MouseDown(x, y, 1);
    if (theMessage == WM_LBUTTONUP) sManager->MouseUp(x, y, 1);
    return 0;
  }
};

TEST_F(ClickEndToEndTest, APostedClickReachesTheButtonsListenerAndRedrawsIt) {
  ShellTestApp& anApp = MakeApp();
  Fayn::WidgetManager& aManager = *anApp.mWidgetManager;
  sManager = &aManager;
  Support::RecordingImage aScreen(200, 100);
  aManager.mScreenImage = &aScreen;
  // The window is twice the size of the logical screen.
  aManager.Resize(Fayn::TRect<int>(0, 0, 200, 100), Fayn::TRect<int>(0, 0, 400, 200));
  Support::RecordingListener aListener;
  Fayn::ButtonWidget aButton(42, &aListener);
  aButton.Resize(20, 20, 40, 20);
  aManager.AddWidget(&aButton);
  aManager.UpdateFrame();
  EXPECT_TRUE(aManager.DrawScreen());
  aScreen.mCalls.clear();

  HWND aWindow = Create(Register(&MouseProc), 0, 0, 0, 400, 200);
  ASSERT_NE(aWindow, nullptr);
  PostMessageA(aWindow, WM_MOUSEMOVE, 0, MAKELPARAM(60, 50));
  PostMessageA(aWindow, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(60, 50));
  PostMessageA(aWindow, WM_LBUTTONUP, 0, MAKELPARAM(62, 52));
  MSG aMessage;
  int aCount = 0;
  while (PeekMessageA(&aMessage, nullptr, 0, 0, PM_REMOVE)) {
    if (aMessage.message >= WM_MOUSEMOVE && aMessage.message <= WM_LBUTTONUP) ++aCount;
    DispatchMessageA(&aMessage);
  }
  EXPECT_EQ(aCount, 3);
  EXPECT_EQ(aListener.mLog, (Support::EventLog{"Enter 42", "Move 42 10 5", "Press 42 1", "Depress 42"}));

  // The pressed and released button is drawn again on the next frame.
  aManager.UpdateFrame();
  EXPECT_TRUE(aManager.DrawScreen());
  EXPECT_FALSE(aScreen.CallsNamed("WinFillRect").empty());
  aManager.RemoveWidget(&aButton);
  aManager.mScreenImage = nullptr;
  sManager = nullptr;
}

}  // namespace
