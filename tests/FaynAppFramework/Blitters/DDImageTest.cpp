// The surface-bound image with a fake display surface: nested locks, render targets refused, attaching and
// detaching surfaces, the drawing dispatch with the 3D display on and off, and the pixel-format codes.
#include "FaynAppFramework/Blitters/DDImage.h"
#include "FaynAppFramework/Foundation/Color.h"
#include "FaynAppFramework/Shell/DDInterface.h"
#include "Support/DDImageFixture.h"
#include "Support/MemorySurface.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using Fayn::DDImage;
using Fayn::TRect;

using TestSupport::MemorySurface;

class DDImageTest : public TestSupport::DDImageFixture {
 protected:
  // An 8 x 8 image of one colour on a 32-bit X8R8G8B8 or a 16-bit R5G6B5 surface.
  std::unique_ptr<DDImage> MakeImage(int theBits, uint32_t theColor = 0xFF808080u) {
    return DDImageFixture::MakeImage(theBits == 32 ? MemorySurface::kX8R8G8B8 : MemorySurface::kR5G6B5, 8, 8,
                                     theColor);
  }
};

TEST_F(DDImageTest, NestedLocksAndUnmatchedUnlocks) {
  for (int aBits : {32, 16}) {
    auto anImage = MakeImage(aBits);
    EXPECT_FALSE(anImage->UnlockSurface()) << "no lock to release";
    ASSERT_TRUE(anImage->LockSurface());
    ASSERT_TRUE(anImage->LockSurface());
    EXPECT_EQ(anImage->mLockCount, 2);
    EXPECT_EQ(SurfaceOf(*anImage).mLocks, 1) << "nested locks only count";
    EXPECT_EQ(int(anImage->mLockedSurfaceDesc.ddpfPixelFormat.dwRGBBitCount), aBits);
    EXPECT_TRUE(anImage->UnlockSurface());
    EXPECT_EQ(SurfaceOf(*anImage).mUnlocks, 0);
    EXPECT_TRUE(anImage->UnlockSurface());
    EXPECT_EQ(SurfaceOf(*anImage).mUnlocks, 1);
    EXPECT_FALSE(anImage->UnlockSurface());
    EXPECT_EQ(anImage->mLockCount, 0);
  }
}

TEST_F(DDImageTest, RenderTargetsOfThe3DDisplayNeverLock) {
  auto anImage = MakeImage(32);
  anImage->AddImageFlags(Fayn::IMAGE_FLAG_RENDER_TARGET);
  mDisplay->mIs3D = true;
  EXPECT_FALSE(anImage->LockSurface());
  EXPECT_FALSE(anImage->UnlockSurface());
  mDisplay->mIs3D = false;
  EXPECT_TRUE(anImage->LockSurface());
  EXPECT_TRUE(anImage->UnlockSurface());
}

TEST_F(DDImageTest, DetachingTheSurface) {
  auto anImage = MakeImage(32);
  anImage->SetSurface(nullptr);
  EXPECT_EQ(anImage->mSurface, nullptr);
  EXPECT_EQ(anImage->GetWidth(), 0);
  EXPECT_TRUE(anImage->mNoLock);
  EXPECT_TRUE(anImage->mSurfaceSet);
  // Purging leaves an attached surface's image alone.
  anImage->PurgeBits();
  EXPECT_FALSE(anImage->mPurgeBits);
}

TEST_F(DDImageTest, DispatchKeepsTransparencyIn3DMode) {
  // An opaque image on a display without 3D draws into its surface, which becomes the master copy; in 3D
  // mode every operation draws in software and the bits stay.
  const Fayn::Color aRed(255, 0, 0);
  const TRect<int> aRect(0, 0, 4, 4);
  for (bool is3D : {false, true}) {
    mDisplay->mIs3D = is3D;
    auto anImage = MakeImage(32);
    anImage->WinFillRect(aRect, aRed, 0);
    EXPECT_EQ(anImage->mBits == nullptr, !is3D) << "3D " << is3D;
    if (is3D) {
      EXPECT_EQ(anImage->GetBits()[0], 0xFFFF0000u);
    }

    auto aTransparent = MakeImage(32, 0x00000000u);
    auto aSource = MakeImage(32);
    aTransparent->BltMirror(aSource.get(), 0, 0, aRect, aRed, 0);
    aTransparent->BltStretched(aSource.get(), aRect, aRect, aRect, aRed, 0, true, false);
    Fayn::FaynMatrix3 aMatrix;
    aTransparent->BltMatrix(aSource.get(), 0, 0, aMatrix, aRect, aRed, 0, aRect, false);
    Fayn::RenderDevice::Span aSpan{0, 0, 4};
    const unsigned char aCoverage[4] = {255, 255, 255, 255};
    aTransparent->FillScanLinesWithCoverage(&aSpan, 1, aRed, 0, aCoverage, 0, 0, 4, 1);
    EXPECT_EQ(aTransparent->mBits != nullptr, is3D) << "3D " << is3D;
    if (is3D) {
      EXPECT_EQ(aTransparent->GetBits()[63] >> 24, 0u) << "transparent pixels stay transparent";
    }
    EXPECT_TRUE(aSource->mDrawn);
    EXPECT_EQ(aTransparent->mLockCount, 0);
  }
}

TEST_F(DDImageTest, EachOperationDrawsOnTheSurfaceOnlyWithout3D) {
  // An opaque image: without 3D every operation leaves the surface as the master copy (the bits are
  // dropped); on the 3D display every one draws in software (the bits stay, the surface goes, except
  // after the mirrored blit, which changes nothing in software).
  const Fayn::Color aRed(255, 0, 0);
  const TRect<int> aRect(0, 0, 4, 4);
  Fayn::FaynMatrix3 aMatrix;
  Fayn::FaynVertex2D aTriangle[1][3] = {{{0, 0}, {4, 0}, {0, 4}}};
  Fayn::RenderDevice::Span aSpan{0, 0, 4};
  const unsigned char aCoverage[4] = {255, 255, 255, 255};
  struct Operation {
    const char* mName;
    std::function<void(DDImage&, DDImage&)> mDraw;
  };
  const Operation kOperations[] = {
      {"WinFillRect", [&](DDImage& d, DDImage&) { d.WinFillRect(aRect, aRed, 0); }},
      {"DrawLine", [&](DDImage& d, DDImage&) { d.DrawLine(0, 0, 5, 3, aRed, 0, false); }},
      {"Blt", [&](DDImage& d, DDImage& s) { d.Blt(&s, 1, 1, aRect, aRed, 0); }},
      {"BltF", [&](DDImage& d, DDImage& s) { d.BltF(&s, 1, 1, aRect, TRect<int>(0, 0, 8, 8), aRed, 0); }},
      {"BltRotated",
       [&](DDImage& d, DDImage& s) {
         d.BltRotated(&s, 1, 1, aRect, TRect<int>(0, 0, 8, 8), aRed, 0, 0.5, 2, 2);
       }},
      {"BltStretched",
       [&](DDImage& d, DDImage& s) {
         d.BltStretched(&s, TRect<int>(0, 0, 8, 8), aRect, TRect<int>(0, 0, 8, 8), aRed, 0, false, false);
       }},
      {"BltMatrix",
       [&](DDImage& d, DDImage& s) {
         d.BltMatrix(&s, 2, 2, aMatrix, TRect<int>(0, 0, 8, 8), aRed, 0, aRect, false);
       }},
      {"BltTriangles",
       [&](DDImage& d, DDImage& s) { d.BltTriangles(&s, aTriangle, 1, aRed, 0, 0, 0, false, nullptr); }},
      {"BltMirror", [&](DDImage& d, DDImage& s) { d.BltMirror(&s, 1, 1, aRect, aRed, 0); }},
      {"FillScanLinesWithCoverage",
       [&](DDImage& d, DDImage&) { d.FillScanLinesWithCoverage(&aSpan, 1, aRed, 0, aCoverage, 0, 0, 4, 1); }},
  };
  for (bool is3D : {false, true}) {
    mDisplay->mIs3D = is3D;
    for (const Operation& anOperation : kOperations) {
      auto aDest = MakeImage(32);
      auto aSource = MakeImage(32);
      aDest->CommitBits();
      anOperation.mDraw(*aDest, *aSource);
      EXPECT_EQ(aDest->mBits != nullptr, is3D) << anOperation.mName << ", 3D " << is3D;
      const bool isUnchanged = is3D && std::string(anOperation.mName) == "BltMirror";
      EXPECT_EQ(aDest->mSurface != nullptr, !is3D || isUnchanged) << anOperation.mName << ", 3D " << is3D;
      EXPECT_EQ(aDest->mLockCount, 0) << anOperation.mName;
    }
  }
}

TEST_F(DDImageTest, CreateKeepsTheTransparencyFlags) {
  for (bool hasTrans : {false, true}) {
    for (bool hasAlpha : {false, true}) {
      std::unique_ptr<DDImage> anImage = MakeImage(32);
      anImage->mHasTrans = hasTrans;
      anImage->mHasAlpha = hasAlpha;
      anImage->Create(4, 2);
      EXPECT_EQ(anImage->mHasTrans, hasTrans);
      EXPECT_EQ(anImage->mHasAlpha, hasAlpha);
      EXPECT_EQ(anImage->mSurface, nullptr) << "the old surface goes with the old size";
      EXPECT_EQ(anImage->GetWidth(), 4);
      EXPECT_EQ(anImage->GetHeight(), 2);
      EXPECT_EQ(anImage->GetBits()[7], 0u) << "new pixels are transparent black";
    }
  }
}

TEST_F(DDImageTest, LinesOnTheSurfaceBecomeFills) {
  // A horizontal line is the one-pixel fill from the pixel of one end to the pixel of the other, whatever
  // the fractions; the surface becomes the master copy and is read back.
  auto anImage = MakeImage(32);
  anImage->DrawLine(1.5, 2.25, 6.0, 2.25, Fayn::Color(0, 255, 0), 0, false);
  EXPECT_EQ(anImage->mBits, nullptr);
  const uint32_t* aBits = anImage->GetBits();
  for (int x = 0; x < 8; ++x)
    EXPECT_EQ(aBits[2 * 8 + x], x >= 1 && x <= 6 ? 0xFF00FE00u : 0xFF808080u) << "x " << x;
  EXPECT_EQ(aBits[3 * 8 + 1], 0xFF808080u);
}

TEST_F(DDImageTest, PixelFormatCodes) {
  struct Case {
    DWORD mBits;
    DWORD mRed;
    DWORD mGreen;
    DWORD mBlue;
    int mCode;
  };
  for (const Case& c : {Case{32, 0xFF0000, 0xFF00, 0xFF, 0x888}, Case{16, 0xF800, 0x07E0, 0x1F, 0x565},
                        Case{16, 0x7C00, 0x03E0, 0x1F, 0x555}, Case{16, 0x1F, 0x07E0, 0xF800, 0},
                        Case{24, 0xFF0000, 0xFF00, 0xFF, 0}}) {
    DDSURFACEDESC2 aDesc{};
    aDesc.ddpfPixelFormat.dwRGBBitCount = c.mBits;
    aDesc.ddpfPixelFormat.dwRBitMask = c.mRed;
    aDesc.ddpfPixelFormat.dwGBitMask = c.mGreen;
    aDesc.ddpfPixelFormat.dwBBitMask = c.mBlue;
    EXPECT_EQ(DDImage::PixelFormatCode(aDesc), c.mCode) << c.mBits << " " << c.mRed;
  }
}

}  // namespace
