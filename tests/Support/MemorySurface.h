// A display surface held in memory, for the surface-bound image's tests and benchmarks: any bit count and
// masks, rows padded past the image's width, guard bytes around the pixels that no drawing may touch,
// counted locks and unlocks, a lock that can be refused, and a log of the calls with the arguments of every
// surface-to-surface copy (which copies nothing). Reading the bits back decodes the pixels to opaque 32-bit
// ARGB, or fails when refused.
#pragma once

#include "FaynAppFramework/Blitters/DDImage.h"
#include "FaynAppFramework/Renderer/IDXSurface.h"
#include "Veltrix/DirectDraw.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

namespace TestSupport {

class MemorySurface : public Fayn::IDXSurface {
 public:
  struct Layout {
    int mBitCount;
    uint32_t mRed;
    uint32_t mGreen;
    uint32_t mBlue;
  };
  static constexpr Layout kX8R8G8B8{32, 0xFF0000, 0xFF00, 0xFF};
  static constexpr Layout kR5G6B5{16, 0xF800, 0x07E0, 0x001F};
  static constexpr Layout kX1R5G5B5{16, 0x7C00, 0x03E0, 0x001F};
  static constexpr Layout kR8G8B8{24, 0xFF0000, 0xFF00, 0xFF};
  // Layouts no fixed loop is compiled for: they take the loops that read the masks.
  static constexpr Layout kX4R4G4B4{16, 0xF00, 0xF0, 0xF};
  static constexpr Layout kX8B8G8R8{32, 0xFF, 0xFF00, 0xFF0000};
  // What every unwritten guard byte holds.
  static constexpr uint8_t kGuardByte = 0xA5;
  static constexpr size_t kGuardBytes = 64;

  // thePadding: pixels of each row past the width, inside the pitch.
  MemorySurface(int theWidth, int theHeight, const Layout& theLayout, int thePadding = 0)
      : mWidth(theWidth),
        mHeight(theHeight),
        mLayout(theLayout),
        mPitch((theWidth + thePadding) * theLayout.mBitCount / 8),
        mMemory(kGuardBytes * 2 + size_t(mPitch) * size_t(theHeight), kGuardByte) {
    std::fill(Bytes(), Bytes() + size_t(mPitch) * size_t(mHeight), uint8_t(0));
  }

  int GetVersion() override { return 7; }
  HRESULT Lock(void* theDescription) override {
    Log("Lock");
    if (mRefuseLock) return HRESULT(0x80004005);
    auto* aDesc = static_cast<DDSURFACEDESC2*>(theDescription);
    aDesc->dwWidth = DWORD(mWidth);
    aDesc->dwHeight = DWORD(mHeight);
    aDesc->lPitch = LONG(mPitch);
    aDesc->lpSurface = Bytes();
    aDesc->ddpfPixelFormat.dwRGBBitCount = DWORD(mLayout.mBitCount);
    aDesc->ddpfPixelFormat.dwRBitMask = mLayout.mRed;
    aDesc->ddpfPixelFormat.dwGBitMask = mLayout.mGreen;
    aDesc->ddpfPixelFormat.dwBBitMask = mLayout.mBlue;
    ++mLocks;
    return 0;
  }
  HRESULT Unlock(void*) override {
    Log("Unlock");
    return ++mUnlocks, 0;
  }
  bool GenerateDDSurface(Fayn::DDImage*) override { return true; }
  bool HasSurface() override { return true; }
  IUnknown* GetSurfacePtr() override { return nullptr; }
  ULONG AddRef() override { return 1; }
  void Release() override {}
  uint32_t* GetBits(Fayn::DDImage*) override {
    if (mRefuseReadBack) return nullptr;
    auto* aBits = new uint32_t[size_t(mWidth) * mHeight + 1];
    for (int y = 0; y < mHeight; ++y)
      for (int x = 0; x < mWidth; ++x) aBits[size_t(y) * mWidth + x] = ToArgb(Pixel(x, y));
    aBits[size_t(mWidth) * mHeight] = 0x4BEEFADE;
    return aBits;
  }
  HDC GetDC() override { return nullptr; }
  int ReleaseDC(HDC) override { return 1; }
  void SetSurface(void*) override {}
  void GetDimensions(int* theWidth, int* theHeight) override {
    *theWidth = mWidth;
    *theHeight = mHeight;
  }
  HRESULT Blt(RECT* theDestRect, void* theSource, RECT* theSrcRect, unsigned long theFlags,
              DDBLTFX* theEffects) override {
    Log("Blt");
    BltCall aCall{};
    if (theDestRect != nullptr) aCall.mDest = *theDestRect;
    aCall.mSource = theSource;
    if (theSrcRect != nullptr) aCall.mSrc = *theSrcRect;
    aCall.mFlags = theFlags;
    if (theEffects != nullptr) aCall.mEffects = *theEffects;
    mBlts.push_back(aCall);
    return 0;
  }

  uint8_t* Bytes() { return mMemory.data() + kGuardBytes; }
  const uint8_t* Bytes() const { return mMemory.data() + kGuardBytes; }
  int Pitch() const { return mPitch; }

  // The raw pixel value (16, 24 or 32 bits).
  uint32_t Pixel(int x, int y) const {
    const uint8_t* aPixel = Bytes() + size_t(y) * mPitch + size_t(x) * (mLayout.mBitCount / 8);
    uint32_t aValue = 0;
    std::memcpy(&aValue, aPixel, size_t(mLayout.mBitCount / 8));
    return aValue;
  }
  void SetPixel(int x, int y, uint32_t theValue) {
    std::memcpy(Bytes() + size_t(y) * mPitch + size_t(x) * (mLayout.mBitCount / 8), &theValue,
                size_t(mLayout.mBitCount / 8));
  }
  // Every pixel (padding included) set to the raw value.
  void Fill(uint32_t theValue) {
    for (int y = 0; y < mHeight; ++y)
      for (int x = 0; x < mPitch / (mLayout.mBitCount / 8); ++x) SetPixel(x, y, theValue);
  }
  // A pixel's channels as the raw values under their masks (a 5-bit channel reads 0 to 31).
  struct Channels {
    uint32_t r;
    uint32_t g;
    uint32_t b;
    bool operator==(const Channels&) const = default;
    friend std::ostream& operator<<(std::ostream& theStream, const Channels& c) {
      return theStream << "(" << c.r << ", " << c.g << ", " << c.b << ")";
    }
  };
  Channels ChannelsAt(int x, int y) const {
    const uint32_t aPixel = Pixel(x, y);
    auto aRead = [aPixel](uint32_t theMask) {
      return theMask == 0 ? 0u : (aPixel & theMask) >> __builtin_ctz(theMask);
    };
    return {aRead(mLayout.mRed), aRead(mLayout.mGreen), aRead(mLayout.mBlue)};
  }
  // A 0xRRGGBB colour in this layout, each channel's top bits kept.
  uint32_t FromRgb(uint32_t theRgb) const {
    auto aPlace = [](uint32_t v, uint32_t theMask) {
      if (theMask == 0) return 0u;
      const int aShift = __builtin_ctz(theMask), aWidth = 32 - __builtin_clz(theMask) - aShift;
      return ((aWidth >= 8 ? v << (aWidth - 8) : v >> (8 - aWidth)) << aShift) & theMask;
    };
    return aPlace((theRgb >> 16) & 0xFF, mLayout.mRed) | aPlace((theRgb >> 8) & 0xFF, mLayout.mGreen) |
           aPlace(theRgb & 0xFF, mLayout.mBlue);
  }
  // A raw pixel as opaque ARGB, each channel's bits moved to the top of its byte.
  uint32_t ToArgb(uint32_t thePixel) const {
    auto aRead = [thePixel](uint32_t theMask) {
      if (theMask == 0) return 0u;
      const int aShift = __builtin_ctz(theMask), aWidth = 32 - __builtin_clz(theMask) - aShift;
      const uint32_t v = (thePixel & theMask) >> aShift;
      return (aWidth >= 8 ? v >> (aWidth - 8) : v << (8 - aWidth)) & 0xFF;
    };
    return 0xFF000000u | (aRead(mLayout.mRed) << 16) | (aRead(mLayout.mGreen) << 8) | aRead(mLayout.mBlue);
  }
  // The bytes before the first pixel and after the last row are as they were made.
  bool GuardsIntact() const {
    auto anIsGuard = [](uint8_t b) { return b == kGuardByte; };
    return std::all_of(mMemory.begin(), mMemory.begin() + kGuardBytes, anIsGuard) &&
           std::all_of(mMemory.end() - kGuardBytes, mMemory.end(), anIsGuard);
  }

  int mWidth;
  int mHeight;
  Layout mLayout;
  int mPitch;
  std::vector<uint8_t> mMemory;
  bool mRefuseLock = false;
  bool mRefuseReadBack = false;
  int mLocks = 0;
  int mUnlocks = 0;
  // "Lock", "Unlock" and "Blt" in the order they came, unless switched off (benchmarks lock millions of
  // times).
  std::vector<std::string> mCalls;
  bool mLogCalls = true;
  void Log(const char* theCall) {
    if (mLogCalls) mCalls.push_back(theCall);
  }
  struct BltCall {
    RECT mDest;
    void* mSource;
    RECT mSrc;
    unsigned long mFlags;
    DDBLTFX mEffects;
  };
  std::vector<BltCall> mBlts;
};

}  // namespace TestSupport
