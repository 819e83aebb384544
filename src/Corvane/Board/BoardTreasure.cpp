// The treasure: a fruit that shows up at one of the level's spots and is collected by shots and powers.
#include "Corvane/Board/Board.h"

#include "Corvane/App/GameApp.h"
#include "Corvane/LevelRuntime/LevelRecords.h"

#include "FaynAppFramework/Images/Image.h"

#include <cmath>

namespace Fayn {

void Board::UpdateTreasure() {}

void Board::UpdateTreasureAnim() {}

// (The burst, the points and the text come with the treasure's scoring.)
void Board::DoHitTreasure() {
  mTreasureHit = true;
  mTreasureSize = 12;
  ++mLevelStats.mNumCoins;
}

bool Board::LazerHitTreasure(const FaynVector3& theOrigin, const FaynVector3& theDirection, float& theT) {
  if (mTreasurePoint == nullptr) return false;
  const float aRadius = mApp != nullptr ? float(mApp->DownScaleNum(40)) : 40.0f;
  const double aHalfWidth = mTreasureImage != nullptr ? mTreasureImage->GetCelWidth() / 2.0 : 0.0;
  const double aHalfHeight = mTreasureImage != nullptr ? mTreasureImage->GetCelHeight() / 2.0 : 0.0;
  const float aCenterX =
      float(mTreasurePoint->mX) + float(mApp != nullptr ? mApp->ScreenScaleNum(aHalfWidth) : aHalfWidth);
  const float aCenterY = float(mTreasurePoint->mY) +
                         float(mApp != nullptr ? mApp->ScreenScaleNum(aHalfHeight) : aHalfHeight) +
                         mTreasureWobble;
  const float dx = theOrigin.x - aCenterX;
  const float dy = theOrigin.y - aCenterY;
  const float a = theDirection.x * theDirection.x + theDirection.y * theDirection.y;
  const float b = 2 * (theDirection.x * dx + theDirection.y * dy);
  const float e = dx * dx + dy * dy - aRadius * aRadius;
  const float aDiscriminant = b * b - 4 * a * e;
  if (aDiscriminant < 0 || a == 0) return false;
  const float s = (-b - sqrtf(aDiscriminant)) / (2 * a);
  if (s <= 0 || s >= theT) return false;
  theT = s;
  return true;
}

void Board::DrawTreasure(Graphics*) {}

}  // namespace Fayn
