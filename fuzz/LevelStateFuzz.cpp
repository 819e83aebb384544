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
#include <list>
#include <vector>

namespace {

// Says which check failed, so a crash file points at the broken promise.
void Check(bool theCondition, int theLine = __builtin_LINE()) {
  if (theCondition) return;
  std::fprintf(stderr, "LevelStateFuzz: check on line %d failed\n", theLine);
  abort();
}

class LevelStateRun : public ChainScenarioTest {
 public:
  void TestBody() override {}
  void Start() { SetUp(); }
  // The level of theId as the board starts it, on a fresh board: nothing of an earlier input is left.
  Fayn::Level& Fresh(const char* theId) {
    CleanImages();
    NewBoard();
    return StartFixtureLevel(theId);
  }

 private:
  // The fixture's resource manager keeps every image it loaded, and the final-boss level's art is loaded
  // and let go each time the levels take turns. Entries no handle holds go, as the application's own
  // registry cleans them, so that a long run does not run out of memory.
  void CleanImages() {
    if (mFixtureResources == nullptr) return;
    std::list<Fayn::SharedImage>& anEntries = mFixtureResources->mEntries;
    for (auto it = anEntries.begin(); it != anEntries.end();) {
      if (it->mRefCount != 0) {
        ++it;
        continue;
      }
      delete it->mImage.exchange(nullptr);
      it = anEntries.erase(it);
    }
  }
};

LevelStateRun* gRun = nullptr;

void DeleteBalls(Fayn::Level& theLevel) {
  for (int i = 0; i < theLevel.mNumCurves && i < Fayn::Level::kMaxCurves; ++i)
    if (theLevel.mCurveMgr[i] != nullptr) theLevel.mCurveMgr[i]->DeleteBalls();
}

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
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* theData, size_t theSize) {
  if (theSize > UINT32_MAX) return 0;
  for (const char* anId : {"plain", "boss1", "temple1"}) {
    Fayn::Level& aLevel = gRun->Fresh(anId);
    if (!Load(aLevel, theData, theSize)) continue;
    // What the level took, it writes and takes back unchanged.
    const std::vector<uint8_t> aSaved = Save(aLevel);
    Check(Load(aLevel, aSaved.data(), aSaved.size()));
    Check(Save(aLevel) == aSaved);
    // And it plays on.
    for (int i = 0; i < 20; ++i) {
      aLevel.Update(1.0f);
      aLevel.UpdateUI();
    }
    DeleteBalls(aLevel);
  }
  return 0;
}
