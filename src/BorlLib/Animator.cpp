/*
 * Steps a cel index through a strip and draws the cel it points at. UpdateAnim drives it: it
 * applies the time limit, checks the current cel's delay, lets Advance choose the next cel, then
 * moves the fade. The time limit, the end of the passes and the fade all stop it through mDone,
 * which halts stepping and hides the drawing. A new animator is paused, so ResetAnim or
 * PauseAnim(false) must come before it moves or shows. A new image or cel count overwrites the
 * per-cel delays, so those are set afterwards.
 */
#include "BorlLib/Animator.h"

#include "FaynAppFramework/Drawing/Graphics.h"
#include "FaynAppFramework/Foundation/MTRand.h"
#include "FaynAppFramework/Images/Image.h"

#include <algorithm>
#include <utility>

namespace BorlLib {

namespace {

const int kNormalMode = 0;
const int kAdditiveMode = 1;

}  // namespace

Animator::Animator() { Animator::Clear(); }

Animator::Animator(const Animator& theOther) : Animator() { Animator::operator=(theOther); }

Animator::~Animator() = default;

void Animator::Clear() {
  mFrame = 0;
  mMaxFrames = 1;
  mDelay = 1;
  mNumIterations = 0;
  mIterations = 0;
  mLoopStart = 0;
  mLoopEnd = 0;
  mLoopDir = 1;
  mFrameStep = 1;
  mTimeLimit = -1;
  mTimeLimitCount = -1;
  mOffsetX = 0;
  mOffsetY = 0;
  mPaused = true;
  mPingPong = false;
  mPingPongBack = true;
  mStopWhenDone = false;
  mDone = false;
  mFrameChanged = true;
  mLoopSubsection = false;
  mDrawAdditive = false;
  mDrawColorized = false;
  mDrawRandomly = false;
  mAdditiveColor = Fayn::Color(0, 0, 0, 255);
  mColorizeColor = Fayn::Color(0, 0, 0, 255);
  mImage = nullptr;
  mFadeData = std::make_unique<FadeData>();
  mUpdateCount = 0;
}

// The sub-range is widened to the whole strip and switched off, so LoopSubsection has to be called
// after this. Direction, pass limit, time limit and fade settings are kept.
void Animator::ResetAnim() {
  mPaused = false;
  mFrame = mLoopDir < 0 ? mMaxFrames - 1 : 0;
  mDone = false;
  mIterations = 0;
  mLoopStart = 0;
  mLoopEnd = mMaxFrames;
  mLoopSubsection = false;
  mTimeLimitCount = 0;
  mUpdateCount = 0;
}

void Animator::SetImage(Fayn::Image* theImage) {
  mFrame = 0;
  if (theImage != nullptr) SetMaxFrames(std::max<int>(theImage->mRows, theImage->mColumns));
  mImage = theImage;
}

void Animator::SetMaxFrames(int theMaxFrames) {
  mMaxFrames = theMaxFrames;
  mFrame = mLoopDir < 0 ? theMaxFrames - 1 : 0;
  // A negative count gives an empty list; converted to size_t without the clamp, it would ask for
  // a huge one.
  mDelays.assign(static_cast<size_t>(std::max(theMaxFrames, 0)), mDelay);
}

void Animator::SetDelay(int theDelay) {
  mDelay = theDelay;
  std::fill(mDelays.begin(), mDelays.end(), theDelay);
}

void Animator::SetDelay(int theDelay, int theFrame) {
  if (theFrame >= 0 && theFrame < static_cast<int>(mDelays.size()))
    mDelays[static_cast<size_t>(theFrame)] = theDelay;
  mDelay = theDelay;
}

void Animator::SetFrame(int theFrame) { mFrame = theFrame; }

// Played forwards, both ends are shown: 2 and 5 give 2, 3, 4, 5 and then 2 again. The current cel
// is not moved, so from cel 0 playback first runs up through 0 and 1.
void Animator::LoopSubsection(int theStart, int theEnd) {
  mLoopSubsection = true;
  mLoopStart = theStart;
  mLoopEnd = theEnd;
}

void Animator::SetLoopDir(int theDir) {
  mLoopDir = theDir;
  if (theDir < 0) mFrame = mMaxFrames - 1;
}

void Animator::SetTimeLimit(int theTimeLimit) {
  mTimeLimit = theTimeLimit;
  mTimeLimitCount = 0;
}

void Animator::SetNumIterations(int theNumIterations) {
  mNumIterations = theNumIterations;
  // Only the count starts over; an animation that is already done stays done until ResetAnim or
  // Clear.
  mIterations = 0;
}

void Animator::DrawAdditively(const Fayn::Color& theColor) {
  StopDrawingColorized();
  mDrawAdditive = true;
  mAdditiveColor = theColor;
}

void Animator::StopDrawingAdditively() { mDrawAdditive = false; }

void Animator::DrawColorized(const Fayn::Color& theColor) {
  StopDrawingAdditively();
  mDrawColorized = true;
  mColorizeColor = theColor;
}

void Animator::StopDrawingColorized() { mDrawColorized = false; }

void Animator::DrawRandomly(bool drawRandomly) {
  mDrawRandomly = drawRandomly;
  if (!drawRandomly) return;
  // The list is built from the present cel count, so this is called after SetImage or
  // SetMaxFrames; a later change of count does not rebuild it until it has run empty.
  mRandomFrames.clear();
  for (int i = 0; i < mMaxFrames; ++i) mRandomFrames.push_back(i);
}

Animator& Animator::operator=(const Animator& theOther) {
  // Taking its own image anew would first drop it.
  if (this == &theOther) return *this;
  mImage = nullptr;
  if (theOther.mFadeData == nullptr)
    mFadeData.reset();
  else if (mFadeData == nullptr)
    mFadeData = std::make_unique<FadeData>(*theOther.mFadeData);
  else
    *mFadeData = *theOther.mFadeData;
  mTimeLimit = theOther.mTimeLimit;
  mTimeLimitCount = theOther.mTimeLimitCount;
  mUpdateCount = theOther.mUpdateCount;
  mPingPongBack = theOther.mPingPongBack;
  mDone = theOther.mDone;
  mFrameChanged = theOther.mFrameChanged;
  mDelay = theOther.mDelay;
  // mDelay has to be copied before this call, which fills the delay list from it.
  SetMaxFrames(theOther.mMaxFrames);
  mPaused = theOther.mPaused;
  mPingPong = theOther.mPingPong;
  mStopWhenDone = theOther.mStopWhenDone;
  if (theOther.mImage != nullptr) SetImage(theOther.mImage);
  mNumIterations = theOther.mNumIterations;
  mIterations = theOther.mIterations;
  mLoopStart = theOther.mLoopStart;
  mLoopEnd = theOther.mLoopEnd;
  mLoopDir = theOther.mLoopDir;
  mFrameStep = theOther.mFrameStep;
  mLoopSubsection = theOther.mLoopSubsection;
  mOffsetX = theOther.mOffsetX;
  mOffsetY = theOther.mOffsetY;
  mDrawAdditive = theOther.mDrawAdditive;
  mAdditiveColor = theOther.mAdditiveColor;
  return *this;
}

void Animator::PauseAnim(bool isPaused) { mPaused = isPaused; }

// Reading clears the flag, so of two callers in one update only the first sees the change. The
// next UpdateAnim overwrites a change that nobody read.
bool Animator::FrameChanged() { return std::exchange(mFrameChanged, false); }

int Animator::CurrentDelay() const {
  // A cel set from outside may lie beyond the list: it takes the default delay.
  if (mMaxFrames > 1 && mFrame >= 0 && mFrame < static_cast<int>(mDelays.size()))
    return mDelays[static_cast<size_t>(mFrame)];
  return mDelay;
}

// mStopWhenDone ends the animation here even when passes are not being counted.
void Animator::EndOfPass(bool theCountIteration) {
  if (theCountIteration) ++mIterations;
  if (mStopWhenDone || (mNumIterations > 0 && mIterations >= mNumIterations)) {
    mPaused = true;
    mDone = true;
  }
}

bool Animator::UpdateAnim(bool theCountIteration) {
  ++mUpdateCount;
  mFrameChanged = false;
  // Tested before stepping: with a limit of 3, the third playing update stops the animation
  // without moving the cel. Paused updates do not use up the limit, though mUpdateCount above
  // still counts them.
  if (mTimeLimit > 0 && !mPaused && !mDone && ++mTimeLimitCount >= mTimeLimit) {
    mPaused = true;
    mDone = true;
  }
  if (!mPaused && !mDone) {
    const int aDelay = CurrentDelay();
    // The delay divides the running count, not the time since the last cel change: a cel with
    // delay 4 entered at count 6 leaves at 8, after two updates. A delay of 0 holds the cel, and
    // testing it first avoids a division by zero.
    const bool isDue =
        aDelay != 0 && mUpdateCount % aDelay == 0 && (mNumIterations == 0 || mIterations <= mNumIterations);
    if (isDue) {
      mFrameChanged = true;
      Advance(theCountIteration);
    }
    if (mFadeData != nullptr && mFadeData->mState != 0) AdvanceFade();
  }
  if (mMaxFrames == 1) mFrameChanged = false;
  return mFrameChanged;
}

// Runs on every playing update, whatever the cel delay. Alpha is held at a turning point before
// reversing: from 255 down to 0 by 100 it goes 155, 55, 0, then rises. Each turn uses up one of a
// positive mFadeCount, so 1 makes a single fade.
void Animator::AdvanceFade() {
  FadeData& aFade = *mFadeData;
  if (aFade.mState == 2) {
    aFade.mAlpha += aFade.mFadeInStep;
    if (aFade.mAlpha >= aFade.mMaxAlpha) {
      aFade.mAlpha = aFade.mMaxAlpha;
      if (aFade.mFadeCount > 0) --aFade.mFadeCount;
      aFade.mState = 1;
    }
  } else {
    aFade.mAlpha -= aFade.mFadeOutStep;
    if (aFade.mAlpha <= aFade.mMinAlpha) {
      aFade.mAlpha = aFade.mMinAlpha;
      if (aFade.mFadeCount > 0) --aFade.mFadeCount;
      aFade.mState = 2;
    }
  }
  // Also true when the owner left the count at 0, so such a fade ends after its first step.
  if (aFade.mFadeCount == 0) {
    aFade.mState = 0;
    if (aFade.mStopWhenFaded) mDone = true;
  }
}

// Cels are taken from the list without being put back, so none repeats within a pass. The pass
// ends on the step after the list has run empty. Direction, frame step and sub-range play no part.
void Animator::AdvanceRandomly(bool theCountIteration) {
  if (mRandomFrames.empty()) {
    EndOfPass(theCountIteration);
    for (int i = 0; i < mMaxFrames; ++i) mRandomFrames.push_back(i);
  }
  // A strip of no cels has nothing to pick.
  if (mRandomFrames.empty()) return;
  const size_t k = static_cast<unsigned>(Fayn::Rand()) % mRandomFrames.size();
  mFrame = mRandomFrames[k];
  mRandomFrames.erase(mRandomFrames.begin() + static_cast<std::ptrdiff_t>(k));
}

void Animator::Advance(bool theCountIteration) {
  if (mDrawRandomly) {
    AdvanceRandomly(theCountIteration);
    return;
  }
  int aLow;
  if (!mPingPong)
    aLow = mLoopDir > 0 ? 0 : -1;
  else
    aLow = mPingPongBack ? -1 : 0;
  // aHigh is one past the last cel to show. aLow is one before the first, except in forward play
  // over the whole strip, where it is the cel to restart from.
  int aHigh = mMaxFrames;
  if (mLoopSubsection) {
    aLow = mLoopStart - 1;
    aHigh = mLoopEnd + 1;
  }

  if (!mPingPong) {
    if (mLoopDir >= 0) {
      mFrame += mFrameStep;
      // Overshoot is dropped, not carried over: 4 cels with a step of 3 show 0, 3, 0, 3.
      if (mFrame >= aHigh) {
        mFrame = mLoopSubsection ? mLoopStart : aLow;
        EndOfPass(theCountIteration);
      }
    } else {
      mFrame -= mFrameStep;
      if (mFrame <= aLow) {
        mFrame = mLoopSubsection ? mLoopEnd - 1 : aHigh - 1;
        EndOfPass(theCountIteration);
      }
    }
    return;
  }

  if (!mPingPongBack) {
    mFrame += mFrameStep;
    if (mFrame >= aHigh) {
      if (theCountIteration) ++mIterations;
      // The end cel has just been shown, so the bounce resumes one before it: 4 cels give 0, 1, 2,
      // 3, 2, 1, 0, 1. A single cel has no neighbour and stays at 0.
      mFrame = mMaxFrames == 1 ? 0 : aHigh - 2;
      mPingPongBack = true;
      // Only the asked number of passes ends a bounce at this end.
      if (mNumIterations > 0 && mIterations >= mNumIterations) {
        mDone = true;
        mPaused = true;
      }
    }
    return;
  }

  mFrame -= mFrameStep;
  if (mFrame <= aLow) {
    if (theCountIteration) ++mIterations;
    // With aLow one before the first cel, adding 2 lands on the second, so the first is not shown
    // twice running.
    if (mLoopSubsection)
      mFrame = aLow + 2;
    else
      mFrame = aLow < 0 ? aLow + 2 : aLow + 1;
    if (mMaxFrames == 1 && mFrame == 1) mFrame = 0;
    mPingPongBack = false;
    if (mStopWhenDone || (mNumIterations > 0 && mIterations >= mNumIterations)) {
      mFrame = aLow;
      mPaused = true;
      mDone = true;
    }
  }
}

// Needs an image, so callers test CanDraw first. Cel 3 of a one-row strip of 32-pixel-wide cels
// starts at x 96; equal rows and columns give the first cel whatever the frame.
Fayn::TRect<int> Animator::StripRect() const {
  const int aWidth = mImage->GetCelWidth(), aHeight = mImage->GetCelHeight();
  const int aCel = GetFrame();
  if (mImage->mRows < mImage->mColumns) return {aCel * aWidth, 0, aWidth, aHeight};
  if (mImage->mColumns < mImage->mRows) return {0, aCel * aHeight, aWidth, aHeight};
  return {0, 0, aWidth, aHeight};
}

bool Animator::CanDraw() const { return mImage != nullptr && !mPaused && !mDone; }

// Additive wins when both styles are on. A fade replaces only the alpha of the style's colour, and
// without a style it uses white; with neither, g is left untouched.
void Animator::BeginStyle(Fayn::Graphics* g) const {
  const bool isFading = mFadeData != nullptr && mFadeData->mState != 0;
  if (mDrawAdditive) {
    Fayn::Color aColor = mAdditiveColor;
    if (isFading) aColor.mAlpha = mFadeData->mAlpha;
    g->SetDrawMode(kAdditiveMode);
    g->SetColor(aColor);
    g->SetColorizeImages(true);
  } else if (mDrawColorized) {
    Fayn::Color aColor = mColorizeColor;
    if (isFading) aColor.mAlpha = mFadeData->mAlpha;
    g->SetColorizeImages(true);
    g->SetColor(aColor);
  } else if (isFading) {
    g->SetColor(Fayn::Color(255, 255, 255, mFadeData->mAlpha));
    g->SetColorizeImages(true);
  }
}

// Repeats the tests of BeginStyle, so the style and fade fields must not change between the two.
// The mode goes back to normal, not to what the caller had, and the colour stays as set.
void Animator::EndStyle(Fayn::Graphics* g) const {
  const bool isFading = mFadeData != nullptr && mFadeData->mState != 0;
  if (mDrawAdditive) g->SetDrawMode(kNormalMode);
  if (mDrawAdditive || mDrawColorized || isFading) g->SetColorizeImages(false);
}

void Animator::Draw(Fayn::Graphics* g, int theX, int theY) const {
  if (!CanDraw()) return;
  BeginStyle(g);
  g->DrawImageCel(mImage, static_cast<int>(static_cast<float>(theX) + mOffsetX),
                  static_cast<int>(static_cast<float>(theY) + mOffsetY), GetFrame());
  EndStyle(g);
}

void Animator::Draw(Fayn::Graphics* g, float theX, float theY, bool useSourceRect) const {
  if (!CanDraw()) return;
  BeginStyle(g);
  if (useSourceRect)
    g->DrawImageF(mImage, theX + mOffsetX, theY + mOffsetY, StripRect());
  else
    g->DrawImageCel(mImage, static_cast<int>(theX + mOffsetX), static_cast<int>(theY + mOffsetY), GetFrame());
  EndStyle(g);
}

void Animator::DrawStretched(Fayn::Graphics* g, float theX, float theY, float theScale) const {
  if (!CanDraw()) return;
  BeginStyle(g);
  // Sizes are truncated, so a 33-pixel-wide cel at scale 0.5 is drawn 16 wide. The offsets are not
  // scaled.
  const Fayn::TRect<int> aDest(static_cast<int>(theX + mOffsetX), static_cast<int>(theY + mOffsetY),
                               static_cast<int>(static_cast<float>(mImage->GetCelWidth()) * theScale),
                               static_cast<int>(static_cast<float>(mImage->GetCelHeight()) * theScale));
  g->DrawImageCel(mImage, aDest, GetFrame());
  EndStyle(g);
}

void Animator::DrawStretched(Fayn::Graphics* g, float theX, float theY, int theWidth, int theHeight) const {
  if (!CanDraw()) return;
  BeginStyle(g);
  const Fayn::TRect<int> aDest(static_cast<int>(theX + mOffsetX), static_cast<int>(theY + mOffsetY), theWidth,
                               theHeight);
  g->DrawImageCel(mImage, aDest, GetFrame());
  EndStyle(g);
}

void Animator::DrawRotated(Fayn::Graphics* g, float theX, float theY, float theAngle, bool useFloat,
                           float theCenterX, float theCenterY) const {
  if (!CanDraw()) return;
  BeginStyle(g);
  // The float way cuts the cel with StripRect and keeps fractions; the other asks the image for
  // the rectangle and truncates position and centre.
  if (useFloat) {
    const Fayn::TRect<int> aSource = StripRect();
    g->DrawImageRotatedF(mImage, theX + mOffsetX, theY + mOffsetY, theAngle, theCenterX, theCenterY,
                         &aSource);
  } else {
    const Fayn::TRect<int> aSource = mImage->GetCelRect(GetFrame());
    g->DrawImageRotated(mImage, static_cast<int>(theX + mOffsetX), static_cast<int>(theY + mOffsetY),
                        theAngle, static_cast<int>(theCenterX), static_cast<int>(theCenterY), &aSource);
  }
  EndStyle(g);
}

}  // namespace BorlLib
