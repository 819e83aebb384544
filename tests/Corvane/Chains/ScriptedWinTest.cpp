// The road to a won level: on the stand-in easy curve, shots placed from a fixed point by a script clear
// every ball, and the level is won at the same update in two runs.
#include "Support/PlayfieldFixture.h"

#include "Corvane/Chains/Bullet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

namespace {

class ScriptedWinTest : public ChainScenarioTest {
 protected:
  // The update at which the curve is won; -1 when it never is within theLimit updates.
  int PlayEasyCurve(int theLimit) {
    NewBoard();
    delete mBoard->mLevel;
    mBoard->mLevel = nullptr;
    Fayn::CurveMgr& aCurve = AddStandinCurve("easy");
    StartCurves();
    for (int aTick = 1; aTick <= theLimit; ++aTick) {
      // The script: every 12 updates a shot of the foremost free ball's colour lands on it from the
      // fixed point just behind it.
      if (aTick % 12 == 0) {
        for (auto it = aCurve.mBallList.rbegin(); it != aCurve.mBallList.rend(); ++it) {
          Fayn::Ball* aBall = *it;
          if (aBall->GetIsExploding() || aBall->GetBullet() != nullptr) continue;
          auto* aShot = new Fayn::Bullet();
          aShot->SetColorType(aBall->GetColorType());
          aShot->SetPos(aBall->GetX() + 4, aBall->GetY() + 4);
          aShot->SetVelocity(-1, -1);
          if (!aCurve.CheckCollision(aShot)) delete aShot;
          break;
        }
      }
      const TickRecord aRecord = StepLevel();
      mMostBalls = std::max(mMostBalls, aCurve.mBallList.size());
      if (aRecord.mGameState == 2) return -1;
      if (aCurve.IsWinning()) return aTick;
    }
    return -1;
  }

  size_t mMostBalls = 0;
};

TEST_F(ScriptedWinTest, TheScriptClearsTheEasyCurveAtTheSameUpdateTwice) {
  const int aFirst = PlayEasyCurve(40000);
  ASSERT_GT(aFirst, 0) << "the script did not clear the curve";
  // The easy curve feeds six balls; all of them were on the curve before it was won.
  EXPECT_GE(mMostBalls, 6u);
  EXPECT_EQ(PlayEasyCurve(40000), aFirst);
}

}  // namespace
