// The board's game modes: the challenge end, the adventure map and the mode records.
#include "Corvane/Board/Board.h"

#include "Corvane/App/GameApp.h"
#include "Corvane/App/UserProfile.h"

namespace Fayn {

void Board::EndGauntletMode(bool) { mGauntletEnded = true; }

void Board::SetupMapScreen(bool, bool) {}

void Board::SetupEndOfGauntletTransition(bool) {}

void Board::ShowChallengeHelpScreen() {}

void Board::ChallengeHelpClosed() {}

void Board::GauntletModeSetupComplete() {}

void Board::AdventureModeSetupComplete(bool) {}

BetaStats* Board::GetBetaStats() {
  UserProfile* aProfile = mApp != nullptr ? mApp->mProfile : nullptr;
  if (aProfile == nullptr) return nullptr;
  return mGauntletMode ? &aProfile->mChallengeStats : &aProfile->mAdvStats;
}

int32_t* Board::GetAdvModeTempleStats() { return nullptr; }

}  // namespace Fayn
