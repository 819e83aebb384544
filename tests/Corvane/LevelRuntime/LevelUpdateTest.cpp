// The level's per-frame update: its clocks, walls leaving the screen, moving walls spawning at their
// spacing, and the boss's update.
#include "Support/PlayfieldFixture.h"

#include "Corvane/Bosses/Boss.h"
#include "Corvane/LevelRuntime/Level.h"
#include "Corvane/LevelRuntime/Wall.h"

#include <vector>

namespace {

// Builds small wall and boss set-ups on a level, runs Level::Update and checks what is left. The
// two wall tests are tables of rows: one puts all its walls into a single level and compares the
// survivors, the other takes a new board for each row because a spawn changes the wall list.
// StillWall supplies walls that hold their position, so the numbers in the tables are the ones the
// level's checks see. StepBoss stands in as the level's boss and records the step handed down to
// it.
class LevelUpdateTest : public ChainScenarioTest {
 protected:
  // A wall that has vanished for good: updates leave it where it is.
  static Fayn::Wall StillWall(float x, float y, float w, float h, float vx, float vy, int theId = -1) {
    Fayn::Wall aWall;
    aWall.mX = x, aWall.mY = y, aWall.mWidth = w, aWall.mHeight = h;
    aWall.mVX = vx, aWall.mVY = vy;
    aWall.mWallId = theId;
    // Absent and with no respawn times set, the wall is neither moved nor brought back by its
    // update. A present wall at 800 with speed 1 could step to 801 and spoil the on-the-edge row.
    aWall.mAlive = 0;
    return aWall;
  }
};

// A boss that keeps the step its updates were given.
class StepBoss : public Fayn::Boss {
 public:
  Fayn::Boss* Instantiate() override { return new StepBoss(*this); }
  std::vector<float> mSteps;
  // The base update is not called, so nothing but the recording happens.
  void Update(float theFrac) override { mSteps.push_back(theFrac); }
};

TEST_F(LevelUpdateTest, WallsLeaveOnlyPastTheEdgeTheyMoveTowards) {
  // The play area is 800 by 600, and a wall must be wholly outside it. Moving left with width 20,
  // x -21 puts the right edge at -1 and the wall goes; x -20 puts it at 0 and it stays.
  struct Row {
    const char* mName;
    Fayn::Wall mWall;
    bool mRemoved;
  } kRows[] = {
      {"right, past the edge", StillWall(801, 100, 20, 20, 1, 0), true},
      {"right, on the edge", StillWall(800, 100, 20, 20, 1, 0), false},
      {"left, past the edge", StillWall(-21, 100, 20, 20, -1, 0), true},
      {"left, on the edge", StillWall(-20, 100, 20, 20, -1, 0), false},
      {"down, past the edge", StillWall(100, 601, 20, 20, 0, 1), true},
      {"down, on the edge", StillWall(100, 600, 20, 20, 0, 1), false},
      {"up, past the edge", StillWall(100, -21, 20, 20, 0, -1), true},
      {"coming in from the right", StillWall(900, 100, 20, 20, -1, 0), false},
      {"not moving, far off", StillWall(5000, 5000, 20, 20, 0, 0), false},
  };
  Fayn::Level& aLevel = PlayLevel();
  std::vector<const char*> aKept;
  for (const Row& aRow : kRows) {
    aLevel.mWalls.push_back(aRow.mWall);
    if (!aRow.mRemoved) aKept.push_back(aRow.mName);
  }
  aLevel.Update(1.0f);
  ASSERT_EQ(aLevel.mWalls.size(), aKept.size());
  // Removal keeps the order of the remaining walls, so k steps through them alongside the rows
  // expected to stay.
  size_t k = 0;
  for (const Row& aRow : kRows) {
    if (aRow.mRemoved) continue;
    EXPECT_EQ(aLevel.mWalls[k].mX, aRow.mWall.mX) << aRow.mName;
    EXPECT_EQ(aLevel.mWalls[k].mY, aRow.mWall.mY) << aRow.mName;
    ++k;
  }
}

TEST_F(LevelUpdateTest, MovingWallSpawnsOnlyBeyondItsSpacing) {
  // The gap runs from the template's position to the live wall's trailing edge. Rightwards that is
  // 110 - 10 = 100, not enough; leftwards it is 700 - (550 + 50) = 100, and 549 makes it 101,
  // which spawns. In the two-wall row the far wall comes first, so stopping at the first match
  // would wrongly spawn.
  struct Row {
    const char* mName;
    Fayn::Wall mTemplate;
    std::vector<Fayn::Wall> mLive;
    bool mSpawns;
  } kRows[] = {
      {"no wall of its id", StillWall(10, 100, 50, 20, 2, 0, 1), {}, true},
      {"only a wall of another id",
       StillWall(10, 100, 50, 20, 2, 0, 1),
       {StillWall(110, 100, 50, 20, 2, 0, 2)},
       true},
      {"rightwards, exactly at the spacing",
       StillWall(10, 100, 50, 20, 2, 0, 1),
       {StillWall(110, 100, 50, 20, 2, 0, 1)},
       false},
      {"rightwards, beyond it",
       StillWall(10, 100, 50, 20, 2, 0, 1),
       {StillWall(111, 100, 50, 20, 2, 0, 1)},
       true},
      {"rightwards, nearest of two decides",
       StillWall(10, 100, 50, 20, 2, 0, 1),
       {StillWall(300, 100, 50, 20, 2, 0, 1), StillWall(60, 100, 50, 20, 2, 0, 1)},
       false},
      {"leftwards, right edge at the spacing",
       StillWall(700, 100, 50, 20, -2, 0, 1),
       {StillWall(550, 100, 50, 20, -2, 0, 1)},
       false},
      {"leftwards, beyond it",
       StillWall(700, 100, 50, 20, -2, 0, 1),
       {StillWall(549, 100, 50, 20, -2, 0, 1)},
       true},
      {"downwards, at the spacing",
       StillWall(10, 100, 50, 20, 0, 2, 1),
       {StillWall(10, 200, 50, 20, 0, 2, 1)},
       false},
      {"downwards, beyond it",
       StillWall(10, 100, 50, 20, 0, 2, 1),
       {StillWall(10, 201, 50, 20, 0, 2, 1)},
       true},
  };
  for (const Row& aRow : kRows) {
    SCOPED_TRACE(aRow.mName);
    NewBoard();
    Fayn::Level& aLevel = PlayLevel();
    Fayn::Wall aTemplate = aRow.mTemplate;
    aTemplate.mAlive = 1;
    aTemplate.mSpacingSq = 100 * 100;
    // Equal bounds leave one possible lifetime, so the copy's timer can be checked exactly.
    aTemplate.mMinLifeTime = aTemplate.mMaxLifeTime = 30;
    aLevel.mMovingWalls = {aTemplate};
    aLevel.mWalls = aRow.mLive;
    aLevel.Update(1.0f);
    ASSERT_EQ(aLevel.mWalls.size(), aRow.mLive.size() + (aRow.mSpawns ? 1 : 0));
    if (aRow.mSpawns) {
      // The new wall is last in the list. Its unchanged position and full timer show that it is
      // not itself updated in the frame that spawns it.
      const Fayn::Wall& aCopy = aLevel.mWalls.back();
      EXPECT_EQ(aCopy.mX, aTemplate.mX);
      EXPECT_EQ(aCopy.mY, aTemplate.mY);
      EXPECT_EQ(aCopy.mLifeTimer, 30);
    }
  }
}

TEST_F(LevelUpdateTest, ClocksCountDownToZeroAndTheBossGetsTheStep) {
  Fayn::Level& aLevel = PlayLevel();
  auto* aBoss = new StepBoss();
  aLevel.mPrimaryBoss = aLevel.mBoss = aBoss;
  aLevel.mTimeLeft = 2;
  aLevel.mGunPosDelay = 1;
  aLevel.mPoisonTimer = 2;
  // Three updates outlast the longest clock, 2, so a countdown without a floor would end at -1,
  // which for mTimeLeft means untimed.
  for (int i = 0; i < 3; ++i) aLevel.Update(0.5f);
  EXPECT_EQ(aLevel.mUpdateCount, 3);
  EXPECT_EQ(aLevel.mTimeLeft, 0);
  EXPECT_EQ(aLevel.mGunPosDelay, 0);
  EXPECT_EQ(aLevel.mPoisonTimer, 0);
  EXPECT_EQ(aBoss->mSteps, (std::vector<float>{0.5f, 0.5f, 0.5f}));

  aLevel.mTimeLeft = -1;  // an untimed level stays untimed
  aLevel.Update(1.0f);
  EXPECT_EQ(aLevel.mTimeLeft, -1);
}

}  // namespace
