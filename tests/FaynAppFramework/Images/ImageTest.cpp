/*
 * Checks the geometry, animation timing, copying and flags of Fayn::Image without any pixels.
 * Sized builds an image from a size and a cel grid, and ExpectRect compares the rectangles that
 * the image derives from them. The timing tests fill an AnimInfo, call Compute to build its totals
 * and steps, and only then ask GetCel which cel a time falls on. Extreme counts, delays and cel
 * numbers are mixed in, because the results must be capped rather than wrap.
 */
#include "FaynAppFramework/Images/Image.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

using Fayn::AnimInfo;
using Fayn::TRect;

void ExpectRect(const TRect<int>& theRect, int x, int y, int w, int h) {
  EXPECT_EQ(theRect.mX, x);
  EXPECT_EQ(theRect.mY, y);
  EXPECT_EQ(theRect.mWidth, w);
  EXPECT_EQ(theRect.mHeight, h);
}

// Sets the fields directly, so no pixel storage is made and sizes such as 40 by 20 with negative
// columns can be tried.
Fayn::Image Sized(int w, int h, int columns, int rows) {
  Fayn::Image anImage;
  anImage.mWidth = w;
  anImage.mHeight = h;
  anImage.mColumns = columns;
  anImage.mRows = rows;
  return anImage;
}

// Cel sizes are whole-number quotients: 100 / 3 gives 33, so the last pixel column belongs to no
// cel. Cel 4 of three columns is column 1 of row 1, hence the corner (33, 25).
TEST(ImageTest, CelsAreAGridNumberedRowByRow) {
  const Fayn::Image aGrid = Sized(100, 50, 3, 2);
  EXPECT_EQ(aGrid.GetCelWidth(), 33);
  EXPECT_EQ(aGrid.GetCelHeight(), 25);
  EXPECT_EQ(aGrid.GetCelCount(), 6);
  ExpectRect(aGrid.GetCelRect(4), 33, 25, 33, 25);
  // The two-argument form takes the column first: column 2, row 1 starts at x 2 * 33 = 66 and y
  // 25.
  ExpectRect(aGrid.GetCelRect(2, 1), 66, 25, 33, 25);
  ExpectRect(Sized(32, 128, 1, 4).GetCelRect(2), 0, 64, 32, 32);
}

TEST(ImageTest, RowsAndColumnsBelowOneCountAsOne) {
  for (int aBad : {0, -3}) {
    const Fayn::Image anImage = Sized(40, 20, aBad, aBad);
    EXPECT_EQ(anImage.GetCelWidth(), 40);
    EXPECT_EQ(anImage.GetCelHeight(), 20);
    EXPECT_EQ(anImage.GetCelCount(), 1);
    ExpectRect(anImage.GetCelRect(0), 0, 0, 40, 20);
    ExpectRect(anImage.GetAnimCelRect(0), 0, 0, 40, 20);
  }
}

// With more than one column, the animation runs along the columns and each cel takes the image's
// whole height, even though mRows is 2 here.
TEST(ImageTest, AnimCelRectReadsOneStrip) {
  Fayn::Image aStrip = Sized(40, 20, 4, 2);
  aStrip.mAnimInfo = new AnimInfo;
  aStrip.mAnimInfo->mType = Fayn::AnimType_Loop;
  aStrip.mAnimInfo->mFrameDelay = 10;
  // Compute has to run after the type and delay are set. Time 25 with delays of 10 falls in step
  // 2, so the rectangle starts at x 20.
  aStrip.mAnimInfo->Compute(4, 0, 0);
  ExpectRect(aStrip.GetAnimCelRect(25), 20, 0, 10, 20);
  // Without an AnimInfo, cel 0 is the answer at a late time too.
  EXPECT_EQ(Sized(40, 20, 4, 2).GetAnimCel(12345), 0);

  // A manifest's frame map may name any cel: the rectangle saturates instead of wrapping.
  aStrip.mAnimInfo->mFrameMap = {INT_MAX};
  aStrip.mAnimInfo->Compute(1, 0, 0);
  ExpectRect(aStrip.GetAnimCelRect(0), INT_MAX, 0, 10, 20);
  // With a single column the cel number is the row, so here it is y that saturates, at the low
  // end.
  ExpectRect(Sized(40, 20, 1, 2).GetCelRect(INT_MIN), 0, INT_MIN, 40, 10);
}

struct Timing {
  int type, cels, frameDelay;
  std::vector<int32_t> perFrame;
  int begin, end;
  int totalTime;
  std::vector<std::pair<int, int>> timeToCel;
};

// Begin and end replace the delay of the first and last step: 500 + 100 + 300 = 900. With a single
// cel, the end delay wins over the begin delay, giving 70. A per-frame delay of 0 falls back to
// the common one: 50 + 100 + 200 = 350, so cel 1 lasts until time 149.
TEST(ImageTest, AnimationTimings) {
  // A ping-pong over four cels has six steps, 0 1 2 3 2 1, because neither end is repeated; time
  // 450 is step 4, which shows cel 2.
  const Timing kRows[] = {
      {Fayn::AnimType_Loop, 4, 100, {}, 0, 0, 400, {{0, 0}, {399, 3}, {400, 0}, {1250, 0}}},
      {Fayn::AnimType_Once, 4, 100, {}, 0, 0, 400, {{399, 3}, {400, 3}, {100000, 3}}},
      {Fayn::AnimType_PingPong, 4, 100, {}, 0, 0, 600, {{450, 2}, {599, 1}, {600, 0}, {350, 3}}},
      {Fayn::AnimType_Loop, 3, 100, {50, 0, 200}, 0, 0, 350, {{149, 1}, {150, 2}, {49, 0}}},
      {Fayn::AnimType_Loop, 3, 100, {}, 500, 300, 900, {{499, 0}, {500, 1}, {600, 2}}},
      {Fayn::AnimType_Loop, 1, 100, {}, 40, 70, 70, {{69, 0}}},
      // Hostile: no cels, zero delay; negative times give step 0.
      {Fayn::AnimType_Loop, 0, 0, {}, 0, 0, 1, {{5, 0}, {-7, 0}}},
      {Fayn::AnimType_PingPong, 3, 100, {}, 0, 0, 400, {{-1, 0}}},
      // Sums beyond the int range are capped instead of wrapping.
      {Fayn::AnimType_Loop, 3, INT_MAX, {}, 0, 0, INT_MAX, {{INT_MAX - 1, 0}}},
      {Fayn::AnimType_Loop, 3, 1, {INT_MAX, INT_MAX, INT_MAX}, 0, 0, INT_MAX, {{5, 0}}},
  };
  for (const Timing& r : kRows) {
    SCOPED_TRACE(::testing::Message()
                 << "type " << r.type << " cels " << r.cels << " delay " << r.frameDelay);
    AnimInfo anInfo;
    anInfo.mType = r.type;
    anInfo.mFrameDelay = r.frameDelay;
    anInfo.mPerFrameDelays = r.perFrame;
    anInfo.Compute(r.cels, r.begin, r.end);
    EXPECT_EQ(anInfo.mTotalTime, r.totalTime);
    for (auto [aTime, aCel] : r.timeToCel) EXPECT_EQ(anInfo.GetCel(aTime), aCel) << "time " << aTime;
  }
}

TEST(ImageTest, HostileCountsAndStepsAreBounded) {
  AnimInfo aPingPong;
  aPingPong.mType = Fayn::AnimType_PingPong;
  aPingPong.Compute(INT_MAX, 0, 0);
  // The cel count is capped before the steps are laid out, and n cels back and forth take 2n - 2
  // steps.
  EXPECT_EQ(aPingPong.mCelCount, 2 * AnimInfo::kMaxCels - 2);
  EXPECT_EQ(aPingPong.GetCel(AnimInfo::kMaxCels - 1), AnimInfo::kMaxCels - 1);

  AnimInfo aDelays;
  aDelays.SetPerFrameDelay(-1, 50);
  aDelays.SetPerFrameDelay(INT_MAX, 50);
  EXPECT_TRUE(aDelays.mPerFrameDelays.empty());
  // Setting index 2 grows the table and fills the gap with 0.
  aDelays.SetPerFrameDelay(2, 50);
  EXPECT_EQ(aDelays.mPerFrameDelays, (std::vector<int32_t>{0, 0, 50}));

  // Before Compute the table answers step 0's cel instead of dividing by zero.
  AnimInfo aRaw;
  aRaw.mFrameMap = {7, 8};
  EXPECT_EQ(aRaw.GetCel(30), 7);
}

// The image owns its mAnimInfo, so a copy needs a record of its own; a shared pointer would be
// deleted twice.
TEST(ImageTest, CopiesOwnTheirAnimationAndDropRendererState) {
  Fayn::Image anImage = Sized(64, 32, 2, 1);
  anImage.mFlags = Fayn::IMAGE_FLAG_TEX_8888 | Fayn::IMAGE_FLAG_NO_TRI_REP;
  anImage.mPath = "images/ball";
  anImage.mDrawn = true;
  int aRecord = 0;
  anImage.SetRenderData(&aRecord);
  anImage.mAnimInfo = new AnimInfo;
  anImage.mAnimInfo->mFrameMap = {1, 0};
  anImage.mAnimInfo->Compute(2, 0, 0);

  const Fayn::Image aCopy(anImage);
  EXPECT_EQ(aCopy.mFlags, anImage.mFlags);
  EXPECT_EQ(aCopy.mWidth, 64);
  EXPECT_EQ(aCopy.mColumns, 2);
  EXPECT_TRUE(aCopy.mPath.empty());
  EXPECT_EQ(aCopy.GetRenderData(), nullptr);
  EXPECT_FALSE(aCopy.mDrawn);
  ASSERT_NE(aCopy.mAnimInfo, nullptr);
  EXPECT_NE(aCopy.mAnimInfo, anImage.mAnimInfo);
  EXPECT_EQ(aCopy.mAnimInfo->mFrameMap, anImage.mAnimInfo->mFrameMap);
  EXPECT_EQ(aCopy.mAnimInfo->mTotalTime, anImage.mAnimInfo->mTotalTime);

  Fayn::Image aTarget = Sized(10, 10, 1, 1);
  aTarget.CopyAttributes(&anImage);
  // Copying from itself must leave the animation alive: freeing the old record before duplicating
  // the source's would lose both.
  aTarget.CopyAttributes(&aTarget);
  EXPECT_EQ(aTarget.mColumns, 2);
  // Only the attributes move over; the target keeps its own size.
  EXPECT_EQ(aTarget.mWidth, 10);
  ASSERT_NE(aTarget.mAnimInfo, nullptr);
  EXPECT_EQ(aTarget.mAnimInfo->mFrameMap, anImage.mAnimInfo->mFrameMap);

  EXPECT_FALSE(anImage.CreateRenderData());
}

TEST(ImageTest, FlagWord) {
  Fayn::Image anImage;
  anImage.AddImageFlags(0x5);
  anImage.RemoveImageFlags(0x4);
  EXPECT_EQ(anImage.GetImageFlags(), 0x1u);
  // One shared bit is enough: the word is 0x1, so the mask 0x3 matches and 0x2 does not.
  EXPECT_TRUE(anImage.HasImageFlag(0x3));
  EXPECT_FALSE(anImage.HasImageFlag(0x2));
  anImage.ReplaceImageFlags(0x80);
  EXPECT_EQ(anImage.GetImageFlags(), 0x80u);
}

}  // namespace
