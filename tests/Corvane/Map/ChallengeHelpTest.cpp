// The challenge help panel: the soft ring's exact alphas, the darkened screen around the window, the Play
// and OK variants at both art sizes, and the button's click.
#include "Support/PlayfieldFixture.h"
#include "Support/RecordingImage.h"
#include "Support/WidgetProbe.h"

#include "Corvane/Map/ChallengeHelp.h"
#include "Corvane/Map/VimuCheckbox.h"

#include "FaynAppFramework/Drawing/Graphics.h"
#include "FaynAppFramework/Images/MemoryImage.h"
#include "FaynAppFramework/Widgets/DialogButton.h"

namespace {

using Rect = Fayn::TRect<int>;

// The tests choose the art size first and build the panel after it, since the sizes checked are
// those the panel took when it was constructed.
class ChallengeHelpTest : public PlayfieldTest {
 protected:
  void SetUp() override {
    PlayfieldTest::SetUp();
    UseArt(false);
  }
  // Art flag and game size change together. SetUp calls this with false, so a test starts at 800 x
  // 600 whatever size the one before it selected.
  void UseArt(bool isHighRes) {
    Fayn::SetGameUsesHighResArt(isHighRes);
    mGame->mWidth = isHighRes ? 1600 : 800;
    mGame->mHeight = isHighRes ? 1200 : 600;
  }
  static Rect RectOf(const Fayn::Widget* theWidget) {
    return Rect(theWidget->mX, theWidget->mY, theWidget->mWidth, theWidget->mHeight);
  }
  // Pixels are stored row by row with alpha in the top byte: (88, 3) in an image 177 wide is entry
  // 3 * 177 + 88 = 619. Coordinates are not checked against the image.
  static int AlphaAt(Fayn::MemoryImage* theImage, int x, int y) {
    return int(theImage->GetBits()[y * theImage->GetWidth() + x] >> 24);
  }
  // Sums the plays over all instances of the button sound, so it does not matter whether a second
  // click reuses an instance or gets a new one.
  int Clicks() const {
    int aPlays = 0;
    for (const auto& anInstance : mSounds->mInstances)
      if (anInstance->mId == Fayn::SOUND_BUTTON1_ID) aPlays += anInstance->mPlays;
    return aPlays;
  }

  Support::ScopedWidgetDefaults mDefaults;
};

TEST_F(ChallengeHelpTest, RingsFadeInwardsWithTheSingleFloatAlphasAtBothArtSizes) {
  // Each ring loses a tenth of 128 and the result is cut, not rounded: 115.2 gives 115 and 12.8
  // gives 12. The sixth is 63, not the exact 64, because the single-precision value ends just
  // below 64.
  const int kAlphas[] = {128, 115, 102, 89, 76, 63, 51, 38, 25, 12};
  for (bool isHighRes : {false, true}) {
    SCOPED_TRACE(isHighRes ? "1600x1200" : "800x600");
    UseArt(isHighRes);
    Fayn::ChallengeHelp aHelp(true);
    Fayn::MemoryImage* anEdge = aHelp.mHoleEdgeImage;
    ASSERT_NE(anEdge, nullptr);
    const int w = isHighRes ? 354 : 177;
    const int h = isHighRes ? 100 : 50;
    ASSERT_EQ(anEdge->GetWidth(), w);
    ASSERT_EQ(anEdge->GetHeight(), h);
    for (int i = 0; i < 10; ++i) {
      SCOPED_TRACE(i);
      // Every side of ring i, its corners included, and black.
      EXPECT_EQ(AlphaAt(anEdge, w / 2, i), kAlphas[i]);
      EXPECT_EQ(AlphaAt(anEdge, i, h / 2), kAlphas[i]);
      EXPECT_EQ(AlphaAt(anEdge, w / 2, h - 1 - i), kAlphas[i]);
      EXPECT_EQ(AlphaAt(anEdge, w - 1 - i, h / 2), kAlphas[i]);
      EXPECT_EQ(AlphaAt(anEdge, i, i), kAlphas[i]);
      EXPECT_EQ(AlphaAt(anEdge, w - 1 - i, h - 1 - i), kAlphas[i]);
      // The mask drops the alpha byte, leaving the colour bits.
      EXPECT_EQ(anEdge->GetBits()[i * w + w / 2] & 0xFFFFFF, 0u);
    }
    // Inside the tenth ring the window is clear.
    EXPECT_EQ(AlphaAt(anEdge, w / 2, 10), 0);
    EXPECT_EQ(AlphaAt(anEdge, 10, h / 2), 0);
    EXPECT_EQ(AlphaAt(anEdge, w / 2, h / 2), 0);
  }
}

TEST_F(ChallengeHelpTest, DarkensEverythingButTheWindowOntoTheBonusBar) {
  Fayn::ChallengeHelp aHelp(false);
  std::vector<Rect> aDims;
  for (const BorlLib::MaskedRect& aRect : aHelp.mDimRects) aDims.push_back(aRect.mRect);
  // The three rectangles tile the screen around the window at x 196 to 373, y 0 to 50: the
  // full-height left column, the strip to its right (800 - 373 = 427) and everything below. They
  // do not overlap, so no pixel is dimmed twice.
  EXPECT_EQ(aDims, (std::vector<Rect>{Rect(0, 0, 196, 600), Rect(373, 0, 427, 50), Rect(196, 50, 604, 550)}));

  Support::RecordingImage aScreen(800, 600);
  Fayn::Graphics g(&aScreen);
  aHelp.Draw(&g);
  const auto Alpha = [&](int x, int y) { return int(aScreen.GetBits()[y * 800 + x] >> 24); };
  // The middle of the window stays clear, its edge carries the outer ring, and the rest is dimmed.
  EXPECT_EQ(Alpha(284, 25), 0);
  // Column 284 is the window's middle, 196 + 177 / 2, so row 0 shows ring 0 alone.
  EXPECT_EQ(Alpha(284, 0), 128);
  // The points include the pixels that touch the window on its left, right and lower sides, where
  // a rectangle off by one would show. The bound is a minimum because the panel may draw over the
  // dimming.
  for (auto [x, y] : {std::pair{100, 300}, std::pair{195, 10}, std::pair{373, 10}, std::pair{600, 40},
                      std::pair{284, 50}, std::pair{799, 599}})
    EXPECT_GE(Alpha(x, y), 128) << x << "," << y;
}

TEST_F(ChallengeHelpTest, PlayAndOkVariantsAtBothArtSizes) {
  struct Case {
    bool mOkOnly;
    bool mHighRes;
    std::wstring mLabel;
    Rect mButton;
    bool mHasBox;
    Rect mBox;
  };
  // The large-art positions are written out because they are not all exact doubles: x 336 becomes
  // 673 and 341 becomes 683. The box height of 0 is a filler, as the check below leaves height
  // out.
  const Case kCases[] = {
      {true, false, L"OK", Rect(336, 512, 127, 56), false, {}},
      {false, false, L"Play", Rect(341, 500, 117, 46), true, Rect(322, 545, 230, 0)},
      {true, true, L"OK", Rect(673, 1024, 254, 112), false, {}},
      {false, true, L"Play", Rect(683, 1000, 234, 92), true, Rect(644, 1090, 460, 0)},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(Support::Cat(c.mOkOnly ? "OK" : "Play", " ", c.mHighRes ? 1600 : 800));
    UseArt(c.mHighRes);
    Fayn::ChallengeHelp aHelp(c.mOkOnly);
    EXPECT_EQ(RectOf(&aHelp), Rect(0, 0, mGame->mWidth, mGame->mHeight));
    EXPECT_EQ(aHelp.mPriority, 2147483646);
    EXPECT_FALSE(aHelp.mClip);
    ASSERT_NE(aHelp.mCloseButton, nullptr);
    EXPECT_EQ(aHelp.mCloseButton->mId, 0);
    EXPECT_EQ(aHelp.mCloseButton->mLabel, c.mLabel);
    EXPECT_EQ(RectOf(aHelp.mCloseButton), c.mButton);
    ASSERT_EQ(aHelp.mDontShowCheckbox != nullptr, c.mHasBox);
    // The OK variant has no checkbox, so the checks that dereference it must be skipped.
    if (!c.mHasBox) continue;
    Fayn::VimuCheckbox* aBox = aHelp.mDontShowCheckbox;
    EXPECT_EQ(aBox->mLabel, L"Don't show again");
    EXPECT_EQ(aBox->mId, 1);
    EXPECT_EQ(Rect(aBox->mX, aBox->mY, aBox->mWidth, 0), c.mBox);
    EXPECT_FALSE(aBox->mDrawBox);
    EXPECT_FALSE(aBox->mChecked);
    EXPECT_EQ(aBox->mListener, nullptr);
  }
}

// The sixth update reopens the sound. The silent press does not restart the wait, since the third
// press comes only one update after it and still clicks. Ids 0 and 7 sound alike.
TEST_F(ChallengeHelpTest, APressWithinFiveUpdatesOfTheLastClicksNoMore) {
  Fayn::ChallengeHelp aHelp(true);
  aHelp.ButtonPress(0);
  for (int i = 0; i < 5; ++i) mGame->mSoundPlayer->Update();
  aHelp.ButtonPress(0);
  EXPECT_EQ(Clicks(), 1);
  mGame->mSoundPlayer->Update();
  aHelp.ButtonPress(7);
  EXPECT_EQ(Clicks(), 2);
}

}  // namespace
