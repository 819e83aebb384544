// The state of one playing particle effect: its layers, the emitters placed on them with their emission
// counters, and the lists of live particles and free emitters, whose records live in the effect's pools.
// Every record points into the effect's shared definition (PIEffectDef.h) and never owns it.
#pragma once

#include "FaynAppFramework/Foundation/Color.h"
#include "FaynAppFramework/Foundation/FaynTransform.h"
#include "FaynAppFramework/Foundation/Point.h"
#include "FaynAppFramework/Foundation/Transform.h"
#include "FaynAppFramework/Images/SharedImage.h"

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

namespace Fayn {

class Image;
struct PIEmitter;
struct PIEmitterInstanceDef;
struct PIFreeEmitterInstance;
struct PILayerDef;
struct PIParticleDef;
struct PIParticleInstance;

// A doubly linked list of particles, or of free emitters.
struct PIParticleGroup {
  PIParticleInstance* mHead = nullptr;
  PIParticleInstance* mTail = nullptr;
  int mCount = 0;
  // The list holds free emitters.
  bool mIsSuperEmitter = false;
  // The list holds the particles of a free emitter.
  bool mWasEmitted = false;
};

// The emission counters of one particle type in one emitter.
struct PIParticleDefInstance {
  // Particles owed, fractional.
  float mNumberAcc = 0;
  float mCurNumberVariation = 0;
  int mParticlesEmitted = 0;
  int mTicks = 0;

  void Reset() { *this = PIParticleDefInstance(); }
};

struct PIParticleInstance {
  // How many particle and free-emitter records exist at the moment, in every effect.
  static inline std::atomic<int32_t> mCount{0};

  PIParticleInstance* mPrev = nullptr;
  PIParticleInstance* mNext = nullptr;
  // Null for a free emitter.
  PIParticleDef* mParticleDef = nullptr;
  PIEmitter* mEmitter = nullptr;
  // Its emission number within its emitter.
  int mNum = 0;
  PIFreeEmitterInstance* mParentFreeEmitter = nullptr;
  // Distance travelled since emission.
  TPoint<double> mPos;
  // Where on the emitter's shape it was emitted, relative to the emitter.
  TPoint<double> mEmittedPos;
  TPoint<double> mOrigEmitterPos;
  TPoint<double> mLastEmitterPos;
  TPoint<double> mVel;
  // Radians.
  float mImgAngle = 0;
  // The random parts drawn at emission.
  float mVariationLife = 0;
  float mVariationSizeX = 0;
  float mVariationSizeY = 0;
  float mVariationVelocity = 0;
  float mVariationWeight = 0;
  float mVariationSpin = 0;
  float mVariationMotionRand = 0;
  float mVariationBounce = 0;
  float mVariationZoom = 0;
  float mZoom = 0;
  float mSizeX = 1.0f;
  float mSizeY = 1.0f;
  // Uniform 0 to 1, for a random start colour.
  float mColorRand = 0;
  // Radians.
  float mOrigEmitterAng = 0;
  // 0 to 32767: the start cel when the cel animation starts at random.
  int mAnimFrameRand = 0;
  Transform mTransform;
  int mAnimFrame = 0;
  // -1 to 1: its share of a deflector's thickness.
  float mThicknessHitVariation = 0;
  float mLife = 0;
  float mLifetime = 0;
  float mLifePct = 0;
  bool mHasDrawn = false;
  // Packed colour sampled from the layer's background image.
  uint32_t mSampledColor = 0xFFFFFFFFu;

 private:
  // Keeps mCount for every construction, copy and destruction, whatever the fields.
  struct LiveCount {
    LiveCount() { mCount.fetch_add(1, std::memory_order_relaxed); }
    LiveCount(const LiveCount&) : LiveCount() {}
    LiveCount& operator=(const LiveCount&) { return *this; }
    ~LiveCount() { mCount.fetch_sub(1, std::memory_order_relaxed); }
  };
  [[no_unique_address]] LiveCount mLiveCount;
};

// What a source of particles keeps: a free emitter emits through these.
struct PIEmitterBase {
  // One per particle type being emitted.
  std::vector<PIParticleDefInstance> mParticleDefInstanceVector;
  PIParticleGroup mParticleGroup;
};

// A free emitter sent out by a super emitter: it moves and ages as a particle does and emits particles of
// its own.
struct PIFreeEmitterInstance : PIParticleInstance {
  PIEmitterBase mEmitterPart;

  PIFreeEmitterInstance() { mEmitterPart.mParticleGroup.mWasEmitted = true; }
};

// An emitter placed on a layer of a playing effect. Its own counters and group (below) are the ones used;
// they hide those of the base, which an emitter instance leaves empty.
struct PIEmitterInstance : PIEmitterBase {
  PIEmitterInstanceDef* mEmitterInstanceDef = nullptr;
  // Switched on at the last update.
  bool mWasActive = false;
  // May emit at the current frame.
  bool mWithinLifetime = true;
  // A super emitter's counters, one per free-emitter type, and the free emitters sent out.
  std::vector<PIParticleDefInstance> mSuperEmitterParticleDefInstanceVector;
  PIParticleGroup mSuperEmitterGroup;
  std::vector<PIParticleDefInstance> mParticleDefInstanceVector;
  PIParticleGroup mParticleGroup;
  Color mTintColor{0, 0, 0, 255};
  // The mask of an area shape; copies share the image.
  SharedImageRef mMaskImage;
  // Applied to the emitter's position before the effect's emitter transform.
  FaynTransform2D mTransform;
  // Added to the emitter's position after both transforms.
  TPoint<double> mOffset;
  // Factor on the emission rate.
  float mNumberScale = 1.0f;
  bool mVisible = true;

  PIEmitterInstance() { mSuperEmitterGroup.mIsSuperEmitter = true; }
};

class PILayer {
 public:
  PILayerDef* mLayerDef = nullptr;
  // One per placed emitter of the layer's definition, same order.
  std::vector<PIEmitterInstance> mEmitterInstanceVector;
  // A hidden layer is neither updated nor drawn.
  bool mVisible = true;
  // Multiplied into every particle of the layer.
  Color mColor{255, 255, 255, 255};
  // Source of the layer colours and of blocker fills; not owned.
  Image* mBkgImage = nullptr;
  TPoint<int> mBkgImgDrawOfs;

 public:
  // The emitter whose definition's name matches without regard to case, the first of several; an empty
  // name gives the first emitter. Null when none matches.
  PIEmitterInstance* GetEmitter(const std::string& theName);
  // Null for an index outside the emitters.
  PIEmitterInstance* GetEmitter(int theIndex);
  void SetVisible(bool isVisible) { mVisible = isVisible; }
};

}  // namespace Fayn
