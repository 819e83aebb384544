// The swaying shadows of a tree canopy laid over the screen from its two top corners: three trees of
// shadow leaves whose anchors bob on slow oscillators while the shadows fade between random opacities.
#pragma once

#include "Corvane/Effects/Effect.h"
#include "Corvane/Effects/SwayHelper.h"
#include "Corvane/Effects/Tree.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Fayn {

class ShadowCanopy1 : public Effect {
 public:
  std::vector<std::unique_ptr<Tree>> mTrees;
  std::vector<SwayHelper> mTreeSways;  // one a tree: bobs its anchor up and down
  float mShadowAlphaTarget = 0.4f;     // 0..1
  float mShadowAlphaStep = 0;
  float mShadowAlpha = 0.4f;
  int32_t mPriority = 0;     // the priority layer it draws in
  std::string mLastLevelId;  // the last non-empty id it was reset for, as given
  bool mFullCanopy = false;  // the optional leaves are forced on (the opening screen's canopy)

 public:
  ShadowCanopy1() { mResGroup = "ShadowCanopyJungle1"; }

  void Update() override;
  void DrawPriority(Graphics* g, int thePriority) override;
  // Rebuilds the trees, whatever the id; a non-empty id also picks the priority.
  void Reset(const std::string& theLevelId) override;
  void LoadResources() override;
  std::string GetName() const override { return "ShadowCanopy1"; }
  // Takes the other canopy's sways, fade and trees; another kind of effect is ignored.
  void CopyFrom(Effect* theOther) override;
};

}  // namespace Fayn
