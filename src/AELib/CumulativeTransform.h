// What a composition's drawing passes down the nesting of its layers: opacity, the additive flag and the
// transform so far, each step applied after the ones before.
#pragma once

#include "FaynAppFramework/Foundation/FaynTransform.h"

namespace AELib {

class CumulativeTransform {
 public:
  float mOpacity = 1.0f;
  bool mAdditive = false;
  Fayn::FaynTransform2D mTransform;

 public:
  void Translate(float tx, float ty) { mTransform.Translate(tx, ty); }
  void RotateRad(float a) { mTransform.RotateRad(a); }
};

}  // namespace AELib
