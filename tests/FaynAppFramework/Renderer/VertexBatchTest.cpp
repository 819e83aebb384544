/*
 * Small numbered vertex lists go through the device's triangle batch, and the tests read back what
 * was queued, what was drawn and when. BufferedDrawPrimitive turns strips and fans into separate
 * triangles in mBatch, and a full batch, a real state change or the end of the frame sends them
 * on. Inside a scene the draw counters show the flushes; outside one the queued vertices can be
 * inspected. The remaining tests cover the dynamic vertex buffer's write position, vertex
 * interpolation and the transform stack.
 */
#include "FaynAppFramework/Renderer/D3DDynamicVertexBuffer.h"
#include "FaynAppFramework/Renderer/D3DVertexList.h"
#include "Support/HeadlessRenderer.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

using Fayn::_D3DTLVERTEX;

// Stores each vertex's index in x, so the order in the batch can be read back as plain numbers.
// The eight 4-byte fields make up the stride of 32 passed to the draw calls.
std::vector<_D3DTLVERTEX> Numbered(int theCount) {
  std::vector<_D3DTLVERTEX> aVertices(theCount);
  for (int i = 0; i < theCount; ++i) aVertices[i] = {float(i), 0, 0, 1, 0xFF000000u, 0, 0, 0};
  return aVertices;
}

// The batch is only drawn inside a scene: without PreDraw these tests see what enters it.
class VertexBatchTest : public Support::HeadlessRendererTest {
 protected:
  // mBatchCount counts vertices, not triangles, so three entries belong to each triangle.
  std::vector<int> BatchOrder() {
    std::vector<int> aOrder;
    for (int i = 0; i < mInterface->mBatchCount; ++i) aOrder.push_back(int(mInterface->mBatch[i].x));
    return aOrder;
  }
};

TEST_F(VertexBatchTest, StripsAndFansEnterAsTriangles) {
  const auto aFive = Numbered(5);
  mInterface->BufferedDrawPrimitive(5, 3, aFive.data(), 32, 0x1C4);
  // Triangle i of a strip takes vertices i, i + 1 and i + 2 in that order. Odd triangles are not
  // swapped, so their winding alternates as it does in the strip itself.
  EXPECT_EQ(BatchOrder(), (std::vector<int>{0, 1, 2, 1, 2, 3, 2, 3, 4}));
  // Empties the batch by hand. The dropped triangles are neither drawn nor counted, which the
  // totals below rely on.
  mInterface->mBatchCount = 0;
  mInterface->BufferedDrawPrimitive(6, 3, aFive.data(), 32, 0x1C4);
  // Each triangle of a fan starts at vertex 0 and adds the next two, here 0, i + 1 and i + 2.
  EXPECT_EQ(BatchOrder(), (std::vector<int>{0, 1, 2, 0, 2, 3, 0, 3, 4}));
  mInterface->mBatchCount = 0;

  // 200 strip triangles fill the batch exactly; 201 are drawn on their own.
  const auto aLong = Numbered(203);
  // A strip of n triangles uses n + 2 vertices, hence the 203 made for 201. 200 triangles expand
  // to 600 batch vertices; reaching the limit does not flush by itself.
  mInterface->BufferedDrawPrimitive(5, 200, aLong.data(), 32, 0x1C4);
  EXPECT_EQ(mInterface->mBatchCount, 600);
  EXPECT_EQ(mInterface->mDrawPrimitiveCalls, 0u);
  mInterface->mBatchCount = 0;
  mInterface->BufferedDrawPrimitive(5, 201, aLong.data(), 32, 0x1C4);
  EXPECT_EQ(mInterface->mBatchCount, 0);
  EXPECT_EQ(mInterface->mDrawPrimitiveCalls, 1u);
  EXPECT_EQ(mInterface->mTotalPrimitives, 201u);

  // Other strides, formats and types are never batched.
  struct Row {
    int type, stride;
    unsigned long format;
  };
  // Each row differs from a batchable call in one respect: the type, the stride or the format.
  for (const Row& r : {Row{3, 32, 0x1C4}, Row{4, 40, 0x1C4}, Row{4, 32, 0x2C4}}) {
    const unsigned aCalls = mInterface->mDrawPrimitiveCalls;
    mInterface->BufferedDrawPrimitive(r.type, 1, aLong.data(), r.stride, r.format);
    EXPECT_EQ(mInterface->mBatchCount, 0) << r.type;
    EXPECT_EQ(mInterface->mDrawPrimitiveCalls, aCalls + 1) << r.type;
  }
}

TEST_F(VertexBatchTest, ListsFlushAsOftenAsNeededInsideAScene) {
  ASSERT_TRUE(mInterface->PreDraw());
  const auto aMany = Numbered(3 * 450);
  // The 1350 vertices exceed the batch more than twice. Two full loads of 600 are drawn and the
  // remaining 150 stay until EndFrame.
  mInterface->BufferedDrawPrimitive(4, 450, aMany.data(), 32, 0x1C4);
  // 200 and 200 drawn as the batch filled, 50 waiting.
  EXPECT_EQ(mInterface->mDrawPrimitiveCalls, 2u);
  EXPECT_EQ(mInterface->mBatchCount, 150);
  EndFrame();
  EXPECT_EQ(mInterface->mTotalPrimitives, 450u);
  EXPECT_EQ(mInterface->mBatchCount, 0);
}

// Serves twice: its value is the filter's answer, and its address is the context that must reach
// the filter unchanged.
bool gVeto = false;
int gFilterCalls = 0;
// Returning true lets the primitive through. It is given the caller's own type, count and
// vertices, so it runs before anything is added to the batch.
bool Filter(void* theContext, int theType, uint32_t theCount, const Fayn::FaynVertex2D* theVertices,
            int theStride) {
  ++gFilterCalls;
  EXPECT_EQ(theContext, &gVeto);
  EXPECT_EQ(theType, 4);
  EXPECT_EQ(theCount, 1u);
  EXPECT_EQ(theStride, 32);
  EXPECT_EQ(theVertices[2].x, 2.0f);
  return !gVeto;
}

// A state set to the value it has leaves the batch alone; a real change draws what was batched first.
TEST_F(VertexBatchTest, OnlyARealStateChangeFlushes) {
  ASSERT_TRUE(mInterface->PreDraw());
  const auto aThree = Numbered(3);
  // Only its address is used, as a texture pointer that differs from null.
  int aTexture = 0;
  struct Case {
    const char* mName;
    std::function<void(Fayn::D3DInterface&, unsigned long)> mSet;
    unsigned long mValue;  // the value it holds; the change sets mValue + 1
  };
  const Case kCases[] = {
      {"render state", [](auto& d, unsigned long v) { d.SetRenderState(D3DRS_ALPHAREF, v); }, 0},
      {"alpha test",
       [](auto& d, unsigned long v) { d.SetAlphaTest(Fayn::Graphics3D::ECompareFunc(v ? 5 : 8), 0); }, 0},
      {"sampler state", [](auto& d, unsigned long v) { d.SetSamplerState(0, 1, v); }, 3},
      {"stage state", [](auto& d, unsigned long v) { d.SetTextureStageState(0, 11, v); }, 0},
      {"texture", [&](auto& d, unsigned long v) { d.SetTextureDirect(0, v ? &aTexture : nullptr); }, 0},
      {"draw mode", [](auto& d, unsigned long v) { d.SetupDrawMode(int(v)); }, 0},
  };
  for (const Case& c : kCases) {
    // Sets the starting value before anything is batched, so a possible change here cannot disturb
    // the count taken below.
    c.mSet(*mInterface, c.mValue);
    mInterface->BufferedDrawPrimitive(4, 1, aThree.data(), 32, 0x1C4);
    const unsigned aCalls = mInterface->mDrawPrimitiveCalls;
    // Repeats the value already held; the three vertices must stay queued and no draw may happen.
    for (int i = 0; i < 3; ++i) c.mSet(*mInterface, c.mValue);
    EXPECT_EQ(mInterface->mBatchCount, 3) << c.mName;
    EXPECT_EQ(mInterface->mDrawPrimitiveCalls, aCalls) << c.mName;
    // The batched triangle belongs to the old state, so it has to be drawn before the new value
    // takes effect; that is the one extra call.
    c.mSet(*mInterface, c.mValue + 1);
    EXPECT_EQ(mInterface->mBatchCount, 0) << c.mName;
    EXPECT_EQ(mInterface->mDrawPrimitiveCalls, aCalls + 1) << c.mName;
    c.mSet(*mInterface, c.mValue);
    mInterface->FlushBufferedTriangles();
  }
  EndFrame();
}

TEST_F(VertexBatchTest, AVetoingFilterLeavesTheBatch) {
  const auto aThree = Numbered(3);
  mInterface->BufferedDrawPrimitive(4, 1, aThree.data(), 32, 0x1C4);
  // Installed after the first triangle was queued, so two filter calls are expected for three
  // draws.
  mInterface->SetDrawPrimFilter(Filter, &gVeto);
  gVeto = true;
  mInterface->BufferedDrawPrimitive(4, 1, aThree.data(), 32, 0x1C4);
  // The vetoed triangle is dropped, but the one already waiting is neither drawn nor removed.
  EXPECT_EQ(mInterface->mBatchCount, 3);
  gVeto = false;
  mInterface->BufferedDrawPrimitive(4, 1, aThree.data(), 32, 0x1C4);
  EXPECT_EQ(mInterface->mBatchCount, 6);
  EXPECT_EQ(gFilterCalls, 2);
  mInterface->SetDrawPrimFilter(nullptr, nullptr);
}

TEST_F(VertexBatchTest, DynamicBufferDiscardsWhenFull) {
  Fayn::D3DDynamicVertexBuffer aBuffer(1024);
  ASSERT_TRUE(aBuffer.InitBuffer(mInterface.get()));
  const auto aVertices = Numbered(1024);
  EXPECT_EQ(aBuffer.Write(mInterface.get(), 1020, aVertices.data()), 0);
  // 1020 + 10 exceeds 1024, so writing starts again at vertex 0. Write returns the index of the
  // first vertex written, which is why the next call gives 10 and moves the position to 14.
  EXPECT_EQ(aBuffer.Write(mInterface.get(), 10, aVertices.data()), 0);
  EXPECT_EQ(aBuffer.mWritePosition, 10u);
  EXPECT_EQ(aBuffer.Write(mInterface.get(), 4, aVertices.data()), 10);
  // More than the buffer holds, or a failed lock: nothing written, nothing moved.
  EXPECT_EQ(aBuffer.Write(mInterface.get(), 1025, aVertices.data()), -1);
  Veltrix::TestHooks::FailNext("Lock", D3DERR_INVALIDCALL, 1);
  EXPECT_EQ(aBuffer.Write(mInterface.get(), 4, aVertices.data()), -1);
  EXPECT_EQ(aBuffer.mWritePosition, 14u);
  EXPECT_EQ(Fayn::D3DInterface::sErrorString, "D3DDynamicVertexBuffer::Write Lock: D3DERR_INVALIDCALL");

  Fayn::D3DDynamicVertexBuffer aNone(0);
  EXPECT_TRUE(aNone.InitBuffer(mInterface.get()));
  Veltrix::TestHooks::FailNext("CreateVertexBuffer", D3DERR_OUTOFVIDEOMEMORY, 1);
  // A failed second InitBuffer leaves mBuffer null; the buffer from the first one is not kept.
  EXPECT_FALSE(aBuffer.InitBuffer(mInterface.get()));
  EXPECT_EQ(aBuffer.mBuffer, nullptr);
}

TEST(VertexBatchMath, InterpolateTruncatesAndTransformsConcatenate) {
  const _D3DTLVERTEX a{0, 0, 0.25f, 1, 0xFF000000u, 7, 0, 0};
  const _D3DTLVERTEX b{10, 20, 0.75f, 2, 0x80FF00FFu, 9, 1, 2};
  // Position, texture coordinates and diffuse colour are blended; z, rhw and specular are taken
  // from the first vertex, so rhw stays 1 and not 1.5.
  const _D3DTLVERTEX aMid = Fayn::Interpolate(a, b, 0.5f);
  EXPECT_EQ(aMid.x, 5.0f);
  EXPECT_EQ(aMid.y, 10.0f);
  EXPECT_EQ(aMid.u, 0.5f);
  EXPECT_EQ(aMid.v, 1.0f);
  EXPECT_EQ(aMid.z, 0.25f);
  EXPECT_EQ(aMid.rhw, 1.0f);
  EXPECT_EQ(aMid.specular, 7u);
  // 127.5 and 191.5 truncate, never round.
  EXPECT_EQ(aMid.diffuse, 0xBF7F007Fu);
  _D3DTLVERTEX aSame = b;
  aSame.diffuse = a.diffuse;
  // Equal colours must come out exact. With truncation, a weighted sum such as 255 * 0.7 + 255 *
  // 0.3 could fall just short of 255 and lose a step.
  EXPECT_EQ(Fayn::Interpolate(a, aSame, 0.3f).diffuse, 0xFF000000u);

  EXPECT_EQ(Fayn::GetCoord(b, 4), 2.0f);
  // An index past the last coordinate gives 0.
  EXPECT_EQ(Fayn::GetCoord(b, 5), 0.0f);
}

TEST_F(VertexBatchTest, PushTransformMapsByTheNewMatrixFirst) {
  Fayn::FaynMatrix3 aTranslate;
  aTranslate.LoadIdentity();
  aTranslate.m[0][2] = 10.0f;
  Fayn::FaynMatrix3 aScale;
  aScale.LoadIdentity();
  aScale.m[0][0] = aScale.m[1][1] = 2.0f;
  // Removes what the stack starts with, so that the three pushes below are matched by the three
  // pops and leave it empty.
  mInterface->PopTransform();
  mInterface->PushTransform(aTranslate, true);
  mInterface->PushTransform(aScale, true);
  // The point is doubled to (2, 2) and then moved to (12, 2). In the other order x would be 22.
  const Fayn::FaynVector2 aPoint = mInterface->mTransformStack.back() * Fayn::FaynVector2(1, 1);
  EXPECT_EQ(aPoint.x, 12.0f);
  EXPECT_EQ(aPoint.y, 2.0f);
  mInterface->PushTransform(aScale, false);
  // With false the matrix is pushed without being combined, so the translation beneath has no
  // effect.
  EXPECT_EQ((mInterface->mTransformStack.back() * Fayn::FaynVector2(1, 1)).x, 2.0f);
  mInterface->PopTransform();
  mInterface->PopTransform();
  mInterface->PopTransform();
  EXPECT_TRUE(mInterface->mTransformStack.empty());
}

}  // namespace
