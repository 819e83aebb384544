// One real frame on Mesa's software rasteriser: a level of two crossing stand-in curves with a chain in its
// danger zone carrying power and multiplier balls, a shot merging into it, and a frog of each kind, drawn
// from the stand-in images at the 600 art set into a render target. The balls' pixels must lie where the
// recording device saw them drawn; the picture is written as a PNG for review (no golden image: the
// stand-in art may change). Without a GL context the test is skipped.
#include "Support/PlayfieldFixture.h"
#include "Support/Scoped3DDevice.h"
#include "Support/StandinFrame.h"
#include "Support/SkipOutsideCI.h"

#include "Corvane/Chains/BallDrawer.h"
#include "Corvane/Chains/Bullet.h"
#include "Corvane/Chains/Gun.h"
#include "Corvane/Chains/HoleMgr.h"

#include "FaynAppFramework/Blitters/DDImage.h"
#include "FaynAppFramework/Drawing/Graphics.h"
#include "FaynAppFramework/Images/ImageFlags.h"
#include "ImageLib/ImageWriters.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <vector>

SUPPORT_HEADLESS_DEVICE_LEAK_OPTIONS()

namespace {

constexpr uint32_t kBackground = 0xFF203020u;

class HeadlessFrameTest : public ChainScenarioTest {
 protected:
  void SetUp() override {
    ChainScenarioTest::SetUp();
    if (!mFrame.Start(mGame, 800, 600)) SUPPORT_SKIP_OUTSIDE_CI(mFrame.Missing() + ": no frame drawn");
    // The stand-in data set's images, at the small art set.
    ASSERT_TRUE(mFrame.Load("CommonGame"));
  }
  void TearDown() override {
    mGuns.clear();
    DeleteFreeShots();
    delete mBoard->mGun;
    mBoard->mGun = nullptr;
    delete mBoard->mLevel;
    mBoard->mLevel = nullptr;
    mTarget.reset();
    mFrame.Stop();
    ChainScenarioTest::TearDown();
  }

  // A frog of theType at (x, y), loaded with a ball and a next ball.
  Fayn::Gun& AddFrog(Fayn::FrogType theType, int x, int y, float theAngle) {
    mGuns.push_back(std::make_unique<Fayn::Gun>(mBoard));
    Fayn::Gun& aGun = *mGuns.back();
    aGun.SetPos(x, y);
    aGun.SetAngle(theAngle);
    aGun.SetDestAngle(theAngle);
    aGun.Reload(2, false, Fayn::PowerType_None);
    aGun.Reload(4, false, Fayn::PowerType_None);
    aGun.SetFrogType(theType, true);
    aGun.mCurX = float(x);
    aGun.mCurY = float(y);
    return aGun;
  }

  // The playfield's order: the holes, the chains layer by layer, what lies over them, then the frogs.
  void DrawFrame(Fayn::Graphics& g) {
    Fayn::Level& aLevel = PlayLevel();
    g.SetColor(Fayn::Color(int(kBackground & 0xFFFFFF), 255));
    g.WinFillRect(0, 0, 800, 600);
    aLevel.mHoleMgr->Draw(&g);
    mDrawer->Reset();
    for (int i = 0; i < aLevel.mNumCurves; ++i) aLevel.mCurveMgr[i]->DrawBalls(*mDrawer);
    mDrawer->Draw(&g, mBoard);
    for (int i = 0; i < aLevel.mNumCurves; ++i) aLevel.mCurveMgr[i]->DrawTopLevel(&g);
    for (auto& aGun : mGuns) aGun->Draw(&g, 0);
  }

  Support::StandinFrame mFrame;
  std::unique_ptr<Fayn::DDImage> mTarget;
  std::unique_ptr<Fayn::BallDrawer> mDrawer = std::make_unique<Fayn::BallDrawer>();
  std::vector<std::unique_ptr<Fayn::Gun>> mGuns;
};

TEST_F(HeadlessFrameTest, ChainsHolesAndFrogsLandWhereTheRecordingPutThem) {
  Fayn::CurveMgr& anOver = AddStandinCurve("bridge-over");
  AddStandinCurve("bridge-under");
  StartCurves();
  // A chain reaching into the danger zone, with a bomb, a multiplier and plain balls.
  const int anEnd = anOver.mWayPointMgr->GetEndPoint();
  PlaceChain(anOver, float(anEnd - 420), 12, 36, {0, 1, 2, 3, 4, 5});
  BallAt(anOver, 3)->SetPowerType(Fayn::PowerType_Bomb, false);
  BallAt(anOver, 7)->SetPowerType(Fayn::PowerType_Multiplier, false);
  StepLevel();
  EXPECT_TRUE(anOver.IsInDanger());
  // A shot hits the chain and merges.
  Fayn::Ball* aTarget = BallAt(anOver, 5);
  std::unique_ptr<Fayn::Bullet> aShot = NewShot(aTarget->GetX() + 10, aTarget->GetY(), 1);
  aShot->mVelX = -5;
  ASSERT_TRUE(anOver.CheckCollision(aShot.get()));
  aShot.release();  // the curve's now
  for (int i = 0; i < 4; ++i) StepLevel();
  ASSERT_FALSE(anOver.mMergingBullets.empty());

  AddFrog(Fayn::FrogType_Normal, 150, 480, 3.14159f);
  AddFrog(Fayn::FrogType_Cannon, 330, 480, 3.14159f).mSpread = 0.3f;
  Fayn::Gun& aLaser = AddFrog(Fayn::FrogType_Laser, 510, 480, 3.14159f);
  aLaser.mLaserStrength = 1;
  aLaser.mLaserShots = 3;
  mBoard->mGuideCenter[1] = Fayn::FaynVector3(510, 200, 0);
  Fayn::Gun& aLightning = AddFrog(Fayn::FrogType_Lightning, 690, 480, 3.14159f);
  aLightning.DoLightningFrog(true);
  aLightning.mLightningActive = true;
  for (int i = 0; i < 30; ++i) aLightning.Update();

  mTarget = std::make_unique<Fayn::DDImage>(mFrame.mDisplay.mDisplay.get());
  mTarget->AddImageFlags(Fayn::IMAGE_FLAG_RENDER_TARGET);
  mTarget->Create(800, 600);

  // Where the recording device sees the plain chain balls drawn, and each frog's body.
  std::vector<std::pair<int, int>> aBalls;
  std::vector<std::pair<int, int>> aBodies;
  {
    Support::Scoped3DDevice aRecording;
    Fayn::Graphics g(mTarget.get());
    DrawFrame(g);
    const auto& aCalls = aRecording.mDevice.mCalls;
    size_t anImage = 0;
    for (const auto& aCall : aCalls) {
      if (aCall.mName.rfind("Blt", 0) != 0) continue;
      Fayn::Image* aDrawn = aRecording.mDevice.mBltImages[anImage++];
      const int anId = Fayn::GetIdByImage(aDrawn);
      if (aCall.mName == "BltMatrix" && anId >= Fayn::IMAGE_BLUE_BALL_ID && anId <= Fayn::IMAGE_WHITE_BALL_ID)
        aBalls.push_back({int(aCall.mArgs[4]), int(aCall.mArgs[5])});
      if (aCall.mName == "BltRotated" && aDrawn == mGuns[0]->mBody.mBodyImage)
        aBodies.push_back({int(aCall.mArgs[4]), int(aCall.mArgs[5])});
    }
  }
  ASSERT_GE(aBalls.size(), 8u);
  ASSERT_EQ(aBodies.size(), 1u);

  {
    Fayn::Graphics g(mTarget.get());
    DrawFrame(g);
  }
  mFrame.mDisplay.mInterface->Flush(Fayn::RenderDevice3D::FLUSHF_CurrentScene);
  const uint32_t* aBits = mTarget->GetBits();
  ASSERT_NE(aBits, nullptr);

  EXPECT_TRUE(Support::WriteReviewFrame(PELLACORD_TEST_OUTPUT_DIR, "headless-frame.png", aBits, 800, 600));

  auto Pixel = [&](int x, int y) { return aBits[size_t(y) * 800 + size_t(x)] | 0xFF000000u; };
  auto Far = [](uint32_t a, uint32_t b) {
    int aSum = 0;
    for (int aShift = 0; aShift < 24; aShift += 8)
      aSum += std::abs(int((a >> aShift) & 0xFF) - int((b >> aShift) & 0xFF));
    return aSum > 60;
  };
  std::set<uint32_t> aColors(aBits, aBits + 800 * 600);
  EXPECT_GT(aColors.size(), 50u) << "the frame is all but uniform";
  for (const auto& [x, y] : aBalls)
    EXPECT_TRUE(Far(Pixel(x, y), kBackground)) << "no ball at " << x << ", " << y;
  EXPECT_TRUE(Far(Pixel(150, 480), kBackground)) << "no frog";
  Fayn::HoleMgr& aHoles = *PlayLevel().mHoleMgr;
  ASSERT_GT(aHoles.GetNumHoles(), 0);
  for (int i = 0; i < aHoles.GetNumHoles(); ++i) {
    const Fayn::HoleInfo* aHole = aHoles.GetHole(i);
    if (!aHole->mVisible) continue;
    EXPECT_TRUE(Far(Pixel(aHole->mX + 48, aHole->mY + 48), kBackground)) << "no hole " << i;
  }
}

}  // namespace
