// The render effect runtime on the headless device: technique choice along the fall-backs, parameters and
// semantics reaching the shader constants, the pass loop, and the built-in hole effect drawn as the
// playfield draws it.
#include "FaynAppFramework/Renderer/D3DRenderEffect.h"

#include "FaynAppFramework/Drawing/Graphics3D.h"
#include "FaynAppFramework/Foundation/FaynMatrix.h"
#include "FaynAppFramework/Foundation/FaynVector.h"
#include "FaynAppFramework/Resources/HoleEffectData.h"
#include "Support/HeadlessRenderer.h"
#include "Support/ProjectDataFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace {

using Def = Fayn::RenderEffectDefinition;
using Fayn::D3DRenderEffect;
using Fayn::D3DStateManager;

// Annotation data is held as raw bytes, so the text is stored with a closing zero byte: "Loop"
// becomes five bytes.
Def::Annotation StringAnnotation(const std::string& theName, const std::string& theValue) {
  Def::Annotation aAnnotation;
  aAnnotation.mType = Def::Annotation::TYPE_String;
  aAnnotation.mName = theName;
  aAnnotation.mData.assign(theValue.begin(), theValue.end());
  aAnnotation.mData.push_back(0);
  return aAnnotation;
}

// mType keeps its default here, and a single byte of 1 stands for true.
Def::Annotation BoolAnnotation(const std::string& theName) {
  Def::Annotation aAnnotation;
  aAnnotation.mName = theName;
  aAnnotation.mData = {1};
  return aAnnotation;
}

// theCount is in registers of four floats, not in floats. mType keeps its default, so a sampler
// has to overwrite it afterwards.
Def::ShaderConstant FloatConstant(const std::string& theName, int theRegister, uint32_t theCount,
                                  uint32_t theSemantic = 0) {
  Def::ShaderConstant aConstant;
  aConstant.mName = theName;
  aConstant.mRegisterIndex = theRegister;
  aConstant.mRegisterCount = theCount;
  aConstant.mSemanticCode = theSemantic;
  return aConstant;
}

class RenderEffectTest : public Support::HeadlessRendererTest {
 protected:
  // Reads the state manager's cached value rather than the device, so a constant can be checked as
  // soon as it is set, with no draw needed to commit it.
  std::array<float, 4> PixelConstant(unsigned long theRegister) {
    std::array<float, 4> aValue{};
    mCache->mMiscStates[D3DStateManager::MISC_PixelShaderConst][theRegister].GetVector(aValue[0], aValue[1],
                                                                                       aValue[2], aValue[3]);
    return aValue;
  }
};

// Both looping techniques demand cube maps and each names the other as its fall-back, so a search
// that only followed the names would go Default, Loop, Default and so on without end. It has to
// stop and leave the effect with no technique.
TEST_F(RenderEffectTest, AFallBackChainThatComesBackToItselfEndsWithNoTechnique) {
  // A device without cube maps, so that neither technique of the loop is usable.
  mInterface->mD3DCaps.TextureCaps &= ~DWORD(D3DPTEXTURECAPS_CUBEMAP);
  Def aDefinition;
  for (const char* aName : {"Default", "Loop"}) {
    Def::Technique& aTechnique = aDefinition.mTechniques.emplace_back();
    aTechnique.mName = aName;
    // The first letter picks the partner: "Default" falls back to "Loop", and "Loop" to "Default".
    aTechnique.mAnnotations = {
        StringAnnotation("rfx_fallback_technique", aName[0] == 'D' ? "Loop" : "Default"),
        BoolAnnotation("rfx_requires_cubemaps")};
    aTechnique.mPasses.emplace_back();
  }
  // A usable third technique is reached only by name.
  aDefinition.mTechniques.emplace_back().mName = "Plain";
  D3DRenderEffect aEffect(mInterface.get(), &aDefinition);
  EXPECT_EQ(aEffect.GetCurrentTechniqueName(), "");
  void* aRun = nullptr;
  // With no technique chosen Begin still reports one pass, so a draw loop runs once instead of
  // dropping the drawing.
  EXPECT_EQ(aEffect.Begin(aRun), 1);
  aEffect.SetCurrentTechnique("Plain", true);
  EXPECT_EQ(aEffect.GetCurrentTechniqueName(), "Plain");
  // "Plain" was added without passes, so the 0 is its pass count and not an error.
  EXPECT_EQ(aEffect.Begin(aRun), 0);
  // With false as the second argument the technique is taken although the device lacks the cube
  // maps it requires.
  aEffect.SetCurrentTechnique("Loop", false);
  EXPECT_EQ(aEffect.GetCurrentTechniqueName(), "Loop");
  // An unknown name does not keep the earlier choice: "Loop" gives way to no technique at all.
  aEffect.SetCurrentTechnique("Missing", true);
  EXPECT_EQ(aEffect.GetCurrentTechniqueName(), "");
}

// Callers asking for the same definition share one effect, so a parameter or technique set through
// one pointer is seen through the other. That is why the pointers themselves are compared.
TEST_F(RenderEffectTest, NoDefinitionGivesNoEffectAndTheCacheKeepsOneInstancePerDefinition) {
  EXPECT_EQ(mInterface->GetEffect(nullptr), nullptr);
  // A definition without techniques still yields an effect, just one with nothing to choose.
  Def aDefinition;
  Fayn::RenderEffect* aEffect = mInterface->GetEffect(&aDefinition);
  ASSERT_NE(aEffect, nullptr);
  EXPECT_EQ(mInterface->GetEffect(&aDefinition), aEffect);
  EXPECT_EQ(aEffect->GetDefinition(), &aDefinition);
  EXPECT_EQ(aEffect->GetCurrentTechniqueName(), "");
  // Drawing with it runs once with the device's own state.
  int aRuns = 0;
  for (Fayn::RenderEffectAutoState aState(nullptr, aEffect, 1); aState; ++aState) ++aRuns;
  EXPECT_EQ(aRuns, 1);
}

// One pass carries a constant for each edge case: "k" is wider than the data given, "far" runs
// from register 30 past the end of the table, "neg" has no valid register, "factor" is filled by
// its semantic, and "tex" is a sampler. The values are checked before, during and between passes.
TEST_F(RenderEffectTest, ParametersArePaddedClippedAndReachRunningPassesAtOnce) {
  Def aDefinition;
  Def::Technique& aTechnique = aDefinition.mTechniques.emplace_back();
  aTechnique.mName = "Default";
  Def::Pass& aPass = aTechnique.mPasses.emplace_back();
  aPass.mPixelShader.mSourceText = "vec4 PixelMain() { return c[2] + c[5]; }\n";
  aPass.mPixelShader.mConstants = {FloatConstant("k", 2, 2), FloatConstant("far", 30, 4),
                                   FloatConstant("neg", -1, 1), FloatConstant("factor", 5, 1, 45)};
  Def::ShaderConstant aSampler = FloatConstant("tex", 0, 1);
  aSampler.mType = Def::ShaderConstant::TYPE_Sampler;
  aPass.mPixelShader.mConstants.push_back(aSampler);
  // Commands outside the cache's tables are skipped; the good one is applied.
  aPass.mStateCommands = {{3, 1, 9, 7}, {2, 99, 0, 1}, {3, 99, 0, 1}, {1, 9999, 0, 1}, {1, 22, 0, 2}};

  D3DRenderEffect aEffect(mInterface.get(), &aDefinition);
  ASSERT_EQ(aEffect.GetCurrentTechniqueName(), "Default");
  EXPECT_TRUE(aEffect.PassUsesPixelShader(0));
  EXPECT_FALSE(aEffect.PassUsesPixelShader(1));
  EXPECT_FALSE(aEffect.PassUsesVertexShader(0));

  const float kThree[3] = {1, 2, 3};
  aEffect.SetParameter("k", kThree, 3);
  // The stored value itself is padded to a whole register, so three floats become four with a
  // trailing 0.
  EXPECT_EQ(aEffect.mParams.GetParamNamed("k", false)->mData, (std::vector<float>{1, 2, 3, 0}));
  const float kNeg[4] = {7, 7, 7, 7};
  aEffect.SetParameter("neg", kNeg, 4);
  aEffect.SetParameter("tex", kNeg, 4);
  // Semantic 45 reads this colour, packed as alpha, red, green, blue, and hands it over as red,
  // green, blue, alpha: 0x80FF4000 becomes 1, 64/255, 0, 128/255.
  mInterface->SetRenderState(60, 0x80FF4000);
  // A value other than the pass's 2 is needed here, so that both applying the pass and taking it
  // back are visible.
  mInterface->SetRenderState(22, 1);

  void* aRun = nullptr;
  ASSERT_EQ(aEffect.Begin(aRun), 1);
  // Starting the pass writes its state commands, its shader and the parameters stored so far into
  // the cache.
  aEffect.BeginPass(aRun, 0);
  EXPECT_EQ(mCache->GetRenderState(22), 2u);
  EXPECT_EQ(mCache->GetPixelShader(), aEffect.mCurrentTechnique->mPasses[0]->mPixelShader);
  // Three floats padded to one register; the constant's second register is left alone.
  EXPECT_EQ(PixelConstant(2), (std::array<float, 4>{1, 2, 3, 0}));
  EXPECT_EQ(PixelConstant(3), (std::array<float, 4>{}));
  EXPECT_EQ(PixelConstant(0), (std::array<float, 4>{})) << "samplers and negative registers upload nothing";
  EXPECT_EQ(PixelConstant(5), (std::array<float, 4>{1.0f, 64 / 255.0f, 0.0f, 128 / 255.0f}));

  std::vector<float> aSixteen(16);
  for (size_t i = 0; i < 16; ++i) aSixteen[i] = float(i);
  // The pass is still running, so the value goes straight to the registers. Floats 0 to 3 belong
  // to register 30 and 4 to 7 to register 31; the remaining eight would need registers 32 and 33.
  aEffect.SetParameter("far", aSixteen.data(), 16);
  EXPECT_EQ(PixelConstant(31), (std::array<float, 4>{4, 5, 6, 7})) << "registers past 31 are dropped";
  // The new value replaces the old one whole: a single float is padded with zeros, and the earlier
  // 2 and 3 do not survive.
  aEffect.SetFloat("k", 9);
  EXPECT_EQ(PixelConstant(2), (std::array<float, 4>{9, 0, 0, 0}));
  aEffect.EndPass(aRun, 0);
  EXPECT_EQ(mCache->GetRenderState(22), 1u) << "the pass's states are taken back";

  // Between passes the value waits for the next pass.
  aEffect.SetFloat("k", 5);
  // Ending the pass took the constants back along with the states, and the new 5 is only stored,
  // so the register reads zero.
  EXPECT_EQ(PixelConstant(2), (std::array<float, 4>{}));
  aEffect.BeginPass(aRun, 0);
  EXPECT_EQ(PixelConstant(2), (std::array<float, 4>{5, 0, 0, 0}));
  aEffect.EndPass(aRun, 0);
  aEffect.End(aRun);
  EXPECT_EQ(aEffect.mPassDepth, 0);
}

// An effect without a definition can still answer semantics, since the values come from what the
// interface has cached and not from the effect's own data.
TEST_F(RenderEffectTest, SemanticsComeFromTheCachedTransformsLightsAndMaterial) {
  D3DRenderEffect aEffect(mInterface.get(), nullptr);
  // Sixteen different values make a transposed or misplaced element show up.
  Fayn::FaynMatrix4 aProjection(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16);
  mInterface->SetWorldTransform(nullptr);
  mInterface->SetViewTransform(nullptr);
  mInterface->SetProjectionTransform(&aProjection);
  float aOut[16] = {};
  aEffect.GetParameterBySemantic(7, aOut, 16);  // WORLDVIEWPROJ
  // With world and view unset the product is the projection alone, written transposed: aOut[1]
  // must equal m[1][0].
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) EXPECT_EQ(aOut[4 * i + j], aProjection.m[j][i]) << i << j;

  Fayn::FaynMatrix4 aWorld(1, 0, 0, 0, 0, 0, 1, 0, 0, -1, 0, 0, 3, 4, 5, 1);
  mInterface->SetWorldTransform(&aWorld);
  aEffect.GetParameterBySemantic(9, aOut, 16);  // INVWORLD: the matrix as it stands
  // No transposing this time: aOut[13] is compared with m[3][1], where the check above would have
  // used m[1][3].
  for (int i = 0; i < 16; ++i) EXPECT_EQ(aOut[i], aWorld.m[i / 4][i % 4]) << i;

  Fayn::Graphics3D::LightColors aColors;
  const int kRed[3] = {255, 51, 0};
  for (int i = 0; i < 3; ++i) {
    aColors.mDiffuse = Fayn::Color(kRed[i], 0, 0, 255);
    mInterface->SetDirectionalLight(i, Fayn::FaynVector3(0, 0, 1), aColors);
  }
  // The -1 filler marks floats that were not written, which shows where the output stops.
  std::vector<float> aLights(40, -1.0f);
  // Each light takes one register, so twelve floats cover lights 0 to 2. Red 51 arrives as 0.2,
  // and the fourth float is the alpha of 1.
  aEffect.GetParameterBySemantic(34, aLights.data(), 12);  // LIGHTDIFFUSE over three registers
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(aLights[size_t(4 * i)], kRed[i] / 255.0f, 1e-6) << i;
    EXPECT_EQ(aLights[size_t(4 * i + 3)], 1.0f);
  }
  EXPECT_EQ(aLights[12], -1.0f) << "nothing past the count";
  aEffect.GetParameterBySemantic(38, aLights.data(), 40);  // ten registers: lights 8 and 9 are zeros
  // Index 31 is the last float of light 7, which was never set here, so it shows the value an
  // untouched light gives.
  EXPECT_EQ(aLights[31], 3.14159265f);
  EXPECT_EQ(std::vector<float>(aLights.begin() + 32, aLights.end()), std::vector<float>(8, 0.0f));

  mInterface->SetMaterialSpecular(Fayn::Color(0, 0, 0, 255), -1, 12.5f);
  aEffect.GetParameterBySemantic(43, aOut, 4);
  EXPECT_EQ(aOut[0], 12.5f);
  // A known value is planted first, so that an unwanted write of zero would be noticed.
  aOut[0] = 42;
  aEffect.GetParameterBySemantic(46, aOut, 4);
  EXPECT_EQ(aOut[0], 42.0f) << "codes above 45 leave the output alone";
}

// Records what the pass loop calls.
class RecordingEffect : public Fayn::RenderEffect {
 public:
  std::vector<std::string> mCalls;
  // Two passes by default, so the loop has to step from one pass to the next and not merely start
  // and stop.
  int mPasses = 2;
  Fayn::RenderDevice3D* GetDevice() override { return nullptr; }
  Fayn::RenderEffectDefinition* GetDefinition() override { return nullptr; }
  void SetParameter(const std::string&, const float*, unsigned long) override {}
  void GetParameterBySemantic(unsigned long, float*, unsigned long) override {}
  void SetCurrentTechnique(const std::string&, bool) override {}
  std::string GetCurrentTechniqueName() override { return ""; }
  int Begin(void*& theRunHandle, const Fayn::HRenderContext&) override {
    // The effect's own address serves as the handle, which lets BeginPass tell whether the loop
    // passed on what Begin gave it.
    theRunHandle = this;
    mCalls.push_back("Begin");
    return mPasses;
  }
  void BeginPass(void* const& theRunHandle, int thePass) override {
    // A wrong handle only changes the recorded text, and the comparison of the whole call list
    // then fails.
    mCalls.push_back("BeginPass " + std::to_string(thePass) +
                     (theRunHandle == this ? "" : " (wrong handle)"));
  }
  void EndPass(void* const&, int thePass) override { mCalls.push_back("EndPass " + std::to_string(thePass)); }
  void End(void* const&) override { mCalls.push_back("End"); }
  bool PassUsesVertexShader(int) override { return false; }
  bool PassUsesPixelShader(int) override { return false; }
};

TEST(RenderEffectAutoStateTest, LoopsOverThePassesAndEndsOnce) {
  int aRuns = 0;
  // Without an effect the third argument is the number of runs; with one, the count returned by
  // Begin replaces it.
  for (Fayn::RenderEffectAutoState aState(nullptr, nullptr, 3); aState; ++aState) ++aRuns;
  EXPECT_EQ(aRuns, 3);

  RecordingEffect aEffect;
  // The third argument is 1, yet two draws are expected because Begin returns 2. Each increment
  // ends the running pass before starting the next, and End follows the last one exactly once.
  for (Fayn::RenderEffectAutoState aState(nullptr, &aEffect, 1); aState; ++aState)
    aEffect.mCalls.push_back("draw");
  EXPECT_EQ(aEffect.mCalls, (std::vector<std::string>{"Begin", "BeginPass 0", "draw", "EndPass 0",
                                                      "BeginPass 1", "draw", "EndPass 1", "End"}));

  // Leaving the loop early ends the pass that is running.
  aEffect.mCalls.clear();
  { Fayn::RenderEffectAutoState aState(nullptr, &aEffect, 1); }
  // The destructor closes pass 0 and the run, and does not start pass 1 on the way out.
  EXPECT_EQ(aEffect.mCalls, (std::vector<std::string>{"Begin", "BeginPass 0", "EndPass 0", "End"}));
}

// The hole effect, drawn as the playfield draws its level transition: a mask from the hole image's alpha,
// the screen capture drawn inside it, then the hole strip added on top. The parameter names the technique
// the device is made to choose.
class HoleEffectTest : public RenderEffectTest, public ::testing::WithParamInterface<std::string> {
 protected:
  // A device whose validation refuses every setup that uses a second texture stage.
  class OneStageInterface : public Fayn::D3D9Interface {
    HRESULT InternalValidateDevice(unsigned long* thePasses) override {
      // Reads the cached state of stage 1, where 1 means the stage is switched off. A technique
      // that needs both stages is refused here, which pushes the choice on to the next fall-back.
      if (mStateManager->GetTextureStageState(1, 1) != 1) {
        *thePasses = 0;
        return D3DERR_TOOMANYOPERATIONS;
      }
      return D3D9Interface::InternalValidateDevice(thePasses);
    }
  };

  // Only the "Default_FB2" case needs the refusing device; the other two use the ordinary
  // interface.
  Fayn::D3D9Interface* MakeInterface() override {
    return GetParam() == "Default_FB2" ? new OneStageInterface : Fayn::CreateD3D9Interface();
  }

  void SetUp() override {
    RenderEffectTest::SetUp();
    // A fatal assertion in the base SetUp returns from that function only, so without this check
    // the lines below would run on a half-built fixture.
    if (HasFatalFailure()) return;
    // The failure must be armed before the effect is built. It costs "Default" its pixel shader:
    // on the ordinary interface the choice then lands on "Default_FB1", and with the second stage
    // refused as well on "Default_FB2".
    if (GetParam() != "Default") Veltrix::TestHooks::FailNext("CreatePixelShader", D3DERR_INVALIDCALL);
    mDefinition = mDisplay->CreateRenderEffectDefinition(Fayn::EFFECT_HOLE_DATA[0],
                                                         Fayn::EFFECT_HOLE_DATA + 1, "effects/hole.fx");
  }
  void TearDown() override {
    // Drops the creation reference of each texture while the fixture's device is still there.
    for (IDirect3DTexture9* aTexture : mTextures) aTexture->Release();
    RenderEffectTest::TearDown();
  }

  // Makes a texture one texel high from A8R8G8B8 values. The fixture keeps the only reference
  // taken here, so callers must not release it.
  IDirect3DTexture9* Texture(std::vector<uint32_t> theTexels) {
    IDirect3DTexture9* aTexture = nullptr;
    // EXPECT is used because the function returns a value, and gtest's fatal ASSERT macros work
    // only in void functions.
    EXPECT_EQ(mDevice->CreateTexture(UINT(theTexels.size()), 1, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED,
                                     &aTexture, nullptr),
              D3D_OK);
    D3DLOCKED_RECT aLocked{};
    EXPECT_EQ(aTexture->LockRect(0, &aLocked, nullptr, 0), D3D_OK);
    // With a single row the pitch does not matter, so one plain copy fills the texture.
    std::copy(theTexels.begin(), theTexels.end(), static_cast<uint32_t*>(aLocked.pBits));
    EXPECT_EQ(aTexture->UnlockRect(0), D3D_OK);
    mTextures.push_back(aTexture);
    return aTexture;
  }

  Support::ScopedProjectDataFolder mData;
  Def* mDefinition = nullptr;
  std::vector<IDirect3DTexture9*> mTextures;
};

struct Rgba {
  float r, g, b, a;
};

// Splits an A8R8G8B8 value into floats from 0 to 1: 0x80C06020 gives red 192/255, green 96/255,
// blue 32/255 and alpha 128/255.
Rgba Unpack(uint32_t theColor) {
  return {float((theColor >> 16) & 0xFF) / 255, float((theColor >> 8) & 0xFF) / 255,
          float(theColor & 0xFF) / 255, float(theColor >> 24) / 255};
}

// What the technique's pass outputs for a texel h at stage 0 and c at stage 1 with a white diffuse colour.
Rgba PassOutput(const std::string& theTechnique, Rgba h, Rgba c) {
  // Only the upper limit is needed, since sums and products of non-negative colours cannot fall
  // below zero.
  auto aClamp = [](float v) { return std::min(v, 1.0f); };
  if (theTechnique == "Default")
    return {aClamp(c.r + h.r * h.a), aClamp(c.g + h.g * h.a), aClamp(c.b + h.b * h.a), h.a};
  if (theTechnique == "Default_FB1") {
    // Stage 0 blends the texture over the diffuse by its alpha; stage 1 adds the second texture.
    auto aBlend = [&](float t) { return t * h.a + 1.0f * (1 - h.a); };
    return {aClamp(c.r + aBlend(h.r)), aClamp(c.g + aBlend(h.g)), aClamp(c.b + aBlend(h.b)), h.a};
  }
  return h;  // the texture modulated by white
}

TEST_P(HoleEffectTest, TheHoleDrawsWithItsTechniquesFormula) {
  const std::string aTechnique = GetParam();
  Fayn::RenderEffect* aEffect = mInterface->GetEffect(mDefinition);
  ASSERT_NE(aEffect, nullptr);
  // This has to be fatal: the expected colours below are worked out by technique name and would
  // mean nothing for another one.
  ASSERT_EQ(aEffect->GetCurrentTechniqueName(), aTechnique);

  const uint32_t kHole[2] = {0xFF402010, 0x80C06020};  // inside the mask (alpha above 200), outside it
  // A single texel gives the same colour at every coordinate, so the capture's mapping cannot
  // affect the result.
  const uint32_t kCapture = 0xFF204060;
  IDirect3DTexture9* aHole = Texture({kHole[0], kHole[1]});
  IDirect3DTexture9* aCapture = Texture({kCapture});

  const float W = float(kWidth), H = float(kHeight);
  // Each vertex carries two coordinate pairs, one for the hole at stage 0 and one for the capture
  // at stage 1.
  const Fayn::FaynVertex2DDT kStrip[4] = {
      {0, 0, 0, 0, 0, 0}, {W, 0, 1, 0, 1, 0}, {0, H, 0, 1, 0, 1}, {W, H, 1, 1, 1, 1}};
  Fayn::FaynVertex2D aBlit[4] = {{0, 0, 0, 0}, {W, 0, 1, 0}, {0, H, 0, 1}, {W, H, 1, 1}};
  for (Fayn::FaynVertex2D& aVertex : aBlit) aVertex.z = 0.5f;  // blits draw at the normal depth

  Fayn::Graphics3D aGraphics(nullptr, mInterface.get(), Fayn::HRenderContext());
  ASSERT_TRUE(mInterface->PreDraw());
  // Without wrapping, sampling near one edge of the two-texel hole cannot mix in the texel at the
  // other edge.
  for (int aStage = 0; aStage < 2; ++aStage) mInterface->SetTextureWrap(aStage, false);
  mInterface->SetTextureDirect(0, aHole);
  mInterface->SetTextureDirect(1, aCapture);
  int aPasses = 0;
  for (Fayn::RenderEffectAutoState aState(nullptr, aEffect, 1); aState; ++aState, ++aPasses) {
    aGraphics.ClearDepthBuffer();
    // The threshold of 200 lets the first texel's alpha of 255 into the mask and keeps out the
    // second's 128.
    aGraphics.SetMasking(Fayn::Graphics3D::MASKMODE_Write, 200, 0.25f, 0.5f);
    aGraphics.DrawPrimitive(Fayn::Graphics3D::PT_TriangleStrip, kStrip, 2, Fayn::Color::White, 0, 0, 0,
                            false);
    aGraphics.SetMasking(Fayn::Graphics3D::MASKMODE_Test, 0, 0.25f, 0.5f);
    mInterface->SetTextureDirect(0, aCapture);  // what drawing the capture binds
    aGraphics.DrawPrimitive(Fayn::Graphics3D::PT_TriangleStrip, aBlit, 2, Fayn::Color::White, 0, 0, 0, false);
    aGraphics.SetMasking(Fayn::Graphics3D::MASKMODE_None, 0, 0.25f, 0.5f);
    // The capture took over stage 0 for the blit, so the hole must be bound again before its strip
    // is added.
    mInterface->SetTextureDirect(0, aHole);
    aGraphics.DrawPrimitive(Fayn::Graphics3D::PT_TriangleStrip, kStrip, 2, Fayn::Color::White, 1, 0, 0,
                            false);
  }
  EXPECT_EQ(aPasses, 1);
  // Unbinds the textures before TearDown releases them.
  for (int aStage = 0; aStage < 2; ++aStage) mInterface->SetTextureDirect(aStage, nullptr);
  EndFrame();

  const Rgba aCaptureColor = Unpack(kCapture);
  for (int aSide = 0; aSide < 2; ++aSide) {
    SCOPED_TRACE(aSide == 0 ? "inside the mask" : "outside the mask");
    Rgba aDest{0, 0, 0, 1};
    // Both stages hold the capture during the blit, so it is passed for both texels. "Default" and
    // "Default_FB1" therefore double it, 0x20 becoming 0x40, while "Default_FB2" leaves it as it
    // is.
    if (aSide == 0) aDest = PassOutput(aTechnique, aCaptureColor, aCaptureColor);  // the capture, opaque
    const Rgba aAdded = PassOutput(aTechnique, Unpack(kHole[aSide]), aCaptureColor);
    // Additive blending weighted by the source alpha, then rounded. Inside the mask with
    // "Default", red is 64 from the blit plus 32 + 64 from the strip, which makes 160.
    auto aChannel = [&](float theDest, float theSource) {
      return uint32_t(std::min(1.0f, theDest + theSource * aAdded.a) * 255.0f + 0.5f);
    };
    const uint32_t aExpected = 0xFF000000 | aChannel(aDest.r, aAdded.r) << 16 |
                               aChannel(aDest.g, aAdded.g) << 8 | aChannel(aDest.b, aAdded.b);
    // Column 10 lies on the first texel's side and column 50 on the second's, both away from the
    // seam. The tolerance of 2 absorbs rounding in the blending steps.
    EXPECT_TRUE(Support::ChannelsNear(PixelAt(aSide == 0 ? 10 : 50, 20), aExpected, 2));
  }
}

// The parameter doubles as the test name suffix, so it may hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Techniques, HoleEffectTest,
                         ::testing::Values("Default", "Default_FB1", "Default_FB2"),
                         [](const ::testing::TestParamInfo<std::string>& theInfo) { return theInfo.param; });

}  // namespace
