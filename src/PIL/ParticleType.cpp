/*
 * Acts as the template from which an emitter makes particles, rolling life, spawn interval, angle
 * and colour for each new one. GetCreationParameters first brings the creation keys to the frame
 * asked for, and the rolls then read the current settings and variance. Angle and key colour also
 * depend on counters kept in the type, so each call can change what the next one returns. Random
 * numbers come from a shared generator, so adding, dropping or reordering a draw changes the
 * results that follow. Copying and loading also decide whether the type owns its image.
 */
#include "PIL/ParticleType.h"

#include "BorlLib/MathUtils.h"
#include "FaynAppFramework/Foundation/MTRand.h"
#include "FaynAppFramework/Images/MemoryImage.h"
#include "FaynAppFramework/Blitters/DDImage.h"
#include "FaynAppFramework/Shell/FaynAppBase.h"
#include "PIL/ColorKeyManager.h"
#include "PIL/LifetimeSettings.h"
#include "PIL/ParticleSettings.h"
#include "PIL/ParticleVariance.h"

#include <algorithm>
#include <limits>

namespace PIL {

namespace {

// A remainder of the shared generator by v, non-negative whatever v's sign; 0 when v is 0.
int64_t RandMod(int64_t v) { return v != 0 ? int64_t(Fayn::Rand()) % v : 0; }

// Two-sided spread: a half remainder when v is beyond -1..1, else none.
int64_t TypeHalfSpread(int64_t v) { return v < -1 || v > 1 ? RandMod(v) / 2 : 0; }

// The caller owns the result. It is null for a null source and, when there is no application
// object, for an image that is not a memory image.
Fayn::Image* CopyOwnedImage(Fayn::Image* theImage) {
  if (theImage == nullptr) return nullptr;
  if (Fayn::gFaynAppBase != nullptr) return Fayn::gFaynAppBase->CopyImage(theImage);
  Fayn::MemoryImage* aMemory = theImage->AsMemoryImage();
  return aMemory != nullptr ? new Fayn::MemoryImage(*aMemory) : nullptr;
}

}  // namespace

ParticleType::ParticleType() : mColorKeys(new ColorKeyManager()), mAlphaKeys(new ColorKeyManager()) {}

ParticleType::ParticleType(const ParticleType& theOther)
    : mColorKeys(new ColorKeyManager()), mAlphaKeys(new ColorKeyManager()) {
  *this = theOther;
}

ParticleType::~ParticleType() {
  // A borrowed image is left to its owner; the two key managers belong to the type in either case.
  if (mOwnsImage) delete mImage;
  delete mColorKeys;
  delete mAlphaKeys;
}

ParticleType& ParticleType::operator=(const ParticleType& theOther) {
  if (this == &theOther) return *this;
  CopyCreationKeys(theOther, false);
  mColorKeyCounter = theOther.mColorKeyCounter;
  mColorKeyIndex = theOther.mColorKeyIndex;
  mAngleStep = theOther.mAngleStep;
  mLastSpawnAngle = theOther.mLastSpawnAngle;
  mCelInterval = theOther.mCelInterval;
  // The flag still describes the old image here, so the delete has to come before the flag is
  // overwritten. After that an owned image is duplicated, giving each type its own copy to delete,
  // while a borrowed one is shared by pointer.
  if (mOwnsImage && mImage != theOther.mImage) delete mImage;
  mOwnsImage = theOther.mOwnsImage;
  mImage = mOwnsImage ? CopyOwnedImage(theOther.mImage) : theOther.mImage;
  mImageName = theOther.mImageName;
  mName = theOther.mName;
  *mColorKeys = *theOther.mColorKeys;
  *mAlphaKeys = *theOther.mAlphaKeys;
  mDrawOffsetX = theOther.mDrawOffsetX;
  mDrawOffsetY = theOther.mDrawOffsetY;
  mRandomStartCel = theOther.mRandomStartCel;
  mOneSidedLifeVariance = theOther.mOneSidedLifeVariance;
  mKeepAspect = theOther.mKeepAspect;
  mAdditive = theOther.mAdditive;
  mNormalAndAdditive = theOther.mNormalAndAdditive;
  mFlipX = theOther.mFlipX;
  mFlipY = theOther.mFlipY;
  mSpareFlag = theOther.mSpareFlag;
  mAlignToMotion = theOther.mAlignToMotion;
  mSingleParticle = theOther.mSingleParticle;
  mAlignAngleOffset = theOther.mAlignAngleOffset;
  mAngleRange = theOther.mAngleRange;
  mAngle = theOther.mAngle;
  mFollowFactor = theOther.mFollowFactor;
  mParticlesPerColorKey = theOther.mParticlesPerColorKey;
  mSpawnCount = theOther.mSpawnCount;
  mImageOffsetX = theOther.mImageOffsetX;
  mImageOffsetY = theOther.mImageOffsetY;
  return *this;
}

LifetimeSettings* ParticleType::AddSettingAtLifePct(float theLifeFraction, LifetimeSettings* theSettings,
                                                    float theSecondFraction, bool returnCopy) {
  return AddLifePctSetting(mLifePctSettings, theLifeFraction, theSettings, theSecondFraction, returnCopy,
                           false);
}

void ParticleType::GetCreationParameters(int theFrame, int* theLife, float* theInterval,
                                         ParticleSettings* theSettings, ParticleVariance* theVariance) {
  // This comes before the current settings and variance are read, since those have to be the ones
  // for theFrame.
  UpdateCreationKeys(theFrame, theSettings, theVariance);
  const ParticleSettings& s = CurrentSettings();
  const ParticleVariance& v = CurrentVariance();

  if (theLife != nullptr) {
    if (s.mLife == -1) {
      *theLife = -1;
    } else {
      // These draws only keep the generator's sequence in step.
      if (v.mLifeVar < -1 || v.mLifeVar > 1) {
        // With a variance of 5 and a two-sided spread, four numbers are drawn in all: two here and
        // two in GetRandomizedLife.
        Fayn::Rand();
        Fayn::Rand();
      }
      *theLife = GetRandomizedLife();
    }
  }
  if (theInterval != nullptr) {
    // The variance only adds: 40 per second with variance 20 gives 40 to 59. The interval is in
    // hundredths of a second, so 50 per second gives 2.
    const int64_t n = int64_t(s.mNumber) + RandMod(v.mNumberVar);
    // No number at all is never due.
    *theInterval = n != 0 ? 100.0f / float(n) : kNoValue;
  }
}

// Turns tenths of a second into hundredths. For life 20 and variance 10, the one-sided form gives
// 20 to 29 and so 200 to 290; the two-sided form takes off 0 to 4 and adds 0 to 4, giving 160 to
// 240. An unlimited life returns -1 without drawing a number.
int ParticleType::GetRandomizedLife() const {
  const int64_t aBase = CurrentSettings().mLife;
  const int64_t v = CurrentVariance().mLifeVar;
  if (aBase == -1) return -1;
  int64_t aLife;
  if (mOneSidedLifeVariance) {
    aLife = aBase + RandMod(v);
  } else {
    // Separate statements fix which draw is subtracted and which is added; within one expression
    // the compiler could choose the order.
    const int64_t d1 = TypeHalfSpread(v);
    const int64_t d2 = TypeHalfSpread(v);
    aLife = aBase - d1 + d2;
  }
  // A spread larger than the life could go below 0, so it stops there. The product by 10 is made
  // in 64 bits and capped before it is narrowed to int.
  aLife = std::max<int64_t>(aLife, 0);
  return int(std::min<int64_t>(aLife * 10, std::numeric_limits<int32_t>::max()));
}

float ParticleType::GetSpawnAngle() {
  auto RandomAngle = [this] {
    // Two draws of up to half the range, one taken off and one added, keep the angle within half
    // the range on either side of mAngle. As named variables they are drawn in a fixed order.
    const float aLess = BorlLib::FloatRange(0, mAngleRange / 2);
    const float aMore = BorlLib::FloatRange(0, mAngleRange / 2);
    return mAngle - aLess + aMore;
  };
  // Without a step each angle is random and mLastSpawnAngle is left alone. With one, only the
  // first angle is random, while kNoValue marks that none has been given yet; later ones sweep
  // through the range.
  if (mAngleStep == 0) return RandomAngle();
  if (BorlLib::_eq(mLastSpawnAngle, kNoValue, 1e-6f)) {
    mLastSpawnAngle = RandomAngle();
  } else {
    mLastSpawnAngle += mAngleStep;
    // Passing or reaching the upper edge moves the angle back by one range: with mAngle 0, range 2
    // and step 0.5, 0.8 becomes 1.3 and then -0.7.
    if (BorlLib::_geq(mLastSpawnAngle, mAngle + mAngleRange / 2, 1e-6f)) mLastSpawnAngle -= mAngleRange;
  }
  return mLastSpawnAngle;
}

Fayn::Color ParticleType::GetNextKeyColor() {
  const int aKeys = mColorKeys->GetNumKeys();
  if (mParticlesPerColorKey <= 0 || aKeys == 0) return Fayn::Color::White;
  // The counter goes up before the test. With 3 particles per key and both counters at 0, calls 1
  // and 2 return key 0, calls 3 to 5 key 1.
  if (++mColorKeyCounter >= mParticlesPerColorKey) {
    mColorKeyCounter = 0;
    mColorKeyIndex = int32_t((int64_t(mColorKeyIndex) + 1) % aKeys);
  }
  return mColorKeys->GetColorByIndex(mColorKeyIndex);
}

bool ParticleType::EndOf(const TimeLine& theTimeLine, int theFrame) {
  // A time line without keys counts as ended at any frame. Taking the last entry as the end relies
  // on the key frames being in ascending order.
  return theTimeLine.mKeyFrames.empty() || theFrame >= theTimeLine.mKeyFrames.back().first;
}

// Only an exact frame matches, with no blending between neighbours. The result is the time line's
// own record, not a copy, so changes through it alter the time line.
KeyFrameData* ParticleType::KeyAt(TimeLine& theTimeLine, int theFrame) {
  for (KeyFrame& aKeyFrame : theTimeLine.mKeyFrames)
    if (aKeyFrame.first == theFrame) return aKeyFrame.second;
  return nullptr;
}

void ParticleType::Serialize(Fayn::Buffer& theBuffer, const ImageToId& theImageToId) const {
  mSettingsTimeLine.Serialize(theBuffer);
  mVarianceTimeLine.Serialize(theBuffer);
  WriteLong(theBuffer, mColorKeyCounter);
  WriteLong(theBuffer, mColorKeyIndex);
  WriteBool(theBuffer, mOwnsImage);
  SerializeLifePctSettings(theBuffer);
  // The flag tells the reader whether an image block follows; without it the later fields would be
  // read from the wrong place.
  WriteBool(theBuffer, mImage != nullptr);
  if (mImage != nullptr) WriteImage(theBuffer, mImage, theImageToId);
  WriteString(theBuffer, mImageName);
  WriteString(theBuffer, mName);
  mColorKeys->Serialize(theBuffer);
  mAlphaKeys->Serialize(theBuffer);
  for (bool aValue : {mKeepAspect, mAdditive, mNormalAndAdditive, mFlipX, mFlipY, mSpareFlag, mAlignToMotion,
                      mSingleParticle})
    WriteBool(theBuffer, aValue);
  for (float aValue : {mAlignAngleOffset, mAngle, mAngleRange, mFollowFactor}) WriteFloat(theBuffer, aValue);
  for (int32_t aValue :
       {mParticlesPerColorKey, mSpawnCount, mImageOffsetX, mImageOffsetY, mCelInterval, mIndex})
    WriteLong(theBuffer, aValue);
  WriteFloat(theBuffer, mAngleStep);
  WriteFloat(theBuffer, mLastSpawnAngle);
  WriteBool(theBuffer, mRandomStartCel);
  WriteLong(theBuffer, mDrawOffsetX);
  WriteLong(theBuffer, mDrawOffsetY);
}

bool ParticleType::Deserialize(StreamReader& theReader, const IdToImage& theIdToImage) {
  mSettingsTimeLine.Deserialize(theReader, ParticleSettings::Instantiate);
  mVarianceTimeLine.Deserialize(theReader, ParticleVariance::Instantiate);
  mColorKeyCounter = theReader.ReadCounter();
  mColorKeyIndex = theReader.ReadCounter();
  theReader.ReadBool();  // whether the saving type owned its image: this one never does
  // The old image has to go while mOwnsImage still describes it. Clearing the pointer before the
  // next read means that an early return leaves no pointer to a deleted image.
  if (mOwnsImage) delete mImage;
  mOwnsImage = false;
  mImage = nullptr;
  if (!DeserializeLifePctSettings(theReader)) return false;
  if (theReader.ReadBool()) mImage = theReader.ReadImage(theIdToImage);
  mImageName = theReader.ReadString();
  mName = theReader.ReadString();
  mColorKeys->Deserialize(theReader);
  mAlphaKeys->Deserialize(theReader);
  for (bool* aValue : {&mKeepAspect, &mAdditive, &mNormalAndAdditive, &mFlipX, &mFlipY, &mSpareFlag,
                       &mAlignToMotion, &mSingleParticle})
    *aValue = theReader.ReadBool();
  for (float* aValue : {&mAlignAngleOffset, &mAngle, &mAngleRange, &mFollowFactor})
    *aValue = theReader.ReadFloat();
  for (int32_t* aValue : {&mParticlesPerColorKey, &mSpawnCount}) *aValue = theReader.ReadCounter();
  for (int32_t* aValue : {&mImageOffsetX, &mImageOffsetY}) *aValue = theReader.ReadLong();
  mCelInterval = theReader.ReadCounter();
  // Saved particles name their type by this number, so the types have to be loaded before the
  // particles that look them up.
  mIndex = theReader.ReadLong();
  mAngleStep = theReader.ReadFloat();
  mLastSpawnAngle = theReader.ReadFloat();
  mRandomStartCel = theReader.ReadBool();
  mDrawOffsetX = theReader.ReadLong();
  mDrawOffsetY = theReader.ReadLong();
  // Most reads above are not checked one by one, so the fields can be relied on only when this
  // returns true.
  return theReader.Ok();
}

}  // namespace PIL
