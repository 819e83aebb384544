// The reader of the credits file: a root "Credits", then every "Defaults", "Text" and "Image" start tag in
// file order, at any depth. The file is data anyone can edit, so nothing in it is trusted: unknown
// elements and attributes are ignored, a number or colour that does not read keeps the value it would
// replace, entries and lines are capped, and an entry that cannot be drawn (a resource name naming nothing,
// a line without a font, a text without the title font its place is measured by, a picture without
// "resid") is left out.
#include "Corvane/Screens/Credits.h"

#include "BorlLib/StringUtils.h"
#include "Corvane/App/GameApp.h"
#include "Corvane/App/ScreenScale.h"
#include "Corvane/Levels/LevelAttributes.h"
#include "Corvane/Resources/ResourceTable.h"
#include "Corvane/Resources/ResourceTableSupport.h"

#include "FaynAppFramework/Images/Image.h"
#include "FaynAppFramework/Parsers/XMLParser.h"

#include <cmath>
#include <cstdint>

namespace Fayn {

namespace {

bool Is(const FaynString& theText, const wchar_t* theWord) {
  return BorlLib::StrEquals(theText, theWord, true);
}

FaynString Trimmed(const FaynString& theText) {
  const size_t aStart = theText.find_first_not_of(L" \t\r\n");
  if (aStart == FaynString::npos) return FaynString();
  return theText.substr(aStart, theText.find_last_not_of(L" \t\r\n") - aStart + 1);
}

FaynString Line(const FaynString& theText) { return theText.substr(0, Credits::kMaxLineChars); }

// An integer within the units the roll allows; false, with theField untouched, for anything else.
bool ReadInt(XMLElement& theElement, const wchar_t* theName, int32_t& theField) {
  FaynString aText;
  int32_t aValue = 0;
  if (!GetAttribute(theElement, theName, aText) || !LevelAttrToLeadingInt(aText, aValue)) return false;
  if (aValue < -Credits::kMaxUnits || aValue > Credits::kMaxUnits) return false;
  theField = aValue;
  return true;
}

// Whether the text starts (after white space and a sign) with digits or a point and digits.
bool StartsWithNumber(const FaynString& theText) {
  size_t i = theText.find_first_not_of(L" \t\r\n");
  if (i == FaynString::npos) return false;
  if (theText[i] == L'-' || theText[i] == L'+') ++i;
  if (i < theText.size() && theText[i] == L'.') ++i;
  return i < theText.size() && theText[i] >= L'0' && theText[i] <= L'9';
}

void ReadFloat(XMLElement& theElement, const wchar_t* theName, float theLimit, float& theField) {
  FaynString aText;
  if (!GetAttribute(theElement, theName, aText) || !StartsWithNumber(aText)) return;
  const double aValue = LevelAttrToDouble(aText);
  if (std::isfinite(aValue) && std::fabs(aValue) <= double(theLimit)) theField = float(aValue);
}

void ReadBool(XMLElement& theElement, const wchar_t* theName, bool& theField) {
  FaynString aText;
  if (GetAttribute(theElement, theName, aText)) theField = LevelAttrToBool(aText);
}

// Six hexadecimal digits (red, green, blue) or eight with the alpha first; an alpha of 0 reads as opaque.
void ReadColor(XMLElement& theElement, const wchar_t* theName, Color& theField) {
  FaynString aText;
  if (!GetAttribute(theElement, theName, aText)) return;
  aText = Trimmed(aText);
  if (aText.size() != 6 && aText.size() != 8) return;
  uint32_t aPacked = 0;
  for (const wchar_t c : aText) {
    int aDigit = -1;
    if (c >= L'0' && c <= L'9') aDigit = int(c - L'0');
    if (c >= L'a' && c <= L'f') aDigit = int(c - L'a') + 10;
    if (c >= L'A' && c <= L'F') aDigit = int(c - L'A') + 10;
    if (aDigit < 0) return;
    aPacked = aPacked << 4 | uint32_t(aDigit);
  }
  theField = Color(int(aPacked));
}

enum class Lookup { kAbsent, kFound, kUnknown };

// The resource a generated string id names, through theGetter (GetFontById or GetImageById); kUnknown
// when the name names no resource of that kind or it is not loaded.
template <typename T>
Lookup ReadResource(XMLElement& theElement, const wchar_t* theName, T* (*theGetter)(int), T*& theField) {
  FaynString aText;
  if (!GetAttribute(theElement, theName, aText)) return Lookup::kAbsent;
  bool isNarrow = true;
  const std::string aName = WStringToString(aText, &isNarrow);
  // A name cut short by a zero would find another resource.
  if (!isNarrow || aName.find('\0') != std::string::npos) return Lookup::kUnknown;
  const int anId = GetIdByStringId(aName.c_str());
  T* aResource = anId == RESOURCE_ID_COUNT ? nullptr : theGetter(anId);
  if (aResource == nullptr) return Lookup::kUnknown;
  theField = aResource;
  return Lookup::kFound;
}

void ReadDefaults(Credits& theCredits, XMLElement& theElement) {
  ReadInt(theElement, L"SpaceAfterTitle", theCredits.mSpaceAfterTitle);
  ReadInt(theElement, L"SpaceAfterName", theCredits.mSpaceAfterName);
  ReadInt(theElement, L"SpaceAfterPic", theCredits.mSpaceAfterPic);
  ReadFloat(theElement, L"ScrollSpeed", Credits::kMaxScrollSpeed, theCredits.mScrollSpeed);
  ReadColor(theElement, L"TitleColor", theCredits.mTitleColor);
  ReadColor(theElement, L"NameColor", theCredits.mNameColor);
  // A default that names nothing stays what it was.
  ReadResource(theElement, L"TitleFont", &GetFontById, theCredits.mTitleFont);
  ReadResource(theElement, L"NameFont", &GetFontById, theCredits.mNameFont);
}

void ReadText(Credits& theCredits, XMLElement& theElement, bool isAdventure) {
  CreditEntry anEntry;
  anEntry.mTitleFont = theCredits.mTitleFont;
  anEntry.mNameFont = theCredits.mNameFont;
  anEntry.mTitleColor = theCredits.mTitleColor;
  anEntry.mNameColor = theCredits.mNameColor;
  anEntry.mSpaceAfterTitle = theCredits.mSpaceAfterTitle;
  anEntry.mSpaceAfterName = theCredits.mSpaceAfterName;
  anEntry.mSpaceAfterPic = theCredits.mSpaceAfterPic;
  FaynString aText;
  if (GetAttribute(theElement, L"mode", aText)) {
    anEntry.mAllModes = false;
    anEntry.mIsAdventure = Is(aText, L"adventure");
    if (anEntry.mIsAdventure != isAdventure) return;
  }
  if (GetAttribute(theElement, L"Title", aText)) anEntry.mTitle = Line(aText);
  if (GetAttribute(theElement, L"Name", aText)) anEntry.mName = Line(aText);
  bool isNamingNothing =
      ReadResource(theElement, L"TitleFont", &GetFontById, anEntry.mTitleFont) == Lookup::kUnknown;
  isNamingNothing |=
      ReadResource(theElement, L"NameFont", &GetFontById, anEntry.mNameFont) == Lookup::kUnknown;
  ReadInt(theElement, L"YOff", anEntry.mYOff);
  if (int32_t anOffset = 0; ReadInt(theElement, L"XCenterOff", anOffset)) anEntry.mX = Scale(anOffset);
  ReadColor(theElement, L"TitleColor", anEntry.mTitleColor);
  ReadColor(theElement, L"NameColor", anEntry.mNameColor);
  ReadInt(theElement, L"SpaceAfterTitle", anEntry.mSpaceAfterTitle);
  ReadInt(theElement, L"SpaceAfterName", anEntry.mSpaceAfterName);
  // The title font also measures the entry's place at the end of the roll, so every text needs one.
  if (isNamingNothing || anEntry.mTitleFont == nullptr ||
      (!anEntry.mName.empty() && anEntry.mNameFont == nullptr))
    return;
  theCredits.mEntries.push_back(anEntry);
}

void ReadImage(Credits& theCredits, XMLElement& theElement) {
  CreditEntry anEntry;
  anEntry.mSpaceAfterPic = theCredits.mSpaceAfterPic;
  if (ReadResource(theElement, L"resid", &GetImageById, anEntry.mImage) != Lookup::kFound) return;
  ReadInt(theElement, L"YOff", anEntry.mYOff);
  ReadBool(theElement, L"xflip", anEntry.mXFlip);
  ReadBool(theElement, L"polaroid", anEntry.mPolaroid);
  // Without its frame a picture does not develop: it shows at once.
  if (!anEntry.mPolaroid) anEntry.mAlpha = 255;
  ReadInt(theElement, L"SpaceAfterPic", anEntry.mSpaceAfterPic);
  FaynString aText;
  if (GetAttribute(theElement, L"x", aText)) {
    int32_t aLeft = 0;
    if (Is(Trimmed(aText), L"center"))
      anEntry.mX = -anEntry.mImage->GetWidth() / 2;
    else if (ReadInt(theElement, L"x", aLeft))
      anEntry.mX = Scale(aLeft) + (-ScreenWidth()) / 2;
  }
  theCredits.mEntries.push_back(anEntry);
}

}  // namespace

void Credits::ReadFile(const std::string& theFileName, bool isAdventure) {
  mEntries.clear();
  mTitleFont = mNameFont = nullptr;
  mSpaceAfterTitle = mSpaceAfterName = mSpaceAfterPic = 0;
  mTitleColor = mNameColor = Color(0, 0, 0);
  mScrollSpeed = 0;

  XMLParser aParser;
  // A file that cannot be opened leaves the reader failed: no entries.
  aParser.OpenFile(theFileName);
  XMLElement anElement;
  bool isInRoot = false;
  while (!aParser.HasFailed() && aParser.NextElement(&anElement)) {
    if (anElement.mType != XMLElement::TypeStart) continue;
    if (!isInRoot) {
      // A document type declaration comes as a start tag but is none.
      if (!anElement.mValue.empty() && anElement.mValue[0] == L'!') continue;
      if (anElement.mValue != L"Credits") break;
      isInRoot = true;
    } else if (Is(anElement.mValue, L"Defaults")) {
      ReadDefaults(*this, anElement);
    } else if (Is(anElement.mValue, L"Text")) {
      ReadText(*this, anElement, isAdventure);
    } else if (Is(anElement.mValue, L"Image")) {
      ReadImage(*this, anElement);
    }
    if (mEntries.size() >= kMaxEntries) break;
  }
  aParser.CloseFile();
}

}  // namespace Fayn
