// Feeding a curve: the colour of each new ball, and rolling the waiting balls onto the curve's start.
#include "Corvane/Chains/CurveMgr.h"

#include "Corvane/App/GameApp.h"
#include "Corvane/App/UserProfile.h"
#include "Corvane/Board/Board.h"
#include "Corvane/Bosses/Boss.h"
#include "Corvane/Chains/CurveDesc.h"
#include "Corvane/Chains/Gun.h"
#include "Corvane/Chains/WayPointMgr.h"
#include "Corvane/LevelRuntime/DDS.h"
#include "Corvane/LevelRuntime/Level.h"

#include "BorlLib/MathUtils.h"
#include "BorlLib/SafeRand.h"

#include <algorithm>

namespace Fayn {

namespace {

// The first level of the first zone teaches matching with a fixed run of colours around the 30th ball.
int TutorialColor(int theChainBalls, bool is3D) {
  const int t = is3D ? 30 : 33;
  if (theChainBalls == t - 1) return 1;
  if (theChainBalls == t + 5) return 0;
  if (theChainBalls >= t && theChainBalls <= t + 4) return 2;
  return -1;
}

}  // namespace

int CurveMgr::GetFedColorCount() const {
  // Every per-colour table and image run has six entries, and a count of 0 leaves nothing to draw from.
  return std::clamp(mCurveDesc->mNumColors, 1, kNumBallColors);
}

int CurveMgr::DrawFedColor(int theNumColors) {
  return mLevel != nullptr ? mLevel->GetRandomPendingBallColor(theNumColors)
                           : BorlLib::SafeRand() % theNumColors;
}

bool CurveMgr::IsTutorialFeeding() const {
  if (mLevel == nullptr || mLevel->mZone != 1 || mLevel->mNumInZone != 1) return false;
  // Without a player nobody has seen the hint yet.
  return mApp == nullptr || mApp->mProfile == nullptr || !mApp->mProfile->HasSeenHint(1);
}

void CurveMgr::AddPendingBall() {
  const int aNumColors = GetFedColorCount();
  Ball* aBall = new Ball();

  int aPrevColor;
  if (!mPendingBalls.empty()) {
    aPrevColor = mPendingBalls.back()->GetColorType();
  } else if (!mBallList.empty()) {
    aPrevColor = mBallList.front()->GetColorType();
  } else {
    aPrevColor = DrawFedColor(aNumColors);
  }
  // The level may have lowered the colour count since that ball was fed; its colour is not repeated.
  if (aPrevColor >= aNumColors) aPrevColor = DrawFedColor(aNumColors);
  const int aMatches = GetNumPendingMatches();

  int aColor = -1;
  if (IsTutorialFeeding()) {
    const bool is3D = mApp != nullptr && mApp->Is3DAccelerated();
    aColor = TutorialColor(static_cast<int>(mBallList.size()), is3D);
  }
  if (aColor < 0) {
    const int aMaxSingles = gDDS->GetMaxSingles(mCurveNum);
    const int aRoll = BorlLib::SafeRand() % 100;
    if (aRoll <= gDDS->GetBallRepeat(mCurveNum) && gDDS->GetMaxClumps(mCurveNum) > aMatches) {
      aColor = aPrevColor;
    } else if (aMaxSingles <= 9 && GetNumPendingSingles(1) == 1 &&
               (aMaxSingles == 0 || GetNumPendingSingles(10) > aMaxSingles)) {
      aColor = aPrevColor;  // the newest single becomes a pair
    } else if (aNumColors == 1) {
      aColor = 0;  // no other colour to change to
    } else {
      do {
        aColor = DrawFedColor(aNumColors);
      } while (aColor == aPrevColor);
    }
  }

  aBall->SetColorType(aColor);
  aBall->RandomizeFrame();
  mPendingBalls.push_back(aBall);

  Ball* aGuide = mBoard != nullptr ? mBoard->GetGuideBall() : nullptr;
  Gun* aGun = mBoard != nullptr ? mBoard->GetGun() : nullptr;
  if (aGuide != nullptr && aGuide->GetColorType() == aColor && aGun != nullptr && aGun->LightningMode())
    aBall->DoElectricOverlay(true);

  ++mNumBallsCreated;
  if (mCurveDesc->mNumBalls > 0 && mNumBallsCreated >= mCurveDesc->mNumBalls) mStopAddingBalls = true;
  if (mLevel != nullptr) mLevel->BallCreatedCallback(aBall, mNumBallsCreated);
}

void CurveMgr::AddPendingBall(Ball* theBall) { mPendingBalls.push_back(theBall); }

void CurveMgr::AddBall() {
  const bool aLoop = mLevel != nullptr && mLevel->mLoopAtEnd;
  // A ball placed beyond point 1 leaves room behind it: the next one comes in the same update.
  for (;;) {
    if (!gAddBalls) return;
    if (mPendingBalls.empty()) {
      if (mStopAddingBalls) return;
      if (mLevel != nullptr && mLevel->mBoss != nullptr && !mLevel->mBoss->CanAdvanceBalls()) return;
      AddPendingBall();
    }

    Ball* aBall = mPendingBalls.front();
    mWayPointMgr->SetWayPoint(aBall, 1.0f, aLoop);
    if (!mBallList.empty()) {
      Ball* aRear = mBallList.front();
      if (mCurSpeed > aRear->GetRadius() && aRear->GetWayPoint() >= 0) {
        // A fast chain would open a gap at the entry: the new ball goes right behind the rearmost.
        if (aRear->GetWayPoint() - mCurSpeed < 5) {
          const float aPoint = aRear->GetWayPoint() - aRear->GetRadius() - aBall->GetRadius() - 0.001f;
          aBall->SetWayPoint(aPoint, mWayPointMgr->InTunnel(BorlLib::TruncToInt(aPoint)));
        }
      } else if (aBall->GetWayPoint() > aRear->GetWayPoint() || aBall->CollidesWith(aRear, 0)) {
        return;  // no room yet: the ball stays pending
      }
    }

    aBall->InsertInList(&mBallList, mBallList.begin(), this);
    aBall->UpdateCollisionInfo(BorlLib::TruncToInt(5 + mCurSpeed));
    aBall->SetNeedCheckCollision(true);
    aBall->SetRotation(mWayPointMgr->GetRotationForPoint(BorlLib::TruncToInt(aBall->GetWayPoint())), true);
    aBall->SetBackwardsCount(0);
    aBall->SetSuckCount(0, true);
    aBall->SetGapBonus(0, 0);
    aBall->SetComboCount(0, 0);

    if (mBossBombCountdown > 0 && --mBossBombCountdown == 0) {
      Boss* aBoss = mLevel != nullptr ? mLevel->mBoss : nullptr;
      if (aBoss != nullptr) {
        mBossBombCountdown = BorlLib::IntRange(aBoss->mBombFreqMin, aBoss->mBombFreqMax);
        aBall->SetPowerType(PowerType_Bomb, true);
        aBall->SetPowerCount(aBoss->mBombDuration);
      }
    }
    mPendingBalls.pop_front();

    if (aBall->GetWayPoint() <= 1.0f) return;
  }
}

int CurveMgr::GetNumPendingMatches() {
  if (!mPendingBalls.empty()) return GetNumPendingMatches(mPendingBalls.back()->GetColorType());
  if (!mBallList.empty()) return GetNumPendingMatches(mBallList.front()->GetColorType());
  return 0;
}

int CurveMgr::GetNumPendingMatches(int theColor) {
  int aCount = 0;
  if (!mPendingBalls.empty()) {
    for (auto it = mPendingBalls.rbegin(); it != mPendingBalls.rend() && (*it)->GetColorType() == theColor;
         ++it)
      ++aCount;
    return aCount;
  }
  for (auto it = mBallList.begin(); it != mBallList.end() && (*it)->GetColorType() == theColor; ++it)
    ++aCount;
  return aCount;
}

int CurveMgr::GetNumPendingSingles(int theLimit) {
  int aRunsBegun = 0;
  int aLastColor = -1;
  int aRunLength = 0;
  int aSingles = 0;
  // False once more than theLimit runs have begun.
  auto aVisit = [&](const Ball* theBall) {
    const int aColor = theBall->GetColorType();
    if (aColor == aLastColor) {
      ++aRunLength;
    } else {
      if (aRunLength == 1) ++aSingles;
      aRunLength = 1;
      ++aRunsBegun;
      aLastColor = aColor;
    }
    return aRunsBegun <= theLimit;
  };
  for (auto it = mPendingBalls.rbegin(); it != mPendingBalls.rend(); ++it)
    if (!aVisit(*it)) return aSingles;
  for (Ball* aBall : mBallList)
    if (!aVisit(aBall)) return aSingles;
  return aSingles;
}

}  // namespace Fayn
