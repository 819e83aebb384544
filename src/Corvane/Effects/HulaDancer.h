// A dancer of a boss fight: she walks across the screen from the left, animated from a cel sheet, and may
// carry a coconut that she drops on the frog as she passes it. Shot, she plays her own death animation;
// when the boss fades she fades with it. The boss makes, updates, tests, draws and deletes her.
#pragma once

#include "FaynAppFramework/Foundation/Rect.h"

#include <cstdint>
#include <memory>

namespace PIL {
class System;
}  // namespace PIL

namespace Fayn {

class DataSync;
class Graphics;
class Image;
class TavrinAnim;

class HulaDancer {
 public:
  bool mHasCoconut = false;
  bool mFired = false;        // she has dropped it
  bool mCoconutGone = false;  // the dropped coconut hit the frog
  float mX = 0.0f;            // top-left of her cel
  float mY = 0.0f;
  float mCoconutX = 0.0f;
  float mCoconutY = 0.0f;
  float mCoconutVY = 0.0f;  // fall per update
  float mAlpha = 255.0f;
  int32_t mCel = 0;  // 0-2 the plain dance, 3 on the dance with the coconut
  int32_t mUpdateCount = 0;
  TRect<int> mHitRect;
  Image* mImage = nullptr;                 // not owned
  std::unique_ptr<PIL::System> mTrail;     // the coconut's trail
  std::unique_ptr<TavrinAnim> mDeathAnim;  // her own copy while it plays
  bool mDisabled = false;                  // fading out by 2 an update

 public:
  HulaDancer();
  HulaDancer(const HulaDancer&) = delete;
  HulaDancer& operator=(const HulaDancer&) = delete;
  ~HulaDancer();

  void Setup(bool hasCoconut, float y, float theFallSpeed);
  // One update; theDX is the wave's walking speed.
  void Update(float theDX);
  void Draw(Graphics* g);
  bool Collided(const TRect<int>& theRect) const;
  // Whether her falling coconut meets the rectangle.
  bool ProjectileCollided(const TRect<int>& theRect);
  bool CanRemove() const;
  void Fire();
  // Shot: her death animation starts; she fades unless she already dropped her coconut.
  void Disable();
  bool HasFired() const { return mFired; }
  float GetX() const { return mX; }
  void DestroyBullet() { mCoconutGone = true; }
  void SyncState(DataSync& theSync);

 private:
  void RebuildHitRect();
  void StartDeathAnim(int theFrame);
};

}  // namespace Fayn
