#include "FaynAppFramework/Images/ImageAtlas.h"

#include "FaynAppFramework/Images/ImageFlags.h"
#include "FaynAppFramework/Images/MemoryImage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

using Fayn::MemoryImage;
using Fayn::TRect;

// Different in every pixel of every image, with transparent and translucent parts.
uint32_t PixelOf(int theImage, int x, int y) {
  return uint32_t((x * 7 + y * 3 + theImage * 50) % 256) << 24 | uint32_t(theImage) << 16 | uint32_t(x) << 8 |
         uint32_t(y & 0xFF);
}

std::unique_ptr<MemoryImage> Made(int theImage, int theWidth, int theHeight) {
  auto anImage = std::make_unique<MemoryImage>(nullptr);
  std::vector<uint32_t> aBits(size_t(theWidth) * size_t(theHeight));
  for (int y = 0; y < theHeight; ++y)
    for (int x = 0; x < theWidth; ++x)
      aBits[size_t(y) * size_t(theWidth) + size_t(x)] = PixelOf(theImage, x, y);
  anImage->SetBits(aBits.data(), theWidth, theHeight);
  return anImage;
}

uint32_t AtlasPixel(MemoryImage& theAtlas, int x, int y) {
  return theAtlas.GetBits()[size_t(y) * size_t(theAtlas.GetWidth()) + size_t(x)];
}

// Ball-like strips, a square, a wide row of cels and one palettised: every pixel of each, and the gutter of
// repeated edge pixels around it, is where its place says; the places do not overlap.
TEST(ImageAtlasTest, EveryPixelOfEveryImageIsAtItsPlace) {
  std::vector<std::unique_ptr<MemoryImage>> anImages;
  for (int i = 0; i < 4; ++i) anImages.push_back(Made(i, 26, 1300));
  anImages.push_back(Made(4, 39, 39));
  anImages.push_back(Made(5, 224, 32));
  anImages.push_back(Made(6, 20, 10));
  ASSERT_TRUE(anImages.back()->Palletize());
  std::vector<MemoryImage*> aList;
  for (auto& anImage : anImages) aList.push_back(anImage.get());

  std::shared_ptr<MemoryImage> anAtlas = Fayn::PackImageAtlas(aList, 4096);
  ASSERT_NE(anAtlas, nullptr);
  EXPECT_LE(anAtlas->GetWidth(), 4096);
  EXPECT_LE(anAtlas->GetHeight(), 4096);
  EXPECT_TRUE(anAtlas->HasImageFlag(Fayn::IMAGE_FLAG_NO_TRI_REP));
  // Packed tightly: the strips side by side, not stacked.
  EXPECT_LT(anAtlas->GetHeight(), 2 * 1302);

  std::vector<TRect<int>> aPlaces;
  for (size_t i = 0; i < anImages.size(); ++i) {
    MemoryImage& anImage = *anImages[i];
    ASSERT_NE(anImage.mAtlasPlace, nullptr) << i;
    EXPECT_EQ(anImage.mAtlasPlace->mAtlas, anAtlas);
    const int ox = anImage.mAtlasPlace->mX, oy = anImage.mAtlasPlace->mY;
    const int w = anImage.GetWidth(), h = anImage.GetHeight();
    const int g = Fayn::kAtlasGutter;
    ASSERT_GE(ox - g, 0);
    ASSERT_GE(oy - g, 0);
    ASSERT_LE(ox + w + g, anAtlas->GetWidth());
    ASSERT_LE(oy + h + g, anAtlas->GetHeight());
    int aWrong = 0;
    for (int y = -g; y < h + g; ++y)
      for (int x = -g; x < w + g; ++x) {
        const uint32_t aWant = PixelOf(int(i), std::clamp(x, 0, w - 1), std::clamp(y, 0, h - 1));
        if (AtlasPixel(*anAtlas, ox + x, oy + y) != aWant) ++aWrong;
      }
    EXPECT_EQ(aWrong, 0) << "image " << i;
    const TRect<int> aPlace(ox - g, oy - g, w + 2 * g, h + 2 * g);
    for (const TRect<int>& anOther : aPlaces) EXPECT_FALSE(aPlace.Intersects(anOther)) << "image " << i;
    aPlaces.push_back(aPlace);
  }
}

TEST(ImageAtlasTest, WhatCannotShareATextureIsLeftOut) {
  auto aPlain = Made(0, 8, 8), anOther = Made(1, 8, 8), aTarget = Made(2, 8, 8), a4444 = Made(3, 8, 8);
  aTarget->AddImageFlags(Fayn::IMAGE_FLAG_RENDER_TARGET);
  a4444->AddImageFlags(Fayn::IMAGE_FLAG_TEX_4444);
  MemoryImage anEmpty(nullptr);
  auto anAtlas = Fayn::PackImageAtlas(
      {aPlain.get(), nullptr, aTarget.get(), &anEmpty, a4444.get(), aPlain.get(), anOther.get()}, 4096);
  ASSERT_NE(anAtlas, nullptr);
  EXPECT_NE(aPlain->mAtlasPlace, nullptr);
  EXPECT_NE(anOther->mAtlasPlace, nullptr);
  EXPECT_EQ(aTarget->mAtlasPlace, nullptr);
  EXPECT_EQ(a4444->mAtlasPlace, nullptr);
  EXPECT_EQ(anEmpty.mAtlasPlace, nullptr);

  // One image alone gains nothing; images beyond the limit are not packed at all.
  auto aLone = Made(4, 8, 8);
  EXPECT_EQ(Fayn::PackImageAtlas({aLone.get()}, 4096), nullptr);
  auto aTall = Made(5, 8, 100), aTall2 = Made(6, 8, 100);
  EXPECT_EQ(Fayn::PackImageAtlas({aTall.get(), aTall2.get()}, 64), nullptr);
  EXPECT_EQ(aTall->mAtlasPlace, nullptr);
}

// The rectangle a blit of a packed image reads is moved into the shared image, unless it reaches outside
// the image or the image's pixels changed since: then the image's own texture draws it, as before.
TEST(ImageAtlasTest, BlitsReadTheSharedImageWhileItHoldsTheirPixels) {
  auto a = Made(0, 16, 32), b = Made(1, 16, 16);
  auto anAtlas = Fayn::PackImageAtlas({a.get(), b.get()}, 4096);
  ASSERT_NE(anAtlas, nullptr);
  const int ox = a->mAtlasPlace->mX, oy = a->mAtlasPlace->mY;
  struct Case {
    TRect<int> mSrc;
    bool mShared;
  } const kCases[] = {
      {{0, 0, 16, 32}, true},   {{0, 16, 16, 16}, true}, {{4, 5, 3, 2}, true},
      {{-1, 0, 16, 32}, false}, {{0, 0, 17, 32}, false}, {{0, 20, 16, 13}, false},
  };
  for (const Case& c : kCases) {
    TRect<int> aSrc = c.mSrc;
    MemoryImage* aDrawn = Fayn::AtlasImageFor(a.get(), aSrc);
    EXPECT_EQ(aDrawn, c.mShared ? anAtlas.get() : a.get()) << c.mSrc.mX << "," << c.mSrc.mY;
    const TRect<int> aWant =
        c.mShared ? TRect<int>(c.mSrc.mX + ox, c.mSrc.mY + oy, c.mSrc.mWidth, c.mSrc.mHeight) : c.mSrc;
    EXPECT_EQ(aSrc, aWant);
  }
  TRect<int> aSrc(0, 0, 16, 16);
  a->GetBits()[0] = 0;
  a->BitsChanged();
  EXPECT_EQ(Fayn::AtlasImageFor(a.get(), aSrc), a.get());
  EXPECT_EQ(aSrc, TRect<int>(0, 0, 16, 16));
  EXPECT_EQ(Fayn::AtlasImageFor(b.get(), aSrc), anAtlas.get());
  // The shared image lives as long as an image packed into it.
  std::weak_ptr<MemoryImage> aWeak = anAtlas;
  anAtlas.reset();
  a.reset();
  EXPECT_FALSE(aWeak.expired());
  b.reset();
  EXPECT_TRUE(aWeak.expired());
}

}  // namespace
