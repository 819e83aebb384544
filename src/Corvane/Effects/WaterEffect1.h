// Light ripples on a stretch of water in the lower part of the screen: they start at a left and a right
// spawn point, fade in, drift upwards while slowing, fade out and vanish at the water's top. Also builds
// groups of three shore waves at a shore line for callers that supply the wave pictures.
#pragma once

#include "Corvane/Effects/Effect.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Fayn {

// Screen pixels.
struct Ripple {
  float mX = 0;  // top-left
  float mY = 0;
  float mAlpha = 0;       // 0..255
  float mAlphaSpeed = 0;  // per update; turns negative once the ripple is fully shown
  float mVX = 0;          // per update
  float mVY = 0;
  float mDrag = 0;  // velocity lost per update
  bool mMirrored = false;
  int32_t mDelay = 0;  // updates before it moves and shows
  int32_t mMaxAlpha = 255;
  int32_t mSide = 0;        // -1 the left spawn point, 1 the right one
  Image* mImage = nullptr;  // shared
};

class WaterEffect1 : public Effect {
 public:
  std::vector<Ripple> mRipples;
  int32_t mLeftTimer = 0;  // the spawn intervals; 0 until the first reset or update draws them
  int32_t mRightTimer = 0;
  int32_t mShoreWaveTime = 0;  // the update count after which the next shore-wave group may start

 public:
  WaterEffect1();

  void Update() override;
  void DrawPriority(Graphics* g, int thePriority) override;
  // New spawn intervals and no ripples.
  void Reset(const std::string& theLevelId) override;
  std::string GetName() const override { return "WaterEffect1"; }

  // Three waves a few updates apart at (x, y) (screen pixels, y kept below the shore), at most one group
  // in every 50 to 149 updates; their pictures are "IMAGE_FX_WATER_EDGE_1" to "_6" of the resources.
  void SetupShoreWaves(int x, int y, bool mirrored, float vx, float vy);

  // A spawn interval (theWhich 0, 1: 50 to 99) or the pause between shore waves (2: 50 to 149).
  static int GetTimer(int theWhich);
  // Fade, picture and drift of a new ripple.
  static void SetupRipple(Ripple& theRipple);
};

}  // namespace Fayn
