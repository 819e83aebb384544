// Level start, restart and advance: the board's own copy of a level and everything that belongs to it.
#include "Corvane/Board/Board.h"

namespace Fayn {

bool Board::StartLevel(const std::string&, bool, bool, bool, Level*) { return false; }

bool Board::StartLevel(int, bool, bool, bool) { return false; }

void Board::Reset(bool, bool, bool, bool) {}

bool Board::RestartLevel(bool, Level*) { return false; }

bool Board::RestartFromZone(int) { return false; }

void Board::ContinueToNextLevel(int, bool) {}

void Board::SetupTunnels(Level*) {}

void Board::EraseTunnels() {}

void Board::LoadLevelBkg(Level*, bool, const std::string&) {}

void Board::SetupLevelText() {}

bool Board::IsCheckpointLevel() const { return false; }

bool Board::ShouldShowCheckpointPostcard() const { return false; }

int Board::GetCheckpointScore() const { return 0; }

Level* Board::GetCheckpointLevel() const { return nullptr; }

bool Board::IsAboutToDoCheckpointEffect() const { return false; }

void Board::DoCheckpointEffect(bool) {}

}  // namespace Fayn
