// The board's keyboard and mouse input and the frog's aiming.
#include "Corvane/Board/Board.h"

namespace Fayn {

void Board::UpdateGunPos(bool, int, int) {}

void Board::KeyChar(wchar_t) {}

void Board::KeyDown(KeyCode) {}

void Board::MouseMove(int, int) {}

void Board::MouseDown(int, int, int) {}

void Board::ButtonPress(int) {}

void Board::ButtonDepress(int) {}

int Board::GetOtherLilyPadAt(int, int) { return -1; }

void Board::HopToLilyPad(int) {}

bool Board::HandleTipClick(int, int, bool& theViaHint16) {
  theViaHint16 = false;
  return false;
}

void Board::HandleBossDeathClick() {}

void Board::SwapOrCancelLaser() {}

void Board::FireFromClick(bool) {}

void Board::StartBossIntroBanner() {}

void Board::ContinueFromStatsButton() {}

void Board::RetryGauntlet() {}

void Board::FinishAdventureFromBossDeath() {}

}  // namespace Fayn
