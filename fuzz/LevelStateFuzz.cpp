// Feeds arbitrary bytes to a started level as its part of a saved game, on three levels of the playfield
// test fixture: a plain one with walls, one with a boss, and the final-boss level with its torches and two
// curves. A record the level takes, with the pointer table and the chains' links that end it, must save and
// load again to the same bytes and play on. Nothing may crash, leak, or allocate beyond the input's size
// (-malloc_limit_mb). Seeds come from the level save-state tests.
#include "Corvane/Chains/CurveMgr.h"
#include "Corvane/LevelRuntime/Level.h"
#include "FuzzFiles.h"
#include "OmbLib/DataReaderException.h"
#include "OmbLib/DataSync.h"
#include "Support/PlayfieldFixture.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <vector>

namespace {

// Says which check failed, so a crash file points at the broken promise.
void Check(bool theCondition, int theLine = __builtin_LINE()) {
  if (theCondition) return;
  std::fprintf(stderr, "LevelStateFuzz: check on line %d failed\n", theLine);
  abort();
}

void DeleteBalls(Fayn::Level& theLevel) {
  for (int i = 0; i < theLevel.mNumCurves && i < Fayn::Level::kMaxCurves; ++i)
    if (theLevel.mCurveMgr[i] != nullptr) theLevel.mCurveMgr[i]->DeleteBalls();
}

// The three levels are started once, each its own copy, and every input restores into them made fresh as
// a restart of the level makes them: their curves, art and effects are loaded once for the whole run.
class LevelStateRun : public ChainScenarioTest {
 public:
  void TestBody() override {}
  void Start() {
    SetUp();
    LoadFixtureLevels();
    // The final-boss level takes the last zone's art, which the others let go as they start: it starts last.
    for (size_t i = 0; i < std::size(kIds); ++i) {
      if (!mGame->mLevelMgr->GetLevelById(kIds[i], &mLevels[i], mBoard)) abort();
      mBoard->mLevel = mLevels[i];
      mLevels[i]->StartLevel(nullptr, false, false);
      mBoard->mLevel = nullptr;
    }
  }
  // Level i as a restart leaves it, on the board, the chains' random numbers and ball ids started over.
  Fayn::Level& Fresh(size_t i) {
    Fayn::Level& aLevel = *mLevels[i];
    mBoard->mLevel = &aLevel;
    DeleteFreeShots();
    DeleteBalls(aLevel);
    RestartFixtureLevel(aLevel);
    Fayn::SRand(kSeed);
    Fayn::Ball::ResetIdGen();
    return aLevel;
  }
  // Level i, the board's.
  Fayn::Level& Current(size_t i) {
    mBoard->mLevel = mLevels[i];
    return *mLevels[i];
  }
  void ForgetRecords() { mGame->ForgetRecords(); }

  static constexpr const char* kIds[] = {"plain", "boss1", "temple1"};
  Fayn::Level* mLevels[3] = {};
};

LevelStateRun* gRun = nullptr;

bool Load(Fayn::Level& theLevel, const uint8_t* theData, size_t theSize) {
  Fayn::DataSync aSync;
  aSync.StartReadMemory(theData, static_cast<uint32_t>(theSize), false);
  try {
    theLevel.SyncState(aSync);
    // The pointer table that ends a saved game, and the links between shots and balls it gave.
    aSync.SyncPointers();
    for (int i = 0; i < theLevel.mNumCurves && i < Fayn::Level::kMaxCurves; ++i)
      if (theLevel.mCurveMgr[i] != nullptr) theLevel.mCurveMgr[i]->CheckLinks();
  } catch (const Fayn::DataReaderException&) {
    // A game whose record fails is given up whole.
    DeleteBalls(theLevel);
    return false;
  }
  Check(theLevel.mCurGunPoint >= 0 && theLevel.mCurGunPoint < Fayn::Level::kMaxGunPoints);
  return true;
}

std::vector<uint8_t> Save(Fayn::Level& theLevel) {
  Fayn::DataSync aSync;
  Fayn::DataWriter* aWriter = aSync.StartWriteMemory();
  theLevel.SyncState(aSync);
  aSync.SyncPointers();
  Check(!aWriter->HasFailed());
  return std::vector<uint8_t>(aWriter->mMemoryHandle, aWriter->mMemoryHandle + aWriter->mMemoryLength);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  FuzzMakeUserFolder("levelstate");
  gRun = new LevelStateRun;
  gRun->Start();
  for (size_t i = 0; i < std::size(LevelStateRun::kIds); ++i) gRun->Fresh(i);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* theData, size_t theSize) {
  if (theSize > UINT32_MAX) return 0;
  // Each level is fresh when an input starts and made fresh again before it ends: nothing of one input
  // reaches the next, and what an input allocated it frees again, so the fuzzer's leak check has nothing
  // to look into.
  for (size_t i = 0; i < std::size(LevelStateRun::kIds); ++i) {
    Fayn::Level& aLevel = gRun->Current(i);
    if (Load(aLevel, theData, theSize)) {
      // What the level took, it writes and takes back unchanged.
      const std::vector<uint8_t> aSaved = Save(aLevel);
      Check(Load(aLevel, aSaved.data(), aSaved.size()));
      Check(Save(aLevel) == aSaved);
      // And it plays on.
      for (int j = 0; j < 20; ++j) {
        aLevel.Update(1.0f);
        aLevel.UpdateUI();
      }
    }
    gRun->Fresh(i);
  }
  gRun->ForgetRecords();
  return 0;
}
