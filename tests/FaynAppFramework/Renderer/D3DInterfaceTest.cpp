/*
 * Drives the rendering interface on a headless device and checks it through the state cache's
 * answers, the interface's own batch and counters, and the device's draw counts and pixels. A
 * typical test opens the scene with PreDraw, fills rectangles that gather as vertices in a batch,
 * and calls EndFrame before it reads pixels. State changes pass through the cache, where a real
 * change pushes the waiting batch out first. The fixture's tests share the interface, cache,
 * device, display and application members of their base class, while the matrix and reference
 * tracking test uses static functions and needs no device.
 */
#include "FaynAppFramework/Renderer/D3DInterface.h"

#include "FaynAppFramework/Blitters/DDImage.h"
#include "FaynAppFramework/Images/MemoryImage.h"
#include "Support/HeadlessRenderer.h"
#include "Support/TestNumbers.h"

#include <gtest/gtest.h>

namespace {

using Fayn::Graphics3D;

using TestSupport::kBlack;

class D3DInterfaceTest : public Support::HeadlessRendererTest {
 protected:
  // Asks the state cache and not the device, so a check through it shows what the interface
  // believes is set.
  unsigned long RS(unsigned long theState) { return mCache->GetRenderState(theState); }
  // Counts the back buffer's pixels of one colour inside a rectangle and in all.
  int CountPixels(uint32_t theColor) {
    int aCount = 0;
    // The comparison adds 0 or 1, so a pixel counts only if all 32 bits match, alpha included.
    for (uint32_t aPixel : Pixels()) aCount += aPixel == theColor;
    return aCount;
  }
};

TEST_F(D3DInterfaceTest, OnlyARealStateChangeFlushesTheBatch) {
  ASSERT_TRUE(mInterface->PreDraw());
  mInterface->WinFillRect(Fayn::TRect<int>(1, 1, 4, 4), Fayn::Color(255, 0, 0), 0);
  // A filled rectangle is two triangles of three vertices each, hence 6.
  EXPECT_EQ(mInterface->mBatchCount, 6);
  // Reading each value first and writing the same one back makes these calls redundant whatever
  // the defaults are. They must leave the 6 vertices waiting, since a flush on every setter would
  // cost one draw per call.
  const unsigned long aCull = RS(22);
  mInterface->SetRenderState(22, aCull);
  mInterface->SetSamplerState(0, 1, mCache->GetSamplerState(0, 1));
  mInterface->SetTextureStageState(0, 1, mCache->GetTextureStageState(0, 1));
  mInterface->SetTextureDirect(0, nullptr);
  EXPECT_EQ(mInterface->mBatchCount, 6);
  EXPECT_EQ(Veltrix::TestHooks::GetCounters().mDraws, 0u);

  // The new value has to differ from the old one: 1 becomes 3 and anything else becomes 1. The
  // waiting vertices were added under the old state, so they must be drawn before it changes.
  mInterface->SetRenderState(22, aCull == 1 ? 3 : 1);
  EXPECT_EQ(mInterface->mBatchCount, 0);
  EXPECT_EQ(Veltrix::TestHooks::GetCounters().mDraws, 1u);
  EXPECT_EQ(mInterface->mDrawPrimitiveCalls, 1u);
  // The 6 vertices leave in one draw call that counts as 6 / 3 = 2 primitives.
  EXPECT_EQ(mInterface->mTotalPrimitives, 2u);
}

TEST_F(D3DInterfaceTest, ConvenienceSetters) {
  struct CullRow {
    bool cw, ccw;
    unsigned long cull;
  };
  // The rows share one interface and their order matters: setting both flags keeps the current
  // mode, so the last row reads the 1 left by the row before it.
  for (const CullRow& r :
       {CullRow{true, false, 2}, CullRow{false, true, 3}, CullRow{false, false, 1}, CullRow{true, true, 1}}) {
    mInterface->SetBackfaceCulling(r.cw, r.ccw);
    EXPECT_EQ(RS(22), r.cull) << r.cw << r.ccw;
  }
  // Starting from 3 instead of 1 tells "left alone" apart from "set to 1", which the last row
  // above cannot do.
  mInterface->SetBackfaceCulling(false, true);
  mInterface->SetBackfaceCulling(true, true);
  EXPECT_EQ(RS(22), 3u) << "both culled leaves the mode alone";

  struct AlphaRow {
    int func, ref;
    unsigned long enable;
  };
  // Function 8 with reference 0 switches the test off, yet both values are still stored: state 25
  // reads 8 while state 15 reads 0.
  for (const AlphaRow& r : {AlphaRow{8, 0, 0}, AlphaRow{5, 128, 1}, AlphaRow{1, 7, 1}}) {
    mInterface->SetAlphaTest(Graphics3D::ECompareFunc(r.func), r.ref);
    EXPECT_EQ(RS(15), r.enable) << r.func;
    EXPECT_EQ(RS(25), unsigned(r.func));
    EXPECT_EQ(RS(24), unsigned(r.ref));
  }

  // Draw-mode blends: mode 0 alpha, any other additive; an override wins where set.
  struct BlendRow {
    unsigned long overrideSrc, overrideDest;
    int drawMode;
    unsigned long src, dest;
  };
  // 0xFFFF means no override, and source and destination are decided separately. In the fourth row
  // the source falls back to the 5 of mode 0 while the destination takes the override 9.
  const BlendRow kBlends[] = {{0xFFFF, 0xFFFF, 0, 5, 6}, {0xFFFF, 0xFFFF, 1, 5, 2}, {0xFFFF, 0xFFFF, 7, 5, 2},
                              {0xFFFF, 9, 0, 5, 9},      {3, 0xFFFF, 1, 3, 2},      {2, 2, 0, 2, 2}};
  for (const BlendRow& r : kBlends) {
    mInterface->SetBlend(Graphics3D::EBlendMode(r.overrideSrc), Graphics3D::EBlendMode(r.overrideDest));
    mInterface->SetupDrawMode(r.drawMode);
    EXPECT_EQ(RS(19), r.src) << r.overrideSrc << "/" << r.overrideDest << " mode " << r.drawMode;
    EXPECT_EQ(RS(20), r.dest) << r.overrideSrc << "/" << r.overrideDest << " mode " << r.drawMode;
  }

  struct TexGenRow {
    int stage, set, generation;
    unsigned long index, normalize;
  };
  // For generations 1 to 3 the expected index is the generation shifted up 16 bits plus the
  // coordinate set: generation 1 with set 1 gives 0x10000 + 1 = 0x10001. Generation 9 adds nothing
  // to the index, which stays at the plain set 2, though the normalise state reads 1.
  const TexGenRow kTexGen[] = {{1, 0, 2, 0x20000, 1}, {1, 1, 0, 1, 0}, {2, 1, 1, 0x10001, 1},
                               {3, 0, 3, 0x30000, 1}, {2, 2, 9, 2, 1}, {3, 3, 0, 3, 0}};
  for (const TexGenRow& r : kTexGen) {
    mInterface->SetTextureCoordSource(r.stage, r.set, Graphics3D::ETexCoordGen(r.generation));
    EXPECT_EQ(mCache->GetTextureStageState(r.stage, 11), r.index) << r.stage << "," << r.generation;
    EXPECT_EQ(RS(143), r.normalize) << r.stage << "," << r.generation;
  }

  mInterface->SetTextureLinearFilter(1, true);
  EXPECT_EQ(mCache->GetSamplerState(1, 5), 2u);
  EXPECT_EQ(mCache->GetSamplerState(1, 7), 2u);
  mInterface->SetTextureWrap(1, false);
  EXPECT_EQ(mCache->GetSamplerState(1, 2), 3u);
  mInterface->SetGlobalAmbient(Fayn::Color(1, 2, 3, 4));
  // The colour is given as red, green, blue, alpha but packed with alpha on top, so (1, 2, 3, 4)
  // becomes 0x04010203.
  EXPECT_EQ(RS(139), 0x04010203u);

  struct DepthRow {
    int func;
    bool write;
    unsigned long enable;
  };
  // Depth is switched off only for function 8 without writing. Function 8 with writing keeps it
  // on, because a device with depth switched off writes no depth either.
  for (const DepthRow& r : {DepthRow{8, false, 0}, DepthRow{8, true, 1}, DepthRow{4, false, 1}}) {
    mInterface->SetDepthState(Graphics3D::ECompareFunc(r.func), r.write);
    EXPECT_EQ(RS(7), r.enable);
    EXPECT_EQ(RS(14), r.write ? 1u : 0u);
    EXPECT_EQ(RS(23), unsigned(r.func));
  }
  Fayn::FaynMatrix4 aMatrix;
  aMatrix.LoadIdentity();
  aMatrix.m[3][0] = 5.0f;
  mInterface->SetTextureTransform(1, &aMatrix, 2);
  EXPECT_EQ(mCache->GetTextureStageState(1, 24), 2u);
  // A count of 0 clears the flags of the stage. The matrix of stage 1 sits in transform slot 17,
  // which is 16 plus the stage, and still reads 5 afterwards.
  mInterface->SetTextureTransform(1, &aMatrix, 0);
  EXPECT_EQ(mCache->GetTextureStageState(1, 24), 0u);
  Fayn::FaynMatrix4 aRead;
  mCache->GetTransform(17, &aRead);
  EXPECT_EQ(aRead.m[3][0], 5.0f) << "the texture transform itself stays";
  // A null matrix stands for the identity, so the diagonal reads 1.
  mInterface->SetWorldTransform(nullptr);
  mCache->GetTransform(256, &aRead);
  EXPECT_EQ(aRead.m[2][2], 1.0f);
}

TEST_F(D3DInterfaceTest, PreDrawOpensTheSceneOnce) {
  ASSERT_TRUE(mInterface->PreDraw());
  EXPECT_TRUE(mInterface->SceneBegun());
  // The scene starts from the context defaults: no culling, blending on, blits at depth 0.5.
  EXPECT_EQ(RS(22), 1u);
  EXPECT_EQ(RS(27), 1u);
  EXPECT_EQ(mCache->GetBltDepth(), 0.5f);
  // The value 3 differs from the scene's default of 1, so a second PreDraw that applied the
  // defaults again would show.
  mInterface->SetRenderState(22, 3);
  EXPECT_TRUE(mInterface->PreDraw());
  EXPECT_EQ(RS(22), 3u) << "a second PreDraw in the frame changes nothing";

  // The minimised check has to come before the answer for a scene already begun, or this call
  // would return true.
  mApp->mMinimized = true;
  EXPECT_FALSE(mInterface->PreDraw()) << "minimised, even inside a scene";
  mApp->mMinimized = false;

  // Ending the scene undoes the scene's changes back to where the scene started.
  EndFrame();
  EXPECT_FALSE(mInterface->SceneBegun());
  EXPECT_EQ(RS(22), 1u);
}

TEST_F(D3DInterfaceTest, AFailedSceneStartDrawsNothingAndNeverOverrunsTheBatch) {
  Veltrix::TestHooks::FailNext("BeginScene", D3DERR_DEVICELOST, 1000);
  EXPECT_FALSE(mInterface->PreDraw());
  EXPECT_FALSE(mInterface->SceneBegun());
  // Each fill may ask for a scene again. The 1000 failures armed above outlast these 300 fills and
  // the PreDraw before them, so no scene can start by using them up.
  for (int i = 0; i < 300; ++i)
    mInterface->WinFillRect(Fayn::TRect<int>(i % 60, 0, 2, 2), Fayn::Color::White, 0);
  EXPECT_EQ(mInterface->mBatchCount, 0);

  // Vertices handed straight to the batch outside a scene fill it up to its capacity and no further.
  Fayn::_D3DTLVERTEX aTriangles[3 * 250] = {};
  // The call hands over 250 triangles, or 750 vertices, with no scene to flush them into.
  mInterface->BufferedDrawPrimitive(4, 250, aTriangles, 32, 0x1C4);
  EXPECT_LE(mInterface->mBatchCount, mInterface->mBatchCapacity);
  // Each triangle is either in the batch or counted as dropped. If the batch held 300 vertices,
  // 100 triangles would be in it and 150 dropped.
  EXPECT_EQ(mInterface->mDroppedPrimitives, 250u - unsigned(mInterface->mBatchCount / 3));
  EXPECT_EQ(Veltrix::TestHooks::GetCounters().mDraws, 0u);

  // Once the device begins scenes again the next frame draws.
  Veltrix::TestHooks::ClearFailures();
  ASSERT_TRUE(mInterface->PreDraw());
  mInterface->WinFillRect(Fayn::TRect<int>(0, 0, 4, 4), Fayn::Color::White, 0);
  EndFrame();
  EXPECT_EQ(PixelAt(1, 1), 0xFFFFFFFFu);

  // The back buffer refused as target: flagged, nothing begun.
  Veltrix::TestHooks::FailNext("SetRenderTarget", D3DERR_INVALIDCALL, 1);
  EXPECT_FALSE(mInterface->PreDraw());
  EXPECT_TRUE(Fayn::gD3DInterfacePreDrawError);
  // Only one failure was armed, so this attempt succeeds, and a successful start must also clear
  // the error flag.
  EXPECT_TRUE(mInterface->PreDraw());
  EXPECT_FALSE(Fayn::gD3DInterfacePreDrawError);
}

TEST_F(D3DInterfaceTest, AResetFollowedByAFrameDrawsItCorrectly) {
  ASSERT_TRUE(mInterface->PreDraw());
  // Draw mode 1 is additive, so this frame leaves a blend other than the one the second frame
  // needs.
  mInterface->WinFillRect(Fayn::TRect<int>(0, 0, 8, 8), Fayn::Color(0, 255, 0), 1);
  EndFrame();
  // The device lost its states; the cache believes the defaults.
  mDevice->SetRenderState(D3DRS_ALPHABLENDENABLE, 0);
  // These calls go straight to the device, so the cache does not see them. If it skipped the next
  // frame's blend states as already set, the fill would be drawn opaque.
  mDevice->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_ONE);
  mDevice->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_ZERO);
  mCache->Reset();
  // The background is blue 0x80, or 128, so that a blended fill leaves a measurable part of it.
  mDevice->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000080, 1.0f, 0);

  ASSERT_TRUE(mInterface->PreDraw());
  mInterface->WinFillRect(Fayn::TRect<int>(0, 0, 8, 8), Fayn::Color(255, 0, 0, 128), 0);
  EndFrame();
  const uint32_t aPixel = PixelAt(2, 2);
  // Half red over blue: blending is on again.
  EXPECT_NEAR(int((aPixel >> 16) & 0xFF), 128, 2);
  // Alpha 128 / 255 is about 0.502: red becomes 255 * 0.502 = 128 and blue 128 * 0.498 = 64.
  // Without blending they would be 255 and 0.
  EXPECT_NEAR(int(aPixel & 0xFF), 64, 2);
}

TEST_F(D3DInterfaceTest, ContextsAndTheirParents) {
  Fayn::DDImage aTarget(mDisplay.get());
  aTarget.Create(16, 16);
  aTarget.AddImageFlags(0x10);
  Fayn::DDImage aPlain(mDisplay.get());
  aPlain.Create(16, 16);
  Fayn::MemoryImage aMemoryTarget;
  aMemoryTarget.AddImageFlags(0x10);
  // Flag 0x10 marks an image as a render target. The first image lacks it; the second has it but
  // is a plain memory image, so neither can back a context.
  EXPECT_FALSE(mInterface->CreateContext(&aPlain, Fayn::HRenderContext()).IsValid());
  EXPECT_FALSE(mInterface->CreateContext(&aMemoryTarget, Fayn::HRenderContext()).IsValid());
  // A 3D render target cannot be locked for direct drawing.
  EXPECT_FALSE(aTarget.LockSurface());
  EXPECT_FALSE(aTarget.UnlockSurface());
  // The same image is refused while the display is not in 3D, which shows that the refusal does
  // not depend on the image alone.
  mDisplay->mIs3D = false;
  EXPECT_FALSE(mInterface->CreateContext(&aTarget, Fayn::HRenderContext()).IsValid());
  mDisplay->mIs3D = true;

  const Fayn::HRenderContext aParent = mInterface->CreateContext(&aTarget, Fayn::HRenderContext());
  ASSERT_TRUE(aParent.IsValid());
  mInterface->SetCurrentContext(aParent);
  // The change is made before the child exists, because the child takes over the parent's changes
  // when it is created.
  mInterface->SetRenderState(22, 2);
  const Fayn::HRenderContext aChild = mInterface->CreateContext(&aTarget, aParent);
  auto* aParentRecord = static_cast<Fayn::D3DContext*>(aParent.GetPointer());
  auto* aChildRecord = static_cast<Fayn::D3DContext*>(aChild.GetPointer());
  EXPECT_EQ(aChildRecord->mParent, aParentRecord);
  EXPECT_TRUE(aChildRecord->mDefaultsApplied);
  mInterface->SetCurrentContext(aChild);
  EXPECT_EQ(RS(22), 2u) << "the child inherits the parent's changes";

  // Deleting the current child makes its parent current.
  mInterface->DeleteContext(aChild);
  EXPECT_EQ(mInterface->GetCurrentContext(), aParent);
  EXPECT_TRUE(aParentRecord->mChildren.empty());

  // Deleting a parent leaves its child valid, without a parent.
  const Fayn::HRenderContext aSecond = mInterface->CreateContext(&aTarget, aParent);
  // The parent is current at this point, having become so when its child was deleted. It has no
  // parent of its own, so no context is current afterwards.
  mInterface->DeleteContext(aParent);
  EXPECT_FALSE(mInterface->GetCurrentContext().IsValid());
  // The child's link must be cleared, or it would point at a deleted record.
  EXPECT_EQ(static_cast<Fayn::D3DContext*>(aSecond.GetPointer())->mParent, nullptr);
  mInterface->SetCurrentContext(aSecond);
  mInterface->DeleteContext(aSecond);
  EXPECT_FALSE(mInterface->GetCurrentContext().IsValid());
  // With no context current, the cache falls back to its own default context.
  EXPECT_EQ(mCache->GetContext(), &mCache->mDefaultContext);
}

TEST_F(D3DInterfaceTest, RenderModesAsPixels) {
  struct Row {
    int mode;
    uint32_t inside;  // a filled pixel
    uint32_t edge;    // a pixel on the rectangle's outline only
  };
  // Overdraw: the texture factor 0x10FFFFFF blended over black; wireframe: 0x40FFFFFF on the edges only.
  const Row kRows[] = {{1, 0xFF101010, 0xFF101010}, {4, kBlack, 0xFF404040}};
  for (const Row& r : kRows) {
    mDisplay->mRenderModeIndex = r.mode;
    // Each row starts from black; otherwise the second would be drawn over the first row's pixels.
    mDevice->Clear(0, nullptr, D3DCLEAR_TARGET, kBlack, 1.0f, 0);
    ASSERT_TRUE(mInterface->PreDraw());
    mInterface->WinFillRect(Fayn::TRect<int>(10, 10, 20, 20), Fayn::Color(255, 0, 0), 0);
    EndFrame();
    const uint32_t aInside = PixelAt(20, 20);
    const uint32_t aOutside = PixelAt(40, 40);
    // Only the blue byte is compared. The fill colour is pure red, so the 0x10 in overdraw mode
    // comes from the texture factor: 255 * 16 / 255 = 16.
    EXPECT_NEAR(int(aInside & 0xFF), int(r.inside & 0xFF), 2) << r.mode << std::hex << " " << aInside;
    EXPECT_EQ(aOutside, kBlack) << r.mode;
    if (r.mode == 4) {
      // A solid fill would cover 20 * 20 = 400 pixels. Four edges and a diagonal cover about 100,
      // which stays below the limit of 200.
      EXPECT_GT(CountPixels(kBlack), int(kWidth * kHeight) - 200) << "only lines drawn";
    }
  }
  mDisplay->mRenderModeIndex = 0;
}

TEST_F(D3DInterfaceTest, CleanupReleasesEverythingAndResets) {
  ASSERT_TRUE(mInterface->PreDraw());
  mInterface->WinFillRect(Fayn::TRect<int>(0, 0, 4, 4), Fayn::Color::White, 0);
  // Taking a number out and moving the frame number on makes the resets below visible.
  mInterface->mFreePaletteNumbers.pop_back();
  mInterface->mFrameNumber = 9;
  mInterface->Cleanup();
  EXPECT_EQ(mInterface->mStateManager, nullptr);
  EXPECT_EQ(mInterface->mBackBufferSurface, nullptr);
  EXPECT_FALSE(mInterface->SceneBegun());
  EXPECT_EQ(mInterface->mDrawPrimitiveCalls, 0u);
  EXPECT_EQ(mInterface->mFrameNumber, 1u);
  ASSERT_EQ(mInterface->mFreePaletteNumbers.size(), 65536u);
  // Numbers are taken from the back, so the refilled list runs downwards from 65535 and hands out
  // 0 first.
  EXPECT_EQ(mInterface->mFreePaletteNumbers.back(), 0);
  EXPECT_EQ(mInterface->mFreePaletteNumbers.front(), 65535);
  // Drawing after a clean-up draws nothing and does not crash.
  EXPECT_FALSE(mInterface->PreDraw());
  mInterface->WinFillRect(Fayn::TRect<int>(0, 0, 4, 4), Fayn::Color::White, 0);
  // The second clean-up runs with the state manager and back buffer already gone and has to cope
  // with that.
  mInterface->Cleanup();
}

TEST(D3DInterfaceStatics, MatrixProductAndReferenceTracking) {
  Fayn::FaynMatrix4 a(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16);
  Fayn::FaynMatrix4 b;
  b.LoadIdentity();
  b.m[0][3] = 1.0f;
  Fayn::FaynMatrix4 aResult;
  EXPECT_EQ(Fayn::FaynMatrixMultiply_Static(&aResult, &a, &b), &aResult);
  // Row 1 of a times column 3 of b is 5 * 1 + 8 * 1 = 13. The opposite order would give 8, so this
  // entry pins down the order of the factors.
  EXPECT_EQ(aResult.m[1][3], 5.0f + 8.0f);
  EXPECT_EQ(aResult.m[2][2], 11.0f);

  int aObject = 0;
  Fayn::D3DInterface::D3DAddRef(&aObject, "a.cpp", 1);
  Fayn::D3DInterface::D3DAddRef(&aObject, "b.cpp", 2);
  // A release drops the newest entry, so "b.cpp" goes and "a.cpp" stays, whatever file name the
  // release itself passes.
  Fayn::D3DInterface::D3DDelRef(&aObject, "x", 0);
  ASSERT_EQ(Fayn::D3DInterface::sPtrData[&aObject].mFiles, std::vector<std::string>{"a.cpp"});
  Fayn::D3DInterface::D3DDelRef(&aObject, "x", 0);
  EXPECT_TRUE(Fayn::D3DInterface::sPtrData.empty());
  // The pointer is no longer tracked here, and releasing it must be harmless.
  Fayn::D3DInterface::D3DDelRef(&aObject, "x", 0);
  Fayn::D3DInterface::D3DAddRef(&aObject, "a.cpp", 1);
  // Printing the remaining references also empties the table, which is static and would otherwise
  // carry this address into later tests.
  Fayn::D3DInterface::PrintRemainingRefs();
  EXPECT_TRUE(Fayn::D3DInterface::sPtrData.empty());
}

// Validation and shader creation reach the device unchanged: the stage table validates in one pass, our
// shader text compiles, assembly text and vertex shaders are refused.
TEST_F(D3DInterfaceTest, ValidationAndShadersGoToTheDevice) {
  // Starting at 7 proves that the 1 below was written by the call.
  unsigned long aPasses = 7;
  EXPECT_EQ(mInterface->InternalValidateDevice(&aPasses), D3D_OK);
  EXPECT_EQ(aPasses, 1u);

  const char kShader[] = "vec4 PixelMain() { return v0; }";
  IUnknown* aShader = nullptr;
  ASSERT_EQ(mInterface->InternalCreatePixelShader(reinterpret_cast<const unsigned long*>(kShader), &aShader),
            D3D_OK);
  ASSERT_NE(aShader, nullptr);
  aShader->Release();

  const char kAssembly[] = "ps_2_0\nmov oC0, v0\n";
  // A non-null pointer that is never followed: the refused call has to overwrite it with null, so
  // a caller cannot release a stale shader.
  aShader = reinterpret_cast<IUnknown*>(&aPasses);
  EXPECT_EQ(
      mInterface->InternalCreatePixelShader(reinterpret_cast<const unsigned long*>(kAssembly), &aShader),
      D3DERR_INVALIDCALL);
  EXPECT_EQ(aShader, nullptr);
  EXPECT_NE(mInterface->InternalCreateVertexShader(reinterpret_cast<const unsigned long*>(kShader), &aShader),
            D3D_OK);
  EXPECT_EQ(aShader, nullptr);
}

}  // namespace
