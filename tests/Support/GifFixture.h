// A tiny GIF encoder for tests and fuzz seeds. It sends only literal codes and a clear code before the code
// width would grow, so every file it makes is valid yet trivially checked by hand.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace TestSupport {

struct GifPicture {
  int mWidth = 0;
  int mHeight = 0;
  // Colour indices in the order the file carries them (for an interlaced picture: pass by pass).
  std::vector<uint8_t> mIndices;
  // 0xRRGGBB entries; empty writes no table. The count is padded to a power of two (at least 2).
  std::vector<uint32_t> mGlobalTable;
  std::vector<uint32_t> mLocalTable;
  bool mInterlaced = false;
  int mTransparent = -1;  // a graphic control extension names it when 0..255
  int mMinCodeSize = 0;   // 0: the smallest that holds every index (at least 2)
  bool mWithComment = false;
  // Further frames that follow the first (a second image, as in an animation), each a copy of the first
  // with every index replaced by this one.
  std::vector<uint8_t> mExtraFrameIndex;
};

std::string MakeGif(const GifPicture& thePicture);

// A one-colour GIF with full control of its sizes: a logical screen, one frame at (mLeft, mTop) and LZW
// data for mPixels pixels of index 0 (fewer than the frame holds gives data that ends early). The data is
// coded in the longest runs the code table allows, so millions of pixels take a few kilobytes.
struct GifRunFrame {
  int mScreenWidth = 0;
  int mScreenHeight = 0;
  int mLeft = 0;
  int mTop = 0;
  int mWidth = 0;
  int mHeight = 0;
  size_t mPixels = 0;
};

std::string MakeRunGif(const GifRunFrame& theFrame);

}  // namespace TestSupport
