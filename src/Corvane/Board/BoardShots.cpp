// The board's shots in flight: the playing update, the frog's fired shots and the free shots' upkeep.
#include "Corvane/Board/Board.h"

#include "Corvane/Chains/Bullet.h"
#include "Corvane/Chains/CurveMgr.h"
#include "Corvane/LevelRuntime/Level.h"

#include <algorithm>

namespace Fayn {

void Board::UpdatePlaying() {}

void Board::UpdateBullets() {
  for (auto it = mBullets.begin(); it != mBullets.end();) AdvanceFreeBullet(it);
}

void Board::AdvanceFreeBullet(std::list<Bullet*>::iterator& theIt) { ++theIt; }

void Board::AddFiredBullet(Bullet* theBullet) {
  if (theBullet != nullptr) mBullets.push_back(theBullet);
}

void Board::DeleteBullets() {
  for (Bullet* aShot : mBullets) delete aShot;
  mBullets.clear();
}

void Board::CheckEndConditions() {}

void Board::UpdatePlayingFX() {}

CurveMgr* Board::GetCurve(const Ball* theBall) const {
  if (mLevel == nullptr) return nullptr;
  for (int i = 0; i < mLevel->mNumCurves; ++i) {
    CurveMgr* aCurve = mLevel->mCurveMgr[i];
    if (std::find(aCurve->mBallList.begin(), aCurve->mBallList.end(), theBall) != aCurve->mBallList.end() ||
        std::find(aCurve->mPendingBalls.begin(), aCurve->mPendingBalls.end(), theBall) !=
            aCurve->mPendingBalls.end())
      return aCurve;
  }
  return nullptr;
}

}  // namespace Fayn
