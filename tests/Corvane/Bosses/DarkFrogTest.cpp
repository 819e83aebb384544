// The dark frog's fight: one lava ball at a time leaves the mouth on the tongue with its trail, a ball
// that hits the frog bursts on it and calls off the waiting ones, a sixth ball out flies without effects,
// the blink, the damage animation and the death fade, and the figure drawn in its layers.
#include "DarkFrogFixture.h"

#include "Corvane/App/ScreenScale.h"
#include "Corvane/Levels/LevelMgr.h"
#include "FaynAppFramework/Drawing/Graphics.h"
#include "FaynAppFramework/Particles/PIEffect.h"
#include "Support/RecordingImage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

using Fayn::BossDarkFrog;

// Where an effect's emitters stand on the screen.
std::pair<float, float> PlacedAt(const Fayn::PIEffect& theEffect) {
  const float aScale = theEffect.mDrawTransform.m[0][0];
  return {aScale * theEffect.mEmitterTransform.m[0][2], aScale * theEffect.mEmitterTransform.m[1][2]};
}

int LentTrails(const BossDarkFrog& theFrog) {
  int aLent = 0;
  for (const Fayn::FXCache& anEntry : theFrog.mFXCache) aLent += anEntry.mBallInUse ? 1 : 0;
  return aLent;
}

TEST_F(DarkFrogTest, ThrowsOneLavaBallAtATimeOnItsTongue) {
  BossDarkFrog& aFrog = StartDarkFrog();
  ASSERT_EQ(aFrog.mFXCache.size(), 5u);
  LevelFrog().SetPos(60, 500);  // out of the balls' way
  Queue(aFrog, 1, 0);
  Queue(aFrog, 2, 3);
  struct Step {
    int mUpdates;  // since the start
    int mThrowState;
    float mTongue;
    int mFirst;  // the shots' stages
    int mSecond;
    int mSecondDelay;
  };
  // The tongue comes out 4 an update, holds 50 updates and goes back; the second shot's delay waits the
  // whole throw out before it counts down, and only then does its own throw start.
  const Step kSteps[] = {{1, 1, 4, 1, 0, 3},   {3, 1, 12, 1, 0, 3},  {4, 2, 14, 2, 0, 3},
                         {53, 2, 14, 2, 0, 3}, {54, 3, 14, 2, 0, 3}, {55, 3, 10, 2, 0, 3},
                         {58, 0, 0, 2, 0, 3},  {61, 0, 0, 2, 0, 0},  {62, 1, 4, 2, 1, 0}};
  int aDone = 0;
  for (const Step& s : kSteps) {
    Run(aFrog, s.mUpdates - aDone);
    aDone = s.mUpdates;
    ASSERT_EQ(aFrog.mBullets.size(), 2u) << s.mUpdates;
    EXPECT_EQ(aFrog.mThrowState, s.mThrowState) << s.mUpdates;
    EXPECT_FLOAT_EQ(aFrog.mTongueOffset, s.mTongue) << s.mUpdates;
    EXPECT_EQ(aFrog.mBullets[0].mUserInt1, s.mFirst) << s.mUpdates;
    EXPECT_EQ(aFrog.mBullets[1].mUserInt1, s.mSecond) << s.mUpdates;
    EXPECT_EQ(aFrog.mBullets[1].mFireDelay, s.mSecondDelay) << s.mUpdates;
    if (s.mUpdates == 4) {
      // Out of the mouth: below the boss's centre, with a trail of the pool, the tattoos glowing.
      EXPECT_FLOAT_EQ(aFrog.mBullets[0].mX, aFrog.mX);
      EXPECT_FLOAT_EQ(aFrog.mBullets[0].mY, aFrog.mY + Fayn::Scaled(18.0f));
      ASSERT_EQ(aFrog.mBulletFX.size(), 1u);
      EXPECT_EQ(aFrog.mBulletFX[0].mBulletId, 1);
      EXPECT_EQ(aFrog.mBulletFX[0].mBallFX, aFrog.mFXCache[0].mBallFX3D);
      EXPECT_GT(aFrog.mGlowAlpha, 0);
    }
  }
  // The trail follows its ball and leaves particles behind it.
  const Fayn::DarkFrogBulletFX& aRecord = aFrog.mBulletFX[0];
  EXPECT_FLOAT_EQ(aRecord.mY, Fayn::Scaled(aFrog.mBullets[0].mY));
  const auto [x, y] = PlacedAt(*aRecord.mBallFX);
  EXPECT_NEAR(x, aRecord.mX, 0.01);
  EXPECT_NEAR(y, aRecord.mY, 0.01);
  EXPECT_GT(aRecord.mBallFX->mCurNumParticles, 0);
  EXPECT_EQ(aFrog.mBulletFX.size(), 1u) << "the second ball is still in the mouth";
}

TEST_F(DarkFrogTest, ABallThatHitsTheFrogBurstsOnItAndCallsOffTheWaitingOnes) {
  for (const bool isAffectedFrogFair : {false, true}) {
    BossDarkFrog& aFrog = StartDarkFrog();
    mGame->mLevelMgr->mBossesCanAttackAffectedFrog = isAffectedFrogFair;
    const int aHits = Plays(Fayn::SOUND_NEW_FIREHITFROG);
    Queue(aFrog, 1, 0);
    Queue(aFrog, 2, 5);
    for (int i = 0; i < 30 && aFrog.mBullets.size() == 2; ++i) aFrog.Update(1);
    EXPECT_EQ(Plays(Fayn::SOUND_NEW_FIREHITFROG), aHits + 1) << isAffectedFrogFair;
    ASSERT_EQ(aFrog.mBulletFX.size(), 1u);
    const Fayn::DarkFrogBulletFX& aRecord = aFrog.mBulletFX[0];
    ASSERT_TRUE(aRecord.mExploding);
    ASSERT_NE(aRecord.mExplosionFX, nullptr);
    const auto [x, y] = PlacedAt(*aRecord.mExplosionFX);
    EXPECT_NEAR(x, Fayn::Scaled(float(LevelFrog().GetCenterX())), 0.01);
    EXPECT_NEAR(y, Fayn::Scaled(float(LevelFrog().GetCenterY())), 0.01);
    aFrog.Update(1);
    // The shot in the mouth's queue is gone unless the level lets bosses attack a burning frog.
    EXPECT_EQ(aFrog.mBullets.size(), isAffectedFrogFair ? 1u : 0u);
    if (isAffectedFrogFair) aFrog.mBullets.clear();
    // The burst stays on the frog, its shot gone, until it has played its second.
    Run(aFrog, 50);
    ASSERT_EQ(aFrog.mBulletFX.size(), 1u);
    EXPECT_TRUE(aFrog.mBulletFX[0].mExplosionFX->mCurNumParticles > 0);
    Run(aFrog, 60);
    EXPECT_TRUE(aFrog.mBulletFX.empty());
    for (const Fayn::FXCache& anEntry : aFrog.mFXCache) {
      EXPECT_FALSE(anEntry.mBallInUse);
      EXPECT_FALSE(anEntry.mExplosionInUse);
    }
  }
}

TEST_F(DarkFrogTest, ASixthBallOutFliesWithoutEffectsAndIsReleasedLikeTheOthers) {
  BossDarkFrog& aFrog = StartDarkFrog();
  LevelFrog().SetPos(60, 500);
  for (int i = 0; i < 6; ++i) Queue(aFrog, 1 + i, 0, 0.4f);
  for (int i = 0; i < 400 && aFrog.mBulletFX.size() < 6; ++i) aFrog.Update(1);
  ASSERT_EQ(aFrog.mBulletFX.size(), 6u);
  for (size_t i = 0; i < 5; ++i) EXPECT_EQ(aFrog.mBulletFX[i].mBallFX, aFrog.mFXCache[i].mBallFX3D) << i;
  EXPECT_EQ(aFrog.mBulletFX[5].mBallFX, nullptr);
  // Drawn with its images only.
  Support::RecordingImage aScreen(800, 600);
  Fayn::Graphics g(&aScreen);
  aFrog.mBulletFX.erase(aFrog.mBulletFX.begin(), aFrog.mBulletFX.begin() + 5);
  aScreen.mCalls.clear();
  aFrog.DrawBossSpecificArt(&g);
  std::vector<int> aWidths;
  for (const auto& c : aScreen.mCalls)
    if (c.mName.rfind("Blt", 0) == 0) aWidths.push_back(int(c.mArgs[2]));
  const std::vector<int> kBall = {WidthOf("halo"), WidthOf("twirl"), WidthOf("ball-bottom"),
                                  WidthOf("ball-top")};
  EXPECT_NE(std::search(aWidths.begin(), aWidths.end(), kBall.begin(), kBall.end()), aWidths.end());
  // Again, this time releasing: the sixth's shot goes and the pool keeps its five lent; the first's goes
  // and its trail comes back.
  BossDarkFrog& aSecond = StartDarkFrog();
  LevelFrog().SetPos(60, 500);
  for (int i = 0; i < 6; ++i) Queue(aSecond, 1 + i, 0, 0.4f);
  for (int i = 0; i < 400 && aSecond.mBulletFX.size() < 6; ++i) aSecond.Update(1);
  ASSERT_EQ(aSecond.mBulletFX.size(), 6u);
  aSecond.mBullets[5].mDead = true;
  aSecond.Update(1);
  EXPECT_EQ(aSecond.mBulletFX.size(), 5u);
  EXPECT_EQ(LentTrails(aSecond), 5);
  aSecond.mBullets[0].mDead = true;
  aSecond.Update(1);
  EXPECT_EQ(aSecond.mBulletFX.size(), 4u);
  EXPECT_EQ(LentTrails(aSecond), 4);
  EXPECT_FALSE(aSecond.mFXCache[0].mBallInUse);
}

TEST_F(DarkFrogTest, BlinksEveryFiveHundredUpdatesTwentyThenTen) {
  BossDarkFrog& aFrog = StartDarkFrog();
  std::vector<std::pair<int, int>> aRuns;  // frame, updates
  int aStart = -1;
  for (int i = 0; i < 1100; ++i) {
    aFrog.Update(1);
    if (aStart < 0 && aFrog.mBlinkFrame != -1) aStart = aFrog.mUpdateCount;
    if (aRuns.empty() || aRuns.back().first != aFrog.mBlinkFrame)
      aRuns.emplace_back(aFrog.mBlinkFrame, 1);
    else
      ++aRuns.back().second;
  }
  EXPECT_EQ(aStart % 500, 0);
  std::vector<std::pair<int, int>> aBlinks;
  for (const auto& aRun : aRuns)
    if (aRun.first != -1) aBlinks.push_back(aRun);
  ASSERT_GE(aBlinks.size(), 4u);
  for (size_t i = 0; i < aBlinks.size(); ++i)
    EXPECT_EQ(aBlinks[i], (i % 2 == 0 ? std::make_pair(1, 20) : std::make_pair(0, 10))) << i;
}

TEST_F(DarkFrogTest, AHitPlaysTheDamageAnimationAndDeathFadesTheBodyWhileTheTattoosGlow) {
  BossDarkFrog& aFrog = StartDarkFrog();
  EXPECT_FALSE(aFrog.IsDamageAnimPlaying()) << "the figure shows before the first hit";
  aFrog.mHP = 50;
  ASSERT_TRUE(aFrog.DoHit(nullptr, false));
  EXPECT_EQ(Plays(Fayn::SOUND_BOSS_DARK_FROG_HIT), 1);
  EXPECT_TRUE(aFrog.IsDamageAnimPlaying());
  Run(aFrog, 30);
  EXPECT_FALSE(aFrog.IsDamageAnimPlaying());
  LevelFrog().Stun(500);
  aFrog.mHP = 5;
  ASSERT_TRUE(aFrog.DoHit(nullptr, false));
  EXPECT_LE(aFrog.mHP, 0);
  EXPECT_EQ(Plays(Fayn::SOUND_BOSS_DARK_FROG_DIES), 1);
  EXPECT_FALSE(LevelFrog().IsStunned());
  aFrog.mDeathExplosions.clear();
  aFrog.mDying = false;
  aFrog.mAlpha = 100;
  Run(aFrog, 10);
  EXPECT_FLOAT_EQ(aFrog.mBodyAlpha, 240);
  EXPECT_FLOAT_EQ(aFrog.mGlowAlpha, 15);
  EXPECT_FLOAT_EQ(aFrog.mAlpha, 255);
  Run(aFrog, 170);
  EXPECT_FLOAT_EQ(aFrog.mBodyAlpha, 0);
  EXPECT_FLOAT_EQ(aFrog.mGlowAlpha, 255);
}

class DarkFrogDrawingTest : public DarkFrogTest {
 protected:
  // The pictures drawn since the last call, by name; runs of particles as one "particles".
  std::vector<std::string> Drawn() {
    std::map<int, std::string> aByWidth;
    for (const auto& [anId, aName] : ArtNames()) aByWidth[WidthOf(aName)] = aName;
    std::vector<std::string> aNames;
    for (const auto& c : mScreen.mCalls) {
      if (c.mName.rfind("Blt", 0) != 0) continue;
      const auto it = c.mName == "BltTriangles" ? aByWidth.end() : aByWidth.find(int(c.mArgs[2]));
      const std::string aName = it != aByWidth.end() ? it->second : "particles";
      if (aNames.empty() || aName != "particles" || aNames.back() != aName) aNames.push_back(aName);
    }
    mScreen.mCalls.clear();
    return aNames;
  }

  Support::RecordingImage mScreen{800, 600};
  Fayn::Graphics mG{&mScreen};
};

TEST_F(DarkFrogDrawingTest, TheFigureInItsLayersAndTheAnimationInItsPlace) {
  BossDarkFrog& aFrog = StartDarkFrog();
  LevelFrog().SetPos(60, 500);
  Queue(aFrog, 1, 0);
  Run(aFrog, 10);  // the ball out on the tongue, its trail and the aura emitting
  aFrog.mBlinkFrame = 1;
  aFrog.mGlowAlpha = 100;
  mScreen.mCalls.clear();
  aFrog.DrawBossSpecificArt(&mG);
  EXPECT_EQ(Drawn(),
            (std::vector<std::string>{"particles", "back", "tat2", "tongue", "particles", "halo", "twirl",
                                      "ball-bottom", "ball-top", "top", "blink1", "tat1", "particles"}));
  aFrog.mBlinkFrame = 0;
  aFrog.mGlowAlpha = 0;
  aFrog.DrawBossSpecificArt(&mG);
  EXPECT_EQ(Drawn(), (std::vector<std::string>{"particles", "back", "tongue", "particles", "halo", "twirl",
                                               "ball-bottom", "ball-top", "top", "blink2", "particles"}));
  // Hit: the animation stands in for the figure; the balls and the aura stay.
  aFrog.mHP = 50;
  ASSERT_TRUE(aFrog.DoHit(nullptr, false));
  aFrog.mGlowAlpha = 100;
  aFrog.DrawBossSpecificArt(&mG);
  EXPECT_EQ(Drawn(),
            (std::vector<std::string>{"particles", "halo", "twirl", "ball-bottom", "ball-top", "particles"}));
  // Dead: no balls.
  Run(aFrog, 30);
  aFrog.mHP = 0;
  aFrog.mGlowAlpha = 0;
  aFrog.mBlinkFrame = -1;
  aFrog.DrawBossSpecificArt(&mG);
  EXPECT_EQ(Drawn(), (std::vector<std::string>{"particles", "back", "tongue", "top", "particles"}));
}

}  // namespace
