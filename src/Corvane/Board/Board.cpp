#include "Corvane/Board/Board.h"

#include "Corvane/App/GameApp.h"
#include "Corvane/Bosses/Boss.h"
#include "Corvane/Chains/Gun.h"
#include "Corvane/Effects/PowerEffect.h"
#include "Corvane/LevelRuntime/DDS.h"
#include "Corvane/LevelRuntime/GameHelpers.h"
#include "Corvane/LevelRuntime/Level.h"

namespace Fayn {

int32_t gScreenShakeX = 0;
int32_t gScreenShakeY = 0;

Board::Board(GameApp* theApp) : mApp(theApp) {
  if (gDDS != nullptr) gDDS->mBoard = this;
}

Board::~Board() {
  if (gDDS != nullptr && gDDS->mBoard == this) gDDS->mBoard = nullptr;
  for (PowerEffect* anEffect : mPowerEffects) delete anEffect;
  mPowerEffects.clear();
  delete mGun;
  mGun = nullptr;
  delete mLevel;
  mLevel = nullptr;
}

void Board::SetHallucinateTimer(int theUpdates) {
  if (theUpdates == 0) {
    mHallucinateTimer = 0;
  } else if (mHallucinateTimer == 0) {
    mHallucinateTimer = theUpdates;
  }
}

// The bonus-ball effects that would hear of it come with the gameplay effects.
void Board::BallDeleted(Ball*) {}

void Board::AddBallExplosionParticleEffect(Ball*, float, float) { ++mNumBallExplosions; }

void Board::AddProxBombExplosion(float x, float y) { mProxBombExplosions.emplace_back(x, y); }

void Board::AddPowerEffect(PowerEffect* theEffect) {
  if (theEffect != nullptr) mPowerEffects.push_back(theEffect);
}

// The rolling score, extra lives and challenge targets come with the board's scoring.
void Board::IncScore(int thePoints, bool fromBalls, bool theCountsToScore) {
  if (thePoints <= 0) return;
  if (mLevel != nullptr) {
    if (mLevel->IsFinalBossLevel()) return;
    if (fromBalls && mLevel->mBoss != nullptr) return;
  }
  if (theCountsToScore || mGauntletMode) mScore += thePoints;
}

// The bonus points, texts and extra life come with the board's scoring.
void Board::DoClearCurveBonus(int theCurveNum) { mClearCurveBonuses.push_back(theCurveNum); }

void Board::PlayBallClick(int theSoundId) {
  const uint32_t aNow = static_cast<uint32_t>(GetBoardTickCount());
  // Board time restarts with each game state: a click stored in an earlier state lies ahead and the
  // unsigned difference lets the click play at once.
  if (aNow - mLastBallClickTime < 250) return;
  mLastBallClickTime = aNow;
  if (mApp != nullptr) mApp->PlaySample(theSoundId, 5);
}

}  // namespace Fayn
