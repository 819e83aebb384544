// The Gun element: where the frog stands (up to five lily pads it jumps between) or where a sliding frog
// starts and how far it slides, and the lily pads' pictures.
#include "BorlLib/StringUtils.h"
#include "Corvane/Levels/LevelAttributes.h"
#include "Corvane/LevelRuntime/Level.h"
#include "Corvane/Levels/LevelMgr.h"
#include "FaynAppFramework/Parsers/XMLParser.h"

namespace Fayn {

namespace {

constexpr int kNormalGun = 0;
constexpr int kHorizontalGun = 1;
constexpr int kVerticalGun = 2;

// The resource a lily pad names: the level's own art.
std::string PadResName(const Level* theLevel, const FaynString& theName) {
  return "IMAGE_LEVELS_" + StringToUpper(theLevel->mId) + "_" + ToString(theName);
}

}  // namespace

bool LevelMgr::DoParseGun(XMLElement& theElement, Level* theLevel) {
  FaynString aValue;
  if (GetAttribute(theElement, L"type", aValue)) {
    if (BorlLib::StrEquals(aValue, L"normal", true))
      theLevel->mGunType = kNormalGun;
    else if (BorlLib::StrEquals(aValue, L"horiz", true) || BorlLib::StrEquals(aValue, L"horizontal", true))
      theLevel->mGunType = kHorizontalGun;
    else if (BorlLib::StrEquals(aValue, L"vert", true) || BorlLib::StrEquals(aValue, L"vertical", true))
      theLevel->mGunType = kVerticalGun;
    else
      return Fail("Invalid gun type");
  }

  if (theLevel->mGunType == kHorizontalGun || theLevel->mGunType == kVerticalGun) {
    int aStartX = -1;
    int aStartY = -1;
    if (GetAttribute(theElement, L"startx", aValue)) aStartX = LevelAttrToInt(aValue);
    if (GetAttribute(theElement, L"starty", aValue)) aStartY = LevelAttrToInt(aValue);
    if (aStartX == -1 || aStartY == -1) return Fail("You must specify a startx and starty for this gun type");
    theLevel->mNumGunPoints = 1;
    theLevel->mGunPointX[0] = aStartX;
    theLevel->mGunPointY[0] = aStartY;
    if (theLevel->mGunType == kHorizontalGun) {
      if (!GetAttribute(theElement, L"width", aValue))
        return Fail("\"width\" expected for horizontal gun type");
      theLevel->mGunMoveWidth = LevelAttrToInt(aValue);
    } else {
      if (!GetAttribute(theElement, L"height", aValue))
        return Fail("\"height\" expected for vertical gun type");
      theLevel->mGunMoveHeight = LevelAttrToInt(aValue);
    }
    return true;
  }

  // Gun points are numbered from 1 without gaps: the first number without either coordinate ends them.
  for (int n = 1; n <= Level::kMaxGunPoints; ++n) {
    const bool hasX = GetAttribute(theElement, StrFormat(L"gx%d", n), aValue);
    if (hasX) theLevel->mGunPointX[n - 1] = LevelAttrToInt(aValue);
    const bool hasY = GetAttribute(theElement, StrFormat(L"gy%d", n), aValue);
    if (hasY) theLevel->mGunPointY[n - 1] = LevelAttrToInt(aValue);
    LillyPadImageInfo& aPad = theLevel->mLillyPadImages[n - 1];
    if (GetAttribute(theElement, StrFormat(L"image%d", n), aValue)) aPad.mImagePath = ToString(aValue);
    if (GetAttribute(theElement, StrFormat(L"resid%d", n), aValue))
      aPad.mResName = PadResName(theLevel, aValue);
    if (hasX && hasY) {
      theLevel->mNumGunPoints = n;
    } else if (hasX || hasY) {
      return Fail(
          StrFormat("For every gx, there must also be a gy: A mistmatch was detected for gun point %d", n));
    } else {
      break;
    }
  }

  if (GetAttribute(theElement, L"jumpspeed", aValue)) theLevel->mJumpSpeed = LevelAttrToInt(aValue);
  // One picture for every pad overrides the numbered ones.
  if (GetAttribute(theElement, L"image", aValue)) {
    for (LillyPadImageInfo& aPad : theLevel->mLillyPadImages) aPad.mImagePath = ToString(aValue);
  } else if (GetAttribute(theElement, L"resid", aValue)) {
    const std::string aName = PadResName(theLevel, StringToUpper(aValue));
    for (LillyPadImageInfo& aPad : theLevel->mLillyPadImages) aPad.mResName = aName;
  }
  return true;
}

}  // namespace Fayn
