// One layer of a composition: an image or a nested composition. So far its name, which the pre-layer
// hooks test, its image and the offsets added when it is drawn; its timelines and drawing come with the
// animation players.
#pragma once

#include "FaynAppFramework/Images/SharedImage.h"

#include <cstdint>
#include <string>

namespace AELib {

class Layer {
 public:
  Fayn::SharedImageRef mImage;  // empty for a nested composition or a footage item without an image
  std::string mName;
  int32_t mOffsetX = 0;  // added to the position when drawn, in the current art's pixels
  int32_t mOffsetY = 0;

 public:
  Layer() = default;
  Layer(const Layer& theOther) : Layer() { *this = theOther; }
  // Copies the name, the image (the same shared entry or unshared image, never owned by the copy) and
  // the offsets.
  Layer& operator=(const Layer& theOther);
  virtual ~Layer() = default;

  const std::string& GetName() const { return mName; }
  // True for an image layer, false for a nested composition.
  virtual bool IsLayerBase() const { return true; }
  // Holds the image as the given handle reads it, without taking an unshared image's ownership.
  virtual void SetImage(const Fayn::SharedImageRef& theImage);
  // The image, null when none.
  virtual Fayn::Image* GetImage() const { return mImage; }
  // A new layer copied from this one, owned by the caller.
  virtual Layer* Duplicate() const { return new Layer(*this); }
};

}  // namespace AELib
