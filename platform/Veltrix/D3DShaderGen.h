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
  bool operator==(const ProgramSetup&) const = default;
};

// A text that differs exactly when the generated programs differ.
std::string ProgramKeyText(const ProgramSetup& theSetup);
std::string VertexShaderSource(const ProgramSetup& theSetup);
std::string FragmentShaderSource(const ProgramSetup& theSetup);

// Attribute locations of the generated vertex shader.
constexpr int kPositionLocation = 0;
constexpr int kNormalLocation = 1;
constexpr int kDiffuseLocation = 2;
constexpr int kSpecularLocation = 3;
constexpr int kTexCoordLocation = 4;  // sets 0 to 7 at 4 to 11

}  // namespace Veltrix
