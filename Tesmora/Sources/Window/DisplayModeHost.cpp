#include "Window/DisplayModeHost.h"

#include <SDL.h>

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
    return SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP) == 0 ? 0 : -1;
  }

  void LeaveFullScreen(HostWindowRef inWindow, const HostDisplayMode&) override {
    if (SDL_Window* window = HostSDLWindow(inWindow)) SDL_SetWindowFullscreen(window, 0);
  }

  void SetSystemUIHidden(bool) override {
    // A full-screen window already lies above the desktop's panels.
  }

  void SetBorderless(HostWindowRef inWindow, bool inBorderless) override {
    if (SDL_Window* window = HostSDLWindow(inWindow))
      SDL_SetWindowBordered(window, inBorderless ? SDL_FALSE : SDL_TRUE);
  }
};

IDisplayModeHost* sInstalled = nullptr;

}  // namespace

IDisplayModeHost& GetDisplayModeHost() {
  static SDLDisplayModeHost sSDLHost;
  return sInstalled ? *sInstalled : sSDLHost;
}

void SetDisplayModeHost(IDisplayModeHost* inHost) { sInstalled = inHost; }

}  // namespace Halvorn
