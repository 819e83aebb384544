// Whether the game runs with its high-resolution art (the 1200 set) or the low one (600). The game
// application answers it from its settings; until it exists, and in tests, the setter decides.
#pragma once

namespace Fayn {

bool GameUsesHighResArt();
void SetGameUsesHighResArt(bool useHighRes);

}  // namespace Fayn
