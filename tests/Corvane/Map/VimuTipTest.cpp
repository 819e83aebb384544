// The tip bubble: where PointAt puts the arrow and the box on each side and how the box stays on the
// screen, which side the automatic pointing picks, the cut-out and its highlight, the pulse and the bob,
// and what is drawn for the plain, the treasure and the first-shot hints.
#include "Support/PlayfieldFixture.h"
#include "Support/RecordingImage.h"
#include "Support/WidgetProbe.h"

#include "Corvane/Map/VimuTip.h"

#include "FaynAppFramework/Drawing/Graphics.h"
#include "FaynAppFramework/Images/MemoryImage.h"

#include <numbers>

namespace {

using Rect = Fayn::TRect<int>;
constexpr float kPi = std::numbers::pi_v<float>;

class VimuTipTest : public PlayfieldTest {
 protected:
  void SetUp() override {
    PlayfieldTest::SetUp();
    mArrow = InstallImage(Fayn::IMAGE_GUI_ARROW_ID, 8, 15);  // 60 x 32
  }
  // Text 100 x 50: a box of 150 x 60 at 800 x 600.
  static std::unique_ptr<Fayn::VimuTip> MakeTip(int theHintId = 4,
                                                const Rect& theCutout = Rect(0, 0, 10, 10)) {
    // The box is 50 wider and 10 higher than the text size passed here.
    return std::make_unique<Fayn::VimuTip>(L"tip", 100, 50, theCutout, theHintId);
  }
  struct Placement {
    int mArrowX;
    int mArrowY;
    float mAngle;
    Rect mBox;
  };
  static Placement PlacementOf(const Fayn::VimuTip& theTip) {
    return {theTip.mArrowX, theTip.mArrowY, theTip.mArrowAngle, theTip.mBoxRect};
  }
  // The angle is compared with a tolerance of a few float steps, as it comes from fractions of pi;
  // the pixel positions must match exactly.
  static void ExpectPlacement(const Fayn::VimuTip& theTip, const Placement& theExpected) {
    EXPECT_EQ(theTip.mArrowX, theExpected.mArrowX);
    EXPECT_EQ(theTip.mArrowY, theExpected.mArrowY);
    EXPECT_FLOAT_EQ(theTip.mArrowAngle, theExpected.mAngle);
    EXPECT_EQ(theTip.mBoxRect, theExpected.mBox);
  }
  // The dimming fills (black at alpha 128) a drawing of the tip made.
  static std::vector<Rect> DimmedRects(Support::RecordingImage& theScreen) {
    std::vector<Rect> aRects;
    // The recorded arguments are doubles, which hold a 32-bit colour exactly, so comparing with ==
    // is sound. The strips are returned in drawing order, and the treasure check below relies on
    // that.
    for (const auto& aCall : theScreen.CallsNamed("WinFillRect"))
      if (aCall.mArgs[4] == double(0x80000000u))
        aRects.emplace_back(int(aCall.mArgs[0]), int(aCall.mArgs[1]), int(aCall.mArgs[2]),
                            int(aCall.mArgs[3]));
    return aRects;
  }
  // theScreen holds theMargin on either side of the 800 x 600 field.
  static void DrawInto(Fayn::VimuTip& theTip, Support::RecordingImage& theScreen, int theMargin = 0) {
    theScreen.mForward = false;
    Fayn::Graphics g(&theScreen);
    // Moves the field's origin to theMargin, so a tip coordinate of -30 with a margin of 80 is
    // drawn at 50.
    g.Translate(theMargin, 0);
    theTip.Draw(&g);
  }

  Fayn::Image* mArrow = nullptr;
};

TEST_F(VimuTipTest, PointAtPlacesArrowAndBoxOnEachSideAndKeepsTheBoxOnScreen) {
  struct Case {
    int mX;
    int mY;
    int mSide;
    Placement mExpected;
  };
  // Sides 0 to 3 put the bubble right of, left of, below and above the point. On side 0 the box
  // starts at 400 + 87 = 487 and is centred on the point's height, at 300 - 30 = 270. For the
  // point 700, 580 its top is pulled from 550 up to 540, yet its left edge stays at 787 and the
  // box runs past the right edge.
  const Case kCases[] = {
      // d = 87, the arrow 24 (or 48 below, 46 above) from the point.
      {400, 300, 0, {412, 284, kPi, Rect(487, 270, 150, 60)}},
      {400, 300, 1, {328, 284, 0, Rect(163, 270, 150, 60)}},
      {400, 300, 2, {370, 324, kPi / 2, Rect(325, 387, 150, 60)}},
      {400, 300, 3, {370, 245, -kPi / 2, Rect(325, 153, 150, 60)}},
      // Pushed back across the arrow's axis only; the arrow keeps its place.
      {400, 10, 0, {412, -6, kPi, Rect(487, 0, 150, 60)}},
      {400, 590, 1, {328, 574, 0, Rect(163, 540, 150, 60)}},
      {10, 300, 2, {-20, 324, kPi / 2, Rect(0, 387, 150, 60)}},
      {790, 300, 3, {760, 245, -kPi / 2, Rect(650, 153, 150, 60)}},
      {700, 580, 0, {712, 564, kPi, Rect(787, 540, 150, 60)}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(Support::Cat(c.mX, ",", c.mY, " side ", c.mSide));
    auto aTip = MakeTip();
    aTip->PointAt(c.mX, c.mY, c.mSide);
    ExpectPlacement(*aTip, c.mExpected);
  }
  // A side outside 0 to 3 changes nothing: a new tip keeps its zeros and a tip already placed
  // keeps its former place.
  for (int aSide : {-1, 4}) {
    auto aTip = MakeTip();
    aTip->PointAt(400, 300, aSide);
    ExpectPlacement(*aTip, {0, 0, 0, Rect()});
    aTip->PointAt(400, 300, 0);
    aTip->PointAt(100, 100, aSide);
    ExpectPlacement(*aTip, {412, 284, kPi, Rect(487, 270, 150, 60)});
  }
}

TEST_F(VimuTipTest, AutoPointAtTakesTheSideWithTheMostRoomRightFirstOnATie) {
  struct Case {
    Rect mRect;
    int mX;
    int mY;
    int mSide;
  };
  // The point is the middle of the rectangle's edge on the chosen side. For the first case the
  // room is 650 right, 100 left, 250 above and 250 below, so the arrow points at 150, 300. The
  // last rectangle fills the screen, so all four sides tie at 0 and the right one wins.
  const Case kCases[] = {
      {Rect(100, 250, 50, 100), 150, 300, 0},  // right 650
      {Rect(375, 0, 50, 600), 425, 300, 0},    // right and left 375: right
      {Rect(700, 200, 50, 50), 700, 225, 1},   // left 700
      {Rect(100, 20, 600, 30), 400, 50, 2},    // below 550
      {Rect(100, 500, 600, 50), 400, 500, 3},  // above 500
      {Rect(0, 0, 800, 600), 800, 300, 0},     // no room anywhere
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(Support::Cat(c.mRect.mX, ",", c.mRect.mY, " ", c.mRect.mWidth, "x", c.mRect.mHeight));
    auto aTip = MakeTip();
    aTip->AutoPointAt(c.mRect.mX, c.mRect.mY, c.mRect.mWidth, c.mRect.mHeight);
    // The expected place comes from PointAt itself, whose numbers the test above pins down, so
    // this test is about the choice of side and point alone.
    auto aReference = MakeTip();
    aReference->PointAt(c.mX, c.mY, c.mSide);
    ExpectPlacement(*aTip, PlacementOf(*aReference));

    auto aCutoutTip = MakeTip(4, c.mRect);
    aCutoutTip->AutoPointAtCutoutRegion();
    ExpectPlacement(*aCutoutTip, PlacementOf(*aReference));
  }
}

TEST_F(VimuTipTest, CutoutHighlightAndDimmedStrips) {
  // Both images are installed before any tip is made, because the tip picks its highlight in the
  // constructor.
  Fayn::Image* aCone = InstallImage(Fayn::IMAGE_UI_CONE_ID, 1, 1);
  Fayn::Image* aCircle = InstallImage(Fayn::IMAGE_UI_CIRCLE_ID, 1, 1);
  struct Case {
    int mHint;
    Rect mCutout;
    Rect mKept;
    Fayn::Image* mHighlight;
    bool mFrame;
  };
  // A negative left edge is raised to 0 while the width stays as given, so the region shifts
  // instead of being trimmed. Hint 16 is the exception and keeps its -30.
  const Case kCases[] = {
      {1, Rect(-21, 175, 537, 221), Rect(0, 175, 537, 221), aCone, false},
      {2, Rect(95, 0, 205, 23), Rect(95, 0, 205, 23), nullptr, true},
      {-2, Rect(-5, 10, 60, 40), Rect(0, 10, 60, 40), nullptr, true},
      {4, Rect(-5, 10, 30, 20), Rect(0, 10, 30, 20), aCircle, false},
      {16, Rect(-30, 10, 60, 20), Rect(-30, 10, 60, 20), aCircle, false},
      {32, Rect(100, 50, 200, 100), Rect(100, 50, 200, 100), nullptr, false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.mHint);
    auto aTip = MakeTip(c.mHint, c.mCutout);
    EXPECT_EQ(aTip->mCutout, c.mKept);
    EXPECT_EQ(aTip->mHighlightImage, c.mHighlight);
    ASSERT_EQ(aTip->mFrameImage != nullptr, c.mFrame);
    if (c.mFrame) {
      EXPECT_EQ(aTip->mFrameImage->GetWidth(), c.mKept.mWidth);
      EXPECT_EQ(aTip->mFrameImage->GetHeight(), c.mKept.mHeight);
      // The edge ring is dark, the inside clear.
      const uint32_t* aBits = aTip->mFrameImage->GetBits();
      EXPECT_EQ(aBits[c.mKept.mWidth / 2] >> 24, 128u);
      EXPECT_EQ(aBits[(c.mKept.mHeight / 2) * c.mKept.mWidth + c.mKept.mWidth / 2] >> 24, 0u);
    }
    EXPECT_EQ(aTip->mBoxWidth, 150);
    EXPECT_EQ(aTip->mBoxHeight, 60);
    EXPECT_TRUE(aTip->mPausesPlay);
    EXPECT_TRUE(aTip->mClickToClose);
    EXPECT_FALSE(aTip->mPulse);
  }
  const auto aPlain = MakeTip(32, Rect(100, 50, 200, 100));
  std::vector<Rect> aMasks;
  for (const BorlLib::MaskedRect& aRect : aPlain->mMaskRects) aMasks.push_back(aRect.mRect);
  // Left, top, right and bottom strips cover the 800 x 600 field around the cut-out without
  // overlapping. They exist for hint 32 too, although drawing that hint dims nothing.
  EXPECT_EQ(aMasks, (std::vector<Rect>{Rect(0, 0, 100, 600), Rect(100, 0, 700, 50), Rect(300, 50, 500, 100),
                                       Rect(100, 150, 700, 450)}));
}

TEST_F(VimuTipTest, TextHeightIsTheWrappedTextsInTheMainFont) {
  // The font has to be in place before the tips are made, since the text is measured in the
  // constructor. The first text is 90 wide and fits the 100 on one line. In the second each word
  // is 80 wide, so no two fit together and it takes three lines.
  InstallFont(Fayn::FONT_MAIN22_ID);  // 10 pixels a character
  const Fayn::VimuTip aOneLine(L"aaaa bbbb", 100, 50, Rect(), 4);
  const Fayn::VimuTip aThreeLines(L"aaaaaaaa bbbbbbbb cccccccc", 100, 50, Rect(), 4);
  EXPECT_GT(aOneLine.mTextHeight, 0);
  EXPECT_GT(aThreeLines.mTextHeight, 2 * aOneLine.mTextHeight);
  EXPECT_EQ(aThreeLines.mBoxHeight, 60) << "the box takes the given height";
}

TEST_F(VimuTipTest, PulseAndBobSwingBetweenTheirExactEnds) {
  struct Case {
    int mUpdates;
    float mAlpha;
    float mBob;
  };
  // The alpha moves by 10.5 an update and is held to 0 to 255: update 25 would reach 262.5 and
  // stops at 255, update 50 would reach -7.5 and stops at 0. The bob moves by 0.5 between 0 and
  // 10. One swings back after 25 updates and the other after 20, so they drift apart.
  const Case kCases[] = {{1, 10.5f, 0.5f}, {20, 210, 10},   {21, 220.5f, 9.5f}, {24, 252, 8},
                         {25, 255, 7.5f},  {26, 244.5f, 7}, {40, 97.5f, 0},     {41, 87, 0.5f},
                         {49, 3, 4.5f},    {50, 0, 5},      {51, 10.5f, 5.5f},  {60, 105, 10}};
  auto aTip = MakeTip(1);
  aTip->mPulse = true;
  // Carried over from case to case, so the counts in the table are totals since the tip was made.
  int aDone = 0;
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.mUpdates);
    for (; aDone < c.mUpdates; ++aDone) aTip->Update();
    EXPECT_FLOAT_EQ(aTip->mPulseAlpha, c.mAlpha);
    EXPECT_FLOAT_EQ(aTip->mBob, c.mBob);
    EXPECT_EQ(aTip->mUpdateCnt, c.mUpdates);
  }
  // Without the pulse the update count still runs, but alpha and bob stay at 0.
  auto aStill = MakeTip(1);
  for (int i = 0; i < 30; ++i) aStill->Update();
  EXPECT_EQ(aStill->mUpdateCnt, 30);
  EXPECT_EQ(aStill->mPulseAlpha, 0.0f);
  EXPECT_EQ(aStill->mBob, 0.0f);
}

TEST_F(VimuTipTest, DrawsDimmingOnlyWithAHighlightAndTheShootLabelOnlyWhilePulsing) {
  Support::FakeFont* aLabelFont = InstallFont(Fayn::FONT_TEXT24_ID);
  InstallImage(Fayn::IMAGE_UI_CIRCLE_ID, 1, 1);
  InstallImage(Fayn::IMAGE_UI_CONE_ID, 1, 1);
  InstallImage(Fayn::IMAGE_GUI_BOX_ID, 3, 3);
  {
    auto aPlain = MakeTip(32, Rect(100, 50, 200, 100));
    Support::RecordingImage aScreen(800, 600);
    DrawInto(*aPlain, aScreen);
    EXPECT_TRUE(DimmedRects(aScreen).empty()) << "hint 32 dims nothing";
    EXPECT_EQ(aScreen.CallsNamed("BltRotated").size(), 1u) << "the arrow once, without glow";
  }
  {
    // The treasure hint's cut-out reaches 30 into the left margin, which stays bright there.
    auto aTreasure = MakeTip(16, Rect(-30, 10, 60, 20));
    // The screen is 80 + 800 + 80 wide. The cut-out starts at 80 - 30 = 50, so the left strip ends
    // there, and the right margin starts at 880.
    Support::RecordingImage aScreen(960, 600);
    DrawInto(*aTreasure, aScreen, 80);
    const std::vector<Rect> aDims = DimmedRects(aScreen);
    ASSERT_GE(aDims.size(), 2u);
    EXPECT_EQ(aDims[0], Rect(0, 0, 50, 600));
    EXPECT_EQ(aDims[1], Rect(880, 0, 80, 600));
  }
  for (bool isPulsing : {false, true}) {
    SCOPED_TRACE(isPulsing);
    auto aShoot = MakeTip(1, Rect(-21, 175, 537, 221));
    aShoot->mPulse = isPulsing;
    aShoot->PointAt(43, 268, 3);
    // Three updates give an alpha of 31.5 and a bob of 1.5. Both are cut to whole numbers when
    // drawn, hence 31 and 1 below.
    for (int i = 0; i < 3; ++i) aShoot->Update();
    // The font is shared by both passes, so its record is emptied to count this drawing alone.
    aLabelFont->mDrawn.clear();
    Support::RecordingImage aScreen(800, 600);
    DrawInto(*aShoot, aScreen);
    const auto anArrows = aScreen.CallsNamed("BltRotated");
    ASSERT_EQ(anArrows.size(), isPulsing ? 2u : 1u);
    // Bobbed 1.5 pixels down, cut to whole pixels: (13, 268 - 32 - 23 + 1).
    EXPECT_EQ(anArrows[0].mArgs[4], 13);
    // The upright place is 43 - 30 = 13 across and 268 - 55 = 213 down; the bob adds its 1 only in
    // the pulsing pass.
    EXPECT_EQ(anArrows[0].mArgs[5], isPulsing ? 214 : 213);
    if (isPulsing) {
      EXPECT_EQ(anArrows[1].mArgs[6], double(0x1FFFFFFFu)) << "the glow: white at the pulse's alpha 31";
      EXPECT_EQ(anArrows[1].mArgs[7], 1) << "drawn additively";
    }
    ASSERT_EQ(aLabelFont->mDrawn.size(), isPulsing ? 1u : 0u);
    if (!isPulsing) continue;
    EXPECT_EQ(aLabelFont->mDrawn[0].mText, L"Shoot Here!");
    EXPECT_EQ(aLabelFont->mDrawn[0].mX, 70);
    EXPECT_EQ(aLabelFont->mDrawn[0].mY, 270);
    EXPECT_EQ(aLabelFont->mDrawn[0].mColor, Fayn::Color(255, 253, 99));
  }
}

}  // namespace
