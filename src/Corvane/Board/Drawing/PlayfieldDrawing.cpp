// The playfield's drawing: the level background, its cached copy, tunnels and shots.
#include "Corvane/Board/Board.h"

namespace Fayn {

void Board::DrawPlaying(Graphics*) {}

void Board::DrawTunnels(Graphics*, int, bool) {}

void Board::DrawTunnelMasks(Graphics*, int) {}

void Board::DrawBullets(Graphics*) {}

void Board::MakeCachedBackground() {}

}  // namespace Fayn
