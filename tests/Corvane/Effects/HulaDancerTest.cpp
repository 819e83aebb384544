// The boss fight's dancer: her coconut and its trail, her own death animation, when she may go, and her
// saved form with the values a hostile file may hold.
#include "ParticleEffectsFixture.h"
#include "Support/ParticleSystemSamples.h"
#include "Support/WriterAnimations.h"

#include "Corvane/Effects/HulaDancer.h"

#include "FaynAppFramework/Animation/TavrinAnim.h"
#include "OmbLib/DataReaderException.h"
#include "OmbLib/DataSync.h"
#include "PIL/System.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace {

using Fayn::HulaDancer;

// Drives a dancer update by update and checks her public state, the images she draws and her saved
// bytes. The fixture puts its own art and a generated death animation in place of the game's, and
// hands the global animation back afterwards. Order matters in the tests: Setup comes first, then
// updates, with Fire releasing the coconut and Disable starting the death. Save and Load run the
// same SyncState in opposite directions, so the last test can alter a few bytes of a real save and
// expect a refusal.
class HulaDancerTest : public ParticleEffectsTest {
 protected:
  void LoadArt() override {
    InstallImage(Fayn::IMAGE_BOSS_STONEHEAD_HULA_GIRL_ID, 1, 6);
    InstallImage(Fayn::IMAGE_BOSS_STONEHEAD_COCONUT_ID, 1, 1);
    mDeath = std::make_unique<Fayn::TavrinAnim>(0, nullptr);
    // Forty frames that stop on the last.
    Qam::File aFile = TestSupport::PlainAnimation(40, 100, "Main");
    aFile.mMain->mFrames.back().mStop = true;
    ASSERT_TRUE(TestSupport::LoadWriterAnimation(*mDeath, mFolder.Join("death.qam"), aFile))
        << mDeath->mError;
    // The global is swapped once the animation has loaded, and its old value kept for TearDown to
    // put back.
    mOldDeath = Fayn::TAVRINANIM_NONRESIZE_HULAGIRLDEATH;
    Fayn::TAVRINANIM_NONRESIZE_HULAGIRLDEATH = mDeath.get();
  }
  void TearDown() override {
    // The global goes back before mDeath is freed, so it is not left pointing at a destroyed
    // animation.
    Fayn::TAVRINANIM_NONRESIZE_HULAGIRLDEATH = mOldDeath;
    mDeath.reset();
    ParticleEffectsTest::TearDown();
  }

  static std::vector<uint8_t> Save(HulaDancer& theDancer) {
    Fayn::DataSync aSync;
    Fayn::DataWriter* aWriter = aSync.StartWriteMemory();
    theDancer.SyncState(aSync);
    // The bytes are copied out because aSync, which handed out the writer, ends with this
    // function.
    return std::vector<uint8_t>(aWriter->mMemoryHandle, aWriter->mMemoryHandle + aWriter->mMemoryLength);
  }
  static void Load(HulaDancer& theDancer, const std::vector<uint8_t>& theBytes) {
    Fayn::DataSync aSync;
    aSync.StartReadMemory(theBytes.data(), uint32_t(theBytes.size()), false);
    theDancer.SyncState(aSync);
  }

  TestSupport::ScopedTempFolder mFolder{"dancer"};
  std::unique_ptr<Fayn::TavrinAnim> mDeath;
  Fayn::TavrinAnim* mOldDeath = nullptr;
};

// Where the saved record keeps the cel: after a flag, six floats and three flags.
constexpr size_t kCelOffset = 1 + 4 * 6 + 3;

TEST_F(HulaDancerTest, TheCoconutFallsWithItsTrailUntilItHitsOrLeaves) {
  HulaDancer aDancer;
  aDancer.Setup(true, 100, 3);
  ASSERT_NE(aDancer.mTrail, nullptr);
  EXPECT_EQ(aDancer.mCel, 3);
  EXPECT_EQ(aDancer.mX, -4.0f);
  for (int i = 0; i < 15; ++i) aDancer.Update(4);
  EXPECT_EQ(aDancer.mCel, 3) << "4, 5, and back to 3 on reaching the sheet's six columns";
  EXPECT_GT(aDancer.mTrail->GetTotalParticles(), 0) << "the trail runs at her hand";
  aDancer.Fire();
  EXPECT_TRUE(aDancer.HasFired());
  EXPECT_EQ(aDancer.mCel, 0);
  for (int i = 0; i < 10; ++i) aDancer.Update(4);
  EXPECT_EQ(aDancer.mCoconutY, 130.0f);
  EXPECT_EQ(aDancer.mTrail->GetLastY(), 140.0f) << "it follows the coconut";
  EXPECT_LT(Support::FarthestParticle(*aDancer.mTrail, aDancer.mTrail->GetLastX(), 140), 40.0f)
      << "its ring is about the coconut, not the screen's corner";
  const std::vector<Fayn::Image*> aDrawn = Drawn(aDancer);
  EXPECT_EQ(CountOf(aDrawn, Fayn::IMAGE_BOSS_STONEHEAD_COCONUT), 1);
  EXPECT_GT(CountOf(aDrawn, Fayn::IMAGE_PARTICLE_FUZZY_CIRCLE), 0);
  mBoard->mPauseCount = 1;
  const std::vector<Fayn::Image*> aPaused = Drawn(aDancer);
  mBoard->mPauseCount = 0;
  EXPECT_EQ(aPaused, std::vector<Fayn::Image*>{Fayn::IMAGE_BOSS_STONEHEAD_HULA_GIRL}) << "only she, paused";

  // Past the right edge she stays while her coconut still falls on screen.
  aDancer.mX = 881;
  EXPECT_FALSE(aDancer.CanRemove());
  aDancer.mCoconutY = 701;
  EXPECT_TRUE(aDancer.CanRemove());
  // Back on screen at 130, the coconut would hold her again, so the last CanRemove turns true
  // through DestroyBullet and not through the height.
  aDancer.mCoconutY = 130;
  EXPECT_TRUE(aDancer.ProjectileCollided(Fayn::TRect<int>(int(aDancer.mCoconutX), 130, 10, 10)));
  EXPECT_TRUE(aDancer.mTrail->mForceStopEmitting) << "a coconut that hits stops its trail";
  aDancer.DestroyBullet();
  EXPECT_TRUE(aDancer.CanRemove());

  HulaDancer aPlain;
  aPlain.Setup(false, 100, 3);
  // Without a coconut the edge alone decides, and the limit is strict: 880 keeps her, 881 lets her
  // go.
  aPlain.mX = 880;
  EXPECT_FALSE(aPlain.CanRemove());
  aPlain.mX = 881;
  EXPECT_TRUE(aPlain.CanRemove());
}

// Shot, she plays her own copy of the death animation once, then leaves far to the right.
TEST_F(HulaDancerTest, EachDancerDiesInHerOwnAnimation) {
  HulaDancer aFirst, aSecond;
  aFirst.Setup(false, 100, 3);
  aSecond.Setup(false, 200, 3);
  aFirst.Disable();
  const Fayn::TavrinAnim* anAnim = aFirst.mDeathAnim.get();
  ASSERT_NE(anAnim, nullptr);
  EXPECT_NE(anAnim, mDeath.get());
  aFirst.Disable();
  EXPECT_EQ(aFirst.mDeathAnim.get(), anAnim) << "shot twice, it starts once";
  EXPECT_FALSE(aFirst.Collided(aFirst.mHitRect));
  for (int i = 0; i < 10; ++i) aFirst.Update(1);
  aSecond.Disable();
  EXPECT_NE(aSecond.mDeathAnim.get(), aFirst.mDeathAnim.get());
  // Read after the second dancer's Disable, so the next check isolates her Update, which would
  // move this frame if the two shared an animation.
  const int aFirstFrame = aFirst.mDeathAnim->GetMainFrameNum();
  aSecond.Update(1);
  EXPECT_EQ(aFirst.mDeathAnim->GetMainFrameNum(), aFirstFrame) << "the other's update leaves hers";
  int anUpdates = 0;
  // The cap of 1000 turns a death that never ends into failed checks below instead of a hang.
  while (aFirst.mDeathAnim != nullptr && anUpdates < 1000) {
    EXPECT_FALSE(aFirst.CanRemove());
    aFirst.Update(1);
    ++anUpdates;
  }
  // 9999999 plus the step of 1 is 10000000, which a float holds exactly, so plain equality works
  // here.
  EXPECT_EQ(aFirst.mX, 9999999.0f + 1);
  EXPECT_TRUE(aFirst.CanRemove());
}

TEST_F(HulaDancerTest, ASavedDancerComesBackMidFallAndDying) {
  HulaDancer aDancer;
  aDancer.Setup(true, 100, 3);
  for (int i = 0; i < 12; ++i) aDancer.Update(4);
  aDancer.Fire();
  for (int i = 0; i < 8; ++i) aDancer.Update(4);
  aDancer.Disable();
  for (int i = 0; i < 5; ++i) aDancer.Update(4);
  const std::vector<uint8_t> aBytes = Save(aDancer);

  // No Setup here: the load itself has to bring back the trail and the death animation.
  HulaDancer aLoaded;
  Load(aLoaded, aBytes);
  EXPECT_EQ(aLoaded.mCoconutY, aDancer.mCoconutY);
  EXPECT_EQ(aLoaded.mX, aDancer.mX);
  ASSERT_NE(aLoaded.mTrail, nullptr);
  EXPECT_EQ(aLoaded.mTrail->GetTotalParticles(), aDancer.mTrail->GetTotalParticles());
  ASSERT_NE(aLoaded.mDeathAnim, nullptr);
  EXPECT_EQ(aLoaded.mDeathAnim->GetMainFrameNum(), aDancer.mDeathAnim->GetMainFrameNum());

  // A cel outside the sheet, or a frame past the animation, is a read error.
  std::vector<uint8_t> aBadCel = aBytes;
  // Writes 6 into the four bytes at offset 28 (1 + 24 + 3), lowest byte first. The sheet's cels
  // run from 0 to 5, so 6 is the first one outside.
  for (size_t i = 0; i < 4; ++i) aBadCel[kCelOffset + i] = i == 0 ? 6 : 0;
  HulaDancer aRefused;
  EXPECT_THROW(Load(aRefused, aBadCel), Fayn::DataReaderException);
  std::vector<uint8_t> aBadFrame = aBytes;
  // The death animation's frame is the last four bytes of the save. Forty frames run from 0 to 39,
  // so 40 is the first past the end.
  for (size_t i = 0; i < 4; ++i) aBadFrame[aBadFrame.size() - 4 + i] = i == 0 ? 40 : 0;
  EXPECT_THROW(Load(aRefused, aBadFrame), Fayn::DataReaderException);
  std::vector<uint8_t> aCut(aBytes.begin(), aBytes.begin() + 60);
  EXPECT_THROW(Load(aRefused, aCut), Fayn::DataReaderException) << "a trail cut short";
}

}  // namespace
