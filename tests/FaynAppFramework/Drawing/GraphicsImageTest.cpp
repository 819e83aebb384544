/*
 * Checks how Graphics turns its image draws into calls on the destination image: clipping,
 * translation, scale, cels, mirroring, rotation and transforms. Most tests draw a pixel-less sheet
 * onto a recording image and compare the recorded calls, so what counts is which blit is chosen
 * and with what rectangles. One test draws to a 3D device instead, where a sub-pixel transform
 * takes another path, and the last one compares real pixels.
 */
#include "FaynAppFramework/Drawing/Graphics.h"
#include "FaynAppFramework/Foundation/FaynTransform.h"
#include "FaynAppFramework/Foundation/Transform.h"
#include "FaynAppFramework/Images/MemoryImage.h"

#include "Support/RecordingImage.h"
#include "Support/Scoped3DDevice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

using Call = Support::CallRecorder::Call;
using Fayn::Graphics;
using Fayn::TRect;

// A double because recorded arguments are doubles, which hold any 32-bit colour exactly. It is the
// colour expected whenever colourising is off.
constexpr double kWhite = 0xFFFFFFFF;

// A plain image of the given size with a cel grid; its pixels are never read.
struct Sheet : Fayn::Image {
  // Sets only the size and grid and allocates no pixels. A cel's size follows by division: 40 x 20
  // with 4 columns and 2 rows gives cels of 10 x 10.
  Sheet(int w, int h, int theColumns = 1, int theRows = 1) {
    mWidth = w;
    mHeight = h;
    mColumns = theColumns;
    mRows = theRows;
  }
};

// Builds an expected entry in the recorder's order, source rectangle first and then the position,
// the reverse of how the call reads here.
Call Blt(double x, double y, TRect<int> s, double c = kWhite) {
  return {"Blt", {double(s.mX), double(s.mY), double(s.mWidth), double(s.mHeight), x, y, c, 0}};
}
// Here the destination comes before the source, unlike Blt, and the two trailing flags are
// recorded as 0 or 1.
Call Stretched(TRect<int> d, TRect<int> s, bool fast = false, bool mirror = false) {
  return {"BltStretched",
          {double(d.mX), double(d.mY), double(d.mWidth), double(d.mHeight), double(s.mX), double(s.mY),
           double(s.mWidth), double(s.mHeight), kWhite, 0, double(fast), double(mirror)}};
}

TEST(GraphicsImageTest, WhatEachDrawPassesToTheDevice) {
  Sheet aTen(10, 10), aSixteen(16, 16), aSheet(40, 20, 4, 2);
  const TRect<int> aFive(0, 0, 5, 5);
  struct Row {
    const char* name;
    std::function<void(Graphics&)> act;
    std::vector<Call> calls;
  };
  // Clipping moves the source with the destination: at x = -5 the draw starts at 0 and reads from
  // column 5. Mirrored at x = -3, the hidden columns are the source's last three, so it still
  // reads from 0 but only 7 wide. Scaling works from its origin: about (10, 10) the point (10, 10)
  // stays put, about (0, 0) it goes to (20, 20). A width of 5 has its integer rotation centre at 2
  // and its float one at 2.5.
  const Row kRows[] = {
      {"left edge clipped", [&](Graphics& g) { g.DrawImage(&aTen, -5, 0); }, {Blt(0, 0, {5, 0, 5, 10})}},
      {"integer draw truncates a 0.6 translation",
       [&](Graphics& g) { g.TranslateF(0.6f, 0), g.DrawImage(&aTen, 0, 0); },
       {Blt(0, 0, {0, 0, 10, 10})}},
      {"float draw keeps it",
       [&](Graphics& g) { g.TranslateF(0.6f, 0), g.DrawImageF(&aTen, 0, 0); },
       {{"BltF", {0, 0, 10, 10, double(0.6f), 0, kWhite, 0}}}},
      {"scale 2 about the origin",
       [&](Graphics& g) { g.SetScale(2, 2, 0, 0), g.DrawImage(&aSixteen, 10, 10); },
       {Stretched({20, 20, 32, 32}, {0, 0, 16, 16})}},
      {"scale 2 about (10, 10)",
       [&](Graphics& g) { g.SetScale(2, 2, 10, 10), g.DrawImage(&aSixteen, 10, 10); },
       {Stretched({10, 10, 32, 32}, {0, 0, 16, 16})}},
      {"scaled draws use the fast stretch switch",
       [&](Graphics& g) {
         g.SetScale(2, 2, 0, 0), g.SetFastStretch(true), g.DrawImage(&aTen, {1, 1, 4, 4}, {0, 0, 2, 2});
       },
       {Stretched({2, 2, 8, 8}, {0, 0, 2, 2}, true)}},
      {"the explicit stretch ignores the scale",
       [&](Graphics& g) { g.SetScale(2, 2, 0, 0), g.DrawImage(&aTen, 1, 2, 30, 40); },
       {Stretched({1, 2, 30, 40}, {0, 0, 10, 10})}},
      {"source past the edge draws nothing",
       [&](Graphics& g) {
         // Columns 8 to 11 of a 10-wide image: the whole draw is dropped, not trimmed to the two
         // columns that exist.
         g.DrawImage(&aTen, 0, 0, {8, 0, 4, 4});
       },
       {}},
      {"negative source origin goes to the device",
       [&](Graphics& g) {
         g.DrawImage(&aTen, 0, 0, {-2, 0, 4, 4});
       },
       {Blt(0, 0, {-2, 0, 4, 4})}},
      {"mirrored draw with 3 columns clipped on the left loses the source's right columns",
       [&](Graphics& g) { g.DrawImageMirror(&aTen, -3, 0, true); },
       {{"BltMirror", {0, 0, 7, 10, 0, 0, kWhite, 0}}}},
      {"unmirrored mirror call is a plain draw",
       [&](Graphics& g) { g.DrawImageMirror(&aTen, -3, 0, false); },
       {Blt(0, 0, {3, 0, 7, 10})}},
      {"mirrored stretch",
       [&](Graphics& g) {
         g.DrawImageMirror(&aTen, {1, 2, 3, 4}, {0, 0, 5, 5});
       },
       {Stretched({1, 2, 3, 4}, {0, 0, 5, 5}, false, true)}},
      {"cel 5 of a 4 x 2 sheet",
       [&](Graphics& g) { g.DrawImageCel(&aSheet, 1, 2, 5); },
       {Blt(1, 2, {10, 10, 10, 10})}},
      {"cel -1 and cel 8 draw nothing",
       [&](Graphics& g) { g.DrawImageCel(&aSheet, 1, 2, -1), g.DrawImageCel(&aSheet, 1, 2, 8); },
       {}},
      {"colourising on tints",
       [&](Graphics& g) { g.SetColorizeImages(true), g.DrawImage(&aTen, 0, 0); },
       {Blt(0, 0, {0, 0, 10, 10}, 0xFFFF0000)}},
      {"rotation about the integer centre of an odd width",
       [&](Graphics& g) { g.DrawImageRotated(&aSheet, 1, 2, 0.5, &aFive); },
       {{"BltRotated", {0, 0, 5, 5, 1, 2, kWhite, 0, 0.5, 2, 2}}}},
      {"float rotation centres on half pixels",
       [&](Graphics& g) { g.DrawImageRotatedF(&aSheet, 1, 2, 0.5, &aFive); },
       {{"BltRotated", {0, 0, 5, 5, 1, 2, kWhite, 0, 0.5, 2.5, 2.5}}}},
      {"matrix draws take the linear blend switch",
       [&](Graphics& g) {
         // The position is the plain sum of translation and argument, (3 + 1, 4 + 1), with no half
         // size taken off; the last 1 is the linear blend switch.
         g.SetLinearBlend(true), g.Translate(3, 4), g.DrawImageMatrix(&aTen, Fayn::FaynTransform2D(), 1, 1);
       },
       {{"BltMatrix", {0, 0, 10, 10, 4, 5, kWhite, 0, 1}}}},
      {"translation-only transform rounds by the added half",
       [&](Graphics& g) {
         // The given point is the image's centre: 10 - 5 + 0.3 = 5.3, and with the added half 5.8,
         // which truncates to 5.
         Fayn::Transform t;
         t.Translate(0.3f, 0);
         g.DrawImageTransform(&aTen, t, 10, 10);
       },
       {Blt(5, 5, {0, 0, 10, 10})}},
      {"rotating transform rotates about the image centre",
       [&](Graphics& g) {
         Fayn::Transform t;
         t.RotateRad(0.5f);
         g.DrawImageTransform(&aTen, t, 20, 30);
       },
       {{"BltRotated", {0, 0, 10, 10, 15, 25, kWhite, 0, 0.5, 5, 5}}}},
      {"a (-1, 1) scale mirrors",
       [&](Graphics& g) {
         Fayn::Transform t;
         t.Scale(-1, 1);
         g.DrawImageTransform(&aTen, t, 20, 30);
       },
       {{"BltMirror", {0, 0, 10, 10, 15, 25, kWhite, 0}}}},
      {"other scales stretch about the centre",
       [&](Graphics& g) {
         // The size doubles to 20 x 20 and half of it is taken from the centre (20, 30), giving a
         // corner at (10, 20).
         Fayn::Transform t;
         t.Scale(2, 2);
         g.DrawImageTransform(&aTen, t, 20, 30);
       },
       {Stretched({10, 20, 20, 20}, {0, 0, 10, 10})}},
      {"complex transforms take the matrix",
       [&](Graphics& g) {
         // A vertical flip has no simpler blit here, unlike the horizontal one above. The matrix
         // call gets the centre (20, 30) itself, not a corner.
         Fayn::Transform t;
         t.Scale(1, -1);
         g.DrawImageTransform(&aTen, t, 20, 30);
       },
       {{"BltMatrix", {0, 0, 10, 10, 20, 30, kWhite, 0, 0}}}},
  };
  for (const Row& r : kRows) {
    // A new image and Graphics for each row, so translation, scale and switches set by one row
    // can't reach the next.
    Support::RecordingImage aDest(100, 100);
    aDest.mForward = false;
    Graphics g(&aDest);
    // Red is set for every row, yet only the colourising row expects it: the others prove that the
    // colour is ignored while that switch is off.
    g.SetColor(Fayn::Color(255, 0, 0));
    r.act(g);
    EXPECT_EQ(aDest.mCalls, r.calls) << r.name;
  }
}

// A 30 x 30 source is cut into thirds of 10, which leaves 80 x 20 between the corners of a 100 x
// 40 box, or 8 x 2 tiles. The calls come in a fixed order: corners at 0-3, top and bottom tiles in
// pairs at 4-19, sides at 20-23, centre at 24-39.
TEST(GraphicsImageTest, NineSliceCallList) {
  Sheet aBox(30, 30);
  Support::RecordingImage aDest(200, 200);
  aDest.mForward = false;
  Graphics g(&aDest);
  g.DrawImageBox({0, 0, 100, 40}, &aBox);
  std::vector<Call> aBlts = aDest.CallsNamed("Blt");
  // 4 corners, 8 tiles on top and bottom, 2 on each side, 8 x 2 in the centre.
  ASSERT_EQ(aBlts.size(), 4u + 16 + 4 + 16);
  EXPECT_EQ(aBlts[0], Blt(0, 0, {0, 0, 10, 10}));
  EXPECT_EQ(aBlts[1], Blt(90, 0, {20, 0, 10, 10}));
  EXPECT_EQ(aBlts[2], Blt(0, 30, {0, 20, 10, 10}));
  EXPECT_EQ(aBlts[3], Blt(90, 30, {20, 20, 10, 10}));
  EXPECT_EQ(aBlts[4], Blt(10, 0, {10, 0, 10, 10}));
  EXPECT_EQ(aBlts[5], Blt(10, 30, {10, 20, 10, 10}));
  // Top tiles sit at even indices from 4, so 18 is the eighth one, at x = 10 + 7 * 10.
  EXPECT_EQ(aBlts[18], Blt(80, 0, {10, 0, 10, 10}));
  EXPECT_EQ(aBlts[20], Blt(0, 10, {0, 10, 10, 10}));
  EXPECT_EQ(aBlts[24], Blt(10, 10, {10, 10, 10, 10}));
  EXPECT_EQ(aBlts.back(), Blt(80, 20, {10, 10, 10, 10}));
  EXPECT_EQ(aDest.CallsNamed("PushState").size(), 3u);
  // The narrower clips used while tiling must be undone, or later draws through the same Graphics
  // would be cut.
  EXPECT_EQ(g.mClipRect, TRect<int>(0, 0, 200, 200));

  // A 31-pixel source gives a middle of 11, and the last tile is cut by the edge clip.
  Sheet aWide(31, 30);
  aDest.mCalls.clear();
  g.DrawImageBox({0, 0, 100, 40}, &aWide);
  aBlts = aDest.CallsNamed("Blt");
  EXPECT_EQ(aBlts[4], Blt(10, 0, {10, 0, 11, 10}));
  // The eighth tile starts at 10 + 7 * 11 = 87, and the right corner begins at 90, so 3 columns
  // are left.
  EXPECT_EQ(aBlts[18], Blt(87, 0, {10, 0, 3, 10}));

  aDest.mCalls.clear();
  // A source of zero width returns before anything reaches the image, so not even a state push is
  // recorded.
  g.DrawImageBox({0, 0, 0, 5}, {0, 0, 100, 40}, &aBox);
  EXPECT_TRUE(aDest.mCalls.empty());
}

TEST(GraphicsImageTest, TriangleStripsGoInBatchesOfAHundred) {
  Sheet aTen(10, 10);
  Support::RecordingImage aDest(100, 100);
  aDest.mForward = false;
  Graphics g(&aDest);
  g.Translate(2, 3);
  std::vector<Fayn::FaynVertex2D> aStrip;
  // A strip of n triangles needs n + 2 vertices, hence 252 for 250.
  for (int i = 0; i < 252; ++i) aStrip.emplace_back(float(i), float(i % 2));
  g.DrawTrianglesTexStrip(&aTen, aStrip.data(), 250);
  std::vector<Call> aCalls = aDest.CallsNamed("BltTriangles");
  ASSERT_EQ(aCalls.size(), 3u);
  // The translation (2, 3) travels beside the vertices as arguments. The batches of 100, 100 and
  // 50 add up to the 250 triangles.
  EXPECT_EQ(aCalls[0].mArgs, (std::vector<double>{100, kWhite, 0, 2, 3, 0}));
  EXPECT_EQ(aCalls[1].mArgs[0], 100);
  EXPECT_EQ(aCalls[2].mArgs[0], 50);
}

TEST(GraphicsImageTest, SubPixelTransformOn3DTakesTheMatrixAndTrianglesKeepTheirVertices) {
  // Declared first so that it is destroyed last, after the target and the Graphics drawing to it.
  Support::Scoped3DDevice a3D;
  Support::RenderTargetImage aTarget(50, 50);
  Sheet aTen(10, 10);
  Graphics g(&aTarget);
  Fayn::Transform t;
  t.Translate(1, 1);
  g.DrawImageTransformF(&aTen, t, 5, 5);
  g.DrawImageTransform(&aTen, t, 5, 5);
  // The same translation-only transform splits by entry point: the float version needs the matrix
  // path to keep sub-pixel positions, the integer one ends as a plain Blt.
  EXPECT_EQ(a3D.mDevice.CallsNamed("BltMatrix").size(), 1u);
  EXPECT_EQ(a3D.mDevice.CallsNamed("Blt").size(), 1u);

  g.DrawTriangleTex(&aTen, {1, 2, 0, 0}, {3, 4, 1, 0}, {5, 6, 0, 1});
  ASSERT_EQ(a3D.mDevice.mTriangleVertices.size(), 3u);
  EXPECT_EQ(a3D.mDevice.mTriangleVertices[2].x, 5);
  EXPECT_EQ(a3D.mDevice.mTriangleVertices[2].v, 1);
}

TEST(GraphicsImageTest, UnscaledBltPixels) {
  Fayn::MemoryImage aSprite;
  aSprite.Create(4, 4);
  uint32_t* aBits = aSprite.GetBits();
  // Each pixel is opaque and carries its own index, so a shift by one row or column changes the
  // result, and no drawn pixel can equal 0.
  for (int i = 0; i < 16; ++i) aBits[i] = 0xFF000000u | uint32_t(i);
  aSprite.BitsChanged();
  Fayn::MemoryImage aDest;
  aDest.Create(6, 6);
  Graphics g(&aDest);
  g.SetClipRect(0, 0, 5, 5);
  g.DrawImage(&aSprite, -1, 2);
  // The same pixels as the clipped blit made by hand: source columns 1-3, rows 0-2 at (0, 2).
  Fayn::MemoryImage aDirect;
  aDirect.Create(6, 6);
  aDirect.Blt(&aSprite, 0, 2, TRect<int>(1, 0, 3, 3), Fayn::Color::White, 0);
  EXPECT_TRUE(std::equal(aDest.GetBits(), aDest.GetBits() + 36, aDirect.GetBits()));
  // Also rules out two equally blank images: 3 x 3 pixels are drawn and the other 27 stay 0. Row 3
  // of the sprite would land on row 5, which the 5 x 5 clip excludes.
  EXPECT_EQ(std::count(aDest.GetBits(), aDest.GetBits() + 36, 0u), 36 - 9);
}

}  // namespace
