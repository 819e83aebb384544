// The board's game modes: the challenge end, the adventure map and the mode records.
#include "Corvane/Board/Board.h"

namespace Fayn {

void Board::SetupMapScreen(bool, bool) {}

void Board::SetupEndOfGauntletTransition(bool) {}

int32_t* Board::GetAdvModeTempleStats() { return nullptr; }

}  // namespace Fayn
