// A torch: put out by a shot box that overlaps it while it burns, once; its saved form in order, a torch
// read back as put out hidden and unlit, and a shade outside 0-255 from a hostile file kept in range.
#include "Support/PlayfieldFixture.h"

#include "Corvane/Effects/Torch.h"

#include "OmbLib/DataSync.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

using TorchTest = PlayfieldTest;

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
