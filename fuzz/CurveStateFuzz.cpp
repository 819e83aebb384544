// Feeds arbitrary bytes to a playing curve as its part of a saved game. The curve lies on a level of the
// playfield test fixture, loaded from a curve file with its hole and warning lights. A section the curve
// refuses must leave it without balls; one it takes must give a well-linked chain that the chain's
// queries can walk, whose merging shots advance, and that saves and loads again. Nothing may crash, leak, or
// allocate beyond the input's size (-malloc_limit_mb). Seeds come from the curve save-state tests.
#include "Corvane/Chains/CurveMgr.h"
#include "FuzzFiles.h"
#include "OmbLib/DataReaderException.h"
#include "OmbLib/DataSync.h"
#include "Support/PlayfieldFixture.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// Says which check failed, so a crash file points at the broken promise.
void Check(bool theCondition, int theLine = __builtin_LINE()) {
  if (theCondition) return;
  std::fprintf(stderr, "CurveStateFuzz: check on line %d failed\n", theLine);
  abort();
}

class CurveStateRun : public ChainScenarioTest {
 public:
  void TestBody() override {}
  Fayn::CurveMgr* Start() {
    SetUp();
    PlayLevel().mPotPct = 0.5f;
    return &AddCurve(PlainTuning(), ScreenPath(1000));
  }
};

CurveStateRun* gRun = nullptr;
Fayn::CurveMgr* gCurve = nullptr;

bool Load(const uint8_t* theData, size_t theSize) {
  Fayn::DataSync aSync;
  aSync.StartReadMemory(theData, static_cast<uint32_t>(theSize), false);
  try {
    gCurve->SyncState(aSync);
  } catch (const Fayn::DataReaderException&) {
    Check(gCurve->mBallList.empty() && gCurve->mPendingBalls.empty());
    return false;
  }
  // The pointer table that ends a saved game; a game whose table fails is given up whole.
  try {
    aSync.SyncPointers();
  } catch (const Fayn::DataReaderException&) {
    gCurve->DeleteBalls();
    return false;
  }
  // Links between shots and balls that name anything else are refused before anything follows them.
  try {
    gCurve->CheckLinks();
  } catch (const Fayn::DataReaderException&) {
    Check(gCurve->mBallList.empty() && gCurve->mMergingBullets.empty());
    return false;
  }
  return true;
}

void CheckChain() {
  // The merges go on: each shot slides in and becomes a chain ball.
  for (auto it = gCurve->mMergingBullets.begin(); it != gCurve->mMergingBullets.end();)
    gCurve->AdvanceMergingBullet(it);
  for (Fayn::Ball* aBall : gCurve->mBallList) {
    Check(aBall->mList == &gCurve->mBallList && aBall->mCurve == gCurve);
    Check(*aBall->GetListItr() == aBall);
  }
  float x = 0;
  float y = 0;
  gCurve->GetNearestBallXY(&x, &y);
  gCurve->GetFarthestBallXY(&x, &y);
  (void)gCurve->GetNearestBallPercent();
  (void)gCurve->GetFarthestBallPercent(false);
  (void)gCurve->IsStationary();
  (void)gCurve->AtRest();
  (void)gCurve->HasPendingBallOfType(0, 3);
  (void)gCurve->GetRandomPendingBallColor(3);
  gCurve->CompactCurve(true);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  FuzzMakeUserFolder("curvestate");
  gRun = new CurveStateRun;
  gCurve = gRun->Start();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* theData, size_t theSize) {
  if (theSize > UINT32_MAX) return 0;
  if (Load(theData, theSize)) {
    CheckChain();
    // What the curve took, it writes and takes back.
    Fayn::DataSync aSync;
    Fayn::DataWriter* aWriter = aSync.StartWriteMemory();
    gCurve->SyncState(aSync);
    aSync.SyncPointers();
    const std::vector<uint8_t> aSaved(aWriter->mMemoryHandle,
                                      aWriter->mMemoryHandle + aWriter->mMemoryLength);
    Check(Load(aSaved.data(), aSaved.size()));
  }
  gCurve->DeleteBalls();
  return 0;
}
