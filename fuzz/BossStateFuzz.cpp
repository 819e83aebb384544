// Feeds arbitrary bytes to a started boss as its part of a saved game: the playfield fixture's tiger level
// with two walls, two tikis, a hula wave and two death-text lines, then its doctor, skeleton, mosquito and
// squid levels, the final zone's dark frog and chicken-legged tiki, and the stone head and the volcano it
// hands over to (the level "stonehead" of the boss tests' file; the volcano fighting as the head's break
// leaves it). A record the boss takes must save and load again to the same bytes and play on. Nothing may
// crash, leak, or allocate beyond the input's size (-malloc_limit_mb). Seeds come from the boss save-state
// tests.
#include "Corvane/Bosses/Boss.h"
#include "Corvane/LevelRuntime/Level.h"
#include "FaynAppFramework/Particles/PIEffect.h"
#include "FaynAppFramework/Foundation/MTRand.h"
#include "FuzzFiles.h"
#include "OmbLib/DataReaderException.h"
#include "OmbLib/DataSync.h"
#include "Support/PlayfieldFixture.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

void Check(bool theCondition, int theLine = __builtin_LINE()) {
  if (theCondition) return;
  std::fprintf(stderr, "BossStateFuzz: check on line %d failed\n", theLine);
  abort();
}

// One started level of each boss for the whole run: its curves, resources and art are made once, and each
// input restores into bosses made fresh on it as a restart of the level makes them.
struct Arena {
  const char* mId;
  Fayn::LevelMgr* mLevels = nullptr;
  Fayn::Level* mLevel = nullptr;
};

class BossStateRun : public PlayfieldTest {
 public:
  void TestBody() override {}
  using PlayfieldTest::kSeed;
  void Start() {
    SetUp();
    LoadFixtureLevels();
    Fayn::Boss& aBoss = *mGame->mLevelMgr->GetLevelById("boss1")->mBoss;
    aBoss.AddWall(100, 300, 60, 20, 1);
    aBoss.AddWall(400, 300, 60, 20, 2);
    aBoss.AddTiki(100, 400, 1, 50, 0, 10);
    aBoss.AddTiki(400, 400, 2, 0, 0, 0);
    aBoss.AddHulaEntry(1, 1, 10, 450, 50, 100, 0, 1, 50, 20);
    aBoss.mDeathText = {Fayn::BossText(L"one"), Fayn::BossText(L"two")};
    AddFixtureResourceGroups({"Boss5", "Underwater"});
    // The dark frog's level is in the final zone's file: both managers are kept and swapped in.
    Fayn::LevelMgr* aFixtureLevels = mGame->mLevelMgr;
    mGame->mLevelMgr = nullptr;
    LoadFinalZoneLevels();
    Fayn::LevelMgr* aFinalZoneLevels = mGame->mLevelMgr;
    mGame->mLevelMgr = nullptr;
    LoadSupportLevelFile("stonehead-levels.xml");
    Fayn::LevelMgr* aStoneHeadLevels = mGame->mLevelMgr;
    // The volcano's fireballs and bursts come from the effect pool: blank effects stand in for their files.
    for (const char* aName : {"DEVIL PROJECTILE", "DEVIL EXPLOSION"}) {
      const std::string aPath = std::string("IMAGES/1200/PARTICLES/") + aName + "/" + aName + ".PPF";
      if (mGame->mPIEffects.find(aPath) == mGame->mPIEffects.end())
        mGame->mPIEffects[aPath] = new Fayn::PIEffect();
    }
    // The chicken-legged tiki's level is a file of its own, its art a group of the data set.
    mGame->mLevelMgr = nullptr;
    AddFixtureResourceGroups({"Boss6_Lame"});
    LoadSupportLevelFile("lame-level.xml");
    Fayn::LevelMgr* aLameLevels = mGame->mLevelMgr;
    mGame->mLevelMgr = aFixtureLevels;
    // The first five levels let the final zone's art go as they start, the last four take it: they start
    // last, so that every boss's art stays loaded.
    for (Arena& anArena : mArenas) {
      const std::string anId = anArena.mId;
      anArena.mLevels = anId == "boss6dark"   ? aFinalZoneLevels
                        : anId == "boss6lame" ? aLameLevels
                        : IsFinalZone(anId)   ? aStoneHeadLevels
                                              : aFixtureLevels;
      mGame->mLevelMgr = anArena.mLevels;
      if (!anArena.mLevels->GetLevelById(IsFinalZone(anId) ? "stonehead" : anId, &anArena.mLevel, mBoard))
        abort();
      mBoard->mLevel = anArena.mLevel;
      anArena.mLevel->StartLevel(nullptr, false, false);
      mBoard->mLevel = nullptr;
    }
    for (Arena& anArena : mArenas) Fresh(anArena);
  }

  // Fresh bosses on the arena's level, as a restart makes them, the level's own state reset with them; the
  // boss each input restores into is the one fought.
  Fayn::Boss& Fresh(Arena& theArena) {
    mGame->mLevelMgr = theArena.mLevels;
    Fayn::Level& aLevel = *theArena.mLevel;
    mBoard->mLevel = &aLevel;
    RestartFixtureLevel(aLevel);
    aLevel.mAllCurvesAtRolloutPoint = true;
    aLevel.mReachedCruisingSpeed = true;
    // The volcano is the stone head's level's second boss, in play once the head has broken.
    if (std::string(theArena.mId) == "volcano") aLevel.SwitchToSecondaryBoss();
    return *aLevel.mBoss;
  }

  // The boss fought on the arena's level, that level the board's.
  Fayn::Boss& Current(Arena& theArena) {
    mGame->mLevelMgr = theArena.mLevels;
    mBoard->mLevel = theArena.mLevel;
    return *theArena.mLevel->mBoss;
  }

  void ForgetRecords() { mGame->ForgetRecords(); }

  // Every input is tried on every boss whose saved part differs.
  Arena mArenas[9] = {{"boss1"},     {"doctor"},    {"skeleton"}, {"mosquito"}, {"squid"},
                      {"boss6dark"}, {"stonehead"}, {"volcano"},  {"boss6lame"}};

 private:
  static bool IsFinalZone(const std::string& theId) { return theId == "stonehead" || theId == "volcano"; }
};

BossStateRun* gRun = nullptr;

bool Load(Fayn::Boss& theBoss, const uint8_t* theData, size_t theSize) {
  Fayn::DataSync aSync;
  aSync.StartReadMemory(theData, static_cast<uint32_t>(theSize), false);
  try {
    theBoss.SyncState(aSync);
  } catch (const Fayn::DataReaderException&) {
    return false;
  }
  return true;
}

std::vector<uint8_t> Save(Fayn::Boss& theBoss) {
  Fayn::DataSync aSync;
  Fayn::DataWriter* aWriter = aSync.StartWriteMemory();
  theBoss.SyncState(aSync);
  Check(!aWriter->HasFailed());
  return std::vector<uint8_t>(aWriter->mMemoryHandle, aWriter->mMemoryHandle + aWriter->mMemoryLength);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  FuzzMakeUserFolder("bossstate");
  gRun = new BossStateRun;
  gRun->Start();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* theData, size_t theSize) {
  if (theSize > UINT32_MAX) return 0;
  // Play draws on the shared generator: each input starts it alike, so that a finding replays alone as it
  // ran among the others.
  Fayn::SRand(BossStateRun::kSeed);
  // Each arena holds fresh bosses when an input starts, and is given fresh ones again before the input
  // ends: nothing of one input reaches the next, and what an input allocated it frees again, so that the
  // fuzzer's leak check has nothing to look into.
  for (Arena& anArena : gRun->mArenas) {
    Fayn::Boss& aBoss = gRun->Current(anArena);
    const bool isTaken = Load(aBoss, theData, theSize);
    if (isTaken) {
      // What the boss took, it writes and takes back unchanged.
      const std::vector<uint8_t> aSaved = Save(aBoss);
      Fayn::Boss& aSecond = gRun->Fresh(anArena);
      Check(Load(aSecond, aSaved.data(), aSaved.size()));
      Check(Save(aSecond) == aSaved);
      // And it plays on.
      for (int i = 0; i < 20; ++i) aSecond.Update(1.0f);
    }
    gRun->Fresh(anArena);
  }
  gRun->ForgetRecords();
  return 0;
}
