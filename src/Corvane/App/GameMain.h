// The program's entry: checks the system, makes the per-user folders and runs the host loop, whose one-shot
// timer creates, runs and destroys the game application.
#pragma once

#include <functional>

namespace Fayn {

class GameApp;

// Makes the application the entry runs; the demo recorder and the start-up benchmark pass subclasses.
using GameAppFactory = std::function<GameApp*()>;

// Runs the program with its arguments and answers the process's exit status. Without a factory the entry
// makes the plain game application.
int GameMain(int argc, char* argv[], const GameAppFactory& theFactory = {});

// True when the host system is recent enough; otherwise shows the stop alert and answers false.
bool CheckSystem();

// What the entry calls when the application asks to be started again: LoadAgain, which ends this process
// with status 1, unless a test installs its own (null restores LoadAgain). A procedure that returns makes
// the entry return 1.
using GameRelaunchProc = void (*)();
void SetGameRelaunchProc(GameRelaunchProc theProc);
// Starts the program again through that procedure: LoadAgain does not return, a test's may.
void RelaunchGame();

}  // namespace Fayn
