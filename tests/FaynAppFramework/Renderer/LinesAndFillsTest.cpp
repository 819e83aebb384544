/*
 * Draws rectangles, lines, polygons and coverage spans through the interface on a headless
 * renderer, then checks the vertices and counts waiting in the batch and the pixels read back.
 * Fills gather in the batch until a change of state, a direct draw or EndFrame sends them out, so
 * checks on mBatch come before EndFrame and checks on pixels after it. PaintedBounds takes black
 * as empty, which is why a second picture in one test starts with ClearBlack. The clipper is also
 * tried alone, on plain vertex lists.
 */
#include "FaynAppFramework/Renderer/D3DVertexList.h"
#include "Support/HeadlessRenderer.h"
#include "Support/TestNumbers.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

namespace {

using Fayn::_D3DTLVERTEX;

using TestSupport::kBlack;

class LinesAndFillsTest : public Support::HeadlessRendererTest {
 protected:
  // The smallest rectangle holding every pixel that is not black.
  Fayn::TRect<int> PaintedBounds() {
    const std::vector<uint32_t> aPixels = Pixels();
    // The minima start above any coordinate of the target and the maxima below zero, so the first
    // painted pixel sets all four. If aMaxX is still -1, nothing was painted.
    int aMinX = 1 << 20, aMinY = 1 << 20, aMaxX = -1, aMaxY = -1;
    for (int y = 0; y < int(kHeight); ++y)
      for (int x = 0; x < int(kWidth); ++x)
        if (aPixels[size_t(y) * kWidth + x] != kBlack) {
          aMinX = std::min(aMinX, x);
          aMinY = std::min(aMinY, y);
          aMaxX = std::max(aMaxX, x);
          aMaxY = std::max(aMaxY, y);
        }
    if (aMaxX < 0) return Fayn::TRect<int>();
    return Fayn::TRect<int>(aMinX, aMinY, aMaxX - aMinX + 1, aMaxY - aMinY + 1);
  }
  void ClearBlack() { mDevice->Clear(0, nullptr, D3DCLEAR_TARGET, kBlack, 1.0f, 0); }
};

TEST_F(LinesAndFillsTest, WinFillRectCoversExactPixels) {
  ASSERT_TRUE(mInterface->PreDraw());
  mInterface->WinFillRect(Fayn::TRect<int>(10, 10, 20, 5), Fayn::Color(255, 0, 0), 0);
  // Corners move by -0.5 to line up with the pixel grid: left 10 - 0.5 = 9.5, bottom 10 + 5 - 0.5
  // = 14.5. A quad is two triangles, six vertices, with the lower right corner at index 5.
  EXPECT_FLOAT_EQ(mInterface->mBatch[0].x, 9.5f);
  EXPECT_FLOAT_EQ(mInterface->mBatch[5].y, 14.5f);
  EndFrame();
  EXPECT_EQ(PaintedBounds(), Fayn::TRect<int>(10, 10, 20, 5));
  EXPECT_EQ(PixelAt(10, 10), 0xFFFF0000u);

  // Under a transform the quad moves half a pixel further up and left.
  ClearBlack();
  Fayn::FaynMatrix3 aIdentity;
  aIdentity.LoadIdentity();
  // Even an identity transform on the stack selects the transformed path, so the pixels move
  // although the matrix changes nothing.
  mInterface->PushTransform(aIdentity, false);
  ASSERT_TRUE(mInterface->PreDraw());
  mInterface->WinFillRect(Fayn::TRect<int>(10, 10, 20, 5), Fayn::Color(255, 0, 0), 0);
  EXPECT_FLOAT_EQ(mInterface->mBatch[0].x, 9.0f);
  EXPECT_FLOAT_EQ(mInterface->mBatch[5].x, 29.0f);
  EndFrame();
  mInterface->PopTransform();
  EXPECT_EQ(PaintedBounds(), Fayn::TRect<int>(9, 9, 20, 5));
}

TEST_F(LinesAndFillsTest, AFrameOfFillsLinesAndPolygonsDrawsOncePerRunOfEqualState) {
  ASSERT_TRUE(mInterface->PreDraw());
  mInterface->WinFillRect(Fayn::TRect<int>(0, 0, 8, 8), Fayn::Color(255, 0, 0), 0);
  mInterface->WinFillRect(Fayn::TRect<int>(8, 0, 8, 8), Fayn::Color(0, 255, 0), 0);
  const Fayn::TPoint<int> kTriangle[3] = {{0, 0}, {8, 0}, {0, 8}};
  // Colour is stored per vertex and does not break a run, so this triangle, offset by (20, 20),
  // waits in one batch with the two fills.
  mInterface->FillPoly(kTriangle, 3, nullptr, Fayn::Color(0, 0, 255), 0, 20, 20);
  EXPECT_EQ(Veltrix::TestHooks::GetCounters().mDraws, 0u) << "one run, still batched";
  // Additive: a new blend, so the run above is drawn first.
  mInterface->WinFillRect(Fayn::TRect<int>(40, 0, 8, 8), Fayn::Color(0, 0, 128), 1);
  EXPECT_EQ(Veltrix::TestHooks::GetCounters().mDraws, 1u);
  // Joins the additive run before it. The line then costs two draws, the pending run and itself: 1
  // + 2 = 3.
  mInterface->WinFillRect(Fayn::TRect<int>(40, 0, 8, 8), Fayn::Color(0, 0, 100), 1);
  // A line is drawn on its own, after the pending run.
  mInterface->DrawLine(0.5, 30.5, 30.5, 30.5, Fayn::Color::White, 0, false);
  EXPECT_EQ(Veltrix::TestHooks::GetCounters().mDraws, 3u);
  EndFrame();
  EXPECT_EQ(Veltrix::TestHooks::GetCounters().mDraws, 3u);

  EXPECT_EQ(PixelAt(3, 3), 0xFFFF0000u);
  EXPECT_EQ(PixelAt(12, 3), 0xFF00FF00u);
  EXPECT_EQ(PixelAt(21, 21), 0xFF0000FFu);
  EXPECT_EQ(PixelAt(27, 27), kBlack) << "beyond the triangle's hypotenuse";
  EXPECT_EQ(PixelAt(44, 4), 0xFF0000E4u) << "128 + 100 added";
  EXPECT_EQ(PixelAt(10, 30), 0xFFFFFFFFu);
  EXPECT_EQ(PixelAt(10, 31), kBlack);
}

TEST_F(LinesAndFillsTest, ClipperCutsAtTheBounds) {
  // A triangle crossing the left edge at x = 10 becomes a quadrilateral with interpolated u, v, colour.
  Fayn::D3DVertexList aIn, aOut;
  aIn.push_back({0, 0, 0.5f, 1, 0xFF000000u, 0, 0, 0});
  aIn.push_back({20, 0, 0.5f, 1, 0xFF0000FFu, 0, 1, 0});
  aIn.push_back({20, 20, 0.5f, 1, 0xFF0000FFu, 0, 1, 1});
  // The comparison says when a point is outside: std::less drops x < 10. The 0 passed to
  // ClipPoints selects x.
  Fayn::PointClipper<std::less<float>> aLeft;
  aLeft.ClipPoints(0, 10.0f, aIn, aOut);
  // An edge emits its crossing first, then its end point if that is inside. This gives (10, 10),
  // (10, 0), (20, 0), (20, 20).
  ASSERT_EQ(aOut.size(), 4);
  // Edges visited from the closing one: (2, 0) leaves, (0, 1) enters, (1, 2) stays inside.
  EXPECT_FLOAT_EQ(aOut[0].x, 10.0f);
  EXPECT_FLOAT_EQ(aOut[0].y, 10.0f);
  EXPECT_FLOAT_EQ(aOut[0].u, 0.5f);
  EXPECT_FLOAT_EQ(aOut[0].v, 0.5f);
  EXPECT_EQ(aOut[1].x, 10.0f);
  EXPECT_EQ(aOut[1].diffuse, 0xFF00007Fu);
  EXPECT_EQ(aOut[2].x, 20.0f);
  EXPECT_EQ(aOut[3].y, 20.0f);

  // On the right bound is outside, on the left bound inside.
  struct Row {
    float x;
    bool leftKeeps, rightKeeps;
  };
  // Both points share one x, so no edge crosses the bound and they survive or go together. At x =
  // 30, 30 >= 30 holds and the right clipper drops them; at x = 10, 10 < 10 is false and the left
  // one keeps them.
  for (const Row& r : {Row{10.0f, true, true}, Row{30.0f, true, false}, Row{9.99f, false, true}}) {
    Fayn::D3DVertexList aPoint, aLeftOut, aRightOut;
    aPoint.push_back({r.x, 0, 0, 1, 0, 0, 0, 0});
    aPoint.push_back({r.x, 5, 0, 1, 0, 0, 0, 0});
    aLeft.ClipPoints(0, 10.0f, aPoint, aLeftOut);
    Fayn::PointClipper<std::greater_equal<float>>().ClipPoints(0, 30.0f, aPoint, aRightOut);
    EXPECT_EQ(aLeftOut.size() == 2, r.leftKeeps) << r.x;
    EXPECT_EQ(aRightOut.size() == 2, r.rightKeeps) << r.x;
  }

  // Through the interface: wholly outside draws nothing; a clipped polygon goes to the batch as a fan.
  const Fayn::TRect<int> kClip(10, 0, 20, 40);
  Fayn::D3DVertexList aOutside;
  aOutside.push_back({0, 0, 0, 1, 0, 0, 0, 0});
  aOutside.push_back({5, 0, 0, 1, 0, 0, 0, 0});
  aOutside.push_back({5, 5, 0, 1, 0, 0, 0, 0});
  mInterface->DrawPolyClipped(&kClip, aOutside);
  EXPECT_EQ(mInterface->mBatchCount, 0);
  mInterface->DrawPolyClipped(&kClip, aIn);
  // Just the left bound cuts this triangle, giving four points; a fan of 4 - 2 = 2 triangles takes
  // 6 vertices.
  EXPECT_EQ(mInterface->mBatchCount, 6);
}

TEST_F(LinesAndFillsTest, FillPolyCountsAndClipping) {
  ASSERT_TRUE(mInterface->PreDraw());
  const Fayn::TPoint<int> kSquare[4] = {{0, 0}, {40, 0}, {40, 40}, {0, 40}};
  mInterface->FillPoly(kSquare, 2, nullptr, Fayn::Color::White, 0, 0, 0);
  EXPECT_EQ(mInterface->mBatchCount, 0);
  mInterface->FillPoly(kSquare, 3, nullptr, Fayn::Color::White, 0, 0, 0);
  EXPECT_EQ(mInterface->mBatchCount, 3);
  // Covers columns 5 to 14 and rows 6 to 17, so (14, 17) is its last pixel and column 15 is
  // already outside.
  const Fayn::TRect<int> kClip(5, 6, 10, 12);
  mInterface->FillPoly(kSquare, 4, &kClip, Fayn::Color(0, 255, 0), 0, 0, 0);
  EndFrame();
  EXPECT_EQ(PixelAt(5, 6), 0xFF00FF00u);
  EXPECT_EQ(PixelAt(14, 17), 0xFF00FF00u);
  // Beyond the clip's right and bottom bounds only the unclipped triangle (y < x) shows.
  EXPECT_EQ(PixelAt(15, 10), 0xFFFFFFFFu);
  EXPECT_EQ(PixelAt(7, 18), kBlack);
  EXPECT_EQ(PixelAt(4, 10), kBlack);
}

TEST_F(LinesAndFillsTest, DrawPrimitiveExDrawsDirectlyAndLeavesTheCallersVertices) {
  ASSERT_TRUE(mInterface->PreDraw());
  // Leaves six vertices pending, so that a call which flushes by mistake shows up in mBatchCount.
  mInterface->WinFillRect(Fayn::TRect<int>(0, 0, 2, 2), Fayn::Color::White, 0);
  Fayn::FaynVertex2D aQuad[4] = {{0.0f, 10.0f}, {20.0f, 10.0f}, {0.0f, 20.0f}, {20.0f, 20.0f}};
  aQuad[3].color = 0xFF00FF00;
  Fayn::FaynVertex2D aCopy[4];
  std::memcpy(aCopy, aQuad, sizeof(aQuad));

  // Types 0 and 7 and non-positive counts draw nothing and flush nothing.
  struct Row {
    int type, count;
  };
  for (const Row& r : {Row{0, 2}, Row{7, 2}, Row{5, 0}, Row{5, -3}}) {
    mInterface->DrawPrimitiveEx(0x1C4, Fayn::Graphics3D::EPrimitiveType(r.type), aQuad, r.count,
                                Fayn::Color(255, 0, 0), 0, 0, 0, false);
    EXPECT_EQ(mInterface->mBatchCount, 6) << r.type << "," << r.count;
  }
  EXPECT_EQ(Veltrix::TestHooks::GetCounters().mDraws, 0u);

  const unsigned long aFVF = mCache->GetFVF();
  // Type 5 is a triangle strip, so two primitives use the four vertices. The pending fill goes out
  // first to keep the drawing order, which makes two draws.
  mInterface->DrawPrimitiveEx(0x1C4, Fayn::Graphics3D::EPrimitiveType(5), aQuad, 2, Fayn::Color(255, 0, 0), 0,
                              30, 0, false);
  EXPECT_EQ(mInterface->mBatchCount, 0);
  EXPECT_EQ(Veltrix::TestHooks::GetCounters().mDraws, 2u);
  EXPECT_EQ(std::memcmp(aCopy, aQuad, sizeof(aQuad)), 0);
  EXPECT_EQ(mCache->GetFVF(), aFVF) << "its states are popped";
  EndFrame();
  // Moved 30 right; the colourless vertices take the given colour, the green one keeps its own.
  EXPECT_EQ(PixelAt(31, 11), 0xFFFF0000u);
  EXPECT_EQ(PixelAt(5, 15), kBlack);
  // Colour is interpolated towards the green corner, so this pixel is near green but not equal to
  // it, and a lower limit is checked.
  const uint32_t aNearGreen = PixelAt(49, 19);
  EXPECT_GT((aNearGreen >> 8) & 0xFF, 0xC0u);
}

TEST_F(LinesAndFillsTest, CoverageFillsAndClearRect) {
  // No spans: nothing read, nothing drawn.
  mInterface->FillScanLinesWithCoverage(nullptr, 0, Fayn::Color::White, 0, nullptr, 0, 0, 0, 0);
  Fayn::RenderDevice::Span aSpans[2] = {{100, 50, 10}, {101, 52, 8}};
  mInterface->FillScanLinesWithCoverage(aSpans, -1, Fayn::Color::White, 0, nullptr, 0, 0, 0, 0);
  // A call that draws rewrites the spans in place, so an unchanged mX shows that a count of -1
  // leaves them alone.
  EXPECT_EQ(aSpans[0].mX, 50);
  const unsigned char kCoverage[20] = {255, 255, 255, 255, 255, 255, 255, 255, 255, 255,
                                       255, 255, 255, 255, 255, 255, 255, 255, 255, 255};
  // The spans become a 10 x 2 image blitted at (50, 100), one quad, drawn when the image goes.
  struct Seen {
    std::vector<_D3DTLVERTEX> mVertices;
  } aSeen;
  mInterface->SetDrawPrimFilter(
      [](void* theData, int, unsigned, const Fayn::FaynVertex2D* theVertices, int) {
        auto* aVertices = reinterpret_cast<const _D3DTLVERTEX*>(theVertices);
        static_cast<Seen*>(theData)->mVertices.assign(aVertices, aVertices + 4);
        return true;
      },
      &aSeen);
  mInterface->FillScanLinesWithCoverage(aSpans, 2, Fayn::Color::White, 0, kCoverage, 50, 100, 10, 2);
  mInterface->SetDrawPrimFilter(nullptr, nullptr);
  // The spans are now relative to the coverage origin (50, 100): the second went from (52, 101) to
  // (2, 1). A caller cannot reuse them as screen positions.
  EXPECT_EQ(aSpans[0].mX, 0);
  EXPECT_EQ(aSpans[0].mY, 0);
  EXPECT_EQ(aSpans[1].mX, 2);
  EXPECT_EQ(aSpans[1].mY, 1);
  ASSERT_EQ(aSeen.mVertices.size(), 4u);
  EXPECT_FLOAT_EQ(aSeen.mVertices[0].x, 49.5f);
  EXPECT_FLOAT_EQ(aSeen.mVertices[0].y, 99.5f);
  EXPECT_FLOAT_EQ(aSeen.mVertices[3].x, 59.5f);
  EXPECT_FLOAT_EQ(aSeen.mVertices[3].y, 101.5f);
  EXPECT_EQ(Veltrix::TestHooks::GetCounters().mDraws, 1u);
  EXPECT_TRUE(mInterface->mImageSet.empty());

  // Without a current context there is nothing to clear.
  mInterface->ClearRect(Fayn::TRect<int>(0, 0, 4, 4));
  EXPECT_EQ(Veltrix::TestHooks::GetCounters().mDraws, 1u);
}

}  // namespace
