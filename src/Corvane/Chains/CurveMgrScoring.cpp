// Scoring of cleared sets (points, bonuses, floating texts, statistics, sounds) and the chain's reaction
// to a full progress bar.
#include "Corvane/App/BetaStats.h"
#include "Corvane/App/GameApp.h"
#include "Corvane/App/UserProfile.h"
#include "Corvane/Board/Board.h"
#include "Corvane/Chains/CurveMgr.h"
#include "Corvane/LevelRuntime/DDS.h"
#include "Corvane/LevelRuntime/GameHelpers.h"
#include "Corvane/LevelRuntime/Level.h"
#include "Corvane/Resources/ResourceTable.h"

#include "BorlLib/MathUtils.h"
#include "BorlLib/SoundPlayer.h"

#include <algorithm>

namespace Fayn {

namespace {

// The localised text of the id, formatted with one number.
FaynString ScoreText(int theId, const wchar_t* theDefault, int theValue) {
  return StrFormat(LocalizedFormat(theId, theDefault).c_str(), theValue);
}

// For texts that hold no number; they skip StrFormat entirely.
FaynString ScoreText(int theId, const wchar_t* theDefault) { return LocalizedText(theId, theDefault); }

}  // namespace

// CheckSet calls this once StartExploding has counted the balls, then reads the board's combo
// score back and stores it on the set's balls, so points must be added here. theCombo counts from
// 0: a set made directly by a shot has 0, and the first chain reaction has 1.
void CurveMgr::DoScoring(Ball* theBall, int theNumCleared, int theCombo, int theGapBonus, int theNumGaps) {
  if (theNumCleared == 0 || theBall == nullptr || mBoard == nullptr) return;
  // Four balls in a first chain reaction without a gap give 4 * 10 + 1 * 100 = 140.
  int aPoints = theNumCleared * 10 + theCombo * 100 + theGapBonus;
  const bool allowPoints = mLevel == nullptr || mLevel->AllowPointsFromBalls();
  const bool isBossLevel = mLevel != nullptr && (mLevel->mBoss != nullptr || mLevel->IsFinalBossLevel());

  // A long run of clearing shots earns a chain bonus, never in a chain reaction.
  const int aThreshold = gSuckMode ? 10 : 4;
  const int aBase = gSuckMode ? 10 : 100;
  const int anInARow = mBoard->GetNumClearsInARow();
  const bool isChained = anInARow > aThreshold && theCombo == 0;
  int aChainBonus = 0;
  if (isChained) {
    // Normally the fifth clear in a row is the first to pay: (5 - 4) * 10 + 100 - 10 = 100, then
    // 10 more for each further one. In gSuckMode the eleventh is the first, with 10.
    aChainBonus = (anInARow - aThreshold) * 10 + aBase - 10;
    aPoints += aChainBonus;
    if (allowPoints) mBoard->IncCurInARowBonus(aChainBonus);
  }

  // Levels that give no points for balls skip the score, level statistics and texts, but the beta
  // statistics, level callbacks and sounds below still run.
  if (allowPoints) {
    mBoard->IncCurComboScore(aPoints);
    mBoard->IncScore(aPoints, true, true);
    GameStats* aStats = mBoard->GetLevelStats();
    if (theCombo > 0) ++aStats->mNumCombos;
    if (theGapBonus > 0) ++aStats->mNumGaps;
  }

  const int x = BorlLib::TruncToInt(theBall->GetX());
  const int y = BorlLib::TruncToInt(theBall->GetY());
  BonusTextElement* aPointsText = nullptr;
  if (allowPoints) {
    aPointsText = mBoard->AddText(ScoreText(162, L"+%d", aPoints), x, y, 1.0f, -1);
    const int aColor = theBall->GetColorType();
    // A colour outside the table leaves mLastScoreColor as the previous set had it, and the texts
    // below take that.
    if (aPointsText != nullptr && aColor >= 0 && aColor < kNumBallColors) {
      mLastScoreColor = Color(static_cast<int>(gBallColors[aColor]), 255);
    }
  }
  // At most one later text gets this handle: the combo text first, else the gap text, else the
  // chain text. The others pass -1.
  const int aPointsHandle = aPointsText != nullptr ? aPointsText->mHandle : -1;
  auto Tint = [this](BonusTextElement* theText) {
    if (theText != nullptr) theText->mText->mTextColor = mLastScoreColor;
  };
  Tint(aPointsText);

  BetaStats* aBetaStats = mBoard->GetBetaStats();
  if (theCombo > 0) {
    if (allowPoints) {
      // The first chain reaction shows "x2" at scale 1.1.
      const float aScale = std::max(1.0f, 1.0f + 0.05f * float(theCombo + 1));
      Tint(mBoard->AddText(ScoreText(163, L"COMBO x%d", theCombo + 1), x, y, aScale, aPointsHandle));
    }
    if (aBetaStats != nullptr) aBetaStats->Combo(theCombo * 100, theCombo + 1);
    if (mLevel != nullptr) mLevel->MadeCombo(theCombo);
  }

  if (theNumGaps > 0 && aBetaStats != nullptr) aBetaStats->GapShot(theGapBonus, theNumGaps);

  // CheckSet sums the bonus over the run but takes theNumGaps as the highest count on a single
  // ball.
  if (theGapBonus > 0) {
    if (mLevel != nullptr) mLevel->MadeGapShot(theNumGaps);
    if (allowPoints) {
      UserProfile* aProfile = mApp != nullptr ? mApp->mProfile : nullptr;
      FaynString aText;
      float aScale = 1.1f;
      if (theNumGaps <= 1) {
        aText = ScoreText(167, L"GAP BONUS!");
      } else {
        if (mApp != nullptr) mApp->SetAchievement("double_gap");
        // Shots through three or more gaps count here as well as in mTripleGapShots.
        if (aProfile != nullptr) ++aProfile->mDoubleGapShots;
        if (theNumGaps == 2) {
          aText = ScoreText(166, L"DOUBLE GAP BONUS!!");
          aScale = 1.2f;
        } else {
          if (aProfile != nullptr) ++aProfile->mTripleGapShots;
          aText = theNumGaps == 3 ? ScoreText(165, L"TRIPLE GAP BONUS!!!")
                                  : ScoreText(164, L"QUAD GAP BONUS!!!!");
          aScale = theNumGaps == 3 ? 1.35f : 1.5f;
        }
      }
      Tint(mBoard->AddText(aText, x, y, aScale, theCombo == 0 ? aPointsHandle : -1));
    }
    if (!isBossLevel) {
      PlaySound(SOUND_GAP_BONUS);
      // One more for each further gap, each later and higher.
      if (mApp != nullptr && mApp->mSoundPlayer != nullptr) {
        // Three gaps add two sounds, at delays 10 and 20 with pitch steps 2 and 4.
        for (int i = 1; i < theNumGaps; ++i) mApp->mSoundPlayer->PlayDelayed(SOUND_GAP_BONUS, 10 * i, 2 * i);
      }
    }
  }

  // Reported for every scored set, with a bonus of 0 when the run is too short or this is a chain
  // reaction.
  if (aBetaStats != nullptr) aBetaStats->ChainShot(aChainBonus, anInARow + 1);

  if (isChained) {
    if (allowPoints) {
      const float aScale = std::max(1.0f, 1.0f + 0.05f * float(anInARow - aThreshold + 1));
      const int aStackUnder = theGapBonus == 0 && theCombo == 0 ? aPointsHandle : -1;
      Tint(mBoard->AddText(ScoreText(168, L"CHAIN BONUS x%d", anInARow + 1), x, y, aScale, aStackUnder));
    }
    if (!isBossLevel && mApp != nullptr && mApp->mSoundPlayer != nullptr)
      mApp->mSoundPlayer->PlayPitchShifted(SOUND_CHAIN_BONUS, std::min(10, anInARow - 5), 1);
  }
}

void CurveMgr::VimuAchieved(bool on) {
  if (mStopAddingBalls == on) return;
  const bool isChallenge = mBoard != nullptr && mBoard->GauntletMode();
  // Only a chain past the rollback point is pushed back. While mReverseTimer runs,
  // AdvanceBackwardBalls moves the front ball back on each update, and the balls it touches go
  // with it.
  if (gDDS != nullptr && GetFarthestBallPercent(true) > gDDS->GetRollbackPct(mCurveNum)) {
    mReverseTimer = gDDS->GetVimuBack(mCurveNum);
    if (!isChallenge) mSlowTimer = gDDS->GetVimuSlow(mCurveNum);
  }
  // mStopAddingBalls is not changed in this mode, so the check at the top does not filter out
  // repeated calls with true.
  if (isChallenge) {
    // The chain starts its roll-in again; feeding goes on.
    mCruisingSpeed = false;
    mReachedRolloutPoint = false;
    mHurryReady = false;
    return;
  }
  mStopAddingBalls = on;
  // UpdatePlaying counts this down only while mStopAddingBalls is set.
  mBarFilledCountdown = 50;
  if (!on) return;
  BallList aPending;
  // Emptying the member first keeps the loop on a list that nothing else refers to.
  aPending.swap(mPendingBalls);
  for (Ball* aBall : aPending) {
    // The swap moved the nodes to aPending, so the ball's link to its list no longer fits; null
    // marks it as being in no list before it is deleted.
    aBall->mList = nullptr;
    DeleteBall(aBall);
  }
}

}  // namespace Fayn
