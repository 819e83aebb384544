// Lends an image's pixels to the picture writers and takes them back before it goes, so the image keeps
// them.
#pragma once

#include "ImageLib/Image.h"

#include <cstdint>

namespace Fayn {

class LentPicture : public ImageLib::Image {
 public:
  LentPicture(uint32_t* theBits, int theWidth, int theHeight) {
    mBits = theBits;
    mWidth = theWidth;
    mHeight = theHeight;
  }
  LentPicture(const LentPicture&) = delete;
  LentPicture& operator=(const LentPicture&) = delete;
  ~LentPicture() override { mBits = nullptr; }
};

}  // namespace Fayn
