// What the board, the level and the frog ask a curve about its chain and its points.
#include "Corvane/Chains/CurveMgr.h"

#include "Corvane/Chains/CurveDesc.h"
#include "Corvane/Chains/WayPointMgr.h"
#include "Corvane/Chains/WayPointScan.h"
#include "Corvane/LevelRuntime/Level.h"

#include "BorlLib/MathUtils.h"
#include "BorlLib/SafeRand.h"

#include <algorithm>
#include <climits>
#include <vector>

namespace Fayn {

namespace {

// Both coordinates read this value, about -2.1 billion, while the chain is empty; callers must be
// ready for it.
constexpr float kNoBallCoordinate = static_cast<float>(INT_MIN);

// A ball's place in percent of a curve of theNumPoints points.
int PercentOfCurve(const Ball* theBall, int theNumPoints) {
  // A curve without points would divide by zero below.
  if (theNumPoints <= 0) return 0;
  // Multiplies before dividing and drops the fraction: waypoint 455 of 1800 points is 25.27, so
  // 25.
  return BorlLib::TruncToInt(theBall->mWayPoint * 100 / static_cast<float>(theNumPoints));
}

}  // namespace

int CurveMgr::GetCurveLength() const { return mWayPointMgr->GetNumPoints(); }

// A description with 0 balls means an endless curve, whose running total is reported as 0.
int CurveMgr::GetTotalBalls() const { return mCurveDesc->mNumBalls != 0 ? mTotalBalls : 0; }

bool CurveMgr::IsWinning() const {
  // A curve without a level counts as having no boss, so emptying both lists is enough there.
  return mBallList.empty() && mPendingBalls.empty() && (mLevel == nullptr || mLevel->mBoss == nullptr);
}

bool CurveMgr::HasBall(const Ball* theBall) const {
  // Compares addresses without reading through theBall, so CheckLinks can pass a freshly loaded
  // pointer that may belong to no ball here.
  return theBall != nullptr && std::find(mBallList.begin(), mBallList.end(), theBall) != mBallList.end();
}

Ball* CurveMgr::GetBallFromWaypoint(int thePoint) {
  float x = 0;
  float y = 0;
  // A point off the curve gives null; otherwise the first ball in list order that covers the point
  // wins.
  if (!GetXYFromWaypoint(thePoint, &x, &y)) return nullptr;
  for (Ball* aBall : mBallList) {
    if (aBall->Contains(x, y)) return aBall;
  }
  return nullptr;
}

bool CurveMgr::GetXYFromWaypoint(int thePoint, float* x, float* y) const {
  // The unsigned compare covers both ends at once: -1 becomes 4294967295 and fails like any point
  // past the end.
  if (static_cast<uint32_t>(thePoint) >= static_cast<uint32_t>(mWayPointMgr->GetNumPoints())) return false;
  const WayPoint& aPoint = mWayPointMgr->mWayPoints[size_t(thePoint)];
  *x = aPoint.mX;
  *y = aPoint.mY;
  return true;
}

int CurveMgr::GetWaypointFromXY(float x, float y, bool* theInTunnel, int theStride, int theMaxDistSq) const {
  const int aNumPoints = mWayPointMgr->GetNumPoints();
  // The steps 1, 2 + stride, 3 + 2 stride, ...: a stride below 0 still moves on.
  const int64_t aStep = std::max<int64_t>(1, int64_t(theStride) + 1);
  // Point 0 is not tested on either path. A stride of 0 looks at 1, 2, 3 and so on; a stride of 4
  // looks at 1, 6, 11.
  if (aStep == 1) {
    const int aFound =
        FirstWayPointWithin(mWayPointMgr->mWayPoints, 1, x, y, static_cast<float>(theMaxDistSq));
    if (aFound >= 0 && theInTunnel != nullptr)
      *theInTunnel = mWayPointMgr->mWayPoints[size_t(aFound)].mInTunnel;
    return aFound;
  }
  // The 64-bit index cannot overflow when a huge stride is added.
  for (int64_t i = 1; i < aNumPoints; i += aStep) {
    const WayPoint& aPoint = mWayPointMgr->mWayPoints[size_t(i)];
    const float aDX = aPoint.mX - x;
    const float aDY = aPoint.mY - y;
    // The limit is a squared distance and is exclusive. The first point inside it is returned,
    // which need not be the closest.
    if (aDX * aDX + aDY * aDY < static_cast<float>(theMaxDistSq)) {
      if (theInTunnel != nullptr) *theInTunnel = aPoint.mInTunnel;
      return static_cast<int>(i);
    }
  }
  // On a miss *theInTunnel keeps the caller's value.
  return -1;
}

void CurveMgr::GetPoint(int thePoint, int* x, int* y, int* thePriority) const {
  // The outputs stay unwritten on a curve without points, so callers must set them beforehand.
  if (mWayPointMgr->GetNumPoints() == 0) return;
  const WayPoint& aPoint =
      mWayPointMgr->mWayPoints[size_t(std::clamp(thePoint, 0, mWayPointMgr->GetEndPoint()))];
  *x = BorlLib::TruncToInt(aPoint.mX);
  *y = BorlLib::TruncToInt(aPoint.mY);
  *thePriority = aPoint.mPriority;
}

// The list runs from the rear of the chain to its head, so front() is the ball least far along.
void CurveMgr::GetNearestBallXY(float* x, float* y) const {
  *x = mBallList.empty() ? kNoBallCoordinate : mBallList.front()->mX;
  *y = mBallList.empty() ? kNoBallCoordinate : mBallList.front()->mY;
}

void CurveMgr::GetFarthestBallXY(float* x, float* y) const {
  *x = mBallList.empty() ? kNoBallCoordinate : mBallList.back()->mX;
  *y = mBallList.empty() ? kNoBallCoordinate : mBallList.back()->mY;
}

int CurveMgr::GetNearestBallPercent() const {
  return mBallList.empty() ? 0 : PercentOfCurve(mBallList.front(), mWayPointMgr->GetNumPoints());
}

int CurveMgr::GetFarthestBallPercent(bool foremost) const {
  if (mBallList.empty()) return 0;
  const Ball* aBall = mBallList.back();
  if (!foremost) {
    // The front of the rear run: the first ball from the rear that does not touch the one ahead.
    for (const Ball* aCandidate : mBallList) {
      // With balls A B C D and a gap after B, the answer is B. If no gap is flagged, the foremost
      // ball stands.
      if (!aCandidate->mCollidesWithNext) {
        aBall = aCandidate;
        break;
      }
    }
  }
  return PercentOfCurve(aBall, mWayPointMgr->GetNumPoints());
}

bool CurveMgr::IsStationary() const {
  // An empty chain passes, here and in the two tests below. Merging shots do not matter here,
  // whereas AtRest counts them but ignores backward motion and pending pulls.
  return std::none_of(mBallList.begin(), mBallList.end(), [](const Ball* b) {
    return b->mIsExploding || b->mSuckCount > 0 || b->mBackwardsCount > 0 || b->mSuckPending;
  });
}

bool CurveMgr::AtRest() const {
  return std::none_of(mBallList.begin(), mBallList.end(), [](const Ball* b) {
    return b->mIsExploding || b->mSuckCount > 0 || b->mBullet != nullptr;
  });
}

bool CurveMgr::CanCompact() const {
  return std::none_of(mBallList.begin(), mBallList.end(),
                      [](const Ball* b) { return b->mIsExploding || b->mBullet != nullptr; });
}

void CurveMgr::CompactCurve(bool after) {
  // The marks are found first: with after, a ball is marked on its predecessor's turn and must not then
  // count among the others.
  std::vector<Ball*> aMarked;
  for (Ball* aBall : mBallList) {
    if (aBall->mIsExploding) continue;
    Ball* aNext = aBall->GetNextBall();
    // A gap counts only if the ball ahead is neither exploding nor being hit by a shot. For A B,
    // gap, C, the mark goes to C with after, else to B.
    if (aNext != nullptr && !aBall->mCollidesWithNext && aNext->mBullet == nullptr && !aNext->mIsExploding) {
      aMarked.push_back(after ? aNext : aBall);
    }
  }
  for (Ball* aBall : mBallList) {
    if (aBall->mIsExploding) continue;
    if (std::find(aMarked.begin(), aMarked.end(), aBall) != aMarked.end()) {
      aBall->SetSuckPending(true, true);
      aBall->SetSuckCount(1, after);
    } else if (aBall->mSuckCount > 0) {
      // Pulls left over on unmarked balls are stopped, so only the gaps found in this call close.
      aBall->SetSuckCount(0, aBall->mSuckBack);
    }
  }
}

int CurveMgr::GetDangerDistance() const { return mWayPointMgr->GetNumPoints() - mDangerPoint; }

int CurveMgr::GetRandomPendingBallColor(int n) const {
  if (mPendingBalls.empty()) return -1;
  const int aLast = static_cast<int>(mPendingBalls.size()) - 1;
  // Draws past the end fall on the last ball: with n = 10 and 3 pending balls, draws 2 to 9 all
  // pick index 2. An n of 0 or less picks the first.
  const int anIndex = n > 0 ? std::min(BorlLib::SafeRand() % n, aLast) : 0;
  return (*std::next(mPendingBalls.begin(), anIndex))->mColorType;
}

bool CurveMgr::HasPendingBallOfType(int theColor, int n) const {
  int aChecked = 0;
  for (const Ball* aBall : mPendingBalls) {
    // Looks at no more than the first n balls; n of 0 or less finds nothing.
    if (aChecked++ >= n) break;
    if (aBall->mColorType == theColor) return true;
  }
  return false;
}

}  // namespace Fayn
