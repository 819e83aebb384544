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

void FaynAppBase::MakeWindow() {}
void FaynAppBase::EnforceCursor() {}
void FaynAppBase::EnableCustomCursors(bool enabled) {
  mCustomCursorsEnabled = enabled;
  EnforceCursor();
}
void FaynAppBase::__SetCursor(int theCursorNum) {
  mCursorNum = theCursorNum;
  EnforceCursor();
}
int FaynAppBase::InitDDInterface() { return DDInterface::RESULT_FAIL; }
void FaynAppBase::Set3DAcclerated(bool is3D, bool reinit) {
  (void)is3D;
  (void)reinit;
}
void FaynAppBase::SwitchScreenMode() { SwitchScreenMode(!mIsWindowed); }
void FaynAppBase::SwitchScreenMode(bool wantWindowed) { SwitchScreenMode(wantWindowed, true, false); }
void FaynAppBase::SwitchScreenMode(bool wantWindowed, bool is3d, bool force) {
  (void)is3d;
  (void)force;
  mIsWindowed = wantWindowed;
}
void FaynAppBase::PreDDInterfaceInitHook() {}
void FaynAppBase::PostDDInterfaceInitHook() {}
void FaynAppBase::LogScreenSaverError(const std::string& theError) { (void)theError; }

LRESULT FaynAppBase::WindowProc(HWND theHWnd, UINT theMsg, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcA(theHWnd, theMsg, wParam, lParam);
}
bool FaynAppBase::OverrideWindowProc(HWND theHWnd, UINT theMsg, WPARAM wParam, LPARAM lParam,
                                     LRESULT* theResult) {
  (void)theHWnd;
  (void)theMsg;
  (void)wParam;
  (void)lParam;
  (void)theResult;
  return false;
}
void FaynAppBase::HandleNotifyGameMessage(int theType, int theParam) {
  (void)theType;
  (void)theParam;
}
void FaynAppBase::HandleGameAlreadyRunning() {}
void FaynAppBase::GotFocus() {}
void FaynAppBase::LostFocus() {}
bool FaynAppBase::IsAltKeyUsed(WPARAM wParam) {
  (void)wParam;
  return false;
}
void FaynAppBase::KeyDown(int theKey) { (void)theKey; }
bool FaynAppBase::DebugKeyDown(int theKey) {
  (void)theKey;
  return false;
}
bool FaynAppBase::DebugKeyDownAsync(int theKey, bool ctrlDown, bool altDown) {
  (void)theKey;
  (void)ctrlDown;
  (void)altDown;
  return false;
}

std::string FaynAppBase::GetGameSEHInfo() { return ""; }
void FaynAppBase::ReloadAllResourcesProc() {}

}  // namespace Fayn
