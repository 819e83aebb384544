// A level's per-frame update: its clocks, soundscape, final-boss scene, effects, walls and moving walls,
// holes and boss.
#include "Corvane/LevelRuntime/Level.h"

#include "BorlLib/SafeRand.h"
#include "Corvane/App/GameApp.h"
#include "Corvane/Board/Board.h"
#include "Corvane/Bosses/Boss.h"
#include "Corvane/Chains/HoleMgr.h"
#include "Corvane/Sound/Soundscape.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>

namespace Fayn {

namespace {

// A wall has left the screen when it lies wholly past the edge it is moving towards.
bool IsOffScreen(const Wall& theWall, float theWidth, float theHeight) {
  return (theWall.mVX > 0 && theWall.mX > theWidth) || (theWall.mVX < 0 && theWall.mX + theWall.mWidth < 0) ||
         (theWall.mVY > 0 && theWall.mY > theHeight) || (theWall.mVY < 0 && theWall.mY + theWall.mHeight < 0);
}

// The gap along one axis between a spawned wall and the spot its template spawns at, as a whole number.
int64_t SpawnGap(float thePos, float theSize, float theStep, float theSpawnPos) {
  float aGap = 0;
  if (theStep > 0)
    aGap = thePos < 0 ? 0 : thePos - theSpawnPos;
  else
    aGap = thePos + theSize > theSpawnPos ? 0 : theSpawnPos - (thePos + theSize);
  // Clamped first, so a wall far off the screen cannot overflow the conversion.
  return int64_t(std::clamp(aGap, float(INT_MIN), float(INT_MAX)));
}

}  // namespace

void Level::Update(float theFrac) {
  ++mUpdateCount;
  if (mTimeLeft > 0) --mTimeLeft;
  if (mGunPosDelay > 0 && --mGunPosDelay == 0 && mBoard != nullptr) mBoard->UpdateGunPos(false, -1, -1);
  // The poisoned frog is placed again once the poison wears off.
  if (mPoisonTimer > 0 && --mPoisonTimer == 0 && mBoard != nullptr) mBoard->UpdateGunPos(false, -1, -1);
  if (mSoundscape != nullptr) mSoundscape->Update();
  UpdateFinalBossScene();
  UpdateEffects();

  for (Wall& aWall : mWalls) aWall.Update();
  const float aWidth = mApp != nullptr ? mApp->ScreenScaleNum(float(mApp->mWidth)) : 800.0f;
  const float aHeight = mApp != nullptr ? mApp->ScreenScaleNum(float(mApp->mHeight)) : 600.0f;
  for (size_t i = 0; i < mWalls.size();) {
    if (IsOffScreen(mWalls[i], aWidth, aHeight))
      mWalls.erase(mWalls.begin() + std::ptrdiff_t(i));
    else
      ++i;
  }

  for (const Wall& aTemplate : mMovingWalls) {
    bool isFound = false;
    int64_t aNearest = INT64_MAX;
    for (const Wall& aWall : mWalls) {
      if (aWall.mWallId != aTemplate.mWallId) continue;
      isFound = true;
      const int64_t dx = SpawnGap(aWall.mX, aWall.mWidth, aWall.mVX, aTemplate.mX);
      const int64_t dy = SpawnGap(aWall.mY, aWall.mHeight, aWall.mVY, aTemplate.mY);
      aNearest = std::min(aNearest, dx * dx + dy * dy);
    }
    if (isFound && aTemplate.mSpacingSq >= aNearest) continue;
    Wall aCopy = aTemplate;
    aCopy.mLifeTimer = BorlLib::IntRange(aTemplate.mMinLifeTime, aTemplate.mMaxLifeTime);
    mWalls.push_back(aCopy);
  }

  if (mHoleMgr != nullptr) mHoleMgr->Update();
  if (mBoss != nullptr) mBoss->Update(theFrac);
}

}  // namespace Fayn
