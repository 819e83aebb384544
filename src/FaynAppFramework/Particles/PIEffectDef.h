// A particle effect as authored: its textures, its emitter types with their particle types, and its layers
// with the emitters placed in them, the deflectors, blockers and forces. A reader fills one definition
// once; every duplicate of the effect then shares it through the reference count and none changes it.
#pragma once

#include "FaynAppFramework/Images/SharedImage.h"
#include "FaynAppFramework/Particles/PIValue.h"

#include <atomic>
#include <map>
#include <string>
#include <vector>

namespace Fayn {

// The curves of an emitter type (PIEmitter::mValues). Most describe the free emitters that a super
// emitter sends out; LIFE_SCALE to TINT_STRENGTH_SCALE stand in for a placed emitter's scales for the
// particles such free emitters emit. The CARRIED entries are kept for writing the file back only.
enum PIEmitterValue : int {
  FREE_LIFE,
  FREE_NUMBER,
  FREE_VELOCITY,
  FREE_WEIGHT,
  FREE_SPIN,
  FREE_MOTION_RAND,
  FREE_BOUNCE,
  CARRIED_7,
  LIFE_SCALE,
  NUMBER_SCALE,
  SIZE_SCALE,
  SIZE_Y_SCALE,
  VELOCITY_SCALE,
  WEIGHT_SCALE,
  SPIN_SCALE,
  MOTION_RAND_SCALE,
  BOUNCE_SCALE,
  ZOOM_SCALE,
  VISIBILITY_SCALE,
  CARRIED_19,
  TINT_STRENGTH_SCALE,
  FREE_EMISSION_ANGLE,
  FREE_EMISSION_RANGE,
  FREE_LIFE_VARIATION,
  CARRIED_24,
  FREE_SIZE_VARIATION,
  FREE_SIZE_Y_VARIATION,
  FREE_VELOCITY_VARIATION,
  FREE_WEIGHT_VARIATION,
  FREE_SPIN_VARIATION,
  FREE_MOTION_RAND_VARIATION,
  FREE_BOUNCE_VARIATION,
  FREE_ZOOM_VARIATION,
  // Over a free emitter's life from here on.
  FREE_NUMBER_OVER_LIFE,
  FREE_SIZE_OVER_LIFE,
  CARRIED_35,
  FREE_VELOCITY_OVER_LIFE,
  FREE_WEIGHT_OVER_LIFE,
  FREE_SPIN_OVER_LIFE,
  FREE_MOTION_RAND_OVER_LIFE,
  FREE_BOUNCE_OVER_LIFE,
  FREE_ZOOM_OVER_LIFE,
  kNumEmitterValues
};

// The curves of a particle type (PIParticleDef::mValues). A variation is the width of a random range
// added to the base value at emission; an over-life curve multiplies the value while the particle lives.
enum PIParticleValue : int {
  PARTICLE_LIFE,
  PARTICLE_NUMBER,
  PARTICLE_SIZE,
  PARTICLE_VELOCITY,
  PARTICLE_WEIGHT,
  PARTICLE_SPIN,
  PARTICLE_MOTION_RAND,
  PARTICLE_BOUNCE,
  PARTICLE_LIFE_VARIATION,
  PARTICLE_NUMBER_VARIATION,
  PARTICLE_SIZE_VARIATION,
  PARTICLE_VELOCITY_VARIATION,
  PARTICLE_WEIGHT_VARIATION,
  PARTICLE_SPIN_VARIATION,
  PARTICLE_MOTION_RAND_VARIATION,
  PARTICLE_BOUNCE_VARIATION,
  PARTICLE_SIZE_OVER_LIFE,
  PARTICLE_VELOCITY_OVER_LIFE,
  PARTICLE_WEIGHT_OVER_LIFE,
  PARTICLE_SPIN_OVER_LIFE,
  PARTICLE_MOTION_RAND_OVER_LIFE,
  PARTICLE_BOUNCE_OVER_LIFE,
  PARTICLE_VISIBILITY,
  PARTICLE_EMISSION_ANGLE,
  PARTICLE_EMISSION_RANGE,
  PARTICLE_SIZE_Y,
  PARTICLE_SIZE_Y_VARIATION,
  PARTICLE_SIZE_Y_OVER_LIFE,
  kNumParticleValues
};

// The curves of a placed emitter (PIEmitterInstanceDef::mValues), all over the timeline.
enum PIEmitterInstanceValue : int {
  EMITTER_LIFE,
  EMITTER_NUMBER,
  EMITTER_SIZE,
  EMITTER_VELOCITY,
  EMITTER_WEIGHT,
  EMITTER_SPIN,
  EMITTER_MOTION_RAND,
  EMITTER_BOUNCE,
  EMITTER_ZOOM,
  EMITTER_VISIBILITY,
  EMITTER_TINT_STRENGTH,
  EMITTER_EMISSION_ANGLE,
  EMITTER_EMISSION_RANGE,
  // On while the last key at or before the current frame is above 0.99.
  EMITTER_ACTIVE,
  EMITTER_ANGLE,
  EMITTER_XRADIUS,
  EMITTER_YRADIUS,
  EMITTER_SIZE_Y,
  EMITTER_CARRIED_18,
  kNumEmitterInstanceValues
};

// One texture with one or more animation cels. The project reader fills mImageVector (one image a cel),
// the compact reader mImageStrip (all cels in one grid); drawing uses the vector when it is not empty.
struct PITexture {
  std::string mName;
  std::vector<SharedImageRef> mImageVector;
  SharedImageRef mImageStrip;
  int mNumCels = 0;
  // Every cel of the strip has a one-pixel transparent border, which the particle's size leaves out.
  bool mPadded = false;
};

struct PIParticleDef {
  std::string mName;
  int mTextureIdx = 0;
  PIValue mValues[kNumParticleValues];
  // The point placed at the particle's position, as a fraction of the cel's size.
  TPoint<double> mRefPoint;
  bool mLockAspect = false;
  // Drawn additively.
  bool mIntense = false;
  // One particle per emission point, replaced when it dies, moving with the emitter.
  bool mSingleParticle = false;
  // An intense particle is first drawn once in black with its alpha.
  bool mPreserveColor = false;
  bool mAttachToEmitter = false;
  // The cel advances every mAnimSpeed + 1 frames; -1 keeps the start cel.
  int mAnimSpeed = 0;
  bool mRandomStartFrame = false;
  // Share (0 to 1) of the emitter's movement that attached particles follow.
  float mAttachVal = 0;
  bool mFlipX = false;
  bool mFlipY = false;
  // The colour and alpha curves run this many times plus one over the particle's life.
  int mColorRepeat = 0;
  int mAlphaRepeat = 0;
  bool mRandomStartColor = false;
  bool mColorByNumber = false;
  bool mGetColorFromLayer = false;
  bool mUpdateColorFromLayer = false;
  bool mGetAlphaFromLayer = false;
  bool mUpdateAlphaFromLayer = false;
  int mParticlesPerColor = 0;
  // Kept for writing the file back only.
  bool mStoredFlag = false;
  bool mPickColorKey = false;
  bool mUseEmitterAngle = false;
  bool mAlignToMotion = false;
  bool mAngleKeepAligned = false;
  bool mRandomAngle = false;
  // Degrees.
  int mAlignAngleOffset = 0;
  int mAngleValue = 0;
  int mAngleRange = 0;
  int mAngleOffset = 0;
  // Over the particle's life: packed colours (alpha 255), and alphas 0 to 255.
  PIInterpolator mColor;
  PIInterpolator mAlpha;
};

// An emitter type: what an emitter emits.
struct PIEmitter {
  std::string mName;
  PIValue mValues[kNumEmitterValues];
  // In the order every update emits them.
  std::vector<PIParticleDef> mParticleDefVector;
  // Kept for writing the file back only.
  bool mStoredFlag = false;
  // New particles go to the head of their group, so the oldest are drawn last; the readers and the writer
  // keep the particle types' order across a save by reversing it.
  bool mOldestInFront = false;
};

// A line that particles bounce off.
struct PIDeflector {
  std::string mName;
  float mBounce = 0;
  // Probability (0 to 1) that a crossing particle is deflected.
  float mHits = 0;
  float mThickness = 0;
  bool mVisible = false;
  PIValue2D mPos;
  // On while its last key at or before the current frame is above 0.99.
  PIValue mActive;
  // Degrees.
  PIValue mAngle;
  std::vector<PIValue2D> mPoints;
  // mPoints on screen at the current frame, one for each.
  std::vector<TPoint<double>> mCurPoints;
};

// A polygon drawn over the particles of its layer.
struct PIBlocker {
  std::string mName;
  PIValue2D mPos;
  PIValue mActive;
  PIValue mAngle;
  std::vector<PIValue2D> mPoints;
};

// A rectangular area that pushes particles.
struct PIForce {
  std::string mName;
  bool mVisible = false;
  PIValue2D mPos;
  PIValue mStrength;
  // Degrees, added to mAngle.
  PIValue mDirection;
  PIValue mActive;
  PIValue mAngle;
  PIValue mWidth;
  PIValue mHeight;
  // The four corners and the centre on screen at the current frame.
  TPoint<double> mCurPoints[5];
};

// An emitter placed in a layer.
struct PIEmitterInstanceDef {
  std::string mName;
  // Frames the emitter is run ahead when it switches on.
  int mPreFrames = 0;
  int mEmitterIdx = 0;
  // The shape emitted from: 0 point, 1 line through mPoints, 2 ellipse outline, 3 area (a rectangle,
  // optionally masked by an image), 4 circle outline.
  int mEmitterGeom = 0;
  // Outline shapes emit at right angles to the outline, on the other side with mEmitIn, on a random side
  // with both.
  bool mEmitIn = false;
  bool mEmitOut = false;
  // Evenly spaced emission points, or columns of an area grid; 0 emits at random places.
  int mNumPoints = 0;
  int mNumRows = 0;
  // Sends out free emitters of the types in mFreeEmitterIndices instead of particles.
  bool mIsSuperEmitter = false;
  std::vector<int> mFreeEmitterIndices;
  // Emit where the mask's alpha is below 128 instead.
  bool mInvertMask = false;
  PIValue2D mPosition;
  PIValue mValues[kNumEmitterInstanceValues];
  // The points of a line shape.
  std::vector<PIValue2D> mPoints;
};

struct PILayerDef {
  std::string mName;
  std::vector<PIEmitterInstanceDef> mEmitterInstanceDefVector;
  std::vector<PIDeflector> mDeflectorVector;
  std::vector<PIBlocker> mBlockerVector;
  std::vector<PIForce> mForceVector;
  PIValue2D mOffset;
  // mOffset at time 0 when read; particles move by the difference between mOffset now and this.
  TPoint<double> mOrigOffset;
  // Degrees.
  PIValue mAngle;
};

struct PIEffectDef {
  // Effects sharing this definition; duplicates are made on several threads.
  std::atomic<int> mRefCount{1};
  // Owned: deleted with the definition.
  std::vector<PIEmitter*> mEmitterVector;
  std::vector<PITexture> mTextureVector;
  // In drawing order.
  std::vector<PILayerDef> mLayerDefVector;
  // Project files only: the archive number an emitter type was read under, to its index.
  std::map<int, int> mEmitterRefMap;

  PIEffectDef() = default;
  // Shared, never copied.
  PIEffectDef(const PIEffectDef&) = delete;
  PIEffectDef& operator=(const PIEffectDef&) = delete;
  ~PIEffectDef() { Clear(); }

  // Empties every part; the count stays.
  void Clear() {
    for (PIEmitter* anEmitter : mEmitterVector) delete anEmitter;
    mEmitterVector.clear();
    mTextureVector.clear();
    mLayerDefVector.clear();
    mEmitterRefMap.clear();
  }
};

}  // namespace Fayn
