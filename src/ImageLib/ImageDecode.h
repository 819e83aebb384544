// Decoding a picture by its resource name, and the one lock the loading of pictures takes. The loader and
// the read-ahead both decode through here: the read-ahead on its own threads ahead of the loader, the loader
// for whatever was not decoded ahead.
#pragma once

#include "ImageLib/Image.h"

#include <cstdint>
#include <string>

namespace ImageLib {

// Probes ".jpg", ".gif", ".jp2", ".png" (only the one the name's own extension names, when it has one),
// decodes the first that exists and applies the alpha image ("_name", else "name_") when lookForAlpha; an
// alpha image found alone takes theComposeColor. The file names tried are given back. Takes no lock and
// touches no global, so it is safe on any thread.
Image* DecodeImageFiles(const std::string& thePath, bool lookForAlpha, uint32_t theComposeColor,
                        std::string& outColorName, std::string& outAlphaName);

// Decodes one file of the resource folder (case-blind lookup) by its signature: PNG, JPEG, GIF or JPEG 2000.
// Null when it does not exist or cannot be decoded.
Image* LoadImageUsingCoreGraphics(const std::string& theFileName);

// The process-wide recursive lock GetImage holds for its whole run; it also guards the loader's file-name
// globals and the read-ahead the loader consults.
void LockGetImage();
void UnlockGetImage();

// Holds that lock for a scope.
class GetImageLock {
 public:
  GetImageLock() { LockGetImage(); }
  ~GetImageLock() { UnlockGetImage(); }
  GetImageLock(const GetImageLock&) = delete;
  GetImageLock& operator=(const GetImageLock&) = delete;
};

}  // namespace ImageLib
