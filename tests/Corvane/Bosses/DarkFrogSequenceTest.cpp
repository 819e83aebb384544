// The dark-frog cut-scene on the test board: the walk under the fading black, the main animation's frame
// events and hold, the dialogue and the fade to the fight; the next level starts once; the heroic lines;
// the choreography's timelines and smoke path sampled; the portrait and the lines drawn; the spin's pivot
// on a 3D device.
#include "BossFixture.h"

#include "Corvane/App/ScreenScale.h"
#include "Corvane/Board/Board.h"
#include "Corvane/Bosses/DarkFrogSequence.h"
#include "FaynAppFramework/Drawing/Graphics.h"
#include "FaynAppFramework/Foundation/FaynMatrix.h"
#include "FaynAppFramework/Images/MemoryImage.h"
#include "PIL/Emitter.h"
#include "PIL/System.h"
#include "PIL/WaypointManager.h"
#include "Support/FakeFont.h"
#include "Support/RecordingImage.h"
#include "Support/Scoped3DDevice.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using Fayn::DarkFrogSequence;

class DarkFrogSequenceTest : public BossTest {
 protected:
  // The board's frog at (x, y) and a sequence started for it.
  DarkFrogSequence& Start(int x, int y) {
    delete mBoard->mGun;
    mBoard->mGun = new Fayn::Gun(mBoard);
    mBoard->mGun->SetPos(x, y);
    mSequence = std::make_unique<DarkFrogSequence>();
    mSequence->Init();
    return *mSequence;
  }
  // Updates until the stage is theStage (at most theLimit updates); how many it took.
  static int RunTo(DarkFrogSequence& theSequence, int theStage, int theLimit = 5000) {
    int n = 0;
    while (theSequence.mStage != theStage && n < theLimit) {
      theSequence.Update();
      ++n;
    }
    return n;
  }
  static void RunToFrame(DarkFrogSequence& theSequence, int theFrame) {
    while (theSequence.mFrame < theFrame && theSequence.mStage <= DarkFrogSequence::kSettle)
      theSequence.Update();
  }

  std::unique_ptr<DarkFrogSequence> mSequence;
};

TEST_F(DarkFrogSequenceTest, TheWalkTakesTheFrogToTheBottomCentreUnderTheFadingBlack) {
  DarkFrogSequence& s = Start(300, 432);
  Support::RecordingImage aScreen(800, 600);
  Fayn::Graphics g(&aScreen);
  s.Draw(&g);
  EXPECT_TRUE(aScreen.mCalls.empty()) << "nothing before the first update";
  EXPECT_TRUE(s.FadingIn());
  s.Update();
  EXPECT_EQ(s.mStageCounter, 1);
  EXPECT_FLOAT_EQ(s.GetBGAlpha(), 1.5f);
  EXPECT_FLOAT_EQ(s.GetMoveXAmt(), 300.5f);
  EXPECT_FLOAT_EQ(s.GetMoveYAmt(), 432.5f);
  EXPECT_FLOAT_EQ(s.mFrogOffsetX, -99.5f);
  s.Draw(&g);
  EXPECT_FALSE(aScreen.mCalls.empty());
  EXPECT_EQ(RunTo(s, DarkFrogSequence::kMain), 199);
  EXPECT_FALSE(s.FadingIn());
  EXPECT_FLOAT_EQ(s.GetBGAlpha(), 255);
  EXPECT_EQ(mBoard->mGun->GetCenterX(), 400);
  EXPECT_EQ(mBoard->mGun->GetCenterY(), 532);
  EXPECT_FLOAT_EQ(s.GetMoveXAmt(), 400);
  // Already in place: the walk ends on its first update and the black jumps from 1.5 to full.
  DarkFrogSequence& aPlaced = Start(400, 532);
  aPlaced.Update();
  EXPECT_EQ(aPlaced.mStage, DarkFrogSequence::kMain);
  EXPECT_FLOAT_EQ(aPlaced.GetBGAlpha(), 255);
}

TEST_F(DarkFrogSequenceTest, StagesRunToTheDialogueAndTheNextLevelStartsOnce) {
  DarkFrogSequence& s = Start(400, 532);
  mBoard->mContinueOnLoad = true;
  s.Update();
  RunToFrame(s, 450);
  EXPECT_EQ(s.mGenieSmoke->GetTotalParticles() + s.mBoilingSmoke->GetTotalParticles(), 0);
  EXPECT_EQ(Plays(Fayn::SOUND_BOSS_DARK_FROG_TRANSFORMATION), 0);
  RunToFrame(s, 451);
  EXPECT_EQ(Plays(Fayn::SOUND_BOSS_DARK_FROG_TRANSFORMATION), 1);
  RunToFrame(s, 470);
  EXPECT_GT(s.mGenieSmoke->GetTotalParticles(), 0) << "the smoke rises after frame 450";
  RunToFrame(s, 1100);
  EXPECT_FLOAT_EQ(s.mPortraitAlpha, 200);
  EXPECT_EQ(s.mBlinkState, 1);
  RunToFrame(s, 1300);
  EXPECT_EQ(s.mBlinkState, 0);
  EXPECT_TRUE(s.mHolding);
  EXPECT_FLOAT_EQ(s.mTattooAlpha, 255 - 3 * 50);
  RunToFrame(s, 1330);
  EXPECT_EQ(s.mBlinkState, -1);
  EXPECT_EQ(s.mStage, DarkFrogSequence::kMain);
  // The hold ends 60 updates after it began.
  RunTo(s, DarkFrogSequence::kSettle);
  EXPECT_EQ(s.mFrame, 1359);
  EXPECT_FALSE(s.FadingOut());
  EXPECT_FALSE(s.CanStartNextLevel());
  EXPECT_EQ(RunTo(s, DarkFrogSequence::kDialogue), 10);
  EXPECT_TRUE(s.FadingOut());
  EXPECT_FALSE(s.FadingToLevel());
  mBoard->mGun->SetPos(100, 100);
  EXPECT_TRUE(s.CanStartNextLevel());
  EXPECT_FALSE(s.CanStartNextLevel());
  EXPECT_EQ(mBoard->mGun->GetCenterX(), 400);
  EXPECT_EQ(mBoard->mGun->GetCenterY(), 532);
  EXPECT_FLOAT_EQ(mBoard->mGun->GetDestAngle(), -3.14159f);
  EXPECT_FALSE(mBoard->mContinueOnLoad);
  // The lines fade in one after another: the second waits for the first to pass half.
  for (int i = 0; i < 85; ++i) s.Update();
  EXPECT_LT(s.mTexts[0].mAlpha, 128);
  EXPECT_EQ(s.mTexts[1].mAlpha, 0);
  s.Update();
  s.Update();
  EXPECT_GT(s.mTexts[1].mAlpha, 0);
  // Then held, faded out together, and the black lifts over 170 updates while the level fades in.
  int n = 0;
  while (!s.FadingToLevel() && n++ < 2000) s.Update();
  EXPECT_FLOAT_EQ(s.GetBGAlpha(), 253.5f);
  EXPECT_EQ(s.mTexts[2].mAlpha, 0);
  EXPECT_EQ(RunTo(s, DarkFrogSequence::kDone), 169);
  EXPECT_TRUE(s.Done());
  EXPECT_FLOAT_EQ(s.GetBGAlpha(), 255) << "done";
}

TEST_F(DarkFrogSequenceTest, HeroicModeSpeaksItsOwnLines) {
  for (const bool isHard : {false, true}) {
    mBoard->mHardMode = isHard;
    const DarkFrogSequence& s = Start(400, 532);
    ASSERT_EQ(s.mTexts.size(), 3u);
    EXPECT_EQ(s.mTexts[0].mText, isHard ? L"This evil frog version looks pretty cool, huh?"
                                        : L"Spooky, no? It's like a dark mirror.");
    EXPECT_EQ(s.mTexts[2].mText, isHard ? L"Anyway, en garde!" : L"how can you defeat... yourself?");
  }
}

TEST_F(DarkFrogSequenceTest, TheChoreographySampled) {
  DarkFrogSequence& s = Start(400, 532);
  // The start (3 and a look), the shake (13), two inflations (6 and 8 with the squash), three looks.
  EXPECT_EQ(s.mTimelines.size(), 39u);
  EXPECT_EQ(s.mTimelines[19].mStartFrame, 137);  // the first inflation follows the shake
  int aShakeEnd = 0;
  for (size_t i = 6; i < 19; ++i) aShakeEnd = s.mTimelines[i].mEndFrame;
  EXPECT_EQ(aShakeEnd, 341);
  EXPECT_TRUE(s.mTimelines.back().mDrawAfterEnd) << "the last look holds";
  // The left goggle eye of the first inflation: wide open over frames 183 to 212.
  s.Update();
  RunToFrame(s, 190);
  const BorlLib::AfterEffectsTimeline& anEye = s.mTimelines[23];
  EXPECT_EQ(anEye.mImage, Fayn::IMAGE_BOSS_DARKFROG_BUGEYE);
  EXPECT_NEAR(BorlLib::GetComponentValue(anEye.mScaleX, 1, anEye.mUpdateCount), 2.24f, 1e-4);
  EXPECT_TRUE(s.mSpin.Active(190));
  EXPECT_NEAR(s.mSpin.mValue, 360.0f * (190 - 178) / 82, 0.01f);
  // The smoke's path: seven points from the frog's feet to the double, 76 frames apart.
  for (PIL::System* aSmoke : {s.mGenieSmoke, s.mBoilingSmoke}) {
    int anIndex = 0;
    const PIL::Emitter* anEmitter = aSmoke->GetNextEmitter(&anIndex);
    ASSERT_NE(anEmitter, nullptr);
    EXPECT_EQ(anEmitter->mWaypoints->mPoints.size(), 7u);
    EXPECT_EQ(anEmitter->mWaypoints->mTotalFrames, 456);
  }
  EXPECT_EQ(s.mBGElements.size(), 9u);
}

TEST_F(DarkFrogSequenceTest, ThePortraitAndTheLinesAreDrawn) {
  std::map<int, std::string> aNames;
  const std::pair<Fayn::ResourceId, const char*> kPieces[] = {
      {Fayn::IMAGE_BOSS_DARKFROG_BACK_ID, "back"},     {Fayn::IMAGE_BOSS_DARKFROG_TOP_ID, "top"},
      {Fayn::IMAGE_BOSS_DARKFROG_TAT1_ID, "tat1"},     {Fayn::IMAGE_BOSS_DARKFROG_TAT2_ID, "tat2"},
      {Fayn::IMAGE_BOSS_DARKFROG_TONGUE_ID, "tongue"}, {Fayn::IMAGE_BOSS_DARKFROG_BLINK1_ID, "blink1"}};
  int aWidth = 301;
  for (const auto& [anId, aName] : kPieces) {
    InstallImage(anId, 1, 1)->mWidth = aWidth;
    aNames[aWidth++] = aName;
  }
  Support::FakeFont* aFont = InstallFont(Fayn::FONT_BOSS_TAUNT_ID);
  DarkFrogSequence& s = Start(400, 532);
  Support::RecordingImage aScreen(800, 600);
  Fayn::Graphics g(&aScreen);
  const auto Drawn = [&] {
    std::vector<std::string> aDrawn;
    for (const auto& c : aScreen.mCalls) {
      if (c.mName.rfind("Blt", 0) != 0) continue;
      const auto it = aNames.find(int(c.mArgs[2]));
      if (it != aNames.end()) aDrawn.push_back(it->second);
    }
    aScreen.mCalls.clear();
    return aDrawn;
  };
  s.Update();
  RunToFrame(s, 1200);  // fully shown, eyes half shut, tattoos glowing
  s.Draw(&g);
  EXPECT_EQ(Drawn(), (std::vector<std::string>{"back", "top", "blink1", "tat1", "tat2", "tongue"}));
  RunTo(s, DarkFrogSequence::kDialogue);
  for (int i = 0; i < 100; ++i) s.Update();
  s.Draw(&g);
  EXPECT_EQ(Drawn(), (std::vector<std::string>{"back", "top", "tongue"})) << "the tattoos have faded";
  ASSERT_EQ(aFont->mDrawn.size(), 2u) << "the first line and the second fading in";
  EXPECT_EQ(aFont->mDrawn[0].mText, L"Spooky, no? It's like a dark mirror.");
  EXPECT_EQ(aFont->mDrawn[1].mY - aFont->mDrawn[0].mY, aFont->GetHeight());
}

// On a 3D device the frog's spin (frames 179 to 261, a whole turn) turns the frog's drawing about its place
// at the bottom centre on a 4:3 display, and about a point 80 pixels to its right on any other; the matrix
// is concatenated with the device's own. The display's aspect is the display interface's, as the game sets
// it; the logical screen stays 800 x 600 on every display.
TEST_F(DarkFrogSequenceTest, TheSpinTurnsAboutTheFrogAt4To3ElseEightyPixelsRight) {
  Support::Scoped3DDevice a3D;
  Support::RenderTargetImage aTarget;
  ASSERT_EQ(mGame->mWidth, 800);
  ASSERT_EQ(mGame->mHeight, 600);
  Fayn::DDInterface* aDisplay = mGame->mDDInterface;
  ASSERT_NE(aDisplay, nullptr);
  const Fayn::Ratio anAspect = aDisplay->mAspect;
  const struct {
    Fayn::Ratio mAspect;
    float mPivotX;  // in the 800 x 600 layout
  } kDisplays[] = {{Fayn::Ratio(4, 3), 400},
                   {Fayn::Ratio(16, 9), 480},
                   {Fayn::Ratio(16, 10), 480},
                   {Fayn::Ratio(5, 4), 480}};
  for (const auto& c : kDisplays) {
    SCOPED_TRACE(std::to_string(c.mAspect.mNumerator) + ":" + std::to_string(c.mAspect.mDenominator));
    aDisplay->mAspect = c.mAspect;
    DarkFrogSequence& s = Start(400, 532);
    s.Update();
    RunToFrame(s, 220);
    ASSERT_TRUE(s.mSpin.Active(s.mFrame));
    const float aDegrees = s.mSpin.mValue;
    ASSERT_GT(aDegrees, 90.0f);
    a3D.mDevice.ClearRecording();
    Fayn::Graphics g(&aTarget);
    s.Draw(&g);
    const Fayn::FaynMatrix3* aSpin = nullptr;
    for (const Fayn::FaynMatrix3& aMatrix : a3D.mDevice.mPushedTransforms)
      if (std::fabs(aMatrix.m[0][1]) > 1e-3f && aSpin == nullptr) aSpin = &aMatrix;
    ASSERT_NE(aSpin, nullptr) << "no turned transform pushed";
    const float cx = Fayn::Scaled(c.mPivotX);
    const float cy = Fayn::Scaled(Fayn::kDarkFrogDestY);
    const Fayn::FaynVector2 aPivot = *aSpin * Fayn::FaynVector2(cx, cy);
    EXPECT_NEAR(aPivot.x, cx, 0.01f);
    EXPECT_NEAR(aPivot.y, cy, 0.01f);
    // A point 100 pixels right of the pivot turns by the spin's angle about it.
    const Fayn::FaynVector2 aTurned = *aSpin * Fayn::FaynVector2(cx + 100, cy);
    EXPECT_NEAR(std::hypot(aTurned.x - cx, aTurned.y - cy), 100.0f, 0.01f);
    const float aRadians = aDegrees * 3.14159265f / 180.0f;
    EXPECT_NEAR(std::fabs(aTurned.x - cx), std::fabs(100.0f * std::cos(aRadians)), 0.05f);
    EXPECT_NEAR(std::fabs(aTurned.y - cy), std::fabs(100.0f * std::sin(aRadians)), 0.05f);
  }
  aDisplay->mAspect = anAspect;
}

}  // namespace
