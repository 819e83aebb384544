// Shows parts of a window's back buffer without a swap, where the window system keeps that buffer as the
// window's own: a software renderer on X11 with the copy-sub-buffer extension. There a swap copies the whole
// window to the display every frame, and drawing the whole picture into the back buffer before it is another
// full pass, while a menu's frame changes a tenth of it.
// That back buffer takes the window's size only at a swap, and the part copies are placed by its size: after
// the window changed size (a switch to or from full screen) it is swapped before parts are shown again.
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
  // The size theWindow has in the window system, which SDL may report ahead of: a full-screen request that
  // no window manager carries out leaves the window as it was. False where the window system cannot say.
  bool WindowSize(SDL_Window* theWindow, int& outWidth, int& outHeight);
  // Whether the back buffer the parts are copied from has the window's size (theWidth x theHeight): it took
  // the size at the last swap noted.
  bool InStep(int theWidth, int theHeight) const {
    return mSwappedWidth == theWidth && mSwappedHeight == theHeight;
  }
  // The window was swapped at theWidth x theHeight, its back buffer drawn after a swap at that size.
  void NoteSwapped(int theWidth, int theHeight) {
    mSwappedWidth = theWidth;
    mSwappedHeight = theHeight;
  }
  // Shows theRects (window pixels, top row 0) of the back buffer on the window; theHeight is the window's.
  // False when the window system refused them (its error is caught, never the program's end): the back
  // buffer no longer counts as in step, and the caller shows the whole picture with a swap.
  bool Show(const std::vector<PixelRect>& theRects, int theHeight);

 private:
  using CopySubBuffer = void (*)(void*, unsigned long, int, int, int, int);
  // Notes theWindow's X11 display and window; false for a window of another window system.
  bool LookUp(SDL_Window* theWindow);
  bool mAsked = false, mSupported = false;
  void* mDisplay = nullptr;  // the window's, looked up with every window: a window made anew has another
  unsigned long mDrawable = 0;
  CopySubBuffer mCopy = nullptr;
  int mSwappedWidth = -1, mSwappedHeight = -1;
};

}  // namespace Veltrix
