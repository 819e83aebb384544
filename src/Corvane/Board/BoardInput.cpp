// The board's keyboard and mouse input and the frog's aiming.
#include "Corvane/Board/Board.h"

namespace Fayn {

void Board::KeyChar(wchar_t) {}

void Board::KeyDown(KeyCode) {}

void Board::MouseMove(int, int) {}

void Board::MouseDown(int, int, int) {}

void Board::ButtonPress(int) {}

void Board::ButtonDepress(int) {}

}  // namespace Fayn
