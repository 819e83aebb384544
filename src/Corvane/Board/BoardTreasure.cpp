// The treasure: a fruit that shows up at one of the level's spots and is collected by shots and powers.
#include "Corvane/Board/Board.h"

namespace Fayn {

void Board::UpdateTreasure() {}

void Board::UpdateTreasureAnim() {}

// (The burst, the points and the text come with the treasure's scoring.)
void Board::DoHitTreasure() {
  mTreasureHit = true;
  mTreasureSize = 12;
  ++mLevelStats.mNumCoins;
}

bool Board::LazerHitTreasure(const FaynVector3&, const FaynVector3&, float&) { return false; }

}  // namespace Fayn
