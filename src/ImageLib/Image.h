// A decoded picture: width, height and owned 0xAARRGGBB words, rows from the top with no gaps. The loaders
// and readers return one, the writers take one.
#pragma once

#include <cstddef>
#include <cstdint>

namespace ImageLib {

// Decoders refuse sides outside 1..kMaxSide before allocating; memory images share the limit.
constexpr int kMaxSide = 16384;

// True when both sides lie in 1..kMaxSide; checked in size_t so that no product can overflow first.
inline bool IsDecodableSize(size_t theWidth, size_t theHeight) {
  return theWidth >= 1 && theHeight >= 1 && theWidth <= size_t(kMaxSide) && theHeight <= size_t(kMaxSide);
}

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
