// Pixel shaders in our GLSL form and the validation of the texture stages.
#include "Support/HeadlessDevice.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Support::HeadlessDeviceTest;

// Runs pixel shaders given as GLSL text, and the validation of texture stages, on a headless
// device and compares pixels and result codes. The fixture renders into its own 4x4 target: a test
// binds textures, a shader and constants, then Draw clears, covers the target with a quad and
// reads one pixel back. Refused shaders are judged by the result code, the output pointer and the
// text on stderr. The validation test uses the plain device fixture, since it draws nothing.
struct TwoTextureVertex {
  float x, y, z, rhw;
  float u0, v0, u1, v1;
};

// The playfield's hole: the second texture plus the first weighted by its alpha, the first's alpha.
const char kHoleShader[] =
    "vec4 PixelMain() {\n"
    "  vec4 hole = texture(s0, t0.xy);\n"
    "  return vec4(texture(s1, t1.xy).rgb + hole.rgb * hole.a, hole.a);\n"
    "}\n";

// Owns the target, its level and every texture made by Solid. Shaders from Create belong to the
// test, which releases them itself.
class PixelShaderTest : public HeadlessDeviceTest {
 protected:
  void SetUp() override {
    HeadlessDeviceTest::SetUp();
    ASSERT_EQ(mDevice->CreateTexture(4, 4, 1, D3DUSAGE_RENDERTARGET, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT,
                                     &mTarget, nullptr),
              D3D_OK);
    ASSERT_EQ(mTarget->GetSurfaceLevel(0, &mTargetLevel), D3D_OK);
    // On Direct3D 9 selecting a target also sets the viewport to its full size, so Draw relies on
    // this call and sets no viewport of its own.
    ASSERT_EQ(mDevice->SetRenderTarget(0, mTargetLevel), D3D_OK);
    ASSERT_EQ(mDevice->SetFVF(D3DFVF_XYZRHW | D3DFVF_TEX2), D3D_OK);
    ASSERT_EQ(mDevice->SetRenderState(D3DRS_ZENABLE, FALSE), D3D_OK);
  }
  void TearDown() override {
    // An assertion may have stopped SetUp early, so the device is checked first. Target, shader
    // and textures are unbound before the releases below, while the fixture still holds its
    // references.
    if (mDevice) {
      EXPECT_EQ(mDevice->SetRenderTarget(0, mBackBuffer), D3D_OK);
      EXPECT_EQ(mDevice->SetPixelShader(nullptr), D3D_OK);
      for (DWORD i = 0; i < 2; ++i) EXPECT_EQ(mDevice->SetTexture(i, nullptr), D3D_OK);
    }
    for (IUnknown* anObject : {static_cast<IUnknown*>(mTargetLevel), static_cast<IUnknown*>(mTarget)})
      if (anObject) anObject->Release();
    for (IDirect3DTexture9* aTexture : mTextures) aTexture->Release();
    HeadlessDeviceTest::TearDown();
  }

  // Makes a 1x1 managed texture, so filtering between texels cannot alter theColor. The managed
  // pool allows both the lock here and the later binding. The reference stays in mTextures until
  // TearDown; callers must not release it.
  IDirect3DTexture9* Solid(uint32_t theColor) {
    IDirect3DTexture9* aTexture = nullptr;
    EXPECT_EQ(mDevice->CreateTexture(1, 1, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &aTexture, nullptr),
              D3D_OK);
    D3DLOCKED_RECT aLocked{};
    EXPECT_EQ(aTexture->LockRect(0, &aLocked, nullptr, 0), D3D_OK);
    *static_cast<uint32_t*>(aLocked.pBits) = theColor;
    EXPECT_EQ(aTexture->UnlockRect(0), D3D_OK);
    mTextures.push_back(aTexture);
    return aTexture;
  }

  // The GLSL text travels through the DWORD pointer that Direct3D 9 uses for shader code. The
  // result starts as null, so a refusal that leaves the pointer alone also returns null.
  IDirect3DPixelShader9* Create(const char* theText, HRESULT theExpected = D3D_OK) {
    IDirect3DPixelShader9* aShader = nullptr;
    EXPECT_EQ(mDevice->CreatePixelShader(reinterpret_cast<const DWORD*>(theText), &aShader), theExpected);
    return aShader;
  }

  // Returns the pixel at (2, 2), inside the target and away from its border. Where the quad is
  // rejected, theClear is what comes back.
  uint32_t Draw(uint32_t theClear = 0x00000000) {
    EXPECT_EQ(mDevice->Clear(0, nullptr, D3DCLEAR_TARGET, theClear, 1.0f, 0), D3D_OK);
    // Direct3D 9 puts pixel centres at whole numbers, so pre-transformed corners at -0.5 and 3.5
    // cover columns and rows 0 to 3 exactly. Both coordinate sets run from 0 to 1.
    const TwoTextureVertex aQuad[4] = {{-0.5f, -0.5f, 0.5f, 1, 0, 0, 0, 0},
                                       {3.5f, -0.5f, 0.5f, 1, 1, 0, 1, 0},
                                       {-0.5f, 3.5f, 0.5f, 1, 0, 1, 0, 1},
                                       {3.5f, 3.5f, 0.5f, 1, 1, 1, 1, 1}};
    EXPECT_EQ(mDevice->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, aQuad, sizeof(TwoTextureVertex)), D3D_OK);
    return PixelAt(2, 2, mTargetLevel);
  }

  IDirect3DTexture9* mTarget = nullptr;
  IDirect3DSurface9* mTargetLevel = nullptr;
  std::vector<IDirect3DTexture9*> mTextures;
};

TEST_F(PixelShaderTest, TheHoleShaderIsExact) {
  IDirect3DPixelShader9* aShader = Create(kHoleShader);
  ASSERT_NE(aShader, nullptr);
  ASSERT_EQ(mDevice->SetPixelShader(aShader), D3D_OK);
  // In the first case alpha 1 adds the colours channel by channel: 0x10 + 0x40 = 0x50, 0x20 + 0x20
  // = 0x40, 0x30 + 0x10 = 0x40. In the second, alpha 0 drops the hole's colour, and the result
  // carries the hole's alpha 0, not the 0x80 from behind.
  struct Case {
    uint32_t mHole, mBehind, mExpected;
  };
  // Alphas of 1 and 0 keep the products exact.
  const Case kCases[] = {
      {0xFF402010, 0x00102030, 0xFF504040},
      {0x00C0C0C0, 0x80102030, 0x00102030},
      {0xFFF0F0F0, 0x00303030, 0xFFFFFFFF},  // the sum saturates
  };
  for (const Case& c : kCases) {
    ASSERT_EQ(mDevice->SetTexture(0, Solid(c.mHole)), D3D_OK);
    ASSERT_EQ(mDevice->SetTexture(1, Solid(c.mBehind)), D3D_OK);
    EXPECT_EQ(Draw(), c.mExpected) << std::hex << c.mHole << " over " << c.mBehind;
  }
  // Unbound, the stages draw again (the default stage: the texture's colour and alpha).
  ASSERT_EQ(mDevice->SetPixelShader(nullptr), D3D_OK);
  ASSERT_EQ(mDevice->SetTexture(0, Solid(0x80112233)), D3D_OK);
  EXPECT_EQ(Draw(), 0x80112233u);
  aShader->Release();
}

TEST_F(PixelShaderTest, ConstantsReachTheShaderAndTheAlphaTestFollowsIt) {
  IDirect3DPixelShader9* aShader = Create("vec4 PixelMain() { return c[3]; }\n");
  ASSERT_NE(aShader, nullptr);
  ASSERT_EQ(mDevice->SetPixelShader(aShader), D3D_OK);
  // Times 255 these are 255, 0, 127.5 and 63.75. Blue falls halfway between 0x7F and 0x80, so the
  // comparison has to allow a small difference.
  const float aConstant[4] = {1.0f, 0.0f, 0.5f, 0.25f};
  ASSERT_EQ(mDevice->SetPixelShaderConstantF(3, aConstant, 1), D3D_OK);
  EXPECT_TRUE(Support::ChannelsNear(Draw(), 0x40FF0080));
  ASSERT_EQ(mDevice->SetRenderState(D3DRS_ALPHATESTENABLE, TRUE), D3D_OK);
  ASSERT_EQ(mDevice->SetRenderState(D3DRS_ALPHAFUNC, D3DCMP_GREATER), D3D_OK);
  ASSERT_EQ(mDevice->SetRenderState(D3DRS_ALPHAREF, 0x80), D3D_OK);
  // Clear ignores the alpha test, so a rejected quad leaves exactly the clear colour.
  EXPECT_EQ(Draw(0x11223344), 0x11223344u) << "alpha 0x40 fails GREATER 0x80";
  // 0.75 * 255 is 191.25, alpha 0xBF, which passes GREATER 0x80: the same shader draws again with
  // only its constant changed.
  const float anOpaque[4] = {1.0f, 0.0f, 0.5f, 0.75f};
  ASSERT_EQ(mDevice->SetPixelShaderConstantF(3, anOpaque, 1), D3D_OK);
  EXPECT_TRUE(Support::ChannelsNear(Draw(0x11223344), 0xBFFF0080));
  aShader->Release();
}

TEST_F(PixelShaderTest, ShadersThatDoNotCompileAreRefusedAndLogged) {
  struct Case {
    const char* mName;
    const char* mText;
    const char* mLogged;
  };
  // mLogged is looked up as a substring, so the shorter entries accept any message that contains
  // those words.
  const Case kCases[] = {
      {"an unknown name", "vec4 PixelMain() { return nothing; }\n", "does not compile"},
      {"no PixelMain", "vec4 Other() { return vec4(1.0); }\n", "does not"},
      {"assembly text", "ps_2_0\ntex t0\nmov r0, t0\n", "another shader language"},
      {"nothing", "", "does not"},
  };
  for (const Case& c : kCases) {
    ::testing::internal::CaptureStderr();
    IDirect3DPixelShader9* aShader = Create(c.mText, D3DERR_INVALIDCALL);
    // Ends the capture begun before the creation call; it has to end in each turn before the next
    // one starts another.
    const std::string aLog = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(aShader, nullptr) << c.mName;
    EXPECT_NE(aLog.find(c.mLogged), std::string::npos) << c.mName << ": " << aLog;
  }
  EXPECT_EQ(mDevice->CreatePixelShader(nullptr, nullptr), D3DERR_INVALIDCALL);
  // A non-null marker that is not dereferenced: the null check below shows that the refused call
  // cleared the pointer.
  IDirect3DVertexShader9* aVertexShader = reinterpret_cast<IDirect3DVertexShader9*>(1);
  EXPECT_EQ(mDevice->CreateVertexShader(reinterpret_cast<const DWORD*>("void main() {}"), &aVertexShader),
            D3DERR_INVALIDCALL);
  EXPECT_EQ(aVertexShader, nullptr);
}

TEST_F(HeadlessDeviceTest, ValidateDeviceAcceptsWhatTheStagesGenerate) {
  struct Case {
    const char* mName;
    DWORD mStage;
    D3DTEXTURESTAGESTATETYPE mState;
    DWORD mValue;
    HRESULT mExpected;
  };
  constexpr DWORD kDotProduct3 = 24, kTemp = 5, kConstant = 6;
  // Each row changes one state on top of the setup made in the loop. Stage 0 selects its first
  // argument, so a bad second one is accepted. Stage 1 has its colour operation disabled, so a bad
  // alpha operation there is accepted too, while giving that stage a colour operation gets it
  // checked.
  const Case kCases[] = {
      {"the defaults", 0, D3DTSS_COLOROP, D3DTOP_MODULATE, D3D_OK},
      {"a blend by the running alpha", 0, D3DTSS_COLOROP, D3DTOP_BLENDCURRENTALPHA, D3D_OK},
      {"a colour operation the generator lacks", 0, D3DTSS_COLOROP, kDotProduct3,
       D3DERR_UNSUPPORTEDCOLOROPERATION},
      {"a colour argument it lacks", 0, D3DTSS_COLORARG1, kTemp, D3DERR_UNSUPPORTEDCOLORARG},
      {"an argument the operation ignores", 0, D3DTSS_COLORARG2, kTemp, D3D_OK},
      {"an alpha operation it lacks", 0, D3DTSS_ALPHAOP, kDotProduct3, D3DERR_UNSUPPORTEDALPHAOPERATION},
      {"an alpha argument it lacks", 0, D3DTSS_ALPHAARG1, kConstant | D3DTA_COMPLEMENT,
       D3DERR_UNSUPPORTEDALPHAARG},
      {"a modifier on a known argument", 0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE | D3DTA_COMPLEMENT, D3D_OK},
      {"stages after a disabled one", 1, D3DTSS_ALPHAOP, kDotProduct3, D3D_OK},
      {"a second stage in use", 1, D3DTSS_COLOROP, kDotProduct3, D3DERR_UNSUPPORTEDCOLOROPERATION},
  };
  for (const Case& c : kCases) {
    // Each case from the device's defaults but stage 0 selecting its first argument.
    for (DWORD aStage = 0; aStage < 2; ++aStage) {
      ASSERT_EQ(mDevice->SetTextureStageState(aStage, D3DTSS_COLOROP,
                                              aStage == 0 ? D3DTOP_SELECTARG1 : D3DTOP_DISABLE),
                D3D_OK);
      ASSERT_EQ(mDevice->SetTextureStageState(aStage, D3DTSS_COLORARG1, D3DTA_TEXTURE), D3D_OK);
      ASSERT_EQ(mDevice->SetTextureStageState(aStage, D3DTSS_COLORARG2, D3DTA_CURRENT), D3D_OK);
      ASSERT_EQ(mDevice->SetTextureStageState(aStage, D3DTSS_ALPHAOP,
                                              aStage == 0 ? D3DTOP_SELECTARG1 : D3DTOP_DISABLE),
                D3D_OK);
      ASSERT_EQ(mDevice->SetTextureStageState(aStage, D3DTSS_ALPHAARG1, D3DTA_TEXTURE), D3D_OK);
    }
    ASSERT_EQ(mDevice->SetTextureStageState(c.mStage, c.mState, c.mValue), D3D_OK);
    // 7 is neither of the expected counts, so the check below shows that the call wrote the value:
    // 1 on success, 0 on a refusal.
    DWORD aPasses = 7;
    EXPECT_EQ(mDevice->ValidateDevice(&aPasses), c.mExpected) << c.mName;
    EXPECT_EQ(aPasses, c.mExpected == D3D_OK ? 1u : 0u) << c.mName;
  }
  // A bound pixel shader replaces the stages.
  IDirect3DPixelShader9* aShader = nullptr;
  ASSERT_EQ(
      mDevice->CreatePixelShader(reinterpret_cast<const DWORD*>("vec4 PixelMain() { return v0; }"), &aShader),
      D3D_OK);
  // The last case left stage 1 with kDotProduct3, which was refused above. D3D_OK with that state
  // still set shows that the stages are not consulted while a shader is bound.
  ASSERT_EQ(mDevice->SetPixelShader(aShader), D3D_OK);
  DWORD aPasses = 0;
  EXPECT_EQ(mDevice->ValidateDevice(&aPasses), D3D_OK);
  EXPECT_EQ(aPasses, 1u);
  ASSERT_EQ(mDevice->SetPixelShader(nullptr), D3D_OK);
  aShader->Release();
}

}  // namespace
