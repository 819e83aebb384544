// The challenge selector inside the main menu's strip. So far what the menu calls: the selector's cups,
// level buttons and trophies come with the selector.
#include "Corvane/Screens/MainMenu.h"

#include "Corvane/App/GameApp.h"
#include "Corvane/Screens/CSButton.h"

namespace Fayn {

void MainMenu::InitCS() {}

void MainMenu::SetupChallengeZone(int) {}

void MainMenu::RehupChallengeButtons() {}

void MainMenu::ChallengeMouseEvent(CSButton*, bool) {}

void MainMenu::StartChallengeGame(const FaynString&) {}

float MainMenu::GetCSPct() {
  if (mMode == MODE_CHALLENGE) return 1;
  return mPrevMode == MODE_MAIN ? 1 - mSlideRemaining / 960 : mSlideRemaining / 960;
}

int MainMenu::GetTrophyYOff() {
  if (gLastZone == 1) return mApp->DownScaleNum(800);
  return mApp->DownScaleNum(gLastZone == 6 ? 760 : 730);
}

void MainMenu::DrawCupInfo(Graphics*) {}

void MainMenu::TavrinAnimStopped(int) {}

void MainMenu::UpdateChallengeDecorations() {}

void MainMenu::UpdateChallengeScreen() {}

void MainMenu::ChallengeLevelPressed(int) {}

}  // namespace Fayn
