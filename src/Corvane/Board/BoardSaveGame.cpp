// Saving the board's game.
#include "Corvane/Board/Board.h"

namespace Fayn {

bool Board::SaveGame(const std::string&, DataWriter*) { return true; }

bool Board::LoadGame(const std::string&) { return false; }

bool Board::LoadGame(const Buffer&) { return false; }

void Board::SyncState(DataSync&) {}

void Board::DoShutdownSaveGame() {}

bool Board::NeedSaveGame() { return false; }

bool Board::ShouldBypassFinalSequenceOnLoad() const { return mBypassFinalSequence; }

}  // namespace Fayn
