#include "Window/tesmora_events.h"

#include <algorithm>
#include <atomic>
#include <cstring>

#include "Window/CMessageQueue.h"
#include "Window/CTimer.h"
#include "System/LastError.h"
#include "System/HostAssert.h"
#include "System/RunLoop.h"
#include "Threads/Thread.h"
#include "Window/CWindow.h"
#include "Window/DisplayReconfiguration.h"
#include "Window/WindowFunctions.h"

using Halvorn::CMessageQueue;
using Halvorn::CWindow;

namespace Halvorn {

namespace {

// Key flags of TranslateMessage, kept from the key messages it sees.
bool s_shift_key_down = false;
bool s_caps_lock_on = false;
bool s_alt_key_down = false;

std::atomic<KeyCharacterTranslator> sKeyTranslator{nullptr};

// The host tick of PeekMessageA's last pump. A message the caller can take is handed out without asking
// the host again within the same tick: the host's events would go behind it anyway.
std::atomic<uint32_t> sLastPumpTick{0};

tagMSG MakeMessage(HWND inWindow, UINT inMessage, WPARAM inWParam, LPARAM inLParam) {
  tagMSG msg{};
  msg.hwnd = inWindow;
  msg.message = inMessage;
  msg.wParam = inWParam;
  msg.lParam = inLParam;
  return msg;
}

// Gives a host event to the window it names, then, unless that window took it, to every window's
// application handler, newest window first.
HostStatus DispatchHostEvent(IHostBackend& inBackend, const HostEvent& inEvent) {
  if (const uint32_t id = inEvent.windowID) {
    if (CWindow* window = CWindow::GetWindowObject(inBackend.GetHostWindowFromID(id))) {
      const HostStatus status = window->HandleWindowEvent(inEvent);
      if (status != HostStatus::kNotHandled) return status;
    }
  }
  std::vector<CWindow*> windows = CWindow::GetLiveWindows();
  for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
    // A handler may have destroyed other windows.
    if (!CWindow::IsLive(*it)) continue;
    const HostStatus status = (*it)->HandleApplicationEvent(inEvent);
    if (status != HostStatus::kNotHandled) return status;
  }
  return HostStatus::kNotHandled;
}

}  // namespace

void DeliverHostEvents() {
  IHostBackend& backend = GetHostBackend();
  bool any = false;
  HostEvent event;
  while (backend.PollHostEvent(event)) {
    any = true;
    // Display changes go to the display notices, not to a window.
    if (event.type == HostEventType::kDisplay) {
      NotifyDisplayReconfiguration(event.display, event.displayChange);
      continue;
    }
    // An event no handler took is consumed all the same; only a failing handler ends this pump.
    if (DispatchHostEvent(backend, event) == HostStatus::kFailed) break;
  }
  if (any) RefreshGlobalMousePosition();
}

void PumpHostEvents() {
  DeliverHostEvents();
  RunLoopFireDueTimers();
}

namespace {

// Pumps the host for PeekMessageA when the caller's filter finds nothing queued, and otherwise once per
// host tick, so that input reaches a queue that never empties.
bool PeekPumpDue() {
  return GetHostBackend().GetHostTicks() != sLastPumpTick.load(std::memory_order_relaxed);
}

void PeekPump() {
  sLastPumpTick.store(GetHostBackend().GetHostTicks(), std::memory_order_relaxed);
  PumpHostEvents();
}

}  // namespace

KeyCharacterTranslator SetKeyCharacterTranslator(KeyCharacterTranslator inTranslator) {
  return sKeyTranslator.exchange(inTranslator);
}

void ResetTranslateKeyState() { s_shift_key_down = s_caps_lock_on = s_alt_key_down = false; }

}  // namespace Halvorn

BOOL PeekMessageA(LPMSG lpMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax, UINT wRemoveMsg) {
  Halvorn::MessageFilter filter;
  filter.mWindow = hWnd;
  filter.mFirst = wMsgFilterMin;
  filter.mLast = wMsgFilterMax;
  filter.mRange = wMsgFilterMin != 0 || wMsgFilterMax != 0;
  const bool remove = (wRemoveMsg & PM_REMOVE) != 0;
  CMessageQueue* queue = CMessageQueue::GetMainMessageQueue();
  tagMSG msg;
  // Host events join the back of the queue, so skipping the pump while a match is queued hands out what a
  // pump first would have: the pump only waits for the match to be taken or the tick to move. A call
  // that returns 0 has always pumped, so a loop that empties the queue sees every pending event.
  bool found = !Halvorn::PeekPumpDue() && queue->FindFirst(filter, remove, msg);
  if (!found) {
    Halvorn::PeekPump();
    found = queue->FindFirst(filter, remove, msg);
  }
  if (!found) return 0;
  if (lpMsg) *lpMsg = msg;
  return 1;
}

BOOL GetMessageA(LPMSG lpMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax) {
  for (;;) {
    tagMSG msg;
    if (PeekMessageA(&msg, hWnd, wMsgFilterMin, wMsgFilterMax, PM_REMOVE)) {
      if (lpMsg) *lpMsg = msg;
      return msg.message == WM_QUIT ? 0 : 1;
    }
    // Sleep in the host until an event comes or the next timer is due, at most 10 ms, never spinning.
    uint32_t wait = 10;
    uint64_t untilTimer = 0;
    if (Halvorn::RunLoopTimeUntilNextTimer(&untilTimer))
      wait = static_cast<uint32_t>(std::clamp<uint64_t>((untilTimer + 999) / 1000, 1, 10));
    Halvorn::GetHostBackend().WaitForHostEvent(wait);
  }
}

BOOL TranslateMessage(const MSG* lpMsg) {
  using namespace Halvorn;
  if (!lpMsg) return 0;
  const UINT vk = static_cast<UINT>(lpMsg->wParam);
  if (lpMsg->message == WM_KEYUP) {
    if (vk == 0xA0) s_shift_key_down = false;
    if (vk == 0x14) s_caps_lock_on = false;
    if (vk == 0xA4) s_alt_key_down = false;
    return 1;
  }
  if (lpMsg->message != WM_KEYDOWN && lpMsg->message != WM_SYSKEYDOWN) return 0;
  switch (vk) {
    case 0xA0:
      s_shift_key_down = true;
      return 0;
    case 0x14:
      s_caps_lock_on = true;
      return 0;
    case 0xA4:
      s_alt_key_down = true;
      break;
    default:
      break;
  }
  // Navigation, function and modifier keys make no character.
  if ((vk >= 0x21 && vk <= 0x28) || vk == 0x2E || (vk >= 0x70 && vk <= 0x87) || vk == 0x90 ||
      (vk >= 0xA1 && vk <= 0xA3))
    return 0;

  tagMSG charMsg = *lpMsg;
  charMsg.message = WM_CHAR;
  charMsg.wParam = lpMsg->character;
  if (lpMsg->character == 0) {
    charMsg.wParam = 0;
    if (KeyCharacterTranslator translate = sKeyTranslator.load()) {
      BYTE keyState[256] = {};
      keyState[0xA0] = s_shift_key_down;
      keyState[0x14] = s_caps_lock_on;
      keyState[0xA4] = s_alt_key_down;
      WORD character = 0;
      if (translate(vk, static_cast<UINT>((lpMsg->lParam >> 16) & 0xFF), keyState, &character, 0) == 1)
        charMsg.wParam = character;
    }
  }
  // At the front: the character is the very next message retrieved.
  CMessageQueue::GetMainMessageQueue()->AddMessageFront(charMsg);
  return 1;
}

LRESULT DispatchMessageA(const MSG* lpMsg) {
  if (!lpMsg || !lpMsg->hwnd || lpMsg->hwnd == HWND_BROADCAST) return 0;
  // Only a live window's procedure is called; a message outliving its window is dropped.
  CWindow* window = CWindow::FromHandle(lpMsg->hwnd);
  if (!window || !window->GetWindowProc()) return 0;
  return window->GetWindowProc()(lpMsg->hwnd, lpMsg->message, lpMsg->wParam, lpMsg->lParam);
}

LRESULT DispatchMessageW(const MSG* lpMsg) { return DispatchMessageA(lpMsg); }

BOOL PostMessageA(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam) {
  CMessageQueue::GetMainMessageQueue()->AddMessage(Halvorn::MakeMessage(hWnd, Msg, wParam, lParam));
  return 1;
}

BOOL xPostMessageMac(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam) {
  return PostMessageA(hWnd, Msg, wParam, lParam);
}

BOOL PostThreadMessageA(DWORD idThread, UINT Msg, WPARAM wParam, LPARAM lParam) {
  // One queue serves every thread; the thread named is woken if it waits to be started.
  CMessageQueue::GetMainMessageQueue()->AddMessage(Halvorn::MakeMessage(nullptr, Msg, wParam, lParam));
  if (idThread != 0) {
    if (HANDLE thread = OpenThread(0, FALSE, idThread)) {
      ResumeThread(thread);
      CloseHandle(thread);
    }
  }
  return 1;
}

void PostQuitMessage(int nExitCode) {
  CMessageQueue::GetMainMessageQueue()->AddMessage(
      Halvorn::MakeMessage(nullptr, WM_QUIT, static_cast<WPARAM>(static_cast<UINT>(nExitCode)), 0));
}

LRESULT SendMessageA(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam) {
  HALVORN_ASSERT(hWnd != NULL);
  if (hWnd == HWND_BROADCAST) {
    CMessageQueue::GetMainMessageQueue()->AddMessage(Halvorn::MakeMessage(hWnd, Msg, wParam, lParam));
    return 1;
  }
  CWindow* window = CWindow::FromHandle(hWnd);
  if (!window || !window->GetWindowProc()) return 0;
  return window->GetWindowProc()(hWnd, Msg, wParam, lParam);
}

LRESULT SendMessageW(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam) {
  return SendMessageA(hWnd, Msg, wParam, lParam);
}

UINT RegisterWindowMessageA(LPCSTR lpString) {
  if (!lpString) return 0;
  if (std::strcmp(lpString, "MSWHEEL_ROLLMSG") == 0) return WM_MOUSEWHEEL;
  if (std::strcmp(lpString, "MSH_WHEELSUPPORT_MSG") == 0) return 1;
  if (std::strcmp(lpString, "MSH_SCROLL_LINES_MSG") == 0) return 105;
  const size_t msgID = 0xBFFF + CWindow::RegisterMessage(lpString);
  HALVORN_ASSERT(msgID >= 0xC000 && msgID <= 0xFFFF);
  return static_cast<UINT>(msgID);
}

DWORD GetMessagePos() {
  CMessageQueue* queue = CMessageQueue::GetMainMessageQueue();
  tagMSG msg;
  const size_t count = queue->GetMessageCount();
  if (count == 0 || !queue->GetMessageA(count - 1, msg)) return 0;
  return static_cast<DWORD>(MAKELONG(msg.pt.x, msg.pt.y));
}

LONG GetMessageTime() {
  CMessageQueue* queue = CMessageQueue::GetMainMessageQueue();
  tagMSG msg;
  const size_t count = queue->GetMessageCount();
  if (count == 0 || !queue->GetMessageA(count - 1, msg)) return 0;
  return static_cast<LONG>(msg.time);
}

LPARAM GetMessageExtraInfo() { return 0; }
LPARAM SetMessageExtraInfo(LPARAM) { return 0; }

UINT GetDoubleClickTime() {
  static const struct {
    uint32_t ticks;
    UINT ms;
  } kTable[] = {{9, 200},   {12, 270},  {30, 340},  {48, 410},  {66, 480}, {84, 550},
                {102, 620}, {108, 690}, {120, 760}, {180, 830}, {300, 900}};
  const uint32_t ticks = Halvorn::GetHostBackend().GetDoubleClickTicks();
  for (const auto& row : kTable)
    if (row.ticks == ticks) return row.ms;
  return 600;
}

LRESULT DefWindowProcW(HWND window, UINT Msg, WPARAM wParam, LPARAM lParam) {
  // The asserted text is part of the message, spacing included.
  // clang-format off
  HALVORN_ASSERT(window !=NULL);
  // clang-format on
  CWindow* object = CWindow::FromHandle(window);
  if (!object) return 0;
  switch (Msg) {
    case WM_CLOSE:
      DestroyWindow(window);
      return 0;
    case WM_ACTIVATE:
      object->SetFocus();
      CMessageQueue::GetMainMessageQueue()->AddMessage(Halvorn::MakeMessage(window, WM_SETFOCUS, 0, 0));
      return 0;
    case WM_NCHITTEST: {
      RECT client;
      GetClientRect(window, &client);
      const int x = GET_X_LPARAM(lParam);
      const int y = GET_Y_LPARAM(lParam);
      return (x >= client.left && x < client.right && y >= client.top && y < client.bottom) ? HTCLIENT : 0;
    }
    case WM_SYSCOMMAND:
      if (wParam == SC_CLOSE) SendMessageA(window, WM_CLOSE, 0, 0);
      return 0;
    default:
      return 0;
  }
}

LRESULT DefWindowProcA(HWND window, UINT Msg, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcW(window, Msg, wParam, lParam);
}

LRESULT CallWindowProcA(WNDPROC lpPrevWndFunc, HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam) {
  return lpPrevWndFunc ? lpPrevWndFunc(hWnd, Msg, wParam, lParam) : 0;
}

UINT_PTR SetTimer(HWND hWnd, UINT_PTR nIDEvent, UINT uElapse, TIMERPROC lpTimerFunc) {
  const UINT_PTR inIDEvent = nIDEvent;
  HALVORN_ASSERT(0 != inIDEvent);
  // A window already destroyed has had its timers stopped; a new one would queue for it forever.
  if (hWnd && !CWindow::IsLive(reinterpret_cast<CWindow*>(hWnd))) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  return Halvorn::CTimer::AddTimer(hWnd, inIDEvent, uElapse, lpTimerFunc);
}

BOOL KillTimer(HWND hWnd, UINT_PTR uIDEvent) {
  const UINT_PTR inUIDEvent = uIDEvent;
  HALVORN_ASSERT(0 != inUIDEvent);
  return Halvorn::CTimer::RemoveTimer(hWnd, inUIDEvent);
}
