// The flaming skull a tiger's shot carries: the glowing picture with two green flames, a trail of green
// ghost images while it flies, and at the frog an expanding ghost, bone chunks and smoke. It owns its six
// particle systems; the tiger owns the skull.
#pragma once

#include <cstdint>

namespace PIL {
class System;
}

namespace Fayn {

class Graphics;
class Image;
class Level;

class Skull {
 public:
  float mFade = 1.0f;  // 0..1, handed to the six systems before they draw
  int32_t mSide = 0;   // 1 left, 2 right
  int32_t mFlameEmitterA = 0;
  int32_t mFlameEmitterB = 0;
  int32_t mGhostTypeId = 0;
  int32_t mGhostEmitter = 0;
  float mLastX = 0;
  float mLastY = 0;
  float mLastAngle = 0;
  bool mIsLeft = false;  // made for the left paw: its ghost images
  float mAlpha = 0;      // the picture's opacity, 0..255
  bool mFlying = false;  // thrown: flames and ghost trail run
  bool mDying = false;   // its shot is gone: it stays where it was, without its picture
  bool mHitFrog = false;
  Image* mImage = nullptr;  // not owned
  PIL::System* mFlameA = nullptr;
  PIL::System* mFlameB = nullptr;
  PIL::System* mGhostTrail = nullptr;
  PIL::System* mHitGhost = nullptr;
  PIL::System* mHitChunks = nullptr;
  PIL::System* mHitSmoke = nullptr;

 public:
  explicit Skull(bool isLeft);
  Skull(const Skull&) = delete;
  Skull& operator=(const Skull&) = delete;
  ~Skull();

  // theLevel's frog is where the bursts play after a hit; none keeps them where they are.
  void Update(float x, float y, float theAngle, const Level* theLevel = nullptr);
  void Draw(Graphics* g, float x, float y, float theAngle);
  // Whether every system that still runs is empty: the tiger may then delete a dead skull.
  bool ParticlesGone() const;
  // The six systems in their saved order.
  PIL::System** Systems(int theIndex);
  static constexpr int kNumSystems = 6;
  // Stops the flames and the ghost trail: its shot is gone.
  void StopEmitting();
};

}  // namespace Fayn
