/*
 * Checks how drawing calls on a Graphics turn into calls on its device and into pixels.
 * Rectangles, lines, polygons and strings go through a context under some clip, translation or
 * colour, and the tests then read what the recording image, device or font took down. Tests that
 * set mForward to false look at the recorded calls and spans alone, while others compare the bits
 * of a memory image. Recorded calls pile up, so a later step clears mCalls or looks at the last
 * entry first.
 */
#include "FaynAppFramework/Drawing/Graphics.h"
#include "FaynAppFramework/Images/MemoryImage.h"

#include "Support/FakeFont.h"
#include "Support/RecordingImage.h"
#include "Support/Scoped3DDevice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

using Call = Support::CallRecorder::Call;
using Fayn::Graphics;
using Fayn::TPoint;
using Fayn::TRect;
using Span = Fayn::RenderDevice::Span;

// A pixel counts as painted when its whole 32-bit value is non-zero, so callers need a blank image
// and a colour that does not pack to 0. Rows are read as mWidth pixels with no padding between
// them.
std::set<std::pair<int, int>> Painted(Fayn::MemoryImage& theImage) {
  std::set<std::pair<int, int>> aSet;
  const uint32_t* aBits = theImage.GetBits();
  for (int y = 0; y < theImage.mHeight; ++y)
    for (int x = 0; x < theImage.mWidth; ++x)
      if (aBits[y * theImage.mWidth + x] != 0) aSet.insert({x, y});
  return aSet;
}

// Puts y first and keeps the recorded order, so comparing two lists also checks the order in which
// the spans were sent.
std::vector<std::tuple<int, int, int>> Spans(const std::vector<Span>& theSpans) {
  std::vector<std::tuple<int, int, int>> aList;
  for (const Span& s : theSpans) aList.emplace_back(s.mY, s.mX, s.mWidth);
  return aList;
}

TEST(GraphicsShapesTest, DrawRectInsideAndCutByTheClipPaintsTheSamePixels) {
  Support::RecordingImage aWhole(20, 20), aCut(20, 20);
  Graphics g1(&aWhole), g2(&aCut);
  g1.SetColor(Fayn::Color::White);
  g2.SetColor(Fayn::Color::White);
  // The clip keeps columns from 3 and rows 0 to 3. It cuts off the left side at x 0 and the bottom
  // side at y 5, which leaves row 0 from x 3 to 10 and column 10 down to row 3: 11 pixels.
  g2.SetClipRect(3, 0, 20, 4);
  g1.DrawRect(0, 0, 10, 5);
  g2.DrawRect(0, 0, 10, 5);
  EXPECT_EQ(aWhole.CallNames(), (std::vector<std::string>{"DrawRect"}));
  // Four fills are recorded although only two sides of the outline leave pixels inside the clip.
  EXPECT_EQ(aCut.CallNames(), (std::vector<std::string>(4, "WinFillRect")));
  std::set<std::pair<int, int>> aExpected;
  for (const auto& p : Painted(aWhole))
    if (p.first >= 3 && p.second < 4) aExpected.insert(p);
  // The outline includes its far edges: a 10 by 5 rectangle covers 11 columns and 6 rows, so the
  // top and bottom take 11 pixels each and the 4 rows between take 2 each, 30 in all.
  EXPECT_EQ(Painted(aWhole).size(), 11u * 2 + 4 * 2);
  EXPECT_TRUE(Painted(aWhole).count({10, 5}));
  EXPECT_EQ(Painted(aCut), aExpected);
}

TEST(GraphicsShapesTest, ZeroAlphaSuppressesOnlyRectangleFillsAndOutlines) {
  Support::RecordingImage anImage(20, 20);
  anImage.mForward = false;
  Graphics g(&anImage);
  g.SetColor(Fayn::Color(255, 255, 255, 0));
  const TPoint<int> aSquare[] = {{0, 0}, {4, 0}, {4, 4}, {0, 4}};
  g.WinFillRect(0, 0, 5, 5);
  g.DrawRect(0, 0, 5, 5);
  g.ClearRect(1, 1, 2, 2);
  g.DrawLine(0, 0, 5, 5);
  g.PolyFill(aSquare, 4);
  // WinFillRect and DrawRect stop in the context when alpha is 0. The other three calls still
  // reach the device, in the order they were made.
  EXPECT_EQ(anImage.CallNames(), (std::vector<std::string>{"ClearRect", "DrawLine", "FillScanLines"}));
  // A fill clipped away entirely still reaches the device, empty.
  anImage.mCalls.clear();
  g.SetColor(Fayn::Color::White);
  g.WinFillRect(50, 50, 5, 5);
  // The rectangle at (50, 50) lies outside the 20 by 20 image, so its position and size all arrive
  // as 0, but the colour is still passed on.
  EXPECT_EQ(anImage.mCalls, (std::vector<Call>{{"WinFillRect", {0, 0, 0, 0, 0xFFFFFFFF, 0}}}));
}

TEST(GraphicsShapesTest, LineClipping) {
  struct Row {
    TRect<int> clip;
    int x0, y0, x1, y1;
    std::vector<double> ends;  // empty: rejected
  };
  // The clip is half open: a right edge of 10 makes 9 the last usable column, so a line at x 10 is
  // rejected. Vertical lines come out top to bottom whichever way they were given. In the last row
  // the clip covers 2 to 5 and the slope is 1/2, so the line enters at y 2 where x is 4 and leaves
  // at x 5 where y is 2.5.
  const Row kRows[] = {
      {{0, 0, 10, 10}, -10, 5, 20, 5, {0, 5, 9, 5}},
      {{0, 0, 10, 10}, 10, 0, 10, 9, {}},
      {{0, 0, 10, 10}, 3, 1, 3, 8, {3, 1, 3, 8}},
      {{0, 0, 10, 10}, 3, 8, 3, 1, {3, 1, 3, 8}},
      {{0, 0, 10, 10}, 0, 20, 0, 10, {}},
      {{0, 0, 10, 10}, -5, -5, 15, 15, {0, 0, 9, 9}},
      {{2, 2, 4, 4}, 0, 0, 8, 4, {4, 2, 5, 2.5}},
  };
  for (const Row& r : kRows) {
    Support::RecordingImage anImage(20, 20);
    anImage.mForward = false;
    Graphics g(&anImage);
    g.SetClipRect(r.clip);
    g.DrawLineAA(r.x0, r.y0, r.x1, r.y1);
    if (r.ends.empty()) {
      EXPECT_TRUE(anImage.mCalls.empty()) << r.x0 << "," << r.y0;
      continue;
    }
    ASSERT_EQ(anImage.mCalls.size(), 1u);
    std::vector<double> anArgs = anImage.mCalls[0].mArgs;
    EXPECT_EQ(std::vector<double>(anArgs.begin(), anArgs.begin() + 4), r.ends) << r.x0 << "," << r.y0;
    EXPECT_EQ(anArgs[6], 1);
  }
}

TEST(GraphicsShapesTest, PolygonSpans) {
  struct Row {
    const char* name;
    std::vector<TPoint<int>> points;
    float tx, ty;
    std::vector<std::tuple<int, int, int>> spans;
  };
  std::vector<std::tuple<int, int, int>> aSquareSpans, aHalfSquareSpans;
  // Rows are sampled at pixel centres. Moved by 0.5, the square runs from 0.5 to 10.5 both ways:
  // centre 10.5 counts on the right, giving 11 columns, but not at the bottom, so there are still
  // 10 rows.
  for (int y = 0; y < 10; ++y) aSquareSpans.emplace_back(y, 0, 10), aHalfSquareSpans.emplace_back(y, 0, 11);
  const Row kRows[] = {
      {"square", {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, 0, 0, aSquareSpans},
      {"square at (0.5, 0.5): top, left and right centres in, bottom out",
       {{0, 0}, {10, 0}, {10, 10}, {0, 10}},
       0.5f,
       0.5f,
       aHalfSquareSpans},
      {"flat polygon", {{0, 3}, {10, 3}, {5, 3}}, 0, 0, {}},
      {"single point", {{4, 4}}, 0, 0, {}},
  };
  for (const Row& r : kRows) {
    Support::RecordingImage anImage(40, 40);
    anImage.mForward = false;
    Graphics g(&anImage);
    g.TranslateF(r.tx, r.ty);
    g.PolyFill(r.points.data(), int(r.points.size()), false);
    // A polygon that covers no centre still makes one FillScanLines call, with an empty span list.
    EXPECT_EQ(anImage.CallNames(), (std::vector<std::string>{"FillScanLines"})) << r.name;
    EXPECT_EQ(Spans(anImage.mSpans), r.spans) << r.name;
  }

  // Self-intersecting: edges pair in x order, so the left and right triangles fill.
  Support::RecordingImage anImage(40, 40);
  anImage.mForward = false;
  Graphics g(&anImage);
  const TPoint<int> aBowtie[] = {{0, 0}, {10, 10}, {10, 0}, {0, 10}};
  g.PolyFill(aBowtie, 4);
  std::vector<std::tuple<int, int, int>> aRow2;
  for (const Span& s : anImage.mSpans)
    if (s.mY == 2) aRow2.emplace_back(s.mY, s.mX, s.mWidth);
  // At centre y 2.5 the four edges cross at x 0, 2.5, 7.5 and 10. The first pair covers centres
  // 0.5 to 2.5 and the second 7.5 to 9.5, three pixels each.
  EXPECT_EQ(aRow2, (std::vector<std::tuple<int, int, int>>{{2, 0, 3}, {2, 7, 3}}));

  // No points: no device call at all.
  anImage.mCalls.clear();
  g.PolyFill(aBowtie, 0);
  EXPECT_TRUE(anImage.mCalls.empty());
}

// The shape would give one span for each of its 9000 rows. Spans past the limit are dropped from
// the bottom, so the last one kept is row 8191.
TEST(GraphicsShapesTest, TallPolygonKeepsOnlyTheFirst8192Spans) {
  Support::RecordingImage anImage(4, 9000);
  anImage.mForward = false;
  Graphics g(&anImage);
  const TPoint<int> aTall[] = {{0, 0}, {2, 0}, {2, 9000}, {0, 9000}};
  g.PolyFill(aTall, 4);
  ASSERT_EQ(anImage.mSpans.size(), 8192u);
  EXPECT_EQ(anImage.mSpans.front().mY, 0);
  EXPECT_EQ(anImage.mSpans.back().mY, 8191);
}

TEST(GraphicsShapesTest, ConvexFillsGoToADeviceThatCanFill) {
  Support::Scoped3DDevice a3D;
  Support::RenderTargetImage aTarget(64, 64);
  Graphics g(&aTarget);
  g.TranslateF(3.7f, -1.5f);
  const TPoint<int> aTriangle[] = {{0, 0}, {10, 0}, {0, 10}};
  g.PolyFill(aTriangle, 3, true);
  g.PolyFillAA(aTriangle, 3, true);
  ASSERT_EQ(a3D.mDevice.CallsNamed("FillPoly").size(), 2u);
  // The translation travels beside the points, truncated toward zero: 3.7 becomes 3 and -1.5
  // becomes -1. The points themselves stay untranslated, which is why the second still has x 10.
  EXPECT_EQ(a3D.mDevice.CallsNamed("FillPoly")[0].mArgs, (std::vector<double>{3, 0xFF000000, 0, 3, -1}));
  EXPECT_EQ(a3D.mDevice.mPolyPoints[1].mX, 10);
  // No points: nothing reaches the device, not even its own fill.
  g.PolyFill(aTriangle, 0, true);
  g.PolyFillAA(aTriangle, 0, true);
  a3D.mDevice.mCanFillPoly = false;
  g.PolyFill(aTriangle, 3, true);
  // The count stays at 2: once the device reports that it cannot fill polygons, a convex fill no
  // longer goes to FillPoly.
  EXPECT_EQ(a3D.mDevice.CallsNamed("FillPoly").size(), 2u);
}

TEST(GraphicsShapesTest, AntiAliasedCoverage) {
  Support::Scoped3DDevice a3D;
  Support::RecordingRenderDevice& d = a3D.mDevice;
  d.mCanFillPoly = false;
  Support::RenderTargetImage aTarget(1000, 1000);
  const TPoint<int> aSquare[] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};

  struct Row {
    float tx, ty;
  };
  // Translated fills lay the buffer out where the spans are, so the same pattern appears at the offset.
  for (const Row& r : {Row{0, 0}, Row{50, 70}, Row{700, 600}}) {
    Graphics g(&aTarget);
    g.TranslateF(r.tx, r.ty);
    g.PolyFillAA(aSquare, 4, false);
    const Support::CallRecorder::Call aCall = d.mCalls.back();
    ASSERT_EQ(aCall.mName, "FillScanLinesWithCoverage");
    // L and T are the image position of the coverage buffer's first entry and W is its row length,
    // so pixel (x, y) is found at (y - T) * W + x - L. Tests must go through these, as the buffer
    // need not start at the shape's corner.
    const int L = int(aCall.mArgs[3]), T = int(aCall.mArgs[4]), W = int(aCall.mArgs[5]);
    ASSERT_EQ(d.mSpans.size(), 10u);
    for (int y = 0; y < 10; ++y) {
      const int aRow = int(r.ty) + y - T;
      auto At = [&](int x) { return int(d.mCoverage[size_t(aRow * W + int(r.tx) + x - L)]); };
      // The first and last columns are expected at 127, about half of 255, even though the
      // square's edges lie on whole pixels. The eight columns between are full and the one past
      // the right edge is 0.
      EXPECT_EQ(At(0), 127) << r.tx << " row " << y;
      EXPECT_EQ(At(9), 127) << r.tx << " row " << y;
      for (int x = 1; x < 9; ++x) EXPECT_EQ(At(x), 255) << r.tx << " row " << y << " col " << x;
      EXPECT_EQ(At(10), 0);
    }
  }

  // Sloped edges read the intercept; a far translation and a vertical edge stay inside the buffer.
  Graphics g(&aTarget);
  g.TranslateF(900.5f, 10.25f);
  const TPoint<int> aSlanted[] = {{0, 0}, {40, 3}, {41, 30}, {0, 30}};
  g.PolyFillAA(aSlanted, 4, false);
  EXPECT_EQ(d.mCalls.back().mName, "FillScanLinesWithCoverage");
  // Only the kind of call and the presence of spans are checked here; no coverage value is
  // compared for the slanted shape.
  EXPECT_FALSE(d.mSpans.empty());

  // A polygon far larger than the clip needs a buffer no larger than the clip and its margin, fully
  // covered inside.
  Graphics aClipped(&aTarget);
  aClipped.SetClipRect(100, 200, 50, 40);
  const TPoint<int> aHuge[] = {{-100000, -100000}, {100000, -100000}, {100000, 100000}, {-100000, 100000}};
  aClipped.PolyFillAA(aHuge, 4, false);
  const std::vector<double> anArgs = d.mCalls.back().mArgs;
  // The polygon is 200000 units wide, but the clip is 50 by 40, so the buffer may hold at most 64
  // * 56 = 3584 entries.
  EXPECT_LE(anArgs[5] * anArgs[6], 64.0 * 56.0);
  ASSERT_EQ(d.mSpans.size(), 40u);
  const int L = int(anArgs[3]), T = int(anArgs[4]), W = int(anArgs[5]);
  for (const Span& s : d.mSpans)
    for (int x = s.mX; x < s.mX + s.mWidth; ++x) EXPECT_EQ(d.mCoverage[size_t((s.mY - T) * W + x - L)], 255);
}

}  // namespace

namespace {

TEST(GraphicsTextTest, DrawStringHandsTheFontTheColourAndClip) {
  Fayn::MemoryImage anImage;
  anImage.Create(50, 40);
  Graphics g(&anImage);
  // With no font set, drawing does nothing and measuring gives 0, so a context can be used before
  // SetFont.
  g.DrawString(L"none", 1, 2);
  EXPECT_EQ(g.StringWidth(L"none"), 0);
  Support::FakeFont aFont(6);
  g.SetFont(&aFont);
  g.SetColor(Fayn::Color(1, 2, 3, 4));
  g.Translate(5, 5);
  g.SetClipRect(0, 0, 10, 10);
  g.DrawString(L"abc", 7, 8);
  ASSERT_EQ(aFont.mDrawn.size(), 1u);
  // The position stays in the context's coordinates: the font applies the translation on its way.
  EXPECT_EQ(aFont.mDrawn[0].mX, 7);
  EXPECT_EQ(aFont.mDrawn[0].mY, 8);
  EXPECT_EQ(aFont.mDrawn[0].mText, L"abc");
  EXPECT_EQ(aFont.mDrawn[0].mColor, Fayn::Color(1, 2, 3, 4));
  // Unlike the position, the clip reaches the font in image coordinates: (0, 0) moved by the
  // translation of 5 becomes (5, 5).
  EXPECT_EQ(aFont.mDrawn[0].mClip, TRect<int>(5, 5, 10, 10));
  EXPECT_EQ(g.StringWidth(L"abcd"), 24);
}

}  // namespace

namespace {

// Fills keep their scratch in the call: contexts on two threads do not disturb each other.
TEST(GraphicsShapesTest, FillsOnTwoThreadsMatchAFillOnOne) {
  auto Draw = [](Fayn::MemoryImage& theImage, int theShift) {
    Graphics g(&theImage);
    g.SetColor(Fayn::Color(255, 255, 255, 200));
    for (int i = 0; i < 60; ++i) {
      // The corners depend on both i and theShift, so the two threads work on different polygons
      // and any scratch shared between them could show up as different pixels.
      const TPoint<int> aShape[] = {
          {2 + theShift, 1}, {60, 5 + i % 7}, {50 - theShift, 60}, {5, 40 + theShift}};
      g.PolyFillAA(aShape, 4, false);
      g.PolyFill(aShape, 4, false);
    }
  };
  Fayn::MemoryImage aReference[2], aThreaded[2];
  // All images get their size before a thread starts, and each thread then draws into its own
  // image through its own context.
  for (Fayn::MemoryImage* anImage : {&aReference[0], &aReference[1], &aThreaded[0], &aThreaded[1]})
    anImage->Create(64, 64);
  Draw(aReference[0], 0);
  Draw(aReference[1], 9);
  std::thread aFirst([&] { Draw(aThreaded[0], 0); });
  std::thread aSecond([&] { Draw(aThreaded[1], 9); });
  // Both threads must have finished before the bits are read below.
  aFirst.join();
  aSecond.join();
  for (int k = 0; k < 2; ++k)
    EXPECT_TRUE(std::equal(aThreaded[k].GetBits(), aThreaded[k].GetBits() + 64 * 64, aReference[k].GetBits()))
        << k;
}

}  // namespace
