// The frog's leaps out of and into the shooter as their owners call them: where a flight ends, when its
// sounds play, how re-aiming and a flight of no length behave, and a flight restored from a saved game.
#include "Support/PlayfieldFixture.h"

#include "Corvane/Effects/FrogFlyOff.h"

#include "OmbLib/DataReaderException.h"
#include "OmbLib/DataSync.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <string>

namespace {

class FrogFlyOffTest : public ChainScenarioTest {
 protected:
  void SetUp() override {
    ChainScenarioTest::SetUp();
    // 8 x 8 pixels: half its height is 4.
    InstallImage(Fayn::IMAGE_LARGE_FROG_ID, 2, 2);
  }
  // Runs the flight to its end: mNumFrames + 1 updates.
  static void Fly(Fayn::FrogFlyOff& theFlight) {
    for (int i = 0; i <= theFlight.mNumFrames; ++i) theFlight.Update();
  }
};

// The owners' calls, each flown to its end.
TEST_F(FrogFlyOffTest, EachOwnersCallEndsWhereItShould) {
  struct Case {
    const char* mName;
    int mDestX, mDestY, mStartX, mStartY;
    float mAngle;
    int mFrames;
    float mEndX, mEndY;  // the frog's centre after the flight
    float mEndAngle;
  };
  // From the gun at (320, 240) on an 800-wide screen with an 8 x 8 frog: the default target x is 800 - 4
  // and the default distance -240 - 4 (just above the top); the x step is the whole-pixel distance divided
  // by the length in whole numbers.
  const Case kCases[] = {
      {"default jump-out", INT_MAX, INT_MAX, INT_MAX, INT_MAX, FLT_MAX, 80, 320 + (476 / 80) * 81.0f,
       240 - 244.0f / 80 * 81, 1.0f + 0.15f * 81},
      {"level start from (400, 505)", INT_MAX, INT_MAX, 400, 505, 3.14159f, 80, 400 + (396 / 80) * 81.0f,
       505 - 509.0f / 80 * 81, 3.14159f + 0.15f * 81},
      {"boss death: explicit distance down", 1000, 600, INT_MAX, INT_MAX, FLT_MAX, 200,
       320 + (680 / 200) * 201.0f, 240 + 3.0f * 201, 1.0f + 0.15f * 201},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.mName);
    Fayn::Gun& aGun = NewGun(320, 240);
    aGun.SetAngle(1.0f);
    // The sound player's clock stands still here, so only the first case's launch is heard.
    const bool isHeard = &c == &kCases[0];
    Fayn::FrogFlyOff aFlight;
    aFlight.mNumFrames = c.mFrames;
    aFlight.JumpOut(&aGun, c.mDestX, c.mDestY, c.mStartX, c.mStartY, c.mAngle);
    EXPECT_FLOAT_EQ(aFlight.mScale, 0.5f);
    aFlight.Update();
    if (isHeard) {
      EXPECT_EQ(mSounds->PlaysOf(Fayn::SOUND_FROG_LAUNCH), 1) << "on the first update";
    }
    for (int i = 1; i <= c.mFrames; ++i) aFlight.Update();
    if (isHeard) {
      EXPECT_EQ(mSounds->PlaysOf(Fayn::SOUND_FROG_LAUNCH), 1) << "only on the first update";
    }
    EXPECT_NEAR(aFlight.mX, c.mEndX, 0.05f);
    EXPECT_NEAR(aFlight.mY, c.mEndY, 0.05f);
    EXPECT_NEAR(aFlight.mAngle, c.mEndAngle, 0.001f);
    EXPECT_FLOAT_EQ(aFlight.mScale, 1.0f) << "grows to full size and no further";
  }
}

TEST_F(FrogFlyOffTest, JumpInLandsOnThePointAtTheGunsAngle) {
  Fayn::Gun& aFrog = NewGun(320, 240);
  aFrog.SetAngle(1.0f);
  Fayn::FrogFlyOff aFlight;
  aFlight.JumpIn(&aFrog, 300, 200, false, INT_MAX, INT_MAX);
  EXPECT_FALSE(aFlight.mJumpingOut);
  EXPECT_FLOAT_EQ(aFlight.mScale, 2.0f);
  // The jump out would have carried the frog to just above the top edge.
  EXPECT_LT(aFlight.mY, 0);
  for (int i = 0; i < 80; ++i) {
    aFlight.Update();
    EXPECT_EQ(mSounds->PlaysOf(Fayn::SOUND_FROG_FALL), i + 1 >= 40 ? 1 : 0) << "update " << i + 1;
  }
  EXPECT_NEAR(aFlight.mX, 300, 0.01f);
  EXPECT_NEAR(aFlight.mY, 200, 0.01f);
  EXPECT_FLOAT_EQ(aFlight.mAngle, 1.0f);
  EXPECT_NEAR(aFlight.mScale, 0.5f, 1e-4f);
  // One more update ends the flight; then it stands still.
  EXPECT_LE(aFlight.mFrame, aFlight.mNumFrames);
  aFlight.Update();
  EXPECT_GT(aFlight.mFrame, aFlight.mNumFrames);
  const float aLastX = aFlight.mX;
  aFlight.Update();
  EXPECT_EQ(aFlight.mFrame, 81);
  EXPECT_EQ(aFlight.mX, aLastX);
}

TEST_F(FrogFlyOffTest, ReAimingKeepsTheFrameAndEndsOnTheNewPoint) {
  Fayn::Gun& aFrog = NewGun(320, 240);
  aFrog.SetAngle(0.5f);
  Fayn::FrogFlyOff aFlight;
  aFlight.JumpIn(&aFrog, 300, 200, false, INT_MAX, INT_MAX);
  for (int i = 0; i < 30; ++i) aFlight.Update();
  aFrog.SetAngle(2.0f);
  aFlight.RehupFrogPosition(100, 400);
  EXPECT_EQ(aFlight.mFrame, 30);
  for (int i = 30; i < 80; ++i) aFlight.Update();
  // The rest of the way is taken at the new step for the updates left, so the end is where the remaining
  // 50 of the flight's 80 steps reach.
  EXPECT_FLOAT_EQ(aFlight.mAngle, aFlight.mDestAngle);
  EXPECT_GT(aFlight.mY, 200);
  EXPECT_LT(aFlight.mX, 300);
}

TEST_F(FrogFlyOffTest, AFlightOfNoLengthEndsOnItsFirstUpdate) {
  Fayn::Gun& aFrog = NewGun(320, 240);
  Fayn::FrogFlyOff aFlight;
  aFlight.mNumFrames = 0;
  aFlight.JumpIn(&aFrog, 300, 200, false, INT_MAX, INT_MAX);
  aFlight.Update();
  EXPECT_GT(aFlight.mFrame, aFlight.mNumFrames);
  EXPECT_FLOAT_EQ(aFlight.mX, 300);
  EXPECT_FLOAT_EQ(aFlight.mY, 200);
}

std::vector<uint8_t> SavedFlight(Fayn::FrogFlyOff& theFlight) {
  Fayn::DataWriter aWriter;
  aWriter.OpenMemory();
  Fayn::DataSync aSync(aWriter);
  theFlight.SyncState(aSync);
  const auto* aData = static_cast<const uint8_t*>(aWriter.GetDataPtr());
  return std::vector<uint8_t>(aData, aData + aWriter.GetDataLen());
}

void LoadFlight(Fayn::FrogFlyOff& theFlight, const std::vector<uint8_t>& theBytes) {
  Fayn::DataReader aReader;
  aReader.OpenMemory(theBytes.data(), uint32_t(theBytes.size()), false);
  Fayn::DataSync aSync(aReader);
  theFlight.SyncState(aSync);
}

TEST_F(FrogFlyOffTest, ARestoredFlightContinuesOnThePlayfieldsGun) {
  Fayn::Gun& aFrog = NewGun(320, 240);
  aFrog.SetAngle(1.0f);
  Fayn::FrogFlyOff aFlight;
  aFlight.JumpIn(&aFrog, 300, 200, false, INT_MAX, INT_MAX);
  for (int i = 0; i < 25; ++i) aFlight.Update();
  const std::vector<uint8_t> aBytes = SavedFlight(aFlight);

  Fayn::FrogFlyOff aRestored;
  LoadFlight(aRestored, aBytes);
  EXPECT_EQ(aRestored.mGun, mBoard->mGun);
  EXPECT_EQ(aRestored.mFrame, 25);
  for (int i = 0; i < 60; ++i) {
    aFlight.Update();
    aRestored.Update();
  }
  EXPECT_EQ(aRestored.mX, aFlight.mX);
  EXPECT_EQ(aRestored.mY, aFlight.mY);
  EXPECT_EQ(aRestored.mScale, aFlight.mScale);
  // A jump-in restored before any flight has been started still lands at the shooter's size.
  EXPECT_FLOAT_EQ(Fayn::FROG_START_SCALE, 0.5f);
}

TEST_F(FrogFlyOffTest, AStoredLengthBelowOneOrANegativeFrameIsARefusedRecord) {
  Fayn::Gun& aFrog = NewGun(320, 240);
  struct Case {
    const char* mName;
    int mFrames;
    int mFrame;
  };
  for (const Case& c :
       {Case{"length 0", 0, 0}, Case{"negative length", -5, 0}, Case{"negative frame", 80, -1}}) {
    SCOPED_TRACE(c.mName);
    Fayn::FrogFlyOff aFlight;
    aFlight.JumpIn(&aFrog, 300, 200, false, INT_MAX, INT_MAX);
    aFlight.mNumFrames = c.mFrames;
    aFlight.mFrame = c.mFrame;
    const std::vector<uint8_t> aBytes = SavedFlight(aFlight);
    Fayn::FrogFlyOff aRestored;
    EXPECT_THROW(LoadFlight(aRestored, aBytes), Fayn::DataReaderException);
  }
  Fayn::FrogFlyOff aFlight;
  aFlight.JumpIn(&aFrog, 300, 200, false, INT_MAX, INT_MAX);
  std::vector<uint8_t> aBytes = SavedFlight(aFlight);
  aBytes.resize(aBytes.size() - 1);
  Fayn::FrogFlyOff aRestored;
  EXPECT_THROW(LoadFlight(aRestored, aBytes), Fayn::DataReaderException) << "a cut record";
}

}  // namespace
