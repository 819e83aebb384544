// A torch: put out by a shot box that overlaps it while it burns, once; its saved form in order, a torch
// read back as put out hidden and unlit, and a shade outside 0-255 from a hostile file kept in range.
#include "Support/PIEffectFiles.h"
#include "Support/PlayfieldFixture.h"
#include "Support/Scoped3DDevice.h"

#include "Corvane/Effects/Torch.h"

#include "Corvane/App/CachedEffects.h"

#include "FaynAppFramework/Drawing/Graphics.h"
#include "FaynAppFramework/Images/MemoryImage.h"
#include "FaynAppFramework/Particles/PIEffect.h"
#include "OmbLib/DataSync.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

namespace {

class TorchTest : public PlayfieldTest {
 protected:
  // The torch pool as the loading thread leaves it: four flames and four puffs.
  void FillPool() {
    for (int i = 0; i < 4; ++i) {
      Fayn::CachedTorchEffect aRecord;
      aRecord.mFlame = new Fayn::PIEffect();
      aRecord.mFlameOut = new Fayn::PIEffect();
      mGame->mTorchEffects.push_back(aRecord);
    }
    mGame->mLoadingThreadCompleted = true;
  }
  int Lent() const {
    int aCount = 0;
    for (const Fayn::CachedTorchEffect& aRecord : mGame->mTorchEffects)
      aCount += int(aRecord.mFlameInUse) + int(aRecord.mFlameOutInUse);
    return aCount;
  }
  // The state pushes of one flame draw and one puff draw: the effects draw between them.
  std::pair<size_t, size_t> DrawnPushes(Fayn::Torch& theTorch) {
    Support::Scoped3DDevice a3D;
    Support::RenderTargetImage aTarget(64, 64);
    Fayn::Graphics g(&aTarget);
    theTorch.Draw(&g);
    const size_t aFlame = a3D.mDevice.CallsNamed("PushState").size();
    theTorch.DrawAbove(&g);
    return {aFlame, a3D.mDevice.CallsNamed("PushState").size() - aFlame};
  }
};

Fayn::Torch MakeTorch() {
  Fayn::Torch aTorch;
  aTorch.mX = 100;
  aTorch.mY = 50;
  aTorch.mWidth = 40;
  aTorch.mHeight = 70;
  return aTorch;
}

TEST_F(TorchTest, ABurningTorchGoesOutWhenTheShotOverlapsIt) {
  struct Case {
    Fayn::TRect<int> mShot;
    bool mHits;
  };
  const Case kCases[] = {
      {{90, 40, 20, 20}, true},     // the top-left corner
      {{139, 119, 5, 5}, true},     // the last pixel
      {{60, 40, 40, 20}, false},    // touching the left edge only
      {{100, 120, 40, 10}, false},  // touching the bottom edge only
      {{300, 300, 10, 10}, false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.mShot.mX << "," << c.mShot.mY);
    Fayn::Torch aTorch = MakeTorch();
    EXPECT_EQ(aTorch.CheckCollision(c.mShot), c.mHits);
    EXPECT_EQ(aTorch.mBurning, !c.mHits);
    EXPECT_EQ(aTorch.mPutOut, c.mHits);
    // A torch already out takes no second hit.
    EXPECT_FALSE(aTorch.CheckCollision(c.mShot) && c.mHits);
  }
  EXPECT_EQ(mSounds->PlaysOf(Fayn::SOUND_NEW_TORCH_EXTINGUISHED), 1);
}

std::vector<uint8_t> Save(Fayn::Torch& theTorch) {
  Fayn::DataSync aSync;
  Fayn::DataWriter* aWriter = aSync.StartWriteMemory();
  theTorch.SyncState(aSync);
  return std::vector<uint8_t>(aWriter->mMemoryHandle, aWriter->mMemoryHandle + aWriter->mMemoryLength);
}

Fayn::Torch Load(const std::vector<uint8_t>& theBytes) {
  Fayn::DataSync aSync;
  aSync.StartReadMemory(theBytes.data(), static_cast<uint32_t>(theBytes.size()), false);
  Fayn::Torch aTorch;
  aTorch.SyncState(aSync);
  return aTorch;
}

TEST_F(TorchTest, SavedStateRoundTripsAndAPutOutTorchComesBackHidden) {
  Fayn::Torch aTorch = MakeTorch();
  aTorch.mLightAlpha = 37;
  const std::vector<uint8_t> aBytes = Save(aTorch);
  // Lit, x, y, width, height, put out, visible, shade.
  const std::vector<uint8_t> kGolden = {1, 100, 0, 0, 0, 50, 0, 0,  0, 40, 0, 0,
                                        0, 70,  0, 0, 0, 0,  1, 37, 0, 0,  0};
  EXPECT_EQ(aBytes, kGolden);
  const Fayn::Torch aLit = Load(aBytes);
  EXPECT_TRUE(aLit.mBurning && aLit.mVisible && !aLit.mPutOut);
  EXPECT_EQ(aLit.mLightAlpha, 37);
  EXPECT_EQ(aLit.mHeight, 70);

  aTorch.CheckCollision(Fayn::TRect<int>(100, 50, 1, 1));
  aTorch.mBurning = true;  // whatever the flag says, put out means out
  const Fayn::Torch anOut = Load(Save(aTorch));
  EXPECT_TRUE(anOut.mPutOut);
  EXPECT_FALSE(anOut.mBurning);
  EXPECT_FALSE(anOut.mVisible);

  for (int32_t aHostile : {-5, 999}) {
    std::vector<uint8_t> aBad = kGolden;
    std::memcpy(aBad.data() + 19, &aHostile, 4);
    EXPECT_EQ(Load(aBad).mLightAlpha, aHostile < 0 ? 0 : 255);
  }
}

}  // namespace

namespace {

bool IsIdentity(const Fayn::FaynMatrix3& m) {
  return m.m[0][0] == 1 && m.m[0][1] == 0 && m.m[0][2] == 0 && m.m[1][0] == 0 && m.m[1][1] == 1 &&
         m.m[1][2] == 0;
}

TEST_F(TorchTest, FlamesAreBorrowedOnTheFirstUpdateLeanOnTheRightAndGoBackWithTheTorch) {
  FillPool();
  {
    std::vector<Fayn::Torch> aTorches(2, MakeTorch());
    aTorches[1].mX = mGame->DownScaleNum(600) + 1;
    for (Fayn::Torch& aTorch : aTorches) {
      EXPECT_EQ(aTorch.mFlame, nullptr);
      aTorch.Update();
      ASSERT_NE(aTorch.mFlame, nullptr);
      ASSERT_NE(aTorch.mFlameOut, nullptr);
      EXPECT_TRUE(aTorch.mFlame->mEmitAfterTimeline);
      EXPECT_FALSE(aTorch.mFlameOut->mEmitAfterTimeline);
    }
    EXPECT_EQ(Lent(), 4);
    // Only the right-hand flame is turned (-75 degrees).
    const Fayn::FaynMatrix3& aLeft = aTorches[0].mFlame->mDrawTransform;
    const Fayn::FaynMatrix3& aRight = aTorches[1].mFlame->mDrawTransform;
    EXPECT_EQ(aLeft.m[0][1], 0);
    EXPECT_NE(aRight.m[0][1], 0);
    EXPECT_NEAR(std::fabs(std::atan2(aRight.m[1][0], aRight.m[0][0])), BorlLib::DegreesToRadians(75), 1e-5);
    EXPECT_EQ(DrawnPushes(aTorches[0]), std::make_pair(size_t(1), size_t(0)));

    // A copy borrows its own; an assignment keeps the target's.
    Fayn::Torch aCopy(aTorches[0]);
    EXPECT_EQ(aCopy.mFlame, nullptr);
    EXPECT_EQ(aCopy.mX, aTorches[0].mX);
    Fayn::PIEffect* aKept = aTorches[1].mFlame;
    aTorches[1] = aTorches[0];
    EXPECT_EQ(aTorches[1].mFlame, aKept);
    EXPECT_EQ(aTorches[1].mX, aTorches[0].mX);
  }
  // Gone with their torches.
  EXPECT_EQ(Lent(), 0);
}

TEST_F(TorchTest, AShotPutsTheFlameOutAndThePuffPlaysToItsLastFrameOnly) {
  FillPool();
  Fayn::Torch aTorch = MakeTorch();
  aTorch.Update();
  Fayn::PIEffect* aPuff = aTorch.mFlameOut;
  aPuff->mLastFrameNum = 60;
  aPuff->mFrameNum = 30;
  ASSERT_TRUE(aTorch.CheckCollision(Fayn::TRect<int>(100, 50, 5, 5)));
  EXPECT_FALSE(aTorch.mFlame->mEmitAfterTimeline);
  EXPECT_EQ(aPuff->mFrameNum, 0) << "rewound";
  aTorch.Update();
  EXPECT_FALSE(IsIdentity(aPuff->mDrawTransform));
  EXPECT_EQ(DrawnPushes(aTorch), std::make_pair(size_t(0), size_t(1)));
  // At its last frame the puff is neither moved nor drawn again.
  aPuff->mFrameNum = 60;
  aPuff->mDrawTransform.LoadIdentity();
  aTorch.Update();
  EXPECT_TRUE(IsIdentity(aPuff->mDrawTransform));
  EXPECT_EQ(DrawnPushes(aTorch), std::make_pair(size_t(0), size_t(0)));

  // A put-out torch restored from a save is hidden: its effects are borrowed but neither moved nor drawn.
  aTorch.mVisible = false;
  aPuff->mFrameNum = 0;
  aTorch.Update();
  EXPECT_TRUE(IsIdentity(aPuff->mDrawTransform));
  EXPECT_EQ(DrawnPushes(aTorch), std::make_pair(size_t(0), size_t(0)));
  EXPECT_TRUE(aTorch.mPutOut);
}

TEST_F(TorchTest, MissingEffectsAreSkippedAndAskedForAgainAndAFifthTorchOwnsItsCopies) {
  // No pool yet and no effect files: nothing to move or draw.
  Fayn::Torch aTorch = MakeTorch();
  aTorch.Update();
  EXPECT_EQ(aTorch.mFlame, nullptr);
  EXPECT_EQ(DrawnPushes(aTorch), std::make_pair(size_t(0), size_t(0)));
  EXPECT_TRUE(aTorch.CheckCollision(Fayn::TRect<int>(100, 50, 5, 5)));
  aTorch.Update();
  FillPool();
  aTorch.Update();
  EXPECT_NE(aTorch.mFlame, nullptr);

  // Four more lend the rest of the pool; the fifth gets copies of the files' effects, which it deletes
  // (the leak checker sees it otherwise).
  WriteDataFile("images/1200/particles/TORCHFLAME/TORCHFLAME.ppf", TestSupport::EmptyEffectFile());
  WriteDataFile("images/1200/particles/TORCHFLAMEOUT/TORCHFLAMEOUT.ppf", TestSupport::EmptyEffectFile());
  std::vector<Fayn::Torch> aMore(4, MakeTorch());
  for (Fayn::Torch& aTorch : aMore) aTorch.Update();
  EXPECT_EQ(Lent(), 8);
  const Fayn::PIEffect* aStored = mGame->mPIEffects.at("IMAGES/1200/PARTICLES/TORCHFLAME/TORCHFLAME.PPF");
  ASSERT_NE(aMore.back().mFlame, nullptr);
  EXPECT_NE(aMore.back().mFlame, aStored);
  EXPECT_FALSE(mGame->ReleaseTorchEffect(aMore.back().mFlame));
  EXPECT_TRUE(mGame->ReleaseTorchEffect(aTorch.mFlame));
}

}  // namespace
