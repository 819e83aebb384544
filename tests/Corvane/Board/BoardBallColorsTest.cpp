// The frog's colours: drawn only from the colours on the board, kept at a level's start, held back in
// challenge mode, recoloured when their colour leaves the board, and left alone in suck mode.
#include "Support/PlayfieldFixture.h"

#include "BorlLib/QRand.h"
#include "Corvane/App/UserProfile.h"
#include "Corvane/Board/BoardGlobals.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <set>

namespace {

using Counts = std::array<int32_t, 6>;

// These tests write ball counts straight into the board's mBallColorMap and then read the result
// in one of two ways: GetGoodBallColor gives a single draw, while CheckReload acts on the frog,
// whose loaded and next colours FrogColors reports. The score picks the rule under test, so the
// cases about a level in progress first set mScore to 250, and the level-start cases leave it
// alone. Draws are random, so the tests repeat them and compare sets of colours rather than single
// results. The profile is lent to the game from SetUp to TearDown.
class BoardBallColorsTest : public ChainScenarioTest {
 protected:
  void SetUp() override {
    ChainScenarioTest::SetUp();
    mCurve = &AddCurveOnPoints(ScreenPath(200));
    mGame->mProfile = &mProfile;
    mProfile.mSeenHints = 1;
  }
  void TearDown() override {
    // mProfile is a member of the fixture, so the game must let go of it before the base teardown
    // runs.
    mGame->mProfile = nullptr;
    ChainScenarioTest::TearDown();
  }

  void SetCounts(const Counts& theCounts) {
    std::copy(theCounts.begin(), theCounts.end(), mBoard->mBallColorMap);
  }
  // std::copy checks no bounds, so Counts and the board's map must have the same number of
  // entries; here and in SetCounts that is six.
  Counts GetCounts() const {
    Counts aCounts;
    std::copy(std::begin(mBoard->mBallColorMap), std::end(mBoard->mBallColorMap), aCounts.begin());
    return aCounts;
  }

  // A frog with nothing loaded.
  Fayn::Gun& EmptyFrog() {
    Fayn::Gun& aGun = NewGun();
    aGun.EmptyBullets(false);
    return aGun;
  }

  // The frog's loaded and next colours, -1 for an empty place.
  std::pair<int, int> FrogColors() {
    Fayn::Gun& aGun = *mBoard->GetGun();
    return {aGun.GetBullet() != nullptr ? aGun.GetBullet()->GetColorType() : -1,
            aGun.GetNextBullet() != nullptr ? aGun.GetNextBullet()->GetColorType() : -1};
  }

  std::vector<int> Draws(int theCount) {
    std::vector<int> aDraws;
    for (int i = 0; i < theCount; ++i) aDraws.push_back(mBoard->GetGoodBallColor());
    return aDraws;
  }

  Fayn::CurveMgr* mCurve = nullptr;
  Fayn::UserProfile mProfile;
};

TEST_F(BoardBallColorsTest, LevelStartKeepsTheFrogsColourOrDrawsFromTheFirstFour) {
  // No ball on the board, no point scored, the path highlight over.
  SetCounts({});
  std::set<int> aSeen;
  for (int i = 0; i < 40; ++i) {
    EmptyFrog();
    mBoard->CheckReload();
    const auto [aLoaded, aNext] = FrogColors();
    ASSERT_TRUE(aLoaded >= 0 && aLoaded <= 3 && aNext >= 0 && aNext <= 3) << aLoaded << " " << aNext;
    aSeen.insert(aLoaded);
  }
  // More than one loaded colour in forty reloads shows that the colour is drawn, not fixed.
  EXPECT_GT(aSeen.size(), 1u);

  // Colour 5 lies outside the first four, so getting it back can only mean that the frog's loaded
  // ball was used.
  NewGun(400, 300, 5, 1);
  EXPECT_EQ(mBoard->GetGoodBallColor(), 5);
  // With one colour on the board the frog still keeps its own until the first point.
  SetCounts({0, 0, 0, 4, 0, 0});
  EXPECT_EQ(mBoard->GetGoodBallColor(), 5);
  // With the loaded ball gone the next ball, colour 1, takes over as the one to keep.
  mBoard->GetGun()->DeleteBullet();
  EXPECT_EQ(mBoard->GetGoodBallColor(), 1);
}

TEST_F(BoardBallColorsTest, NoColourWhileThePathHighlightRunsOnAnEmptyBoard) {
  SetCounts({});
  mCurve->mPathHilite = true;
  EXPECT_EQ(mBoard->GetGoodBallColor(), -1);
  EmptyFrog();
  mBoard->CheckReload();
  EXPECT_EQ(FrogColors(), std::make_pair(-1, -1));

  // The first tutorial level gives red until the first hint has been seen.
  PlayLevel().mZone = 1;
  PlayLevel().mNumInZone = 1;
  mProfile.mSeenHints = 0;
  // The frog is still empty from the reload above, so both places are filled here, each with
  // colour 2.
  mBoard->CheckReload();
  EXPECT_EQ(FrogColors(), std::make_pair(2, 2));
}

TEST_F(BoardBallColorsTest, ReloadRecoloursFrogBallsWhoseColourLeftTheBoard) {
  struct Case {
    const char* mName;
    Counts mCounts;
    int mLoaded, mNext;
    bool mFirstLevel;
    int mSeenHints;
    // The colours allowed afterwards. A place whose colour has left may take whichever colour has
    // a positive count; a place whose colour is still there must keep it, so its set holds one
    // value.
    std::set<int> mLoadedAfter, mNextAfter;
  };
  // In the first row the counts leave colours 1 and 3 on the board: loaded colour 0 is gone and
  // becomes 1 or 3, while next colour 1 stays.
  const std::vector<Case> aCases = {
      {"loaded colour gone", {0, 3, 0, 2, 0, 0}, 0, 1, false, 1, {1, 3}, {1}},
      {"next colour gone", {0, 3, 0, 2, 0, 0}, 1, 0, false, 1, {1}, {1, 3}},
      {"one colour left", {0, 0, 4, 0, 0, 0}, 0, 1, false, 1, {2}, {2}},
      {"both present", {1, 1, 0, 0, 0, 0}, 0, 1, false, 1, {0}, {1}},
      {"first level before hint 1 keeps red", {0, 3, 0, 0, 0, 0}, 2, 2, true, 0, {2}, {2}},
      {"first level after hint 1", {0, 3, 0, 0, 0, 0}, 2, 2, true, 1, {1}, {1}},
  };
  for (const Case& c : aCases) {
    SCOPED_TRACE(c.mName);
    PlayLevel().mZone = c.mFirstLevel ? 1 : 2;
    PlayLevel().mNumInZone = 1;
    mProfile.mSeenHints = c.mSeenHints;
    // Points were scored in the level.
    mBoard->mLevelBeginScore = 0;
    // What counts is the score above mLevelBeginScore, here 250 - 0.
    mBoard->mScore = 250;
    for (int i = 0; i < 10; ++i) {
      // The reload changes the frog, so each pass needs a new one with the row's colours.
      NewGun(400, 300, c.mLoaded, c.mNext);
      SetCounts(c.mCounts);
      mBoard->CheckReload();
      const auto [aLoaded, aNext] = FrogColors();
      EXPECT_EQ(c.mLoadedAfter.count(aLoaded), 1u) << aLoaded;
      EXPECT_EQ(c.mNextAfter.count(aNext), 1u) << aNext;
    }
  }
}

TEST_F(BoardBallColorsTest, ChallengeHoldsPurpleAndWhiteBackWhenTheyFirstShowUp) {
  mBoard->mGauntletMode = true;
  mBoard->mScore = 250;
  // Colours 0, 4 and 5 are present, but the draws below may yield only 0 while the other two are
  // held.
  SetCounts({1, 0, 0, 0, 1, 1});
  const std::vector<int> aHeld = Draws(60);
  EXPECT_EQ(std::set<int>(aHeld.begin(), aHeld.end()), std::set<int>({0}));
  // No update runs in this test, so both timers still show their full starting value after sixty
  // draws.
  EXPECT_EQ(mBoard->mNewColorHoldTimer[0], 1000);
  EXPECT_EQ(mBoard->mNewColorHoldTimer[1], 1000);

  // Once the play update has run the timers down, both are offered.
  mBoard->mNewColorHoldTimer[0] = 0;
  mBoard->mNewColorHoldTimer[1] = 0;
  const std::vector<int> aFree = Draws(60);
  EXPECT_EQ(std::set<int>(aFree.begin(), aFree.end()), std::set<int>({0, 4, 5}));

  // Outside challenge mode they are offered at once.
  mBoard->mGauntletMode = false;
  // Both timers go back to -1, so that finding -1 after the draws proves no hold was started.
  mBoard->mNewColorHoldTimer[0] = mBoard->mNewColorHoldTimer[1] = -1;
  const std::vector<int> anAdventure = Draws(60);
  EXPECT_EQ(std::set<int>(anAdventure.begin(), anAdventure.end()), std::set<int>({0, 4, 5}));
  EXPECT_EQ(mBoard->mNewColorHoldTimer[0], -1);
}

TEST_F(BoardBallColorsTest, ColourThatLeftTheBoardIsNoLongerDrawn) {
  mBoard->mScore = 250;
  SetCounts({2, 2, 2, 0, 0, 0});
  const std::vector<int> aThree = Draws(60);
  EXPECT_EQ(std::set<int>(aThree.begin(), aThree.end()), std::set<int>({0, 1, 2}));
  SetCounts({2, 0, 2, 0, 0, 0});
  const std::vector<int> aTwo = Draws(60);
  EXPECT_EQ(std::set<int>(aTwo.begin(), aTwo.end()), std::set<int>({0, 2}));
  // With points scored an empty board gives no colour at all, unlike at a level's start, when one
  // of the first four is drawn.
  SetCounts({});
  EXPECT_EQ(mBoard->GetGoodBallColor(), -1);
}

TEST_F(BoardBallColorsTest, DrawsFollowTheSharedGeneratorSoADemoReplaysThem) {
  mBoard->mScore = 250;
  SetCounts({1, 1, 1, 1, 1, 1});
  std::vector<std::vector<int>> aRuns;
  for (unsigned aPlatformSeed : {1u, 2u}) {
    // Each pass gets a new generator, so nothing the first forty draws left behind can affect the
    // second run.
    delete mBoard->mBallColorRand;
    mBoard->mBallColorRand = new BorlLib::QRand();
    // The C library seed differs between the passes while the shared seed is the same. Equal runs
    // therefore show that std::rand has no part in the draws.
    std::srand(aPlatformSeed);
    Fayn::SRand(kSeed);
    aRuns.push_back(Draws(40));
  }
  EXPECT_EQ(aRuns[0], aRuns[1]);
}

TEST_F(BoardBallColorsTest, SuckModeOnlyCountsTheFrogsBalls) {
  Fayn::gSuckMode = true;
  mBoard->mScore = 250;
  NewGun(400, 300, 0, 3);
  SetCounts({0, 2, 0, 0, 0, 0});
  mBoard->CheckReload();
  // The frog's two balls add one each to colours 0 and 3. Neither was on the board, yet the frog
  // keeps both.
  EXPECT_EQ(GetCounts(), Counts({1, 2, 0, 1, 0, 0}));
  EXPECT_EQ(FrogColors(), std::make_pair(0, 3));

  EmptyFrog();
  SetCounts({0, 2, 0, 0, 0, 0});
  mBoard->CheckReload();
  // An empty frog adds nothing to the counts and is not loaded either.
  EXPECT_EQ(GetCounts(), Counts({0, 2, 0, 0, 0, 0}));
  EXPECT_EQ(FrogColors(), std::make_pair(-1, -1));
}

TEST_F(BoardBallColorsTest, NumBallColorsCountsThePresentColours) {
  SetCounts({1, 1, 1, 1, 1, 1});
  EXPECT_EQ(mBoard->GetNumBallColors(), 6);
  // Only counts above zero make a colour present: 3 and 7 do, -1 does not, so the answer is 2.
  SetCounts({0, 3, 0, -1, 7, 0});
  EXPECT_EQ(mBoard->GetNumBallColors(), 2);
  mBoard->ResetBallColorMap();
  EXPECT_EQ(GetCounts(), Counts({}));
  EXPECT_EQ(mBoard->GetNumBallColors(), 0);
}

}  // namespace
