// The loading animation the main thread draws while a game-mode start builds the next screen.
#include "Corvane/App/GameApp.h"

namespace Fayn {

// Placeholders until the animation is drawn: the hand-over runs, nothing is shown meanwhile.
void GameApp::GetScreenImage() {}

void GameApp::RefreshBackground() {}

void GameApp::InGameLoadThread_DrawFunc() {}

void GameApp::DrawReturnToMenuStartCels() {}

}  // namespace Fayn
