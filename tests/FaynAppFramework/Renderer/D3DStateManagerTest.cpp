/*
 * Checks a render-state cache: setters change cached values, CommitState sends the changed ones to
 * the device, and the tests look for the result in the cache, in the device's own getters or in
 * the test hooks' counters. The fixture builds a fresh cache on the headless device for each test,
 * while the two table tests call static conversions and need no device. The hook counters outlive
 * a single commit, so they are reset just before the step being measured. States are given as raw
 * Direct3D 9 numbers, for instance 22 for the cull mode.
 */
#include "FaynAppFramework/Renderer/D3DStateManager.h"

#include "FaynAppFramework/Foundation/FaynMatrix.h"
#include "FaynAppFramework/Foundation/FaynVector.h"
#include "FaynAppFramework/Renderer/D3DInterface.h"
#include "Support/HeadlessDevice.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>

SUPPORT_HEADLESS_DEVICE_ENVIRONMENT();

namespace {

using Fayn::D3DStateManager;
using Fayn::D3DStateManager9;
using Fayn::Graphics3D;
using StateValue = Fayn::RenderStateManager::StateValue;

class D3DStateManagerTest : public Support::HeadlessDeviceTest {
 protected:
  // The base SetUp must run first, because the cache is built on mDevice. The error string is
  // static and outlives a test, so it is cleared after Init and a test that compares it sees just
  // its own failures.
  void SetUp() override {
    Support::HeadlessDeviceTest::SetUp();
    mCache = std::make_unique<D3DStateManager9>(nullptr, mDevice);
    mCache->Init();
    Fayn::D3DInterface::sErrorString.clear();
  }
  // Undoes SetUp in reverse: the cache is cleaned up and destroyed before the base fixture takes
  // down what it was built on.
  void TearDown() override {
    mCache->Cleanup();
    mCache.reset();
    Support::HeadlessDeviceTest::TearDown();
  }
  // True when the named device call is still armed to fail: it was not called since it was armed.
  bool StillArmed(HRESULT theProbe) { return FAILED(theProbe); }

  std::unique_ptr<D3DStateManager9> mCache;
};

TEST(D3DStateManagerTables, FVFSizes) {
  struct Row {
    unsigned long fvf, size;
  };
  // Sizes are bytes per vertex, summed over the parts the bits select. 0x1C4 is a transformed
  // position (16), two colours (4 + 4) and one two-float texture coordinate (8), so 32; 0x2C4 has
  // two coordinates and gives 40. Bits 16 and 17 set the width of the first coordinate: value 3
  // there means one float, so 16 + 4 = 20.
  const Row kRows[] = {{0x1C4, 32},
                       {0x2C4, 40},
                       {0x242, 32},
                       {0x112, 32},
                       {0, 0},
                       // texture-coordinate widths: 1, 3 and 4 floats for the low, high and both bits
                       {0x104 | (3 << 16), 20},
                       {0x104 | (1 << 16), 28},
                       {0x104 | (2 << 16), 32},
                       // xyz wins over xyzrhw; a normal and both colours
                       {0x006 | 0x10 | 0x40 | 0x80, 32}};
  for (const Row& r : kRows) EXPECT_EQ(D3DStateManager::MakeFVFSize(r.fvf), r.size) << std::hex << r.fvf;
}

TEST(D3DStateManagerTables, LightColourConversions) {
  float r, g, b, a;
  // Each channel becomes value / 255 times the scale, alpha included: 128 / 255 * 2 = 1.0039216.
  // Results above 1 are kept at this stage.
  D3DStateManager::MakeLightColorStateValue(Fayn::Color(255, 128, 0, 255), 2.0f).GetVector(r, g, b, a);
  EXPECT_FLOAT_EQ(r, 2.0f);
  EXPECT_FLOAT_EQ(g, 1.0039216f);
  EXPECT_EQ(b, 0.0f);
  EXPECT_FLOAT_EQ(a, 2.0f);

  Fayn::RenderStateManager::State aState;
  // The way back clamps to 0..1 before scaling to bytes, so 1.0039216 gives 255 and -0.5 gives 0.
  aState.mValue = StateValue(2.0f, 1.0039216f, -0.5f, 2.0f);
  const Fayn::Color aColor = D3DStateManager::MakeStateValueLightColor(aState);
  EXPECT_EQ(aColor, Fayn::Color(255, 255, 0, 255));
  // 0.5 * 255 = 127.5 is cut to 127, not rounded up. NaN must come out as 0; a plain
  // float-to-integer cast of NaN is undefined in C++.
  aState.mValue = StateValue(0.5f, std::nanf(""), 0.0f, 1.0f);
  EXPECT_EQ(D3DStateManager::MakeStateValueLightColor(aState), Fayn::Color(127, 0, 0, 255));
}

TEST_F(D3DStateManagerTest, DefaultsAndContextDefaults) {
  // value is what Init leaves in the cache, contextDefault what ApplyContextDefaults puts there.
  // Rows where the two agree check that the second step keeps the value.
  struct Row {
    unsigned long state, value, contextDefault;
  };
  const Row kRenderStates[] = {{7, 1, 0},
                               {8, 3, 3},
                               {14, 1, 0},
                               {15, 0, 0},
                               {19, 2, 5},
                               {20, 1, 6},
                               {22, 3, 1},
                               {24, 0, 0},
                               {25, 8, 5},
                               {26, 0, 0},
                               {27, 0, 1},
                               {29, 0, 0},
                               {137, 1, 0},
                               {60, 0xFFFFFFFF, 0xFFFFFFFF},
                               {154, std::bit_cast<uint32_t>(64.0f), std::bit_cast<uint32_t>(64.0f)}};
  for (const Row& r : kRenderStates) EXPECT_EQ(mCache->GetRenderState(r.state), r.value) << r.state;
  EXPECT_EQ(mCache->GetTextureStageState(3, 11), 3u);
  EXPECT_EQ(mCache->GetSamplerState(0, 1), 1u);
  EXPECT_EQ(mCache->GetBltDepth(), 0.0f);

  // State 7 already holds 1, so the dirty flag checked below comes from ApplyContextDefaults
  // moving it to 0. That flag also shows the new value waiting in the cache for CommitState.
  mCache->SetRenderState(7, 1);
  mCache->ApplyContextDefaults();
  for (const Row& r : kRenderStates) EXPECT_EQ(mCache->GetRenderState(r.state), r.contextDefault) << r.state;
  EXPECT_TRUE(mCache->mRenderStates[7].IsDirty());
  EXPECT_EQ(mCache->GetTextureStageState(0, 3), 0u);
  EXPECT_EQ(mCache->GetTextureStageState(0, 4), 4u);
  EXPECT_EQ(mCache->GetSamplerState(0, 1), 3u);
  EXPECT_EQ(mCache->GetSamplerState(0, 7), 1u);
  // Context defaults belong to single slots: for this type sampler 0 moves from 1 to 3 while
  // sampler 1 keeps 1.
  EXPECT_EQ(mCache->GetSamplerState(1, 1), 1u);
  EXPECT_EQ(mCache->GetBltDepth(), 0.5f);
  Graphics3D::EBlendMode aSrc, aDest;
  mCache->GetBlendOverride(aSrc, aDest);
  EXPECT_EQ(unsigned(aSrc), 0xFFFFu);
  EXPECT_EQ(unsigned(aDest), 0xFFFFu);

  int aWithContextDefault = 0;
  // The list is circular and its head is a sentinel, so the walk ends on returning to the head,
  // which is not counted. Giving one more state a context default changes the total below.
  for (auto* s = mCache->mDefaultHead.mNextDefault; s != &mCache->mDefaultHead; s = s->mNextDefault)
    ++aWithContextDefault;
  EXPECT_EQ(aWithContextDefault, 29);
  EXPECT_TRUE(mCache->CommitState());
}

TEST_F(D3DStateManagerTest, CommitsReachTheDevice) {
  mCache->SetRenderState(22, 1);
  mCache->SetTextureStageState(1, 1, 4);
  mCache->SetSamplerState(2, 5, 2);
  // Not registered: read back, never sent.
  mCache->SetRenderState(0, 77);
  Veltrix::TestHooks::ResetCounters();
  EXPECT_TRUE(mCache->CommitState());
  // Exactly three calls also means that Init left nothing else waiting to be sent.
  EXPECT_EQ(Veltrix::TestHooks::GetCounters().mStateSets, 3u);
  EXPECT_EQ(mCache->GetRenderState(0), 77u);

  DWORD aValue = 0;
  mDevice->GetRenderState(D3DRS_CULLMODE, &aValue);
  EXPECT_EQ(aValue, 1u);
  mDevice->GetTextureStageState(1, D3DTSS_COLOROP, &aValue);
  EXPECT_EQ(aValue, 4u);
  mDevice->GetSamplerState(2, D3DSAMP_MAGFILTER, &aValue);
  EXPECT_EQ(aValue, 2u);

  // Setting the same values again costs no device call.
  mCache->SetRenderState(22, 1);
  mCache->SetTextureStageState(1, 1, 4);
  Veltrix::TestHooks::ResetCounters();
  mCache->CommitState();
  EXPECT_EQ(Veltrix::TestHooks::GetCounters().mStateSets, 0u);
}

TEST_F(D3DStateManagerTest, GroupCommitsMakeOneCall) {
  // Two armed failures: one commit consumes one, and the probe afterwards finds the second still armed.
  Veltrix::TestHooks::FailNext("SetViewport", D3DERR_INVALIDCALL, 2);
  mCache->SetViewport(0, 0, 64, 48, 0.0f, 1.0f);
  // Changing one member directly after the setter leaves the group with height 40 instead of 48,
  // and one commit must still cover it all.
  mCache->mViewportStates[D3DStateManager::VIEWPORT_Height].SetValue(40ul);
  EXPECT_FALSE(mCache->CommitState());
  EXPECT_EQ(Fayn::D3DInterface::sErrorString, "SetViewport: D3DERR_INVALIDCALL");
  D3DVIEWPORT9 aProbe{0, 0, 8, 8, 0.0f, 1.0f};
  // The probe uses up the second armed failure. Had the commit made a second SetViewport call,
  // that failure would be spent and the probe would succeed.
  EXPECT_TRUE(StillArmed(mDevice->SetViewport(&aProbe)));
  // Not retried while unchanged.
  EXPECT_TRUE(mCache->CommitState());

  // A refused call still clears the dirty flags, so a new change is needed to send the group
  // again. Just the width changes here, yet height 40, which the failed call never delivered, must
  // arrive too: one dirty member sends the whole viewport from the cache.
  mCache->mViewportStates[D3DStateManager::VIEWPORT_Width].SetValue(32ul);
  EXPECT_TRUE(mCache->CommitState());
  D3DVIEWPORT9 aViewport{};
  mDevice->GetViewport(&aViewport);
  EXPECT_EQ(aViewport.Width, 32u);
  EXPECT_EQ(aViewport.Height, 40u);
  EXPECT_EQ(aViewport.MaxZ, 1.0f);

  // A transform: four row states, one SetTransform.
  Fayn::FaynMatrix4 aMatrix;
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) aMatrix.m[r][c] = float(r * 4 + c);
  mCache->SetTransform(256, &aMatrix);
  Veltrix::TestHooks::ResetCounters();
  EXPECT_TRUE(mCache->CommitState());
  EXPECT_EQ(Veltrix::TestHooks::GetCounters().mStateSets, 1u);
  D3DMATRIX aOut{};
  mDevice->GetTransform(D3DTS_WORLD, &aOut);
  // Every element differs, so a transposed matrix would show: [2][3] is 2 * 4 + 3 = 11, while
  // [3][2] is 14.
  EXPECT_EQ(aOut.m[2][3], 11.0f);

  // After a reset, a transform set to its zero default is not sent again.
  mCache->Reset();
  Fayn::FaynMatrix4 aZero;
  for (auto& aRow : aZero.m)
    for (float& aValue : aRow) aValue = 0.0f;
  mCache->SetTransform(256, &aZero);
  Veltrix::TestHooks::ResetCounters();
  mCache->CommitState();
  // Zero calls also requires that Reset itself leaves no state dirty.
  EXPECT_EQ(Veltrix::TestHooks::GetCounters().mStateSets, 0u);
}

TEST_F(D3DStateManagerTest, SettersOfMaterialScissorConstantsAndFVF) {
  struct MaterialRow {
    int source;
    unsigned long renderState;
  };
  // The render state is the source plus one: -1 selects the material's own colour (0), 0 and 1
  // select the first and second vertex colour.
  for (const MaterialRow& r : {MaterialRow{-1, 0}, MaterialRow{0, 1}, MaterialRow{1, 2}}) {
    mCache->SetMaterialAmbient(Fayn::Color(10, 20, 30, 40), r.source);
    EXPECT_EQ(mCache->GetRenderState(147), r.renderState) << r.source;
  }
  mCache->SetMaterialSpecular(Fayn::Color::White, -1, 0.0f);
  EXPECT_EQ(mCache->GetRenderState(29), 0u);
  // Specular lighting is switched by the power: 0.5 turns it on, while 0 and NaN turn it off.
  mCache->SetMaterialSpecular(Fayn::Color::White, -1, 0.5f);
  EXPECT_EQ(mCache->GetRenderState(29), 1u);
  mCache->SetMaterialSpecular(Fayn::Color::White, -1, std::nanf(""));
  EXPECT_EQ(mCache->GetRenderState(29), 0u);
  mCache->SetMaterialDiffuse(Fayn::Color(255, 0, 0, 255), -1);
  mCache->SetMaterialEmissive(Fayn::Color(0, 0, 255, 255), -1);
  Fayn::Color aAmbient, aDiffuse, aSpecular, aEmissive;
  float aPower = 0.0f;
  mCache->GetMaterialInfo(aAmbient, aDiffuse, aSpecular, aEmissive, aPower);
  EXPECT_EQ(aAmbient, Fayn::Color(10, 20, 30, 40));
  EXPECT_EQ(aDiffuse, Fayn::Color(255, 0, 0, 255));
  EXPECT_EQ(aSpecular, Fayn::Color::White);
  EXPECT_EQ(aEmissive, Fayn::Color(0, 0, 255, 255));

  Graphics3D::LightColors aColors;
  aColors.mScale = 3.0f;
  mCache->SetPointLight(2, Fayn::FaynVector3(1, 2, 3), aColors, 9.0f, Fayn::FaynVector3(0, 1, 0));
  Graphics3D::LightColors aRead;
  aRead.mScale = 7.0f;
  Fayn::FaynVector3 aPosition(0, 0, 0), aDirection(0, 0, 0), aAttenuation(0, 0, 0);
  float aRange = 0.0f;
  mCache->GetLightInfo(2, aRead, aPosition, aDirection, aAttenuation, aRange);
  // GetLightInfo does not write mScale: the caller's 7 survives although the light was set with 3.
  EXPECT_EQ(aRead.mScale, 7.0f);
  EXPECT_EQ(aPosition.z, 3.0f);
  // A point light is given no direction, yet the one read back has z = 1, not the zero passed in.
  EXPECT_EQ(aDirection.z, 1.0f);
  EXPECT_EQ(aRange, 9.0f);

  RECT aRect{10, 20, 110, 220};
  mCache->SetScissorRect(&aRect);
  float aVector[4];
  mCache->mMiscStates[D3DStateManager::MISC_ScissorRect][0].GetVector(aVector[0], aVector[1], aVector[2],
                                                                      aVector[3]);
  // The rectangle is stored as left, top, right, bottom, so the third value is the right edge 110,
  // not the width 100.
  EXPECT_EQ(aVector[2], 110.0f);
  EXPECT_EQ(aVector[3], 220.0f);

  const float kData[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
  // The last argument counts registers of four floats, not floats: 4 registers use all 16 values
  // and dirty registers 3 to 6.
  mCache->SetVertexShaderConstantF(3, kData, 4);
  int aDirty = 0;
  for (int i = 3; i < 7; ++i)
    aDirty += mCache->mMiscStates[D3DStateManager::MISC_VertexShaderConst][i].IsDirty();
  EXPECT_EQ(aDirty, 4);

  mCache->SetFVF(0x1C4);
  EXPECT_EQ(mCache->GetFVFSize(), 32u);
  // The planted 99 shows when the size is worked out: setting the same FVF again leaves it alone,
  // and a different FVF replaces it with 40.
  mCache->mMiscStates[D3DStateManager::MISC_FVFSize][0].SetValue(99ul);
  mCache->SetFVF(0x1C4);
  EXPECT_EQ(mCache->GetFVFSize(), 99u);
  mCache->SetFVF(0x2C4);
  EXPECT_EQ(mCache->GetFVFSize(), 40u);
  EXPECT_TRUE(mCache->CommitState());
}

// Most calls use the first index past the end of a table, such as render state 256, texture stage
// 8 or clip plane 4; -1 and 0xFFFFFFFF cover negative and very large ones. The setters must ignore
// them without marking anything dirty.
TEST_F(D3DStateManagerTest, IndicesOutsideTheTablesChangeNothing) {
  const float kData[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  int aDummy = 0;
  mCache->SetRenderState(256, 1);
  mCache->SetRenderState(0xFFFFFFFFul, 1);
  mCache->SetTextureStageState(8, 1, 4);
  mCache->SetTextureStageState(0, 48, 4);
  mCache->SetSamplerState(8, 1, 1);
  mCache->SetSamplerState(0, 16, 1);
  mCache->SetTexture(8, &aDummy);
  mCache->SetLightEnabled(8, true);
  mCache->SetDirectionalLight(-1, Fayn::FaynVector3(0, 0, 1), Graphics3D::LightColors());
  mCache->SetPointLight(8, Fayn::FaynVector3(0, 0, 1), Graphics3D::LightColors(), 1.0f,
                        Fayn::FaynVector3(0, 0, 1));
  mCache->SetClipPlane(4, kData);
  mCache->SetPixelShaderConstantF(32, kData, 1);
  mCache->SetTransform(512, nullptr);
  mCache->SetStreamSource(1, nullptr, 0, 32, 1);
  EXPECT_FALSE(mCache->HasDirtyStates());
  EXPECT_EQ(mCache->GetRenderState(256), 0u);
  EXPECT_EQ(mCache->GetTexture(8), nullptr);

  // A run of registers crossing the end sets those inside it.
  mCache->SetPixelShaderConstantF(31, kData, 2);
  float x, y, z, w;
  mCache->mMiscStates[D3DStateManager::MISC_PixelShaderConst][31].GetVector(x, y, z, w);
  // Register 31 takes the first four floats, so w is 4; the second register of the run would be
  // 32, past the end, and is dropped.
  EXPECT_EQ(w, 4.0f);
}

}  // namespace
