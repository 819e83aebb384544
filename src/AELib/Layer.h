// One image layer of a composition (a nested composition is a Composition): its image, its five keyframed
// properties, its name, which the pre-layer hooks test, its size and the offsets added when it is drawn.
#pragma once

#include "AELib/Timeline.h"

#include "FaynAppFramework/Images/SharedImage.h"

#include <cstdint>
#include <string>

namespace Fayn {
class Graphics;
}

namespace AELib {

class CumulativeTransform;

class Layer {
 public:
  Fayn::SharedImageRef mImage;  // empty for a nested composition
  Timeline mAnchorPoint;        // image pixels
  Timeline mPosition;           // composition pixels
  Timeline mScale;              // 1 is 100 %
  Timeline mRotation;           // radians; drawn turned by minus this
  Timeline mOpacity;            // 0 to 1
  std::string mName;
  int32_t mWidth = 0;  // from the footage item or the nested composition
  int32_t mHeight = 0;
  int32_t mOffsetX = 0;  // added to the position when drawn, in the current art's pixels
  int32_t mOffsetY = 0;
  bool mAdditive = false;

 public:
  Layer() = default;
  Layer(const Layer& theOther) : Layer() { *this = theOther; }
  virtual ~Layer() = default;

  // Gives each of the five timelines without a keyframe at frame 0 its default there: full opacity, no
  // turn, unit scale, the centre of a (width, height) composition, and the centre of the image's cel.
  virtual void EnsureTimelineDefaults(int theWidth, int theHeight);
  virtual void Draw(Fayn::Graphics* g, CumulativeTransform* theTransform, int theFrame, float theScale);
  // True when the layer is drawn at its own local frame (a nested composition).
  virtual bool NeedsTranslatedFrame() const { return false; }
  virtual void Reset();
  // Holds the image as the given handle reads it, without taking an unshared image's ownership.
  virtual void SetImage(const Fayn::SharedImageRef& theImage);
  // Copies the additive flag, the timelines, the name, the size, the image (the same shared entry or
  // unshared image, never owned by the copy) and the offsets.
  virtual Layer& operator=(const Layer& theOther);
  // A new layer copied from this one, owned by the caller.
  virtual Layer* Duplicate() const { return new Layer(*this); }
  // The image, null when none.
  virtual Fayn::Image* GetImage() const { return mImage; }
  // True for an image layer, false for a nested composition.
  virtual bool IsLayerBase() const { return true; }

  const std::string& GetName() const { return mName; }
  void AddAnchorPoint(int theFrame, float x, float y) { mAnchorPoint.AddKeyframe(theFrame, x, y); }
  void AddPosition(int theFrame, float x, float y) { mPosition.AddKeyframe(theFrame, x, y); }
  void AddScale(int theFrame, float x, float y) { mScale.AddKeyframe(theFrame, x, y); }
  void AddRotation(int theFrame, float theRadians) { mRotation.AddKeyframe(theFrame, theRadians, 0); }
  void AddOpacity(int theFrame, float theOpacity) { mOpacity.AddKeyframe(theFrame, theOpacity, 0); }
};

}  // namespace AELib
