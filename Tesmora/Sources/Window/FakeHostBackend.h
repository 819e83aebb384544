// A host backend without a display, for tests: windows are records, events are queued by the test, the
// display, the mouse and the focus are whatever the test sets.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Window/HostBackend.h"

namespace Halvorn {

class FakeHostBackend final : public IHostBackend {
 public:
  struct Window {
    uint32_t id = 0;
    HostWindowSpec spec;
    RECT content{0, 0, 0, 0};
    bool shown = false;
    bool collapsed = false;
    void* owner = nullptr;
    std::string title;
    std::vector<RECT> invalidated;
  };

  HostWindowRef CreateHostWindow(const HostWindowSpec& inSpec) override;
  void DestroyHostWindow(HostWindowRef inWindow) override;
  bool IsHostWindowValid(HostWindowRef inWindow) override;
  void SetHostWindowOwner(HostWindowRef inWindow, void* inOwner) override;
  void* GetHostWindowOwner(HostWindowRef inWindow) override;
  uint32_t GetHostWindowID(HostWindowRef inWindow) override;
  HostWindowRef GetHostWindowFromID(uint32_t inID) override;
  void ShowHostWindow(HostWindowRef inWindow, bool inShow) override;
  bool IsHostWindowShown(HostWindowRef inWindow) override;
  RECT GetContentBounds(HostWindowRef inWindow) override;
  void SetContentBounds(HostWindowRef inWindow, const RECT& inBounds) override;
  void SetHostWindowTitle(HostWindowRef inWindow, const char* inUTF8) override;
  void CollapseHostWindow(HostWindowRef inWindow, bool inCollapse) override;
  bool IsHostWindowCollapsed(HostWindowRef inWindow) override;
  bool InvalidateHostWindow(HostWindowRef inWindow, const RECT& inRect) override;
  bool FocusHostWindow(HostWindowRef inWindow) override;
  HostWindowRef GetFocusHostWindow() override;
  RECT GetMainDisplayBounds() override { return mDisplay; }
  bool GetGlobalMousePosition(POINT& outPoint) override;
  bool SetGlobalMousePosition(const POINT& inPoint) override {
    mMouse = inPoint;
    return true;
  }
  uint32_t GetDoubleClickTicks() override { return mDoubleClickTicks; }
  int GetMouseButtonCount() override { return mMouseButtons; }
  bool IsMiddleButtonEnabled() override { return mMiddleButtonEnabled; }
  bool PollHostEvent(HostEvent& outEvent) override;
  void WaitForHostEvent(uint32_t inMilliseconds) override;
  uint32_t GetHostTicks() override { return mHostTicks; }

  // The record of a live window, or null.
  Window* Find(HostWindowRef inWindow);
  Window* FindByID(uint32_t inID);
  size_t LiveWindowCount() const { return mWindows.size(); }
  // Queues an event for the next pump.
  void PushEvent(const HostEvent& inEvent) { mEvents.push_back(inEvent); }
  size_t PendingEventCount() const { return mEvents.size(); }

  RECT mDisplay{0, 0, 1024, 768};
  POINT mMouse{0, 0};
  uint32_t mDoubleClickTicks = 30;
  int mMouseButtons = 3;
  bool mMiddleButtonEnabled = true;
  bool mFailCreate = false;
  uint32_t mHostTicks = 0;
  // Called with the requested time when the layer waits for host events; tests advance their clock here.
  std::function<void(uint32_t)> mOnWait;
  std::vector<uint32_t> mWaits;

 private:
  std::map<uint32_t, std::unique_ptr<Window>> mWindows;
  std::deque<HostEvent> mEvents;
  uint32_t mNextID = 1;
  uint32_t mFocusID = 0;
};

}  // namespace Halvorn
