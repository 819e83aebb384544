// One update of a playing curve, in its fixed order: timers, ink, the start-of-level light trail, the
// skull path's lights, then feeding, the shots, moving the chain and opening the hole.
#include "Corvane/Chains/CurveMgr.h"

#include "Corvane/App/GameApp.h"
#include "Corvane/Board/Board.h"
#include "Corvane/Chains/CurveDesc.h"
#include "Corvane/Chains/Gun.h"
#include "Corvane/Chains/WayPointMgr.h"
#include "Corvane/Effects/Bubble.h"
#include "Corvane/LevelRuntime/DDS.h"
#include "Corvane/LevelRuntime/Level.h"
#include "Corvane/Resources/ResourceTable.h"

#include "BorlLib/MathUtils.h"
#include "BorlLib/SoundPlayer.h"
#include "FaynAppFramework/Images/Image.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace Fayn {

namespace {

// Updates each element in order and keeps those for which theUpdate answers true, in order.
template <class T, class F>
void UpdateKeeping(std::vector<T>& theItems, F theUpdate) {
  size_t aKept = 0;
  for (size_t i = 0; i < theItems.size(); ++i) {
    if (!theUpdate(theItems[i])) continue;
    if (aKept != i) theItems[aKept] = theItems[i];
    ++aKept;
  }
  theItems.erase(theItems.begin() + static_cast<std::ptrdiff_t>(aKept), theItems.end());
}

}  // namespace

bool CurveMgr::UpdatePlaying() {
  if (mStopAddingBalls && mBarFilledCountdown > 0) --mBarFilledCountdown;

  const int aFront = mBallList.empty() ? 0 : BorlLib::TruncToInt(mBallList.back()->GetWayPoint());
  const bool isNearStart = mBallList.empty() || aFront < mCurveDesc->mTunnelExitPoint;

  if (mHoldTimer > 0) {
    --mHoldTimer;
    if (isNearStart) mHoldTimer = 0;
    // The hold is over: the chain starts again from rest.
    if (mHoldTimer == 0) mCurSpeed = 0;
  }

  UpdateInkBlots();
  const bool isTrailDone = UpdatePathHilite();
  UpdateSparkles();
  UpdateSkullPathGlow();
  UpdateWarningLights();
  if (mPathHilite) return isTrailDone;

  for (int32_t* aTimer : {&mSlowTimer, &mReverseTimer}) {
    if (*aTimer <= 0) continue;
    --*aTimer;
    if (isNearStart && !mStopAddingBalls) *aTimer = 0;
  }

  if (gAddBalls) AddBall();
  UpdateBalls();
  AdvanceBullets();
  UpdateSuckingBalls();
  CheckClearCurve();
  AdvanceBalls();
  AdvanceBackwardBalls();
  RemoveBallsAtFront();
  RemoveBallsAtEnd();
  UpdateSets();
  UpdatePowerUps();
  AddBubbles();

  SetFarthestBall(mBallList.empty() ? 0 : BorlLib::TruncToInt(mBallList.back()->GetWayPoint()));
  if (!mCruisingSpeed && mCurSpeed - mSpeedScale * gDDS->GetSpeed(mCurveNum, false) < 0.1f)
    mCruisingSpeed = true;
  return isTrailDone;
}

void CurveMgr::UpdateInkBlots() {
  UpdateKeeping(mInkBlots, [](InkBlot& theBlot) {
    if (theBlot.mDelay > 0) {
      --theBlot.mDelay;
    } else if (theBlot.mHoldTime > 0) {
      --theBlot.mHoldTime;
    } else {
      theBlot.mAlpha -= theBlot.mFadeSpeed;
      return theBlot.mAlpha > 0;
    }
    return true;
  });
}

bool CurveMgr::UpdatePathHilite() {
  const int aNumPoints = mWayPointMgr->GetNumPoints();
  if (!mPathHilite || IsBoardFrozen() || mPathHilitePoint >= aNumPoints || mSkullPathAlphaDelta != 0)
    return false;

  PathSparkle aSparkle;
  GetPoint(mPathHilitePoint, &aSparkle.mX, &aSparkle.mY, &aSparkle.mPriority);
  mPathSparkles.push_back(aSparkle);
  mPathHilitePoint += 10;

  if (mBoard != nullptr && mBoard->mUpdateCount % 25 == 0) {
    // The trail's tune rises on the second curve and falls on the others.
    if (mCurveNum == 1) {
      if (mPathHilitePitch < 0) ++mPathHilitePitch;
    } else if (mPathHilitePitch > -20) {
      --mPathHilitePitch;
    }
    if (mApp != nullptr) mApp->mSoundPlayer->PlayPitchShifted(SOUND_TRAIL_LIGHT, mPathHilitePitch, 0);
  }
  if (mPathHilitePoint < aNumPoints) return false;
  mSkullPathAlphaDelta = 12;
  if (mApp != nullptr) mApp->PlaySample(SOUND_TRAIL_LIGHT_END, 5);
  return true;
}

void CurveMgr::UpdateSparkles() {
  const int aCels = IMAGE_PATH_SPARKLES != nullptr ? IMAGE_PATH_SPARKLES->GetCelCount() : 1;
  UpdateKeeping(mPathSparkles, [aCels](PathSparkle& theSparkle) {
    if (++theSparkle.mUpdateCount % 3 == 0) ++theSparkle.mCel;
    return theSparkle.mCel < aCels;
  });
}

void CurveMgr::UpdateSkullPathGlow() {
  mSkullPathAlpha += mSkullPathAlphaDelta;
  if (mSkullPathAlphaDelta > 0 && mSkullPathAlpha >= 255) {
    mSkullPathAlpha = 255;
    mSkullPathAlphaDelta = -mSkullPathAlphaDelta;
  } else if (mSkullPathAlphaDelta < 0 && mSkullPathAlpha <= 0) {
    mSkullPathAlpha = 0;
    mSkullPathAlphaDelta = 0;
  }
}

void CurveMgr::UpdateWarningLights() {
  // A flash that peaks passes on to the next light, so it runs along the path towards the skull.
  bool isPrevPeaked = false;
  for (size_t i = 0; i < mWarningLights.size(); ++i) {
    WarningLight& aLight = mWarningLights[i];
    if (isPrevPeaked) aLight.mLitStep = -mWarningLights[i - 1].mLitStep;
    isPrevPeaked = aLight.Update();
    if (mPathHilite) aLight.mAlpha = std::max(0.0f, aLight.mAlpha - 5);
  }
}

void CurveMgr::AddBubbles() {
  if (mLevel == nullptr || mBoard == nullptr || mLevel->mZone != 5 || mLevel->mNumInZone == 10) return;
  if (mReachedRolloutPoint || mBoard->DisplayingTip() || mBoard->GetGameState() != 1 || mBallList.empty() ||
      mCruisingSpeed || mBoard->mUpdateCount % 2 != 0)
    return;
  // The draws in this order, so a seeded run makes the same bubbles.
  const float aRise = BorlLib::FloatRange(-0.75f, -0.5f);
  const float aSway = BorlLib::FloatRange(0.05f, 0.2f);
  const int aSwayTime = BorlLib::TruncToInt(BorlLib::FloatRange(15, 25));
  Bubble* aBubble = new Bubble();
  aBubble->Init(0, aRise, aSway, aSwayTime);
  aBubble->SetAlphaFade(1);
  aBubble->SetX(mBallList.back()->GetX());
  aBubble->SetY(mBallList.back()->GetY());
  Gun* aGun = mBoard->GetGun();
  if (aGun != nullptr) {
    aGun->AddBubble(aBubble);
  } else {
    delete aBubble;
  }
}

bool CurveMgr::IsBoardFrozen() const { return mBoard != nullptr && mBoard->mPlayHeld; }

}  // namespace Fayn
