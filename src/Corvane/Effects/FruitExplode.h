// The burst of the treasure fruit when a shot hits it: the zone's fruit squashes where the fruit was.
#pragma once

namespace Fayn {

class Board;
class Graphics;
class TavrinAnim;

class FruitExplode {
 public:
  TavrinAnim* mAnim = nullptr;  // a copy of the zone's burst, or null outside the fruit zones; owned
  Board* mBoard;                // not owned
  bool mDone = true;

  explicit FruitExplode(Board* theBoard);
  ~FruitExplode();
  FruitExplode(const FruitExplode&) = delete;
  FruitExplode& operator=(const FruitExplode&) = delete;

  // Restarts the burst for the current level and fruit spot. Without a level, a spot or a burst for the
  // zone it is done at once.
  void Reset();
  void Update();
  void Draw(Graphics* g);

 private:
  // The burst's top-left sits up and to the left of the fruit spot.
  void PlaceAtSpot();
};

}  // namespace Fayn
