// A decoded picture: width, height and owned 0xAARRGGBB words, rows from the top with no gaps. The loaders
// and readers return one, the writers take one.
#pragma once

#include <cstddef>
#include <cstdint>

namespace ImageLib {

// The budget of one picture, decoded or made in memory: sides of at most kMaxSide and at most kMaxPixels
// pixels (64 MiB of words). Decoders check it from the file's header, before any pixel buffer exists.
constexpr int kMaxSide = 16384;
constexpr size_t kMaxPixels = size_t(1) << 24;
constexpr size_t kMaxPictureBytes = kMaxPixels * sizeof(uint32_t);
// Cursor pictures are doubled, so their sources are refused above this side.
constexpr int kMaxCursorSide = 256;

// True when both sides lie in 0..kMaxSide and the picture fits the budget; in 64 bits so no product wraps.
inline bool IsPictureSizeAllowed(int64_t theWidth, int64_t theHeight) {
  return theWidth >= 0 && theHeight >= 0 && theWidth <= kMaxSide && theHeight <= kMaxSide &&
         uint64_t(theWidth) * uint64_t(theHeight) <= kMaxPixels;
}

// The same for a picture read from a file, which has at least one pixel.
inline bool IsDecodableSize(size_t theWidth, size_t theHeight) {
  return theWidth >= 1 && theHeight >= 1 && theWidth <= size_t(kMaxSide) && theHeight <= size_t(kMaxSide) &&
         IsPictureSizeAllowed(int64_t(theWidth), int64_t(theHeight));
}

// Pixel storage for theCount pixels and one spare word after them, where a memory image keeps its guard
// word: the application takes decoded pixels over as they are. Not cleared; null when memory runs out.
uint32_t* AllocatePixels(size_t theCount);

class Image {
 public:
  int32_t mWidth = 0;
  int32_t mHeight = 0;
  // A raw array on purpose: callers lend another image's pixels here and null the pointer before deleting.
  uint32_t* mBits = nullptr;

  Image() = default;
  Image(const Image&) = delete;
  Image& operator=(const Image&) = delete;
  virtual ~Image();

  int GetWidth() const { return mWidth; }
  int GetHeight() const { return mHeight; }
  uint32_t* GetBits() const { return mBits; }
};

}  // namespace ImageLib
