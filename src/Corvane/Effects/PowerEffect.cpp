/*
 * Plays a set of additively blended images around one centre, with tracks driving their scale,
 * angle, alpha and offset. Update advances a shared counter and the tracks, and drawing evaluates
 * the tracks at that same counter, so an effect does not move unless it is updated. When no track
 * has anything left to do the effect marks itself done and is no longer drawn. Loading first
 * rebuilds the items from the saved kind and ball colour, then reads the saved state over them.
 */
#include "Corvane/Effects/PowerEffect.h"

#include "Corvane/App/GameApp.h"
#include "Corvane/App/ScreenScale.h"
#include "Corvane/Screens/ScreenImages.h"

#include "BorlLib/MathUtils.h"
#include "FaynAppFramework/Drawing/Graphics.h"
#include "FaynAppFramework/Foundation/Transform.h"
#include "FaynAppFramework/Images/Image.h"
#include "OmbLib/DataReaderException.h"
#include "OmbLib/DataSync.h"

#include <cmath>

namespace Fayn {

namespace {

void SyncTrack(DataSync& theSync, std::vector<BorlLib::Component>& theTrack) {
  // The stream refuses a count above its cap or beyond the bytes left before anything is allocated.
  DataSync_SyncSTLVectorImplSimple(theSync, theTrack, DataSyncFunc_SyncClass<BorlLib::Component>(), true);
}

void CheckPowerValue(bool isValid) {
  if (!isValid) throw DataReaderException();
}

void SyncColorPart(DataSync& theSync, int32_t& thePart) {
  theSync.SyncLong(thePart);
  if (theSync.GetReader() != nullptr) CheckPowerValue(thePart >= 0 && thePart <= 255);
}

}  // namespace

PowerEffect::~PowerEffect() = default;

// The colour's alpha has no effect on drawing, where the alpha track replaces it. The returned
// pointer refers to the element inside mItems, so it ends when a load clears the list.
EffectItem* PowerEffect::AddItem(Image* theImage, const Color& theColor, int theCel) {
  EffectItem& anItem = mItems.emplace_back();
  anItem.mImage = theImage;
  anItem.mColor = theColor;
  anItem.mCel = theCel;
  return &anItem;
}

void PowerEffect::Update() {
  if (mDone) return;
  ++mUpdates;
  // Stays true with no items, so an empty effect is done after its first update.
  bool isFinished = true;
  // Every track advances, whatever the others report.
  for (EffectItem& anItem : mItems) {
    for (std::vector<BorlLib::Component>* aTrack :
         {&anItem.mScale, &anItem.mAngle, &anItem.mAlpha, &anItem.mOffsetX, &anItem.mOffsetY}) {
      if (!BorlLib::UpdateComponentVec(*aTrack, mUpdates)) isFinished = false;
    }
  }
  mDone = isFinished;
}

void PowerEffect::Draw(Graphics* g) {
  if (mDone) return;
  DrawItems(g);
}

// The steps build on one another, so changing their order can move an item as well as reshape it.
// Offsets go through Scaled like the centre does, while the scale is a plain factor.
void PowerEffect::MakeItemTransform(const EffectItem& theItem, Transform& theTransform) const {
  theTransform.RotateRad(BorlLib::GetComponentValue(theItem.mAngle, 0, mUpdates));
  theTransform.Translate(Scaled(BorlLib::GetComponentValue(theItem.mOffsetX, 0, mUpdates)),
                         Scaled(BorlLib::GetComponentValue(theItem.mOffsetY, 0, mUpdates)));
  const float aScale = BorlLib::GetComponentValue(theItem.mScale, 1, mUpdates);
  theTransform.Scale(aScale, aScale);
}

void PowerEffect::DrawItems(Graphics* g) const {
  if (g == nullptr) return;
  // Keeps the colorizing and additive mode from leaking into later drawing. An early return added
  // before PopState would leave the state pushed.
  g->PushState();
  g->SetColorizeImages(true);
  g->SetDrawMode(kDrawAdditive);
  const float aCenterX = Scaled(mX);
  const float aCenterY = Scaled(mY);
  const size_t aCount = mItems.size();
  for (size_t i = 0; i < aCount; ++i) {
    // Reverse order runs from the last item to the first: three items are drawn 2, 1, 0. The
    // subtraction cannot wrap, as the loop body does not run for an empty list.
    const EffectItem& anItem = mItems[mReverseDraw ? aCount - 1 - i : i];
    const int anAlpha = BorlLib::TruncToInt(BorlLib::GetComponentValue(anItem.mAlpha, 255, mUpdates));
    // Tested after truncation, so an alpha of 0.9 is skipped as 0. Above 255 it is clamped below.
    if (anAlpha <= 0 || anItem.mImage == nullptr) continue;
    Color aColor = anItem.mColor;
    aColor.mAlpha = anAlpha > 255 ? 255 : anAlpha;
    g->SetColor(aColor);
    Transform aTransform;
    MakeItemTransform(anItem, aTransform);
    const TRect<int> aCel = anItem.mImage->GetCelRect(anItem.mCel);
    if (g->Is3D()) {
      g->DrawImageTransformF(anItem.mImage, aTransform, aCel, aCenterX, aCenterY);
    } else {
      g->DrawImageTransform(anItem.mImage, aTransform, aCel, aCenterX, aCenterY);
    }
  }
  g->PopState();
}

// A failed check throws with the effect partly overwritten, so the caller must not go on using it.
void PowerEffect::SyncState(DataSync& theSync) {
  const bool isLoading = theSync.GetReader() != nullptr;
  theSync.SyncLong(mType);
  theSync.SyncLong(mBallColor);
  if (isLoading) {
    // Both pick image families: only the six kinds and six colours exist.
    CheckPowerValue(mType >= 0 && mType <= 5 && mBallColor >= 0 && mBallColor <= 5);
    mItems.clear();
    // The images and the number of items come from the kind; the angle is overwritten by the tracks.
    AddDefaultEffectType(mType, mBallColor, 0);
  }
  theSync.SyncBool(mReverseDraw);
  theSync.SyncFloat(mX);
  theSync.SyncFloat(mY);
  theSync.SyncLong(mUpdates);
  theSync.SyncBool(mDone);
  if (isLoading) CheckPowerValue(std::isfinite(mX) && std::isfinite(mY) && mUpdates >= 0);
  // No item count is stored. The list must hold just the items its kind creates, or the fields
  // that follow are read out of step; changing how many a kind creates also breaks existing saves.
  for (EffectItem& anItem : mItems) {
    theSync.SyncLong(anItem.mCel);
    if (isLoading) {
      const int aCels = anItem.mImage != nullptr ? anItem.mImage->GetCelCount() : 1;
      // An item without an image, or whose image reports no cels, accepts only cel 0.
      CheckPowerValue(anItem.mCel >= 0 && anItem.mCel < (aCels > 0 ? aCels : 1));
    }
    SyncColorPart(theSync, anItem.mColor.mRed);
    SyncColorPart(theSync, anItem.mColor.mGreen);
    SyncColorPart(theSync, anItem.mColor.mBlue);
    SyncColorPart(theSync, anItem.mColor.mAlpha);
    // The tracks are saved as scale, alpha, angle and offsets, which is not the order Update walks
    // them in. Reordering these calls changes the save format.
    SyncTrack(theSync, anItem.mScale);
    SyncTrack(theSync, anItem.mAlpha);
    SyncTrack(theSync, anItem.mAngle);
    SyncTrack(theSync, anItem.mOffsetX);
    SyncTrack(theSync, anItem.mOffsetY);
  }
}

}  // namespace Fayn
