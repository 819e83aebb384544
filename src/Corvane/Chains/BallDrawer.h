// Collects the balls of all curves into the five priority layers and draws them layer by layer,
// interleaved with the tunnels, the level's art, the trail sparkles and the warning lights, so curves
// cross over and under each other. A fixed block filled and emptied every frame without allocation; the
// playfield owns the one instance. Entries are valid only during the frame that filled them.
#pragma once

#include <cstdint>

namespace Fayn {

class Ball;
class Board;
class Graphics;

class BallDrawer {
 public:
  static constexpr int kNumLayers = 5;
  static constexpr int kMaxPerLayer = 1024;
  enum Kind : int32_t { Kind_Ball = 0, Kind_Shadow, Kind_Overlay, Kind_Underlay, kNumKinds };

  int32_t mCounts[kNumKinds][kNumLayers] = {};
  Ball* mEntries[kNumKinds][kNumLayers][kMaxPerLayer];  // not owned

 public:
  void Reset();
  // A layer outside 0 to 4 is ignored; an entry beyond a full layer is dropped (a debug build asserts).
  void AddBall(Ball* theBall, int theLayer) { Add(Kind_Ball, theBall, theLayer); }
  void AddShadow(Ball* theBall, int theLayer) { Add(Kind_Shadow, theBall, theLayer); }
  void AddOverlay(Ball* theBall, int theLayer) { Add(Kind_Overlay, theBall, theLayer); }
  void AddUnderlay(Ball* theBall, int theLayer) { Add(Kind_Underlay, theBall, theLayer); }
  void Draw(Graphics* g, Board* theBoard);

 private:
  void Add(Kind theKind, Ball* theBall, int theLayer);
};

}  // namespace Fayn
