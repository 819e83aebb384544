// The board's scoring: points, bonuses, runs of clears, floating texts, ball bursts and the throttled
// sounds of chain reactions.
#include "Corvane/Board/Board.h"

#include "Corvane/App/GameApp.h"
#include "Corvane/Bosses/Boss.h"
#include "Corvane/LevelRuntime/GameHelpers.h"
#include "Corvane/LevelRuntime/Level.h"
#include "Corvane/Resources/ResourceTable.h"

#include "FaynAppFramework/Drawing/Font.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace Fayn {

int Board::GetAceTimeBonus() { return 0; }

int Board::GetPerfectBonus(int, int) { return 0; }

void Board::CheckIfGotExtraLife(int) {}

void Board::PlayExplosionSound() {}

void Board::GetMultTextXY(int* x, int* y, int*, FaynString*) {
  if (x != nullptr) *x = 0;
  if (y != nullptr) *y = 0;
}

void Board::AddBallExplosionParticleEffect(Ball*, float theDirection, float theSpread) {
  ++mNumBallExplosions;
  mBallExplosionAims.emplace_back(theDirection, theSpread);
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

}  // namespace Fayn
