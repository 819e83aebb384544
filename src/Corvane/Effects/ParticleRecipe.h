// Particle systems built in code from small tables of keyframe rows. A row lists only what changes at its
// frame: every other value is carried over from the row before it (or the library's default for the first
// row and for a row marked fresh). A row with a copy frame keys the same record again at that frame.
#pragma once

#include "FaynAppFramework/Foundation/Color.h"

#include <limits>
#include <span>

namespace PIL {
class ColorKeyManager;
class Emitter;
class ParticleType;
class System;
}  // namespace PIL

namespace Fayn {

class Image;

// A value a row leaves as it was.
inline constexpr float kKeep = std::numeric_limits<float>::quiet_NaN();

// Radians of an angle given in degrees, as the effects' authors gave them.
float Degrees(float theDegrees);

struct EmitterScaleRow {
  int mFrame = 0;
  bool mFresh = false;
  int mCopyAt = -1;
  float mLife = kKeep;
  float mNumber = kKeep;
  float mSizeX = kKeep;
  float mSizeY = kKeep;
  float mVelocity = kKeep;
  float mWeight = kKeep;
  float mSpin = kKeep;
  float mZoom = kKeep;
};

struct EmitterSettingsRow {
  int mFrame = 0;
  bool mFresh = false;
  int mCopyAt = -1;
  float mVisibility = kKeep;
  float mAngle = kKeep;  // radians
  float mRange = kKeep;  // radians
  float mTintStrength = kKeep;
  float mWidth = kKeep;
  float mHeight = kKeep;
};

struct ParticleSettingsRow {
  int mFrame = 0;
  bool mFresh = false;
  int mCopyAt = -1;
  float mSizeX = kKeep;
  float mSizeY = kKeep;
  float mVelocity = kKeep;
  float mWeight = kKeep;
  float mSpin = kKeep;  // radians
  float mMotionRand = kKeep;
  float mNumber = kKeep;
  float mLife = kKeep;
  float mVisibility = kKeep;
};

struct ParticleVarianceRow {
  int mFrame = 0;
  bool mFresh = false;
  int mCopyAt = -1;
  float mLife = kKeep;
  float mNumber = kKeep;
  float mSizeX = kKeep;
  float mSizeY = kKeep;
  float mVelocity = kKeep;
  float mWeight = kKeep;
  float mSpin = kKeep;  // radians
  float mMotionRand = kKeep;
};

// Factors at a fraction of a particle's life; mSize scales both sides unless mSizeY is given.
struct LifeFractionRow {
  float mFraction = 0;
  bool mFresh = false;
  float mSize = kKeep;
  float mSizeY = kKeep;
  float mVelocity = kKeep;
  float mSpin = kKeep;
  float mMotionRand = kKeep;
};

struct ColorKeyRow {
  float mFraction;
  Color mColor;
};

struct AlphaKeyRow {
  float mFraction;
  int mAlpha;
};

void AddEmitterScaleRows(PIL::Emitter* theEmitter, std::span<const EmitterScaleRow> theRows);
void AddEmitterSettingsRows(PIL::Emitter* theEmitter, std::span<const EmitterSettingsRow> theRows);
void AddParticleSettingsRows(PIL::ParticleType* theType, std::span<const ParticleSettingsRow> theRows);
void AddParticleVarianceRows(PIL::ParticleType* theType, std::span<const ParticleVarianceRow> theRows);
void AddLifeFractionRows(PIL::ParticleType* theType, std::span<const LifeFractionRow> theRows);
void AddColorKeyRows(PIL::ColorKeyManager* theKeys, std::span<const ColorKeyRow> theRows);
void AddAlphaKeyRows(PIL::ColorKeyManager* theKeys, std::span<const AlphaKeyRow> theRows);

// A particle type drawing theImage (named by theImageName, as saved systems name it).
PIL::ParticleType* NewParticleType(Image* theImage, const char* theImageName);
// An emitter whose particles leave once they are off the screen, in layout units.
PIL::Emitter* NewScreenEmitter();
// The art scale of sizes, in tests without an application 1.
float ParticleArtScale();

}  // namespace Fayn
