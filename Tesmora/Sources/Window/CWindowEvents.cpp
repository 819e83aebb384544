// Host events of a window: where a host event becomes a message for the window's queue.
#include "Window/CMessageQueue.h"
#include "Window/HostEventConversion.h"
#include "Window/CWindow.h"
#include "Window/CWindowsHooks.h"

namespace Halvorn {

HostStatus CWindow::HandleWindowEvent(const HostEvent& inEvent) {
  return CHostEvents::HandleWindowEvent(*this, inEvent);
}

HostStatus CWindow::HandleApplicationEvent(const HostEvent& inEvent) {
  return CHostEvents::HandleApplicationEvent(*this, inEvent);
}

bool CWindow::FilterMessagePrivate(HWND inWindow, UINT inMessage, WPARAM inWParam, LPARAM inLParam,
                                   const HostEvent* inEvent) {
  if (inMessage == WM_KEYDOWN || inMessage == WM_KEYUP) {
    if (!CWindowsHooks::IsHookActive(WH_KEYBOARD)) return false;
    return CWindowsHooks::InvokeHook(WH_KEYBOARD, 0, inWParam, inLParam) != 0;
  }
  if (inMessage >= WM_MOUSEMOVE && inMessage <= WM_MOUSEWHEEL) {
    if (!CWindowsHooks::IsHookActive(WH_MOUSE)) return false;
    // The position in a message is already global, so the hook gets it as it stands.
    MOUSEHOOKSTRUCTEX record{};
    record.pt = POINT{GET_X_LPARAM(inLParam), GET_Y_LPARAM(inLParam)};
    record.hwnd = inWindow;
    record.wHitTestCode = HTCLIENT;
    record.dwExtraInfo = reinterpret_cast<ULONG_PTR>(inEvent);
    record.mouseData = static_cast<DWORD>(inWParam);
    return CWindowsHooks::InvokeHook(WH_MOUSE, 0, inMessage, reinterpret_cast<LPARAM>(&record)) != 0;
  }
  return false;
}

bool CWindow::PostMessagePrivate(const tagMSG& inMessage, const HostEvent* inEvent) {
  if (FilterMessagePrivate(inMessage.hwnd, inMessage.message, inMessage.wParam, inMessage.lParam, inEvent))
    return false;
  CMessageQueue::GetMainMessageQueue()->AddMessage(inMessage);
  return true;
}

}  // namespace Halvorn
