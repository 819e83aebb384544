/*
 * Checks what the 3D view of a Graphics sends to the render device, using a device that records
 * each call by name with its arguments as numbers. Each test makes a Graphics over the fixture's
 * render target, takes its Get3D() view and compares the recorded calls with the expected ones. A
 * forwarded call shows up as two entries, SetCurrentContext and then the call itself, so the table
 * tests clear the list before each action. The drawing test also reads the raw vertex bytes the
 * device was given.
 */
#include "FaynAppFramework/Drawing/Graphics.h"
#include "FaynAppFramework/Drawing/Graphics3D.h"
#include "FaynAppFramework/Foundation/FaynTransform.h"
#include "FaynAppFramework/Foundation/FaynVector.h"
#include "FaynAppFramework/Images/MemoryImage.h"

#include "Support/Scoped3DDevice.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

namespace {

using Call = Support::CallRecorder::Call;
using Fayn::Graphics3D;
using G3 = Fayn::Graphics3D;

class Graphics3DTest : public ::testing::Test {
 protected:
  Graphics3DTest() {
    mTarget.Create(16, 16);
    // The flag is set before any Graphics is made on the image, since the tests go on to use the
    // view that Get3D() returns for it.
    mTarget.AddImageFlags(Fayn::IMAGE_FLAG_RENDER_TARGET);
  }
  // Declared ahead of the image because members are destroyed in reverse order: the image goes
  // first, while the device still exists.
  Support::Scoped3DDevice m3D;
  Fayn::MemoryImage mTarget;
};

TEST_F(Graphics3DTest, ForwardersSelectTheContextAndPassTheirArguments) {
  Fayn::Graphics g(&mTarget);
  Graphics3D* v = g.Get3D();
  ASSERT_NE(v, nullptr);
  Fayn::FaynTransform3D aMatrix4;
  Fayn::FaynTransform2D aMatrix3;
  Fayn::FaynVector3 aVector(1, 2, 3);
  Fayn::MemoryImage aTexture;
  const Fayn::Color c(1, 2, 3, 4);
  // The colour (1, 2, 3, 4) as recorded: alpha in the top byte, then red, green and blue, which
  // gives 04 01 02 03.
  const double kC = 0x04010203;
  struct Row {
    std::function<void()> act;
    Call call;
  };
  // Pointers are recorded only as 1 for an object and 0 for null, as the matrix rows show, and
  // enum values as their numbers. ClearMask has no device call of its own: it arrives as
  // ClearDepthBuffer. The lambdas capture by reference, so the objects above must outlive the
  // table.
  const Row kRows[] = {
      {[&] { v->SetProjectionTransform(&aMatrix4); }, {"SetProjectionTransform", {1}}},
      {[&] { v->SetViewTransform(nullptr); }, {"SetViewTransform", {0}}},
      {[&] { v->SetWorldTransform(&aMatrix4); }, {"SetWorldTransform", {1}}},
      {[&] { v->Render3DObject(nullptr, aMatrix4, c, true); }, {"Render3DObject", {kC, 1}}},
      {[&] { v->SetBltDepth(0.25f); }, {"SetBltDepth", {0.25}}},
      {[&] { v->PushTransform(aMatrix3, false); }, {"PushTransform", {0}}},
      {[&] { v->PopTransform(); }, {"PopTransform", {}}},
      {[&] { v->ClearColorBuffer(c); }, {"ClearColorBuffer", {kC}}},
      {[&] { v->ClearDepthBuffer(); }, {"ClearDepthBuffer", {}}},
      {[&] { v->ClearMask(); }, {"ClearDepthBuffer", {}}},
      {[&] { v->SetDepthState(G3::COMPARE_Less, true); }, {"SetDepthState", {2, 1}}},
      {[&] { v->SetAlphaTest(G3::COMPARE_NotEqual, 77); }, {"SetAlphaTest", {6, 77}}},
      {[&] { v->SetWireframe(true); }, {"SetWireframe", {1}}},
      {[&] { v->SetBlend(G3::BLEND_SrcAlpha, G3::BLEND_Default); }, {"SetBlend", {5, 0xFFFF}}},
      {[&] { v->SetBackfaceCulling(false, true); }, {"SetBackfaceCulling", {0, 1}}},
      {[&] { v->SetLightEnabled(3, true); }, {"SetLightEnabled", {3, 1}}},
      {[&] { v->SetPointLight(2, aVector, G3::LightColors(), 9.5f, aVector); }, {"SetPointLight", {2, 9.5}}},
      {[&] { v->SetDirectionalLight(1, aVector, G3::LightColors()); }, {"SetDirectionalLight", {1}}},
      {[&] { v->SetGlobalAmbient(c); }, {"SetGlobalAmbient", {kC}}},
      {[&] { v->SetMaterialAmbient(c, 1); }, {"SetMaterialAmbient", {kC, 1}}},
      {[&] { v->SetMaterialDiffuse(c, 0); }, {"SetMaterialDiffuse", {kC, 0}}},
      {[&] { v->SetMaterialSpecular(c, -1, 4.5f); }, {"SetMaterialSpecular", {kC, -1, 4.5}}},
      {[&] { v->SetMaterialEmissive(c, -1); }, {"SetMaterialEmissive", {kC, -1}}},
      {[&] { v->SetTextureTransform(1, &aMatrix4, 3); }, {"SetTextureTransform", {1, 1, 3}}},
      {[&] { EXPECT_TRUE(v->SetTexture(0, &aTexture)); }, {"SetTexture", {0, 1}}},
      {[&] { v->SetTextureWrap(1, true); }, {"SetTextureWrap", {1, 1}}},
      {[&] { v->SetTextureLinearFilter(0, false); }, {"SetTextureLinearFilter", {0, 0}}},
      {[&] { v->SetTextureCoordSource(1, 0, G3::TEXCOORDGEN_CameraSpaceReflectionVector); },
       {"SetTextureCoordSource", {1, 0, 3}}},
      {[&] { v->SetTextureFactor(0x7F00FF00); }, {"SetTextureFactor", {double(0x7F00FF00)}}},
  };
  Support::RecordingRenderDevice& d = m3D.mDevice;
  for (const Row& r : kRows) {
    // Each row starts without a current context, so a forwarder can't pass by leaning on the
    // select made by the row before it.
    d.mCurrentContext = Fayn::HRenderContext();
    d.mCalls.clear();
    d.mCallContexts.clear();
    r.act();
    // Exactly two calls: a forwarder that did extra work on the device, or skipped the select,
    // would fail here before the entries are indexed.
    ASSERT_EQ(d.mCalls.size(), 2u) << r.call.mName;
    EXPECT_EQ(d.mCalls[0].mName, "SetCurrentContext");
    EXPECT_EQ(d.mCalls[1], r.call);
    EXPECT_TRUE(d.AllCallsIn(g.GetRenderContext(), 1));
  }

  // The queries do not select the context.
  d.mCalls.clear();
  // With this flag alone the cube map query is true and the volume map query false, so the two
  // answers do not share a flag.
  d.mCapsFlags = 0x20;
  EXPECT_TRUE(v->SupportsCubeMaps());
  EXPECT_FALSE(v->SupportsVolumeMaps());
  EXPECT_TRUE(v->SupportsPixelShaders() && v->SupportsVertexShaders());
  EXPECT_EQ(v->GetMaxTextureStages(), 1);
  EXPECT_EQ(v->GetEffect(nullptr), nullptr);
  EXPECT_TRUE(d.CallsNamed("SetCurrentContext").empty());
}

// The expected lists leave out the leading context select, so one select has to serve the whole
// sequence. The last three arguments are told apart by value: 180 is the alpha reference in modes
// 1 and 2, which draw at depth 0.25, while modes 0, 3 and 4 use reference 0 and depth 0.5. Mode 1
// differs from mode 2 only in its blend pair; 0xFFFF is BLEND_Default. Values outside the handled
// modes, here 7 and -1, still select the context but change no state.
TEST_F(Graphics3DTest, Masking) {
  Fayn::Graphics g(&mTarget);
  Support::RecordingRenderDevice& d = m3D.mDevice;
  struct Row {
    int mode;
    std::vector<Call> calls;
  };
  const Row kRows[] = {
      {0,
       {{"SetAlphaTest", {8, 0}},
        {"SetDepthState", {8, 0}},
        {"SetBltDepth", {0.5}},
        {"SetBlend", {0xFFFF, 0xFFFF}}}},
      {1,
       {{"SetAlphaTest", {5, 180}},
        {"SetDepthState", {8, 1}},
        {"SetBltDepth", {0.25}},
        {"SetBlend", {1, 2}}}},
      {2,
       {{"SetAlphaTest", {5, 180}},
        {"SetDepthState", {8, 1}},
        {"SetBltDepth", {0.25}},
        {"SetBlend", {0xFFFF, 0xFFFF}}}},
      {3,
       {{"SetAlphaTest", {5, 0}},
        {"SetDepthState", {7, 0}},
        {"SetBltDepth", {0.5}},
        {"SetBlend", {0xFFFF, 0xFFFF}}}},
      {4,
       {{"SetAlphaTest", {5, 0}},
        {"SetDepthState", {4, 0}},
        {"SetBltDepth", {0.5}},
        {"SetBlend", {0xFFFF, 0xFFFF}}}},
      {7, {}},
      {-1, {}},
  };
  for (const Row& r : kRows) {
    d.mCalls.clear();
    g.Get3D()->SetMasking(Graphics3D::EMaskMode(r.mode), 180, 0.25f, 0.5f);
    // The list must hold the select before begin() + 1 is formed below; on an empty list that
    // would be out of range.
    ASSERT_FALSE(d.mCalls.empty());
    EXPECT_EQ(d.mCalls[0].mName, "SetCurrentContext");
    EXPECT_EQ(std::vector<Call>(d.mCalls.begin() + 1, d.mCalls.end()), r.calls) << r.mode;
  }
}

TEST_F(Graphics3DTest, LightingAndItsDefaultMaterial) {
  Fayn::Graphics g(&mTarget);
  Support::RecordingRenderDevice& d = m3D.mDevice;
  struct Row {
    bool enable, material;
    size_t materialCalls;
  };
  for (const Row& r : {Row{true, true, 4}, Row{true, false, 0}, Row{false, true, 0}, Row{false, false, 0}}) {
    d.mCalls.clear();
    g.Get3D()->SetLightingEnabled(r.enable, r.material);
    EXPECT_EQ(d.CallsNamed("SetLightingEnabled"),
              (std::vector<Call>{{"SetLightingEnabled", {double(r.enable)}}}));
    // Two entries for the select and SetLightingEnabled, then two for each material setter, as
    // each selects the context again: 2 + 2 * 4 = 10 with the default material, 2 without. The
    // material is set only when lighting is being turned on.
    EXPECT_EQ(d.mCalls.size(), 2 + 2 * r.materialCalls) << r.enable << r.material;
  }
  d.mCalls.clear();
  g.Get3D()->SetLightingEnabled(true, true);
  // The default material is opaque white for ambient, diffuse and specular, with a specular power
  // of 0, and opaque black for emissive. Diffuse alone passes 0 as its second argument where the
  // others pass -1.
  EXPECT_EQ(d.CallsNamed("SetMaterialAmbient")[0].mArgs, (std::vector<double>{0xFFFFFFFF, -1}));
  EXPECT_EQ(d.CallsNamed("SetMaterialDiffuse")[0].mArgs, (std::vector<double>{0xFFFFFFFF, 0}));
  EXPECT_EQ(d.CallsNamed("SetMaterialSpecular")[0].mArgs, (std::vector<double>{0xFFFFFFFF, -1, 0}));
  EXPECT_EQ(d.CallsNamed("SetMaterialEmissive")[0].mArgs, (std::vector<double>{0xFF000000, -1}));

  const G3::LightColors aDefault;
  EXPECT_EQ(aDefault.mDiffuse, Fayn::Color::White);
  EXPECT_EQ(aDefault.mSpecular, Fayn::Color::White);
  EXPECT_EQ(aDefault.mAmbient, Fayn::Color::Black);
  EXPECT_EQ(aDefault.mScale, 1.0f);
}

// The vertex type picks the format code, the first recorded argument, and the primitive type
// decides how many vertices are copied for a given primitive count: 3 for one listed triangle, 4
// for a strip of two, 2 for one listed line.
TEST_F(Graphics3DTest, DrawPrimitiveCodesCountsAndVertices) {
  Fayn::Graphics g(&mTarget);
  Support::RecordingRenderDevice& d = m3D.mDevice;
  Graphics3D* v = g.Get3D();
  const Fayn::FaynVertex2D aTriangle[3] = {{1, 2, 0.5f, 0.25f}, {3, 4}, {5, 6}};
  v->DrawPrimitive(G3::PT_TriangleList, aTriangle, 1, Fayn::Color::White, 1, 2.5f, 3.5f, true);
  EXPECT_EQ(d.mCalls.back(), (Call{"DrawPrimitiveEx", {0x1C4, 4, 1, 0xFFFFFFFF, 1, 2.5, 3.5, 1}}));
  ASSERT_EQ(d.mPrimitiveBytes.size(), 3 * sizeof(Fayn::FaynVertex2D));
  Fayn::FaynVertex2D aFirst;
  // The device keeps plain bytes, so the vertex is copied out rather than read through a cast
  // pointer, which would break the aliasing rules.
  std::memcpy(&aFirst, d.mPrimitiveBytes.data(), sizeof aFirst);
  EXPECT_EQ(aFirst.x, 1);
  EXPECT_EQ(aFirst.u, 0.5f);
  EXPECT_EQ(aFirst.rhw, 1);
  EXPECT_EQ(aFirst.color, 0u);

  const Fayn::FaynVertex2DDT aStrip[4] = {
      {0, 0, 0, 0, 1, 1}, {1, 0, 1, 0, 1, 1}, {0, 1, 0, 1, 1, 1}, {1, 1, 1, 1, 1, 1}};
  v->DrawPrimitive(G3::PT_TriangleStrip, aStrip, 2, Fayn::Color::White, 0, 0, 0, false);
  EXPECT_EQ(d.mCalls.back().mArgs[0], 0x2C4);
  EXPECT_EQ(d.mPrimitiveBytes.size(), 4 * sizeof(Fayn::FaynVertex2DDT));
  // A line strip of 2 lines needs 3 vertices. The format code equals that of the strip above
  // although the vertex type differs.
  const Fayn::ShaderVertexRHW aRhw[3];
  v->DrawPrimitive(G3::PT_LineStrip, aRhw, 2, Fayn::Color::White, 0, 0, 0, false);
  EXPECT_EQ(d.mCalls.back().mArgs[0], 0x2C4);
  const Fayn::ShaderVertex aShader[2] = {{0, 0, 0, 0, 1, 1}, {1, 1, 1, 1, 0, 0}};
  v->DrawPrimitive(G3::PT_LineList, aShader, 1, Fayn::Color::White, 0, 0, 0, false);
  EXPECT_EQ(d.mCalls.back().mArgs[0], 0x242);
  EXPECT_EQ(d.mPrimitiveBytes.size(), 2 * sizeof(Fayn::ShaderVertex));
  // The third value given is 1 yet z is 0, so the short constructor does not take z in third
  // place; colour is left at 0 too.
  EXPECT_EQ(aShader[1].z, 0);
  EXPECT_EQ(aShader[1].color, 0u);
}

}  // namespace
