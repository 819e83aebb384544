// The challenge gauge above the frog (its bar without 3D, its arc with 3D, the blink near the end) and the
// iron-frog win screen's notes and button.
#include "BorlLib/ExtraFaynButton.h"
#include "Corvane/App/UserProfile.h"
#include "Corvane/Board/Board.h"
#include "Corvane/Chains/Gun.h"
#include "Corvane/LevelRuntime/Level.h"
#include "FaynAppFramework/Drawing/Graphics.h"
#include "FaynAppFramework/Images/MemoryImage.h"
#include "Support/PlayfieldFixture.h"
#include "Support/RecordingImage.h"
#include "Support/Scoped3DDevice.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr int kGaugeWidth = 200;
// With the frog at (400, 300), these sizes put the gauge's corner at x = 400 - 100 = 300 and y =
// 300 - 20 - 54 = 226.
constexpr int kGaugeHeight = 40;

// Holds a board in challenge mode with half its countdown left, and a recording target whose calls
// can be compared argument by argument. Tests change the level or board fields, then draw again.
class GauntletWidgetTest : public ChainScenarioTest {
 protected:
  void SetUp() override {
    ChainScenarioTest::SetUp();
    mFont = InstallFont(Fayn::FONT_SHAG_25_ID);
    InstallSizedImage(Fayn::IMAGE_UI_CHALLENGE_GAUGE_EMPTY_ID, kGaugeWidth, kGaugeHeight);
    // Two pixels taller than the empty gauge, so a recorded blit can be told apart by its source
    // height alone: 40 is the empty gauge, 42 the fill.
    InstallSizedImage(Fayn::IMAGE_UI_CHALLENGE_GAUGE_FILL_ID, kGaugeWidth, kGaugeHeight + 2);
    Fayn::Level& aLevel = GiveBoardLevel(1, 3);
    aLevel.mMultDuration = 600;
    // 300 of 600 updates left is exactly half, which cuts the 200-pixel fill at 100. The countdown
    // must also be running for the tests that never set it themselves.
    aLevel.mMultTimer = 300;
    mBoard->mGauntletMode = true;
    mBoard->mScoreMultiplier = 3;
    NewGun(400, 300);
    mTarget.mForward = false;
  }

  // Clears the earlier blits and texts first, so the result and mFont->mDrawn describe this one
  // pass. The calls are returned; the texts have to be read from mFont afterwards.
  std::vector<Support::CallRecorder::Call> Draw() {
    mTarget.mCalls.clear();
    mFont->mDrawn.clear();
    Fayn::Graphics g(&mTarget);
    mBoard->DrawGauntletWidget(&g);
    return mTarget.mCalls;
  }

  Support::RecordingImage mTarget{800, 600};
  Support::FakeFont* mFont = nullptr;
};

// The gauge's corner: centred on the frog, 108 art units (54 pixels) above it.
constexpr int kX = 400 - kGaugeWidth / 2;
constexpr int kY = 300 - kGaugeHeight / 2 - 54;

TEST_F(GauntletWidgetTest, WithoutThreeDHalfTheTimeLeftShowsTheFillsLeftHalf) {
  const std::vector<Support::CallRecorder::Call> aCalls = Draw();
  std::vector<Support::CallRecorder::Call> aBlts;
  for (const Support::CallRecorder::Call& c : aCalls)
    if (c.mName == "Blt") aBlts.push_back(c);
  // An assertion rather than an expectation, because both entries are indexed below.
  ASSERT_EQ(aBlts.size(), 2u);
  // The empty gauge whole, then the fill cut at half its width.
  EXPECT_EQ(aBlts[0].mArgs, (std::vector<double>{0, 0, kGaugeWidth, kGaugeHeight, kX, kY, 0xFFFFFFFF, 0}));
  EXPECT_EQ(aBlts[1].mArgs,
            (std::vector<double>{0, 0, kGaugeWidth / 2, kGaugeHeight + 2, kX, kY, 0xFFFFFFFF, 0}));
  ASSERT_EQ(TextsOf(*mFont), std::vector<std::wstring>{L"3x"});
  EXPECT_EQ(mFont->mDrawn[0].mX, kX + 55);
  EXPECT_EQ(mFont->mDrawn[0].mY, kY + 10);
}

// The blink shows as a second, additive draw of the empty gauge. It starts at 150 updates left and
// is off again at 143, seven updates later. Losing (state 2) suppresses it.
TEST_F(GauntletWidgetTest, BlinksSevenOfTwelveUpdatesOfTheLast150AndNeverWithoutACountdown) {
  const struct {
    const char* mName;
    int mLeft;
    int mFull;
    int mState;
    float mAlpha;
    // Counts draws of the empty gauge: 1 is the plain draw, 2 adds the blink's. An expired
    // countdown still draws while its alpha is above zero.
    int mEmptyDraws;  // -1: nothing at all
  } kCases[] = {
      {"150 left blinks", 150, 600, 1, 255, 2}, {"151 left does not", 151, 600, 1, 255, 1},
      {"mod 12 of 7", 151 - 8, 600, 1, 255, 1}, {"losing", 150, 600, 2, 255, 1},
      {"ran out, fading", 0, 600, 1, 100, 1},   {"no countdown", 150, 0, 1, 255, -1},
      {"ran out and faded", 0, 600, 1, 0, -1},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.mName);
    mBoard->mLevel->mMultTimer = c.mLeft;
    mBoard->mLevel->mMultDuration = c.mFull;
    mBoard->mGameState = c.mState;
    mBoard->mGauntletTimeLeftAlpha = c.mAlpha;
    int anEmpty = 0;
    int anAdditive = 0;
    const std::vector<Support::CallRecorder::Call> aCalls = Draw();
    for (const Support::CallRecorder::Call& aCall : aCalls) {
      // Arguments run source x, y, width, height, then destination x, y, colour and draw mode.
      // Index 3 is thus the source height, which skips the fill.
      if (aCall.mName != "Blt" || aCall.mArgs[3] != kGaugeHeight) continue;
      ++anEmpty;
      anAdditive += aCall.mArgs[7] == 1 ? 1 : 0;
    }
    if (c.mEmptyDraws < 0) {
      EXPECT_TRUE(aCalls.empty());
      EXPECT_TRUE(mFont->mDrawn.empty());
      continue;
    }
    EXPECT_EQ(anEmpty, c.mEmptyDraws);
    // One draw is the normal one, so whatever remains must be additive: 2 gives 1, and 1 gives 0.
    EXPECT_EQ(anAdditive, c.mEmptyDraws - 1);
  }
}

TEST_F(GauntletWidgetTest, MultiplierTextUsesTheGaugesAlphaNeverBelowZero) {
  // Time is still left here, so the text is written even at an alpha that clamps to 0. The upper
  // end is clamped too: 700 gives 255.
  mBoard->mGauntletTimeLeftAlpha = -40;
  Draw();
  ASSERT_FALSE(mFont->mDrawn.empty());
  EXPECT_EQ(mFont->mDrawn[0].mColor.mAlpha, 0);
  mBoard->mGauntletTimeLeftAlpha = 700;
  Draw();
  EXPECT_EQ(mFont->mDrawn[0].mColor.mAlpha, 255);
}

TEST_F(GauntletWidgetTest, WithThreeDTheFillIsAnArcOfTwentyDegreeSegmentsEndingAtTheLeft) {
  Support::Scoped3DDevice a3D;
  mGame->mDDInterface->mAspect = Fayn::Ratio(4, 3);
  Support::RenderTargetImage aTarget;
  Fayn::Graphics g(&aTarget);
  // The full arc is 10 segments of 20 degrees, 200 in all. Half the time covers 100 degrees, hence
  // 5 segments, and a single update's third of a degree still takes a whole one.
  const struct {
    int mLeft;
    int mSegments;
  } kCases[] = {{600, 10}, {300, 5}, {1, 1}};
  // The case with one update left has to stay last: the vertex checks after the loop read the
  // bytes of the latest primitive drawn.
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.mLeft);
    mBoard->mLevel->mMultTimer = c.mLeft;
    a3D.mDevice.mCalls.clear();
    mBoard->DrawGauntletWidget(&g);
    std::vector<Support::CallRecorder::Call> aSegments;
    for (const Support::CallRecorder::Call& aCall : a3D.mDevice.mCalls)
      if (aCall.mName == "DrawPrimitiveEx") aSegments.push_back(aCall);
    ASSERT_EQ(aSegments.size(), size_t(c.mSegments));
    // Two triangles of a list each, opaque white, normal, at no offset, final.
    EXPECT_EQ(aSegments[0].mArgs,
              (std::vector<double>{double(Fayn::FaynVertex2D::kFormat), 4, 2, 0xFFFFFFFF, 0, 0, 0, 1}));
  }
  // With one update left the one segment runs from 179 to 199 degrees: its first vertex lies on the inner
  // radius (45 pixels) about the centre 72 and 64 pixels into the gauge.
  ASSERT_EQ(a3D.mDevice.mPrimitiveBytes.size(), 6 * sizeof(Fayn::FaynVertex2D));
  std::vector<Fayn::FaynVertex2D> v(6);
  std::memcpy(v.data(), a3D.mDevice.mPrimitiveBytes.data(), a3D.mDevice.mPrimitiveBytes.size());
  const float anAngle = 179.0f * 3.14159265f / 180.0f;
  EXPECT_NEAR(v[0].x, float(kX + 72) + 45.0f * std::cos(anAngle), 0.01f);
  // The sine is subtracted because screen y grows downwards while the angle turns anticlockwise.
  EXPECT_NEAR(v[0].y, float(kY + 64) - 45.0f * std::sin(anAngle), 0.01f);
  // The second vertex lies at the same angle on the outer radius, 75 pixels, which makes the band
  // 30 pixels wide.
  EXPECT_NEAR(v[1].x, float(kX + 72) + 75.0f * std::cos(anAngle), 0.01f);
}

class IronFrogWinTest : public PlayfieldTest {
 protected:
  void SetUp() override {
    PlayfieldTest::SetUp();
    mGame->mProfileMgr = new Fayn::ProfileMgr();
    mGame->mProfile = mGame->mProfileMgr->AddProfile(L"Tester");
    // Only this font is kept, as the record notes are written in it; the other texts of the screen
    // go to other fonts and stay out of the comparison.
    mRed = InstallFont(Fayn::FONT_SHAGLOUNGE31RED_ID);
    InstallFont(Fayn::FONT_SHAG_55_ID);
    InstallFont(Fayn::FONT_SHAG_25_ID);
    InstallFont(Fayn::FONT_SHAGEXOTICA68OUTLINE_ID);
    mTarget.mForward = false;
  }

  Support::RecordingImage mTarget{800, 600};
  Support::FakeFont* mRed = nullptr;
};

TEST_F(IronFrogWinTest, NotesShowWhenTheRecordEqualsTheRun) {
  // Points into the profile itself, so each case's writes are what the board reads. Slot 2 is the
  // best time, slot 3 this run's time and slot 4 the best score.
  int32_t* aRecord = mGame->mProfile->mIronFrogTempleStats.mStats;
  aRecord[3] = 9000;  // this run's time
  mBoard->mScore = 50000;
  const struct {
    int mBestTime;
    int mBestScore;
    std::vector<std::wstring> mNotes;
  } kCases[] = {{9000, 50000, {L"New best time!", L"New high score!"}},
                {9000, 60000, {L"New best time!"}},
                {8000, 50000, {L"New high score!"}},
                {8000, 60000, {}}};
  // A note needs equality with the record. A best time of 8000 beats this run's 9000 and a best
  // score of 60000 beats its 50000, so either one drops its note. The time note comes before the
  // score note.
  for (const auto& c : kCases) {
    aRecord[2] = c.mBestTime;
    aRecord[4] = c.mBestScore;
    mRed->mDrawn.clear();
    Fayn::Graphics g(&mTarget);
    mBoard->DrawIronFrogWin(&g);
    EXPECT_EQ(TextsOf(*mRed), c.mNotes);
  }
}

TEST_F(IronFrogWinTest, ButtonIsDrawnHereOnlyDuringTheFade) {
  // Three cels side by side in 90 pixels make each 30 wide, the width by which the loop below
  // picks out the button's blits.
  Fayn::Image* aButtonImage = InstallSizedImage(Fayn::IMAGE_UI_IF_WIN_WHATEVER_BUTTON_ID, 90, 30, 1, 3);
  auto* aButton = new BorlLib::ExtraFaynButton(3234, mBoard);
  aButton->mButtonImage = aButtonImage;
  aButton->mNormalRect = aButtonImage->GetCelRect(0);
  aButton->mUseAnimators = false;
  aButton->Resize(100, 200, 30, 30);
  aButton->mShowButton = false;
  mBoard->AddWidget(aButton);
  mBoard->mIronFrogWinButton = aButton;
  // 120 is partway through the fade and 255 its end, where the win screen must no longer draw the
  // button.
  for (float anAlpha : {120.0f, 255.0f}) {
    SCOPED_TRACE(anAlpha);
    mBoard->mIronFrogWinAlpha = anAlpha;
    mTarget.mCalls.clear();
    Fayn::Graphics g(&mTarget);
    mBoard->DrawIronFrogWin(&g);
    int aButtonDraws = 0;
    for (const Support::CallRecorder::Call& c : mTarget.mCalls) {
      if (c.mName != "Blt" || c.mArgs[2] != 30) continue;
      ++aButtonDraws;
      // At the button's place, faded with the screen.
      EXPECT_EQ(c.mArgs[4], 100);
      EXPECT_EQ(c.mArgs[5], 200);
      // The colour is packed with alpha in its top byte, so the shift leaves the alpha. Only the
      // pass at 120 gets here, since the other expects no button blit.
      EXPECT_EQ(uint32_t(c.mArgs[6]) >> 24, 120u);
    }
    EXPECT_EQ(aButtonDraws, anAlpha < 255 ? 1 : 0);
    // Drawing must leave the flag as it was, even once the fade has ended.
    EXPECT_FALSE(aButton->mShowButton);
  }
}

}  // namespace
