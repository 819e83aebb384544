// Playing: binding the instance tree to its sprites, playing from a frame or a label, rewinding, and the
// advance of every instance through its frames.
#include "FaynAppFramework/Animation/TavrinAnim.h"

#include "FaynAppFramework/Animation/TavrinAnimTiming.h"
#include "FaynAppFramework/Particles/PIEffect.h"

#include <cmath>
#include <strings.h>

namespace Fayn {

namespace {

// The fast-forward to the work area runs at most this many instance steps (updates times instances), so a
// sprite that crawls towards a far work area cannot hold the program.
constexpr int64_t kFastForwardBudget = int64_t(1) << 24;

// Counts the sprite itself plus every nested sprite instance below it; image objects add nothing.
// The result is at least 1, so GetToFirstFrame can divide by it.
int64_t CountInstances(const TASpriteInst* theSpriteInst) {
  int64_t aCount = 1;
  for (const TAObjectInst& aChild : theSpriteInst->mChildren)
    if (aChild.mSpriteInst != nullptr) aCount += CountInstances(aChild.mSpriteInst);
  return aCount;
}

// Takes whole laps of theLength frames off the frame time once its integer part reaches theEnd, as many
// as one advance covered, counting each; the frame then lies in [theEnd - theLength, theEnd).
void WrapFrames(TASpriteInst* theSpriteInst, int theEnd, int theLength) {
  const double aFrame = theSpriteInst->mFrameNum;
  // The negated comparison also returns for a NaN frame, which would otherwise reach the integer
  // conversion below.
  if (!(aFrame >= theEnd) || theLength <= 0) return;
  // With theEnd 10, theLength 4 and frame 17.5: floor((17 - 10) / 4) + 1 gives 2 laps, and 17.5 -
  // 8 leaves 9.5, inside [6, 10).
  const double aLaps = std::floor((std::floor(aFrame) - theEnd) / theLength) + 1;
  double aWrapped = aFrame - aLaps * theLength;
  // Single precision may round the last fraction up onto theEnd.
  theSpriteInst->mFrameNum = static_cast<float>(aWrapped);
  if (theSpriteInst->mFrameNum >= static_cast<float>(theEnd)) theSpriteInst->mFrameNum -= float(theLength);
  // The sum is made in double and held at the int32 maximum, because converting a larger value to
  // int32_t is undefined.
  const double aRepeats = double(theSpriteInst->mFrameRepeats) + aLaps;
  theSpriteInst->mFrameRepeats = aRepeats < 2147483647.0 ? static_cast<int32_t>(aRepeats) : 2147483647;
}

}  // namespace

// Binds the main instance to a sprite. An empty name keeps an existing binding, and a main sprite
// definition takes precedence over any name. Otherwise names are compared without case, the last
// match wins, and an unknown name falls back to the first sprite, so true does not prove that the
// name was found.
bool TavrinAnim::SetupSpriteInst(const std::string& theName) {
  if (mMainSpriteInst == nullptr || mMainAnimDef == nullptr || !mLoaded) return false;
  if (mMainSpriteInst->mDef != nullptr && theName.empty()) return true;
  if (mMainAnimDef->mMainSpriteDef != nullptr) {
    InitSpriteInst(mMainSpriteInst, mMainAnimDef->mMainSpriteDef);
    return true;
  }
  std::vector<TASpriteDef>& aSprites = mMainAnimDef->mSpriteDefVector;
  if (aSprites.empty()) return false;
  const std::string aWanted = theName.empty() ? "main" : theName;
  TASpriteDef* aChosen = &aSprites.front();
  for (TASpriteDef& aSprite : aSprites)
    if (aSprite.mName != nullptr && strcasecmp(aSprite.mName, aWanted.c_str()) == 0) aChosen = &aSprite;
  if (aChosen != mMainSpriteInst->mDef) {
    // The root instance is replaced here, so a pointer to the old one is dead after this call and
    // callers must read mMainSpriteInst again.
    if (mMainSpriteInst->mDef != nullptr) {
      delete mMainSpriteInst;
      mMainSpriteInst = new TASpriteInst();
    }
    InitSpriteInst(mMainSpriteInst, aChosen);
    mTransDirty = true;
  }
  return true;
}

// Rebuilds the instance tree from the definitions, discarding the old children. The recursion ends
// only if no sprite contains itself, the condition CheckSpriteTree tests.
void TavrinAnim::InitSpriteInst(TASpriteInst* theSpriteInst, TASpriteDef* theSpriteDef) {
  theSpriteInst->mFrameNum = 0;
  theSpriteInst->mFrameRepeats = 0;
  theSpriteInst->mDelayFrames = 0;
  theSpriteInst->mDef = theSpriteDef;
  theSpriteInst->mLastUpdated = -1;
  theSpriteInst->mOnNewFrame = true;
  theSpriteInst->DeleteChildren();
  theSpriteInst->mChildren.clear();
  // One slot per object definition, images included, so that a position's mObjectNum indexes
  // mChildren directly.
  theSpriteInst->mChildren.resize(theSpriteDef->mObjectDefVector.size());
  for (size_t i = 0; i < theSpriteDef->mObjectDefVector.size(); ++i) {
    const TAObjectDef& anObjectDef = theSpriteDef->mObjectDefVector[i];
    TAObjectInst& aChild = theSpriteInst->mChildren[i];
    aChild.mName = anObjectDef.mName;
    if (anObjectDef.mSpriteDef == nullptr) continue;
    aChild.mSpriteInst = new TASpriteInst();
    aChild.mSpriteInst->mParent = theSpriteInst;
    InitSpriteInst(aChild.mSpriteInst, anObjectDef.mSpriteDef);
  }
  // Only the root runs forward, and only once its whole tree exists, because GetToFirstFrame
  // counts and updates that tree.
  if (theSpriteInst == mMainSpriteInst) GetToFirstFrame();
}

void TavrinAnim::GetToFirstFrame() {
  if (mMainSpriteInst == nullptr || mMainSpriteInst->mDef == nullptr) return;
  // A tree of 100 instances gets 16777216 / 100 = 167772 passes; a larger tree gets fewer.
  const int64_t aPasses = kFastForwardBudget / CountInstances(mMainSpriteInst);
  for (int64_t aPass = 0; aPass < aPasses; ++aPass) {
    TASpriteInst* aMain = mMainSpriteInst;
    if (aMain == nullptr || aMain->mDef == nullptr || !(aMain->mFrameNum < aMain->mDef->mWorkAreaStart))
      return;
    const float aBefore = aMain->mFrameNum;
    // Update is run with the player forced into the running state. Putting both flags back
    // afterwards also drops any change Update made to them on the way.
    const bool wasRunning = mAnimRunning;
    const bool wasPaused = mPaused;
    mAnimRunning = true;
    mPaused = false;
    Update();
    mAnimRunning = wasRunning;
    mPaused = wasPaused;
    // A sprite that cannot move (a stop frame before its work area) would never get there.
    if (mMainSpriteInst == nullptr || !(mMainSpriteInst->mFrameNum > aBefore)) return;
  }
}

// Rewinds the tree to frame 0 without rebuilding it. This is the sprite's first frame, not the
// start of its work area; ResetAnim runs forward to that afterwards.
void TavrinAnim::ResetAnimHelper(TASpriteInst* theSpriteInst) {
  theSpriteInst->mFrameNum = 0;
  theSpriteInst->mFrameRepeats = 0;
  theSpriteInst->mDelayFrames = 0;
  theSpriteInst->mLastUpdated = -1;
  theSpriteInst->mOnNewFrame = true;
  for (TAParticleEffect& anEffect : theSpriteInst->mParticleEffectVector)
    if (anEffect.mEffect != nullptr) anEffect.mEffect->ResetAnim();
  for (TAObjectInst& aChild : theSpriteInst->mChildren)
    if (aChild.mSpriteInst != nullptr) ResetAnimHelper(aChild.mSpriteInst);
  mTransDirty = true;
}

void TavrinAnim::ResetAnim() {
  if (!mLoaded || mMainSpriteInst == nullptr) return;
  ResetAnimHelper(mMainSpriteInst);
  CleanParticles(mMainSpriteInst, true);
  // Cleared before the fast-forward, which restores the flag it found, so the player ends up
  // stopped at its work area.
  mAnimRunning = false;
  GetToFirstFrame();
}

bool TavrinAnim::Play(int theFrameNum) {
  if (!SetupSpriteInst()) return false;
  // A frame out of range also stops whatever was playing.
  if (theFrameNum < 0 || theFrameNum >= GetMainFrameCount()) {
    mAnimRunning = false;
    return false;
  }
  // Playing from the exact frame already shown skips the rewind, so nested sprites keep their
  // positions. ResetAnim clears mAnimRunning and may move the frame, which is why the flags and
  // the frame number are set after it.
  if (mMainSpriteInst->mFrameNum != static_cast<float>(theFrameNum)) ResetAnim();
  mPaused = false;
  mAnimRunning = true;
  mMainSpriteInst->mDelayFrames = 0;
  mMainSpriteInst->mFrameNum = static_cast<float>(theFrameNum);
  mMainSpriteInst->mFrameRepeats = 0;
  CleanParticles(mMainSpriteInst, true);
  // Fires the starting frame's hits at once through the sprites shown on it; the root has no
  // object position of its own.
  DoFramesHit(mMainSpriteInst, nullptr);
  MarkDirty();
  return true;
}

// The text is a frame label when there is a main sprite, and otherwise the name of a sprite to
// play from its work area start. The player is stopped first, so a failed lookup leaves it
// stopped.
bool TavrinAnim::Play(const std::string& theFrameLabel) {
  mAnimRunning = false;
  if (mMainAnimDef != nullptr && mMainAnimDef->mMainSpriteDef != nullptr) {
    if (!SetupSpriteInst()) return false;
    const int aFrame = GetLabelFrame(theFrameLabel);
    if (aFrame == -1) return false;
    mLastPlayedFrameLabel = theFrameLabel;
    return Play(aFrame);
  }
  if (!SetupSpriteInst(theFrameLabel)) return false;
  return Play(mMainSpriteInst->mDef->mWorkAreaStart);
}

// Advances one sprite and then the nested sprites on the frame it is leaving. PrepSpriteInstFrame
// deals with the frame it arrives on.
void TavrinAnim::IncSpriteInstFrame(TASpriteInst* theSpriteInst, TAObjectPos* theObjectPos, float theFrac) {
  TASpriteDef* aDef = theSpriteInst->mDef;
  const int anOld = theSpriteInst->FrameIndex();
  // A stop frame holds the sprite and, by returning here, everything nested in it.
  if (aDef->mFrames[size_t(anOld)].mHasStop) return;
  const float aTimeScale = theObjectPos != nullptr ? theObjectPos->mTimeScale : 1.0f;
  theSpriteInst->mFrameNum += FrameAdvance(aDef->mAnimRate, theFrac, aTimeScale);

  const int aCount = static_cast<int>(aDef->mFrames.size());
  if (theSpriteInst == mMainSpriteInst) {
    const int aStart = aDef->mWorkAreaStart;
    const int aDuration = aDef->mWorkAreaDuration;
    // A work area that reaches the last frame loops: with start 4, duration 6 and 10 frames, 10.2
    // becomes 4.2. One that ends earlier stops the player: start 2 and duration 5 stop on reaching
    // frame 6. A duration of 0 stops at the first advance.
    if (aStart + aDuration == aCount) {
      WrapFrames(theSpriteInst, aCount, aDuration);
    } else if (theSpriteInst->mFrameNum >= static_cast<float>(aStart + aDuration - 1)) {
      mAnimRunning = false;
      if (mListener != nullptr) mListener->TavrinAnimStopped(mId);
      return;
    }
  } else {
    WrapFrames(theSpriteInst, aCount, aCount);
  }

  theSpriteInst->mOnNewFrame = theSpriteInst->FrameIndex() != anOld;
  // Each attempt to leave the frame uses up one delay frame and loses the fraction. With a delay
  // of 2, going from 3.8 to 4.3 puts the sprite back at 3.0 with a delay of 1.
  if (theSpriteInst->mOnNewFrame && theSpriteInst->mDelayFrames > 0) {
    theSpriteInst->mOnNewFrame = false;
    theSpriteInst->mFrameNum = static_cast<float>(anOld);
    --theSpriteInst->mDelayFrames;
    return;
  }
  for (TAObjectPos& aPos : aDef->mFrames[size_t(anOld)].mFrameObjectPosVector) {
    if (!aPos.mIsSprite) continue;
    TASpriteInst* aChild = theSpriteInst->mChildren[size_t(aPos.mObjectNum)].mSpriteInst;
    // The division carries down the nesting: a scale of 2 turns a fraction of 1 into 0.5 for the
    // children, whose own scales then apply as well.
    if (aChild != nullptr) IncSpriteInstFrame(aChild, &aPos, theFrac / aTimeScale);
  }
}

// Fires the hits of a newly reached frame and brings the nested sprites shown on it into step,
// parents before children.
void TavrinAnim::PrepSpriteInstFrame(TASpriteInst* theSpriteInst, TAObjectPos* theObjectPos) {
  TAFrame& aFrame = theSpriteInst->CurFrame();
  if (theSpriteInst->mOnNewFrame) FrameHit(theSpriteInst, &aFrame, theObjectPos);
  // The hits above have already run, so a stop frame still fires its own. Its nested sprites are
  // not prepared, and only the root stops the player and tells the listener.
  if (aFrame.mHasStop) {
    if (theSpriteInst == mMainSpriteInst) {
      mAnimRunning = false;
      if (mListener != nullptr) mListener->TavrinAnimStopped(mId);
    }
    return;
  }
  // Numbers frames across laps, so a full lap stays consecutive: frame 9 of 10 is 9, and frame 0
  // after one repeat is 10. A nested sprite present on both therefore plays on without a restart.
  const int64_t anAbs = int64_t(theSpriteInst->FrameIndex()) +
                        int64_t(theSpriteInst->mFrameRepeats) * int64_t(theSpriteInst->mDef->mFrames.size());
  const int32_t aNow = static_cast<int32_t>(anAbs);
  const int32_t aBefore = static_cast<int32_t>(anAbs - 1);
  for (TAObjectPos& aPos : aFrame.mFrameObjectPosVector) {
    if (!aPos.mIsSprite) continue;
    TASpriteInst* aChild = theSpriteInst->mChildren[size_t(aPos.mObjectNum)].mSpriteInst;
    if (aChild == nullptr) continue;
    // A sprite absent from the parent's last frame, or met after a jump, starts from its first frame.
    if (aChild->mLastUpdated != aBefore && aChild->mLastUpdated != aNow) {
      aChild->mFrameNum = 0;
      aChild->mFrameRepeats = 0;
      aChild->mDelayFrames = 0;
      aChild->mOnNewFrame = true;
    }
    PrepSpriteInstFrame(aChild, &aPos);
    // Stamped after the child is prepared, for the comparison on the next pass; both sides are cut
    // to 32 bits in the same way.
    aChild->mLastUpdated = aNow;
  }
}

// Fires hits for the current frames whether or not they are new, and unlike PrepSpriteInstFrame
// neither restarts children nor ends at a stop frame.
void TavrinAnim::DoFramesHit(TASpriteInst* theSpriteInst, TAObjectPos* theObjectPos) {
  TAFrame& aFrame = theSpriteInst->CurFrame();
  FrameHit(theSpriteInst, &aFrame, theObjectPos);
  for (TAObjectPos& aPos : aFrame.mFrameObjectPosVector) {
    if (!aPos.mIsSprite) continue;
    TASpriteInst* aChild = theSpriteInst->mChildren[size_t(aPos.mObjectNum)].mSpriteInst;
    if (aChild != nullptr) DoFramesHit(aChild, &aPos);
  }
}

}  // namespace Fayn
