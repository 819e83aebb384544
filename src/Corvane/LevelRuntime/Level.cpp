// A level's construction, copying and destruction, and the operations whose whole rule is the record's own.
#include "Corvane/LevelRuntime/Level.h"

#include "AELib/CompositionMgr.h"
#include "BorlLib/SafeRand.h"
#include "Corvane/App/GameApp.h"
#include "Corvane/App/UserProfile.h"
#include "Corvane/Board/Board.h"
#include "Corvane/Bosses/Boss.h"
#include "Corvane/Chains/CurveMgr.h"
#include "Corvane/Chains/HoleMgr.h"
#include "Corvane/Effects/Effect.h"
#include "Corvane/Effects/FrogFlyOff.h"
#include "Corvane/Sound/Soundscape.h"
#include "FaynAppFramework/Foundation/MTRand.h"
#include "FaynAppFramework/Images/Image.h"
#include "FaynAppFramework/Particles/PIEffect.h"
#include "FaynAppFramework/Resources/ResourceManager.h"

#include <algorithm>

namespace Fayn {

Level::Level() : mHoleMgr(new HoleMgr()), mBoard(gApp != nullptr ? gApp->GetBoard() : nullptr), mApp(gApp) {
  Reset(true);
}

Level& Level::operator=(const Level& theLevel) = default;

Level::~Level() {
  delete mCloakExplosion;
  delete mFrogFlyOff;
  delete mCloakedBossComp;
  if (mSoundscape != nullptr) mSoundscape->Cleanup();
  for (CurveMgr*& aCurve : mCurveMgr) {
    delete aCurve;
    aCurve = nullptr;
  }
  ResourceManager* aResources = mApp != nullptr ? mApp->mResourceManager : nullptr;
  for (LillyPadImageInfo& aPad : mLillyPadImages) {
    if (!aPad.mImagePath.empty())
      delete aPad.mImage;
    else if (aResources != nullptr)
      aResources->DeleteImage(aPad.mResName);
    aPad.mImage = nullptr;
  }
  for (Effect* anEffect : mEffects) anEffect->DeleteResources();
  delete mHoleMgr;
  delete mPrimaryBoss;
  if (mSecondaryBoss != mPrimaryBoss) delete mSecondaryBoss;
}

std::string Level::GetCurvePath(int theCurveNum) const {
  // A slot the level does not use has no file.
  if (theCurveNum < 0 || theCurveNum >= kMaxCurves || mCurveMgr[theCurveNum] == nullptr) return "";
  const std::string& aName = mCurveMgr[theCurveNum]->GetPath();
  if (aName.find_first_of("/\\") != std::string::npos) return "levels/" + aName;
  return "levels/" + mId + "/" + aName;
}

int Level::GetGunPointFromPos(int x, int y) {
  for (int i = 0; i < mNumGunPoints && i < kMaxGunPoints; i++) {
    // In 64 bits: a point far off the screen must not wrap into range.
    int64_t dx = int64_t(x) - mGunPointX[i];
    int64_t dy = int64_t(y) - mGunPointY[i];
    if (dx * dx + dy * dy < 3136) return i;
  }
  return -1;
}

void Level::UpdateBossIntro() {
  if (mBoss != nullptr) mBoss->Update(1.0f);
}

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

// No colour to draw from gives the first one rather than a division by zero.
int Level::GetRandomPendingBallColor(int n) { return n > 0 ? BorlLib::SafeRand() % n : 0; }

float Level::GetRandomFrogBulletColor(int theCount, int) { return 1.0f / float(theCount); }

void Level::ParseUnknownAttribute(const std::string&, const std::string&) {}

void Level::CopyFrom(const Level*) {
  for (int i = 0; mHoleMgr != nullptr && i < mHoleMgr->GetNumHoles(); i++) {
    HoleInfo* aHole = mHoleMgr->GetHole(i);
    // A hole whose curve the level lacks is bound to none rather than to a slot past the curves.
    int aCurve = aHole->mCurveNum;
    aHole->mCurve = aCurve >= 0 && aCurve < kMaxCurves ? mCurveMgr[aCurve] : nullptr;
  }
  mApp = gApp;
  mBoard = gApp != nullptr ? gApp->GetBoard() : nullptr;
}

void Level::BallCreatedCallback(Ball*, int) {}

void Level::IncNumBallsExploded(int n) {
  if (mApp != nullptr && mApp->mProfile != nullptr) ++mApp->mProfile->mExplosions;
  if (mBoard == nullptr || !mBoard->GauntletMode()) return;
  mNumBallsExploded += n;
  // Without a threshold no bonus ball is earned (and nothing is divided by zero).
  if (mMultThreshold <= 0 || mNumBallsExploded < mMultThreshold || mNumCurves <= 0) return;
  mNumBallsExploded %= mMultThreshold;
  CurveMgr* aCurve = mCurveMgr[Fayn::Rand() % std::min(mNumCurves, kMaxCurves)];
  if (aCurve != nullptr) ++aCurve->mPendingBonusBalls;
}

float Level::GetBarPercent() const { return mBarTarget != 0 ? float(mBarValue) / float(mBarTarget) : 0.0f; }

bool Level::CanAdvanceBalls() { return mBoss == nullptr || mBoss->CanAdvanceBalls(); }

void Level::PlayerStartedFiring() {
  if (mBoss != nullptr) mBoss->PlayerStartedFiring();
}

Level* Level::Instantiate() {
  Level* aLevel = new Level();
  delete aLevel->mHoleMgr;
  aLevel->mHoleMgr = nullptr;
  *aLevel = *this;
  return aLevel;
}

}  // namespace Fayn
