// The level record: what construction gives, member-wise copies and their completion, destruction of what
// a level owns, the gun-point lookup and the base bodies of its hooks.
#include "Support/PlayfieldFixture.h"
#include "Support/TestResourceManager.h"

#include "Corvane/Bosses/Boss.h"
#include "Corvane/Chains/CurveMgr.h"
#include "Corvane/Chains/HoleMgr.h"
#include "Corvane/Effects/Effect.h"
#include "Corvane/Effects/FrogFlyOff.h"
#include "Corvane/LevelRuntime/Level.h"

#include "AELib/CompositionMgr.h"

#include <cfloat>
#include <climits>
#include <memory>

namespace {

// A boss that counts the live instances of its kind and what the level forwards to it.
class CountingBoss : public Fayn::Boss {
 public:
  static int sLive;
  int mUpdates = 0;
  int mFiringStarts = 0;
  int mBottomDraws = 0;
  bool mCanAdvance = true;

  CountingBoss() { ++sLive; }
  CountingBoss(const CountingBoss& theBoss) : Fayn::Boss(theBoss) {
    ++sLive;
    mCanAdvance = theBoss.mCanAdvance;
  }
  ~CountingBoss() override { --sLive; }

  Fayn::Boss* Instantiate() override { return new CountingBoss(*this); }
  void Update(float) override { ++mUpdates; }
  void PlayerStartedFiring() override { ++mFiringStarts; }
  void DrawBottomLevel(Fayn::Graphics*) override { ++mBottomDraws; }
  bool CanAdvanceBalls() override { return mCanAdvance; }
};

int CountingBoss::sLive = 0;

// An effect that counts the releases of its resources; the effect manager, not the level, owns effects.
class CountingEffect : public Fayn::Effect {
 public:
  int mReleases = 0;
  void Update() override {}
  std::string GetName() const override { return "Counting"; }
  void DeleteResources() override { ++mReleases; }
};

class LevelRecordTest : public PlayfieldTest {
 protected:
  void SetUp() override {
    PlayfieldTest::SetUp();
    CountingBoss::sLive = 0;
  }
  void TearDown() override {
    EXPECT_EQ(CountingBoss::sLive, 0) << "a boss was not deleted, or deleted twice";
    PlayfieldTest::TearDown();
  }

  // A definition as the loader leaves it: two curves, two holes, two bosses, some of every list.
  std::unique_ptr<Fayn::Level> MakeDefinition() {
    auto aLevel = std::make_unique<Fayn::Level>();
    aLevel->mId = "jungle2";
    aLevel->mDisplayName = L"Jungle Two";
    aLevel->mNumCurves = 2;
    for (int i = 0; i < 2; ++i) aLevel->mCurveMgr[i] = new Fayn::CurveMgr(nullptr, i);
    aLevel->mHoleMgr->PlaceHole(1, 100, 100, 0, true);
    aLevel->mHoleMgr->PlaceHole(0, 300, 100, 0, true);
    aLevel->mBoss = aLevel->mPrimaryBoss = new CountingBoss();
    aLevel->mSecondaryBoss = new CountingBoss();
    aLevel->mWalls.resize(2);
    aLevel->mWalls[1].mStrength = 3;
    aLevel->mEffectNames = {"Fog", "LavaShader"};
    aLevel->mTreasurePoints.resize(1);
    aLevel->mTreasurePoints[0].mDist[2] = 40;
    aLevel->mTorches.resize(3);
    aLevel->mLillyPadImages[1].mResName = "IMAGE_LILLYPAD";
    return aLevel;
  }
};

TEST_F(LevelRecordTest, ConstructionGivesTheRecordDefaults) {
  Fayn::Level aLevel;
  EXPECT_EQ(aLevel.mApp, mGame);
  EXPECT_EQ(aLevel.mBoard, mBoard);
  ASSERT_NE(aLevel.mHoleMgr, nullptr);
  EXPECT_EQ(aLevel.mHoleMgr->GetNumHoles(), 0);
  for (int i = 0; i < Fayn::Level::kMaxCurves; ++i) {
    EXPECT_EQ(aLevel.mCurveMgr[i], nullptr);
    EXPECT_EQ(aLevel.mSkullAngle[i], FLT_MAX);  // not set
  }
  EXPECT_EQ(aLevel.mGunPointX[0], 320);
  EXPECT_EQ(aLevel.mGunPointY[0], 240);
  EXPECT_EQ(aLevel.mGunPointX[4], 0);
  EXPECT_EQ(aLevel.GetGunPointFromPos(320, 240), -1);  // no gun point is used yet
  // The values the loader and the board take as they are when a level file leaves them out.
  EXPECT_EQ(aLevel.mChallengePoints, 100);
  EXPECT_EQ(aLevel.mAceChallengePoints, 1000);
  EXPECT_EQ(aLevel.mTreasureFreq, 300);
  EXPECT_EQ(aLevel.mJumpSpeed, 25);
  EXPECT_EQ(aLevel.mBossFreeze, 300);
  EXPECT_EQ(aLevel.mFrogShield, 300);
  EXPECT_EQ(aLevel.mGauntletLevel, 1);
  EXPECT_EQ(aLevel.mFireSpeed, 8.0f);
  EXPECT_EQ(aLevel.mPotPct, 1.0f);
  EXPECT_EQ(aLevel.mZone, -1);
  EXPECT_EQ(aLevel.mNumInZone, -1);
  EXPECT_EQ(aLevel.mEndSequence, -1);
  EXPECT_EQ(aLevel.mTime, -1);
  EXPECT_EQ(aLevel.mTimeLeft, -1);
  EXPECT_EQ(aLevel.mFinalBossState, -1);
  EXPECT_EQ(aLevel.mCloakedBossY, -1.0f);
  EXPECT_TRUE(aLevel.mShowBoss);
  // The bar as a reset leaves it.
  EXPECT_EQ(aLevel.mBarState, -1);
  EXPECT_EQ(aLevel.mSlider1X, 231.0f);
  EXPECT_EQ(aLevel.mSlider1VX, 0.5f);
  EXPECT_EQ(aLevel.mSlider2X, 530.0f);
  EXPECT_EQ(aLevel.mSlider3X, 541.0f);
  // A wall's reserved values have fixed places and defaults in the saved game.
  const Fayn::Wall aWall;
  EXPECT_EQ(aWall.mReserved1, 0);
  EXPECT_EQ(aWall.mReserved2, 1);
  EXPECT_EQ(aWall.mReserved3, 1);
  EXPECT_EQ(aWall.mAlive, 1);
  EXPECT_EQ(aWall.mColor.mAlpha, 255);

  RemoveBoard();
  Fayn::Level aDefinition;  // the loading thread's levels have no board
  EXPECT_EQ(aDefinition.mBoard, nullptr);
}

TEST_F(LevelRecordTest, GunPointIsTheFirstWithin56Pixels) {
  Fayn::Level aLevel;
  aLevel.mNumGunPoints = 3;
  const int kX[] = {100, 130, 400, 200, 0};
  const int kY[] = {100, 100, 300, 200, 0};
  for (int i = 0; i < 5; ++i) {
    aLevel.mGunPointX[i] = kX[i];
    aLevel.mGunPointY[i] = kY[i];
  }
  const struct {
    int x, y, expected;
  } kCases[] = {
      {140, 100, 0},  // 40 from the first, 10 from the second: the first in index order
      {156, 100, 1},  // exactly 56 from the first does not count
      {100, 155, 0},  // 55 straight down
      {400, 356, -1},         {400, 355, 2}, {200, 200, -1},  // the fourth point is not used
      {INT_MAX, INT_MIN, -1},
  };
  for (const auto& c : kCases)
    EXPECT_EQ(aLevel.GetGunPointFromPos(c.x, c.y), c.expected) << c.x << "," << c.y;
}

TEST_F(LevelRecordTest, InstantiateIsAMemberWiseCopySharingTheDefinitionsObjects) {
  std::unique_ptr<Fayn::Level> aDefinition = MakeDefinition();
  aDefinition->mBoss = aDefinition->mSecondaryBoss;  // the active one may be either

  std::unique_ptr<Fayn::Level> aCopy(aDefinition->Instantiate());
  ASSERT_NE(aCopy.get(), aDefinition.get());
  // Values and lists are duplicated.
  EXPECT_EQ(aCopy->mId, "jungle2");
  EXPECT_EQ(aCopy->mDisplayName, L"Jungle Two");
  EXPECT_EQ(aCopy->mNumCurves, 2);
  EXPECT_EQ(aCopy->mWalls.size(), 2u);
  EXPECT_EQ(aCopy->mWalls[1].mStrength, 3);
  EXPECT_EQ(aCopy->mEffectNames, aDefinition->mEffectNames);
  EXPECT_EQ(aCopy->mTreasurePoints[0].mDist[2], 40);
  EXPECT_EQ(aCopy->mTorches.size(), 3u);
  EXPECT_TRUE(aCopy->IsFinalBossLevel());
  EXPECT_EQ(aCopy->mLillyPadImages[1].mResName, "IMAGE_LILLYPAD");
  aCopy->mWalls[1].mStrength = 0;
  aCopy->mEffectNames.pop_back();
  EXPECT_EQ(aDefinition->mWalls[1].mStrength, 3);
  EXPECT_EQ(aDefinition->mEffectNames.size(), 2u);
  // Objects are shared until the level manager gives the copy its own (the hole manager the copy's
  // construction made is gone: the sanitizer's leak check sees it).
  for (int i = 0; i < Fayn::Level::kMaxCurves; ++i) EXPECT_EQ(aCopy->mCurveMgr[i], aDefinition->mCurveMgr[i]);
  EXPECT_EQ(aCopy->mHoleMgr, aDefinition->mHoleMgr);
  EXPECT_EQ(aCopy->mBoss, aDefinition->mSecondaryBoss);
  EXPECT_EQ(aCopy->mPrimaryBoss, aDefinition->mPrimaryBoss);
  EXPECT_EQ(aCopy->mApp, mGame);
  EXPECT_EQ(aCopy->mBoard, mBoard);
  EXPECT_EQ(CountingBoss::sLive, 2);

  // Let go of what belongs to the definition, so the copy deletes only its own.
  for (Fayn::CurveMgr*& aCurve : aCopy->mCurveMgr) aCurve = nullptr;
  aCopy->mHoleMgr = nullptr;
  aCopy->mBoss = aCopy->mPrimaryBoss = aCopy->mSecondaryBoss = nullptr;
  aCopy.reset();
  EXPECT_EQ(CountingBoss::sLive, 2);
  EXPECT_EQ(aDefinition->mCurveMgr[1]->mCurveNum, 1);
  EXPECT_EQ(aDefinition->mHoleMgr->GetNumHoles(), 2);
}

TEST_F(LevelRecordTest, CopyFromBindsHolesOfMissingCurvesToNone) {
  Fayn::Level aLevel;
  aLevel.mNumCurves = 1;
  aLevel.mCurveMgr[0] = new Fayn::CurveMgr(nullptr, 0);
  for (int aCurveNum : {0, 2, -1, 9}) aLevel.mHoleMgr->PlaceHole(aCurveNum, 0, 0, 0, true);
  aLevel.mApp = nullptr;
  aLevel.mBoard = nullptr;
  aLevel.CopyFrom(nullptr);  // the argument is not used
  EXPECT_EQ(aLevel.mHoleMgr->GetHole(0)->mCurve, aLevel.mCurveMgr[0]);
  for (int i = 1; i < 4; ++i) EXPECT_EQ(aLevel.mHoleMgr->GetHole(i)->mCurve, nullptr) << i;
  EXPECT_EQ(aLevel.mApp, mGame);
  EXPECT_EQ(aLevel.mBoard, mBoard);
}

TEST_F(LevelRecordTest, DestructionDeletesWhatTheLevelOwnsAndReleasesLillyPads) {
  auto* aResources = new TestSupport::TestResourceManager(mGame);
  delete mGame->mResourceManager;
  mGame->mResourceManager = aResources;
  WriteDataFile("resources.xml",
                "<ResourceManifest><Resources id='Init'><Image path='pad.png' id='PAD'/></Resources>"
                "</ResourceManifest>");
  ASSERT_TRUE(aResources->ParseResourcesFile("resources.xml")) << aResources->GetErrorText();
  ASSERT_NE(aResources->LoadImageA("PAD").GetDDImage(), nullptr);

  CountingEffect aFog;
  CountingEffect aWater;
  auto aLevel = std::make_unique<Fayn::Level>();
  aLevel->mEffects = {&aFog, &aWater};
  aLevel->mBoss = aLevel->mSecondaryBoss = new CountingBoss();  // the active boss is the second one
  aLevel->mPrimaryBoss = new CountingBoss();
  aLevel->mNumCurves = 1;
  aLevel->mCurveMgr[0] = new Fayn::CurveMgr(mBoard, 0);
  aLevel->mCloakExplosion = new Fayn::PIEffect();
  aLevel->mFrogFlyOff = new Fayn::FrogFlyOff();
  aLevel->mCloakedBossComp = new AELib::CompositionMgr();
  aLevel->mLillyPadImages[0].mImagePath = "images/pad.png";  // loaded from a file: the level's
  aLevel->mLillyPadImages[0].mImage = new Fayn::Image();
  aLevel->mLillyPadImages[2].mResName = "PAD";                   // the resource manager's
  aLevel->mLillyPadImages[3].mImagePath = "images/missing.png";  // never loaded
  aLevel.reset();
  // The sanitizer's leak check covers the rest.
  EXPECT_FALSE(aResources->DeleteImage("PAD")) << "the level did not give the pad's image back";
  EXPECT_EQ(aFog.mReleases, 1);
  EXPECT_EQ(aWater.mReleases, 1);
}

TEST_F(LevelRecordTest, BaseHooksAnswerAndForwardToTheActiveBoss) {
  Fayn::Level aLevel;
  EXPECT_TRUE(aLevel.CanAdvanceBalls());
  aLevel.UpdateBossIntro();
  aLevel.PlayerStartedFiring();  // nothing to tell without a boss

  auto* aFirst = new CountingBoss();
  auto* aSecond = new CountingBoss();
  aLevel.mBoss = aLevel.mPrimaryBoss = aFirst;
  aLevel.mSecondaryBoss = aSecond;
  aLevel.mBoss = aSecond;
  aSecond->mCanAdvance = false;
  EXPECT_FALSE(aLevel.CanAdvanceBalls());
  aLevel.UpdateBossIntro();
  aLevel.PlayerStartedFiring();
  aLevel.DrawBottomLevel(nullptr);
  aLevel.mShowBoss = false;
  aLevel.DrawBottomLevel(nullptr);
  EXPECT_EQ(aSecond->mUpdates, 1);
  EXPECT_EQ(aSecond->mFiringStarts, 1);
  EXPECT_EQ(aSecond->mBottomDraws, 1);  // only while the boss is shown
  EXPECT_EQ(aFirst->mUpdates + aFirst->mFiringStarts + aFirst->mBottomDraws, 0);

  EXPECT_EQ(aLevel.GetRandomFrogBulletColor(4, 2), 0.25f);
  for (int n : {1, 3, 6}) {
    const int aColor = aLevel.GetRandomPendingBallColor(n);
    EXPECT_GE(aColor, 0);
    EXPECT_LT(aColor, n);
  }
  EXPECT_EQ(aLevel.GetRandomPendingBallColor(0), 0);  // no colour to draw from
  EXPECT_EQ(aLevel.GetNumCurves(), 0);
  EXPECT_TRUE(aLevel.ShouldUpdateVimuBar());
  EXPECT_TRUE(aLevel.AllowPointsFromBalls());
  EXPECT_FALSE(aLevel.BeatLevelOverride());
  EXPECT_TRUE(aLevel.CanUpdate());
  EXPECT_TRUE(aLevel.CanUseKeyboard());
  EXPECT_TRUE(aLevel.CanSwapBalls());
}

}  // namespace
