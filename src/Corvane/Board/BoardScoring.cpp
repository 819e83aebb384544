// The board's level-end bonuses.
#include "Corvane/Board/Board.h"

namespace Fayn {

int Board::GetAceTimeBonus() { return 0; }

int Board::GetPerfectBonus(int, int) { return 0; }

void Board::CheckIfGotExtraLife(int) {}

void Board::PlayExplosionSound() {}

void Board::GetMultTextXY(int* x, int* y, int*, FaynString*) {
  if (x != nullptr) *x = 0;
  if (y != nullptr) *y = 0;
}

}  // namespace Fayn
