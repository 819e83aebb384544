// The canopy shadows and sunspots of the second and third jungle looks. So far only their names and
// groups: they build, update and draw nothing.
#pragma once

#include "Corvane/Effects/Effect.h"

#include <string>

namespace Fayn {

class ShadowCanopy2 : public Effect {
 public:
  ShadowCanopy2() { mResGroup = "ShadowCanopyJungle2"; }
  void Update() override {}
  std::string GetName() const override { return "ShadowCanopy2"; }
};

class ShadowCanopy3 : public Effect {
 public:
  ShadowCanopy3() { mResGroup = "ShadowCanopyJungle2"; }
  void Update() override {}
  std::string GetName() const override { return "ShadowCanopy3"; }
};

}  // namespace Fayn
