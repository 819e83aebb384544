/*
 * Turns the level file into the data set's level folder: two curve files for each curve,
 * backgrounds, thumbnails and two copies of the level file itself. WriteLevelSet drives the work:
 * ReadLevelCurves first gathers each level's id, curves and resource names, then one loop checks a
 * level against the id table and the curve recipes and writes its output. Levels are handled in
 * file order and the first failure ends the run, so the files of earlier levels may already be on
 * disk by then.
 */
#include "StandinLevels.h"

#include "StandinCurves.h"
#include "StandinImages.h"
#include "StandinSet.h"
#include "StandinThumbnails.h"
#include "StandinTrackArt.h"

#include "FaynAppFramework/Foundation/Common.h"
#include "FaynAppFramework/Parsers/XMLParser.h"

#include <algorithm>
#include <cctype>
#include <iostream>
#include <set>

namespace Standin {

namespace {

// The heroic curves roll this much faster than the normal ones.
constexpr float kHardSpeedFactor = 1.3f;

std::string Upper(std::string theText) {
  // The lambda takes unsigned char because toupper is undefined for negative values, which a plain
  // char can hold.
  std::transform(theText.begin(), theText.end(), theText.begin(),
                 [](unsigned char c) { return char(std::toupper(c)); });
  return theText;
}

// Accepts "curve1" to "curve4"; "curve", "curve5" and "curve12" all fail. The comparison is
// case-sensitive.
bool IsCurveAttribute(const std::string& theName) {
  return theName.size() == 6 && theName.compare(0, 5, "curve") == 0 && theName[5] >= '1' && theName[5] <= '4';
}

// A plain file name: the curve becomes levels/<id>/<name>.dat.
bool IsPlainName(const std::string& theName) {
  // all_of is true for an empty range, so the empty name needs its own test. Names that pass are
  // joined into output paths, which is why slashes and dots are refused.
  if (theName.empty()) return false;
  return std::all_of(theName.begin(), theName.end(),
                     [](unsigned char c) { return std::isalnum(c) != 0 || c == '_' || c == '-'; });
}

bool IsTrue(const std::wstring& theValue) {
  const std::wstring aLower = Fayn::Lower(theValue);
  return aLower == L"true" || aLower == L"1";
}

// The level's own art: IMAGE_LEVELS_<ID>_<NAME>.
std::string LevelArtId(const std::string& theLevelId, const std::string& theName) {
  return "IMAGE_LEVELS_" + Upper(theLevelId) + "_" + theName;
}

// The resources a level child names: a tunnel's layer on a "psd" level, the gun's pad resources ("resid"
// upper-cased as the game does, the numbered ones as written).
void AddChildResources(const std::wstring& theTag, const Fayn::XMLElement& theElement, bool isPsd,
                       LevelCurves& theLevel) {
  // theTag must already be lower-case. On level "jungle", a tunnel's layer "2a" gives
  // IMAGE_LEVELS_JUNGLE_CHUTE2A, a gun's resid "pad" gives IMAGE_LEVELS_JUNGLE_PAD, and its resid1
  // "Pad" keeps its case as IMAGE_LEVELS_JUNGLE_Pad.
  for (const auto& [aName, aValue] : theElement.mAttributes) {
    const std::string aKey = Fayn::Lower(Fayn::ToString(aName));
    const std::string aText = Fayn::ToString(aValue);
    if (theTag == L"tunnel" && isPsd && aKey == "layer")
      theLevel.mResources.push_back(LevelArtId(theLevel.mId, "CHUTE" + Upper(aText)));
    else if (theTag == L"gun" && aKey == "resid")
      theLevel.mResources.push_back(LevelArtId(theLevel.mId, Upper(aText)));
    else if (theTag == L"gun" && aKey.size() == 6 && aKey.compare(0, 5, "resid") == 0 && aKey[5] >= '1' &&
             aKey[5] <= '5')
      theLevel.mResources.push_back(LevelArtId(theLevel.mId, aText));
  }
}

// The background of a level without resource art, at both art sizes where the game looks for it.
bool WriteLevelPicture(const std::string& theLevelId,
                       const std::vector<std::vector<Fayn::PathPoint>>& theShapes,
                       const std::string& theFolder) {
  LevelTrack aTrack;
  aTrack.mLevelId = theLevelId;
  aTrack.mCurves = theShapes;
  for (const int aSet : {1200, 600}) {
    Fayn::MemoryImage aPicture;
    // The set's number is the picture's height and the width follows at 8 to 5, so 1200 gives 1920
    // x 1200 and 600 gives 960 x 600.
    DrawLevelBackground(aPicture, aSet * 8 / 5, aSet, aTrack);
    if (!WriteImage(theFolder + "/images/" + std::to_string(aSet), "levels/" + theLevelId + "/" + theLevelId,
                    aPicture))
      return false;
  }
  return true;
}

}  // namespace

// Appends to theLevels without clearing it. On failure theError is always filled in, and the
// levels read before the bad spot stay in the list.
bool ReadLevelCurves(const std::string& theText, std::vector<LevelCurves>& theLevels, std::string& theError) {
  Fayn::XMLParser aParser;
  aParser.SetStringSource(theText);
  Fayn::XMLElement anElement;
  bool isInLevel = false;
  bool isPsd = false;
  while (aParser.NextElement(&anElement)) {
    const std::wstring aTag = Fayn::Lower(anElement.mValue);
    if (anElement.mType == Fayn::XMLElement::TypeEnd && aTag == L"level") isInLevel = false;
    if (anElement.mType != Fayn::XMLElement::TypeStart) continue;
    if (aTag != L"level") {
      // isInLevel is set only after a push_back, so back() always has a level to return. Elements
      // outside a level are passed over.
      if (isInLevel) AddChildResources(aTag, anElement, isPsd, theLevels.back());
      continue;
    }
    LevelCurves aLevel;
    // Reset for each level, since the flag outlives this pass: the child elements that follow
    // still need it.
    isPsd = false;
    for (const auto& [aName, aValue] : anElement.mAttributes) {
      const std::string aNarrowName = Fayn::Lower(Fayn::ToString(aName));
      if (aNarrowName == "id")
        aLevel.mId = Fayn::ToString(aValue);
      else if (aNarrowName == "dispname")
        aLevel.mDisplayName = Fayn::ToString(aValue);
      else if (aNarrowName == "psd")
        isPsd = IsTrue(aValue);
      else if (IsCurveAttribute(Fayn::ToString(aName)))
        aLevel.mCurves.push_back(Fayn::ToString(aValue));
    }
    if (aLevel.mId.empty()) {
      theError = "line " + std::to_string(aParser.GetCurrentLineNum()) + ": a level without an id";
      return false;
    }
    aLevel.mPsd = isPsd;
    theLevels.push_back(aLevel);
    isInLevel = true;
  }
  // The loop also ends when the parser gives up, so a broken file must be told apart here from one
  // read to its end.
  if (aParser.HasFailed()) {
    theError =
        "line " + std::to_string(aParser.GetCurrentLineNum()) + ": " + Fayn::ToString(aParser.GetErrorText());
    return false;
  }
  return true;
}

// Works on the text rather than on parsed elements, so everything outside the gauntlet elements is
// copied unchanged. Positions found in the lower-cased copy are used in the original, which relies
// on both having the same length.
std::string WithoutGauntlets(const std::string& theText) {
  std::string aResult;
  const std::string aLower = Fayn::Lower(theText);
  size_t aPos = 0;
  for (;;) {
    size_t aStart = aLower.find("<gauntlet", aPos);
    // "<gauntletx" is another element.
    while (aStart != std::string::npos && aStart + 9 < aLower.size() &&
           (std::isalnum(static_cast<unsigned char>(aLower[aStart + 9])) != 0 || aLower[aStart + 9] == '_'))
      aStart = aLower.find("<gauntlet", aStart + 1);
    // aStart is now a real gauntlet tag or npos; the text from aPos on is what has not been copied
    // yet.
    if (aStart == std::string::npos) break;
    aResult.append(theText, aPos, aStart - aPos);
    const size_t aTagEnd = aLower.find('>', aStart);
    // A tag that never closes drops the rest of the text. aPos then equals the size, which the
    // last append accepts and adds nothing for.
    if (aTagEnd == std::string::npos) {
      aPos = theText.size();
      break;
    }
    // A self-closed element ends with its own tag: in "a<gauntlet/>b" aStart is 1 and aTagEnd is
    // 11, so copying resumes at 12 and the result is "ab".
    if (aLower[aTagEnd - 1] == '/') {
      aPos = aTagEnd + 1;
    } else {
      const size_t aClose = aLower.find("</gauntlet>", aTagEnd);
      // 11 is the length of "</gauntlet>". Without a closing tag, everything from the opening tag
      // on is left out.
      aPos = aClose == std::string::npos ? theText.size() : aClose + 11;
    }
  }
  aResult.append(theText, aPos, std::string::npos);
  return aResult;
}

std::string BackgroundIdOf(const std::string& theLevelId) {
  return "IMAGE_LEVELS_" + Upper(theLevelId) + "_BKGRND";
}

bool WriteLevelSet(const std::string& theLevelFile, const std::string& theIdTablePath,
                   const std::string& theCurveTablePath, const std::string& theFolder) {
  std::string aLevelText;
  std::string anIdText;
  std::string anError;
  std::vector<IdRow> anIds;
  std::vector<CurveRecipe> aRecipes;
  std::vector<LevelCurves> aLevels;
  if (!ReadText(theLevelFile, aLevelText) || !ReadLevelCurves(aLevelText, aLevels, anError)) {
    // ReadLevelCurves fills in anError whenever it fails, so an empty one means that the file
    // itself could not be read.
    std::cerr << theLevelFile << ": " << (anError.empty() ? "cannot read" : anError) << "\n";
    return false;
  }
  if (!ReadText(theIdTablePath, anIdText) || !ReadIdTable(anIdText, anIds)) {
    std::cerr << theIdTablePath << ": cannot read the resource id table\n";
    return false;
  }
  if (!ReadCurveTableFile(theCurveTablePath, aRecipes)) return false;
  std::set<std::string> aNames;
  for (const IdRow& aRow : anIds) aNames.insert(aRow.mName);
  for (const LevelCurves& aLevel : aLevels) {
    // A level whose art is resources shows its background resource, so the table must have it.
    if (aLevel.mPsd && aNames.count(BackgroundIdOf(aLevel.mId)) == 0) {
      std::cerr << theLevelFile << ": level '" << aLevel.mId << "' has no " << BackgroundIdOf(aLevel.mId)
                << " row in " << theIdTablePath << "\n";
      return false;
    }
    // Checked for levels without the psd flag too, because a gun's resources are collected on any
    // level.
    for (const std::string& aResource : aLevel.mResources) {
      if (aNames.count(aResource) == 0) {
        std::cerr << theLevelFile << ": level '" << aLevel.mId << "' names " << aResource
                  << ", which has no row in " << theIdTablePath << "\n";
        return false;
      }
    }
    // Must come before the writing below, which builds folder and file names from the id.
    if (!IsPlainName(aLevel.mId)) {
      std::cerr << theLevelFile << ": level id '" << aLevel.mId << "' is not a plain file name\n";
      return false;
    }
    std::vector<std::vector<Fayn::PathPoint>> aShapes;
    for (const std::string& aCurve : aLevel.mCurves) {
      if (!IsPlainName(aCurve)) {
        std::cerr << theLevelFile << ": curve name '" << aCurve << "' of level '" << aLevel.mId
                  << "' is not a plain file name\n";
        return false;
      }
      // Recipes are looked up by level and curve together, as in "jungle/track".
      const CurveRecipe* aRecipe = FindCurveRecipe(aRecipes, aLevel.mId + "/" + aCurve);
      if (aRecipe == nullptr) {
        std::cerr << theLevelFile << ": no recipe in " << theCurveTablePath << " matches the curve '"
                  << aLevel.mId << "/" << aCurve << "'\n";
        return false;
      }
      const std::string aBase = theFolder + "/levels/" + aLevel.mId + "/" + aCurve;
      // The faster version is made on a copy, because aRecipe points to the table's entry: scaling
      // it in place would also speed up the normal file and any later curve that finds the same
      // recipe. A speed of 0.5 becomes 0.65.
      CurveRecipe aHard = *aRecipe;
      aHard.mTuning.mSpeed *= kHardSpeedFactor;
      if (!WriteCurve(*aRecipe, aBase + ".dat") || !WriteCurve(aHard, aBase + "_hard.dat")) return false;
      // One shape serves both files, as they differ only in speed. The shapes collected here feed
      // the background and the thumbnails.
      aShapes.push_back(MakeCurveShape(aRecipe->mShape));
    }
    if (!aLevel.mPsd && !WriteLevelPicture(aLevel.mId, aShapes, theFolder)) {
      std::cerr << theFolder << ": cannot write the background of level '" << aLevel.mId << "'\n";
      return false;
    }
    if (!WriteLevelThumbnails(aLevel.mId, aLevel.mDisplayName, aShapes, theFolder)) {
      std::cerr << theFolder << ": cannot write the thumbnails of level '" << aLevel.mId << "'\n";
      return false;
    }
  }
  // Written last, so a run that fails on a level never gets as far as writing level files that
  // name its curves.
  if (!WriteText(theFolder + "/levels/levels.xml", aLevelText) ||
      !WriteText(theFolder + "/levels/levels_hard.xml", WithoutGauntlets(aLevelText))) {
    std::cerr << theFolder << "/levels: cannot write the level files\n";
    return false;
  }
  return true;
}

}  // namespace Standin
