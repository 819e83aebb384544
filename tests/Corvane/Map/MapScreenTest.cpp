// The adventure map's logic: what Init sets up in each mode, the continue card's texts, the path's lit
// dots, the book of postcards and the clicks on the zone in the unlock and intro sequences.
#include "MapScreenFixture.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace {

using Fayn::MapScreen;
constexpr int kBoss = MapScreen::kBossLevel;

// The lit dots, also for zones and level numbers a bad level file or save could give: the zone is clamped
// into 1-6 and a number outside 1-10 is the zone's boss level. The mode does not change the count.
TEST_F(MapScreenTest, DotsLitByZoneLevelAndMode) {
  struct Case {
    bool mUnlock;
    int mZone;
    int mLevel;
    bool mFromMenu;
    int mDots;
  };
  const Case kCases[] = {
      {false, 1, 1, false, 2},       // the intro
      {false, 1, 1, true, 2},        // the menu's map
      {false, 1, 5, true, 12},       //
      {false, 1, 10, true, 25},      // level 10 lights the zone's end
      {false, 1, kBoss, true, 25},   //
      {false, 2, 1, true, 27},       // 25 + 0.1 x 26
      {false, 3, 5, true, 68},       // 51 + 0.5 x 34
      {true, 4, 1, false, 88},       // unlock: 85 + 0.1 x 30
      {false, 6, 9, true, 172},      //
      {false, 6, kBoss, true, 175},  //
      {false, 0, 3, true, 7},        // zone clamped to 1
      {false, 9, 3, true, 154},      // zone clamped to 6
      {false, 2, 0, true, 51},       // number below 1: boss
      {false, 2, 11, true, 51},      // number above 10: boss
      {false, 5, -7, true, 145},     //
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::to_string(c.mZone) + "/" + std::to_string(c.mLevel));
    mMap->Init(c.mUnlock, c.mZone, c.mLevel, false, c.mFromMenu);
    EXPECT_EQ(mMap->mDotsLit, c.mDots);
    EXPECT_EQ(mMap->mZone, std::clamp(c.mZone, 1, 6));
  }
}

// However many dots are lit, the path is drawn over the level file's dots only.
TEST_F(MapScreenTest, TheDotsDrawnAreBoundByTheLevelFilesList) {
  mMap->Init(false, 2, 5, false, true);
  ASSERT_EQ(mMap->mDotsLit, 38);
  for (size_t aSize : {size_t(0), size_t(3), size_t(38), size_t(175)}) {
    SCOPED_TRACE(aSize);
    mGame->mLevelMgr->mMapDots.assign(aSize, Fayn::TPoint<int>(1, 1));
    EXPECT_EQ(mMap->NumDotsToDraw(), std::min<int>(int(aSize), 38));
  }
}

// The continue card: the level (the boss of its zone), the score with separators and the spare lives,
// from the board while there is one, else from the player's adventure record. No lives left reads x2.
TEST_F(MapScreenTest, TheContinueCardTellsLevelScoreAndSpareLives) {
  struct Case {
    const char* mName;
    bool mBoard;
    int mZone;
    int mLevel;
    int mLives;
    const wchar_t* mLevelText;
    const wchar_t* mLivesText;
  };
  const Case kCases[] = {
      {"board", true, 3, 3, 3, L"Level 23", L"x2"},
      {"board, one life", true, 1, 1, 1, L"Level 1", L"x0"},
      {"board, no life", true, 1, 1, 0, L"Level 1", L"x2"},
      {"board, capped", true, 2, kBoss, 150, L"Boss 2", L"x98"},
      {"profile", false, 6, 10, 5, L"Level 60", L"x4"},
      {"profile, no life", false, 4, 2, 0, L"Level 32", L"x2"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.mName);
    if (c.mBoard) {
      mGame->mBoard = mBoard;
      mBoard->mNumLives = c.mLives;
      mBoard->mScore = 1234567;
    } else {
      mGame->mBoard = nullptr;
      mProfile.GetAdvModeVars()->mLives = c.mLives;
      mProfile.GetAdvModeVars()->mScore = 1234567;
    }
    mMap->Init(false, c.mZone, c.mLevel, false, true);
    ASSERT_NE(mMap->mContinueButton, nullptr);
    EXPECT_EQ(mMap->mContinueButton->mLevelText, c.mLevelText);
    EXPECT_EQ(mMap->mContinueButton->mScoreText, L"1,234,567 pts");
    EXPECT_EQ(mMap->mContinueButton->mLivesText, c.mLivesText);
  }
  mGame->mBoard = mBoard;
}

// Init's four modes: the normal map has the four buttons (back-to-map hidden and disabled), the book may
// open at once; unlock and intro have no buttons but the caption and the postcard, and unlock shifts the
// map left.
TEST_F(MapScreenTest, InitModesSetTheirButtonsAndFlags) {
  struct Case {
    const char* mName;
    bool mUnlock;
    int mZone;
    int mLevel;
    bool mRestartChoice;
    bool mFromMenu;
    bool mIntro;
    bool mButtons;
    bool mBookOpen;
    bool mCaption;
    float mMapX;
  };
  const Case kCases[] = {
      {"menu, first level", false, 1, 1, false, true, false, true, false, false, 0},
      {"normal", false, 2, 4, false, false, false, true, false, false, 0},
      {"book on start", false, 2, 1, true, false, false, true, true, false, 0},
      {"restart choice from the menu", false, 2, 1, true, true, false, true, false, false, 0},
      {"intro", false, 1, 1, false, false, true, false, false, true, 0},
      {"unlock", true, 3, 1, false, false, false, false, false, true, -103},
      {"unlock of zone 1", true, 1, 1, false, false, false, false, false, false, -103},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.mName);
    // A previous map's ending does not carry over.
    mMap = std::make_unique<MapScreen>();
    mMap->mDone = true;
    mMap->mZooming = true;
    mMap->mRestartIndex = 4;
    mMap->Init(c.mUnlock, c.mZone, c.mLevel, c.mRestartChoice, c.mFromMenu);
    EXPECT_EQ(mMap->mIntro, c.mIntro);
    EXPECT_EQ(mMap->mUnlock, c.mUnlock);
    EXPECT_FALSE(mMap->mDone);
    EXPECT_FALSE(mMap->mZooming);
    EXPECT_EQ(mMap->mRestartIndex, -1);
    EXPECT_EQ(mMap->mBookOpen, c.mBookOpen);
    EXPECT_EQ(mMap->mCaptionImage != nullptr, c.mCaption);
    EXPECT_EQ(mMap->mMapX, c.mMapX);
    ASSERT_EQ(mMap->mContinueButton != nullptr, c.mButtons);
    if (!c.mButtons) continue;
    auto* aManager = mGame->mWidgetManager;
    for (Fayn::Widget* aButton : std::vector<Fayn::Widget*>{mMap->mContinueButton, mMap->mBookButton,
                                                            mMap->mGoBackButton, mMap->mBackToMapButton}) {
      ASSERT_NE(aButton, nullptr);
      EXPECT_TRUE(aManager->HasWidget(aButton));
      const bool isBackToMap = aButton == mMap->mBackToMapButton;
      EXPECT_EQ(aButton->mVisible, isBackToMap == c.mBookOpen);
      EXPECT_EQ(aButton->mDisabled, isBackToMap != c.mBookOpen);
    }
  }
  // The buttons of the last normal Init went with the next: only one set stays in the tree.
  mMap->Init(false, 2, 2, false, true);
  mMap->Init(false, 2, 3, false, true);
  int aCards = 0;
  for (Fayn::Widget* aWidget : mGame->mWidgetManager->mChildren)
    aCards += dynamic_cast<Fayn::MapButton*>(aWidget) != nullptr ? 1 : 0;
  EXPECT_EQ(aCards, 1);
}

// The caption's two lines by sequence, each centred by its measuring text.
TEST_F(MapScreenTest, TheCaptionReadsTheSequencesLines) {
  struct Case {
    const char* mName;
    bool mUnlock;
    int mZone;
    int mBeaten;
    std::vector<std::wstring> mLines;
  };
  const Case kCases[] = {
      {"intro", false, 1, 0, {L"Entering", L"Jungle"}},
      {"unlock", true, 3, 2, {L"Zone 3", L"Unlocked!"}},
      {"unlock, all beaten", true, 4, 6, {L"Entering", L"Zone 4..."}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.mName);
    mProfile.GetAdvModeVars()->mZonesBeaten = c.mBeaten;
    mCaptionFont->mDrawn.clear();
    mMap->Init(c.mUnlock, c.mZone, 1, false, false);
    ASSERT_NE(mMap->mCaptionImage, nullptr);
    EXPECT_EQ(TextsOf(*mCaptionFont), c.mLines);
    EXPECT_EQ(mMap->mCaptionScale, 0);
    EXPECT_EQ(mMap->mAllZonesBeaten, c.mBeaten > 5);
  }
}

// Each zone's fog: revealed zones start clear; an unlock reveals every zone up to the new one and puts the
// fog back on the new one, to clear in front of the player.
TEST_F(MapScreenTest, UnlockRevealsTheZonesAndFogsTheNewOne) {
  mProfile.GetAdvModeVars()->mZonesBeaten = 2;
  mMap->Init(true, 3, 1, false, false);
  const bool kRevealed[] = {true, true, false, false, false};
  const float kFog[] = {0, 255, 255, 255, 255};
  for (int k = 0; k < 5; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(mMap->mOverlays[k].mRevealed, kRevealed[k]);
    EXPECT_EQ(mMap->mOverlays[k].mAlpha, kFog[k]);
  }
}

// A postcard can be chosen once its zone is reached (the first always), while no dialog is up.
TEST_F(MapScreenTest, PostcardsAreAvailableOnceTheirZoneIsReached) {
  mProfile.GetAdvModeVars()->mZonesBeaten = 2;
  mMap->Init(false, 3, 1, false, true);
  const bool kAvailable[] = {true, true, true, false, false, false};
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    const Fayn::TPoint<int> p = CardCentre(i);
    mMap->MouseMove(p.mX, p.mY);
    EXPECT_EQ(mMap->MouseOverCard(i), kAvailable[i]);
    EXPECT_FALSE(mMap->MouseOverCard((i + 1) % 6));
  }
  const Fayn::TPoint<int> p = CardCentre(0);
  mMap->MouseMove(p.mX, p.mY);
  auto* aDialog = new Fayn::VimuDialog(9, true, L"", L"", L"", Fayn::Dialog::BUTTONS_FOOTER);
  mGame->AddDialog(9, aDialog);
  EXPECT_FALSE(mMap->MouseOverCard(0));
  mGame->KillDialog(9);
  // On a button no postcard counts as hovered.
  mMap->ButtonMouseEnter(MapScreen::BOOK_BUTTON);
  EXPECT_FALSE(mMap->MouseOverCard(0));
}

// In the open book a click on a reached zone's postcard asks first; Yes chooses it for a restart and ends
// the map, No leaves the book open; a locked postcard does nothing.
TEST_F(MapScreenTest, APostcardRestartIsAskedFirst) {
  struct Case {
    const char* mName;
    int mCard;
    std::vector<int> mAnswers;
    int mQuestions;
    int mRestart;
  };
  const Case kCases[] = {
      {"locked", 4, {1000}, 0, -1},
      {"no", 1, {1001}, 1, -1},
      {"yes", 0, {1000}, 1, 1},
      {"yes on zone 2", 1, {1000}, 1, 2},
  };
  mProfile.GetAdvModeVars()->mZonesBeaten = 1;
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.mName);
    mMap->Init(false, 2, 5, false, true);
    mMap->ButtonDepress(MapScreen::BOOK_BUTTON);
    mGame->mScreens.clear();
    mGame->mYesNoAnswers = c.mAnswers;
    const Fayn::TPoint<int> p = CardCentre(c.mCard);
    mMap->MouseUp(p.mX, p.mY);
    EXPECT_EQ(int(mGame->mScreens.size()), c.mQuestions);
    EXPECT_EQ(mMap->mRestartIndex, c.mRestart);
    EXPECT_EQ(mMap->mDone, c.mRestart != -1);
    EXPECT_EQ(mMap->mContinueButton == nullptr, c.mRestart != -1);
    EXPECT_TRUE(mMap->mBookOpen);
    mGame->ProcessSafeDeleteList();
  }
}

// The book button opens the book, back-to-map closes it again; a book opened on entry ends the map
// instead (the owner continues the game). The continue card ends the map with its texts cleared.
TEST_F(MapScreenTest, TheButtonsOpenAndCloseTheBookAndContinue) {
  mMap->Init(false, 2, 5, false, false);
  mMap->ButtonDepress(MapScreen::BOOK_BUTTON);
  EXPECT_TRUE(mMap->mBookOpen);
  EXPECT_FALSE(mMap->mContinueButton->mVisible);
  EXPECT_FALSE(mMap->mGoBackButton->mVisible);
  EXPECT_TRUE(mMap->mBackToMapButton->mVisible);
  mMap->ButtonDepress(MapScreen::BACK_TO_MAP_BUTTON);
  EXPECT_FALSE(mMap->mBookOpen);
  EXPECT_TRUE(mMap->mContinueButton->mVisible && !mMap->mContinueButton->mDisabled);
  EXPECT_TRUE(mMap->mBookButton->mVisible && mMap->mGoBackButton->mVisible);
  EXPECT_FALSE(mMap->mBackToMapButton->mVisible);
  EXPECT_FALSE(mMap->mDone);

  mMap->Init(false, 2, 1, true, false);
  ASSERT_TRUE(mMap->mBookOpen);
  mMap->ButtonDepress(MapScreen::BACK_TO_MAP_BUTTON);
  EXPECT_TRUE(mMap->mDone);
  EXPECT_EQ(mMap->mBackToMapButton, nullptr);
  mGame->ProcessSafeDeleteList();

  mMap->Init(false, 2, 5, false, true);
  mMap->ButtonDepress(MapScreen::CONTINUE_BUTTON);
  EXPECT_TRUE(mMap->mDone);
  EXPECT_TRUE(mMap->mContinueButton->mLevelText.empty());
  EXPECT_TRUE(mMap->mContinueButton->mLivesText.empty());
  EXPECT_TRUE(mGame->mHideCursorUntilSnapshot);
}

// In an unlock the zone reacts to the mouse from the postcard's half-turn on, and a click on it zooms in
// only once the spin is over; when every zone was beaten any click zooms in at once.
TEST_F(MapScreenTest, TheZoneIsClickedOnlyAfterThePostcardSpin) {
  mMap->Init(true, 3, 1, false, false);
  const Fayn::TPoint<int> p = InZone();
  const float aTarget = mMap->mPostcardAngleTarget;
  struct Step {
    const char* mName;
    float mAngle;
    bool mOver;
    bool mZooming;
  };
  const Step kSteps[] = {
      {"spin not half done", aTarget / 2 - 0.01f, false, false},
      {"half-turn", aTarget / 2, true, false},
      {"spun", aTarget, true, true},
  };
  for (const Step& s : kSteps) {
    SCOPED_TRACE(s.mName);
    mMap->mPostcardAngle = s.mAngle;
    mMap->MouseMove(p.mX, p.mY);
    EXPECT_EQ(mMap->mOverZone, s.mOver);
    EXPECT_EQ(mGame->mCursorNum, s.mOver ? Fayn::CURSOR_HAND : Fayn::CURSOR_POINTER);
    mMap->MouseDown(p.mX, p.mY);
    EXPECT_EQ(mMap->mZooming, s.mZooming);
  }
  EXPECT_EQ(Plays(Fayn::SOUND_MOUSEOVERCLICKTOENTER_ID), 1);
  EXPECT_EQ(Plays(Fayn::SOUND_MAPZOOMIN_ID), 1);
  // Outside the overlay's rectangle, and once the pointer left, the zone is not hovered.
  mMap->mZooming = false;
  const Fayn::TPoint<int> anOutside = InZone(kOverlayWidth, 0);
  mMap->MouseMove(anOutside.mX, anOutside.mY);
  EXPECT_FALSE(mMap->mOverZone);
  mMap->MouseMove(p.mX, p.mY);
  mMap->MouseLeave();
  EXPECT_FALSE(mMap->mOverZone);

  mProfile.GetAdvModeVars()->mZonesBeaten = 6;
  mMap->Init(true, 4, 1, false, false);
  mMap->MouseDown(1, 1);
  EXPECT_TRUE(mMap->mZooming);
}

// In the intro a click on the zone starts the first level's music and ends the first-adventure flag.
TEST_F(MapScreenTest, TheIntrosZoneClickStartsTheMusic) {
  mMap->Init(false, 1, 1, false, false);
  ASSERT_TRUE(mMap->mIntro);
  mMap->MouseDown(1, 1);
  EXPECT_TRUE(mGame->mSongs.empty());
  mMap->mPostcardAngle = mMap->mPostcardAngleTarget;
  const Fayn::TPoint<int> p = InZone();
  mMap->MouseMove(p.mX, p.mY);
  mMap->MouseDown(p.mX, p.mY);
  EXPECT_FALSE(mProfile.mFirstAdventure);
  EXPECT_EQ(mGame->mSongs, (std::vector<std::pair<int, float>>{{12, 0.005f}}));
  EXPECT_FALSE(mMap->mZooming);  // the playfield's own click zooms in
}

}  // namespace
