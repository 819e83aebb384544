// The sequences the board drives before their own look exists: each answers as a finished one would, so
// the board's flow goes on (lives lost, levels advanced, intros and postcards passed).
#include "Support/PlayfieldFixture.h"

#include "Corvane/Bosses/DarkFrogSequence.h"
#include "Corvane/Chains/Ball.h"
#include "Corvane/Effects/DeathSkull.h"
#include "Corvane/Effects/FruitExplode.h"
#include "Corvane/Effects/MultiplierBallEffect.h"
#include "Corvane/Map/Checkpoint.h"
#include "Corvane/Map/LevelTransition.h"
#include "Corvane/Map/MapScreen.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

class BoardSequenceSlicesTest : public PlayfieldTest {};

TEST_F(BoardSequenceSlicesTest, DeathSkullEndsAfterAHundredUpdatesKeepingTheFrogsAngle) {
  delete mBoard->mGun;
  mBoard->mGun = new Fayn::Gun(mBoard);
  mBoard->mGun->SetAngle(1.25f);
  Fayn::DeathSkull aSkull;
  aSkull.Init(3.14159f, 100, 200, 400, 300);
  for (int i = 1; i < Fayn::DeathSkull::kUpdates; ++i) aSkull.Update();
  EXPECT_FALSE(aSkull.mDone);
  aSkull.Update();
  EXPECT_TRUE(aSkull.mDone);
  EXPECT_EQ(aSkull.mFrogAngle, 1.25f);
  EXPECT_EQ(aSkull.mFrogX, -1);
}

TEST_F(BoardSequenceSlicesTest, TransitionPassesReportCoveredOnceAndEnd) {
  Fayn::LevelTransition aTransition(-1, false);
  EXPECT_TRUE(aTransition.mRevealsStats);
  EXPECT_FALSE(aTransition.IsDone());
  for (bool aFirst : {true, false}) {
    SCOPED_TRACE(aFirst);
    if (!aFirst) aTransition.Reset(false);
    EXPECT_TRUE(aTransition.Update());
    EXPECT_TRUE(aTransition.IsDone());
    EXPECT_EQ(aTransition.GetState(), 2);
    EXPECT_FALSE(aTransition.Update());
  }
  // While it runs the frog is hidden, unless the statistics slide away or iron frog's transition opens.
  mBoard->mLevelTransition = new Fayn::LevelTransition(-1, false);
  EXPECT_TRUE(mBoard->DoingLevelTransition());
  EXPECT_FALSE(mBoard->CanDrawFrog());
  mBoard->mTransitionSliding = true;
  EXPECT_TRUE(mBoard->CanDrawFrog());
}

TEST_F(BoardSequenceSlicesTest, MapPostcardFruitAndBonusBallEffectsAreOverAtOnce) {
  Fayn::MapScreen aMap;
  aMap.Init(false, 3, 1, false, false);
  EXPECT_FALSE(aMap.mDone);  // the normal map waits for the player
  EXPECT_EQ(aMap.mZone, 3);
  EXPECT_EQ(Fayn::MapScreen::GetZoneCenter(3), Fayn::TPoint<int>(1077, 585));

  Fayn::Level aLevel;
  aLevel.mZone = 2;
  aLevel.mNumInZone = 6;
  Fayn::Checkpoint aReached(&aLevel, 500, false);
  EXPECT_TRUE(aReached.mDone);
  EXPECT_FALSE(aReached.mContinue);
  EXPECT_EQ(aReached.mLevelNum, 16);
  aLevel.mNumInZone = INT_MAX;
  Fayn::Checkpoint aRestart(&aLevel, 500, true);
  EXPECT_TRUE(aRestart.mDone);
  EXPECT_TRUE(aRestart.mContinue);  // a game over goes on from the checkpoint
  EXPECT_EQ(aRestart.mLevelNum, INT_MAX);

  EXPECT_TRUE(Fayn::FruitExplode(mBoard).mDone);
  Fayn::Ball aBall;
  Fayn::MultiplierBallEffect anEffect(&aBall, true);
  EXPECT_FALSE(anEffect.Done());
  anEffect.BallDestroyed(&aBall);
  EXPECT_TRUE(anEffect.Done());
}

TEST_F(BoardSequenceSlicesTest, DarkFrogSequenceLetsTheNextLevelStartOnceThenEnds) {
  mBoard->mDarkFrogSequence = new Fayn::DarkFrogSequence();
  mBoard->mGameState = 10;
  EXPECT_TRUE(mBoard->HasDarkFrogSequence());
  EXPECT_TRUE(mBoard->DoingMainDarkFrogSequence());
  EXPECT_FALSE(mBoard->CanDrawFrog());
  EXPECT_TRUE(mBoard->mDarkFrogSequence->CanStartNextLevel());
  EXPECT_FALSE(mBoard->mDarkFrogSequence->CanStartNextLevel());
  EXPECT_TRUE(mBoard->mDarkFrogSequence->Done());
  EXPECT_FALSE(mBoard->DoingMainDarkFrogSequence());
}

}  // namespace
