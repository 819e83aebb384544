// Will-o'-wisps: glowing critters that never rest, pulse between full and half size and drift without end
// from one colour of a small palette to another.
#pragma once

#include "Corvane/Effects/FlyingBug.h"

#include "BorlLib/CommonGraphics.h"

#include <cstdint>
#include <string>

namespace Fayn {

class WillOWisp : public FlyingBug {
 public:
  // Wisp set-ups across every wisp effect; kept for pairing wisps, which the swarm does not do.
  static int32_t mSpawnCounter;
  static const BorlLib::FColor WISP_COLORS[4];

 public:
  WillOWisp();

  void Update() override;
  std::string GetName() const override { return "WillOWisp"; }
  void SetupBug(Critter& theCritter) override;
  void UpdateStateRotating(Critter& theCritter) override;
  void DrawBug(Graphics* g, Critter& theCritter, Transform& theTransform) override;

  // 0.05 to 0.14 units an update.
  static float GetVel();
  // A palette colour other than theCurrent.
  static BorlLib::FColor GetTargetColor(const BorlLib::FColor& theCurrent);
  // The pulse: 1 at the start of each 400 updates, 0.5 half way.
  static float PulseScale(int32_t theUpdateCount);
};

}  // namespace Fayn
