// Light ripples drifting across a stretch of water. So far without its ripples: it loads nothing and draws
// nothing.
#pragma once

#include "Corvane/Effects/Effect.h"

#include <string>

namespace Fayn {

class WaterEffect1 : public Effect {
 public:
  std::string GetName() override { return "WaterEffect1"; }
};

}  // namespace Fayn
