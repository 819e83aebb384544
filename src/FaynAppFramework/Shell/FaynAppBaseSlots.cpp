// Operations whose full bodies belong to the window, display and cursor code. Until those exist, each does
// what it does when nothing is set up: no window, no display.
#include "FaynAppFramework/Shell/DDInterface.h"
#include "FaynAppFramework/Shell/FaynAppBase.h"
#include "FaynAppFramework/Widgets/WidgetManager.h"

#include "Module/HostStubs.h"
#include "System/SysInfo.h"
#include "Window/WindowFunctions.h"
#include "Window/tesmora_events.h"

namespace Fayn {

bool FScreen = false;

void FaynAppBase::PreDDInterfaceInitHook() {}
void FaynAppBase::PostDDInterfaceInitHook() {}

bool FaynAppBase::OverrideWindowProc(HWND theHWnd, UINT theMsg, WPARAM wParam, LPARAM lParam,
                                     LRESULT* theResult) {
  (void)theHWnd;
  (void)theMsg;
  (void)wParam;
  (void)lParam;
  (void)theResult;
  return false;
}
void FaynAppBase::GotFocus() {}
void FaynAppBase::LostFocus() {}
bool FaynAppBase::DebugKeyDownAsync(int theKey, bool ctrlDown, bool altDown) {
  (void)theKey;
  (void)ctrlDown;
  (void)altDown;
  return false;
}

}  // namespace Fayn
