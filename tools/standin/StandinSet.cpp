#include "StandinSet.h"

#include "ItModuleWriter.h"
#include "StandinAnims.h"
#include "StandinCompositions.h"
#include "StandinFonts.h"
#include "StandinImages.h"
#include "StandinJobs.h"
#include "StandinCheckpointArt.h"
#include "StandinEffects.h"
#include "StandinBurstArt.h"
#include "StandinEffectArt.h"
#include "StandinCreditsArt.h"
#include "StandinLoadingArt.h"
#include "StandinMapArt.h"
#include "StandinMenuArt.h"
#include "StandinParticleArt.h"
#include "StandinTransitionArt.h"
#include "StandinPlayArt.h"
#include "StandinBossArt.h"
#include "StandinBossDeathArt.h"
// The boss intro's scenes, words, tikis and torch.
#include "StandinBossIntroArt.h"
#include "StandinChallengeArt.h"
#include "StandinTempleArt.h"
// The sounds by family and the soundtrack.
#include "StandinMusic.h"
#include "StandinSounds.h"
// The labelled placeholder of images no recipe draws.
#include "StandinPlaceholder.h"
// The levels' backgrounds with their tracks.
#include "StandinTrackArt.h"
// The interface: dialogs, cursors, the heads-up bar, the statistics board.
#include "StandinInterfaceArt.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <map>
#include <set>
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
      {"LAVA", 0xFFF06010},   {"GOLD", 0xFFF0C030}};
  for (const auto& [aWord, aColour] : kNamed)
    if (theName.find(aWord) != std::string::npos) return aColour;
  return theDefault;
}

bool IsDisc(const ArtRow& theArt) {
  return theArt.mRecipe == "fruit" || theArt.mRecipe == "glow" || theArt.mRecipe == "cursor" ||
         theArt.mRecipe == "knob";
}

// The recipes CelPixel draws itself, beside the families'.
bool IsOwnRecipe(const ArtRow& theArt) { return IsDisc(theArt) || theArt.mRecipe == "panel"; }

// The recipes that stand for "no drawing yet": the labelled placeholder draws them.
bool IsPlaceholderRecipe(const std::string& theRecipe) {
  return theRecipe.empty() || theRecipe == "cels" || theRecipe == "frame";
}

}  // namespace

uint32_t PictureColour(const ArtRow& theArt, const std::string& theStringId, uint32_t theGroupColour) {
  const bool isNamed = IsDisc(theArt) || theArt.mRecipe == "strip" || theArt.mRecipe == "powerups" ||
                       theArt.mRecipe == "multiplier" || theArt.mRecipe == "frog-rune" ||
                       theArt.mRecipe == "cursor-aim" || IsBurstArtRecipe(theArt.mRecipe);
  return isNamed ? NamedColour(theStringId, theGroupColour) : theGroupColour;
}

namespace {

// Which drawer a recipe belongs to, found once per picture rather than once per pixel.
enum class RecipeFamily {
  kMenu,
  kLoading,
  kCheckpoint,
  kTransition,
  kParticle,
  kMap,
  kPlay,
  kBoss,
  kBossDeath,
  kBossIntro,
  kChallenge,
  kCredits,
  kTemple,
  kInterface,
  kEffectArt,
  kBurstArt,
  kOwn
};

RecipeFamily FamilyOf(const std::string& theRecipe) {
  if (IsMenuRecipe(theRecipe)) return RecipeFamily::kMenu;
  if (IsLoadingRecipe(theRecipe)) return RecipeFamily::kLoading;
  if (IsCheckpointRecipe(theRecipe)) return RecipeFamily::kCheckpoint;
  if (IsTransitionRecipe(theRecipe)) return RecipeFamily::kTransition;
  if (IsParticleRecipe(theRecipe)) return RecipeFamily::kParticle;
  if (IsMapRecipe(theRecipe)) return RecipeFamily::kMap;
  if (IsPlayRecipe(theRecipe)) return RecipeFamily::kPlay;
  if (IsBossRecipe(theRecipe)) return RecipeFamily::kBoss;
  if (IsBossDeathRecipe(theRecipe)) return RecipeFamily::kBossDeath;
  if (IsBossIntroRecipe(theRecipe)) return RecipeFamily::kBossIntro;
  if (IsChallengeRecipe(theRecipe)) return RecipeFamily::kChallenge;
  if (IsCreditsRecipe(theRecipe)) return RecipeFamily::kCredits;
  if (IsTempleRecipe(theRecipe)) return RecipeFamily::kTemple;
  if (IsInterfaceRecipe(theRecipe)) return RecipeFamily::kInterface;
  if (IsEffectArtRecipe(theRecipe)) return RecipeFamily::kEffectArt;
  if (IsBurstArtRecipe(theRecipe)) return RecipeFamily::kBurstArt;
  return RecipeFamily::kOwn;
}

// Each cel of a picture as its recipe draws it: a family's recipe by its drawer; "fruit", "glow", "cursor"
// and "knob" a disc of the colour in each cel; "panel" a dark panel with a gold rim.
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
    case RecipeFamily::kParticle:
      return ParticlePixel(theArt.mRecipe, aCx, aCy, aCelWidth, aCelHeight);
    case RecipeFamily::kMap:
      return MapPixel(theArt, aCel, aCx, aCy, aCelWidth, aCelHeight);
    case RecipeFamily::kPlay: {
      // The colour-blind balls carry a mark besides their colour.
      const bool isMarked = theArt.mPattern.find("CBM") != std::string::npos;
      return PlayPixel(theArt.mRecipe, theArt.mLabel, isMarked, aCel, theArt.mRows * theArt.mCols, aCx, aCy,
                       aCelWidth, aCelHeight, theColour);
    }
    case RecipeFamily::kBoss:
      return BossPixel(theArt.mRecipe, aCel, theArt.mRows * theArt.mCols, aCx, aCy, aCelWidth, aCelHeight);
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
    case RecipeFamily::kEffectArt:
      return EffectArtPixel(theArt.mRecipe, aCel, aCx, aCy, aCelWidth, aCelHeight);
    case RecipeFamily::kBurstArt:
      return BurstArtPixel(theArt.mRecipe, aCx, aCy, aCelWidth, aCelHeight, theColour);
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
  // A dark panel with a gold rim.
  const int anEdge = std::min({aCx, aCy, aCelWidth - 1 - aCx, aCelHeight - 1 - aCy});
  if (theArt.mRecipe == "panel") return anEdge <= 1 ? 0xFFD8A848u : 0xE0281A10u;
  return aFill;
}

}  // namespace

void DrawPicture(Fayn::MemoryImage& theImage, int theWidth, int theHeight, const ArtRow& theArt,
                 uint32_t theColour, const std::string& theName) {
  theImage.Create(theWidth, theHeight);
  uint32_t* aBits = theImage.GetBits();
  const int aCols = std::max(1, theArt.mCols);
  const int aRows = std::max(1, theArt.mRows);
  const int aCelWidth = std::max(1, theWidth / aCols);
  const int aCelHeight = std::max(1, theHeight / aRows);
  const RecipeFamily aFamily = FamilyOf(theArt.mRecipe);
  // The placeholder's name is laid out once for the picture, not per pixel.
  std::unique_ptr<Placeholder> aPlaceholder;
  if (DrawsPlaceholder(theArt))
    aPlaceholder = std::make_unique<Placeholder>(theName, aCelWidth, aCelHeight, aRows * aCols, theColour);
  for (int y = 0; y < theHeight; ++y)
    for (int x = 0; x < theWidth; ++x) {
      // Past the grid (a size the cels do not divide) no recipe is asked for a cel that does not exist.
      if (x >= aCelWidth * aCols || y >= aCelHeight * aRows) {
        aBits[y * theWidth + x] = 0;
        continue;
      }
      const int aCel = (y / aCelHeight) * aCols + x / aCelWidth;
      aBits[y * theWidth + x] = aPlaceholder ? aPlaceholder->Pixel(aCel, x % aCelWidth, y % aCelHeight)
                                             : CelPixel(theArt, aFamily, aCel, x % aCelWidth, y % aCelHeight,
                                                        aCelWidth, aCelHeight, theColour);
    }
  theImage.BitsChanged();
}

bool DrawsPlaceholder(const ArtRow& theArt) {
  return FamilyOf(theArt.mRecipe) == RecipeFamily::kOwn && !IsOwnRecipe(theArt);
}

std::string PlaceholderListPath(const std::string& theFolder) {
  std::filesystem::path aFolder(theFolder);
  // "Data/" names the same folder as "Data".
  if (!aFolder.has_filename()) aFolder = aFolder.parent_path();
  return aFolder.string() + "-placeholders.txt";
}

bool IsKnownRecipe(const std::string& theRecipe) {
  ArtRow aRow;
  aRow.mRecipe = theRecipe;
  return FamilyOf(theRecipe) != RecipeFamily::kOwn || IsOwnRecipe(aRow) || IsPlaceholderRecipe(theRecipe) ||
         theRecipe == "font";
}

bool WriteText(const std::string& thePath, const std::string& theText) {
  // A folder that cannot be made is a failed write, not an exception out of the tool.
  std::error_code anError;
  std::filesystem::create_directories(std::filesystem::path(thePath).parent_path(), anError);
  const std::string aTemp = thePath + ".tmp";
  bool isWritten = false;
  {
    std::ofstream anOut(aTemp, std::ios::binary | std::ios::trunc);
    anOut << theText;
    anOut.flush();
    isWritten = bool(anOut);
  }
  if (isWritten) {
    std::filesystem::rename(aTemp, thePath, anError);
    isWritten = !anError;
  }
  if (!isWritten) std::filesystem::remove(aTemp, anError);
  return isWritten;
}

// The id table as the build checked it: id,name,group after a header line.
bool ReadIdTable(const std::string& theText, std::vector<IdRow>& theRows, std::string* theError) {
  std::istringstream aStream(theText);
  std::string aLine;
  std::getline(aStream, aLine);
  std::set<int> anIds;
  std::set<std::string> aNames;
  auto Fail = [&](int theLineNum, const std::string& theFault) {
    if (theError != nullptr) *theError = "line " + std::to_string(theLineNum) + ": " + theFault;
    return false;
  };
  for (int aLineNum = 2; std::getline(aStream, aLine); ++aLineNum) {
    if (!aLine.empty() && aLine.back() == '\r') aLine.pop_back();
    if (aLine.empty()) continue;
    const size_t aComma1 = aLine.find(',');
    const size_t aComma2 = aComma1 == std::string::npos ? aComma1 : aLine.find(',', aComma1 + 1);
    if (aComma2 == std::string::npos) return Fail(aLineNum, "expected id,name,group");
    const std::string anId = aLine.substr(0, aComma1);
    IdRow aRow;
    aRow.mName = aLine.substr(aComma1 + 1, aComma2 - aComma1 - 1);
    aRow.mGroup = aLine.substr(aComma2 + 1);
    if (anId.empty() || anId.size() > 6 || anId.find_first_not_of("0123456789") != std::string::npos)
      return Fail(aLineNum, "the id '" + anId + "' is not a number");
    // The name becomes a file name: an upper-case identifier only.
    if (aRow.mName.empty() ||
        aRow.mName.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_") != std::string::npos)
      return Fail(aLineNum, "the name '" + aRow.mName + "' is not an upper-case identifier");
    aRow.mId = std::atoi(anId.c_str());
    if (!anIds.insert(aRow.mId).second) return Fail(aLineNum, "the id " + anId + " is repeated");
    if (!aNames.insert(aRow.mName).second) return Fail(aLineNum, "the name " + aRow.mName + " is repeated");
    theRows.push_back(aRow);
  }
  return !theRows.empty() || Fail(1, "no rows");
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
    aRow.mLine = theLineNum;
    theFields >> aRow.mPattern;
    if (!(theFields >> aRow.mWidth >> aRow.mHeight >> aRow.mRows >> aRow.mCols) || aRow.mWidth < 1 ||
        aRow.mHeight < 1 || aRow.mWidth > kMaxSide || aRow.mHeight > kMaxSide || aRow.mRows < 1 ||
        aRow.mCols < 1 || aRow.mRows * aRow.mCols > kMaxCels) {
      theError =
          "line " + std::to_string(theLineNum) + ": expected pattern width height rows cols [recipe [x y]]";
      return false;
    }
    theFields >> aRow.mRecipe;
    if (!IsKnownRecipe(aRow.mRecipe)) {
      theError = "line " + std::to_string(theLineNum) + ": no drawer knows the recipe " + aRow.mRecipe;
      return false;
    }
    // The game divides each picture into its cels at both art sets; an uneven split would shift them.
    const int aSmallWidth = std::max(aRow.mCols, aRow.mWidth / 2);
    const int aSmallHeight = std::max(aRow.mRows, aRow.mHeight / 2);
    if (aRow.mWidth % aRow.mCols != 0 || aRow.mHeight % aRow.mRows != 0 || aSmallWidth % aRow.mCols != 0 ||
        aSmallHeight % aRow.mRows != 0) {
      theError = "line " + std::to_string(theLineNum) + ": " + std::to_string(aRow.mWidth) + " x " +
                 std::to_string(aRow.mHeight) + " does not split into " + std::to_string(aRow.mRows) + " x " +
                 std::to_string(aRow.mCols) + " cels at both art sets";
      return false;
    }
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

bool CheckArtTable(const std::vector<ArtRow>& theArt, const std::vector<IdRow>& theIds, std::string& theError,
                   std::vector<std::string>& theWarnings) {
  std::vector<bool> isMatched(theArt.size());
  std::vector<bool> isUsed(theArt.size());
  for (const IdRow& anId : theIds) {
    bool isTaken = false;
    for (size_t i = 0; i < theArt.size(); ++i) {
      if (!Matches(theArt[i].mPattern.c_str(), anId.mName.c_str())) continue;
      isMatched[i] = true;
      if (!isTaken) isUsed[i] = true;
      isTaken = true;
    }
  }
  std::map<std::string, int> aFirstLines;
  for (size_t i = 0; i < theArt.size(); ++i) {
    const ArtRow& aRow = theArt[i];
    const std::string aLine = "line " + std::to_string(aRow.mLine) + ": ";
    const auto [anEarlier, isFirst] = aFirstLines.try_emplace(aRow.mPattern, aRow.mLine);
    if (!isFirst) {
      theError = aLine + aRow.mPattern + " repeats line " + std::to_string(anEarlier->second);
      return false;
    }
    if (!isMatched[i]) {
      theError = aLine + aRow.mPattern + " names no id of the resource table";
      return false;
    }
    if (!isUsed[i])
      theWarnings.push_back(aLine + aRow.mPattern + " draws nothing: earlier rows take its ids");
  }
  return true;
}

bool WriteDataSet(const std::string& theIdTablePath, const std::string& theArtTablePath,
                  const std::string& theFolder, const LevelTracks* theTracks) {
  std::string anIdText;
  std::string anArtText;
  std::vector<IdRow> anIds;
  std::vector<ArtRow> anArt;
  std::string anError;
  if (!ReadText(theIdTablePath, anIdText) || !ReadIdTable(anIdText, anIds, &anError)) {
    std::cerr << theIdTablePath << ": " << (anError.empty() ? "cannot read the id table" : anError) << "\n";
    return false;
  }
  std::vector<std::string> aWarnings;
  if (!ReadText(theArtTablePath, anArtText) || !ReadArtTable(anArtText, anArt, anError) ||
      !CheckArtTable(anArt, anIds, anError, aWarnings)) {
    std::cerr << theArtTablePath << ": " << (anError.empty() ? "cannot read" : anError) << "\n";
    return false;
  }
  for (const std::string& aWarning : aWarnings)
    std::cerr << theArtTablePath << ": warning: " << aWarning << "\n";
  // The animations' recipes sit beside the art table; a table whose ids hold no animation needs none.
  const std::string anAnimTablePath =
      (std::filesystem::path(theArtTablePath).parent_path() / "standin-anims.txt").string();
  std::vector<AnimRecipe> anAnims;
  std::string anAnimText;
  if (ReadText(anAnimTablePath, anAnimText) && !ReadAnimRecipes(anAnimText, anAnims, anError)) {
    std::cerr << anAnimTablePath << ": " << anError << "\n";
    return false;
  }
  // So do the compositions' recipes; every image they name must be a row of the table.
  const std::string aCompTablePath =
      (std::filesystem::path(theArtTablePath).parent_path() / "standin-compositions.txt").string();
  std::vector<CompositionFileRecipe> aCompFiles;
  std::string aCompText;
  if (ReadText(aCompTablePath, aCompText) && !ReadCompositionRecipes(aCompText, aCompFiles, anError)) {
    std::cerr << aCompTablePath << ": " << anError << "\n";
    return false;
  }
  for (const CompositionFileRecipe& aFile : aCompFiles)
    for (const CompositionRecipe& aComp : aFile.mCompositions)
      for (const CompositionLayerRecipe& aLayer : aComp.mLayers)
        if (!aLayer.mImageRow.empty() && std::none_of(anIds.begin(), anIds.end(), [&](const IdRow& theRow) {
              return theRow.mName == aLayer.mImageRow;
            })) {
          std::cerr << aCompTablePath << ": no image row " << aLayer.mImageRow << "\n";
          return false;
        }
  // The particle effects' recipes sit beside the art table too.
  const std::string anEffectTablePath =
      (std::filesystem::path(theArtTablePath).parent_path() / "standin-effects.txt").string();
  std::vector<EffectRecipe> anEffects;
  std::string anEffectText;
  if (ReadText(anEffectTablePath, anEffectText) && !ReadEffectRecipes(anEffectText, anEffects, anError)) {
    std::cerr << anEffectTablePath << ": " << anError << "\n";
    return false;
  }
  // Each effect's texture images are the IMAGE_PARTICLES_<X>_<i>_<TEX> rows: the effect writes texture i
  // as particles/<x>_<i>_<tex>, and those rows point there.
  std::map<std::string, std::vector<std::string>> anEffectTextures;
  std::map<std::string, std::string> aParticleImagePaths;
  for (const IdRow& aRow : anIds) {
    if (!HasPrefix(aRow.mName, "PIEFFECT_NONRESIZE_")) continue;
    const std::string anEffect = aRow.mName.substr(std::string("PIEFFECT_NONRESIZE_").size());
    const std::string aPrefix = "IMAGE_PARTICLES_" + anEffect + "_";
    std::map<int, std::string> aTextures;
    for (const IdRow& anImage : anIds) {
      if (!HasPrefix(anImage.mName, aPrefix.c_str())) continue;
      const std::string aRest = anImage.mName.substr(aPrefix.size());
      const size_t aDigits = aRest.find_first_not_of("0123456789");
      if (aDigits == 0 || aDigits == std::string::npos || aRest[aDigits] != '_') continue;
      const int anIndex = std::atoi(aRest.c_str());
      aTextures[anIndex] = Lower(aRest.substr(aDigits + 1));
      aParticleImagePaths[anImage.mName] = "particles/" + Lower(anEffect) + "_" + Lower(aRest);
    }
    for (const auto& [anIndex, aTexture] : aTextures) anEffectTextures[aRow.mName].push_back(aTexture);
  }
  const auto FindEffect = [&](const std::string& theKey) -> const EffectRecipe* {
    for (const EffectRecipe& aRecipe : anEffects)
      if (aRecipe.mKey == theKey) return &aRecipe;
    std::cerr << anEffectTablePath << ": no recipe for " << theKey << "\n";
    return nullptr;
  };

  // A kind of resource the tool makes no file for would leave the game a hole in its set.
  for (const IdRow& aRow : anIds)
    if (!HasPrefix(aRow.mName, "IMAGE_") && !HasPrefix(aRow.mName, "SOUND_") &&
        !HasPrefix(aRow.mName, "FONT_") && !HasPrefix(aRow.mName, "PIEFFECT_") &&
        !HasPrefix(aRow.mName, "TAVRINANIM_") && !HasPrefix(aRow.mName, "EFFECT_")) {
      std::cerr << theIdTablePath << ": " << aRow.mName << " is of no kind the stand-in set holds\n";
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
  std::ostringstream aPlaceholders;
  bool isWritten = true;
  // The pictures are most of the work and independent of each other and of everything else written here:
  // the manifest names them in table order, and they are drawn and written side by side afterwards.
  std::vector<std::function<bool()>> aPictureJobs;
  for (const auto& [aGroup, aRows] : aGroups) {
    aManifest << "  <Resources id=\"" << aGroup << "\">\n";
    const uint32_t aColour = GroupColour(aGroup);
    // A placeholder carries its name short of the words its whole group shares.
    std::vector<std::string> anImageIds;
    for (const IdRow* aRow : aRows)
      if (HasPrefix(aRow->mName, "IMAGE_")) anImageIds.push_back(aRow->mName);
    const std::string aPrefix = GroupPrefix(anImageIds);
    for (const IdRow* aRow : aRows) {
      const std::string aFile = FileOf(aRow->mName);
      if (const auto aParticleImage = aParticleImagePaths.find(aRow->mName);
          aParticleImage != aParticleImagePaths.end()) {
        // Written with its effect.
        aManifest << "    <Image id=\"" << aRow->mName << "\" path=\"" << aParticleImage->second << "\"/>\n";
      } else if (HasPrefix(aRow->mName, "IMAGE_")) {
        const ArtRow anArtRow = FindArt(anArt, aRow->mName);
        const bool isTrack = theTracks != nullptr && theTracks->count(aRow->mName) != 0;
        if (!isTrack && DrawsPlaceholder(anArtRow)) aPlaceholders << aRow->mName << "\n";
        const std::string aName = Lower(aGroup) + "/" + aFile;
        const uint32_t aPictureColour = PictureColour(anArtRow, aRow->mName, aColour);
        const std::string aShortName = ShortName(aRow->mName, aPrefix);
        for (const int aSet : {1200, 600}) {
          aPictureJobs.emplace_back([=, &theFolder] {
            const int aScale = aSet == 1200 ? 1 : 2;
            Fayn::MemoryImage aPicture;
            const int aWidth = std::max(anArtRow.mCols, anArtRow.mWidth / aScale);
            const int aHeight = std::max(anArtRow.mRows, anArtRow.mHeight / aScale);
            // A level's background shows its curves' tracks.
            const auto aTrack =
                theTracks != nullptr ? theTracks->find(aRow->mName) : LevelTracks::const_iterator();
            if (theTracks != nullptr && aTrack != theTracks->end())
              DrawLevelBackground(aPicture, aWidth, aHeight, aTrack->second);
            else
              DrawPicture(aPicture, aWidth, aHeight, anArtRow, aPictureColour, aShortName);
            ImageOptions anOptions;
            if (!WriteImage(theFolder + "/images/" + std::to_string(aSet), aName, aPicture, anOptions))
              return false;
            // The map's sparkles appear on the opaque part of their zone's overlay.
            return aSet != 1200 ||
                   WriteSparkleList(theFolder, aRow->mName, aPicture, anArtRow.mXOffset, anArtRow.mYOffset);
          });
        }
        aManifest << "    <Image id=\"" << aRow->mName << "\" path=\"images/1200/" << aName << "\"";
        if (anArtRow.mRows != 1) aManifest << " rows=\"" << anArtRow.mRows << "\"";
        if (anArtRow.mCols != 1) aManifest << " cols=\"" << anArtRow.mCols << "\"";
        if (anArtRow.mHasOffset)
          aManifest << " x=\"" << anArtRow.mXOffset << "\" y=\"" << anArtRow.mYOffset << "\"";
        aManifest << "/>\n";
      } else if (HasPrefix(aRow->mName, "SOUND_")) {
        isWritten =
            isWritten && WriteText(theFolder + "/sounds/" + aFile + ".wav", MakeSoundWav(aRow->mName));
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
        // The dialogs' fonts print names and labels at the smallest size of all, often dark on light (the
        // name typed in its white field): a bold face keeps their strokes solid enough to read there.
        if (aFile.find("btn") != std::string::npos) anOptions.mFamily = "DejaVu Sans:style=Bold";
        // The win screen's yellow and red figures are printed in their colours.
        if (aFile.size() > 6 && aFile.compare(aFile.size() - 6, 6, "yellow") == 0)
          anOptions.mColour = 0xFFE040;
        if (aFile.size() > 3 && aFile.compare(aFile.size() - 3, 3, "red") == 0) anOptions.mColour = 0xF04030;
        isWritten = isWritten && WriteImageFont(theFolder + "/fonts", aFile, anOptions);
        aManifest << "    <Font id=\"" << aRow->mName << "\" path=\"fonts/" << aFile << ".txt\"/>\n";
      } else if (HasPrefix(aRow->mName, "PIEFFECT_NONRESIZE_")) {
        const std::string aKey = aRow->mName.substr(std::string("PIEFFECT_NONRESIZE_").size());
        const EffectRecipe* aRecipe = FindEffect(aKey);
        if (aRecipe == nullptr) return false;
        const std::string aPath = "particles/" + Lower(aKey) + ".ppf";
        std::filesystem::create_directories(theFolder + "/particles");
        isWritten =
            isWritten && WriteStandinEffect(*aRecipe, anEffectTextures[aRow->mName], theFolder + "/" + aPath);
        aManifest << "    <PIEffect id=\"" << aRow->mName << "\" path=\"" << aPath << "\"/>\n";
      } else if (HasPrefix(aRow->mName, "PIEFFECT_ANIMS_")) {
        // Beside the animation whose frames add it: anims/<animation>/<n>/<n>.ppf.
        const std::string aKey = aRow->mName.substr(std::string("PIEFFECT_ANIMS_").size());
        const EffectRecipe* aFound = FindEffect(aKey);
        if (aFound == nullptr) return false;
        EffectRecipe aRecipe = *aFound;
        std::string anAnimFolder;
        std::string anEffectName;
        for (const IdRow& anAnim : anIds) {
          if (!HasPrefix(anAnim.mName, "TAVRINANIM_NONRESIZE_")) continue;
          const std::string anAnimName = anAnim.mName.substr(std::string("TAVRINANIM_NONRESIZE_").size());
          if (HasPrefix(aKey, (anAnimName + "_").c_str())) {
            anAnimFolder = FileOf(anAnim.mName);
            anEffectName = Lower(aKey.substr(anAnimName.size() + 1));
            for (const AnimRecipe& anAnimRecipe : anAnims) {
              if ("TAVRINANIM_" + anAnimRecipe.mRow != anAnim.mName) continue;
              aRecipe.mBurnsOn = false;
              aRecipe.mCanvasWidth = anAnimRecipe.mWidth;
              aRecipe.mCanvasHeight = anAnimRecipe.mHeight;
            }
          }
        }
        if (anAnimFolder.empty()) {
          std::cerr << theIdTablePath << ": no animation for " << aRow->mName << "\n";
          return false;
        }
        const std::string aFolder = "anims/" + anAnimFolder + "/" + anEffectName;
        const std::string aPath = aFolder + "/" + anEffectName + ".ppf";
        std::filesystem::create_directories(theFolder + "/" + aFolder);
        isWritten = isWritten && WriteStandinEffect(aRecipe, {}, theFolder + "/" + aPath);
        aManifest << "    <PIEffect id=\"" << aRow->mName << "\" path=\"" << aPath << "\"/>\n";
      } else if (HasPrefix(aRow->mName, "TAVRINANIM_")) {
        // Each animation in a folder of its own, where the effects its frames name can sit beside it.
        const auto aRecipe = std::find_if(anAnims.begin(), anAnims.end(), [&](const AnimRecipe& theRecipe) {
          return "TAVRINANIM_" + theRecipe.mRow == aRow->mName;
        });
        if (aRecipe == anAnims.end()) {
          std::cerr << anAnimTablePath << ": no recipe for " << aRow->mName << "\n";
          return false;
        }
        const std::string aPath = "anims/" + aFile + "/" + aFile + ".qam";
        isWritten = isWritten && WriteText(theFolder + "/" + aPath, Qam::Write(StandinAnimation(*aRecipe)));
        aManifest << "    <TavrinAnim id=\"" << aRow->mName << "\" path=\"" << aPath << "\"/>\n";
      }
    }
    aManifest << "  </Resources>\n";
  }
  aManifest << "</ResourceManifest>\n";
  isWritten = isWritten && RunJobs(aPictureJobs);
  isWritten = isWritten && WriteText(theFolder + "/properties/resources.xml", aManifest.str());
  isWritten = isWritten && WriteText(PlaceholderListPath(theFolder), aPlaceholders.str());

  // The particle effects the game loads by name, where it looks for them.
  for (const EffectRecipe& aRecipe : anEffects) {
    for (const std::string& anEffect : aRecipe.mNames) {
      std::string aName = anEffect;
      std::transform(aName.begin(), aName.end(), aName.begin(),
                     [](unsigned char c) { return char(std::toupper(c)); });
      const std::string aFolder = theFolder + "/images/1200/particles/" + aName;
      std::filesystem::create_directories(aFolder);
      isWritten =
          isWritten && WriteStandinEffect(aRecipe, anEffectTextures["PIEFFECT_NONRESIZE_" + aRecipe.mKey],
                                          aFolder + "/" + aName + ".ppf");
    }
  }

  // The compositions, baked from their recipes; their layers are anchored by their pictures' sizes.
  const CelSizeOf aCelSize = [&](const std::string& theRow) {
    const ArtRow aRow = FindArt(anArt, theRow);
    return std::pair<int, int>(aRow.mWidth / std::max(aRow.mCols, 1), aRow.mHeight / std::max(aRow.mRows, 1));
  };
  for (const CompositionFileRecipe& aFile : aCompFiles)
    isWritten = isWritten && WriteText(theFolder + "/pax/" + aFile.mFile + ".pax",
                                       Pax::Write(StandinCompositionFile(aFile, aCelSize)));

  isWritten = isWritten && WriteDevFonts(theFolder);

  const std::string aSong = ItModule::Write(MakeSoundtrack());
  isWritten = isWritten && !aSong.empty() && WriteText(theFolder + "/music/vimu.mo3", aSong);
  if (!isWritten) std::cerr << theFolder << ": cannot write the data set\n";
  return isWritten;
}

}  // namespace Standin
