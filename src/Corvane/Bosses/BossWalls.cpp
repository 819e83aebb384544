// Walls between the frog and the boss, each guarded by the tiki of the same place in its list: shooting
// the tiki drops the wall; walls come back after a time, after enough damage or when the boss is hit.
#include "Corvane/App/GameApp.h"
#include "Corvane/Bosses/Boss.h"
#include "Corvane/Chains/Bullet.h"
#include "Corvane/Resources/ResourceTable.h"

#include "AELib/Composition.h"
#include "AELib/CompositionMgr.h"

#include <algorithm>

namespace Fayn {

namespace {

// A shot ball's test square: 0.75 of its radius each way from its centre.
TRect<int> BallTestRect(const Bullet* theBullet) {
  const float h = 0.75f * float(theBullet->GetRadius());
  return {int(theBullet->GetX() - h), int(theBullet->GetY() - h), int(2 * h), int(2 * h)};
}

}  // namespace

void Boss::AddWall(int theX, int theY, int theWidth, int theHeight, int theIndex) {
  mWalls.push_back(BossWall{theX, theY, theWidth, theHeight, theIndex, 1, 0});
}

void Boss::AddTiki(int theX, int theY, int theIndex, int theWidth, int theHeight, int theTime) {
  Tiki aTiki;
  aTiki.mIndex = theIndex;
  aTiki.mX = float(theX);
  aTiki.mY = float(theY);
  aTiki.mLeft = theX;
  aTiki.mTop = theY;
  // The file's numbers are hostile: the far edges wrap rather than overflow.
  aTiki.mRight = int32_t(uint32_t(theX) + uint32_t(theWidth));
  aTiki.mBottom = int32_t(uint32_t(theY) + uint32_t(theHeight));
  aTiki.mTime = theTime;
  if (theTime != 0) aTiki.mXStep = float(theWidth) / float(theTime);
  mTikis.push_back(aTiki);
}

// Two tikis take the sides by their x; any other number has no partner to compare with, so a tiki is
// "left" when it stands left of the boss. Every tiki thus gets its hit size and its burst.
void Boss::InitWallsAndTikis() {
  if (mWalls.size() == mTikis.size()) {
    for (BossWall& aWall : mWalls) {
      aWall.mState = 1;
      aWall.mAlpha = 0;
    }
  }
  if (mTikis.size() == 2) {
    mTikis[0].SetIsLeft(mTikis[1].mX > mTikis[0].mX);
    mTikis[1].SetIsLeft(mTikis[0].mX > mTikis[1].mX);
  } else {
    for (Tiki& aTiki : mTikis) aTiki.SetIsLeft(aTiki.mX < mX);
  }
}

std::unique_ptr<AELib::CompositionMgr> Boss::LoadLoopingCompositions(const char* thePath) {
  std::unique_ptr<AELib::CompositionMgr> aManager(
      gApp != nullptr ? gApp->LoadComposition(thePath, "_BOSS_DOCTOR") : nullptr);
  if (aManager != nullptr)
    for (auto& [aName, aComposition] : aManager->mCompositions) aComposition->mLoop = true;
  return aManager;
}

std::unique_ptr<AELib::CompositionMgr> Boss::LoadTikiPictures() {
  const bool is3D = gApp != nullptr && gApp->Is3DAccelerated();
  std::unique_ptr<AELib::CompositionMgr> aPictures =
      LoadLoopingCompositions(is3D ? "pax/Tikis.pax" : "pax/Tikis2D.pax");
  for (Tiki& aTiki : mTikis)
    aTiki.mComposition = aPictures != nullptr ? aPictures->GetComposition(aTiki.mIsLeft ? "CircleTikiAnim"
                                                                                        : "TriangleTikiAnim")
                                              : nullptr;
  return aPictures;
}

void Boss::ResetWallAndTikis(int theIndex) {
  if (mHP <= 0) return;
  if (mWalls.size() == mTikis.size() && theIndex >= 0 && size_t(theIndex) < mWalls.size()) {
    mTikis[size_t(theIndex)].mHit = false;
    mTikis[size_t(theIndex)].mAlphaDir = 1;
    mWalls[size_t(theIndex)].mState = 1;
  }
  if (gApp != nullptr) gApp->PlaySample(SOUND_TIKI_APPEAR, 0);
}

TRect<int> Boss::GetWallRect(const BossWall& theWall) const {
  return {theWall.mX, theWall.mY, theWall.mWidth, theWall.mHeight};
}

bool Boss::CollidesWithWall(Bullet* theBullet) {
  const TRect<int> aBall = BallTestRect(theBullet);
  for (const BossWall& aWall : mWalls)
    if ((aWall.mState == 0 || aWall.mState == 1) && GetWallRect(aWall).Intersects(aBall)) return true;
  return false;
}

bool Boss::CollidesWithTiki(Bullet* theBullet) {
  for (size_t i = 0; i < mTikis.size(); ++i) {
    Tiki& aTiki = mTikis[i];
    if (aTiki.mHit || aTiki.mAlphaDir < 0) continue;
    bool isHit = false;
    if (!aTiki.Collides(theBullet, &isHit)) continue;
    if (gApp != nullptr) gApp->PlaySample(SOUND_TIKI_HIT, 5);
    if (mWalls.size() == mTikis.size()) {
      mWalls[i].mState = -1;
      TikiHit(int(i));
      const bool isEveryTikiHit =
          std::all_of(mTikis.begin(), mTikis.end(), [](const Tiki& t) { return t.mHit; });
      if (isEveryTikiHit) mWallDownTimer = mWallDownTime;
    }
    return true;
  }
  return false;
}

void Boss::UpdateWallTimer() {
  if (mWallDownTimer < 1) return;
  if (--mWallDownTimer == 0)
    for (size_t i = 0; i < mWalls.size(); ++i) ResetWallAndTikis(int(i));
}

void Boss::UpdateWallAlpha() {
  for (size_t i = 0; i < mWalls.size(); ++i) {
    BossWall& aWall = mWalls[i];
    const int anOld = aWall.mAlpha;
    aWall.mAlpha = std::clamp(aWall.mAlpha + aWall.mState * 8, 0, 255);
    // Fully up: it stands, and the reset brings it back to rising with the appear sound.
    if (aWall.mState == 1 && aWall.mAlpha > 254 && anOld <= 254) {
      aWall.mState = 0;
      ResetWallAndTikis(int(i));
    }
  }
}

}  // namespace Fayn
