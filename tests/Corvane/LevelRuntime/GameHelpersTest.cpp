// The game-wide helpers: ball size by display mode, the board's clock, mirroring, colour names and
// deprecated powers, and the saved-game record of a particle effect.
#include "Support/PlayfieldFixture.h"

#include "Corvane/LevelRuntime/EffectState.h"
#include "Corvane/LevelRuntime/GameHelpers.h"

#include "FaynAppFramework/Shell/DDInterface.h"
#include "OmbLib/DataReaderException.h"
#include "OmbLib/DataSync.h"

#include <cstring>

namespace {

using GameHelpersTest = PlayfieldTest;

TEST_F(GameHelpersTest, DefaultBallRadiusFollowsTheDisplayMode) {
  EXPECT_EQ(Fayn::GetDefaultBallRadius(), 17);  // no display yet
  mGame->mDDInterface = new Fayn::DDInterface(mGame);
  EXPECT_EQ(Fayn::GetDefaultBallRadius(), 17);
  EXPECT_EQ(Fayn::GetDefaultBallSize(), 34);
  mGame->mDDInterface->mIs3D = true;
  EXPECT_EQ(Fayn::GetDefaultBallRadius(), 18);
  EXPECT_EQ(Fayn::GetDefaultBallSize(), 36);
}

TEST_F(GameHelpersTest, BoardClockIsTheStateCountInMilliseconds) {
  mBoard->mStateCount = 250;
  EXPECT_EQ(Fayn::GetBoardStateCount(), 250);
  EXPECT_EQ(Fayn::GetBoardTickCount(), 2500);
  mBoard->mStateCount = 300000000;  // saturates instead of wrapping
  EXPECT_EQ(Fayn::GetBoardTickCount(), 2147483647);
  RemoveBoard();
  EXPECT_EQ(Fayn::GetBoardStateCount(), 0);
  EXPECT_EQ(Fayn::GetBoardTickCount(), 0);
}

TEST_F(GameHelpersTest, MirrorPointAcrossTheScreen) {
  mGame->mWidth = 800;
  mGame->mHeight = 600;
  struct Case {
    Fayn::MirrorType mType;
    float mX, mY;
  };
  const Case kCases[] = {{Fayn::MirrorType_None, 100, 50},
                         {Fayn::MirrorType_X, 700, 50},
                         {Fayn::MirrorType_Y, 100, 550},
                         {Fayn::MirrorType_Both, 700, 550},
                         {static_cast<Fayn::MirrorType>(7), 100, 50}};
  for (const Case& aCase : kCases) {
    float x = 100, y = 50;
    Fayn::MirrorPoint(x, y, aCase.mType);
    EXPECT_EQ(x, aCase.mX) << aCase.mType;
    EXPECT_EQ(y, aCase.mY) << aCase.mType;
    int ix = 100, iy = 50;
    Fayn::MirrorPoint(ix, iy, aCase.mType);
    EXPECT_EQ(ix, static_cast<int>(aCase.mX)) << aCase.mType;
    EXPECT_EQ(iy, static_cast<int>(aCase.mY)) << aCase.mType;
  }
}

TEST_F(GameHelpersTest, ColourNamesAndDeprecatedPowers) {
  const char* const kNames[] = {"blue", "yellow", "red", "green", "purple", "white"};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(Fayn::BallColorToStr(i), kNames[i]);
  EXPECT_EQ(Fayn::BallColorToStr(-1), "INVALID BALL TYPE");
  EXPECT_EQ(Fayn::BallColorToStr(6), "INVALID BALL TYPE");
  std::string aDeprecated;
  for (int aType = -1; aType <= 15; ++aType) {
    if (Fayn::IsDeprecatedPowerUp(aType)) aDeprecated += std::to_string(aType) + " ";
  }
  EXPECT_EQ(aDeprecated, "4 5 6 10 11 12 ");
  EXPECT_EQ(Fayn::gBallColors[0], 0x1980FFu);
  EXPECT_EQ(Fayn::gBrightBallColors[2], 0xFFAAAAu);
}

TEST(EffectStateTest, WritesAnEmptyRecordAndSkipsWhatItReads) {
  Fayn::PIEffect anEffect;
  Fayn::DataSync aWriteSync;
  Fayn::DataWriter* aWriter = aWriteSync.StartWriteMemory();
  Fayn::SerializePIEffect(&anEffect, aWriteSync);
  ASSERT_EQ(aWriter->mMemoryLength, 4u);
  EXPECT_EQ(aWriter->mMemoryHandle[0] | aWriter->mMemoryHandle[3], 0);

  // A record of three bytes followed by the next field.
  const uint8_t kStream[] = {3, 0, 0, 0, 9, 9, 9, 42, 0, 0, 0};
  Fayn::DataSync aReadSync;
  aReadSync.StartReadMemory(kStream, sizeof(kStream), false);
  Fayn::DeserializePIEffect(&anEffect, aReadSync);
  EXPECT_EQ(aReadSync.GetReader()->ReadLong(), 42u);

  // A length beyond the data, or negative, is corrupt.
  for (uint32_t aLength : {100u, 0xFFFFFFFFu}) {
    uint8_t aBad[8] = {};
    std::memcpy(aBad, &aLength, 4);
    Fayn::DataSync aBadSync;
    aBadSync.StartReadMemory(aBad, sizeof(aBad), false);
    EXPECT_THROW(Fayn::DeserializePIEffect(&anEffect, aBadSync), Fayn::DataReaderException) << aLength;
  }
}

}  // namespace
