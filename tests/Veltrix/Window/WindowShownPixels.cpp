/*
 * Reads a window's pixels and size from the X server itself, through the native handles SDL hands
 * out, so the answer does not depend on the size SDL reports.
 */
#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xutil.h>

#include "WindowShownPixels.h"

namespace WindowTest {

std::vector<uint32_t> ShownPixels(SDL_Window* theWindow, int theWidth, int theHeight) {
  std::vector<uint32_t> aPixels;
  SDL_SysWMinfo anInfo;
  // SDL_GetWindowWMInfo checks this version, so it must be filled in first.
  SDL_VERSION(&anInfo.version);
  if (theWindow == nullptr || !SDL_GetWindowWMInfo(theWindow, &anInfo) || anInfo.subsystem != SDL_SYSWM_X11)
    return aPixels;
  // Requests still queued on this connection are carried out before the pixels are read.
  XSync(anInfo.info.x11.display, False);
  XImage* anImage = XGetImage(anInfo.info.x11.display, anInfo.info.x11.window, 0, 0, unsigned(theWidth),
                              unsigned(theHeight), AllPlanes, ZPixmap);
  if (anImage == nullptr) return aPixels;
  for (int y = 0; y < theHeight; ++y)
    for (int x = 0; x < theWidth; ++x) aPixels.push_back(uint32_t(XGetPixel(anImage, x, y)) & 0xFFFFFFu);
  XDestroyImage(anImage);
  return aPixels;
}

bool ShownSize(SDL_Window* theWindow, int& outWidth, int& outHeight) {
  SDL_SysWMinfo anInfo;
  SDL_VERSION(&anInfo.version);
  if (theWindow == nullptr || !SDL_GetWindowWMInfo(theWindow, &anInfo) || anInfo.subsystem != SDL_SYSWM_X11)
    return false;
  XWindowAttributes anAttributes{};
  // Zero means the query failed; the out parameters then keep their old values.
  if (XGetWindowAttributes(anInfo.info.x11.display, anInfo.info.x11.window, &anAttributes) == 0) return false;
  outWidth = anAttributes.width;
  outHeight = anAttributes.height;
  return true;
}

}  // namespace WindowTest
