/*
 * Pairs the new[] of pixel storage with the delete[] in Image's destructor.
 */
#include "ImageLib/Image.h"

#include <new>

namespace ImageLib {

Image::~Image() { delete[] mBits; }

uint32_t* AllocatePixels(size_t theCount) {
  if (theCount > kMaxPixels) return nullptr;
  return new (std::nothrow) uint32_t[theCount + 1];
}

}  // namespace ImageLib
