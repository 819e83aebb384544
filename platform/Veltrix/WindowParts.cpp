// The device's own header comes before the window system's, whose short macros (None, Bool, Status) would
// clash with its names.
#include "Veltrix/D3DObjects.h"
#include "Veltrix/WindowParts.h"

#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>
#include <SDL.h>
#include <SDL_syswm.h>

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

// Set by the error handler that stands while parts are shown (main thread only, as every call of the
// window system here).
bool sRefused = false;
int NoteRefusal(Display*, XErrorEvent*) {
  sRefused = true;
  return 0;
}

}  // namespace

bool WindowParts::LookUp(SDL_Window* theWindow) {
  SDL_SysWMinfo anInfo;
  SDL_VERSION(&anInfo.version);
  if (theWindow == nullptr || !SDL_GetWindowWMInfo(theWindow, &anInfo) || anInfo.subsystem != SDL_SYSWM_X11)
    return false;
  if (mDisplay != anInfo.info.x11.display || mDrawable != anInfo.info.x11.window) NoteSwapped(-1, -1);
  mDisplay = anInfo.info.x11.display;
  mDrawable = anInfo.info.x11.window;
  return true;
}

bool WindowParts::Available(SDL_Window* theWindow) {
  if (!LookUp(theWindow)) return false;
  if (!mAsked) {
    mAsked = true;
    using QueryExtensions = const char* (*)(void*, int);
    auto aQuery = reinterpret_cast<QueryExtensions>(SDL_GL_GetProcAddress("glXQueryExtensionsString"));
    mCopy = reinterpret_cast<CopySubBuffer>(SDL_GL_GetProcAddress("glXCopySubBufferMESA"));
    auto* aDisplay = static_cast<Display*>(mDisplay);
    mSupported = aQuery != nullptr && mCopy != nullptr && IsSoftwareRenderer() &&
                 HasWord(aQuery(aDisplay, DefaultScreen(aDisplay)), "GLX_MESA_copy_sub_buffer");
  }
  return mSupported;
}

bool WindowParts::WindowSize(SDL_Window* theWindow, int& outWidth, int& outHeight) {
  if (!LookUp(theWindow)) return false;
  Window aRoot = 0;
  int aX = 0, aY = 0;
  unsigned aWidth = 0, aHeight = 0, aBorder = 0, aDepth = 0;
  if (XGetGeometry(static_cast<Display*>(mDisplay), mDrawable, &aRoot, &aX, &aY, &aWidth, &aHeight, &aBorder,
                   &aDepth) == 0)
    return false;
  outWidth = int(aWidth);
  outHeight = int(aHeight);
  return true;
}

bool WindowParts::Show(const std::vector<PixelRect>& theRects, int theHeight) {
  if (!mSupported || mDisplay == nullptr) return false;
  auto* aDisplay = static_cast<Display*>(mDisplay);
  // Tests place the parts off the back buffer, as a stale size would, to see the refusal caught.
  HRESULT anInjected = D3D_OK;
  const int aMisplaced = Hooks::Fail("CopySubBuffer", anInjected) ? theHeight : 0;
  // What the window system refuses is noted, not left to the default handler, which ends the program.
  sRefused = false;
  auto* aPrevious = XSetErrorHandler(&NoteRefusal);
  // The window system's origin is the bottom row.
  for (const PixelRect& r : theRects)
    if (!r.Empty())
      mCopy(mDisplay, mDrawable, r.mLeft, theHeight - r.mBottom + aMisplaced, r.mRight - r.mLeft,
            r.mBottom - r.mTop);
  XSync(aDisplay, False);
  XSetErrorHandler(aPrevious);
  if (sRefused) NoteSwapped(-1, -1);
  return !sRefused;
}

}  // namespace Veltrix
