// A level's per-frame update and its progress bar.
#include "Corvane/LevelRuntime/Level.h"

namespace Fayn {

void Level::Update(float) {}

void Level::UpdateUI() {}

}  // namespace Fayn
