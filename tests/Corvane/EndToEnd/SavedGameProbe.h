// A headless board of the playfield fixture that loads a saved adventure game on the stand-in levels, so
// the end-to-end test can read what a run left in its save: the level it resumes, score, lives and the
// level's deaths; and that writes, with the game's own classes, a per-user folder whose player stands at
// the start of a level of the adventure, past the zones before it. It is a fixture used as a plain object:
// Load and WriteAdventureAt set it up, do their work and tear it down.
#pragma once

#include "Corvane/App/PlayerFiles.h"
#include "Corvane/Resources/ArtResolution.h"
#include "Corvane/Resources/ResourceTableSupport.h"
#include "FaynAppFramework/Particles/PIEffect.h"
#include "OmbLib/DataWriter.h"
#include "Support/FileContents.h"
#include "Support/PlayfieldFixture.h"
#include "Support/ScopedEnv.h"

#include "Registry/PropertyList.h"
#include "Registry/Registry.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace Support {

struct LoadedGame {
  bool mLoaded = false;
  std::string mLevel;
  int mScore = 0;
  int mLives = 0;
  int mLevelDeaths = 0;
  // Saved again at once, the loaded game gives the file's bytes; else mResaveDifference says where not.
  bool mResavesTheSameBytes = false;
  std::string mResaveDifference;
};

// Where two saves differ: their lengths when those differ, and the first differing bytes by offset.
inline std::string DescribeDifference(const std::vector<uint8_t>& theFile,
                                      const std::vector<uint8_t>& theAgain) {
  constexpr int kMaxShown = 24;
  std::string aText;
  if (theFile.size() != theAgain.size())
    aText += "length " + std::to_string(theFile.size()) + " saved again as " +
             std::to_string(theAgain.size()) + "; ";
  int aShown = 0;
  const size_t aCommon = std::min(theFile.size(), theAgain.size());
  for (size_t i = 0; i < aCommon && aShown < kMaxShown; ++i) {
    if (theFile[i] == theAgain[i]) continue;
    char anEntry[48];
    std::snprintf(anEntry, sizeof(anEntry), "@%zu %02x>%02x ", i, unsigned(theFile[i]),
                  unsigned(theAgain[i]));
    aText += anEntry;
    ++aShown;
  }
  return aText;
}

class SavedGameProbe : public PlayfieldTest {
 public:
  // theData: a built stand-in data set (its levels, curves and score digits are used); theSave: the saved
  // game; isHighResArt: the art set the game that wrote it ran with (its preference "HiRes").
  LoadedGame Load(const std::string& theData, const std::string& theSave, bool isHighResArt) {
    LoadedGame aLoaded;
    SetUp();
    UseFixtureResources();
    Fayn::SetGameUsesHighResArt(isHighResArt);
    if (!InstallScoreDigits(theData, isHighResArt)) {
      TearDown();
      return aLoaded;
    }
    CopySaveData(theData);
    // The shared particle effects, which the probe's resources never load, stand as empty effects: a saved
    // running state names its effect's file, which restoring loads from the data set copied above.
    std::vector<std::pair<Fayn::PIEffect**, Fayn::PIEffect*>> aStandIns;
    for (int anId = 0; anId < Fayn::gResourceIdCount; ++anId) {
      constexpr uint8_t kParticleEffect = 3;
      if (Fayn::gResourceTypes[anId] != kParticleEffect) continue;
      auto** aGlobal = static_cast<Fayn::PIEffect**>(Fayn::gResources[anId]);
      if (*aGlobal != nullptr) continue;
      *aGlobal = new Fayn::PIEffect();
      aStandIns.emplace_back(aGlobal, *aGlobal);
    }
    mGame->mProfileMgr = new Fayn::ProfileMgr();
    mGame->mProfile = mGame->mProfileMgr->AddProfile(L"Tester");
    if (mGame->mLevelMgr->LoadLevels("levels/levels.xml")) {
      NewInitedBoard();
      mBoard->mAdventureMode = true;
      aLoaded.mLoaded = mBoard->LoadGame(theSave) && mBoard->mLevel != nullptr;
      if (aLoaded.mLoaded) {
        aLoaded.mLevel = mBoard->mLevel->mId;
        aLoaded.mScore = mBoard->mScore;
        aLoaded.mLives = mBoard->mNumLives;
        aLoaded.mLevelDeaths = mBoard->mLevelDeaths;
        Fayn::DataWriter aWriter;
        const std::vector<uint8_t> aFile = TestSupport::ReadFileBytes(theSave);
        if (mBoard->SaveGame(theSave, &aWriter)) {
          const auto* aBytes = static_cast<const uint8_t*>(aWriter.GetDataPtr());
          const std::vector<uint8_t> anAgain(aBytes, aBytes + aWriter.GetDataLen());
          aLoaded.mResavesTheSameBytes = anAgain == aFile;
          if (!aLoaded.mResavesTheSameBytes) aLoaded.mResaveDifference = DescribeDifference(aFile, anAgain);
        }
      }
    }
    // Tearing down clears the resource globals without deleting what they hold: the stand-ins are
    // deleted by what was kept of them.
    TearDown();
    for (const auto& [aGlobal, anEffect] : aStandIns) {
      if (*aGlobal == anEffect) *aGlobal = nullptr;
      delete anEffect;
    }
    return aLoaded;
  }

  // Writes into the per-user folder theHome (as XDG_DATA_HOME names it) a player theName, past the first
  // adventure's story and every tip, whose adventure stands at the start of theLevel of the data set
  // theData: the player list and details as the game saves a profile, the saved game as the level start
  // leaves it (with theLives lives when positive), and the preferences naming the player as the last one.
  // False, said on standard error, when a part could not be made or written.
  // With hasBeatenZoneBoss the record also counts a win over the level's zone boss, as a player back at
  // a boss they beat before has it.
  bool WriteAdventureAt(const std::string& theData, const std::string& theHome, const std::string& theLevel,
                        const Fayn::FaynString& theName, int theLives = 0, bool hasBeatenZoneBoss = false) {
    SetUp();
    TestSupport::ScopedEnv aHome("XDG_DATA_HOME", theHome.c_str());
    const bool isWritten = WriteAdventure(theData, theLevel, theName, theLives, hasBeatenZoneBoss) &&
                           WritePreferences(theHome, theName);
    TearDown();
    return isWritten;
  }

 private:
  // The levels, and the particle effects whose running state a saved game holds under their file's name:
  // without the file a state cannot be restored, and the effect would start over and save shorter.
  void CopySaveData(const std::string& theData) {
    for (const char* aFolder : {"levels", "particles", "images/1200/particles", "images/600/particles"}) {
      const std::filesystem::path aFrom = std::filesystem::path(theData) / aFolder;
      if (!std::filesystem::is_directory(aFrom)) continue;
      std::filesystem::create_directories((mDataFolder.Path() / aFolder).parent_path());
      std::filesystem::copy(
          aFrom, mDataFolder.Path() / aFolder,
          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    }
  }

  bool WriteAdventure(const std::string& theData, const std::string& theLevel,
                      const Fayn::FaynString& theName, int theLives, bool hasBeatenZoneBoss) {
    UseFixtureResources();
    // The later zones' bosses start with groups the fixture's resources leave out.
    AddFixtureResourceGroups({"Boss4", "Boss5", "Underwater"});
    AddFixtureResourceGroups({"Boss6_Lame"});
    if (!InstallScoreDigits(theData, false)) return false;
    CopySaveData(theData);
    if (!mGame->mLevelMgr->LoadLevels("levels/levels.xml")) return Failed("the levels cannot be read");
    const int anIndex = mGame->mLevelMgr->GetLevelIndex(theLevel);
    if (anIndex < 0) return Failed("no level " + theLevel);
    mGame->mProfileMgr = new Fayn::ProfileMgr();
    Fayn::UserProfile* aProfile = mGame->mProfileMgr->AddProfile(theName);
    if (aProfile == nullptr) return Failed("the player cannot be made");
    mGame->mProfile = aProfile;
    aProfile->mFirstAdventure = false;
    aProfile->mSeenHints = 1 | 2 | 4 | 8 | 16;
    // The zones before the level's are beaten, as a player who came this far has them (the map unveils
    // them and offers to continue, not a new game). Set before the level starts: a boss reads its wins
    // there, and the save keeps the entrance it chose.
    const Fayn::Level* aDefinition = mGame->mLevelMgr->GetLevelById(theLevel);
    if (aDefinition == nullptr) return Failed("no level " + theLevel);
    Fayn::AdvModeVars& aVars = aProfile->mAdvVars;
    constexpr int kZones = Fayn::AdvModeVars::kNumZones;
    const int aZone = std::clamp(int(aDefinition->mZone), 1, kZones);
    for (int i = 0; i < aZone - 1; ++i) {
      aVars.mZoneFlags[i] = false;
      aVars.mBossWins[i] = std::max(aVars.mBossWins[i], int32_t(1));
    }
    if (hasBeatenZoneBoss) aVars.mBossWins[aZone - 1] = std::max(aVars.mBossWins[aZone - 1], int32_t(1));
    aVars.mZonesBeaten = std::max(aVars.mZonesBeaten, int32_t(aZone - 1));
    aVars.mHighestLevel = std::max(aVars.mHighestLevel, int32_t((aZone - 1) * 10));
    // The level start sets the adventure record to the level; the save is what a level advance writes.
    NewInitedBoard();
    mBoard->mAdventureMode = true;
    if (!mBoard->StartLevel(anIndex + 1, false, false, false)) return Failed("the level does not start");
    if (theLives > 0) mBoard->mNumLives = theLives;
    Fayn::MakeUsersFolder();
    if (!mBoard->SaveGame(aProfile->GetSaveGameName(false), nullptr)) return Failed("the game is not saved");
    if (!mGame->GameApp::SaveProfile()) return Failed("the player is not saved");
    return true;
  }

  // The score roller places its digits by the width of its digit strip, and the save keeps those places:
  // the board gets the strip of the data set at the art set the game ran with, as the game loads it.
  bool InstallScoreDigits(const std::string& theData, bool isHighResArt) {
    constexpr int kStripCels = 11;  // blank, 1-9, 0 in a column
    const std::string aPath =
        theData + (isHighResArt ? "/images/1200" : "/images/600") + "/commongame/gui_numbers.png";
    // The strip's size from its PNG header: the width and height, big-endian, 16 bytes in.
    const std::vector<uint8_t> aFile = TestSupport::ReadFileBytes(aPath);
    constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (aFile.size() < 24 || !std::equal(std::begin(kSignature), std::end(kSignature), aFile.begin())) {
      std::fprintf(stderr, "no score digits at %s\n", aPath.c_str());
      return false;
    }
    const auto BigEndian = [&aFile](size_t theAt) {
      return int32_t(uint32_t(aFile[theAt]) << 24 | uint32_t(aFile[theAt + 1]) << 16 |
                     uint32_t(aFile[theAt + 2]) << 8 | uint32_t(aFile[theAt + 3]));
    };
    Fayn::Image* anImage = InstallImage(Fayn::IMAGE_GUI_NUMBERS_ID, kStripCels, 1);
    anImage->mWidth = BigEndian(16);
    anImage->mHeight = BigEndian(20);
    return true;
  }

  // The preferences a start after a named player's game leaves: that player last, no first start.
  static bool WritePreferences(const std::string& theHome, const Fayn::FaynString& theName) {
    Halvorn::CRegistry aStore(theHome + Halvorn::kDefaultRegistryFileName);
    Halvorn::CRegistryNode* aNode = aStore.GetTopNode()->GetSubKeyNamed("HKEY_CURRENT_USER");
    for (const char* aPart : {"SOFTWARE", "Tavrin", "Pellacord"}) {
      if (aNode == nullptr) break;
      Halvorn::CRegistryNode* aChild = aNode->GetSubKeyNamed(aPart);
      aNode = aChild != nullptr ? aChild : aNode->CreateSubKeyNamed(aPart);
    }
    if (aNode == nullptr) return Failed("the preferences have no user key");
    aNode->SetValue("LastUser", Halvorn::PropertyListValue::String(Fayn::FaynStringToString(theName)));
    aNode->SetValue("FirstTime", Halvorn::PropertyListValue::Integer(0));
    return aStore.WriteRegistryData() || Failed("the preferences are not written");
  }

  static bool Failed(const std::string& theWhat) {
    std::fprintf(stderr, "preparing the per-user folder: %s\n", theWhat.c_str());
    return false;
  }

  void TestBody() override {}
};

}  // namespace Support
