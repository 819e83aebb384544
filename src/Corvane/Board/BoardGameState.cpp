// The board's game-state setter: each change becomes a demo marker and, on request, a trace line.
#include "Corvane/Board/Board.h"

#include "Corvane/App/GameApp.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace Fayn {

namespace {

// Read once: the trace is a test's switch, never a setting of the game.
bool DemoTraceOn() {
  static const bool sOn = [] {
    const char* aValue = std::getenv("PELLACORD_DEMO_TRACE");
    return aValue != nullptr && aValue[0] != 0 && std::strcmp(aValue, "0") != 0;
  }();
  return sOn;
}

}  // namespace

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
