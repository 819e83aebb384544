// The board's overlay: the layers drawn over every widget.
#include "Corvane/Board/Board.h"

namespace Fayn {

void Board::DrawOverlay(Graphics*, int) {}

bool Board::ShowsPauseScreen() { return false; }

void Board::DrawPauseScreen(Graphics*) {}

void Board::DrawDifficultyPanel(Graphics*) {}

void Board::DrawBossPanel(Graphics*) {}

void Board::DrawHoleEffect(Graphics*) {}

}  // namespace Fayn
