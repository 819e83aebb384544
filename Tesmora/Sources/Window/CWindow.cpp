/*
 * Implements the object behind an HWND, whose handle is simply its address. A registry of live
 * windows under one lock tells whether such an address may be used, so lookups go through
 * FromHandle or IsLive before touching the object. Create turns a creation record into a host
 * window, wraps it, registers it through Init and then attaches a device context, title and class;
 * the destructor unregisters first and destroys the host window last. Content bounds are cached in
 * atomics, and frames are computed from that cache without asking the host.
 */
#include "Window/CWindow.h"

#include <algorithm>

#include "Window/CMessageQueue.h"
#include "Window/CTimer.h"
#include "Window/tesmora_events.h"
#include "System/RunLoop.h"
#include "System/HostAssert.h"
#include "System/HostText.h"
#include "Window/CDeviceContext.h"
#include "Window/CWindowClass.h"

HWND gDesktopWindow = nullptr;
const char kDestopWindowClass[] = "kDestopWindowClass";

namespace Halvorn {

std::atomic<bool> CWindow::mIsVisible{false};

namespace {

// The live windows, oldest first. Handles are checked against it, so a destroyed window's handle is
// recognised as dead instead of being read; the lock lets other threads check handles too.
std::mutex& LiveLock() {
  // Allocated and never deleted, as is the list below, so both remain usable while static objects
  // are being destroyed at exit.
  static std::mutex* sLock = new std::mutex();
  return *sLock;
}
std::vector<CWindow*>& LiveWindows() {
  static auto* sWindows = new std::vector<CWindow*>();
  return *sWindows;
}

uint64_t Pack(int32_t inA, int32_t inB) {
  // The low half goes through uint32_t so that a negative value does not spread its sign into the
  // high half: (5, -1) packs to 0x00000005FFFFFFFF, and High and Low give back 5 and -1.
  return (static_cast<uint64_t>(static_cast<uint32_t>(inA)) << 32) | static_cast<uint32_t>(inB);
}
int32_t High(uint64_t inValue) { return static_cast<int32_t>(static_cast<uint32_t>(inValue >> 32)); }
int32_t Low(uint64_t inValue) { return static_cast<int32_t>(static_cast<uint32_t>(inValue)); }

}  // namespace

// Leaves the bounds and the registration to Create, which calls StoreContent and Init itself; the
// other constructor does both.
CWindow::CWindow(HostWindowRef inHostWindow, bool inHasTitleBar)
    : mHostWindow(inHostWindow), mHasTitleBar(inHasTitleBar) {}

CWindow::CWindow(HostWindowRef inHostWindow) : mHostWindow(inHostWindow), mHasTitleBar(false) {
  if (mHostWindow) StoreContent(GetHostBackend().GetContentBounds(mHostWindow));
  Init();
}

DWORD CWindow::Create(const CREATESTRUCTA& inRecord, CWindow*& outWindow) {
  outWindow = nullptr;
  // The record's rectangle is the content of the host window, cut to the host's 16 bits.
  RECT content{ToHostCoordinate(inRecord.x), ToHostCoordinate(inRecord.y),
               ToHostCoordinate(inRecord.x + inRecord.cx), ToHostCoordinate(inRecord.y + inRecord.cy)};

  uint32_t style = static_cast<uint32_t>(inRecord.style);
  // Title bar buttons need a title bar, so a top-level window that asks for one of them gets the
  // full caption style.
  if (!(style & WS_CHILD) && (style & (WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX))) style |= WS_CAPTION;

  HostWindowSpec spec;
  spec.content = content;
  spec.resizable = (style & WS_THICKFRAME) != 0;
  // The order matters: topmost and window-edge styles win over a caption, so such a window is
  // plain and its frame has no title bar height.
  if (inRecord.dwExStyle & WS_EX_TOPMOST) {
    spec.kind = HostWindowKind::kPlain;
    spec.topmost = true;
  } else if (inRecord.dwExStyle & WS_EX_WINDOWEDGE) {
    // WS_CAPTION consists of two bits, and a border alone sets one of them; hence the comparison
    // below with the whole value.
    spec.kind = HostWindowKind::kPlain;
  } else if ((style & WS_CAPTION) == WS_CAPTION) {
    spec.kind = HostWindowKind::kTitled;
  } else {
    spec.kind = HostWindowKind::kPlain;
  }

  IHostBackend& backend = GetHostBackend();
  HostWindowRef host = backend.CreateHostWindow(spec);
  if (!host) return ERROR_CREATE_FAILED;

  auto* window = new CWindow(host, spec.kind == HostWindowKind::kTitled);
  window->StoreContent(backend.GetContentBounds(host));
  window->Init();
  // Handed out before the class lookup, so when the class is not found the caller still receives
  // the window and is responsible for it.
  outWindow = window;
  // The window keeps the reference that comes with creation and releases it in the destructor or
  // in SetDeviceContext.
  window->mDeviceContext = new CDeviceContext(window->GetHandle(), false);
  if (inRecord.lpszName) window->SetTitle(inRecord.lpszName);

  CWindowClass* windowClass = nullptr;
  if (!CWindowClass::FindClass(inRecord.lpszClass, windowClass)) return ERROR_CANNOT_FIND_WND_CLASS;
  window->SetClass(windowClass);
  return 0;
}

void CWindow::Init() {
  // This link from host window to object is what GetWindowObject reads back.
  GetHostBackend().SetHostWindowOwner(mHostWindow, this);
  // The application loop delivers host events to the windows between timers, as the message pump does.
  RunLoopSetHostPump(DeliverHostEvents);
  std::lock_guard<std::mutex> lock(LiveLock());
  LiveWindows().push_back(this);
}

CWindow::~CWindow() {
  {
    std::lock_guard<std::mutex> lock(LiveLock());
    auto& windows = LiveWindows();
    // Leaving the registry comes first: from here on FromHandle answers null, and GetLiveFrame can
    // no longer start reading this window.
    windows.erase(std::remove(windows.begin(), windows.end(), this), windows.end());
  }
  const HWND handle = GetHandle();
  // Nothing may reach the window once it is gone: its timers stop and its queued messages go.
  CTimer::RemoveWindowTimers(handle);
  CMessageQueue::GetMainMessageQueue()->RemoveWindowMessages(handle);
  if (gDesktopWindow == handle) gDesktopWindow = nullptr;

  if (mDeviceContext) mDeviceContext->Release();
  mDeviceContext = nullptr;
  if (mWindowClass) mWindowClass->RemoveWindowUse();

  IHostBackend& backend = GetHostBackend();
  // The owner link is cut before the host window is destroyed, so the host no longer leads back to
  // this object.
  backend.SetHostWindowOwner(mHostWindow, nullptr);
  backend.DestroyHostWindow(mHostWindow);
}

CWindow* CWindow::FromHandle(HWND inWindow) {
  if (!inWindow) return nullptr;
  // The cast reads nothing; the pointer is only compared with the registry until it proves live.
  auto* window = reinterpret_cast<CWindow*>(inWindow);
  return IsLive(window) ? window : nullptr;
}

bool CWindow::IsLive(const CWindow* inWindow) {
  if (!inWindow) return false;
  std::lock_guard<std::mutex> lock(LiveLock());
  const auto& windows = LiveWindows();
  return std::find(windows.begin(), windows.end(), inWindow) != windows.end();
}

bool CWindow::GetLiveFrame(HWND inWindow, HostRect& outFrame) {
  const auto* window = reinterpret_cast<const CWindow*>(inWindow);
  if (!window) return false;
  // The destructor leaves the registry under this lock before anything is freed, so a window found
  // here stays readable until the lock is let go.
  std::lock_guard<std::mutex> lock(LiveLock());
  const auto& windows = LiveWindows();
  if (std::find(windows.begin(), windows.end(), window) == windows.end()) return false;
  // Read with the lock still held, which is why FromHandle is not used here: it lets the lock go
  // before returning.
  outFrame = window->GetFrameRect();
  return true;
}

std::vector<CWindow*> CWindow::GetLiveWindows() {
  std::lock_guard<std::mutex> lock(LiveLock());
  // Returns a copy, so a caller can walk it while windows come and go. A window destroyed during
  // the walk stays in the copy, so check it with IsLive before use.
  return LiveWindows();
}

CWindow* CWindow::GetWindowObject(HostWindowRef inHostWindow) {
  if (!inHostWindow) return nullptr;
  auto* window = static_cast<CWindow*>(GetHostBackend().GetHostWindowOwner(inHostWindow));
  return IsLive(window) ? window : nullptr;
}

void CWindow::SetClass(CWindowClass* inWindowClass) {
  HALVORN_ASSERT(inWindowClass != NULL);
  if (mWindowClass) mWindowClass->RemoveWindowUse();
  // The previous class gives up its use count before the new one gains it, and the procedure is
  // replaced by the class's own, which drops one set through GWL_WNDPROC.
  mWindowClass = inWindowClass;
  mWindowClass->AddWindowUse();
  mWndProc = inWindowClass->GetWindowProc();
  mExtraSize = std::max(0, inWindowClass->GetWindowExtraSize());
  // Extra bytes start at zero, and changing the class discards earlier contents.
  mExtra.assign(static_cast<size_t>(mExtraSize), 0);
}

LONG_PTR CWindow::GetLong(int inIndex) const {
  if (inIndex >= 0) {
    // A cell must lie wholly inside the extra bytes.
    if (inIndex > mExtraSize - 4) return 0;
    LONG value;
    // Copied bytewise because the index need not be aligned for a LONG.
    std::copy_n(mExtra.data() + inIndex, sizeof value, reinterpret_cast<BYTE*>(&value));
    return value;
  }
  switch (inIndex) {
    case GWL_USERDATA:
      return mUserData;
    case GWL_EXSTYLE:
      return mExStyle;
    case GWL_STYLE:
      return mStyle;
    case GWL_ID:
      return mID;
    case GWL_WNDPROC:
      return reinterpret_cast<LONG_PTR>(mWndProc);
    default:
      return 0;
  }
}

LONG_PTR CWindow::SetLong(int inIndex, LONG_PTR inValue) {
  // Read before the write, since the caller gets the previous value. A 0 can mean either an old
  // value of 0 or a refused index.
  const LONG_PTR old = GetLong(inIndex);
  if (inIndex >= 0) {
    if (inIndex > mExtraSize - 4) return 0;
    // Extra cells hold a LONG, so a wider value loses its upper bits here, whereas the named
    // indexes below store the full LONG_PTR.
    const LONG value = static_cast<LONG>(inValue);
    std::copy_n(reinterpret_cast<const BYTE*>(&value), sizeof value, mExtra.data() + inIndex);
    return old;
  }
  switch (inIndex) {
    case GWL_USERDATA:
      mUserData = inValue;
      break;
    case GWL_EXSTYLE:
      mExStyle = inValue;
      break;
    case GWL_STYLE:
      mStyle = inValue;
      break;
    case GWL_ID:
      mID = inValue;
      break;
    case GWL_WNDPROC:
      mWndProc = reinterpret_cast<WNDPROC>(inValue);
      break;
    default:
      return 0;
  }
  return old;
}

void CWindow::SetVisible(CWindow* inWindow, bool inVisible) {
  // The shared flag changes even when no window is given; only the host call needs one.
  mIsVisible.store(inVisible);
  if (inWindow) GetHostBackend().ShowHostWindow(inWindow->mHostWindow, inVisible);
}

void CWindow::StoreContent(const RECT& inContent) {
  // Each pair goes into one atomic word, so a reader on another thread never combines the x of one
  // move with the y of another.
  mContentOrigin.store(Pack(inContent.left, inContent.top));
  mContentSize.store(
      Pack(std::max(0, inContent.right - inContent.left), std::max(0, inContent.bottom - inContent.top)));
}

RECT CWindow::GetContentBounds() const {
  const uint64_t origin = mContentOrigin.load();
  const uint64_t size = mContentSize.load();
  return RECT{High(origin), Low(origin), High(origin) + High(size), Low(origin) + Low(size)};
}

HostRect CWindow::GetFrameRect() const {
  const RECT content = GetContentBounds();
  const int bar = mHasTitleBar ? kTitleBarHeight : 0;
  // The bar is added above the content: a content top of 100 gives a frame top of 78 for a titled
  // window and 100 for a plain one.
  return HostRect{ToHostCoordinate(content.top - bar), ToHostCoordinate(content.left),
                  ToHostCoordinate(content.bottom), ToHostCoordinate(content.right)};
}

void CWindow::RefreshBounds() { StoreContent(GetHostBackend().GetContentBounds(mHostWindow)); }

bool CWindow::SetFrameRect(const HostRect& inFrame) {
  IHostBackend& backend = GetHostBackend();
  if (!backend.IsHostWindowShown(mHostWindow)) return false;
  if (GetFrameRect() == inFrame) return false;
  const int bar = mHasTitleBar ? kTitleBarHeight : 0;
  // Reverses GetFrameRect by taking the bar off the top of the frame.
  const int top = inFrame.top + bar;
  // A frame shorter than the bar leaves empty content: top 50 and bottom 60 on a titled window
  // give a content top and bottom of 72.
  RECT content{inFrame.left, top, inFrame.right, std::max<int>(top, inFrame.bottom)};
  backend.SetContentBounds(mHostWindow, content);
  // Cached at once, so GetFrameRect answers with the new position without waiting for
  // RefreshBounds.
  StoreContent(content);
  return true;
}

bool CWindow::IsFocused() const { return GetHostBackend().GetFocusHostWindow() == mHostWindow; }

bool CWindow::SetFocus() { return GetHostBackend().FocusHostWindow(mHostWindow); }

void CWindow::SetTitle(const char* inTitle) {
  mTitle = inTitle ? inTitle : "";
  // The host takes UTF-8; text that is not valid UTF-8 is read as Latin-1.
  GetHostBackend().SetHostWindowTitle(mHostWindow, EncodeUtf8(DecodeHostText(mTitle)).c_str());
}

void CWindow::SetDeviceContext(CDeviceContext* inContext) {
  // The new context is retained before the old one is released, so passing the context already
  // held does not drop its last reference.
  if (inContext) inContext->Retain();
  if (mDeviceContext) mDeviceContext->Release();
  mDeviceContext = inContext;
}

size_t CWindow::RegisterMessage(const char* inName) {
  static auto* sRegMessages = new std::vector<std::string>();
  static std::mutex* sLock = new std::mutex();
  std::lock_guard<std::mutex> lock(*sLock);
  sRegMessages->emplace_back(inName ? inName : "");
  // The count doubles as the new name's 1-based position. Names are not compared, so registering
  // the same one twice gives two different numbers.
  return sRegMessages->size();
}

}  // namespace Halvorn
