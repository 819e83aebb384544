// The host backend over SDL2. The video subsystem starts on the first call that needs it; the X11
// driver is preferred (global coordinates and window positioning) unless SDL_VIDEODRIVER names another.
// Every call must come from the host thread.
#pragma once

#include <set>

#include "Window/HostBackend.h"

struct SDL_Window;
union SDL_Event;

namespace Halvorn {

class SDLHostBackend final : public IHostBackend {
 public:
  SDLHostBackend() = default;
  ~SDLHostBackend() override;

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
  RECT GetMainDisplayBounds() override;
  bool GetGlobalMousePosition(POINT& outPoint) override;
  bool SetGlobalMousePosition(const POINT& inPoint) override;
  uint32_t GetDoubleClickTicks() override;
  int GetMouseButtonCount() override;
  bool IsMiddleButtonEnabled() override;
  bool PollHostEvent(HostEvent& outEvent) override;
  void WaitForHostEvent(uint32_t inMilliseconds) override;
  uint32_t GetHostTicks() override;

  // True when the video subsystem runs (started now when it did not yet).
  bool StartVideo();
  // The SDL window of a live host window, or null.
  SDL_Window* GetSDLWindow(HostWindowRef inWindow) const { return Live(inWindow); }

 private:
  SDL_Window* Live(HostWindowRef inWindow) const;
  // Keeps the pointer's place from a mouse event over one of the windows; forgets it when the pointer leaves.
  void NotePointer(const SDL_Event& inEvent);

  bool mVideoTried = false;
  bool mVideoStarted = false;
  std::set<SDL_Window*> mWindows;
  // Where the last pointer motion over one of the windows put the pointer, on the screen; kept until the
  // pointer leaves that window.
  bool mHasPointer = false;
  int mPointerX = 0;
  int mPointerY = 0;
};

}  // namespace Halvorn
