// The mosquito: eating balls and chewing them into crumbs, bomb damage through the level, the eating
// achievement, its faces and blinks, the swarms of its shots and the plague they bring, and its drawing.
#include "MosquitoFixture.h"

#include "Corvane/Board/Board.h"
#include "Corvane/Chains/Gun.h"
#include "Corvane/Levels/LevelMgr.h"
#include "FaynAppFramework/Drawing/Graphics.h"
#include "FaynAppFramework/Foundation/FaynTransform.h"
#include "FaynAppFramework/Particles/PIEffect.h"
#include "Support/RecordingImage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

const wchar_t* const kTaunt = L"You'll need something more explosive to hurt me!";

int Count(const std::vector<std::string>& theAchievements, const std::string& theName) {
  return int(std::count(theAchievements.begin(), theAchievements.end(), theName));
}

TEST_F(MosquitoTest, ABallTouchingItIsEatenChewedAndSpatOutAsCrumbs) {
  Fayn::BossMosquito& m = StartMosquito();
  m.mSounds[6] = Fayn::SOUND_BOSS4_EAT_BALL;
  const float aHP = m.mHP;
  Fayn::Bullet& aBall = Shot(330, 120);
  aBall.SetColorType(2);
  aBall.mLastFrame = 3;
  EXPECT_TRUE(m.Collides(&aBall));
  EXPECT_FLOAT_EQ(m.mHP, aHP);
  EXPECT_EQ(Plays(Fayn::SOUND_BOSS4_EAT_BALL), 1);
  EXPECT_TRUE(m.mChewing);
  EXPECT_EQ(m.mChewCel, 0);
  EXPECT_EQ(m.mEatenColor, 2);
  EXPECT_EQ(m.mEatenCel, 3);
  EXPECT_FLOAT_EQ(m.mEatenX, 330);
  EXPECT_FLOAT_EQ(m.mEatenVX, (320 + 15 - 330) / 20.0f);
  EXPECT_FLOAT_EQ(m.mEatenVY, (100 + 40 - 120) / 20.0f);
  ASSERT_EQ(m.mActiveTaunts.size(), 1u);
  EXPECT_EQ(m.mActiveTaunts[0].mText, kTaunt);
  EXPECT_EQ(m.mActiveTaunts[0].mDelay, 500);

  // The ball reaches the mouth in 20 updates; four rounds of the four chew cels spit ten crumbs each.
  int aSpits = 0;
  int aUpdates = 0;
  while (m.mChewing && aUpdates < 200) {
    m.Update(1);
    ++aUpdates;
    if (aUpdates == 19) {
      EXPECT_EQ(m.mEatenColor, 2);
    } else if (aUpdates == 20) {
      EXPECT_EQ(m.mEatenColor, -1);
    }
    const auto aNew = std::count_if(m.mRocks.begin(), m.mRocks.end(),
                                    [](const Fayn::RockParticle& r) { return r.mAlpha == 249; });
    if (aNew == 0) continue;
    ++aSpits;
    EXPECT_EQ(aNew, Fayn::BossMosquito::kCrumbsPerRound);
    for (const Fayn::RockParticle& r : m.mRocks) {
      if (r.mAlpha != 249) continue;
      EXPECT_GE(r.mX, 320 - 30 - 2.5f);
      EXPECT_LE(r.mX, 320 + 30 + 2.5f);
      EXPECT_GE(r.mY, 111.5f);
      EXPECT_LE(r.mY, 112.5f);
      EXPECT_GE(r.mCel, 0);
      EXPECT_LT(r.mCel, 3);
    }
  }
  EXPECT_EQ(aSpits, 4);
  EXPECT_LE(aUpdates, 28 + 3 * 21 + 7);
  // The crumbs fade out over the update they were spat in and the 42 after.
  Run(m, 41);
  EXPECT_FALSE(m.mRocks.empty());
  Run(m, 1);
  EXPECT_TRUE(m.mRocks.empty());
  EXPECT_FLOAT_EQ(m.mHP, aHP);
}

TEST_F(MosquitoTest, ASecondBallRestartsTheRoundsAndHeroicModeHasNoTaunt) {
  Fayn::BossMosquito& m = StartMosquito();
  m.mChewing = true;
  m.mChewCel = 3;
  m.mChewLoops = 2;
  m.mEatenColor = 1;
  m.mEatenScale = 0.4f;
  mBoard->mHardMode = true;
  m.mActiveTaunts.clear();
  m.mActiveTaunts.emplace_back().mText = L"kept";
  Fayn::Bullet& aBall = Shot(300, 100);
  aBall.SetColorType(4);
  m.BallEaten(&aBall);
  EXPECT_EQ(m.mChewCel, 3);
  EXPECT_EQ(m.mChewLoops, 0);
  EXPECT_EQ(m.mEatenColor, 4);
  EXPECT_FLOAT_EQ(m.mEatenScale, 1);
  ASSERT_EQ(m.mActiveTaunts.size(), 1u);
  EXPECT_EQ(m.mActiveTaunts[0].mText, L"kept");
}

// Without its crumb and chew pictures (a failed load) it still chews through its rounds: every crumb takes
// cel 0.
TEST_F(MosquitoTest, MissingArtStillChewsAndSpitsCrumbsAtCelZero) {
  Fayn::BossMosquito& m = StartMosquito();
  Fayn::GetImageRefById(Fayn::IMAGE_BOSS_MOSQUITO_ROCK_ID) = nullptr;
  Fayn::GetImageRefById(Fayn::IMAGE_BOSS_MOSQUITO_CHEW_ID) = nullptr;
  m.BallEaten(&Shot(320, 100));
  Run(m, 60);
  EXPECT_FALSE(m.mChewing);
  ASSERT_FALSE(m.mRocks.empty());
  for (const Fayn::RockParticle& r : m.mRocks) EXPECT_EQ(r.mCel, 0);
  Support::RecordingImage aScreen(800, 600);
  Fayn::Graphics g(&aScreen);
  m.mChewing = true;
  m.DrawBossSpecificArt(&g);
}

// A bomb reaches the boss only through the level, and only within its reach.
TEST_F(MosquitoTest, ABombInReachHurtsItAndShowsTheHitFace) {
  Fayn::BossMosquito& m = StartMosquito();
  Fayn::Level& aLevel = *mBoard->mLevel;
  const float aHP = m.mHP;
  const float aReach = float(m.mBallRadius + Fayn::GetDefaultBallRadius() + 56);
  m.mThrowFaceTimer = 50;
  aLevel.ProximityBombActivated(320 + aReach + 1, 100, 0);
  EXPECT_FLOAT_EQ(m.mHP, aHP);
  EXPECT_EQ(m.mHitFaceTimer, 0);
  EXPECT_EQ(m.mThrowFaceTimer, 50);
  aLevel.ProximityBombActivated(320 + aReach - 1, 100, 0);
  EXPECT_FLOAT_EQ(m.mHP, aHP - 10);
  EXPECT_EQ(m.mHitFaceTimer, 100);
  EXPECT_EQ(m.mThrowFaceTimer, 0);
  // Bombs going off together past its last health kill it once: the death sound plays once.
  m.mSounds[0] = Fayn::SOUND_BOSS4_DIE;
  m.mHP = 5;
  aLevel.ProximityBombActivated(320, 100, 0);
  EXPECT_FALSE(m.DoHit(nullptr, true));
  EXPECT_EQ(m.mHP, 0);
  EXPECT_EQ(Plays(Fayn::SOUND_BOSS4_DIE), 1);
  m.mHP = aHP - 10;
  // The hit face holds off the throw pose and the blinks while it lasts.
  m.DidFire();
  EXPECT_EQ(m.mThrowFaceTimer, 0);
  m.mBlinkCel = 0;
  Run(m, 99);
  EXPECT_FALSE(m.mBlinking);
  Run(m, 1);
  EXPECT_EQ(m.mHitFaceTimer, 0);
  m.DidFire();
  EXPECT_EQ(m.mThrowFaceTimer, 100);
}

TEST_F(MosquitoTest, TheTwentiethBallOfAStreakEarnsTheAchievementUntilTheStreakEnds) {
  Fayn::BossMosquito& m = StartMosquito();
  auto& anApp = static_cast<PlayfieldTestApp&>(*mGame);
  Fayn::Bullet& aBall = Shot(300, 100);
  for (int i = 0; i < 19; ++i) m.BallEaten(&aBall);
  EXPECT_EQ(Count(anApp.mAchievements, "foie_gras"), 0);
  EXPECT_EQ(m.mEatenResetTimer, 2000);
  Run(m, 1000);
  m.BallEaten(&aBall);
  m.BallEaten(&aBall);
  EXPECT_EQ(Count(anApp.mAchievements, "foie_gras"), 2);
  // The streak ends 2000 updates after its first ball, balls eaten since or not.
  Run(m, 999);
  EXPECT_EQ(m.mBallsEaten, 21);
  Run(m, 1);
  EXPECT_EQ(m.mBallsEaten, 0);
  m.BallEaten(&aBall);
  EXPECT_EQ(Count(anApp.mAchievements, "foie_gras"), 2);
}

TEST_F(MosquitoTest, BlinksStepThroughTheEyesEveryFiveUpdates) {
  Fayn::BossMosquito& m = StartMosquito();
  m.mBlinking = true;
  m.mBlinkClosing = true;
  std::vector<int> aCels;
  for (int i = 0; i < 40 && m.mBlinking; ++i) {
    m.Update(1);
    if (m.mUpdateCount % 5 == 0) aCels.push_back(m.mBlinkCel);
  }
  EXPECT_EQ(aCels, (std::vector<int>{1, 2, 2, 1, 0, 0}));
}

TEST_F(MosquitoTest, VolleyShotsCarrySwarmsThatCircleAndRetaliationShotsNone) {
  Fayn::BossMosquito& m = StartMosquito();
  Fayn::BossBullet& aShot = SwarmShot(m, 200, 300, 5);
  Fayn::MosquitoBall* aSwarm = SwarmOf(aShot);
  ASSERT_NE(aSwarm, nullptr);
  ASSERT_EQ(aSwarm->mMosquitoes.size(), 30u);
  for (const Fayn::Mosquito& b : aSwarm->mMosquitoes) {
    EXPECT_TRUE(b.mImage == Fayn::IMAGE_BOSS_MOSQUITO_BUG1 || b.mImage == Fayn::IMAGE_BOSS_MOSQUITO_BUG2 ||
                b.mImage == Fayn::IMAGE_BOSS_MOSQUITO_BUG3);
    EXPECT_GE(b.mRadius, Fayn::MIN_RADIUS);
    EXPECT_LE(b.mRadius, Fayn::MAX_RADIUS);
    EXPECT_GE(std::fabs(b.mAngleSpeed), 0.07f);
    EXPECT_LE(std::fabs(b.mAngleSpeed), 0.1f);
    EXPECT_GE(b.mRadiusSpeed, 0.4f);
    EXPECT_LE(b.mRadiusSpeed, 0.8f);
  }
  // One mosquito swings out to 20, back to 1, and takes a new outward speed there; the waiting shot's
  // swarm moves too.
  Fayn::Mosquito& b = aSwarm->mMosquitoes[0];
  b.mRadius = 19;
  b.mRadiusSpeed = 0.5f;
  b.mAngle = 0;
  b.mAngleSpeed = 0.08f;
  m.Update(1);
  EXPECT_FLOAT_EQ(b.mRadius, 19.5f);
  EXPECT_FLOAT_EQ(b.mAngle, 0.08f);
  m.Update(1);
  EXPECT_FLOAT_EQ(b.mRadius, 20);
  EXPECT_FLOAT_EQ(b.mRadiusSpeed, -0.5f);
  b.mRadius = 1.2f;
  m.Update(1);
  EXPECT_FLOAT_EQ(b.mRadius, 1);
  EXPECT_GE(b.mRadiusSpeed, 0.4f);
  EXPECT_GE(std::fabs(b.mAngleSpeed), 0.07f);

  // A damaging bomb with retaliation set: the boss strikes back with plain shots.
  m.mRetaliation = 2;
  m.mRetalSpeedMin = m.mRetalSpeedMax = 2;
  const size_t aBefore = m.mBullets.size();
  mBoard->mLevel->ProximityBombActivated(320, 100, 0);
  ASSERT_GT(m.mBullets.size(), aBefore);
  for (size_t i = aBefore; i < m.mBullets.size(); ++i) EXPECT_EQ(SwarmOf(m.mBullets[i]), nullptr);
}

TEST_F(MosquitoTest, ShotsHitTheFrogByRectanglesAndPlagueIt) {
  Fayn::BossMosquito& m = StartMosquito();
  Fayn::Gun& aFrog = LevelFrog();
  Fayn::BossBullet aProbe;
  aProbe.mX = 50.7f;
  aProbe.mY = 80.2f;
  EXPECT_EQ(m.GetBulletRect(aProbe), Fayn::TRect<int>(40, 70, 20, 20));
  const Fayn::TRect<int> aFrogRect = m.GetFrogRect();
  EXPECT_EQ(aFrogRect, Fayn::TRect<int>(aFrog.GetCenterX() - aFrog.GetWidth() / 2 + 32,
                                        aFrog.GetCenterY() - aFrog.GetHeight() / 2 + 12, 78, 110));

  // The swarm effect starts over on the frog and follows it where it stands now.
  Fayn::PIEffect aSwarmEffect;
  aSwarmEffect.mLastFrameNum = 100;
  m.mFlySwarm = &aSwarmEffect;
  m.mSlowShot = 300;
  m.mFrogStun = m.mFrogPoison = m.mFrogHallucinate = 0;
  m.mSounds[4] = Fayn::SOUND_BOSS4_PLAYER_HIT;
  SwarmShot(m, float(aFrogRect.mX + 5), float(aFrogRect.mY + 5));
  SwarmShot(m, 320, 100, 30);
  SwarmShot(m, 320, 100, 40);
  mGame->GetLevelMgr()->mBossesCanAttackAffectedFrog = false;
  m.Update(1);
  EXPECT_EQ(Plays(Fayn::SOUND_BOSS4_PLAYER_HIT), 1);
  EXPECT_TRUE(m.mFlySwarmActive);
  EXPECT_EQ(aFrog.mOverlayKind, 1);
  EXPECT_EQ(aFrog.mOverlayTimer, 300);
  // The rest of the volley, still inside the boss, goes without flying.
  m.Update(1);
  EXPECT_TRUE(m.mBullets.empty());
  aFrog.mCurX = 111;
  aFrog.mCurY = 222;
  m.Update(1);
  const Fayn::FaynTransform2D& t = aSwarmEffect.mDrawTransform;
  Fayn::FaynTransform2D anExpected;
  anExpected.Scale(0.5f, 0.5f);
  anExpected.Translate(111, 222);
  for (int aRow = 0; aRow < 3; ++aRow)
    for (int aColumn = 0; aColumn < 3; ++aColumn)
      EXPECT_FLOAT_EQ(t.m[aRow][aColumn], anExpected.m[aRow][aColumn]) << aRow << aColumn;
  m.mFlySwarm = nullptr;
  // Without its effect (a failed load) the swarm is neither updated nor drawn.
  m.Update(1);
  EXPECT_FALSE(m.mFlySwarmActive);
}

class MosquitoDrawingTest : public MosquitoTest {
 protected:
  void SetUp() override {
    MosquitoTest::SetUp();
    mScreen.mForward = false;
  }

  struct Drawn {
    std::string mName;
    int mAlpha;  // -1 when drawn without colourising
  };

  std::vector<Drawn> DrawnNow() {
    std::vector<Drawn> aDrawn;
    for (const auto& c : mScreen.mCalls) {
      if (c.mName.rfind("Blt", 0) != 0) continue;
      const bool isStretched = c.mName == "BltStretched";
      const int aColor = int(uint32_t(c.mArgs[isStretched ? 8 : 6]));
      aDrawn.push_back({MosquitoPicture(int(c.mArgs[isStretched ? 6 : 2])), int(uint32_t(aColor) >> 24)});
    }
    mScreen.mCalls.clear();
    return aDrawn;
  }
  std::vector<std::string> Names() {
    std::vector<std::string> aNames;
    for (const Drawn& d : DrawnNow())
      if (aNames.empty() || d.mName != "bug" || aNames.back() != "bug") aNames.push_back(d.mName);
    return aNames;
  }

  // Mid-fight: half-closed eyes, a swarm in flight and one waiting, chewing with a ball on its way in and
  // two crumbs falling.
  Fayn::BossMosquito& MidFight() {
    Fayn::BossMosquito& m = StartMosquito();
    SwarmShot(m, 200, 300);
    SwarmShot(m, 320, 100, 10);
    m.mBlinkCel = 1;
    m.mChewing = true;
    m.mChewCel = 2;
    m.mEatenColor = 2;
    m.mEatenScale = 0.5f;
    m.mEatenX = 300;
    m.mEatenY = 130;
    for (float anAlpha : {200.0f, 90.0f}) {
      Fayn::RockParticle& r = m.mRocks.emplace_back();
      r.mAlpha = anAlpha;
      r.mCel = 1;
      r.mX = 310;
      r.mY = 120;
    }
    return m;
  }

  Support::RecordingImage mScreen{800, 600};
  Fayn::Graphics mG{&mScreen};
};

TEST_F(MosquitoDrawingTest, TheLayersInOrderByFaceAndState) {
  const std::vector<std::string> kAll = {"idle", "eyes-half", "bug", "chew", "ball", "rock", "rock"};
  struct Case {
    const char* mName;
    void (*mSet)(Fayn::BossMosquito&, Fayn::Board&);
    std::vector<std::string> mLayers;
  };
  const Case kCases[] = {
      {"idle", [](Fayn::BossMosquito&, Fayn::Board&) {}, kAll},
      {"throw",
       [](Fayn::BossMosquito& m, Fayn::Board&) { m.mThrowFaceTimer = 1; },
       {"throw", "eyes-half", "bug", "chew", "ball", "rock", "rock"}},
      {"hit",
       [](Fayn::BossMosquito& m, Fayn::Board&) { m.mHitFaceTimer = 1, m.mThrowFaceTimer = 5; },
       {"hit", "bug", "chew", "ball", "rock", "rock"}},
      {"paused",
       [](Fayn::BossMosquito&, Fayn::Board& b) { b.mPauseCount = 1; },
       {"idle", "eyes-half", "chew", "ball", "rock", "rock"}},
      {"dying", [](Fayn::BossMosquito& m, Fayn::Board&) { m.mDying = true; }, {"idle", "eyes-half"}},
      {"dead", [](Fayn::BossMosquito& m, Fayn::Board&) { m.mHP = 0; }, {"idle", "eyes-half"}},
  };
  for (const Case& c : kCases) {
    Fayn::BossMosquito& m = MidFight();
    c.mSet(m, *mBoard);
    m.DrawBossSpecificArt(&mG);
    EXPECT_EQ(Names(), c.mLayers) << c.mName;
    mBoard->mPauseCount = 0;
  }
}

TEST_F(MosquitoDrawingTest, PlacesSizesAndOpacities) {
  Fayn::BossMosquito& m = MidFight();
  m.mAlpha = 100;
  m.mShakeX = 3;
  m.DrawBossSpecificArt(&mG);
  const auto& c = mScreen.mCalls;
  std::vector<const Support::CallRecorder::Call*> aBlts;
  for (const auto& aCall : c)
    if (aCall.mName.rfind("Blt", 0) == 0) aBlts.push_back(&aCall);
  ASSERT_EQ(aBlts.size(), 2u + 30u + 4u);
  // The body centred on the boss with its shake; the eyes at (37, 60) from the body's corner.
  EXPECT_EQ(aBlts[0]->mArgs[4], 3 + 320 - 50);
  EXPECT_EQ(aBlts[0]->mArgs[5], 100 - 10);
  EXPECT_EQ(aBlts[1]->mArgs[4], 3 + 37 + 320 - 50);
  EXPECT_EQ(aBlts[1]->mArgs[5], 60 + 100 - 10);
  // Every bug within 20 of the point 20 up and left of its shot.
  for (size_t i = 2; i < 32; ++i) {
    const double x = aBlts[i]->mArgs[4] + aBlts[i]->mArgs[2] / 2;
    const double y = aBlts[i]->mArgs[5] + 10;
    EXPECT_LE(std::hypot(x - 180, y - 280), 21.5) << i;
  }
  // The chew cel 2 centred; the ball stretched to half its cel from its top-left; the crumbs at their own
  // opacity whatever the boss's.
  EXPECT_EQ(aBlts[32]->mArgs[0], 26);
  EXPECT_EQ(aBlts[32]->mArgs[4], 3 + 320 - 6);
  const double r = Fayn::GetDefaultBallRadius();
  EXPECT_EQ(aBlts[33]->mName, "BltStretched");
  EXPECT_EQ(aBlts[33]->mArgs[0], int(300 - r));
  EXPECT_EQ(aBlts[33]->mArgs[2], 20);
  const std::vector<Drawn> aDrawn = [&] {
    mScreen.mCalls.clear();
    m.DrawBossSpecificArt(&mG);
    return DrawnNow();
  }();
  EXPECT_EQ(aDrawn[0].mAlpha, 100);
  EXPECT_EQ(aDrawn[aDrawn.size() - 2].mAlpha, 200);
  EXPECT_EQ(aDrawn.back().mAlpha, 90);
}

}  // namespace
