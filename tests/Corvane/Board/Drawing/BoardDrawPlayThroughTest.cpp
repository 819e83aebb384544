// A level in play drawn whole on the headless device at 800 x 600 with the stand-in art (field, tunnel,
// balls, frog, the score roller and the windows), then, after the bot has won it, the statistics screen in
// the playfield's place. Both frames are written as PNGs for review (no golden image: the stand-in art
// may change); the checks are that each frame shows a picture, that the two differ, and that the roller's
// frame and digits lie at the roller's place. Without a GL context the test is skipped.
#include "Support/BoardBot.h"
#include "Support/HeadlessDisplay.h"
#include "Support/ScopedAppResourceManager.h"
#include "Support/PlayfieldFixture.h"
#include "Support/ScopedEnv.h"
#include "Support/ScopedTempFolder.h"
#include "Support/TestBoss.h"
#include "Support/SkipOutsideCI.h"

#include "Corvane/App/ProfileMgr.h"
#include "Corvane/App/UserProfile.h"
#include "Corvane/Board/Board.h"
#include "Corvane/Board/RollerScore.h"
#include "Corvane/Chains/Gun.h"
#include "Corvane/LevelRuntime/Level.h"
#include "Corvane/Map/LevelTransition.h"
#include "Corvane/Resources/CustomResManager.h"
#include "Corvane/Resources/ResourceTable.h"
#include "Corvane/Resources/ResourceTableSupport.h"

#include "FaynAppFramework/Blitters/DDImage.h"
#include "FaynAppFramework/Drawing/Graphics.h"
#include "FaynAppFramework/Images/ImageFlags.h"
#include "FaynAppFramework/Renderer/D3DInterface.h"
#include "FaynAppFramework/Renderer/RenderDevice.h"
#include "FaynAppFramework/Widgets/ButtonWidget.h"
#include "ImageLib/ImageWriters.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 600;

class BoardDrawPlayThroughTest : public PlayfieldTest {
 protected:
  void SetUp() override {
    PlayfieldTest::SetUp();
    mGame->mWidth = kWidth;
    mGame->mHeight = kHeight;
    D3DPRESENT_PARAMETERS aParameters = Support::HeadlessParameters(kWidth, kHeight);
    IDirect3D9* aDirect3D = Support::HeadlessDeviceEnvironment::Direct3D();
    if (aDirect3D == nullptr) SUPPORT_SKIP_OUTSIDE_CI(Support::MissingGLContext() + ": no frame drawn");
    if (aDirect3D->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, nullptr, 0x140, &aParameters, &mDevice) !=
            D3D_OK ||
        mDevice->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &mBackBuffer) != D3D_OK)
      SUPPORT_SKIP_OUTSIDE_CI("no headless device of 800 x 600 with its back buffer: no frame drawn");
    mDisplay.Start(mGame, Fayn::CreateD3D9Interface(), mDevice, mBackBuffer, kWidth, kHeight);

    // The stand-in data set's images and fonts at the small art set; the levels stay the test's own.
    TestSupport::ScopedEnv aStandin;
    aStandin.Set("PELLACORD_DATA", PELLACORD_STANDIN_DATA);
    Halvorn::ResetResourceFolderCache();
    mManager = std::make_unique<Fayn::CustomResManager>(mGame);
    mManager->mBaseArtRes = 1200;
    mManager->mCurArtRes = 600;
    ASSERT_TRUE(mManager->ParseResourcesFile("properties/resources.xml")) << mManager->GetErrorText();
    // The group's animations find their pictures through the application's manager while it loads; the
    // board plays on with the fixture's.
    mAppManager.Install(mGame, mManager.get());
    ASSERT_TRUE(mManager->LoadResources("CommonGame")) << mManager->GetErrorText();
    mAppManager.Restore();
    ASSERT_TRUE(Fayn::ExtractResourcesByName(mManager.get(), "CommonGame")) << mManager->GetErrorText();
    mLoaded = true;
    aStandin.Restore();
    Halvorn::ResetResourceFolderCache();

    UseOwnUserFolder("draw-play-through-user");
    LoadFixtureLevels();
    NewTesterProfile();
    // A board made now takes the stand-in art (its roller fetches its images when built).
    NewInitedBoard();
    mBoard->mWidth = kWidth;
    mBoard->mHeight = kHeight;
  }
  void TearDown() override {
    if (mBoard != nullptr)
      for (auto& aLayer : mBoard->mTunnels) aLayer.clear();
    RemoveBoard();
    mTarget.reset();
    if (mLoaded) mManager->DeleteResources("CommonGame");
    mAppManager.Restore();  // when an assertion left it installed
    mManager.reset();
    mGame->CleanSharedImages();
    mDisplay.Stop();
    if (mBackBuffer != nullptr) mBackBuffer->Release();
    if (mDevice != nullptr) mDevice->Release();
    PlayfieldTest::TearDown();
  }

  int UpdateUntil(const std::function<bool()>& theDone, int theMax, TestSupport::BoardBot* theBot = nullptr) {
    for (int n = 1; n <= theMax; ++n) {
      if (theBot != nullptr) theBot->Act();
      UpdateBoard();
      if (theDone()) return n;
    }
    return 0;
  }

  // The board's frame drawn into the target and written as theName; its pixels. With theOverlay, the
  // overlay the widget manager draws over the board follows.
  std::vector<uint32_t> DrawFrame(const std::string& theName, bool theOverlay = false) {
    // A fresh target each frame: a target read back keeps the pixels it read.
    mTarget = std::make_unique<Fayn::DDImage>(mDisplay.mDisplay.get());
    mTarget->AddImageFlags(Fayn::IMAGE_FLAG_RENDER_TARGET);
    mTarget->Create(kWidth, kHeight);
    {
      Fayn::Graphics g(mTarget.get());
      g.SetColor(Fayn::Color::Black);
      g.WinFillRect(0, 0, kWidth, kHeight);
      mBoard->Draw(&g);
      if (theOverlay) mBoard->DrawOverlay(&g, 1);
    }
    mDisplay.mInterface->Flush(Fayn::RenderDevice3D::FLUSHF_CurrentScene);
    const uint32_t* aBits = mTarget->GetBits();
    if (aBits == nullptr) return {};
    std::vector<uint32_t> aPixels(aBits, aBits + size_t(kWidth) * kHeight);
    const std::filesystem::path anOutput = PELLACORD_TEST_OUTPUT_DIR;
    std::filesystem::create_directories(anOutput);
    ImageLib::Image aPicture;
    aPicture.mWidth = kWidth;
    aPicture.mHeight = kHeight;
    aPicture.mBits = aPixels.data();
    EXPECT_TRUE(ImageLib::WritePNGImage((anOutput / theName).string(), &aPicture)) << theName;
    aPicture.mBits = nullptr;
    return aPixels;
  }
  static size_t Colours(const std::vector<uint32_t>& thePixels, int x, int y, int w, int h) {
    std::set<uint32_t> aColours;
    for (int j = y; j < y + h; ++j)
      for (int i = x; i < x + w; ++i)
        aColours.insert(thePixels[size_t(j) * kWidth + size_t(i)] | 0xFF000000u);
    return aColours.size();
  }

  IDirect3DDevice9* mDevice = nullptr;
  IDirect3DSurface9* mBackBuffer = nullptr;
  Support::HeadlessDisplay mDisplay;
  std::unique_ptr<Fayn::CustomResManager> mManager;
  Support::ScopedAppResourceManager mAppManager;
  bool mLoaded = false;
  std::unique_ptr<Fayn::DDImage> mTarget;
};

TEST_F(BoardDrawPlayThroughTest, ALevelInPlayThenItsStatisticsScreen) {
  mBoard->mAdventureMode = true;
  StartPracticeLevel("plain", 15, 300);
  // A tunnel over the chain's way in, from the stand-in art.
  Fayn::Image* aTunnel = Fayn::GetImageRefById(Fayn::IMAGE_GUI_ROLLER_ID);
  ASSERT_NE(aTunnel, nullptr);
  mBoard->mTunnels[1].push_back({aTunnel, "IMAGE_GUI_ROLLER", 260, 160, false});
  UpdateBoard(60);
  mBoard->IncScore(12340, false, true);
  UpdateBoard(200);  // the roller settles

  const std::vector<uint32_t> aPlay = DrawFrame("board-play.png");
  ASSERT_EQ(aPlay.size(), size_t(kWidth) * kHeight);
  EXPECT_GT(Colours(aPlay, 0, 0, kWidth, kHeight), 50u) << "the frame in play is all but uniform";
  // The roller's frame and digits at its place at the top left.
  Fayn::Image* aFrame = Fayn::GetImageRefById(Fayn::IMAGE_GUI_ROLLER_ID);
  const int aRollerX = mGame->ScaleNum(11);
  const int aRollerY = mGame->ScaleNum(8);
  EXPECT_GT(Colours(aPlay, aRollerX, aRollerY, aFrame->GetWidth(), aFrame->GetHeight()), 4u)
      << "no roller with digits at its place";

  // The bot wins; the statistics screen replaces the playfield.
  TestSupport::BoardBot aBot(*mBoard, [this](int x, int y, int n) { ClickAt(x, y, n); });
  ASSERT_GT(UpdateUntil([this] { return mBoard->mGameState == 12; }, 6000, &aBot), 0);
  ASSERT_GT(UpdateUntil([this] { return mBoard->mStatsContinueButton != nullptr; }, 2000), 0);
  ASSERT_TRUE(mBoard->DisplayingEndOfLevelStats());
  UpdateBoard(300);  // the tally runs

  const std::vector<uint32_t> aStats = DrawFrame("board-statistics.png");
  ASSERT_EQ(aStats.size(), aPlay.size());
  EXPECT_GT(Colours(aStats, 0, 0, kWidth, kHeight), 4u) << "the statistics frame is uniform";
  size_t aChanged = 0;
  for (size_t i = 0; i < aPlay.size(); ++i) aChanged += (aPlay[i] | 0xFF000000u) != (aStats[i] | 0xFF000000u);
  EXPECT_GT(aChanged, aPlay.size() / 4) << "the statistics screen looks like the level in play";
}

// The bamboo over the won level: held shut, the row of green stalks covers the frame from edge to edge
// (written for review).
TEST_F(BoardDrawPlayThroughTest, TheBambooCoversTheWonLevel) {
  mBoard->mAdventureMode = true;
  StartPracticeLevel("plain", 15, 300);
  TestSupport::BoardBot aBot(*mBoard, [this](int x, int y, int n) { ClickAt(x, y, n); });
  auto IsShut = [this] {
    return mBoard->mLevelTransition != nullptr && mBoard->mLevelTransition->GetState() == 1;
  };
  ASSERT_GT(UpdateUntil(IsShut, 8000, &aBot), 0);
  const std::vector<uint32_t> aShut = DrawFrame("board-bamboo-shut.png", true);
  ASSERT_EQ(aShut.size(), size_t(kWidth) * kHeight);
  size_t aGreen = 0;
  for (const uint32_t p : aShut) {
    const int r = int(p >> 16 & 0xFF), g = int(p >> 8 & 0xFF), b = int(p & 0xFF);
    aGreen += g > r && g > b;
  }
  EXPECT_GT(aGreen, aShut.size() * 95 / 100) << "the stalks leave the level showing";
  EXPECT_GT(Colours(aShut, 0, 0, kWidth, kHeight), 20u) << "stalks are shaded, with nodes";
}

// The transition's second pass (continuing from the statistics screen) with 3D takes a snapshot of the screen
// as drawn (into the shared screen-sized target, for the next level's opening) and starts the slide with the
// continue button hidden.
TEST_F(BoardDrawPlayThroughTest, ContinuingWith3DSnapshotsTheStatisticsScreen) {
  mBoard->mAdventureMode = true;
  StartPracticeLevel("plain", 15, 300);
  TestSupport::BoardBot aBot(*mBoard, [this](int x, int y, int n) { ClickAt(x, y, n); });
  ASSERT_GT(UpdateUntil([this] { return mBoard->mGameState == 12; }, 6000, &aBot), 0);
  ASSERT_GT(UpdateUntil([this] { return mBoard->mStatsContinueButton != nullptr; }, 2000), 0);
  UpdateBoard(300);
  // Pressed, the continue button keeps the tip bubble, whose growth the second pass restarts, out of the
  // pictures.
  Fayn::gScreenShotFlag = true;
  const std::vector<uint32_t> aStats = DrawFrame("board-statistics-before-snapshot.png");
  ASSERT_EQ(aStats.size(), size_t(kWidth) * kHeight);

  // The display's screen image, as the device start makes it: the snapshot is taken at its size.
  auto* aScreen = new Fayn::DDImage(mDisplay.mDisplay.get());
  aScreen->AddImageFlags(Fayn::IMAGE_FLAG_RENDER_TARGET);
  aScreen->Create(kWidth, kHeight);
  mDisplay.mDisplay->mScreenImage = aScreen;
  const bool was3D = Fayn::gIs3D;
  Fayn::gIs3D = true;
  mBoard->CueLevelTransition(-1, false);
  Fayn::gIs3D = was3D;
  Fayn::gScreenShotFlag = false;
  EXPECT_TRUE(mBoard->mTransitionSliding);
  Fayn::DDImage* aSnapshot = dynamic_cast<Fayn::DDImage*>(mBoard->mTransitionSnapshot);
  ASSERT_NE(aSnapshot, nullptr) << "no snapshot taken";
  EXPECT_EQ(aSnapshot, mBoard->mTransitionTarget.mImage);
  ASSERT_EQ(aSnapshot->GetWidth(), kWidth);
  ASSERT_EQ(aSnapshot->GetHeight(), kHeight);
  mDisplay.mInterface->Flush(Fayn::RenderDevice3D::FLUSHF_CurrentScene);
  const uint32_t* aBits = aSnapshot->GetBits();
  ASSERT_NE(aBits, nullptr);
  const std::vector<uint32_t> aShot(aBits, aBits + aStats.size());
  EXPECT_GT(Colours(aShot, 0, 0, kWidth, kHeight), 4u) << "the snapshot is uniform";
  size_t aSame = 0;
  for (size_t i = 0; i < aShot.size(); ++i) aSame += (aShot[i] | 0xFF000000u) == (aStats[i] | 0xFF000000u);
  EXPECT_GT(aSame, aShot.size() * 9 / 10) << "the snapshot is not the statistics screen as drawn";

  // The target goes back to the pool before the display that holds its texture stops.
  mBoard->mTransitionSnapshot = nullptr;
  mBoard->mTransitionTarget.Unlock();
  delete mGame->mSharedRenderTargetPool;
  mGame->mSharedRenderTargetPool = nullptr;
  delete mDisplay.mDisplay->mScreenImage;
  mDisplay.mDisplay->mScreenImage = nullptr;
  mGame->ProcessSafeDeleteList();  // the continue button, deleted as the statistics screen went
}

// After the last boss: the vortex with its faces, beams and the dark frog, then the win room with the door
// half up, the figures in their box and the continue button (both written for review).
TEST_F(BoardDrawPlayThroughTest, TheVortexAndTheAdventureWinScreen) {
  {
    TestSupport::ScopedEnv aStandin;
    aStandin.Set("PELLACORD_DATA", PELLACORD_STANDIN_DATA);
    Halvorn::ResetResourceFolderCache();
    for (const char* aGroup : {"Boss6Common", "Boss6_DarkFrog"}) {
      mAppManager.Install(mGame, mManager.get());
      ASSERT_TRUE(mManager->LoadResources(aGroup)) << mManager->GetErrorText();
      mAppManager.Restore();
      ASSERT_TRUE(Fayn::ExtractResourcesByName(mManager.get(), aGroup)) << mManager->GetErrorText();
    }
    aStandin.Restore();
    Halvorn::ResetResourceFolderCache();
  }
  mBoard->mAdventureMode = true;
  StartBoardLevel("boss1");
  Support::TestBoss::ReplaceDeadFinal(*mBoard);
  mBoard->mGun->ForceX(400);
  mBoard->mGun->ForceY(400);
  mBoard->InitVortex();
  for (int i = 0; i < 500; ++i) {
    ++mBoard->mUpdateCount;
    mBoard->UpdateVortex(false);
  }
  ASSERT_FALSE(mBoard->mVortexBeams.empty());
  ASSERT_FALSE(mBoard->mVortexFaces.empty());
  const std::vector<uint32_t> aVortex = DrawFrame("board-vortex.png");
  ASSERT_EQ(aVortex.size(), size_t(kWidth) * kHeight);
  EXPECT_GT(Colours(aVortex, 0, 0, kWidth, kHeight), 50u) << "no beams or faces in the vortex";

  mBoard->mVortexFaces.clear();
  mBoard->mVortexBeams.clear();
  mBoard->mVortexAlpha = 255;
  mBoard->mWinFadeAlpha = 255;
  mBoard->mWinDoorDelay = -1;
  mBoard->mWinDoorY = -150;
  mBoard->mWinButtonAlpha = 255;
  mBoard->mAdvWinTime = 3 * 360000 + 1234;
  mBoard->mAdvWinScore = 1234567;
  mBoard->mAdvWinLives = 2;
  mBoard->mAdvWinBonus = 5000;
  mBoard->MakeAdventureWinButton();
  // The figures' fonts belong to no group the game extracts yet: taken from the loaded manifest here.
  Fayn::Font*& aYellow = Fayn::GetFontRefById(Fayn::FONT_SHAGLOUNGE45YELLOW_ID);
  Fayn::Font*& aRed = Fayn::GetFontRefById(Fayn::FONT_SHAGLOUNGE45RED_ID);
  Fayn::Font* const anOldYellow = aYellow;
  Fayn::Font* const anOldRed = aRed;
  aYellow = mManager->GetFont("FONT_SHAGLOUNGE45YELLOW");
  aRed = mManager->GetFont("FONT_SHAGLOUNGE45RED");
  ASSERT_NE(aYellow, nullptr);
  const std::vector<uint32_t> aWin = DrawFrame("board-adventure-win.png");
  ASSERT_EQ(aWin.size(), aVortex.size());
  EXPECT_GT(Colours(aWin, 0, 0, kWidth, kHeight), 50u) << "the win room is all but uniform";
  // The figures lie in their box right of the door; the button below it.
  Fayn::Image* aBox = Fayn::GetImageRefById(Fayn::IMAGE_BOSS_DARKFROG_ADVENTURE_WIN_LOWERBOX_ID);
  ASSERT_NE(aBox, nullptr);
  size_t aYellowPixels = 0;
  for (int y = mGame->DownScaleNum(790); y < mGame->DownScaleNum(830); ++y)
    for (int x = mGame->DownScaleNum(1226); x < mGame->DownScaleNum(1226) + 100; ++x) {
      const uint32_t p = aWin[size_t(y) * kWidth + size_t(x)];
      aYellowPixels += (p >> 16 & 0xFF) > 200 && (p >> 8 & 0xFF) > 180 && (p & 0xFF) < 120;
    }
  EXPECT_GT(aYellowPixels, 20u) << "no time written in yellow in the box";
  // The box and the button stand inside the screen, not in the wide display's margin.
  EXPECT_LE(mGame->DownScaleNum(Fayn::ImgXOfs(Fayn::IMAGE_BOSS_DARKFROG_ADVENTURE_WIN_LOWERBOX_ID) - 160) +
                aBox->GetWidth(),
            kWidth);
  ASSERT_NE(mBoard->mBossDeathButton, nullptr);
  EXPECT_LE(mBoard->mBossDeathButton->mY + mBoard->mBossDeathButton->mHeight, kHeight);
  EXPECT_LE(mBoard->mBossDeathButton->mX + mBoard->mBossDeathButton->mWidth, kWidth);

  aYellow = anOldYellow;
  aRed = anOldRed;
  for (const char* aGroup : {"Boss6_DarkFrog", "Boss6Common"}) mManager->DeleteResources(aGroup);
}

}  // namespace
