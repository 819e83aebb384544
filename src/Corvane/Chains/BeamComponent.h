// One moving piece of a lightning beam; the electric orb is one too. A plain value.
#pragma once

#include "FaynAppFramework/Foundation/Color.h"

#include <cstdint>

namespace Fayn {

class DataSync;
class Image;

struct BeamComponent {
  Image* mImage = nullptr;  // not owned
  float mX = 0;             // logical units
  float mY = 0;
  float mDX = 0;  // movement per update
  float mDY = 0;
  float mSpeed = 0;     // length of the movement per update
  float mDistance = 0;  // travelled from the frog's centre
  bool mAdditive = false;
  int32_t mAlphaStep = 0;  // 0 for a steady piece
  int32_t mMinAlpha = 0;   // the alpha's lower turning point
  int32_t mCel = 0;
  Color mColor{0, 0, 0, 255};  // tint; its alpha is the piece's alpha

  // Saved state; the image is set again by its owner after a load.
  void SyncState(DataSync& theSync);
};

}  // namespace Fayn
