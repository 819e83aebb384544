// The main menu's drawing, its speech-bubble texts and the per-update steps that animate them.
#include "Corvane/Screens/MainMenu.h"

namespace Fayn {

void MainMenu::Draw(Graphics*) {
  if (mStartIronFrogState == 1) mStartIronFrogState = 2;
}

void MainMenu::DrawOverlay(Graphics*, int) {}

void MainMenu::ButtonMouseEnter(int) {}

void MainMenu::ButtonMouseLeave(int) {}

MMText& MainMenu::AddText(const FaynString& theText) {
  MMText aText;
  aText.mText = theText;
  mTexts.insert(mTexts.begin(), aText);
  FadeOutText(1);
  return mTexts.front();
}

void MainMenu::FadeOutText(int theFrom) {
  for (size_t i = theFrom < 0 ? 0 : size_t(theFrom); i < mTexts.size(); ++i) mTexts[i].mFadingIn = false;
}

void MainMenu::UpdateTexts() {}

void MainMenu::UpdateLavaPulse() {}

void MainMenu::UpdateAmbientEffects() {}

}  // namespace Fayn
