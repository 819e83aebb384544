/*
 * Checks how a pool lends out render target images, takes them back and lets one trade places with
 * the screen image. A holder locks an entry matching its size and flags, and unlocking or
 * destroying the holder frees the entry for the next one. The pool hangs off the shared
 * application object, so the fixture deletes it after each test. The last test follows drawing as
 * it moves from the back buffer into a lent image and back again.
 */
#include "FaynAppFramework/Blitters/DDImage.h"
#include "FaynAppFramework/Images/ImageFlags.h"
#include "FaynAppFramework/Renderer/SharedRenderTarget.h"
#include "Support/HeadlessRenderer.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using Fayn::DDImage;
using Fayn::SharedRenderTarget;

class SharedRenderTargetTest : public Support::HeadlessRendererTest {
 protected:
  void SetUp() override {
    HeadlessRendererTest::SetUp();
    if (HasFatalFailure()) return;
    mSavedSize = {mApp->mWidth, mApp->mHeight};
    // The pool's report sorts entries by comparison with this size: 400x300 counts as Half,
    // 200x150 as Quarter and 300x300 as Other.
    mApp->mWidth = 800;
    mApp->mHeight = 600;
  }
  void TearDown() override {
    // The pool's images belong to this test's display.
    if (mApp != nullptr) {
      delete mApp->mSharedRenderTargetPool;
      // The application object is used again later, so it must not keep a pointer to the deleted
      // pool.
      mApp->mSharedRenderTargetPool = nullptr;
      mApp->mWidth = mSavedSize.first;
      mApp->mHeight = mSavedSize.second;
    }
    HeadlessRendererTest::TearDown();
  }
  SharedRenderTarget::Pool& Pool() { return *mApp->GetSharedRenderTargetPool(); }

  std::pair<int, int> mSavedSize;
};

TEST_F(SharedRenderTargetTest, EntriesAreLentAndReused) {
  SharedRenderTarget aFirst, aSecond, aThird;
  DDImage* aFirstImage = aFirst.Lock(400, 300, 0, "first");
  ASSERT_NE(aFirstImage, nullptr);
  EXPECT_TRUE(aFirstImage->HasImageFlag(Fayn::IMAGE_FLAG_RENDER_TARGET));
  EXPECT_EQ(mInterface->GetTextureFormat(aFirstImage), Fayn::PixelFormat_X8R8G8B8) << "an opaque target";
  DDImage* aSecondImage = aSecond.Lock(400, 300, 0, "second");
  // The first entry matches in size and flags but is still locked, so a new one has to be made.
  EXPECT_NE(aSecondImage, aFirstImage);
  EXPECT_TRUE(aFirst.Unlock());
  EXPECT_EQ(aFirst.mImage, nullptr);
  EXPECT_FALSE(aFirst.Unlock()) << "nothing held any more";
  EXPECT_EQ(aThird.Lock(400, 300), aFirstImage);
  // No description was passed to this Lock, and the entry records that as the text "NULL".
  EXPECT_EQ(Pool().mEntries[0].mLockDesc, "NULL");
  EXPECT_EQ(Pool().mEntries[0].mLockOwner, &aThird);
  EXPECT_EQ(Pool().GetInfoString(), "Total:2 (0 Full, 2 Half, 0 Quarter, 0 Other); Locked:2");

  // Other flags, another entry; locking again first gives back what was held.
  DDImage* aFlagged = aFirst.Lock(400, 300, Fayn::IMAGE_FLAG_TARGET_NORMAL_MODE);
  EXPECT_NE(aFlagged, aFirstImage);
  EXPECT_NE(aFlagged, aSecondImage);
  EXPECT_EQ(aSecond.Lock(400, 300), aSecondImage) << "its own entry, freed and taken again";
  EXPECT_EQ(Pool().mEntries.size(), 3u);

  SharedRenderTarget aFull, aQuarter, anOther;
  aFull.Lock(800, 600);
  aQuarter.Lock(200, 150);
  anOther.Lock(300, 300);
  aSecond.Unlock();
  // Unlocking keeps the entry in the total and lowers only the locked count. The five still held
  // belong to aThird, aFirst, aFull, aQuarter and anOther.
  EXPECT_EQ(Pool().GetInfoString(), "Total:6 (1 Full, 3 Half, 1 Quarter, 1 Other); Locked:5");
}

TEST_F(SharedRenderTargetTest, AHolderThatGoesGivesItsEntryBack) {
  DDImage* aImage = nullptr;
  {
    SharedRenderTarget aHolder;
    aImage = aHolder.Lock(64, 32);
    ASSERT_NE(aImage, nullptr);
  }
  // The entry outlives its holder but must forget it, or the pool would keep a pointer to a
  // destroyed object.
  EXPECT_EQ(Pool().mEntries[0].mLockOwner, nullptr);
  // Invalidating touches no holder that is gone.
  Pool().InvalidateSurfaces();
  SharedRenderTarget aNext;
  EXPECT_EQ(aNext.Lock(64, 32), aImage);
  EXPECT_EQ(Pool().mEntries.size(), 1u);
}

TEST_F(SharedRenderTargetTest, TheScreenImageSwapsWithATarget) {
  auto aScreen = std::make_unique<DDImage>(mDisplay.get());
  aScreen->AddImageFlags(Fayn::IMAGE_FLAG_RENDER_TARGET);
  aScreen->Create(int(kWidth), int(kHeight));
  mDisplay->mScreenImage = aScreen.get();
  // The display's surface pointer gets a reference of its own, apart from the one the fixture
  // holds.
  mBackBuffer->AddRef();
  mDisplay->mScreenSurface = mBackBuffer;
  mDevice->SetRenderTarget(0, mBackBuffer);
  mDevice->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF0000FF, 1.0f, 0);

  SharedRenderTarget aTarget;
  DDImage* aImage = aTarget.LockScreenImage("transition");
  ASSERT_NE(aImage, nullptr);
  EXPECT_EQ(aImage->GetWidth(), int(kWidth));
  // After the swap the holder and its pool entry both keep the back buffer's surface, which is
  // needed to undo the exchange.
  EXPECT_NE(mDisplay->mScreenSurface, static_cast<IUnknown*>(mBackBuffer));
  EXPECT_EQ(aTarget.mScreenSurface, static_cast<IUnknown*>(mBackBuffer));
  EXPECT_EQ(Pool().mEntries[0].mScreenSurface, static_cast<IUnknown*>(mBackBuffer));
  EXPECT_NE(aScreen->GetRenderData(), nullptr) << "the screen draws into the target's texture";
  EXPECT_EQ(aImage->GetRenderData(), nullptr);
  // Drawing to the screen now lands in the target.
  mInterface->SetRenderTarget(nullptr);
  mInterface->WinFillRect(Fayn::TRect<int>(0, 0, 10, 10), Fayn::Color(255, 0, 0), 0);
  EndFrame();
  EXPECT_EQ(PixelAt(5, 5), 0xFF0000FFu) << "the back buffer is untouched";

  // Swapped back, the screen is the back buffer again and the target keeps what was drawn.
  mInterface->SwapScreenImage(aTarget.mImage, aTarget.mScreenSurface);
  // The swap worked on the holder's members directly, so the pool entry has to be brought into
  // line with them.
  Pool().UpdateEntry(aTarget);
  EXPECT_EQ(mDisplay->mScreenSurface, static_cast<IUnknown*>(mBackBuffer));
  EXPECT_EQ(aScreen->GetRenderData(), nullptr);
  mInterface->SetRenderTarget(nullptr);
  mInterface->WinFillRect(Fayn::TRect<int>(20, 0, 5, 5), Fayn::Color(0, 255, 0), 0);
  EndFrame();
  EXPECT_EQ(PixelAt(5, 5), 0xFF0000FFu);
  EXPECT_EQ(PixelAt(22, 2), 0xFF00FF00u);
  // Pixels are indexed as row times width plus column, so these checks read row 5 at columns 5 and
  // 22.
  const uint32_t* aBits = aImage->GetBits();
  EXPECT_EQ(aBits[5 * kWidth + 5], 0xFFFF0000u);
  EXPECT_EQ(aBits[5 * kWidth + 22], 0xFF000000u) << "cleared to black when it became the screen";

  aTarget.Unlock();
  // aScreen is destroyed when the test returns, before TearDown runs, so the display must let go
  // of it here.
  mDisplay->mScreenImage = nullptr;
}

}  // namespace
