#include "Corvane/Effects/FruitExplode.h"

#include "Corvane/App/GameApp.h"
#include "Corvane/Board/Board.h"
#include "Corvane/LevelRuntime/Level.h"
#include "Corvane/LevelRuntime/LevelRecords.h"
#include "Corvane/Resources/ResourceTable.h"

#include "FaynAppFramework/Animation/TASpriteInst.h"
#include "FaynAppFramework/Animation/TavrinAnim.h"

namespace Fayn {

namespace {

// The zone's fruit, zones 1 to 7; null elsewhere.
TavrinAnim* BurstOfZone(int theZone) {
  switch (theZone) {
    case 1:
      return TAVRINANIM_NONRESIZE_PINEAPPLEMUSH;
    case 2:
      return TAVRINANIM_NONRESIZE_BANANAMUSH;
    case 3:
      return TAVRINANIM_NONRESIZE_COCOAMUSH;
    case 4:
      return TAVRINANIM_NONRESIZE_MANGOMUSH;
    case 5:
      return TAVRINANIM_NONRESIZE_COCONUTMUSH;
    case 6:
    case 7:
      return TAVRINANIM_NONRESIZE_ACORNMUSH;
    default:
      return nullptr;
  }
}

}  // namespace

FruitExplode::FruitExplode(Board* theBoard) : mBoard(theBoard) { Reset(); }

FruitExplode::~FruitExplode() { delete mAnim; }

void FruitExplode::Reset() {
  // Without a level or a fruit spot there is nothing to burst: over at once.
  mDone = mBoard == nullptr || mBoard->mLevel == nullptr || mBoard->mTreasurePoint == nullptr;
  if (mDone) return;
  delete mAnim;
  const TavrinAnim* aSource = BurstOfZone(mBoard->mLevel->mZone);
  mAnim = aSource != nullptr ? aSource->Duplicate() : nullptr;
  if (mAnim == nullptr) {
    // Nothing to show: the fruit goes as soon as it is hit.
    mDone = true;
    return;
  }
  mAnim->Play("Main");
  PlaceAtSpot();
}

void FruitExplode::PlaceAtSpot() {
  const TreasurePoint* aSpot = mBoard->mTreasurePoint;
  FaynTransform2D aPlace;
  const float x = float(aSpot->mX - 130);
  const float y = float(aSpot->mY - 120);
  aPlace.Translate(gApp != nullptr ? gApp->ScaleNum(x) : x, gApp != nullptr ? gApp->ScaleNum(y) : y);
  mAnim->mTransform = aPlace;
  mAnim->mTransDirty = true;
}

void FruitExplode::Update() {
  if (mDone || mAnim == nullptr || mBoard == nullptr || mBoard->mTreasurePoint == nullptr) return;
  PlaceAtSpot();
  mAnim->Update();
  const TASpriteInst* aMain = mAnim->mMainSpriteInst;
  // A burst without frames has nothing more to play.
  const bool hasFrames = aMain != nullptr && aMain->mDef != nullptr;
  if (!mAnim->IsActive() || !hasFrames || aMain->mFrameNum >= float(aMain->mDef->mFrames.size()) - 1.0f)
    mDone = true;
}

void FruitExplode::Draw(Graphics* g) {
  if (mAnim != nullptr) mAnim->Draw(g);
}

}  // namespace Fayn
