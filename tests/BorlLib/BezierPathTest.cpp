#include "BorlLib/Bezier.h"
#include "FaynAppFramework/Drawing/Graphics.h"
#include "FaynAppFramework/Foundation/Buffer.h"
#include "FaynAppFramework/Images/MemoryImage.h"

#include "Support/RecordingImage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

using BorlLib::Bezier;
using Fayn::FaynVector2;

Bezier MakePath(std::vector<FaynVector2> thePoints, std::vector<float> theTimes) {
  Bezier aPath;
  EXPECT_TRUE(aPath.Init(thePoints.data(), theTimes.data(), int(thePoints.size())));
  return aPath;
}

uint32_t PixelAt(Fayn::MemoryImage& theImage, int x, int y) {
  return theImage.GetBits()[y * theImage.mWidth + x];
}

TEST(BezierPathTest, SharesTheFrameworkCurveInSinglePrecision) {
  Bezier aPath = MakePath({{0, 0}, {10, 0}, {20, 10}}, {0, 1, 2});
  EXPECT_EQ(aPath.GetNumPoints(), 3);
  EXPECT_EQ(aPath.Evaluate(1).x, 10);
  EXPECT_GT(aPath.GetTotalLength(), 20);
  // Outside the key times the velocity is the end point itself.
  EXPECT_EQ(aPath.Velocity(-1).x, 0);
  EXPECT_EQ(aPath.Velocity(5).y, 10);
  EXPECT_FLOAT_EQ(BorlLib::Distance({0, 0}, {3, 4}, true), 5);
  EXPECT_FLOAT_EQ(BorlLib::Distance({0, 0}, {3, 4}, false), 25);
}

TEST(BezierPathTest, CurveImage) {
  // Key times 0, 1, 2 sample over the span 3: the samples after time 2 all land on the last key point.
  // (Over the span 2 the last sample would be at time 5/3, short of the corner.)
  Bezier aPath = MakePath({{0, 0}, {10, 5}, {20, 10}}, {0, 1, 2});
  aPath.GenerateCurveImage(Fayn::Color(255, 0, 0), 6);
  ASSERT_TRUE(aPath.mCurveImage);
  EXPECT_EQ(aPath.mCurveImage->mWidth, 20);
  EXPECT_EQ(aPath.mCurveImage->mHeight, 10);
  EXPECT_NE(PixelAt(*aPath.mCurveImage, 19, 9), 0u);
  EXPECT_EQ(aPath.mImageSamples, 6);

  // The largest x starts at 0, so a path at negative x gets an image ending at x = 0.
  Bezier aLeft = MakePath({{-30, 5}, {-20, 6.5f}, {-10, 8}}, {0, 1, 2});
  aLeft.GenerateCurveImage(Fayn::Color::White, 16);
  ASSERT_TRUE(aLeft.mCurveImage);
  EXPECT_EQ(aLeft.mImageX, -30);
  EXPECT_EQ(aLeft.mImageX + aLeft.mCurveImage->mWidth, 0);

  // Inputs that cannot make a sensible image keep none.
  const float kNaN = std::numeric_limits<float>::quiet_NaN();
  struct Row {
    const char* name;
    std::vector<FaynVector2> points;
    int samples;
  };
  const Row kRows[] = {
      {"no samples", {{0, 0}, {5, 5}, {10, 10}}, 0},
      {"too many samples", {{0, 0}, {5, 5}, {10, 10}}, Bezier::kMaxImageSamples + 1},
      {"not finite", {{0, 0}, {kNaN, 5}, {10, 10}}, 4},
      {"outside int", {{0, 0}, {1.5e9f, 5}, {3e9f, 10}}, 4},
      {"wider than an image may be", {{0, 0}, {10000, 5}, {20000, 10}}, 4},
  };
  for (const Row& r : kRows) {
    Bezier aBad = MakePath(r.points, {0, 1, 2});
    aBad.GenerateCurveImage(Fayn::Color::White, 4);
    aBad.GenerateCurveImage(Fayn::Color::White, r.samples);
    EXPECT_FALSE(aBad.mCurveImage) << r.name;
  }
}

TEST(BezierPathTest, SerialisationRoundTrip) {
  Bezier aPath = MakePath({{1.25f, 2.5f}, {10, 0}, {20.125f, 10}}, {0, 1, 2.5f});
  // A zero alpha survives, and the image is made again (empty: a zero-alpha fill draws nothing).
  aPath.GenerateCurveImage(Fayn::Color(10, 20, 30, 0), 8);
  Fayn::Buffer aBuffer;
  aPath.Serialize(&aBuffer);

  Bezier aCopy;
  ASSERT_TRUE(aCopy.Deserialize(&aBuffer));
  EXPECT_EQ(aCopy.GetNumPoints(), 3);
  EXPECT_EQ(aCopy.mColor, Fayn::Color(10, 20, 30, 0));
  EXPECT_EQ(aCopy.mImageSamples, 8);
  for (float t : {0.0f, 0.7f, 1.5f, 2.5f}) {
    EXPECT_NEAR(aCopy.Evaluate(t).x, aPath.Evaluate(t).x, 1e-5) << t;
    EXPECT_NEAR(aCopy.Evaluate(t).y, aPath.Evaluate(t).y, 1e-5) << t;
  }
  EXPECT_NEAR(aCopy.GetTotalLength(), aPath.GetTotalLength(), 1e-5);
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(aCopy.GetControl(i).x, aPath.GetControl(i).x, 1e-5) << i;
  ASSERT_TRUE(aCopy.mCurveImage);
  EXPECT_EQ(aCopy.mCurveImage->mWidth, aPath.mCurveImage->mWidth);
  const uint32_t* aBits = aCopy.mCurveImage->GetBits();
  EXPECT_EQ(std::count(aBits, aBits + aCopy.mCurveImage->PixelCount(), 0u),
            int(aCopy.mCurveImage->PixelCount()));

  // Copies own their image.
  Bezier anAssigned;
  anAssigned = aCopy;
  ASSERT_TRUE(anAssigned.mCurveImage);
  EXPECT_NE(anAssigned.mCurveImage.get(), aCopy.mCurveImage.get());
  anAssigned.Clean();
  EXPECT_FALSE(anAssigned.mCurveImage);
  EXPECT_EQ(anAssigned.mImageSamples, 8);
}

TEST(BezierPathTest, DeserializeTrustsNoCounts) {
  struct Row {
    const char* name;
    int32_t count;
    int extraBytes;
    int points;
    bool ok;
  };
  const Row kRows[] = {
      {"count far beyond the bytes", 100000000, 40, 0, false},
      {"count just beyond the bytes", 2, 15, 0, false},
      {"negative count", -5, 0, 0, true},
      // Short strings read as empty text, so a single point sits at the origin.
      {"one point", 1, 6, 1, true},
  };
  for (const Row& r : kRows) {
    Fayn::Buffer aBuffer;
    aBuffer.WriteString("1.0");
    aBuffer.WriteLong(r.count);
    aBuffer.WriteLong(3);
    aBuffer.WriteLong(int32_t(0xFF00FF00));
    for (int i = 0; i < r.extraBytes; ++i) aBuffer.WriteByte(0);
    Bezier aPath;
    EXPECT_EQ(aPath.Deserialize(&aBuffer), r.ok) << r.name;
    EXPECT_EQ(aPath.GetNumPoints(), r.points) << r.name;
    EXPECT_EQ(aPath.Evaluate(0.5f).x, 0) << r.name;
  }
}

TEST(BezierPathTest, Draw) {
  // Collinear key points keep the curve on the segment.
  Bezier aPath = MakePath({{10, 20}, {20, 25}, {30, 30}}, {0, 1, 2});
  aPath.GenerateCurveImage(Fayn::Color::White, 4);
  ASSERT_TRUE(aPath.mCurveImage);
  const int w = aPath.mCurveImage->mWidth, h = aPath.mCurveImage->mHeight;
  struct Row {
    float scale;
    Support::CallRecorder::Call call;
  };
  const Row kRows[] = {
      {1.0000005f, {"Blt", {0, 0, double(w), double(h), 10, 20, 0xFFFFFFFF, 0}}},
      {2,
       {"BltStretched",
        {20, 40, double(2 * w), double(2 * h), 0, 0, double(w), double(h), 0xFFFFFFFF, 0, 0, 0}}},
  };
  for (const Row& r : kRows) {
    Support::RecordingImage aDest(100, 100);
    aDest.mForward = false;
    Fayn::Graphics g(&aDest);
    aPath.Draw(&g, r.scale);
    EXPECT_EQ(aDest.mCalls, (std::vector<Support::CallRecorder::Call>{r.call})) << r.scale;
  }

  // Without an image: magenta dots along the curve, then 4 x 4 squares: the last key point, red key points,
  // yellow control points.
  Bezier aDebug = MakePath({{10, 20}, {30, 20}, {30, 40}}, {0, 1, 2});
  Support::RecordingImage aDest(100, 100);
  Fayn::Graphics g(&aDest);
  aDebug.Draw(&g, 1);
  std::vector<Support::CallRecorder::Call> aFills = aDest.CallsNamed("WinFillRect");
  ASSERT_GT(aFills.size(), 8u);
  EXPECT_EQ(aFills[0].mArgs, (std::vector<double>{10, 20, 1, 1, 0xFFFF00FF, 0}));
  const size_t aSquares = 1 + 3 + 4;
  const std::vector<double> aLast = aFills[aFills.size() - aSquares].mArgs;
  EXPECT_EQ(aLast, (std::vector<double>{28, 38, 4, 4, 0xFFFF00FF, 0}));
  EXPECT_EQ(aFills[aFills.size() - 7].mArgs, (std::vector<double>{8, 18, 4, 4, 0xFFFF0000, 0}));
  EXPECT_EQ(aFills.back().mArgs[4], double(0xFFFFFF00));
  EXPECT_EQ(aFills.back().mArgs[2], 4);
  for (size_t i = 0; i + aSquares < aFills.size(); ++i) EXPECT_EQ(aFills[i].mArgs[2], 1) << i;

  // An empty path draws nothing.
  aDest.mCalls.clear();
  Bezier anEmpty;
  anEmpty.Draw(&g, 1);
  EXPECT_TRUE(aDest.mCalls.empty());
}

}  // namespace
