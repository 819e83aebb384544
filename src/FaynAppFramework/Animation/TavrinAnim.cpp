// The player's life: construction and copies (registered with the application), unloading, the per-update
// step and what callers ask of a playing animation.
#include "FaynAppFramework/Animation/TavrinAnim.h"

#include "FaynAppFramework/Foundation/CritSect.h"
#include "FaynAppFramework/Shell/FaynAppBase.h"

namespace Fayn {

namespace {

// The application's set of live players, changed under its lock; nothing without an application.
void Register(TavrinAnim* theAnim, bool isAdded) {
  FaynAppBase* anApp = gFaynAppBase;
  if (anApp == nullptr) return;
  AutoCrit aLock(anApp->mCritSect);
  if (isAdded)
    anApp->mTavrinAnimSet.insert(theAnim);
  else
    anApp->mTavrinAnimSet.erase(theAnim);
}

// The widget's own settings; the tree it may sit in is not copied.
void CopyWidgetSettings(Widget& theTo, const Widget& theFrom) {
  // A copy's Widget base is default-constructed, so a setting missing from this list would keep
  // its default in every duplicate.
  theTo.mVisible = theFrom.mVisible;
  theTo.mMouseVisible = theFrom.mMouseVisible;
  theTo.mDisabled = theFrom.mDisabled;
  theTo.mHasTransparencies = theFrom.mHasTransparencies;
  theTo.mColors = theFrom.mColors;
  theTo.mMouseInsets = theFrom.mMouseInsets;
  theTo.mFingerCursor = theFrom.mFingerCursor;
  theTo.mWantsFocus = theFrom.mWantsFocus;
  theTo.mX = theFrom.mX;
  theTo.mY = theFrom.mY;
  theTo.mWidth = theFrom.mWidth;
  theTo.mHeight = theFrom.mHeight;
  theTo.mHasAlpha = theFrom.mHasAlpha;
  theTo.mClip = theFrom.mClip;
  theTo.mUpdateCount = theFrom.mUpdateCount;
}

}  // namespace

TavrinAnim::TavrinAnim(int theId, TavrinAnimListener* theListener) : mId(theId), mListener(theListener) {
  Register(this, true);
  Clear();
}

// Copies settings and shares the definition, but not the playing position. mAnimRunning and
// mPaused carry over, so a copy of a running player runs too. mTransDirty is forced on because the
// new instance has no computed transforms yet.
TavrinAnim::TavrinAnim(const TavrinAnim& theSource)
    : Widget(),
      mId(theSource.mId),
      mListener(theSource.mListener),
      mImageSearchPathVector(theSource.mImageSearchPathVector),
      mVersion(theSource.mVersion),
      mCRCBuffer(theSource.mCRCBuffer),
      mDrawScale(theSource.mDrawScale),
      mImgScale(theSource.mImgScale),
      mLoaded(theSource.mLoaded),
      mDataStartPos(theSource.mDataStartPos),
      mModQamFile(theSource.mModQamFile),
      mLoadedQamFile(theSource.mLoadedQamFile),
      mRemapList(theSource.mRemapList),
      mAnimRate(theSource.mAnimRate),
      mAnimRect(theSource.mAnimRect),
      mError(theSource.mError),
      mLastPlayedFrameLabel(theSource.mLastPlayedFrameLabel),
      mImageVector(theSource.mImageVector),
      mMainAnimDef(theSource.mMainAnimDef),
      mRand(theSource.mRand),
      mRandUsed(theSource.mRandUsed),
      mTransform(theSource.mTransform),
      mColor(theSource.mColor),
      mTransDirty(true),
      mAnimRunning(theSource.mAnimRunning),
      mMirror(theSource.mMirror),
      mInterpolate(theSource.mInterpolate),
      mImagesNew(theSource.mImagesNew),
      mPaused(theSource.mPaused) {
  Register(this, true);
  CopyWidgetSettings(*this, theSource);
  // A fresh, unbound instance: the first use binds it and starts it at the work area's start.
  if (theSource.mMainSpriteInst != nullptr) mMainSpriteInst = new TASpriteInst();
  // The count holds the users beyond the first: a lone player leaves it at 0 and its first copy
  // makes it 1. Clear tests the value before its own decrement, so the player that reads 0 deletes
  // the definition.
  if (mMainAnimDef != nullptr) ++mMainAnimDef->mRefCount;
}

TavrinAnim::~TavrinAnim() {
  // Leaving the set comes first, so that code walking it under the lock does not meet a player
  // whose parts are already being released.
  Register(this, false);
  Clear();
}

// Serves the constructor, the destructor and Load_Init, so it must cope with null pointers and
// with running twice; that is why both owned pointers are set to null after release. The listener,
// search paths, scales and mTransform survive for the next load.
void TavrinAnim::Clear() {
  mMirror = false;
  mColor = Color(255, 255, 255, 255);
  mLoaded = false;
  mRandUsed = false;
  mAnimRunning = false;
  mAnimRate = 0;
  mError.clear();
  mImageVector.clear();
  mModQamFile.clear();
  mRemapList.clear();
  mCRCBuffer.Clear();
  // 0 extra users: this was the last one.
  if (mMainAnimDef != nullptr && mMainAnimDef->mRefCount.fetch_sub(1) == 0) delete mMainAnimDef;
  mMainAnimDef = nullptr;
  mTransDirty = true;
  // The instances still point into the definition, which may be gone by now. TASpriteInst's
  // destructor must therefore keep from following mDef or the object names.
  delete mMainSpriteInst;
  mMainSpriteInst = nullptr;
}

void TavrinAnim::Load_Init() { Clear(); }

bool TavrinAnim::IsActive() { return mAnimRunning || HasParticles(mMainSpriteInst); }

void TavrinAnim::SetColor(const Color& theColor) {
  mColor = theColor;
  MarkDirty();
}

TAObjectInst* TavrinAnim::GetObjectInst(const std::string& theName) {
  // Binding on demand lets a caller look up objects on a fresh copy before its first Update.
  if (!SetupSpriteInst()) return nullptr;
  return mMainSpriteInst->GetObjectInst(theName);
}

int TavrinAnim::GetMainFrameNum() const {
  // Unlike GetObjectInst this does not bind the instance, so a fresh copy reports 0 here, and 0
  // frames below, until something else binds it.
  return mMainSpriteInst != nullptr && mMainSpriteInst->mDef != nullptr ? mMainSpriteInst->FrameIndex() : 0;
}

int TavrinAnim::GetMainFrameCount() const {
  return mMainSpriteInst != nullptr && mMainSpriteInst->mDef != nullptr
             ? static_cast<int>(mMainSpriteInst->mDef->mFrames.size())
             : 0;
}

int TavrinAnim::GetLabelFrame(const std::string& theFrameLabel) {
  // Labels belong to the shared definition, so this works without a main instance; with nothing
  // loaded the answer is -1.
  if (mMainAnimDef == nullptr || mMainAnimDef->mMainSpriteDef == nullptr) return -1;
  return mMainAnimDef->mMainSpriteDef->GetLabelFrame(theFrameLabel);
}

void TavrinAnim::Update() {
  if (!mLoaded) return;
  Widget::Update();
  if (!SetupSpriteInst()) return;
  // The shell never delivers fractional updates to the widget tree here, so each update is one whole step.
  UpdateF(1.0f);
  // Runs while paused as well, so a new mColor still reaches the objects although the frame stands
  // still.
  UpdateTransforms(mMainSpriteInst, nullptr, mColor, false);
  mTransDirty = false;
  // The two particle calls are skipped together and stay in this order: CleanParticles deletes
  // effects that were not updated in this update, so running it alone would remove live ones.
  if (mPaused) return;
  UpdateParticles(mMainSpriteInst, nullptr);
  CleanParticles(mMainSpriteInst, false);
}

void TavrinAnim::UpdateF(float theFrac) {
  // Update calls in without testing the pause, and AnimUpdate does not test it either, so this
  // check is what holds the frames.
  if (mPaused) return;
  AnimUpdate(theFrac);
}

void TavrinAnim::AnimUpdate(float theFrac) {
  if (!mAnimRunning || mMainSpriteInst == nullptr || mMainSpriteInst->mDef == nullptr) return;
  // Update clears this again once the transforms are recomputed; after a direct call to UpdateF or
  // AnimUpdate it stays set.
  mTransDirty = true;
  IncSpriteInstFrame(mMainSpriteInst, nullptr, theFrac);
  PrepSpriteInstFrame(mMainSpriteInst, nullptr);
  MarkDirty();
}

}  // namespace Fayn
