// The life-lost skull update by update: the rise with its trail, the chomp and shake, the return, the
// lives text by mode and lives, the new frog's leap; how it draws around the frog; the angle it turns by.
#include "Support/PlayfieldFixture.h"
#include "Support/Scoped3DDevice.h"

#include "Corvane/Effects/DeathSkull.h"
#include "Corvane/Effects/FrogFlyOff.h"
#include "Corvane/Effects/Torch.h"

#include "FaynAppFramework/Drawing/Graphics.h"
#include "FaynAppFramework/Images/MemoryImage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

// What one update of the sequence showed.
struct SkullTick {
  size_t mFrames = 0;
  bool mLastIsMain = false;
  float mNewestAlpha = 0;
  bool mShaken = false;
  bool mReturning = false;
  bool mShowText = false;
  bool mFlying = false;
  bool mDone = false;
  int mChomps = 0;  // chomp sounds so far
};

class DeathSkullTest : public ChainScenarioTest {
 protected:
  void SetUp() override {
    ChainScenarioTest::SetUp();
    PlayLevel();
    NewGun(320, 240).SetAngle(0.75f);
    mBoard->mNumLives = 3;
    InstallImage(Fayn::IMAGE_LARGE_FROG_ID, 1, 1);
    mBottom = InstallImage(Fayn::IMAGE_DEATHSKULL_LARGE_BOTTOM_ID, 1, 1);
    mBlack = InstallImage(Fayn::IMAGE_DEATHSKULL_LARGE_BLACK_ID, 1, 1);
    mMiddle = InstallImage(Fayn::IMAGE_DEATHSKULL_LARGE_MIDDLE_ID, 1, 1);
    mTop = InstallImage(Fayn::IMAGE_DEATHSKULL_LARGE_TOP_ID, 1, 1);
    mFont = InstallFont(Fayn::FONT_SHAG_55_ID);
  }

  // Updates until the sequence is done (or theMax updates), one record per update.
  std::vector<SkullTick> Run(Fayn::DeathSkull& theSkull, int theMax = 1000) {
    std::vector<SkullTick> aTicks;
    for (int n = 0; n < theMax && !theSkull.mDone; ++n) {
      mBoard->mShakeTime = 0;
      theSkull.Update();
      SkullTick t;
      t.mFrames = theSkull.mFrames.size();
      t.mLastIsMain = !theSkull.mFrames.empty() && theSkull.mFrames.back().mMain;
      t.mNewestAlpha = theSkull.mFrames.empty() ? 0 : theSkull.mFrames.back().mAlpha;
      t.mShaken = mBoard->mShakeTime == 50 && mBoard->mShakeAmountX == 5 && mBoard->mShakeAmountY == 5;
      t.mReturning = theSkull.mReturning;
      t.mShowText = theSkull.mShowText;
      t.mFlying = theSkull.mFlyOff != nullptr;
      t.mDone = theSkull.mDone;
      t.mChomps = mSounds->PlaysOf(Fayn::SOUND_DEATH_SKULL_CHOMP);
      aTicks.push_back(t);
    }
    return aTicks;
  }
  // The first update (1-based) at which theTest holds; 0 when none.
  static int FirstWhere(const std::vector<SkullTick>& theTicks, bool (*theTest)(const SkullTick&)) {
    for (size_t i = 0; i < theTicks.size(); ++i)
      if (theTest(theTicks[i])) return int(i) + 1;
    return 0;
  }

  Fayn::Image* mBottom = nullptr;
  Fayn::Image* mBlack = nullptr;
  Fayn::Image* mMiddle = nullptr;
  Fayn::Image* mTop = nullptr;
  Support::FakeFont* mFont = nullptr;
};

TEST_F(DeathSkullTest, RisesChompsReturnsShowsTheLivesAndSendsANewFrog) {
  Fayn::DeathSkull aSkull;
  aSkull.Init(1.0f, 100, 500, 320, 240);
  // The hole image is 4 x 4: the skull starts 2 - 5 to the right and 2 + 22 below the hole (offsets in
  // the high-resolution art are halved here).
  EXPECT_FLOAT_EQ(aSkull.mX, 100 + 2 - 5);
  EXPECT_FLOAT_EQ(aSkull.mY, 500 + 2 + 22.5f);
  const std::vector<SkullTick> aTicks = Run(aSkull);
  ASSERT_TRUE(aSkull.mDone);

  // The rise moves on updates 1 to 49, dropping a trail copy on every even step; the main skull comes on
  // update 50, one step short of the target.
  for (size_t n = 2; n <= 49; ++n) {
    // Every copy fades by 10 an update from 128, the newest already on the update that makes it.
    EXPECT_EQ(aTicks[n - 1].mNewestAlpha, n % 2 == 0 ? 118 : 108) << "update " << n;
  }
  EXPECT_FALSE(aTicks[48].mLastIsMain);
  EXPECT_TRUE(aTicks[49].mLastIsMain);
  EXPECT_EQ(FirstWhere(aTicks, [](const SkullTick& t) { return t.mLastIsMain; }), 50);

  // One chomp, then the snap shakes the screen once and the return begins.
  const int aChomp = FirstWhere(aTicks, [](const SkullTick& t) { return t.mChomps > 0; });
  const int aSnap = FirstWhere(aTicks, [](const SkullTick& t) { return t.mShaken; });
  ASSERT_GT(aChomp, 50 + 10);
  EXPECT_EQ(aSnap, aChomp + 6) << "the jaw falls 0.12 an update from wide open";
  EXPECT_EQ(FirstWhere(aTicks, [](const SkullTick& t) { return t.mReturning; }), aSnap);
  int aShakes = 0;
  for (const SkullTick& t : aTicks) aShakes += t.mShaken ? 1 : 0;
  EXPECT_EQ(aShakes, 1);
  EXPECT_EQ(aTicks.back().mChomps, 1);

  // 25 updates of wait, 50 steps back, then the text; the leap 77 updates later; done after its 81st.
  const int aText = FirstWhere(aTicks, [](const SkullTick& t) { return t.mShowText; });
  EXPECT_EQ(aText, aSnap + 25 + 50);
  EXPECT_EQ(aSkull.mText, L"2 Lives Left");
  EXPECT_EQ(FirstWhere(aTicks, [](const SkullTick& t) { return t.mFlying; }), aText + 77);
  EXPECT_EQ(int(aTicks.size()), aText + 77 + 80);
  EXPECT_TRUE(aSkull.mFrames.empty()) << "everything has faded";
  EXPECT_FLOAT_EQ(aSkull.mFrogAngle, 0.75f) << "the new frog lands on the gun's aim";
  EXPECT_EQ(aSkull.mFrogX, 320);
  EXPECT_EQ(aSkull.mFrogY, 240);
}

TEST_F(DeathSkullTest, TheTextByModeAndLives) {
  struct Case {
    const char* mName;
    int mLives;
    std::function<void(Fayn::Board&)> mSetUp;
    const wchar_t* mText;  // null: done on the return's last step without text
  };
  const Case kCases[] = {
      {"three lives", 3, {}, L"2 Lives Left"},
      {"two lives", 2, {}, L"1 Life Left"},
      {"last life", 1, {}, nullptr},
      {"checkpoint, three lives", 3, [](Fayn::Board& b) { b.mLevel->mZone = 2, b.mLevel->mNumInZone = 1; },
       L"Lives Replenished!"},
      {"checkpoint, four lives", 4, [](Fayn::Board& b) { b.mLevel->mZone = 2, b.mLevel->mNumInZone = 1; },
       L"3 Lives Left"},
      {"iron frog", 3, [](Fayn::Board& b) { b.mLevel->mIronFrog = true; }, nullptr},
      {"challenge", 3, [](Fayn::Board& b) { b.mGauntletMode = true; }, nullptr},
      {"final boss", 3, [](Fayn::Board& b) { b.mLevel->mTorches.resize(1); }, nullptr},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.mName);
    NewBoard();
    PlayLevel();
    NewGun(320, 240);
    mBoard->mNumLives = c.mLives;
    if (c.mSetUp) c.mSetUp(*mBoard);
    Fayn::DeathSkull aSkull;
    aSkull.Init(4.0f, 100, 500, 320, 240);
    const std::vector<SkullTick> aTicks = Run(aSkull);
    const int aSnap = FirstWhere(aTicks, [](const SkullTick& t) { return t.mReturning; });
    if (c.mText == nullptr) {
      EXPECT_EQ(int(aTicks.size()), aSnap + 25 + 50);
      EXPECT_FALSE(aSkull.mShowText);
      continue;
    }
    EXPECT_EQ(aSkull.mText, c.mText);
  }
}

TEST_F(DeathSkullTest, ATranslatedCountTakesOnlyItsFirstConversion) {
  mGame->mTavrinLoc.SetString(180, L"%d vies, %d %s", true);
  Fayn::DeathSkull aSkull;
  aSkull.Init(1.0f, 100, 500, 320, 240);
  Run(aSkull, 200);
  EXPECT_EQ(aSkull.mText, L"2 vies, %d %s");
}

TEST_F(DeathSkullTest, TheRiseTurnsTheShortWayAndTheReturnTheRest) {
  struct Case {
    float mAngle;
    float mRise;
    float mReturn;
  };
  const float kPi = 3.14159265f;
  const float kTwoPi = 6.2831853f;
  // Exactly pi is not past the half turn: both legs turn backwards by half a turn.
  for (const Case& c :
       {Case{kPi, -kPi / 50, -(kTwoPi - kPi) / 50}, Case{4.0f, (kTwoPi - 4.0f) / 50, 4.0f / 50},
        Case{1.0f, -1.0f / 50, -(kTwoPi - 1.0f) / 50}}) {
    Fayn::DeathSkull aSkull;
    aSkull.Init(c.mAngle, 100, 500, 320, 240);
    EXPECT_NEAR(aSkull.mAngleInc, c.mRise, 1e-6f) << c.mAngle;
    EXPECT_NEAR(aSkull.mReturnAngleInc, c.mReturn, 1e-6f) << c.mAngle;
  }
}

class DeathSkullDrawingTest : public DeathSkullTest {
 protected:
  void SetUp() override {
    DeathSkullTest::SetUp();
    m3D = std::make_unique<Support::Scoped3DDevice>();
    mTarget = std::make_unique<Support::RenderTargetImage>();
  }
  void TearDown() override {
    mTarget.reset();
    m3D.reset();
    DeathSkullTest::TearDown();
  }
  // The pieces drawn below and above the frog, by name, and each drawing's alpha.
  struct Drawn {
    std::string mBelow;
    std::string mAbove;
    std::vector<int> mBelowAlphas;
  };
  Drawn Draw(Fayn::DeathSkull& theSkull) {
    Drawn aDrawn;
    Fayn::Graphics g(mTarget.get());
    for (bool isAbove : {false, true}) {
      m3D->mDevice.mCalls.clear();
      m3D->mDevice.mBltImages.clear();
      if (isAbove)
        theSkull.DrawAboveFrog(&g);
      else
        theSkull.DrawBelowFrog(&g);
      std::string& aNames = isAbove ? aDrawn.mAbove : aDrawn.mBelow;
      for (Fayn::Image* anImage : m3D->mDevice.mBltImages)
        aNames += anImage == mBottom   ? "B"
                  : anImage == mBlack  ? "K"
                  : anImage == mMiddle ? "M"
                  : anImage == mTop    ? "T"
                                       : "?";
      if (!isAbove)
        for (const auto& aCall : m3D->mDevice.mCalls)
          if (aCall.mName == "BltMatrix") aDrawn.mBelowAlphas.push_back(int(uint32_t(aCall.mArgs[6]) >> 24));
      EXPECT_FALSE(g.GetColorizeImages());
    }
    return aDrawn;
  }
  std::unique_ptr<Support::Scoped3DDevice> m3D;
  std::unique_ptr<Fayn::MemoryImage> mTarget;
};

TEST_F(DeathSkullDrawingTest, TheFrogSitsBetweenTheJawsOnceTheyHaveOpened) {
  Fayn::DeathSkull aSkull;
  aSkull.Init(1.0f, 100, 500, 320, 240);
  for (int i = 0; i < 52; ++i) aSkull.Update();
  // Waiting: the few trail copies not yet faded, oldest first, then the main skull, all below the frog.
  Drawn aWaiting = Draw(aSkull);
  ASSERT_GE(aWaiting.mBelow.size(), 8u);
  EXPECT_EQ(aWaiting.mBelow.substr(aWaiting.mBelow.size() - 4), "BKMT");
  EXPECT_EQ(aWaiting.mAbove, "");
  EXPECT_EQ(aWaiting.mBelowAlphas.back(), 255);
  EXPECT_LT(aWaiting.mBelowAlphas.front(), aWaiting.mBelowAlphas[aWaiting.mBelowAlphas.size() - 5])
      << "the oldest, most faded copy first";

  for (int i = 0; i < 20; ++i) aSkull.Update();
  ASSERT_TRUE(aSkull.mChomping);
  EXPECT_EQ(Draw(aSkull).mBelow, "BKMT") << "opening: whole, below the frog";

  while (aSkull.mChomping) aSkull.Update();
  const Drawn aClosing = Draw(aSkull);
  EXPECT_EQ(aClosing.mBelow, "BK");
  EXPECT_EQ(aClosing.mAbove, "MT");
}

TEST_F(DeathSkullDrawingTest, TheReturningTrailDrawsNewestFirstAndTheTextCapsItsAlpha) {
  Fayn::DeathSkull aSkull;
  aSkull.Init(1.0f, 100, 500, 320, 240);
  while (!aSkull.mReturning) aSkull.Update();
  for (int i = 0; i < 25 + 20; ++i) aSkull.Update();
  const Drawn aReturning = Draw(aSkull);
  ASSERT_GE(aReturning.mBelowAlphas.size(), 8u);
  EXPECT_GT(aReturning.mBelowAlphas.front(), aReturning.mBelowAlphas.back()) << "newest, least faded, first";

  while (!aSkull.mShowText) aSkull.Update();
  ASSERT_GT(aSkull.mTextAlpha, 255);
  mFont->mDrawn.clear();
  Draw(aSkull);
  const Support::FakeFont::Drawn* aText = FindDrawn(*mFont, L"2 Lives Left");
  ASSERT_NE(aText, nullptr);
  EXPECT_EQ(aText->mColor, Fayn::Color(255, 0, 0, 255));
}

}  // namespace
