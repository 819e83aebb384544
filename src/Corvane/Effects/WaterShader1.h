// The water look of a level: numbered image layers, described by the level's effect parameters, drawn
// under the level background.
#pragma once

#include "Corvane/Effects/Effect.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Fayn {

// One water layer; a copy shares the image.
struct WaterShaderImage {
  Image* mImage = nullptr;  // owned by the effect when it came from a file, else the resource manager's
  std::string mPath;        // file path below the art folder
  std::string mResId;       // resource id name
  int32_t mNumber = -1;
  int32_t mX = 0;
  int32_t mY = 0;
  // Layout units; when false, pixels of the high-resolution art placed 160 further right.
  bool mScaled = true;
};

class WaterShader1 : public Effect {
 public:
  std::vector<WaterShaderImage> mImages;

 public:
  WaterShader1() { mResGroup = "ShaderNoise"; }
  WaterShader1(const WaterShader1&) = delete;
  WaterShader1& operator=(const WaterShader1&) = delete;
  ~WaterShader1() override;

  // Reloads every layer's image.
  void Init() override;
  void Update() override {}
  void DrawUnderBackground(Graphics* g) override;
  std::string GetName() const override { return "WaterShader1"; }
  void NukeParams() override;
  void SetParams(const std::string& theKey, const std::string& theValue) override;
  // The layers belong to the level that set them.
  void CopyFrom(Effect*) override {}

 private:
  void ReleaseLayers();
};

}  // namespace Fayn
