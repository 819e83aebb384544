#include "PIL/Particle.h"

#include "FaynAppFramework/Drawing/Graphics.h"
#include "FaynAppFramework/Images/MemoryImage.h"
#include "PIL/ColorKeyManager.h"
#include "PIL/LifetimeSettings.h"
#include "PIL/ParticleType.h"
#include "Support/RecordingImage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

namespace {

using Fayn::Color;
using PIL::Particle;
using Support::CallRecorder;

TEST(Particle, ResetPreparesAPooledParticleAndLaunchesIt) {
  Particle aParticle;
  aParticle.mKilled = true;
  aParticle.mFadeRate = 3;
  aParticle.mScaleX = 5;
  aParticle.mCel = 4;
  aParticle.mVisibleLastUpdate = false;
  aParticle.mUpdateCount = 12;
  aParticle.mPoolIndex = 6;
  aParticle.Reset(0, 3);
  EXPECT_FALSE(aParticle.mKilled);
  EXPECT_EQ(aParticle.mFadeRate, 0.0f);
  EXPECT_EQ(aParticle.mFadeAlpha, -100.0f);
  EXPECT_EQ(aParticle.mScaleX, 1.0f);
  EXPECT_EQ(aParticle.mCel, 0);
  EXPECT_TRUE(aParticle.mVisibleLastUpdate);
  EXPECT_EQ(aParticle.mUpdateCount, 0);
  EXPECT_EQ(aParticle.mLife, 0);
  EXPECT_EQ(aParticle.mPoolIndex, 6);
  EXPECT_FLOAT_EQ(aParticle.mVelX, 3.0f);
}

// A pooled particle keys the same frames life after life: the frames of one life leave their storage to
// the next, whose frames hold their own values.
TEST(Particle, ALifetimeRecordOfTheLastLifeServesTheNext) {
  Particle aParticle(0, 0);  // fresh from the pool, launched with no speed
  aParticle.mLife = 10;
  PIL::LifetimeSettings aFactors;
  aFactors.mSizeXMult = 2;
  aParticle.AddLifetimeKeyFrame(0, aFactors);
  aParticle.AddLifetimeKeyFrame(0.5f, aFactors);
  const PIL::LifetimeFrame* aStorage = aParticle.mLifetimeFrames.data();
  aParticle.Reset(0, 0);
  EXPECT_TRUE(aParticle.mLifetimeFrames.empty());

  aParticle.mLife = 20;
  aFactors.mSizeXMult = 3;
  aParticle.AddLifetimeKeyFrame(0, aFactors);
  aParticle.AddLifetimeKeyFrame(0.25f, aFactors);
  EXPECT_EQ(aParticle.mLifetimeFrames.data(), aStorage);
  ASSERT_EQ(aParticle.mLifetimeFrames.size(), 2u);
  EXPECT_EQ(aParticle.mLifetimeFrames[1].first, 5);
  EXPECT_EQ(aParticle.mLifetimeFrames[1].second.mSizeXMult, 3.0f);
  EXPECT_EQ(aParticle.mLifetimeFrames[1].second.mLifePct, 0.25f);
}

TEST(Particle, FadingTakesTheAlphaKeysAlphaAndKillsAtZero) {
  Particle aParticle(0, 0);  // fresh from the pool, launched with no speed
  aParticle.mAlphaKeys.AddAlphaKey(0, 255);
  aParticle.mFadeRate = 10;
  int anUpdates = 0;
  while (!aParticle.Dead() && anUpdates < 100) {
    aParticle.Update();
    ++anUpdates;
  }
  EXPECT_EQ(anUpdates, 26);
  EXPECT_TRUE(aParticle.mKilled);
}

TEST(Particle, CelsAdvanceEveryIntervalAndWrap) {
  Fayn::MemoryImage anImage;
  anImage.Create(16, 8);
  anImage.mColumns = 4;
  anImage.mRows = 2;
  Particle aParticle(0, 0);  // fresh from the pool, launched with no speed
  aParticle.mImage = &anImage;
  aParticle.mCelInterval = 3;
  std::vector<int> aCels;
  for (int anAge = 1; anAge <= 25; ++anAge) {
    aParticle.Update();
    if (anAge % 3 == 0 || anAge == 25) aCels.push_back(aParticle.mCel);
  }
  EXPECT_EQ(aCels, std::vector<int>({1, 2, 3, 4, 5, 6, 7, 0, 0}));
}

TEST(Particle, FollowsMotionAndLifetimeSizesFromItsCreationScale) {
  Particle aParticle(0, 0);  // fresh from the pool, launched with no speed
  aParticle.mLife = 10;
  aParticle.mScaleX = 2;
  aParticle.mScaleY = 4;
  aParticle.mVelY = -2;
  aParticle.mAlignToMotion = true;
  aParticle.mAlignAngleOffset = 0.5f;
  auto* aStart = new PIL::LifetimeSettings();
  auto* anEnd = new PIL::LifetimeSettings();
  anEnd->mSizeXMult = 0.0f;
  anEnd->mSizeYMult = 0.5f;
  aParticle.AddLifetimeKeyFrame(0, aStart, -1, false);
  aParticle.AddLifetimeKeyFrame(1.0f, anEnd, -1, false);
  for (int i = 0; i < 5; ++i) aParticle.Update();
  EXPECT_FLOAT_EQ(aParticle.mAngle, 3.14159265f / 2 - 0.5f);
  EXPECT_FLOAT_EQ(aParticle.mScaleX, 1.0f);
  EXPECT_FLOAT_EQ(aParticle.mScaleY, 3.0f);
  EXPECT_EQ(aParticle.mBaseScaleX, 2.0f);
}

TEST(Particle, SizesKeepTheAspectWhenAsked) {
  Fayn::MemoryImage anImage;
  anImage.Create(20, 10);
  Particle aParticle(0, 0);  // fresh from the pool, launched with no speed
  aParticle.mImage = &anImage;
  aParticle.mScaleX = 2;
  aParticle.mScaleY = 3;
  aParticle.SetXY(100, 50);
  EXPECT_EQ(aParticle.GetHeight(), 20.0f);
  EXPECT_EQ(aParticle.GetRect(), Fayn::TRect<int>(80, 40, 40, 20));
  aParticle.mKeepAspect = false;
  EXPECT_EQ(aParticle.GetHeight(), 30.0f);
  aParticle.mImage = nullptr;
  EXPECT_EQ(aParticle.GetWidth(), 0.0f);
}

struct DrawCase {
  const char* mName;
  std::function<void(Particle&)> mSetup;
  float mAlpha;
  float mTintStrength;          // toward black
  const char* mCall;            // the device call of every image draw
  std::vector<double> mColors;  // packed colour of each image draw
  std::vector<double> mModes;   // draw mode of each image draw
  bool mVisible;
};

TEST(Particle, DrawsOnceThroughItsTransformInItsBlendModes) {
  Fayn::MemoryImage aSprite;
  aSprite.Create(8, 8);
  const double kWhite = CallRecorder::Packed(Color::White);
  const DrawCase kCases[] = {
      // Scale 1, no turn, white and opaque: an identity transform and no colourising.
      {"plain", [](Particle&) {}, 1.0f, 0, "BltF", {kWhite}, {0}, true},
      {"scaled and turned",
       [](Particle& p) { p.mScaleX = 2, p.mAngle = 0.3f; },
       1.0f,
       0,
       "BltMatrix",
       {kWhite},
       {0},
       true},
      {"no alpha factor", [](Particle&) {}, 0.0f, 0, "", {}, {}, false},
      {"no image", [](Particle& p) { p.mImage = nullptr; }, 1.0f, 0, "", {}, {}, false},
      {"alpha key 0",
       [](Particle& p) { p.mAlphaKeys.AddAlphaKey(0, 0); },
       1.0f,
       0,
       "BltF",
       {CallRecorder::Packed(Color(255, 255, 255, 0))},
       {0},
       false},
      {"half the alpha",
       [](Particle&) {},
       0.5f,
       0,
       "BltF",
       {CallRecorder::Packed(Color(255, 255, 255, 127))},
       {0},
       true},
      {"tinted halfway to black",
       [](Particle& p) { p.mColorKeys.AddColorKey(0, Color(201, 100, 50)); },
       1.0f,
       0.5f,
       "BltF",
       {CallRecorder::Packed(Color(101, 50, 25))},
       {0},
       true},
      {"additive", [](Particle& p) { p.mAdditive = true; }, 1.0f, 0, "BltF", {kWhite}, {1}, true},
      {"normal and additive",
       [](Particle& p) { p.mAdditive = p.mNormalAndAdditive = true; },
       1.0f,
       0,
       "BltF",
       {kWhite, kWhite},
       {0, 1},
       true},
  };
  for (const DrawCase& c : kCases) {
    SCOPED_TRACE(c.mName);
    Support::RecordingImage aTarget(64, 64);
    aTarget.mForward = false;
    Fayn::Graphics g(&aTarget);
    Particle aParticle(0, 0);  // fresh from the pool, launched with no speed
    aParticle.mImage = &aSprite;
    aParticle.SetXY(20, 30);
    c.mSetup(aParticle);
    aParticle.Draw(&g, c.mAlpha, Color(0, 0, 0), c.mTintStrength, 1.0f);

    std::vector<double> aColors, aModes;
    for (const CallRecorder::Call& aCall : aTarget.mCalls) {
      // Both log the source rectangle, x and y, then the colour and the draw mode.
      ASSERT_EQ(aCall.mName, c.mCall);
      aColors.push_back(aCall.mArgs[6]);
      aModes.push_back(aCall.mArgs[7]);
    }
    EXPECT_EQ(aColors, c.mColors);
    EXPECT_EQ(aModes, c.mModes);
    // Drawing notes nothing; the update's note of whether it shows agrees with what was drawn.
    EXPECT_FALSE(aParticle.mEverVisible);
    aParticle.NoteShown(c.mAlpha);
    EXPECT_EQ(aParticle.mVisibleLastUpdate, c.mVisible);
    EXPECT_EQ(aParticle.mEverVisible, c.mVisible);
    EXPECT_FALSE(g.GetColorizeImages());
    EXPECT_EQ(g.GetDrawMode(), 0);
  }
}

TEST(Particle, DrawPositionAddsTheOffsetsAtTheParticleScaleThenTheDrawScale) {
  Fayn::MemoryImage aSprite;
  aSprite.Create(8, 8);
  PIL::ParticleType aType;
  aType.mDrawOffsetX = 2;
  aType.mDrawOffsetY = -1;
  Support::RecordingImage aTarget(128, 128);
  aTarget.mForward = false;
  Fayn::Graphics g(&aTarget);
  Particle aParticle(0, 0);  // fresh from the pool, launched with no speed
  aParticle.mImage = &aSprite;
  aParticle.mType = &aType;
  aParticle.mImageOffsetX = 3;
  aParticle.mScaleY = 4;  // offsets in y use the y scale even while the aspect is kept
  aParticle.SetXY(20, 30);
  aParticle.Draw(&g, 1.0f, Color::White, 0, 2.0f);
  ASSERT_EQ(aTarget.mCalls.size(), 1u);
  // The drawing centres the 8 by 8 cel on ((20 + 2 + 3) x 2, (30 - 4) x 2).
  EXPECT_EQ(aTarget.mCalls[0].mArgs[4], 50.0 - 4 + 0.5);
  EXPECT_EQ(aTarget.mCalls[0].mArgs[5], 52.0 - 4 + 0.5);
}

}  // namespace
