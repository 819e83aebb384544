#include "Window/DisplayModeHost.h"
#include "Window/X11WindowSystem.h"

#include <SDL.h>

#include <map>

namespace Halvorn {

namespace {

SDL_Window* HostSDLWindow(HostWindowRef inWindow) {
  if (!inWindow || !SDL_WasInit(SDL_INIT_VIDEO)) return nullptr;
  return SDL_GetWindowFromID(GetHostBackend().GetHostWindowID(inWindow));
}

class SDLDisplayModeHost final : public IDisplayModeHost {
 public:
  bool GetCurrentMode(HostDisplayMode& outMode) override {
    SDL_DisplayMode mode;
    if (!SDL_WasInit(SDL_INIT_VIDEO) || SDL_GetCurrentDisplayMode(0, &mode) != 0) return false;
    outMode = HostDisplayMode{mode.w, mode.h, static_cast<int32_t>(SDL_BITSPERPIXEL(mode.format)),
                              mode.refresh_rate};
    return true;
  }

  HostDisplayMode FindBestMode(int32_t inDepth, int32_t inWidth, int32_t inHeight) override {
    HostDisplayMode result{inWidth, inHeight, inDepth, 0};
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return result;
    SDL_DisplayMode wanted{};
    wanted.w = inWidth;
    wanted.h = inHeight;
    SDL_DisplayMode closest;
    if (SDL_GetClosestDisplayMode(0, &wanted, &closest))
      result = HostDisplayMode{closest.w, closest.h, static_cast<int32_t>(SDL_BITSPERPIXEL(closest.format)),
                               closest.refresh_rate};
    return result;
  }

  int32_t EnterFullScreen(HostWindowRef inWindow, const HostDisplayMode&) override {
    // The desktop's own resolution stays: modern desktops do not switch modes for a program.
    SDL_Window* window = HostSDLWindow(inWindow);
    if (!window) return 0;
    if (HasWindowManager(window))
      return SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP) == 0 ? 0 : -1;
    // No window manager would carry out SDL's request, which would yet report the display's size for the
    // window: the window covers the display as a plain window instead. Leaving puts it back in place.
    SDL_Rect display{};
    const int index = SDL_GetWindowDisplayIndex(window);
    if (SDL_GetDisplayBounds(index >= 0 ? index : 0, &display) != 0) return -1;
    if (mCovering.count(SDL_GetWindowID(window)) == 0) {
      SDL_Rect& windowed = mCovering[SDL_GetWindowID(window)];
      SDL_GetWindowPosition(window, &windowed.x, &windowed.y);
      SDL_GetWindowSize(window, &windowed.w, &windowed.h);
    }
    SDL_SetWindowPosition(window, display.x, display.y);
    SDL_SetWindowSize(window, display.w, display.h);
    SDL_RaiseWindow(window);
    return 0;
  }

  void LeaveFullScreen(HostWindowRef inWindow, const HostDisplayMode&) override {
    SDL_Window* window = HostSDLWindow(inWindow);
    if (!window) return;
    const auto covering = mCovering.find(SDL_GetWindowID(window));
    if (covering == mCovering.end()) {
      SDL_SetWindowFullscreen(window, 0);
      return;
    }
    const SDL_Rect windowed = covering->second;
    mCovering.erase(covering);
    SDL_SetWindowSize(window, windowed.w, windowed.h);
    SDL_SetWindowPosition(window, windowed.x, windowed.y);
  }

  void SetSystemUIHidden(bool) override {
    // A full-screen window already lies above the desktop's panels.
  }

  void SetBorderless(HostWindowRef inWindow, bool inBorderless) override {
    if (SDL_Window* window = HostSDLWindow(inWindow))
      SDL_SetWindowBordered(window, inBorderless ? SDL_FALSE : SDL_TRUE);
  }

 private:
  // Windows (by SDL's id, never reused) made to cover the display without SDL's full screen, with the
  // place each had before.
  std::map<Uint32, SDL_Rect> mCovering;
};

IDisplayModeHost* sInstalled = nullptr;

}  // namespace

IDisplayModeHost& GetDisplayModeHost() {
  static SDLDisplayModeHost sSDLHost;
  return sInstalled ? *sInstalled : sSDLHost;
}

void SetDisplayModeHost(IDisplayModeHost* inHost) { sInstalled = inHost; }

}  // namespace Halvorn
