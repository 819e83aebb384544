// Images that are drawn together packed into one shared image, so that the 3D device draws them from one
// texture and a run of them stays in one batch. Each packed image keeps its own pixels (software drawing,
// hit tests and reads use them) and carries where it sits in the shared image; the 3D blits draw that
// place instead. An image whose pixels change after packing draws from its own texture again.
#pragma once

#include "FaynAppFramework/Foundation/Rect.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Fayn {

class MemoryImage;

// Where a packed image sits. The shared image lives as long as any image packed into it.
struct AtlasPlace {
  std::shared_ptr<MemoryImage> mAtlas;
  int mX = 0;
  int mY = 0;
  // The image's bits-changed count when it was copied in.
  int32_t mBitsChangedCount = 0;
};

// Every packed image is framed by this many copies of its edge pixels, so that filtered drawing reads
// at its edges what its own texture would give, and the next image lies beyond.
constexpr int kAtlasGutter = 1;

// Packs the images (null entries, repeats and images that cannot share a texture are left out) into one
// image no side of which exceeds theMaxSide, and gives each packed image its place. Null when fewer than
// two images can be packed or they do not fit: they then draw as before.
std::shared_ptr<MemoryImage> PackImageAtlas(const std::vector<MemoryImage*>& theImages, int theMaxSide);

// The image the 3D device draws for theImage, with theSrcRect moved into it: the shared image while
// theImage's pixels are those packed, else theImage itself and the rectangle as it was.
MemoryImage* AtlasImageFor(MemoryImage* theImage, TRect<int>& theSrcRect);

}  // namespace Fayn
