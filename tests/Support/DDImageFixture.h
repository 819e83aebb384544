// A fixture for the surface-bound image: an application with a display that is not in 3D mode (so opaque
// images draw into their surfaces), images bound to a surface held in memory, and blit sources that count
// how often their derived data is built.
#pragma once

#include "FaynAppFramework/Blitters/DDImage.h"
#include "FaynAppFramework/Shell/DDInterface.h"
#include "FaynAppFramework/Shell/FaynAppBase.h"
#include "FaynAppFramework/Images/MemoryImage.h"
#include "FaynAppFramework/Images/NativeDisplay.h"
#include "Support/MemorySurface.h"
#include "Support/ScopedEnv.h"
#include "Support/ScopedTempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

namespace TestSupport {

// A blit source (a memory image, or a surface-bound one) that counts the builds of its native and
// run-length data, as opposed to fetches of the cached data.
template <typename Base>
class CountingSource : public Base {
 public:
  using Base::Base;

  uint32_t* GetNativeAlphaData(Fayn::NativeDisplay* theDisplay) override {
    const bool isCached = this->mNativeAlphaData != nullptr && this->mNativeAlphaDisplay == theDisplay;
    uint32_t* aData = Base::GetNativeAlphaData(theDisplay);
    if (aData != nullptr && !isCached) ++mNativeBuilds;
    return aData;
  }
  uint8_t* GetRLAlphaData() override {
    const bool isCached = this->mRLAlphaData != nullptr;
    uint8_t* aData = Base::GetRLAlphaData();
    if (aData != nullptr && !isCached) ++mRLAlphaBuilds;
    return aData;
  }
  uint8_t* GetRLAdditiveData(Fayn::NativeDisplay* theDisplay) override {
    const bool isCached = this->mRLAdditiveData != nullptr;
    uint8_t* aData = Base::GetRLAdditiveData(theDisplay);
    if (aData != nullptr && !isCached) ++mRLAdditiveBuilds;
    return aData;
  }

  int mNativeBuilds = 0;
  int mRLAlphaBuilds = 0;
  int mRLAdditiveBuilds = 0;
};

// The surface layouts the tests draw into, by short name.
inline constexpr MemorySurface::Layout k565 = MemorySurface::kR5G6B5;
inline constexpr MemorySurface::Layout k555 = MemorySurface::kX1R5G5B5;
inline constexpr MemorySurface::Layout k444 = MemorySurface::kX4R4G4B4;
inline constexpr MemorySurface::Layout k888 = MemorySurface::kX8R8G8B8;
inline constexpr MemorySurface::Layout kBlueOnTop = MemorySurface::kX8B8G8R8;

class DDImageFixture : public ::testing::Test {
 protected:
  static constexpr MemorySurface::Layout k565 = TestSupport::k565;
  static constexpr MemorySurface::Layout k555 = TestSupport::k555;
  static constexpr MemorySurface::Layout k444 = TestSupport::k444;
  static constexpr MemorySurface::Layout k888 = TestSupport::k888;
  static constexpr MemorySurface::Layout kBlueOnTop = TestSupport::kBlueOnTop;

  void SetUp() override {
    mEnv.Set("XDG_DATA_HOME", mFolder.Path().string());
    mApp = std::make_unique<Fayn::FaynAppBase>();
    mDisplay = new Fayn::DDInterface(mApp.get());
    mApp->mDDInterface = mDisplay;
  }
  void TearDown() override { mApp.reset(); }

  // An image of theWidth x theHeight pixels of theColor (ARGB), bound to a memory surface of the layout
  // holding the same colour.
  std::unique_ptr<Fayn::DDImage> MakeImage(const MemorySurface::Layout& theLayout, int theWidth = 8,
                                           int theHeight = 8, uint32_t theColor = 0xFF808080u,
                                           int thePadding = 0) {
    auto anImage = std::make_unique<Fayn::DDImage>(mDisplay);
    std::vector<uint32_t> aPixels(size_t(theWidth) * theHeight, theColor);
    anImage->SetBits(aPixels.data(), theWidth, theHeight, true);
    auto* aSurface = new MemorySurface(theWidth, theHeight, theLayout, thePadding);
    aSurface->Fill(aSurface->FromRgb(theColor & 0xFFFFFF));
    anImage->mSurface = aSurface;
    return anImage;
  }
  // An image of black pixels whose surface rows have thePadding pixels past the width, each holding
  // kPaddingRaw, for drawing that must reach neither the padding nor the guard bytes.
  static constexpr uint32_t kPaddingRaw = 0x1234;
  std::unique_ptr<Fayn::DDImage> MakePaddedImage(const MemorySurface::Layout& theLayout, int theWidth,
                                                 int theHeight, int thePadding) {
    auto anImage = MakeImage(theLayout, theWidth, theHeight, 0xFF000000u, thePadding);
    for (int y = 0; y < theHeight; ++y)
      for (int x = theWidth; x < theWidth + thePadding; ++x) SurfaceOf(*anImage).SetPixel(x, y, kPaddingRaw);
    return anImage;
  }
  // Whether the padding and the guard bytes of an image made by MakePaddedImage are as they were made.
  static bool PaddingIntact(Fayn::DDImage& theImage, int thePadding) {
    const MemorySurface& aSurface = SurfaceOf(theImage);
    for (int y = 0; y < aSurface.mHeight; ++y)
      for (int x = aSurface.mWidth; x < aSurface.mWidth + thePadding; ++x)
        if ((aSurface.Pixel(x, y) & 0xFFFF) != kPaddingRaw) return false;
    return aSurface.GuardsIntact();
  }
  // A memory image of the given ARGB pixels, row by row, committed.
  static std::unique_ptr<CountingSource<Fayn::MemoryImage>> MakeSource(const std::vector<uint32_t>& thePixels,
                                                                       int theWidth, int theHeight) {
    auto aSource = std::make_unique<CountingSource<Fayn::MemoryImage>>(nullptr);
    aSource->SetBits(thePixels.data(), theWidth, theHeight, true);
    return aSource;
  }
  // theCount pixels of three colours in turn (translucent, opaque, clear): few enough to palettise.
  static std::vector<uint32_t> ThreeColours(size_t theCount) {
    std::vector<uint32_t> aPixels(theCount);
    for (size_t i = 0; i < theCount; ++i)
      aPixels[i] = i % 3 == 0 ? 0x80FF4020u : i % 3 == 1 ? 0xFF2080C0u : 0u;
    return aPixels;
  }
  // A surface-bound image of the given ARGB pixels with a surface of the layout holding the same colours.
  std::unique_ptr<CountingSource<Fayn::DDImage>> MakeSurfaceSource(const std::vector<uint32_t>& thePixels,
                                                                   int theWidth, int theHeight,
                                                                   const MemorySurface::Layout& theLayout) {
    auto aSource = std::make_unique<CountingSource<Fayn::DDImage>>(mDisplay);
    aSource->SetBits(thePixels.data(), theWidth, theHeight, true);
    auto* aSurface = new MemorySurface(theWidth, theHeight, theLayout);
    for (int y = 0; y < theHeight; ++y)
      for (int x = 0; x < theWidth; ++x)
        aSurface->SetPixel(x, y, aSurface->FromRgb(thePixels[size_t(y) * theWidth + x] & 0xFFFFFF));
    aSource->mSurface = aSurface;
    return aSource;
  }
  // The largest difference between the colour channels of two 32-bit pixels.
  static int ChannelDistance(uint32_t a, uint32_t b) {
    int aDistance = 0;
    for (int aShift : {0, 8, 16})
      aDistance = std::max(aDistance, std::abs(int((a >> aShift) & 0xFF) - int((b >> aShift) & 0xFF)));
    return aDistance;
  }
  static MemorySurface& SurfaceOf(Fayn::DDImage& theImage) {
    return *static_cast<MemorySurface*>(theImage.mSurface);
  }

  ScopedTempFolder mFolder;
  ScopedEnv mEnv;
  std::unique_ptr<Fayn::FaynAppBase> mApp;
  Fayn::DDInterface* mDisplay = nullptr;
};

}  // namespace TestSupport
