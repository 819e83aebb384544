// Leaves hanging over a level and swaying gently. Which leaves, and where, is the art's: every image of the
// group "Foliage" + level id becomes one leaf at the x and y its manifest entry gives. The group is loaded
// by the level's resources, not here: without it the level has no foliage.
#pragma once

#include "Corvane/Effects/Effect.h"
#include "Corvane/Effects/Tree.h"

#include <memory>
#include <string>
#include <vector>

namespace Fayn {

class Foliage1 : public Effect {
 public:
  std::vector<std::unique_ptr<Tree>> mTrees;  // one a leaf

 public:
  // One tree of one leaf per image of the group, in the group's order.
  void Init() override;
  void Update() override;
  // Draws in the second layer only.
  void DrawPriority(Graphics* g, int thePriority) override;
  // Names the level's group and builds the leaves when that group is loaded already.
  void Reset(const std::string& theLevelId) override;
  std::string GetName() const override { return "Foliage1"; }
};

}  // namespace Fayn
