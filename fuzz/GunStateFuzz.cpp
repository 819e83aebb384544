// Feeds arbitrary bytes to the playfield's frog as its part of a saved game. The frog stands on the board
// of the playfield test fixture. A section the frog refuses must leave none of its refused values in the
// frog; one it takes must play on (updates, shots handed out) and save and load again to the same bytes.
// Nothing may crash, leak, hang, or allocate beyond the input's size (-malloc_limit_mb). Seeds come from
// the frog's save-state tests.
#include "Corvane/Chains/Bullet.h"
#include "Corvane/Chains/Gun.h"
#include "FuzzFiles.h"
#include "OmbLib/DataReaderException.h"
#include "OmbLib/DataSync.h"
#include "Support/PlayfieldFixture.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

void Check(bool theCondition) {
  if (!theCondition) abort();
}

class GunStateRun : public ChainScenarioTest {
 public:
  void TestBody() override {}
  Fayn::Gun* Start() {
    SetUp();
    return &NewGun();
  }
};

GunStateRun* gRun = nullptr;
Fayn::Gun* gGun = nullptr;

bool Load(const uint8_t* theData, size_t theSize) {
  Fayn::DataSync aSync;
  aSync.StartReadMemory(theData, static_cast<uint32_t>(theSize), false);
  try {
    gGun->SyncState(aSync);
  } catch (const Fayn::DataReaderException&) {
    Check(gGun->mFireState >= 0 && gGun->mFireState <= 2);
    Check(std::isfinite(gGun->mAngle) && std::isfinite(gGun->mDestAngle) && gGun->mHopSteps >= 1);
    return false;
  }
  return true;
}

std::vector<uint8_t> Save() {
  Fayn::DataSync aSync;
  Fayn::DataWriter* aWriter = aSync.StartWriteMemory();
  gGun->SyncState(aSync);
  return std::vector<uint8_t>(aWriter->mMemoryHandle, aWriter->mMemoryHandle + aWriter->mMemoryLength);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  FuzzMakeUserFolder("gunstate");
  gRun = new GunStateRun;
  gGun = gRun->Start();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* theData, size_t theSize) {
  if (theSize > UINT32_MAX) return 0;
  if (Load(theData, theSize)) {
    // What the frog took, it writes and takes back unchanged.
    const std::vector<uint8_t> aSaved = Save();
    Check(Load(aSaved.data(), aSaved.size()));
    Check(Save() == aSaved);
    // And it plays on: aim, fire, hand out, reload.
    gGun->SetDestAngle(1.0f);
    gGun->StartFire();
    for (int i = 0; i < 20; ++i) {
      gGun->Update();
      while (Fayn::Bullet* aShot = gGun->GetFiredBullet()) delete aShot;
      if (gGun->NeedsReload()) gGun->Reload(i % 4, true, Fayn::PowerType_None);
    }
  }
  gGun->LevelReset();
  gGun->EmptyBullets(true);
  return 0;
}
