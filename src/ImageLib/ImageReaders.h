// The program's own readers of image files. Each opens the name through the file layer (resource folder,
// per-user files as given) and returns a new picture, or null when the file cannot be opened, is not of its
// format, is damaged or ends early, or declares a picture beyond the budget of Image.h (checked from the
// header, before the pixels are allocated). Pixels come from AllocatePixels. They keep no state between
// calls and may run on any thread.
#pragma once

#include "ImageLib/Image.h"

#include <atomic>
#include <cstdint>
#include <string>

namespace ImageLib {

// When set (the default), JPEG 2000 pictures are made opaque.
extern std::atomic<bool> gIgnoreJPEG2000Alpha;

// A little-endian 16-bit field of a file header.
inline uint16_t Le16(const uint8_t* theBytes) { return uint16_t(theBytes[0] | theBytes[1] << 8); }

Image* GetPNGImage(const std::string& theFileName);
// Grey and colour files only: CMYK and YCCK give null.
Image* GetJPEGImage(const std::string& theFileName);
// Only the form the TGA writer produces: 32 bits, 8 alpha bits, first row at the top.
Image* GetTGAImage(const std::string& theFileName);
// The first image of the file, which must lie on the logical screen; pixels of the transparent index are 0.
// A file whose picture data ends before the last pixel gives null.
Image* GetGIFImage(const std::string& theFileName);
Image* GetJPEG2000Image(const std::string& theFileName);

// Binds the JPEG 2000 codec (once per process, whichever thread comes first); false when it is unusable.
bool InitJPEG2000();
// The codec is linked in, so there is nothing to unload; kept for callers that pair it with InitJPEG2000.
void CloseJPEG2000();

}  // namespace ImageLib
