#include "Corvane/Board/Board.h"

#include "Corvane/App/GameApp.h"
#include "Corvane/App/UserProfile.h"
#include "Corvane/Bosses/Boss.h"
#include "Corvane/Chains/Bullet.h"
#include "Corvane/Chains/CurveMgr.h"
#include "Corvane/Chains/Gun.h"
#include "Corvane/Effects/PowerEffect.h"
#include "Corvane/LevelRuntime/DDS.h"
#include "Corvane/LevelRuntime/GameHelpers.h"
#include "Corvane/LevelRuntime/Level.h"
#include "Corvane/Map/VimuTip.h"
#include "Corvane/Resources/ResourceTable.h"

#include "FaynAppFramework/Drawing/Font.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace Fayn {

int32_t gScreenShakeX = 0;
int32_t gScreenShakeY = 0;
bool gSuckMode = false;
int32_t gTextHandle = 0;
bool gHideBalls = false;

Board::Board(GameApp* theApp) : mApp(theApp) {
  if (gDDS != nullptr) gDDS->mBoard = this;
}

Board::~Board() {
  if (gDDS != nullptr && gDDS->mBoard == this) gDDS->mBoard = nullptr;
  for (PowerEffect* anEffect : mPowerEffects) delete anEffect;
  mPowerEffects.clear();
  for (VimuTip* aTip : mTips) delete aTip;
  mTips.clear();
  for (Bullet* aShot : mBullets) delete aShot;
  mBullets.clear();
  delete mGun;
  mGun = nullptr;
  delete mLevel;
  mLevel = nullptr;
}

void Board::GetGuideTargetCenter(int* x, int* y, bool theNarrow) const {
  const TPoint<int>& aTarget = theNarrow ? mGuideTargetNarrow : mGuideTargetWide;
  *x = aTarget.mX;
  *y = aTarget.mY;
}

void Board::DrawGuide(Graphics*) {}

bool Board::CanDrawFrog() const { return !DoingLevelTransition() && mGameState != 8 && mGameState != 10; }
bool Board::IsHardAdventureMode() const { return mApp != nullptr && mApp->IsHardMode(); }

bool Board::LevelIsSkeletonBoss() const {
  return mLevel != nullptr && mLevel->mBoss != nullptr && mLevel->mZone == 3;
}

void Board::ForceFlipFrog() {
  if (mGun != nullptr) mGun->SetDestAngle(-3.14159f);
}

int Board::GetNumBallColors() const {
  return int(
      std::count_if(std::begin(mBallColorMap), std::end(mBallColorMap), [](int32_t n) { return n > 0; }));
}

void Board::EndGauntletMode(bool) { mGauntletEnded = true; }

void Board::UpdateGunPos(bool, int, int) {}

void Board::SetHallucinateTimer(int theUpdates) {
  if (theUpdates == 0) {
    mHallucinateTimer = 0;
  } else if (mHallucinateTimer == 0) {
    mHallucinateTimer = theUpdates;
  }
}

// The bonus-ball effects that would hear of it come with the gameplay effects.
void Board::BallDeleted(Ball*) {}

void Board::DrawTunnelMasks(Graphics*, int) {}

void Board::DrawTunnels(Graphics*, int, bool) {}

void Board::AddBallExplosionParticleEffect(Ball*, float theDirection, float theSpread) {
  ++mNumBallExplosions;
  mBallExplosionAims.emplace_back(theDirection, theSpread);
}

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

void Board::PlaySmallExplosionSound() {
  const uint32_t aNow = static_cast<uint32_t>(GetBoardTickCount());
  if (aNow - mLastSmallExplosionTime < 101) return;
  mLastSmallExplosionTime = aNow;
  if (mApp != nullptr) mApp->PlaySample(SOUND_BALLDESTROYED3, 5);
}

// The frog's side of each power comes with the frog's powers.
void Board::ActivatePower(Ball* theBall) {
  mActivatedPowerBalls.push_back(theBall);
  if (mLevel == nullptr) return;
  for (int i = 0; i < mLevel->mNumCurves && i < Level::kMaxCurves; ++i) {
    if (mLevel->mCurveMgr[i] != nullptr) mLevel->mCurveMgr[i]->ActivatePower(theBall);
  }
}

// The bonus-ball effect comes with the gameplay effects.
void Board::MultiplierBallAdded(Ball* theBall) { mMultiplierBalls.push_back(theBall); }

BonusTextElement* Board::FindText(int theHandle) {
  for (BonusTextElement& anElement : mBonusTexts) {
    if (anElement.mHandle == theHandle) return &anElement;
  }
  return nullptr;
}

// Keeping a group of texts on screen comes with the board's drawing.
BonusTextElement* Board::AddText(const FaynString& theText, int x, int y, float theScale, int theStackUnder,
                                 Font* theFont) {
  if (mLevel != nullptr && (mLevel->mBoss != nullptr || mLevel->IsFinalBossLevel())) return nullptr;
  const float aScale = std::min(theScale, 3.0f);
  Font* aFont = theFont != nullptr ? theFont : FONT_BONUS_TEXT;
  const int aFontHeight = aFont != nullptr ? aFont->GetHeight() : 0;
  const float aX = mApp != nullptr ? float(mApp->ScaleNum(x)) : float(x);
  const float aY = mApp != nullptr ? float(mApp->ScaleNum(y)) : float(y);

  BonusTextElement& anElement = mBonusTexts.emplace_back();
  anElement.mText = std::make_unique<BorlLib::BonusText>(theText, aFont, aX, aY, 1.0f, 200);
  anElement.mText->SetAlphaDecRate(25);
  anElement.mText->NoHSL();
  anElement.mParent = theStackUnder;
  anElement.mHandle = ++gTextHandle;
  anElement.mGivenX = x;
  anElement.mGivenY = y;
  anElement.mGivenScale = theScale;
  BorlLib::BonusText& aText = *anElement.mText;

  BonusTextElement* aParent = theStackUnder != -1 ? FindText(theStackUnder) : nullptr;
  if (aParent != nullptr && aParent != &anElement) {
    aParent->mChildren.push_back(anElement.mHandle);
    // One line under the parent, or under the parent's previous child.
    const BonusTextElement* anAbove = aParent;
    if (aParent->mChildren.size() > 1) {
      BonusTextElement* aPrev = FindText(aParent->mChildren[aParent->mChildren.size() - 2]);
      if (aPrev != nullptr) anAbove = aPrev;
    }
    aText.SetY(anAbove->mText->GetY() + float(aFontHeight));
    const BorlLib::BonusText& aParentText = *aParent->mText;
    aText.SetX(float(int(aParentText.GetX()) + (aParentText.mTextWidth - aText.mTextWidth) / 2));
  }

  if (std::abs(aScale - 1.0f) > 1e-6f) {
    const int aCycles = aScale > 1.51f ? 3 : 2;
    const float aRate = 0.1f * (aScale - 1.0f);
    aText.Bulge(aScale, aRate, aCycles);
    if (aParent != nullptr && aParent != &anElement) {
      aParent->mText->Bulge(aScale, aRate, aCycles);
      for (int32_t aChild : aParent->mChildren) {
        BonusTextElement* aChildText = FindText(aChild);
        if (aChildText != nullptr && aChildText != &anElement)
          aChildText->mText->Bulge(aScale, aRate, aCycles);
      }
    }
  }
  return &anElement;
}

void Board::SetNumClearsInARow(int n) {
  mNumClearsInARow = n;
  if (mNumClearsInARow > 1 && mLevel != nullptr) mLevel->MadeConsecutiveClear(mNumClearsInARow);
}

void Board::IncNumClearsInARow(int n) {
  mNumClearsInARow += n;
  if (mNumClearsInARow >= 20 && mApp != nullptr) mApp->SetAchievement("chain_20x");
  if (mNumClearsInARow > 1 && mLevel != nullptr) mLevel->MadeConsecutiveClear(mNumClearsInARow);
}

void Board::ResetInARowBonus() {
  if (mNumClearsInARow > mLevelStats.mMaxInARow) {
    mLevelStats.mMaxInARow = mNumClearsInARow;
    mLevelStats.mMaxInARowScore = mCurInARowBonus;
  }
  mNumClearsInARow = 0;
  mCurInARowBonus = 0;
  if (mLevel != nullptr) mLevel->ClearedInARowBonus();
}

void Board::IncNumCleared(int n) {
  mNumCleared += n;
  if (mLevel != nullptr) mLevel->IncNumBallsExploded(n);
}

// Iron-frog and heroic records come with the board's game modes.
BetaStats* Board::GetBetaStats() {
  UserProfile* aProfile = mApp != nullptr ? mApp->mProfile : nullptr;
  if (aProfile == nullptr) return nullptr;
  return mGauntletMode ? &aProfile->mChallengeStats : &aProfile->mAdvStats;
}

}  // namespace Fayn
