/*
 * Shows a score as a row of digits that roll like an odometer, index 0 being the ones.
 * SetTargetScore stores the wanted digits and gives each differing one a random delay and a speed;
 * Update then advances them until all rest, and Draw paints the row from the same offsets.
 * ForceScore skips the roll. While mSettled is true Update does nothing, so whatever starts a roll
 * must clear it.
 */
#include "Corvane/Board/RollerScore.h"

#include "BorlLib/SafeRand.h"
#include "Corvane/App/GameApp.h"
#include "Corvane/Board/Board.h"
#include "Corvane/Resources/ResourceTable.h"

#include "FaynAppFramework/Drawing/Graphics.h"
#include "FaynAppFramework/Images/Image.h"
#include "OmbLib/DataSync.h"

#include <algorithm>

namespace Fayn {

namespace {

int ScaleInt(int n) { return gApp != nullptr ? gApp->ScaleNum(n) : n; }
int DownScaleInt(int n) { return gApp != nullptr ? gApp->DownScaleNum(n) : n; }
float DownScaleFloat(float n) { return gApp != nullptr ? gApp->DownScaleNum(n) : n; }

// The digit at place p (0 the ones) of a score.
int32_t DigitAt(int32_t theScore, int32_t thePower) { return (theScore / thePower) % 10; }

}  // namespace

void RollerDigit::SyncState(DataSync& theSync) {
  theSync.SyncLong(mValue);
  theSync.SyncFloat(mX);
  theSync.SyncFloat(mOffset);
  theSync.SyncFloat(mSpeed);
  theSync.SyncLong(mDelay);
  theSync.SyncLong(mBounceState);
  theSync.SyncLong(mBounceEnd);
}

RollerScore::RollerScore(bool theChallenge) { Reset(theChallenge); }

void RollerScore::ChooseImages() {
  mNumbersImage = mChallengeStyle ? IMAGE_GAUNTLET_ROLLER_NUMBERS : IMAGE_GUI_NUMBERS;
  mFrameImage = mChallengeStyle ? IMAGE_GAUNTLET_ROLLER_BAR : IMAGE_GUI_ROLLER;
}

// Without a strip the height is 0, and a rolling digit then advances at each update.
int RollerScore::CelHeight() const { return mNumbersImage != nullptr ? mNumbersImage->GetCelHeight() : 0; }

void RollerScore::Reset(bool theChallenge) {
  mChallengeStyle = theChallenge;
  ChooseImages();
  const float aSpacing = mChallengeStyle && gApp != nullptr ? gApp->ScaleNum(2.0f, 0.5f) : 0.0f;
  const float aLeft = mChallengeStyle ? float(ScaleInt(1)) : 0.0f;
  const int aCelWidth = mNumbersImage != nullptr ? mNumbersImage->GetCelWidth() : 0;
  for (int i = 0; i < kNumDigits; ++i) {
    RollerDigit& aDigit = mDigits[i];
    // The ones take slot 6, the rightmost: with cels 20 wide and no spacing or margin they sit at
    // x 120, the tens at 100.
    aDigit.mX = float(6 - i) * (float(aCelWidth) + aSpacing) + aLeft;
    aDigit.mValue = -1;
    aDigit.mOffset = 0;
    aDigit.mSpeed = 0;
    aDigit.mDelay = 0;
    aDigit.mBounceState = 0;
  }
  // The higher target digits keep their old values here; mSettled keeps Update from reading them
  // until SetTargetScore or ForceScore rewrites the row.
  mTargetDigits[0].mValue = 0;
  mDigits[0].mValue = 0;
  mCurrentScore = mTargetScore = 0;
  mSettled = true;
}

void RollerScore::ForceScore(int theScore) {
  const int32_t aScore = std::clamp(theScore, 0, kMaxScore);
  for (RollerDigit& aDigit : mDigits) {
    aDigit.mValue = -1;
    aDigit.mOffset = 0;
    aDigit.mSpeed = 0;
    aDigit.mDelay = 0;
    aDigit.mBounceState = 0;
  }
  // Higher digits stay blank once the score has none left; 0 shows one 0.
  int32_t aPower = 1;
  // For 305 this stores 5, 0 and 3, then stops because 305 / 100 / 10 is 0.
  for (int p = 0; p < kNumDigits; ++p, aPower *= 10) {
    mDigits[p].mValue = DigitAt(aScore, aPower);
    if (aScore / aPower / 10 == 0) break;
  }
  std::copy(std::begin(mDigits), std::end(mDigits), std::begin(mTargetDigits));
  mCurrentScore = mTargetScore = aScore;
  mSettled = true;
}

void RollerScore::SetTargetScore(int theScore) {
  // A negative score has no digits to roll to: it shows as 0.
  const int32_t aTarget = std::clamp(theScore, 0, kMaxScore);
  if (aTarget == mCurrentScore) return;
  // Counts the decimal digits of the rise, which set the challenge's speed: a rise of 1200 has 4,
  // giving a speed of 4 or 5. A falling score keeps 1.
  int aNumDigits = 1;
  if (aTarget > mCurrentScore) {
    aNumDigits = 0;
    for (int32_t aDiff = aTarget - mCurrentScore; aDiff != 0; aDiff /= 10) ++aNumDigits;
  }
  mTargetScore = aTarget;
  int p = 0;
  int32_t aPower = 1;
  for (; p < kNumDigits; ++p, aPower *= 10) {
    RollerDigit& aDigit = mDigits[p];
    mTargetDigits[p].mValue = DigitAt(aTarget, aPower);
    if (mTargetDigits[p].mValue != aDigit.mValue) {
      // A random wait of 0 to 24 keeps the digits from rolling in step.
      aDigit.mDelay = BorlLib::SafeRand() % 25;
      // Big jumps roll faster in the challenge.
      aDigit.mSpeed = mChallengeStyle ? std::min(float(BorlLib::SafeRand() % 2 + aNumDigits), 6.0f)
                                      : float(BorlLib::SafeRand() % 2 + 1);
      // Drops a bounce still under way; the new positive speed also replaces one that was reversed
      // by the upward swing.
      aDigit.mBounceState = 0;
    }
    if (aTarget / aPower / 10 == 0) break;
  }
  // After the break p still stands on the target's highest digit, so the blanks begin one place
  // above it.
  for (++p; p < kNumDigits; ++p) mTargetDigits[p].mValue = -1;
  mSettled = false;
}

// During a roll this gives the number readable on the roller and stores it. Reading stops at the
// first blank, so with 5 in the ones, blank tens and a 3 already in the hundreds the result is 5.
int RollerScore::GetCurrentScore() {
  if (mCurrentScore == mTargetScore) return mCurrentScore;
  double aScore = 0;
  double aPower = 1;
  for (const RollerDigit& aDigit : mDigits) {
    if (aDigit.mValue == -1) break;
    aScore += double(aDigit.mValue) * aPower;
    aPower *= 10;
  }
  mCurrentScore = int32_t(aScore);
  return mCurrentScore;
}

void RollerScore::Update() {
  if (mSettled) return;
  PlayTallySound();
  const float aCelHeight = float(CelHeight());
  bool allSettled = true;
  for (int i = kNumDigits - 1; i >= 0; --i) {
    RollerDigit& aDigit = mDigits[i];
    const RollerDigit& aTarget = mTargetDigits[i];
    // A delay of 24 holds the digit for 23 updates and lets it move on the 24th; 0 and 1 both move
    // at once.
    if (--aDigit.mDelay > 0) {
      allSettled = false;
      continue;
    }
    aDigit.mDelay = 0;
    if (aDigit.mSpeed == 0) {
      if (aDigit.mValue != aTarget.mValue) allSettled = false;
      continue;
    }
    aDigit.mOffset += aDigit.mSpeed;
    if (aDigit.mOffset >= aCelHeight && aDigit.mBounceState == 0) {
      // A blank rolls straight to 1.
      aDigit.mValue = aDigit.mValue == -1 ? 1 : (aDigit.mValue + 1) % 10;
      // The wanted digit has arrived: the offset restarts at 0 and the same speed carries it into
      // the bounce. At speed 2 it goes 2, 4, turns, goes 2, 0, -2, -4, turns again and stops at 0
      // when mBounceEnd is 0.
      if (aDigit.mValue == aTarget.mValue) {
        aDigit.mOffset = 0;
        aDigit.mBounceState = 1;
      } else {
        aDigit.mOffset = aCelHeight - aDigit.mOffset;
      }
      allSettled = false;
    } else if (aDigit.mBounceState == 1 && aDigit.mOffset >= 4) {
      aDigit.mBounceState = 2;
      aDigit.mSpeed = -aDigit.mSpeed;
      allSettled = false;
    } else if (aDigit.mBounceState == 2 && aDigit.mOffset <= -3) {
      aDigit.mBounceState = 3;
      aDigit.mSpeed = -aDigit.mSpeed;
      aDigit.mBounceEnd = BorlLib::SafeRand() % 3 - 1;
      allSettled = false;
    } else if (aDigit.mBounceState == 3 && aDigit.mOffset >= float(aDigit.mBounceEnd)) {
      // At rest, possibly a pixel off.
      aDigit.mSpeed = 0;
      aDigit.mBounceState = 0;
    } else {
      allSettled = false;
    }
  }
  mSettled = allSettled;
}

// Update calls this on each pass while the roller is unsettled, so the sound is requested again
// until the digits rest.
void RollerScore::PlayTallySound() {
  // The challenge's final score rolls to the tally sound once the board's challenge end is over.
  if (!mChallengeStyle || gApp == nullptr) return;
  const Board* aBoard = gApp->mBoard;
  if (aBoard != nullptr && aBoard->mGauntletEnded && aBoard->mGauntletEndDelay <= 0 &&
      aBoard->mGauntletTimeLeftAlpha <= 0)
    gApp->PlaySample(SOUND_NEW_CHALLENGE_TALLY_BONUS, 5);
}

// Cel 0 is the blank, cels 1 to 9 are those digits and cel 10 is the zero. Draw may pass 10 as the
// successor of 9, which also gives the zero.
int RollerScore::GetCel(int theValue) {
  if (theValue < 0) return 0;
  if (theValue % 10 > 0) return theValue;
  return 10;
}

void RollerScore::Draw(Graphics* g) {
  if (mNumbersImage == nullptr || mFrameImage == nullptr) return;
  const int x0 = mChallengeStyle ? DownScaleInt(865) : ScaleInt(11);
  const int y0 = mChallengeStyle ? DownScaleInt(10) : ScaleInt(8);
  const float aCelHeight = float(CelHeight());
  g->PushState();
  // The clip hides what lies outside the frame, such as the incoming digit while it is still
  // above.
  g->ClipRect(x0, y0, mFrameImage->GetWidth(), mFrameImage->GetHeight());
  g->DrawImage(mFrameImage, x0, y0);
  for (const RollerDigit& aDigit : mDigits) {
    const int aX = int(aDigit.mX + float(x0));
    g->DrawImageCel(mNumbersImage, aX, int(float(y0) + DownScaleFloat(aDigit.mOffset)),
                    GetCel(aDigit.mValue));
    if (aDigit.mOffset != 0) {
      // The incoming digit takes the offset unscaled.
      const int aNext = aDigit.mValue == -1 ? GetCel(1) : GetCel(aDigit.mValue + 1);
      g->DrawImageCel(mNumbersImage, aX, int(float(y0) + aDigit.mOffset - aCelHeight), aNext);
    }
  }
  g->PopState();
}

// Reading and writing share this order, each digit followed by its target, so changing it breaks
// existing saves. The images are not saved; a load picks them again through Reset.
void RollerScore::SyncFields(DataSync& theSync) {
  theSync.SyncLong(mTargetScore);
  theSync.SyncLong(mCurrentScore);
  theSync.SyncBool(mSettled);
  theSync.SyncBool(mChallengeStyle);
  for (int i = 0; i < kNumDigits; ++i) {
    mDigits[i].SyncState(theSync);
    mTargetDigits[i].SyncState(theSync);
  }
}

void RollerScore::SyncState(DataSync& theSync) {
  if (theSync.GetReader() == nullptr) {
    // Written as a load will show it, the target at rest: a loaded game saved at once gives the same bytes.
    RollerScore aShown = *this;
    aShown.Reset(mChallengeStyle);
    aShown.ForceScore(mTargetScore);
    aShown.SyncFields(theSync);
    return;
  }
  // Read aside, so a record cut short leaves this roller as it was. A loaded roller shows its target at
  // rest, whatever roll was saved; what neither the reset nor the forced score sets stays as read, so that
  // the same bytes are written again.
  RollerScore aLoaded = *this;
  aLoaded.SyncFields(theSync);
  // The target is taken out first because Reset zeroes it. ForceScore then clamps it, so a saved
  // value out of range cannot reach the digits.
  const int32_t aTarget = aLoaded.mTargetScore;
  aLoaded.Reset(aLoaded.mChallengeStyle);
  aLoaded.ForceScore(aTarget);
  *this = aLoaded;
}

}  // namespace Fayn
