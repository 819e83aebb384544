// The adventure statistics screen: where its texts lie, the tally's values by stage, the perfect line,
// the bubble's three variants, the hopping frog, and the best time of a level index a saved game set.
#include "Corvane/App/AdvModeVars.h"
#include "Corvane/Board/Board.h"
#include "Corvane/LevelRuntime/Level.h"
#include "Corvane/Levels/LevelMgr.h"
#include "FaynAppFramework/Drawing/Graphics.h"
#include "FaynAppFramework/Renderer/D3DInterface.h"
#include "Support/PlayfieldFixture.h"
#include "Support/RecordingImage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Distinct sizes, so each image's drawing is told apart by its source rectangle.
constexpr int kBubbleSize = 30;
constexpr int kCupSize = 22;
constexpr int kFrogSize = 26;

class StatsScreenTest : public AdventureBoardTest {
 protected:
  void SetUp() override {
    AdventureBoardTest::SetUp();
    mWas3D = Fayn::gIs3D;
    Fayn::gIs3D = false;
    mTitle = InstallFont(Fayn::FONT_SHAG_25_ID);
    mNumber = InstallFont(Fayn::FONT_MM_32_ID);
    mText = InstallFont(Fayn::FONT_TEXT36_2_ID);
    mTotal = InstallFont(Fayn::FONT_TEXT44_ID);
    InstallSizedImage(Fayn::IMAGE_GUI_AD_STATS_BUBBLE_ID, kBubbleSize, kBubbleSize);
    InstallSizedImage(Fayn::IMAGE_UI_MAIN_MENU_CUPICON_ZONE1_ID, kCupSize, kCupSize);
    InstallSizedImage(Fayn::IMAGE_UI_ADVENTURE_STATS_FROG_ID, kFrogSize, kFrogSize);
    mTarget.mForward = false;
    mBoard->Resize(0, 0, 800, 600);
    GiveBoardLevel(1, 3);
    mBoard->mStatsLevelName = L"Three";
    mBoard->mScoreTipIdx = 0;
    mBoard->mTallyStage = 2;
  }
  void TearDown() override {
    Fayn::gIs3D = mWas3D;
    AdventureBoardTest::TearDown();
  }

  void Draw() {
    for (Support::FakeFont* aFont : {mTitle, mNumber, mText, mTotal}) aFont->mDrawn.clear();
    mTarget.mCalls.clear();
    Fayn::Graphics g(&mTarget);
    mBoard->DrawStatsScreen(&g);
  }
  // Blt calls of an image whose source rectangle is theSize square.
  std::vector<Support::CallRecorder::Call> BltsOfSize(int theSize) const {
    std::vector<Support::CallRecorder::Call> aCalls;
    for (const Support::CallRecorder::Call& c : mTarget.mCalls) {
      const size_t aSource = c.mName == "BltStretched" ? 4 : 0;
      if ((c.mName == "Blt" || c.mName == "BltStretched") && c.mArgs[aSource + 2] == theSize &&
          c.mArgs[aSource + 3] == theSize)
        aCalls.push_back(c);
    }
    return aCalls;
  }
  void ExpectAt(const Support::FakeFont& theFont, const std::wstring& theText, int x, int y) {
    const Support::FakeFont::Drawn* aDrawn = FindDrawn(theFont, theText, y);
    ASSERT_NE(aDrawn, nullptr) << std::string(theText.begin(), theText.end()) << " at " << y;
    EXPECT_EQ(aDrawn->mX, x) << std::string(theText.begin(), theText.end());
  }

  Support::RecordingImage mTarget{800, 600};
  Support::FakeFont* mTitle = nullptr;
  Support::FakeFont* mNumber = nullptr;
  Support::FakeFont* mText = nullptr;
  Support::FakeFont* mTotal = nullptr;
  bool mWas3D = false;
};

// Fonts are 10 pixels a character; positions are half the art units without the high-resolution art.
TEST_F(StatsScreenTest, TitleRowsAndTimesLieWhereTheScreenPlacesThem) {
  mBoard->mLevelEndStats.mMaxCombo = 4;
  mBoard->mLevelEndStats.mMaxInARow = 7;
  mBoard->mLevelEndStats.mNumGaps = 12;
  mBoard->mLevelEndStats.mNumCoins = 1;
  mBoard->mStatsAceTime = 6000;
  mBoard->mLevelEndStats.mTimePlayed = 4550;
  Draw();
  ExpectAt(*mTitle, L"Three", 340 + (392 - 50) / 2, 162);
  ExpectAt(*mNumber, L"Level 3", 499 + (74 - 70) / 2, 190);
  // Headers at 700 in rows 52 apart; each count centred on 1030.
  const struct {
    const wchar_t* mHeader;
    const wchar_t* mValue;
  } kRows[] = {{L"Max Combo", L"x5"}, {L"Max Chain", L"x7"}, {L"Gap Shots", L"x12"}, {L"Fruit", L"x1"}};
  for (int k = 0; k < 4; ++k) {
    ExpectAt(*mText, kRows[k].mHeader, 350, 260 + 26 * k);
    const int aWidth = 10 * int(std::wstring(kRows[k].mValue).size());
    ExpectAt(*mText, kRows[k].mValue, 515 + (-1 - aWidth) / 2, 260 + 26 * k);
  }
  // The times' labels at 1072, their values ending at 1450.
  ExpectAt(*mText, L"Ace Time", 536, 260);
  ExpectAt(*mText, L"1:00", 725 - 40, 260);
  ExpectAt(*mText, L"Your Time", 536, 286);
  ExpectAt(*mText, L"0:45", 725 - 40, 286);
  ExpectAt(*mText, L"Bonus", 536, 312);
  ExpectAt(*mText, L"Best", 536, 338);
}

TEST_F(StatsScreenTest, TallyShowsEachStagesValueAndThePointsLineKeepsItsPlace) {
  mBoard->mTallyValue = 300;
  mBoard->mAceTimeBonus = 500;
  mBoard->mLevelPoints = 2000;
  mBoard->mNoLevelDeaths = true;  // zone 1's perfect bonus, 1,000: the total is 3,500
  const struct {
    int mStage;
    const wchar_t* mBonus;
    const wchar_t* mPoints;
  } kCases[] = {{-1, L"0", L"0"}, {0, L"300", L"0"}, {1, L"500", L"300"}, {2, L"500", L"3,500"}};
  // "Points This Level" is 170 wide and laid out with the total's 50: centred in 680..1465 with a gap of 50.
  const int aLabelX = 340 + (392 - (170 + 50 + 25)) / 2;
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.mStage);
    mBoard->mTallyStage = c.mStage;
    Draw();
    const int aBonusWidth = 10 * int(std::wstring(c.mBonus).size());
    ExpectAt(*mText, c.mBonus, 725 - aBonusWidth, 312);
    ExpectAt(*mText, L"Points This Level", aLabelX, 440);
    ExpectAt(*mText, c.mPoints, aLabelX + 170 + 25, 440);
  }
}

TEST_F(StatsScreenTest, PerfectLineOnlyForALevelNeverLostOutsideIronFrog) {
  const struct {
    const char* mName;
    bool mNoDeaths;
    bool mIronFrog;
    bool mShown;
  } kCases[] = {{"never lost", true, false, true},
                {"lost once", false, false, false},
                {"iron frog", true, true, false}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.mName);
    mBoard->mNoLevelDeaths = c.mNoDeaths;
    mBoard->mLevel->mIronFrog = c.mIronFrog;
    mBoard->mAdventureMode = !c.mIronFrog;
    Draw();
    const Support::FakeFont::Drawn* aLabel = FindDrawn(*mText, L"Perfect Level Bonus");
    ASSERT_EQ(aLabel != nullptr, c.mShown);
    if (!c.mShown) continue;
    // Label 190 wide and value 50 wide overlap by 50, the pair centred in 790..1575; each centred on its x.
    const int x = 395 + (392 - (190 + 50 - 25)) / 2;
    EXPECT_EQ(aLabel->mX, x + (-1 - 190) / 2);
    EXPECT_EQ(aLabel->mY, 370);
    ExpectAt(*mText, L"1,000", x + 190 - 25 + (-1 - 50) / 2, 370);
  }
}

TEST_F(StatsScreenTest, BubbleShowsTheUnlockNoteAScoreTipOrAPowerUpHint) {
  Fayn::LevelMgr& aMgr = *mGame->mLevelMgr;
  aMgr.mScoreTips.clear();
  for (const wchar_t* aTip : {L"Tip zero", L"Tip one", L"Tip two", L"Tip three"})
    aMgr.mScoreTips.emplace_back(aTip, 0);
  const struct {
    const char* mName;
    int mZone;
    int mNumber;
    int mTipIdx;
    bool mScreenShot;
    std::vector<std::wstring> mTexts;  // the bubble font's texts after the level number
    bool mBubble;
    bool mCup;
    int mPowerCelX;  // -1: no power-up icon
  } kCases[] = {
      {"unlock", 1, 3, -1, false, {L"Challenge Mode", L"now unlocked!"}, true, true, -1},
      {"unlock in the capture", 1, 3, -1, true, {L"Challenge Mode", L"now unlocked!"}, false, true, -1},
      {"score tip", 2, 3, 1, false, {L"Tip one"}, true, false, -1},
      {"score tip in the capture", 2, 3, 1, true, {}, false, false, -1},
      {"power-up hint of level 1", 1, 1, 3, false, {L"Tip zero"}, true, false, 16},
      {"power-up hint of level 3", 1, 3, 3, false, {L"Tip two"}, true, false, 0},
      {"level 7 gets a score tip", 1, 7, 3, false, {L"Tip three"}, true, false, -1},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.mName);
    GiveBoardLevel(c.mZone, c.mNumber);
    mBoard->mScoreTipIdx = c.mTipIdx;
    Fayn::gScreenShotFlag = c.mScreenShot;
    Draw();
    std::vector<std::wstring> aTexts = TextsOf(*mNumber);
    ASSERT_FALSE(aTexts.empty());
    aTexts.erase(aTexts.begin());  // "Level n"
    EXPECT_EQ(aTexts, c.mTexts);
    // The nine-slice bubble's bottom left corner: a third of the image.
    const Support::CallRecorder::Call aCorner{"Blt", {0, 20, 10, 10, 200, 105, double(0xFFFFFFFFu), 0}};
    EXPECT_EQ(std::count(mTarget.mCalls.begin(), mTarget.mCalls.end(), aCorner), c.mBubble ? 1 : 0);
    EXPECT_EQ(BltsOfSize(kCupSize).size(), c.mCup ? 1u : 0u);
    // The red power-ups' cels are 4 pixels wide.
    bool hasPowerIcon = false;
    for (const Support::CallRecorder::Call& aCall : mTarget.mCalls)
      if (aCall.mName == "Blt" && aCall.mArgs[2] == 4 && aCall.mArgs[3] == 4) {
        hasPowerIcon = true;
        EXPECT_EQ(aCall.mArgs[0], c.mPowerCelX);
      }
    EXPECT_EQ(hasPowerIcon, c.mPowerCelX >= 0);
  }
  Fayn::gScreenShotFlag = false;
}

TEST_F(StatsScreenTest, FrogHopsToTheNextPipExceptOnAZonesLastLevel) {
  const struct {
    int mNumber;
    int mCounter;
    int mX;      // the frog's left edge
    int mWidth;  // its stretched width
  } kCases[] = {
      {3, 0, (-160 + 2 * 70) / 2, kFrogSize},
      {3, 70, (-160 + 2 * 70 + 35) / 2, int(kFrogSize * 1.2f)},  // halfway: the top of the hop
      {3, 90, (-160 + 3 * 70) / 2, kFrogSize},
      {10, 90, (-160 + 9 * 70 - 10) / 2, kFrogSize},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.mNumber * 1000 + c.mCounter);
    GiveBoardLevel(1, c.mNumber);
    mBoard->mStatsAnimCounter = c.mCounter;
    Draw();
    const std::vector<Support::CallRecorder::Call> aFrog = BltsOfSize(kFrogSize);
    ASSERT_EQ(aFrog.size(), 1u);
    EXPECT_EQ(aFrog[0].mArgs[aFrog[0].mName == "Blt" ? 4 : 0], c.mX);
    EXPECT_EQ(aFrog[0].mArgs[2], c.mWidth);
  }
}

// A saved game may carry any level index; only the adventure's 60 levels have a best time.
TEST_F(StatsScreenTest, BestTimeIsShownOnlyForALevelOfTheAdventure) {
  for (int i = 0; i < Fayn::AdvModeVars::kNumLevels; ++i) Vars().mBestTimes[i] = 100 * (i + 1);
  const struct {
    int mIndex;
    const wchar_t* mBest;  // null: none shown
  } kCases[] = {{1, L"0:01"},  {60, L"1:00"}, {0, nullptr},
                {61, nullptr}, {-5, nullptr}, {2147483647, nullptr}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.mIndex);
    mBoard->mStatsLevelIdx = c.mIndex;
    Draw();
    // The texts on the best time's row of the right column.
    std::vector<std::wstring> aRow;
    for (const Support::FakeFont::Drawn& aDrawn : mText->mDrawn)
      if (aDrawn.mY == 338 && aDrawn.mX >= 536) aRow.push_back(aDrawn.mText);
    std::vector<std::wstring> anExpected{L"Best"};
    if (c.mBest != nullptr) anExpected.push_back(c.mBest);
    EXPECT_EQ(aRow, anExpected);
  }
  // A level never timed keeps no best time.
  Vars().mBestTimes[0] = Fayn::AdvModeVars::kNoTime;
  mBoard->mStatsLevelIdx = 1;
  Draw();
  for (const Support::FakeFont::Drawn& aDrawn : mText->mDrawn) {
    if (aDrawn.mY == 338 && aDrawn.mX >= 536) {
      EXPECT_EQ(aDrawn.mText, L"Best");
    }
  }
}

TEST_F(StatsScreenTest, HeaderTextsAreBuiltOnceUntilTheGlobalsAreReset) {
  Draw();
  EXPECT_TRUE(Fayn::gBoardGlobals.mStatsHeadersBuilt);
  Fayn::gBoardGlobals.Reset();
  EXPECT_FALSE(Fayn::gBoardGlobals.mStatsHeadersBuilt);
  Draw();
  EXPECT_TRUE(Fayn::gBoardGlobals.mStatsHeadersBuilt);
  ExpectAt(*mText, L"Max Combo", 350, 260);
}

}  // namespace
