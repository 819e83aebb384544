// The board's game-state setter: each change becomes a demo marker and, on request, a trace line.
#include "Corvane/Board/Board.h"

#include "FaynAppFramework/Shell/DemoTrace.h"
#include "Corvane/App/GameApp.h"

#include <cstdio>

namespace Fayn {

void Board::SetGameState(int32_t theState) {
  mGameState = theState;
  // Kept for the main thread: a worker building the board must not touch the demo.
  mUnmarkedStates.push_back(theState);
}

void Board::MarkGameStateChanges() {
  if (mUnmarkedStates.empty()) return;
  for (const int32_t aState : mUnmarkedStates) {
    if (mApp == nullptr) break;
    mApp->DemoAddMarker("state " + std::to_string(aState));
    if (DemoTraceOn()) {
      std::fprintf(stderr, "demo trace: update %d state %d score %d lives %d\n", mApp->mUpdateCount,
                   int(aState), int(mScore), int(mNumLives));
      std::fflush(stderr);
    }
  }
  mUnmarkedStates.clear();
}

}  // namespace Fayn
