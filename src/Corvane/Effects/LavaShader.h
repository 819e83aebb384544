// The lava look of a level: numbered image layers, described by the level's effect parameters, drawn under
// the level background and shaken with the screen. Every level gets one from the level loader.
#pragma once

#include "Corvane/Effects/Effect.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Fayn {

// One lava layer; a copy shares the image.
struct LavaShaderImage {
  Image* mImage = nullptr;  // owned by the effect when it came from a file, else the resource manager's
  std::string mPath;        // file path, art folder included
  std::string mResId;       // resource id name
  int32_t mNumber = -1;
  int32_t mX = 0;  // top-left, layout units
  int32_t mY = 0;
  int32_t mPri = 0;  // only priority 0 is drawn
};

class LavaShader : public Effect {
 public:
  std::vector<LavaShaderImage> mImages;

 public:
  LavaShader() { mResGroup = "Distortion"; }
  LavaShader(const LavaShader&) = delete;
  LavaShader& operator=(const LavaShader&) = delete;
  ~LavaShader() override;

  // Loads every layer's image.
  void Init() override;
  void Update() override { Update(false); }
  void DrawUnderBackground(Graphics* g) override;
  using Effect::DrawTunnel;
  std::string GetName() const override { return "LavaShader"; }
  void NukeParams() override;
  void SetParams(const std::string& theKey, const std::string& theValue) override;
  // The layers belong to the level that set them.
  void CopyFrom(Effect*) override {}

  // The lava has no motion of its own.
  void Update(bool) {}
  // The distorted tunnel of the closing sequence: nothing, so the tunnel is left alone.
  bool DrawTunnel(Graphics*, Image*, int, int, float, float, float, float, float) { return false; }

 private:
  void ReleaseLayers();
};

}  // namespace Fayn
