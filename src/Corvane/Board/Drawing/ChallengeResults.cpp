// The challenge results screen: targets, verdict, bonus, the level's high-score table and the flying letters.
#include "Corvane/Board/Board.h"

namespace Fayn {

void Board::DrawChallengeResults(Graphics*) {}

}  // namespace Fayn
