// Walls at run time: their life and respawn cycle and movement, shots stopped by them (and torches put out
// only by shots no wall stopped), the aiming guide's point test, reactivation, drawing and the saved form.
#include "Support/PlayfieldFixture.h"
#include "Support/RecordingImage.h"

#include "Corvane/Chains/Bullet.h"
#include "Corvane/LevelRuntime/Level.h"
#include "Corvane/LevelRuntime/Wall.h"
#include "FaynAppFramework/Drawing/Graphics.h"
#include "OmbLib/DataReaderException.h"
#include "OmbLib/DataSync.h"
#include "OmbLib/DataWriter.h"

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

Fayn::Wall MakeWall(float x, float y, float w, float h, int theStrength) {
  Fayn::Wall aWall;
  aWall.mX = x, aWall.mY = y, aWall.mWidth = w, aWall.mHeight = h;
  aWall.mStrength = aWall.mMaxStrength = theStrength;
  return aWall;
}

class WallsTest : public ChainScenarioTest {
 protected:
  // A shot of the fixture's radius at (x, y) flying by (vx, vy) an update; 0.75 of the radius is its box.
  std::unique_ptr<Fayn::Bullet> Shot(float x, float y, float vx = 0, float vy = 0) {
    std::unique_ptr<Fayn::Bullet> aShot = NewShot(x, y);
    aShot->SetVelocity(vx, vy);
    return aShot;
  }
  float HalfBox() const { return 0.75f * float(NewShot(0, 0)->GetRadius()); }
};

// Lifetimes 100 to 100 and respawn 50 to 50: present for 100 updates, absent for 50, alternately, moving
// all the while; with no respawn range a vanished wall never returns, and with no lifetime it never goes.
TEST_F(WallsTest, LifeAndRespawnAlternateWhileTheWallMoves) {
  Fayn::Wall aCycling = MakeWall(0, 0, 10, 10, -1);
  aCycling.mMinLifeTime = aCycling.mMaxLifeTime = 100;
  aCycling.mMinRespawnTime = aCycling.mMaxRespawnTime = 50;
  aCycling.mLifeTimer = 100;
  aCycling.mVX = 1;
  Fayn::Wall aGoesForGood = aCycling;
  aGoesForGood.mMinRespawnTime = aGoesForGood.mMaxRespawnTime = 0;
  Fayn::Wall aForever = MakeWall(0, 0, 10, 10, -1);
  aForever.mVY = -0.5f;

  std::string aPattern;
  for (int i = 0; i < 450; ++i) {
    aCycling.Update();
    aGoesForGood.Update();
    aForever.Update();
    if (i % 50 == 49) aPattern += aCycling.mAlive != 0 ? 'P' : '-';
  }
  // Each letter is 50 updates: it vanishes on its 100th update and is back on the 150th.
  EXPECT_EQ(aPattern, "P-PP-PP-P");
  // Moved in every update, absent or not, but for the three in which it vanished.
  EXPECT_EQ(aCycling.mX, 447.0f);
  EXPECT_EQ(aCycling.mUpdateCount, 447);

  EXPECT_EQ(aGoesForGood.mAlive, 0);
  EXPECT_EQ(aGoesForGood.mX, 99.0f);  // waits for nothing, so stays where it vanished
  EXPECT_EQ(aGoesForGood.mUpdateCount, 99);

  EXPECT_EQ(aForever.mAlive, 1);
  EXPECT_EQ(aForever.mLifeTimer, 0);
  EXPECT_EQ(aForever.mY, -225.0f);
}

// The shot's box (0.75 of its radius each way) against the walls in list order: the first overlapping
// wall stops it and loses a hit; the burst goes off the edge of the grown wall its path crosses, with the
// wall sound; a path wholly inside stops it silently.
TEST_F(WallsTest, ShotsAgainstWalls) {
  const float r = HalfBox();
  struct Case {
    const char* mName;
    std::vector<Fayn::Wall> mWalls;
    float mX, mY, mVX, mVY;
    bool mStopped;
    std::vector<int> mStrengthsAfter;
    std::vector<float> mBurstAngles;  // empty: silent
  };
  const Case kCases[] = {
      {"from above", {MakeWall(100, 100, 50, 20, -1)}, 120, 100 - r + 1, 0, 6, true, {-1}, {90}},
      {"from below", {MakeWall(100, 100, 50, 20, 3)}, 120, 120 + r - 1, 0, -6, true, {2}, {270}},
      {"from the left", {MakeWall(100, 100, 50, 20, 1)}, 100 - r + 1, 110, 6, 0, true, {0}, {180}},
      {"from the right", {MakeWall(100, 100, 50, 20, 1)}, 150 + r - 1, 110, -6, 0, true, {0}, {0}},
      {"path inside the grown wall", {MakeWall(100, 100, 50, 50, 2)}, 125, 125, 1, 1, true, {1}, {}},
      {"boxes only touching", {MakeWall(100, 100, 50, 20, 1)}, 120, 100 - r, 0, 6, false, {1}, {}},
      {"first wall only",
       {MakeWall(100, 100, 50, 20, 2), MakeWall(100, 100, 50, 20, 2)},
       120,
       100 - r + 1,
       0,
       6,
       true,
       {1, 2},
       {90}},
      {"broken wall lets it through",
       {MakeWall(100, 100, 50, 20, 0), MakeWall(100, 100, 50, 20, 2)},
       120,
       100 - r + 1,
       0,
       6,
       true,
       {0, 1},
       {90}},
      {"fractional size truncated",
       {MakeWall(100, 100, 50, 20.9f, 1)},
       120,
       120 + r + 0.5f,
       0,
       -6,
       false,
       {1},
       {}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.mName);
    Fayn::Level& aLevel = PlayLevel();
    aLevel.mWalls = c.mWalls;
    mBoard->mBallExplosionAims.clear();
    const int aSoundsBefore = PlaysOf(Fayn::SOUND_WALLBALL);
    auto aShot = Shot(c.mX, c.mY, c.mVX, c.mVY);
    for (int k = 0; k < 10; ++k) mGame->mSoundPlayer->Update();  // past the sound's minimum gap
    EXPECT_EQ(aLevel.CollidedWithWall(aShot.get()), c.mStopped);
    std::vector<int> aStrengths;
    for (const Fayn::Wall& aWall : aLevel.mWalls) aStrengths.push_back(aWall.mStrength);
    EXPECT_EQ(aStrengths, c.mStrengthsAfter);
    std::vector<float> anAngles;
    for (const auto& anAim : mBoard->mBallExplosionAims) {
      anAngles.push_back(anAim.mX);
      EXPECT_EQ(anAim.mY, 180.0f);
    }
    EXPECT_EQ(anAngles, c.mBurstAngles);
    EXPECT_EQ(PlaysOf(Fayn::SOUND_WALLBALL) - aSoundsBefore, c.mBurstAngles.empty() ? 0 : 1);
  }
}

// Strength -1 takes any number of hits; strength 3 breaks on the third and then lets shots pass and is not
// drawn, until reactivation (by id, or every wall for -1) restores it; a vanished wall lets shots pass too.
TEST_F(WallsTest, BreakingVanishingAndReactivation) {
  Fayn::Level& aLevel = PlayLevel();
  aLevel.mWalls = {MakeWall(0, 0, 40, 40, -1), MakeWall(200, 0, 40, 40, 3), MakeWall(400, 0, 40, 40, 2)};
  aLevel.mWalls[1].mWallId = 7;
  aLevel.mWalls[1].mRespawnTimer = 30;
  aLevel.mWalls[2].mAlive = 0;
  for (int i = 0; i < 20; ++i) EXPECT_TRUE(aLevel.CollidedWithWall(Shot(20, 20).get()));
  EXPECT_EQ(aLevel.mWalls[0].mStrength, -1);
  const bool kHits[] = {true, true, true, false, false};
  for (bool isHit : kHits) EXPECT_EQ(aLevel.CollidedWithWall(Shot(220, 20).get()), isHit);
  EXPECT_EQ(aLevel.mWalls[1].mStrength, 0);
  EXPECT_EQ(aLevel.mWalls[1].mRespawnTimer, 0);  // a broken wall waits for nothing
  EXPECT_FALSE(aLevel.CollidedWithWall(Shot(420, 20).get()));
  EXPECT_EQ(aLevel.mWalls[2].mStrength, 2);

  aLevel.ReactivateWalls(5);  // no wall has that id
  EXPECT_EQ(aLevel.mWalls[1].mStrength, 0);
  aLevel.ReactivateWalls(7);
  EXPECT_EQ(aLevel.mWalls[1].mStrength, 3);
  aLevel.mWalls[0].mStrength = 0;
  aLevel.mWalls[2].mStrength = 1;
  aLevel.ReactivateWalls(-1);  // every wall, broken or not
  EXPECT_EQ(aLevel.mWalls[0].mStrength, -1);
  EXPECT_EQ(aLevel.mWalls[2].mStrength, 2);
  EXPECT_EQ(aLevel.mWalls[2].mAlive, 0);  // its timers and presence are left alone
}

// Torches are tried only by a shot that no wall stopped: one over both a wall and a torch leaves the torch
// lit; one that meets only the torch puts it out and flies on.
TEST_F(WallsTest, OnlyShotsNoWallStoppedReachTheTorches) {
  Fayn::Level& aLevel = PlayLevel();
  aLevel.AddTorch(100, 100, 40, 40);
  aLevel.AddTorch(300, 100, 40, 40);
  aLevel.mWalls = {MakeWall(90, 90, 20, 20, -1)};
  EXPECT_TRUE(aLevel.CollidedWithWall(Shot(105, 105).get()));
  EXPECT_TRUE(aLevel.mTorches[0].mBurning);
  aLevel.mWalls[0].mAlive = 0;
  EXPECT_FALSE(aLevel.CollidedWithWall(Shot(105, 105).get()));
  EXPECT_FALSE(aLevel.mTorches[0].mBurning);
  EXPECT_TRUE(aLevel.mTorches[1].mBurning);
}

// The aiming guide stops in a wall that is not broken, present or vanished: whole pixels, the top and left
// edges inside, the bottom and right ones outside.
TEST_F(WallsTest, PointInWall) {
  Fayn::Level& aLevel = PlayLevel();
  aLevel.mWalls = {MakeWall(10.7f, 20.2f, 30.9f, 10.5f, 1), MakeWall(100, 100, 10, 10, 0),
                   MakeWall(200, 200, 10, 10, -1)};
  aLevel.mWalls[2].mAlive = 0;
  const struct {
    float x, y;
    bool mInside;
  } kCases[] = {
      {10, 20, true},   {10.9f, 20.9f, true}, {9.9f, 25, false}, {39.9f, 29.9f, true},
      {40, 25, false},  {20, 30, false},      {105, 105, false},  // broken
      {205, 205, true},                                           // vanished still counts
  };
  for (const auto& c : kCases)
    EXPECT_EQ(aLevel.PointIntersectsWall(c.x, c.y), c.mInside) << c.x << "," << c.y;
}

// A wall draws its scaled rectangle in its colour at both art sizes, unless broken or vanished.
TEST_F(WallsTest, DrawingAtBothArtSizes) {
  Fayn::Wall aWall = MakeWall(10.5f, 20.75f, 30.25f, 5.5f, 2);
  aWall.mColor = Fayn::Color(255, 0, 0, 128);
  for (bool isHighRes : {false, true}) {
    SCOPED_TRACE(isHighRes);
    Fayn::SetGameUsesHighResArt(isHighRes);
    Support::RecordingImage anImage(200, 200);
    Fayn::Graphics g(&anImage);
    aWall.Draw(&g);
    const std::vector<double> anExpected = isHighRes ? std::vector<double>{21, 41, 60, 11, 0x80FF0000, 0}
                                                     : std::vector<double>{10, 20, 30, 5, 0x80FF0000, 0};
    ASSERT_EQ(anImage.CallsNamed("WinFillRect").size(), 1u);
    EXPECT_EQ(anImage.CallsNamed("WinFillRect")[0].mArgs, anExpected);
  }
  for (int aCase = 0; aCase < 2; ++aCase) {
    Fayn::Wall aHidden = aWall;
    (aCase == 0 ? aHidden.mStrength : aHidden.mAlive) = 0;
    Support::RecordingImage anImage(200, 200);
    Fayn::Graphics g(&anImage);
    aHidden.Draw(&g);
    EXPECT_TRUE(anImage.mCalls.empty());
  }
}

// The saved form: 4 floats, 20 longs, 2 floats and a long, read back into the same wall; numbers that play
// never makes are refused.
TEST_F(WallsTest, SavedFormRoundTripsAndRefusesHostileValues) {
  Fayn::Wall aWall = MakeWall(1.5f, 2.5f, 30, 40, 3);
  aWall.mMinRespawnTime = 5, aWall.mMaxRespawnTime = 6, aWall.mRespawnTimer = 7;
  aWall.mMinLifeTime = 8, aWall.mMaxLifeTime = 9, aWall.mLifeTimer = 10;
  aWall.mWallId = 2, aWall.mUpdateCount = 11, aWall.mAlive = 0;
  aWall.mColor = Fayn::Color(1, 2, 3, 4);
  aWall.mVX = -0.5f, aWall.mVY = 0.25f, aWall.mSpacingSq = 1600;
  auto aWrite = [](Fayn::Wall theWall) {
    Fayn::DataSync aSync;
    aSync.StartWriteMemory();
    theWall.SyncState(aSync);
    Fayn::DataWriter* aWriter = aSync.GetWriter();
    return std::string(reinterpret_cast<const char*>(aWriter->GetDataPtr()), aWriter->GetDataLen());
  };
  auto aRead = [](const std::string& theBytes) {
    Fayn::DataSync aSync;
    aSync.StartReadMemory(theBytes.data(), uint32_t(theBytes.size()), false);
    Fayn::Wall aWall;
    aWall.SyncState(aSync);
    return aWall;
  };
  const std::string aBytes = aWrite(aWall);
  ASSERT_EQ(aBytes.size(), 27u * 4);
  EXPECT_EQ(aWrite(aRead(aBytes)), aBytes);
  const Fayn::Wall aBack = aRead(aBytes);
  EXPECT_EQ(aBack.mSpacingSq, 1600);
  EXPECT_EQ(aBack.mColor.mAlpha, 4);
  EXPECT_EQ(aBack.mVX, -0.5f);

  const std::function<void(Fayn::Wall&)> kHostile[] = {
      [](Fayn::Wall& w) { w.mX = NAN; },           [](Fayn::Wall& w) { w.mHeight = 1e9f; },
      [](Fayn::Wall& w) { w.mVY = INFINITY; },     [](Fayn::Wall& w) { w.mColor.mRed = 256; },
      [](Fayn::Wall& w) { w.mColor.mAlpha = -1; }, [](Fayn::Wall& w) { w.mUpdateCount = INT32_MAX; },
  };
  for (const auto& aSpoil : kHostile) {
    Fayn::Wall aBad = aWall;
    aSpoil(aBad);
    EXPECT_THROW(aRead(aWrite(aBad)), Fayn::DataReaderException);
  }
}

}  // namespace
