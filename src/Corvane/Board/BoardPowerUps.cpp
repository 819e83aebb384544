// The frog's power-ups and afflictions on the board: what a power ball does when it goes off, the
// accuracy mode, the hallucination, the score multiplier's bookkeeping and text, and the suck mode's
// clean-up of a board that can no longer make matches.
#include "Corvane/Board/Board.h"
#include "Corvane/Board/BoardSupport.h"

#include "BorlLib/MathUtils.h"
#include "BorlLib/SoundPlayer.h"
#include "Corvane/App/BetaStats.h"
#include "Corvane/App/GameApp.h"
#include "Corvane/Effects/ProxBombManager.h"
#include "Corvane/App/UserProfile.h"
#include "Corvane/Board/BoardGlobals.h"
#include "Corvane/Chains/Ball.h"
#include "Corvane/Chains/CurveMgr.h"
#include "Corvane/Chains/Gun.h"
#include "Corvane/Effects/MultiplierBallEffect.h"
#include "Corvane/LevelRuntime/GameHelpers.h"
#include "Corvane/LevelRuntime/Level.h"
#include "Corvane/LevelRuntime/LevelRecords.h"
#include "Corvane/Levels/LevelMgr.h"
#include "Corvane/Resources/ResourceTable.h"

#include <algorithm>
#include <iterator>

namespace Fayn {

namespace {

// The level file's tuning, or its defaults when no level file is loaded.
const LevelMgr& LevelTuning(const Board* theBoard) {
  // Built once, on the first call, and kept until the program ends, so the reference handed out
  // stays valid.
  static const LevelMgr kDefaults;
  const LevelMgr* aMgr = LevelMgrOf(theBoard);
  return aMgr != nullptr ? *aMgr : kDefaults;
}

// Accuracy waits while one of these frog modes runs.
bool FrogHoldsAccuracy(const Gun& theGun) {
  // A laser frog with no shots left no longer counts, whereas the cannon type counts whatever its
  // mode says.
  return (theGun.GetType() == FrogType_Laser && theGun.GetLazerCount() > 0) || theGun.LightningMode() ||
         theGun.CannonMode() || theGun.GetType() == FrogType_Cannon;
}

}  // namespace

// Fires the power a ball carries. The overload below does the sound, text and frog mode, then each
// curve is told of the ball. The rest of the method is the multiplier's own work, which needs the
// ball for its effect.
void Board::ActivatePower(Ball* theBall) {
  if (theBall == nullptr) return;
  mActivatedPowerBalls.push_back(theBall);
  const PowerType aType = theBall->GetPowerOrDestType(true);
  ActivatePower(aType, theBall->GetColorType(), BorlLib::TruncToInt(theBall->GetX()),
                BorlLib::TruncToInt(theBall->GetY()));

  const bool isBossBomb = aType == PowerType_Bomb && mLevel != nullptr && mLevel->mBoss != nullptr;
  // Neither multipliers nor bombs on a boss level are reported to the statistics.
  if (aType != PowerType_Multiplier && !isBossBomb) {
    if (BetaStats* aStats = GetBetaStats()) aStats->ActivatedPowerup(aType);
  }
  if (mLevel != nullptr) {
    for (int i = 0; i < mLevel->mNumCurves && i < Level::kMaxCurves; ++i) {
      if (mLevel->mCurveMgr[i] != nullptr) mLevel->mCurveMgr[i]->ActivatePower(theBall);
    }
  }
  if (aType != PowerType_Multiplier) return;

  if (mApp != nullptr && mApp->mSoundPlayer != nullptr) {
    BorlLib::SoundPlayer* aPlayer = mApp->mSoundPlayer;
    // A loop still fading out from the last multiplier is brought back up; one already playing
    // normally is left alone.
    if (!aPlayer->HasLoopingSound(SOUND_NEW_MULT_LOOP))
      aPlayer->Loop(SOUND_NEW_MULT_LOOP, 1.0f);
    else if (aPlayer->IsFadingOut(SOUND_NEW_MULT_LOOP))
      aPlayer->FadeIn(SOUND_NEW_MULT_LOOP, 0.01f, 1.0f);
  }
  mGauntletTimeLeftAlpha = 255;
  mMultBlink = true;
  // Cancels a text flight that GauntletMultiplierEnded may have set going.
  mMultTextTimer = 0;
  mMultTextDX = 0;
  mMultTextDY = 0;
  mMultTextEndCount = 0;

  const int aPoints = LevelTuning(this).mMultBallPoints;
  // Awarded before mScoreMultiplier goes up, so the multiplier still has its old value during this
  // call.
  if (aPoints > 0) IncScore(aPoints, false, true);

  // MultiplierBallAdded normally made an effect for this ball, and that one is reused. A ball
  // without one gets a new effect here, so the call further down always has a target.
  auto anIt = std::find_if(mMultiplierBallEffects.begin(), mMultiplierBallEffects.end(),
                           [theBall](const MultiplierBallEffect* e) { return e->GetBall() == theBall; });
  MultiplierBallEffect* anEffect = nullptr;
  if (anIt != mMultiplierBallEffects.end()) {
    anEffect = *anIt;
  } else {
    anEffect = new MultiplierBallEffect(theBall, false);
    mMultiplierBallEffects.push_back(anEffect);
  }
  if (mLevel != nullptr) mLevel->MultiplierActivated();

  // Tested before the increment: 10 here means the multiplier is about to become 11.
  if (mScoreMultiplier == 10 && mApp != nullptr) mApp->SetAchievement("score_mult_11x");
  ++mScoreMultiplier;
  anEffect->BallDestroyed(theBall);

  // Formatted after the increment, so the text shows the new value.
  const FaynString aText = StrFormat(LocalizedText(16, L"%dx MULTIPLIER ACTIVE!").c_str(), mScoreMultiplier);
  const int x = mGun != nullptr ? mGun->GetCenterX() : mWidth / 2;
  const int y = mGun != nullptr ? mGun->GetCenterY() : mHeight / 2;
  AddText(aText, x, y, 2.0f, -1);
}

// Works without a ball, for callers that know only the type and place. An x or y of -1 stands for
// the middle of the board.
void Board::ActivatePower(PowerType theType, int theColor, int x, int y) {
  if (x == -1) x = mWidth / 2;
  if (y == -1) y = mHeight / 2;

  const bool isFrogMode =
      theType == PowerType_TriShot || theType == PowerType_Lightning || theType == PowerType_Laser;
  if (isFrogMode && mAccuracyTimer > 300) {
    // The accuracy left waits until the frog's new mode ends; the running guide fades out over 300.
    mHeldAccuracyTimer = mAccuracyTimer;
    DoAccuracy(false);
    mAccuracyTimer = 300;
  }

  const FaynString aText = StrFormat(LocalizedText(17, L"%s!").c_str(), PowerupToStr(theType, true).c_str());
  // Going off during a lightning mode, a power other than lightning ends that mode's effects on
  // the level.
  if (theType != PowerType_Lightning && mGun != nullptr && mGun->LightningMode() && mLevel != nullptr)
    mLevel->DeactivateLightningEffects();

  auto aPlay = [this](int theSound) {
    if (mApp != nullptr) mApp->PlaySample(theSound, 5);
  };
  auto aShowText = [&]() { AddText(aText, x, y - 40, 1.0f, -1, nullptr); };
  const LevelMgr& aTuning = LevelTuning(this);

  switch (theType) {
    case PowerType_Bomb:
      PlayExplosionSound();
      // A treasure still bursting from an earlier hit is collected again.
      if (mTreasurePoint != nullptr &&
          BorlLib::CirclesIntersect(float(mTreasurePoint->mX), float(mTreasurePoint->mY), float(x), float(y),
                                    108.0f)) {
        UserProfile* aProfile = mApp != nullptr ? mApp->mProfile : nullptr;
        // The achievement is asked for once the count has reached 8.
        if (aProfile != nullptr && ++aProfile->mFruitBombed > 7) mApp->SetAchievement("fruit_bomb_8x");
        DoHitTreasure();
      }
      break;
    case PowerType_Slow:
      aPlay(SOUND_SLOWDOWN_BALL);
      aShowText();
      break;
    case PowerType_Accuracy:
      aShowText();
      aPlay(SOUND_ACCURACY_BALL);
      // Set before the call, since DoAccuracy moves this time into the held timer when a frog mode
      // is running.
      mAccuracyTimer = 2000;
      DoAccuracy(true);
      break;
    case PowerType_Reverse:
      aPlay(SOUND_BACKWARDS_BALL);
      aShowText();
      break;
    case PowerType_TriShot:
      aShowText();
      if (mGun != nullptr)
        mGun->SetCannonCount(aTuning.mCannonCount, aTuning.mCannonStack, theColor, -100.0f);
      break;
    case PowerType_Lightning:
      aShowText();
      UpdateGuide(true);
      if (mGun != nullptr) mGun->DoLightningFrog(true);
      break;
    case PowerType_Laser:
      aShowText();
      if (mGun != nullptr) mGun->DoLazerFrog(aTuning.mLaserCount, aTuning.mLaserStack);
      break;
    case PowerType_Multiplier:
      // The overload that takes a ball does the rest of the multiplier's work.
      aPlay(SOUND_MULT_ACTIVATED);
      break;
    default:
      break;
  }
}

// Switches guide and accuracy together. Switching off also zeroes the timer, so a caller that
// wants time left over must set it after this call.
void Board::DoAccuracy(bool on) {
  mGuideDirty[0] = on;
  mGuideDirty[1] = on;
  mGuideOn = on;
  mAccuracyOn = on;
  if (on) {
    if (mGun != nullptr && FrogHoldsAccuracy(*mGun)) {
      // The whole time is put aside and the running timer stops. The fire speed stays as it is, as
      // the frog's mode has priority.
      mHeldAccuracyTimer = mAccuracyTimer;
      mAccuracyTimer = 0;
      return;
    }
    if (mHeldAccuracyTimer > 0) mHeldAccuracyTimer = mAccuracyTimer;
    if (mGun != nullptr) mGun->SetFireSpeed(19.0f);
    return;
  }
  // The mark is cleared while the pointer is still known; afterwards nothing here could find the
  // ball to clear it.
  if (mGuideBall != nullptr) mGuideBall->mIsGuideBall = false;
  mGuideBall = nullptr;
  mAccuracyTimer = 0;
  // Undoes the speed of 19 that accuracy gave the frog.
  if (mLevel != nullptr && mGun != nullptr) mGun->SetFireSpeed(mLevel->mFireSpeed);
}

void Board::SetHallucinateTimer(int theUpdates) {
  // Zero ends the effect at once, even while it runs; negative values are ignored below.
  if (theUpdates == 0) {
    mHallucinateTimer = 0;
    return;
  }
  // A running hallucination is neither restarted nor extended.
  if (theUpdates < 0 || mHallucinateTimer > 0) return;
  if (mGun != nullptr) {
    BorlLib::BonusText& aText = mGun->mHallucinationText;
    aText = BorlLib::BonusText(LocalizedText(98, L"Dazed!"), FONT_BONUS_TEXT,
                               float(ScaleNum(mGun->GetCenterX() - 30)),
                               float(ScaleNum(mGun->GetCenterY() - 70)), 0.0f, 0);
    aText.SetAlphaDecRate(0);
  }
  if (mApp != nullptr) mApp->PlaySample(SOUND_MINDWARP1, 5);
  mHallucinateTimer = theUpdates;
}

void Board::MultiplierBallAdded(Ball* theBall) {
  if (theBall == nullptr) return;
  mMultiplierBalls.push_back(theBall);
  // ActivatePower later finds this effect by its ball.
  mMultiplierBallEffects.push_back(new MultiplierBallEffect(theBall, true));
}

void Board::GauntletMultiplierEnded() {
  ++mNumMultipliersEnded;
  if (mApp != nullptr && mApp->mSoundPlayer != nullptr &&
      mApp->mSoundPlayer->HasLoopingSound(SOUND_NEW_MULT_LOOP))
    mApp->mSoundPlayer->FadeOut(SOUND_NEW_MULT_LOOP, 0.01f);

  // The text waits 75 updates when the game is in state 2 or the gauntlet's end delay is running,
  // otherwise 1.
  const int aDelay = mGameState == 2 || mGauntletEndDelay > 0 ? 75 : 1;
  mMultBlink = true;
  mMultTextTimer = aDelay;
  // The text flies in 35 steps from the frog to the score at the top right.
  mMultTextX = ScaleNum(mGun != nullptr ? mGun->GetCenterX() : 0);
  mMultTextY = ScaleNum(mGun != nullptr ? mGun->GetCenterY() : 0);
  // The flight ends after the wait plus 35 steps: at state count 1000 with a wait of 75, that is
  // 1110.
  mMultTextEndCount = mStateCount + aDelay + 35;
  const int aScoreX = mApp != nullptr ? mApp->DownScaleNum(740, 0) : 740;
  // Each step covers a 35th of the way. From x 320 to 740 that is 12 a step; from y 350 up to 0 it
  // is -10.
  mMultTextDX = float((aScoreX - mMultTextX) / 35);
  mMultTextDY = float(-mMultTextY / 35);
}

void Board::SetSuckMode(bool on) {
  gSuckMode = on;
  // Switching off changes the flag alone. Switching on also takes the frog's loaded balls and its
  // cannon shots, so nothing loaded earlier carries over into the mode.
  if (!on || mGun == nullptr) return;
  mGun->EmptyBullets(true);
  mGun->SetCannonCount(0, false, -1, -100.0f);
}

void Board::UpdateSuckMode() {
  if (!gSuckMode || mEndless) return;
  // The countdown starts once the vimu score is reached and no color has three balls left. Counts
  // of 2, 2 and 1 start it, a single 3 prevents it. Reset puts it back to 0.
  if (mSuckModeStarted == 0 && mLevel != nullptr && mLevel->mVimuAchieved &&
      std::none_of(std::begin(mBallColorMap), std::end(mBallColorMap), [](int32_t n) { return n > 2; }))
    mSuckModeStarted = 1;
  // The counter goes on rising afterwards; only 50 itself clears the board.
  if (mSuckModeStarted > 0 && ++mSuckModeStarted == 50) DestroyAllBalls();
}

void Board::DestroyAllBalls() {
  if (mApp != nullptr) mApp->PlaySample(SOUND_EXPLODE, 5);
  if (mLevel == nullptr) return;
  // Each curve blows up its own balls; the sound above is played once for all of them.
  for (int i = 0; i < mLevel->mNumCurves && i < Level::kMaxCurves; ++i) {
    if (mLevel->mCurveMgr[i] != nullptr) mLevel->mCurveMgr[i]->DetonateBalls(-1, false, false);
  }
}

void Board::AddProxBombExplosion(float x, float y) {
  if (mApp != nullptr && mApp->mProxBombManager != nullptr) mApp->mProxBombManager->AddBomb(x, y);
}

}  // namespace Fayn
