// Writing pictures of the stand-in data set in the forms the image loader reads: PNG with alpha for
// pictures with transparency, JPEG for opaque ones, and a separate grey alpha image (its blue byte is the
// alpha) for translucent pictures kept as JPEG and for the manifest's alpha images. Every start decodes
// hundreds of them, so PNGs are packed to be read quickly rather than to be small.
#pragma once

#include "FaynAppFramework/Images/MemoryImage.h"

#include <string>

namespace Standin {

struct ImageOptions {
  // Translucent pictures become JPEG plus an alpha image instead of one PNG.
  bool mKeepAsJpeg = false;
  // The alpha image is "_name" (what the loader tries first) or, when set, "name_".
  bool mAlphaAfterName = false;
  int mJpegQuality = 90;
};

// Writes the picture as theFolder/theName plus ".png" or ".jpg" (and the alpha image when one is needed).
// theName may hold folders, which are made. False when a file cannot be written.
bool WriteImage(const std::string& theFolder, const std::string& theName, Fayn::MemoryImage& thePicture,
                const ImageOptions& theOptions = ImageOptions());
// The picture's alpha as a grey opaque PNG named theName (plus ".png"), for a manifest's alphaimage.
bool WriteAlphaImage(const std::string& theFolder, const std::string& theName, Fayn::MemoryImage& thePicture);
// The alpha of the picture's first cel of a rows × columns sheet, for a manifest's alphagrid.
bool WriteAlphaGridImage(const std::string& theFolder, const std::string& theName,
                         Fayn::MemoryImage& thePicture, int theRows, int theColumns);

// The sample set: images/sprite.png (64×64, 2×2 cels with soft edges), images/backdrop.jpg with its alpha
// image, images/title.jpg (opaque).
bool WriteSampleSet(const std::string& theFolder, bool alphaAfterName = false);

}  // namespace Standin
