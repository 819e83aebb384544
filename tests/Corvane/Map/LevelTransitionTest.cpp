// The bamboo wipe between levels on the playfield's own frog: each pass reports the covered screen once,
// the first lets the frog leap out before the stalks move, the second lands it back in a puff the gun
// keeps; the smoke puffs' life; the silent close; rows of odd stalks that must still close and open.
#include "Corvane/Map/LevelTransition.h"

#include "BorlLib/SoundPlayer.h"
#include "Corvane/Chains/Gun.h"
#include "Corvane/Effects/FrogFlyOff.h"
#include "Support/PlayfieldFixture.h"
#include "Support/RecordingImage.h"

#include "FaynAppFramework/Drawing/Graphics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// The stand-in stalks' size at the small art set.
constexpr int kStalkWidth = 100;
constexpr int kStalkHeight = 700;
// A pass takes a few hundred updates; more means it hangs.
constexpr int kMaxUpdates = 2000;

class LevelTransitionTest : public ScreenPlayfieldTest {
 protected:
  void SetUp() override {
    ScreenPlayfieldTest::SetUp();
    InstallStalks(kStalkWidth, kStalkHeight);
    InstallSizedImage(Fayn::IMAGE_LARGE_FROG_ID, 120, 120);
    InstallSizedImage(Fayn::IMAGE_PARTICLE_FUZZ_ID, 64, 64);
    InstallSizedImage(Fayn::IMAGE_BAMBOO_SHADOW_ID, 200, 800);
  }

  void InstallStalks(int theWidth, int theHeight) {
    for (int anId = Fayn::IMAGE_BAMBOO_A_ID; anId <= Fayn::IMAGE_BAMBOO_D_ID; ++anId)
      InstallSizedImage(Fayn::ResourceId(anId), theWidth, theHeight);
  }

  // What one pass did, update by update (1 the first).
  struct PassLog {
    std::vector<int> mCoveredOn;  // updates that returned true
    int mStalksMoveOn = 0;        // the first update a stalk moved
    int mHeldFrom = 0;            // the first update that ended in state 1
    int mDoneOn = 0;
    int mFrogFrameAtDone = 0;
    std::vector<int> mHoldCountsWhenCovered;
  };

  PassLog RunPass(Fayn::LevelTransition& t) {
    PassLog aLog;
    const float aFirstTop = t.mBamboo.front().mTopY;
    for (int n = 1; n <= kMaxUpdates && !t.IsDone(); ++n) {
      if (t.Update()) {
        aLog.mCoveredOn.push_back(n);
        aLog.mHoldCountsWhenCovered.push_back(t.mHoldCount);
      }
      mGame->mSoundPlayer->Update();
      if (aLog.mStalksMoveOn == 0 && t.mBamboo.front().mTopY != aFirstTop) aLog.mStalksMoveOn = n;
      if (aLog.mHeldFrom == 0 && t.GetState() == 1) aLog.mHeldFrom = n;
      if (t.IsDone()) {
        aLog.mDoneOn = n;
        aLog.mFrogFrameAtDone = t.mFrogFlyOff->mFrame;
      }
    }
    return aLog;
  }

  Fayn::Gun& TheGun() { return *mBoard->GetGun(); }
};

TEST_F(LevelTransitionTest, EachPassReportsTheCoveredScreenOnceOnTheNineteenthHeldUpdate) {
  Fayn::LevelTransition t(-1, false);
  ASSERT_EQ(t.mGun, mBoard->GetGun());
  for (const bool aFirst : {true, false}) {
    SCOPED_TRACE(aFirst ? "first pass" : "second pass");
    if (!aFirst) t.Reset(false);
    EXPECT_EQ(t.GetState(), 0);
    const PassLog aLog = RunPass(t);
    ASSERT_NE(aLog.mDoneOn, 0) << "the pass ends";
    ASSERT_EQ(aLog.mCoveredOn.size(), 1u);
    EXPECT_EQ(aLog.mCoveredOn[0], aLog.mHeldFrom + 19);
    EXPECT_EQ(aLog.mHoldCountsWhenCovered[0], 19);
    // The first pass's stalks wait for the leaping frog to be half-way (its 40th update).
    EXPECT_EQ(aLog.mStalksMoveOn, aFirst ? 40 : 1);
    for (int n = 0; n < 50; ++n) EXPECT_FALSE(t.Update()) << "nothing after the pass";
    EXPECT_TRUE(t.IsDone());
  }
}

TEST_F(LevelTransitionTest, TheSecondPassWaitsForTheFrogToLandAndHandsTheGunItsPuff) {
  for (const bool aDrawFrog : {true, false}) {
    SCOPED_TRACE(aDrawFrog ? "frog drawn" : "frog not drawn");
    Fayn::LevelTransition t(-1, false);
    const PassLog aFirst = RunPass(t);
    ASSERT_NE(aFirst.mDoneOn, 0);
    EXPECT_FALSE(TheGun().HasSmokeParticles()) << "the leap out leaves no puff with the gun";

    t.Reset(false);
    t.mDrawFrog = aDrawFrog;
    const float aStartY = t.mFrogFlyOff->mY;
    EXPECT_LT(aStartY, 0) << "the frog comes back from above the screen, where its leap ended";
    // Closing over the statistics, the frog stays where it is.
    while (t.GetState() == 0) t.Update();
    EXPECT_EQ(t.mFrogFlyOff->mFrame, 0);
    EXPECT_EQ(t.mFrogFlyOff->mY, aStartY);

    const PassLog aSecond = RunPass(t);
    ASSERT_NE(aSecond.mDoneOn, 0);
    EXPECT_GE(aSecond.mFrogFrameAtDone, 80) << "not done before the flight is";
    EXPECT_NEAR(t.mFrogFlyOff->mX, float(TheGun().GetCenterX()), 0.01f);
    EXPECT_NEAR(t.mFrogFlyOff->mY, float(TheGun().GetCenterY()), 0.01f);
    ASSERT_EQ(TheGun().mSmokeParticles.size(), aDrawFrog ? 20u : 0u);
    for (const Fayn::LTSmokeParticle* p : TheGun().mSmokeParticles) {
      EXPECT_EQ(p->mX, float(TheGun().GetCenterX()));
      EXPECT_GE(p->mFadeOutFrames, 50) << "the landing puff lingers";
    }
    for (Fayn::LTSmokeParticle* p : TheGun().mSmokeParticles) delete p;
    TheGun().mSmokeParticles.clear();
  }
}

TEST_F(LevelTransitionTest, OnlyTheClosingStalksSoundUnlessMuted) {
  for (const bool aMute : {false, true}) {
    SCOPED_TRACE(aMute ? "muted" : "heard");
    const int aBefore = mSounds->PlaysOf(Fayn::SOUND_BAMBOO_CLOSE);
    Fayn::LevelTransition t(-1, false);
    t.Reset(false);
    t.mMuteClose = aMute;
    RunPass(t);
    const int aPlays = mSounds->PlaysOf(Fayn::SOUND_BAMBOO_CLOSE) - aBefore;
    if (aMute) {
      EXPECT_EQ(aPlays, 0);
    } else {
      EXPECT_GE(aPlays, 1);
    }
  }
}

// Stalks as the art gives them, or missing, or too narrow to step along the screen: the row always ends,
// smokes in up to four distinct columns, and closes and opens.
TEST_F(LevelTransitionTest, OddStalksStillMakeARowThatClosesAndOpens) {
  struct Case {
    const char* mName;
    int mWidth, mHeight;  // 0 x 0: no image at all
    size_t mColumns;
  };
  const Case kCases[] = {
      {"the stand-in stalks", kStalkWidth, kStalkHeight, 12},  // -160 + 95 k < 960
      {"missing", 0, 0, 1},
      {"zero width", 0, kStalkHeight, 1},
      {"as narrow as the overlap", 5, kStalkHeight, 1},
      {"a step of one", 6, kStalkHeight, 1120},
      {"wider than the row", 1200, kStalkHeight, 1},
      {"two columns", 600, kStalkHeight, 2},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.mName);
    if (c.mWidth == 0 && c.mHeight == 0) {
      for (int anId = Fayn::IMAGE_BAMBOO_A_ID; anId <= Fayn::IMAGE_BAMBOO_D_ID; ++anId)
        Fayn::GetImageRefById(anId) = nullptr;  // the fixture puts the old ones back
    } else {
      InstallStalks(c.mWidth, c.mHeight);
    }
    Fayn::LevelTransition t(-1, false);
    ASSERT_EQ(t.mBamboo.size(), c.mColumns);
    size_t aSmoking = 0;
    for (const Fayn::Bamboo& b : t.mBamboo) {
      EXPECT_TRUE(b.mSmoke.empty() || b.mSmoke.size() == 20u);
      aSmoking += b.mSmoke.empty() ? 0 : 1;
    }
    EXPECT_EQ(aSmoking, std::min<size_t>(4, c.mColumns));
    const PassLog aLog = RunPass(t);
    EXPECT_NE(aLog.mDoneOn, 0) << "the pass ends";
    EXPECT_EQ(aLog.mCoveredOn.size(), 1u);
  }
}

// The seam smoke stays clear and still until its column has shut, then drifts.
TEST_F(LevelTransitionTest, SeamSmokeWaitsForItsColumnToShut) {
  Fayn::LevelTransition t(-1, false);
  t.Reset(false);
  const auto aSmoking = std::find_if(t.mBamboo.begin(), t.mBamboo.end(),
                                     [](const Fayn::Bamboo& b) { return !b.mSmoke.empty(); });
  ASSERT_NE(aSmoking, t.mBamboo.end());
  const size_t aColumn = size_t(aSmoking - t.mBamboo.begin());
  const Fayn::LTSmokeParticle aStart = aSmoking->mSmoke.front();
  EXPECT_EQ(aStart.mX, aSmoking->mX);
  EXPECT_EQ(aStart.mY, aSmoking->mBottomRestY);
  while (!t.mBamboo[aColumn].mClosed) {
    const Fayn::LTSmokeParticle& p = t.mBamboo[aColumn].mSmoke.front();
    EXPECT_EQ(p.mAlphaFader.mColor.mAlpha, 0);
    EXPECT_EQ(p.mX, aStart.mX);
    t.Update();
  }
  t.Update();
  EXPECT_GT(t.mBamboo[aColumn].mSmoke.front().mAlphaFader.mColor.mAlpha, 0);
}

// A puff fades in by its step, fades out over about its fade-out frames, drifts in a straight line and
// tints towards its second colour; lingering puffs live longer, fast ones drift faster.
TEST_F(LevelTransitionTest, SmokeParticlesLiveTheirFadeInAndFadeOut) {
  struct Case {
    bool mFast, mLingering;
    float mMinSpeed, mMaxSpeed;
    int mMinFadeOut, mMaxFadeOut;
  };
  const Case kCases[] = {{false, false, 0.75f, 1.5f, 10, 20},
                         {true, false, 1.5f, 2.5f, 10, 20},
                         {false, true, 0.75f, 1.5f, 50, 75}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::to_string(c.mFast) + " " + std::to_string(c.mLingering));
    for (int i = 0; i < 50; ++i) {
      Fayn::LTSmokeParticle p = Fayn::LevelTransition::SpawnSmokeParticle(100, 200, c.mFast, c.mLingering);
      const float aSpeed = std::hypot(p.mVX, p.mVY);
      EXPECT_GE(aSpeed, c.mMinSpeed - 1e-4f);
      EXPECT_LE(aSpeed, c.mMaxSpeed + 1e-4f);
      EXPECT_GE(p.mSize, 0.22f);
      EXPECT_LE(p.mSize, 0.45f);
      EXPECT_GE(p.mFadeOutFrames, c.mMinFadeOut);
      EXPECT_LE(p.mFadeOutFrames, c.mMaxFadeOut);
      const float aStep = p.mAlphaFader.mAlphaStep;
      ASSERT_TRUE(aStep >= 10 && aStep <= 20);
      const int aFadeIn = int(std::ceil(255 / aStep));
      EXPECT_EQ(p.mAlphaFader.mColor.mAlpha, 0);
      EXPECT_TRUE(p.mFadingIn);

      const Fayn::LTSmokeParticle aStart = p;
      int aLife = 0;
      float aMostOpaque = 0;
      while (!Fayn::LevelTransition::UpdateSmokeParticle(&p) && aLife < 1000) {
        ++aLife;
        aMostOpaque = std::max(aMostOpaque, p.mAlphaFader.mColor.mAlpha);
        if (aLife == aFadeIn) {
          EXPECT_FALSE(p.mFadingIn) << "fully in after " << aFadeIn;
        }
      }
      ++aLife;
      EXPECT_EQ(aMostOpaque, 255);
      EXPECT_GE(aLife, aFadeIn + p.mFadeOutFrames);
      EXPECT_LE(aLife, aFadeIn + p.mFadeOutFrames + 1);
      EXPECT_NEAR(p.mX, aStart.mX + float(aLife) * aStart.mVX, 0.01f);
      EXPECT_NEAR(p.mY, aStart.mY + float(aLife) * aStart.mVY, 0.01f);
      // The tint has reached its end colour about when the puff dies.
      EXPECT_NEAR(p.mColorFader.mColor.mBlue, p.mColorFader.mTargetColor.mBlue, 8);
    }
  }
  // One in a hundred is brighter (its first colour is 249, 255, 249).
  int aBright = 0;
  for (int i = 0; i < 3000; ++i)
    aBright += Fayn::LevelTransition::SpawnSmokeParticle(0, 0, false, false).mColorFader.mColor.mRed == 249;
  EXPECT_GT(aBright, 10);
  EXPECT_LT(aBright, 60);
  // A puff that was never spawned is finished at its first step.
  Fayn::LTSmokeParticle aBlank;
  EXPECT_TRUE(Fayn::LevelTransition::UpdateSmokeParticle(&aBlank));
}

// The frog flies in sight only as it leaps out (with its puff) or falls back in, while the owner wants it
// and while it is not wholly above the screen.
TEST_F(LevelTransitionTest, TheFlyingFrogIsDrawnWhileItFliesInSight) {
  using Setup = std::function<void(Fayn::LevelTransition&)>;
  auto Steps = [](int theCount) {
    return [theCount](Fayn::LevelTransition& t) {
      for (int i = 0; i < theCount; ++i) t.Update();
    };
  };
  auto UntilState = [](bool theSecondPass, int theState) {
    return [theSecondPass, theState](Fayn::LevelTransition& t) {
      if (theSecondPass) t.Reset(false);
      for (int i = 0; i < kMaxUpdates && t.GetState() < theState; ++i) t.Update();
    };
  };
  struct Case {
    const char* mName;
    Setup mSetup;
    bool mFrog;
    bool mPuff;
  };
  const int aHalfFrog = 60;
  const Case kCases[] = {
      {"leaping out", Steps(10), true, true},
      {"its centre half its height above the top",
       [&](Fayn::LevelTransition& t) { t.mFrogFlyOff->mY = -aHalfFrog; }, true, true},
      {"higher", [&](Fayn::LevelTransition& t) { t.mFrogFlyOff->mY = -aHalfFrog - 1; }, false, false},
      {"not wanted", [](Fayn::LevelTransition& t) { t.mDrawFrog = false; }, false, false},
      {"the first pass opening", UntilState(false, 2), false, false},
      {"the second pass closing", UntilState(true, 0), false, false},
      {"falling back in", UntilState(true, 2), true, false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.mName);
    Fayn::LevelTransition t(-1, false);
    c.mSetup(t);
    Support::RecordingImage aTarget(800, 600);
    aTarget.mForward = false;
    {
      Fayn::Graphics g(&aTarget);
      t.DrawOverlay(&g);
    }
    EXPECT_EQ(aTarget.CallsNamed("BltMatrix").size(), c.mFrog ? 1u : 0u);
    size_t aPuffs = 0;
    for (const Fayn::Bamboo& b : t.mBamboo) aPuffs += b.mSmoke.size();
    if (c.mPuff) aPuffs += t.mFrogSmoke.size();
    EXPECT_EQ(aTarget.CallsNamed("BltStretched").size(), aPuffs);
  }
}

// Drawing while shut: the black veil across the widened screen, a shadow and a stalk above and below for
// every column; nothing once the pass is done, whatever the veil holds.
TEST_F(LevelTransitionTest, TheShutRowDrawsItsVeilAndStalksAndADoneOneNothing) {
  Fayn::LevelTransition t(-1, false);
  t.Reset(false);
  while (t.GetState() == 0) t.Update();
  // The screen with its widened margins, so no column is clipped away.
  auto Draw = [&t] {
    auto aTarget = std::make_unique<Support::RecordingImage>(1120, 600);
    aTarget->mForward = false;
    Fayn::Graphics g(aTarget.get());
    g.Translate(160, 0);
    t.DrawOverlay(&g);
    return aTarget;
  };
  const auto aShut = Draw();
  const auto aFills = aShut->CallsNamed("WinFillRect");
  ASSERT_EQ(aFills.size(), 1u);
  EXPECT_EQ(aFills[0].mArgs, (std::vector<double>{160 - 80, 0, 960, 600, double(0xFF000000u), 0}));
  const size_t aColumns = t.mBamboo.size();
  EXPECT_EQ(aShut->CallsNamed("Blt").size(), 2 * aColumns) << "the shadows";
  const auto aStalks = aShut->CallsNamed("BltF");
  ASSERT_EQ(aStalks.size(), 2 * aColumns);
  // The first column's top stalk, then its bottom one, at their resting places.
  EXPECT_EQ(aStalks[0].mArgs[4], 160 + t.mBamboo[0].mX);
  EXPECT_EQ(aStalks[0].mArgs[5], t.mBamboo[0].mTopRestY);
  EXPECT_EQ(aStalks[1].mArgs[5], t.mBamboo[0].mBottomRestY);

  t.mDone = true;
  t.mFadeAlpha = 255;
  EXPECT_TRUE(Draw()->mCalls.empty());
}

}  // namespace
