// The sequences the board drives before their own look exists: each answers as a finished one would, so
// the board's flow goes on (lives lost, levels advanced, intros and postcards passed).
#include "Support/PlayfieldFixture.h"

#include "Corvane/Bosses/DarkFrogSequence.h"
#include "Corvane/Chains/Ball.h"
#include "Corvane/Effects/FruitExplode.h"
#include "Corvane/Effects/MultiplierBallEffect.h"
#include "Corvane/Map/LevelTransition.h"
#include "Corvane/Map/MapScreen.h"

#include <gtest/gtest.h>

namespace {

class BoardSequenceSlicesTest : public PlayfieldTest {};

TEST_F(BoardSequenceSlicesTest, WhileATransitionRunsTheFrogIsHiddenUnlessTheStatisticsSlide) {
  // The frog hides behind the bamboo, unless the statistics slide away or iron frog's transition opens.
  mBoard->mLevelTransition = new Fayn::LevelTransition(-1, false);
  EXPECT_TRUE(mBoard->DoingLevelTransition());
  EXPECT_FALSE(mBoard->CanDrawFrog());
  mBoard->mTransitionSliding = true;
  EXPECT_TRUE(mBoard->CanDrawFrog());
}

TEST_F(BoardSequenceSlicesTest, MapPostcardAndFruitAreOverAtOnceWhileABonusBallBursts) {
  Fayn::MapScreen aMap;
  aMap.Init(false, 3, 1, false, false);
  EXPECT_FALSE(aMap.mDone);  // the normal map waits for the player
  EXPECT_EQ(aMap.mZone, 3);
  EXPECT_EQ(Fayn::MapScreen::GetZoneCenter(3), Fayn::TPoint<int>(1077, 585));

  EXPECT_TRUE(Fayn::FruitExplode(mBoard).mDone);
  Fayn::Ball aBall;
  Fayn::MultiplierBallEffect anEffect(&aBall, true);
  EXPECT_FALSE(anEffect.Done());
  anEffect.BallDestroyed(&aBall);
  EXPECT_EQ(anEffect.GetBall(), nullptr);
  EXPECT_FALSE(anEffect.Done()) << "its burst plays on";
}

TEST_F(BoardSequenceSlicesTest, DarkFrogSequenceLetsTheNextLevelStartOnceThenEnds) {
  mBoard->mDarkFrogSequence = new Fayn::DarkFrogSequence();
  mBoard->mGameState = 10;
  Fayn::DarkFrogSequence& aSequence = *mBoard->mDarkFrogSequence;
  aSequence.Init();
  EXPECT_TRUE(mBoard->HasDarkFrogSequence());
  EXPECT_FALSE(mBoard->DoingMainDarkFrogSequence());  // not before its first update
  EXPECT_TRUE(mBoard->CanDrawFrog());
  // Once the black has faded in, the main part runs with the frog hidden.
  for (int i = 0; i < 170; ++i) aSequence.Update();
  EXPECT_TRUE(mBoard->DoingMainDarkFrogSequence());
  EXPECT_FALSE(mBoard->CanDrawFrog());
  int n = 0;
  while (!aSequence.FadingOut() && n++ < 3000) {
    ASSERT_FALSE(aSequence.CanStartNextLevel()) << n;
    aSequence.Update();
  }
  EXPECT_FALSE(mBoard->DoingMainDarkFrogSequence());
  EXPECT_TRUE(aSequence.CanStartNextLevel());
  EXPECT_FALSE(aSequence.CanStartNextLevel());
  EXPECT_FALSE(aSequence.Done());
  while (!aSequence.Done() && n++ < 6000) aSequence.Update();
  EXPECT_TRUE(aSequence.Done());
  EXPECT_FALSE(mBoard->DoingMainDarkFrogSequence());
}

}  // namespace
