// The developer console of the game: made on request, opened and closed with its key, over the board
// paused while it is open.
#include "BorlLib/CommandConsole.h"
#include "Corvane/App/GameApp.h"
#include "Corvane/Board/Board.h"
#include "FaynAppFramework/Widgets/WidgetManager.h"

namespace Fayn {

void GameApp::MakeCommandConsole() {
  if (mCommandConsole != nullptr || mWidgetManager == nullptr) return;
  mCommandConsole = new BorlLib::CommandConsole();
  mWidgetManager->AddWidget(mCommandConsole);
  // A board made before the console registers its commands now.
  if (mBoard != nullptr) mBoard->RegisterConsoleCommands();
}

bool GameApp::IsCommandConsoleOpen() const { return mCommandConsole != nullptr && mCommandConsole->IsOpen(); }

bool GameApp::KeyDown(int theKey) {
  if (mCommandConsole != nullptr && theKey == KEYCODE_BACKQUOTE) {
    ToggleCommandConsole();
    return true;
  }
  if (IsCommandConsoleOpen()) return false;
  return FaynApp::KeyDown(theKey);
}

void GameApp::ToggleCommandConsole() {
  MakeCommandConsole();
  if (mCommandConsole == nullptr) return;
  if (mCommandConsole->IsOpen()) {
    mCommandConsole->Hide(true);
    if (mBoard != nullptr && mConsolePausedBoard == mBoard && mBoard->IsPaused()) mBoard->Pause(false, false);
    mConsolePausedBoard = nullptr;
    return;
  }
  // The snapshot first, so it shows the play and not the pause; the play stands still while the console is
  // open.
  mCommandConsole->Hide(false);
  mConsolePausedBoard = nullptr;
  if (mBoard != nullptr) {
    const int32_t aPausesBefore = mBoard->mPauseCount;
    mBoard->Pause(true, false);
    if (mBoard->mPauseCount > aPausesBefore) mConsolePausedBoard = mBoard;
  }
}

}  // namespace Fayn
