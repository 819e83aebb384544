// The Tunnel, PowerupRegion and SetEffectParams elements: pictures over the curves, stretches of a curve
// with their own power-up chance, and the parameters of the level's effects.
#include "BorlLib/StringUtils.h"
#include "Corvane/Levels/LevelAttributes.h"
#include "Corvane/LevelRuntime/Level.h"
#include "Corvane/Levels/LevelMgr.h"
#include "FaynAppFramework/Parsers/XMLParser.h"

#include <algorithm>
#include <cstdint>

namespace Fayn {

namespace {

constexpr int kMaxTunnelPriority = 4;

std::string MissingTunnelText(const char* theName) {
  return std::string("Unable to find \"") + theName + "\" parameter in \"Tunnel\" tag";
}

}  // namespace

bool LevelMgr::DoParseTunnel(XMLElement& theElement, Level* theLevel) {
  FaynString aValue;
  if (!GetAttribute(theElement, L"pri", aValue))
    return Fail("Unable to find \"pri\" (priority) parameter in \"Tunnel\" tag");
  TunnelData aTunnel;
  aTunnel.mPriority = LevelAttrToInt(aValue);
  if (theLevel->mPsd) {
    // A layer of the level's layered art.
    if (!GetAttribute(theElement, L"layer", aValue)) return Fail(MissingTunnelText("layer"));
    aTunnel.mResId =
        "IMAGE_LEVELS_" + StringToUpper(theLevel->mId) + "_CHUTE" + ToString(StringToUpper(aValue));
    if (GetAttribute(theElement, L"aboveshadows", aValue)) aTunnel.mAboveShadows = BorlLib::StrToBool(aValue);
  } else {
    if (!GetAttribute(theElement, L"image", aValue)) return Fail(MissingTunnelText("image"));
    aTunnel.mImage = ToString(aValue);
    if (!GetAttribute(theElement, L"x", aValue)) return Fail(MissingTunnelText("x"));
    aTunnel.mX = LevelAttrToInt(aValue);
    if (!GetAttribute(theElement, L"y", aValue)) return Fail(MissingTunnelText("y"));
    aTunnel.mY = LevelAttrToInt(aValue);
  }
  if (aTunnel.mPriority < 0 || aTunnel.mPriority > kMaxTunnelPriority)
    return Fail(StrFormat("Priority must be in the range of 0 to %d", kMaxTunnelPriority));
  if (GetAttribute(theElement, L"nothumb", aValue)) aTunnel.mNoThumb = BorlLib::StrToBool(aValue);
  theLevel->mTunnels.push_back(aTunnel);
  return true;
}

bool LevelMgr::DoParsePowerupRegion(XMLElement& theElement, Level* theLevel) {
  // Stored as read: the chains and the debug drawing check the curve and the fractions.
  FaynString aValue;
  PowerupRegion aRegion;
  if (!GetAttribute(theElement, L"start", aValue)) return Fail("Need /start/ tag in PowerupRegion");
  aRegion.mStart = BorlLib::StrToFloat(aValue) / 100.0f;
  if (!GetAttribute(theElement, L"end", aValue)) return Fail("Need /end/ tag in PowerupRegion");
  aRegion.mEnd = BorlLib::StrToFloat(aValue) / 100.0f;
  if (GetAttribute(theElement, L"debugdraw", aValue)) aRegion.mDebugDraw = BorlLib::StrToBool(aValue);
  if (!GetAttribute(theElement, L"chance", aValue)) return Fail("need /chance/ tag in PowerupRegion");
  aRegion.mChance = BorlLib::StrToInt(aValue);
  // Counted from 1 in the file.
  if (GetAttribute(theElement, L"curve", aValue))
    aRegion.mCurve = int32_t(std::max<int64_t>(int64_t(BorlLib::StrToInt(aValue)) - 1, INT32_MIN));
  theLevel->mPowerupRegions.push_back(aRegion);
  return true;
}

bool LevelMgr::DoParseSetEffectParams(XMLElement& theElement, Level* theLevel) {
  FaynString aValue;
  if (!GetAttribute(theElement, L"num", aValue))
    return Fail("Unable to find \"num\" parameter in \"SetEffectParams\" tag");
  // Effects are counted from 1; a lower number would name no effect.
  const int aNum = LevelAttrToInt(aValue);
  if (aNum < 1) return Fail("\"num\" in \"SetEffectParams\" tag must be 1 or more");
  for (const auto& [aName, aText] : theElement.mAttributes)
    theLevel->mEffectParams.push_back(EffectParams{ToString(aName), ToString(aText), aNum - 1});
  return true;
}

}  // namespace Fayn
