/*
 * Tests what a particle type hands out when particles are spawned: lives, intervals, angles and
 * colours, and also how it keys and copies its settings. Key() gives a type one settings and one
 * variance record at frame 0 and moves its time lines there, after which the getters can be called
 * directly. Random results are checked by their bounds over many draws, stepped ones by the exact
 * sequence, since the type remembers its last angle and colour key between calls.
 */
#include "PIL/ParticleType.h"

#include "FaynAppFramework/Foundation/MTRand.h"
#include "FaynAppFramework/Images/MemoryImage.h"
#include "PIL/ColorKeyManager.h"
#include "PIL/LifetimeSettings.h"
#include "PIL/ParticleSettings.h"
#include "PIL/ParticleVariance.h"
#include "Support/TestNumbers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

using PIL::ParticleSettings;
using PIL::ParticleType;
using PIL::ParticleVariance;

using TestSupport::kPi;

// A type keyed at frame 0 with these settings, its time lines already at frame 0.
void Key(ParticleType& theType, int theLife, int theLifeVar, int theNumber = 0, int theNumberVar = 0) {
  // Both records pass to the type, which frees them; the caller must not.
  auto* aSettings = new ParticleSettings();
  aSettings->mLife = theLife;
  aSettings->mNumber = theNumber;
  auto* aVariance = new ParticleVariance();
  aVariance->mLifeVar = theLifeVar;
  aVariance->mNumberVar = theNumberVar;
  theType.AddSettingsKeyFrame(0, aSettings, -1, false);
  theType.AddVarianceKeyFrame(0, aVariance, -1, false);
  // GetRandomizedLife() takes no frame and works from the current settings, so the time lines have
  // to be evaluated first. Each output is optional, and null skips it.
  theType.GetCreationParameters(0, nullptr, nullptr, nullptr, nullptr);
}

TEST(ParticleType, RandomisedLivesStayInTheirRange) {
  struct Case {
    const char* mName;
    int mLife;
    int mLifeVar;
    bool mOneSided;
    int mLow;
    int mHigh;
  };
  // One unit of mLife gives 10 in the result, while -1 passes through unscaled. A variance of 10
  // reaches 4 units to either side, so 20 gives 160 to 240; one-sided it adds 0 to 9 units, giving
  // 200 to 290. A life of 1 would fall to -3 and is held at 0, with 5 units, or 50, at the top.
  const Case kCases[] = {
      {"unlimited", -1, 10, false, -1, -1},   {"no variance", 5, 0, false, 50, 50},
      {"variance -1", 5, -1, false, 50, 50},  {"variance 1", 5, 1, false, 50, 50},
      {"two-sided", 20, 10, false, 160, 240}, {"never below 0", 1, 10, false, 0, 50},
      {"one-sided", 20, 10, true, 200, 290},
  };
  // The checks below want both ends of each range to turn up exactly, so the fixed seed keeps the
  // draws repeatable and 400 draws leave room for the rare values.
  Fayn::SRand(1234);
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.mName);
    ParticleType aType;
    aType.mOneSidedLifeVariance = c.mOneSided;
    Key(aType, c.mLife, c.mLifeVar);
    int aLow = 1 << 30, aHigh = -(1 << 30);
    for (int i = 0; i < 400; ++i) {
      const int aLife = aType.GetRandomizedLife();
      aLow = std::min(aLow, aLife);
      aHigh = std::max(aHigh, aLife);
    }
    EXPECT_EQ(aLow, c.mLow);
    EXPECT_EQ(aHigh, c.mHigh);
  }
}

TEST(ParticleType, CreationParametersGiveTheIntervalBetweenSpawns) {
  struct Case {
    int mNumber;
    int mNumberVar;
    float mInterval;
  };
  // Without number and variance a type is never due.
  for (const Case& c :
       {Case{0, 0, 3.4028235e38f}, Case{250, 0, 0.4f}, Case{50, 0, 2.0f}, Case{-4, 0, -25.0f}}) {
    ParticleType aType;
    Key(aType, 3, 0, c.mNumber, c.mNumberVar);
    int aLife = 0;
    float anInterval = 0;
    ParticleSettings aSettings;
    ParticleVariance aVariance;
    aType.GetCreationParameters(7, &aLife, &anInterval, &aSettings, &aVariance);
    EXPECT_EQ(anInterval, c.mInterval) << c.mNumber;
    EXPECT_EQ(aLife, 30);
    EXPECT_EQ(aSettings.mNumber, c.mNumber);
  }
  // The variance only adds to the number.
  ParticleType aVaried;
  Key(aVaried, 3, 0, 100, 100);
  for (int i = 0; i < 50; ++i) {
    float anInterval = 0;
    aVaried.GetCreationParameters(0, nullptr, &anInterval, nullptr, nullptr);
    // A variance of 100 adds less than 100, so the number stays from 100 to 199 and the interval
    // from 1.0 down to just above 0.5.
    EXPECT_LE(anInterval, 1.0f);
    EXPECT_GT(anInterval, 0.5f);
  }
}

TEST(ParticleType, CreationParametersOfATypeWithoutKeyFramesAreTheDefaults) {
  ParticleType aType;
  auto& aCurrent = static_cast<ParticleSettings&>(*aType.mSettingsTimeLine.mCurrentSettings);
  // The current record and the outputs start with values other than the defaults, so the checks
  // can tell a real reset from fields nobody touched.
  aCurrent.mNumber = 77;
  ParticleSettings aSettings;
  aSettings.mLife = 9;
  ParticleVariance aVariance;
  int aLife = 5;
  aType.GetCreationParameters(3, &aLife, nullptr, &aSettings, &aVariance);
  EXPECT_EQ(aSettings.mLife, 0);
  EXPECT_EQ(aCurrent.mNumber, 0);
  EXPECT_EQ(aLife, 0);
}

TEST(ParticleType, SpawnAnglesAreRandomOrStepThroughTheRange) {
  ParticleType aFixed;
  aFixed.mAngle = 1.25f;
  for (int i = 0; i < 5; ++i) EXPECT_EQ(aFixed.GetSpawnAngle(), 1.25f);
  // A fixed angle leaves the memory of the last spawn unset, so stepping has no earlier angle to
  // go on from.
  EXPECT_EQ(aFixed.mLastSpawnAngle, ParticleType::kNoValue);

  ParticleType aStepping;
  aStepping.mAngle = kPi;
  // The range is centred on mAngle, so pi with a width of 2 pi covers 0 to 2 pi. The first angle
  // is random within it, and later ones add the step and wrap by the width.
  aStepping.mAngleRange = 2 * kPi;
  aStepping.mAngleStep = 0.5f;
  float aPrevious = aStepping.GetSpawnAngle();
  EXPECT_GE(aPrevious, 0.0f);
  EXPECT_LE(aPrevious, 2 * kPi);
  int aWraps = 0;
  for (int i = 0; i < 40; ++i) {
    const float anAngle = aStepping.GetSpawnAngle();
    EXPECT_LT(anAngle, 2 * kPi + 1e-6f);
    if (anAngle < aPrevious) {
      ++aWraps;
      EXPECT_NEAR(anAngle, aPrevious + 0.5f - 2 * kPi, 1e-5f);
    } else {
      EXPECT_NEAR(anAngle, aPrevious + 0.5f, 1e-5f);
    }
    aPrevious = anAngle;
  }
  // 40 steps of 0.5 make 20 radians, a little over three turns, so at least three wraps occur
  // wherever the first angle fell.
  EXPECT_GE(aWraps, 3);
}

TEST(ParticleType, ColourSequenceGivesEachKeyItsShareOfParticles) {
  ParticleType aType;
  const Fayn::Color kFirst(255, 0, 0), kSecond(0, 255, 0);
  aType.mColorKeys->AddColorKey(0, kFirst);
  aType.mColorKeys->AddColorKey(1.0f, kSecond);
  aType.mParticlesPerColorKey = 3;
  std::vector<int> aKeys;
  for (int i = 0; i < 9; ++i) aKeys.push_back(aType.GetNextKeyColor() == kFirst ? 0 : 1);
  // The call that completes a share already returns the next key's colour. Call 3 therefore moves
  // on, the first key gets only two particles in the first pass, and each later share is a full
  // three.
  EXPECT_EQ(aKeys, std::vector<int>({0, 0, 1, 1, 1, 0, 0, 0, 1}));

  aType.mParticlesPerColorKey = 0;
  EXPECT_EQ(aType.GetNextKeyColor(), Fayn::Color::White);
  EXPECT_EQ(aType.mColorKeyCounter, 0);

  // A sequence without keys has nothing to take colours from.
  ParticleType aKeyless;
  aKeyless.mParticlesPerColorKey = 2;
  for (int i = 0; i < 3; ++i) EXPECT_EQ(aKeyless.GetNextKeyColor(), Fayn::Color::White);
  EXPECT_EQ(aKeyless.mColorKeyIndex, 0);
}

TEST(ParticleType, KeyFrameAddersKeyASecondCopyAndHandOutAThird) {
  ParticleType aType;
  auto* aVariance = new ParticleVariance();
  aVariance->mSizeXVar = 12;
  // The record passed in becomes the key frame at 0, a copy is keyed at 100, and another copy goes
  // to the caller. The three must be separate objects, since the type and the unique_ptr each
  // delete their own.
  const std::unique_ptr<ParticleVariance> aThird(aType.AddVarianceKeyFrame(0, aVariance, 100, true));
  ASSERT_NE(aThird, nullptr);
  EXPECT_EQ(aThird->mSizeXVar, 12);
  EXPECT_EQ(aType.GetVarTimeLineSize(), 2);
  EXPECT_EQ(aType.GetSettingsTimeLineSize(), 0);
  EXPECT_EQ(aType.GetVarianceKeyFrame(0), aVariance);
  ASSERT_NE(aType.GetVarianceKeyFrame(100), nullptr);
  EXPECT_NE(aType.GetVarianceKeyFrame(100), aThird.get());
  EXPECT_EQ(aType.GetVarianceKeyFrame(50), nullptr);
  EXPECT_FALSE(aType.EndOfVarianceTimeLine(99));
  EXPECT_TRUE(aType.EndOfVarianceTimeLine(100));
  // A time line without key frames counts as ended from frame 0 on.
  EXPECT_TRUE(aType.EndOfSettingsTimeLine(0));
  EXPECT_EQ(aType.AddSettingsKeyFrame(0, new ParticleSettings(), -1, true), nullptr);

  // The second fraction lies before the first, yet the list comes out ordered by fraction.
  const std::unique_ptr<PIL::LifetimeSettings> aLast(
      aType.AddSettingAtLifePct(0.8f, new PIL::LifetimeSettings(), 0.2f, true));
  EXPECT_NE(aLast, nullptr);
  ASSERT_EQ(aType.mLifePctSettings.size(), 2u);
  EXPECT_EQ(aType.mLifePctSettings[0].first, 0.2f);
  EXPECT_EQ(aType.mLifePctSettings[1].first, 0.8f);
}

TEST(ParticleType, CopiesAreDeepAndCopyAnOwnedImage) {
  Fayn::MemoryImage anImage;
  anImage.Create(4, 4);
  ParticleType aSource;
  aSource.mImage = &anImage;
  aSource.mName = "spark";
  aSource.mAdditive = true;
  aSource.mIndex = 3;
  aSource.mColorKeys->AddColorKey(0, Fayn::Color(1, 2, 3));
  aSource.AddSettingAtLifePct(0.5f, new PIL::LifetimeSettings(), -1, false);
  Key(aSource, 4, 0, 10);

  ParticleType aShared(aSource);
  EXPECT_EQ(aShared.mImage, &anImage);
  EXPECT_EQ(aShared.mName, "spark");
  EXPECT_TRUE(aShared.mAdditive);
  // The index is not copied; a new type starts at -1 whatever its source had.
  EXPECT_EQ(aShared.mIndex, -1);
  EXPECT_NE(aShared.mColorKeys, aSource.mColorKeys);
  EXPECT_EQ(aShared.mColorKeys->GetNumKeys(), 1);
  ASSERT_EQ(aShared.mLifePctSettings.size(), 1u);
  EXPECT_NE(aShared.mLifePctSettings[0].second, aSource.mLifePctSettings[0].second);
  EXPECT_EQ(aShared.GetSettingsTimeLineSize(), 1);
  EXPECT_NE(aShared.GetSettingsKeyFrame(0), aSource.GetSettingsKeyFrame(0));

  // Ownership makes the assignment below clone the image instead of sharing the pointer. The flag
  // must be cleared before aSource is destroyed, because a type deletes an image it owns.
  aSource.mOwnsImage = true;
  {
    // The copy owns its own image and deletes it with itself.
    ParticleType anOwner;
    anOwner = aSource;
    ASSERT_NE(anOwner.mImage, nullptr);
    EXPECT_NE(anOwner.mImage, &anImage);
    EXPECT_EQ(anOwner.mImage->GetWidth(), 4);
  }
  aSource.mOwnsImage = false;  // its image lives on the stack
}

}  // namespace
