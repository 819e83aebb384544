#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>
#include <SDL.h>
#include <SDL_syswm.h>

#include "Veltrix/WindowParts.h"

#include <cstring>

namespace Veltrix {

namespace {

bool HasWord(const char* theList, const char* theWord) {
  const size_t aLength = std::strlen(theWord);
  for (const char* p = theList; p != nullptr && (p = std::strstr(p, theWord)) != nullptr; p += aLength) {
    const bool isStart = p == theList || p[-1] == ' ';
    if (isStart && (p[aLength] == ' ' || p[aLength] == '\0')) return true;
  }
  return false;
}

// A renderer that draws in the program's own memory: its back buffer is plain memory the swap copies from,
// so it stays as drawn between presents and showing part of it is a copy of that part.
bool IsSoftwareRenderer() {
  const auto* aName = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  if (aName == nullptr) return false;
  return std::strstr(aName, "llvmpipe") != nullptr || std::strstr(aName, "softpipe") != nullptr ||
         std::strstr(aName, "swrast") != nullptr;
}

}  // namespace

bool WindowParts::Available(SDL_Window* theWindow) {
  SDL_SysWMinfo anInfo;
  SDL_VERSION(&anInfo.version);
  if (theWindow == nullptr || !SDL_GetWindowWMInfo(theWindow, &anInfo) || anInfo.subsystem != SDL_SYSWM_X11)
    return false;
  if (!mAsked) {
    mAsked = true;
    using QueryExtensions = const char* (*)(void*, int);
    auto aQuery = reinterpret_cast<QueryExtensions>(SDL_GL_GetProcAddress("glXQueryExtensionsString"));
    mCopy = reinterpret_cast<CopySubBuffer>(SDL_GL_GetProcAddress("glXCopySubBufferMESA"));
    mSupported = aQuery != nullptr && mCopy != nullptr && IsSoftwareRenderer() &&
                 HasWord(aQuery(anInfo.info.x11.display, DefaultScreen(anInfo.info.x11.display)),
                         "GLX_MESA_copy_sub_buffer");
  }
  mDisplay = anInfo.info.x11.display;
  mDrawable = anInfo.info.x11.window;
  return mSupported;
}

void WindowParts::Show(const std::vector<PixelRect>& theRects, int theHeight) {
  if (!mSupported || mDisplay == nullptr) return;
  // The window system's origin is the bottom row.
  for (const PixelRect& r : theRects)
    if (!r.Empty())
      mCopy(mDisplay, mDrawable, r.mLeft, theHeight - r.mBottom, r.mRight - r.mLeft, r.mBottom - r.mTop);
}

}  // namespace Veltrix
