/*
 * Applies a mod file to an animation by running the same descriptor text through one parser twice,
 * with the .qam load in between. The load entry point at the end sets the pass number, and the
 * command handler uses it to skip commands that belong to the other pass. Names and renaming rules
 * must be stored on the animation before the load, because image names are remapped as their
 * records are read. Image and parameter changes need the loaded records, so they wait for the
 * second run.
 */
#include "FaynAppFramework/Animation/TavrinAnimModParser.h"

#include "FaynAppFramework/Animation/TavrinAnim.h"
#include "FaynAppFramework/Animation/TavrinAnimWildcards.h"
#include "FaynAppFramework/Foundation/FilePaths.h"
#include "FaynAppFramework/Images/MemoryImage.h"
#include "FaynAppFramework/Shell/FaynAppBase.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace Fayn {

TavrinAnimModParser::TavrinAnimModParser() { mCmdSep = CMDSEP_NO_INDENT; }

// The constant false lets a handler report and stop in a single return statement. Without an
// application there is no popup, but the result is still false. The line number and command text
// are added only while the parser holds a current line, so a failure raised outside a command may
// show just the header and the text.
bool TavrinAnimModParser::Error(const std::string& theError) {
  if (gFaynAppBase == nullptr) return false;
  std::string aMessage = mErrorHeader + theError;
  if (!mCurrentLine.empty()) {
    char aLine[32];
    std::snprintf(aLine, sizeof aLine, "%d:\r\n\r\n", mCurrentLineNum);
    aMessage += " on Line " + std::string(aLine) + FaynStringToString(mCurrentLine);
  }
  gFaynAppBase->Popup(aMessage);
  return false;
}

std::string TavrinAnimModParser::StringParam(DataElement* theElement) {
  FaynString aText;
  if (!DataToString(theElement, &aText)) {
    Error("Invalid Paramater Type");
    return std::string();
  }
  return FaynStringToString(aText);
}

bool TavrinAnimModParser::HandleCommand(const ListDataElement& theParams) {
  const ElementVector& p = theParams.mElementVector;
  const std::string aWord = FaynStringToString(static_cast<SingleDataElement*>(p[0])->mString);
  const size_t aCount = p.size() - 1;

  if (aWord == "SetQamFile") {
    // Skipping counts as success, since a false result would end the run before the later commands
    // are read.
    if (mPassNum != 1) return true;
    if (aCount != 1) return Error("Invalid Number of Parameters");
    const std::string aFile = StringParam(p[1]);
    // The first one names the file.
    if (mTavrinAnim->mModQamFile.empty()) mTavrinAnim->Load_SetModQamFile(aFile);
    return true;
  }
  if (aWord == "Remap") {
    if (mPassNum != 1) return true;
    if (aCount != 2) return Error("Invalid Number of Parameters");
    const std::string aPattern = StringParam(p[1]);
    const std::string aReplacement = StringParam(p[2]);
    mTavrinAnim->Load_AddRemap(aPattern, aReplacement);
    return true;
  }
  if (aWord == "Colorize" || aWord == "HueShift") {
    if (mPassNum != 2) return true;
    return ChangeImages(theParams, aWord == "HueShift");
  }
  if (aWord == "SetParam") {
    if (mPassNum != 2) return true;
    if (aCount != 2) return Error("Invalid Number of Parameters");
    std::string aPattern = StringParam(p[1]);
    const std::string aValue = StringParam(p[2]);
    int anIndex = -1;
    const size_t aBracket = aPattern.find('[');
    if (aBracket != std::string::npos) {
      // The number after the bracket picks one occurrence: "Play[2]" gives index 2 and pattern
      // "Play". A bracket without digits reads as 0, which changes nothing; no bracket leaves -1,
      // which changes every match.
      const long long aNumber = std::strtoll(aPattern.c_str() + aBracket + 1, nullptr, 10);
      anIndex = static_cast<int>(std::clamp<long long>(aNumber, INT_MIN, INT_MAX));
      aPattern.resize(aBracket);
    }
    TavrinAnimDef* aDef = mTavrinAnim->mMainAnimDef;
    if (aDef == nullptr) return true;
    // The same counter goes through the main sprite and then the others, so occurrences are
    // numbered across the whole animation: with index 2 and one match in the main sprite, the next
    // match in the sprite list is the one changed.
    if (aDef->mMainSpriteDef != nullptr) SetParamHelper(aDef->mMainSpriteDef, aPattern, &anIndex, aValue);
    for (TASpriteDef& aSprite : aDef->mSpriteDefVector) SetParamHelper(&aSprite, aPattern, &anIndex, aValue);
    return true;
  }
  return Error("Unknown Command");
}

bool TavrinAnimModParser::ChangeImages(const ListDataElement& theParams, bool isHueShift) {
  const ElementVector& p = theParams.mElementVector;
  // Without its value the command stops here, before any image is touched.
  if (p.size() < 3) return Error("Invalid Paramater Type");
  const std::string aPattern = StringParam(p[1]);
  Color aColor;
  if (!isHueShift) {
    std::vector<int> aValues;
    if (!DataToIntVector(p[2], &aValues) || (aValues.size() != 3 && aValues.size() != 4))
      return Error("Invalid Paramater Type");
    // Three values give an opaque colour: 255, 128, 0 becomes 255, 128, 0, 255.
    aColor = Color(aValues[0], aValues[1], aValues[2], aValues.size() == 4 ? aValues[3] : 255);
  }
  std::vector<TAImage*> aMatches;
  // The pattern meets the name as stored after remapping, with tags and grid already cut; a record
  // listing several images keeps them in one comma-separated name, and a match changes them all.
  for (TAImage& anImage : mTavrinAnim->mImageVector)
    if (WildcardMatches(anImage.mImageName, aPattern)) aMatches.push_back(&anImage);
  if (aMatches.empty()) return Error("Unable to locate specified element");
  int aShift = 0;
  // A value that is no integer stops the file without a message.
  if (isHueShift && !DataToInt(p[2], &aShift)) return false;
  FaynAppBase* anApp = gFaynAppBase;
  if (anApp == nullptr) return false;
  for (TAImage* anImage : aMatches) {
    for (const SharedImageRef& aShared : anImage->mImages) {
      if (isHueShift)
        anApp->RotateImageHue(aShared.GetMemoryImage(), aShift);
      else
        anApp->ColorizeImage(aShared.GetMemoryImage(), aColor);
    }
  }
  return true;
}

void TavrinAnimModParser::SetParamHelper(TASpriteDef* theSpriteDef, const std::string& thePattern,
                                         int* theCounter, const std::string& theValue) {
  if (*theCounter == 0) return;
  for (TAFrame& aFrame : theSpriteDef->mFrames) {
    for (TACommand& aCommand : aFrame.mCommandVector) {
      if (!WildcardMatches(aCommand.mCommand, thePattern)) continue;
      // Tested before the countdown: from 2, the first match only lowers the counter to 1 and the
      // second is written, reaching 0. A start of -1 moves away from 0, so writing goes on.
      if (*theCounter <= 1) aCommand.mParam = theValue;
      if (--*theCounter == 0) return;
    }
  }
}

bool TavrinAnim::Load_LoadMod(const std::string& theFileName) {
  TavrinAnimModParser aParser;
  aParser.mErrorHeader = "TavrinAnim Mod File Error in " + theFileName + "\r\n";
  aParser.mTavrinAnim = this;
  aParser.mPassNum = 1;
  if (!aParser.LoadDescriptor(theFileName)) return false;
  if (mModQamFile.empty()) return Fail("No Qam file specified");
  // The .qam name is resolved against the mod file's folder. On failure, the reason left in mError
  // is shown in the popup and stays there for the caller.
  if (!Load_LoadQam(GetPathFrom(mModQamFile, GetFileDir(theFileName)))) {
    aParser.Error("Failed to load Qam: " + mModQamFile + "\r\n\r\n" + mError);
    return false;
  }
  aParser.mPassNum = 2;
  return aParser.LoadDescriptor(theFileName);
}

}  // namespace Fayn
