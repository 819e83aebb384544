// The colours of the frog's two balls: drawn only from the colours still on the board, with the level's
// weights, and a frog ball whose colour has left the board is recoloured.
#include "Corvane/Board/Board.h"

#include "BorlLib/QRand.h"
#include "BorlLib/SafeRand.h"
#include "Corvane/App/GameApp.h"
#include "Corvane/App/UserProfile.h"
#include "Corvane/Board/BoardGlobals.h"
#include "Corvane/Chains/Bullet.h"
#include "Corvane/Chains/Gun.h"
#include "Corvane/LevelRuntime/Level.h"

#include <algorithm>
#include <iterator>
#include <vector>

namespace Fayn {

namespace {

constexpr int kNumColors = 6;

bool IsColor(int theColor) { return theColor >= 0 && theColor < kNumColors; }

}  // namespace

int Board::GetGoodBallColor() {
  // Candidates in colour order; in challenge mode purple and white are held back for a while after they
  // first show up.
  int aNumCandidates = 0;
  for (int k = 0; k < kNumColors; ++k) {
    if (mBallColorMap[k] <= 0) continue;
    if (mGauntletMode && k >= 4) {
      int32_t& aHold = mNewColorHoldTimer[k - 4];
      if (aHold == -1) {
        aHold = 1000;
        continue;
      }
      if (aHold > 0) continue;
    }
    ++aNumCandidates;
  }

  if (aNumCandidates > 0 && mBallColorRand != nullptr) {
    std::vector<float> aWeights(kNumColors, 0.0f);
    for (int k = 0; k < kNumColors; ++k) {
      if (mBallColorMap[k] <= 0) continue;
      if (mGauntletMode && k >= 4 && mNewColorHoldTimer[k - 4] > 0) continue;
      aWeights[size_t(k)] = mLevel != nullptr ? mLevel->GetRandomFrogBulletColor(aNumCandidates, k)
                                              : 1.0f / float(aNumCandidates);
    }
    // The picker keeps its weights and pick history while it agrees with the board on which colours are
    // present.
    bool isStale = false;
    for (int k = 0; k < kNumColors && !isStale; ++k)
      isStale = (mBallColorMap[k] > 0) != mBallColorRand->HasWeight(k);
    if (isStale) {
      mBallColorRand->Clear();
      mBallColorRand->SetWeights(aWeights);
    }
  }

  // Before the first point, with at most one colour on offer, the frog keeps what it holds.
  const bool hasCurves = mLevel != nullptr && mLevel->mNumCurves > 0;
  if (!hasCurves ||
      (aNumCandidates <= 1 && !mLevel->DoingInitialPathHilite() && mScore == mLevelBeginScore)) {
    Bullet* aLoaded = mGun != nullptr ? mGun->GetBullet() : nullptr;
    Bullet* aNext = mGun != nullptr ? mGun->GetNextBullet() : nullptr;
    if (aLoaded != nullptr) return aLoaded->GetColorType();
    if (aNext != nullptr) return aNext->GetColorType();
    return BorlLib::SafeRand() % 4;
  }
  if (aNumCandidates == 0 || mBallColorRand == nullptr) return -1;
  // Drawn from the shared generator, so a demo replays the same colours.
  mBallColorRand->SetSource(&BorlLib::SafeRand);
  return mBallColorRand->Next();
}

void Board::CheckReload() {
  if (mGun == nullptr) return;
  if (gSuckMode) {
    // The frog is loaded by sucking balls out of the chains; its balls count as present colours.
    for (Bullet* aBall : {mGun->GetBullet(), mGun->GetNextBullet()}) {
      if (aBall != nullptr && IsColor(aBall->GetColorType())) ++mBallColorMap[aBall->GetColorType()];
    }
    return;
  }

  // The first tutorial level keeps the frog's red balls until the first hint has been seen.
  const UserProfile* aProfile = mApp != nullptr ? mApp->mProfile : nullptr;
  const bool isFirstLevel = mLevel != nullptr && mLevel->mZone == 1 && mLevel->mNumInZone == 1;
  const bool mayRecolor = (aProfile == nullptr || aProfile->HasSeenHint(1) || !isFirstLevel) &&
                          mLevel != nullptr && mLevel->mNumCurves >= 1;
  auto isGone = [this](const Bullet* theBall) {
    return theBall != nullptr &&
           (!IsColor(theBall->GetColorType()) || mBallColorMap[theBall->GetColorType()] <= 0);
  };

  if (mayRecolor && isGone(mGun->GetBullet())) {
    const int aColor = GetGoodBallColor();
    if (aColor == -1) return;
    mGun->SetBulletType(aColor);
  }
  if (mayRecolor && isGone(mGun->GetNextBullet())) {
    const int aColor = GetGoodBallColor();
    if (aColor == -1) return;
    mGun->SetNextBulletType(aColor);
  }
  // Two reloads fill an empty frog.
  for (int i = 0; i < 2 && mGun->NeedsReload(); ++i) {
    int aColor = mLevel != nullptr ? mLevel->GetFrogReloadType() : -1;
    if (aColor == -1) aColor = GetGoodBallColor();
    if (!IsColor(aColor)) return;
    mGun->Reload(aColor, true, PowerType_None);
  }
}

int Board::GetNumBallColors() const {
  return int(
      std::count_if(std::begin(mBallColorMap), std::end(mBallColorMap), [](int32_t n) { return n > 0; }));
}

void Board::ResetBallColorMap() { std::fill(std::begin(mBallColorMap), std::end(mBallColorMap), 0); }

}  // namespace Fayn
