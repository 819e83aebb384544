// The Wall, MovingWall, Torch and TreasurePoint elements: the objects a level places on the playfield.
#include "BorlLib/SafeRand.h"
#include "BorlLib/StringUtils.h"
#include "Corvane/Levels/LevelAttributes.h"
#include "Corvane/LevelRuntime/Level.h"
#include "Corvane/Levels/LevelMgr.h"
#include "FaynAppFramework/Parsers/XMLParser.h"
#include "System/WideString.h"

#include <climits>
#include <cstdint>

namespace Fayn {

namespace {

// The named attribute through the C library's integer reader, or the fallback when it is absent.
int IntAttribute(XMLElement& theElement, const wchar_t* theName, int theDefault) {
  FaynString aValue;
  return GetAttribute(theElement, theName, aValue) ? LevelAttrToInt(aValue) : theDefault;
}

// A wall colour: packed hexadecimal with the alpha on top (no alpha digits read as opaque); text that
// starts with two zeros is fully transparent.
Color WallColor(const FaynString& theText) {
  const std::string aText = ToString(theText);
  Color aColor(BorlLib::StrToHex(aText));
  if (aText.size() >= 2 && aText[0] == '0' && aText[1] == '0') aColor.mAlpha = 0;
  return aColor;
}

}  // namespace

bool LevelMgr::ParseWallAttributes(XMLElement& theElement, Wall& theWall) {
  struct Side {
    const wchar_t* mName;
    const wchar_t* mShortName;
    const char* mShownName;
  };
  static const Side kSides[] = {
      {L"x", nullptr, "x"}, {L"y", nullptr, "y"}, {L"width", L"w", "width"}, {L"height", L"h", "height"}};
  float aRect[4] = {};
  FaynString aValue;
  for (int i = 0; i < 4; ++i) {
    const Side& aSide = kSides[i];
    if (!GetAttribute(theElement, aSide.mName, aValue) &&
        (aSide.mShortName == nullptr || !GetAttribute(theElement, aSide.mShortName, aValue)))
      return Fail(std::string("Unabled to find \"") + aSide.mShownName +
                  "\" parameter in \"Wall\" or \"MovingWall\" tag");
    aRect[i] = float(LevelAttrToInt(aValue));
  }
  theWall.mX = aRect[0];
  theWall.mY = aRect[1];
  theWall.mWidth = aRect[2];
  theWall.mHeight = aRect[3];

  theWall.mColor = GetAttribute(theElement, L"color", aValue) ? WallColor(aValue) : Color(255, 0, 0);
  theWall.mRespawnTimer = 0;
  theWall.mLifeTimer = 0;
  theWall.mMinRespawnTime = IntAttribute(theElement, L"minrespawntime", 0);
  theWall.mMaxRespawnTime = IntAttribute(theElement, L"maxrespawntime", 0);
  theWall.mMinLifeTime = IntAttribute(theElement, L"minlifetime", 0);
  theWall.mMaxLifeTime = IntAttribute(theElement, L"maxlifetime", 0);
  // Each wall starts with a life of its own.
  theWall.mLifeTimer = BorlLib::IntRange(theWall.mMinLifeTime, theWall.mMaxLifeTime);
  return true;
}

bool LevelMgr::DoParseWall(XMLElement& theElement, Level* theLevel) {
  const int aStrength = IntAttribute(theElement, L"strength", -1);
  theLevel->mWalls.emplace_back();
  Wall& aWall = theLevel->mWalls.back();
  // A missing side is recorded by Fail and fails the load when it ends; the elements after it still read.
  ParseWallAttributes(theElement, aWall);
  aWall.mStrength = aStrength;
  aWall.mMaxStrength = aStrength;
  aWall.mWallId = IntAttribute(theElement, L"id", -1);
  aWall.mVX = 0;
  aWall.mVY = 0;
  return true;
}

bool LevelMgr::DoParseMovingWall(XMLElement& theElement, Level* theLevel) {
  FaynString aValue;
  const float aVX = GetAttribute(theElement, L"vx", aValue) ? float(_wtof(aValue.c_str())) : 0.0f;
  const float aVY = GetAttribute(theElement, L"vy", aValue) ? float(_wtof(aValue.c_str())) : 0.0f;
  const int64_t aSpacing = IntAttribute(theElement, L"spacing", 0);
  theLevel->mMovingWalls.emplace_back();
  Wall& aWall = theLevel->mMovingWalls.back();
  ParseWallAttributes(theElement, aWall);
  aWall.mVX = aVX;
  aWall.mVY = aVY;
  aWall.mStrength = -1;
  // The square of a spacing above 46340 does not fit: the copies then never come closer than the largest.
  aWall.mSpacingSq = int32_t(std::min<int64_t>(aSpacing * aSpacing, INT32_MAX));
  aWall.mWallId = int32_t(theLevel->mMovingWalls.size());
  return true;
}

bool LevelMgr::DoParseTorch(XMLElement& theElement, Level* theLevel) {
  static const wchar_t* const kNames[] = {L"x", L"y", L"w", L"h"};
  int aRect[4] = {};
  FaynString aValue;
  for (int i = 0; i < 4; ++i) {
    if (!GetAttribute(theElement, kNames[i], aValue))
      return Fail("Unable to find \"" + ToString(FaynString(kNames[i])) + "\" parameter in \"Torch\" tag");
    aRect[i] = BorlLib::StrToInt(aValue);
  }
  theLevel->AddTorch(aRect[0], aRect[1], aRect[2], aRect[3]);
  return true;
}

bool LevelMgr::AddTreasurePoint(XMLElement& theElement, Level* theLevel) {
  theLevel->mTreasurePoints.emplace_back();
  return DoParseTreasure(theElement, theLevel->mTreasurePoints.back());
}

bool LevelMgr::DoParseTreasure(XMLElement& theElement, TreasurePoint& thePoint) {
  FaynString aValue;
  if (GetAttribute(theElement, L"x", aValue)) LevelAttrToLeadingInt(aValue, thePoint.mX);
  if (GetAttribute(theElement, L"y", aValue)) LevelAttrToLeadingInt(aValue, thePoint.mY);
  for (int i = 1; i <= 4; ++i) {
    thePoint.mDist[i - 1] = 0;
    if (GetAttribute(theElement, StrFormat(L"dist%d", i), aValue))
      LevelAttrToLeadingInt(aValue, thePoint.mDist[i - 1]);
  }
  return true;
}

}  // namespace Fayn
