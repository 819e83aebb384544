// Generation of the stage programs. Pre-transformed positions are screen pixels whose centres are integers;
// GL's centres sit at .5, so x and y move by half a pixel. Every surface is top-down, so screen row 0 is
// framebuffer row 0 and no flip happens for them; untransformed positions leave D3D's projection with y up
// and are flipped here.
#include "Veltrix/D3DShaderGen.h"

#include <algorithm>
#include <cstdio>

namespace Veltrix {
namespace {

// The numbers are Direct3D 9's texture operations as the stage setup carries them, and the values
// missing from the run fall to the default case of Operation. kOpDisable has no case there either:
// as a colour operation it would act like kOpSelectArg1 instead of ending the chain, so mStages
// must count only the stages before the first disabled one.
constexpr uint32_t kOpDisable = 1, kOpSelectArg1 = 2, kOpSelectArg2 = 3, kOpModulate = 4, kOpModulate2x = 5,
                   kOpModulate4x = 6, kOpAdd = 7, kOpAddSigned = 8, kOpSubtract = 10,
                   kOpBlendDiffuseAlpha = 12, kOpBlendTextureAlpha = 13, kOpBlendFactorAlpha = 14,
                   kOpBlendCurrentAlpha = 16;

// One argument as a vec4 expression.
std::string Argument(uint32_t theArg, int theStage) {
  // The low four bits choose the source and the two bits above them modify it. Stage 0 with 0x32
  // gives "(vec4(1.0) - vec4(tex0.a))": the texture's alpha in all four channels, then its
  // complement.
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
  // The brackets make the swizzle apply to the whole argument, which may itself be a subtraction.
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
      // Later stages take their inputs to lie within 0 to 1, so each operation that can leave that
      // range is limited at once: 0.8 * 0.8 * 2 is 1.28 and becomes 1. A plain product of two such
      // values needs no clamp.
      return "clamp(" + a + " * " + b + " * 2.0, 0.0, 1.0)";
    case kOpModulate4x:
      return "clamp(" + a + " * " + b + " * 4.0, 0.0, 1.0)";
    case kOpAdd:
      return "min(" + a + " + " + b + ", 1.0)";
    case kOpAddSigned:
      // The 0.5 bias makes the second argument work as a signed offset: 0.25 + 0.5 stays 0.25,
      // while 0.2 + 0.1 would be -0.2 and becomes 0.
      return "clamp(" + a + " + " + b + " - 0.5, 0.0, 1.0)";
    case kOpSubtract:
      return "max(" + a + " - " + b + ", 0.0)";
    case kOpBlendDiffuseAlpha:
      // mix returns its first operand at weight 0, hence the reversed order: the first argument
      // shows fully where the weight is 1. The four blends differ only in whose alpha is the
      // weight.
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

// Gives the condition for keeping a pixel; FragmentShaderSource negates it and discards. The "a"
// in it is alpha rounded to a whole number from 0 to 255, so uAlphaRef has to be on that scale
// too, or the equality tests would not match.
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
  // A float coordinate for a cube lookup becomes "vec3(vStage0, 0.0, 0.0)". Size 0 counts as one
  // component, in step with CoordType, which calls it a float.
  for (int i = std::max(theSize, 1); i < theNeeded; ++i) aValue += ", 0.0";
  return aValue + ")";
}

// Has to agree with the number of components FragmentShaderSource passes to the lookup: two for
// kind 1, three for the cube and volume kinds. Kind 0 means no texture, and no sampler is declared
// for it.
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

// Builds a text that differs whenever the generated source would. A field that comes to influence
// the source must be added here as well, or two different programs would get one key. One
// untransformed stage with alpha function 5, no specular and no pixel shader starts with
// "U1015F:". The function is written as 0 while the test is off, so that a leftover value makes no
// extra keys.
std::string ProgramKeyText(const ProgramSetup& theSetup) {
  std::string aKey;
  char aBuffer[128];
  std::snprintf(aBuffer, sizeof aBuffer, "%c%d%d%d%u%c:", theSetup.mPreTransformed ? 'P' : 'U',
                theSetup.mStages, theSetup.mSpecular ? 1 : 0, theSetup.mAlphaTest ? 1 : 0,
                theSetup.mAlphaTest ? theSetup.mAlphaFunc : 0, theSetup.mPixelShader ? 'S' : 'F');
  aKey += aBuffer;
  // One digit for each set, so the number of sets shows as the length of the run.
  for (int i = 0; i < theSetup.mTexCoordSets; ++i) aKey += char('0' + theSetup.mTexCoordSizes[i]);
  for (int i = 0; i < theSetup.mStages; ++i) {
    const StageSetup& s = theSetup.mStage[i];
    // The longest result fits: ten separators, nine numbers of up to ten digits, an int of up to
    // eleven characters and the terminator make 112 of the 128 bytes.
    std::snprintf(aBuffer, sizeof aBuffer, "|%u,%u,%u,%u,%u,%u,%u,%u,%u,%d", s.mColorOp, s.mColorArg1,
                  s.mColorArg2, s.mAlphaOp, s.mAlphaArg1, s.mAlphaArg2, s.mCoordIndex, s.mCoordGen,
                  s.mTransform, s.mTextureKind);
    aKey += aBuffer;
  }
  // Normals and the viewer matter to lighting and to generated coordinates only.
  bool aGenerates = false;
  for (int i = 0; i < theSetup.mStages; ++i) aGenerates |= theSetup.mStage[i].mCoordGen != 0;
  if ((theSetup.mLighting || aGenerates) && !theSetup.mPreTransformed) {
    std::snprintf(aBuffer, sizeof aBuffer, "|N%d%d%d", theSetup.mHasNormal, theSetup.mNormalize,
                  theSetup.mLocalViewer);
    aKey += aBuffer;
  }
  if (theSetup.mLighting) {
    std::snprintf(aBuffer, sizeof aBuffer, "|L%d%d%d%d%d%d", theSetup.mHasDiffuse, theSetup.mHasSpecular,
                  theSetup.mDiffuseSource, theSetup.mAmbientSource, theSetup.mSpecularSource,
                  theSetup.mEmissiveSource);
    aKey += aBuffer;
    // The place of each digit counts, not just the set of types, because the source addresses a
    // light's uniforms by its slot: the same light in slot 0 and in slot 1 needs different text.
    for (int aType : theSetup.mLightTypes) aKey += char('0' + aType);
  }
  return aKey;
}

// The number of components stage theStage passes from vertex to fragment program, 0 when it passes
// none. Both generators size their declarations by this one answer; if they disagreed, the out and
// in variables would not match and the program would not link.
int StageCoordSize(const ProgramSetup& theSetup, int theStage) {
  // PixelShaderSource reads eight vec4 inputs whatever the setup says, so every stage is a full
  // vec4 here, and such a setup needs mStages to be 8 for the vertex program to declare them all.
  if (theSetup.mPixelShader) return 4;
  const StageSetup& aStage = theSetup.mStage[theStage];
  int aSize = 0;
  // Generated coordinates win over the vertex's own, except for pre-transformed vertices, which
  // have no camera space to generate from.
  if (aStage.mCoordGen != 0 && !theSetup.mPreTransformed)
    aSize = 3;
  else if (int(aStage.mCoordIndex) < theSetup.mTexCoordSets)
    aSize = theSetup.mTexCoordSizes[aStage.mCoordIndex];
  // Tested before the transform, so a matrix on a missing set does not bring a coordinate into
  // being.
  if (aSize == 0) return 0;
  // The low byte of the transform is a component count; the projection flag, 256, sits above it. A
  // generated set of 3 with a count of 2 ends up as 2.
  const int aCount = int(aStage.mTransform & 0xFF);
  if (aCount >= 1 && aCount <= 4) aSize = aCount;
  return aSize;
}

namespace {

// The arrays are indexed by light slot, as mLightTypes is. The order within uMaterial is the one
// Lighting relies on when it passes 0 to 3 to MaterialColor.
const char* kLightingUniforms =
    "uniform vec4 uLightDiffuse[8];\n"
    "uniform vec4 uLightSpecular[8];\n"
    "uniform vec4 uLightAmbient[8];\n"
    "uniform vec3 uLightPosition[8];\n"
    "uniform vec3 uLightDirection[8];\n"
    "uniform vec4 uLightAttenuation[8];\n"  // range, constant, linear, quadratic
    "uniform vec3 uLightSpot[8];\n"         // cos(theta / 2), cos(phi / 2), falloff
    "uniform vec4 uMaterial[4];\n"          // diffuse, ambient, specular, emissive
    "uniform float uPower;\n"
    "uniform vec4 uGlobalAmbient;\n";

std::string MaterialColor(int theSource, int theMaterial) {
  if (theSource == 1) return "aDiffuse";
  if (theSource == 2) return "aSpecular";
  return "uMaterial[" + std::to_string(theMaterial) + "]";
}

// Direct3D 9's lighting equation in camera space (the viewer at the origin looking along +z).
std::string Lighting(const ProgramSetup& theSetup) {
  // The emitted text uses pc and, with a normal, normalWV, which VertexShaderSource must have
  // declared earlier in main. It leaves N behind for the generated coordinates to reuse.
  std::string s = "  vec3 P = pc.xyz;\n";
  // Without a normal N is zero, so every dot product with it is 0 and only ambient and emissive
  // light remain. The length test below keeps that zero vector from being normalised, which would
  // divide by zero.
  s += theSetup.mHasNormal ? "  vec3 N = normalWV * aNormal;\n" : "  vec3 N = vec3(0.0);\n";
  if (theSetup.mNormalize) s += "  if (dot(N, N) > 0.0) N = normalize(N);\n";
  s += "  vec3 toEye = " + std::string(theSetup.mLocalViewer ? "-normalize(P)" : "vec3(0.0, 0.0, -1.0)") +
       ";\n";
  s += "  vec4 md = " + MaterialColor(theSetup.mDiffuseSource, 0) + ";\n";
  s += "  vec4 ma = " + MaterialColor(theSetup.mAmbientSource, 1) + ";\n";
  s += "  vec4 ms = " + MaterialColor(theSetup.mSpecularSource, 2) + ";\n";
  s += "  vec4 me = " + MaterialColor(theSetup.mEmissiveSource, 3) + ";\n";
  s += "  vec3 lightAmbient = vec3(0.0), lightDiffuse = vec3(0.0), lightSpecular = vec3(0.0);\n";
  for (int i = 0; i < 8; ++i) {
    const int aType = theSetup.mLightTypes[i];
    if (aType == 0) continue;
    const std::string n = "[" + std::to_string(i) + "]";
    // Each light gets a block of its own, so that L, att and the other locals can be declared
    // again for the next one.
    s += "  {\n    vec3 L;\n    float att = 1.0;\n";
    // Type 3 is directional: it has no position, so att stays 1. The other types share the
    // distance part, and type 2 adds a cone to it.
    if (aType == 3) {
      s += "    L = -normalize(uLightDirection" + n + ");\n";
    } else {
      s += "    vec3 d = uLightPosition" + n + " - P;\n    float dist = length(d);\n";
      s += "    L = dist > 0.0 ? d / dist : vec3(0.0);\n";
      s += "    vec4 k = uLightAttenuation" + n + ";\n";
      // Past the range the light is cut to nothing. Within it, constant 1, linear 0 and quadratic
      // 0.01 at distance 10 give 1 / (1 + 1) = 0.5. The tiny lower bound keeps three zero factors
      // from dividing by zero.
      s += "    att = dist > k.x ? 0.0 : 1.0 / max(k.y + k.z * dist + k.w * dist * dist, 1e-20);\n";
      if (aType == 2) {
        s += "    float rho = dot(-L, normalize(uLightDirection" + n + "));\n";
        s += "    vec3 cone = uLightSpot" + n + ";\n";
        // These are cosines, so a larger value is nearer the axis: full light above cone.x, none
        // at or below cone.y. With 0.9, 0.7 and falloff 1, a rho of 0.8 gives 0.1 / 0.2 = 0.5.
        s += "    att *= rho > cone.x ? 1.0 : rho <= cone.y ? 0.0 : "
             "pow((rho - cone.y) / max(cone.x - cone.y, 1e-6), cone.z);\n";
      }
    }
    s += "    lightAmbient += att * uLightAmbient" + n + ".rgb;\n";
    s += "    float ndl = max(dot(N, L), 0.0);\n";
    s += "    lightDiffuse += att * ndl * uLightDiffuse" + n + ".rgb;\n";
    // The highlight depends on ndl as well, since the halfway vector alone could light a surface
    // that faces away from the light. With specular off the sum stays zero.
    if (theSetup.mSpecular)
      s += "    if (ndl > 0.0) lightSpecular += att * pow(max(dot(N, normalize(toEye + L)), 0.0), uPower) * "
           "uLightSpecular" +
           n + ".rgb;\n";
    s += "  }\n";
  }
  // The sum is clamped once, after all lights, so several dim lights add up in full. Alpha comes
  // from the diffuse colour alone; no light changes it.
  s += "  vDiffuse = vec4(clamp(me.rgb + ma.rgb * (uGlobalAmbient.rgb + lightAmbient) + md.rgb * "
       "lightDiffuse, "
       "0.0, 1.0), md.a);\n";
  s += "  vSpecular = vec4(clamp(ms.rgb * lightSpecular, 0.0, 1.0), ms.a);\n";
  return s;
}

// A vec4 of a vertex's coordinate set: missing components take 1 first, then 0, so that a 2D set meets a
// matrix's third row as its translation.
std::string PaddedSet(int theSet, int theSize) {
  const std::string aName = "aTex" + std::to_string(theSet);
  switch (theSize) {
    case 1:
      return "vec4(" + aName + ", 1.0, 0.0, 0.0)";
    case 2:
      return "vec4(" + aName + ", 1.0, 0.0)";
    case 3:
      return "vec4(" + aName + ", 1.0)";
    default:
      return aName;
  }
}

const char* Swizzle(int theSize) {
  // Indexed without a range check, so sizes must be 0 to 4. Four components need no swizzle, and
  // stages of size 0 are skipped before this is asked.
  static const char* const kSwizzles[] = {"", ".x", ".xy", ".xyz", ""};
  return kSwizzles[theSize];
}

}  // namespace

// Emits the declarations first, then main in a fixed order: camera-space values, position,
// colours, stage coordinates. Later parts use locals of earlier ones, so the order matters.
// Attribute locations are a contract with the vertex setup: 0 to 3 are fixed and coordinate set i
// sits at 4 + i.
std::string VertexShaderSource(const ProgramSetup& theSetup) {
  std::string s =
      "#version 330 core\n"
      "layout(location = 0) in vec4 aPosition;\n"
      "layout(location = 1) in vec3 aNormal;\n"
      "layout(location = 2) in vec4 aDiffuse;\n"
      "layout(location = 3) in vec4 aSpecular;\n"
      "uniform vec4 uViewport;\n"
      "uniform mat4 uWorld;\n"
      "uniform mat4 uView;\n"
      "uniform mat4 uProj;\n"
      "uniform mat4 uTexMatrix[8];\n"
      "out vec4 vDiffuse;\n"
      "out vec4 vSpecular;\n";
  const bool aLit = theSetup.mLighting && !theSetup.mPreTransformed;
  if (aLit) s += kLightingUniforms;
  for (int i = 0; i < theSetup.mTexCoordSets; ++i)
    s += "layout(location = " + std::to_string(4 + i) + ") in " + CoordType(theSetup.mTexCoordSizes[i]) +
         " aTex" + std::to_string(i) + ";\n";
  // The camera-space position and the normal matrix are emitted only when lighting or a generated
  // coordinate reads them, which spares plain vertices the extra matrix work.
  bool aNeedsNormal = aLit, aNeedsCamera = aLit;
  for (int i = 0; i < theSetup.mStages; ++i) {
    const int aSize = StageCoordSize(theSetup, i);
    if (aSize > 0) s += "out " + CoordType(aSize) + " vStage" + std::to_string(i) + ";\n";
    if (aSize > 0 && theSetup.mStage[i].mCoordGen != 0 && !theSetup.mPreTransformed)
      aNeedsNormal = aNeedsCamera = true;
  }
  s += "void main() {\n";
  // The position is multiplied by w because the hardware divides by it again afterwards. In an 800
  // pixel wide viewport at 0, x = 0 gives 0.5 / 800 * 2 - 1 = -0.99875, the centre of the first
  // pixel. A rhw of 0 takes w = 1 rather than dividing by zero.
  if (theSetup.mPreTransformed) {
    // x, y in pixels, z in 0..1 as is, w = 1 / rhw so that texture coordinates interpolate in perspective.
    s += "  float w = aPosition.w != 0.0 ? 1.0 / aPosition.w : 1.0;\n"
         "  vec2 ndc = (aPosition.xy + 0.5 - uViewport.xy) / uViewport.zw * 2.0 - 1.0;\n"
         "  gl_Position = vec4(ndc * w, (aPosition.z * 2.0 - 1.0) * w, w);\n";
  } else {
    // Row vectors times D3D's row-major matrices, uploaded untransposed: M * v here is v * M there.
    if (aNeedsCamera) s += "  vec4 pc = uView * (uWorld * vec4(aPosition.xyz, 1.0));\n";
    // The inverse transpose keeps normals perpendicular to their surface under uneven scaling. It
    // also changes their length: a world scaled by 2 halves them, which dims the lighting unless
    // mNormalize is set.
    if (aNeedsNormal && theSetup.mHasNormal)
      s += "  mat3 normalWV = inverse(transpose(mat3(uView * uWorld)));\n";
    // Half a pixel is 1 / width in clip units, scaled by w to survive the later division. For y
    // the flip comes first, so that the shift goes down the screen as it does for pre-transformed
    // vertices. Depth goes from D3D's 0..w to GL's -w..w.
    s += "  vec4 p = uProj * (uView * (uWorld * vec4(aPosition.xyz, 1.0)));\n"
         "  p.x += p.w / uViewport.z;\n"
         "  p.y = -p.y + p.w / uViewport.w;\n"
         "  p.z = p.z * 2.0 - p.w;\n"
         "  gl_Position = p;\n";
  }
  if (aLit) {
    s += Lighting(theSetup);
  } else {
    s += "  vDiffuse = aDiffuse;\n  vSpecular = aSpecular;\n";
  }
  bool aGenerated = false;
  for (int i = 0; i < theSetup.mStages; ++i) {
    const StageSetup& aStage = theSetup.mStage[i];
    const int aSize = StageCoordSize(theSetup, i);
    if (aSize == 0) continue;
    const std::string n = std::to_string(i);
    std::string aSource;
    int aSourceSize = 0;
    if ((aStage.mCoordGen == 0 || theSetup.mPreTransformed) &&
        int(aStage.mCoordIndex) >= theSetup.mTexCoordSets) {
      // Only a pixel shader reads coordinates the vertex does not carry.
      s += "  vStage" + n + " = vec4(0.0, 0.0, 0.0, 1.0);\n";
      continue;
    }
    if (aStage.mCoordGen != 0 && !theSetup.mPreTransformed) {
      // N, eye and reflection are shared by all generating stages and may be declared only once in
      // main. When the vertex is lit, Lighting has already declared N, so it must not be declared
      // again.
      if (!aGenerated) {
        // The generated sets of Direct3D 9, in camera space.
        s += theSetup.mHasNormal && !aLit ? "  vec3 N = normalWV * aNormal;\n"
             : !aLit                      ? "  vec3 N = vec3(0.0);\n"
                                          : "";
        if (!aLit && theSetup.mNormalize) s += "  if (dot(N, N) > 0.0) N = normalize(N);\n";
        s += "  vec3 eye = " +
             std::string(theSetup.mLocalViewer ? "-normalize(pc.xyz)" : "vec3(0.0, 0.0, -1.0)") + ";\n";
        // Here eye points from the surface to the viewer, so this mirrors it about N; the result
        // is a true reflection only for a unit normal.
        s += "  vec3 reflection = 2.0 * dot(eye, N) * N - eye;\n";
        aGenerated = true;
      }
      aSource = aStage.mCoordGen == 1   ? "vec4(N, 1.0)"
                : aStage.mCoordGen == 2 ? "vec4(pc.xyz, 1.0)"
                                        : "vec4(reflection, 1.0)";
      aSourceSize = 3;
    } else {
      aSourceSize = theSetup.mTexCoordSizes[aStage.mCoordIndex];
      aSource = PaddedSet(int(aStage.mCoordIndex), aSourceSize);
    }
    // The matrix goes by stage, not by coordinate set, so two stages can read the same set through
    // different matrices.
    const int aCount = int(aStage.mTransform & 0xFF);
    if (aCount >= 1 && aCount <= 4) {
      s += "  vec4 stage" + n + " = uTexMatrix[" + n + "] * " + aSource + ";\n";
      // Projection divides by the last counted component: with a count of 3, (2, 4, 2) becomes (1,
      // 2, 1). It happens per vertex, so the already divided values are interpolated.
      if (aStage.mTransform & 256)
        s += "  stage" + n + " /= stage" + n + "[" + std::to_string(aCount - 1) + "];\n";
      aSourceSize = aCount;
    } else {
      s += "  vec4 stage" + n + " = " + aSource + ";\n";
    }
    if (theSetup.mPixelShader) {
      // Unused components read 0, w 1.
      static const char* const kFill[] = {"vec4(0.0, 0.0, 0.0, 1.0)", "vec4(stage%.x, 0.0, 0.0, 1.0)",
                                          "vec4(stage%.xy, 0.0, 1.0)", "vec4(stage%.xyz, 1.0)", "stage%"};
      std::string aFill = kFill[aSourceSize];
      // Every entry from 1 to 4 holds exactly one % to replace. Entry 0 holds none, and replace
      // would throw on it, so a source size of 0 must not get this far.
      aFill.replace(aFill.find('%'), 1, n);
      s += "  vStage" + n + " = " + aFill + ";\n";
    } else {
      s += "  vStage" + n + " = stage" + n + Swizzle(aSize) + ";\n";
    }
  }
  s += "}\n";
  return s;
}

// Builds the fixed-function program as a chain: current starts as the diffuse colour, each stage
// reads it and overwrites it, and the specular sum and alpha test act on the final value.
std::string FragmentShaderSource(const ProgramSetup& theSetup) {
  std::string s =
      "#version 330 core\n"
      "in vec4 vDiffuse;\n"
      "in vec4 vSpecular;\n"
      "uniform vec4 uFactor;\n"
      "uniform float uAlphaRef;\n"
      "out vec4 oColor;\n";
  for (int i = 0; i < theSetup.mStages; ++i)
    if (const int aSize = StageCoordSize(theSetup, i); aSize > 0)
      s += "in " + CoordType(aSize) + " vStage" + std::to_string(i) + ";\n";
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
    } else if (StageCoordSize(theSetup, i) == 0) {
      // No coordinates for it: the first texel's corner.
      s += "  vec4 tex" + n + " = texture(uTexture" + n + ", vec" + std::to_string(aNeeded) + "(0.0));\n";
    } else {
      const std::string aCoord = Coordinate("vStage" + n, StageCoordSize(theSetup, i), aNeeded);
      s += "  vec4 tex" + n + " = texture(uTexture" + n + ", " + aCoord + ");\n";
    }
    // With equal arguments and operations the stage becomes, for a texture modulated by diffuse,
    // "current = (tex0).rgba * (vDiffuse).rgba;".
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
    // Clamped, which changes nothing (every argument and result lies within 0 to 1), so that the draw stays
    // off Mesa's software rasteriser's fast path for upright rectangles: with colour and alpha from
    // different arguments it swapped red and blue there.
    s += "  current = clamp(vec4(" + aColor + ", " + anAlpha + "), 0.0, 1.0);\n";
  }
  // Added after the last stage, so textures do not darken the highlights. Alpha is left alone, and
  // the alpha test below sees the stages' own result.
  if (theSetup.mSpecular) s += "  current.rgb = min(current.rgb + vSpecular.rgb, 1.0);\n";
  // Function 8 passes everything, so no test is emitted. Otherwise alpha is rounded to a byte's
  // scale first: 0.502 * 255 is 128.01 and compares as exactly 128.
  if (theSetup.mAlphaTest && theSetup.mAlphaFunc != 8)
    s += std::string("  float a = round(current.a * 255.0);\n  if (!(") + Compare(theSetup.mAlphaFunc) +
         ")) discard;\n";
  s += "  oColor = current;\n}\n";
  return s;
}

// Wraps a translated pixel shader. theBody must define PixelMain, returning a vec4, and may use
// the samplers s0 to s7, the constants c and the globals t0 to t7, v0 and v1. The #line directive
// restarts numbering, so compile errors count from the body's own first line.
std::string PixelShaderSource(const std::string& theBody) {
  std::string s =
      "#version 330 core\n"
      "in vec4 vDiffuse;\n"
      "in vec4 vSpecular;\n";
  for (int i = 0; i < 8; ++i) s += "in vec4 vStage" + std::to_string(i) + ";\n";
  s += "uniform sampler2D s0, s1, s2, s3, s4, s5, s6, s7;\n"
       "uniform vec4 c[32];\n"
       "uniform int uAlphaFunc;\n"
       "uniform float uAlphaRef;\n"
       "out vec4 oColor;\n"
       "vec4 t0, t1, t2, t3, t4, t5, t6, t7, v0, v1;\n"
       "#line 1\n";
  s += theBody;
  // Shader inputs are read-only, so they are copied to globals which the body may overwrite; this
  // has to happen before PixelMain runs. The alpha function is a uniform here rather than built
  // into the text, and values outside 1 to 7 let every pixel pass. The colour is clamped before
  // the test, so alpha compares on the same 0 to 255 scale as in the fixed-function program.
  s += "\nvoid main() {\n"
       "  t0 = vStage0; t1 = vStage1; t2 = vStage2; t3 = vStage3;\n"
       "  t4 = vStage4; t5 = vStage5; t6 = vStage6; t7 = vStage7;\n"
       "  v0 = vDiffuse; v1 = vSpecular;\n"
       "  vec4 color = clamp(PixelMain(), 0.0, 1.0);\n"
       "  float a = round(color.a * 255.0);\n"
       "  bool pass = uAlphaFunc == 1 ? false : uAlphaFunc == 2 ? a < uAlphaRef : uAlphaFunc == 3 ? a == "
       "uAlphaRef\n"
       "      : uAlphaFunc == 4 ? a <= uAlphaRef : uAlphaFunc == 5 ? a > uAlphaRef\n"
       "      : uAlphaFunc == 6 ? a != uAlphaRef : uAlphaFunc == 7 ? a >= uAlphaRef : true;\n"
       "  if (!pass) discard;\n"
       "  oColor = color;\n"
       "}\n";
  return s;
}

}  // namespace Veltrix
