// Playable copies of level definitions: each play owns its curves, bosses and holes, and reads its curve
// files here.
#include "Corvane/Bosses/Boss.h"
#include "Corvane/Chains/CurveMgr.h"
#include "Corvane/Chains/HoleMgr.h"
#include "Corvane/LevelRuntime/Level.h"
#include "Corvane/Levels/LevelMgr.h"

namespace Fayn {

namespace {

// A new boss of the definition boss's class, finished from it and bound to the copy.
Boss* CopyBoss(const Level* theDefinition, Boss* theBoss, Level* theCopy) {
  Boss* aBoss = theBoss->Instantiate();
  aBoss->mDisplayName = theDefinition->mDisplayName;
  aBoss->PostInstantiationHook(theBoss);
  aBoss->mLevel = theCopy;
  // The difficulty object looks the boss's ranges up under the level's id.
  aBoss->mDifficultyKey = ToFaynString(theDefinition->mId);
  return aBoss;
}

}  // namespace

void LevelMgr::CopyLevel(const Level* theDefinition, Level** theCopy, Board* theBoard) {
  // Instantiate only reads the definition.
  Level* aCopy = const_cast<Level*>(theDefinition)->Instantiate();
  for (CurveMgr*& aCurve : aCopy->mCurveMgr) aCurve = nullptr;
  for (int i = 0; i < aCopy->mNumCurves; ++i) {
    const CurveMgr* aSource = theDefinition->mCurveMgr[i];
    aCopy->mCurveMgr[i] = new CurveMgr(theBoard, aSource->mCurveNum);
    aCopy->mCurveMgr[i]->Copy(aSource, aCopy, theBoard);
  }
  if (theDefinition->mBoss != nullptr) {
    aCopy->mBoss = CopyBoss(theDefinition, theDefinition->mBoss, aCopy);
    aCopy->mPrimaryBoss = aCopy->mBoss;
  }
  if (theDefinition->mSecondaryBoss != nullptr)
    aCopy->mSecondaryBoss = CopyBoss(theDefinition, theDefinition->mSecondaryBoss, aCopy);
  aCopy->mHoleMgr = new HoleMgr();
  *aCopy->mHoleMgr = *theDefinition->mHoleMgr;
  aCopy->CopyFrom(theDefinition);
  for (int i = 0; i < aCopy->mNumCurves; ++i)
    if (!aCopy->mCurveMgr[i]->mCurveLoaded) aCopy->mCurveMgr[i]->LoadCurve(MirrorType_None);
  *theCopy = aCopy;
}

bool LevelMgr::GetLevelById(const std::string& theId, Level** theCopy, Board* theBoard) {
  const Level* aDefinition = GetLevelById(theId);
  if (aDefinition == nullptr) return false;
  CopyLevel(aDefinition, theCopy, theBoard);
  return true;
}

bool LevelMgr::GetLevelByIndex(int theIndex, Level** theCopy, Board* theBoard) {
  const Level* aDefinition = GetLevelByIndex(theIndex);
  if (aDefinition == nullptr) return false;
  CopyLevel(aDefinition, theCopy, theBoard);
  return true;
}

}  // namespace Fayn
