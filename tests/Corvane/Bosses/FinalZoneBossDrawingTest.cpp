// The stone head's and the volcano's art in their layers: each picture is told by its cel width (see
// InstallFinalZoneArt), so a drawn frame reads as the list of pictures in the order they were drawn.
#include "FinalZoneBossFixture.h"

#include "Corvane/Board/Board.h"
#include "FaynAppFramework/Drawing/Graphics.h"
#include "Support/RecordingImage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace {

class FinalZoneBossDrawingTest : public FinalZoneBossTest {
 protected:
  void SetUp() override {
    FinalZoneBossTest::SetUp();
    mScreen.mForward = false;
  }

  std::vector<std::string> Drawn() {
    static const std::map<int, std::string> kByWidth = {
        {120, "face"}, {30, "eyes"}, {20, "rock"}, {31, "fog1"}, {32, "fog2"}, {50, "wings"},
        {40, "hand"},  {70, "bowl"}, {71, "head"}, {72, "jaw"},  {55, "hit"}};
    return mScreen.PicturesDrawn(kByWidth);
  }

  Support::RecordingImage mScreen{800, 600};
  Fayn::Graphics mG{&mScreen};
};

TEST_F(FinalZoneBossDrawingTest, StoneHeadLayersByState) {
  struct Case {
    const char* mName;
    void (*mSet)(Fayn::BossStoneHead&);
    std::vector<std::string> mLayers;
  };
  const Case kCases[] = {
      {"calm", [](Fayn::BossStoneHead&) {}, {"face", "eyes"}},
      // The struck face shows its own eyes; the steam goes first, the rocks last.
      {"struck",
       [](Fayn::BossStoneHead& h) {
         h.DoHit(nullptr, false);
         h.mSteam.emplace_back().mImage = Fayn::IMAGE_BOSS_STONEHEAD_FOG2;
       },
       {"fog2", "face", "rock", "rock", "rock", "rock", "rock", "rock"}},
      {"fading", [](Fayn::BossStoneHead& h) { h.mAlpha = 100; }, {"face"}},
      // From the end of the swelling the face is gone; the break (not loaded here) and the volcano take over.
      {"swelled",
       [](Fayn::BossStoneHead& h) {
         h.mTransforming = true;
         h.mStretch = Fayn::MAX_STONE_HEAD_STRETCH;
       },
       {}},
  };
  for (const Case& c : kCases) {
    Fayn::BossStoneHead& aHead = StartHead();
    c.mSet(aHead);
    mScreen.mCalls.clear();
    aHead.DrawBossSpecificArt(&mG);
    EXPECT_EQ(Drawn(), c.mLayers) << c.mName;
  }
}

TEST_F(FinalZoneBossDrawingTest, TheHeadDrawsTheVolcanoOnceTheBreakHasPassedUpdate149) {
  Fayn::BossStoneHead& aHead = StartHead();
  aHead.mHPDecPerHit = 10;
  ASSERT_TRUE(HitAt(aHead, 55));
  aHead.mStretch = Fayn::MAX_STONE_HEAD_STRETCH;
  aHead.mRocks.clear();
  aHead.mBreakComp->mUpdateCount = 150;
  aHead.DrawBossSpecificArt(&mG);
  // The volcano's whole drawing: its art, then its hearts.
  std::vector<std::string> aDrawn = Drawn();
  aDrawn.resize(std::min<size_t>(aDrawn.size(), 6));
  EXPECT_EQ(aDrawn, (std::vector<std::string>{"wings", "bowl", "hand", "hand mirrored", "head", "jaw"}));
}

TEST_F(FinalZoneBossDrawingTest, VolcanoDrawsItsArtInOrderOrTheHitCelInItsPlace) {
  Fayn::BossVolcano& v = StartVolcano();
  v.DrawBossSpecificArt(&mG);
  EXPECT_EQ(Drawn(), (std::vector<std::string>{"wings", "bowl", "hand", "hand mirrored", "head", "jaw"}));
  v.mHitCel = 1;
  v.DrawBossSpecificArt(&mG);
  EXPECT_EQ(Drawn(), (std::vector<std::string>{"hit"}));
}

}  // namespace
