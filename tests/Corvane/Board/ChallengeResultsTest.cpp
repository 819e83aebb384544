// The challenge results screen: the high-score rows while a new score climbs the table, a score outside
// the top five, the layout after a new cup, and the buttons drawn only once the screen has faded in.
#include "Corvane/App/ProfileMgr.h"
#include "Corvane/App/UserProfile.h"
#include "Corvane/Board/Board.h"
#include "Corvane/LevelRuntime/Level.h"
#include "FaynAppFramework/Drawing/Graphics.h"
#include "FaynAppFramework/Widgets/ButtonWidget.h"
#include "Support/PlayfieldFixture.h"
#include "Support/RecordingImage.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// The fake font's 20-pixel height less 5: one row of the table.
constexpr int kLine = 15;
constexpr int kBaseY = 400;  // the table's first row, 800 art units
constexpr int kChallengeLevel = 3;

class ChallengeResultsTest : public PlayfieldTest {
 protected:
  void SetUp() override {
    PlayfieldTest::SetUp();
    mGame->mProfileMgr = new Fayn::ProfileMgr();
    mGame->mProfile = mGame->mProfileMgr->AddProfile(L"Tester");
    InstallFont(Fayn::FONT_SHAGLOUNGE45_ID);
    InstallFont(Fayn::FONT_SHAGLOUNGE31_ID);
    mTable = InstallFont(Fayn::FONT_SHAGLOUNGE39_ID);
    mBoard->Resize(0, 0, 800, 600);
    GiveBoardLevel(1, kChallengeLevel);
    mBoard->mGauntletMode = true;
    mBoard->mGauntletEndAlpha = 600;
    mTarget.mForward = false;
  }

  // The player's new score enters the level's list (defaults 14,000 down to 10,000) as the results do.
  void NewScore(int theScore) {
    mBoard->mScore = theScore;
    mBoard->mGauntletHSRank = mGame->mProfileMgr->AddGauntletHighScore(kChallengeLevel, theScore, L"Newbie");
  }
  void Draw() {
    mTable->mDrawn.clear();
    mTarget.mCalls.clear();
    Fayn::Graphics g(&mTarget);
    mBoard->DrawChallengeResults(&g);
  }
  // The rows' names (every text left of the scores' column that is not a rank number) and their y.
  std::vector<std::pair<std::wstring, int>> Names() const {
    std::vector<std::pair<std::wstring, int>> aNames;
    for (const Support::FakeFont::Drawn& aDrawn : mTable->mDrawn)
      if (aDrawn.mText.back() != L'.' && aDrawn.mText.find_first_of(L"0123456789") == std::wstring::npos)
        aNames.emplace_back(aDrawn.mText, aDrawn.mY);
    return aNames;
  }
  int NameY(const std::wstring& theName) const {
    for (const auto& [aName, y] : Names())
      if (aName == theName) return y;
    return -1;
  }

  Support::RecordingImage mTarget{800, 600};
  Support::FakeFont* mTable = nullptr;
};

TEST_F(ChallengeResultsTest, NewFirstPlaceRisesFromBelowAndClimbsWhileTheRowsItPassesSlideDown) {
  NewScore(20000);
  ASSERT_EQ(mBoard->mGauntletHSRank, 0);
  const struct {
    float mPos;
    int mNewY;
    std::vector<int> mOldYs;  // the five old entries, best first; -1 not drawn
  } kCases[] = {
      // Below the table, then rising into row 4 by 200 pixels a unit.
      {5.0f, kBaseY + 4 * kLine + 200, {400, 415, 430, 445, 460}},
      {4.5f, kBaseY + 4 * kLine + 100, {400, 415, 430, 445, 460}},
      // Between rows 3 and 4, eased halfway (0.2 of the unit): the row it passes is halfway down; the
      // entry pushed out of the table is gone.
      {3.2f, kBaseY + 3 * kLine + kLine / 2, {400, 415, 430, kBaseY + 3 * kLine + kLine / 2, -1}},
      // At the start of a unit the passed row is already down.
      {3.0f, kBaseY + 3 * kLine, {400, 415, 430, 460, -1}},
      {0.0f, kBaseY, {415, 430, 445, 460, -1}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.mPos);
    mBoard->mGauntletHSAnimPos = c.mPos;
    Draw();
    const std::vector<std::pair<std::wstring, int>> aNames = Names();
    ASSERT_GE(aNames.size(), 5u);
    EXPECT_EQ(NameY(L"Newbie"), c.mNewY);
    // The old entries in list order, after the new one (row 0).
    std::vector<int> anOldYs;
    for (const auto& [aName, y] : aNames)
      if (aName != L"Newbie") anOldYs.push_back(y);
    anOldYs.resize(5, -1);
    EXPECT_EQ(anOldYs, c.mOldYs);
  }
  // The sixth row's texts and places are kept for the letters it breaks into.
  mBoard->mGauntletHSAnimPos = 4.5f;
  Draw();
  EXPECT_EQ(mBoard->mGauntletHSScoreText, L"10,000");
  EXPECT_EQ(mBoard->mGauntletHSTextPos[0].mY, kBaseY + 4 * kLine);
}

TEST_F(ChallengeResultsTest, RankNumbersAreWhileTheNewScoreMovesAndTakeTheRowColoursWhenItArrives) {
  NewScore(20000);
  for (float aPos : {2.5f, 0.0f}) {
    SCOPED_TRACE(aPos);
    mBoard->mGauntletHSAnimPos = aPos;
    Draw();
    std::vector<Fayn::Color> aRankColors;
    for (const Support::FakeFont::Drawn& aDrawn : mTable->mDrawn)
      if (aDrawn.mText.back() == L'.') aRankColors.push_back(aDrawn.mColor);
    ASSERT_EQ(aRankColors.size(), 5u);
    for (size_t k = 1; k < 5; ++k) EXPECT_EQ(aRankColors[k], Fayn::Color(255, 255, 255, 255));
    EXPECT_EQ(aRankColors[0] == Fayn::Color(255, 255, 255, 255), aPos != 0.0f);
  }
}

TEST_F(ChallengeResultsTest, ScoreOutsideTheTopFiveAddsNoRow) {
  NewScore(5000);
  ASSERT_EQ(mBoard->mGauntletHSRank, 5);
  mBoard->mGauntletHSAnimPos = 5.0f;
  Draw();
  const std::vector<std::pair<std::wstring, int>> aNames = Names();
  ASSERT_EQ(aNames.size(), 5u);
  for (int j = 0; j < 5; ++j) EXPECT_EQ(aNames[size_t(j)].second, kBaseY + j * kLine);
  EXPECT_EQ(NameY(L"Newbie"), -1);
}

TEST_F(ChallengeResultsTest, ButtonsOnceFadedInAndTheCupLayout) {
  NewScore(20000);
  mBoard->mGauntletHSAnimPos = 0.0f;
  InstallSizedImage(Fayn::IMAGE_UI_GAUNTLET_HIGHSCORES_ID, 100, 24);
  Fayn::Image* aRetryImage =
      InstallSizedImage(Fayn::IMAGE_UI_CHALLENGE_STATS_SCREEN_REPLAY_BUTTON_ID, 50, 21);
  Fayn::Image* aLeaveImage = InstallSizedImage(Fayn::IMAGE_UI_CHALLENGE_STATS_SCREEN_MENU_BUTTON_ID, 60, 21);
  auto* aRetry = new Fayn::ButtonWidget(10, mBoard);
  auto* aLeave = new Fayn::ButtonWidget(11, mBoard);
  for (auto [aButton, anImage] : {std::pair{aRetry, aRetryImage}, std::pair{aLeave, aLeaveImage}}) {
    aButton->mButtonImage = anImage;
    aButton->mBtnNoDraw = true;
    aButton->Resize(0, 500, anImage->GetWidth(), anImage->GetHeight());
    mBoard->AddWidget(aButton);
  }
  mBoard->mGauntletEndButton1 = aRetry;
  mBoard->mGauntletEndButton2 = aLeave;
  const struct {
    const char* mName;
    float mAlpha;
    bool mCup;
    int mRetryDraws;
    int mLeaveDraws;
    int mTitleY;
    int mFirstRowY;
  } kCases[] = {
      {"fading in", 200, false, 0, 0, 335, 400},
      {"faded in", 255, false, 1, 1, 335, 400},
      {"new cup", 255, true, 0, 1, 325, 385},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.mName);
    mBoard->mGauntletEndAlpha = c.mAlpha;
    mGame->mProfile->mNoticeCupCompleted = c.mCup;
    Draw();
    int aRetryDraws = 0;
    int aLeaveDraws = 0;
    int aTitleY = -1;
    for (const Support::CallRecorder::Call& aCall : mTarget.mCalls) {
      if (aCall.mName != "Blt") continue;
      if (aCall.mArgs[2] == 50 && aCall.mArgs[3] == 21) ++aRetryDraws;
      if (aCall.mArgs[2] == 60 && aCall.mArgs[3] == 21) ++aLeaveDraws;
      if (aCall.mArgs[2] == 100 && aCall.mArgs[3] == 24) aTitleY = int(aCall.mArgs[5]);
    }
    EXPECT_EQ(aRetryDraws, c.mRetryDraws);
    EXPECT_EQ(aLeaveDraws, c.mLeaveDraws);
    EXPECT_EQ(aTitleY, c.mTitleY);
    EXPECT_EQ(NameY(L"Newbie"), c.mFirstRowY);
    // The buttons stay out of the widget manager's own pass.
    EXPECT_TRUE(aRetry->mBtnNoDraw);
    EXPECT_TRUE(aLeave->mBtnNoDraw);
  }
}

}  // namespace
