#include "FaynAppFramework/Particles/PIEffect.h"

namespace Fayn {

PIEffect::PIEffect() = default;

PIEffect::~PIEffect() = default;

}  // namespace Fayn
