/*
 * Picks a level for a draw and looks up one cel's triangles by its rectangle. A failed check
 * leaves the caller's list untouched, while a cel without triangles empties it.
 */
#include "FaynAppFramework/Images/TriRep.h"

#include "FaynAppFramework/Images/MemoryImage.h"

namespace Fayn {

TriRep::Level* TriRep::GetLevelForScreenSpaceUsage(float theUsage, bool) {
  // Written as a negation so that a NaN usage is turned away too.
  if (mLevels.empty() || !(theUsage > 0.001f)) return nullptr;
  return &mLevels.back();
}

void TriRep::Level::GetRegionTris(std::vector<Tri>& theTris, MemoryImage* theImage, const TRect<int>& theRect,
                                  bool) {
  if (mRegions.empty() || theImage == nullptr) return;
  if (mColumns != theImage->mColumns || mRows != theImage->mRows || mColumns <= 0 || mRows <= 0) return;
  const int aCelWidth = theImage->mWidth / mColumns, aCelHeight = theImage->mHeight / mRows;
  // More cels than pixels leaves cels of no size, which no rectangle denotes.
  if (aCelWidth <= 0 || aCelHeight <= 0) return;
  if (theRect.mWidth != aCelWidth || theRect.mHeight != aCelHeight) return;
  const int aColumn = theRect.mX / aCelWidth, aRow = theRect.mY / aCelHeight;
  if (aColumn < 0 || aColumn >= mColumns || aRow < 0 || aRow >= mRows) return;
  // Row by row, the order in which GenerateLevel appends regions: with 4 columns, column 1 of row
  // 2 is region 9.
  const size_t anIndex = size_t(aColumn) + size_t(aRow) * size_t(mColumns);
  if (anIndex >= mRegions.size()) return;
  theTris = mRegions[anIndex].mTris;
}

}  // namespace Fayn
