// Light ripples drifting across a stretch of water. So far without its ripples: it loads nothing and draws
// nothing.
#pragma once

#include "Corvane/Effects/Effect.h"

#include <string>

namespace Fayn {

class WaterEffect1 : public Effect {
 public:
  WaterEffect1() { mResGroup = "WaterEffects"; }
  void Update() override {}
  std::string GetName() const override { return "WaterEffect1"; }
};

}  // namespace Fayn
