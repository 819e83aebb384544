// Saved playing state: the empty block of an unloaded player, a round trip through Clear that puts
// frames, delays, flags, effects and the generator back, a changed structure refused, blocks read one
// after another, and damaged blocks refused with the read position after them.
#include "AnimationFixture.h"

#include "StandinEffects.h"

#include <cstring>
#include <functional>

namespace {

using AnimTest::AnimationTest;
using AnimTest::Frames;

class TavrinAnimStateTest : public AnimationTest {
 protected:
  void SetUp() override {
    AnimationTest::SetUp();
    Standin::EffectRecipe aRecipe;
    aRecipe.mKey = "TEST";
    aRecipe.mRecipe = "flame";
    aRecipe.mSize = 6;
    aRecipe.mLife = 0.3f;
    std::filesystem::create_directories(Path("anims/spark"));
    ASSERT_TRUE(Standin::WriteStandinEffect(aRecipe, {}, Path("anims/spark/spark.ppf")));
  }
  // A main sprite of theCount frames that adds the effect spark on frame 0 (offset x=12.5) and again in
  // its nested sprite "kid", whose third frame holds a delay.
  static Qam::File FileOf(int theCount) {
    Qam::Sprite aMain = Frames("main", theCount, 30);
    aMain.mFrames[0].mCommands = {{"addparticleeffect", "spark,x=12.5,behind,transform"}};
    aMain.mFrames[0].mAdds.push_back({0, 0, true, false, {}, "kid", {}});
    Qam::Sprite aKid = Frames("kid", 6, 30);
    aKid.mFrames[0].mCommands = {{"addparticleeffect", "spark,attachemitter,y=-3"}};
    aKid.mFrames[2].mCommands = {{"delay", "4"}};
    Qam::File aFile = OneImageFile(aMain);
    aFile.mSprites.push_back(aKid);
    return aFile;
  }
  static int LiveParticles(Fayn::PIEffect& theEffect) {
    int aCount = 0;
    for (Fayn::PILayer& aLayer : theEffect.mLayerVector)
      for (Fayn::PIEmitterInstance& anInstance : aLayer.mEmitterInstanceVector)
        aCount += Fayn::PIEffect::CountParticles(anInstance.mParticleGroup.mHead);
    return aCount;
  }
  // Where a sprite instance stands (frame times to the thousandth: they are saved in 16.16 fixed point),
  // with its effects' names, options and progress, and its children's.
  static std::string Describe(const Fayn::TASpriteInst* theSpriteInst) {
    char aFrame[32];
    std::snprintf(aFrame, sizeof aFrame, "%.3f", theSpriteInst->mFrameNum);
    std::string aText = std::string(aFrame) + "/" + std::to_string(theSpriteInst->mDelayFrames) + "/" +
                        std::to_string(theSpriteInst->mLastUpdated);
    for (const Fayn::TAParticleEffect& aRecord : theSpriteInst->mParticleEffectVector)
      aText += " [" + aRecord.mName + " " + std::to_string(aRecord.mBehind) +
               std::to_string(aRecord.mAttachEmitter) + std::to_string(aRecord.mApplyTransform) + " " +
               std::to_string(aRecord.mXOfs) + "," + std::to_string(aRecord.mYOfs) + " " +
               std::to_string(aRecord.mEffect->mFrameNum) + " " +
               std::to_string(LiveParticles(*aRecord.mEffect)) + "]";
    for (const Fayn::TAObjectInst& aChild : theSpriteInst->mChildren)
      if (aChild.mSpriteInst != nullptr) aText += " (" + Describe(aChild.mSpriteInst) + ")";
    return aText;
  }
  static int32_t LongAt(const Fayn::Buffer& theBuffer, size_t theOffset) {
    int32_t aValue;
    std::memcpy(&aValue, theBuffer.mData.data() + theOffset, 4);
    return aValue;
  }
  // The main instance's record starts after the header, the file name and the main sprite's name.
  static size_t MainRecord(const std::string& theFile) {
    return 4 + 2 + 1 + 2 + theFile.size() + 4 + 3 + 2 + 4;
  }
};

TEST_F(TavrinAnimStateTest, AnUnloadedPlayerSavesSevenBytesThatChangeNothing) {
  Fayn::TavrinAnim anEmpty(1, nullptr);
  Fayn::Buffer aBuffer;
  aBuffer.WriteNumBits(1, 3);  // the block starts on the next whole byte
  ASSERT_TRUE(anEmpty.SaveState(aBuffer));
  ASSERT_EQ(aBuffer.GetDataLen(), 8);
  EXPECT_EQ(LongAt(aBuffer, 1), 3);
  EXPECT_EQ(aBuffer.mData[5], 1);
  EXPECT_EQ(aBuffer.mData[7], 0);

  auto anAnim = Load(FileOf(20));
  ASSERT_TRUE(anAnim->Play(0));
  anAnim->Update();
  const std::string aBefore = Describe(anAnim->mMainSpriteInst);
  aBuffer.mReadBitPos = 3;
  EXPECT_TRUE(anAnim->LoadState(aBuffer));
  EXPECT_EQ(aBuffer.mReadBitPos, 64);
  EXPECT_EQ(Describe(anAnim->mMainSpriteInst), aBefore);
}

TEST_F(TavrinAnimStateTest, ARoundTripThroughClearPutsThePlayerBack) {
  auto anAnim = Load(FileOf(20));
  ASSERT_TRUE(anAnim->Play(0));
  for (int i = 0; i < 9; ++i) anAnim->Update();
  anAnim->mPaused = true;
  const std::string aBefore = Describe(anAnim->mMainSpriteInst);
  ASSERT_EQ(anAnim->mMainSpriteInst->mParticleEffectVector.size(), 1u);
  EXPECT_GT(anAnim->GetObjectInst("kid")->mSpriteInst->mDelayFrames, 0);

  Fayn::Buffer aBuffer;
  ASSERT_TRUE(anAnim->SaveState(aBuffer));
  // The offset 12.5 as 16.16 fixed point, after the main record's effect block.
  const int32_t anEffectBlock = LongAt(aBuffer, MainRecord("anims/test.qam") + 14);
  EXPECT_EQ(LongAt(aBuffer, MainRecord("anims/test.qam") + 14 + 4 + size_t(anEffectBlock) + 2 + 5 + 3),
            819200);
  const Fayn::MTRand aRand = anAnim->mRand;

  anAnim->Clear();
  EXPECT_FALSE(anAnim->IsActive());
  ASSERT_TRUE(anAnim->LoadState(aBuffer));
  EXPECT_TRUE(aBuffer.AtEnd());
  EXPECT_TRUE(anAnim->mPaused);
  EXPECT_TRUE(anAnim->mAnimRunning);
  EXPECT_TRUE(anAnim->mRandUsed);
  EXPECT_EQ(anAnim->mRand.Serialize(), aRand.Serialize());
  EXPECT_EQ(Describe(anAnim->mMainSpriteInst), aBefore);

  // The restored player goes on as the saved one would: the same frames and the same next seed.
  Fayn::Buffer aSecond;
  anAnim->SaveState(aSecond);
  std::unique_ptr<Fayn::TavrinAnim> aCopy = Load(FileOf(20));
  ASSERT_TRUE(aCopy->LoadState(aSecond));
  for (Fayn::TavrinAnim* aPlayer : {anAnim.get(), aCopy.get()}) {
    aPlayer->mPaused = false;
    for (int i = 0; i < 40; ++i) aPlayer->Update();
  }
  EXPECT_EQ(Describe(aCopy->mMainSpriteInst), Describe(anAnim->mMainSpriteInst));
  EXPECT_EQ(aCopy->mRand.Serialize(), anAnim->mRand.Serialize());
}

TEST_F(TavrinAnimStateTest, AChangedStructureIsRefusedAndTheNextBlockStillReads) {
  auto anAnim = Load(FileOf(20));
  ASSERT_TRUE(anAnim->Play(0));
  for (int i = 0; i < 9; ++i) anAnim->Update();
  anAnim->mPaused = true;
  Fayn::Buffer aBuffer;
  ASSERT_TRUE(anAnim->SaveState(aBuffer));
  const int32_t aFirstEnd = aBuffer.GetDataLen();
  Fayn::TavrinAnim aSecondPlayer(2, nullptr);
  ASSERT_TRUE(aSecondPlayer.LoadFile(PutQam(OneImageFile(Frames("other", 3, 30)), "anims/other.qam")));
  ASSERT_TRUE(aSecondPlayer.Play(0));
  ASSERT_TRUE(aSecondPlayer.SaveState(aBuffer));

  // The file changes between saving and loading: its main sprite has another frame count.
  PutQam(FileOf(21));
  anAnim->Clear();
  EXPECT_FALSE(anAnim->LoadState(aBuffer));
  EXPECT_EQ(aBuffer.mReadBitPos, aFirstEnd * 8);
  EXPECT_TRUE(anAnim->mLoaded);
  EXPECT_TRUE(anAnim->mPaused);
  EXPECT_TRUE(anAnim->mAnimRunning);
  EXPECT_FALSE(anAnim->HasParticles(anAnim->mMainSpriteInst));
  EXPECT_EQ(anAnim->GetMainFrameCount(), 0);  // bound at its next update, from the work area's start
  anAnim->mPaused = false;
  anAnim->Update();
  EXPECT_EQ(anAnim->GetMainFrameCount(), 21);

  Fayn::TavrinAnim aReader(3, nullptr);
  EXPECT_TRUE(aReader.LoadState(aBuffer));
  EXPECT_TRUE(aBuffer.AtEnd());
  EXPECT_EQ(aReader.mLoadedQamFile, "anims/other.qam");
  EXPECT_EQ(aReader.GetMainFrameCount(), 3);
}

TEST_F(TavrinAnimStateTest, DamagedBlocksAreRefusedWithTheReadPositionAtTheirEnd) {
  const std::string aFile = PutQam(FileOf(20));
  auto anAnim = Load(FileOf(20));
  ASSERT_TRUE(anAnim->Play(0));
  for (int i = 0; i < 5; ++i) anAnim->Update();
  Fayn::Buffer aSaved;
  ASSERT_TRUE(anAnim->SaveState(aSaved));
  const size_t aCount = MainRecord(aFile) + 12;
  const int32_t aLength = LongAt(aSaved, 0);

  struct Case {
    const char* mWhat;
    std::function<void(std::vector<uint8_t>&)> mDamage;
    bool mToDataEnd;  // the block's own end cannot be trusted
  };
  const auto SetLong = [](std::vector<uint8_t>& theData, size_t theAt, int32_t theValue) {
    std::memcpy(theData.data() + theAt, &theValue, 4);
  };
  const auto SetShort = [](std::vector<uint8_t>& theData, size_t theAt, int16_t theValue) {
    std::memcpy(theData.data() + theAt, &theValue, 2);
  };
  const Case aCases[] = {
      {"length past the buffer", [&](auto& d) { SetLong(d, 0, aLength + 100); }, true},
      {"negative length", [&](auto& d) { SetLong(d, 0, -4); }, true},
      {"unknown version", [&](auto& d) { SetShort(d, 4, 9); }, false},
      {"file name past the block", [&](auto& d) { SetShort(d, 7, 30000); }, false},
      {"negative effect count", [&](auto& d) { SetShort(d, aCount, -1); }, false},
      {"huge effect count", [&](auto& d) { SetShort(d, aCount, 32000); }, false},
      {"one effect too many", [&](auto& d) { SetShort(d, aCount, 2); }, false},
      {"effect block past the block", [&](auto& d) { SetLong(d, aCount + 2, 1 << 20); }, false},
      {"a byte too many",
       [&](auto& d) {
         d.push_back(0);
         SetLong(d, 0, aLength + 1);
       },
       false},
      {"the generator cut short",
       [&](auto& d) {
         d.pop_back();
         SetLong(d, 0, aLength - 1);
       },
       false},
  };
  for (const Case& aCase : aCases) {
    SCOPED_TRACE(aCase.mWhat);
    std::vector<uint8_t> aData = aSaved.mData;
    aData.resize(size_t(aSaved.GetDataLen()));
    aCase.mDamage(aData);
    // Followed by a sound block, which stays readable unless the length was damaged.
    Fayn::Buffer aBuffer;
    aBuffer.SetData(aData);
    aBuffer.mWriteBitPos = aBuffer.GetDataLenBits();
    Fayn::TavrinAnim anUnloaded(4, nullptr);
    anUnloaded.SaveState(aBuffer);
    const int32_t aBlockEnd = aCase.mToDataEnd ? aBuffer.GetDataLen() : int32_t(aData.size());

    for (const bool isLoaded : {false, true}) {
      auto aReader = isLoaded ? Load(FileOf(20)) : std::make_unique<Fayn::TavrinAnim>(5, nullptr);
      aBuffer.SeekFront();
      EXPECT_FALSE(aReader->LoadState(aBuffer));
      EXPECT_EQ(aBuffer.mReadBitPos, aBlockEnd * 8);
      EXPECT_FALSE(aReader->HasParticles(aReader->mMainSpriteInst));
      if (!aCase.mToDataEnd) {
        EXPECT_TRUE(Fayn::TavrinAnim(6, nullptr).LoadState(aBuffer));
      }
    }
  }
}

}  // namespace
