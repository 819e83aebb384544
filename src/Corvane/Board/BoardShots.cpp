// The board's shots in flight: the playing update, the frog's fired shots and the free shots' upkeep.
#include "Corvane/Board/Board.h"

#include "Corvane/Chains/Bullet.h"

namespace Fayn {

void Board::UpdatePlaying() {}

void Board::AddFiredBullet(Bullet* theBullet) {
  if (theBullet != nullptr) mBullets.push_back(theBullet);
}

void Board::DeleteBullets() {
  for (Bullet* aShot : mBullets) delete aShot;
  mBullets.clear();
}

}  // namespace Fayn
