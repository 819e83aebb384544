// The Defaults element: the game-wide tuning values of a level file.
#include "BorlLib/StringUtils.h"
#include "Corvane/Levels/LevelAttributes.h"
#include "Corvane/Levels/LevelMgr.h"
#include "FaynAppFramework/Parsers/XMLParser.h"

#include <optional>

namespace Fayn {

// No key is required, so this cannot fail. Values go straight into the manager's fields, and a
// missing key without a fallback leaves its field as it was. The helpers share aValue, which each
// successful lookup overwrites, so it has to be used at once.
bool LevelMgr::DoParseDefaults(XMLElement& theElement) {
  FaynString aValue;
  // The fallback is an optional and not a special number because 0 is itself a fallback, as for
  // powerspawndelay.
  auto Int = [&](const wchar_t* theKey, int32_t& theField, std::optional<int32_t> theAbsent = std::nullopt) {
    if (GetAttribute(theElement, theKey, aValue))
      theField = BorlLib::StrToInt(aValue);
    else if (theAbsent)
      theField = *theAbsent;
  };
  auto Float = [&](const wchar_t* theKey, float& theField) {
    if (GetAttribute(theElement, theKey, aValue)) theField = BorlLib::StrToFloat(aValue);
  };
  // The file holds percentages and the fields hold fractions: "50" becomes 0.5. Only text from the
  // file is divided, so a field whose key is absent is not scaled again.
  auto Percent = [&](const wchar_t* theKey, float& theField) {
    if (GetAttribute(theElement, theKey, aValue)) theField = BorlLib::StrToFloat(aValue) / 100.0f;
  };
  auto Bool = [&](const wchar_t* theKey, bool& theField, std::optional<bool> theAbsent = std::nullopt) {
    if (GetAttribute(theElement, theKey, aValue))
      theField = BorlLib::StrToBool(aValue);
    else if (theAbsent)
      theField = *theAbsent;
  };

  // In this order; the six keys with a value for an absent key set it even when the key is missing.
  Int(L"cannon", mCannonCount, 3);
  // Read apart from the helpers because the fallback is in degrees too and must pass through the
  // same conversion: 30 * 3.14159 / 180 is about 0.5236 radians.
  const float aDegrees =
      GetAttribute(theElement, L"cannonangle", aValue) ? BorlLib::StrToFloat(aValue) : 30.0f;
  mCannonAngle = aDegrees * 3.14159f / 180.0f;
  Percent(L"MaxVimuPctForColorNuke", mMaxVimuPctForColorNuke);
  Int(L"BeatGamePointsForLife", mBeatGamePointsForLife);
  Int(L"PointsForExtraLife", mPointsForExtraLife);
  Bool(L"BossesCanAttackAffectedFrog", mBossesCanAttackAffectedFrog);
  Int(L"BossAttackDelayAfterHitFrog", mBossAttackDelayAfterHitFrog);
  Int(L"PointsForBronze", mPointsForBronze);
  Int(L"PointsForSilver", mPointsForSilver);
  Int(L"PointsForGold", mPointsForGold);
  Percent(L"PowerIncAtVimuPct", mPowerIncAtVimuPct);
  Percent(L"PowerInc", mPowerInc);
  Int(L"ClearCurvePoints", mClearCurvePoints);
  Percent(L"ClearCurveRolloutPct", mClearCurveRolloutPct);
  // A plain factor, unlike the percentages around it: "1.5" stays 1.5, where Percent would make it
  // 0.015.
  Float(L"ClearCurveSpeedMult", mClearCurveSpeedMult);
  Int(L"gauntletsessionlength", mGauntletSessionLength);
  Int(L"NumForMultBase", mNumForMultBase);
  Int(L"NumForMultInc", mNumForMultInc);
  Int(L"MultiplierDuration", mMultiplierDuration);
  Int(L"MultTimeAdd", mMultTimeAdd);
  Int(L"MaxNumForMult", mMaxNumForMult);
  Int(L"PointTimeAdd", mPointTimeAdd);
  Int(L"NumPointsForTimeAdd", mNumPointsForTimeAdd);
  Int(L"ChallengeTFreq", mChallengeTFreq);
  Bool(L"cannonstack", mCannonStack, true);
  Percent(L"MinMultSpawnDist", mMinMultSpawnDist);
  Int(L"MultBallPoints", mMultBallPoints);
  Int(L"MultBallLife", mMultBallLife);
  Int(L"BossTauntChance", mBossTauntChance);
  // A fallback applies on every call, so a second Defaults element without this key sets the field
  // back to 0, while keys without a fallback keep what the first element gave.
  Int(L"powerspawndelay", mPowerSpawnDelay, 0);
  Int(L"lazer", mLaserCount, 3);
  Bool(L"lazerstack", mLaserStack, false);
  Int(L"powerdelay", mPowerDelay);
  Int(L"powercooldown", mPowerCooldown);
  Bool(L"colornukeaftervimu", mColorNukeAfterVimu);
  Int(L"colornuketimeaftervimu", mColorNukeTimeAfterVimu);
  Bool(L"UniquePowerupColor", mUniquePowerupColor);
  Bool(L"PowerupCapAffectsTriggered", mPowerupCapAffectsTriggered);
  Int(L"PVT", mPVT);
  Percent(L"PVTSpeedInc", mPVTSpeedInc);
  Percent(L"PVTSlowInc", mPVTSlowInc);
  return true;
}

}  // namespace Fayn
