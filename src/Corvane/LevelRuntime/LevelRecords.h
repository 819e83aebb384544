// The small records a level holds besides its walls: tunnel pictures, effect parameters, the final-boss
// scene's eggs and rocks, power-up regions, treasure spots and the gun points' lily-pad images.
#pragma once

#include <cstdint>
#include <string>

namespace Fayn {

class Image;

// A picture drawn over the balls where a curve runs under something.
struct TunnelData {
  std::string mImage;
  std::string mResId;
  int32_t mX = 0;
  int32_t mY = 0;
  int32_t mPriority = 0;  // 0-4
  bool mNoThumb = false;
  bool mAboveShadows = false;
};

// One parameter for one of the level's effects.
struct EffectParams {
  std::string mName;
  std::string mValue;
  int32_t mEffectIndex = -1;  // into the level's effect list
};

// An egg thrown at a torch in the final-boss scene; the thrower sets the rest.
struct TorchLevelEgg {
  float mX = 0;
  float mY = 0;
  float mTargetX = 0;
  float mTargetY = 0;
  float mAngle = 0;
  float mTurn = 0;
  float mVX = 0;
  float mVY = 0;
  float mTurnSpeed = 0;
  float mAlpha = 255;
};

// A stretch of a curve where power-ups appear with their own chance.
struct PowerupRegion {
  int32_t mCurve = 0;
  float mStart = 0;  // fractions of the curve
  float mEnd = 0;
  int32_t mChance = 0;
  bool mDebugDraw = false;
};

// A rock falling in the final-boss dais scene.
struct DaisRock {
  Image* mImage = nullptr;  // not owned
  float mScale = 1;
  float mX = 0;
  float mY = 0;
  float mAlpha = 255;
};

// A place where a fruit may appear.
struct TreasurePoint {
  int32_t mX = 0;
  int32_t mY = 0;
  // Per curve, the farthest-ball percentage its chain must have reached for the point to be chosen; 0 never.
  int32_t mDist[4] = {};
};

// The lily pad drawn at a gun point: from an image file, or else from a resource id name.
struct LillyPadImageInfo {
  std::string mImagePath;
  std::string mResName;
  Image* mImage = nullptr;  // owned by the level when loaded from mImagePath, else the resource manager's
};

}  // namespace Fayn
