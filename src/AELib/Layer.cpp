#include "AELib/Layer.h"

namespace AELib {

Layer& Layer::operator=(const Layer& theOther) {
  if (this == &theOther) return *this;
  SetImage(theOther.mImage);
  mName = theOther.mName;
  mOffsetX = theOther.mOffsetX;
  mOffsetY = theOther.mOffsetY;
  return *this;
}

void Layer::SetImage(const Fayn::SharedImageRef& theImage) {
  // Assigning a handle carries only the shared entry: the unshared image (a resource replaced in memory)
  // is carried over by hand, never owned here, so that the layer and its copies cannot free it twice.
  if (&theImage == &mImage) return;
  Fayn::MemoryImage* anUnshared = theImage.mUnshared;
  mImage = theImage;
  mImage.mUnshared = anUnshared;
  mImage.mOwnsUnshared = false;
}

}  // namespace AELib
