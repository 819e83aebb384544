#include "BorlLib/Animator.h"

#include "FaynAppFramework/Images/Image.h"

#include <algorithm>
#include <utility>

namespace BorlLib {

Animator::Animator() { Animator::Clear(); }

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

void Animator::PauseAnim(bool isPaused) { mPaused = isPaused; }

bool Animator::FrameChanged() { return std::exchange(mFrameChanged, false); }

int Animator::CurrentDelay() const {
  // A cel set from outside may lie beyond the list: it takes the default delay.
  if (mMaxFrames > 1 && mFrame >= 0 && mFrame < static_cast<int>(mDelays.size()))
    return mDelays[static_cast<size_t>(mFrame)];
  return mDelay;
}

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
  if (!mPaused && !mDone) {
    const int aDelay = CurrentDelay();
    const bool isDue =
        aDelay != 0 && mUpdateCount % aDelay == 0 && (mNumIterations == 0 || mIterations <= mNumIterations);
    if (isDue) {
      mFrameChanged = true;
      Advance(theCountIteration);
    }
  }
  if (mMaxFrames == 1) mFrameChanged = false;
  return mFrameChanged;
}

void Animator::Advance(bool theCountIteration) {
  int aLow;
  if (!mPingPong)
    aLow = mLoopDir > 0 ? 0 : -1;
  else
    aLow = mPingPongBack ? -1 : 0;
  int aHigh = mMaxFrames;
  if (mLoopSubsection) {
    aLow = mLoopStart - 1;
    aHigh = mLoopEnd + 1;
  }

  if (!mPingPong) {
    if (mLoopDir >= 0) {
      mFrame += mFrameStep;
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

}  // namespace BorlLib
