// Matches, explosions and pull-back: runs of three or more explode, exploded balls leave the chain, and
// the parts of the chain either side of a gap whose facing balls share a colour are pulled together.
#include "Corvane/App/GameApp.h"
#include "Corvane/App/UserProfile.h"
#include "Corvane/Board/Board.h"
#include "Corvane/Chains/Bullet.h"
#include "Corvane/Chains/CurveMgr.h"
#include "Corvane/Chains/Gun.h"
#include "Corvane/Chains/WayPointMgr.h"
#include "Corvane/Effects/Bubble.h"
#include "Corvane/LevelRuntime/Level.h"
#include "Corvane/Resources/ResourceTable.h"

#include "BorlLib/MathUtils.h"
#include "BorlLib/SafeRand.h"
#include "FaynAppFramework/Sound/SoundInstance.h"
#include "FaynAppFramework/Sound/SoundManager.h"

#include <algorithm>

namespace Fayn {

namespace {

bool IsUnderwater(const Level* theLevel) { return theLevel != nullptr && theLevel->mZone == 5; }

// The pull-back step: nothing for counts 1 to 7, then one speed step more every eight updates.
float SuckStep(float theSpeedScale, int theCount) { return theSpeedScale * float(theCount >> 3); }

}  // namespace

void CurveMgr::PlaySound(int theId) {
  if (mApp != nullptr) mApp->PlaySample(theId, 5);
}

int CurveMgr::GetNumInARow(Ball* theBall, int theColor, Ball** theFront, Ball** theRear) {
  if (theBall == nullptr || theBall->GetColorType() != theColor) return 0;
  int aCount = 1;
  Ball* aFront = theBall;
  for (Ball* b = theBall->GetNextBall(true); b != nullptr && b->GetColorType() == theColor;
       b = b->GetNextBall(true)) {
    ++aCount;
    aFront = b;
  }
  Ball* aRear = theBall;
  for (Ball* b = theBall->GetPrevBall(true); b != nullptr && b->GetColorType() == theColor;
       b = b->GetPrevBall(true)) {
    ++aCount;
    aRear = b;
  }
  if (theFront != nullptr) *theFront = aFront;
  if (theRear != nullptr) *theRear = aRear;
  return aCount;
}

bool CurveMgr::CheckSet(Ball* theBall) {
  mPowerActivatedInSet = false;
  // A definition curve never plays.
  if (theBall == nullptr || mBoard == nullptr) return false;
  const int aCombo = theBall->GetComboCount();
  Ball* aFront = nullptr;
  Ball* aRear = nullptr;
  if (GetNumInARow(theBall, theBall->GetColorType(), &aFront, &aRear) < 3) return false;

  if (mApp != nullptr && mApp->mProfile != nullptr) ++mApp->mProfile->mMatches;
  mBoard->SetNumCleared(0);
  mBoard->SetCurComboCount(aCombo);
  mBoard->SetCurComboScore(theBall->GetComboScore());
  mBoard->mProxBombBalls.clear();

  // A bomb in the run explodes balls here and on other curves; they stay linked until UpdateSets, so the
  // walk follows the links.
  int aGapBonus = 0;
  int aNumGaps = 0;
  for (Ball* b = aRear; b != nullptr; b = b->GetNextBall()) {
    if (b->GetSuckPending()) {
      b->SetSuckPending(false, false);
      mBoard->IncNumClearsInARow(1);
    }
    StartExploding(b, false, true);
    aGapBonus += b->GetGapBonus();
    aNumGaps = std::max(aNumGaps, int(b->mNumGaps));
    b->SetGapBonus(0, 0);
    if (b == aFront) break;
  }

  DoScoring(theBall, mBoard->GetNumCleared(), aCombo, aGapBonus, aNumGaps);

  GameStats* aStats = mBoard->GetLevelStats();
  const int aCurCombo = mBoard->GetCurComboCount();
  const int aCurScore = mBoard->GetCurComboScore();
  if (aCurCombo > aStats->mMaxCombo ||
      (aCurCombo == aStats->mMaxCombo && aCurScore >= aStats->mMaxComboScore)) {
    aStats->mMaxCombo = aCurCombo;
    aStats->mMaxComboScore = aCurScore;
  }

  for (Ball* b = aRear; b != nullptr; b = b->GetNextBall()) {
    b->SetComboCount(aCombo, aCurScore);
    if (b == aFront) break;
  }
  for (Ball* b : mBoard->mProxBombBalls) b->SetComboCount(aCombo, aCurScore);
  mBoard->mProxBombBalls.clear();

  if (!mPowerActivatedInSet) {
    static int* const kSounds[] = {&SOUND_BALLDESTROYED1, &SOUND_BALLDESTROYED2, &SOUND_BALLDESTROYED3,
                                   &SOUND_BALLDESTROYED4, &SOUND_BALLDESTROYED5};
    PlaySound(*kSounds[std::clamp(aCombo, 0, 4)]);
    SoundInstance* aComboSound = nullptr;
    if (mApp != nullptr && mApp->mSoundManager != nullptr)
      aComboSound = mApp->mSoundManager->GetSoundInstance(static_cast<unsigned int>(SOUND_COMBO));
    if (aComboSound != nullptr) {
      aComboSound->AdjustPitch(2.0 * aCombo);
      aComboSound->SetVolume(std::min(1.0, 0.4 + 0.2 * aCombo));
      aComboSound->Play(false, true);
    }
    if (IsUnderwater(mLevel)) PlaySound(SOUND_UNDERWATER_EXPLOSION);
  }

  mBoard->SetCurComboCount(0);
  mBoard->SetCurComboScore(0);
  return true;
}

void CurveMgr::StartExploding(Ball* theBall, bool theElectric, bool theCounted) {
  if (theBall == nullptr || theBall->GetIsExploding()) return;
  if (theCounted) {
    if (mBoard != nullptr) {
      ++mBoard->GetLevelStats()->mNumBallsCleared;
      mBoard->IncNumCleared(1);
    }
    if (mLevel != nullptr) mLevel->BallExploded(theBall->GetColorType());
  }
  const int aPoint = BorlLib::TruncToInt(theBall->GetWayPoint());
  mLastExplodedPoint = aPoint;
  if (theBall->GetSuckPending()) theBall->SetSuckPending(false, false);
  theBall->Explode(mWayPointMgr->InTunnel(aPoint), theElectric);

  const PowerType aPower = theBall->GetPowerOrDestType(true);
  if (aPower == PowerType_None || aPower < 0 || aPower >= kNumPowerTypes) return;
  ++mPowerTriggerCount[aPower];
  if (mBoard != nullptr) mBoard->ActivatePower(theBall);
  mPowerLastTriggerTime[aPower] = mBoard != nullptr ? mBoard->GetStateCount() : 0;
  mPowerActivatedInSet = true;
}

void CurveMgr::UpdateSets() {
  mAnyExploding = false;
  for (auto it = mBallList.begin(); it != mBallList.end();) {
    Ball* b = *it;
    ++it;
    if (b->GetIsExploding()) mAnyExploding = true;
    if (b->GetShouldRemove()) {
      Ball* aNext = b->GetNextBall();
      Ball* aPrev = b->GetPrevBall();
      if (aNext != nullptr && !aNext->GetIsExploding() && aPrev != nullptr && !aPrev->GetShouldRemove() &&
          aNext->GetColorType() == aPrev->GetColorType()) {
        // The part ahead of the gap is pulled back at once: a chain reaction.
        aNext->SetSuckCount(10, true);
        aNext->SetComboCount(b->GetComboCount() + 1, b->GetComboScore());
        if (IsUnderwater(mLevel)) PlaySound(SOUND_UNDERWATER_ROLL);
      }
      if (b == mBallList.front()) {
        mCurSpeed = 0;
        mHoldTimer = std::max(mHoldTimer, 40);
      }
      // The ball behind no longer touches anything across the gap.
      if (aPrev != nullptr) aPrev->SetCollidesWithNext(false);
      DeleteBall(b);
      continue;
    }
    if (b->GetIsExploding()) {
      b->UpdateExplosion();
    } else if (mBoard != nullptr && b->GetColorType() >= 0 && b->GetColorType() < kNumBallColors) {
      ++mBoard->mBallColorMap[b->GetColorType()];
    }
  }
}

void CurveMgr::ReplaceMergingBullet(Ball* theBall) {
  Bullet* aShot = theBall->GetBullet();
  if (aShot == nullptr || aShot->mNearDiscontinuity) return;
  if (Ball* aPush = aShot->GetPushBall(); aPush != nullptr)
    mWayPointMgr->FindFreeWayPoint(aPush, aShot, false, IsLooping(), 0);
  // The merge starts again from where the shot now is.
  aShot->UpdateHitPos();
}

namespace {

// The first ball after theBall with a pull under way; null when none. The walk steps over the list's
// nodes, which is shorter than asking each ball for the next: most balls of a chain are not pulled.
Ball* NextWithSuckCount(Ball* theBall) {
  if (theBall->mList == nullptr) return nullptr;
  const BallList::iterator anEnd = theBall->mList->end();
  for (BallList::iterator it = std::next(theBall->mListItr); it != anEnd; ++it)
    if ((*it)->GetSuckCount() > 0) return *it;
  return nullptr;
}

// theBall, or else the nearest ball behind it, that moves back this update; null when none.
Ball* LastMovingBack(Ball* theBall) {
  if (theBall->GetBackwardsCount() > 0 || theBall->mList == nullptr) return theBall;
  const BallList::iterator aBegin = theBall->mList->begin();
  for (BallList::iterator it = theBall->mListItr; it != aBegin;) {
    --it;
    if ((*it)->GetBackwardsCount() > 0) return *it;
  }
  return nullptr;
}

}  // namespace

void CurveMgr::UpdateSuckingBalls() {
  if (mLevel != nullptr && !mLevel->CanAdvanceBalls()) return;
  const bool aLoop = IsLooping();
  Ball* s = mBallList.empty() ? nullptr : mBallList.front();
  while (s != nullptr) {
    const int k = s->GetSuckCount();
    if (!s->GetSuckBack() && k > 0) {
      UpdateForwardSuckingBalls();
      return;
    }
    if (k <= 0) {
      s = NextWithSuckCount(s);
      continue;
    }

    // The part headed by s moves back: s and every ball touching ahead of it.
    const float aStep = SuckStep(mSpeedScale, k);
    Ball* aPartFront = s;
    for (Ball* b = s; b != nullptr; b = b->GetNextBall(true)) {
      b->SetSuckCount(0, true);
      mWayPointMgr->SetWayPoint(b, b->GetWayPoint() - aStep, aLoop);
      ReplaceMergingBullet(b);
      aPartFront = b;
    }
    Ball* anAfter = aPartFront->GetNextBall();
    s->SetSuckCount(k + 1, true);

    if (mLevel != nullptr && mBoard != nullptr && IsUnderwater(mLevel) && mLevel->mNumInZone != 10 &&
        mBoard->GetGameState() == 1 && mBoard->mUpdateCount % 2 == 0) {
      // The draws in this order, so a seeded run makes the same bubbles.
      const float aRise = BorlLib::FloatRange(-1.5f, -0.75f);
      const float aSway = BorlLib::FloatRange(0.05f, 0.2f);
      const int aSwayTime = BorlLib::TruncToInt(BorlLib::FloatRange(15, 25));
      const int anOffset = BorlLib::SafeRand() % 20 - 10;
      Bubble* aBubble = new Bubble();
      aBubble->Init(0, aRise, aSway, aSwayTime);
      aBubble->SetAlphaFade(2);
      aBubble->SetX(s->GetX() + float(anOffset));
      aBubble->SetY(s->GetY());
      if (Gun* aGun = mBoard->GetGun(); aGun != nullptr) {
        aGun->AddBubble(aBubble);
      } else {
        delete aBubble;
      }
    }

    // The partner behind: past exploding balls when the one behind is of s's colour and exploding.
    Ball* p = s->GetPrevBall();
    if (p != nullptr && p->GetColorType() == s->GetColorType() && p->GetIsExploding()) {
      while (p != nullptr && p->GetIsExploding()) p = p->GetPrevBall();
    }
    if (p == nullptr || p->GetColorType() != s->GetColorType()) {
      s->SetSuckCount(0, true);
    } else {
      const float aTarget = s->GetWayPoint() - float(s->GetRadius()) - float(p->GetRadius());
      if (p->GetWayPoint() > aTarget) {
        mWayPointMgr->SetWayPoint(p, aTarget, aLoop);
        if (mBoard != nullptr) mBoard->PlayBallClick(SOUND_BALLCLICK1);
        p->SetCollidesWithNext(true);
        s->SetSuckCount(0, true);
        if (!CheckSet(s) || s->GetSuckFromCompacting()) s->SetComboCount(0, 0);
        // The front part bounces back after every join, faster for deeper combos.
        if (aPartFront->GetBackwardsCount() == 0) {
          aPartFront->SetBackwardsCount(30);
          aPartFront->SetBackwardsSpeed(std::max(0.5f, 1.5f * float(s->GetComboCount())));
        }
        ClearPendingSucks(aPartFront);
      }
    }
    s = anAfter;
  }
}

void CurveMgr::UpdateForwardSuckingBalls() {
  const bool aLoop = IsLooping();
  Ball* q = mBallList.empty() ? nullptr : mBallList.back();
  while (q != nullptr) {
    const int k = q->GetSuckCount();
    if (k <= 0) {
      q = q->GetPrevBall();
      continue;
    }

    // The part headed by q moves ahead: q and every ball touching behind it.
    const float aStep = SuckStep(mSpeedScale, k);
    const float aWasAt = q->GetWayPoint();
    Ball* aRearEnd = q;
    for (Ball* b = q; b != nullptr; b = b->GetPrevBall(true)) {
      b->SetSuckCount(0, false);
      mWayPointMgr->SetWayPoint(b, b->GetWayPoint() + aStep, aLoop);
      ReplaceMergingBullet(b);
      aRearEnd = b;
    }
    q->SetSuckCount(k + 1, false);

    Ball* n = q->GetNextBall();
    // A ball that made no headway (it wrapped past the curve's end or stands at it) would be examined
    // again for ever: its pull stops.
    const bool isStuck = aStep > 0 && q->GetWayPoint() <= aWasAt;
    if (n == nullptr || isStuck) {
      q->SetSuckCount(0, true);
    } else {
      const float aTarget = q->GetWayPoint() + float(q->GetRadius()) + float(n->GetRadius());
      if (n->GetWayPoint() < aTarget) {
        mWayPointMgr->SetWayPoint(n, aTarget, aLoop);
        if (mBoard != nullptr) mBoard->PlayBallClick(SOUND_BALLCLICK1);
        n->SetCollidesWithPrev(true);
        q->SetSuckCount(0, true);
        if (!CheckSet(q)) q->SetComboCount(0, 0);
        ClearPendingSucks(aRearEnd);
      }
    }
    q = aRearEnd;
  }
}

void CurveMgr::ClearPendingSucks(Ball* theBall) {
  bool hasCrossedGap = false;
  for (Ball* b = theBall; b != nullptr;) {
    if (hasCrossedGap && b->GetSuckCount() != 0) break;
    if (b->GetSuckPending()) {
      b->SetSuckPending(false, false);
      if (mBoard != nullptr) mBoard->ResetInARowBonus();
      b->SetGapBonus(0, 0);
    }
    Ball* p = b->GetPrevBall();
    if (p != nullptr && !p->GetCollidesWithNext()) hasCrossedGap = true;
    b = p;
  }
}

void CurveMgr::AdvanceBackwardBalls() {
  if (mLevel != nullptr && !mLevel->CanAdvanceBalls()) return;
  mMovingBackwards = false;
  if (mBallList.empty()) return;
  const bool aLoop = IsLooping();
  if (mReverseTimer != 0) {
    mBallList.back()->SetBackwardsSpeed(mSpeedScale);
    mBallList.back()->SetBackwardsCount(1);
  }

  float v = 0;
  bool isMoving = false;
  for (Ball* b = mBallList.back(); b != nullptr;) {
    // Until a ball moves back, the walk only looks for one that does.
    if (!isMoving && (b = LastMovingBack(b)) == nullptr) break;
    if (b->GetBackwardsCount() > 0) {
      v = b->GetBackwardsSpeed();
      mWayPointMgr->SetWayPoint(b, b->GetWayPoint() - v, aLoop);
      b->SetBackwardsCount(b->GetBackwardsCount() - 1);
      isMoving = true;
    }
    Ball* p = b->GetPrevBall();
    if (p == nullptr) break;
    if (isMoving) {
      if (p->GetCollidesWithNext()) {
        mWayPointMgr->SetWayPoint(p, p->GetWayPoint() - v, aLoop);
      } else {
        const float aTarget = b->GetWayPoint() - float(b->GetRadius()) - float(p->GetRadius());
        if (p->GetWayPoint() > aTarget) {
          p->SetCollidesWithNext(true);
          if (mBoard != nullptr) mBoard->PlayBallClick(SOUND_BALLCLICK1);
          v = p->GetWayPoint() - aTarget;
          p->SetWayPoint(aTarget, mWayPointMgr->InTunnel(BorlLib::TruncToInt(aTarget)));
        } else {
          isMoving = false;
        }
      }
    }
    b = p;
  }
  if (isMoving) {
    mMovingBackwards = true;
    mHoldTimer = std::max(mHoldTimer, 20);
  }
}

}  // namespace Fayn
