// What an afflicted frog shows around itself: question marks drifting off it, and the skeleton boss's
// glowing orbs. Plain values.
#pragma once

#include <cstdint>

namespace Fayn {

class DataSync;
class Image;

struct ConfusionMark {
  Image* mImage = nullptr;  // not owned
  float mScale = 0.1f;      // grows by 0.01 an update
  float mX = 0;             // offset from the frog's integer centre, logical units
  float mY = 0;
  float mDX = 0;  // drift per update
  float mDY = 0;
  float mAlpha = 0;  // 0 to 255
  float mAlphaStep = 6;
};

struct SkeletonPowerOrb {
  float mScale = 0;
  float mAlpha = 255;

  // Saved state: the scale, then the alpha.
  void SyncState(DataSync& theSync);
};

}  // namespace Fayn
