// A fixture for the surface-bound image: an application with a display that is not in 3D mode (so opaque
// images draw into their surfaces), and images bound to a surface held in memory.
#pragma once

#include "FaynAppFramework/Blitters/DDImage.h"
#include "FaynAppFramework/Shell/DDInterface.h"
#include "FaynAppFramework/Shell/FaynAppBase.h"
#include "Support/MemorySurface.h"
#include "Support/ScopedEnv.h"
#include "Support/ScopedTempFolder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace TestSupport {

class DDImageFixture : public ::testing::Test {
 protected:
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
  static MemorySurface& SurfaceOf(Fayn::DDImage& theImage) {
    return *static_cast<MemorySurface*>(theImage.mSurface);
  }

  ScopedTempFolder mFolder;
  ScopedEnv mEnv;
  std::unique_ptr<Fayn::FaynAppBase> mApp;
  Fayn::DDInterface* mDisplay = nullptr;
};

}  // namespace TestSupport
