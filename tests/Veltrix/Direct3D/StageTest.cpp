// The fixed-function texture stages, the alpha test and blending as the generated programs and GL state
// give them.
#include "Support/HeadlessDevice.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using Support::HeadlessDeviceTest;

using Support::TLVertex;

// The four channels differ from one another within each of these two colours, so a test that swaps
// channels, or takes alpha for colour, cannot pass by luck.
constexpr uint32_t kTexel = 0x80C04020;    // alpha 0x80
constexpr uint32_t kDiffuse = 0xFF204080;  // opaque

// Each channel within one step of the expected one (blends and products that GL rounds).
::testing::AssertionResult Near(uint32_t theActual, uint32_t theExpected) {
  // Channels are compared one by one as signed ints, because a difference of the whole words would
  // let one channel borrow from the next. 0x80 against 0x7F passes with a delta of 1, while 0x0100
  // against 0x00FF fails, since its low byte is off by 255.
  for (int aShift = 0; aShift < 32; aShift += 8) {
    const int aDelta = int((theActual >> aShift) & 0xFF) - int((theExpected >> aShift) & 0xFF);
    if (std::abs(aDelta) > 1)
      return ::testing::AssertionFailure()
             << std::hex << "0x" << theActual << " is not near 0x" << theExpected;
  }
  return ::testing::AssertionSuccess();
}

// Draws into an A8R8G8B8 texture target, so that the alpha the stages make can be read.
class StageTest : public HeadlessDeviceTest {
 protected:
  // The base fixture goes first because everything below needs mDevice. The states set here
  // persist through the test, so each test starts from this target, vertex format and depth and
  // cull setup and changes only what it examines.
  void SetUp() override {
    HeadlessDeviceTest::SetUp();
    ASSERT_EQ(mDevice->CreateTexture(8, 8, 1, D3DUSAGE_RENDERTARGET, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT,
                                     &mTarget, nullptr),
              D3D_OK);
    ASSERT_EQ(mTarget->GetSurfaceLevel(0, &mTargetLevel), D3D_OK);
    ASSERT_EQ(mDevice->SetRenderTarget(0, mTargetLevel), D3D_OK);
    ASSERT_EQ(mDevice->CreateTexture(2, 2, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &mTexture, nullptr),
              D3D_OK);
    D3DLOCKED_RECT aLocked{};
    ASSERT_EQ(mTexture->LockRect(0, &aLocked, nullptr, 0), D3D_OK);
    // Pitch is in bytes and may exceed the width of a row, so it is divided by 4 to index 32-bit
    // texels. All four texels are equal, so neither filtering nor the texture coordinates can
    // alter what a stage reads from this texture.
    for (int i = 0; i < 2; ++i)
      for (int j = 0; j < 2; ++j) static_cast<uint32_t*>(aLocked.pBits)[i * aLocked.Pitch / 4 + j] = kTexel;
    ASSERT_EQ(mTexture->UnlockRect(0), D3D_OK);
    // This must match the layout of TLVertex: position with rhw, diffuse, specular, one coordinate
    // pair. XYZRHW positions are already in pixels, so no transform or lighting takes part in the
    // results.
    ASSERT_EQ(mDevice->SetFVF(D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_SPECULAR | D3DFVF_TEX1), D3D_OK);
    // Draw clears only the colour, never depth. With the depth test on, a result could depend on
    // depth left by an earlier draw.
    ASSERT_EQ(mDevice->SetRenderState(D3DRS_ZENABLE, FALSE), D3D_OK);
    ASSERT_EQ(mDevice->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE), D3D_OK);
  }
  // Runs even when SetUp stopped half way, hence the null checks. The device is pointed back at
  // the back buffer and its textures are unbound before the references are dropped, and the base
  // teardown comes last because the calls above it still use the device.
  void TearDown() override {
    if (mDevice) {
      EXPECT_EQ(mDevice->SetRenderTarget(0, mBackBuffer), D3D_OK);
      EXPECT_EQ(mDevice->SetTexture(0, nullptr), D3D_OK);
      EXPECT_EQ(mDevice->SetTexture(1, nullptr), D3D_OK);
    }
    if (mTexture) mTexture->Release();
    if (mTargetLevel) mTargetLevel->Release();
    if (mTarget) mTarget->Release();
    HeadlessDeviceTest::TearDown();
  }

  // Clears the target and fills it with one quad; returns the pixel in its middle.
  uint32_t Draw(DWORD theDiffuse, DWORD theSpecular = 0, uint32_t theClear = 0) {
    // The clear makes each call independent of the one before: a quad that is discarded leaves
    // theClear in the pixel, and a blended one has theClear as its destination. EXPECT is used
    // because ASSERT cannot return from a function that has a result.
    EXPECT_EQ(mDevice->Clear(0, nullptr, D3DCLEAR_TARGET, theClear, 1.0f, 0), D3D_OK);
    // Direct3D 9 puts pixel centres at whole coordinates, so -0.5 to 7.5 covers exactly the pixels
    // 0 to 7 of the 8x8 target, with the texture stretched once across it.
    const TLVertex aQuad[4] = {{-0.5f, -0.5f, 0.5f, 1, theDiffuse, theSpecular, 0, 0},
                               {7.5f, -0.5f, 0.5f, 1, theDiffuse, theSpecular, 1, 0},
                               {-0.5f, 7.5f, 0.5f, 1, theDiffuse, theSpecular, 0, 1},
                               {7.5f, 7.5f, 0.5f, 1, theDiffuse, theSpecular, 1, 1}};
    EXPECT_EQ(mDevice->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, aQuad, sizeof(TLVertex)), D3D_OK);
    return PixelAt(4, 4, mTargetLevel);
  }

  // Sets the operation and both arguments for colour and for alpha together, so nothing of an
  // earlier setup of this stage is left in those six states. A failed ASSERT here returns from
  // this helper only; the calling test is marked as failed but goes on.
  void Stage(DWORD theStage, DWORD theColorOp, DWORD theColorArg1, DWORD theColorArg2, DWORD theAlphaOp,
             DWORD theAlphaArg1, DWORD theAlphaArg2) {
    ASSERT_EQ(mDevice->SetTextureStageState(theStage, D3DTSS_COLOROP, theColorOp), D3D_OK);
    ASSERT_EQ(mDevice->SetTextureStageState(theStage, D3DTSS_COLORARG1, theColorArg1), D3D_OK);
    ASSERT_EQ(mDevice->SetTextureStageState(theStage, D3DTSS_COLORARG2, theColorArg2), D3D_OK);
    ASSERT_EQ(mDevice->SetTextureStageState(theStage, D3DTSS_ALPHAOP, theAlphaOp), D3D_OK);
    ASSERT_EQ(mDevice->SetTextureStageState(theStage, D3DTSS_ALPHAARG1, theAlphaArg1), D3D_OK);
    ASSERT_EQ(mDevice->SetTextureStageState(theStage, D3DTSS_ALPHAARG2, theAlphaArg2), D3D_OK);
  }

  IDirect3DTexture9* mTarget = nullptr;
  IDirect3DSurface9* mTargetLevel = nullptr;
  IDirect3DTexture9* mTexture = nullptr;
};

// Each case sets up both stages, draws one quad with kDiffuse and checks its middle pixel. For the
// default case red is 0xC0 * 0x20 / 0xFF = 0x18, green 0x40 * 0x40 / 0xFF = 0x10 and blue 0x20 *
// 0x80 / 0xFF = 0x10, while alpha is taken from the texel alone, 0x80.
TEST_F(StageTest, StageOperationsAndArguments) {
  struct StageSet {
    DWORD mColorOp, mColorArg1, mColorArg2, mAlphaOp, mAlphaArg1, mAlphaArg2;
  };
  // In the first stage D3DTA_CURRENT means the diffuse colour, as there is no earlier stage to
  // supply a result. That is why this set multiplies texture by diffuse.
  const StageSet kDefault0{D3DTOP_MODULATE,   D3DTA_TEXTURE, D3DTA_CURRENT,
                           D3DTOP_SELECTARG1, D3DTA_TEXTURE, D3DTA_CURRENT};
  const StageSet kOff{D3DTOP_DISABLE, D3DTA_TEXTURE, D3DTA_CURRENT,
                      D3DTOP_DISABLE, D3DTA_TEXTURE, D3DTA_CURRENT};
  struct Case {
    const char* mName;
    StageSet mStage0, mStage1;
    int mTextureStage;  // -1: none bound
    DWORD mFactor;
    uint32_t mExpected;
    // True where the result is a plain selection or a product with white, which must come back bit
    // for bit; false where a product or blend may round by one step.
    bool mExact;
  };
  // The blend by texture alpha weighs with 0x80 / 0xFF, about 0.502: red is 192 * 0.502 + 32 *
  // 0.498 = 112 (0x70), and blue 32 * 0.502 + 128 * 0.498 = 80 (0x50). In the case that adds the
  // factor, red is 0x18 + 0x10 = 0x28 and alpha 0x80 + 0x20 = 0xA0.
  const Case kCases[] = {
      {"default: texture times diffuse, texture alpha", kDefault0, kOff, 0, 0, 0x80181010, false},
      {"unbound texture reads white", kDefault0, kOff, -1, 0, kDiffuse, true},
      {"overdraw mode: the factor",
       {D3DTOP_SELECTARG1, D3DTA_TFACTOR, D3DTA_CURRENT, D3DTOP_SELECTARG1, D3DTA_TFACTOR, D3DTA_CURRENT},
       kOff,
       0,
       0x10FFFFFF,
       0x10FFFFFF,
       true},
      {"pseudo-overdraw mode: modulate, then add the factor",
       {D3DTOP_MODULATE, D3DTA_TEXTURE, D3DTA_DIFFUSE, D3DTOP_MODULATE, D3DTA_TEXTURE, D3DTA_DIFFUSE},
       {D3DTOP_ADD, D3DTA_CURRENT, D3DTA_TFACTOR, D3DTOP_ADD, D3DTA_CURRENT, D3DTA_TFACTOR},
       0,
       0x20101010,
       0xA0282020,
       false},
      {"wasted-overdraw mode: factor colour, texture alpha",
       {D3DTOP_SELECTARG1, D3DTA_TFACTOR, D3DTA_CURRENT, D3DTOP_SELECTARG1, D3DTA_TEXTURE, D3DTA_CURRENT},
       kOff,
       0,
       0x80808080,
       0x80808080,
       true},
      {"second stage blends by texture alpha",
       {D3DTOP_SELECTARG1, D3DTA_DIFFUSE, D3DTA_CURRENT, D3DTOP_SELECTARG1, D3DTA_DIFFUSE, D3DTA_CURRENT},
       {D3DTOP_BLENDTEXTUREALPHA, D3DTA_TEXTURE, D3DTA_CURRENT, D3DTOP_SELECTARG1, D3DTA_CURRENT,
        D3DTA_CURRENT},
       1,
       0,
       0xFF704050,
       false},
      {"select the second argument",
       {D3DTOP_SELECTARG2, D3DTA_TEXTURE, D3DTA_DIFFUSE, D3DTOP_SELECTARG2, D3DTA_TEXTURE, D3DTA_DIFFUSE},
       kOff,
       0,
       0,
       kDiffuse,
       true},
      {"a disabled first stage ends the cascade",
       kOff,
       {D3DTOP_SELECTARG1, D3DTA_TFACTOR, D3DTA_CURRENT, D3DTOP_SELECTARG1, D3DTA_TFACTOR, D3DTA_CURRENT},
       0,
       0x12345678,
       kDiffuse,
       true},
  };
  for (const Case& c : kCases) {
    const StageSet* aStages[2] = {&c.mStage0, &c.mStage1};
    // Both stages are written for every case, the disabled ones too, because stage states and
    // bindings carry over from the case before.
    for (DWORD aStage = 0; aStage < 2; ++aStage) {
      const StageSet& s = *aStages[aStage];
      Stage(aStage, s.mColorOp, s.mColorArg1, s.mColorArg2, s.mAlphaOp, s.mAlphaArg1, s.mAlphaArg2);
      // The cast to int lets -1 match neither stage, so both are unbound. Otherwise the texture
      // goes to the one chosen stage and the other gets null.
      ASSERT_EQ(mDevice->SetTexture(aStage, int(aStage) == c.mTextureStage ? mTexture : nullptr), D3D_OK);
    }
    ASSERT_EQ(mDevice->SetRenderState(D3DRS_TEXTUREFACTOR, c.mFactor), D3D_OK);
    const uint32_t aPixel = Draw(kDiffuse);
    if (c.mExact)
      EXPECT_EQ(aPixel, c.mExpected) << c.mName;
    else
      EXPECT_TRUE(Near(aPixel, c.mExpected)) << c.mName;
  }
}

// Specular is added after the stages and leaves alpha alone: 0x204080 + 0x101010 = 0x305090 with
// alpha still 0xFF. With the state off, the same vertices must give the bare diffuse colour. No
// texture is bound yet, so the default modulate multiplies by white.
TEST_F(StageTest, SpecularAndCoordinateSets) {
  ASSERT_EQ(mDevice->SetRenderState(D3DRS_SPECULARENABLE, TRUE), D3D_OK);
  EXPECT_EQ(Draw(kDiffuse, 0x00101010), 0xFF305090u);
  ASSERT_EQ(mDevice->SetRenderState(D3DRS_SPECULARENABLE, FALSE), D3D_OK);
  EXPECT_EQ(Draw(kDiffuse, 0x00101010), kDiffuse);

  // Two coordinate sets over a texture whose left texel is red and right green: the stage's index picks.
  struct Vertex {
    float x, y, z, rhw;
    float u0, v0, u1, v1;
  };
  IDirect3DTexture9* aTexture = nullptr;
  ASSERT_NO_FATAL_FAILURE(Support::SetRedGreenTexture(mDevice, &aTexture));
  ASSERT_EQ(mDevice->SetFVF(D3DFVF_XYZRHW | D3DFVF_TEX2), D3D_OK);
  // All three vertices carry the same coordinates, so the whole triangle samples one point: u 0.25
  // is the centre of the left texel and 0.75 that of the right one. The triangle reaches past the
  // target's edges, so pixel (1, 1) is well inside it.
  const Vertex aTriangle[3] = {{-10, -10, 0.5f, 1, 0.25f, 0.5f, 0.75f, 0.5f},
                               {30, -10, 0.5f, 1, 0.25f, 0.5f, 0.75f, 0.5f},
                               {-10, 30, 0.5f, 1, 0.25f, 0.5f, 0.75f, 0.5f}};
  // There is no clear between the two draws. The second has to replace red by green, so a stage
  // index that is ignored leaves red and fails.
  for (DWORD aSet : {0u, 1u}) {
    ASSERT_EQ(mDevice->SetTextureStageState(0, D3DTSS_TEXCOORDINDEX, aSet), D3D_OK);
    ASSERT_EQ(mDevice->DrawPrimitiveUP(D3DPT_TRIANGLELIST, 1, aTriangle, sizeof(Vertex)), D3D_OK);
    // No diffuse colour in the format: it reads white.
    EXPECT_EQ(PixelAt(1, 1, mTargetLevel), aSet == 0 ? 0xFFFF0000u : 0xFF00FF00u) << "set " << aSet;
  }
  ASSERT_EQ(mDevice->SetTexture(0, nullptr), D3D_OK);
  aTexture->Release();
}

// The texture stage passes the diffuse colour through, so the alpha tested is the one given in the
// vertices. Interpolation can leave 0x80 / 255 slightly off, and EQUAL at the reference holds only
// if alpha is brought back to whole 8-bit steps before the comparison.
TEST_F(StageTest, AlphaTestComparesRoundedAlphaWithTheReference) {
  Stage(0, D3DTOP_SELECTARG1, D3DTA_DIFFUSE, D3DTA_CURRENT, D3DTOP_SELECTARG1, D3DTA_DIFFUSE, D3DTA_CURRENT);
  ASSERT_EQ(mDevice->SetRenderState(D3DRS_ALPHATESTENABLE, TRUE), D3D_OK);
  ASSERT_EQ(mDevice->SetRenderState(D3DRS_ALPHAREF, 0x80), D3D_OK);
  struct Case {
    DWORD mFunc;
    bool mBelow, mEqual, mAbove;  // drawn for alpha 0x7F, 0x80, 0x81
  };
  const Case kCases[] = {{D3DCMP_NEVER, false, false, false},      {D3DCMP_LESS, true, false, false},
                         {D3DCMP_EQUAL, false, true, false},       {D3DCMP_LESSEQUAL, true, true, false},
                         {D3DCMP_GREATER, false, false, true},     {D3DCMP_NOTEQUAL, true, false, true},
                         {D3DCMP_GREATEREQUAL, false, true, true}, {D3DCMP_ALWAYS, true, true, true}};
  for (const Case& c : kCases) {
    ASSERT_EQ(mDevice->SetRenderState(D3DRS_ALPHAFUNC, c.mFunc), D3D_OK);
    const bool kDrawn[3] = {c.mBelow, c.mEqual, c.mAbove};
    for (int i = 0; i < 3; ++i) {
      const uint32_t aColor = (0x7Fu + i) << 24 | 0x00336699;
      // Draw clears to 0 first, so a rejected quad reads 0, which equals none of the three
      // colours. Comparing the two booleans checks both that a passing fragment is written
      // unchanged and that a failing one is not.
      EXPECT_EQ(Draw(aColor) == aColor, kDrawn[i]) << "function " << c.mFunc << " alpha " << (0x7F + i);
    }
  }
}

// Covers blending on a target that stores alpha first, then on the back buffer, which does not.
// The stage passes diffuse through, so the vertex colour is the blend source.
TEST_F(StageTest, BlendFactorsAndDestinationAlpha) {
  Stage(0, D3DTOP_SELECTARG1, D3DTA_DIFFUSE, D3DTA_CURRENT, D3DTOP_SELECTARG1, D3DTA_DIFFUSE, D3DTA_CURRENT);
  ASSERT_EQ(mDevice->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE), D3D_OK);
  struct Case {
    const char* mName;
    DWORD mSource, mDest;
    uint32_t mColor, mExpected;
    bool mExact;
  };
  // The destination is 0x80404040. Alpha blend gives 255 * 0.502 + 64 * 0.498 = 160 (0xA0) per
  // colour channel, and its alpha stays at 128 * 0.502 + 128 * 0.498 = 128. Additive gives 0x30 +
  // 0x40 = 0x70, with alpha 0 + 0x80.
  const Case kCases[] = {
      {"alpha blend", D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA, 0x80FFFFFF, 0x80A0A0A0, false},
      {"additive", D3DBLEND_ONE, D3DBLEND_ONE, 0x00303030, 0x80707070, true},
      {"keep", D3DBLEND_ZERO, D3DBLEND_ONE, 0xFFFFFFFF, 0x80404040, true},
      {"transparent", D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA, 0x00FFFFFF, 0x80404040, true},
  };
  for (const Case& c : kCases) {
    ASSERT_EQ(mDevice->SetRenderState(D3DRS_SRCBLEND, c.mSource), D3D_OK);
    ASSERT_EQ(mDevice->SetRenderState(D3DRS_DESTBLEND, c.mDest), D3D_OK);
    const uint32_t aPixel = Draw(c.mColor, 0, 0x80404040);
    if (c.mExact)
      EXPECT_EQ(aPixel, c.mExpected) << c.mName;
    else
      EXPECT_TRUE(Near(aPixel, c.mExpected)) << c.mName;
  }
  // The back buffer has no alpha: its destination alpha reads 1, and X8R8G8B8 textures read alpha 1 too.
  ASSERT_EQ(mDevice->SetRenderTarget(0, mBackBuffer), D3D_OK);
  ASSERT_EQ(mDevice->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1.0f, 0), D3D_OK);
  // The result is now source times destination alpha and nothing else, so a destination alpha read
  // as 0 would turn the pixel black instead of 0x123456.
  ASSERT_EQ(mDevice->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_DESTALPHA), D3D_OK);
  ASSERT_EQ(mDevice->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_ZERO), D3D_OK);
  IDirect3DTexture9* anOpaque = nullptr;
  ASSERT_EQ(mDevice->CreateTexture(1, 1, 1, 0, D3DFMT_X8R8G8B8, D3DPOOL_MANAGED, &anOpaque, nullptr), D3D_OK);
  D3DLOCKED_RECT aLocked{};
  ASSERT_EQ(anOpaque->LockRect(0, &aLocked, nullptr, 0), D3D_OK);
  *static_cast<uint32_t*>(aLocked.pBits) = 0x00123456;  // the unused byte is 0
  ASSERT_EQ(anOpaque->UnlockRect(0), D3D_OK);
  ASSERT_EQ(mDevice->SetTexture(0, anOpaque), D3D_OK);
  // Colour and alpha both come from the texture from here on, so the zero diffuse in the vertices
  // below has no effect.
  Stage(0, D3DTOP_SELECTARG1, D3DTA_TEXTURE, D3DTA_CURRENT, D3DTOP_SELECTARG1, D3DTA_TEXTURE, D3DTA_CURRENT);
  const TLVertex aTriangle[3] = {{-10, -10, 0.5f, 1, 0, 0, 0.5f, 0.5f},
                                 {30, -10, 0.5f, 1, 0, 0, 0.5f, 0.5f},
                                 {-10, 30, 0.5f, 1, 0, 0, 0.5f, 0.5f}};
  ASSERT_EQ(mDevice->DrawPrimitiveUP(D3DPT_TRIANGLELIST, 1, aTriangle, sizeof(TLVertex)), D3D_OK);
  EXPECT_EQ(PixelAt(1, 1), 0xFF123456u);
  ASSERT_EQ(mDevice->SetTexture(0, nullptr), D3D_OK);
  anOpaque->Release();
}

TEST_F(StageTest, OneProgramPerStageSetup) {
  // The first draw makes sure the program for this setup exists before the counter is read; only
  // then can the later draws show that they add none.
  Draw(kDiffuse);
  const uint64_t aPrograms = Veltrix::TestHooks::GetCounters().mPrograms;
  Draw(kDiffuse);
  ASSERT_EQ(mDevice->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE), D3D_OK);  // GL state, same program
  Draw(kDiffuse);
  EXPECT_EQ(Veltrix::TestHooks::GetCounters().mPrograms, aPrograms);
  // The alpha test is part of the generated program, unlike blending, so switching it on must add
  // exactly one program.
  ASSERT_EQ(mDevice->SetRenderState(D3DRS_ALPHATESTENABLE, TRUE), D3D_OK);
  Draw(kDiffuse);
  EXPECT_EQ(Veltrix::TestHooks::GetCounters().mPrograms, aPrograms + 1);
}

}  // namespace

namespace {

TEST_F(StageTest, CubeAndVolumeTexturesSampleByDirectionAndDepth) {
  struct Vertex {
    float x, y, z, rhw;
    float s, t, r;
  };
  // TEXCOORDSIZE3(0) widens coordinate set 0 to three floats, to match s, t, r in Vertex. The
  // format has no diffuse colour, and the stage below uses the texture alone.
  ASSERT_EQ(mDevice->SetFVF(D3DFVF_XYZRHW | D3DFVF_TEX1 | D3DFVF_TEXCOORDSIZE3(0)), D3D_OK);
  Stage(0, D3DTOP_SELECTARG1, D3DTA_TEXTURE, D3DTA_CURRENT, D3DTOP_SELECTARG1, D3DTA_TEXTURE, D3DTA_CURRENT);
  // Gives the same coordinate to all three vertices, so every fragment samples one direction or
  // depth. The target is not cleared in between; as neighbouring cases have different colours, a
  // draw that does nothing is caught by the pixel left over.
  const auto Sample = [&](float s, float t, float r) {
    const Vertex aTriangle[3] = {
        {-10, -10, 0.5f, 1, s, t, r}, {30, -10, 0.5f, 1, s, t, r}, {-10, 30, 0.5f, 1, s, t, r}};
    EXPECT_EQ(mDevice->DrawPrimitiveUP(D3DPT_TRIANGLELIST, 1, aTriangle, sizeof(Vertex)), D3D_OK);
    return PixelAt(1, 1, mTargetLevel);
  };

  IDirect3DCubeTexture9* aCube = nullptr;
  ASSERT_EQ(mDevice->CreateCubeTexture(2, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &aCube, nullptr), D3D_OK);
  for (int aFace = 0; aFace < 6; ++aFace) {
    D3DLOCKED_RECT aLocked{};
    ASSERT_EQ(aCube->LockRect(D3DCUBEMAP_FACES(aFace), 0, &aLocked, nullptr, 0), D3D_OK);
    // Column is i % 2 and row i / 2, so i = 3 lands at Pitch / 4 + 1. Each face has one flat
    // colour, from 0xFF100000 for face 0 to 0xFF600000 for face 5.
    for (int i = 0; i < 4; ++i)
      static_cast<uint32_t*>(aLocked.pBits)[i % 2 + i / 2 * aLocked.Pitch / 4] =
          0xFF000000u | uint32_t(aFace + 1) << 20;
    ASSERT_EQ(aCube->UnlockRect(D3DCUBEMAP_FACES(aFace), 0), D3D_OK);
  }
  ASSERT_EQ(mDevice->SetTexture(0, aCube), D3D_OK);
  // The order follows D3DCUBEMAP_FACES: +X, -X, +Y, -Y, +Z, -Z. The index of a direction is
  // therefore also the face it must hit.
  const float kDirections[6][3] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
  for (int aFace = 0; aFace < 6; ++aFace)
    EXPECT_EQ(Sample(kDirections[aFace][0], kDirections[aFace][1], kDirections[aFace][2]),
              0xFF000000u | uint32_t(aFace + 1) << 20)
        << "face " << aFace;

  IDirect3DVolumeTexture9* aVolume = nullptr;
  ASSERT_EQ(mDevice->CreateVolumeTexture(1, 1, 4, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &aVolume, nullptr),
            D3D_OK);
  D3DLOCKED_BOX aBox{};
  ASSERT_EQ(aVolume->LockBox(0, &aBox, nullptr, 0), D3D_OK);
  // SlicePitch counts bytes, so the offset is added to a byte pointer before the cast to texels.
  // The slices hold blue 0x10, 0x20, 0x30 and 0x40.
  for (int aSlice = 0; aSlice < 4; ++aSlice)
    *reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(aBox.pBits) + aSlice * aBox.SlicePitch) =
        0xFF000000u | uint32_t(aSlice + 1) << 4;
  ASSERT_EQ(aVolume->UnlockBox(0), D3D_OK);
  ASSERT_EQ(mDevice->SetTexture(0, aVolume), D3D_OK);
  // Depths 0.125, 0.375, 0.625 and 0.875 are the slice centres, where no neighbouring slice can
  // mix in.
  for (int aSlice = 0; aSlice < 4; ++aSlice)
    EXPECT_EQ(Sample(0.5f, 0.5f, (aSlice + 0.5f) / 4), 0xFF000000u | uint32_t(aSlice + 1) << 4)
        << "slice " << aSlice;
  ASSERT_EQ(mDevice->SetTexture(0, nullptr), D3D_OK);
  aVolume->Release();
  aCube->Release();
}

// A source-alpha blend whose fragments are all opaque is drawn without blending: the pixels must be the
// ones the blend gives, on a target with alpha (its alpha too) and with texels re-uploaded after a lock.
TEST_F(StageTest, OpaqueSourceOverGivesTheBlendsPixels) {
  Stage(0, D3DTOP_MODULATE, D3DTA_TEXTURE, D3DTA_DIFFUSE, D3DTOP_MODULATE, D3DTA_TEXTURE, D3DTA_DIFFUSE);
  ASSERT_EQ(mDevice->SetTexture(0, mTexture), D3D_OK);
  // The 2x2 texture is magnified onto 8x8 pixels, so linear filtering spreads one translucent
  // texel into a range of alphas, with opaque and translucent pixels in the same draw.
  ASSERT_EQ(mDevice->SetSamplerState(0, D3DSAMP_MAGFILTER, D3DTEXF_LINEAR), D3D_OK);
  ASSERT_EQ(mDevice->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA), D3D_OK);
  ASSERT_EQ(mDevice->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA), D3D_OK);
  // Rewrites the texture through a lock for every case, so whether its texels are all opaque has
  // to be found out anew after each upload. theCorner is the right texel of the first row.
  auto Fill = [&](uint32_t theCorner) {
    D3DLOCKED_RECT aLocked{};
    ASSERT_EQ(mTexture->LockRect(0, &aLocked, nullptr, 0), D3D_OK);
    const uint32_t kTexels[4] = {0xFF10E070, theCorner, 0xFF5080C0, 0xFFF0F000};
    for (int i = 0; i < 4; ++i)
      static_cast<uint32_t*>(aLocked.pBits)[(i / 2) * aLocked.Pitch / 4 + i % 2] = kTexels[i];
    ASSERT_EQ(mTexture->UnlockRect(0), D3D_OK);
  };
  struct Case {
    const char* mName;
    uint32_t mCorner;  // one texel; the others are opaque
    DWORD mDiffuse;
  };
  const Case kCases[] = {
      {"opaque texels, opaque colour", 0xFF8040A0, 0xFFFFFFFF},
      {"opaque texels, tinted colour", 0xFF8040A0, 0xFF80C0FF},
      {"a translucent texel", 0x7F8040A0, 0xFFFFFFFF},
      {"a translucent colour", 0xFF8040A0, 0xC0FFFFFF},
  };
  for (const Case& c : kCases) {
    Fill(c.mCorner);
    ASSERT_EQ(mDevice->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE), D3D_OK);
    Draw(c.mDiffuse, 0, 0x40302010);
    const std::vector<uint32_t> aBlended = Pixels(mTargetLevel);
    // The blend worked out by hand per pixel from the unblended source over the cleared colour.
    ASSERT_EQ(mDevice->SetRenderState(D3DRS_ALPHABLENDENABLE, FALSE), D3D_OK);
    // The same quad without blending shows what the stages put out, which serves as the source
    // colour for the sum below.
    Draw(c.mDiffuse, 0, 0x40302010);
    const std::vector<uint32_t> aSource = Pixels(mTargetLevel);
    ASSERT_EQ(aBlended.size(), aSource.size());
    for (size_t i = 0; i < aSource.size(); ++i) {
      const uint32_t s = aSource[i];
      const float a = float(s >> 24) / 255.0f;
      uint32_t anExpected = 0;
      for (int aShift = 0; aShift < 32; aShift += 8) {
        const float aSrc = float((s >> aShift) & 0xFF), aDst = float((0x40302010u >> aShift) & 0xFF);
        // A weighted mean of two bytes stays within 0 to 255, so no channel spills into its
        // neighbour. For the translucent colour, source alpha 0xC0 over 0x40 gives 192 * 0.753 +
        // 64 * 0.247 = 160 (0xA0).
        anExpected |= uint32_t(std::lround(aSrc * a + aDst * (1 - a))) << aShift;
      }
      // At full alpha the destination drops out, so the pixel must equal the source exactly, alpha
      // included. Elsewhere the source was already rounded to 8 bits when read back, so one step
      // of difference is allowed.
      if ((s >> 24) == 0xFF)
        ASSERT_EQ(aBlended[i], s) << c.mName << " at " << i;
      else
        ASSERT_TRUE(Near(aBlended[i], anExpected)) << c.mName << " at " << i;
    }
  }
  ASSERT_EQ(mDevice->SetRenderState(D3DRS_ALPHABLENDENABLE, FALSE), D3D_OK);
}

}  // namespace
