// The frog played by a script on the stand-in easy curve: it aims at the foremost ball of its loaded
// colour, swaps when there is none, and clears the curve; two runs hand out the same shots at the same
// updates and win at the same update.
#include "Support/PlayfieldFixture.h"

#include "Corvane/Chains/Bullet.h"
#include "Corvane/Chains/Gun.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace {

struct ScriptRun {
  int mWonAt = -1;                                 // the update the curve was won at; -1 when it never was
  std::vector<std::pair<int, ShotRecord>> mShots;  // update, shot
  int mSwaps = 0;
};

class FrogScriptTest : public ChainScenarioTest {
 protected:
  ScriptRun PlayEasyCurve(int theLimit) {
    NewBoard();
    Fayn::CurveMgr& aCurve = AddStandinCurve("easy");
    StartCurves();
    // Under the arc the curve draws across the top of the screen.
    return PlayScript(aCurve, NewGun(400, 470), theLimit);
  }

  // Four colours on rows across the screen, with the frog below them.
  ScriptRun PlayRows(int theLimit) {
    NewBoard();
    Fayn::CurveMgr& aCurve = AddCurve(PlainTuning(), ScreenPath(3000));
    StartCurves();
    return PlayScript(aCurve, NewGun(400, 500), theLimit);
  }

  ScriptRun PlayScript(Fayn::CurveMgr& aCurve, Fayn::Gun& aGun, int theLimit) {
    ScriptRun aRun;
    for (int aTick = 1; aTick <= theLimit; ++aTick) {
      const bool isReady = mFreeShots.empty() && aCurve.mMergingBullets.empty() && aGun.mFireState == 0 &&
                           aGun.GetBullet() != nullptr;
      // The foremost free ball of the loaded colour; with none, the next ball when it differs, else the
      // foremost free ball.
      Fayn::Ball* aTarget = nullptr;
      Fayn::Ball* aForemost = nullptr;
      for (auto it = aCurve.mBallList.rbegin(); isReady && it != aCurve.mBallList.rend(); ++it) {
        if ((*it)->GetIsExploding() || (*it)->GetBullet() != nullptr) continue;
        if (aForemost == nullptr) aForemost = *it;
        if ((*it)->GetColorType() == aGun.GetBullet()->GetColorType()) {
          aTarget = *it;
          break;
        }
      }
      if (isReady && aTarget == nullptr && aForemost != nullptr && aGun.GetNextBullet() != nullptr &&
          aGun.GetNextBullet()->GetColorType() != aGun.GetBullet()->GetColorType()) {
        aGun.SwapBullets(true);
        ++aRun.mSwaps;
      } else if (isReady && (aTarget != nullptr || aForemost != nullptr)) {
        if (aTarget == nullptr) aTarget = aForemost;
        const float dx = aTarget->GetX() - aGun.mCenterX;
        const float dy = aTarget->GetY() - aGun.mCenterY;
        aGun.SetDestAngle(std::atan2(dx, dy));
        aGun.StartFire();
      }
      if (aGun.NeedsReload() && aGun.mFireState == 0)
        aGun.Reload(Fayn::Rand() % 2, true, Fayn::PowerType_None);
      const TickRecord aRecord = StepLevel();
      for (const ShotRecord& aShot : aRecord.mShots) aRun.mShots.emplace_back(aTick, aShot);
      if (aRecord.mGameState == 2) return aRun;
      if (aCurve.IsWinning()) {
        aRun.mWonAt = aTick;
        return aRun;
      }
    }
    return aRun;
  }
};

TEST_F(FrogScriptTest, TheScriptedFrogClearsTheEasyCurveTheSameWayTwice) {
  const ScriptRun aFirst = PlayEasyCurve(40000);
  ASSERT_GT(aFirst.mWonAt, 0) << "the frog did not clear the curve; shots: " << aFirst.mShots.size();
  EXPECT_FALSE(aFirst.mShots.empty());
  const ScriptRun aSecond = PlayEasyCurve(40000);
  EXPECT_EQ(aSecond.mWonAt, aFirst.mWonAt);
  EXPECT_EQ(aSecond.mShots, aFirst.mShots);
}

TEST_F(FrogScriptTest, AimsFiresAndSwapsHandOutTheSameShotsAtTheSameUpdates) {
  const ScriptRun aFirst = PlayRows(1500);
  EXPECT_GE(aFirst.mShots.size(), 10u);
  EXPECT_GT(aFirst.mSwaps, 0);
  const ScriptRun aSecond = PlayRows(1500);
  EXPECT_EQ(aSecond.mShots, aFirst.mShots);
  EXPECT_EQ(aSecond.mSwaps, aFirst.mSwaps);
}

}  // namespace
