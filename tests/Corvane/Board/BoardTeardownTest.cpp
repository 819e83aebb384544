// The board's teardown: whatever is under way, everything it owns goes, in an order in which nothing it
// frees is reached again.
#include "Support/PlayfieldFixture.h"

#include "Corvane/App/UserProfile.h"
#include "Corvane/Chains/Ball.h"
#include "Corvane/Effects/DeathSkull.h"
#include "Corvane/Effects/MultiplierBallEffect.h"
#include "Corvane/Effects/PowerEffect.h"
#include "Corvane/Map/VimuTip.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

class BoardTeardownTest : public PlayfieldTest {};

TEST_F(BoardTeardownTest, MidShotWhileLosingFreesEverythingOnce) {
  Fayn::Board& b = NewInitedBoard();
  Fayn::Level& aLevel = CopyFixtureLevel("plain");
  aLevel.StartLevel(b.mSoundscapeMgr, false, false);
  for (int i = 0; i < 300; ++i) aLevel.UpdatePlaying();
  Fayn::CurveMgr& aCurve = *aLevel.mCurveMgr[0];
  ASSERT_GE(aCurve.mBallList.size(), 3u);

  delete b.mGun;
  b.mGun = new Fayn::Gun(&b);
  b.mGun->SetPos(400, 300);
  b.mGun->Reload(0, false, Fayn::PowerType_None);
  b.mGun->Reload(1, false, Fayn::PowerType_None);
  b.mBullets.push_back(new Fayn::Bullet());
  b.mBullets.push_back(new Fayn::Bullet());
  // Effects on balls of the chain, the guide on one of them, and the rest of what a level may hold.
  for (Fayn::Ball* aBall : aCurve.mBallList) {
    b.mMultiplierBallEffects.push_back(new Fayn::MultiplierBallEffect(aBall, true));
    b.mGuideBall = aBall;
  }
  b.mTips.push_back(new Fayn::VimuTip(L"tip", 10, 10, Fayn::TRect<int>(0, 0, 10, 10), 1));
  b.mDeathSkull = new Fayn::DeathSkull();
  b.mNextLevel = new Fayn::Level();
  b.AddText(L"100", 10, 10, 1.0f, -1);
  b.mGameState = 2;
  b.mStateCount = 40;

  RemoveBoard();
  EXPECT_EQ(Fayn::gDDS->mBoard, nullptr);
  EXPECT_EQ(Fayn::gDebugQRand, nullptr);
}

TEST_F(BoardTeardownTest, ABoardWhoseShutdownSaveWasWrittenWritesNoSecond) {
  TestSupport::ScopedTempFolder aUserFolder{"board-user"};
  TestSupport::ScopedEnv anEnv("XDG_DATA_HOME", aUserFolder.Path().string().c_str());
  Fayn::UserProfile aProfile;
  mGame->mProfile = &aProfile;
  Fayn::Board& b = NewInitedBoard();
  b.mAdventureMode = true;
  CopyFixtureLevel("plain").StartLevel(b.mSoundscapeMgr, false, false);
  // The game's end wrote it (and the player may have gone on to delete it since).
  b.mShutdownSaveDone = true;
  RemoveBoard();
  EXPECT_FALSE(std::filesystem::exists(aProfile.GetSaveGameName(false)));
  mGame->mProfile = nullptr;
}

TEST_F(BoardTeardownTest, BallCallbacksAreInertOnceTeardownBegan) {
  Fayn::Board& b = *mBoard;
  Fayn::Ball aBall;
  b.mGuideBall = &aBall;
  b.mTearingDown = true;
  b.CheckShouldClearGuideBall(&aBall);
  b.GuideBallInvalidated();
  EXPECT_EQ(b.mGuideBall, &aBall);
  b.mTearingDown = false;
  b.CheckShouldClearGuideBall(&aBall);
  EXPECT_EQ(b.mGuideBall, nullptr);
  b.mGuideBall = &aBall;
  b.GuideBallInvalidated();
  EXPECT_EQ(b.mGuideBall, nullptr);
}

}  // namespace
