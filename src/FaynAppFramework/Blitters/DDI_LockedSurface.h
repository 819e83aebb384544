// What every surface routine of the surface-bound image reads of its locked surface, once per call, the
// pixel layouts its loops are compiled for, and the frame they all share: lock, pick the loop by layout,
// unlock. Included only by the surface-bound image's own sources.
#pragma once

#include "FaynAppFramework/Blitters/DDImage.h"
#include "FaynAppFramework/Foundation/Color.h"
#include "FaynAppFramework/Foundation/Rect.h"
#include "Veltrix/DirectDraw.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace Fayn::DDI {

// One colour channel of a surface layout: its mask, the position of the mask's lowest bit and the number of
// bits from there to its highest.
struct Channel {
  uint32_t mMask = 0;
  uint32_t mShift = 0;
  uint32_t mWidth = 0;
};

constexpr Channel DescribeChannel(uint32_t theMask) {
  Channel aChannel;
  aChannel.mMask = theMask;
  if (theMask == 0) return aChannel;
  while (((theMask >> aChannel.mShift) & 1u) == 0) ++aChannel.mShift;
  uint32_t aTop = 31;
  while (((theMask >> aTop) & 1u) == 0) --aTop;
  aChannel.mWidth = aTop - aChannel.mShift + 1;
  return aChannel;
}

// The locked surface as the loops use it. The width is at most one row of the pitch, so that no pixel of
// one row is reached through the next; a surface the loops cannot address has width or height 0.
struct LockedSurface {
  uint8_t* mBits = nullptr;
  uint32_t mBitCount = 0;
  // Pixels per row of memory (the pitch divided by the pixel size).
  int32_t mRowPixels = 0;
  int32_t mWidth = 0;
  int32_t mHeight = 0;
  Channel mRed;
  Channel mGreen;
  Channel mBlue;

  bool IsEmpty() const { return mWidth <= 0 || mHeight <= 0; }
  template <typename Pixel>
  Pixel* Row(int32_t theY) const {
    return reinterpret_cast<Pixel*>(mBits) + int64_t(theY) * mRowPixels;
  }
};

inline LockedSurface ReadLockedSurface(const DDSURFACEDESC2& theDesc) {
  LockedSurface aSurface;
  const DDPIXELFORMAT& aFormat = theDesc.ddpfPixelFormat;
  aSurface.mBits = static_cast<uint8_t*>(theDesc.lpSurface);
  aSurface.mBitCount = aFormat.dwRGBBitCount;
  aSurface.mRed = DescribeChannel(aFormat.dwRBitMask);
  aSurface.mGreen = DescribeChannel(aFormat.dwGBitMask);
  aSurface.mBlue = DescribeChannel(aFormat.dwBBitMask);
  const int32_t aPixelBytes = aSurface.mBitCount == 32 ? 4 : aSurface.mBitCount == 16 ? 2 : 0;
  if (aSurface.mBits == nullptr || aPixelBytes == 0 || theDesc.lPitch <= 0) return aSurface;
  aSurface.mRowPixels = theDesc.lPitch / aPixelBytes;
  aSurface.mWidth = int32_t(std::min<int64_t>(theDesc.dwWidth, aSurface.mRowPixels));
  aSurface.mHeight = int32_t(std::min<DWORD>(theDesc.dwHeight, 0x7FFFFFFF));
  return aSurface;
}

// A layout whose masks are known when the loop is compiled: the channel arithmetic folds into constants.
template <typename PixelType, uint32_t theRed, uint32_t theGreen, uint32_t theBlue>
struct FixedLayout {
  using Pixel = PixelType;
  static constexpr Channel kRed = DescribeChannel(theRed);
  static constexpr Channel kGreen = DescribeChannel(theGreen);
  static constexpr Channel kBlue = DescribeChannel(theBlue);
  constexpr const Channel& Red() const { return kRed; }
  constexpr const Channel& Green() const { return kGreen; }
  constexpr const Channel& Blue() const { return kBlue; }
};

// Any other 16- or 32-bit layout, its masks read from the surface.
template <typename PixelType>
struct SurfaceLayout {
  using Pixel = PixelType;
  Channel mRed;
  Channel mGreen;
  Channel mBlue;
  const Channel& Red() const { return mRed; }
  const Channel& Green() const { return mGreen; }
  const Channel& Blue() const { return mBlue; }
};

using X8R8G8B8 = FixedLayout<uint32_t, 0xFF0000, 0xFF00, 0xFF>;
using R5G6B5 = FixedLayout<uint16_t, 0xF800, 0x07E0, 0x001F>;
using X1R5G5B5 = FixedLayout<uint16_t, 0x7C00, 0x03E0, 0x001F>;

template <typename Layout>
constexpr bool kIs16Bit = sizeof(typename Layout::Pixel) == 2;

// Calls theDraw with the surface's layout: the three common ones compiled with their masks, any other 16- or
// 32-bit one with the surface's masks. Other bit counts draw nothing.
template <typename Draw>
void WithLayout(const LockedSurface& theSurface, Draw&& theDraw) {
  const uint32_t r = theSurface.mRed.mMask, g = theSurface.mGreen.mMask, b = theSurface.mBlue.mMask;
  if (theSurface.mBitCount == 32) {
    if (r == 0xFF0000 && g == 0xFF00 && b == 0xFF)
      theDraw(X8R8G8B8{});
    else
      theDraw(SurfaceLayout<uint32_t>{theSurface.mRed, theSurface.mGreen, theSurface.mBlue});
  } else if (theSurface.mBitCount == 16) {
    if (r == 0xF800 && g == 0x07E0 && b == 0x001F)
      theDraw(R5G6B5{});
    else if (r == 0x7C00 && g == 0x03E0 && b == 0x001F)
      theDraw(X1R5G5B5{});
    else
      theDraw(SurfaceLayout<uint16_t>{theSurface.mRed, theSurface.mGreen, theSurface.mBlue});
  }
}

// The frame of every surface routine: nothing with the no-lock flag or a refused lock; otherwise theDraw
// gets the locked surface (unless it has no addressable pixel) and the lock is released. True when the
// surface was locked.
template <typename Draw>
bool DrawLocked(DDImage& theImage, Draw&& theDraw) {
  if (theImage.mNoLock || !theImage.LockSurface()) return false;
  const LockedSurface aSurface = ReadLockedSurface(theImage.mLockedSurfaceDesc);
  if (!aSurface.IsEmpty()) theDraw(aSurface);
  theImage.UnlockSurface();
  return true;
}

// A colour's components taken into 0-255, so that a caller's stray value cannot reach past a channel.
struct Rgba {
  uint32_t r;
  uint32_t g;
  uint32_t b;
  uint32_t a;
};

inline Rgba ComponentsOf(const Color& theColor) {
  auto aClamp = [](int32_t v) { return uint32_t(std::clamp<int32_t>(v, 0, 255)); };
  return {aClamp(theColor.mRed), aClamp(theColor.mGreen), aClamp(theColor.mBlue), aClamp(theColor.mAlpha)};
}

// A pixel rectangle of the surface, right and bottom edges excluded.
struct PixelBox {
  int32_t mLeft = 0;
  int32_t mTop = 0;
  int32_t mRight = 0;
  int32_t mBottom = 0;
  bool IsEmpty() const { return mRight <= mLeft || mBottom <= mTop; }
};

// The part of the rectangle inside the surface: the routines trust no caller to have clipped.
inline PixelBox ClampToSurface(const TRect<int>& theRect, const LockedSurface& theSurface) {
  PixelBox aBox;
  aBox.mLeft = std::max(theRect.mX, 0);
  aBox.mTop = std::max(theRect.mY, 0);
  aBox.mRight = int32_t(std::min<int64_t>(int64_t(theRect.mX) + theRect.mWidth, theSurface.mWidth));
  aBox.mBottom = int32_t(std::min<int64_t>(int64_t(theRect.mY) + theRect.mHeight, theSurface.mHeight));
  return aBox;
}

// A line end moved onto the surface's pixels: below 0 (or not a number) to 0, at or past the edge to the
// last pixel; a coordinate already inside keeps its fraction.
inline double ClampCoordinate(double theValue, int32_t theSize) {
  if (!(theValue >= 0.0)) return 0.0;
  if (theValue >= double(theSize)) return double(theSize - 1);
  return theValue;
}

// Truncation toward zero of a coordinate that may be anything, held well inside the int range so that sums
// and differences of two of them still fit.
inline int32_t TruncCoordinate(double theValue) {
  constexpr double kLimit = double(1 << 29);
  if (!(theValue == theValue)) return 0;
  return int32_t(std::clamp(theValue, -kLimit, kLimit));
}

}  // namespace Fayn::DDI
