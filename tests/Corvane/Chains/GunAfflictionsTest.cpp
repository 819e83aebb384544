// What bosses and levels do to the frog: stuns and their timing, poison, slow-down, ink and plague, the
// question marks, bubbles, the skeleton boss's orbs and rings, and the smoke it is handed.
#include "Support/PlayfieldFixture.h"
#include "Support/TestBoss.h"
#include "Support/ScopedTempFolder.h"
#include "Support/EffectFolderListener.h"
#include "Support/WriterAnimations.h"
#include "StandinAnims.h"

#include "AELib/Composition.h"
#include "BorlLib/MathUtils.h"
#include "BorlLib/SafeRand.h"
#include "Corvane/Bosses/Boss.h"
#include "Corvane/Chains/Gun.h"
#include "Corvane/Effects/Bubble.h"
#include "Corvane/Effects/OrbPowerRing.h"
#include "Corvane/Map/LTSmokeParticle.h"
#include "FaynAppFramework/Animation/TavrinAnim.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

class GunAfflictionsTest : public ChainScenarioTest {
 protected:
  void Tick(int theCount = 1) {
    for (int i = 0; i < theCount; ++i) {
      mBoard->mLevel->Update(1.0f);
      mBoard->mGun->Update();
    }
  }
};

TEST_F(GunAfflictionsTest, StunBlinksSpinsFacesUpAndBlinksAgain) {
  Fayn::Gun& aGun = PlayFrog();
  aGun.Stun(100);
  aGun.Stun(500);  // ignored while the first runs
  EXPECT_EQ(aGun.mStunLength, 100);
  EXPECT_EQ(mSounds->PlaysOf(Fayn::SOUND_FROG_STUNNED), 1);
  EXPECT_FALSE(aGun.StunnedFromBoss6());

  struct Step {
    int mUpdate;  // updates since the stun
    int mTimer;
    int mSpinFrame;
    int mBlinkCount;
    float mAngle;
  };
  // 30 updates of blinking before the timer runs; the frog spins from the first period on, faces up for
  // the last three with slobber flung off, and blinks for 60 updates after.
  const float kUp = 3.14159f;
  const Step kSteps[] = {
      {29, 100, 2, 0, 0},     {30, 99, 2, -1, 0},   {35, 94, 2, -1, 0},    {36, 93, 0, -1, -0.15f},
      {95, 34, 0, -1, -9.0f}, {96, 33, 1, -1, kUp}, {119, 10, 1, -1, kUp}, {120, 9, 2, -1, kUp},
      {128, 1, 2, -1, kUp},   {129, 0, 2, 3, kUp},  {188, 0, 2, 0, kUp},   {189, 0, 2, -1, kUp},
  };
  int aDone = 0;
  for (const Step& aStep : kSteps) {
    Tick(aStep.mUpdate - aDone);
    aDone = aStep.mUpdate;
    EXPECT_EQ(aGun.mStunTimer, aStep.mTimer) << aStep.mUpdate;
    EXPECT_EQ(aGun.mSpinFrame, aStep.mSpinFrame) << aStep.mUpdate;
    EXPECT_EQ(aGun.mStunBlinkCount, aStep.mBlinkCount) << aStep.mUpdate;
    EXPECT_NEAR(aGun.GetAngle(), aStep.mAngle, 1e-3) << aStep.mUpdate;
    EXPECT_EQ(aGun.IsStunned(), aStep.mTimer > 0) << aStep.mUpdate;
    if (aStep.mUpdate == 96) {
      EXPECT_EQ(aGun.mSlobberAlpha, 255);
      EXPECT_FLOAT_EQ(aGun.mSlobberX, aGun.mCenterX + 50);
      EXPECT_FLOAT_EQ(aGun.mSlobberY, aGun.mCenterY + 30);
      EXPECT_NEAR(aGun.mSlobberDX, 0.5f, 1e-4);
      EXPECT_NEAR(aGun.mSlobberDY, 0.866025f, 1e-4);
    }
  }
  // A stun is not confusion: no question marks came while stunned.
  EXPECT_TRUE(aGun.mConfusionMarks.empty());
}

TEST_F(GunAfflictionsTest, BossAnimationsCarryTheStunUntilTheyEnd) {
  Fayn::TavrinAnim aHit125(1, nullptr), aHit175(2, nullptr), aBreath150(3, nullptr), aBreath250(4, nullptr);
  Fayn::TAVRINANIM_NONRESIZE_FROG_HIT_125 = &aHit125;
  Fayn::TAVRINANIM_NONRESIZE_FROG_HIT_175 = &aHit175;
  Fayn::TAVRINANIM_NONRESIZE_FIREBREATHDE150 = &aBreath150;
  Fayn::TAVRINANIM_NONRESIZE_FIREBREATHDE250 = &aBreath250;
  struct Case {
    int mEndSequence;
    int mUpdates;
    const Fayn::TavrinAnim* mHit;  // shared; null when the stun is a fire breath
    int mBreathId;                 // of the copy the gun owns; 0 none
    bool mShort;
  };
  const Case kCases[] = {
      {5, 125, &aHit125, 0, true},
      {5, 175, &aHit175, 0, false},
      {3, 150, nullptr, 3, true},
      {3, 250, nullptr, 4, false},
  };
  for (const Case& aCase : kCases) {
    SCOPED_TRACE(aCase.mUpdates);
    NewBoard();
    PlayLevel().mEndSequence = aCase.mEndSequence;
    Fayn::Gun& aGun = PlayFrog();
    aGun.Stun(aCase.mUpdates);
    EXPECT_TRUE(aGun.StunnedFromBoss6());
    EXPECT_EQ(aGun.mHitAnim, aCase.mHit);
    if (aCase.mHit != nullptr) {
      EXPECT_EQ(aGun.mHitAnimIsShort, aCase.mShort);
    } else {
      ASSERT_NE(aGun.mFireBreathAnim, nullptr);
      EXPECT_EQ(aGun.mFireBreathAnim->mId, aCase.mBreathId);
      EXPECT_NE(aGun.mFireBreathAnim, &aBreath150);
      EXPECT_NE(aGun.mFireBreathAnim, &aBreath250);
      EXPECT_EQ(aGun.mFireBreathIsShort, aCase.mShort);
    }
    // The animation lies over the frog: at 600-line art a 200 x 165 frame, centred on the frog less the
    // animation's offset.
    const Fayn::TavrinAnim* anAnim = aCase.mHit != nullptr ? aCase.mHit : aGun.mFireBreathAnim;
    const bool isHit = aCase.mHit != nullptr;
    EXPECT_FLOAT_EQ(anAnim->mTransform.m[0][2], 100 - 100 + 320 - (isHit ? 45 : 100));
    EXPECT_FLOAT_EQ(anAnim->mTransform.m[1][2], 82 - 82 + 240 - (isHit ? 15 : 80));
    // Nothing plays yet, so the stun ends at the next update.
    Tick();
    EXPECT_FALSE(aGun.IsStunned());
    EXPECT_FALSE(aGun.StunnedFromBoss6());
  }
  // ClearStun lets the shared hit go and deletes the breath it owns.
  PlayLevel().mEndSequence = 3;
  Fayn::Gun& aGun = PlayFrog();
  aGun.Stun(300);
  aGun.ClearStun();
  EXPECT_FALSE(aGun.IsStunned());
  EXPECT_EQ(aGun.mFireBreathAnim, nullptr);
  Fayn::TAVRINANIM_NONRESIZE_FROG_HIT_125 = Fayn::TAVRINANIM_NONRESIZE_FROG_HIT_175 = nullptr;
  Fayn::TAVRINANIM_NONRESIZE_FIREBREATHDE150 = Fayn::TAVRINANIM_NONRESIZE_FIREBREATHDE250 = nullptr;
}

TEST_F(GunAfflictionsTest, TheStandinFireBreathBurnsBothFlamesAndEndsWhenTheLastDiesOut) {
  // The stand-in animation as the set writes it, its pictures white.
  std::vector<Standin::AnimRecipe> aRecipes;
  std::string anError;
  ASSERT_TRUE(Standin::ReadAnimRecipes(TestSupport::ReadFile(PELLACORD_SOURCE_DIR "/data/standin-anims.txt"),
                                       aRecipes, anError))
      << anError;
  const auto aRecipe = std::find_if(
      aRecipes.begin(), aRecipes.end(),
      [](const Standin::AnimRecipe& theRecipe) { return theRecipe.mRow == "NONRESIZE_FIREBREATHDE150"; });
  ASSERT_NE(aRecipe, aRecipes.end());
  Qam::File aFile = Standin::StandinAnimation(*aRecipe);
  for (Qam::Image& anImage : aFile.mImages) anImage.mName.clear();
  // The flames are the set's own, handed over as the files beside the animation would give them (their
  // textures blank: this application draws nothing).
  TestSupport::EffectFolderListener aFlameFiles(PELLACORD_STANDIN_DATA "/anims/nonresize_firebreathde150");
  TestSupport::ScopedTempFolder aFolder;
  Fayn::TavrinAnim aBreath(3, &aFlameFiles);
  ASSERT_TRUE(TestSupport::LoadWriterAnimation(aBreath, aFolder.Join("breath.qam"), aFile)) << aBreath.mError;
  Fayn::TAVRINANIM_NONRESIZE_FIREBREATHDE150 = &aBreath;
  PlayLevel().mEndSequence = 3;
  Fayn::Gun& aGun = PlayFrog();
  aGun.Stun(150);
  ASSERT_NE(aGun.mFireBreathAnim, nullptr);
  // One flame behind the frog, one whose emitter follows it.
  const std::vector<Fayn::TAParticleEffect>& aFlames =
      aGun.mFireBreathAnim->mMainSpriteInst->mParticleEffectVector;
  ASSERT_EQ(aFlames.size(), 2u);
  EXPECT_EQ(aFlames[0].mName, "firebreathdebottom150");
  EXPECT_TRUE(aFlames[0].mBehind);
  EXPECT_EQ(aFlames[1].mName, "firebreathdetop150");
  EXPECT_TRUE(aFlames[1].mAttachEmitter);
  for (const Fayn::TAParticleEffect& aFlame : aFlames) EXPECT_EQ(aFlame.mEffect->mError, "");

  // The animation stops on its last frame while the flames still burn; the stun lasts until they are out.
  int anUpdates = 0;
  int aBurningAfterStop = 0;
  while (aGun.mFireBreathAnim != nullptr && anUpdates < 2000) {
    Tick();
    ++anUpdates;
    if (aGun.mFireBreathAnim != nullptr && !aGun.mFireBreathAnim->mAnimRunning) {
      EXPECT_TRUE(aGun.IsStunned());
      ++aBurningAfterStop;
    }
  }
  EXPECT_EQ(aGun.mFireBreathAnim, nullptr);
  EXPECT_GT(aBurningAfterStop, 10);
  EXPECT_FALSE(aGun.IsStunned());
  Fayn::TAVRINANIM_NONRESIZE_FIREBREATHDE150 = nullptr;
}

TEST_F(GunAfflictionsTest, APlayingHitStunsUntilItsLastFrame) {
  TestSupport::ScopedTempFolder aFolder("hit");
  Fayn::TavrinAnim aHit(1, nullptr);
  // 1.25 seconds at 100 frames a second.
  ASSERT_TRUE(TestSupport::LoadWriterAnimation(aHit, aFolder.Join("hit.qam"),
                                               TestSupport::PlainAnimation(125, 100, "Hit")))
      << aHit.mError;
  Fayn::TAVRINANIM_NONRESIZE_FROG_HIT_125 = &aHit;
  PlayLevel().mEndSequence = 5;
  Fayn::Gun& aGun = PlayFrog();
  aGun.Stun(125);
  ASSERT_EQ(aGun.mHitAnim, &aHit);
  EXPECT_EQ(aHit.mLastPlayedFrameLabel, "Hit");
  Tick(123);
  EXPECT_TRUE(aGun.IsStunned());
  EXPECT_EQ(aHit.GetMainFrameNum(), 123);
  Tick();
  EXPECT_FALSE(aGun.IsStunned());
  EXPECT_EQ(aGun.mHitAnim, nullptr);
  Fayn::TAVRINANIM_NONRESIZE_FROG_HIT_125 = nullptr;
}

TEST_F(GunAfflictionsTest, PoisonTurnsTheFrogUpAndHoldsTheSickFrog) {
  Fayn::Level& aLevel = PlayLevel();
  Fayn::Gun& aGun = PlayFrog();
  aGun.Poison(300);
  aGun.Poison(50);  // ignored while poisoned
  EXPECT_EQ(aLevel.mPoisonTimer, 300);
  EXPECT_TRUE(aGun.IsPoisoned());
  EXPECT_FLOAT_EQ(aGun.GetDestAngle(), -3.14159f);
  EXPECT_EQ(mSounds->PlaysOf(Fayn::SOUND_MINDWARP2), 1);
  // The composition read nothing (no layers, no length): it plays its first 134 updates, then holds.
  ASSERT_NE(aGun.mSickFrogComposition, nullptr);
  EXPECT_EQ(aGun.mSickFrogComposition->GetNumLayers(), 0);
  Tick(200);
  EXPECT_EQ(aGun.mSickFrogComposition->GetUpdateCount(), 134);
  EXPECT_EQ(aLevel.mPoisonTimer, 100);
  Tick(100);
  EXPECT_FALSE(aGun.IsPoisoned());
  // A new poison starts the composition over.
  aGun.Poison(10);
  EXPECT_EQ(aGun.mSickFrogComposition->GetUpdateCount(), 0);
}

TEST_F(GunAfflictionsTest, SlowDownCountsDownAndTurnsTheFrogUp) {
  Fayn::Gun& aGun = PlayFrog();
  aGun.SetSlowTimer(5);
  EXPECT_TRUE(aGun.IsSlow());
  EXPECT_FLOAT_EQ(aGun.GetDestAngle(), -3.14159f);
  Tick(4);
  EXPECT_TRUE(aGun.IsSlow());
  Tick();
  EXPECT_FALSE(aGun.IsSlow());
}

TEST_F(GunAfflictionsTest, PlagueOverInkSwitchesAtOnceAndRestartsTheFade) {
  Fayn::Gun& aGun = PlayFrog();
  aGun.DoInkedState();
  Tick(100);
  EXPECT_EQ(aGun.mOverlayKind, 0);
  EXPECT_FLOAT_EQ(aGun.mOverlayAlpha, 150);
  aGun.DoPlaguedState();
  EXPECT_EQ(aGun.mOverlayKind, 1);
  // 71 updates up to 255, a hold of 300 (its first update the one that arrives), 170 down to 0.
  int anUpdates = 0;
  while (aGun.IsInked() && anUpdates < 2000) {
    Tick();
    ++anUpdates;
    if (anUpdates == 71 || anUpdates == 370) {
      EXPECT_FLOAT_EQ(aGun.mOverlayAlpha, 255) << anUpdates;
    }
  }
  EXPECT_EQ(anUpdates, 540);
  EXPECT_EQ(aGun.mOverlayKind, 1);
}

TEST_F(GunAfflictionsTest, TheFrogIsAfflictedByAnyOfFourStates) {
  Fayn::Gun& aGun = PlayFrog();
  EXPECT_FALSE(aGun.IsFuckedUp());
  aGun.mStunTimer = 1;
  EXPECT_TRUE(aGun.IsFuckedUp());
  aGun.mStunTimer = 0;
  aGun.mSlowTimer = 1;
  EXPECT_TRUE(aGun.IsFuckedUp());
  aGun.mSlowTimer = 0;
  PlayLevel().mPoisonTimer = 1;
  EXPECT_TRUE(aGun.IsFuckedUp());
  PlayLevel().mPoisonTimer = 0;
  mBoard->mHallucinateTimer = 1;
  EXPECT_TRUE(aGun.IsFuckedUp());
  mBoard->mHallucinateTimer = 0;
  aGun.DoInkedState();  // ink is no confusion
  Tick();
  EXPECT_FALSE(aGun.IsFuckedUp());
}

TEST_F(GunAfflictionsTest, ConfusionMarkLives86UpdatesAndFadesAt4WhenTheAfflictionEnds) {
  Fayn::Gun& aGun = PlayFrog();
  aGun.SetSlowTimer(1000);
  Tick(9);
  EXPECT_TRUE(aGun.mConfusionMarks.empty());
  Tick();  // the tenth update makes one
  ASSERT_EQ(aGun.mConfusionMarks.size(), 1u);
  const Fayn::ConfusionMark& aFirst = aGun.mConfusionMarks.front();
  EXPECT_EQ(aFirst.mImage, Fayn::IMAGE_QUESTION_MARK);
  EXPECT_FLOAT_EQ(aFirst.mAlpha, 6);
  EXPECT_FLOAT_EQ(aFirst.mScale, 0.11f);
  for (float aDrift : {aFirst.mDX, aFirst.mDY}) {
    EXPECT_GE(std::fabs(aDrift), 0.1f);
    EXPECT_LE(std::fabs(aDrift), 1.1f);
  }
  Tick(42);  // its 43rd step reaches the top
  EXPECT_FLOAT_EQ(aGun.mConfusionMarks.front().mAlpha, 255);
  EXPECT_FLOAT_EQ(aGun.mConfusionMarks.front().mAlphaStep, -6);
  Tick(42);
  EXPECT_FLOAT_EQ(aGun.mConfusionMarks.front().mAlpha, 3);
  const size_t aCount = aGun.mConfusionMarks.size();
  Tick();  // its 86th step ends it
  EXPECT_EQ(aGun.mConfusionMarks.size(), aCount - 1);
  EXPECT_FLOAT_EQ(aGun.mConfusionMarks.front().mAlpha, 255 - 6 * 33);

  // Once the frog is itself again every mark fades by 4 and no new one comes.
  aGun.mSlowTimer = 0;
  const float anAlpha = aGun.mConfusionMarks.back().mAlpha;
  Tick();
  EXPECT_FLOAT_EQ(aGun.mConfusionMarks.back().mAlpha, anAlpha - 4);
  Tick(64);
  EXPECT_TRUE(aGun.mConfusionMarks.empty());
}

TEST_F(GunAfflictionsTest, BubblesComeOnlyWhereTheBoardShowsThemAndFollowTheSeed) {
  Fayn::Level& aLevel = PlayLevel();
  Fayn::Gun& aGun = PlayFrog();
  Tick();  // the frog stands at its centre
  aLevel.mBoss = aLevel.mPrimaryBoss = new Support::TestBoss();
  aLevel.mZone = 3;
  Fayn::SRand(kSeed);
  aGun.DoBubbles(5);
  EXPECT_TRUE(aGun.mBubbles.empty());
  const int aNextDraw = BorlLib::SafeRand();  // the refusal drew nothing

  aLevel.mZone = 5;
  Fayn::SRand(kSeed);
  EXPECT_EQ(BorlLib::SafeRand(), aNextDraw);
  Fayn::SRand(kSeed);
  aGun.DoBubbles(3);
  ASSERT_EQ(aGun.mBubbles.size(), 3u);
  std::vector<std::pair<float, float>> aPlaces;
  for (const Fayn::Bubble* aBubble : aGun.mBubbles) {
    // Facing down, the bubbles leave the frog's mouth below it: x from the tongue, y 30 to 50 below.
    const Fayn::FrogBody& aBody = aGun.mBody;
    const float aLeft = 320.0f - float(aBody.mPivotX) + float(aBody.mTongueX);
    const float aTop = 240.0f - float(aBody.mPivotY) + 57;
    EXPECT_GE(aBubble->mX, aLeft);
    EXPECT_LE(aBubble->mX, aLeft + 20.01f);
    EXPECT_GE(aBubble->mY, aTop + 30);
    EXPECT_LE(aBubble->mY, aTop + 50);
    EXPECT_GE(aBubble->mSwayTime, 15);
    EXPECT_LE(aBubble->mSwayTime, 25);
    EXPECT_GE(aBubble->mVY, -1.2f);
    EXPECT_LE(aBubble->mVY, -0.5f);
    EXPECT_EQ(aBubble->mAlphaFade, 2);
    aPlaces.emplace_back(aBubble->mX, aBubble->mY);
  }
  aGun.ClearBubbles();
  Fayn::SRand(kSeed);
  aGun.DoBubbles(3);
  size_t i = 0;
  for (const Fayn::Bubble* aBubble : aGun.mBubbles) {
    EXPECT_EQ(std::make_pair(aBubble->mX, aBubble->mY), aPlaces[i++]);
  }
  // Fading at 2 an update, a bubble is gone after 128 updates; in the tenth level of the zone at once.
  Tick(128);
  EXPECT_TRUE(aGun.mBubbles.empty());
  aGun.DoBubbles(2);
  aLevel.mNumInZone = 10;
  Tick();
  EXPECT_TRUE(aGun.mBubbles.empty());
}

TEST_F(GunAfflictionsTest, PowerOrbsSwellThenFadeAndRingsAreOwned) {
  Fayn::Gun& aGun = PlayFrog();
  aGun.AddPowerOrb(Fayn::SkeletonPowerOrb());
  aGun.AddPowerRing(new Fayn::OrbPowerRing(0, 50, 8.0f, 0.01f, 0.1f));
  aGun.AddPowerRing(nullptr);
  EXPECT_EQ(aGun.mPowerRings.size(), 1u);
  int anUpdates = 0;
  while (aGun.mPowerOrbs.front().mScale < 2) {
    Tick();
    ++anUpdates;
  }
  EXPECT_EQ(aGun.mPowerOrbs.front().mScale, 2);
  EXPECT_GE(anUpdates, 20);
  EXPECT_LE(anUpdates, 21);
  EXPECT_EQ(aGun.mPowerOrbs.front().mAlpha, 255);
  Tick(84);
  ASSERT_EQ(aGun.mPowerOrbs.size(), 1u);
  EXPECT_EQ(aGun.mPowerOrbs.front().mAlpha, 3);
  Tick();
  EXPECT_TRUE(aGun.mPowerOrbs.empty());
  // The ring goes with the gun (the leak checker would see it otherwise).
}

TEST_F(GunAfflictionsTest, SmokeHandedToTheFrogIsOwnedAndDeletedWhenDone) {
  Fayn::Gun& aGun = PlayFrog();
  EXPECT_FALSE(aGun.HasSmokeParticles());
  aGun.mSmokeParticles.push_back(new Fayn::LTSmokeParticle());
  EXPECT_TRUE(aGun.HasSmokeParticles());
  Tick();
  EXPECT_FALSE(aGun.HasSmokeParticles());
  aGun.mSmokeParticles.push_back(new Fayn::LTSmokeParticle());  // deleted with the gun
}

}  // namespace

namespace {

// A loaded ball that records where it is asked to draw itself.
class RecordingShot : public Fayn::Bullet {
 public:
  std::vector<std::pair<int, int>> mDraws;
  void Draw(Fayn::Graphics*, int dx, int dy) override { mDraws.emplace_back(dx, dy); }
};

class RefusingBoss : public Fayn::Boss {
 public:
  Fayn::Boss* Instantiate() override { return new RefusingBoss(*this); }
  bool AllowFrogToFire() override { return false; }
};

TEST_F(GunAfflictionsTest, SickFrogDrawsTheLoadedBallBetweenItsTopLayers) {
  Fayn::Gun& aGun = PlayFrog();
  Fayn::gScreenShakeX = 5;
  Fayn::gScreenShakeY = 7;
  struct Case {
    const char* mLayer;
    bool mBossRefuses;
    bool mHasNext;
    int mFireState;
    bool mDrawn;
  };
  const Case kCases[] = {
      {"FrogTop", false, true, 0, true},   {"TOP_EYES", false, true, 1, true},
      {"Body", false, true, 0, false},     {"FrogTop", true, true, 0, false},
      {"FrogTop", false, false, 0, false}, {"FrogTop", false, true, 2, false},
  };
  for (const Case& aCase : kCases) {
    SCOPED_TRACE(aCase.mLayer);
    delete aGun.mBullet;
    delete aGun.mNextBullet;
    auto* aShot = new RecordingShot();
    aGun.mBullet = aShot;
    aGun.mNextBullet = aCase.mHasNext ? new Fayn::Bullet() : nullptr;
    aGun.mFireState = aCase.mFireState;
    Fayn::Level& aLevel = PlayLevel();
    delete aLevel.mPrimaryBoss;
    aLevel.mBoss = aLevel.mPrimaryBoss = aCase.mBossRefuses ? new RefusingBoss() : nullptr;
    AELib::Layer aLayer;
    aLayer.mName = aCase.mLayer;
    // Through the hook the composition calls.
    const AELib::Composition& aComposition = *aGun.mSickFrogComposition;
    aComposition.mPreLayerDrawFunc(nullptr, &aLayer, aComposition.mPreLayerDrawData);
    using Draws = std::vector<std::pair<int, int>>;
    const Draws anExpected = aCase.mDrawn ? Draws{{5 - 1, 7}} : Draws();  // shaken, 3 art pixels left
    EXPECT_EQ(aShot->mDraws, anExpected);
  }
  aGun.mFireState = 0;
  Fayn::gScreenShakeX = Fayn::gScreenShakeY = 0;
}

TEST_F(GunAfflictionsTest, HallucinationTextFloatsAboveTheFrog) {
  Fayn::Gun& aGun = PlayFrog();
  aGun.mCenterX = 300;
  aGun.mCenterY = 250;
  Tick();
  EXPECT_EQ(aGun.mHallucinationText.GetX(), 0);  // left alone without a hallucination
  mBoard->mHallucinateTimer = 50;
  Tick();
  EXPECT_EQ(aGun.mHallucinationText.GetX(), 300 - 32);
  EXPECT_EQ(aGun.mHallucinationText.GetY(), 250 - 100);
}

}  // namespace
