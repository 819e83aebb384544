// A boss's death: its explosion, texts, the frog's jump and the vortex.
#include "Corvane/Board/Board.h"

namespace Fayn {

void Board::UpdateBossDeath() {}

}  // namespace Fayn
