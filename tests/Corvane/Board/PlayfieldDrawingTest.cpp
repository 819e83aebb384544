// The playfield's drawing through a recording 3D device: the field without a background, the side bars,
// the balls hidden while paused, a layer fuller than the ball drawer holds, the frog's two places around
// the boss, the tunnels' shake and masks, "Lives Replenished!" and the cached curve image.
#include "Support/FakeFont.h"
#include "Support/HeadlessDisplay.h"
#include "Support/PlayfieldFixture.h"
#include "Support/Scoped3DDevice.h"
#include "Support/SkipOutsideCI.h"

#include "Corvane/Board/Board.h"
#include "Corvane/Bosses/Boss.h"
#include "Corvane/Chains/BallDrawer.h"
#include "Corvane/Chains/CurveMgr.h"
#include "Corvane/Chains/Gun.h"
#include "Corvane/Effects/DeathSkull.h"
#include "Corvane/LevelRuntime/Level.h"
#include "Corvane/Map/VimuTip.h"
#include "Corvane/Resources/ResourceTable.h"
#include "Corvane/Resources/ResourceTableSupport.h"

#include "FaynAppFramework/Blitters/DDImage.h"
#include "FaynAppFramework/Drawing/Graphics.h"
#include "FaynAppFramework/Drawing/Graphics3D.h"
#include "FaynAppFramework/Images/ImageFlags.h"
#include "FaynAppFramework/Images/MemoryImage.h"
#include "FaynAppFramework/Widgets/Widget.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

// The masking test makes its own headless device: the program's leak-checker options, stated once.
SUPPORT_HEADLESS_DEVICE_LEAK_OPTIONS()

namespace {

using Call = Support::CallRecorder::Call;

// A boss that notes where in the frame it was drawn.
class MarkingBoss : public Fayn::Boss {
 public:
  Fayn::Boss* Instantiate() override { return new MarkingBoss(*this); }
  std::vector<Call>* mCalls;
  size_t mDrawnAt = SIZE_MAX;
  explicit MarkingBoss(std::vector<Call>* theCalls) : mCalls(theCalls) {}
  void Draw(Fayn::Graphics*) override { mDrawnAt = mCalls->size(); }
};

class PlayfieldDrawingTest : public ChainScenarioTest {
 protected:
  void SetUp() override {
    ChainScenarioTest::SetUp();
    m3D = std::make_unique<Support::Scoped3DDevice>();
    mTarget = std::make_unique<Fayn::MemoryImage>();
    // Wide enough for the side margins: the board's origin lies 80 pixels in.
    mTarget->Create(960, 600);
    mTarget->AddImageFlags(Fayn::IMAGE_FLAG_RENDER_TARGET);
    mBoard->mWidth = 800;
    mBoard->mHeight = 600;
    PlayLevel().mZone = 1;
    PlayLevel().mNumInZone = 2;
  }
  void TearDown() override {
    for (auto& aLayer : mBoard->mTunnels) aLayer.clear();
    mTarget.reset();
    m3D.reset();
    Fayn::gBoardGlobals.Reset();
    ChainScenarioTest::TearDown();
  }

  std::vector<Call>& Calls() { return m3D->mDevice.mCalls; }
  // The drawing calls since the last clear, without the contexts' upkeep.
  std::vector<Call> Draws() const {
    std::vector<Call> aDraws;
    for (const Call& aCall : m3D->mDevice.mCalls)
      if (aCall.mName != "CreateContext" && aCall.mName != "DeleteContext" &&
          aCall.mName != "SetCurrentContext")
        aDraws.push_back(aCall);
    return aDraws;
  }
  // One playfield frame into the target, the board's origin 80 pixels in; the drawing calls it made.
  std::vector<Call> DrawFrame() {
    Calls().clear();
    m3D->mDevice.mBltImages.clear();
    Fayn::Graphics g(mTarget.get());
    g.Translate(80, 0);
    mBoard->DrawPlaying(&g);
    return Draws();
  }
  // The image blits of the frame in order, as (call index, image).
  std::vector<std::pair<size_t, Fayn::Image*>> Blits() const {
    std::vector<std::pair<size_t, Fayn::Image*>> aBlits;
    size_t anImage = 0;
    const auto& aCalls = m3D->mDevice.mCalls;
    for (size_t i = 0; i < aCalls.size(); ++i)
      if (aCalls[i].mName.rfind("Blt", 0) == 0) aBlits.push_back({i, m3D->mDevice.mBltImages.at(anImage++)});
    return aBlits;
  }
  int BallsDrawn() const {
    int aCount = 0;
    for (const auto& [anIndex, anImage] : Blits())
      aCount += anImage == Fayn::GetImageRefById(Fayn::IMAGE_BLUE_BALL_ID);
    return aCount;
  }
  // A curve of theCount points all in drawing layer theLayer, with theBalls balls of colour 0 on it.
  Fayn::CurveMgr& ChainInLayer(int theLayer, int theBalls, int thePoints = 800) {
    std::vector<Fayn::PathPoint> aPoints = ScreenPath(thePoints, 0);
    for (Fayn::PathPoint& p : aPoints) p.mPriority = uint8_t(theLayer);
    Fayn::CurveMgr& aCurve = AddCurveOnPoints(aPoints);
    PlaceChain(aCurve, 10, theBalls, float(thePoints - 20) / float(theBalls + 1), {0});
    return aCurve;
  }

  std::unique_ptr<Support::Scoped3DDevice> m3D;
  std::unique_ptr<Fayn::MemoryImage> mTarget;
};

TEST_F(PlayfieldDrawingTest, WithoutABackgroundTheFieldIsTealAndTheMarginsBlackUnlessTheArtCoversThem) {
  const std::vector<Call> aCalls = DrawFrame();
  ASSERT_FALSE(aCalls.empty());
  const double aTeal = double(0xFF008080u);
  const double aBlack = double(0xFF000000u);
  EXPECT_EQ(aCalls.front(), (Call{"WinFillRect", {80, 0, 800, 600, aTeal, 0}}));
  ASSERT_GE(aCalls.size(), 2u);
  EXPECT_EQ(aCalls[aCalls.size() - 2], (Call{"WinFillRect", {0, 0, 80, 600, aBlack, 0}}));
  EXPECT_EQ(aCalls.back(), (Call{"WinFillRect", {880, 0, 80, 600, aBlack, 0}}));

  PlayLevel().mPsd = true;
  for (const Call& aCall : DrawFrame()) {
    if (aCall.mName == "WinFillRect") {
      EXPECT_NE(aCall.mArgs.at(4), aBlack);
    }
  }
}

// The balls vanish while paused, unless a tip shows or the pause keeps them; the help screens hide them.
TEST_F(PlayfieldDrawingTest, BallsHideWhilePausedUnlessATipShows) {
  ChainInLayer(0, 6);
  Fayn::Widget aHelp;
  struct Case {
    const char* mName;
    int mPauseCount;
    bool mShowWhilePaused;
    bool mTip;
    bool mHelpOpen;
    bool mVisible;
  };
  const Case kCases[] = {
      {"playing", 0, false, false, false, true},          {"paused", 1, false, false, false, false},
      {"paused, kept", 1, true, false, false, true},      {"paused under a tip", 1, false, true, false, true},
      {"help screen open", 0, false, false, true, false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.mName);
    mBoard->mPauseCount = c.mPauseCount;
    mBoard->mShowBallsWhilePaused = c.mShowWhilePaused;
    if (c.mTip) mBoard->mTips.push_back(new Fayn::VimuTip(L"tip", 100, 20, Fayn::TRect<int>(0, 0, 1, 1), 1));
    mGame->mHelpDialog = c.mHelpOpen ? &aHelp : nullptr;
    DrawFrame();
    EXPECT_EQ(BallsDrawn(), c.mVisible ? 6 : 0);
    for (Fayn::VimuTip* aTip : mBoard->mTips) delete aTip;
    mBoard->mTips.clear();
  }
  mGame->mHelpDialog = nullptr;
  mBoard->mPauseCount = 0;
}

// The ball drawer holds 1024 balls a layer: a fuller layer draws that many and drops the rest, and a
// debug build stops at the first one that does not fit.
TEST_F(PlayfieldDrawingTest, ALayerFullerThanTheDrawerHoldsDropsTheRest) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  ChainInLayer(2, Fayn::BallDrawer::kMaxPerLayer + 76, 4000);
  EXPECT_DEBUG_DEATH(DrawFrame(), "full");
#ifdef NDEBUG
  EXPECT_EQ(BallsDrawn(), Fayn::BallDrawer::kMaxPerLayer);
#endif
  // A full layer is still drawn whole, and the next frame starts empty.
  PlaceChain(*PlayLevel().mCurveMgr[0], 10, Fayn::BallDrawer::kMaxPerLayer, 3.5f, {0});
  DrawFrame();
  EXPECT_EQ(BallsDrawn(), Fayn::BallDrawer::kMaxPerLayer);
  PlaceChain(*PlayLevel().mCurveMgr[0], 10, 3, 40, {0});
  DrawFrame();
  EXPECT_EQ(BallsDrawn(), 3);
}

// The frog lies below the treasure and shots, except that on a boss level a dying frog with its skull
// lies above the boss; while losing without a skull there is no frog.
TEST_F(PlayfieldDrawingTest, TheDyingFrogLiesAboveTheBossOnlyOnBossLevels) {
  InstallImage(Fayn::IMAGE_FROG_NORMAL_BODY_ID, 1, 1);
  Fayn::Gun& aGun = NewGun(400, 300);
  aGun.SetFrogType(Fayn::FrogType_Normal, true);
  ASSERT_NE(aGun.mBody.mBodyImage, nullptr);
  auto* aBoss = new MarkingBoss(&Calls());
  struct Case {
    const char* mName;
    bool mBoss;
    bool mSkull;
    int mState;
    int mFrog;  // -1 none, 0 below the boss (or no boss), 1 above it
  };
  const Case kCases[] = {
      {"boss level, playing", true, false, 1, 0}, {"boss level, dying", true, true, 2, 1},
      {"plain level, dying", false, true, 2, 0},  {"losing without a skull", false, false, 2, -1},
      {"boss death", true, false, 4, -1},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.mName);
    PlayLevel().mBoss = c.mBoss ? aBoss : nullptr;
    PlayLevel().mPrimaryBoss = PlayLevel().mBoss;
    aBoss->mDrawnAt = SIZE_MAX;
    delete mBoard->mDeathSkull;
    mBoard->mDeathSkull = c.mSkull ? new Fayn::DeathSkull() : nullptr;
    mBoard->mGameState = c.mState;
    DrawFrame();
    std::vector<size_t> aFrog;
    for (const auto& [anIndex, anImage] : Blits())
      if (anImage == aGun.mBody.mBodyImage) aFrog.push_back(anIndex);
    if (c.mFrog < 0) {
      EXPECT_TRUE(aFrog.empty());
      continue;
    }
    ASSERT_EQ(aFrog.size(), 1u);
    if (c.mBoss && c.mState != 4) {
      ASSERT_NE(aBoss->mDrawnAt, SIZE_MAX);
      EXPECT_EQ(aFrog[0] > aBoss->mDrawnAt, c.mFrog == 1);
    }
  }
  PlayLevel().mBoss = nullptr;
}

// A tunnel from the level's folder stands in layout units and shakes in them; one placed by resource id
// stands in art units, so the same shake moves it half as far on screen.
TEST_F(PlayfieldDrawingTest, ATunnelByResourceIdShakesHalfAsFar) {
  // Images the board would own and one of the resources'; the test keeps them all.
  Fayn::MemoryImage aLevelTunnel, aResTunnel, anAbove;
  for (Fayn::MemoryImage* anImage : {&aLevelTunnel, &aResTunnel, &anAbove}) anImage->Create(8, 8);
  mBoard->mTunnels[1].push_back({&aLevelTunnel, "", 100, 50, false});
  mBoard->mTunnels[1].push_back({&aResTunnel, "IMAGE_TUNNEL", 400, 300, false});
  mBoard->mTunnels[1].push_back({&anAbove, "", 10, 20, true});
  auto aDraw = [&](bool theFlag) {
    Calls().clear();
    m3D->mDevice.mBltImages.clear();
    Fayn::Graphics g(mTarget.get());
    mBoard->DrawTunnels(&g, 1, theFlag);
    std::vector<std::vector<double>> aPlaces;
    for (const auto& [anIndex, anImage] : Blits()) {
      const double aWhich = anImage == &aLevelTunnel ? 1 : anImage == &aResTunnel ? 2 : 3;
      aPlaces.push_back({aWhich, Calls()[anIndex].mArgs[4], Calls()[anIndex].mArgs[5]});
    }
    return aPlaces;
  };
  const double aLevelId = 1;
  const double aResId = 2;
  EXPECT_EQ(aDraw(true), (std::vector<std::vector<double>>{{aLevelId, 100, 50}, {aResId, 120, 150}}));
  Fayn::gScreenShakeX = 10;
  Fayn::gScreenShakeY = 4;
  EXPECT_EQ(aDraw(true), (std::vector<std::vector<double>>{{aLevelId, 110, 54}, {aResId, 125, 152}}));
  // The other call draws only the tunnels above the shadows.
  EXPECT_EQ(aDraw(false), (std::vector<std::vector<double>>{{3, 20, 24}}));
  // Layers outside 0 to 4 draw nothing.
  Calls().clear();
  Fayn::Graphics g(mTarget.get());
  mBoard->DrawTunnels(&g, 5, true);
  mBoard->DrawTunnels(&g, -1, true);
  EXPECT_TRUE(Draws().empty());
  mBoard->mTunnels[1].clear();
}

// The masks: the tunnels' shapes written into the depth buffer where their alpha passes 180, the colour
// untouched, then masking off; nothing without a 3D object or tunnels.
TEST_F(PlayfieldDrawingTest, TunnelMasksWriteTheShapesAndSwitchMaskingOff) {
  Fayn::MemoryImage aTunnel;
  aTunnel.Create(8, 8);
  mBoard->mTunnels[2].push_back({&aTunnel, "IMAGE_TUNNEL", 420, 100, false});
  {
    Fayn::Graphics g(mTarget.get());
    Calls().clear();
    mBoard->DrawTunnelMasks(&g, 1);
    mBoard->DrawTunnelMasks(&g, 5);
    EXPECT_TRUE(Draws().empty());
    mBoard->DrawTunnelMasks(&g, 2);
  }
  std::vector<std::string> aNames;
  for (const Call& aCall : Draws()) aNames.push_back(aCall.mName);
  ASSERT_EQ(aNames,
            (std::vector<std::string>{"SetAlphaTest", "SetDepthState", "SetBltDepth", "SetBlend", "Blt",
                                      "SetAlphaTest", "SetDepthState", "SetBltDepth", "SetBlend"}));
  auto Find = [&](const std::string& theName, int theNth) {
    for (const Call& aCall : Calls())
      if (aCall.mName == theName && theNth-- == 0) return aCall.mArgs;
    return std::vector<double>{};
  };
  EXPECT_EQ(Find("SetAlphaTest", 0).at(1), 180);
  EXPECT_EQ(Find("SetBltDepth", 0), (std::vector<double>{0.25}));
  EXPECT_EQ(Find("SetDepthState", 0).at(1), 1);  // writes depth
  EXPECT_EQ(Find("SetDepthState", 1).at(1), 0);  // and stops
  EXPECT_EQ(Find("SetBltDepth", 1), (std::vector<double>{0.5}));
  EXPECT_EQ(Find("Blt", 0).at(4), 130);  // at the tunnel's place, in art units
  EXPECT_EQ(Find("Blt", 0).at(5), 50);

  // Without the 3D device nothing is drawn.
  m3D.reset();
  auto aPlain = std::make_unique<Fayn::MemoryImage>();
  aPlain->Create(800, 600);
  Fayn::Graphics g(aPlain.get());
  EXPECT_EQ(g.Get3D(), nullptr);
  mBoard->DrawTunnelMasks(&g, 2);
  m3D = std::make_unique<Support::Scoped3DDevice>();
  mBoard->mTunnels[2].clear();
}

// Opaque for the first 200 updates of the state, then fading out over the next 255.
TEST_F(PlayfieldDrawingTest, LivesReplenishedHoldsThenFades) {
  Support::FakeFont* aFont = InstallFont(Fayn::FONT_SHAG_55_ID);
  PlayLevel().mZone = 2;
  PlayLevel().mNumInZone = 1;
  mBoard->mLivesAtLevelStart = 2;
  mBoard->mNumLives = 3;
  const std::pair<int, int> kCases[] = {{0, 255}, {199, 255}, {300, 155}, {454, 1}, {455, -1}, {900, -1}};
  for (const auto& [aCount, anAlpha] : kCases) {
    SCOPED_TRACE(aCount);
    mBoard->mStateCount = aCount;
    aFont->mDrawn.clear();
    DrawFrame();
    if (anAlpha < 0) {
      EXPECT_TRUE(aFont->mDrawn.empty());
      continue;
    }
    ASSERT_EQ(aFont->mDrawn.size(), 1u);
    EXPECT_EQ(aFont->mDrawn[0].mText, L"Lives Replenished!");
    EXPECT_EQ(aFont->mDrawn[0].mColor.mAlpha, anAlpha);
    EXPECT_EQ(aFont->mDrawn[0].mColor.mRed, 255);
    // Centred across the screen, half-way down.
    EXPECT_EQ(aFont->mDrawn[0].mX, (800 - 180) / 2);
    EXPECT_EQ(aFont->mDrawn[0].mY, (600 - 20) / 2);
  }
  // Not with lives lost on the way, nor on a zone's later levels.
  mBoard->mStateCount = 0;
  for (const auto& [aLives, aNumber] : {std::pair{2, 1}, std::pair{3, 2}}) {
    mBoard->mNumLives = aLives;
    PlayLevel().mNumInZone = aNumber;
    aFont->mDrawn.clear();
    DrawFrame();
    EXPECT_TRUE(aFont->mDrawn.empty());
  }
}

// The curves and a sideways frog's track are drawn once into a transparent screen-sized image, without the
// 3D device; a level that does not draw its curves has none.
TEST_F(PlayfieldDrawingTest, TheCachedBackgroundHoldsTheTrackAndIsMadeOnlyWhenAsked) {
  Fayn::Level& aLevel = PlayLevel();
  aLevel.mDrawCurve = false;
  mBoard->MakeCachedBackground();
  EXPECT_EQ(mBoard->mCachedBkg, nullptr);

  aLevel.mDrawCurve = true;
  aLevel.mGunType = 1;
  aLevel.mGunPointX[0] = 100;
  aLevel.mGunPointY[0] = 500;
  aLevel.mGunMoveWidth = 200;
  Calls().clear();
  mBoard->MakeCachedBackground();
  ASSERT_NE(mBoard->mCachedBkg, nullptr);
  EXPECT_TRUE(Calls().empty()) << "the cached background went through the 3D device";
  Fayn::MemoryImage* anImage = mBoard->mCachedBkg->AsMemoryImage();
  ASSERT_NE(anImage, nullptr);
  ASSERT_EQ(anImage->GetWidth(), mGame->mWidth);
  ASSERT_EQ(anImage->GetHeight(), mGame->mHeight);
  const uint32_t* aBits = anImage->GetBits();
  auto At = [&](int x, int y) { return aBits[size_t(y) * size_t(anImage->GetWidth()) + size_t(x)]; };
  EXPECT_EQ(At(100, 500), 0xFF000000u);  // the outline
  EXPECT_EQ(At(150, 505), 0xFFFFFFFFu);  // the track inside it
  EXPECT_EQ(At(150, 400) >> 24, 0u);     // clear elsewhere

  // Drawn at the top left without the shake.
  Fayn::gScreenShakeX = 7;
  bool isDrawn = false;
  DrawFrame();
  for (const auto& [anIndex, anImage2] : Blits())
    if (anImage2 == mBoard->mCachedBkg)
      isDrawn = Calls()[anIndex].mArgs[4] == 80 && Calls()[anIndex].mArgs[5] == 0;
  EXPECT_TRUE(isDrawn);
}

}  // namespace

namespace {

// The masks on the real device: a tunnel's opaque pixels mark the depth buffer without colouring the
// frame, so a ball's layer drawn with the mask test shows inside the tunnel and nowhere else.
class TunnelMaskPixelTest : public ChainScenarioTest {
 protected:
  static constexpr int kWidth = 160;
  static constexpr int kHeight = 80;
  static constexpr uint32_t kField = 0xFF2040A0u;
  static constexpr uint32_t kBall = 0xFFFFFFFFu;

  void SetUp() override {
    ChainScenarioTest::SetUp();
    mDevice = std::make_unique<Support::OwnHeadlessDevice>(kWidth, kHeight);
    if (!mDevice->Ok()) SUPPORT_SKIP_OUTSIDE_CI(mDevice->Missing() + ": no frame drawn");
    mDisplay.Start(mGame, Fayn::CreateD3D9Interface(), mDevice->mDevice, mDevice->mBackBuffer, kWidth,
                   kHeight);
    mTarget = std::make_unique<Fayn::DDImage>(mDisplay.mDisplay.get());
    mTarget->AddImageFlags(Fayn::IMAGE_FLAG_RENDER_TARGET);
    mTarget->Create(kWidth, kHeight);
  }
  void TearDown() override {
    for (auto& aLayer : mBoard->mTunnels) aLayer.clear();
    mTarget.reset();
    mImages.clear();
    mDisplay.Stop();
    ChainScenarioTest::TearDown();
  }
  Fayn::MemoryImage* Solid(int theWidth, int theHeight, const std::function<uint32_t(int, int)>& theColor) {
    std::vector<uint32_t> aBits(size_t(theWidth) * size_t(theHeight));
    for (int y = 0; y < theHeight; ++y)
      for (int x = 0; x < theWidth; ++x) aBits[size_t(y) * size_t(theWidth) + size_t(x)] = theColor(x, y);
    auto anImage = std::make_unique<Fayn::MemoryImage>();
    anImage->SetBits(aBits.data(), theWidth, theHeight);
    mImages.push_back(std::move(anImage));
    return mImages.back().get();
  }

  std::unique_ptr<Support::OwnHeadlessDevice> mDevice;
  Support::HeadlessDisplay mDisplay;
  std::unique_ptr<Fayn::DDImage> mTarget;
  std::vector<std::unique_ptr<Fayn::MemoryImage>> mImages;
};

TEST_F(TunnelMaskPixelTest, ABallLayerShowsOnlyUnderTheTunnelsOpaquePixels) {
  // A 40 x 40 tunnel: its left half opaque, its right half at alpha 100 (below the mask's 180).
  Fayn::Image* aTunnel = Solid(40, 40, [](int x, int) { return x < 20 ? 0xFFC02020u : 0x64C02020u; });
  Fayn::Image* aBall = Solid(kWidth, kHeight, [](int, int) { return kBall; });
  mBoard->mTunnels[1].push_back({aTunnel, "", 20, 20, false});
  {
    Fayn::Graphics g(mTarget.get());
    Fayn::Graphics3D* a3D = g.Get3D();
    ASSERT_NE(a3D, nullptr);
    g.SetColor(Fayn::Color(int(kField & 0xFFFFFF), 255));
    g.WinFillRect(0, 0, kWidth, kHeight);
    a3D->ClearMask();
    mBoard->DrawTunnelMasks(&g, 1);
    // What a ball inside a tunnel draws with the mask test on, over the whole frame.
    a3D->SetMasking(Fayn::Graphics3D::MASKMODE_Test, 0, 0.25f, 0.5f);
    g.DrawImage(aBall, 0, 0);
    a3D->SetMasking(Fayn::Graphics3D::MASKMODE_None, 0, 0.25f, 0.5f);
  }
  mDisplay.mInterface->Flush(Fayn::RenderDevice3D::FLUSHF_CurrentScene);
  const uint32_t* aBits = mTarget->GetBits();
  ASSERT_NE(aBits, nullptr);
  auto At = [&](int x, int y) { return aBits[size_t(y) * kWidth + size_t(x)] | 0xFF000000u; };
  EXPECT_TRUE(Support::ChannelsNear(At(30, 40), kBall, 2)) << "inside the tunnel's opaque half";
  EXPECT_TRUE(Support::ChannelsNear(At(50, 40), kField, 2)) << "under its translucent half";
  EXPECT_TRUE(Support::ChannelsNear(At(100, 40), kField, 2)) << "outside the tunnel";
  EXPECT_TRUE(Support::ChannelsNear(At(30, 10), kField, 2)) << "above the tunnel";
}

}  // namespace
