#include "Corvane/Effects/HulaDancer.h"

#include "Corvane/App/GameApp.h"
#include "Corvane/App/ScreenScale.h"
#include "Corvane/Board/Board.h"
#include "Corvane/Resources/ResourceTable.h"

#include "FaynAppFramework/Animation/TavrinAnim.h"
#include "FaynAppFramework/Drawing/Graphics.h"
#include "FaynAppFramework/Images/Image.h"
#include "OmbLib/DataReaderException.h"
#include "OmbLib/DataSync.h"

#include <algorithm>

namespace Fayn {

namespace {

int ScreenScaled(int n) { return gApp != nullptr ? gApp->ScreenScaleNum(n) : n; }
int ScaledScreenWidth() { return ScreenScaled(gApp != nullptr ? gApp->mWidth : 800); }
int ScaledScreenHeight() { return ScreenScaled(gApp != nullptr ? gApp->mHeight : 600); }
bool IsBoardPaused() {
  return gApp != nullptr && gApp->GetBoard() != nullptr && gApp->GetBoard()->IsPaused();
}

}  // namespace

HulaDancer::HulaDancer() = default;
HulaDancer::~HulaDancer() = default;

void HulaDancer::RebuildHitRect() {
  const int aWidth = mImage != nullptr ? mImage->GetCelWidth() : 0;
  const int aHeight = mImage != nullptr ? mImage->GetCelHeight() : 0;
  mHitRect = TRect<int>(int(mX) + 5, int(mY) + 5, ScreenScaled(aWidth) - 10, ScreenScaled(aHeight) - 10);
}

void HulaDancer::Setup(bool hasCoconut, float y, float theFallSpeed) {
  mHasCoconut = hasCoconut;
  if (hasCoconut) mCel = 3;
  mY = y;
  mCoconutVY = theFallSpeed;
  mImage = IMAGE_BOSS_STONEHEAD_HULA_GIRL;
  RebuildHitRect();
  mX = -float(mImage != nullptr ? mImage->GetCelWidth() : 0);
}

void HulaDancer::StartDeathAnim(int theFrame) {
  const TavrinAnim* aSource = TAVRINANIM_NONRESIZE_HULAGIRLDEATH;
  mDeathAnim.reset(aSource != nullptr ? aSource->Duplicate() : nullptr);
  if (mDeathAnim == nullptr) return;
  mDeathAnim->ResetAnim();
  if (theFrame < 0)
    mDeathAnim->Play("Main");
  else
    mDeathAnim->Play(theFrame);
}

void HulaDancer::Update(float theDX) {
  if (mDisabled) mAlpha -= 2;
  ++mUpdateCount;
  if (mFired && !mCoconutGone && !mDisabled) mCoconutY += mCoconutVY;
  if (mUpdateCount % 5 == 0) {
    const int aColumns = mImage != nullptr ? std::max(mImage->mColumns, 1) : 6;
    if (mHasCoconut) {
      if (++mCel >= aColumns) mCel = 3;
    } else {
      mCel = (mCel + 1) % 3;
    }
  }
  if (mDeathAnim != nullptr) {
    mDeathAnim->mTransform = FaynTransform2D();
    mDeathAnim->mTransform.Translate(Scaled(mX), Scaled(mY));
    mDeathAnim->Update();
    if (!mDeathAnim->IsActive()) {
      mDeathAnim.reset();
      mX = 9999999;
    }
  }
  mX += theDX;
  mHitRect.mX = int(mX);
}

void HulaDancer::Fire() {
  if (mFired || !mHasCoconut || mCoconutGone || mDeathAnim != nullptr) return;
  if (gApp != nullptr) gApp->PlaySample(SOUND_BOSS_STONE_COCONUT_DROP, 5);
  mHasCoconut = false;
  mCel -= 3;
  mFired = true;
  mCoconutX = mX + 40;
  mCoconutY = mY;
}

bool HulaDancer::Collided(const TRect<int>& theRect) const {
  return !mDisabled && mDeathAnim == nullptr && mHitRect.Intersects(theRect);
}

bool HulaDancer::ProjectileCollided(const TRect<int>& theRect) {
  if (!mFired || mCoconutGone) return false;
  Image* aCoconut = IMAGE_BOSS_STONEHEAD_COCONUT;
  const int aWidth = ScreenScaled(aCoconut != nullptr ? aCoconut->GetWidth() : 0);
  const int aHeight = ScreenScaled(aCoconut != nullptr ? aCoconut->GetHeight() : 0);
  return TRect<int>(int(mCoconutX), int(mCoconutY), aWidth, aHeight).Intersects(theRect);
}

bool HulaDancer::CanRemove() const {
  if (mDeathAnim != nullptr) return false;
  if (mAlpha <= 0) return true;
  const bool isPastRight = mX > float(ScaledScreenWidth() + 80);
  if ((!mHasCoconut && !mFired) || mCoconutGone) return isPastRight;
  return isPastRight && mCoconutY > float(ScaledScreenHeight() + 100);
}

void HulaDancer::Disable() {
  if (mDeathAnim != nullptr) return;
  StartDeathAnim(-1);
  if (!mFired) mDisabled = true;
}

void HulaDancer::Draw(Graphics* g) {
  if (mAlpha <= 0) return;
  if (mAlpha != 255) {
    g->SetColorizeImages(true);
    g->SetColor(Color(255, 255, 255, int(mAlpha)));
  }
  if (mDeathAnim == nullptr) {
    if (mImage != nullptr) g->DrawImageCel(mImage, int(Scaled(mX)), int(Scaled(mY)), mCel);
  } else {
    mDeathAnim->Draw(g);
  }
  if (mFired && !mCoconutGone && !IsBoardPaused()) {
    if (Image* aCoconut = IMAGE_BOSS_STONEHEAD_COCONUT; aCoconut != nullptr) {
      if (g->Is3D())
        g->DrawImageF(aCoconut, Scaled(mCoconutX), Scaled(mCoconutY));
      else
        g->DrawImage(aCoconut, int(Scaled(mCoconutX)), int(Scaled(mCoconutY)));
    }
  }
  g->SetColorizeImages(false);
}

// A saved cel outside her sheet or a frame past her death animation is refused.
void HulaDancer::SyncState(DataSync& theSync) {
  const bool isReading = theSync.GetReader() != nullptr;
  theSync.SyncBool(mDisabled);
  theSync.SyncFloat(mAlpha);
  theSync.SyncFloat(mX);
  theSync.SyncFloat(mY);
  theSync.SyncFloat(mCoconutX);
  theSync.SyncFloat(mCoconutY);
  theSync.SyncFloat(mCoconutVY);
  theSync.SyncBool(mFired);
  theSync.SyncBool(mHasCoconut);
  theSync.SyncBool(mCoconutGone);
  theSync.SyncLong(mCel);
  theSync.SyncLong(mUpdateCount);
  if (isReading) {
    mImage = IMAGE_BOSS_STONEHEAD_HULA_GIRL;
    const int aCels = mImage != nullptr ? mImage->GetCelCount() : 6;
    if (mCel < 0 || mCel >= aCels) throw DataReaderException("Bad saved dancer cel");
    RebuildHitRect();
  }
  bool isDying = mDeathAnim != nullptr;
  theSync.SyncBool(isDying);
  if (!isReading) {
    if (isDying) {
      uint32_t aFrame = uint32_t(std::max(mDeathAnim->GetMainFrameNum(), 0));
      theSync.SyncLong(aFrame);
    }
    return;
  }
  mDeathAnim.reset();
  if (!isDying) return;
  uint32_t aFrame = 0;
  theSync.SyncLong(aFrame);
  StartDeathAnim(0);
  if (mDeathAnim == nullptr) return;
  if (aFrame >= uint32_t(std::max(mDeathAnim->GetMainFrameCount(), 1)))
    throw DataReaderException("Bad saved dancer frame");
  mDeathAnim->ResetAnim();
  mDeathAnim->Play(int(aFrame));
}

}  // namespace Fayn
