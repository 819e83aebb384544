#include "Corvane/Effects/Torch.h"

#include "Corvane/App/GameApp.h"
#include "Corvane/Resources/ResourceTable.h"

#include "OmbLib/DataSync.h"

namespace Fayn {

void Torch::Update() {}

void Torch::Draw(Graphics*) {}

void Torch::DrawAbove(Graphics*) {}

bool Torch::CheckCollision(const TRect<int>& theShot) {
  if (!mBurning || !theShot.Intersects(TRect<int>(mX, mY, mWidth, mHeight))) return false;
  if (gApp != nullptr) gApp->PlaySample(SOUND_NEW_TORCH_EXTINGUISHED, 5);
  mBurning = false;
  mPutOut = true;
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
