// Fog along the four screen edges: slowly turning wisps that breathe in and out of sight, half of them
// under the balls and half over them, so the chains seem to roll through it.
#pragma once

#include "Corvane/Effects/Effect.h"

#include "FaynAppFramework/Foundation/Rect.h"

#include <string>
#include <vector>

namespace Fayn {

// One wisp; screen pixels.
struct FogElement {
  float mAlpha = 255;  // 0..220 once set up
  float mAlphaTarget = 255;
  float mAlphaStep = 0;  // per update
  float mAngle = 0;      // radians
  float mRotSpeed = 0;   // radians per update
  float mX = 0;          // centre
  float mY = 0;
  float mScale = 1.0f;  // how much of the picture counts when the wisp is placed
  Image* mImage = nullptr;
};

class Fog : public Effect {
 public:
  std::vector<FogElement> mElements;
  bool mForceOver = false;  // every wisp over the balls ("forceover")

 public:
  Fog() { mResGroup = "Fog"; }

  void Init() override;
  void Update() override;
  void DrawUnderBalls(Graphics* g) override;
  void DrawAboveBalls(Graphics* g) override;
  std::string GetName() const override { return "Fog"; }
  void SetParams(const std::string& theKey, const std::string& theValue) override;

  // Strings wisps along one edge strip (screen pixels): along y when it is taller than wide, else along x.
  void SetupSide(const TRect<int>& theStrip);
  // The wisps at even positions under the balls, the others over them; all over them with mForceOver.
  void DoDraw(Graphics* g, bool underBalls);
};

}  // namespace Fayn
