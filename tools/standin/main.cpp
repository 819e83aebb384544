// Makes the stand-in data set: the sample images, the sample fonts, and the image fonts asked for.
//
//   pellacord-standin [--alpha-after-name] [--font=NAME:PIXELS[:bold][:shadow][:outline][:legacy]]...
//                     [--ids=TABLE.csv --art=ART.txt] [--curves=CURVES.txt] [--levels=LEVELS.xml]
//                     OUTPUT_FOLDER
//
// --alpha-after-name names alpha images "name_" instead of "_name". Each --font writes the image font NAME
// (a path below the output folder, without extension) rendered at PIXELS pixels; legacy writes the strip
// and width file form instead of a descriptor. --ids and --art together write the whole data set of the
// resource id table: manifest, pictures at both art sizes, tones, fonts, soundtrack and placeholders.
// --curves writes the curve files its recipe table names (levels/<id>/<name>.dat). --levels (with --ids and
// --curves) copies the level file in, makes the heroic one from it and writes every curve the levels name,
// refusing a level whose background the id table lacks; each level's background then shows its tracks.
#include "StandinCurves.h"
#include "StandinFonts.h"
#include "StandinImages.h"
#include "StandinLevels.h"
#include "StandinSet.h"
#include "StandinTrackArt.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct FontRequest {
  std::string mName;
  Standin::FontOptions mOptions;
  bool mLegacy = false;
};

bool ParseFont(const std::string& theSpec, FontRequest* theRequest) {
  std::vector<std::string> aParts;
  std::stringstream aStream(theSpec);
  for (std::string aPart; std::getline(aStream, aPart, ':');) aParts.push_back(aPart);
  if (aParts.size() < 2 || aParts[0].empty()) return false;
  theRequest->mName = aParts[0];
  char* anEnd = nullptr;
  const long aPixels = std::strtol(aParts[1].c_str(), &anEnd, 10);
  if (anEnd == aParts[1].c_str() || *anEnd != '\0' || aPixels < 4 || aPixels > 256) return false;
  theRequest->mOptions.mPixelSize = int(aPixels);
  for (size_t i = 2; i < aParts.size(); ++i) {
    if (aParts[i] == "bold")
      theRequest->mOptions.mFamily = "DejaVu Sans:style=Bold";
    else if (aParts[i] == "shadow")
      theRequest->mOptions.mShadow = true;
    else if (aParts[i] == "outline")
      theRequest->mOptions.mOutline = true;
    else if (aParts[i] == "legacy")
      theRequest->mLegacy = true;
    else
      return false;
  }
  return true;
}

}  // namespace

int main(int theArgc, char** theArgv) {
  bool alphaAfterName = false;
  bool isUsable = true;
  const char* aFolder = nullptr;
  std::vector<FontRequest> aFonts;
  std::string anIdTable;
  std::string anArtTable;
  std::string aCurveTable;
  std::string aLevelFile;
  for (int i = 1; i < theArgc; ++i) {
    if (std::strcmp(theArgv[i], "--alpha-after-name") == 0) {
      alphaAfterName = true;
    } else if (std::strncmp(theArgv[i], "--font=", 7) == 0) {
      FontRequest aRequest;
      isUsable &= ParseFont(theArgv[i] + 7, &aRequest);
      aFonts.push_back(aRequest);
    } else if (std::strncmp(theArgv[i], "--ids=", 6) == 0) {
      anIdTable = theArgv[i] + 6;
    } else if (std::strncmp(theArgv[i], "--art=", 6) == 0) {
      anArtTable = theArgv[i] + 6;
    } else if (std::strncmp(theArgv[i], "--curves=", 9) == 0) {
      aCurveTable = theArgv[i] + 9;
    } else if (std::strncmp(theArgv[i], "--levels=", 9) == 0) {
      aLevelFile = theArgv[i] + 9;
    } else if (aFolder == nullptr && theArgv[i][0] != '-') {
      aFolder = theArgv[i];
    } else {
      isUsable = false;
    }
  }
  if (anIdTable.empty() != anArtTable.empty()) isUsable = false;
  if (!aLevelFile.empty() && (anIdTable.empty() || aCurveTable.empty())) isUsable = false;
  if (aFolder == nullptr || !isUsable) {
    std::fprintf(
        stderr,
        "usage: %s [--alpha-after-name] [--font=NAME:PIXELS[:bold][:shadow][:outline][:legacy]]... "
        "[--ids=TABLE.csv --art=ART.txt] [--curves=CURVES.txt] [--levels=LEVELS.xml] OUTPUT_FOLDER\n",
        theArgv[0]);
    return 2;
  }
  if (!Standin::WriteSampleSet(aFolder, alphaAfterName)) {
    std::fprintf(stderr, "%s: could not write the sample images into %s\n", theArgv[0], aFolder);
    return 1;
  }
  if (!Standin::WriteSampleFonts(aFolder)) {
    std::fprintf(stderr, "%s: could not write the sample fonts into %s\n", theArgv[0], aFolder);
    return 1;
  }
  for (const FontRequest& aRequest : aFonts) {
    const bool isWritten = aRequest.mLegacy
                               ? Standin::WriteLegacyFont(aFolder, aRequest.mName, aRequest.mOptions)
                               : Standin::WriteImageFont(aFolder, aRequest.mName, aRequest.mOptions);
    if (!isWritten) {
      std::fprintf(stderr, "%s: could not write the font %s into %s\n", theArgv[0], aRequest.mName.c_str(),
                   aFolder);
      return 1;
    }
  }
  // The levels' backgrounds show their curves' tracks when the levels and curves are given.
  Standin::LevelTracks aTracks;
  if (!aLevelFile.empty() && !Standin::ReadLevelTracks(aLevelFile, aCurveTable, aTracks)) return 1;
  if (!anIdTable.empty() && !Standin::WriteDataSet(anIdTable, anArtTable, aFolder, &aTracks)) return 1;
  if (!aCurveTable.empty() && !Standin::WriteCurveSet(aCurveTable, aFolder)) return 1;
  if (!aLevelFile.empty() && !Standin::WriteLevelSet(aLevelFile, anIdTable, aCurveTable, aFolder)) return 1;
  return 0;
}
