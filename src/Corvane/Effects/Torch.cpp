#include "Corvane/Effects/Torch.h"

#include "Corvane/App/GameApp.h"
#include "Corvane/LevelRuntime/GameHelpers.h"
#include "Corvane/Resources/ArtResolution.h"
#include "Corvane/Resources/ResourceTable.h"

#include "BorlLib/MathUtils.h"
#include "FaynAppFramework/Drawing/Graphics.h"
#include "FaynAppFramework/Particles/PIEffect.h"
#include "OmbLib/DataSync.h"

namespace Fayn {

namespace {

// An effect the pool did not lend (a fifth torch gets a duplicate of its own) is the torch's to delete.
void GiveBack(PIEffect*& theEffect) {
  if (theEffect == nullptr) return;
  // Without the application the pool is gone with it; nothing can be told apart then.
  if (gApp != nullptr && !gApp->ReleaseTorchEffect(theEffect)) delete theEffect;
  theEffect = nullptr;
}

bool IsPlaying(const PIEffect* theEffect) {
  return theEffect != nullptr && theEffect->mFrameNum < float(theEffect->mLastFrameNum);
}

// Reset, at half size without the high-resolution art.
void ResetTransform(PIEffect* theEffect) {
  theEffect->mDrawTransform.LoadIdentity();
  if (!GameUsesHighResArt()) theEffect->mDrawTransform.Scale(0.5f, 0.5f);
}

}  // namespace

Torch::Torch(const Torch& theOther)
    : mX(theOther.mX),
      mY(theOther.mY),
      mWidth(theOther.mWidth),
      mHeight(theOther.mHeight),
      mLightAlpha(theOther.mLightAlpha),
      mBurning(theOther.mBurning),
      mVisible(theOther.mVisible),
      mPutOut(theOther.mPutOut) {}

Torch& Torch::operator=(const Torch& theOther) {
  mX = theOther.mX;
  mY = theOther.mY;
  mWidth = theOther.mWidth;
  mHeight = theOther.mHeight;
  mLightAlpha = theOther.mLightAlpha;
  mBurning = theOther.mBurning;
  mVisible = theOther.mVisible;
  mPutOut = theOther.mPutOut;
  return *this;
}

Torch::~Torch() {
  GiveBack(mFlame);
  GiveBack(mFlameOut);
}

void Torch::Update() {
  // An effect that could not be had is asked for again on the next update.
  if (gApp != nullptr && mFlame == nullptr) {
    mFlame = gApp->GetPIEffect("TorchFlame", true);
    if (mFlame != nullptr) {
      mFlame->mEmitAfterTimeline = true;
      SetFXNumScale(mFlame, 1.0f);
    }
  }
  if (gApp != nullptr && mFlameOut == nullptr) {
    mFlameOut = gApp->GetPIEffect("TorchFlameOut", true);
    SetFXNumScale(mFlameOut, 1.0f);
  }
  if (!mVisible || gApp == nullptr) return;

  if (mBurning) {
    if (mFlame == nullptr) return;
    ResetTransform(mFlame);
    // Torches on the right lean the other way.
    if (mX > gApp->DownScaleNum(600)) mFlame->mDrawTransform.RotateRad(BorlLib::DegreesToRadians(-75.0f));
    mFlame->mDrawTransform.Translate(float(gApp->ScaleNum(mX) + gApp->DownScaleNum(50)),
                                     float(gApp->ScaleNum(mY) + gApp->DownScaleNum(130)));
    mFlame->Update();
  } else if (IsPlaying(mFlameOut)) {
    ResetTransform(mFlameOut);
    mFlameOut->mDrawTransform.Translate(float(gApp->ScaleNum(mX) + gApp->DownScaleNum(400)),
                                        float(gApp->ScaleNum(mY) + gApp->DownScaleNum(320)));
    mFlameOut->Update();
  }
}

void Torch::Draw(Graphics* g) {
  if (!mVisible || !mBurning || mFlame == nullptr || g == nullptr) return;
  g->PushState();
  mFlame->Draw(g);
  g->PopState();
}

void Torch::DrawAbove(Graphics* g) {
  if (!mVisible || mBurning || !IsPlaying(mFlameOut) || g == nullptr) return;
  g->PushState();
  mFlameOut->Draw(g);
  g->PopState();
}

bool Torch::CheckCollision(const TRect<int>& theShot) {
  if (!mBurning || !theShot.Intersects(TRect<int>(mX, mY, mWidth, mHeight))) return false;
  if (gApp != nullptr) gApp->PlaySample(SOUND_NEW_TORCH_EXTINGUISHED, 5);
  mBurning = false;
  mPutOut = true;
  // The flame dies down by itself; the puff plays once from its start.
  if (mFlame != nullptr) mFlame->mEmitAfterTimeline = false;
  if (mFlameOut != nullptr) mFlameOut->ResetAnim();
  return true;
}

void Torch::SyncState(DataSync& theSync) {
  theSync.SyncBool(mBurning);
  theSync.SyncLong(mX);
  theSync.SyncLong(mY);
  theSync.SyncLong(mWidth);
  theSync.SyncLong(mHeight);
  theSync.SyncBool(mPutOut);
  theSync.SyncBool(mVisible);
  theSync.SyncLong(mLightAlpha);
  // A hostile shade is kept in range; a torch put out before the save is not drawn again.
  if (theSync.GetReader() == nullptr) return;
  if (mLightAlpha < 0) mLightAlpha = 0;
  if (mLightAlpha > 255) mLightAlpha = 255;
  if (mPutOut) {
    mBurning = false;
    mVisible = false;
  }
}

}  // namespace Fayn
