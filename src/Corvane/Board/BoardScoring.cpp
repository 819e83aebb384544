// The board's scoring: points, bonuses, runs of clears, floating texts, ball bursts and the throttled
// sounds of chain reactions.
#include "Corvane/Board/Board.h"
#include "Corvane/Board/BoardSupport.h"

#include "Corvane/App/GameApp.h"
#include "Corvane/App/UserProfile.h"
#include "Corvane/Board/BallExplosion.h"
#include "Corvane/Board/RollerScore.h"
#include "Corvane/Chains/Ball.h"
#include "Corvane/Chains/Gun.h"
#include "Corvane/App/BetaStats.h"
#include "Corvane/LevelRuntime/DDS.h"
#include "Corvane/Levels/LevelMgr.h"
#include "Corvane/Bosses/Boss.h"
#include "Corvane/LevelRuntime/GameHelpers.h"
#include "Corvane/LevelRuntime/Level.h"
#include "Corvane/Resources/ResourceTable.h"

#include "FaynAppFramework/Drawing/Font.h"
#include "FaynAppFramework/Foundation/Ratio.h"
#include "FaynAppFramework/Particles/PIEffect.h"
#include "FaynAppFramework/Particles/PILayer.h"
#include "FaynAppFramework/Shell/DDInterface.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

namespace Fayn {

namespace {

// A sum or product that stays within int: scores saturate rather than wrap.
int SaturatedInt(int64_t theValue) {
  // The caller has to widen one operand to int64_t before it adds or multiplies; a sum formed in
  // int would have overflowed before this clamp could act.
  return int(std::clamp<int64_t>(theValue, std::numeric_limits<int32_t>::min(),
                                 std::numeric_limits<int32_t>::max()));
}

// Board time in milliseconds at 100 updates a second; unsigned, so the differences the throttles take
// wrap instead of overflowing.
uint32_t BoardTime(const Board& theBoard) { return uint32_t(theBoard.GetStateCount()) * 10u; }

}  // namespace

// Points pass through in a fixed order: the refusals, the multiplier, the score, then the part of
// the mode in play. With theCountsToScore false outside challenge mode, mScore stays put while the
// roller's target and the extra-life counter still move, so the two totals can differ there.
void Board::IncScore(int thePoints, bool fromBalls, bool theCountsToScore) {
  if (thePoints <= 0) return;
  if (mLevel != nullptr) {
    if (fromBalls && !mLevel->AllowPointsFromBalls()) return;
    // Cleared balls score nothing on boss levels; the final-boss level scores nothing at all.
    if (mLevel->IsFinalBossLevel()) return;
    if (fromBalls && mLevel->mBoss != nullptr) return;
  }
  const int anOldScore = mScore;
  if (mLevel != nullptr && mLevel->mBarState == -1) mLevel->mBarState = 0;

  int aPoints = thePoints;
  // From here on the multiplied amount is the one used: 100 points at a multiplier of 3 add 300 to
  // the score, to mMultiplierPoints (the sum GetMultTextXY prints) and to the time bonus below.
  if (mGauntletMode && mLevel != nullptr && mLevel->mMultTimer > 0) {
    aPoints = SaturatedInt(int64_t(aPoints) * mScoreMultiplier);
    mMultiplierPoints = SaturatedInt(int64_t(mMultiplierPoints) + aPoints);
  }
  if (theCountsToScore || mGauntletMode) mScore = SaturatedInt(int64_t(mScore) + aPoints);

  UserProfile* aProfile = mApp != nullptr ? mApp->mProfile : nullptr;
  if (!mGauntletMode) {
    // The target grows from its own value rather than from mScore, since it also holds bonuses
    // that did not count to the score.
    if (mRollerScore != nullptr)
      mRollerScore->SetTargetScore(SaturatedInt(int64_t(mRollerScore->GetTargetScore()) + aPoints));
    if (mAdventureMode) {
      if (aProfile != nullptr && mRollerScore != nullptr)
        aProfile->GetAdvModeVars()->mScore = mRollerScore->GetTargetScore();
      CheckIfGotExtraLife(aPoints);
    } else if (IronFrogMode() && aProfile != nullptr && mScore > aProfile->mBestIronFrogScore) {
      // The old best has to be saved before it is overwritten. The test uses mScore, not the
      // roller's target, so a bonus that does not count to the score cannot raise the record.
      mIronFrogPrevBest = aProfile->mBestIronFrogScore;
      aProfile->mBestIronFrogScore = mScore;
    }
    return;
  }

  // Challenge: the targets, one announcement a call.
  const int aPointTarget = mLevel != nullptr ? mLevel->mChallengePoints : 0;
  const int anAceTarget = mLevel != nullptr ? mLevel->mAceChallengePoints : 0;
  const int aMidX = mApp != nullptr ? mApp->ScreenScaleNum(mWidth / 2) : mWidth / 2;
  const int aMidY = mApp != nullptr ? mApp->ScreenScaleNum(mHeight / 2) : mHeight / 2;
  // Comparing the score before and after the call makes this fire on the crossing alone: with a
  // target of 5000, going from 4900 to 5100 announces it, and the next call already starts at
  // 5100. A target of 0 stays silent, as a score that is not negative cannot start below it.
  if (anOldScore < aPointTarget && mScore >= aPointTarget) {
    AddText(LocalizedText(9, L"POINT TARGET REACHED!"), aMidX, aMidY, 3.0f, -1);
    if (aProfile != nullptr) ++aProfile->mChallengeTempleStats.mStats[1];
    if (mApp != nullptr) mApp->PlaySample(SOUND_NEW_CHALLENGE_SCORE_MET, 5);
  } else if (anOldScore < anAceTarget && mScore >= anAceTarget) {
    if (mApp != nullptr) mApp->PlaySample(SOUND_NEW_CHALLENGE_ACE_MET, 5);
    AddText(LocalizedText(10, L"ACE TARGET REACHED!"), aMidX, aMidY, 3.0f, -1);
  }

  // In challenge mode all points count, so the roller simply follows mScore; the record and
  // high-score checks below then read this new target and must come after it.
  if (mRollerScore != nullptr) mRollerScore->SetTargetScore(mScore);
  const int aRollerTarget = mRollerScore != nullptr ? mRollerScore->GetTargetScore() : mScore;
  if (gDDS != nullptr && gDDS->SetGauntletPoints(mScore) && mLevel != nullptr)
    mLevel->UpdateChallengeModeDifficulty();
  if (aProfile != nullptr && aRollerTarget > aProfile->mChallengeTempleStats.mStats[0])
    aProfile->mChallengeTempleStats.mStats[0] = aRollerTarget;

  // Time bonus: every "NumPointsForTimeAdd" points add time to the clock. A step of 0 or less adds none
  // (the points would never be used up).
  LevelMgr* aLevelMgr = LevelMgrOf(this);
  const int aStep = aLevelMgr != nullptr ? aLevelMgr->mNumPointsForTimeAdd : 0;
  // mTimeBonusPoints carries the remainder from call to call. With a step of 1000, 300 carried
  // over and 2500 new points, 700 complete the first step, 1000 the second, and 800 are kept: time
  // is added twice. An exact fit adds time and keeps 0.
  if (aStep > 0) {
    int64_t aLeft = aPoints;
    while (aLeft > 0) {
      if (mTimeBonusPoints + aLeft < aStep) {
        mTimeBonusPoints = int32_t(mTimeBonusPoints + aLeft);
        break;
      }
      aLeft -= aStep - mTimeBonusPoints;
      mTimeBonusPoints = 0;
      if (gDDS != nullptr && gDDS->AddMultiplierTime(aLevelMgr->mPointTimeAdd) && mLevel != nullptr)
        mLevel->UpdateChallengeModeDifficulty();
    }
  }

  // The flag makes this a single announcement until something sets it again, and the test for a
  // top score above 0 keeps a first score, with no record to beat, from being announced.
  if (aRollerTarget > mGauntletTopScore && gNeedsGauntletHSSound && mGauntletTopScore > 0) {
    gNeedsGauntletHSSound = false;
    if (mApp != nullptr) mApp->PlaySample(SOUND_CHALLENGE_BEST_SCORE, 5);
    const int aFrogX = mGun != nullptr ? mGun->GetCenterX() : 0;
    const int aFrogY = mGun != nullptr ? mGun->GetCenterY() : 0;
    AddText(LocalizedText(11, L"New High Score!"), aFrogX - 60, aFrogY + 60, 3.0f, -1);
  }
}

// mPointsToNextLife counts down, and one large award can give several lives. With a step of 50000,
// 2000 still to go and 60000 points, 2000 buy the first life, 50000 the second, and the last 8000
// leave 42000 to go. Reaching the mark exactly gives the life at once.
void Board::CheckIfGotExtraLife(int thePoints) {
  if (mGauntletMode || IronFrogMode()) return;
  LevelMgr* aLevelMgr = LevelMgrOf(this);
  const int aStep = aLevelMgr != nullptr ? aLevelMgr->mPointsForExtraLife : 0;
  // A step of 0 or less gives no life by points (the points would never be used up).
  if (aStep <= 0) return;
  int64_t aLeft = thePoints;
  while (aLeft > 0) {
    if (mPointsToNextLife - aLeft > 0) {
      mPointsToNextLife = int32_t(mPointsToNextLife - aLeft);
      return;
    }
    aLeft -= mPointsToNextLife;
    mPointsToNextLife = aStep;
    ++mNumLives;
    const int aFrogX = mGun != nullptr ? mGun->GetCenterX() : 0;
    const int aFrogY = mGun != nullptr ? mGun->GetCenterY() : 0;
    AddText(LocalizedText(12, L"EXTRA LIFE!"), aFrogX, aFrogY, 1.0f, -1);
    if (mApp != nullptr) mApp->PlaySample(SOUND_NEW_EXTRA_LIFE, 5);
  }
}

// The bonus is passed as not coming from balls, so an ordinary boss level still takes it; only the
// final-boss level refuses it. The texts that follow are refused on both, which is why the life
// and the statistics are placed after the title's null check.
void Board::DoClearCurveBonus(int theCurveNum) {
  mClearCurveBonuses.push_back(theCurveNum);
  if (mAdventureMode) {
    if (int32_t* aStats = GetAdvModeTempleStats()) ++aStats[5];
  }
  LevelMgr* aLevelMgr = LevelMgrOf(this);
  const int aZone = mLevel != nullptr ? mLevel->mZone : 0;
  // Challenge mode pays a flat 1000; elsewhere 500 points a curve in zone 3 would pay 1500.
  // Without a level or a level manager the product is 0, and IncScore ignores it.
  const int aBonus =
      mGauntletMode ? 1000
                    : SaturatedInt(int64_t(aLevelMgr != nullptr ? aLevelMgr->mClearCurvePoints : 0) * aZone);
  // The bonus moves the roller (and the extra-life counter) but not the bar; in challenge mode it scores.
  IncScore(aBonus, false, false);

  const int aFrogX = mGun != nullptr ? mGun->GetCenterX() : 0;
  const int aFrogY = mGun != nullptr ? mGun->GetCenterY() : 0;
  BonusTextElement* aTitle = AddText(LocalizedText(99, L"CURVE CLEARED"), aFrogX, aFrogY, 1.0f, -1);
  // No texts on boss levels: no life and no statistics either.
  if (aTitle == nullptr) return;
  // The position 0, 0 does not matter while the parent exists: AddText moves a stacked text under
  // it. Each handle passed here hangs the new text on the one before, giving title, points and
  // extra life from top to bottom.
  BonusTextElement* aPoints =
      AddText(StrFormat(LocalizedFormat(100, L"+%d!").c_str(), aBonus), 0, 0, 1.55f, aTitle->mHandle);
  if (!mGauntletMode && !IronFrogMode()) {
    AddText(LocalizedText(101, L"EXTRA LIFE!"), 0, 0, 1.55f, aPoints != nullptr ? aPoints->mHandle : -1);
    ++mNumLives;
    if (mApp != nullptr) mApp->PlaySample(SOUND_NEW_EXTRA_LIFE, 5);
  }
  if (BetaStats* aStats = GetBetaStats()) aStats->ClearedCurve(aBonus);
}

// Returns 0 when no ace was earned and at least 100 when one was, so WinLevel and
// RecordAdventureWin can use "above 0" as the test for an aced level.
int Board::GetAceTimeBonus() {
  const int aTime = std::max(0, mLevelStats.mTimePlayed);
  const int aPar = mLevel != nullptr ? mLevel->mParTime : 0;
  // A level without a par time has no ace bonus (and the time would be divided by 0).
  if (aPar <= 0) return 0;
  // The limit reaches 99 updates, just under a second, past the par time. With a par of 6000, a
  // time of 6099 still earns the minimum and 6100 earns nothing.
  if (int64_t(aTime) > int64_t(aPar) + 99) return 0;
  // Single precision: a replayed level must earn the very same bonus.
  const float aValue = 25000.0f * (1.0f - float(aTime) / float(aPar));
  int aBonus = int(aValue);
  // The value is cut down to a whole hundred and one hundred is added: half of a 6000 par gives
  // 12500, then 12600, and a time of 0 gives 25100. Just past par the value turns negative, and
  // the next line lifts the result to 100.
  aBonus = (aBonus / 100) * 100 + 100;
  return aBonus < 100 ? 100 : aBonus;
}

// An argument of -1 stands for the current level's own zone or number; zone 4 pays 4000.
// mNoLevelDeaths must be up to date first: WinLevel sets it from this level's losses before the
// bonus is asked for.
int Board::GetPerfectBonus(int theZone, int theLevel) {
  const int aZone = theZone != -1 ? theZone : (mLevel != nullptr ? mLevel->mZone : 0);
  const int aNumber = theLevel != -1 ? theLevel : (mLevel != nullptr ? mLevel->mNumInZone : 0);
  if (aNumber <= 10 && mNoLevelDeaths && !IronFrogMode()) return SaturatedInt(int64_t(1000) * aZone);
  return 0;
}

void Board::PlayExplosionSound() {
  const uint32_t aNow = BoardTime(*this);
  if (aNow - mLastExplosionTime <= 250) return;
  // The time is stored only when the sound is let through, so bursts that were held back do not
  // prolong the wait. As board time moves in steps of 10, explosion sounds come at least 260 ms
  // apart.
  mLastExplosionTime = aNow;
  if (mApp != nullptr) mApp->PlaySample(SOUND_EXPLODE, 5);
}

void Board::GetMultTextXY(int* x, int* y, int* theWidth, FaynString* theText) {
  FaynString aLocalText;
  int aLocalWidth = 0;
  // Null out-pointers are allowed: the text and width go to locals instead, because the position
  // depends on the width even when the caller does not want it.
  FaynString& aText = theText != nullptr ? *theText : aLocalText;
  int& aWidth = theWidth != nullptr ? *theWidth : aLocalWidth;
  aText = CommaSeperate(mMultiplierPoints);
  aWidth = FONT_MAIN22 != nullptr ? FONT_MAIN22->StringWidth(aText) : 0;
  const int aFrogX = mGun != nullptr ? mGun->GetCenterX() : 0;
  const int aFrogY = mGun != nullptr ? mGun->GetCenterY() : 0;
  const int aFrogHeight = mGun != nullptr ? mGun->GetHeight() : 0;
  // Centres the text on the frog: the gun's centre is scaled to the screen, while the width comes
  // from the font and is used as it is. A scaled centre of 400 and a width of 90 give 355.
  const int aX = (mApp != nullptr ? mApp->ScaleNum(aFrogX) : aFrogX) - aWidth / 2;
  const int aY = mApp != nullptr
                     ? mApp->ScaleNum(aFrogY) + mApp->DownScaleNum(60) + mApp->ScaleNum(aFrogHeight / 2)
                     : aFrogY + 60 + aFrogHeight / 2;
  if (x != nullptr) *x = aX;
  if (y != nullptr) *y = aY;
}

// A negative theSpread means a burst without aim. The explosion belongs to mBallExplosions, whose
// entries UpdatePlayingFX deletes once they finish, so it is listed before the early returns
// below.
void Board::AddBallExplosionParticleEffect(Ball* theBall, float theDirection, float theSpread) {
  // The count and the list of aims grow together, even for a null ball that shows no burst.
  ++mNumBallExplosions;
  mBallExplosionAims.emplace_back(theDirection, theSpread);
  if (theBall == nullptr) return;
  BallExplosion* anExplosion = new BallExplosion();
  anExplosion->SetPos(int(theBall->GetX()), int(theBall->GetY()));
  mBallExplosions.push_back(anExplosion);
  // A missing effect is a burst that draws nothing and is over at once.
  PIEffect* anEffect = anExplosion->mEffect;
  if (anEffect == nullptr) return;
  const bool isCannon = theBall->GetIsCannon();
  // Colours map to layers in reverse: colour 0 shows layer 6 and colour 5 layer 1. A cannon ball's
  // -1 matches none of them, so the loop hides all six and leaves the "Cannon" layer to show.
  const int aShownLayer = isCannon ? -1 : 6 - theBall->GetColorType();
  for (int aLayer = 1; aLayer <= 6; ++aLayer) {
    if (PILayer* aFound = anEffect->GetLayer(aLayer)) aFound->mVisible = aLayer == aShownLayer;
  }
  PILayer* aCannonLayer = anEffect->GetLayer("Cannon");
  if (aCannonLayer != nullptr) aCannonLayer->mVisible = isCannon;
  // A spread aims the shown layer's fragments. The curves are the effect definition's, which the effect's
  // duplicates share: each explosion sets them afresh.
  if (theSpread < 0) return;
  PILayer* aShown = isCannon ? aCannonLayer : anEffect->GetLayer(aShownLayer);
  if (aShown == nullptr) return;
  for (const char* aName : {"Large fragments", "Small fragments"}) {
    PIEmitterInstance* anEmitter = aShown->GetEmitter(aName);
    if (anEmitter == nullptr || anEmitter->mEmitterInstanceDef == nullptr) continue;
    PIEmitterInstanceDef& aDef = *anEmitter->mEmitterInstanceDef;
    for (const auto& [anIndex, aValue] :
         {std::pair{EMITTER_EMISSION_ANGLE, theDirection}, std::pair{EMITTER_EMISSION_RANGE, theSpread}}) {
      PIValue& aCurve = aDef.mValues[anIndex];
      // Only the first key of a curve is replaced; a curve without keys has nothing to aim and is
      // left alone.
      if (aCurve.mValuePointVector.empty()) continue;
      aCurve.mValuePointVector[0].mValue = aValue;
      // The curve's remembered answer would hide the new key.
      aCurve.mLastTime = -1;
    }
    anEmitter->mNumberScale = 1.0f;
  }
}

// All sound ids share one stored time, so a click with another id is held back too. Unlike the
// explosion sounds, this one may play again at exactly 250 ms.
void Board::PlayBallClick(int theSoundId) {
  const uint32_t aNow = BoardTime(*this);
  // Board time restarts with each game state: a click stored in an earlier state lies ahead and the
  // unsigned difference lets the click play at once.
  if (aNow - mLastBallClickTime < 250) return;
  mLastBallClickTime = aNow;
  if (mApp != nullptr) mApp->PlaySample(theSoundId, 5);
}

void Board::PlaySmallExplosionSound() {
  const uint32_t aNow = BoardTime(*this);
  // This sound has its own stored time, so small and large explosions do not silence each other;
  // the shortest gap is 110 ms.
  if (aNow - mLastSmallExplosionTime <= 100) return;
  mLastSmallExplosionTime = aNow;
  if (mApp != nullptr) mApp->PlaySample(SOUND_BALLDESTROYED3, 5);
}

// The pointer leads into mBonusTexts, which owns the element. Callers that walk a parent's handles
// take null to mean the text is gone and skip it.
BonusTextElement* Board::FindText(int theHandle) {
  for (BonusTextElement& anElement : mBonusTexts) {
    if (anElement.mHandle == theHandle) return &anElement;
  }
  return nullptr;
}

// The group is a text alone, or a parent with the texts stacked under it; the whole group moves by one
// offset so it stays stacked.
void Board::KeepTextGroupOnScreen(BonusTextElement& theText, BonusTextElement* theParent, int theFontHeight) {
  // On a display that is not 4:3, texts may run 80 units past the board on either side; with no
  // display known, the board's own edges are the limit.
  const DDInterface* aDisplay = mApp != nullptr ? mApp->mDDInterface : nullptr;
  const bool is4By3 = aDisplay == nullptr || aDisplay->mAspect == Ratio(4, 3);
  const int aLeft = is4By3 ? 0 : ScaleNum(-80);
  const int aRight = is4By3 ? mWidth : mWidth + ScaleNum(80);

  std::vector<BonusTextElement*> aGroup;
  float x = 0, y = 0, aWidth = 0, aHeight = 0;
  if (theParent == nullptr) {
    aGroup.push_back(&theText);
    x = theText.mText->GetX();
    y = theText.mText->GetY();
    aWidth = float(theText.mText->mTextWidth);
    aHeight = float(theFontHeight);
  } else {
    aGroup.push_back(theParent);
    x = theParent->mText->GetX();
    y = theParent->mText->GetY();
    aWidth = float(theParent->mText->mTextWidth);
    // The parent starts with two lines and each child found adds one, so the group is measured one
    // line taller than its texts: two children in a font 30 high count as 120.
    aHeight = float(2 * theFontHeight);
    for (int32_t aHandle : theParent->mChildren) {
      BonusTextElement* aChild = FindText(aHandle);
      if (aChild == nullptr) continue;
      aGroup.push_back(aChild);
      aHeight += float(theFontHeight);
      aWidth = std::max(aWidth, float(aChild->mText->mTextWidth));
      x = std::min(x, aChild->mText->GetX());
    }
  }

  // The offsets stay 0 unless an edge is crossed. On a board 640 wide in 4:3, a group at x 600 and
  // 100 wide gets dx -60, which brings its right edge to 640.
  float dx = 0, dy = 0;
  if (x < float(aLeft))
    dx = float(aLeft) - x;
  else if (x + aWidth > float(aRight))
    dx = float(aRight) - (x + aWidth);
  if (y < 0)
    dy = -y;
  else if (y + aHeight > float(mHeight))
    dy = float(mHeight) - (y + aHeight);
  if (dx == 0 && dy == 0) return;
  for (BonusTextElement* anElement : aGroup) {
    anElement->mText->SetX(anElement->mText->GetX() + dx);
    anElement->mText->SetY(anElement->mText->GetY() + dy);
  }
}

// Returns null on boss levels, so callers that use the result must check it. A theStackUnder of
// -1, or a handle that is not found, leaves the text standing alone at the given position.
BonusTextElement* Board::AddText(const FaynString& theText, int x, int y, float theScale, int theStackUnder,
                                 Font* theFont) {
  if (mLevel != nullptr && (mLevel->mBoss != nullptr || mLevel->IsFinalBossLevel())) return nullptr;
  // The cap applies to the animation only; mGivenScale below keeps the scale as it was passed.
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

  // The parent is looked up after the new element has been added, so the pointer cannot be made
  // stale by that insertion.
  BonusTextElement* aParent = theStackUnder != -1 ? FindText(theStackUnder) : nullptr;
  if (aParent != nullptr && aParent != &anElement) {
    aParent->mChildren.push_back(anElement.mHandle);
    // One line under the parent, or under the parent's previous child.
    const BonusTextElement* anAbove = aParent;
    // The new handle is already the last child here, so the previous one sits at size - 2: with
    // children 7 and 8, where 8 is new, the text goes under 7.
    if (aParent->mChildren.size() > 1) {
      BonusTextElement* aPrev = FindText(aParent->mChildren[aParent->mChildren.size() - 2]);
      if (aPrev != nullptr) anAbove = aPrev;
    }
    aText.SetY(anAbove->mText->GetY() + float(aFontHeight));
    const BorlLib::BonusText& aParentText = *aParent->mText;
    // Centred on the parent, whichever text is directly above: a parent at x 100 and 200 wide puts
    // a text 80 wide at 160.
    aText.SetX(float(int(aParentText.GetX()) + (aParentText.mTextWidth - aText.mTextWidth) / 2));
  }
  // This has to follow the stacking, since it measures final positions and finds the new text
  // through the parent's children.
  KeepTextGroupOnScreen(anElement, aParent != &anElement ? aParent : nullptr, aFontHeight);

  // A scale of 1 does not pulse. The rate covers a tenth of the growth: 1.55 gives 0.055 with
  // three cycles, 1.5 gives 0.05 with two.
  if (std::abs(aScale - 1.0f) > 1e-6f) {
    const int aCycles = aScale > 1.51f ? 3 : 2;
    const float aRate = 0.1f * (aScale - 1.0f);
    aText.Bulge(aScale, aRate, aCycles);
    if (aParent != nullptr && aParent != &anElement) {
      // The parent and the earlier children pulse with the newcomer's scale, so the stack moves as
      // one.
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

// Replaces the count, where IncNumClearsInARow adds to it; the achievement is checked only there.
// The level hears of runs from two clears up.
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
  // The finished run must be compared before it is zeroed. Runs are ranked by length, so the
  // stored score is the longest run's bonus, and of two equally long runs the earlier one stays.
  // AdvanceFreeBullet ends a run here when a shot hits a wall or the boss, or when a normal ball
  // leaves the screen.
  if (mNumClearsInARow > mLevelStats.mMaxInARow) {
    mLevelStats.mMaxInARow = mNumClearsInARow;
    mLevelStats.mMaxInARowScore = mCurInARowBonus;
  }
  mNumClearsInARow = 0;
  mCurInARowBonus = 0;
  if (mLevel != nullptr) mLevel->ClearedInARowBonus();
}

// The board keeps its own total even without a level; with one, both counts grow by the same
// amount.
void Board::IncNumCleared(int n) {
  mNumCleared += n;
  if (mLevel != nullptr) mLevel->IncNumBallsExploded(n);
}

}  // namespace Fayn
