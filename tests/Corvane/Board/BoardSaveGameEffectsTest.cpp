// Particle effects alive in a saved game: a bonus ball's glow and ball explosions in flight come back where
// they stood and play on as they would have; a save of an earlier build (empty effect records) brings them
// back from the start; a damaged effect record makes the save corrupt.
#include "Support/PlayfieldFixture.h"
#include "Support/PlayingEffect.h"
#include "Support/RecordingImage.h"

#include "Corvane/App/ProfileMgr.h"
#include "Corvane/App/UserProfile.h"
#include "Corvane/Board/BallExplosion.h"
#include "Corvane/Chains/Ball.h"
#include "Corvane/Chains/CurveMgr.h"
#include "Corvane/Resources/ResourceTable.h"
#include "FaynAppFramework/Drawing/Graphics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

class BoardSaveGameEffectsTest : public PlayfieldTest {
 protected:
  std::string mEffectPath;
  // The explosions' resource, which new explosions duplicate.
  std::unique_ptr<Fayn::PIEffect> mExplosionSource;
  Fayn::PIEffect* mSavedExplosionSource = nullptr;
  Support::RecordingImage mCanvas{400, 400};
  Fayn::Graphics mGraphics{&mCanvas};

  void SetUp() override {
    PlayfieldTest::SetUp();
    UseOwnUserFolder("save-effects-user");
    LoadSaveGameLevels();
    mGame->mProfileMgr = new Fayn::ProfileMgr();
    mGame->mProfile = mGame->mProfileMgr->AddProfile(L"Tester");
    // A moving, spreading stream of particles, written as an effect file the saved game names.
    TestSupport::PlayingEffect aSource;
    aSource.SetRate(60);
    aSource.Particle().mValues[Fayn::PARTICLE_VELOCITY] = TestSupport::Constant(80);
    aSource.Particle().mValues[Fayn::PARTICLE_VELOCITY_VARIATION] = TestSupport::Constant(40);
    aSource.Def().mValues[Fayn::EMITTER_EMISSION_RANGE] = TestSupport::Constant(360);
    mEffectPath = (mUserFolder->Path() / "glow.ppf").string();
    ASSERT_TRUE(aSource.WriteFile(mEffectPath)) << aSource.mEffect.mError;

    mExplosionSource.reset(LoadedEffect(0));
    mSavedExplosionSource = std::exchange(Fayn::PIEFFECT_NONRESIZE_BALL_EXPLODE, mExplosionSource.get());

    NewInitedBoard();
    mBoard->mAdventureMode = true;
    ASSERT_TRUE(mBoard->StartLevel(mGame->mLevelMgr->GetLevelIndex("jungle1") + 1, false, false, false));
    UpdateBoard(40);
  }
  void TearDown() override {
    RemoveBoard();
    Fayn::PIEFFECT_NONRESIZE_BALL_EXPLODE = mSavedExplosionSource;
    // Its textures are the application's images.
    mExplosionSource.reset();
    PlayfieldTest::TearDown();
  }

  Fayn::PIEffect* LoadedEffect(int theUpdates) {
    auto* anEffect = new Fayn::PIEffect();
    EXPECT_TRUE(anEffect->LoadEffect(mEffectPath)) << anEffect->mError;
    for (int i = 0; i < theUpdates; ++i) anEffect->Update();
    return anEffect;
  }
  // The rearmost ball of the first curve's chain, or the next to enter.
  Fayn::Ball* FirstBall() {
    Fayn::CurveMgr* aCurve = mBoard->mLevel->mCurveMgr[0];
    if (aCurve == nullptr) return nullptr;
    if (!aCurve->mBallList.empty()) return aCurve->mBallList.front();
    return aCurve->mPendingBalls.empty() ? nullptr : aCurve->mPendingBalls.front();
  }
  // The glow and the explosions of the board: a ball's overlay, then the explosions in order.
  std::vector<Fayn::PIEffect*> Effects() {
    std::vector<Fayn::PIEffect*> anEffects;
    Fayn::Ball* aBall = FirstBall();
    if (aBall != nullptr && aBall->mMultOverlay != nullptr) anEffects.push_back(aBall->mMultOverlay);
    for (Fayn::BallExplosion* anExplosion : mBoard->mBallExplosions)
      anEffects.push_back(anExplosion->mEffect);
    return anEffects;
  }
  // The board's effects with a glowing first ball and two explosions mid-flight.
  void DressEffects() {
    Fayn::Ball* aBall = FirstBall();
    ASSERT_NE(aBall, nullptr);
    aBall->mMultOverlay = LoadedEffect(90);
    aBall->mOwnsMultOverlay = true;
    for (int anAge : {25, 60}) {
      auto* anExplosion = new Fayn::BallExplosion();
      anExplosion->SetPos(100 + anAge, 200);
      for (int i = 0; i < anAge; ++i) anExplosion->mEffect->Update();
      mBoard->mBallExplosions.push_back(anExplosion);
    }
  }
  // Every effect updated theUpdates times, their drawing recorded every 20 updates.
  std::vector<Support::CallRecorder::Call> PlayOn(int theUpdates) {
    mCanvas.mCalls.clear();
    for (int i = 1; i <= theUpdates; ++i) {
      for (Fayn::PIEffect* anEffect : Effects()) anEffect->Update();
      if (i % 20 != 0) continue;
      for (Fayn::PIEffect* anEffect : Effects()) anEffect->Draw(&mGraphics);
    }
    return mCanvas.mCalls;
  }
  // Where the record of the effect's saved state (its length, then the block) stands in the save.
  static size_t FindRecord(const Bytes& theSave, Fayn::PIEffect& theEffect) {
    Fayn::Buffer aBlock;
    theEffect.SaveState(aBlock, false);
    Bytes aRecord(4, 0);
    const uint32_t aLength = uint32_t(aBlock.GetDataLen());
    std::memcpy(aRecord.data(), &aLength, 4);
    aRecord.insert(aRecord.end(), aBlock.GetDataPtr(), aBlock.GetDataPtr() + aLength);
    const auto aFound = std::search(theSave.begin(), theSave.end(), aRecord.begin(), aRecord.end());
    return aFound == theSave.end() ? std::string::npos : size_t(aFound - theSave.begin());
  }
};

TEST_F(BoardSaveGameEffectsTest, LiveEffectsComeBackAndPlayOnAsTheyWouldHave) {
  DressEffects();
  const Bytes aSaved = SaveBoardToBytes();
#ifdef PELLACORD_SAVE_GAME_SEED_DIR
  TestSupport::WriteFile(std::filesystem::path(PELLACORD_SAVE_GAME_SEED_DIR) / "live-effects", aSaved);
#endif
  std::vector<float> aTimes;
  for (Fayn::PIEffect* anEffect : Effects()) aTimes.push_back(anEffect->mFrameNum);
  ASSERT_EQ(aTimes.size(), 3u);
  const std::vector<Support::CallRecorder::Call> anExpected = PlayOn(200);
  ASSERT_GT(anExpected.size(), 100u);

  ASSERT_TRUE(LoadBytesIntoFreshBoard(aSaved));
  std::vector<float> aRestored;
  for (Fayn::PIEffect* anEffect : Effects()) aRestored.push_back(anEffect->mFrameNum);
  EXPECT_EQ(aRestored, aTimes);
  EXPECT_TRUE(FirstBall()->mOwnsMultOverlay);
  EXPECT_EQ(PlayOn(200), anExpected);
}

TEST_F(BoardSaveGameEffectsTest, EmptyEffectRecordsStartOverAndDamagedOnesMakeTheSaveCorrupt) {
  DressEffects();
  Fayn::PIEffect& anExplosion = *mBoard->mBallExplosions.back()->mEffect;
  const Bytes aSaved = SaveBoardToBytes();
  const size_t anAt = FindRecord(aSaved, anExplosion);
  ASSERT_NE(anAt, std::string::npos);
  const size_t aRecordSize = 4 + size_t(aSaved[anAt] | aSaved[anAt + 1] << 8 | aSaved[anAt + 2] << 16);

  // A save of an earlier build: the explosion's record is empty.
  Bytes anEarlier(aSaved.begin(), aSaved.begin() + long(anAt));
  anEarlier.insert(anEarlier.end(), {0, 0, 0, 0});
  anEarlier.insert(anEarlier.end(), aSaved.begin() + long(anAt + aRecordSize), aSaved.end());
  ASSERT_TRUE(LoadBytesIntoFreshBoard(anEarlier));
  ASSERT_EQ(mBoard->mBallExplosions.size(), 2u);
  EXPECT_EQ(mBoard->mBallExplosions.back()->mEffect->mFrameNum, 0);
  EXPECT_GT(mBoard->mBallExplosions.front()->mEffect->mFrameNum, 0);

  // The block's version, of a kind no build writes.
  Bytes aDamaged = aSaved;
  aDamaged[anAt + 8] = 7;
  EXPECT_FALSE(LoadBytesIntoFreshBoard(aDamaged));
  EXPECT_TRUE(mBoard->mBallExplosions.empty());
}

}  // namespace
