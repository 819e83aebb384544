/*
 * Moves an object once per update and scales its motion by factors taken from key frames laid
 * along its life. Key frames are stored by frame number, worked out from mLife, so the life has to
 * be set before they are added. An update ages the object, steps mCurLifeFrame towards that age,
 * interpolates into mCurLifetimeSettings, moves by the result and then clears the acceleration
 * gathered by ApplyAcceleration. Saving and loading share one field order, with deflectors named
 * by id.
 */
#include "PIL/MovableObject.h"

#include "BorlLib/MathUtils.h"
#include "PIL/Deflector.h"
#include "PIL/PILStream.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

namespace PIL {

// Compares frames alone and strictly, so records on the same frame count as equal and a stable
// sort keeps their order.
bool LifeFrameSort(const LifetimeFrame& a, const LifetimeFrame& b) { return a.first < b.first; }

namespace {

// Adds the frame where a stable sort of the list with it appended would put it: after every frame not
// above it. Particles key their frames in order as they spawn, so mostly this is an append and never
// needs the sort's scratch buffer.
void InsertLifetimeFrame(std::vector<LifetimeFrame>& theFrames, const LifetimeFrame& theFrame) {
  // The list is public and may be out of order, and upper_bound needs a sorted range; the full
  // sort covers that case.
  if (!std::is_sorted(theFrames.begin(), theFrames.end(), LifeFrameSort)) {
    theFrames.push_back(theFrame);
    std::stable_sort(theFrames.begin(), theFrames.end(), LifeFrameSort);
    return;
  }
  // With frames 0, 50, 50 and 100, a new 50 goes in at index 3, behind its equals.
  theFrames.insert(std::upper_bound(theFrames.begin(), theFrames.end(), theFrame, LifeFrameSort), theFrame);
}

}  // namespace

// A virtual call in a constructor runs this class's Reset, never an override, so a derived class
// has to set up its own fields.
MovableObject::MovableObject() { Reset(); }

MovableObject::MovableObject(const MovableObject& theOther) { *this = theOther; }

MovableObject::~MovableObject() = default;

MovableObject& MovableObject::operator=(const MovableObject& theOther) {
  // Without this, clearing the list below would empty the very list being copied.
  if (this == &theOther) return *this;
  // Copied before the key frames, since AddLifetimeKeyFrame multiplies each fraction by this
  // object's mLife.
  mLife = theOther.mLife;
  mVelX = theOther.mVelX;
  mVelY = theOther.mVelY;
  mMotionRand = theOther.mMotionRand;
  mX = theOther.mX;
  mY = theOther.mY;
  mWeight = theOther.mWeight;
  mAngle = theOther.mAngle;
  mSpin = theOther.mSpin;
  mBounce = theOther.mBounce;
  mBaseWeight = theOther.mBaseWeight;
  mBaseBounce = theOther.mBaseBounce;
  mInitialised = theOther.mInitialised;
  mUpdateCount = 0;
  mCurLifeFrame = 0;
  mDrift = 0;
  mAccelX = 0;
  mAccelY = 0;
  mLifetimeFrames.clear();
  for (const LifetimeFrame& aFrame : theOther.mLifetimeFrames) {
    // Turns the stored frame back into a fraction; a life of 0 gives 0 rather than a division by
    // zero. The fraction comes from the truncated frame: at life 100, 0.255 was stored as frame 25
    // and is copied as 0.25.
    const float aPct = mLife != 0 ? float(aFrame.first) / float(mLife) : 0.0f;
    AddLifetimeKeyFrame(aPct, aFrame.second);
  }
  return *this;
}

void MovableObject::Launch(float theAngle, float theSpeed) {
  mVelX = std::cos(theAngle) * theSpeed;
  // Negated because screen y grows downwards: an angle of pi/2 at speed 3 gives a y velocity of
  // -3, which is up.
  mVelY = -std::sin(theAngle) * theSpeed;
}

LifetimeSettings* MovableObject::AddLifetimeKeyFrame(float thePct, LifetimeSettings* theSettings,
                                                     float theSecondPct, bool returnCopy) {
  if (theSettings == nullptr) return nullptr;
  // Owns the record from here on, so each return below deletes it; what is stored in the list is a
  // copy.
  const std::unique_ptr<LifetimeSettings> aRecord(theSettings);
  AddLifetimeKeyFrame(thePct, *aRecord);
  if (theSecondPct < 0) return nullptr;
  AddLifetimeKeyFrame(theSecondPct, *aRecord);
  if (!returnCopy) return nullptr;
  LifetimeSettings* aCopy = new LifetimeSettings(*aRecord);
  aCopy->mLifePct = thePct;
  return aCopy;
}

void MovableObject::AddLifetimeKeyFrame(float thePct, const LifetimeSettings& theSettings) {
  // Life 200 at 0.25 gives frame 50. With the unset life of -1, fractions from 0 up to but not
  // including 1 truncate to frame 0.
  const int aFrame = StreamReader::ClampCounter(BorlLib::TruncToInt(float(mLife) * thePct));
  LifetimeFrame aNew(aFrame, theSettings);
  aNew.second.mLifePct = thePct;
  InsertLifetimeFrame(mLifetimeFrames, aNew);
}

void MovableObject::ClearLifetimeFrames() {
  mLifetimeFrames.clear();
  AddLifetimeKeyFrame(0, mCurLifetimeSettings);
}

void MovableObject::Reset() {
  mLife = -1;
  mUpdateCount = 0;
  mMotionRand = 0;
  mWeight = 0;
  mAngle = 0;
  mSpin = 0;
  mX = 0;
  mY = 0;
  mDrift = 0;
  mAccelX = 0;
  mAccelY = 0;
  mVelX = 0;
  mVelY = 0;
  mBaseBounce = 0;
  mBaseWeight = 1.0f;
  mCurLifeFrame = 0;
  mInitialised = false;
  mLifetimeFrames.clear();
  mCurLifetimeSettings = LifetimeSettings();
  mDeflectorCollisions.clear();
}

// Inline into the update: every live particle takes it on every update.
[[gnu::always_inline]] inline void MovableObject::InterpolateLifetimeSettings(
    LifetimeSettings& theOut) const {
  if (mLifetimeFrames.empty()) {
    theOut = LifetimeSettings();
    return;
  }
  const int aCount = int(mLifetimeFrames.size());
  // ClearLifetimeFrames shrinks the list without touching mCurLifeFrame, so the index is held
  // within the list here.
  const int k = std::clamp(mCurLifeFrame, 0, aCount - 1);
  // The last key frame has nothing to blend towards, so its factors hold for the rest of the life.
  if (k == aCount - 1) {
    theOut = mLifetimeFrames[k].second;
    return;
  }

  const LifetimeFrame& aFrom = mLifetimeFrames[k];
  const LifetimeFrame& aTo = mLifetimeFrames[k + 1];
  // Two key frames on one frame have no span between them: the later one holds.
  if (aTo.first == aFrom.first) {
    theOut = aTo.second;
    return;
  }
  // Widened to 64 bits so that the differences cannot overflow. Between frames 50 and 100, age 75
  // gives t = 0.5, and a factor going from 1 to 2 comes out as 1.5.
  const float t = float(int64_t(mUpdateCount) - aFrom.first) / float(int64_t(aTo.first) - aFrom.first);
  const LifetimeSettings& a = aFrom.second;
  const LifetimeSettings& b = aTo.second;
  auto Mix = [t](float theFrom, float theTo) { return theFrom + (theTo - theFrom) * t; };
  theOut.mSizeXMult = Mix(a.mSizeXMult, b.mSizeXMult);
  theOut.mSizeYMult = Mix(a.mSizeYMult, b.mSizeYMult);
  theOut.mVelocityMult = Mix(a.mVelocityMult, b.mVelocityMult);
  theOut.mWeightMult = Mix(a.mWeightMult, b.mWeightMult);
  theOut.mSpinMult = Mix(a.mSpinMult, b.mSpinMult);
  theOut.mMotionRandMult = Mix(a.mMotionRandMult, b.mMotionRandMult);
  // Bounce is not blended: it keeps the earlier key frame's value until the index moves on, as
  // mLifePct does below.
  theOut.mBounceMult = a.mBounceMult;
  theOut.mZoomMult = Mix(a.mZoomMult, b.mZoomMult);
  theOut.mNumberMult = Mix(a.mNumberMult, b.mNumberMult);
  theOut.mLifePct = a.mLifePct;
}

void MovableObject::Update() {
  // The spawner's weight and bounce are captured once, as the factors apply to these bases.
  // Multiplying the current value instead would compound: base 2 at factor 0.5 stays 1 on each
  // update rather than halving again.
  if (!mInitialised) {
    mInitialised = true;
    mBaseWeight = mWeight;
    mBaseBounce = mBounce;
  }
  // The age stops at the largest count rather than wrap.
  if (mUpdateCount < std::numeric_limits<int32_t>::max()) ++mUpdateCount;
  // The age is counted before this test, so an object with life 3 moves on two updates and dies on
  // the third without moving.
  if (Dead()) return;

  // Advances by at most one key frame per update, so key frames sharing a frame are passed on
  // successive updates.
  const int aNext = mCurLifeFrame + 1;
  if (aNext < int(mLifetimeFrames.size()) && mUpdateCount >= mLifetimeFrames[aNext].first)
    mCurLifeFrame = aNext;
  InterpolateLifetimeSettings(mCurLifetimeSettings);
  const LifetimeSettings& s = mCurLifetimeSettings;

  mBounce = s.mBounceMult * mBaseBounce;
  mWeight = s.mWeightMult * mBaseWeight;
  // Weight adds to the downward velocity on each update, like gravity: 0.5 gives 1.5 after three
  // updates from rest at factor 1.
  mVelY += mWeight;
  mVelX += mAccelX;
  mVelY += mAccelY;
  // The velocity factor scales the step and not the stored velocity, so an object slowed by it
  // picks up again when the factor rises.
  mX += mDrift + mVelX * s.mVelocityMult;
  mY += mDrift + mVelY * s.mVelocityMult;
  // Half the range is taken off to centre the change: with mMotionRand 4, a draw of 3 adds (3 - 2)
  // / 10 = 0.1 at factor 1. The position has already moved, so the change shows from the next
  // update.
  if (mMotionRand > 0)
    mDrift += (BorlLib::FloatRange(0, mMotionRand) - mMotionRand / 2) * s.mMotionRandMult / 10;
  mAngle += mSpin * s.mSpinMult;
  // Cleared once used, so a lasting force has to be applied again before the next update.
  mAccelX = 0;
  mAccelY = 0;
}

void MovableObject::ApplyAcceleration(float theAccelX, float theAccelY) {
  mAccelX += theAccelX;
  mAccelY += theAccelY;
}

void MovableObject::SetXY(float theX, float theY) {
  SetX(theX);
  SetY(theY);
}

LifetimeSettings MovableObject::GetInterpLifetimeSettings() const {
  LifetimeSettings r;
  InterpolateLifetimeSettings(r);
  return r;
}

// Deserialize reads these fields in exactly this order; a change here needs the same change there.
void MovableObject::Serialize(Fayn::Buffer& theBuffer) const {
  WriteLong(theBuffer, mCurLifeFrame);
  for (float aValue : {mBaseWeight, mBaseBounce, mDrift, mAccelX, mAccelY, mX, mY})
    WriteFloat(theBuffer, aValue);
  WriteBool(theBuffer, mInitialised);
  WriteLong(theBuffer, mUpdateCount);
  WriteLong(theBuffer, mLife);
  for (float aValue : {mVelX, mVelY, mMotionRand, mWeight, mAngle, mSpin, mBounce})
    WriteFloat(theBuffer, aValue);
  mCurLifetimeSettings.Serialize(theBuffer);
  WriteLong(theBuffer, int32_t(mLifetimeFrames.size()));
  for (const LifetimeFrame& aFrame : mLifetimeFrames) {
    WriteLong(theBuffer, aFrame.first);
    aFrame.second.Serialize(theBuffer);
  }
  WriteLong(theBuffer, int32_t(mDeflectorCollisions.size()));
  for (const auto& [aDeflector, anInfo] : mDeflectorCollisions) {
    // A pointer means nothing in another run, so the id stands in; the deflector must still exist
    // when this is written.
    WriteLong(theBuffer, aDeflector->mId);
    WriteLong(theBuffer, anInfo.mFrame);
    WriteBool(theBuffer, anInfo.mIgnore);
  }
}

// Fills the object as it reads, so after false it may be half loaded and should be discarded.
bool MovableObject::Deserialize(StreamReader& theReader, const DeflectorMap& theDeflectors) {
  // A frame and ten values of 2 bytes at least; a deflector's id, frame and flag.
  constexpr int kLeastLifetimeFrameBytes = 24;
  constexpr int kLeastCollisionBytes = 9;
  mCurLifeFrame = theReader.ReadCounter();
  for (float* aValue : {&mBaseWeight, &mBaseBounce, &mDrift, &mAccelX, &mAccelY, &mX, &mY})
    *aValue = theReader.ReadFloat();
  mInitialised = theReader.ReadBool();
  mUpdateCount = theReader.ReadCounter();
  mLife = theReader.ReadCounter();
  for (float* aValue : {&mVelX, &mVelY, &mMotionRand, &mWeight, &mAngle, &mSpin, &mBounce})
    *aValue = theReader.ReadFloat();
  mCurLifetimeSettings.Deserialize(theReader);

  mLifetimeFrames.clear();
  const int32_t aFrames = theReader.ReadCount(kLeastLifetimeFrameBytes);
  for (int32_t i = 0; i < aFrames && theReader.Ok(); ++i) {
    const int32_t aFrame = theReader.ReadCounter();
    mLifetimeFrames.emplace_back(aFrame, LifetimeSettings());
    mLifetimeFrames.back().second.Deserialize(theReader);
  }
  // InterpolateLifetimeSettings relies on ascending frames, and the order in the bytes is not
  // taken for granted.
  std::stable_sort(mLifetimeFrames.begin(), mLifetimeFrames.end(), LifeFrameSort);
  // Three key frames allow indices 0 to 2; an empty list still allows 0, the value after Reset.
  const int32_t aLastFrame = std::max<int32_t>(int32_t(mLifetimeFrames.size()) - 1, 0);
  if (mCurLifeFrame < 0 || mCurLifeFrame > aLastFrame || mUpdateCount < 0) return theReader.Fail();

  mDeflectorCollisions.clear();
  const int32_t aCollisions = theReader.ReadCount(kLeastCollisionBytes);
  for (int32_t i = 0; i < aCollisions && theReader.Ok(); ++i) {
    const int32_t anId = theReader.ReadLong();
    const int32_t aFrame = theReader.ReadCounter();
    const bool ignore = theReader.ReadBool();
    const auto aFound = theDeflectors.find(anId);
    if (aFound == theDeflectors.end()) return theReader.Fail();
    mDeflectorCollisions[aFound->second] = DeflectorCollInfo(aFrame, ignore);
  }
  return theReader.Ok();
}

}  // namespace PIL
