// The boss intro: the banner and picture that open a zone's boss level.
#include "Corvane/Board/Board.h"

namespace Fayn {

void Board::UpdateBossIntro() {}

void Board::DrawBossIntro(Graphics*) {}

void Board::InitBossIntroState() {}

}  // namespace Fayn
