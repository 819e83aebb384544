// The torch level's opening drawn from the stand-in data set on Mesa's software rasteriser, at the 600 art
// set: the cloaked boss, landed from its descent and then rattling as it throws, stands over the dais (not
// off the screen's top left corner with its clapping strip along the top), and shrinks away into the
// sinking dais. Without a GL context the test is skipped.
#include "Support/PlayfieldFixture.h"
#include "Support/SkipOutsideCI.h"
#include "Support/StandinFrame.h"

#include "Corvane/Levels/LevelMgr.h"
#include "Corvane/LevelRuntime/Level.h"

#include "AELib/CompositionMgr.h"
#include "FaynAppFramework/Blitters/DDImage.h"
#include "FaynAppFramework/Drawing/Graphics.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

class CloakedBossFrameTest : public ChainScenarioTest {
 protected:
  void SetUp() override {
    ChainScenarioTest::SetUp();
    if (!mFrame.Start(mGame, 800, 600)) SUPPORT_SKIP_OUTSIDE_CI(mFrame.Missing() + ": no frame drawn");
    ASSERT_TRUE(mFrame.Load("CommonGame"));
    ASSERT_TRUE(mFrame.Load("Boss6Common"));
    Fayn::LevelMgr aMgr;
    ASSERT_TRUE(aMgr.LoadLevels("levels/levels.xml")) << aMgr.GetErrorText();
    ASSERT_TRUE(aMgr.GetLevelById("boss6part1", &mLevel, mBoard));
    mBoard->mLevel = mLevel;
    mLevel->mBoard = mBoard;
    // The game's own loader, as the level loads the boss (the test game stands another in for it).
    mGame->mCompositionMaker = [this] {
      return mGame->Fayn::GameApp::LoadComposition("pax/cloakedboss.pax", "");
    };
  }
  void TearDown() override {
    mFrame.Stop();
    ChainScenarioTest::TearDown();
  }

  // The scene drawn alone into a fresh frame; its pixels.
  const uint32_t* Draw() {
    Fayn::DDImage& aTarget = mFrame.NewTarget();
    {
      Fayn::Graphics g(&aTarget);
      mLevel->DrawFinalBossScene(&g);
    }
    mFrame.Flush();
    return aTarget.GetBits();
  }

  Support::StandinFrame mFrame;
  Fayn::Level* mLevel = nullptr;  // the board's
};

TEST_F(CloakedBossFrameTest, TheBossStandsOverTheDaisWhileItLandsAndThrowsAndShrinksIntoIt) {
  mLevel->InitFinalBossLevel();
  ASSERT_NE(mLevel->mCloakedBossComp, nullptr);
  // The descent's end: the boss at its place. The dais (with its steps) lies between x 270 and 530 and sinks
  // about its middle, x 400, as the scene shrinks in state 3, to y 165 at nothing.
  mLevel->mCloakedBossX = mLevel->mCloakedBossTargetX;
  mLevel->mCloakedBossY = mLevel->mCloakedBossTargetY;
  using Points = std::vector<std::pair<int, int>>;
  // Beside the dais, along the top and in the corners nothing is drawn at any time.
  const Points aNeverDrawn = {{20, 20}, {60, 5},   {200, 5},  {200, 60},
                              {600, 5}, {600, 60}, {780, 20}, {640, 290}};
  struct Case {
    const char* mWhat;
    int mState;
    float mScale;
    Points mDrawn;
    Points mClear;
  };
  const Case aCases[] = {
      // Its body stands in front of the dais's left half, where its eggs fly from.
      {"landing", 1, 1.0f, {{340, 60}, {340, 150}, {300, 160}}, {}},
      {"throwing", 2, 1.0f, {{340, 60}, {340, 150}, {300, 160}}, {}},
      // It shrinks towards the sinking dais's middle, not off to one side.
      {"half shrunk", 3, 0.5f, {{370, 130}, {370, 170}}, {{300, 30}, {300, 160}, {460, 240}}},
      {"nearly gone", 3, 0.25f, {{385, 150}}, {{340, 60}, {340, 120}, {560, 250}}},
  };
  for (const Case& aCase : aCases) {
    SCOPED_TRACE(aCase.mWhat);
    mLevel->mFinalBossState = aCase.mState;
    mLevel->mCloakedBossScale = aCase.mScale;
    const uint32_t* aBits = Draw();
    ASSERT_NE(aBits, nullptr);
    EXPECT_TRUE(Support::WriteReviewFrame(
        PELLACORD_TEST_OUTPUT_DIR, std::string("cloaked-boss-") + aCase.mWhat + ".png", aBits, 800, 600));
    auto IsDrawn = [&](int x, int y) { return (aBits[size_t(y) * 800 + size_t(x)] >> 24) != 0; };
    for (const auto& [x, y] : aCase.mDrawn) EXPECT_TRUE(IsDrawn(x, y)) << x << ", " << y;
    for (const Points* aClear : {&aCase.mClear, &aNeverDrawn})
      for (const auto& [x, y] : *aClear) EXPECT_FALSE(IsDrawn(x, y)) << x << ", " << y;
  }
}

}  // namespace
