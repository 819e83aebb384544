/*
 * Turns host events into window messages and puts them in the queue through
 * CWindow::PostMessagePrivate. An event is offered to its own window through HandleWindowEvent,
 * while HandleApplicationEvent takes those that name none of the layer's windows; both end in
 * Dispatch, which picks a handler by type. A handler stamps a record with window, time and point,
 * has a Convert method fill in the message, and queues it. State at file level links events that
 * belong together: a key press with its text, a press with its release, and a focus gain with the
 * click that caused it, so events must arrive in host order.
 */
#include "Window/HostEventConversion.h"

#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include "Window/CMessageQueue.h"
#include "Window/tesmora_events.h"
#include "Input/CKeyboardKeyConverter.h"
#include "Input/HostKeyCodes.h"
#include "Input/InputState.h"
#include "Input/tesmora_input.h"
#include "System/HostText.h"
#include "System/TimeFunctions.h"
#include "Window/CWindow.h"

namespace Halvorn {

namespace {

constexpr WPARAM kCloseCommand = 274;  // the system command of the close box and of Quit
constexpr uint32_t kControlBits = kHostControlKey | kHostRightControlKey;
constexpr uint32_t kShiftBits = kHostShiftKey | kHostRightShiftKey;
constexpr uint32_t kOptionBits = kHostOptionKey | kHostRightOptionKey;
constexpr uint32_t kEmulationBits = kControlBits | kShiftBits | kOptionBits;
constexpr int32_t kNotHandled = -9874;  // the host's "event not handled" status

// Mouse event kinds of the host.
enum : uint32_t { kMouseDown = 1, kMouseUp = 2, kMouseMoved = 5, kMouseDragged = 6, kMouseWheel = 10 };

// The click that activates a window: the window that just gained the focus, and when.
struct Activation {
  HWND window = nullptr;
  uint32_t timestamp = 0;
};
// Set when a window gains the focus. Cleared by the first press in that window, by its loss of
// focus, or by Reset.
Activation sActivation;

// The last key-down record still waiting for the character of the text event that follows it.
struct PendingText {
  bool active = false;
  tagMSG msg{};
  // Lets the text event file its character in sKeyCharacters for the key-up to come.
  uint32_t hostKey = 0;
};
PendingText sPendingText;

// The character each host key last gave, for its key-up.
uint8_t sKeyCharacters[128] = {};

// Keeps WM_ACTIVATEAPP with 1 from being queued again while no loss of focus has come between.
bool sApplicationActive = false;

// Runs at the first dispatched event. The flag makes it a single installation, so later events
// don't overwrite a translator set since.
void StartOnce() {
  static bool sStarted = false;
  if (sStarted) return;
  sStarted = true;
  // Key messages without a host character get theirs from the keyboard layout.
  SetKeyCharacterTranslator(&ToAscii);
}

bool IsMouseEvent(HostEventType inType) {
  return inType == HostEventType::kMouseMotion || inType == HostEventType::kMouseDown ||
         inType == HostEventType::kMouseUp || inType == HostEventType::kMouseWheel;
}

// Only the low 16 bits of each coordinate survive. Going through DWORD stops sign extension where
// LPARAM has 64 bits: x 10, y -1 gives 0xFFFF000A, with the upper half zero.
LPARAM PackPoint(const POINT& inPoint) {
  return static_cast<LPARAM>(static_cast<DWORD>(MAKELONG(inPoint.x, inPoint.y)));
}

// Tells whether the message at the back of the queue is still the one a key press put there. The
// point and the modifier word are not compared.
bool SameRecord(const tagMSG& inA, const tagMSG& inB) {
  return inA.hwnd == inB.hwnd && inA.message == inB.message && inA.wParam == inB.wParam &&
         inA.lParam == inB.lParam && inA.time == inB.time && inA.character == inB.character;
}

void Queue(const tagMSG& inMsg, const HostEvent* inEvent) { CWindow::PostMessagePrivate(inMsg, inEvent); }

// Builds a further message for the same event, so it gets its time and point the same way as the
// main one.
tagMSG Message(CWindow& inWindow, const HostEvent& inEvent, UINT inMessage, WPARAM inWParam,
               LPARAM inLParam) {
  tagMSG msg;
  CHostEvents::GetMousePointAndTimeofMessage(inWindow, &inEvent, msg);
  msg.message = inMessage;
  msg.wParam = inWParam;
  msg.lParam = inLParam;
  return msg;
}

HostStatus HandleKeyEvent(CWindow& inWindow, const HostEvent& inEvent) {
  const int32_t hostKey = inEvent.hostKey;
  // A negative key is one the host numbering lacks, and it could not index the tables below.
  if (hostKey < 0) return HostStatus::kNotHandled;
  const bool up = inEvent.type == HostEventType::kKeyUp;
  tagMSG msg;
  if (HostModifierBitOfKey(static_cast<uint32_t>(hostKey)) != 0) {
    // A modifier key is a change of the modifier word (the record's word already has the key's own bit
    // as the key left it).
    if (inEvent.repeat) return HostStatus::kNotHandled;
    // The conversion compares the new modifier word with the one kept in CInputState, so the
    // event's own key isn't passed on.
    CHostEvents::GetMousePointAndTimeofMessage(inWindow, &inEvent, msg);
    CHostEvents::ConvertModifierKeys(inEvent.modifiers, msg);
    Queue(msg, &inEvent);
    return HostStatus::kHandled;
  }
  const uint32_t kind = up ? kHostKeyUp : (inEvent.repeat ? kHostKeyRepeat : kHostKeyDown);
  const uint32_t key = static_cast<uint32_t>(hostKey);
  uint8_t character = HostKeyControlCharacter(key);
  // A key-up has no text event of its own, so it repeats what the press gave. If a press produced
  // 0x61 through its text, the release carries 0x61 too.
  if (character == 0 && up) character = sKeyCharacters[key];
  if (character != 0) sKeyCharacters[key] = character;
  // A new key event ends the wait of the previous one, so late text can't land on the wrong key.
  sPendingText.active = false;
  CHostEvents::GetMousePointAndTimeofMessage(inWindow, &inEvent, msg);
  if (CHostEvents::ConvertKeyboardEventToMSG(kind, key, character, inEvent.modifiers, msg) != 0)
    return HostStatus::kNotHandled;
  const bool queued = CWindow::PostMessagePrivate(msg, &inEvent);
  // Only a press that was queued and has no control character waits for text. The record is kept
  // as posted so that it can be recognised in the queue.
  if (queued && !up && character == 0) sPendingText = PendingText{true, msg, key};
  return HostStatus::kHandled;
}

// The text of a key press follows its key event: a character of one byte goes into the key message
// still at the back of the queue.
HostStatus HandleTextInput(const HostEvent& inEvent) {
  if (!sPendingText.active) return HostStatus::kNotHandled;
  const PendingText pending = sPendingText;
  // Cleared before any of the exits below, so one key press takes at most one text event.
  sPendingText.active = false;
  const std::optional<std::wstring> text =
      Halvorn::DecodeUtf8(inEvent.text, strnlen(inEvent.text, sizeof(inEvent.text)));
  // Only the first character counts. Text that fails to decode or is empty gives 0, and the key
  // message then stays as it was.
  const uint32_t point = text && !text->empty() ? static_cast<uint32_t>((*text)[0]) : 0;
  if (point == 0 || point > 0xFF) return HostStatus::kHandled;
  CMessageQueue* queue = CMessageQueue::GetMainMessageQueue();
  const size_t count = queue->GetMessageCount();
  if (count == 0) return HostStatus::kHandled;
  tagMSG last;
  queue->GetLastMessage(last);
  // If the key message was already taken out, or another message was posted after it, the back of
  // the queue differs and the text is dropped instead of changing a foreign message.
  if (!SameRecord(last, pending.msg)) return HostStatus::kHandled;
  last.character = static_cast<WORD>(point);
  // Removing the last entry and adding the changed copy puts it back in the same place, so the
  // order of the queue holds.
  queue->RemoveMessage(count - 1);
  queue->AddMessage(last);
  sKeyCharacters[pending.hostKey] = static_cast<uint8_t>(point);
  return HostStatus::kHandled;
}

HostStatus HandleMouseEvent(CWindow& inWindow, const HostEvent& inEvent) {
  tagMSG msg;
  CHostEvents::GetMousePointAndTimeofMessage(inWindow, &inEvent, msg);
  if (CHostEvents::ConvertMouseEventToMSG(inWindow, inEvent, msg) != 0) return HostStatus::kNotHandled;
  if (!CHostEvents::FindWindowFromEvent(inWindow, inEvent)) {
    // Outside the window's frame: the window procedure says what part of it the point is.
    const LRESULT hit = SendMessageA(msg.hwnd, WM_NCHITTEST, 0, msg.lParam);
    if (hit != HTNOWHERE && hit != HTCLIENT) msg.message = WM_NCMOUSEMOVE;
  }
  Queue(msg, &inEvent);
  return HostStatus::kHandled;
}

HostStatus HandleWindowEvents(CWindow& inWindow, const HostEvent& inEvent) {
  switch (inEvent.change) {
    case HostWindowChange::kMoved:
    case HostWindowChange::kResized:
    case HostWindowChange::kSizeChanged:
      // Must come before the conversion, which reads the frame for the message. A kResized event
      // stops after this step: it has no message, and the size-changed event that follows brings
      // one.
      inWindow.RefreshBounds();
      break;
    default:
      break;
  }
  tagMSG msg;
  CHostEvents::GetMousePointAndTimeofMessage(inWindow, &inEvent, msg);
  if (CHostEvents::ConvertWindowEventToMSG(inWindow, inEvent, msg) != 0) return HostStatus::kNotHandled;
  if (inEvent.change == HostWindowChange::kFocusGained) {
    // On a gain the application message goes ahead of WM_ACTIVATE; on a loss, further down, it
    // comes after it.
    if (!sApplicationActive) Queue(Message(inWindow, inEvent, WM_ACTIVATEAPP, 1, 0), &inEvent);
    sApplicationActive = true;
    // Remembered so that ConvertMouseEventToMSG can hold back the click that brought the focus.
    sActivation = Activation{msg.hwnd, inEvent.timestamp};
  }
  Queue(msg, &inEvent);
  if (inEvent.change == HostWindowChange::kFocusLost) {
    Queue(Message(inWindow, inEvent, WM_ACTIVATEAPP, 0, 0), &inEvent);
    sApplicationActive = false;
    // Compared first, so a loss reported by one window doesn't wipe the activation just noted for
    // another.
    if (sActivation.window == msg.hwnd) sActivation = Activation{};
  }
  return HostStatus::kHandled;
}

// Common end of both entry points. Types without a case, such as kDisplay, are answered as not
// handled and queue nothing.
HostStatus Dispatch(CWindow& inWindow, const HostEvent& inEvent) {
  StartOnce();
  switch (inEvent.type) {
    case HostEventType::kWindow:
      return HandleWindowEvents(inWindow, inEvent);
    case HostEventType::kKeyDown:
    case HostEventType::kKeyUp:
      return HandleKeyEvent(inWindow, inEvent);
    case HostEventType::kText:
      return HandleTextInput(inEvent);
    case HostEventType::kMouseMotion:
    case HostEventType::kMouseDown:
    case HostEventType::kMouseUp:
    case HostEventType::kMouseWheel:
      return HandleMouseEvent(inWindow, inEvent);
    case HostEventType::kQuit:
      // Quitting takes the same form as the close box: WM_CLOSE with the close command, addressed
      // to the window that was passed in.
      Queue(Message(inWindow, inEvent, WM_CLOSE, kCloseCommand, 0), &inEvent);
      return HostStatus::kHandled;
    default:
      return HostStatus::kNotHandled;
  }
}

}  // namespace

HostStatus CHostEvents::HandleWindowEvent(CWindow& inWindow, const HostEvent& inEvent) {
  return Dispatch(inWindow, inEvent);
}

HostStatus CHostEvents::HandleApplicationEvent(CWindow& inWindow, const HostEvent& inEvent) {
  // An event naming one of the layer's windows was offered to that window already.
  if (const uint32_t id = inEvent.windowID) {
    if (CWindow::GetWindowObject(GetHostBackend().GetHostWindowFromID(id))) return HostStatus::kNotHandled;
  }
  // What happened to a window the layer doesn't know must not be reported as a change of inWindow.
  if (inEvent.type == HostEventType::kWindow) return HostStatus::kNotHandled;
  return Dispatch(inWindow, inEvent);
}

void CHostEvents::GetMousePointAndTimeofMessage(CWindow& inWindow, const HostEvent* inEvent, tagMSG& outMsg) {
  // The whole record is reset first, so callers may pass one they haven't initialised.
  outMsg = tagMSG{};
  outMsg.hwnd = inWindow.GetHandle();
  // Event times are host ticks; messages carry the layer's tick count, so the event's age is carried over.
  const DWORD now = GetTickCount();
  if (inEvent) {
    const uint32_t hostNow = GetHostBackend().GetHostTicks();
    // With host ticks at 1000 and a stamp of 900 the age is 100, so a layer count of 5000 gives a
    // message time of 4900. A stamp ahead of the host count has age 0, as the unsigned subtraction
    // would otherwise wrap to a huge value.
    const uint32_t age = inEvent->timestamp <= hostNow ? hostNow - inEvent->timestamp : 0;
    outMsg.time = now - age;
  } else {
    outMsg.time = now;
  }
  if (inEvent && IsMouseEvent(inEvent->type)) {
    const RECT content = inWindow.GetContentBounds();
    // Mouse events are relative to the content, messages use the screen: content at 200 and x 15
    // give 215. The point is where the pointer was at the event, while other events take its
    // present position.
    outMsg.pt = POINT{content.left + inEvent->x, content.top + inEvent->y};
  } else {
    POINT point{0, 0};
    if (GetHostBackend().GetGlobalMousePosition(point)) outMsg.pt = point;
  }
}

// True when a mouse event names this window and its point lies in the frame, title bar included. A
// wrong type, no window number or another window gives false.
bool CHostEvents::FindWindowFromEvent(CWindow& inWindow, const HostEvent& inEvent) {
  if (!IsMouseEvent(inEvent.type)) return false;
  const uint32_t id = inEvent.windowID;
  if (id == 0 || GetHostBackend().GetHostWindowFromID(id) != inWindow.GetHostWindow()) return false;
  const RECT content = inWindow.GetContentBounds();
  const HostRect frame = inWindow.GetFrameRect();
  const int globalX = content.left + inEvent.x;
  const int globalY = content.top + inEvent.y;
  // Right and bottom are exclusive: in a frame from 100 to 740, x 739 is inside and 740 is not.
  return globalX >= frame.left && globalX < frame.right && globalY >= frame.top && globalY < frame.bottom;
}

// Forgets what earlier events left behind in this conversion. The input state in CInputState and
// the installed character translator are not touched.
void CHostEvents::Reset() {
  sActivation = Activation{};
  sPendingText = PendingText{};
  sApplicationActive = false;
  for (uint8_t& character : sKeyCharacters) character = 0;
}

// Fills message and parameters into a record that already has window, time and point. Returns 0,
// or kNotHandled for a change without a message, and the caller then queues nothing.
int32_t CHostEvents::ConvertWindowEventToMSG(CWindow& inWindow, const HostEvent& inEvent, tagMSG& ioMsg) {
  switch (inEvent.change) {
    case HostWindowChange::kExposed:
      ioMsg.message = WM_PAINT;
      break;
    case HostWindowChange::kFocusGained:
    case HostWindowChange::kFocusLost:
      ioMsg.message = WM_ACTIVATE;
      ioMsg.wParam = inEvent.change == HostWindowChange::kFocusGained ? 1 : 0;
      // Carries the window's own handle, for a gain and a loss alike.
      ioMsg.lParam = reinterpret_cast<LPARAM>(ioMsg.hwnd);
      break;
    case HostWindowChange::kShown:
    case HostWindowChange::kHidden:
      ioMsg.message = WM_SHOWWINDOW;
      ioMsg.wParam = inEvent.change == HostWindowChange::kShown ? 1 : 0;
      break;
    case HostWindowChange::kMoved:
    case HostWindowChange::kSizeChanged: {
      const HostRect frame = inWindow.GetFrameRect();
      WINDOWPOS& position = inWindow.GetWindowPos();
      // The record wants a position and a size, so the frame's edges are subtracted: 100, 50, 740,
      // 530 becomes 100, 50, 640, 480.
      position = WINDOWPOS{
          ioMsg.hwnd, nullptr, frame.left, frame.top, frame.right - frame.left, frame.bottom - frame.top, 0};
      ioMsg.message = WM_WINDOWPOSCHANGED;
      // The message carries the address and not a copy, so the record must still exist when the
      // message is read. That is why it is the window's and not a local one.
      ioMsg.lParam = reinterpret_cast<LPARAM>(&position);
      break;
    }
    case HostWindowChange::kClose:
      ioMsg.message = WM_CLOSE;
      ioMsg.wParam = kCloseCommand;
      break;
    case HostWindowChange::kMinimized:
      ioMsg.message = WM_SIZE;
      ioMsg.wParam = 1;
      break;
    case HostWindowChange::kRestored:
      ioMsg.message = WM_SIZE;
      ioMsg.wParam = 2;
      break;
    default:
      // Pointer crossings, resize requests and the like have no message.
      return kNotHandled;
  }
  return 0;
}

// Besides filling the message, this updates the button, motion, wheel and click state in
// CInputState, so it must run once for each event. Events refused by the first checks leave that
// state alone.
int32_t CHostEvents::ConvertMouseEventToMSG(CWindow& inWindow, const HostEvent& inEvent, tagMSG& ioMsg) {
  uint32_t kind = 0;
  switch (inEvent.type) {
    case HostEventType::kMouseDown:
      kind = kMouseDown;
      break;
    case HostEventType::kMouseUp:
      kind = kMouseUp;
      break;
    case HostEventType::kMouseMotion:
      kind = inEvent.buttonsHeld ? kMouseDragged : kMouseMoved;
      break;
    case HostEventType::kMouseWheel:
      kind = kMouseWheel;
      break;
    default:
      return kNotHandled;
  }
  // A plain move counts only inside the frame. A drag passes, so a motion begun in the window goes
  // on when the pointer leaves it.
  if (kind == kMouseMoved && !FindWindowFromEvent(inWindow, inEvent)) return kNotHandled;
  if ((kind == kMouseDown || kind == kMouseUp) && inWindow.HasTitleBar()) {
    // The title bar lies above the content; the host drags or clicks it.
    if (inEvent.y < 0 && inEvent.y >= -kTitleBarHeight) return kNotHandled;
  }

  const uint32_t modifiers = inEvent.modifiers;
  WPARAM flags = 0;
  if (modifiers & kControlBits) flags |= MK_CONTROL;
  if (modifiers & kShiftBits) flags |= MK_SHIFT;
  if (modifiers & kHostCommandKey) flags |= 0x0020;
  const bool controlHeld = (modifiers & kControlBits) != 0;
  if (modifiers & kEmulationBits) {
    // A Control-click is the secondary button: the Control keys are taken out of the picture.
    if (controlHeld) {
      flags &= ~WPARAM{MK_CONTROL};
      // The key state is cleared along with the flag, so code that looks at the keyboard while
      // handling the click doesn't find Control held either.
      CInputState::mKeyboardState[kHostKeyControl] = 0;
      CInputState::mKeyboardState[kHostKeyRightControl] = 0;
    }
    if (modifiers & kShiftBits) {
      flags &= ~WPARAM{MK_SHIFT};
      CInputState::mKeyboardState[kHostKeyShift] = 0;
      CInputState::mKeyboardState[kHostKeyRightShift] = 0;
    }
  }

  const bool isButton = kind == kMouseDown || kind == kMouseUp;
  // Motion and wheel events set the count back to 0.
  CInputState::mClickCount = isButton ? inEvent.clicks : 0;
  const bool doubleClick = CInputState::mClickCount == 2 && kind == kMouseDown;
  MouseState& mouse = CInputState::mMouseState;
  // Read before the button state changes below. With several buttons held only one is reported,
  // the primary first, then the secondary, then the tertiary.
  const WPARAM heldButton = mouse.primary     ? MK_LBUTTON
                            : mouse.secondary ? MK_RBUTTON
                            : mouse.tertiary  ? MK_MBUTTON
                                              : 0;

  if (isButton) {
    const bool down = kind == kMouseDown;
    int button = 0;
    switch (inEvent.button) {
      case HostMouseButton::kLeft:
        button = 1;
        break;
      case HostMouseButton::kRight:
        button = 2;
        break;
      case HostMouseButton::kMiddle:
        button = 3;
        break;
      default:
        button = 0;
        break;
    }
    if (button == 1) mouse.primary = down;
    if (button == 2) mouse.secondary = down;
    if (button == 3) mouse.tertiary = down;
    // A left press without Control stays WM_LBUTTONDOWN even on a second click; the count is in
    // mClickCount. With Control held it falls to the next branch and becomes a right-button
    // message.
    if (button == 1 && !controlHeld) {
      ioMsg.message = down ? WM_LBUTTONDOWN : WM_LBUTTONUP;
      ioMsg.wParam = flags | (down ? MK_LBUTTON : 0);
    } else if (button == 1 || button == 2) {
      ioMsg.message = down ? (doubleClick ? WM_RBUTTONDBLCLK : WM_RBUTTONDOWN) : WM_RBUTTONUP;
      ioMsg.wParam = flags | (down ? MK_RBUTTON : 0);
    } else if (button == 3) {
      ioMsg.message = down ? (doubleClick ? WM_MBUTTONDBLCLK : WM_MBUTTONDOWN) : WM_MBUTTONUP;
      ioMsg.wParam = flags | (down ? MK_MBUTTON : 0);
    }
    ioMsg.lParam = PackPoint(ioMsg.pt);
    if (down) {
      // The click that activates the window is the host's, not the program's.
      const bool activating = sActivation.window == ioMsg.hwnd &&
                              inEvent.timestamp - sActivation.timestamp <= kActivationClickMilliseconds;
      // The first press uses up the activation whether it came in time or not, so a second quick
      // click reaches the program.
      if (sActivation.window == ioMsg.hwnd) sActivation = Activation{};
      // Only the message is withheld. The button state above is already set, so a drag that
      // follows knows the button is down.
      if (activating) return kNotHandled;
    }
    return 0;
  }

  if (kind == kMouseMoved || kind == kMouseDragged) {
    // Adds up the relative motion, independent of the screen point that goes into the message.
    mouse.x += static_cast<float>(inEvent.dx);
    mouse.y += static_cast<float>(inEvent.dy);
    if (kind == kMouseDragged) flags |= heldButton;
    ioMsg.message = WM_MOUSEMOVE;
    ioMsg.wParam = flags;
    ioMsg.lParam = PackPoint(ioMsg.pt);
    return 0;
  }

  // The horizontal wheel counts only when the vertical one did not move.
  const int32_t delta = inEvent.wheelY != 0 ? inEvent.wheelY : inEvent.wheelX;
  // Half the host's steps, held between 1 and 3, with the sign put back last. A delta of 1 gives 1
  // step or 120, 5 gives 2 or 240, and -9 gives -3 or -360.
  int32_t steps = std::abs(delta / 2);
  if (steps == 0) steps = 1;
  if (steps > 3) steps = 3;
  if (delta < 0) steps = -steps;
  ioMsg.message = WM_MOUSEWHEEL;
  // The steps go into the high word as 16 bits, so a reader must take that word as signed to get
  // -360 back.
  ioMsg.wParam = MAKEWPARAM(flags | heldButton, static_cast<WORD>(steps * 120));
  ioMsg.lParam = PackPoint(ioMsg.pt);
  mouse.wheel += steps * 120;
  return 0;
}

// Fills a key message and marks the key in mKeyboardState. A refused Command combination returns
// before either happens.
int32_t CHostEvents::ConvertKeyboardEventToMSG(uint32_t inKind, uint32_t inHostKey, uint8_t inCharacter,
                                               uint32_t inModifiers, tagMSG& ioMsg) {
  // Command combinations belong to the host's menus, except Command-F, Command-Q and Command itself.
  if ((inModifiers & kHostCommandKey) && inHostKey != 3 && inHostKey != 12 && inHostKey != kHostKeyCommand)
    return kNotHandled;
  const bool repeat = inKind == kHostKeyRepeat;
  const bool up = inKind == kHostKeyUp;
  const int32_t virtualKey = KYBTranslateKeyCodeValue(kKeyTypeHostKey, kKeyTypeVirtualKey, inHostKey);
  const int32_t scanCode = KYBTranslateKeyCodeValue(kKeyTypeHostKey, kKeyTypeScanCode, inHostKey);
  ioMsg.message = up ? WM_KEYUP : WM_KEYDOWN;
  ioMsg.wParam = static_cast<WPARAM>(static_cast<uint32_t>(virtualKey) & 0xFF);
  // The scan code goes into bits 16 and up. Bit 24 marks an extended key, bit 29 Option held, bit
  // 30 a key that was already down, and bit 31 a release. Scan code 0x1E on release gives
  // 0xC01E0000, and 0x9D on a first press gives 0x019D0000.
  uint32_t lParam = static_cast<uint32_t>(scanCode) << 16;
  if (repeat) lParam |= 1u;
  if (static_cast<uint32_t>(scanCode) & 0x80) lParam |= 1u << 24;
  if (inModifiers & kOptionBits) lParam |= 1u << 29;
  if (repeat || up) lParam |= 1u << 30;
  if (up) lParam |= 1u << 31;
  ioMsg.lParam = static_cast<LPARAM>(lParam);
  // The character is a byte of the host's text: 0x80 and above stay positive.
  ioMsg.character = inCharacter;
  ioMsg.keyModifiers = inModifiers;
  if (inHostKey < 256) CInputState::mKeyboardState[inHostKey] = up ? 0 : 1;
  return 0;
}

// Finds the modifier keys that changed by comparing the new word with the stored one, and converts
// each as a key-down or key-up. If the words agree on these bits, ioMsg is left as it came.
void CHostEvents::ConvertModifierKeys(uint32_t inModifiers, tagMSG& ioMsg) {
  static const struct {
    uint32_t bit;
    uint32_t hostKey;
  } kOrder[] = {
      {kHostControlKey, kHostKeyControl}, {kHostRightControlKey, kHostKeyRightControl},
      {kHostOptionKey, kHostKeyOption},   {kHostRightOptionKey, kHostKeyRightOption},
      {kHostShiftKey, kHostKeyShift},     {kHostRightShiftKey, kHostKeyRightShift},
      {kHostAlphaLock, kHostKeyCapsLock}, {kHostCommandKey, kHostKeyCommand},
  };
  // Every step writes the same record, so the last conversion accepted is what the caller queues.
  // If left Control and left Shift go down in one change, both are marked in the key state, but
  // the message is the one for Shift.
  for (const auto& step : kOrder) {
    if (((inModifiers ^ CInputState::keyboardModifiers) & step.bit) == 0) continue;
    const bool set = (inModifiers & step.bit) != 0;
    // Only this step's bit is copied, so bits outside the table never enter the stored word here.
    CInputState::keyboardModifiers = (CInputState::keyboardModifiers & ~step.bit) | (inModifiers & step.bit);
    ConvertKeyboardEventToMSG(set ? kHostKeyDown : kHostKeyUp, step.hostKey, 0, inModifiers, ioMsg);
  }
}

}  // namespace Halvorn
