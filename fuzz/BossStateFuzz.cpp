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

class BossStateRun : public PlayfieldTest {
 public:
  void TestBody() override {}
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
    mFixtureLevels = mGame->mLevelMgr;
    mGame->mLevelMgr = nullptr;
    LoadFinalZoneLevels();
    mFinalZoneLevels = mGame->mLevelMgr;
    mGame->mLevelMgr = nullptr;
    LoadSupportLevelFile("stonehead-levels.xml");
    mStoneHeadLevels = mGame->mLevelMgr;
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
    mLameLevels = mGame->mLevelMgr;
    mGame->mLevelMgr = mFixtureLevels;
  }
  Fayn::Boss& Fresh(const char* theLevelId) {
    const std::string anId = theLevelId;
    const bool isFinalZone = anId == "stonehead" || anId == "volcano";
    mGame->mLevelMgr = anId == "boss6dark"   ? mFinalZoneLevels
                       : anId == "boss6lame" ? mLameLevels
                       : isFinalZone         ? mStoneHeadLevels
                                             : mFixtureLevels;
    Fayn::Level& aLevel = StartFixtureLevel(isFinalZone ? "stonehead" : theLevelId);
    aLevel.mAllCurvesAtRolloutPoint = true;
    aLevel.mReachedCruisingSpeed = true;
    // The volcano is the stone head's level's second boss, in play once the head has broken.
    if (anId == "volcano") aLevel.SwitchToSecondaryBoss();
    return *aLevel.mBoss;
  }

  Fayn::LevelMgr* mFixtureLevels = nullptr;
  Fayn::LevelMgr* mFinalZoneLevels = nullptr;
  Fayn::LevelMgr* mStoneHeadLevels = nullptr;
  Fayn::LevelMgr* mLameLevels = nullptr;
};

BossStateRun* gRun = nullptr;

// Each input is tried on every boss whose saved part differs.
// The squid's groups are not among the fixture's own: they are added to its resources.
const char* const kBossLevels[] = {"boss1",     "doctor",    "skeleton", "mosquito", "squid",
                                   "boss6dark", "stonehead", "volcano",  "boss6lame"};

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
  for (const char* aLevelId : kBossLevels) {
    Fayn::Boss& aBoss = gRun->Fresh(aLevelId);
    if (!Load(aBoss, theData, theSize)) continue;
    // What the boss took, it writes and takes back unchanged.
    const std::vector<uint8_t> aSaved = Save(aBoss);
    Fayn::Boss& aSecond = gRun->Fresh(aLevelId);
    Check(Load(aSecond, aSaved.data(), aSaved.size()));
    Check(Save(aSecond) == aSaved);
    // And it plays on.
    for (int i = 0; i < 20; ++i) aSecond.Update(1.0f);
  }
  return 0;
}
