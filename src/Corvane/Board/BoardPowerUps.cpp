// The frog's power-ups and afflictions on the board.
#include "Corvane/Board/Board.h"

namespace Fayn {

void Board::DoAccuracy(bool) {}

void Board::SetSuckMode(bool) {}

void Board::ActivatePower(PowerType, int, int, int) {}

void Board::GauntletMultiplierEnded() { ++mNumMultipliersEnded; }

void Board::UpdateSuckMode() {}

void Board::DestroyAllBalls() {}

}  // namespace Fayn
