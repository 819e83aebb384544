// The vortex after the adventure's last boss: its opening, orbit and fade, the beams' angles, the win
// door, continue button and bonus count, and what DrawVortex draws.
#include "Support/PlayfieldFixture.h"
#include "Support/RecordingImage.h"
#include "Support/ScopedImageOffsets.h"
#include "Support/TestBoss.h"

#include "BorlLib/MathUtils.h"
#include "Corvane/App/ProfileMgr.h"

#include "FaynAppFramework/Drawing/Graphics.h"
#include "FaynAppFramework/Widgets/ButtonWidget.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

class VortexTest : public ChainScenarioTest {
 protected:
  void SetUp() override {
    ChainScenarioTest::SetUp();
    NewTesterProfile();
    NewInitedBoard();
    StartBoardLevel("boss1");
    AttachBoard();
    mStreak = InstallSizedImage(Fayn::IMAGE_BOSS_VORTEX_STREAK_ID, 20, 100);
    mFace1 = InstallSizedImage(Fayn::IMAGE_BOSS_VORTEX_FACE1_ID, 64, 64);
    mFace2 = InstallSizedImage(Fayn::IMAGE_BOSS_VORTEX_FACE2_ID, 64, 64);
    mDarkFrog = InstallSizedImage(Fayn::IMAGE_BOSS_DARKFROG_FRAME_1_ID, 80, 80);
  }

  // theCount vortex updates, each at the next widget update count.
  void UpdateVortex(int theCount) {
    for (int i = 0; i < theCount; ++i) {
      ++mBoard->mUpdateCount;
      mBoard->UpdateVortex(false);
    }
  }

  Fayn::Image* mStreak = nullptr;
  Fayn::Image* mFace1 = nullptr;
  Fayn::Image* mFace2 = nullptr;
  Fayn::Image* mDarkFrog = nullptr;
};

// 340 updates of opening, the dark frog's orbit out to 340 art units and back in over 500 updates, then
// the fade to black over 170 updates that starts song 144.
TEST_F(VortexTest, TheVortexOpensOrbitsAndFades) {
  mBoard->InitVortex();
  UpdateVortex(1);
  EXPECT_EQ(PlaysOf(Fayn::SOUND_BOSS_DARK_FROG_VORTEX), 1);
  UpdateVortex(338);
  EXPECT_TRUE(mBoard->mVortexOpening);
  EXPECT_FLOAT_EQ(mBoard->mVortexRadius, 0);
  UpdateVortex(1);
  EXPECT_FALSE(mBoard->mVortexOpening);
  EXPECT_FLOAT_EQ(mBoard->mVortexAlpha, 0);
  EXPECT_FLOAT_EQ(mBoard->mVortexRadius, 4);  // the orbit moves from the update the opening ends
  UpdateVortex(42);
  EXPECT_FLOAT_EQ(mBoard->mVortexRadius, 170);
  EXPECT_FALSE(mBoard->mVortexGrowing);
  UpdateVortex(499);
  EXPECT_GT(mBoard->mVortexScale, 0);
  UpdateVortex(1);
  EXPECT_NEAR(mBoard->mVortexScale, 0, 1e-4);
  EXPECT_NEAR(mBoard->mVortexRadius, 0, 0.01);
  if (mBoard->mVortexScale > 0) UpdateVortex(1);
  mGame->mSongs.clear();
  UpdateVortex(169);
  EXPECT_LT(mBoard->mVortexAlpha, 255);
  EXPECT_TRUE(mGame->mSongs.empty());
  UpdateVortex(1);
  EXPECT_FLOAT_EQ(mBoard->mVortexAlpha, 255);
  ASSERT_EQ(mGame->mSongs.size(), 1u);
  EXPECT_EQ(mGame->mSongs[0].first, 144);
  EXPECT_EQ(PlaysOf(Fayn::SOUND_BOSS_DARK_FROG_VORTEX), 1);
  // Faces came every 75 updates once open and left again past scale 5.
  EXPECT_FALSE(mBoard->mVortexFaces.empty());
  for (const Fayn::VortexFace& aFace : mBoard->mVortexFaces) EXPECT_LE(aFace.mScale, 5.0f);
}

// A beam drawn within 0.35 of the previous beam's angle is turned by 0.35 once, even when it then still
// lies within 0.35; the first beam is compared with 0. Beams come every other update.
TEST_F(VortexTest, ANewBeamIsTurnedAwayFromThePreviousOnce) {
  mBoard->mVortexOpening = true;
  mBoard->mUpdateCount = 1;
  // The draw the next beam makes: its colour takes one number first.
  const auto NextDraw = [] {
    Fayn::SRand(kSeed);
    Fayn::Rand();
    return BorlLib::FloatRange(0.0f, 6.28318f);
  };
  const float aDraw = NextDraw();
  struct Case {
    float mLast;
    float mExpected;
  };
  for (const Case& c : {Case{aDraw + 0.3f, aDraw + 0.35f}, Case{aDraw - 0.35f, aDraw + 0.35f},
                        Case{aDraw + 0.5f, aDraw}, Case{aDraw - 0.36f, aDraw}}) {
    mBoard->mVortexBeams.clear();
    Fayn::gBoardGlobals.mLastVortexAngle = c.mLast;
    Fayn::SRand(kSeed);
    UpdateVortex(1);
    ASSERT_EQ(mBoard->mVortexBeams.size(), 1u);
    EXPECT_FLOAT_EQ(mBoard->mVortexBeams.back().mAngle, c.mExpected);
    EXPECT_FLOAT_EQ(Fayn::gBoardGlobals.mLastVortexAngle, c.mExpected);
    mBoard->mUpdateCount = 1;
  }
  mBoard->mUpdateCount = 2;
  UpdateVortex(1);
  EXPECT_EQ(mBoard->mVortexBeams.size(), 1u);  // none on an odd update

  // The first beam after a start is compared with 0: find a seed whose draw lies within 0.35 of it.
  Fayn::gBoardGlobals.Reset();
  uint32_t aSeed = 1;
  float aFirst = 1.0f;
  for (; aSeed < 100000 && aFirst > 0.35f; ++aSeed) {
    Fayn::SRand(aSeed);
    Fayn::Rand();
    aFirst = BorlLib::FloatRange(0.0f, 6.28318f);
  }
  ASSERT_LE(aFirst, 0.35f);
  mBoard->mVortexBeams.clear();
  mBoard->mUpdateCount = 1;
  Fayn::SRand(aSeed - 1);
  UpdateVortex(1);
  ASSERT_EQ(mBoard->mVortexBeams.size(), 1u);
  EXPECT_FLOAT_EQ(mBoard->mVortexBeams.back().mAngle, aFirst + 0.35f);
}

// A beam starts 1.5 times the centre's distance to the screen's corner out and reaches the centre as its
// scale runs out.
TEST_F(VortexTest, ABeamReachesTheCentreAsItsScaleRunsOut) {
  mBoard->mVortexOpening = true;
  mBoard->mUpdateCount = 1;
  UpdateVortex(1);
  ASSERT_EQ(mBoard->mVortexBeams.size(), 1u);
  const Fayn::VortexBeam aBeam = mBoard->mVortexBeams.front();
  const float d = std::sqrt(480.0f * 480.0f + 300.0f * 300.0f);
  EXPECT_NEAR(std::hypot(aBeam.mX - aBeam.mDX, aBeam.mY - aBeam.mDY), 1.5f * d, 0.01f);
  EXPECT_NEAR(aBeam.mScale + aBeam.mScaleStep, d / 100.0f, 1e-4f);
  const float aSpeed = std::hypot(aBeam.mDX, aBeam.mDY);
  EXPECT_GE(aSpeed, 5.0f);
  EXPECT_LE(aSpeed, 10.0f);
  EXPECT_NEAR((aBeam.mScale + aBeam.mScaleStep) / aBeam.mScaleStep, 1.5f * d / aSpeed, 0.01f);
}

// After the vortex: the fade in, the door's wait with its sound, the door sliding up, the continue button
// at alpha 255, and the bonus counting up by at least 1.
TEST_F(VortexTest, TheWinScreenOpensTheDoorShowsTheButtonAndCountsTheBonus) {
  Support::ScopedImageOffsets anOffsets;
  anOffsets.Place(Fayn::IMAGE_BOSS_DARKFROG_ADVENTURE_WIN_CONTINUE_BUTTON_ID, 1300, 1000);
  InstallSizedImage(Fayn::IMAGE_BOSS_DARKFROG_ADVENTURE_WIN_DOOR_ID, 100, 40);
  InstallSizedImage(Fayn::IMAGE_BOSS_DARKFROG_ADVENTURE_WIN_CONTINUE_BUTTON_ID, 300, 60, 1, 3);
  Support::TestBoss::ReplaceDeadFinal(*mBoard);
  mBoard->mWinDoorDelay = 50;
  mBoard->mVortexOpening = false;
  mBoard->mVortexAlpha = 255;
  mBoard->mVortexScale = 0;
  mBoard->mVortexGrowing = false;
  mBoard->mAdvWinLives = 0;
  mBoard->mAdvWinScore = 150;
  mGame->mLevelMgr->mBeatGamePointsForLife = 1000;

  const auto Update = [this](int theCount) {
    for (int i = 0; i < theCount; ++i) {
      ++mBoard->mUpdateCount;
      mBoard->UpdateBossDeath();
    }
  };
  Update(84);
  EXPECT_FLOAT_EQ(mBoard->mWinFadeAlpha, 252);
  Update(1);
  EXPECT_FLOAT_EQ(mBoard->mWinFadeAlpha, 255);
  Update(48);
  EXPECT_FLOAT_EQ(mBoard->mWinDoorDelay, 1);
  EXPECT_FLOAT_EQ(mBoard->mWinDoorY, 0);
  Update(1);  // the wait is over: the door moves
  EXPECT_FLOAT_EQ(mBoard->mWinDoorY, -2);
  EXPECT_EQ(PlaysOf(Fayn::SOUND_STONE_DRAG), 0);
  Update(1);
  EXPECT_EQ(PlaysOf(Fayn::SOUND_STONE_DRAG), 1);
  Update(17);
  EXPECT_FLOAT_EQ(mBoard->mWinDoorY, -38);
  EXPECT_FLOAT_EQ(mBoard->mWinButtonAlpha, 0);
  Update(1);  // the door is up: the button fades in
  EXPECT_FLOAT_EQ(mBoard->mWinDoorY, -40);
  EXPECT_FLOAT_EQ(mBoard->mWinButtonAlpha, 8);
  Update(30);
  EXPECT_FLOAT_EQ(mBoard->mWinButtonAlpha, 248);
  EXPECT_EQ(mBoard->mBossDeathButton, nullptr);
  Update(1);
  EXPECT_FLOAT_EQ(mBoard->mWinButtonAlpha, 255);
  Fayn::ButtonWidget* aButton = mBoard->mBossDeathButton;
  ASSERT_NE(aButton, nullptr);
  EXPECT_EQ(aButton->mId, 5);
  EXPECT_EQ(aButton->mParent, mBoard);
  EXPECT_EQ(aButton->mX, (1300 - 160) / 2);
  EXPECT_EQ(aButton->mY, 1000 / 2);
  EXPECT_EQ(aButton->mWidth, 100);
  EXPECT_EQ(aButton->mHeight, 60);
  EXPECT_EQ(aButton->mOverRect, Fayn::TRect<int>(100, 0, 100, 60));
  EXPECT_EQ(aButton->mDownRect, Fayn::TRect<int>(200, 0, 100, 60));
  EXPECT_TRUE(aButton->mFingerCursor);
  EXPECT_EQ(mBoard->mAdvWinBonus, 0);
  EXPECT_FLOAT_EQ(mBoard->mWinDoorY, -40);  // held there

  // With no lives left and a score below 400 the bonus still counts one a step, up to the score.
  Update(1);
  EXPECT_EQ(mBoard->mAdvWinBonus, 1);
  Update(200);
  EXPECT_EQ(mBoard->mAdvWinBonus, 150);
  mBoard->mAdvWinBonus = 0;
  mBoard->mAdvWinLives = 2;
  mBoard->mAdvWinScore = 2000;
  Update(1);
  EXPECT_EQ(mBoard->mAdvWinBonus, (2000 + 2000) / 400);
  EXPECT_EQ(mBoard->mBossDeathButton, aButton);
}

class VortexDrawTest : public VortexTest {
 protected:
  std::vector<Support::CallRecorder::Call> Draw(bool theFinalFade) {
    Support::RecordingImage anImage(800, 600);
    {
      Fayn::Graphics g(&anImage);
      mBoard->DrawVortex(&g, theFinalFade);
    }
    return anImage.mCalls;
  }
  static std::vector<double> Colours(const std::vector<Support::CallRecorder::Call>& theCalls,
                                     const std::string& theName, size_t theArg) {
    std::vector<double> aColours;
    for (const Support::CallRecorder::Call& aCall : theCalls)
      if (aCall.mName == theName) aColours.push_back(aCall.mArgs.at(theArg));
    return aColours;
  }
};

TEST_F(VortexDrawTest, FacesBeamsAndTheDarkFrogOverTheBlack) {
  mBoard->mGun->ForceX(320);
  mBoard->mGun->ForceY(240);
  mBoard->mVortexOpening = true;
  mBoard->mVortexAlpha = 100.7f;
  mBoard->mVortexScale = 0.5f;
  mBoard->mVortexAngle = 0.5f;
  mBoard->mVortexRadius = 100;
  mBoard->mVortexFaces = {Fayn::VortexFace{2.0f, 0.5f, mFace1, 50}, Fayn::VortexFace{1.5f, 0.2f, mFace2, 0},
                          Fayn::VortexFace{2.0f, 0.5f, mFace1, 100}};
  Fayn::VortexBeam aBeam;
  aBeam.mScale = 2;
  aBeam.mAngle = 1;
  aBeam.mX = 5;
  aBeam.mY = -7;
  aBeam.mColor = Fayn::Color(10, 20, 30);
  mBoard->mVortexBeams = {aBeam};

  const std::vector<Support::CallRecorder::Call> aCalls = Draw(true);
  // While opening: black at the vortex's alpha, and no final fade.
  EXPECT_EQ(Colours(aCalls, "WinFillRect", 4), std::vector<double>{double(0x64000000u)});
  // BltMatrix: source rectangle, x, y, colour, mode. The faces from the last: the old face is gone, the
  // newest opaque at FACE2's start, the middle-aged one half faded half way along FACE1's path; the beam
  // additive in its colour at the vortex's alpha about the frog; the dark frog on its orbit.
  const std::vector<Support::CallRecorder::Call> aBlits = [&] {
    std::vector<Support::CallRecorder::Call> aList;
    for (const auto& aCall : aCalls)
      if (aCall.mName == "BltMatrix") aList.push_back(aCall);
    return aList;
  }();
  ASSERT_EQ(aBlits.size(), 4u);
  const auto Place = [](const Support::CallRecorder::Call& theCall) {
    return std::vector<double>{theCall.mArgs[4], theCall.mArgs[5]};
  };
  EXPECT_EQ(Place(aBlits[0]), (std::vector<double>{300, 325}));
  EXPECT_EQ(aBlits[0].mArgs[6], double(0xFFFFFFFFu));
  EXPECT_EQ(Place(aBlits[1]), (std::vector<double>{300, 275}));
  EXPECT_EQ(aBlits[1].mArgs[6], double(0x7FFFFFFFu));
  EXPECT_EQ(Place(aBlits[2]), (std::vector<double>{325, 233}));
  EXPECT_EQ(aBlits[2].mArgs[6], double(0x640A141Eu));
  EXPECT_EQ(aBlits[2].mArgs[7], 1);
  EXPECT_EQ(aBlits[3].mArgs[7], 0);
  EXPECT_NEAR(aBlits[3].mArgs[4], 320 + 100 * std::cos(0.5), 1e-3);
  EXPECT_NEAR(aBlits[3].mArgs[5], 240 - 100 * std::sin(0.5), 1e-3);

  // Open, the black is full, and the final fade covers everything at the vortex's alpha.
  mBoard->mVortexOpening = false;
  mBoard->mVortexAlpha = 80;
  EXPECT_EQ(Colours(Draw(true), "WinFillRect", 4),
            (std::vector<double>{double(0xFF000000u), double(0x50000000u)}));
  EXPECT_EQ(Colours(Draw(false), "WinFillRect", 4), std::vector<double>{double(0xFF000000u)});
}

}  // namespace
