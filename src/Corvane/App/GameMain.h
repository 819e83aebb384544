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

}  // namespace Fayn
