// An axis-aligned rectangle by corner and size, covering [x, x + width) by [y, y + height).
#pragma once

#include "System/Win32Types.h"

namespace Fayn {

template <typename T>
class TRect {
 public:
  T mX;
  T mY;
  T mWidth;
  T mHeight;

  TRect() : mX(0), mY(0), mWidth(0), mHeight(0) {}
  TRect(T x, T y, T width, T height) : mX(x), mY(y), mWidth(width), mHeight(height) {}
  TRect(const TRect& r) = default;
  TRect& operator=(const TRect& r) = default;
  explicit TRect(const RECT& r)
      : mX(static_cast<T>(r.left)),
        mY(static_cast<T>(r.top)),
        mWidth(static_cast<T>(r.right - r.left)),
        mHeight(static_cast<T>(r.bottom - r.top)) {}

  bool Contains(T x, T y) const { return x >= mX && x < mX + mWidth && y >= mY && y < mY + mHeight; }

  // Rectangles that only share an edge do not intersect.
  bool Intersects(const TRect& r) const {
    return mX < r.mX + r.mWidth && mY < r.mY + r.mHeight && r.mX < mX + mWidth && r.mY < mY + mHeight;
  }

  // Touching rectangles give an empty rectangle on the shared edge; disjoint ones give (0, 0, 0, 0).
  TRect Intersection(const TRect& r) const {
    T left = mX > r.mX ? mX : r.mX;
    T right = (mX + mWidth) < (r.mX + r.mWidth) ? (mX + mWidth) : (r.mX + r.mWidth);
    T top = mY > r.mY ? mY : r.mY;
    T bottom = (mY + mHeight) < (r.mY + r.mHeight) ? (mY + mHeight) : (r.mY + r.mHeight);
    if (right - left >= 0 && bottom - top >= 0) return TRect(left, top, right - left, bottom - top);
    return TRect();
  }

  TRect Inflate(T dx, T dy) {
    mX -= dx;
    mWidth += 2 * dx;
    mY -= dy;
    mHeight += 2 * dy;
    return *this;
  }

  TRect& Offset(T dx, T dy) {
    mX += dx;
    mY += dy;
    return *this;
  }

  bool operator==(const TRect& r) const {
    return mX == r.mX && mY == r.mY && mWidth == r.mWidth && mHeight == r.mHeight;
  }
  bool operator!=(const TRect& r) const { return !(*this == r); }

  // The far edges are summed before truncation, so (0.5, 0.5, 1.7, 1.7) covers up to 2, not 1.
  RECT ToRECT() const {
    RECT r;
    r.left = static_cast<LONG>(mX);
    r.top = static_cast<LONG>(mY);
    r.right = static_cast<LONG>(mX + mWidth);
    r.bottom = static_cast<LONG>(mY + mHeight);
    return r;
  }
};

using Rect = TRect<int>;
using FRect = TRect<double>;

}  // namespace Fayn
