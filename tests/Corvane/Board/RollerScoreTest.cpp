// The score roller: rolling and bouncing digits toward a target, the cap, forced scores, the cel map,
// challenge speeds, its drawing and its 402-byte saved record (a load shows the target at rest); and the
// statistics record: Add's ties and its 48-byte saved record.
#include "Corvane/Board/GameStats.h"
#include "Corvane/Board/RollerScore.h"
#include "FaynAppFramework/Drawing/Graphics.h"
#include "FaynAppFramework/Images/MemoryImage.h"
#include "OmbLib/DataSync.h"
#include "Support/PlayfieldFixture.h"
#include "Support/RecordingRenderDevice.h"
#include "Support/Scoped3DDevice.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <vector>

namespace {

using Fayn::GameStats;
using Fayn::RollerDigit;
using Fayn::RollerScore;
using Bytes = std::vector<uint8_t>;

constexpr int kCelHeight = 20;
constexpr int kCelWidth = 12;

template <typename T>
Bytes Save(T& theRecord) {
  Fayn::DataSync aSync;
  Fayn::DataWriter* aWriter = aSync.StartWriteMemory();
  theRecord.SyncState(aSync);
  return Bytes(aWriter->mMemoryHandle, aWriter->mMemoryHandle + aWriter->mMemoryLength);
}

template <typename T>
void Load(T& theRecord, const Bytes& theBytes) {
  Fayn::DataSync aSync;
  aSync.StartReadMemory(theBytes.data(), static_cast<uint32_t>(theBytes.size()), false);
  theRecord.SyncState(aSync);
}

// Little-endian items as the save file stores them.
void PutI32(Bytes& theBytes, int32_t theValue) {
  for (int i = 0; i < 4; ++i) theBytes.push_back(uint8_t(uint32_t(theValue) >> (8 * i)));
}
void PutF32(Bytes& theBytes, float theValue) {
  uint32_t aBits;
  std::memcpy(&aBits, &theValue, 4);
  PutI32(theBytes, int32_t(aBits));
}
void PutDigit(Bytes& theBytes, const RollerDigit& d) {
  PutI32(theBytes, d.mValue);
  PutF32(theBytes, d.mX);
  PutF32(theBytes, d.mOffset);
  PutF32(theBytes, d.mSpeed);
  PutI32(theBytes, d.mDelay);
  PutI32(theBytes, d.mBounceState);
  PutI32(theBytes, d.mBounceEnd);
}

std::vector<int> Values(const RollerScore& theRoller) {
  std::vector<int> aValues;
  for (const RollerDigit& d : theRoller.mDigits) aValues.push_back(d.mValue);
  return aValues;
}

class RollerScoreTest : public PlayfieldTest {
 protected:
  void SetUp() override {
    PlayfieldTest::SetUp();
    // The strip: 11 cels in a column, taller than the bounce so the roll and the bounce are told apart.
    for (Fayn::ResourceId anId : {Fayn::IMAGE_GUI_NUMBERS_ID, Fayn::IMAGE_GAUNTLET_ROLLER_NUMBERS_ID}) {
      Fayn::Image* aStrip = InstallImage(anId, 11, 1);
      aStrip->mWidth = kCelWidth;
      aStrip->mHeight = 11 * kCelHeight;
    }
    for (Fayn::ResourceId anId : {Fayn::IMAGE_GUI_ROLLER_ID, Fayn::IMAGE_GAUNTLET_ROLLER_BAR_ID}) {
      Fayn::Image* aFrame = InstallImage(anId, 1, 1);
      aFrame->mWidth = 100;
      aFrame->mHeight = 24;
    }
  }
  // Updates until settled (at most theLimit), calling theEach after every update.
  static int Roll(RollerScore& theRoller, const std::function<void()>& theEach = {}, int theLimit = 2000) {
    int aCount = 0;
    while (!theRoller.mSettled && aCount < theLimit) {
      theRoller.Update();
      ++aCount;
      if (theEach) theEach();
    }
    return aCount;
  }
};

TEST_F(RollerScoreTest, FromZeroToFiveTheOnesDigitRollsOvershootsSwingsAndRests) {
  RollerScore aRoller(false);
  EXPECT_EQ(Values(aRoller), (std::vector<int>{0, -1, -1, -1, -1, -1, -1}));
  EXPECT_EQ(aRoller.mDigits[0].mX, 6 * kCelWidth);
  EXPECT_EQ(aRoller.mDigits[6].mX, 0);
  aRoller.SetTargetScore(5);
  EXPECT_FALSE(aRoller.mSettled);
  const RollerDigit& aOnes = aRoller.mDigits[0];
  EXPECT_TRUE(aOnes.mSpeed == 1 || aOnes.mSpeed == 2) << aOnes.mSpeed;
  EXPECT_LT(aOnes.mDelay, 25);

  std::vector<int> aShown{0};
  std::vector<int> aStates{0};
  float aLowest = 0;
  float aHighest = 0;
  const int aCount = Roll(aRoller, [&] {
    if (aOnes.mValue != aShown.back()) aShown.push_back(aOnes.mValue);
    if (aOnes.mBounceState != aStates.back()) aStates.push_back(aOnes.mBounceState);
    if (aOnes.mValue == 5) {
      aLowest = std::min(aLowest, aOnes.mOffset);
      aHighest = std::max(aHighest, aOnes.mOffset);
    }
  });
  EXPECT_LT(aCount, 2000);
  EXPECT_EQ(aShown, (std::vector<int>{0, 1, 2, 3, 4, 5}));
  EXPECT_EQ(aStates, (std::vector<int>{0, 1, 2, 3, 0}));
  EXPECT_GE(aHighest, 4);
  EXPECT_LE(aLowest, -3);
  // At rest at -1, 0 or 1, or just past it.
  EXPECT_EQ(aOnes.mSpeed, 0);
  EXPECT_GE(aOnes.mOffset, float(aOnes.mBounceEnd));
  EXPECT_LT(aOnes.mOffset, float(aOnes.mBounceEnd) + 2);
  EXPECT_EQ(aRoller.GetCurrentScore(), 5);
  EXPECT_EQ(Values(aRoller), (std::vector<int>{5, -1, -1, -1, -1, -1, -1}));
}

TEST_F(RollerScoreTest, From95To105TheBlankRollsStraightToOneAndTheOnesStayStill) {
  RollerScore aRoller(false);
  aRoller.ForceScore(95);
  aRoller.SetTargetScore(105);
  std::vector<int> aHundreds{-1};
  std::vector<int> aTens{9};
  bool anOnesMoved = false;
  Roll(aRoller, [&] {
    if (aRoller.mDigits[2].mValue != aHundreds.back()) aHundreds.push_back(aRoller.mDigits[2].mValue);
    if (aRoller.mDigits[1].mValue != aTens.back()) aTens.push_back(aRoller.mDigits[1].mValue);
    anOnesMoved |= aRoller.mDigits[0].mSpeed != 0 || aRoller.mDigits[0].mOffset != 0;
  });
  EXPECT_EQ(aHundreds, (std::vector<int>{-1, 1}));
  EXPECT_EQ(aTens, (std::vector<int>{9, 0}));
  EXPECT_FALSE(anOnesMoved);
  EXPECT_EQ(aRoller.GetCurrentScore(), 105);
  EXPECT_EQ(aRoller.GetTargetScore(), 105);
}

TEST_F(RollerScoreTest, ForcedScoresCapsCelsAndChallengeSpeeds) {
  RollerScore aRoller(false);
  aRoller.ForceScore(0);
  EXPECT_EQ(Values(aRoller), (std::vector<int>{0, -1, -1, -1, -1, -1, -1}));
  aRoller.ForceScore(12345678);
  EXPECT_EQ(Values(aRoller), (std::vector<int>{9, 9, 9, 9, 9, 9, 9}));
  EXPECT_EQ(aRoller.GetCurrentScore(), 9999999);
  aRoller.ForceScore(1020);
  EXPECT_EQ(Values(aRoller), (std::vector<int>{0, 2, 0, 1, -1, -1, -1}));
  EXPECT_TRUE(aRoller.mSettled);
  // Rolling to a target past the cap ends at the cap; an unchanged target starts nothing.
  aRoller.SetTargetScore(INT_MAX);
  EXPECT_EQ(aRoller.GetTargetScore(), 9999999);
  Roll(aRoller);
  EXPECT_EQ(aRoller.GetCurrentScore(), 9999999);
  aRoller.SetTargetScore(9999999);
  EXPECT_TRUE(aRoller.mSettled);
  aRoller.ForceScore(-5);
  EXPECT_EQ(Values(aRoller), (std::vector<int>{0, -1, -1, -1, -1, -1, -1}));

  struct CelCase {
    int mValue;
    int mCel;
  };
  for (const CelCase& c : {CelCase{-1, 0}, {0, 10}, {1, 1}, {9, 9}, {10, 10}})
    EXPECT_EQ(RollerScore::GetCel(c.mValue), c.mCel) << c.mValue;

  // Big jumps roll faster in the challenge: a four-digit difference at 4 or 5 an update; the normal look
  // rolls at 1 or 2.
  for (bool isChallenge : {false, true}) {
    RollerScore aStyled(isChallenge);
    EXPECT_EQ(aStyled.mNumbersImage,
              isChallenge ? Fayn::IMAGE_GAUNTLET_ROLLER_NUMBERS : Fayn::IMAGE_GUI_NUMBERS);
    EXPECT_EQ(aStyled.mFrameImage, isChallenge ? Fayn::IMAGE_GAUNTLET_ROLLER_BAR : Fayn::IMAGE_GUI_ROLLER);
    aStyled.SetTargetScore(4321);
    for (int i = 0; i < 4; ++i) {
      const float aSpeed = aStyled.mDigits[i].mSpeed;
      EXPECT_TRUE(isChallenge ? (aSpeed == 4 || aSpeed == 5) : (aSpeed == 1 || aSpeed == 2)) << aSpeed;
    }
    EXPECT_EQ(aStyled.mTargetDigits[4].mValue, -1);
    Roll(aStyled);
    EXPECT_EQ(aStyled.GetCurrentScore(), 4321);
  }
}

TEST_F(RollerScoreTest, TheChallengeTallySoundsWhileTheFinalScoreRollsAfterTheEnd) {
  struct Case {
    const char* mName;
    bool mChallenge, mEnded;
    int32_t mEndDelay;
    float mTimeLeftAlpha;
  };
  // Every case but the last is held back by one condition.
  const Case kCases[] = {{"normal look", false, true, 0, 0},
                         {"challenge still running", true, false, 0, 0},
                         {"end delay running", true, true, 1, 0},
                         {"time left still shown", true, true, 0, 1},
                         {"after the end", true, true, -2, -5}};
  for (const Case& c : kCases) {
    mBoard->mGauntletEnded = c.mEnded;
    mBoard->mGauntletEndDelay = c.mEndDelay;
    mBoard->mGauntletTimeLeftAlpha = c.mTimeLeftAlpha;
    RollerScore aRoller(c.mChallenge);
    aRoller.Update();  // settled: nothing
    EXPECT_EQ(mSounds->PlaysOf(Fayn::SOUND_NEW_CHALLENGE_TALLY_BONUS), 0) << c.mName;
    aRoller.SetTargetScore(50);
    aRoller.Update();
    EXPECT_EQ(mSounds->PlaysOf(Fayn::SOUND_NEW_CHALLENGE_TALLY_BONUS), &c == &kCases[4] ? 1 : 0) << c.mName;
  }
}

TEST_F(RollerScoreTest, TheSavedRecordHoldsTheTargetAtRestAsALoadShowsIt) {
  RollerScore aRoller(false);
  aRoller.ForceScore(95);
  aRoller.SetTargetScore(105);
  // Saved mid-roll: the record holds the roller as a load shows it, its target at rest, so that a loaded
  // game saved again gives the same bytes.
  for (int i = 0; i < 100 && aRoller.mDigits[1].mOffset == 0; ++i) aRoller.Update();
  ASSERT_NE(aRoller.mDigits[1].mOffset, 0);
  const Bytes aBytes = Save(aRoller);
  EXPECT_FALSE(aRoller.mSettled) << "saving changes nothing of the roller itself";

  RollerScore aRested(false);
  aRested.ForceScore(105);
  Bytes anExpected;
  PutI32(anExpected, 105);
  PutI32(anExpected, 105);
  anExpected.push_back(1);
  anExpected.push_back(0);
  for (int i = 0; i < 7; ++i) {
    PutDigit(anExpected, aRested.mDigits[i]);
    PutDigit(anExpected, aRested.mTargetDigits[i]);
  }
  ASSERT_EQ(aBytes.size(), 402u);
  EXPECT_EQ(aBytes, anExpected);
  EXPECT_EQ(Save(aRoller.mDigits[0]).size(), 28u);

  RollerScore aLoaded(true);
  Load(aLoaded, aBytes);
  EXPECT_TRUE(aLoaded.mSettled);
  EXPECT_FALSE(aLoaded.mChallengeStyle);
  EXPECT_EQ(aLoaded.mNumbersImage, Fayn::IMAGE_GUI_NUMBERS);
  EXPECT_EQ(Values(aLoaded), (std::vector<int>{5, 0, 1, -1, -1, -1, -1}));
  EXPECT_EQ(aLoaded.GetCurrentScore(), 105);
  for (const RollerDigit& d : aLoaded.mDigits) EXPECT_EQ(d.mOffset + d.mSpeed, 0);
  EXPECT_EQ(aLoaded.mDigits[0].mX, 6 * kCelWidth);
  EXPECT_EQ(Save(aLoaded), aBytes) << "a loaded roller saved at once";

  // A record cut short leaves the roller as it was; a negative saved score shows as 0.
  const Bytes aShort(aBytes.begin(), aBytes.begin() + 100);
  EXPECT_THROW(Load(aLoaded, aShort), Fayn::DataReaderException);
  EXPECT_EQ(aLoaded.GetCurrentScore(), 105);
  Bytes aNegative = aBytes;
  aNegative[3] = 0x80;
  Load(aLoaded, aNegative);
  EXPECT_EQ(Values(aLoaded), (std::vector<int>{0, -1, -1, -1, -1, -1, -1}));
}

TEST_F(RollerScoreTest, ALoadedRecordPlacesItsDigitsByTheStripInUse) {
  // A record written with another art set holds other digit places (here twice as wide): the loaded
  // digits sit where this strip puts them, and that is what a save writes again.
  RollerScore aRested(false);
  aRested.ForceScore(4321);
  Bytes aWide;
  PutI32(aWide, 4321);
  PutI32(aWide, 4321);
  aWide.push_back(1);
  aWide.push_back(0);
  for (int i = 0; i < 7; ++i) {
    for (RollerDigit d : {aRested.mDigits[i], aRested.mTargetDigits[i]}) {
      d.mX *= 2;
      PutDigit(aWide, d);
    }
  }
  RollerScore aLoaded(false);
  Load(aLoaded, aWide);
  for (int i = 0; i < 7; ++i) EXPECT_EQ(aLoaded.mDigits[i].mX, float((6 - i) * kCelWidth)) << i;
  EXPECT_EQ(Values(aLoaded), (std::vector<int>{1, 2, 3, 4, -1, -1, -1}));
  EXPECT_EQ(Save(aLoaded), Save(aRested));
}

TEST_F(RollerScoreTest, DrawsTheFrameThenEachDigitWithTheIncomingOneAboveIt) {
  RollerScore aRoller(false);
  aRoller.ForceScore(7);
  aRoller.mDigits[0].mOffset = 6;
  Support::Scoped3DDevice a3D;
  Support::RenderTargetImage aTarget(200, 100);
  Fayn::Graphics g(&aTarget);
  a3D.mDevice.mBltImages.clear();
  a3D.mDevice.mCalls.clear();
  aRoller.Draw(&g);
  // Frame, seven digits and the incoming 8 of the moving ones digit.
  ASSERT_EQ(a3D.mDevice.mBltImages.size(), 9u);
  EXPECT_EQ(a3D.mDevice.mBltImages[0], Fayn::IMAGE_GUI_ROLLER);
  std::vector<std::vector<double>> aPlaces;  // x, y and source cel top of each digit blit
  for (const Support::CallRecorder::Call& c : a3D.mDevice.mCalls)
    if (c.mName == "Blt" || c.mName == "BltF") aPlaces.push_back({c.mArgs[4], c.mArgs[5], c.mArgs[1]});
  ASSERT_EQ(aPlaces.size(), 9u);
  // Low-resolution art: the roller stands at (11, 8); the offset is halved for the shown digit only.
  EXPECT_EQ(aPlaces[0], (std::vector<double>{11, 8, 0}));
  EXPECT_EQ(aPlaces[1], (std::vector<double>{11 + 6 * kCelWidth, 8 + 3, 7 * kCelHeight}));
  // The incoming 8 one cel higher, clipped at the frame's top.
  EXPECT_EQ(aPlaces[2], (std::vector<double>{11 + 6 * kCelWidth, 8, 8 * kCelHeight + kCelHeight - 6}));
  EXPECT_EQ(aPlaces[3], (std::vector<double>{11 + 5 * kCelWidth, 8, 0}));
}

TEST(GameStatsTest, AddSumsAndKeepsTheBetterBestsWithTheirTies) {
  struct Case {
    const char* mName;
    int32_t mOtherCombo, mOtherComboScore, mOtherRun, mOtherRunScore;
    int32_t mCombo, mComboScore, mRun, mRunScore;  // after Add, the first being combo 5 (500), run 4 (40)
  };
  const Case kCases[] = {
      {"both better", 6, 10, 5, 1, 6, 10, 5, 1},
      {"both worse", 4, 900, 3, 900, 5, 500, 4, 40},
      {"equal bests with higher scores", 5, 600, 4, 90, 5, 600, 4, 40},
      {"equal bests with lower scores", 5, 400, 4, 10, 5, 500, 4, 40},
  };
  for (const Case& c : kCases) {
    GameStats aStats;
    aStats.mTimePlayed = 100;
    aStats.mDangerTime = 7;
    aStats.mNumBallsCleared = 10;
    aStats.mNumShotsFired = 3;
    aStats.mMaxCombo = 5;
    aStats.mMaxComboScore = 500;
    aStats.mMaxInARow = 4;
    aStats.mMaxInARowScore = 40;
    GameStats anOther;
    anOther.mTimePlayed = 50;
    anOther.mDangerTime = 9;
    anOther.mNumBallsCleared = 1;
    anOther.mNumCoins = 2;
    anOther.mNumGaps = 3;
    anOther.mNumCombos = 4;
    anOther.mNumShotsFired = 8;
    anOther.mNumMissedShots = 8;
    anOther.mMaxCombo = c.mOtherCombo;
    anOther.mMaxComboScore = c.mOtherComboScore;
    anOther.mMaxInARow = c.mOtherRun;
    anOther.mMaxInARowScore = c.mOtherRunScore;
    aStats.Add(anOther);
    EXPECT_EQ((std::vector<int32_t>{aStats.mMaxCombo, aStats.mMaxComboScore, aStats.mMaxInARow,
                                    aStats.mMaxInARowScore}),
              (std::vector<int32_t>{c.mCombo, c.mComboScore, c.mRun, c.mRunScore}))
        << c.mName;
    // Counts are summed; danger time and shots are left alone.
    EXPECT_EQ((std::vector<int32_t>{aStats.mTimePlayed, aStats.mNumBallsCleared, aStats.mNumCoins,
                                    aStats.mNumGaps, aStats.mNumCombos, aStats.mDangerTime,
                                    aStats.mNumShotsFired, aStats.mNumMissedShots}),
              (std::vector<int32_t>{150, 11, 2, 3, 4, 7, 3, 0}))
        << c.mName;
  }
  // A fresh record takes any first combo, even one of 0.
  GameStats aFresh;
  GameStats aZero;
  aZero.mMaxCombo = 0;
  aZero.mMaxComboScore = 20;
  aFresh.Add(aZero);
  EXPECT_EQ(aFresh.mMaxComboScore, 20);
}

TEST(GameStatsTest, TheSavedRecordPutsTheDangerTimeTenth) {
  GameStats aStats;
  int32_t* aFields[] = {&aStats.mTimePlayed,     &aStats.mDangerTime,    &aStats.mNumBallsCleared,
                        &aStats.mNumCoins,       &aStats.mNumGaps,       &aStats.mNumCombos,
                        &aStats.mMaxCombo,       &aStats.mMaxComboScore, &aStats.mMaxInARow,
                        &aStats.mMaxInARowScore, &aStats.mNumShotsFired, &aStats.mNumMissedShots};
  for (int i = 0; i < 12; ++i) *aFields[i] = (i + 1) * 0x01010101 * (i == 6 ? -1 : 1);
  const Bytes aBytes = Save(aStats);
  Bytes anExpected;
  for (int i : {0, 2, 3, 4, 5, 6, 7, 8, 9, 1, 10, 11}) PutI32(anExpected, *aFields[i]);
  EXPECT_EQ(aBytes, anExpected);
  ASSERT_EQ(aBytes.size(), 48u);
  GameStats aLoaded;
  Load(aLoaded, aBytes);
  EXPECT_EQ(Save(aLoaded), aBytes);
  EXPECT_EQ(aLoaded.mMaxCombo, -7 * 0x01010101);
  // Cut short: nothing changes.
  EXPECT_THROW(Load(aLoaded, Bytes(aBytes.begin(), aBytes.begin() + 47)), Fayn::DataReaderException);
  EXPECT_EQ(Save(aLoaded), aBytes);
}

}  // namespace
