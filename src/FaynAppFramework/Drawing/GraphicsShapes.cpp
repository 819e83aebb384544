// Rectangles, lines and text of the drawing context: translated and clipped here, drawn by the device.
#include "FaynAppFramework/Drawing/Font.h"
#include "FaynAppFramework/Drawing/Graphics.h"
#include "FaynAppFramework/Renderer/RenderDevice.h"

#include <utility>

namespace Fayn {

// Zero alpha returns before the device is touched, whatever the draw mode. The rectangle moves to
// destination coordinates first because mClipRect is kept in them.
void Graphics::WinFillRect(int theX, int theY, int theWidth, int theHeight) {
  if (mColor.mAlpha == 0) return;
  const TRect<int> aRect = TRect<int>(DestX(theX), DestY(theY), theWidth, theHeight).Intersection(mClipRect);
  SetAsCurrentContext();
  mRenderDevice->WinFillRect(aRect, mColor, mDrawMode);
}

void Graphics::WinFillRect(const TRect<int>& theRect) {
  WinFillRect(theRect.mX, theRect.mY, theRect.mWidth, theRect.mHeight);
}

// The outline spans theWidth + 1 by theHeight + 1 pixels: a 10 by 5 rectangle at 0, 0 has its
// right column at x 10 and its bottom row at y 5. The device draws it whole only if all of that
// lies inside the clip; otherwise four strips are filled and clipped one by one.
void Graphics::DrawRect(int theX, int theY, int theWidth, int theHeight) {
  if (mColor.mAlpha == 0) return;
  const int aDestX = DestX(theX);
  const int aDestY = DestY(theY);
  const TRect<int>& c = mClipRect;
  if (aDestX >= c.mX && aDestY >= c.mY && aDestX + theWidth + 1 <= c.mX + c.mWidth &&
      aDestY + theHeight + 1 <= c.mY + c.mHeight) {
    SetAsCurrentContext();
    mRenderDevice->DrawRect(TRect<int>(aDestX, aDestY, theWidth, theHeight), mColor, mDrawMode);
    return;
  }
  // The strips take the untranslated position, since WinFillRect translates again. The corners
  // belong to the horizontal strips, so the columns start one row down and are theHeight - 1 tall,
  // which keeps a translucent colour from blending twice there.
  WinFillRect(theX, theY, theWidth + 1, 1);
  WinFillRect(theX, theY + theHeight, theWidth + 1, 1);
  WinFillRect(theX, theY + 1, 1, theHeight - 1);
  WinFillRect(theX + theWidth, theY + 1, 1, theHeight - 1);
}

void Graphics::DrawRect(const TRect<int>& theRect) {
  DrawRect(theRect.mX, theRect.mY, theRect.mWidth, theRect.mHeight);
}

// There is no alpha test here, unlike the fills, because clearing does not use the current colour.
void Graphics::ClearRect(int theX, int theY, int theWidth, int theHeight) {
  const TRect<int> aRect = TRect<int>(DestX(theX), DestY(theY), theWidth, theHeight).Intersection(mClipRect);
  SetAsCurrentContext();
  mRenderDevice->ClearRect(aRect);
}

void Graphics::ClearRect(const TRect<int>& theRect) {
  ClearRect(theRect.mX, theRect.mY, theRect.mWidth, theRect.mHeight);
}

// Cuts a line in destination coordinates to the clip, whose last column and row are cx + cw - 1
// and cy + ch - 1. Returns false with the arguments untouched when nothing remains. On success the
// ends may come back exchanged, ordered by rising y.
bool Graphics::DrawLineClipHelper(double* theStartX, double* theStartY, double* theEndX, double* theEndY) {
  double x0 = *theStartX, y0 = *theStartY, x1 = *theEndX, y1 = *theEndY;
  const double cx = mClipRect.mX, cy = mClipRect.mY, cw = mClipRect.mWidth, ch = mClipRect.mHeight;
  // Each cut divides only by a span the tests above have proven positive.
  if (x0 > x1) {
    std::swap(x0, x1);
    std::swap(y0, y1);
  }
  if (cx > x0) {
    if (cx > x1) return false;
    // With the clip's left at 0, a line from -10, 0 to 10, 20 gets y0 = 0 + 10 * 20 / 20 = 10 and
    // so starts at 0, 10. y must move before x0 is overwritten, as the slope still needs the old
    // x0.
    y0 += (cx - x0) * (y1 - y0) / (x1 - x0);
    x0 = cx;
  }
  if (x1 >= cx + cw) {
    if (x0 >= cx + cw) return false;
    y1 += (cx + cw - 1 - x1) * (y1 - y0) / (x1 - x0);
    x1 = cx + cw - 1;
  }
  // Reordering by y carries x along, so x1 - x0 may now be negative; the cuts below work with
  // either sign.
  if (y0 > y1) {
    std::swap(x0, x1);
    std::swap(y0, y1);
  }
  if (cy > y0) {
    if (cy > y1) return false;
    x0 += (cy - y0) * (x1 - x0) / (y1 - y0);
    y0 = cy;
  }
  if (y1 >= cy + ch) {
    if (y0 >= cy + ch) return false;
    x1 += (cy + ch - 1 - y1) * (x1 - x0) / (y1 - y0);
    y1 = cy + ch - 1;
  }
  *theStartX = x0;
  *theStartY = y0;
  *theEndX = x1;
  *theEndY = y1;
  return true;
}

// The translation stays fractional here rather than being cut to whole pixels. DrawLineAA differs
// only in the last argument to the device.
void Graphics::DrawLine(int theStartX, int theStartY, int theEndX, int theEndY) {
  double x0 = mTranslateX + float(theStartX), y0 = mTranslateY + float(theStartY);
  double x1 = mTranslateX + float(theEndX), y1 = mTranslateY + float(theEndY);
  if (!DrawLineClipHelper(&x0, &y0, &x1, &y1)) return;
  SetAsCurrentContext();
  mRenderDevice->DrawLine(x0, y0, x1, y1, mColor, mDrawMode, false);
}

void Graphics::DrawLineAA(int theStartX, int theStartY, int theEndX, int theEndY) {
  double x0 = mTranslateX + float(theStartX), y0 = mTranslateY + float(theStartY);
  double x1 = mTranslateX + float(theEndX), y1 = mTranslateY + float(theEndY);
  if (!DrawLineClipHelper(&x0, &y0, &x1, &y1)) return;
  SetAsCurrentContext();
  mRenderDevice->DrawLine(x0, y0, x1, y1, mColor, mDrawMode, true);
}

// The position is passed on untranslated together with this context, while the clip is already in
// destination coordinates.
void Graphics::DrawString(const FaynString& theString, int theX, int theY) {
  if (mFont != nullptr) mFont->DrawString(this, theX, theY, theString, mColor, mClipRect);
}

int Graphics::StringWidth(const FaynString& theString) {
  // Callers always set a font; without one nothing has a width.
  return mFont != nullptr ? mFont->StringWidth(theString) : 0;
}

}  // namespace Fayn
