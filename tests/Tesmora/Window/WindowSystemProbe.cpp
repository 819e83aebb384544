/*
 * Asks the X server itself about the window behind an SDL window, or provokes an error from it;
 * off X11 both calls give up early.
 */
#include "WindowSystemProbe.h"

#include <SDL.h>
#include <SDL_syswm.h>

namespace WindowSystemProbe {

namespace {

Display* DisplayOf(SDL_Window* theWindow, Window& outWindow) {
  SDL_SysWMinfo anInfo;
  // SDL compares this version with its own, so it must be set before the query.
  SDL_VERSION(&anInfo.version);
  if (theWindow == nullptr || !SDL_GetWindowWMInfo(theWindow, &anInfo) || anInfo.subsystem != SDL_SYSWM_X11)
    return nullptr;
  outWindow = anInfo.info.x11.window;
  return anInfo.info.x11.display;
}

}  // namespace

bool Geometry(SDL_Window* theWindow, int& outX, int& outY, int& outWidth, int& outHeight) {
  Window aWindow = 0;
  Display* aDisplay = DisplayOf(theWindow, aWindow);
  if (aDisplay == nullptr) return false;
  XSync(aDisplay, False);
  XWindowAttributes anAttributes{};
  if (XGetWindowAttributes(aDisplay, aWindow, &anAttributes) == 0) return false;
  Window aChild = 0;
  // The attributes give a place relative to the parent, which may be a window manager's frame;
  // translating the corner to the root gives screen coordinates.
  XTranslateCoordinates(aDisplay, aWindow, anAttributes.root, 0, 0, &outX, &outY, &aChild);
  outWidth = anAttributes.width;
  outHeight = anAttributes.height;
  return true;
}

void MakeARefusedRequest(SDL_Window* theWindow) {
  Window aWindow = 0;
  Display* aDisplay = DisplayOf(theWindow, aWindow);
  if (aDisplay == nullptr) return;
  XMapWindow(aDisplay, aWindow + 0x7FFFF);
  XSync(aDisplay, False);
}

}  // namespace WindowSystemProbe
