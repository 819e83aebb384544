// One beam of the vortex that swallows a beaten boss.
#pragma once

#include "FaynAppFramework/Foundation/Color.h"

namespace Fayn {

class VortexBeam {
 public:
  float mScale = 0;
  float mScaleStep = 0;
  float mAngle = 0;
  float mX = 0;
  float mY = 0;
  float mDX = 0;
  float mDY = 0;
  Color mColor;
};

}  // namespace Fayn
