// Draws: vertex layouts from the flexible vertex format, the GL state the render states map to, the stage
// programs and the pixel rules Direct3D 9 adds to GL's (the last pixel of lines).
#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>

#include "Veltrix/D3DObjects.h"
#include "Veltrix/D3DShaderGen.h"
#include "Veltrix/FrameRecord.h"
#include "Veltrix/GLShaderBuild.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <tuple>

namespace Veltrix {
namespace {

// The flexible vertex format bits this renderer lays out. Bits outside the mask, such as
// D3DFVF_PSIZE, make IsKnownFVF refuse the whole format. The top sixteen bits hold two bits per
// texture coordinate set for its float count, so any value there is accepted.
constexpr DWORD kKnownFVFBits = D3DFVF_XYZ | D3DFVF_XYZRHW | D3DFVF_NORMAL | D3DFVF_DIFFUSE |
                                D3DFVF_SPECULAR | D3DFVF_TEXCOUNT_MASK | 0xFFFF0000u;
// The ring shares the vertex array cache with the vertex buffers, so it needs a serial that none
// of them can have.
constexpr uint64_t kRingSerial = 0;  // buffer serials start at 1
// Smallest store given to the streaming ring, in bytes: 1 << 20 is 1,048,576.
constexpr UINT kRingMinimum = 1u << 20;

// The default covers the triangle fan, but would also swallow an invalid type, so the draw entry
// points call KnownPrimitive first.
GLenum PrimitiveMode(D3DPRIMITIVETYPE theType) {
  switch (theType) {
    case D3DPT_POINTLIST:
      return GL_POINTS;
    case D3DPT_LINELIST:
      return GL_LINES;
    case D3DPT_LINESTRIP:
      return GL_LINE_STRIP;
    case D3DPT_TRIANGLELIST:
      return GL_TRIANGLES;
    case D3DPT_TRIANGLESTRIP:
      return GL_TRIANGLE_STRIP;
    default:
      return GL_TRIANGLE_FAN;
  }
}

// The six primitive types are consecutive enum values, so a range test is enough.
bool KnownPrimitive(D3DPRIMITIVETYPE theType) {
  return theType >= D3DPT_POINTLIST && theType <= D3DPT_TRIANGLEFAN;
}

// D3DBLEND_ONE falls to the default, as does any value without a case of its own, so an odd render
// state still gives GL a valid factor.
GLenum BlendFactor(DWORD theBlend) {
  switch (theBlend) {
    case D3DBLEND_ZERO:
      return GL_ZERO;
    case D3DBLEND_SRCCOLOR:
      return GL_SRC_COLOR;
    case D3DBLEND_INVSRCCOLOR:
      return GL_ONE_MINUS_SRC_COLOR;
    case D3DBLEND_SRCALPHA:
      return GL_SRC_ALPHA;
    case D3DBLEND_INVSRCALPHA:
      return GL_ONE_MINUS_SRC_ALPHA;
    case D3DBLEND_DESTALPHA:
      return GL_DST_ALPHA;
    case D3DBLEND_INVDESTALPHA:
      return GL_ONE_MINUS_DST_ALPHA;
    case D3DBLEND_DESTCOLOR:
      return GL_DST_COLOR;
    case D3DBLEND_INVDESTCOLOR:
      return GL_ONE_MINUS_DST_COLOR;
    case D3DBLEND_SRCALPHASAT:
      return GL_SRC_ALPHA_SATURATE;
    default:
      return GL_ONE;
  }
}

GLenum BlendEquation(DWORD theOp) {
  switch (theOp) {
    case D3DBLENDOP_SUBTRACT:
      return GL_FUNC_SUBTRACT;
    case D3DBLENDOP_REVSUBTRACT:
      return GL_FUNC_REVERSE_SUBTRACT;
    case D3DBLENDOP_MIN:
      return GL_MIN;
    case D3DBLENDOP_MAX:
      return GL_MAX;
    default:
      return GL_FUNC_ADD;
  }
}

// D3DCMP_NEVER to D3DCMP_ALWAYS are GL_NEVER to GL_ALWAYS in the same order.
GLenum CompareFunc(DWORD theFunc) {
  // D3DCMP_LESSEQUAL is 4, so it gives GL_NEVER + 3, which is GL_LEQUAL. A value outside 1 to 8,
  // zero included, lets every fragment pass.
  return theFunc >= D3DCMP_NEVER && theFunc <= D3DCMP_ALWAYS ? GL_NEVER + (theFunc - 1) : GL_ALWAYS;
}

// D3DTADDRESS_WRAP and modes without a case of their own repeat.
GLenum AddressMode(DWORD theMode) {
  switch (theMode) {
    case D3DTADDRESS_MIRROR:
      return GL_MIRRORED_REPEAT;
    case D3DTADDRESS_CLAMP:
      return GL_CLAMP_TO_EDGE;
    case D3DTADDRESS_BORDER:
      return GL_CLAMP_TO_BORDER;
    default:
      return GL_REPEAT;
  }
}

}  // namespace

bool IsKnownFVF(DWORD theFVF) {
  // The mask 0xE takes in the bits that tell position types apart. Formats with blend weights
  // share bits with the plain ones: D3DFVF_XYZB1 is 6, which is XYZ | XYZRHW, so it passes the
  // mask test and is refused only by the comparison with the two exact values. The texture count
  // field could hold up to 15, hence the limit of 8.
  const DWORD aPosition = theFVF & 0xE;
  return (theFVF & ~kKnownFVFBits) == 0 && (aPosition == D3DFVF_XYZ || aPosition == D3DFVF_XYZRHW) &&
         ((theFVF & D3DFVF_TEXCOUNT_MASK) >> D3DFVF_TEXCOUNT_SHIFT) <= 8;
}

// Fields lie in the fixed order position, normal, diffuse, specular, texture coordinates, so one
// running offset finds them all. An unknown format returns the default layout, and callers take
// mSize == 0 as a refusal. For XYZRHW | DIFFUSE | TEX1 the diffuse colour is at 16, the
// coordinates are at 20 and the size is 28.
VertexLayout VertexLayout::Of(DWORD theFVF) {
  VertexLayout aLayout;
  if (!IsKnownFVF(theFVF)) return aLayout;
  aLayout.mPreTransformed = (theFVF & 0xE) == D3DFVF_XYZRHW;
  UINT anOffset = aLayout.mPreTransformed ? 16 : 12;
  if (theFVF & D3DFVF_NORMAL) {
    aLayout.mNormal = int(anOffset);
    anOffset += 12;
  }
  if (theFVF & D3DFVF_DIFFUSE) {
    aLayout.mDiffuse = int(anOffset);
    anOffset += 4;
  }
  if (theFVF & D3DFVF_SPECULAR) {
    aLayout.mSpecular = int(anOffset);
    anOffset += 4;
  }
  aLayout.mTexCount = int((theFVF & D3DFVF_TEXCOUNT_MASK) >> D3DFVF_TEXCOUNT_SHIFT);
  for (int i = 0; i < aLayout.mTexCount; ++i) {
    // Direct3D's two-bit size code isn't the float count: 0 means two floats, 1 three, 2 four and
    // 3 one. A format with no size bits set therefore has two-float coordinates.
    static constexpr int kFloats[4] = {2, 3, 4, 1};
    aLayout.mTexSize[i] = kFloats[(theFVF >> (16 + 2 * i)) & 3];
    aLayout.mTexOffset[i] = int(anOffset);
    anOffset += UINT(aLayout.mTexSize[i]) * 4;
  }
  aLayout.mSize = anOffset;
  return aLayout;
}

// Orders the keys of the vertex array cache. Every field that changes what a vertex array records
// must take part, or two different layouts would share one array. The buffer is named by its
// serial because GL may hand a deleted buffer's name to a new one.
bool Device::LayoutKey::operator<(const LayoutKey& theOther) const {
  return std::tie(mFVF, mStride, mSerial, mOffset) <
         std::tie(theOther.mFVF, theOther.mStride, theOther.mSerial, theOther.mOffset);
}

// Pushes viewport, scissor, blending, depth, culling, fill, colour mask and samplers to GL.
// PrepareDraw calls it only while mFixedStateDirty is set, so code that changes any of this GL
// state elsewhere must put it back or set the flag again.
void Device::ApplyFixedState() {
  const auto& rs = mRenderStates;
  glViewport(GLint(mViewport.X), GLint(mViewport.Y), GLsizei(mViewport.Width), GLsizei(mViewport.Height));
  glDepthRange(mViewport.MinZ, mViewport.MaxZ);
  // GL has a single scissor rectangle, so the application's scissor and the change clip are folded
  // into one: whichever is active alone, or their intersection when both are.
  if (rs[D3DRS_SCISSORTESTENABLE] || mClipToChange) {
    PixelRect aClip{mScissor.left, mScissor.top, mScissor.right, mScissor.bottom};
    if (!rs[D3DRS_SCISSORTESTENABLE])
      aClip = mChangeClip;
    else if (mClipToChange)
      aClip = aClip.Intersect(mChangeClip);
    glEnable(GL_SCISSOR_TEST);
    // Rectangles that don't overlap can leave right below left, and GL rejects a negative size.
    // Left 10 and right 4 give width 0, which draws nothing.
    glScissor(aClip.mLeft, aClip.mTop, std::max(0, aClip.mRight - aClip.mLeft),
              std::max(0, aClip.mBottom - aClip.mTop));
  } else {
    glDisable(GL_SCISSOR_TEST);
  }
  if (rs[D3DRS_ALPHABLENDENABLE]) {
    glEnable(GL_BLEND);
    glBlendFunc(BlendFactor(rs[D3DRS_SRCBLEND]), BlendFactor(rs[D3DRS_DESTBLEND]));
    glBlendEquation(BlendEquation(rs[D3DRS_BLENDOP]));
  } else {
    glDisable(GL_BLEND);
  }
  if (rs[D3DRS_ZENABLE]) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(CompareFunc(rs[D3DRS_ZFUNC]));
    glDepthMask(rs[D3DRS_ZWRITEENABLE] ? GL_TRUE : GL_FALSE);
  } else {
    // GL writes no depth while the depth test is off, so the depth mask needs no change here.
    glDisable(GL_DEPTH_TEST);
  }
  // Winding is judged on final screen coordinates; with rows top-down, Direct3D's clockwise is GL's
  // clockwise on the framebuffer's rows.
  switch (rs[D3DRS_CULLMODE]) {
    case D3DCULL_CW:
      glEnable(GL_CULL_FACE);
      glFrontFace(GL_CW);
      glCullFace(GL_BACK);
      break;
    case D3DCULL_CCW:
      glEnable(GL_CULL_FACE);
      glFrontFace(GL_CCW);
      glCullFace(GL_BACK);
      break;
    default:
      glDisable(GL_CULL_FACE);
      break;
  }
  glPolygonMode(GL_FRONT_AND_BACK, rs[D3DRS_FILLMODE] == D3DFILL_POINT       ? GL_POINT
                                   : rs[D3DRS_FILLMODE] == D3DFILL_WIREFRAME ? GL_LINE
                                                                             : GL_FILL);
  const DWORD aMask = rs[D3DRS_COLORWRITEENABLE];
  // A target without alpha keeps its stored alpha at 255.
  const bool aWritesAlpha = (aMask & 8) != 0 && !(mTarget && mTarget->mData->HoldsOpaqueAlpha());
  // Bits 1, 2, 4 and 8 are red, green, blue and alpha. The alpha part depends on the bound target
  // as well as on the render state, so this mask goes stale when either changes. DrawFromBuffer
  // relies on alpha being masked off here for targets that hold it at 255.
  glColorMask((aMask & 1) != 0, (aMask & 2) != 0, (aMask & 4) != 0, aWritesAlpha);
  for (int i = 0; i < D3D_MAX_STAGES; ++i) {
    const auto& ss = mSamplerStates[i];
    const std::array<DWORD, 6> aWanted = {ss[D3DSAMP_ADDRESSU],  ss[D3DSAMP_ADDRESSV],
                                          ss[D3DSAMP_ADDRESSW],  ss[D3DSAMP_MAGFILTER],
                                          ss[D3DSAMP_MINFILTER], ss[D3DSAMP_BORDERCOLOR]};
    // Sampler objects keep their parameters, so a stage whose six states match the last ones sent
    // is skipped. A further sampler state used below would have to join this array, or changes to
    // it alone would go unnoticed.
    if (mSamplerGivenValid[i] && mSamplerGiven[i] == aWanted) continue;
    mSamplerGiven[i] = aWanted;
    mSamplerGivenValid[i] = true;
    glSamplerParameteri(mSamplers[i], GL_TEXTURE_WRAP_S, GLint(AddressMode(ss[D3DSAMP_ADDRESSU])));
    glSamplerParameteri(mSamplers[i], GL_TEXTURE_WRAP_T, GLint(AddressMode(ss[D3DSAMP_ADDRESSV])));
    glSamplerParameteri(mSamplers[i], GL_TEXTURE_WRAP_R, GLint(AddressMode(ss[D3DSAMP_ADDRESSW])));
    // D3DTEXF_NONE and D3DTEXF_POINT lie below D3DTEXF_LINEAR and become nearest; anisotropic lies
    // above it and becomes linear. The minifying filters used here read the base level only, with
    // no mipmaps.
    glSamplerParameteri(mSamplers[i], GL_TEXTURE_MAG_FILTER,
                        ss[D3DSAMP_MAGFILTER] >= D3DTEXF_LINEAR ? GL_LINEAR : GL_NEAREST);
    glSamplerParameteri(mSamplers[i], GL_TEXTURE_MIN_FILTER,
                        ss[D3DSAMP_MINFILTER] >= D3DTEXF_LINEAR ? GL_LINEAR : GL_NEAREST);
    const DWORD aBorder = ss[D3DSAMP_BORDERCOLOR];
    // The border colour is packed as 0xAARRGGBB while GL wants red, green, blue, alpha as floats:
    // 0xFF800000 becomes about 0.5, 0, 0, 1.
    const float aColor[4] = {((aBorder >> 16) & 0xFF) / 255.0f, ((aBorder >> 8) & 0xFF) / 255.0f,
                             (aBorder & 0xFF) / 255.0f, (aBorder >> 24) / 255.0f};
    glSamplerParameterfv(mSamplers[i], GL_TEXTURE_BORDER_COLOR, aColor);
  }
  mFixedStateDirty = false;
}

// Condenses the device state that shapes shader code into a ProgramSetup, then looks for a program
// in two steps: the short list of recent programs, compared field by field, and after that
// FindOrMakeProgram, which builds a text key. State that only changes values, such as matrices or
// the texture factor, stays out of the setup and goes in as uniforms. Returns null when no program
// can be built.
const Program* Device::SelectProgram(const VertexLayout& theLayout) {
  ProgramSetup aSetup;
  aSetup.mPreTransformed = theLayout.mPreTransformed;
  aSetup.mTexCoordSets = theLayout.mTexCount;
  aSetup.mTexCoordSizes = theLayout.mTexSize;
  aSetup.mPixelShader = mPixelShader != nullptr;
  for (int i = 0; i < D3D_MAX_STAGES; ++i) {
    const auto& ts = mStageStates[i];
    // A disabled colour operation ends the cascade; a pixel shader reads every stage's coordinates.
    if (!aSetup.mPixelShader && ts[D3DTSS_COLOROP] == D3DTOP_DISABLE) break;
    StageSetup& aStage = aSetup.mStage[i];
    aStage.mCoordIndex = ts[D3DTSS_TEXCOORDINDEX] & 0xFFFF;
    // The high word picks generated coordinates and the low word a coordinate set: 0x00020001
    // gives generator 2 and index 1. Generators above 3, such as the sphere map, fall back to the
    // vertex's own coordinates.
    aStage.mCoordGen = (ts[D3DTSS_TEXCOORDINDEX] >> 16) <= 3 ? ts[D3DTSS_TEXCOORDINDEX] >> 16 : 0;
    // Keeps the coordinate count in the low byte and the projection flag, which is 256.
    aStage.mTransform = ts[D3DTSS_TEXTURETRANSFORMFLAGS] & 0x1FF;
    aSetup.mStages = i + 1;
    // With a pixel shader the stage operations and arguments have no effect, so they stay at their
    // defaults. Filling them in would make needless variants of the same program.
    if (aSetup.mPixelShader) continue;
    aStage.mColorOp = ts[D3DTSS_COLOROP];
    aStage.mColorArg1 = ts[D3DTSS_COLORARG1];
    aStage.mColorArg2 = ts[D3DTSS_COLORARG2];
    aStage.mAlphaOp = ts[D3DTSS_ALPHAOP];
    aStage.mAlphaArg1 = ts[D3DTSS_ALPHAARG1];
    aStage.mAlphaArg2 = ts[D3DTSS_ALPHAARG2];
    // 1 is a flat texture, 2 a cube and 3 a volume. With nothing bound the field keeps its
    // default.
    if (auto* aData = dynamic_cast<TextureData*>(mTextures[i]))
      aStage.mTextureKind = aData->mShape == TextureData::Shape::kCube     ? 2
                            : aData->mShape == TextureData::Shape::kVolume ? 3
                                                                           : 1;
  }
  const auto& rs = mRenderStates;
  aSetup.mSpecular = rs[D3DRS_SPECULARENABLE] != 0;
  // With a pixel shader the test isn't part of the generated code: PrepareDraw passes the
  // comparison through the uAlphaFunc uniform if the program has one.
  aSetup.mAlphaTest = !aSetup.mPixelShader && rs[D3DRS_ALPHATESTENABLE] != 0;
  aSetup.mAlphaFunc = rs[D3DRS_ALPHAFUNC];
  aSetup.mHasNormal = theLayout.mNormal >= 0;
  aSetup.mNormalize = rs[D3DRS_NORMALIZENORMALS] != 0;
  aSetup.mLocalViewer = rs[D3DRS_LOCALVIEWER] != 0;
  // Pre-transformed vertices are already in screen space and are never lit, so the light fields
  // keep their defaults for them whatever D3DRS_LIGHTING says.
  if (rs[D3DRS_LIGHTING] && !theLayout.mPreTransformed) {
    aSetup.mLighting = true;
    aSetup.mHasDiffuse = theLayout.mDiffuse >= 0;
    aSetup.mHasSpecular = theLayout.mSpecular >= 0;
    // Type 0 marks a light that is off. Only the types enter the setup; colours and positions are
    // uniforms, so moving a light needs no new program.
    for (int i = 0; i < 8; ++i) aSetup.mLightTypes[i] = mLightEnabled[i] ? int(mLights[i].Type) : 0;
    // A vertex colour serves as a material colour only while COLORVERTEX is on and the vertex has it.
    const auto aSource = [&](D3DRENDERSTATETYPE theState) {
      const DWORD aValue = rs[theState];
      if (!rs[D3DRS_COLORVERTEX]) return 0;
      if (aValue == D3DMCS_COLOR1 && theLayout.mDiffuse >= 0) return 1;
      if (aValue == D3DMCS_COLOR2 && theLayout.mSpecular >= 0) return 2;
      return 0;
    };
    aSetup.mDiffuseSource = aSource(D3DRS_DIFFUSEMATERIALSOURCE);
    aSetup.mAmbientSource = aSource(D3DRS_AMBIENTMATERIALSOURCE);
    aSetup.mSpecularSource = aSource(D3DRS_SPECULARMATERIALSOURCE);
    aSetup.mEmissiveSource = aSource(D3DRS_EMISSIVEMATERIALSOURCE);
  }
  // Zero stands for no pixel shader. Serials rather than pointers are compared, as a new shader
  // could be allocated at the address of a released one.
  const uint64_t aShader = mPixelShader != nullptr ? mPixelShader->mSerial : 0;
  for (size_t i = 0; i < mRecentPrograms.size(); ++i) {
    RecentProgram& aRecent = mRecentPrograms[i];
    if (aRecent.mProgram == nullptr || aRecent.mShader != aShader || !(aRecent.mSetup == aSetup)) continue;
    // The one found moves to the front.
    std::rotate(mRecentPrograms.begin(), mRecentPrograms.begin() + std::ptrdiff_t(i),
                mRecentPrograms.begin() + std::ptrdiff_t(i) + 1);
    return mRecentPrograms[0].mProgram;
  }
  const Program* aProgram = FindOrMakeProgram(aSetup);
  if (aProgram != nullptr) {
    // Turning the list by one brings its last entry, the one used longest ago, to the front, where
    // the new program overwrites it. A failed build is not stored.
    std::rotate(mRecentPrograms.begin(), mRecentPrograms.end() - 1, mRecentPrograms.end());
    mRecentPrograms[0] = {aSetup, aShader, aProgram};
  }
  return aProgram;
}

// Looks a program up by its text key and builds it on first use. The caller keeps the returned
// pointer in mRecentPrograms, so an entry of mPrograms must neither move nor be erased while it is
// listed there.
const Program* Device::FindOrMakeProgram(const ProgramSetup& theSetup) {
  mKeyScratch = ProgramKeyText(theSetup);
  // The setup doesn't say which pixel shader is bound, only that there is one, so the serial is
  // appended: shader 7 ends the key with #7.
  if (mPixelShader) {
    mKeyScratch += '#';
    mKeyScratch += std::to_string(mPixelShader->mSerial);
  }
  auto anIt = mPrograms.find(mKeyScratch);
  if (anIt != mPrograms.end()) return &anIt->second;

  const GLuint aVertex =
      CompileGLShader(GL_VERTEX_SHADER, VertexShaderSource(theSetup), "a generated shader", true);
  // A bound pixel shader brings its own compiled fragment shader, which belongs to that object.
  // Only one compiled here may be deleted below.
  const GLuint aFragment = mPixelShader ? mPixelShader->mFragment
                                        : CompileGLShader(GL_FRAGMENT_SHADER, FragmentShaderSource(theSetup),
                                                          "a generated shader", true);
  GLuint aName = 0;
  if (aVertex && aFragment) {
    aName = LinkGLProgram(aVertex, aFragment, "a stage program");
    // Once linked the program no longer needs the shader object. Detaching lets a pixel shader's
    // fragment be linked into further programs and freed when its owner deletes it, without
    // waiting for this program.
    if (aName) glDetachShader(aName, aFragment);
  }
  if (aVertex) glDeleteShader(aVertex);
  if (aFragment && !mPixelShader) glDeleteShader(aFragment);
  // Nothing is cached on failure, so the next draw with the same state tries to build again.
  if (!aName) return nullptr;
  Hooks::CountProgram();
  Program aProgram;
  aProgram.mName = aName;
  // A uniform the linked program doesn't use gives -1. GL ignores writes to -1, so most are sent
  // without a test; PrepareDraw also uses -1 to skip whole groups.
  const auto At = [aName](const char* theName) { return glGetUniformLocation(aName, theName); };
  aProgram.mViewport = At("uViewport");
  aProgram.mWorld = At("uWorld");
  aProgram.mView = At("uView");
  aProgram.mProj = At("uProj");
  aProgram.mFactor = At("uFactor");
  aProgram.mAlphaRef = At("uAlphaRef");
  aProgram.mAlphaFunc = At("uAlphaFunc");
  aProgram.mConstants = At("c");
  aProgram.mTexMatrix = At("uTexMatrix");
  aProgram.mLightDiffuse = At("uLightDiffuse");
  aProgram.mLightSpecular = At("uLightSpecular");
  aProgram.mLightAmbient = At("uLightAmbient");
  aProgram.mLightPosition = At("uLightPosition");
  aProgram.mLightDirection = At("uLightDirection");
  aProgram.mLightAttenuation = At("uLightAttenuation");
  aProgram.mLightSpot = At("uLightSpot");
  aProgram.mMaterial = At("uMaterial");
  aProgram.mPower = At("uPower");
  aProgram.mGlobalAmbient = At("uGlobalAmbient");
  // glUniform1i writes to the current program, so it must be in use before the samplers are set.
  glUseProgram(aName);
  for (int i = 0; i < D3D_MAX_STAGES; ++i) {
    // Pixel shaders name their samplers s0, s1 and so on, the generated stages uTexture0,
    // uTexture1. Sampler i reads texture unit i, the unit BindStageTextures fills for stage i.
    // This never changes, so it is set once here.
    const std::string aSampler = (mPixelShader ? "s" : "uTexture") + std::to_string(i);
    const GLint aLocation = glGetUniformLocation(aName, aSampler.c_str());
    if (aLocation >= 0) glUniform1i(aLocation, i);
  }
  return &mPrograms.emplace(mKeyScratch, aProgram).first->second;
}

// Uploads all eight lights, enabled or not, since the program was built for the light types in use
// and reads only those. Runs with the program already in use.
void Device::SetLightingUniforms(const Program& theProgram) {
  // Lights are set in world space; the program lights in camera space.
  const D3DMATRIX& v = mTransforms[D3DTS_VIEW];
  float aDiffuse[32], aSpecular[32], anAmbient[32], aPosition[24], aDirection[24], anAttenuation[32],
      aSpot[24];
  for (int i = 0; i < 8; ++i) {
    const D3DLIGHT9& l = mLights[i];
    const D3DCOLORVALUE* aColors[3] = {&l.Diffuse, &l.Specular, &l.Ambient};
    float* aTargets[3] = {aDiffuse, aSpecular, anAmbient};
    for (int c = 0; c < 3; ++c) {
      aTargets[c][4 * i] = aColors[c]->r;
      aTargets[c][4 * i + 1] = aColors[c]->g;
      aTargets[c][4 * i + 2] = aColors[c]->b;
      aTargets[c][4 * i + 3] = aColors[c]->a;
    }
    const D3DVECTOR& p = l.Position;
    const D3DVECTOR& d = l.Direction;
    for (int k = 0; k < 3; ++k) {
      // Row vector times view matrix. A position takes the translation in row 3; a direction must
      // not, or moving the camera would turn the light.
      aPosition[3 * i + k] = p.x * v.m[0][k] + p.y * v.m[1][k] + p.z * v.m[2][k] + v.m[3][k];
      aDirection[3 * i + k] = d.x * v.m[0][k] + d.y * v.m[1][k] + d.z * v.m[2][k];
    }
    anAttenuation[4 * i] = l.Range;
    anAttenuation[4 * i + 1] = l.Attenuation0;
    anAttenuation[4 * i + 2] = l.Attenuation1;
    anAttenuation[4 * i + 3] = l.Attenuation2;
    // Theta and Phi are the full angles of the inner and outer cone, so half of each is what
    // compares with the angle from the axis. A Theta of 60 degrees sends cos 30, about 0.866.
    aSpot[3 * i] = std::cos(l.Theta / 2.0f);
    aSpot[3 * i + 1] = std::cos(l.Phi / 2.0f);
    aSpot[3 * i + 2] = l.Falloff;
  }
  glUniform4fv(theProgram.mLightDiffuse, 8, aDiffuse);
  glUniform4fv(theProgram.mLightSpecular, 8, aSpecular);
  glUniform4fv(theProgram.mLightAmbient, 8, anAmbient);
  glUniform3fv(theProgram.mLightPosition, 8, aPosition);
  glUniform3fv(theProgram.mLightDirection, 8, aDirection);
  glUniform4fv(theProgram.mLightAttenuation, 8, anAttenuation);
  glUniform3fv(theProgram.mLightSpot, 8, aSpot);
  // Reads four colours in one go, relying on D3DMATERIAL9 holding Diffuse, Ambient, Specular and
  // Emissive one after another. The shader's uMaterial array has that order.
  glUniform4fv(theProgram.mMaterial, 4, &mMaterial.Diffuse.r);
  glUniform1f(theProgram.mPower, mMaterial.Power);
  const DWORD anAmbientState = mRenderStates[D3DRS_AMBIENT];
  glUniform4f(theProgram.mGlobalAmbient, ((anAmbientState >> 16) & 0xFF) / 255.0f,
              ((anAmbientState >> 8) & 0xFF) / 255.0f, (anAmbientState & 0xFF) / 255.0f,
              (anAmbientState >> 24) / 255.0f);
}

// Follows the same cascade rule as SelectProgram: without a pixel shader, stages from the first
// disabled colour operation on are not read, so their textures are neither uploaded nor bound.
void Device::BindStageTextures() {
  for (int i = 0; i < D3D_MAX_STAGES; ++i) {
    if (!mPixelShader && mStageStates[i][D3DTSS_COLOROP] == D3DTOP_DISABLE) break;
    auto* aData = dynamic_cast<TextureData*>(mTextures[i]);
    if (!aData) continue;
    // Must come before glActiveTexture: an upload changes the active unit, and the bind below
    // would then land on the wrong one.
    const unsigned aTexture = aData->TextureForDraw();  // uploads on a unit of its own
    glActiveTexture(GL_TEXTURE0 + i);
    glBindTexture(aData->GLTarget(), aTexture);
    glBindSampler(i, mSamplers[i]);
  }
}

// Returns the vertex array for a layout over a buffer and leaves it bound. theBuffer is not in the
// key and matters only when the array is made, so a serial must always stand for the same GL
// buffer. The ring meets this because replacing its store keeps its name.
unsigned Device::VertexArrayFor(const VertexLayout& theLayout, DWORD theFVF, UINT theStride,
                                uint64_t theSerial, unsigned theBuffer, UINT theOffset) {
  {
    std::vector<uint64_t> aDead;
    {
      // The lock covers only the swap, so whoever adds a dead buffer never waits for the GL calls
      // below. Arrays of dead buffers go before the lookup, which keeps the cache from growing
      // with each buffer ever made.
      std::lock_guard aGuard(mDeadLock);
      aDead.swap(mDeadBuffers);
    }
    for (uint64_t aSerial : aDead) {
      for (auto anIt = mVertexArrays.begin(); anIt != mVertexArrays.end();) {
        if (anIt->first.mSerial == aSerial) {
          glDeleteVertexArrays(1, &anIt->second);
          anIt = mVertexArrays.erase(anIt);
        } else {
          ++anIt;
        }
      }
    }
  }
  const LayoutKey aKey{theFVF, theStride, theSerial, theOffset};
  auto anIt = mVertexArrays.find(aKey);
  if (anIt != mVertexArrays.end()) {
    glBindVertexArray(anIt->second);
    return anIt->second;
  }
  GLuint anArray = 0;
  glGenVertexArrays(1, &anArray);
  glBindVertexArray(anArray);
  // glVertexAttribPointer records the buffer bound to GL_ARRAY_BUFFER at the time of the call, so
  // the bind has to come before the attributes are described.
  glBindBuffer(GL_ARRAY_BUFFER, theBuffer);
  const auto At = [theOffset](int theField) {
    return reinterpret_cast<const void*>(uintptr_t(theOffset) + theField);
  };
  glEnableVertexAttribArray(kPositionLocation);
  // Pre-transformed vertices have a fourth float, the reciprocal of w.
  glVertexAttribPointer(kPositionLocation, theLayout.mPreTransformed ? 4 : 3, GL_FLOAT, GL_FALSE,
                        GLsizei(theStride), At(0));
  if (theLayout.mNormal >= 0) {
    glEnableVertexAttribArray(kNormalLocation);
    glVertexAttribPointer(kNormalLocation, 3, GL_FLOAT, GL_FALSE, GLsizei(theStride), At(theLayout.mNormal));
  }
  // Colours are 0xAARRGGBB words: in memory B, G, R, A.
  if (theLayout.mDiffuse >= 0) {
    glEnableVertexAttribArray(kDiffuseLocation);
    // GL_BGRA in place of a component count makes GL swap red and blue while fetching; it allows
    // this only for normalised colours.
    glVertexAttribPointer(kDiffuseLocation, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, GLsizei(theStride),
                          At(theLayout.mDiffuse));
  }
  if (theLayout.mSpecular >= 0) {
    glEnableVertexAttribArray(kSpecularLocation);
    glVertexAttribPointer(kSpecularLocation, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, GLsizei(theStride),
                          At(theLayout.mSpecular));
  }
  for (int i = 0; i < theLayout.mTexCount; ++i) {
    glEnableVertexAttribArray(kTexCoordLocation + i);
    glVertexAttribPointer(kTexCoordLocation + i, theLayout.mTexSize[i], GL_FLOAT, GL_FALSE,
                          GLsizei(theStride), At(theLayout.mTexOffset[i]));
  }
  mVertexArrays.emplace(aKey, anArray);
  return anArray;
}

// Brings GL to the point where the caller only has to issue the draw: target, fixed state,
// program, uniforms, textures and vertex array. theDepthReach bounds the pixels whose depth the
// draw can write; null means the bounds are unknown. On failure nothing may be drawn.
HRESULT Device::PrepareDraw(const VertexLayout& theLayout, UINT theStride, uint64_t theSerial,
                            unsigned theBuffer, UINT theOffset, const PixelRect* theDepthReach) {
  bool aHasDepth = false;
  if (!BindTarget(&aHasDepth)) return D3DERR_INVALIDCALL;
  // Depth bookkeeping applies only when the draw can write depth. With a reach, the changed area
  // takes in that rectangle and the rest stays known; without one, the whole buffer counts as
  // unknown from here on.
  if (aHasDepth && mRenderStates[D3DRS_ZENABLE] && mRenderStates[D3DRS_ZWRITEENABLE]) {
    if (theDepthReach && mDepth->mDepthKnown)
      mDepth->mDepthDirty = mDepth->mDepthDirty.Box(*theDepthReach);
    else
      mDepth->mDepthKnown = false;
  }
  // Comes after BindTarget, because the alpha part of the colour mask depends on the target.
  if (mFixedStateDirty) ApplyFixedState();
  const Program* aProgram = SelectProgram(theLayout);
  if (!aProgram) return D3DERR_DRIVERINTERNALERROR;
  glUseProgram(aProgram->mName);
  glUniform4f(aProgram->mViewport, float(mViewport.X), float(mViewport.Y), float(mViewport.Width),
              float(mViewport.Height));
  if (!theLayout.mPreTransformed) {
    // D3D's row-major matrices as they are: GL reads them transposed, which turns v * M into M * v.
    glUniformMatrix4fv(aProgram->mWorld, 1, GL_FALSE, &mTransforms[D3DTS_WORLD].m[0][0]);
    glUniformMatrix4fv(aProgram->mView, 1, GL_FALSE, &mTransforms[D3DTS_VIEW].m[0][0]);
    glUniformMatrix4fv(aProgram->mProj, 1, GL_FALSE, &mTransforms[D3DTS_PROJECTION].m[0][0]);
  }
  const DWORD aFactor = mRenderStates[D3DRS_TEXTUREFACTOR];
  glUniform4f(aProgram->mFactor, ((aFactor >> 16) & 0xFF) / 255.0f, ((aFactor >> 8) & 0xFF) / 255.0f,
              (aFactor & 0xFF) / 255.0f, (aFactor >> 24) / 255.0f);
  // The reference is sent in its 0 to 255 range, not scaled to 0 to 1.
  glUniform1f(aProgram->mAlphaRef, float(mRenderStates[D3DRS_ALPHAREF] & 0xFF));
  // 8 is D3DCMP_ALWAYS, so turning the alpha test off needs no other program.
  if (aProgram->mAlphaFunc >= 0)
    glUniform1i(aProgram->mAlphaFunc,
                mRenderStates[D3DRS_ALPHATESTENABLE] ? GLint(mRenderStates[D3DRS_ALPHAFUNC]) : 8);
  if (aProgram->mConstants >= 0)
    glUniform4fv(aProgram->mConstants, GLsizei(mPixelConstants.size()), mPixelConstants[0].data());
  // Reads eight matrices from one pointer, which works because the texture transforms have
  // consecutive state numbers and lie side by side in mTransforms.
  if (aProgram->mTexMatrix >= 0)
    glUniformMatrix4fv(aProgram->mTexMatrix, 8, GL_FALSE, &mTransforms[D3DTS_TEXTURE0].m[0][0]);
  // Only a lit program has the material uniform, so its location tells whether the light uniforms
  // are worth computing.
  if (aProgram->mMaterial >= 0) SetLightingUniforms(*aProgram);
  BindStageTextures();
  VertexArrayFor(theLayout, mFVF, theStride, theSerial, theBuffer, theOffset);
  return D3D_OK;
}

// Adds the end pixels as points, through the program and vertex array the line draw left bound, so
// it must follow that draw directly. theVertices must be at least 1, or the strip case would wrap
// below zero. theFirst counts only for plain draws and theStartIndex only for indexed ones.
void Device::DrawLastPixels(D3DPRIMITIVETYPE theType, UINT theFirst, UINT theVertices, bool theIndexed,
                            UINT theStartIndex) {
  // GL leaves out the end pixel of a line; Direct3D 9 draws it while LASTPIXEL is on (the default).
  if (!mRenderStates[D3DRS_LASTPIXEL] || (theType != D3DPT_LINELIST && theType != D3DPT_LINESTRIP)) return;
  std::vector<GLint> aFirsts;
  // Inside a strip each end pixel is the start of the next segment and so already drawn; four
  // vertices need only vertex 3. In a list each line has its own end, so four vertices need 1 and
  // 3.
  if (theType == D3DPT_LINESTRIP) {
    aFirsts.push_back(GLint(theVertices - 1));
  } else {
    for (UINT i = 1; i < theVertices; i += 2) aFirsts.push_back(GLint(i));
  }
  std::vector<GLsizei> aCounts(aFirsts.size(), 1);
  if (theIndexed) {
    std::vector<const void*> anOffsets;
    // GL takes a byte offset into the bound index buffer, and indices are two bytes: start index 6
    // and position 3 give offset 18.
    for (GLint anIndex : aFirsts)
      anOffsets.push_back(reinterpret_cast<const void*>(uintptr_t(theStartIndex + anIndex) * 2));
    glMultiDrawElements(GL_POINTS, aCounts.data(), GL_UNSIGNED_SHORT, anOffsets.data(),
                        GLsizei(anOffsets.size()));
  } else {
    for (GLint& aFirst : aFirsts) aFirst += GLint(theFirst);
    glMultiDrawArrays(GL_POINTS, aFirsts.data(), aCounts.data(), GLsizei(aFirsts.size()));
  }
}

HRESULT Device::DrawPrimitive(D3DPRIMITIVETYPE PrimitiveType, UINT StartVertex, UINT PrimitiveCount) {
  HRESULT aResult;
  if (Refuse("DrawPrimitive", aResult)) return aResult;
  if (!KnownPrimitive(PrimitiveType)) return D3DERR_INVALIDCALL;
  const VertexLayout aLayout = VertexLayout::Of(mFVF);
  // mStreamStride can't be zero past this test, because the layout size isn't, so the division
  // below is defined.
  if (aLayout.mSize == 0 || !mStream || mStreamStride < aLayout.mSize || mStream->mLocked)
    return D3DERR_INVALIDCALL;
  if (PrimitiveCount == 0) return D3D_OK;
  const uint64_t aVertices = PrimitiveVertexCount(PrimitiveType, PrimitiveCount);
  const uint64_t anAvailable = (mStream->mLength - mStreamOffset) / mStreamStride;
  // The sum is done in 64 bits so that a huge StartVertex can't wrap round and pass. With 2800
  // bytes from the offset on and a stride of 28 there are 100 vertices: a triangle starting at 97
  // fits, one at 98 doesn't.
  if (uint64_t(StartVertex) + aVertices > anAvailable) return D3DERR_INVALIDCALL;
  // A dynamic buffer is rewritten for nearly every draw: its vertices are streamed like a user-pointer
  // draw's, from the copy the buffer keeps, rather than drawn from its own store.
  if (mStream->mUsage & D3DUSAGE_DYNAMIC)
    return DrawOrKeep(aLayout, PrimitiveType, PrimitiveCount,
                      mStream->mCpu.data() + mStreamOffset + uint64_t(StartVertex) * mStreamStride,
                      mStreamStride);
  DrawNowInto();
  // No depth reach is passed, so a draw that writes depth leaves the depth buffer's values
  // unknown.
  if (FAILED(aResult =
                 PrepareDraw(aLayout, mStreamStride, mStream->mSerial, mStream->mBuffer, mStreamOffset)))
    return aResult;
  glDrawArrays(PrimitiveMode(PrimitiveType), GLint(StartVertex), GLsizei(aVertices));
  DrawLastPixels(PrimitiveType, StartVertex, UINT(aVertices), false, 0);
  Hooks::CountDraw();
  Hooks::CountDrawn();
  return D3D_OK;
}

// Takes 16-bit indices with a base vertex of 0 only. The two unnamed arguments, the caller's
// claimed vertex range, are not relied on; the indices themselves are checked.
HRESULT Device::DrawIndexedPrimitive(D3DPRIMITIVETYPE PrimitiveType, INT BaseVertexIndex, UINT, UINT,
                                     UINT startIndex, UINT primCount) {
  HRESULT aResult;
  if (Refuse("DrawIndexedPrimitive", aResult)) return aResult;
  if (!KnownPrimitive(PrimitiveType) || BaseVertexIndex != 0) return D3DERR_INVALIDCALL;
  const VertexLayout aLayout = VertexLayout::Of(mFVF);
  if (aLayout.mSize == 0 || !mStream || mStreamStride < aLayout.mSize || !mIndices || mStream->mLocked ||
      mIndices->mLocked)
    return D3DERR_INVALIDCALL;
  if (primCount == 0) return D3D_OK;
  const uint64_t anIndexCount = PrimitiveVertexCount(PrimitiveType, primCount);
  // mLength counts bytes and an index takes two: twelve indices from position 6 need 36 bytes.
  if ((uint64_t(startIndex) + anIndexCount) * 2 > mIndices->mLength) return D3DERR_INVALIDCALL;
  // Indices come from files: each must name a vertex the stream holds.
  const uint64_t anAvailable = (mStream->mLength - mStreamOffset) / mStreamStride;
  const auto* anIndices = reinterpret_cast<const uint8_t*>(mIndices->mCpu.data()) + size_t(startIndex) * 2;
  for (uint64_t i = 0; i < anIndexCount; ++i) {
    uint16_t anIndex;
    // Copied out byte by byte, so the index data needs no particular alignment.
    std::memcpy(&anIndex, anIndices + i * 2, 2);
    if (anIndex >= anAvailable) return D3DERR_INVALIDCALL;
  }
  // This draw reads the stream's own GL buffer even when it is dynamic, unlike DrawPrimitive,
  // which streams dynamic vertices from mCpu. The store therefore has to be brought up to date
  // before drawing.
  mStream->SyncStore();
  DrawNowInto();
  if (FAILED(aResult =
                 PrepareDraw(aLayout, mStreamStride, mStream->mSerial, mStream->mBuffer, mStreamOffset)))
    return aResult;
  // The element buffer binding is part of the vertex array, so it must be set after PrepareDraw
  // has bound the right one. Earlier, it would be recorded in whichever array was bound before.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mIndices->mBuffer);
  glDrawElements(PrimitiveMode(PrimitiveType), GLsizei(anIndexCount), GL_UNSIGNED_SHORT,
                 reinterpret_cast<const void*>(uintptr_t(startIndex) * 2));
  DrawLastPixels(PrimitiveType, 0, UINT(anIndexCount), true, startIndex);
  Hooks::CountDraw();
  Hooks::CountDrawn();
  return D3D_OK;
}

HRESULT Device::DrawPrimitiveUP(D3DPRIMITIVETYPE PrimitiveType, UINT PrimitiveCount,
                                const void* pVertexStreamZeroData, UINT VertexStreamZeroStride) {
  HRESULT aResult;
  if (Refuse("DrawPrimitiveUP", aResult)) return aResult;
  if (!KnownPrimitive(PrimitiveType) || !pVertexStreamZeroData) return D3DERR_INVALIDCALL;
  const VertexLayout aLayout = VertexLayout::Of(mFVF);
  if (aLayout.mSize == 0 || VertexStreamZeroStride < aLayout.mSize) return D3DERR_INVALIDCALL;
  // As Direct3D 9 does: the stream source is unset by a user-pointer draw.
  Rebind(mStream, static_cast<VertexBuffer*>(nullptr));
  mStreamOffset = mStreamStride = 0;
  if (PrimitiveCount == 0) return D3D_OK;
  return DrawOrKeep(aLayout, PrimitiveType, PrimitiveCount, pVertexStreamZeroData, VertexStreamZeroStride);
}

// Copies vertices into the streaming ring and draws them from there. The count must not be zero,
// as GL refuses to map an empty range.
HRESULT Device::DrawFromRing(const VertexLayout& theLayout, D3DPRIMITIVETYPE thePrimitiveType,
                             UINT thePrimitiveCount, const void* theVertices, UINT theStride) {
  const uint64_t aVertices = PrimitiveVertexCount(thePrimitiveType, thePrimitiveCount);
  const uint64_t aBytes = aVertices * theStride;
  // The vertices go into a ring at a multiple of the stride, so one vertex layout serves every draw.
  UINT aFirst = (mRingUsed + theStride - 1) / theStride;
  uint64_t anOffset = uint64_t(aFirst) * theStride;
  if (!mRing) glGenBuffers(1, &mRing);
  glBindBuffer(GL_ARRAY_BUFFER, mRing);
  if (anOffset + aBytes > mRingSize) {
    // Orphan the store: draws still reading the old one keep it.
    mRingSize = std::max<UINT>(std::max<UINT>(mRingSize, kRingMinimum), UINT(aBytes));
    glBufferData(GL_ARRAY_BUFFER, mRingSize, nullptr, GL_STREAM_DRAW);
    aFirst = 0;
    anOffset = 0;
  }
  // Unsynchronised mapping spares a wait for the GPU. It holds only because each write starts at
  // or after mRingUsed, so no bytes handed to an earlier draw from this store are touched.
  void* aTarget =
      glMapBufferRange(GL_ARRAY_BUFFER, GLintptr(anOffset), GLsizeiptr(aBytes),
                       GL_MAP_WRITE_BIT | GL_MAP_UNSYNCHRONIZED_BIT | GL_MAP_INVALIDATE_RANGE_BIT);
  if (!aTarget) return D3DERR_DRIVERINTERNALERROR;
  std::memcpy(aTarget, theVertices, aBytes);
  glUnmapBuffer(GL_ARRAY_BUFFER);
  mRingUsed = UINT(anOffset + aBytes);
  // The caller's vertices are passed on beside the buffer because DrawFromBuffer inspects colours
  // and positions, which would be slow to read back from GL.
  return DrawFromBuffer(theLayout, thePrimitiveType, thePrimitiveCount, theVertices, theStride, mRing,
                        kRingSerial, aFirst);
}

// Draws vertices that lie both in a GL buffer, from theFirst on, and in memory at theVertices; the
// two must hold the same data. It tries a plain pixel copy first, and otherwise draws with
// blending off where that makes no difference.
HRESULT Device::DrawFromBuffer(const VertexLayout& theLayout, D3DPRIMITIVETYPE thePrimitiveType,
                               UINT thePrimitiveCount, const void* theVertices, UINT theStride,
                               unsigned theBuffer, uint64_t theSerial, UINT theFirst) {
  const uint64_t aVertices = PrimitiveVertexCount(thePrimitiveType, thePrimitiveCount);
  const UINT aFirst = theFirst;
  // An opaque picture blended over the target gives the same pixels unblended, without reading it back.
  const bool isOpaqueOver = DiffuseAllOpaque(theVertices, aVertices, theStride, theLayout.mDiffuse) &&
                            BlendLeavesSourceAlone(CurrentBlendInputs());
  if (DrawAsCopy(theLayout, thePrimitiveType, aVertices, theVertices, theStride, isOpaqueOver)) {
    Hooks::CountDrawn();
    Hooks::CountCopiedDraw();
    return D3D_OK;
  }
  // A draw of pre-transformed vertices writes depth only within their extent, which matters only while
  // the depth buffer's values are known.
  PixelRect aReach;
  // Working out the extent walks the vertices, so it is done only when PrepareDraw will use it.
  const bool isReachNeeded = theLayout.mPreTransformed && mDepth && mDepth->mDepthKnown &&
                             mRenderStates[D3DRS_ZENABLE] && mRenderStates[D3DRS_ZWRITEENABLE];
  if (isReachNeeded) {
    aReach = PreTransformedExtent(static_cast<const uint8_t*>(theVertices), thePrimitiveType,
                                  uint32_t(aVertices), theStride, false, ViewRect());
  }
  HRESULT aResult;
  if (FAILED(aResult = PrepareDraw(theLayout, theStride, theSerial, theBuffer, 0,
                                   isReachNeeded ? &aReach : nullptr)))
    return aResult;
  // Its alpha is 255 everywhere, so it may be written even to a target that holds alpha at 255: the
  // software rasteriser's fast path for opaque sprites writes all four channels.
  const DWORD aMask = mRenderStates[D3DRS_COLORWRITEENABLE];
  // PrepareDraw succeeded, so a target is bound and mTarget can be read.
  const bool isAlphaHeld = isOpaqueOver && mTarget->mData->HoldsOpaqueAlpha();
  if (isOpaqueOver) glDisable(GL_BLEND);
  if (isAlphaHeld) glColorMask((aMask & 1) != 0, (aMask & 2) != 0, (aMask & 4) != 0, GL_TRUE);
  glDrawArrays(PrimitiveMode(thePrimitiveType), GLint(aFirst), GLsizei(aVertices));
  DrawLastPixels(thePrimitiveType, aFirst, UINT(aVertices), false, 0);
  // Put back by hand, so the fixed state need not be sent again for the next draw. Blending is
  // turned on without a look at the render state, so isOpaqueOver may be true only while blending
  // is enabled. Alpha goes back to masked, which is what ApplyFixedState sets for such a target.
  if (isOpaqueOver) glEnable(GL_BLEND);
  if (isAlphaHeld) glColorMask((aMask & 1) != 0, (aMask & 2) != 0, (aMask & 4) != 0, GL_FALSE);
  Hooks::CountDrawn();
  return D3D_OK;
}

// Replaces a textured quad by a framebuffer blit when each pixel would come out as exactly one
// texel. False means nothing was drawn and the caller must draw normally; true means the draw is
// done, even if clipping left no pixels. The cheap state tests come first, the vertex scan and the
// texture upload after them.
bool Device::DrawAsCopy(const VertexLayout& theLayout, D3DPRIMITIVETYPE theType, uint64_t theVertexCount,
                        const void* theVertices, UINT theStride, bool theOpaqueOver) {
  const auto& rs = mRenderStates;
  const auto& ts = mStageStates[0];
  // Each condition rules out something a blit can't reproduce: shaders, further stages,
  // transformed coordinates, specular, alpha test, partial colour masks, real blending, culling or
  // outlines. Blending is let through only when theOpaqueOver says the result is the source
  // itself.
  if (!IsQuad(theType, theVertexCount) || mPixelShader || !mTarget || !theLayout.mPreTransformed ||
      theLayout.mDiffuse < 0 || theLayout.mTexCount < 1 || theLayout.mTexSize[0] != 2 ||
      ts[D3DTSS_TEXCOORDINDEX] != 0 || ts[D3DTSS_TEXTURETRANSFORMFLAGS] != 0 ||
      mStageStates[1][D3DTSS_COLOROP] != D3DTOP_DISABLE || rs[D3DRS_ALPHATESTENABLE] ||
      rs[D3DRS_SPECULARENABLE] || (rs[D3DRS_COLORWRITEENABLE] & 0xF) != 0xF ||
      (rs[D3DRS_ALPHABLENDENABLE] && !theOpaqueOver) || rs[D3DRS_CULLMODE] != D3DCULL_NONE ||
      rs[D3DRS_FILLMODE] != D3DFILL_SOLID)
    return false;
  auto* aData = dynamic_cast<TextureData*>(mTextures[0]);
  const auto IsEightBits = [](D3DFORMAT theFormat) {
    return theFormat == D3DFMT_A8R8G8B8 || theFormat == D3DFMT_X8R8G8B8;
  };
  // Reading a texture while drawing into it is undefined in GL, so a target used as its own source
  // takes the normal path.
  if (!aData || aData == mTarget->mData || aData->mShape != TextureData::Shape::k2D || !aData->CanBind() ||
      !IsEightBits(aData->mFormat) || !IsEightBits(mTarget->mData->mFormat))
    return false;
  // The colour must be the texel's: the texture alone, or modulated by white vertices. Its alpha is then 1
  // whichever of the texture and the vertices it comes from, as the texture is opaque and so are they.
  const auto IsTexture = [](DWORD theArg) { return theArg == D3DTA_TEXTURE; };
  // In the first stage D3DTA_CURRENT is the vertex's diffuse colour, as no stage comes before it.
  // The exact comparison also refuses arguments with a modifier, such as D3DTA_COMPLEMENT.
  const auto IsVertex = [](DWORD theArg) { return theArg == D3DTA_DIFFUSE || theArg == D3DTA_CURRENT; };
  const DWORD c1 = ts[D3DTSS_COLORARG1], c2 = ts[D3DTSS_COLORARG2];
  bool aNeedsWhite = false;
  switch (ts[D3DTSS_COLOROP]) {
    case D3DTOP_SELECTARG1:
      if (!IsTexture(c1)) return false;
      break;
    case D3DTOP_SELECTARG2:
      if (!IsTexture(c2)) return false;
      break;
    case D3DTOP_MODULATE:
      if (!((IsTexture(c1) && IsVertex(c2)) || (IsVertex(c1) && IsTexture(c2)))) return false;
      aNeedsWhite = true;
      break;
    default:
      return false;
  }
  const DWORD a1 = ts[D3DTSS_ALPHAARG1], a2 = ts[D3DTSS_ALPHAARG2];
  const auto IsOne = [&](DWORD theArg) { return IsTexture(theArg) || IsVertex(theArg); };
  const DWORD anAlphaOp = ts[D3DTSS_ALPHAOP];
  if (!((anAlphaOp == D3DTOP_SELECTARG1 && IsOne(a1)) || (anAlphaOp == D3DTOP_SELECTARG2 && IsOne(a2)) ||
        (anAlphaOp == D3DTOP_MODULATE && IsOne(a1) && IsOne(a2))))
    return false;
  const auto* aBytes = static_cast<const uint8_t*>(theVertices);
  for (uint64_t i = 0; i < theVertexCount; ++i) {
    uint32_t aColor = 0;
    std::memcpy(&aColor, aBytes + i * theStride + theLayout.mDiffuse, sizeof aColor);
    // Alpha must be 255 at every vertex. White matters only when the colours are multiplied:
    // 0xFF808080 passes for a selected texture but not for a modulated one.
    if ((aColor >> 24) != 0xFF || (aNeedsWhite && (aColor & 0xFFFFFF) != 0xFFFFFF)) return false;
  }
  bool aHasDepth = false;
  // A blit makes no depth test and writes no depth, so the depth test must be off or have no
  // buffer. If binding fails, the normal path meets the failure again in PrepareDraw and reports
  // it.
  if (!BindTarget(&aHasDepth) || (aHasDepth && rs[D3DRS_ZENABLE])) return false;
  // Uploads the texels first, which tells whether they are all opaque.
  const unsigned aTexture = aData->TextureForDraw();
  if (!aTexture || !aData->mOpaqueTexels) return false;
  // The scissor is turned off for the blit, so viewport, scissor and change clip are applied to
  // the rectangles here instead.
  PixelRect aClip = ViewRect();
  if (rs[D3DRS_SCISSORTESTENABLE])
    aClip = aClip.Intersect({mScissor.left, mScissor.top, mScissor.right, mScissor.bottom});
  if (mClipToChange) aClip = aClip.Intersect(mChangeClip);
  PixelRect aPixels, aTexels;
  if (!QuadTexelCopy(aBytes, theType, UINT(theVertexCount), theStride, theLayout.mTexOffset[0], aData->mWidth,
                     aData->mHeight, aClip, aPixels, aTexels))
    return false;
  // Wholly clipped away: nothing to draw, and true keeps the caller from trying again.
  if (aPixels.Empty()) return true;
  // Unscaled, unscissored and unfiltered: a plain memory copy on the software rasteriser.
  if (!mCopyFramebuffer) glGenFramebuffers(1, &mCopyFramebuffer);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, mCopyFramebuffer);
  glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, aTexture, 0);
  glDisable(GL_SCISSOR_TEST);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glBlitFramebuffer(aTexels.mLeft, aTexels.mTop, aTexels.mRight, aTexels.mBottom, aPixels.mLeft, aPixels.mTop,
                    aPixels.mRight, aPixels.mBottom, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  // Detached so that the framebuffer doesn't keep a deleted texture's storage alive.
  glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 0, 0);
  // GL_FRAMEBUFFER sets both the read and the draw binding, so later reads come from the target
  // again and not from the copy source.
  glBindFramebuffer(GL_FRAMEBUFFER, mTarget->mData->Framebuffer());
  // The scissor and colour mask were changed behind ApplyFixedState, so the next PrepareDraw has
  // to send them again.
  mFixedStateDirty = true;
  return true;
}

// Collects what BlendLeavesSourceAlone needs to judge whether blending changes anything. Stage
// operations, texture and sampler come from stage 0 alone, with mStage1Off telling whether that
// stage is the whole cascade.
BlendInputs Device::CurrentBlendInputs() const {
  BlendInputs s;
  const auto& rs = mRenderStates;
  s.mBlendEnable = rs[D3DRS_ALPHABLENDENABLE];
  s.mSrcBlend = rs[D3DRS_SRCBLEND];
  s.mDestBlend = rs[D3DRS_DESTBLEND];
  s.mBlendOp = rs[D3DRS_BLENDOP];
  s.mSeparateAlpha = rs[D3DRS_SEPARATEALPHABLENDENABLE];
  s.mPixelShader = mPixelShader != nullptr;
  s.mAlphaOp = mStageStates[0][D3DTSS_ALPHAOP];
  s.mAlphaArg1 = mStageStates[0][D3DTSS_ALPHAARG1];
  s.mAlphaArg2 = mStageStates[0][D3DTSS_ALPHAARG2];
  s.mStage1Off = mStageStates[1][D3DTSS_COLOROP] == D3DTOP_DISABLE;
  const auto* aData = dynamic_cast<const TextureData*>(mTextures[0]);
  s.mTextureBound = mTextures[0] != nullptr;
  // A bound object that isn't a TextureData counts as bound but not opaque.
  s.mTextureOpaque = aData != nullptr && aData->mOpaqueTexels;
  const auto& ss = mSamplerStates[0];
  // Border addressing can bring in the border colour, whose alpha may be below 255 even when every
  // texel is opaque.
  s.mBorderAddress = ss[D3DSAMP_ADDRESSU] == D3DTADDRESS_BORDER || ss[D3DSAMP_ADDRESSV] == D3DTADDRESS_BORDER;
  return s;
}

}  // namespace Veltrix
