// The torches of the final-boss level: whether all are out, and the shade over each torch's quarter.
#include "Corvane/LevelRuntime/Level.h"

namespace Fayn {

bool Level::AllTorchesOut() const { return false; }

void Level::DrawTorchLighting(Graphics*) {}

}  // namespace Fayn
