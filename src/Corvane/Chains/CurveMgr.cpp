#include "Corvane/Chains/CurveMgr.h"

#include "Corvane/App/GameApp.h"
#include "Corvane/Board/Board.h"
#include "Corvane/Bosses/Boss.h"
#include "Corvane/Chains/Bullet.h"
#include "Corvane/Chains/CurveDesc.h"
#include "Corvane/Chains/WayPointMgr.h"
#include "Corvane/LevelRuntime/Level.h"

#include "BorlLib/SafeRand.h"

#include <algorithm>

namespace Fayn {

bool gDieAtEnd = true;
bool gAddBalls = true;

CurveMgr::CurveMgr(Board* theBoard, int theCurveNum)
    : mApp(gApp),
      mBoard(theBoard),
      mWayPointMgr(new WayPointMgr()),
      mCurveDesc(new CurveDesc()),
      mCurveNum(theCurveNum) {
  Reset();
}

CurveMgr::~CurveMgr() {
  DeleteBalls();
  delete mWayPointMgr;
  mWayPointMgr = nullptr;
  delete mCurveDesc;
  mCurveDesc = nullptr;
}

CurveMgr& CurveMgr::operator=(const CurveMgr& theOther) = default;

void CurveMgr::Copy(const CurveMgr* theDef, Level* theLevel, Board* theBoard) {
  if (theDef == nullptr || theDef == this) return;
  // Balls of this curve would be lost track of by the member copy below.
  DeleteBalls();
  delete mWayPointMgr;
  delete mCurveDesc;
  *this = *theDef;
  mBoard = theBoard;
  mWayPointMgr = new WayPointMgr(*theDef->mWayPointMgr);
  mCurveDesc = new CurveDesc(*theDef->mCurveDesc);
  mLevel = theLevel;
  // The definition's lists were copied as pointers: the copy owns none of them.
  mMergingBullets.clear();
  mBallList.clear();
  mPendingBalls.clear();
  mCurveLoaded = theDef->mCurveLoaded;
}

void CurveMgr::CopyCurveDataFrom(const CurveMgr* theOther) {
  if (theOther == nullptr || theOther == this) return;
  const std::string aPath = mCurveDesc->mPath;
  *mCurveDesc = *theOther->mCurveDesc;
  mCurveDesc->mPath = aPath;
}

void CurveMgr::SetPath(const std::string& thePath) { mCurveDesc->SetPath(thePath); }

const std::string& CurveMgr::GetPath() const { return mCurveDesc->GetPath(); }

void CurveMgr::Reset() {
  mCurveDesc->mAcceleration = mCurveDesc->mBaseAcceleration;
  mCruisingSpeed = false;
  mReachedRolloutPoint = false;
  mHurryReady = false;
  mPathHilite = false;
  mRollInAfterClear = false;
  mReserved = false;
  mNumBallsCreated = 0;
  mLastPowerUpTime = 0;
  mPathHilitePoint = 0;
  mPendingBonusBalls = 0;
  mExtraSpeed = -1.0f;
  mBossBombCountdown = -1;
  mPathHilitePitch = mCurveNum == 1 ? -20 : 0;
  mSkullPathAlpha = 0;
  mSkullPathAlphaDelta = 0;
  std::fill(std::begin(mPowerSpawnCount), std::end(mPowerSpawnCount), 0);
  std::fill(std::begin(mPowerTriggerCount), std::end(mPowerTriggerCount), 0);
  std::fill(std::begin(mColorPowerCount), std::end(mColorPowerCount), 0);
  for (WarningLight& aLight : mWarningLights) {
    aLight.mFadeDir = -1;
    if (aLight.mLitStep > 0) aLight.mLitStep = -aLight.mLitStep;
  }
}

void CurveMgr::StartLevel(bool keepBombCountdown) {
  const Boss* aBoss = mLevel != nullptr ? mLevel->mBoss : nullptr;
  if (!(keepBombCountdown && mBossBombCountdown > 0) && aBoss != nullptr && aBoss->mBombFreqMin > 0) {
    mBossBombCountdown = BorlLib::IntRange(aBoss->mBombFreqMin, aBoss->mBombFreqMax);
  }
  mLastWarningStateCount = 0;
  mLastWarningTick = 0;
  mLastExplodedPoint = 0;
  const int32_t aLongAgo = (mBoard != nullptr ? mBoard->GetStateCount() : 0) - 1000;
  std::fill(std::begin(mPowerLastSpawnTime), std::end(mPowerLastSpawnTime), aLongAgo);
  std::fill(std::begin(mPowerLastTriggerTime), std::end(mPowerLastTriggerTime), aLongAgo);

  DeleteBalls();
  const int32_t aNumBalls = mCurveDesc->mNumBalls;
  const int aFirstBalls = aNumBalls >= 1 && aNumBalls <= 9 ? aNumBalls : 10;
  for (int i = 0; i < aFirstBalls; ++i) AddPendingBall();

  mHoldTimer = 0;
  mSlowTimer = 0;
  mReverseTimer = 0;
  mTotalBalls = aFirstBalls;
  mNumBallsCreated = static_cast<int32_t>(mPendingBalls.size());
  mStopAddingBalls = aNumBalls > 0 && mNumBallsCreated >= aNumBalls;
  mInDanger = false;
  mPushFrontPoint = 0;
  mMovingBackwards = false;
  gDieAtEnd = mLevel != nullptr && mLevel->mLoopAtEnd ? false : mCurveDesc->mDieAtEnd;
  RollBallsIn(keepBombCountdown);
}

void CurveMgr::DeleteBalls() {
  // Everything goes, so no merge is completed: the links between shots and balls are cut first, and
  // none is followed (after a refused saved game they may name anything).
  std::list<Bullet*> aBullets;
  aBullets.swap(mMergingBullets);
  for (Bullet* aBullet : aBullets) aBullet->mHitBall = nullptr;
  // Each list is emptied before its balls go, so a ball's destructor finds no half-deleted chain.
  for (BallList* aList : {&mBallList, &mPendingBalls}) {
    BallList aBalls;
    aBalls.swap(*aList);
    for (Ball* aBall : aBalls) {
      aBall->mList = nullptr;
      aBall->mBullet = nullptr;
      DeleteBall(aBall);
    }
  }
  for (Bullet* aBullet : aBullets) delete aBullet;
}

void CurveMgr::DeleteBall(Ball* theBall) {
  if (theBall == nullptr) return;
  // A shot merging beside the ball completes its merge at once and becomes a chain ball.
  if (Bullet* aBullet = theBall->GetBullet(); aBullet != nullptr) {
    aBullet->MergeFully();
    auto it = std::find(mMergingBullets.begin(), mMergingBullets.end(), aBullet);
    if (it != mMergingBullets.end()) AdvanceMergingBullet(it);
    DeleteBullet(theBall->GetBullet());
  }
  if (mBoard != nullptr) mBoard->CheckShouldClearGuideBall(theBall);
  // The caller takes the ball out of its list first; one left in would leave the list a dangling entry.
  theBall->RemoveFromList();
  delete theBall;
}

bool CurveMgr::RemoveBall(Ball* theBall) {
  if (theBall == nullptr || theBall->GetBullet() != nullptr || theBall->GetIsExploding() ||
      !HasBall(theBall)) {
    return false;
  }
  if (Ball* aPrev = theBall->GetPrevBall(); aPrev != nullptr) aPrev->SetCollidesWithNext(false);
  theBall->SetCollidesWithNext(false);
  theBall->RemoveFromList();
  DeleteBall(theBall);
  return true;
}

void CurveMgr::SetColorHasPowerup(int theColor, bool theHasPowerup) {
  if (theColor < 0 || theColor >= kNumBallColors) return;
  int32_t& aCount = mColorPowerCount[theColor];
  if (theHasPowerup) {
    ++aCount;
  } else if (aCount > 0) {
    --aCount;
  }
}

void CurveMgr::PowerupExpired(PowerType theType) {
  if (theType < 0 || theType >= kNumPowerTypes) return;
  mPowerLastTriggerTime[theType] = mBoard != nullptr ? mBoard->GetStateCount() : 0;
}

}  // namespace Fayn
