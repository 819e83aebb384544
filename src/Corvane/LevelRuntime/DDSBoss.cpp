// The boss side of the difficulty object: value ranges of the bosses' tunables, filed by level id, and
// their values at the fixed difficulty point.
#include "BorlLib/MathUtils.h"
#include "Corvane/Bosses/Boss.h"
#include "Corvane/LevelRuntime/DDS.h"
#include "Corvane/LevelRuntime/Level.h"

#include <algorithm>

namespace Fayn {

namespace {

// The first range covering the difficulty gives the value, held within its own ends; when none covers it
// the last range's ends are blended at the difficulty, unheld.
float EvaluateRanges(const std::vector<Boss_Param_Range>& theRanges, float theDifficulty) {
  if (theRanges.empty()) return 0;
  for (const Boss_Param_Range& r : theRanges) {
    if (!r.InRange(theDifficulty)) continue;
    const float aTop = BorlLib::_geq(r.mDDSMax, 1.0f) ? 1.0f : r.mDDSMax;
    const float aSpan = aTop - r.mDDSMin;
    const float t =
        aSpan == 0 || r.mDDSMin < 0 || r.mDDSMax < 0 ? theDifficulty : (theDifficulty - r.mDDSMin) / aSpan;
    const float aValue = r.mMin * (1 - t) + r.mMax * t;
    return std::clamp(aValue, std::min(r.mMin, r.mMax), std::max(r.mMin, r.mMax));
  }
  const Boss_Param_Range& aLast = theRanges.back();
  return aLast.mMin * (1 - theDifficulty) + aLast.mMax * theDifficulty;
}

}  // namespace

void DDS::AddBossParam(const FaynString& theKey, const FaynString& theParam, float theMin, float theMax,
                       float theDDSMin, float theDDSMax) {
  auto [anIt, isNew] = mBossVals.try_emplace(theKey);
  if (isNew) anIt->second.mName = theKey;
  anIt->second.mParams[theParam].push_back(Boss_Param_Range{theMin, theMax, theDDSMin, theDDSMax});
}

const Boss_DDS_Vals* DDS::GetRunningBossVals() const {
  const Level* aLevel = GetRunningLevel();
  if (aLevel == nullptr || aLevel->mBoss == nullptr) return nullptr;
  auto anIt = mBossVals.find(aLevel->mBoss->mDifficultyKey);
  return anIt != mBossVals.end() ? &anIt->second : nullptr;
}

bool DDS::HasBossParam(const FaynString& theParam) const {
  const Boss_DDS_Vals* aVals = GetRunningBossVals();
  if (aVals == nullptr) return false;
  auto anIt = aVals->mParams.find(theParam);
  return anIt != aVals->mParams.end() && !anIt->second.empty();
}

float DDS::GetBossParam(const FaynString& theParam) const {
  const Boss_DDS_Vals* aVals = GetRunningBossVals();
  if (aVals == nullptr) return 0;
  auto anIt = aVals->mParams.find(theParam);
  return anIt != aVals->mParams.end() ? EvaluateRanges(anIt->second, kBossDifficulty) : 0;
}

void DDS::GetBossDebugString(std::string& theOut, bool colored) const {
  const Level* aLevel = GetRunningLevel();
  auto anIt = aLevel != nullptr ? mBossVals.find(ToFaynString(aLevel->mId)) : mBossVals.end();
  if (anIt == mBossVals.end()) {
    theOut = "No Boss DDS defined";
    return;
  }
  // Evaluated from the level's own entry, so the overlay shows the values before a boss is active too.
  for (const auto& [aName, aRanges] : anIt->second.mParams) {
    const double aValue = EvaluateRanges(aRanges, kBossDifficulty);
    theOut += colored ? StrFormat("%s: ^FFFF00^%.8f^oldclr^\n", WStringToString(aName).c_str(), aValue)
                      : StrFormat("%s: %.8f\n", WStringToString(aName).c_str(), aValue);
  }
}

}  // namespace Fayn
