// A level's record inside a saved game: its bytes in file order (walls twice, curves last), round trips (the
// final-boss level's with its torches and two curves), the boss and final-scene re-entry rules, and the
// hostile files that must be refused.
#include "Support/PlayfieldFixture.h"
#include "Support/TestBoss.h"

#include "Corvane/Bosses/Boss.h"
#include "OmbLib/DataReaderException.h"
#include "OmbLib/DataSync.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// Little-endian numbers as the stream writes them.
struct ByteBuilder {
  Bytes mBytes;
  ByteBuilder& Long(int32_t v) {
    for (int i = 0; i < 4; ++i) mBytes.push_back(uint8_t(uint32_t(v) >> (8 * i)));
    return *this;
  }
  ByteBuilder& Float(float v) { return Long(std::bit_cast<int32_t>(v)); }
  ByteBuilder& Bool(bool v) {
    mBytes.push_back(v ? 1 : 0);
    return *this;
  }
  ByteBuilder& Append(const Bytes& theBytes) {
    mBytes.insert(mBytes.end(), theBytes.begin(), theBytes.end());
    return *this;
  }
};

class LevelSaveStateTest : public PlayfieldTest {
 protected:
  // What theSave writes through a stream of its own.
  static Bytes Write(const std::function<void(Fayn::DataSync&)>& theSave) {
    Fayn::DataSync aSync;
    Fayn::DataWriter* aWriter = aSync.StartWriteMemory();
    theSave(aSync);
    return Bytes(aWriter->mMemoryHandle, aWriter->mMemoryHandle + aWriter->mMemoryLength);
  }
  static Bytes Save(Fayn::Level& theLevel) {
    return Write([&](Fayn::DataSync& s) { theLevel.SyncState(s); });
  }
  // Reads the bytes into the level; true when every byte was read.
  static bool Load(Fayn::Level& theLevel, const Bytes& theBytes) {
    Fayn::DataSync aSync;
    aSync.StartReadMemory(theBytes.data(), static_cast<uint32_t>(theBytes.size()), false);
    theLevel.SyncState(aSync);
    return !aSync.GetReader()->CanReadBytes(1);
  }

  // A fresh copy of the level theId, without walls or torches, with theSaved read into it: every byte is
  // read, and the copy saves the same bytes again.
  Fayn::Level& LoadedCopy(const std::string& theId, const Bytes& theSaved) {
    Fayn::Level& aCopy = StartFixtureLevel(theId);
    aCopy.mWalls.clear();
    aCopy.mTorches.clear();
    EXPECT_TRUE(Load(aCopy, theSaved));
    EXPECT_EQ(Save(aCopy), theSaved);
    return aCopy;
  }

  // The level as a saved game holds it, with the pointer table that ends the game: a seed of the
  // level-state fuzz target.
  static void WriteSeed(const std::string& theName, Fayn::Level& theLevel) {
#ifdef PELLACORD_LEVEL_STATE_SEED_DIR
    const Bytes aGame = Write([&](Fayn::DataSync& s) {
      theLevel.SyncState(s);
      s.SyncPointers();
    });
    TestSupport::WriteFile(std::filesystem::path(PELLACORD_LEVEL_STATE_SEED_DIR) / theName, aGame);
#else
    (void)theName, (void)theLevel;
#endif
  }

  // The record of a level without a boss from item 2 up to the bar target, with these values.
  struct Middle {
    bool mHasBoss = false;
    bool mSecondary = false;
    bool mSkipBoss = false;
    int32_t mFinalBossState = -1;
    int32_t mTorches = 0;
    int32_t mCurGunPoint = 0;
  };
  static Bytes MiddleBytes(const Middle& m, const Bytes& theBossState = {}) {
    ByteBuilder b;
    b.Bool(m.mHasBoss).Bool(m.mSecondary).Long(7).Bool(true);
    if (m.mHasBoss) {
      b.Bool(m.mSkipBoss);
      if (!m.mSkipBoss) b.Append(theBossState);
    }
    b.Float(0.5f).Long(m.mFinalBossState).Long(40).Float(12.0f).Long(m.mTorches);
    for (int i = 0; i < m.mTorches; ++i)
      b.Append(Write([](Fayn::DataSync& s) { Fayn::Torch().SyncState(s); }));
    b.Bool(true).Bool(false).Float(0.25f);
    b.Long(55).Long(m.mCurGunPoint).Long(9).Bool(true).Float(30.0f).Float(1.5f).Long(4).Float(2.5f);
    b.Float(240).Float(0.5f).Float(515).Float(-1).Float(509).Float(1).Long(100).Long(295);
    return b.mBytes;
  }

  static Bytes WallBytes(std::vector<Fayn::Wall> theWalls) {
    return Write([&](Fayn::DataSync& s) {
      Fayn::DataSync_SyncSTLVectorImplSimple(s, theWalls, Fayn::DataSyncFunc_SyncClass<Fayn::Wall>(), true);
    });
  }
  static Bytes CurveBytes(Fayn::Level& theLevel) {
    return Write([&](Fayn::DataSync& s) {
      for (int i = 0; i < theLevel.mNumCurves; ++i) theLevel.mCurveMgr[i]->SyncState(s);
    });
  }

  // The values MiddleBytes writes, set on the level.
  static void SetMiddle(Fayn::Level& l) {
    l.mGunPosDelay = 7;
    l.mShowBoss = true;
    l.mCloakedBossScale = 0.5f;
    l.mFinalBossTimer = 40;
    l.mBlackoutAlpha = 12;
    l.mFinalBossIntro = true;
    l.mFinalBossIntroDone = false;
    l.mTauntFade = 0.25f;
    l.mFarthestBallPct = 55;
    l.mSpeedUpTimer = 9;
    l.mVimuAchieved = true;
    l.mBarFlashAlpha = 30;
    l.mGoldBallScale = 1.5f;
    l.mBarState = 4;
    l.mGoldBallOffset = 2.5f;
    l.mSlider1X = 240, l.mSlider1VX = 0.5f, l.mSlider2X = 515, l.mSlider2VX = -1, l.mSlider3X = 509,
    l.mSlider3VX = 1;
    l.mBarValue = 100;
    l.mBarTarget = 295;
  }
};

TEST_F(LevelSaveStateTest, TheRecordIsWrittenInFileOrderWithTheWallsTwice) {
  Fayn::Level& aLevel = StartFixtureLevel("plain");
  ASSERT_EQ(aLevel.mWalls.size(), 2u);
  aLevel.mWalls[1].mStrength = 2;
  SetMiddle(aLevel);
  const Bytes aWalls = WallBytes(aLevel.mWalls);
  const Bytes anExpected =
      ByteBuilder().Append(aWalls).Append(MiddleBytes({})).Append(aWalls).Append(CurveBytes(aLevel)).mBytes;
  const Bytes aSaved = Save(aLevel);
  EXPECT_EQ(aSaved, anExpected);
  WriteSeed("plain", aLevel);

  // Read into a fresh copy: every field comes back, and the stream is read to its end.
  Fayn::Level& aCopy = LoadedCopy("plain", aSaved);
  ASSERT_EQ(aCopy.mWalls.size(), 2u);
  EXPECT_EQ(aCopy.mWalls[1].mStrength, 2);
  EXPECT_EQ(aCopy.mBarValue, 100);
  EXPECT_EQ(aCopy.mSlider2VX, -1);
}

TEST_F(LevelSaveStateTest, TheActiveBossIsSavedUnlessTheBoardBypassesTheFinalSequence) {
  Fayn::Level& aLevel = StartFixtureLevel("boss1");
  SetMiddle(aLevel);
  Bytes aBoss = Write([&](Fayn::DataSync& s) { aLevel.mBoss->SyncState(s); });
  const Bytes aWalls = WallBytes({});
  WriteSeed("boss", aLevel);
  EXPECT_EQ(Save(aLevel), ByteBuilder()
                              .Append(aWalls)
                              .Append(MiddleBytes({.mHasBoss = true}, aBoss))
                              .Append(aWalls)
                              .Append(CurveBytes(aLevel))
                              .mBytes);
  mBoard->mBypassFinalSequence = true;
  WriteSeed("boss-bypassed", aLevel);
  EXPECT_EQ(Save(aLevel), ByteBuilder()
                              .Append(aWalls)
                              .Append(MiddleBytes({.mHasBoss = true, .mSkipBoss = true}))
                              .Append(aWalls)
                              .Append(CurveBytes(aLevel))
                              .mBytes);

  // A game saved while the second boss fought comes back with it active.
  mBoard->mBypassFinalSequence = false;
  auto* aSecond = new Support::TestBoss(&aLevel);
  aLevel.mSecondaryBoss = aSecond;
  aLevel.mBoss = aSecond;
  const Bytes aSaved = Save(aLevel);
  WriteSeed("second-boss", aLevel);
  aLevel.mBoss = aLevel.mPrimaryBoss;
  ASSERT_TRUE(Load(aLevel, aSaved));
  EXPECT_EQ(aLevel.mBoss, aSecond);
}

TEST_F(LevelSaveStateTest, TheFinalBossLevelComesBackWithItsTorchesAndBothCurves) {
  Fayn::Level& aLevel = StartFixtureLevel("temple1");
  ASSERT_EQ(aLevel.mTorches.size(), 4u);
  ASSERT_EQ(aLevel.mNumCurves, 2);
  aLevel.mTorches[2].mLightAlpha = 90;
  const Bytes aSaved = Save(aLevel);

  Fayn::Level& aCopy = LoadedCopy("temple1", aSaved);
  ASSERT_EQ(aCopy.mTorches.size(), 4u);
  EXPECT_EQ(aCopy.mTorches[2].mLightAlpha, 90);
  WriteSeed("final-level", aCopy);
}

TEST_F(LevelSaveStateTest, TheFinalSceneResumesWhereASaveCanResumeIt) {
  struct Case {
    int32_t mSaved;
    int32_t mLoaded;
    bool mIntroDone;  // as saved, whatever the re-entry set
  };
  // 6: the fight (the saved intro flags win); 7 and 8 as saved; 9 to 12 at the scene's end.
  const Case kCases[] = {{6, 6, false},  {7, 7, false},   {8, 8, false},
                         {9, 13, false}, {10, 13, false}, {12, 13, false}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.mSaved);
    Fayn::Level& aLevel = StartFixtureLevel("plain");
    aLevel.mWalls.clear();
    mBoard->mPlayHeld = true;
    const Bytes aBytes = ByteBuilder()
                             .Append(WallBytes({}))
                             .Append(MiddleBytes({.mFinalBossState = c.mSaved}))
                             .Append(WallBytes({}))
                             .Append(CurveBytes(aLevel))
                             .mBytes;
    ASSERT_TRUE(Load(aLevel, aBytes));
    WriteSeed("final-scene-" + std::to_string(c.mSaved), aLevel);
    EXPECT_EQ(aLevel.mFinalBossState, c.mLoaded);
    EXPECT_EQ(aLevel.mFinalBossIntroDone, c.mIntroDone);
    EXPECT_TRUE(aLevel.mFinalBossIntro);
    const bool isEnd = c.mLoaded == 13;
    EXPECT_EQ(mBoard->mPlayHeld, c.mSaved != 6 && !isEnd);
    if (c.mSaved == 3) continue;  // the opening's own start set the rest
    EXPECT_EQ(aLevel.mFinalBossTimer, isEnd ? 0 : 40);
    EXPECT_EQ(aLevel.mCloakedBossScale, isEnd ? 0.0f : c.mSaved == 6 ? 1.0f : 0.5f);
  }
}

TEST_F(LevelSaveStateTest, HostileRecordsAreRefused) {
  struct Case {
    const char* mName;
    const char* mLevel;
    std::function<Bytes(Fayn::Level&)> mBytes;
  };
  const auto Record = [](Fayn::Level& theLevel, const Middle& m, int32_t theWalls = 0) {
    return ByteBuilder()
        .Long(theWalls)
        .Append(MiddleBytes(m))
        .Append(WallBytes({}))
        .Append(CurveBytes(theLevel))
        .mBytes;
  };
  const Case kCases[] = {
      {"a boss the level lacks", "plain", [&](Fayn::Level& l) { return Record(l, {.mHasBoss = true}); }},
      {"a second boss the level lacks", "boss1",
       [&](Fayn::Level& l) { return Record(l, {.mHasBoss = true, .mSecondary = true, .mSkipBoss = true}); }},
      {"a negative wall count", "plain", [&](Fayn::Level& l) { return Record(l, {}, -1); }},
      {"too many walls", "plain", [&](Fayn::Level& l) { return Record(l, {}, 100001); }},
      {"a negative torch count", "plain", [&](Fayn::Level& l) { return Record(l, {.mTorches = -1}); }},
      {"too many torches", "plain", [&](Fayn::Level& l) { return Record(l, {.mTorches = 100001}); }},
      {"a gun point past the level's", "plain",
       [&](Fayn::Level& l) { return Record(l, {.mCurGunPoint = 2}); }},
      {"a negative gun point", "plain", [&](Fayn::Level& l) { return Record(l, {.mCurGunPoint = -1}); }},
      {"a cut record", "plain",
       [&](Fayn::Level& l) {
         Bytes b = Record(l, {});
         b.erase(b.end() - std::min<std::ptrdiff_t>(3, std::ptrdiff_t(b.size())), b.end());
         return b;
       }},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.mName);
    Fayn::Level& aLevel = StartFixtureLevel(c.mLevel);
    EXPECT_THROW(Load(aLevel, c.mBytes(aLevel)), Fayn::DataReaderException);
  }
  // The last pad of the level is still accepted.
  Fayn::Level& aLevel = StartFixtureLevel("plain");
  EXPECT_TRUE(Load(aLevel, Record(aLevel, {.mCurGunPoint = 1})));
  EXPECT_EQ(aLevel.mCurGunPoint, 1);
}

}  // namespace
