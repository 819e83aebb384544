// The end of a level: losing, the level transition, the statistics screen and the beat-level bonus.
#include "Corvane/Board/Board.h"

namespace Fayn {

void Board::UpdateLosing() {}

void Board::CueLevelTransition(int, bool) {}

void Board::UpdateBeatLevelBonus() {}

void Board::SetupStatsScreen() {}

bool Board::DisplayingEndOfLevelStats() const { return false; }

void Board::ContinueFromStatsScreen() {}

void Board::UpdateFinalBossPart1Finished() {}

void Board::SetLosing(int) {}

void Board::InitEndOfTorchLevel() {}

}  // namespace Fayn
