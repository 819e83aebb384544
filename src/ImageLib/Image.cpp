#include "ImageLib/Image.h"

namespace ImageLib {

Image::~Image() { delete[] mBits; }

}  // namespace ImageLib
