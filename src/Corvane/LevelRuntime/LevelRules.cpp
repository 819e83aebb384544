// The small rules and queries the board, the curves, the frog and the bosses ask of a level.
#include "Corvane/LevelRuntime/Level.h"

#include "BorlLib/SafeRand.h"
#include "Corvane/App/GameApp.h"
#include "Corvane/App/UserProfile.h"
#include "Corvane/Board/Board.h"
#include "Corvane/Bosses/Boss.h"
#include "Corvane/Chains/CurveDesc.h"
#include "Corvane/Chains/CurveMgr.h"
#include "Corvane/Chains/Gun.h"
#include "Corvane/Chains/HoleMgr.h"
#include "Corvane/LevelRuntime/DDS.h"
#include "Corvane/Levels/LevelMgr.h"
#include "Corvane/Resources/ResourceTable.h"

#include "FaynAppFramework/Foundation/Rect.h"
#include "FaynAppFramework/Images/Image.h"
#include "FaynAppFramework/Widgets/ButtonWidget.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace Fayn {

// Answers questions about the level and applies small changes to it, mostly by walking the curve
// slots up to the smaller of mNumCurves and kMaxCurves and passing over empty ones. A level
// without curves therefore has no balls, is at rest and can be compacted. Several methods only set
// state that the play update acts on later, such as the speed-up timer and gAddBalls. Challenge
// difficulty flows from gDDS into the curve descriptions, and a successful fruit roll ends in
// ForceTreasure, which writes the chosen point to the board.
bool gForceTreasure = false;

namespace {
// A hole's skull square is this wide, less a margin on every side, when holes are tested for overlap.
constexpr int kHoleSize = 96;
constexpr int kHoleMargin = 4;
}  // namespace

void Level::AddTorch(int x, int y, int theWidth, int theHeight) {
  Torch aTorch;
  aTorch.mX = x;
  aTorch.mY = y;
  aTorch.mWidth = theWidth;
  aTorch.mHeight = theHeight;
  mTorches.push_back(aTorch);
}

// This adds up the numbers in the curve descriptions, not the balls present, which
// GetTotalBallsOnLevel counts.
int Level::GetMaxBallsForLevel() const {
  int aTotal = 0;
  for (int i = 0; i < mNumCurves && i < kMaxCurves; ++i) {
    if (mCurveMgr[i] != nullptr) aTotal += mCurveMgr[i]->mCurveDesc->mNumBalls;
  }
  return aTotal;
}

int Level::GetOwningCurve(const Ball* theBall) const {
  for (int i = 0; i < mNumCurves && i < kMaxCurves; ++i) {
    if (mCurveMgr[i] != nullptr && mCurveMgr[i]->HasBall(theBall)) return i;
  }
  return -1;
}

// Flying shots and a gun still firing count as movement, because either can yet disturb a chain.
// UpdateChallengeClock waits for this before it ends the session.
bool Level::CurvesAtRest() const {
  if (mBoard != nullptr) {
    if (mBoard->HasFiredBullets()) return false;
    if (mBoard->GetGun() != nullptr && mBoard->GetGun()->IsFiring()) return false;
  }
  for (int i = 0; i < mNumCurves && i < kMaxCurves; ++i) {
    if (mCurveMgr[i] != nullptr && !mCurveMgr[i]->AtRest()) return false;
  }
  return true;
}

void Level::FadeInkSpots() {
  for (int i = 0; i < mNumCurves && i < kMaxCurves; ++i) {
    if (mCurveMgr[i] != nullptr) mCurveMgr[i]->QuicklyFadeInkSpots();
  }
}

// Call this when gDDS reports a change, as the clock and the multiplier do; StartLevel makes the
// same copy for a new challenge.
void Level::UpdateChallengeModeDifficulty() {
  if (gDDS == nullptr) return;
  for (int i = 0; i < mNumCurves && i < kMaxCurves; ++i) {
    if (mCurveMgr[i] != nullptr) mCurveMgr[i]->mCurveDesc->mNumColors = gDDS->GetNumGauntletBalls(i);
  }
}

void Level::MultiplierActivated() {
  LevelMgr* aMgr = mApp != nullptr ? mApp->GetLevelMgr() : nullptr;
  if (aMgr == nullptr) return;
  // The threshold grows up to a ceiling: 10 with an increment of 5 and a maximum of 12 becomes 12.
  mMultThreshold = std::min(mMultThreshold + aMgr->mNumForMultInc, aMgr->mMaxNumForMult);
  const int aDuration = aMgr->mMultiplierDuration;
  if (mMultTimer == 0) {
    mMultTimer = mMultDuration = aDuration;
  } else {
    // A second multiplier extends the first. With 300 updates left and a duration of 500, both
    // values become 800, so the time left is again the whole of the duration.
    mMultTimer += aDuration;
    mMultDuration = mMultTimer;
  }
  if (gDDS != nullptr && gDDS->AddMultiplierTime(aMgr->mMultTimeAdd)) UpdateChallengeModeDifficulty();
}

// The roll comes before the search, so a lucky roll still yields nothing when no chain has come
// far enough.
bool Level::CheckFruitActivation(int theCurve) {
  if (mBoard == nullptr || mBoard->mPlayHeld) return false;
  // A curve the level lacks has no fruit to offer.
  if (theCurve < -1 || theCurve >= std::min(mNumCurves, kMaxCurves)) return false;
  const LevelMgr* aMgr = mApp != nullptr ? mApp->GetLevelMgr() : nullptr;
  const int aFreq = mBoard->GauntletMode() ? (aMgr != nullptr ? aMgr->mChallengeTFreq : 0) : mTreasureFreq;
  // Forcing skips the test for a fruit already present and the roll, but the distance rule below
  // still holds.
  if (!gForceTreasure) {
    if (mBoard->mTreasurePoint != nullptr) return false;
    // Without a positive frequency no roll can succeed.
    if (aFreq <= 0 || BorlLib::SafeRand() % aFreq != 0) return false;
  }
  // -1 asks for every curve; any other index limits the search to that curve.
  const int aFirst = theCurve == -1 ? 0 : theCurve;
  const int aLast = theCurve == -1 ? std::min(mNumCurves, kMaxCurves) - 1 : theCurve;
  std::vector<int> aCandidates;
  for (int c = aFirst; c <= aLast; ++c) {
    if (mCurveMgr[c] == nullptr) continue;
    const int aReached = mCurveMgr[c]->GetFarthestBallPercent(true);
    for (size_t i = 0; i < mTreasurePoints.size(); ++i) {
      const int aDist = mTreasurePoints[i].mDist[c];
      // A distance of 40 is met by a chain that has reached 55, and 0 is never met. With all
      // curves searched, a point that qualifies on two of them is listed twice and is twice as
      // likely to be drawn as a point listed once.
      if (aDist > 0 && aDist <= aReached) aCandidates.push_back(int(i));
    }
  }
  if (aCandidates.empty()) return false;
  ForceTreasure(aCandidates[size_t(BorlLib::SafeRand() % aCandidates.size())]);
  return true;
}

// Balls are released only if a trail was really cut short, so a call without one leaves gAddBalls
// alone. The release does not wait for the play update or its mPlayHeld test.
void Level::SkipInitialPathHilite() {
  bool isCleared = false;
  for (int i = 0; i < mNumCurves && i < kMaxCurves; ++i) {
    CurveMgr* aCurve = mCurveMgr[i];
    if (aCurve == nullptr || (aCurve->mPathSparkles.empty() && !aCurve->mPathHilite)) continue;
    aCurve->mPathSparkles.clear();
    aCurve->mPathHilite = false;
    isCleared = true;
  }
  if (isCleared) gAddBalls = true;
}

// This looks at the flag alone, not at sparkles still on the path.
bool Level::DoingInitialPathHilite() {
  for (int i = 0; i < mNumCurves && i < kMaxCurves; ++i) {
    if (mCurveMgr[i] != nullptr && mCurveMgr[i]->mPathHilite) return true;
  }
  return false;
}

// The new boss takes over the old one's place and health, or 0, 0 and 100 if there was none. The
// old boss is not deleted here: ReInit deletes mPrimaryBoss and mSecondaryBoss when it replaces
// them.
void Level::SwitchToSecondaryBoss() {
  // A level without a second boss keeps fighting the one it has.
  if (mSecondaryBoss == nullptr) return;
  const int x = mBoss != nullptr ? mBoss->GetX() : 0;
  const int y = mBoss != nullptr ? mBoss->GetY() : 0;
  const float aHealth = mBoss != nullptr ? mBoss->GetHP() : 100.0f;
  mBoss = mSecondaryBoss;
  mBoss->SetHP(aHealth);
  mBoss->SetXY(float(x), float(y));
}

void Level::SetupMenuButtonImages(ButtonWidget* theButton) {
  Image* anImage = GetImageById(IMAGE_GUI_MENU_BUTTON_ID);
  if (theButton == nullptr || anImage == nullptr) return;
  theButton->mButtonImage = anImage;
  theButton->mNormalRect = anImage->GetCelRect(0);
  theButton->mOverImage = anImage;
  theButton->mOverRect = anImage->GetCelRect(1);
}

bool Level::CanCompactCurves() {
  for (int i = 0; i < mNumCurves && i < kMaxCurves; ++i) {
    if (mCurveMgr[i] != nullptr && !mCurveMgr[i]->CanCompact()) return false;
  }
  return true;
}

// All curves are asked before one is touched, so either every chain is compacted or none is.
bool Level::CompactCurves() {
  if (!CanCompactCurves()) return false;
  for (int i = 0; i < mNumCurves && i < kMaxCurves; ++i) {
    if (mCurveMgr[i] != nullptr) mCurveMgr[i]->CompactCurve(true);
  }
  return true;
}

// A hidden hole shares its skull with the visible holes it overlaps: it is given their indices, because
// the hole manager opens a hole's links with it and only visible skulls are drawn.
void Level::SetupHiddenHoles() {
  if (mHoleMgr == nullptr || mHoleMgr->GetNumHoles() < 2) return;
  auto aSquare = [](const HoleInfo& theHole) {
    // The tested square is 88 wide, 96 less 4 on each side. Two holes in one row overlap when 80
    // apart but not when 100 apart.
    return TRect<int>(theHole.mX + kHoleMargin, theHole.mY + kHoleMargin, kHoleSize - 2 * kHoleMargin,
                      kHoleSize - 2 * kHoleMargin);
  };
  for (int i = 0; i < mHoleMgr->GetNumHoles(); ++i) {
    HoleInfo* aHidden = mHoleMgr->GetHole(i);
    if (aHidden->mVisible) continue;
    // Old links go first, so a repeated call does not add duplicates.
    aHidden->mLinks.clear();
    for (int j = 0; j < mHoleMgr->GetNumHoles(); ++j) {
      const HoleInfo* aHole = mHoleMgr->GetHole(j);
      if (aHole->mVisible && aSquare(*aHole).Intersects(aSquare(*aHidden))) aHidden->mLinks.push_back(j);
    }
  }
}

// UpdatePlaying sets mExtraSpeed back to -1 in the update that finds the timer at 1, after the
// curves have moved. With theFrames at 3 the speed lasts three updates; a count below 1 never
// meets that test.
void Level::TemporarilySpeedUpCurves(float theSpeed, int theFrames) {
  mSpeedUpTimer = theFrames;
  for (int i = 0; i < mNumCurves && i < kMaxCurves; ++i) {
    if (mCurveMgr[i] != nullptr) mCurveMgr[i]->mExtraSpeed = theSpeed;
  }
}

// The guided first level comes before the boss's wish, and -1 means neither has one.
int Level::GetFrogReloadType() {
  const UserProfile* aProfile = mApp != nullptr ? mApp->mProfile : nullptr;
  const bool isChallenge = mBoard != nullptr && mBoard->GauntletMode();
  if (aProfile != nullptr && !aProfile->HasSeenHint(1) && !isChallenge && mNumInZone == 1 && mZone == 1)
    return 2;
  return mBoss != nullptr ? mBoss->GetFrogReloadType() : -1;
}

bool Level::CanRotateFrog() {
  if (mEndSequence != 2) return true;
  // Without a boss there is no health to keep the frog turning.
  return (mFinalBossState == 13 || mFinalBossState == -1) && mBoss != nullptr && mBoss->GetHP() > 0;
}

}  // namespace Fayn
