#include "Corvane/Chains/CurveMgr.h"

#include "Corvane/App/GameApp.h"
#include "Corvane/Board/Board.h"

namespace Fayn {

CurveMgr::CurveMgr(Board* theBoard, int theCurveNum) : mApp(gApp), mBoard(theBoard), mCurveNum(theCurveNum) {}

CurveMgr::~CurveMgr() = default;

void CurveMgr::SetColorHasPowerup(int theColor, bool theHasPowerup) {
  if (theColor < 0 || theColor >= kNumBallColors) return;
  int32_t& aCount = mColorPowerCount[theColor];
  if (theHasPowerup) {
    ++aCount;
  } else if (aCount > 0) {
    --aCount;
  }
}

void CurveMgr::PowerupExpired(PowerType theType) {
  if (theType < 0 || theType >= kNumPowerTypes) return;
  mPowerLastTriggerTime[theType] = mBoard != nullptr ? mBoard->GetStateCount() : 0;
}

}  // namespace Fayn
