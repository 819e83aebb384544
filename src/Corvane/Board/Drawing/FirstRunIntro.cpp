// The first-run intro: the story, the zoom out of it and the adventure map it opens onto.
#include "Corvane/Board/Board.h"

namespace Fayn {

void Board::DrawFirstRunIntro(Graphics*) {}

}  // namespace Fayn
