// One image animated by six value tracks (position, scale, angle, opacity) over a range of updates, drawn
// through a transform. A plain value: its owner sets the image, factors, flags, frame range and tracks,
// updates it once per update and draws it each frame; Done says when to drop or Reset it.
#pragma once

#include "BorlLib/Component.h"

#include <vector>

namespace Fayn {
class Graphics;
class Image;
}  // namespace Fayn

namespace BorlLib {

class AfterEffectsTimeline {
 public:
  int mUpdateCount = 0;
  std::vector<Component> mPosX;
  std::vector<Component> mPosY;
  std::vector<Component> mScaleX;
  std::vector<Component> mScaleY;
  std::vector<Component> mAngle;    // radians
  std::vector<Component> mOpacity;  // 0 to 1
  Fayn::Image* mImage = nullptr;    // not owned
  float mAlphaFactor = 1.0f;
  float mScaleXFactor = 1.0f;
  float mScaleYFactor = 1.0f;
  int mCel = 0;
  bool mMirror = false;
  bool mDrawAfterEnd = false;
  int mStartFrame = 0;  // first update at which it runs and draws
  int mEndFrame = 0;    // last update at which it runs

 public:
  // Tracks are filled in ascending, non-overlapping frame ranges.
  void AddPosX(const Component& theComponent) { mPosX.push_back(theComponent); }
  void AddPosY(const Component& theComponent) { mPosY.push_back(theComponent); }
  void AddScaleX(const Component& theComponent) { mScaleX.push_back(theComponent); }
  void AddScaleY(const Component& theComponent) { mScaleY.push_back(theComponent); }
  void AddAngle(const Component& theComponent) { mAngle.push_back(theComponent); }
  void AddOpacity(const Component& theComponent) { mOpacity.push_back(theComponent); }

  // Replays from the start: the count back to 0 and every component back to its start value.
  void Reset();
  // Counts one update (stopping one past the end) and, inside the range, advances the six tracks.
  void Update();
  // A non-negative theAlpha replaces the opacity the tracks give, as long as that opacity is visible.
  void Draw(Fayn::Graphics* g, int theAlpha = -1) const;

  bool Done() const { return mUpdateCount > mEndFrame; }
  int GetUpdateCount() const { return mUpdateCount; }
};

}  // namespace BorlLib
