// The heads-up progress bar's update: its fill, the slide and pulse of its pieces, the full-bar event, the
// target that follows the score or the boss's health, the late colour nuke and the challenge clock.
#include "Corvane/LevelRuntime/Level.h"

#include "Corvane/App/AdvModeVars.h"
#include "Corvane/App/GameApp.h"
#include "Corvane/App/UserProfile.h"
#include "Corvane/Board/Board.h"
#include "Corvane/Bosses/Boss.h"
#include "Corvane/Chains/CurveDesc.h"
#include "Corvane/Chains/CurveMgr.h"
#include "Corvane/LevelRuntime/DDS.h"
#include "Corvane/Levels/LevelMgr.h"
#include "Corvane/Resources/ResourceTable.h"

#include "FaynAppFramework/Images/Image.h"

#include <algorithm>
#include <cstdint>

namespace Fayn {

namespace {

// Runs the progress bar from UpdateUI: the fill moves a step, the state machine in
// UpdateBarAnimation moves the pieces, and then a new target is worked out from the score or the
// boss's health. The fill therefore chases the target left by the update before. When the fill and
// the score have both arrived, StartBarFull enters state 4, and the animation runs on from there
// to state 14. In a challenge the score sets no target, and the same update advances the session
// clock instead.
constexpr int kProgressBarSteps = 295;
// The slide limits of the bar's three pieces, in the low-resolution layout.
constexpr float kSlider1In = 231;
constexpr float kSlider1Out = 251;
constexpr float kSlider2In = 510;
constexpr float kSlider2Out = 530;
constexpr float kSlider3In = 505;
constexpr float kSlider3Out = 541;
constexpr float kBallGrown = 1.2f;
constexpr float kBallScaleStep = 0.05f;
constexpr float kFlashStep = 18;
// Board states after the colour-nuke mark at which the late chains get bombs and speed up.
constexpr int kColorNukeDelay = 3000;
// The challenge clock's last stretch, counted down in whole hundreds of updates.
constexpr int kCountdownFrames = 1100;

}  // namespace

// The fill and the pieces move even without a board; everything after the null test reads the
// board, and the helpers called from there rely on that test.
void Level::UpdateUI() {
  const bool isChallenge = mBoard != nullptr && mBoard->GauntletMode();
  if (mBarState > 1 && !isChallenge && mBarValue < mBarTarget) ++mBarValue;
  UpdateBarAnimation(isChallenge);

  if (mBarValue != mBarTarget) {
    // Without the image, or with no columns, there is no cel to step to.
    const Image* aBall = GetImageById(IMAGE_GUI_GOLD_BALL_ID);
    // The remainder wraps the roll: with 10 columns, cel 9 is followed by cel 0. The ball turns as
    // long as the fill and the target differ.
    mGoldBallCel = aBall != nullptr && aBall->mColumns > 0 ? (mGoldBallCel + 1) % aBall->mColumns : 0;
  }

  if (mBoard == nullptr) return;
  // The fill itself must stand at 295, so a score that jumps past the target still waits for the
  // bar to catch up. mVimuAchieved keeps the event from starting again once it is set.
  if (!mVimuAchieved && !isChallenge && ShouldUpdateVimuBar() && mNumCurves > 0 &&
      mBarValue == kProgressBarSteps && mBoard->mScore >= mBoard->mBarTargetScore && mBoss == nullptr)
    StartBarFull();

  // A range of zero or less is passed over, since it is the divisor below. Starting at 1000 with a
  // target of 2000 and a score of 1500, the range is 1000 and 500 are left: 500 * 295 / 1000 is
  // 147, so the bar aims at 148. The 64-bit type keeps the product from overflowing.
  const int64_t aRange = int64_t(mBoard->mBarTargetScore) - mBoard->GetLevelBeginScore();
  if (aRange > 0) {
    int64_t aLeft = int64_t(mBoard->mBarTargetScore) - mBoard->mScore;
    if (aLeft < 0) {
      // Points beyond the target would push the bar past 295, so the remainder is held at 0.
      aLeft = 0;
      UpdateColorNuke();
    }
    if (mBoss == nullptr && !isChallenge)
      mBarTarget = int32_t(kProgressBarSteps - aLeft * kProgressBarSteps / aRange);
  }
  // Health runs from 100 to 0 and the target follows it from 295 to 0: at 50 the sum is 147.5, cut
  // to 147. This overrides a target taken from the score.
  if (mBoss != nullptr) mBarTarget = int(295.0f + (mBoss->GetHP() / -100.0f + 1.0f) * -295.0f);

  if (isChallenge && !DoingInitialPathHilite()) UpdateChallengeClock();
  // 255 falls below zero after 99 updates, just before the next whole hundred can light it again.
  if (mCountdownFlash > 0) mCountdownFlash -= 2.6f;
}

// One state is handled per update. States 0 to 3 bring the bar in, 4 to 7 open it when full, 8 to
// 11 shake two pieces, 12 and 13 flash, and 14 rests or, in a challenge, drains. States without a
// case, such as 3 and -1, hold everything still. Each state relies on speeds set by the one before
// or by whoever started the run.
void Level::UpdateBarAnimation(bool isChallenge) {
  switch (mBarState) {
    case 0:
      mSlider1X += mSlider1VX;
      // From Reset's 231 at 0.5 an update, the piece needs 40 updates to reach 251.
      if (mSlider1X >= kSlider1Out) {
        mSlider1X = kSlider1Out;
        mBarState = 1;
        mSlider1VX = 0;
      }
      break;
    case 1:
      mGoldBallOffset += 0.75f;
      mGoldBallScale += kBallScaleStep;
      if (mGoldBallScale >= kBallGrown) {
        mGoldBallScale = kBallGrown;
        mBarState = 2;
      }
      break;
    case 2:
      mGoldBallScale -= kBallScaleStep;
      if (mGoldBallScale <= 1) mGoldBallScale = 1;
      if (mSlider1VX == 0 && mGoldBallScale <= 1) mBarState = 3;
      break;
    case 4:
      mSlider2X += mSlider2VX;
      if (mSlider2X <= kSlider2In) {
        mSlider2X = kSlider2In;
        mSlider2VX = -mSlider2VX;
        mBarState = 5;
        mSlider3VX = -2.5f;
      }
      break;
    case 5:
      mSlider3X += mSlider3VX;
      // From 541 at -2.5 the piece passes 505 on the 15th update and is set back on it. The
      // reversed speed then carries it out again through states 6 and 7.
      if (mSlider3X <= kSlider3In) {
        mSlider3X = kSlider3In;
        mSlider3VX = -mSlider3VX;
        mBarState = 6;
      }
      break;
    case 6:
      mSlider3X += mSlider3VX;
      mGoldBallOffset += 2.5f;
      mGoldBallScale += kBallScaleStep;
      if (mGoldBallScale >= kBallGrown) {
        mGoldBallScale = kBallGrown;
        mBarState = 7;
      }
      break;
    case 7:
      mSlider3X += mSlider3VX;
      mGoldBallScale = std::max(1.0f, mGoldBallScale - kBallScaleStep);
      mGoldBallOffset += 0.75f;
      if (mSlider3X >= kSlider3Out) {
        mSlider3X = kSlider3Out;
        mSlider3VX = 0;
        mBarState = 8;
        mSlider2VX = 2;
        mSlider1VX = -2;
        if (mApp != nullptr) mApp->PlaySample(SOUND_BAR_FULL, 5);
      }
      break;
    case 8:
    case 9:
    case 10:
    // A piece that arrives first is put back on its limit and counts as a hit again in the next
    // update, so the state changes once both are there. Each trip is 20 units at speed 2, or 10
    // updates. The four states make two round trips, which leaves the pieces at 251 and 510 where
    // they began.
    case 11: {
      mSlider2X += mSlider2VX;
      mSlider1X += mSlider1VX;
      int aHits = 0;
      if (mSlider2VX > 0 && mSlider2X >= kSlider2Out) {
        mSlider2X = kSlider2Out;
        ++aHits;
      } else if (mSlider2VX < 0 && mSlider2X <= kSlider2In) {
        mSlider2X = kSlider2In;
        ++aHits;
      }
      if (mSlider1VX < 0 && mSlider1X <= kSlider1In) {
        mSlider1X = kSlider1In;
        ++aHits;
      } else if (mSlider1VX > 0 && mSlider1X >= kSlider1Out) {
        mSlider1X = kSlider1Out;
        ++aHits;
      }
      if (aHits == 2) {
        ++mBarState;
        mSlider1VX = -mSlider1VX;
        mSlider2VX = -mSlider2VX;
      }
      break;
    }
    case 12:
      // At 18 a step the flash takes 15 updates to reach 255 and 15 more to fade.
      mBarFlashAlpha += kFlashStep;
      if (mBarFlashAlpha >= 255) {
        mBarFlashAlpha = 255;
        mBarState = 13;
      }
      break;
    case 13:
      mBarFlashAlpha -= kFlashStep;
      if (mBarFlashAlpha <= 0) {
        mBarFlashAlpha = 0;
        mBarState = 14;
        mBarFlashDoneTick = mUpdateCount;
      }
      break;
    case 14:
      if (!isChallenge) break;
      mBarValue -= 2;
      if (mBarValue <= 0) {
        // Reset also sets mBarState to -1, which ends the drain.
        Reset(true);
        mBarValue = 0;
      }
      break;
    default:
      break;
  }
}

// Needs a board. An endless board gets the animation and the sound but not the latch, the message
// to the curves or the count in the profile.
void Level::StartBarFull() {
  mBarState = 4;
  mSlider2VX = -2.5f;
  if (!mBoard->IsEndless()) {
    mVimuAchieved = true;
    for (int i = 0; i < mNumCurves && i < kMaxCurves; ++i) {
      if (mCurveMgr[i] == nullptr) continue;
      mCurveMgr[i]->VimuAchieved(true);
      if (!mBoard->DestroyAll()) mCurveMgr[i]->DetonateBalls(-1, false, false);
    }
    UserProfile* aProfile = mApp != nullptr ? mApp->mProfile : nullptr;
    if (aProfile != nullptr) ++aProfile->GetAdvModeVars()->mBarFullCount;
    mBoard->mBallsAtBarFull = GetTotalBallsOnLevel();
  }
  if (!mBoard->DestroyAll() && mApp != nullptr) mApp->PlaySample(SOUND_EXPLODE, 5);
}

// A start count of 0 means no mark yet. The mark is set when two colours or fewer are left; with a
// mark at 1200 the change comes at state count 4200. The equality test makes it a single event
// rather than one repeated in every later update.
void Level::UpdateColorNuke() {
  if (mBoard->mFewColorsStartCount == 0) {
    if (mBoard->GetNumBallColors() <= 2) mBoard->mFewColorsStartCount = mBoard->GetStateCount();
    return;
  }
  if (int64_t(mBoard->GetStateCount()) - mBoard->mFewColorsStartCount != kColorNukeDelay) return;
  for (int i = 0; i < mNumCurves && i < kMaxCurves; ++i) {
    if (mCurveMgr[i] == nullptr) continue;
    CurveDesc* aDesc = mCurveMgr[i]->mCurveDesc;
    aDesc->mPowerFreq[PowerType_Bomb] = 500;
    aDesc->mPowerFreq[PowerType_Slow] = 0;
    aDesc->mPowerFreq[PowerType_Accuracy] = 0;
    aDesc->mPowerFreq[PowerType_Reverse] = 0;
    aDesc->mAcceleration = 0.0003f;
  }
}

// Needs a board, which the caller's challenge test guarantees. Without a level manager the length
// is 0 and the session counts as over.
void Level::UpdateChallengeClock() {
  const LevelMgr* aMgr = mApp != nullptr ? mApp->GetLevelMgr() : nullptr;
  const int aLength = aMgr != nullptr ? aMgr->mGauntletSessionLength : 0;
  if (mGauntletTime < aLength) {
    ++mGauntletTime;
    const int aLeft = aLength - mGauntletTime;
    // For a session of 6000 updates the sound plays first at 4900, with 1100 left, and last at
    // 6000.
    if (mGauntletTime % 100 == 0 && aLeft <= kCountdownFrames && mApp != nullptr)
      mApp->PlaySample(SOUND_CHALLENGE_COUNTDOWN, 5);
    if (gDDS != nullptr && gDDS->SetGauntletTime(mGauntletTime)) UpdateChallengeModeDifficulty();
    if (aLeft <= kCountdownFrames && aLeft % 100 == 0) mCountdownFlash = 255;
  }
  // This stands outside the test above, so it is tried in every update after time has run out
  // until the last shots and chains settle. CanFireBall refuses new shots from the same moment.
  if (mGauntletTime >= aLength && CurvesAtRest()) mBoard->EndGauntletMode(true);
}

}  // namespace Fayn
