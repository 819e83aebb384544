// Shows parts of a window's back buffer without a swap, where the window system keeps that buffer as the
// window's own: a software renderer on X11 with the copy-sub-buffer extension. There a swap copies the whole
// window to the display every frame, and drawing the whole picture into the back buffer before it is another
// full pass, while a menu's frame changes a tenth of it.
#pragma once

#include "Veltrix/FrameRecord.h"

#include <vector>

struct SDL_Window;

namespace Veltrix {

class WindowParts {
 public:
  // Whether parts of theWindow can be shown; the renderer and the window system are asked once. Without it
  // the caller swaps as usual.
  bool Available(SDL_Window* theWindow);
  // Shows theRects (window pixels, top row 0) of the back buffer on the window; theHeight is the window's.
  void Show(const std::vector<PixelRect>& theRects, int theHeight);

 private:
  using CopySubBuffer = void (*)(void*, unsigned long, int, int, int, int);
  bool mAsked = false, mSupported = false;
  void* mDisplay = nullptr;  // the window's, looked up with every window: a window made anew has another
  unsigned long mDrawable = 0;
  CopySubBuffer mCopy = nullptr;
};

}  // namespace Veltrix
