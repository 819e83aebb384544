// The adventure's saved game: byte-identical round trips in the game states a save meets, the sequences a
// loaded game resumes or rebuilds, the final-sequence bypass, hostile files (short, of another version,
// naming a missing level, values out of range) that leave a fresh level 1, and the file written or not.
#include "Support/PlayfieldFixture.h"

#include "Corvane/App/AdvModeVars.h"
#include "Corvane/App/ProfileMgr.h"
#include "Corvane/App/SaveGameVersion.h"
#include "Corvane/App/UserProfile.h"
#include "Corvane/Board/BallExplosion.h"
#include "Corvane/Board/EndLevelExplosion.h"
#include "Corvane/Board/RollerScore.h"
#include "Corvane/Chains/Ball.h"
#include "Corvane/Chains/CurveMgr.h"
#include "Corvane/Bosses/DarkFrogSequence.h"
#include "Corvane/Bosses/FakeCredits.h"
#include "Corvane/Effects/CannonPowerEffect.h"
#include "Corvane/Effects/DeathSkull.h"
#include "Corvane/Effects/PowerEffect.h"
#include "Corvane/Effects/ReversePowerEffect.h"
#include "Corvane/Effects/Torch.h"
#include "Corvane/Map/LevelTransition.h"
#include "Corvane/Map/VimuTip.h"
#include "OmbLib/DataReader.h"
#include "OmbLib/DataSync.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>
#include <numeric>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

using Bytes = std::vector<uint8_t>;

void PutLong(Bytes& theBytes, size_t theOffset, int32_t theValue) {
  for (int i = 0; i < 4; ++i) theBytes[theOffset + size_t(i)] = uint8_t(uint32_t(theValue) >> (8 * i));
}

// Where the 32-bit value stands in the bytes; npos when it is not there exactly once.
size_t FindLong(const Bytes& theBytes, int32_t theValue) {
  uint8_t aPattern[4];
  for (int i = 0; i < 4; ++i) aPattern[i] = uint8_t(uint32_t(theValue) >> (8 * i));
  size_t aFound = std::string::npos;
  for (size_t i = 0; i + 4 <= theBytes.size(); ++i) {
    if (std::memcmp(&theBytes[i], aPattern, 4) != 0) continue;
    if (aFound != std::string::npos) return std::string::npos;
    aFound = i;
  }
  return aFound;
}

class BoardSaveGameTest : public PlayfieldTest {
 protected:
  void SetUp() override {
    PlayfieldTest::SetUp();
    UseOwnUserFolder("save-game-user");
    mGame->mWidth = 800;
    mGame->mHeight = 600;
    LoadSaveGameLevels();
    mGame->mProfileMgr = new Fayn::ProfileMgr();
    mGame->mProfile = mGame->mProfileMgr->AddProfile(L"Tester");
    NewAdventureBoard();
  }
  void TearDown() override {
    RemoveBoard();
    PlayfieldTest::TearDown();
  }

  Fayn::Board& NewAdventureBoard(int theChallengeLevel = -1) {
    NewInitedBoard(theChallengeLevel);
    mBoard->mAdventureMode = theChallengeLevel == -1;
    return *mBoard;
  }
  // The level of the id as the list's position, as a game reaches it.
  Fayn::Level& StartAt(const std::string& theId) {
    if (!mBoard->StartLevel(mGame->mLevelMgr->GetLevelIndex(theId) + 1, false, false, false))
      throw std::runtime_error("no level " + theId);
    return *mBoard->mLevel;
  }
  std::string LevelId() const { return mBoard->mLevel != nullptr ? mBoard->mLevel->mId : std::string(); }
  Fayn::AdvModeVars& Vars() { return *mGame->mProfile->GetAdvModeVars(); }

  // A game under way on jungle1 with a shot in flight, a treasure shown, power effects, explosions and a
  // laser blast, after some updates of its chains.
  void DressPlaying() {
    StartAt("jungle1");
    UpdateBoard(40);
    Fayn::Board& b = *mBoard;
    auto* aShot = new Fayn::Bullet();
    aShot->SetColorType(2);
    aShot->SetPos(300, 200);
    aShot->mVelX = 1.5f;
    aShot->mVelY = -2.0f;
    b.mBullets.push_back(aShot);
    b.mTreasurePointIdx = 1;
    b.mTreasurePoint = &b.mLevel->mTreasurePoints[1];
    b.mTreasureFrame = 12;
    b.mTreasureTime = 3.5f;
    auto* anEffect = new Fayn::PowerEffect(100, 120);
    anEffect->AddDefaultEffectType(1, 3, 0.5f);
    b.mPowerEffects.push_back(anEffect);
    auto* aCannon = new Fayn::CannonPowerEffect(nullptr);
    aCannon->AddDefaultEffectType(4, 1, 0);
    b.mPowerEffects.push_back(aCannon);
    b.mBallExplosions.push_back(new Fayn::BallExplosion());
    b.mLaserBlasts.push_back(new Fayn::PIEffect());
    b.mScore = 1234;
    b.mNumLives = 4;
    b.mStatsLevelName = L"Zo\u00eb";
    b.mHoverLilyPad = 1;
    b.mHallucinateTimer = 50;
  }

  // What a fresh board loads from theBytes, as LoadGame says.
  bool LoadFresh(const Bytes& theBytes) { return LoadBytesIntoFreshBoard(theBytes); }

  // The save as a seed of the save-game fuzz target.
  static void WriteSeed(const std::string& theName, const Bytes& theBytes) {
#ifdef PELLACORD_SAVE_GAME_SEED_DIR
    std::string aName = theName;
    std::replace(aName.begin(), aName.end(), ' ', '-');
    TestSupport::WriteFile(std::filesystem::path(PELLACORD_SAVE_GAME_SEED_DIR) / aName, theBytes);
#else
    (void)theName, (void)theBytes;
#endif
  }

  // A fresh board loaded theBytes and came out on a fresh copy of level 1.
  void ExpectFreshLevelOne() {
    EXPECT_EQ(LevelId(), "jungle1");
    EXPECT_EQ(mBoard->mLevelNum, 1);
    EXPECT_FALSE(mBoard->mLoading);
    EXPECT_EQ(mBoard->mGameState, 1);
    EXPECT_EQ(mBoard->mScore, 0);
    EXPECT_EQ(mBoard->mNumLives, 3);
    EXPECT_TRUE(mBoard->mBullets.empty());
    EXPECT_TRUE(mBoard->mPowerEffects.empty());
    EXPECT_EQ(mBoard->mTreasurePoint, nullptr);
    ASSERT_NE(mBoard->mLevel, nullptr);
    // The definition's one wall: the copy is new, not the half-loaded one started again.
    EXPECT_EQ(mBoard->mLevel->mWalls.size(), 1u);
  }
};

TEST_F(BoardSaveGameTest, GamesRoundTripByteForByteInEveryStateASaveMeets) {
  struct Case {
    const char* mName;
    std::function<void()> mSetUp;
    int mState;
  };
  const Case kCases[] = {
      {"playing", [this] { DressPlaying(); }, 1},
      // The score display in the middle of a roll: it loads at rest, so it is written at rest.
      {"score rolling",
       [this] {
         DressPlaying();
         mBoard->mScore += 5000;
         mBoard->mRollerScore->SetTargetScore(mBoard->mScore);
         for (int i = 0; i < 30; ++i) mBoard->mRollerScore->Update();
         ASSERT_FALSE(mBoard->mRollerScore->mSettled);
       },
       1},
      {"losing",
       [this] {
         DressPlaying();
         mBoard->mGameState = 2;
         mBoard->mDeathSkull = new Fayn::DeathSkull();
         mBoard->mDeathSkull->Init(3.5f, 60, 100, 320, 240);
         for (int i = 0; i < 30; ++i) mBoard->mDeathSkull->Update();
       },
       2},
      {"boss-death",
       [this] {
         StartAt("jungleboss");
         UpdateBoard(20);
         mBoard->mGameState = 4;
         mBoard->mBossDeathFade = 0.5f;
         mBoard->mBossFrogJumping = true;
         mBoard->mBossFrogJumpCount = 7;
       },
       4},
      {"beat-level-bonus",
       [this] {
         DressPlaying();
         mBoard->mGameState = 12;
         for (int aDelay : {1, 6, 11}) {
           auto* anExplosion = new Fayn::EndLevelExplosion();
           anExplosion->mDelay = aDelay;
           anExplosion->mX = 100 + aDelay;
           anExplosion->mY = 200;
           mBoard->mEndLevelExplosions.push_back(anExplosion);
         }
       },
       12},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.mName);
    NewAdventureBoard();
    c.mSetUp();
    const Bytes aSaved = SaveBoardToBytes();
    ASSERT_GT(aSaved.size(), 100u);
    WriteSeed(c.mName, aSaved);
    ASSERT_TRUE(LoadFresh(aSaved));
    EXPECT_EQ(mBoard->mGameState, c.mState);
    EXPECT_FALSE(mBoard->mLoading);
    EXPECT_EQ(SaveBoardToBytes(), aSaved);
  }
  // The loaded game of the last case: its shot, treasure, effects and texts are back.
  EXPECT_EQ(mBoard->mBullets.size(), 1u);
  EXPECT_EQ(mBoard->mBullets.front()->mGun, mBoard->mGun);
  ASSERT_NE(mBoard->mTreasurePoint, nullptr);
  EXPECT_EQ(mBoard->mTreasurePoint, &mBoard->mLevel->mTreasurePoints[1]);
  ASSERT_EQ(mBoard->mPowerEffects.size(), 2u);
  EXPECT_NE(dynamic_cast<Fayn::CannonPowerEffect*>(mBoard->mPowerEffects.back()), nullptr);
  EXPECT_EQ(mBoard->mEndLevelExplosions.size(), 3u);
  EXPECT_EQ(mBoard->mStatsLevelName, L"Zo\u00eb");
  // A dazed frog stays dazed, its text without fading.
  EXPECT_EQ(mBoard->mHallucinateTimer, 50);
  // Points to the next life follow the score: 1234 of 1000 a life.
  EXPECT_EQ(mBoard->mPointsToNextLife, 766);
}

TEST_F(BoardSaveGameTest, ALevelTransitionToTheStatisticsResumesOnTheNextLevel) {
  StartAt("jungle1");
  UpdateBoard(10);
  mBoard->mGameState = 3;
  mBoard->mLevelTransition = new Fayn::LevelTransition(-1, false);
  const Bytes aSaved = SaveBoardToBytes();
  WriteSeed("transition", aSaved);
  // The adventure record already names the next level.
  EXPECT_EQ(Vars().mLevel, 2);
  EXPECT_EQ(Vars().mZone, 1);
  ASSERT_TRUE(LoadFresh(aSaved));
  EXPECT_EQ(LevelId(), "jungle2");
  EXPECT_EQ(mBoard->mLevelNum, 2);
  EXPECT_FALSE(mBoard->mContinueOnLoad);
  EXPECT_EQ(mBoard->mContinueOnLoadLevel, -1);
}

TEST_F(BoardSaveGameTest, FinalBossDeathPastTheVortexSavesABypassThatStartsLevelOne) {
  StartAt("final");
  const int aLevelNum = mBoard->mLevelNum;
  mBoard->mGameState = 4;
  EXPECT_FALSE(mBoard->ShouldBypassFinalSequenceOnLoad());
  mBoard->mVortexOpening = true;
  EXPECT_TRUE(mBoard->ShouldBypassFinalSequenceOnLoad());
  const Bytes aSaved = SaveBoardToBytes();
  WriteSeed("bypass", aSaved);

  Fayn::DataReader aReader;
  aReader.OpenMemory(aSaved.data(), uint32_t(aSaved.size()), false);
  EXPECT_EQ(int32_t(aReader.ReadLong()), Fayn::gSaveGameVersion);
  EXPECT_EQ(int32_t(aReader.ReadLong()), aLevelNum);  // the number before the body cleared it
  std::string aPending;
  aReader.ReadString(aPending);
  EXPECT_TRUE(aReader.ReadBool());   // bypass
  EXPECT_FALSE(aReader.ReadBool());  // not at the game-over postcard
  std::string anId;
  aReader.ReadString(anId);
  EXPECT_EQ(anId, "jungle1");
  EXPECT_EQ(mBoard->mLevelNum, 0);

  ASSERT_TRUE(LoadFresh(aSaved));
  EXPECT_EQ(LevelId(), "jungle1");
  EXPECT_EQ(mBoard->mLevelNum, 1);
  EXPECT_FALSE(mBoard->mLoading);
}

TEST_F(BoardSaveGameTest, SequencesAlreadyPassedResumeAsPlayAndOthersAreRebuilt) {
  struct Case {
    const char* mLevel;
    int mSaved;
    int mResumed;
  };
  const Case kCases[] = {
      {"jungleboss", 11, 1},  // the boss intro is not played again
      {"seq2", 6, 1},        {"seq3", 8, 1},    {"seq4", 9, 1},    {"seq5", 10, 1},
      {"jungle2", 6, 6},     {"jungle2", 8, 8}, {"jungle2", 9, 9}, {"jungle2", 10, 10},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(c.mLevel) + " state " + std::to_string(c.mSaved));
    NewAdventureBoard();
    StartAt(c.mLevel);
    mBoard->mGameState = c.mSaved;
    if (c.mSaved == 8) {
      // The credits well under way: they keep nothing in the save.
      mBoard->mFakeCredits = new Fayn::FakeCredits();
      mBoard->mFakeCredits->Init(mBoard->mGun);
      mBoard->mFakeCredits->mStage = 7;
      mBoard->mFakeCredits->mUpdateCnt = 900;
    }
    const Bytes aSaved = SaveBoardToBytes();
    ASSERT_TRUE(LoadFresh(aSaved));
    EXPECT_EQ(mBoard->mGameState, c.mResumed);
    EXPECT_EQ(mBoard->mFakeCredits != nullptr, c.mResumed == 8);
    if (c.mResumed == 8 && mBoard->mFakeCredits != nullptr) {
      // Started again from the frog's leap.
      EXPECT_EQ(mBoard->mFakeCredits->mStage, 0);
      EXPECT_EQ(mBoard->mFakeCredits->mUpdateCnt, 0);
    }
    EXPECT_EQ(mBoard->mDarkFrogSequence != nullptr, c.mResumed == 10);
    EXPECT_EQ(mBoard->mStoneBurstComp != nullptr, c.mResumed == 9);
    EXPECT_EQ(mBoard->mVortexOpening, c.mResumed == 6);
    if (c.mResumed == 1) {
      EXPECT_TRUE(mBoard->mLevel->mShowBoss);
    }
  }
}

TEST_F(BoardSaveGameTest, PlayHeldByAKindTwoTipIsSavedReleased) {
  StartAt("jungle1");
  mBoard->mPlayHeld = true;
  mBoard->mTips.push_back(new Fayn::VimuTip(L"tip", 10, 10, Fayn::TRect<int>(0, 0, 10, 10), 2));
  ASSERT_TRUE(LoadFresh(SaveBoardToBytes()));
  EXPECT_FALSE(mBoard->mPlayHeld);

  NewAdventureBoard();
  StartAt("jungle1");
  mBoard->mPlayHeld = true;
  mBoard->mTips.push_back(new Fayn::VimuTip(L"tip", 10, 10, Fayn::TRect<int>(0, 0, 10, 10), 1));
  ASSERT_TRUE(LoadFresh(SaveBoardToBytes()));
  EXPECT_TRUE(mBoard->mPlayHeld);
}

TEST_F(BoardSaveGameTest, ShortForeignOrMismatchedSavesStartAFreshLevelOne) {
  // The half-loaded level is level 1 itself, with a wall more than its definition: the fresh start must
  // not start that copy again.
  StartAt("jungle1");
  UpdateBoard(20);
  mBoard->mScore = 500;
  mBoard->mLevel->mWalls.emplace_back();
  const Bytes aSaved = SaveBoardToBytes();
  std::vector<std::pair<std::string, Bytes>> aCases;
  // Cut short anywhere: the header, the level's record, the board's values, the pointer table.
  for (size_t aLength = 0; aLength < aSaved.size(); aLength += 1 + aLength / 8)
    aCases.emplace_back("cut at " + std::to_string(aLength),
                        Bytes(aSaved.begin(), aSaved.begin() + long(aLength)));
  aCases.emplace_back("cut by one", Bytes(aSaved.begin(), aSaved.end() - 1));
  Bytes aVersion = aSaved;
  PutLong(aVersion, 0, Fayn::gSaveGameVersion - 1);
  aCases.emplace_back("other version", aVersion);
  // A level the game no longer has.
  Bytes anUnknown = aSaved;
  const std::string kLevel = "jungle1";
  auto aFound = std::search(anUnknown.begin() + 8, anUnknown.end(), kLevel.begin(), kLevel.end());
  ASSERT_NE(aFound, anUnknown.end());
  *(aFound + 6) = '9';
  aCases.emplace_back("unknown level", anUnknown);

  for (const auto& [aName, aBytes] : aCases) {
    SCOPED_TRACE(aName);
    EXPECT_FALSE(LoadFresh(aBytes));
    ExpectFreshLevelOne();
  }
}

// Values later used as indexes, counts or step sizes are checked once read. Each row marks one value with a
// number found once in the save, replaces it, and loads: refused rows leave a fresh level 1.
constexpr int32_t kMark = 0x5A3C1E07;

// A losing board whose skull marks where its new frog lands; theReturning: on its way back, text not
// chosen yet.
std::function<void(Fayn::Board&)> SkullMarked(bool theReturning) {
  return [theReturning](Fayn::Board& b) {
    b.mGameState = 2;
    b.mDeathSkull = new Fayn::DeathSkull();
    b.mDeathSkull->Init(3.5f, 60, 100, 320, 240);
    b.mDeathSkull->mFrogX = kMark;
    b.mDeathSkull->mReturning = theReturning;
  };
}

TEST_F(BoardSaveGameTest, OutOfRangeValuesMakeASaveCorrupt) {
  struct Case {
    const char* mName;
    std::function<void(Fayn::Board&)> mMark;
    int32_t mValue;
    bool mLoads;
    int mShift = 0;  // the value stands this many bytes from the mark
  };
  const Case kCases[] = {
      {"game state 13", [](Fayn::Board& b) { b.mGameState = kMark; }, 13, false},
      {"game state -1", [](Fayn::Board& b) { b.mGameState = kMark; }, -1, false},
      {"game state 12", [](Fayn::Board& b) { b.mGameState = kMark; }, 12, true},
      {"hover pad 2 of 2", [](Fayn::Board& b) { b.mHoverLilyPad = kMark; }, 2, false},
      {"hover pad -2", [](Fayn::Board& b) { b.mHoverLilyPad = kMark; }, -2, false},
      {"hover pad none", [](Fayn::Board& b) { b.mHoverLilyPad = kMark; }, -1, true},
      {"hover pad 1", [](Fayn::Board& b) { b.mHoverLilyPad = kMark; }, 1, true},
      {"intro hop pad 5", [](Fayn::Board& b) { b.mIntroHopIdx = kMark; }, 5, false},
      {"intro hop pad -1", [](Fayn::Board& b) { b.mIntroHopIdx = kMark; }, -1, false},
      {"statistics level 61", [](Fayn::Board& b) { b.mStatsLevelIdx = kMark; }, 61, false},
      {"statistics level -1", [](Fayn::Board& b) { b.mStatsLevelIdx = kMark; }, -1, false},
      {"statistics level 60", [](Fayn::Board& b) { b.mStatsLevelIdx = kMark; }, 60, true},
      {"shake x -1", [](Fayn::Board& b) { b.mShakeAmountX = kMark; }, -1, false},
      {"shake y -1", [](Fayn::Board& b) { b.mShakeAmountY = kMark; }, -1, false},
      {"continue level 0",
       [](Fayn::Board& b) {
         b.mLevelTransition = new Fayn::LevelTransition(kMark, false);
         b.mLevelTransition->mRevealsStats = false;
       },
       0, false},
      {"continue level 99",
       [](Fayn::Board& b) {
         b.mLevelTransition = new Fayn::LevelTransition(kMark, false);
         b.mLevelTransition->mRevealsStats = false;
       },
       99, false},
      {"continue level next",
       [](Fayn::Board& b) {
         b.mLevelTransition = new Fayn::LevelTransition(kMark, false);
         b.mLevelTransition->mRevealsStats = false;
       },
       -1, true},
      // The kind stands two numbers before the effect's colour.
      {"power effect kind 6",
       [](Fayn::Board& b) {
         auto* anEffect = new Fayn::PowerEffect(1, 2);
         anEffect->AddDefaultEffectType(1, kMark, 0);
         b.mPowerEffects.push_back(anEffect);
       },
       6, false, -8},
      {"power effect kind -2",
       [](Fayn::Board& b) {
         auto* anEffect = new Fayn::PowerEffect(1, 2);
         anEffect->AddDefaultEffectType(1, kMark, 0);
         b.mPowerEffects.push_back(anEffect);
       },
       -2, false, -8},
      // The effect's own record names its kind once more, just before the colour; the two must agree, or
      // the save written from the loaded game would not load.
      {"power effect record kind 3",
       [](Fayn::Board& b) {
         auto* anEffect = new Fayn::PowerEffect(1, 2);
         anEffect->AddDefaultEffectType(1, kMark, 0);
         b.mPowerEffects.push_back(anEffect);
       },
       3, false, -4},
      // The skull's step count and step stand 17 and 21 bytes after where the new frog lands (two longs, a
      // flag and two floats between): a count below 1 or a step outside it could never end the sequence.
      {"skull steps 0", SkullMarked(false), 0, false, 17},
      {"skull steps 50", SkullMarked(false), 50, true, 17},
      {"skull step -1", SkullMarked(false), -1, false, 21},
      {"skull returned past its steps without text", SkullMarked(true), 51, false, 21},
      {"skull returned to its last step", SkullMarked(true), 50, true, 21},
      {"skull chomping past its steps", SkullMarked(false), 60, true, 21},
      // A shot count the remaining bytes cannot hold: the count's 16 bits stand before the treasure
      // index byte and the frame.
      {"shot count 65535", [](Fayn::Board& b) { b.mTreasureFrame = kMark; }, int32_t(0xFFFF00FF), false, -4},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.mName);
    NewAdventureBoard();
    StartAt("jungle1");
    UpdateBoard(5);
    mBoard->mLevel->mWalls.emplace_back();
    c.mMark(*mBoard);
    Bytes aSaved = SaveBoardToBytes();
    const size_t aMark = FindLong(aSaved, kMark);
    ASSERT_NE(aMark, std::string::npos);
    PutLong(aSaved, size_t(int64_t(aMark) + c.mShift), c.mValue);
    WriteSeed(std::string("patched-") + c.mName, aSaved);
    EXPECT_EQ(LoadFresh(aSaved), c.mLoads);
    if (!c.mLoads) ExpectFreshLevelOne();
  }
}

// A game saved at any moment of a lost life's skull plays on from the load as it would have; a cut save
// of one is refused.
TEST_F(BoardSaveGameTest, ALostLifeSavedAnywhereInTheSkullPlaysOnTheSame) {
  auto aSkullBytes = [](Fayn::DeathSkull& theSkull) {
    Fayn::DataWriter aWriter;
    aWriter.OpenMemory();
    Fayn::DataSync aSync(aWriter);
    theSkull.SyncState(aSync);
    const auto* aData = static_cast<const uint8_t*>(aWriter.GetDataPtr());
    return Bytes(aData, aData + aWriter.GetDataLen());
  };
  // Rising, chomping, returning, showing the text, and with the new frog in the air.
  for (int aMoment : {20, 75, 130, 200, 300}) {
    SCOPED_TRACE(aMoment);
    NewAdventureBoard();
    StartAt("jungle1");
    UpdateBoard(5);
    mBoard->mGameState = 2;
    mBoard->mNumLives = 3;
    mBoard->mDeathSkull = new Fayn::DeathSkull();
    mBoard->mDeathSkull->Init(3.5f, 60, 100, 320, 240);
    for (int i = 0; i < aMoment; ++i) mBoard->mDeathSkull->Update();
    if (aMoment == 300) {
      ASSERT_NE(mBoard->mDeathSkull->mFlyOff, nullptr);
    }
    const Bytes aSaved = SaveBoardToBytes();
    WriteSeed("skull-" + std::to_string(aMoment), aSaved);
    std::vector<Bytes> anExpected;
    for (int i = 0; i < 100; ++i) {
      mBoard->mDeathSkull->Update();
      anExpected.push_back(aSkullBytes(*mBoard->mDeathSkull));
    }
    ASSERT_TRUE(LoadFresh(aSaved));
    ASSERT_NE(mBoard->mDeathSkull, nullptr);
    for (int i = 0; i < 100; ++i) {
      mBoard->mDeathSkull->Update();
      ASSERT_EQ(aSkullBytes(*mBoard->mDeathSkull), anExpected[size_t(i)]) << "update " << i + 1;
    }
    if (aMoment != 300) continue;
    // The same save cut short is refused.
    for (size_t aCut : {size_t(40), size_t(120)}) {
      const Bytes aShort(aSaved.begin(), aSaved.end() - std::ptrdiff_t(aCut));
      EXPECT_FALSE(LoadFresh(aShort)) << aCut;
    }
  }
}

TEST_F(BoardSaveGameTest, ATreasureIndexNamingNoPointLeavesNoTreasure) {
  constexpr int32_t kMark = 0x5A3C1E07;
  for (const auto& [anIndex, aShown] :
       std::vector<std::pair<uint8_t, bool>>{{255, false}, {7, false}, {2, false}, {1, true}}) {
    SCOPED_TRACE(int(anIndex));
    NewAdventureBoard();
    StartAt("jungle1");
    mBoard->mTreasureFrame = kMark;
    Bytes aSaved = SaveBoardToBytes();
    const size_t aMark = FindLong(aSaved, kMark);
    ASSERT_NE(aMark, std::string::npos);
    aSaved[aMark - 1] = anIndex;  // the index byte stands just before the frame
    ASSERT_TRUE(LoadFresh(aSaved));
    EXPECT_EQ(mBoard->mTreasurePoint != nullptr, aShown);
    if (aShown) {
      EXPECT_EQ(mBoard->mTreasurePoint, &mBoard->mLevel->mTreasurePoints[anIndex]);
    }
  }
}

TEST_F(BoardSaveGameTest, NoPointsPerLifeGivesNoLifeByPointsOnLoad) {
  StartAt("jungle1");
  mBoard->mScore = 4321;
  const Bytes aSaved = SaveBoardToBytes();
  for (int32_t aStep : {0, -5}) {
    mGame->mLevelMgr->mPointsForExtraLife = aStep;
    ASSERT_TRUE(LoadFresh(aSaved));
    EXPECT_EQ(mBoard->mPointsToNextLife, 0);
  }
}

TEST_F(BoardSaveGameTest, ChallengeBoardsNeitherWriteNorRead) {
  NewAdventureBoard(1);
  StartAt("jungle1");
  const std::string aPath = (mUserFolder->Path() / "challenge.sav").string();
  EXPECT_TRUE(mBoard->SaveGame(aPath, nullptr));
  EXPECT_FALSE(std::filesystem::exists(aPath));
  Fayn::DataWriter aWriter;
  aWriter.OpenMemory();
  aWriter.WriteLong(77);
  mBoard->SaveGame(aPath, &aWriter);
  EXPECT_EQ(aWriter.GetDataLen(), 4u);  // the writer was not even opened afresh

  const Bytes aBytes(64, 1);
  Fayn::DataSync aSync;
  aSync.StartReadMemory(aBytes.data(), uint32_t(aBytes.size()), false);
  mBoard->SyncState(aSync);
  EXPECT_EQ(aSync.GetReader()->GetBytesLeft(), aBytes.size());
  Fayn::Buffer aBuffer;
  aBuffer.SetData(aBytes.data(), int(aBytes.size()));
  EXPECT_FALSE(mBoard->LoadGame(aBuffer));
  EXPECT_EQ(LevelId(), "jungle1");
}

TEST_F(BoardSaveGameTest, TheShutdownSaveIsTheFileTheNextStartLoads) {
  StartAt("jungle3");
  UpdateBoard(10);
  mBoard->mNumLives = 2;
  const std::string aPath = mGame->mProfile->GetSaveGameName(false);
  mBoard->DoShutdownSaveGame();
  ASSERT_TRUE(std::filesystem::exists(aPath));
  EXPECT_EQ(Vars().mLives, 2);

  NewAdventureBoard();
  ASSERT_TRUE(mBoard->LoadGame(aPath));
  EXPECT_EQ(LevelId(), "jungle3");
  EXPECT_EQ(mBoard->mNumLives, 2);
  // The file is the application's to move or delete.
  EXPECT_TRUE(std::filesystem::exists(aPath));

  // No file: nothing is started.
  NewAdventureBoard();
  EXPECT_FALSE(mBoard->LoadGame((mUserFolder->Path() / "none.sav").string()));
  EXPECT_EQ(mBoard->mLevel, nullptr);
}

TEST_F(BoardSaveGameTest, ASaveThatCannotBeWrittenIsReportedAndLeavesTheOldFile) {
  StartAt("jungle1");
  // The save's folder is a file.
  const std::filesystem::path aBlocker = mUserFolder->Path() / "blocker";
  TestSupport::WriteFile(aBlocker, std::string("old"));
  EXPECT_FALSE(mBoard->SaveGame((aBlocker / "adv_in_game1.sav").string(), nullptr));
  EXPECT_EQ(TestSupport::ReadFile(aBlocker), "old");

  // A good save is kept whole when the next one fails.
  const std::filesystem::path aFolder = mUserFolder->Path() / "saves";
  std::filesystem::create_directories(aFolder);
  const std::string aPath = (aFolder / "adv_in_game1.sav").string();
  ASSERT_TRUE(mBoard->SaveGame(aPath, nullptr));
  const std::string anOld = TestSupport::ReadFile(aPath);
  std::filesystem::permissions(aFolder,
                               std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  mBoard->mScore = 999;
  const bool isSaved = mBoard->SaveGame(aPath, nullptr);
  std::filesystem::permissions(aFolder, std::filesystem::perms::owner_all);
  // The superuser writes anyway.
  if (::geteuid() != 0) {
    EXPECT_FALSE(isSaved);
    EXPECT_EQ(TestSupport::ReadFile(aPath), anOld);
  }
}

TEST_F(BoardSaveGameTest, OnlyAnAdventureUnderWayNeedsTheClosingSave) {
  StartAt("jungle1");
  EXPECT_FALSE(mBoard->NeedSaveGame());  // level 1 before the first hint
  mGame->mProfile->MarkHintAsSeen(1);
  EXPECT_TRUE(mBoard->NeedSaveGame());
  mBoard->mGameState = 0;
  EXPECT_FALSE(mBoard->NeedSaveGame());
  NewAdventureBoard(1);
  StartAt("jungle2");
  EXPECT_FALSE(mBoard->NeedSaveGame());
}

// A burst of every power kind, each made from a ball of the chain as the ball's explosion makes it, comes
// back of its kind (the reverse one on the loaded board's curve) and plays on as the saved game would.
TEST_F(BoardSaveGameTest, PowerEffectsOfEveryKindComeBackAndPlayOnAlike) {
  StartAt("jungle1");
  Fayn::Board& b = *mBoard;
  Fayn::CurveMgr* aCurve = b.mLevel->mCurveMgr[0];
  ASSERT_NE(aCurve, nullptr);
  ASSERT_GT(UpdateBoardUntil([&] { return !aCurve->mBallList.empty(); }, 600), 0);
  const Fayn::Ball* aBall = aCurve->mBallList.back();
  for (int aKind = 0; aKind < 6; ++aKind) {
    Fayn::PowerEffect* anEffect = aKind == 2
                                      ? new Fayn::ReversePowerEffect(aBall->GetX(), aBall->GetY(), aBall)
                                  : aKind == 4 ? new Fayn::CannonPowerEffect(aBall)
                                               : new Fayn::PowerEffect(aBall->GetX(), aBall->GetY());
    anEffect->AddDefaultEffectType(aKind, aBall->GetColorType(), aBall->mRotation);
    b.AddPowerEffect(anEffect);
  }
  UpdateBoard(10);
  ASSERT_EQ(b.mPowerEffects.size(), 6u) << "every burst is still under way";
  const Bytes aSaved = SaveBoardToBytes();
  WriteSeed("power effects", aSaved);
  // Each burst's state through its next 60 updates.
  const auto Play = [this] {
    std::vector<Bytes> aStates;
    for (int i = 0; i < 60; ++i) {
      for (Fayn::PowerEffect* anEffect : mBoard->mPowerEffects) {
        anEffect->Update();
        Fayn::DataSync aSync;
        Fayn::DataWriter* aWriter = aSync.StartWriteMemory();
        aSync.RegisterPointer(mBoard->mLevel->mCurveMgr[0]);
        anEffect->SyncState(aSync);
        aSync.SyncPointers();
        aStates.emplace_back(aWriter->mMemoryHandle, aWriter->mMemoryHandle + aWriter->mMemoryLength);
      }
    }
    return aStates;
  };
  const std::vector<Bytes> aPlayed = Play();

  ASSERT_TRUE(LoadFresh(aSaved));
  EXPECT_EQ(SaveBoardToBytes(), aSaved);
  ASSERT_EQ(mBoard->mPowerEffects.size(), 6u);
  int aKind = 0;
  for (const Fayn::PowerEffect* anEffect : mBoard->mPowerEffects) {
    SCOPED_TRACE(aKind);
    EXPECT_EQ(anEffect->GetType(), aKind);
    EXPECT_FALSE(anEffect->IsDone());
    const auto* aReverse = dynamic_cast<const Fayn::ReversePowerEffect*>(anEffect);
    EXPECT_EQ(aReverse != nullptr, aKind == 2);
    if (aReverse != nullptr) {
      EXPECT_EQ(aReverse->mCurve, mBoard->mLevel->mCurveMgr[0]);
    }
    EXPECT_EQ(dynamic_cast<const Fayn::CannonPowerEffect*>(anEffect) != nullptr, aKind == 4);
    ++aKind;
  }
  EXPECT_TRUE(Play() == aPlayed);
}

// The final temple with two of its four torches shot out: the two come back out (hidden, counted out) and
// the other two burning.
TEST_F(BoardSaveGameTest, TheFinalTempleKeepsItsTorchesPutOut) {
  LoadStandinLevels();
  NewAdventureBoard();
  StartAt("boss6part1");
  // Out of the opening (a save made in it starts it over, torches relit) and into play.
  ASSERT_GT(UpdateBoardUntil([this] { return mBoard->mLevel->mFinalBossState == 6; }, 3000), 0);
  std::vector<Fayn::Torch>& aTorches = mBoard->mLevel->mTorches;
  ASSERT_EQ(aTorches.size(), 4u);
  for (const size_t i : {size_t(0), size_t(3)}) {
    const Fayn::Torch& t = aTorches[i];
    ASSERT_TRUE(aTorches[i].CheckCollision(Fayn::TRect<int>(t.mX + 5, t.mY + 5, 10, 10)));
  }
  UpdateBoard(5);
  ASSERT_FALSE(aTorches[0].mBurning);
  ASSERT_FALSE(aTorches[3].mBurning);
  const Bytes aSaved = SaveBoardToBytes();
  WriteSeed("final temple torches out", aSaved);

  ASSERT_TRUE(LoadFresh(aSaved));
  EXPECT_EQ(LevelId(), "boss6part1");
  // The same game but for the two torches' shown flags: a torch put out comes back hidden, so its puff
  // does not play again; saved again, the game is read back as it stands.
  const Bytes aResaved = SaveBoardToBytes();
  ASSERT_EQ(aResaved.size(), aSaved.size());
  EXPECT_EQ(std::inner_product(aSaved.begin(), aSaved.end(), aResaved.begin(), 0, std::plus<>(),
                               std::not_equal_to<>()),
            2);
  const std::vector<Fayn::Torch>& aLoaded = mBoard->mLevel->mTorches;
  ASSERT_EQ(aLoaded.size(), 4u);
  for (size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    const bool isOut = i == 0 || i == 3;
    EXPECT_EQ(aLoaded[i].mBurning, !isOut);
    EXPECT_EQ(aLoaded[i].mPutOut, isOut);
    EXPECT_EQ(aLoaded[i].mVisible, !isOut);
  }
  ASSERT_TRUE(LoadFresh(aResaved));
  EXPECT_EQ(SaveBoardToBytes(), aResaved);
}

}  // namespace
