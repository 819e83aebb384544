#include "StandinSet.h"

#include "ItModuleWriter.h"
#include "StandinFonts.h"
#include "StandinImages.h"
#include "StandinCheckpointArt.h"
#include "StandinCreditsArt.h"
#include "StandinLoadingArt.h"
#include "StandinMapArt.h"
#include "StandinMenuArt.h"
#include "StandinTransitionArt.h"
#include "StandinPlayArt.h"
#include "StandinBossDeathArt.h"
// The boss intro's scenes, words, tikis and torch.
#include "StandinBossIntroArt.h"
#include "StandinChallengeArt.h"
#include "StandinTempleArt.h"
// The interface: dialogs, cursors, the heads-up bar, the statistics board.
#include "StandinInterfaceArt.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <sstream>
#include <utility>

namespace Standin {

namespace {

// The menu's panoramas are three screens wide.
constexpr int kMaxSide = 8192;
constexpr int kMaxCels = 256;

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

// The colour a name says (a ball colour, a fruit), else theDefault.
uint32_t NamedColour(const std::string& theName, uint32_t theDefault) {
  static const std::pair<const char*, uint32_t> kNamed[] = {
      {"BLUE", 0xFF2060F0},   {"YELLOW", 0xFFF0D020}, {"RED", 0xFFE02020},       {"GREEN", 0xFF20C040},
      {"PURPLE", 0xFFA030D0}, {"WHITE", 0xFFF0F0F0},  {"PINEAPPLE", 0xFFE0B030}, {"BANANA", 0xFFF0E040},
      {"COCOA", 0xFF7A4A20},  {"MANGO", 0xFFF08020},  {"COCONUT", 0xFF8A6040},   {"ACORN", 0xFFA07030},
      {"LAVA", 0xFFF06010}};
  for (const auto& [aWord, aColour] : kNamed)
    if (theName.find(aWord) != std::string::npos) return aColour;
  return theDefault;
}

bool IsDisc(const ArtRow& theArt) {
  return theArt.mRecipe == "fruit" || theArt.mRecipe == "glow" || theArt.mRecipe == "cursor" ||
         theArt.mRecipe == "knob";
}

}  // namespace

uint32_t PictureColour(const ArtRow& theArt, const std::string& theStringId, uint32_t theGroupColour) {
  const bool isNamed = IsDisc(theArt) || theArt.mRecipe == "strip" || theArt.mRecipe == "cursor-aim";
  return isNamed ? NamedColour(theStringId, theGroupColour) : theGroupColour;
}

namespace {

// Each cel of a picture as its recipe draws it: "fruit", "glow" and "cursor" a disc of the colour in each
// cel; anything else a frame with a bar whose length counts the cel, so cels tell apart at a
// glance.
// Which drawer a recipe belongs to, found once per picture rather than once per pixel.
enum class RecipeFamily {
  kMenu,
  kLoading,
  kCheckpoint,
  kTransition,
  kMap,
  kPlay,
  kBossDeath,
  kBossIntro,
  kChallenge,
  kCredits,
  kTemple,
  kInterface,
  kOwn
};

RecipeFamily FamilyOf(const std::string& theRecipe) {
  if (IsMenuRecipe(theRecipe)) return RecipeFamily::kMenu;
  if (IsLoadingRecipe(theRecipe)) return RecipeFamily::kLoading;
  if (IsCheckpointRecipe(theRecipe)) return RecipeFamily::kCheckpoint;
  if (IsTransitionRecipe(theRecipe)) return RecipeFamily::kTransition;
  if (IsMapRecipe(theRecipe)) return RecipeFamily::kMap;
  if (IsPlayRecipe(theRecipe)) return RecipeFamily::kPlay;
  if (IsBossDeathRecipe(theRecipe)) return RecipeFamily::kBossDeath;
  if (IsBossIntroRecipe(theRecipe)) return RecipeFamily::kBossIntro;
  if (IsChallengeRecipe(theRecipe)) return RecipeFamily::kChallenge;
  if (IsCreditsRecipe(theRecipe)) return RecipeFamily::kCredits;
  if (IsTempleRecipe(theRecipe)) return RecipeFamily::kTemple;
  if (IsInterfaceRecipe(theRecipe)) return RecipeFamily::kInterface;
  return RecipeFamily::kOwn;
}

uint32_t CelPixel(const ArtRow& theArt, RecipeFamily theFamily, int aCel, int aCx, int aCy, int aCelWidth,
                  int aCelHeight, uint32_t theColour) {
  const uint32_t aFill = (theColour & 0x00FFFFFF) | 0xC0000000u;
  switch (theFamily) {
    case RecipeFamily::kMenu:
      return MenuPixel(theArt.mRecipe, theArt.mLabel, aCel, aCx, aCy, aCelWidth, aCelHeight);
    case RecipeFamily::kLoading:
      return LoadingPixel(theArt.mRecipe, theArt.mLabel, aCx, aCy, aCelWidth, aCelHeight);
    case RecipeFamily::kCheckpoint:
      return CheckpointPixel(theArt.mRecipe, theArt.mLabel, aCx, aCy, aCelWidth, aCelHeight);
    case RecipeFamily::kTransition:
      return TransitionPixel(theArt.mRecipe, theArt.mLabel, aCx, aCy, aCelWidth, aCelHeight);
    case RecipeFamily::kMap:
      return MapPixel(theArt, aCel, aCx, aCy, aCelWidth, aCelHeight);
    case RecipeFamily::kPlay: {
      // The colour-blind balls carry a mark besides their colour.
      const bool isMarked = theArt.mPattern.find("CBM") != std::string::npos;
      return PlayPixel(theArt.mRecipe, theArt.mLabel, isMarked, aCel, theArt.mRows * theArt.mCols, aCx, aCy,
                       aCelWidth, aCelHeight, theColour);
    }
    case RecipeFamily::kBossDeath:
      return BossDeathPixel(theArt.mRecipe, theArt.mLabel, aCx, aCy, aCelWidth, aCelHeight);
    case RecipeFamily::kBossIntro:
      return BossIntroPixel(theArt.mRecipe, theArt.mLabel, aCel, theArt.mRows * theArt.mCols, aCx, aCy,
                            aCelWidth, aCelHeight);
    case RecipeFamily::kChallenge:
      return ChallengePixel(theArt.mRecipe, theArt.mLabel, aCel, theArt.mRows * theArt.mCols, aCx, aCy,
                            aCelWidth, aCelHeight);
    case RecipeFamily::kCredits:
      return CreditsPixel(theArt.mRecipe, theArt.mLabel, aCx, aCy, aCelWidth, aCelHeight);
    case RecipeFamily::kTemple:
      return TemplePixel(theArt.mRecipe, theArt.mLabel, aCel, aCx, aCy, aCelWidth, aCelHeight);
    case RecipeFamily::kInterface:
      return InterfacePixel(theArt, aCel, aCx, aCy, aCelWidth, aCelHeight, theColour);
    case RecipeFamily::kOwn:
      break;
  }
  if (IsDisc(theArt)) {
    const int64_t dx = 2 * int64_t(aCx) + 1 - aCelWidth;
    const int64_t dy = 2 * int64_t(aCy) + 1 - aCelHeight;
    const int64_t r = std::min(aCelWidth, aCelHeight) - 2;
    if (dx * dx + dy * dy > r * r) return 0;
    // The fruit turns: a white notch moves round the disc from cel to cel.
    const bool isNotch = theArt.mRecipe == "fruit" && (dx * dx + dy * dy) * 4 > r * r &&
                         ((aCel % 4 == 0 && dy < 0 && std::abs(dx) < -dy / 2) ||
                          (aCel % 4 == 1 && dx > 0 && std::abs(dy) < dx / 2) ||
                          (aCel % 4 == 2 && dy > 0 && std::abs(dx) < dy / 2) ||
                          (aCel % 4 == 3 && dx < 0 && std::abs(dy) < -dx / 2));
    if (isNotch) return 0xFFFFFFFFu;
    return theArt.mRecipe == "glow" ? (theColour & 0x00FFFFFF) | 0x80000000u : theColour | 0xFF000000u;
  }
  const bool isFrame = aCx == 0 || aCy == 0 || aCx == aCelWidth - 1 || aCy == aCelHeight - 1;
  // A dark panel with a gold rim.
  const int anEdge = std::min({aCx, aCy, aCelWidth - 1 - aCx, aCelHeight - 1 - aCy});
  if (theArt.mRecipe == "panel") return anEdge <= 1 ? 0xFFD8A848u : 0xE0281A10u;
  const bool isBar = aCy >= aCelHeight / 2 - 1 && aCy <= aCelHeight / 2 + 1 &&
                     aCx * std::max(1, theArt.mRows * theArt.mCols) < aCelWidth * (aCel + 1);
  return isFrame ? 0xFF000000u : isBar ? 0xFFFFFFFFu : aFill;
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

void DrawPicture(Fayn::MemoryImage& theImage, int theWidth, int theHeight, const ArtRow& theArt,
                 uint32_t theColour) {
  theImage.Create(theWidth, theHeight);
  uint32_t* aBits = theImage.GetBits();
  const int aCelWidth = std::max(1, theWidth / std::max(1, theArt.mCols));
  const int aCelHeight = std::max(1, theHeight / std::max(1, theArt.mRows));
  const RecipeFamily aFamily = FamilyOf(theArt.mRecipe);
  for (int y = 0; y < theHeight; ++y)
    for (int x = 0; x < theWidth; ++x) {
      const int aCel = (y / aCelHeight) * std::max(1, theArt.mCols) + x / aCelWidth;
      aBits[y * theWidth + x] =
          CelPixel(theArt, aFamily, aCel, x % aCelWidth, y % aCelHeight, aCelWidth, aCelHeight, theColour);
    }
  theImage.BitsChanged();
}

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
      theError =
          "line " + std::to_string(theLineNum) + ": expected pattern width height rows cols [recipe [x y]]";
      return false;
    }
    theFields >> aRow.mRecipe;
    // Then optional fields: the manifest's draw offset (x=, y=) and a button's label (label=, "_" a space).
    std::string aField;
    while (theFields >> aField) {
      const size_t anEquals = aField.find('=');
      const std::string aKey = aField.substr(0, anEquals);
      const std::string aValue = anEquals == std::string::npos ? std::string() : aField.substr(anEquals + 1);
      char* anEnd = nullptr;
      const long aNumber = std::strtol(aValue.c_str(), &anEnd, 10);
      const bool isNumber = !aValue.empty() && *anEnd == 0 && aNumber >= -kMaxSide && aNumber <= kMaxSide;
      if ((aKey == "x" || aKey == "y") && isNumber) {
        (aKey == "x" ? aRow.mXOffset : aRow.mYOffset) = int(aNumber);
        aRow.mHasOffset = true;
      } else if (aKey == "label" && !aValue.empty()) {
        aRow.mLabel = aValue;
        std::replace(aRow.mLabel.begin(), aRow.mLabel.end(), '_', ' ');
      } else {
        theError = "line " + std::to_string(theLineNum) + ": unknown field " + aField;
        return false;
      }
    }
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
                      std::max(anArtRow.mRows, anArtRow.mHeight / aScale), anArtRow,
                      PictureColour(anArtRow, aRow->mName, aColour));
          ImageOptions anOptions;
          isWritten = isWritten &&
                      WriteImage(theFolder + "/images/" + std::to_string(aSet), aName, aPicture, anOptions);
        }
        aManifest << "    <Image id=\"" << aRow->mName << "\" path=\"images/1200/" << aName << "\"";
        if (anArtRow.mRows != 1) aManifest << " rows=\"" << anArtRow.mRows << "\"";
        if (anArtRow.mCols != 1) aManifest << " cols=\"" << anArtRow.mCols << "\"";
        if (anArtRow.mHasOffset)
          aManifest << " x=\"" << anArtRow.mXOffset << "\" y=\"" << anArtRow.mYOffset << "\"";
        aManifest << "/>\n";
      } else if (HasPrefix(aRow->mName, "SOUND_")) {
        isWritten = isWritten && WriteText(theFolder + "/sounds/" + aFile + ".wav",
                                           MakeToneWav(220.0 + 2.0 * (aRow->mId % 400), 150));
        // The sound loader appends the extensions it tries itself.
        aManifest << "    <Sound id=\"" << aRow->mName << "\" path=\"sounds/" << aFile << "\"/>\n";
      } else if (HasPrefix(aRow->mName, "FONT_")) {
        // Every font is DejaVu whatever its name says; the size follows the first number in it, or the
        // height the art table gives a font whose name holds none.
        FontOptions anOptions;
        const size_t aDigit = aFile.find_first_of("0123456789");
        const ArtRow aFontRow = aDigit == std::string::npos ? FindArt(anArt, aRow->mName) : ArtRow();
        const int aSize = aDigit != std::string::npos ? std::atoi(aFile.c_str() + aDigit)
                          : aFontRow.mPattern.empty() ? 20
                                                      : aFontRow.mHeight;
        anOptions.mPixelSize = std::clamp(aSize / 2, 8, 48);
        // The win screen's yellow and red figures are printed in their colours.
        if (aFile.size() > 6 && aFile.compare(aFile.size() - 6, 6, "yellow") == 0)
          anOptions.mColour = 0xFFE040;
        if (aFile.size() > 3 && aFile.compare(aFile.size() - 3, 3, "red") == 0) anOptions.mColour = 0xF04030;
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

  // The partner logo that data/properties/default.xml names for the start-up logos: the game's own name.
  {
    ArtRow aLogo;
    aLogo.mRecipe = "title";
    aLogo.mLabel = "PELLACORD";
    Fayn::MemoryImage aPicture;
    DrawPicture(aPicture, 320, 160, aLogo, 0xFF3070C0u);
    isWritten = isWritten && WriteImage(theFolder + "/images/logos", "partner1", aPicture);
  }

  // The particle effects the start loads by name into the game's pools, where the game looks for them.
  for (const char* anEffect : {"Boiling Devil Head", "torchflame", "torchflameout", "Devil Projectile",
                               "Devil Explosion", "FlySwarm", "StoneBossProjSparks", "StoneBossProjExplosion",
                               "StoneBossEyes", "StoneBossProj", "BPI", "RPI", "GPI", "YPI", "WPI", "PPI"}) {
    std::string aName = anEffect;
    std::transform(aName.begin(), aName.end(), aName.begin(),
                   [](unsigned char c) { return char(std::toupper(c)); });
    isWritten = isWritten && WriteText(theFolder + "/images/1200/particles/" + aName + "/" + aName + ".ppf",
                                       "stand-in particle effect\n");
  }

  // The compositions the start loads once and keeps; opening them is all the loader does so far.
  for (const char* aComposition : {"Tikis", "Tikis2D", "BossDoctorShields", "cloakedboss"})
    isWritten = isWritten && WriteText(theFolder + "/pax/" + aComposition + ".pax", "stand-in composition\n");

  const std::string aSong = ItModule::Write(ItModule::MakeSongModule(145, 35, 120));
  isWritten = isWritten && !aSong.empty() && WriteText(theFolder + "/music/vimu.mo3", aSong);
  if (!isWritten) std::cerr << theFolder << ": cannot write the data set\n";
  return isWritten;
}

}  // namespace Standin
