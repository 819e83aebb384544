// The burst of the treasure fruit when a shot hits it. So far an empty burst: it draws nothing and is
// done as soon as it starts.
#pragma once

namespace Fayn {

class Board;
class Graphics;

class FruitExplode {
 public:
  Board* mBoard;  // not owned
  bool mDone = true;

  explicit FruitExplode(Board* theBoard) : mBoard(theBoard) { Reset(); }
  FruitExplode(const FruitExplode&) = delete;
  FruitExplode& operator=(const FruitExplode&) = delete;

  // Restarts the burst for the current level and fruit spot.
  void Reset() { mDone = true; }
  void Update() {}
  void Draw(Graphics*) {}
};

}  // namespace Fayn
