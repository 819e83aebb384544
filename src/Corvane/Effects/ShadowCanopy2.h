// Pale spots of sunlight through the jungle canopy: fifty of them in clusters of three and four, each
// fading slowly between faint opacities and drifting on its own oscillator, drawn additively and sheared
// by their drift. ShadowCanopy3 is the same light with a faster pulse, a stronger sway and its own layer.
#pragma once

#include "Corvane/Effects/Effect.h"
#include "Corvane/Effects/SwayHelper.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Fayn {

struct Sunspot {
  Image* mImage = nullptr;  // shared
  float mAlpha = 0;         // 0..1
  float mAlphaStep = 0;     // per update
  float mAlphaTarget = 0;
  int32_t mWidth = 0;  // drawn size, screen pixels
  int32_t mHeight = 0;
  float mX = 0;  // layout units
  float mY = 0;
  SwayHelper mSway;  // drifts the spot
};

class ShadowCanopy2 : public Effect {
 public:
  int32_t mPriority = 0;  // the priority layer it draws in
  float mShearMult = 3.0f;
  std::vector<Sunspot> mSunspots;

 public:
  ShadowCanopy2() { mResGroup = "ShadowCanopyJungle2"; }

  // Scatters the spots afresh; nothing while the group is not loaded.
  void Init() override;
  void Update() override;
  void DrawPriority(Graphics* g, int thePriority) override;
  std::string GetName() const override { return "ShadowCanopy2"; }

  // A random drift step with theSign's direction.
  virtual float GetSwayHelperAccel(int theSign);
  // A random length of one drift phase, in updates.
  virtual int GetSwayHelperTime();
  // Updates one fade between opacities takes.
  virtual float GetAlphaFadeTimePeriod();

  // Picture, opacity and size of a new spot.
  void SetupSunspot(Sunspot& theSpot);
};

class ShadowCanopy3 : public ShadowCanopy2 {
 public:
  ShadowCanopy3() {
    mPriority = 4;
    mShearMult = 4.0f;
  }

  // Always the fourth layer, whatever the level.
  void Reset(const std::string& theLevelId) override;
  std::string GetName() const override { return "ShadowCanopy3"; }
  float GetSwayHelperAccel(int theSign) override;
  int GetSwayHelperTime() override;
  float GetAlphaFadeTimePeriod() override { return 150; }
};

}  // namespace Fayn
