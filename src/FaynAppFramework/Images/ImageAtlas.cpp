#include "FaynAppFramework/Images/ImageAtlas.h"

#include "FaynAppFramework/Images/ImageFlags.h"
#include "FaynAppFramework/Images/MemoryImage.h"

#include <algorithm>
#include <climits>
#include <numeric>

namespace Fayn {

namespace {

// Flags that give an image a texture of its own kind (a target, a map, a lossy or 16-bit format): such an
// image would look different drawn from a shared 32-bit texture.
constexpr uint32_t kOwnTextureFlags = IMAGE_FLAG_64_PIECES | IMAGE_FLAG_TEX_4444 | IMAGE_FLAG_RENDER_TARGET |
                                      IMAGE_FLAG_CUBE_MAP | IMAGE_FLAG_VOLUME_MAP;

struct Box {
  int mWidth = 0;
  int mHeight = 0;
  int mX = 0;
  int mY = 0;
};

// Bottom-left skyline packing at a fixed width: each box, tallest first, goes where its top ends lowest.
// The height used, or INT_MAX when a box is wider than the width.
int PackAtWidth(std::vector<Box>& theBoxes, const std::vector<size_t>& theOrder, int theWidth) {
  struct Segment {
    int mX, mY, mWidth;
  };
  std::vector<Segment> aSkyline{{0, 0, theWidth}};
  int aHeight = 0;
  for (size_t anIndex : theOrder) {
    Box& aBox = theBoxes[anIndex];
    if (aBox.mWidth > theWidth) return INT_MAX;
    int aBestTop = INT_MAX, aBestX = 0, aBestY = 0;
    size_t aBestSegment = 0;
    for (size_t i = 0; i < aSkyline.size(); ++i) {
      const int x = aSkyline[i].mX;
      if (x + aBox.mWidth > theWidth) break;
      int y = 0;
      for (size_t j = i; j < aSkyline.size() && aSkyline[j].mX < x + aBox.mWidth; ++j)
        y = std::max(y, aSkyline[j].mY);
      if (y + aBox.mHeight < aBestTop) {
        aBestTop = y + aBox.mHeight;
        aBestX = x;
        aBestY = y;
        aBestSegment = i;
      }
    }
    aBox.mX = aBestX;
    aBox.mY = aBestY;
    aHeight = std::max(aHeight, aBestTop);
    // The box's top replaces the skyline under it; a segment it covers in part keeps its rest.
    const int aRight = aBestX + aBox.mWidth;
    std::vector<Segment> aNext(aSkyline.begin(), aSkyline.begin() + std::ptrdiff_t(aBestSegment));
    aNext.push_back({aBestX, aBestTop, aBox.mWidth});
    for (size_t j = aBestSegment; j < aSkyline.size(); ++j) {
      const Segment& s = aSkyline[j];
      if (s.mX + s.mWidth <= aRight) continue;
      if (s.mX < aRight)
        aNext.push_back({aRight, s.mY, s.mX + s.mWidth - aRight});
      else
        aNext.push_back(s);
    }
    // Neighbours at one height become one segment.
    aSkyline.clear();
    for (const Segment& s : aNext) {
      if (!aSkyline.empty() && aSkyline.back().mY == s.mY)
        aSkyline.back().mWidth += s.mWidth;
      else
        aSkyline.push_back(s);
    }
  }
  return aHeight;
}

// The image's pixel at (x, y), through its colour table when it is palettised.
uint32_t PixelAt(const MemoryImage& theImage, int x, int y) {
  const size_t anIndex = size_t(y) * size_t(theImage.mWidth) + size_t(x);
  if (theImage.mColorIndices != nullptr && theImage.mColorTable != nullptr)
    return theImage.mColorTable[theImage.mColorIndices[anIndex]];
  return theImage.mBits[anIndex];
}

bool CanPack(const MemoryImage* theImage) {
  return theImage != nullptr && theImage->mWidth > 0 && theImage->mHeight > 0 &&
         (theImage->GetImageFlags() & kOwnTextureFlags) == 0 &&
         (theImage->mBits != nullptr ||
          (theImage->mColorIndices != nullptr && theImage->mColorTable != nullptr));
}

}  // namespace

std::shared_ptr<MemoryImage> PackImageAtlas(const std::vector<MemoryImage*>& theImages, int theMaxSide) {
  std::vector<MemoryImage*> anImages;
  for (MemoryImage* anImage : theImages)
    if (CanPack(anImage) && std::find(anImages.begin(), anImages.end(), anImage) == anImages.end())
      anImages.push_back(anImage);
  if (anImages.size() < 2) return nullptr;

  std::vector<Box> aBoxes(anImages.size());
  for (size_t i = 0; i < anImages.size(); ++i)
    aBoxes[i] = {anImages[i]->mWidth + 2 * kAtlasGutter, anImages[i]->mHeight + 2 * kAtlasGutter, 0, 0};
  std::vector<size_t> anOrder(aBoxes.size());
  std::iota(anOrder.begin(), anOrder.end(), size_t(0));
  std::stable_sort(anOrder.begin(), anOrder.end(), [&](size_t a, size_t b) {
    return aBoxes[a].mHeight != aBoxes[b].mHeight ? aBoxes[a].mHeight > aBoxes[b].mHeight
                                                  : aBoxes[a].mWidth > aBoxes[b].mWidth;
  });

  // The width, a power of two, whose packing covers the least area within the limit.
  int aBestWidth = 0, aBestHeight = 0;
  int64_t aBestArea = INT64_MAX;
  for (int aWidth = 64; aWidth <= theMaxSide; aWidth *= 2) {
    const int aHeight = PackAtWidth(aBoxes, anOrder, aWidth);
    if (aHeight > theMaxSide) continue;
    const int64_t anArea = int64_t(aWidth) * aHeight;
    if (anArea < aBestArea) {
      aBestArea = anArea;
      aBestWidth = aWidth;
      aBestHeight = aHeight;
    }
  }
  if (aBestWidth == 0) return nullptr;
  PackAtWidth(aBoxes, anOrder, aBestWidth);

  auto anAtlas = std::make_shared<MemoryImage>();
  anAtlas->Create(aBestWidth, aBestHeight);
  uint32_t* aBits = anAtlas->GetBits();
  if (aBits == nullptr) return nullptr;
  std::fill(aBits, aBits + anAtlas->PixelCount(), 0u);
  for (size_t i = 0; i < anImages.size(); ++i) {
    const MemoryImage& anImage = *anImages[i];
    const Box& aBox = aBoxes[i];
    // The image with its edge pixels repeated into the gutter around it.
    for (int y = 0; y < aBox.mHeight; ++y) {
      const int aSrcY = std::clamp(y - kAtlasGutter, 0, anImage.mHeight - 1);
      uint32_t* aRow = aBits + size_t(aBox.mY + y) * size_t(aBestWidth) + size_t(aBox.mX);
      for (int x = 0; x < aBox.mWidth; ++x)
        aRow[x] = PixelAt(anImage, std::clamp(x - kAtlasGutter, 0, anImage.mWidth - 1), aSrcY);
    }
  }
  anAtlas->BitsChanged();
  // The packed images draw as plain quads of the shared texture, in one piece.
  anAtlas->AddImageFlags(IMAGE_FLAG_NO_TRI_REP | IMAGE_FLAG_FEW_PIECES);
  anAtlas->CommitBits();
  for (size_t i = 0; i < anImages.size(); ++i) {
    auto aPlace = std::make_unique<AtlasPlace>();
    aPlace->mAtlas = anAtlas;
    aPlace->mX = aBoxes[i].mX + kAtlasGutter;
    aPlace->mY = aBoxes[i].mY + kAtlasGutter;
    aPlace->mBitsChangedCount = anImages[i]->mBitsChangedCount;
    anImages[i]->mAtlasPlace = std::move(aPlace);
  }
  return anAtlas;
}

MemoryImage* AtlasImageFor(MemoryImage* theImage, TRect<int>& theSrcRect) {
  if (theImage == nullptr || theImage->mAtlasPlace == nullptr) return theImage;
  const AtlasPlace& aPlace = *theImage->mAtlasPlace;
  if (aPlace.mBitsChangedCount != theImage->mBitsChangedCount) return theImage;
  // A rectangle reaching outside the image would read its neighbours in the shared one: cut it as the
  // image's own texture would.
  const int aLeft = std::max(theSrcRect.mX, 0);
  const int aTop = std::max(theSrcRect.mY, 0);
  const int aRight = std::min(theSrcRect.mX + theSrcRect.mWidth, theImage->mWidth);
  const int aBottom = std::min(theSrcRect.mY + theSrcRect.mHeight, theImage->mHeight);
  if (aLeft != theSrcRect.mX || aTop != theSrcRect.mY || aRight - aLeft != theSrcRect.mWidth ||
      aBottom - aTop != theSrcRect.mHeight)
    return theImage;
  theSrcRect.mX += aPlace.mX;
  theSrcRect.mY += aPlace.mY;
  return aPlace.mAtlas.get();
}

}  // namespace Fayn
