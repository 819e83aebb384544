#include "StandinSet.h"

#include "ItModuleWriter.h"
#include "StandinFonts.h"
#include "StandinImages.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>

namespace Standin {

namespace {

constexpr int kMaxSide = 4096;
constexpr int kMaxCels = 256;

struct IdRow {
  int mId = 0;
  std::string mName;
  std::string mGroup;
};

bool WriteText(const std::string& thePath, const std::string& theText) {
  std::filesystem::create_directories(std::filesystem::path(thePath).parent_path());
  const std::string aTemp = thePath + ".tmp";
  {
    std::ofstream anOut(aTemp, std::ios::binary | std::ios::trunc);
    anOut << theText;
    anOut.flush();
    if (!anOut) return false;
  }
  std::error_code anError;
  std::filesystem::rename(aTemp, thePath, anError);
  return !anError;
}

// The id table as the build checked it: id,name,group after a header line.
bool ReadIdTable(const std::string& theText, std::vector<IdRow>& theRows) {
  std::istringstream aStream(theText);
  std::string aLine;
  std::getline(aStream, aLine);
  while (std::getline(aStream, aLine)) {
    if (!aLine.empty() && aLine.back() == '\r') aLine.pop_back();
    if (aLine.empty()) continue;
    const size_t aComma1 = aLine.find(',');
    const size_t aComma2 = aComma1 == std::string::npos ? aComma1 : aLine.find(',', aComma1 + 1);
    if (aComma2 == std::string::npos) return false;
    IdRow aRow;
    aRow.mId = std::atoi(aLine.substr(0, aComma1).c_str());
    aRow.mName = aLine.substr(aComma1 + 1, aComma2 - aComma1 - 1);
    aRow.mGroup = aLine.substr(aComma2 + 1);
    theRows.push_back(aRow);
  }
  return !theRows.empty();
}

bool HasPrefix(const std::string& theText, const char* thePrefix) { return theText.rfind(thePrefix, 0) == 0; }

std::string Lower(std::string theText) {
  std::transform(theText.begin(), theText.end(), theText.begin(),
                 [](unsigned char c) { return char(std::tolower(c)); });
  return theText;
}

// The file name of a row: its name without the type prefix, lower case.
std::string FileOf(const std::string& theName) { return Lower(theName.substr(theName.find('_') + 1)); }

uint32_t GroupColour(const std::string& theGroup) {
  uint32_t aHash = 2166136261u;
  for (const char aChar : theGroup) aHash = (aHash ^ uint8_t(aChar)) * 16777619u;
  return 0xFF000000u | (aHash & 0x7F7F7F) | 0x404040;
}

// A frame in the group's colour around every cel, and a bar in each cel whose length counts the cel, so
// cels tell apart at a glance.
void DrawPicture(Fayn::MemoryImage& theImage, int theWidth, int theHeight, const ArtRow& theArt,
                 uint32_t theColour) {
  theImage.Create(theWidth, theHeight);
  uint32_t* aBits = theImage.GetBits();
  const int aCelWidth = std::max(1, theWidth / std::max(1, theArt.mCols));
  const int aCelHeight = std::max(1, theHeight / std::max(1, theArt.mRows));
  for (int y = 0; y < theHeight; ++y)
    for (int x = 0; x < theWidth; ++x) {
      const int aCx = x % aCelWidth;
      const int aCy = y % aCelHeight;
      const int aCel = (y / aCelHeight) * std::max(1, theArt.mCols) + x / aCelWidth;
      const bool isFrame = aCx == 0 || aCy == 0 || aCx == aCelWidth - 1 || aCy == aCelHeight - 1;
      const bool isBar = aCy >= aCelHeight / 2 - 1 && aCy <= aCelHeight / 2 + 1 &&
                         aCx * std::max(1, theArt.mRows * theArt.mCols) < aCelWidth * (aCel + 1);
      aBits[y * theWidth + x] = isFrame ? 0xFF000000u
                                : isBar ? 0xFFFFFFFFu
                                        : (theColour & 0x00FFFFFF) | 0xC0000000u;
    }
  theImage.BitsChanged();
}

void Put16(std::string& theOut, uint16_t theValue) {
  theOut += char(theValue & 0xFF);
  theOut += char(theValue >> 8);
}
void Put32(std::string& theOut, uint32_t theValue) {
  Put16(theOut, uint16_t(theValue & 0xFFFF));
  Put16(theOut, uint16_t(theValue >> 16));
}

}  // namespace

bool ForEachTableLine(const std::string& theText,
                      const std::function<bool(int theLineNum, std::istringstream& theFields)>& theLine) {
  std::istringstream aStream(theText);
  std::string aLine;
  for (int aLineNum = 1; std::getline(aStream, aLine); ++aLineNum) {
    const size_t aHash = aLine.find('#');
    if (aHash != std::string::npos) aLine.erase(aHash);
    std::istringstream aFields(aLine);
    if (aLine.find_first_not_of(" \t\r") == std::string::npos) continue;
    if (!theLine(aLineNum, aFields)) return false;
  }
  return true;
}

bool ReadArtTable(const std::string& theText, std::vector<ArtRow>& theRows, std::string& theError) {
  return ForEachTableLine(theText, [&](int theLineNum, std::istringstream& theFields) {
    ArtRow aRow;
    theFields >> aRow.mPattern;
    if (!(theFields >> aRow.mWidth >> aRow.mHeight >> aRow.mRows >> aRow.mCols) || aRow.mWidth < 1 ||
        aRow.mHeight < 1 || aRow.mWidth > kMaxSide || aRow.mHeight > kMaxSide || aRow.mRows < 1 ||
        aRow.mCols < 1 || aRow.mRows * aRow.mCols > kMaxCels) {
      theError = "line " + std::to_string(theLineNum) + ": expected pattern width height rows cols [recipe]";
      return false;
    }
    theFields >> aRow.mRecipe;
    theRows.push_back(aRow);
    return true;
  });
}

bool ReadText(const std::string& thePath, std::string& theText) {
  std::ifstream anIn(thePath, std::ios::binary);
  if (!anIn) return false;
  std::ostringstream aText;
  aText << anIn.rdbuf();
  theText = aText.str();
  return true;
}

bool Matches(const char* thePattern, const char* theText) {
  if (*thePattern == 0) return *theText == 0;
  if (*thePattern == '*')
    return Matches(thePattern + 1, theText) || (*theText != 0 && Matches(thePattern, theText + 1));
  return *theText == *thePattern && Matches(thePattern + 1, theText + 1);
}

ArtRow FindArt(const std::vector<ArtRow>& theRows, const std::string& theStringId) {
  for (const ArtRow& aRow : theRows)
    if (Matches(aRow.mPattern.c_str(), theStringId.c_str())) return aRow;
  return ArtRow();
}

std::string MakeToneWav(double theHertz, int theMillis) {
  const uint32_t aRate = 22050;
  const uint32_t aSamples = aRate * uint32_t(theMillis) / 1000;
  std::string aData;
  for (uint32_t i = 0; i < aSamples; ++i) {
    const double aFade = std::min(1.0, double(aSamples - i) / 500.0);
    Put16(aData, uint16_t(int16_t(8000.0 * aFade * std::sin(2.0 * M_PI * theHertz * i / aRate))));
  }
  std::string anOut = "RIFF";
  Put32(anOut, uint32_t(36 + aData.size()));
  anOut += "WAVEfmt ";
  Put32(anOut, 16);
  Put16(anOut, 1);  // PCM
  Put16(anOut, 1);
  Put32(anOut, aRate);
  Put32(anOut, aRate * 2);
  Put16(anOut, 2);
  Put16(anOut, 16);
  anOut += "data";
  Put32(anOut, uint32_t(aData.size()));
  return anOut + aData;
}

bool WriteDataSet(const std::string& theIdTablePath, const std::string& theArtTablePath,
                  const std::string& theFolder) {
  std::string anIdText;
  std::string anArtText;
  std::vector<IdRow> anIds;
  std::vector<ArtRow> anArt;
  std::string anError;
  if (!ReadText(theIdTablePath, anIdText) || !ReadIdTable(anIdText, anIds)) {
    std::cerr << theIdTablePath << ": cannot read the id table\n";
    return false;
  }
  if (!ReadText(theArtTablePath, anArtText) || !ReadArtTable(anArtText, anArt, anError)) {
    std::cerr << theArtTablePath << ": " << (anError.empty() ? "cannot read" : anError) << "\n";
    return false;
  }

  // Rows by group in table order; the unfilled fonts join CommonGame, whose run they sit in, so their
  // globals fill when that group loads. The render effects need no rows.
  std::map<std::string, std::vector<const IdRow*>> aGroups;
  for (const IdRow& aRow : anIds) {
    if (HasPrefix(aRow.mName, "EFFECT_")) continue;
    aGroups[aRow.mGroup.empty() ? "CommonGame" : aRow.mGroup].push_back(&aRow);
  }

  std::ostringstream aManifest;
  aManifest << "<?xml version=\"1.0\"?>\n<ResourceManifest>\n";
  bool isWritten = true;
  for (const auto& [aGroup, aRows] : aGroups) {
    aManifest << "  <Resources id=\"" << aGroup << "\">\n";
    const uint32_t aColour = GroupColour(aGroup);
    for (const IdRow* aRow : aRows) {
      const std::string aFile = FileOf(aRow->mName);
      if (HasPrefix(aRow->mName, "IMAGE_")) {
        const ArtRow anArtRow = FindArt(anArt, aRow->mName);
        const std::string aName = Lower(aGroup) + "/" + aFile;
        for (const int aSet : {1200, 600}) {
          const int aScale = aSet == 1200 ? 1 : 2;
          Fayn::MemoryImage aPicture;
          DrawPicture(aPicture, std::max(anArtRow.mCols, anArtRow.mWidth / aScale),
                      std::max(anArtRow.mRows, anArtRow.mHeight / aScale), anArtRow, aColour);
          ImageOptions anOptions;
          isWritten = isWritten &&
                      WriteImage(theFolder + "/images/" + std::to_string(aSet), aName, aPicture, anOptions);
        }
        aManifest << "    <Image id=\"" << aRow->mName << "\" path=\"images/1200/" << aName << "\"";
        if (anArtRow.mRows != 1) aManifest << " rows=\"" << anArtRow.mRows << "\"";
        if (anArtRow.mCols != 1) aManifest << " cols=\"" << anArtRow.mCols << "\"";
        aManifest << "/>\n";
      } else if (HasPrefix(aRow->mName, "SOUND_")) {
        isWritten = isWritten && WriteText(theFolder + "/sounds/" + aFile + ".wav",
                                           MakeToneWav(220.0 + 2.0 * (aRow->mId % 400), 150));
        aManifest << "    <Sound id=\"" << aRow->mName << "\" path=\"sounds/" << aFile << ".wav\"/>\n";
      } else if (HasPrefix(aRow->mName, "FONT_")) {
        // Every font is DejaVu whatever its name says; the size follows the first number in it.
        FontOptions anOptions;
        const size_t aDigit = aFile.find_first_of("0123456789");
        const int aSize = aDigit == std::string::npos ? 20 : std::atoi(aFile.c_str() + aDigit);
        anOptions.mPixelSize = std::clamp(aSize / 2, 8, 48);
        isWritten = isWritten && WriteImageFont(theFolder + "/fonts", aFile, anOptions);
        aManifest << "    <Font id=\"" << aRow->mName << "\" path=\"fonts/" << aFile << ".txt\"/>\n";
      } else if (HasPrefix(aRow->mName, "PIEFFECT_")) {
        isWritten =
            isWritten && WriteText(theFolder + "/particles/" + aFile + ".ppf", "stand-in particle effect\n");
        aManifest << "    <PIEffect id=\"" << aRow->mName << "\" path=\"particles/" << aFile << ".ppf\"/>\n";
      } else if (HasPrefix(aRow->mName, "TAVRINANIM_")) {
        isWritten = isWritten && WriteText(theFolder + "/anims/" + aFile + ".qam", "stand-in animation\n");
        aManifest << "    <TavrinAnim id=\"" << aRow->mName << "\" path=\"anims/" << aFile << ".qam\"/>\n";
      }
    }
    aManifest << "  </Resources>\n";
  }
  aManifest << "</ResourceManifest>\n";
  isWritten = isWritten && WriteText(theFolder + "/properties/resources.xml", aManifest.str());

  const std::string aSong = ItModule::Write(ItModule::MakeSongModule(145, 35, 120));
  isWritten = isWritten && !aSong.empty() && WriteText(theFolder + "/music/vimu.mo3", aSong);
  if (!isWritten) std::cerr << theFolder << ": cannot write the data set\n";
  return isWritten;
}

}  // namespace Standin
