// Generation of the stage programs. Pre-transformed positions are screen pixels whose centres are integers;
// GL's centres sit at .5, so x and y move by half a pixel. Every surface is top-down, so screen row 0 is
// framebuffer row 0 and no flip happens for them; untransformed positions leave D3D's projection with y up
// and are flipped here.
#include "Veltrix/D3DShaderGen.h"

#include <algorithm>
#include <cstdio>

namespace Veltrix {
namespace {

constexpr uint32_t kOpDisable = 1, kOpSelectArg1 = 2, kOpSelectArg2 = 3, kOpModulate = 4, kOpModulate2x = 5,
                   kOpModulate4x = 6, kOpAdd = 7, kOpAddSigned = 8, kOpSubtract = 10,
                   kOpBlendDiffuseAlpha = 12, kOpBlendTextureAlpha = 13, kOpBlendFactorAlpha = 14,
                   kOpBlendCurrentAlpha = 16;

// One argument as a vec4 expression.
std::string Argument(uint32_t theArg, int theStage) {
  std::string aValue;
  switch (theArg & 0xF) {
    case 0:
      aValue = "vDiffuse";
      break;
    case 1:
      aValue = "current";
      break;
    case 2:
      aValue = "tex" + std::to_string(theStage);
      break;
    case 3:
      aValue = "uFactor";
      break;
    case 4:
      aValue = "vSpecular";
      break;
    default:
      aValue = "current";
      break;  // arguments this device does not offer read the running colour
  }
  if (theArg & 0x20) aValue = "vec4(" + aValue + ".a)";
  if (theArg & 0x10) aValue = "(vec4(1.0) - " + aValue + ")";
  return aValue;
}

// An operation over two arguments as an expression of the given swizzle.
std::string Operation(uint32_t theOp, const std::string& theA, const std::string& theB,
                      const char* theSwizzle, int theStage) {
  const std::string a = "(" + theA + ")." + theSwizzle, b = "(" + theB + ")." + theSwizzle;
  const std::string s = theSwizzle;
  switch (theOp) {
    case kOpSelectArg1:
      return a;
    case kOpSelectArg2:
      return b;
    case kOpModulate:
      return a + " * " + b;
    case kOpModulate2x:
      return "clamp(" + a + " * " + b + " * 2.0, 0.0, 1.0)";
    case kOpModulate4x:
      return "clamp(" + a + " * " + b + " * 4.0, 0.0, 1.0)";
    case kOpAdd:
      return "min(" + a + " + " + b + ", 1.0)";
    case kOpAddSigned:
      return "clamp(" + a + " + " + b + " - 0.5, 0.0, 1.0)";
    case kOpSubtract:
      return "max(" + a + " - " + b + ", 0.0)";
    case kOpBlendDiffuseAlpha:
      return "mix(" + b + ", " + a + ", vDiffuse.a)";
    case kOpBlendTextureAlpha:
      return "mix(" + b + ", " + a + ", tex" + std::to_string(theStage) + ".a)";
    case kOpBlendFactorAlpha:
      return "mix(" + b + ", " + a + ", uFactor.a)";
    case kOpBlendCurrentAlpha:
      return "mix(" + b + ", " + a + ", current.a)";
    default:
      return a;  // operations this device does not offer select the first argument
  }
}

const char* Compare(uint32_t theFunc) {
  switch (theFunc) {
    case 1:
      return "false";
    case 2:
      return "a < uAlphaRef";
    case 3:
      return "a == uAlphaRef";
    case 4:
      return "a <= uAlphaRef";
    case 5:
      return "a > uAlphaRef";
    case 6:
      return "a != uAlphaRef";
    case 7:
      return "a >= uAlphaRef";
    default:
      return "true";
  }
}

// Coordinates travel with as many components as the vertex gives: no more to interpolate than needed.
std::string CoordType(int theSize) { return theSize <= 1 ? "float" : "vec" + std::to_string(theSize); }

// A coordinate set of theSize components as the theNeeded components a lookup takes (missing ones 0).
std::string Coordinate(const std::string& theName, int theSize, int theNeeded) {
  if (theSize == theNeeded) return theName;
  if (theSize > theNeeded) return theName + (theNeeded == 2 ? ".xy" : ".xyz");
  std::string aValue = "vec" + std::to_string(theNeeded) + "(" + theName;
  for (int i = std::max(theSize, 1); i < theNeeded; ++i) aValue += ", 0.0";
  return aValue + ")";
}

const char* SamplerType(int theKind) {
  switch (theKind) {
    case 2:
      return "samplerCube";
    case 3:
      return "sampler3D";
    default:
      return "sampler2D";
  }
}

}  // namespace

std::string ProgramKeyText(const ProgramSetup& theSetup) {
  std::string aKey;
  char aBuffer[96];
  std::snprintf(aBuffer, sizeof aBuffer, "%c%d%d%d%u:", theSetup.mPreTransformed ? 'P' : 'U',
                theSetup.mStages, theSetup.mSpecular ? 1 : 0, theSetup.mAlphaTest ? 1 : 0,
                theSetup.mAlphaTest ? theSetup.mAlphaFunc : 0);
  aKey += aBuffer;
  for (int i = 0; i < theSetup.mTexCoordSets; ++i) aKey += char('0' + theSetup.mTexCoordSizes[i]);
  for (int i = 0; i < theSetup.mStages; ++i) {
    const StageSetup& s = theSetup.mStage[i];
    std::snprintf(aBuffer, sizeof aBuffer, "|%u,%u,%u,%u,%u,%u,%u,%d", s.mColorOp, s.mColorArg1, s.mColorArg2,
                  s.mAlphaOp, s.mAlphaArg1, s.mAlphaArg2, s.mCoordIndex, s.mTextureKind);
    aKey += aBuffer;
  }
  return aKey;
}

std::string VertexShaderSource(const ProgramSetup& theSetup) {
  std::string s =
      "#version 330 core\n"
      "layout(location = 0) in vec4 aPosition;\n"
      "layout(location = 2) in vec4 aDiffuse;\n"
      "layout(location = 3) in vec4 aSpecular;\n"
      "uniform vec4 uViewport;\n"
      "uniform mat4 uWorld;\n"
      "uniform mat4 uView;\n"
      "uniform mat4 uProj;\n"
      "out vec4 vDiffuse;\n"
      "out vec4 vSpecular;\n";
  for (int i = 0; i < theSetup.mTexCoordSets; ++i) {
    const std::string aType = CoordType(theSetup.mTexCoordSizes[i]);
    s += "layout(location = " + std::to_string(4 + i) + ") in " + aType + " aTex" + std::to_string(i) + ";\n";
    s += "out " + aType + " vTex" + std::to_string(i) + ";\n";
  }
  s += "void main() {\n";
  if (theSetup.mPreTransformed) {
    // x, y in pixels, z in 0..1 as is, w = 1 / rhw so that texture coordinates interpolate in perspective.
    s += "  float w = aPosition.w != 0.0 ? 1.0 / aPosition.w : 1.0;\n"
         "  vec2 ndc = (aPosition.xy + 0.5 - uViewport.xy) / uViewport.zw * 2.0 - 1.0;\n"
         "  gl_Position = vec4(ndc * w, (aPosition.z * 2.0 - 1.0) * w, w);\n";
  } else {
    // Row vectors times D3D's row-major matrices, uploaded untransposed: M * v here is v * M there.
    s += "  vec4 p = uProj * (uView * (uWorld * vec4(aPosition.xyz, 1.0)));\n"
         "  p.x += p.w / uViewport.z;\n"
         "  p.y = -p.y + p.w / uViewport.w;\n"
         "  p.z = p.z * 2.0 - p.w;\n"
         "  gl_Position = p;\n";
  }
  s += "  vDiffuse = aDiffuse;\n  vSpecular = aSpecular;\n";
  for (int i = 0; i < theSetup.mTexCoordSets; ++i)
    s += "  vTex" + std::to_string(i) + " = aTex" + std::to_string(i) + ";\n";
  s += "}\n";
  return s;
}

std::string FragmentShaderSource(const ProgramSetup& theSetup) {
  std::string s =
      "#version 330 core\n"
      "in vec4 vDiffuse;\n"
      "in vec4 vSpecular;\n"
      "uniform vec4 uFactor;\n"
      "uniform float uAlphaRef;\n"
      "out vec4 oColor;\n";
  for (int i = 0; i < theSetup.mTexCoordSets; ++i)
    s += "in " + CoordType(theSetup.mTexCoordSizes[i]) + " vTex" + std::to_string(i) + ";\n";
  for (int i = 0; i < theSetup.mStages; ++i)
    if (theSetup.mStage[i].mTextureKind != 0)
      s += std::string("uniform ") + SamplerType(theSetup.mStage[i].mTextureKind) + " uTexture" +
           std::to_string(i) + ";\n";
  s += "void main() {\n  vec4 current = vDiffuse;\n";
  for (int i = 0; i < theSetup.mStages; ++i) {
    const StageSetup& aStage = theSetup.mStage[i];
    const std::string n = std::to_string(i);
    const int aNeeded = aStage.mTextureKind == 1 ? 2 : 3;
    if (aStage.mTextureKind == 0) {
      // No texture: the stage reads opaque white, which lines and fills rely on.
      s += "  vec4 tex" + n + " = vec4(1.0);\n";
    } else if (int(aStage.mCoordIndex) >= theSetup.mTexCoordSets) {
      // No coordinates for it: the first texel's corner.
      s += "  vec4 tex" + n + " = texture(uTexture" + n + ", vec" + std::to_string(aNeeded) + "(0.0));\n";
    } else {
      const std::string aCoord = Coordinate("vTex" + std::to_string(aStage.mCoordIndex),
                                            theSetup.mTexCoordSizes[aStage.mCoordIndex], aNeeded);
      s += "  vec4 tex" + n + " = texture(uTexture" + n + ", " + aCoord + ");\n";
    }
    if (aStage.mColorOp == aStage.mAlphaOp && aStage.mColorArg1 == aStage.mAlphaArg1 &&
        aStage.mColorArg2 == aStage.mAlphaArg2) {
      // One operation on all four channels: the plain form the rasteriser's fast paths recognise.
      s += "  current = " +
           Operation(aStage.mColorOp, Argument(aStage.mColorArg1, i), Argument(aStage.mColorArg2, i), "rgba",
                     i) +
           ";\n";
      continue;
    }
    const std::string aColor =
        Operation(aStage.mColorOp, Argument(aStage.mColorArg1, i), Argument(aStage.mColorArg2, i), "rgb", i);
    // A disabled alpha operation under an enabled colour operation passes the alpha on.
    const std::string anAlpha = aStage.mAlphaOp == kOpDisable
                                    ? std::string("current.a")
                                    : Operation(aStage.mAlphaOp, Argument(aStage.mAlphaArg1, i),
                                                Argument(aStage.mAlphaArg2, i), "a", i);
    s += "  current = vec4(" + aColor + ", " + anAlpha + ");\n";
  }
  if (theSetup.mSpecular) s += "  current.rgb = min(current.rgb + vSpecular.rgb, 1.0);\n";
  if (theSetup.mAlphaTest && theSetup.mAlphaFunc != 8)
    s += std::string("  float a = round(current.a * 255.0);\n  if (!(") + Compare(theSetup.mAlphaFunc) +
         ")) discard;\n";
  s += "  oColor = current;\n}\n";
  return s;
}

}  // namespace Veltrix
