// The whole stand-in set as the build made it: every row of the resource table has its file, every picture
// the size and cel grid of its art row at both art sets, a placeholder carries its name, and running the
// tool again into a fresh folder writes the same bytes.
#include "StandinPlaceholder.h"
#include "StandinSet.h"

#include "ImageLib/Image.h"
#include "ImageLib/ImageLoader.h"
#include "Module/HostGlue.h"
#include "Support/ChildProcess.h"
#include "Support/FileContents.h"
#include "Support/ScopedEnv.h"
#include "Support/ScopedTempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path kSet = PELLACORD_STANDIN_DATA;
const fs::path kSource = fs::path(PELLACORD_SOURCE_DIR) / "data";

bool HasPrefix(const std::string& theText, const char* thePrefix) { return theText.rfind(thePrefix, 0) == 0; }

// The attributes of each resource line of the manifest, by id.
using Manifest = std::map<std::string, std::map<std::string, std::string>>;

Manifest ReadManifest() {
  Manifest aManifest;
  std::istringstream aText(TestSupport::ReadFile(kSet / "properties/resources.xml"));
  for (std::string aLine; std::getline(aText, aLine);) {
    std::map<std::string, std::string> anAttributes;
    for (size_t anEquals = aLine.find("=\""); anEquals != std::string::npos;
         anEquals = aLine.find("=\"", anEquals + 1)) {
      const size_t aKey = aLine.rfind(' ', anEquals) + 1;
      const size_t anEnd = aLine.find('"', anEquals + 2);
      if (anEnd == std::string::npos) break;
      anAttributes[aLine.substr(aKey, anEquals - aKey)] = aLine.substr(anEquals + 2, anEnd - anEquals - 2);
    }
    if (anAttributes.count("id") != 0 && anAttributes.count("path") != 0)
      aManifest[anAttributes["id"]] = anAttributes;
  }
  return aManifest;
}

struct Tables {
  std::vector<Standin::IdRow> mIds;
  std::vector<Standin::ArtRow> mArt;
  Manifest mManifest;
};

const Tables& TheTables() {
  static const Tables sTables = [] {
    Tables aTables;
    std::string anError;
    EXPECT_TRUE(
        Standin::ReadIdTable(TestSupport::ReadFile(kSource / "resource-ids.csv"), aTables.mIds, &anError))
        << anError;
    EXPECT_TRUE(
        Standin::ReadArtTable(TestSupport::ReadFile(kSource / "standin-art.txt"), aTables.mArt, anError))
        << anError;
    aTables.mManifest = ReadManifest();
    EXPECT_FALSE(aTables.mManifest.empty()) << "no manifest in " << kSet;
    return aTables;
  }();
  return sTables;
}

// The picture of theId read as the game reads it, from the set as the resource folder; null when it does not
// load.
std::unique_ptr<ImageLib::Image> ReadAsTheGame(const std::string& theId) {
  TestSupport::ScopedEnv aData("PELLACORD_DATA", kSet.string());
  Halvorn::ResetResourceFolderCache();
  std::unique_ptr<ImageLib::Image> aPicture(
      ImageLib::GetImage(TheTables().mManifest.at(theId).at("path"), true));
  aData.Restore();
  Halvorn::ResetResourceFolderCache();
  return aPicture;
}

// The file a manifest path names: as given, or with the extension a loader adds.
fs::path Resolve(const std::string& thePath) {
  for (const char* anExtension : {"", ".png", ".jpg", ".wav", ".ogg"}) {
    const fs::path aFile = kSet / (thePath + anExtension);
    if (fs::is_regular_file(aFile)) return aFile;
  }
  return fs::path();
}

uint32_t Big32(const std::vector<uint8_t>& theBytes, size_t theAt) {
  return uint32_t(theBytes[theAt]) << 24 | uint32_t(theBytes[theAt + 1]) << 16 |
         uint32_t(theBytes[theAt + 2]) << 8 | theBytes[theAt + 3];
}

// The size a PNG's or a JPEG's header gives; false when the file is neither.
bool HeaderSize(const fs::path& thePath, int* theWidth, int* theHeight) {
  const std::vector<uint8_t> aBytes = TestSupport::ReadFileBytes(thePath);
  if (aBytes.size() >= 24 && aBytes[0] == 0x89 && aBytes[1] == 'P') {
    *theWidth = int(Big32(aBytes, 16));
    *theHeight = int(Big32(aBytes, 20));
    return true;
  }
  // JPEG: segments up to the frame header.
  for (size_t i = 2; aBytes.size() > 2 && aBytes[0] == 0xFF && aBytes[1] == 0xD8 && i + 9 < aBytes.size();) {
    if (aBytes[i] != 0xFF) return false;
    const uint8_t aMarker = aBytes[i + 1];
    if (aMarker >= 0xC0 && aMarker <= 0xC3) {
      *theHeight = aBytes[i + 5] << 8 | aBytes[i + 6];
      *theWidth = aBytes[i + 7] << 8 | aBytes[i + 8];
      return true;
    }
    i += 2 + size_t(aBytes[i + 2] << 8 | aBytes[i + 3]);
  }
  return false;
}

std::string SetPath(const std::string& theManifestPath, int theSet) {
  std::string aPath = theManifestPath;
  if (HasPrefix(aPath, "images/1200/")) aPath.replace(7, 4, std::to_string(theSet));
  return aPath;
}

TEST(StandinMadeSetTest, EveryRowOfTheResourceTableHasItsFile) {
  const Tables& t = TheTables();
  int aMissing = 0;
  std::string aFaults;
  for (const Standin::IdRow& aRow : t.mIds) {
    if (HasPrefix(aRow.mName, "EFFECT_")) continue;  // render effects are code, not files
    const auto anEntry = t.mManifest.find(aRow.mName);
    std::vector<std::string> aPaths;
    if (anEntry != t.mManifest.end()) {
      const std::string& aPath = anEntry->second.at("path");
      aPaths = HasPrefix(aRow.mName, "IMAGE_") ? std::vector{SetPath(aPath, 1200), SetPath(aPath, 600)}
                                               : std::vector{aPath};
    }
    for (const std::string& aPath : aPaths)
      if (Resolve(aPath).empty() && ++aMissing <= 20) aFaults += aRow.mName + ": no " + aPath + "\n";
    if (aPaths.empty() && ++aMissing <= 20) aFaults += aRow.mName + ": not in the manifest\n";
  }
  EXPECT_EQ(aMissing, 0) << aFaults;
}

TEST(StandinMadeSetTest, PicturesHaveTheirArtRowsSizeAndCelsAtBothSets) {
  const Tables& t = TheTables();
  int aWrong = 0;
  int aChecked = 0;
  std::string aFaults;
  auto Fault = [&](const std::string& theFault) {
    if (++aWrong <= 20) aFaults += theFault + "\n";
  };
  for (const Standin::IdRow& aRow : t.mIds) {
    const auto anEntry = t.mManifest.find(aRow.mName);
    if (!HasPrefix(aRow.mName, "IMAGE_") || anEntry == t.mManifest.end()) continue;
    const Standin::ArtRow anArt = Standin::FindArt(t.mArt, aRow.mName);
    const auto& anAttributes = anEntry->second;
    // A particle effect's textures are written by the effect, at its own size for both sets.
    if (HasPrefix(anAttributes.at("path"), "particles/")) continue;
    const auto Count = [&](const char* theKey) {
      return anAttributes.count(theKey) != 0 ? std::stoi(anAttributes.at(theKey)) : 1;
    };
    if (Count("rows") != anArt.mRows || Count("cols") != anArt.mCols)
      Fault(aRow.mName + ": the manifest's grid differs from the art row's");
    for (const int aSet : {1200, 600}) {
      const int aScale = aSet == 1200 ? 1 : 2;
      const int aWidth = std::max(anArt.mCols, anArt.mWidth / aScale);
      const int aHeight = std::max(anArt.mRows, anArt.mHeight / aScale);
      int aFileWidth = 0;
      int aFileHeight = 0;
      const fs::path aFile = Resolve(SetPath(anAttributes.at("path"), aSet));
      if (aFile.empty() || !HeaderSize(aFile, &aFileWidth, &aFileHeight))
        Fault(aRow.mName + ": no picture at " + std::to_string(aSet));
      else if (aFileWidth != aWidth || aFileHeight != aHeight)
        Fault(aFile.string() + " is " + std::to_string(aFileWidth) + " x " + std::to_string(aFileHeight) +
              ", not " + std::to_string(aWidth) + " x " + std::to_string(aHeight));
      ++aChecked;
    }
  }
  EXPECT_GT(aChecked, 2500);
  EXPECT_EQ(aWrong, 0) << aFaults;
}

// A picture without an art row, whose short name is short enough to fit its default cel, carries it.
TEST(StandinMadeSetTest, APlaceholderInTheSetCarriesItsName) {
  const Tables& t = TheTables();
  std::map<std::string, std::vector<std::string>> aGroups;
  for (const Standin::IdRow& aRow : t.mIds)
    if (HasPrefix(aRow.mName, "IMAGE_"))
      aGroups[aRow.mGroup.empty() ? "CommonGame" : aRow.mGroup].push_back(aRow.mName);
  for (const auto& [aGroup, anIds] : aGroups)
    for (const std::string& anId : anIds) {
      const std::string aName = Standin::ShortName(anId, Standin::GroupPrefix(anIds));
      if (!Standin::FindArt(t.mArt, anId).mPattern.empty() || aName.size() > 6) continue;
      SCOPED_TRACE(anId + " as " + aName);
      const std::unique_ptr<ImageLib::Image> aPicture = ReadAsTheGame(anId);
      ASSERT_NE(aPicture, nullptr);
      int aText = 0;
      // Inside the frame (the outermost two pixels).
      for (int y = 2; y < aPicture->mHeight - 2; ++y)
        for (int x = 2; x < aPicture->mWidth - 2; ++x)
          aText += aPicture->mBits[y * aPicture->mWidth + x] == Standin::Placeholder::kTextColour ? 1 : 0;
      EXPECT_GT(aText, 30);
      return;
    }
  FAIL() << "no placeholder with a short name";
}

// The list the tool leaves beside the set names the pictures it drew as labelled placeholders: each is
// framed in black with the translucent fill inside, as the placeholder is, and no picture that a recipe or
// a particle effect draws is listed.
TEST(StandinMadeSetTest, TheListBesideTheSetNamesItsPlaceholders) {
  const Tables& t = TheTables();
  std::istringstream aList(TestSupport::ReadFile(Standin::PlaceholderListPath(kSet.string())));
  std::vector<std::string> aListed;
  for (std::string anId; std::getline(aList, anId);) aListed.push_back(anId);
  ASSERT_FALSE(aListed.empty());
  for (const std::string& anId : aListed) {
    SCOPED_TRACE(anId);
    EXPECT_FALSE(HasPrefix(anId, "IMAGE_PARTICLES_"));
    EXPECT_NE(anId, "IMAGE_FROG_NORMAL_BODY");
    ASSERT_EQ(t.mManifest.count(anId), 1u);
    const std::unique_ptr<ImageLib::Image> aPicture = ReadAsTheGame(anId);
    ASSERT_NE(aPicture, nullptr);
    const int aFrame = std::max(1, std::min(aPicture->mWidth, aPicture->mHeight) / 48);
    EXPECT_EQ(uint32_t(aPicture->mBits[0]), 0xFF000000u);
    EXPECT_EQ(uint32_t(aPicture->mBits[2 * aFrame * aPicture->mWidth + 2 * aFrame]) >> 24, 0xC0u);
  }
}

// Each file of a folder by its path inside it, with a hash of its bytes.
std::map<std::string, uint64_t> HashFolder(const fs::path& theFolder) {
  std::map<std::string, uint64_t> aHashes;
  for (const fs::directory_entry& anEntry : fs::recursive_directory_iterator(theFolder)) {
    if (!anEntry.is_regular_file()) continue;
    uint64_t aHash = 14695981039346656037u;
    for (const uint8_t aByte : TestSupport::ReadFileBytes(anEntry.path()))
      aHash = (aHash ^ aByte) * 1099511628211u;
    aHashes[fs::relative(anEntry.path(), theFolder).string()] = aHash;
  }
  return aHashes;
}

// The build's run against one more, made as the build makes it: the same files with the same bytes. The
// build's set also holds data/'s hand-written files, copied in unchanged.
TEST(StandinMadeSetTest, ASecondRunWritesTheSameBytes) {
  TestSupport::ScopedTempFolder aFolder("standin-rerun");
  Support::ChildOptions anOptions;
  anOptions.mArgs = {PELLACORD_STANDIN_TOOL,
                     "--ids=" + (kSource / "resource-ids.csv").string(),
                     "--art=" + (kSource / "standin-art.txt").string(),
                     "--curves=" + (kSource / "standin-curves.txt").string(),
                     "--levels=" + (kSource / "levels/levels.xml").string(),
                     aFolder.Join("Data")};
  anOptions.mTimeout = std::chrono::minutes(20);
  const Support::ChildResult aRun = Support::RunChild(anOptions);
  ASSERT_TRUE(aRun.ExitedWith(0)) << aRun.Describe();

  const std::map<std::string, uint64_t> aBuilt = HashFolder(kSet);
  const std::map<std::string, uint64_t> aRerun = HashFolder(aFolder.Path() / "Data");
  EXPECT_GT(aRerun.size(), 4000u);
  int aDifferent = 0;
  std::string aFaults;
  for (const auto& [aPath, aHash] : aRerun) {
    const auto aBuiltFile = aBuilt.find(aPath);
    if ((aBuiltFile == aBuilt.end() || aBuiltFile->second != aHash) && ++aDifferent <= 20)
      aFaults += aPath + (aBuiltFile == aBuilt.end() ? " is not in the build's set\n" : " differs\n");
  }
  for (const auto& [aPath, aHash] : aBuilt)
    if (aRerun.count(aPath) == 0 && !fs::is_regular_file(kSource / aPath) && ++aDifferent <= 20)
      aFaults += aPath + " was not written again\n";
  EXPECT_EQ(aDifferent, 0) << aFaults;
}

}  // namespace
