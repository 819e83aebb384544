// A level's per-frame update and its progress bar.
#include "Corvane/LevelRuntime/Level.h"

namespace Fayn {

void Level::Update(float) {
  if (mPoisonTimer > 0) --mPoisonTimer;
}

void Level::UpdateUI() {}

}  // namespace Fayn
