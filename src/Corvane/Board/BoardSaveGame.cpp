// Saving the board's game.
#include "Corvane/Board/Board.h"

namespace Fayn {

void Board::SaveGame(const std::string&, DataWriter*) {}

void Board::DoShutdownSaveGame() {}

}  // namespace Fayn
