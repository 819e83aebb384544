// Bringing a level copy into play, resetting its running counters and restarting it in place.
#include "Corvane/LevelRuntime/Level.h"

namespace Fayn {

void Level::StartLevel(SoundscapeMgr*, bool, bool) {}

void Level::Reset(bool) {}

void Level::ReInit() {}

void Level::NukeEffects() {}

}  // namespace Fayn
