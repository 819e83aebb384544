// The final-boss scene's pictures, recorded: the torch quarters' shades, the dais shrinking and dropping,
// the eggs, the frog on the dais, the torch taunt and the closing lines, normal and heroic.
#include "FinalBossFixture.h"

#include "Support/RecordingImage.h"

#include "Support/TestBoss.h"

#include "FaynAppFramework/Drawing/Graphics.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A recorded draw: the device call, where it went and in what colour.
struct Draw {
  std::string mName;
  double mX, mY;
  int mAlpha;  // 255 for an uncolourised draw
  bool operator==(const Draw&) const = default;
};

std::ostream& operator<<(std::ostream& theStream, const Draw& d) {
  return theStream << d.mName << "(" << d.mX << ", " << d.mY << ", " << d.mAlpha << ")";
}

// A text written: what, where, at what opacity.
struct Text {
  std::wstring mText;
  int mX, mY, mAlpha;
  bool operator==(const Text&) const = default;
};

std::ostream& operator<<(std::ostream& theStream, const Text& t) {
  return theStream << std::string(t.mText.begin(), t.mText.end()) << "@" << t.mX << "," << t.mY << "/"
                   << t.mAlpha;
}

class FinalBossDrawingTest : public FinalBossTest {
 protected:
  void SetUp() override {
    FinalBossTest::SetUp();
    mScreen.mForward = false;
  }
  // The image draws since the last call, with the place the device was given (the destination rectangle's
  // corner for a stretched draw).
  std::vector<Draw> Draws() {
    std::vector<Draw> aDraws;
    for (const auto& c : mScreen.mCalls) {
      if (c.mName.rfind("Blt", 0) != 0) continue;
      const size_t aPlace = c.mName == "BltStretched" ? 0 : 4;
      const uint32_t aColor = uint32_t(c.mArgs[c.mName == "BltStretched" ? 8 : 6]);
      aDraws.push_back({c.mName, c.mArgs[aPlace], c.mArgs[aPlace + 1], int(aColor >> 24)});
    }
    mScreen.mCalls.clear();
    return aDraws;
  }
  std::vector<Text> Texts() {
    std::vector<Text> aTexts;
    for (const auto& d : mFont.mDrawn) aTexts.push_back({d.mText, d.mX, d.mY, d.mColor.mAlpha});
    mFont.mDrawn.clear();
    return aTexts;
  }
  Fayn::Image* Sized(Fayn::ResourceId theId, int theWidth, int theHeight) {
    Fayn::Image* anImage = Fayn::GetImageRefById(theId);
    anImage->mWidth = theWidth;
    anImage->mHeight = theHeight;
    return anImage;
  }

  Support::RecordingImage mScreen{800, 600};
  Fayn::Graphics mG{&mScreen};
};

// Each of the first four torches shades its quarter with the one image turned into place: top left,
// bottom left (flipped), top right (mirrored), bottom right (both); a lit quarter and a fifth torch draw
// nothing, a fully dark one draws without colourising.
TEST_F(FinalBossDrawingTest, TorchShadesCoverTheirQuarters) {
  Sized(Fayn::IMAGE_LEVELS_BOSS6PART1_QUADRANT_ID, 400, 300);
  mLevel->AddTorch(300, 300, 10, 10);
  const int kShades[5] = {60, 128, 255, 40, 200};
  for (int i = 0; i < 5; ++i) mLevel->mTorches[i].mLightAlpha = kShades[i];
  mLevel->DrawTorchLighting(&mG);
  const std::vector<Draw> kExpected = {{"BltStretched", -80, 0, 60},
                                       {"BltMatrix", 120, 450, 128},
                                       {"BltMirror", 560, 0, 255},
                                       {"BltMatrix", 760, 450, 40}};
  EXPECT_EQ(Draws(), kExpected);
  EXPECT_FALSE(mG.GetColorizeImages());
  mLevel->mTorches[0].mLightAlpha = 0;
  mLevel->mTorches.resize(1);
  mLevel->DrawTorchLighting(&mG);
  EXPECT_TRUE(Draws().empty());
}

// The dais shrinks about its centre and sinks by 94 (189 halved) as the scale falls, shaking by half the
// shake; from state 9 it is gone.
TEST_F(FinalBossDrawingTest, DaisShrinksAndDrops) {
  Sized(Fayn::IMAGE_LEVELS_BOSS6PART1_DIAS_ID, 200, 100);
  Fayn::GetImageRefById(Fayn::IMAGE_LEVELS_BOSS6PART1_BASE_ID) = nullptr;
  struct Case {
    int mState;
    float mScale;
    int mShake;
    std::vector<Draw> mDraws;
  };
  const Case kCases[] = {{0, 1, 0, {{"BltStretched", -80, 0, 255}}},
                         {3, 0.5f, 0, {{"BltStretched", -30, 72, 255}}},
                         {7, 1, 4, {{"BltStretched", -78, -2, 255}}},
                         {9, 1, 0, {}}};
  mLevel->mGun = nullptr;
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.mState);
    mLevel->mFinalBossState = c.mState;
    mLevel->mCloakedBossScale = c.mScale;
    mLevel->mDaisShake = c.mShake;
    mLevel->DrawFinalBossScene(&mG);
    EXPECT_EQ(Draws(), c.mDraws);
  }
}

// Each egg: its glow added at 15 up and left, then the egg, both turned by its angle and faded with the
// boss's scale; colourising ends off.
TEST_F(FinalBossDrawingTest, EggsFadeWithTheBoss) {
  Fayn::GetImageRefById(Fayn::IMAGE_LEVELS_BOSS6PART1_DIAS_ID) = nullptr;
  mLevel->mTorchEggs.resize(2);
  mLevel->mTorchEggs[0].mX = 100, mLevel->mTorchEggs[0].mY = 50;
  mLevel->mTorchEggs[1].mX = 300, mLevel->mTorchEggs[1].mY = 80, mLevel->mTorchEggs[1].mAlpha = 100;
  mLevel->mFinalBossState = 3;
  mLevel->mCloakedBossScale = 0.5f;
  mLevel->DrawFinalBossScene(&mG);
  const std::vector<Draw> kExpected = {{"BltRotated", 85, 35, 127},
                                       {"BltRotated", 100, 50, 127},
                                       {"BltRotated", 285, 65, 50},
                                       {"BltRotated", 300, 80, 50}};
  EXPECT_EQ(Draws(), kExpected);
  EXPECT_FALSE(mG.GetColorizeImages());
}

// The torch taunt over the frog: the first line only while the fade is above 350, the second to the end;
// heroic words in the heroic adventure; none before play or during a boss intro.
TEST_F(FinalBossDrawingTest, TauntLinesFadeOneAfterTheOther) {
  struct Case {
    bool mHeroic;
    int mState;
    float mFade;
    std::vector<Text> mTexts;
  };
  // The frog's centre is (320, 240); the fake font is 10 wide a character.
  const Case kCases[] = {
      {false,
       6,
       500,
       {{L"In darkness I await.", 220, 150, 150}, {L"Extinguish the torches!", 205, 360, 255}}},
      {false, 6, 300, {{L"Extinguish the torches!", 205, 360, 255}}},
      {false, 9, 100, {{L"Extinguish the torches!", 205, 360, 100}}},
      {true, 6, 700, {{L"Way too bright!", 245, 150, 255}, {L"Kill those torches!", 225, 360, 255}}},
      {false, 5, 700, {}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.mHeroic << " " << c.mState << " " << c.mFade);
    mBoard->mHardMode = c.mHeroic;  // the board of a heroic game
    mLevel->mFinalBossState = c.mState;
    mLevel->mTauntFade = c.mFade;
    mLevel->DrawFinalBossToplevel(&mG);
    EXPECT_EQ(Texts(), c.mTexts);
  }
  mLevel->mFinalBossState = 6;
  mBoard->mGameState = 11;
  mLevel->DrawFinalBossToplevel(&mG);
  EXPECT_TRUE(Texts().empty());
}

// The closing lines, centred across the screen one font height apart from 275, each while its opacity is
// above 0; the heroic third line is empty.
TEST_F(FinalBossDrawingTest, ClosingLinesShowWhileTheyHaveOpacity) {
  mLevel->mFinalBossState = 12;
  mLevel->mTauntFade = 0;
  mLevel->mEndTextAlpha[0] = 255;
  mLevel->mEndTextAlpha[1] = 128;
  mLevel->DrawFinalBossToplevel(&mG);
  EXPECT_EQ(Texts(), (std::vector<Text>{{L"Tremble, frog!", 330, 275, 255},
                                        {L"You face Vael Orvash!", 295, 295, 128}}));
  mBoard->mHardMode = true;
  mLevel->mEndTextAlpha[2] = 255;
  mLevel->DrawFinalBossToplevel(&mG);
  std::vector<Text> aHeroic = Texts();
  std::erase_if(aHeroic, [](const Text& t) { return t.mText.empty(); });
  EXPECT_EQ(aHeroic,
            (std::vector<Text>{{L"Hey, Frog, it's me again!", 275, 275, 255},
                               {L"I'm the chicken guy pretending to be Vael Orvash!", 155, 295, 128}}));
  mLevel->mFinalBossState = 11;
  mLevel->DrawFinalBossToplevel(&mG);
  EXPECT_TRUE(Texts().empty());
}

// The cloaked figure beside the boss during the closing, lowered with it: the arm's shadow at half
// opacity, then the resting arm until the clap starts and the clap's cel after; all gone once the closing
// timer passes 569 and, at the end, once the boss has been uncovered.
TEST_F(FinalBossDrawingTest, ClosingFigureRestsThenClaps) {
  Fayn::Level& aNext = NextLevel();
  aNext.mPrimaryBoss = aNext.mBoss = new Support::TestBoss(&aNext);
  aNext.mBoss->mX = 100;
  aNext.mBoss->mY = 200;
  aNext.mCloakedBossY = -30;
  struct Case {
    int mState, mTimer, mClap;
    bool mShown;
    std::vector<Draw> mDraws;
  };
  // Manifest offsets are 0 here: x less 160, halved, is -80; the figure sits 16 left of the boss.
  const Case kCases[] = {{11, 50, -1, false, {{"Blt", 2, 168, 128}, {"Blt", 2, 168, 255}}},
                         {12, 520, 3, false, {{"Blt", 2, 168, 128}, {"Blt", 82, 168, 255}}},
                         {12, 600, 10, false, {}},
                         {13, 0, 12, true, {}}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.mTimer);
    aNext.mFinalBossState = c.mState;
    aNext.mFinalBossTimer = c.mTimer;
    aNext.mClapCel = c.mClap;
    aNext.mShowBoss = c.mShown;
    aNext.DrawFinalBossToplevel(&mG);
    EXPECT_EQ(Draws(), c.mDraws);
  }
}

}  // namespace
