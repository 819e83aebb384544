// Leaves swaying in the level's foreground. So far only its name: it has no group yet and builds, updates
// and draws nothing.
#pragma once

#include "Corvane/Effects/Effect.h"

#include <string>

namespace Fayn {

class Foliage1 : public Effect {
 public:
  void Update() override {}
  std::string GetName() const override { return "Foliage1"; }
};

}  // namespace Fayn
