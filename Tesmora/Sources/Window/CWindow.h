// A window of the layer: the object behind an HWND, owning one host window. The frame of a titled window
// is its content plus a 22-pixel title bar on top, whatever the window manager draws, because callers
// measure with that model. Positions are global screen pixels; frames are 16-bit host rectangles.
#pragma once

#include <atomic>
#include <mutex>
#include <string>
#include <vector>

#include "Window/HostBackend.h"
#include "Window/WindowTypes.h"

namespace Halvorn {

class CWindowClass;
class CDeviceContext;

// The host's rectangle: 16-bit fields, top first.
struct HostRect {
  int16_t top;
  int16_t left;
  int16_t bottom;
  int16_t right;
  bool operator==(const HostRect&) const = default;
};

inline constexpr int kTitleBarHeight = 22;

class CWindow {
 public:
  // Makes a window from a creation record. Returns 0, or ERROR_CREATE_FAILED with no window, or
  // ERROR_CANNOT_FIND_WND_CLASS with a working window that has no class and no procedure.
  static DWORD Create(const CREATESTRUCTA& inRecord, CWindow*& outWindow);
  // Wraps a host window made elsewhere: no class, no procedure, no device context, no title bar.
  explicit CWindow(HostWindowRef inHostWindow);
  ~CWindow();
  CWindow(const CWindow&) = delete;
  CWindow& operator=(const CWindow&) = delete;

  // The window behind a handle when it is alive, else null. Safe on any thread.
  static CWindow* FromHandle(HWND inWindow);
  static bool IsLive(const CWindow* inWindow);
  // The frame of a live window, read under the registry's lock so that another thread (the cursor
  // thread's coordinate conversions) never reads a window the main thread is destroying.
  static bool GetLiveFrame(HWND inWindow, HostRect& outFrame);
  HWND GetHandle() { return reinterpret_cast<HWND>(this); }
  // The window that owns a host window, or null.
  static CWindow* GetWindowObject(HostWindowRef inHostWindow);
  // Live windows, oldest first.
  static std::vector<CWindow*> GetLiveWindows();

  void SetClass(CWindowClass* inWindowClass);
  CWindowClass* GetClass() const { return mWindowClass; }
  HostWindowRef GetHostWindow() const { return mHostWindow; }
  bool HasTitleBar() const { return mHasTitleBar; }

  LONG_PTR GetLong(int inIndex) const;
  LONG_PTR SetLong(int inIndex, LONG_PTR inValue);
  WNDPROC GetWindowProc() const { return mWndProc; }

  // Showing and moving. The visibility flag is one for all windows.
  static void SetVisible(CWindow* inWindow, bool inVisible);
  static bool IsVisible() { return mIsVisible.load(); }
  void SetVisible(bool inVisible) { SetVisible(this, inVisible); }
  // Refused (false) when the frame is already there or the host window is hidden.
  bool SetFrameRect(const HostRect& inFrame);
  HostRect GetFrameRect() const;  // structure bounds, title bar included
  RECT GetContentBounds() const;  // content bounds, global coordinates
  // Rereads the bounds from the host after the host (or the user) moved the window. Host thread only.
  void RefreshBounds();
  void SetShowState(int inState) { mShowState = inState; }
  int GetShowState() const { return mShowState; }

  bool IsFocused() const;
  bool SetFocus();

  void SetTitle(const char* inTitle);
  const std::string& GetTitle() const { return mTitle; }

  CDeviceContext* GetDeviceContext() const { return mDeviceContext; }
  // Releases the old context, keeps the new one and adds a reference to it.
  void SetDeviceContext(CDeviceContext* inContext);

  WINDOWPOS& GetWindowPos() { return mWindowPos; }

  // Appends a registered message name; returns the number of names now registered.
  static size_t RegisterMessage(const char* inName);

  // Host events for this window, turned into queue messages by the host event conversion.
  HostStatus HandleWindowEvent(const HostEvent& inEvent);
  // Host events that name no window (application-wide), offered to every window, newest first.
  HostStatus HandleApplicationEvent(const HostEvent& inEvent);

  // Offers a message made from a host event to the hooks; true when a hook swallowed it.
  static bool FilterMessagePrivate(HWND inWindow, UINT inMessage, WPARAM inWParam, LPARAM inLParam,
                                   const HostEvent* inEvent);
  // Filters the message and, unless swallowed, appends it to the main queue; true when queued.
  static bool PostMessagePrivate(const tagMSG& inMessage, const HostEvent* inEvent);

 private:
  explicit CWindow(HostWindowRef inHostWindow, bool inHasTitleBar);
  void Init();
  void StoreContent(const RECT& inContent);

  HostWindowRef mHostWindow;
  CWindowClass* mWindowClass = nullptr;
  WNDPROC mWndProc = nullptr;
  LONG_PTR mStyle = 0;
  LONG_PTR mExStyle = 0;
  LONG_PTR mID = 0;
  LONG_PTR mUserData = 0;
  int32_t mExtraSize = 0;
  std::vector<BYTE> mExtra;
  WINDOWPOS mWindowPos{};
  int32_t mShowState = 0;
  CDeviceContext* mDeviceContext = nullptr;
  std::string mTitle;
  bool mHasTitleBar;
  // Content origin and size, packed two 32-bit values a word, so that other threads (the cursor
  // thread's ScreenToClient) read a consistent position without calling the host.
  std::atomic<uint64_t> mContentOrigin{0};
  std::atomic<uint64_t> mContentSize{0};

  static std::atomic<bool> mIsVisible;
};

// Conversions between the layer's rectangles and the host's float geometry.
struct HostFloatPoint {
  float x;
  float y;
};
struct HostFloatRect {
  HostFloatPoint origin;
  float width;
  float height;
};
struct CWindowUtilities {
  static bool ConvertRectToCGRect(const HostRect& inRect, HostFloatRect& outRect) {
    outRect = HostFloatRect{{float(inRect.left), float(inRect.top)},
                            float(inRect.right - inRect.left),
                            float(inRect.bottom - inRect.top)};
    return true;
  }
  static bool ConvertRectToCGRect(const RECT& inRect, HostFloatRect& outRect) {
    outRect = HostFloatRect{{float(inRect.left), float(inRect.top)},
                            float(inRect.right - inRect.left),
                            float(inRect.bottom - inRect.top)};
    return true;
  }
  static bool ConvertCGRectToRect(const HostFloatRect& inRect, HostRect& outRect) {
    outRect.top = static_cast<int16_t>(static_cast<int>(inRect.origin.y));
    outRect.left = static_cast<int16_t>(static_cast<int>(inRect.origin.x));
    outRect.bottom = static_cast<int16_t>(static_cast<int>(inRect.origin.y + inRect.height));
    outRect.right = static_cast<int16_t>(static_cast<int>(inRect.origin.x + inRect.width));
    return true;
  }
  static bool ConvertPoint(const POINT& inPoint, HostFloatPoint& outPoint) {
    outPoint = HostFloatPoint{float(inPoint.x), float(inPoint.y)};
    return true;
  }
};

// Cuts a value to the host's 16-bit coordinates.
inline int16_t ToHostCoordinate(int inValue) { return static_cast<int16_t>(static_cast<uint16_t>(inValue)); }

}  // namespace Halvorn

extern HWND gDesktopWindow;
extern const char kDestopWindowClass[];
