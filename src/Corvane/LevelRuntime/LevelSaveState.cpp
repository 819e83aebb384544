// A level's running state inside a saved game.
#include "Corvane/LevelRuntime/Level.h"

namespace Fayn {

void Level::SyncState(DataSync&) {}

}  // namespace Fayn
