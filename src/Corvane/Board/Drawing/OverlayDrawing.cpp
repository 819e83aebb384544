// The board's overlay: the layers drawn over every widget.
#include "Corvane/Board/Board.h"

namespace Fayn {

void Board::DrawOverlay(Graphics*, int) {}

}  // namespace Fayn
