// What a curve keeps for its balls' powers.
#include "Support/PlayfieldFixture.h"

#include "Corvane/Chains/CurveMgr.h"

namespace {

using CurveMgrTest = PlayfieldTest;

TEST_F(CurveMgrTest, CountsPowerBallsPerColourIgnoringColoursOffTheTable) {
  Fayn::CurveMgr aCurve(mBoard, 0);
  EXPECT_EQ(aCurve.mBoard, mBoard);
  EXPECT_EQ(aCurve.mApp, mGame);
  aCurve.SetColorHasPowerup(2, true);
  aCurve.SetColorHasPowerup(2, true);
  aCurve.SetColorHasPowerup(2, false);
  aCurve.SetColorHasPowerup(3, false);  // never below 0
  for (int aColor : {-1, 6, 255}) aCurve.SetColorHasPowerup(aColor, true);
  const int32_t kExpected[6] = {0, 0, 1, 0, 0, 0};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(aCurve.mColorPowerCount[i], kExpected[i]) << i;
}

TEST_F(CurveMgrTest, ExpiredPowerCountsAsTriggeredAtBoardTime) {
  Fayn::CurveMgr aCurve(mBoard, 1);
  mBoard->mStateCount = 420;
  aCurve.PowerupExpired(Fayn::PowerType_Laser);
  EXPECT_EQ(aCurve.mPowerLastTriggerTime[Fayn::PowerType_Laser], 420);
  aCurve.PowerupExpired(Fayn::PowerType_None);  // off the table: ignored
  Fayn::CurveMgr aDefinition(nullptr, 0);
  aDefinition.PowerupExpired(Fayn::PowerType_Bomb);
  EXPECT_EQ(aDefinition.mPowerLastTriggerTime[Fayn::PowerType_Bomb], 0);
}

}  // namespace
