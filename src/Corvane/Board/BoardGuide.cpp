// The aim guides: where the frog's line of fire meets a ball or a wall.
#include "Corvane/Board/Board.h"

#include "BorlLib/MathUtils.h"

namespace Fayn {

void Board::UpdateGuide(bool) {}

void Board::DrawGuide(Graphics*) {}

void Board::GetGuideTargetCenter(int* x, int* y, bool theSecond) const {
  const FaynVector3& aTarget = mGuideCenter[theSecond ? 1 : 0];
  *x = BorlLib::TruncToInt(aTarget.x);
  *y = BorlLib::TruncToInt(aTarget.y);
}

// During teardown the balls go after the board has let its state go: nothing to forget then.
void Board::CheckShouldClearGuideBall(Ball* theBall) {
  if (mTearingDown || mGuideBall == nullptr || mGuideBall != theBall) return;
  mGuideBall = nullptr;
  mGuideDirty[0] = true;
  mGuideDirty[1] = true;
}

void Board::GuideBallInvalidated() {
  if (!mTearingDown) mGuideBall = nullptr;
}

}  // namespace Fayn
