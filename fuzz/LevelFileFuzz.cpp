// Loads arbitrary bytes as a level file into a normal and a heroic level manager of a headless game
// application, then makes a playable copy of every definition and deletes it (curve files are missing, so
// each copy plays the stand-in curve). After a load without error the definitions must hold no empty curve
// slot below their count, only zones -1 to 7, gun points and tunnel priorities in range and effect
// parameters for effects counted from 1, and the tier tables one entry per tier. The challenge tables are
// emptied before each input. Nothing may crash, leak, or allocate or loop beyond the input's size.
#include "Corvane/LevelRuntime/DDS.h"
#include "Corvane/LevelRuntime/Level.h"
#include "Corvane/Levels/LevelMgr.h"
#include "FuzzFiles.h"
#include "Support/PlayfieldFixture.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

class LevelFileRun : public PlayfieldTest {
 public:
  void TestBody() override {}
  void Start() { SetUp(); }
  void WriteLevels(const uint8_t* theData, size_t theSize) {
    WriteDataFile("levels/levels.xml", std::string(reinterpret_cast<const char*>(theData), theSize));
  }
  Fayn::Board* GetBoard() const { return mBoard; }
  PlayfieldTestApp* GetGame() const { return mGame; }
};

LevelFileRun* gRun = nullptr;

void Check(bool theCondition) {
  if (!theCondition) std::abort();
}

void CheckLoaded(const Fayn::LevelMgr& theMgr) {
  Check(theMgr.mXMLParser == nullptr);
  const size_t aTiers = size_t(theMgr.mNumDDSTiers);
  Check(theMgr.mDDSPowerPct.size() == aTiers && theMgr.mDDSSpeedPct.size() == aTiers &&
        theMgr.mDDSSlowAdd.size() == aTiers && theMgr.mDDSVimuPct.size() == aTiers);
  for (const Fayn::Level* aLevel : theMgr.mLevels) {
    Check(aLevel->mNumCurves >= 0 && aLevel->mNumCurves <= 4);
    for (int i = 0; i < 4; ++i) Check((aLevel->mCurveMgr[i] != nullptr) == (i < aLevel->mNumCurves));
    Check(aLevel->mZone >= -1 && aLevel->mZone <= 7);
    Check(aLevel->mNumGunPoints >= 0 && aLevel->mNumGunPoints <= Fayn::Level::kMaxGunPoints);
    Check(aLevel->mGunType >= 0 && aLevel->mGunType <= 2);
    for (const Fayn::TunnelData& aTunnel : aLevel->mTunnels)
      Check(aTunnel.mPriority >= 0 && aTunnel.mPriority <= 4);
    for (const Fayn::EffectParams& aParams : aLevel->mEffectParams) Check(aParams.mEffectIndex >= 0);
  }
}

// Copies and deletes every definition.
void CopyAll(Fayn::LevelMgr& theMgr) {
  for (int i = 0; i < int(theMgr.mLevels.size()); ++i) {
    Fayn::Level* aCopy = nullptr;
    Check(theMgr.GetLevelByIndex(i, &aCopy, gRun->GetBoard()));
    delete aCopy;
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  FuzzMakeUserFolder("levelfile");
  gRun = new LevelFileRun;
  gRun->Start();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* theData, size_t theSize) {
  gRun->WriteLevels(theData, theSize);
  Fayn::gDDS->Reset();
  Fayn::LevelMgr aNormal;
  Fayn::LevelMgr aHard;
  aHard.mIsHardMode = true;
  const bool isNormalRead = aNormal.LoadLevels("levels/levels.xml");
  const bool isHardRead = aHard.LoadLevels("levels/levels.xml");
  Check(isNormalRead == aNormal.mErrorText.empty() && isHardRead == aHard.mErrorText.empty());
  Check(aNormal.mXMLParser == nullptr && aHard.mXMLParser == nullptr);
  if (isNormalRead) {
    CheckLoaded(aNormal);
    CopyAll(aNormal);
  }
  if (isHardRead) {
    CheckLoaded(aHard);
    CopyAll(aHard);
  }
  gRun->GetGame()->mMessageBoxes.clear();
  return 0;
}
