#include "Corvane/LevelRuntime/Level.h"

#include "Corvane/App/GameApp.h"
#include "Corvane/Bosses/Boss.h"
#include "Corvane/Chains/CurveMgr.h"
#include "Corvane/Chains/HoleMgr.h"

#include "BorlLib/SafeRand.h"

namespace Fayn {

Level::Level() : mHoleMgr(new HoleMgr()), mBoard(gApp != nullptr ? gApp->GetBoard() : nullptr), mApp(gApp) {}

Level::~Level() {
  for (CurveMgr*& aCurve : mCurveMgr) {
    delete aCurve;
    aCurve = nullptr;
  }
  delete mHoleMgr;
  mHoleMgr = nullptr;
  delete mPrimaryBoss;
  mPrimaryBoss = mBoss = nullptr;
}

std::string Level::GetCurvePath(int theCurveNum) const {
  if (theCurveNum < 0 || theCurveNum >= kMaxCurves || mCurveMgr[theCurveNum] == nullptr) return "levels/";
  const std::string& aName = mCurveMgr[theCurveNum]->GetPath();
  if (aName.find_first_of("/\\") != std::string::npos) return "levels/" + aName;
  return "levels/" + mId + "/" + aName;
}

bool Level::CanAdvanceBalls() { return mBoss == nullptr || mBoss->CanAdvanceBalls(); }

int Level::GetFarthestBallPercent(int* theCurve, bool foremost) {
  int aBest = 0;
  for (int i = 0; i < mNumCurves && i < kMaxCurves; ++i) {
    if (mCurveMgr[i] == nullptr) continue;
    const int aPercent = mCurveMgr[i]->GetFarthestBallPercent(foremost);
    if (aPercent > aBest) {
      aBest = aPercent;
      if (theCurve != nullptr) *theCurve = i;
    }
  }
  return aBest;
}

int Level::GetRandomPendingBallColor(int n) { return n > 0 ? BorlLib::SafeRand() % n : 0; }

void Level::BallCreatedCallback(Ball*, int) {}

}  // namespace Fayn
