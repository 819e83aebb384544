// The colours of the frog's two balls: drawn from the colours still on the board.
#include "Corvane/Board/Board.h"

#include <algorithm>
#include <iterator>

namespace Fayn {

int Board::GetGoodBallColor() { return -1; }

void Board::CheckReload() {}

int Board::GetNumBallColors() const {
  return int(
      std::count_if(std::begin(mBallColorMap), std::end(mBallColorMap), [](int32_t n) { return n > 0; }));
}

void Board::ResetBallColorMap() {}

}  // namespace Fayn
