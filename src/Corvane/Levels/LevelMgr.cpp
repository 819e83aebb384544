/*
 * Loads a level file in one forward pass and owns the resulting definitions. LoadLevels opens the
 * reader and looks for the Config element; DoParseLevels then pulls elements one at a time, sends
 * start tags through a table to their readers and finishes a level at its end tag. A ParseState
 * carries the open level and the zone numbering between elements. Errors meet in Fail, which keeps
 * the first one, and the readers' false results stop the loop. Iron-frog levels are numbered last,
 * because that needs the complete list.
 */
#include "Corvane/LevelRuntime/Level.h"
#include "Corvane/Levels/LevelMgr.h"

#include "BorlLib/StringUtils.h"
#include "Corvane/Effects/EffectManager.h"
#include "FaynAppFramework/Parsers/XMLParser.h"

namespace Fayn {

int gBossNum = 0;

LevelMgr::LevelMgr() : mEffectManager(std::make_unique<EffectManager>()) {}

LevelMgr::~LevelMgr() {
  mXMLParser.reset();
  mEffectManager.reset();
  Reset();
}

// Only the definitions go; copies made by CopyLevel belong to their callers. Every pointer from
// the lookups is invalid afterwards.
void LevelMgr::DeleteLevels() {
  for (Level* aLevel : mLevels) delete aLevel;
  mLevels.clear();
}

bool LevelMgr::LoadLevels(const std::string& theFileName) {
  DeleteLevels();
  mHadError = false;
  mErrorText.clear();
  mXMLParser = std::make_unique<XMLParser>();
  // A file that cannot be opened leaves the reader failed, which the search below reports.
  mXMLParser->OpenFile(theFileName);
  XMLElement anElement;
  while (!mXMLParser->HasFailed()) {
    if (!mXMLParser->NextElement(&anElement)) {
      Fail(ToString(mXMLParser->GetErrorText()));
      mXMLParser.reset();
      return false;
    }
    // Whatever precedes the first start tag is passed over. That tag must then be exactly
    // "Config", since this comparison respects case.
    if (anElement.mType != XMLElement::TypeStart) continue;
    if (anElement.mValue != L"Config") break;
    const bool isRead = DoParseLevels();
    mXMLParser.reset();
    // These are positions in the list just read, so values from an earlier load must not survive.
    // NumberIronFrogLevels relies on -1 to recognize the first one.
    mFirstIronFrogLevel = -1;
    mLastIronFrogLevel = -1;
    if (isRead) NumberIronFrogLevels();
    return isRead;
  }
  // The error is recorded before the rest is parsed, so a later one cannot replace its text.
  Fail("Expecting Config tag");
  const bool isRead = DoParseLevels();
  mXMLParser.reset();
  return isRead;
}

bool LevelMgr::DoParseLevels() {
  ParseState aState;
  gBossNum = 0;
  XMLElement anElement;
  while (!mXMLParser->HasFailed() && mXMLParser->NextElement(&anElement)) {
    if (anElement.mType == XMLElement::TypeStart) {
      if (!DispatchStartTag(anElement, aState)) return FailedElement(anElement);
    } else if (anElement.mType == XMLElement::TypeEnd) {
      // End tags count only while a level is open, and those of other elements are ignored.
      if (aState.mInLevel && (BorlLib::StrEquals(anElement.mValue, L"Level", true) ||
                              BorlLib::StrEquals(anElement.mValue, L"Challenge", true))) {
        if (!CloseLevel(aState)) return FailedElement(anElement);
      }
    } else if (anElement.mType == XMLElement::TypeText) {
      // White space between elements is accepted; other text ends the load.
      if (!Trim(anElement.mValue).empty()) {
        Fail("Element Not Expected '" + ToString(anElement.mValue) + "'");
        break;
      }
    }
  }
  if (mXMLParser->HasFailed()) Fail(ToString(mXMLParser->GetErrorText()));
  // A level still open at the end never had its end processing: its curves are unchecked.
  if (aState.mInLevel && !mLevels.empty()) Fail("Level '" + mLevels.back()->mId + "' is not closed");
  mXMLParser.reset();
  return !mHadError;
}

bool LevelMgr::DispatchStartTag(XMLElement& theElement, ParseState& theState) {
  using Reader = bool (LevelMgr::*)(XMLElement&);
  using LevelReader = bool (LevelMgr::*)(XMLElement&, Level*);
  // The elements of a level file, compared ignoring case. The Level element opens a level.
  struct Section {
    const wchar_t* mName;
    // Must equal the current state, not merely permit it: a Gun outside a level and a Level inside
    // another both end as an invalid section.
    bool mInLevel;
    Reader mReader;
    LevelReader mLevelReader;
  };
  // A row has at most one reader. Level has none because OpenLevel also needs the parse state, so
  // it is called by name below.
  static const Section kSections[] = {
      {L"Dot", false, &LevelMgr::DoParseDot, nullptr},
      {L"DDS", false, &LevelMgr::DoParseDDS, nullptr},
      {L"Level", false, nullptr, nullptr},
      {L"TreasurePoint", true, nullptr, &LevelMgr::AddTreasurePoint},
      {L"SetEffectParams", true, nullptr, &LevelMgr::DoParseSetEffectParams},
      {L"Gauntlet", false, &LevelMgr::DoParseGauntletMode, nullptr},
      {L"Tip", false, &LevelMgr::DoParseTip, nullptr},
      {L"ScoreTip", false, &LevelMgr::DoParseScoreTip, nullptr},
      {L"Zone", false, &LevelMgr::DoParseZone, nullptr},
      {L"Defaults", false, &LevelMgr::DoParseDefaults, nullptr},
      {L"Tunnel", true, nullptr, &LevelMgr::DoParseTunnel},
      {L"Gun", true, nullptr, &LevelMgr::DoParseGun},
      {L"PowerupRegion", true, nullptr, &LevelMgr::DoParsePowerupRegion},
      {L"Torch", true, nullptr, &LevelMgr::DoParseTorch},
      {L"Wall", true, nullptr, &LevelMgr::DoParseWall},
      {L"MovingWall", true, nullptr, &LevelMgr::DoParseMovingWall},
      {L"Boss", true, nullptr, &LevelMgr::DoParseBoss},
  };
  for (const Section& aSection : kSections) {
    if (aSection.mInLevel != theState.mInLevel ||
        !BorlLib::StrEquals(theElement.mValue, aSection.mName, true))
      continue;
    if (aSection.mReader != nullptr) return (this->*aSection.mReader)(theElement);
    // Inside a level the open level is the last one read.
    if (aSection.mLevelReader != nullptr) return (this->*aSection.mLevelReader)(theElement, mLevels.back());
    if (FaynString(aSection.mName) == L"Level") return OpenLevel(theElement, theState);
    return true;
  }
  return Fail("Invalid Section '" + ToString(theElement.mValue) + "'");
}

// The order matters: Fail asks the reader for its line and file, so the reader is released only
// afterwards.
bool LevelMgr::FailedElement(const XMLElement& theElement) {
  // A reader that gave up without saying why still fails the load, under the element's name.
  Fail("Could not read '" + ToString(theElement.mValue) + "'");
  mXMLParser.reset();
  return false;
}

bool LevelMgr::Fail(const std::string& theText) {
  if (mHadError) return false;
  mHadError = true;
  mErrorText = theText;
  if (mXMLParser != nullptr) {
    const int aLine = mXMLParser->GetCurrentLineNum();
    if (aLine > 0) mErrorText += StrFormat(" on Line %d", aLine);
    const std::string aFile = mXMLParser->GetFileName();
    if (!aFile.empty()) mErrorText += " in File '" + aFile + "'";
  }
  return false;
}

// Replaces the zone and number that PlaceInZone left. Numbers follow list positions: with
// iron-frog levels at 40, 41 and 42 they are 1, 2 and 3, and if 41 were an ordinary level, 42
// would still be number 3.
void LevelMgr::NumberIronFrogLevels() {
  for (size_t j = 0; j < mLevels.size(); ++j) {
    Level* aLevel = mLevels[j];
    const int anIndex = int(j);
    if (mFirstIronFrogLevel == -1 && aLevel->mIronFrog)
      mFirstIronFrogLevel = anIndex;
    else if (aLevel->mIronFrog && mLastIronFrogLevel < anIndex)
      mLastIronFrogLevel = anIndex;
    if (mFirstIronFrogLevel != -1 && aLevel->mIronFrog) {
      aLevel->mZone = 7;
      aLevel->mNumInZone = anIndex - mFirstIronFrogLevel + 1;
    }
  }
}

void LevelMgr::Reset() {
  gBossNum = 0;
  mErrorText.clear();
  // The tier count and the four vectors are cleared together, since each vector must hold exactly
  // that many entries.
  mNumDDSTiers = 0;
  mDDSPowerPct.clear();
  mDDSSpeedPct.clear();
  mDDSSlowAdd.clear();
  mDDSVimuPct.clear();
  mHadError = false;
  DeleteLevels();
  mCannonStack = true;
  mLaserStack = false;
  mLaserCount = 3;
  mCannonCount = 3;
  // The destructor has already deleted the effect manager when it runs this.
  if (mEffectManager != nullptr) mEffectManager->Reset();
}

}  // namespace Fayn
