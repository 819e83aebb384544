// The swaying shadows of a tree canopy laid over the level from the two top corners. So far without its
// trees: it loads nothing and draws nothing.
#pragma once

#include "Corvane/Effects/Effect.h"

#include <cstdint>
#include <string>

namespace Fayn {

class ShadowCanopy1 : public Effect {
 public:
  float mShadowAlphaTarget = 0.4f;
  float mShadowAlphaStep = 0;
  float mShadowAlpha = 0.4f;
  int32_t mPriority = 0;
  std::string mLastLevelId;
  bool mFullCanopy = false;  // the optional leaves are forced on (the opening screen's canopy)

  ShadowCanopy1() { mResGroup = "ShadowCanopyJungle1"; }
  void Update() override {}
  std::string GetName() const override { return "ShadowCanopy1"; }
};

}  // namespace Fayn
