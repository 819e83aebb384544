// The reader of composition files (.pax): footage items (the image files the compositions use), then
// compositions with their image layers, nested-composition layers and keyframed properties. Little-endian
// throughout, with no magic number. Files are read as hostile: every read is bounded by what the file
// holds, counts never reserve more than the bytes left can carry, and a damaged composition is dropped
// with those read before it kept.
#pragma once

#include "AELib/Composition.h"

#include <cstdint>
#include <string>
#include <vector>

namespace AELib {

// One footage item, kept while its file is read.
class FootageDescriptor {
 public:
  std::string mName;  // as the authoring tool shows it; "layer/file.psd" for a layer of a layered file
  int32_t mId = 0;    // what image layers refer to
  int32_t mWidth = 0;
  int32_t mHeight = 0;
  std::string mPath;  // as stored in the file

 public:
  FootageDescriptor(const std::string& theName, int32_t theId, const std::string& thePath, int32_t theWidth,
                    int32_t theHeight)
      : mName(theName), mId(theId), mWidth(theWidth), mHeight(theHeight), mPath(thePath) {}
};

// Reads the file's compositions, in file order, into theCompositions (the caller owns them), loading each
// image layer's image from the folder "images\" with theLoadImage and then calling thePostLoad with it.
// False when the file cannot be opened, its footage list cannot be read, or an image layer finds no image
// (nothing is returned then). A composition that cannot be read whole ends the reading; those before it
// are returned.
bool LoadPAX(const std::string& theFileName, std::vector<Composition*>* theCompositions,
             Composition::LoadImageFunc theLoadImage = &Composition::DefaultLoadImageFunc,
             Composition::PostLoadImageFunc thePostLoad = &Composition::DefaultPostLoadImageFunc);

}  // namespace AELib
