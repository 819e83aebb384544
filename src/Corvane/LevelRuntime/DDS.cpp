/*
 * Answers how hard a curve of the running level is. StartLevel copies each curve's tuning into
 * mCurveVals, with the tier worked into slow distance and speed, and in challenge mode has the
 * challenge values blended. The getters then pick a source by mode: mCurGauntletVals in challenge
 * mode, otherwise the stored slot or the curve's live tuning. The mode and the running level come
 * from mBoard, so without a board the adventure path is taken and live tuning reads as 0.
 */
#include "Corvane/LevelRuntime/DDS.h"

#include "BorlLib/MathUtils.h"
#include "Corvane/App/GameApp.h"
#include "Corvane/App/UserProfile.h"
#include "Corvane/Board/Board.h"
#include "Corvane/Chains/CurveDesc.h"
#include "Corvane/Chains/CurveMgr.h"
#include "Corvane/LevelRuntime/GameHelpers.h"
#include "Corvane/LevelRuntime/Level.h"
#include "Corvane/Levels/LevelMgr.h"

#include <algorithm>
#include <climits>

namespace Fayn {

DDS* gDDS = nullptr;

namespace {

// Tier tables come from a data file: a sum that leaves the int range stays at its edge.
int32_t SaturatedSum(int64_t a, int64_t b) {
  // The operands are 64 bits wide, so two int values cannot wrap before the clamp: 2147483647 + 10
  // stays 2147483647.
  return static_cast<int32_t>(std::clamp<int64_t>(a + b, INT32_MIN, INT32_MAX));
}

int ScaledBarScore(int theScore, const DDSTierScale& theScale) {
  // A factor of 0.25 takes a quarter off: 1000 becomes 750.
  const float s = static_cast<float>(theScore);
  return BorlLib::TruncToInt(s - s * theScale.mBarFactor);
}

float ScaledPowerupChance(int theChance, const DDSTierScale& theScale) {
  // Here the factor adds instead: a chance of 20 at 0.5 becomes 30.
  const float p = static_cast<float>(theChance);
  return p * theScale.mPowerFactor + p;
}

}  // namespace

// Copies gApp once, so the application must have set it by now; with null, GetTierScale stays
// neutral.
DDS::DDS() : mApp(gApp) {}

void DDS::Reset() {
  mBossVals.clear();
  for (std::vector<Gauntlet_Vals>& aTable : mGauntletTables) aTable.clear();
}

void DDS::AddGauntletVals(const Gauntlet_Vals& theVals, int theNumCurves) {
  if (theNumCurves < 1 || theNumCurves > kNumCurveSlots) return;
  mGauntletTables[theNumCurves - 1].push_back(theVals);
}

void DDS::BossLevelComplete() {
  if (mProfile != nullptr) mProfile->BossLevelComplete();
}

bool DDS::InGauntletMode() const { return mBoard != nullptr && mBoard->GauntletMode(); }

Level* DDS::GetRunningLevel() const { return mBoard != nullptr ? mBoard->mLevel : nullptr; }

const CurveDesc* DDS::GetCurveDesc(int theCurve) const {
  const Level* aLevel = GetRunningLevel();
  // Both upper limits count: the first keeps the index inside the four slots, the second makes
  // slot 2 of a two-curve level answer null.
  if (aLevel == nullptr || theCurve < 0 || theCurve >= kNumCurveSlots || theCurve >= aLevel->mNumCurves) {
    return nullptr;
  }
  const CurveMgr* aCurve = aLevel->mCurveMgr[theCurve];
  return aCurve != nullptr ? aCurve->mCurveDesc : nullptr;
}

DDSTierScale DDS::GetTierScale() const {
  DDSTierScale aScale;
  if (mApp == nullptr || mApp->mProfile == nullptr) return aScale;
  const LevelMgr* aMgr = mApp->GetLevelMgr();
  if (aMgr == nullptr) return aScale;
  // Each table is read only where it holds the tier, whatever the count claims.
  const int64_t aCount = std::min<int64_t>(
      {aMgr->mNumDDSTiers, int64_t(aMgr->mDDSSlowAdd.size()), int64_t(aMgr->mDDSSpeedPct.size()),
       int64_t(aMgr->mDDSPowerPct.size()), int64_t(aMgr->mDDSVimuPct.size())});
  int64_t aTier = mApp->mProfile->GetAdvModeVars()->mDifficultyTier;
  // With 5 tiers claimed but only 3 entries in the shortest table, tier 4 reads index 2; an empty
  // table makes the count 0 and the tier -1, which leaves the neutral scale.
  if (aTier >= aCount) aTier = aCount - 1;
  if (aTier < 0) return aScale;
  const size_t i = static_cast<size_t>(aTier);
  aScale.mSlowAdd = aMgr->mDDSSlowAdd[i];
  aScale.mSpeedFactor = aMgr->mDDSSpeedPct[i];
  aScale.mPowerFactor = aMgr->mDDSPowerPct[i];
  aScale.mBarFactor = aMgr->mDDSVimuPct[i];
  return aScale;
}

// Reads the curves from theLevel but asks mBoard for the mode, so the board must be set first for
// the challenge values to be blended. A slot without a curve keeps what an earlier level stored.
void DDS::StartLevel(Level* theLevel) {
  if (theLevel == nullptr) return;
  if (theLevel->mBoss != nullptr && mProfile != nullptr) mProfile->BossLevelStarted();
  const DDSTierScale aScale = GetTierScale();
  const int aNumCurves = std::clamp<int>(theLevel->mNumCurves, 0, kNumCurveSlots);
  for (int i = 0; i < aNumCurves; ++i) {
    const CurveMgr* aCurve = theLevel->mCurveMgr[i];
    if (aCurve == nullptr || aCurve->mCurveDesc == nullptr) continue;
    const CurveDesc& d = *aCurve->mCurveDesc;
    DDSCurveVals& aVals = mCurveVals[i];
    // The tier is applied to these two values once, here; a later tier change reaches them only at
    // the next start.
    aVals.mSlowDistance = SaturatedSum(d.mSlowDistance, aScale.mSlowAdd);
    aVals.mSpeed = d.mSpeed * aScale.mSpeedFactor;
    aVals.mBallRepeat = d.mBallRepeat;
    aVals.mVimuBack = d.mVimuBack;
    aVals.mVimuSlow = d.mVimuSlow;
    aVals.mStartDistance = d.mStartDistance;
    std::copy(std::begin(d.mPowerFreq), std::end(d.mPowerFreq), std::begin(aVals.mPowerFreq));
  }
  if (InGauntletMode()) GetLERPedValues();
}

float DDS::GetSpeed(int theCurve, bool useCurveValue) const {
  // In challenge mode useCurveValue is the way to the curve's own tier-scaled speed.
  if (InGauntletMode() && !useCurveValue) return mCurGauntletVals.mSpeed;
  return theCurve >= 0 && theCurve < kNumCurveSlots ? mCurveVals[theCurve].mSpeed : 0;
}

int DDS::GetStartDistance(int theCurve) const {
  if (InGauntletMode()) return mCurGauntletVals.mStartDist;
  return theCurve >= 0 && theCurve < kNumCurveSlots ? mCurveVals[theCurve].mStartDistance : 0;
}

int DDS::GetSlowDistance(int theCurve) const {
  if (InGauntletMode()) {
    // The challenge values are bypassed here: the curve's own distance is read, without the tier's
    // addition.
    const CurveDesc* d = GetCurveDesc(theCurve);
    return d != nullptr ? d->mSlowDistance : 0;
  }
  return theCurve >= 0 && theCurve < kNumCurveSlots ? mCurveVals[theCurve].mSlowDistance : 0;
}

float DDS::GetSlowFactor(int theCurve) const {
  if (InGauntletMode()) return mCurGauntletVals.mDangerRatio;
  const CurveDesc* d = GetCurveDesc(theCurve);
  return d != nullptr ? d->mSlowFactor : 0;
}

int DDS::GetBallRepeat(int theCurve) const {
  if (InGauntletMode()) return mCurGauntletVals.mBallRepeat;
  return theCurve >= 0 && theCurve < kNumCurveSlots ? mCurveVals[theCurve].mBallRepeat : 0;
}

int DDS::GetMaxClumps(int theCurve) const {
  if (InGauntletMode()) return mCurGauntletVals.mMaxClumps;
  const CurveDesc* d = GetCurveDesc(theCurve);
  return d != nullptr ? d->mMaxClumps : 0;
}

int DDS::GetMaxSingles(int theCurve) const {
  if (InGauntletMode()) return mCurGauntletVals.mMaxSingles;
  const CurveDesc* d = GetCurveDesc(theCurve);
  return d != nullptr ? d->mMaxSingles : 0;
}

int DDS::GetVimuBack(int theCurve) const {
  if (InGauntletMode()) return mCurGauntletVals.mRollbackDuration;
  return theCurve >= 0 && theCurve < kNumCurveSlots ? mCurveVals[theCurve].mVimuBack : 0;
}

int DDS::GetVimuSlow(int theCurve) const {
  if (InGauntletMode()) {
    // Challenge mode reads the curve's own value here too, and a slot without a curve gives 0
    // instead of a stored value.
    const CurveDesc* d = GetCurveDesc(theCurve);
    return d != nullptr ? d->mVimuSlow : 0;
  }
  return theCurve >= 0 && theCurve < kNumCurveSlots ? mCurveVals[theCurve].mVimuSlow : 0;
}

int DDS::GetVimuScore(int theCurve) const {
  if (InGauntletMode()) return mCurGauntletVals.mVimuScore;
  const CurveDesc* d = GetCurveDesc(theCurve);
  // Scaled at each call, unlike the stored values, so a tier change shows at once.
  return d != nullptr ? ScaledBarScore(d->mVimuScore, GetTierScale()) : 0;
}

int DDS::GetOverallPowerupChance(int theCurve) const {
  if (InGauntletMode()) return mCurGauntletVals.mPowerup;
  const CurveDesc* d = GetCurveDesc(theCurve);
  // Truncated after scaling: a chance of 15 with factor 0.5 is 22.5 and answers 22.
  return d != nullptr ? BorlLib::TruncToInt(ScaledPowerupChance(d->mOverallPowerupChance, GetTierScale()))
                      : 0;
}

int DDS::GetPowerFreq(int theType, int theCurve) const {
  if (theType < 0 || theType >= kNumPowerTypes) return 0;
  // Challenge mode ignores the curve's frequencies and gives the remaining types an equal 100.
  if (InGauntletMode()) return IsDeprecatedPowerUp(theType) || theType == PowerType_Multiplier ? 0 : 100;
  return theCurve >= 0 && theCurve < kNumCurveSlots ? mCurveVals[theCurve].mPowerFreq[theType] : 0;
}

int DDS::GetRollbackPct(int) const { return InGauntletMode() ? mCurGauntletVals.mRollback : -9999; }

std::string DDS::GetStatsString(bool) const {
  const CurveDesc* d = GetCurveDesc(0);
  if (d == nullptr) return "";
  // Worked out afresh from the first curve's tuning, so the text shows the tier-scaled figures
  // even in challenge mode; the tier printed is the profile's own, before the cap.
  const DDSTierScale aScale = GetTierScale();
  const int aTier =
      mApp != nullptr && mApp->mProfile != nullptr ? mApp->mProfile->GetAdvModeVars()->mDifficultyTier : -1;
  return StrFormat("DDS Tier: %d, Slow dist: %d, Speed: %.3f\nPowerup chance: %.3f, Vimu score: %d", aTier,
                   SaturatedSum(d->mSlowDistance, aScale.mSlowAdd),
                   static_cast<double>(d->mSpeed * aScale.mSpeedFactor),
                   static_cast<double>(ScaledPowerupChance(d->mOverallPowerupChance, aScale)),
                   ScaledBarScore(d->mVimuScore, aScale));
}

}  // namespace Fayn
