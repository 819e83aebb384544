// The frog's look comes with the frog's drawing.
#include "Corvane/Chains/Gun.h"

namespace Fayn {

void Gun::Draw(Graphics*, int) {}

}  // namespace Fayn
