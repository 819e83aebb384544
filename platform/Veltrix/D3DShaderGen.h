// The GLSL that stands in for the fixed-function pipeline: one vertex and one fragment shader per setup of
// the texture stages, the alpha test and the vertex kind.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace Veltrix {

struct StageSetup {
  uint32_t mColorOp = 1, mColorArg1 = 2, mColorArg2 = 1;
  uint32_t mAlphaOp = 1, mAlphaArg1 = 2, mAlphaArg2 = 1;
  uint32_t mCoordIndex = 0;  // the vertex's texture-coordinate set
  uint32_t mCoordGen = 0;    // 0 the set as it is, 1 camera-space normal, 2 position, 3 reflection
  uint32_t mTransform = 0;   // texture-transform flags: a count 1-4 (0 none), 256 for projected
  int mTextureKind = 0;      // 0 none bound (reads opaque white), 1 2D, 2 cube, 3 volume
  bool operator==(const StageSetup&) const = default;
};

struct ProgramSetup {
  bool mPreTransformed = true;
  int mTexCoordSets = 0;                // sets the vertex carries
  std::array<int, 8> mTexCoordSizes{};  // floats per set
  int mStages = 0;                      // stages before the first disabled colour operation
  std::array<StageSetup, 8> mStage{};
  bool mSpecular = false;
  bool mAlphaTest = false;
  uint32_t mAlphaFunc = 8;
  // Fixed-function lighting of untransformed vertices.
  bool mLighting = false;
  bool mHasNormal = false, mHasDiffuse = false, mHasSpecular = false;
  std::array<int, 8> mLightTypes{};  // 0 off, else the light's type (point, spot, directional)
  // Where each material colour comes from: 0 the material, 1 the vertex diffuse, 2 the vertex specular.
  int mDiffuseSource = 0, mAmbientSource = 0, mSpecularSource = 0, mEmissiveSource = 0;
  bool mNormalize = false, mLocalViewer = true;
  // A pixel shader replaces the stages: every stage's coordinates go out as vec4 for it.
  bool mPixelShader = false;
  bool operator==(const ProgramSetup&) const = default;
};

// A text that differs exactly when the generated programs differ.
std::string ProgramKeyText(const ProgramSetup& theSetup);
std::string VertexShaderSource(const ProgramSetup& theSetup);
std::string FragmentShaderSource(const ProgramSetup& theSetup);
// The floats a stage's coordinates carry to the fragment stage (0 when it has none).
int StageCoordSize(const ProgramSetup& theSetup, int theStage);
// Wraps a pixel shader's GLSL body (vec4 PixelMain() over t0-t7, v0, v1, s0-s7, c[32]) into a fragment
// shader that applies the alpha test after it.
std::string PixelShaderSource(const std::string& theBody);

// Attribute locations of the generated vertex shader.
constexpr int kPositionLocation = 0;
constexpr int kNormalLocation = 1;
constexpr int kDiffuseLocation = 2;
constexpr int kSpecularLocation = 3;
constexpr int kTexCoordLocation = 4;  // sets 0 to 7 at 4 to 11

}  // namespace Veltrix
