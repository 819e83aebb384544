// The effect compiler without its library, and its state manager on its own.
#include "FaynAppFramework/Foundation/Buffer.h"
#include "FaynAppFramework/Renderer/CD3DEffectStateManager.h"
#include "FaynAppFramework/Renderer/D3D9EffectCompiler.h"
#include "FaynAppFramework/Renderer/RenderEffectDefinition.h"
#include "Support/HeadlessRenderer.h"

#include <gtest/gtest.h>

#include "CompiledEffectWriter.h"

#include <functional>
#include <string>
#include <vector>

namespace {

using Fayn::CD3DEffectStateManager;

class PopupCountingApp : public Fayn::FaynAppBase {
 public:
  int mPopups = 0;
  void Popup(const std::string&) override { ++mPopups; }
  void Popup(const Fayn::FaynString&) override { ++mPopups; }
};

class EffectCompilerTest : public Support::HeadlessRendererTest {
 protected:
  void SetUp() override {
    if (Fayn::gFaynAppBase == nullptr) mPopupApp = std::make_unique<PopupCountingApp>();
    HeadlessRendererTest::SetUp();
  }
  void TearDown() override {
    HeadlessRendererTest::TearDown();
    mPopupApp.reset();
  }
  std::unique_ptr<PopupCountingApp> mPopupApp;
};

TEST_F(EffectCompilerTest, WithoutTheLibraryNothingCompilesIsWrittenOrShown) {
  ASSERT_NE(mPopupApp, nullptr);
  EXPECT_EQ(Fayn::GetD3D9XModule(), nullptr);
  Fayn::Buffer aOut;
  EXPECT_FALSE(mInterface->CompileEffect("effects/hole.fx", aOut));
  EXPECT_EQ(aOut.GetDataLen(), 0);

  const std::vector<uint8_t> aBytes = EffectWriter::Write(EffectWriter::HoleEffect({1, 2, 3}));
  Fayn::RenderEffectDefinition* aDefinition =
      mDisplay->CreateRenderEffectDefinition(aBytes.size(), aBytes.data(), "effects/other.fx");
  Fayn::RenderEffect* aEffect = mInterface->GetEffect(aDefinition);
  EXPECT_FALSE(mInterface->ReloadEffects());
  EXPECT_EQ(aDefinition->mTechniques.size(), 3u);
  EXPECT_EQ(mInterface->GetEffect(aDefinition), aEffect);
  EXPECT_EQ(mPopupApp->mPopups, 0);
}

TEST(CD3DEffectStateManagerTest, WritesTheStatesItTakesAndKeepsTheFirstRefusal) {
  const std::string kTransform = "Fixed-function transform parameters should not be set directly in fx files";
  const std::string kLighting = "Fixed-function lighting parameters should not be set directly in fx files";
  const std::string kTexture = "Textures should not be set directly from fx files";
  using Call = std::function<HRESULT(CD3DEffectStateManager&)>;
  struct Row {
    const char* mName;
    Call mCall;
    std::vector<uint8_t> mBytes;
    std::string mError;
  };
  const float kFloats[8] = {};
  const INT kInts[4] = {};
  const BOOL kBools[4] = {};
  D3DMATRIX aMatrix{};
  D3DMATERIAL9 aMaterial{};
  D3DLIGHT9 aLight{};
  const Row kRows[] = {
      {"render state",
       [](auto& m) { return m.SetRenderState(D3DRENDERSTATETYPE(27), 0x01020304); },
       {1, 27, 0, 0, 0, 4, 3, 2, 1},
       ""},
      {"sampler state",
       [](auto& m) { return m.SetSamplerState(3, D3DSAMPLERSTATETYPE(5), 2); },
       {2, 3, 5, 0, 0, 0, 2, 0, 0, 0},
       ""},
      {"stage state",
       [](auto& m) { return m.SetTextureStageState(1, D3DTEXTURESTAGESTATETYPE(4), 7); },
       {3, 1, 4, 0, 0, 0, 7, 0, 0, 0},
       ""},
      {"transform",
       [&](auto& m) { return m.SetTransform(D3DTRANSFORMSTATETYPE(256), &aMatrix); },
       {},
       kTransform},
      {"material", [&](auto& m) { return m.SetMaterial(&aMaterial); }, {}, kLighting},
      {"light", [&](auto& m) { return m.SetLight(2, &aLight); }, {}, kLighting},
      {"light enable", [](auto& m) { return m.LightEnable(2, TRUE); }, {}, kLighting},
      {"texture", [](auto& m) { return m.SetTexture(0, nullptr); }, {}, kTexture},
      {"n-patches",
       [](auto& m) { return m.SetNPatchMode(2.0f); },
       {},
       "NPatchMode is not supported in our framework"},
      {"vertex format",
       [](auto& m) { return m.SetFVF(0x1C4); },
       {},
       "Vertex format should not be set directly in fx files"},
      {"shaders and constants",
       [&](auto& m) {
         HRESULT aResult = m.SetVertexShader(nullptr) | m.SetPixelShader(nullptr);
         aResult |= m.SetVertexShaderConstantF(0, kFloats, 2) | m.SetPixelShaderConstantF(0, kFloats, 2);
         aResult |= m.SetVertexShaderConstantI(0, kInts, 1) | m.SetPixelShaderConstantI(0, kInts, 1);
         return aResult | m.SetVertexShaderConstantB(0, kBools, 1) | m.SetPixelShaderConstantB(0, kBools, 1);
       },
       {},
       ""},
  };
  for (const Row& aRow : kRows) {
    SCOPED_TRACE(aRow.mName);
    Fayn::Buffer aOut;
    CD3DEffectStateManager aManager(nullptr, &aOut);
    EXPECT_EQ(aRow.mCall(aManager), S_OK);
    EXPECT_EQ(std::vector<uint8_t>(aOut.GetDataPtr(), aOut.GetDataPtr() + aOut.GetDataLen()), aRow.mBytes);
    EXPECT_EQ(aManager.mError, aRow.mError);
  }

  Fayn::Buffer aOut;
  CD3DEffectStateManager aManager(nullptr, &aOut);
  aManager.SetTexture(1, nullptr);
  aManager.SetFVF(0x1C4);
  aManager.SetTransform(D3DTRANSFORMSTATETYPE(2), &aMatrix);
  EXPECT_EQ(aManager.mError, kTexture) << "the first refusal is the one reported";
  aManager.Reset();
  EXPECT_EQ(aManager.mError, "");
  aManager.SetLight(0, &aLight);
  EXPECT_EQ(aManager.mError, kLighting);

  void* aInterface = &aOut;
  EXPECT_EQ(aManager.QueryInterface(IID{}, &aInterface), HRESULT(0x80000004));
  EXPECT_EQ(aInterface, &aOut);
}

TEST(CD3DEffectStateManagerTest, ReleaseAtZeroDestroysTheManager) {
  Fayn::Buffer aOut;
  auto* aManager = new CD3DEffectStateManager(nullptr, &aOut);
  EXPECT_EQ(aManager->AddRef(), 1u);
  EXPECT_EQ(aManager->AddRef(), 2u);
  EXPECT_EQ(aManager->Release(), 1u);
  EXPECT_EQ(aManager->Release(), 0u);
  EXPECT_EQ(aManager->mRefCount, 0u) << "still alive at a count of 0";
  // The sanitizer reports a leak if this does not delete it.
  EXPECT_EQ(aManager->Release(), 0u);
}

}  // namespace
