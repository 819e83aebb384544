/*
 * Turns one XML file into a list of Soundscape objects. LoadXMLFile drops the old scenes, reads
 * the file-wide defaults, then for each section copies them, overlays the section's own attributes
 * and fills a scene with its sounds. Errors go through Fail, which empties mSoundscapes, so the
 * code after it must return at once without touching a scene pointer. Loading only fills in data;
 * each scene's Init still has to load the sound files.
 */
#include "Corvane/Sound/SoundscapeMgr.h"

#include "BorlLib/StringUtils.h"
#include "BorlLib/XMLConfig.h"
#include "FaynAppFramework/Foundation/Common.h"

#include <cstdio>
#include <cstdlib>

namespace Fayn {

namespace {

std::string Narrow(const FaynString& theText) { return FaynStringToString(theText); }

// Seconds of the file as updates, truncated.
int SecondsToUpdates(const std::string& theValue) {
  // "3.5" gives 350 and "0.129" gives 12; text that does not start with a number gives 0.
  return static_cast<int>(std::atof(theValue.c_str()) * 100);
}

// The text must not be empty, since back() on an empty string is undefined; GetDefaults turns an
// empty value away first. "amb" becomes "amb/", while a closing slash or backslash is kept.
std::string WithSlash(const std::string& theDir) {
  if (theDir.back() == '/' || theDir.back() == '\\') return theDir;
  return theDir + "/";
}

}  // namespace

SoundscapeMgr::SoundscapeMgr(BorlLib::SoundPlayer* theSoundPlayer, SoundManager* theSoundManager)
    : mSoundPlayer(theSoundPlayer),
      mSoundManager(theSoundManager),
      mPopup([](const std::string& theText) { std::fprintf(stderr, "%s\n", theText.c_str()); }) {}

SoundscapeMgr::~SoundscapeMgr() { DeleteScenes(); }

// The list owns the scenes, so pointers obtained from GetSoundscape dangle after this. Deleting a
// scene releases none of its sounds; that is the work of its Cleanup, which has to run earlier.
void SoundscapeMgr::DeleteScenes() {
  for (Soundscape* aScene : mSoundscapes) delete aScene;
  mSoundscapes.clear();
}

bool SoundscapeMgr::Fail(const std::string& theMessage, const std::string& theFileName) {
  // The scenes go before the popup runs, so a callback that looks into the manager finds no
  // half-built list.
  DeleteScenes();
  if (mPopup) mPopup("There was an error processing " + theFileName + ":\n" + theMessage);
  return false;
}

Soundscape* SoundscapeMgr::GetSoundscape(const std::string& theId) {
  for (Soundscape* aScene : mSoundscapes) {
    if (BorlLib::StrEquals(aScene->GetId(), theId, true)) return aScene;
  }
  return nullptr;
}

// Changes only the fields whose attribute is present, so whatever theDefaults holds on entry acts
// as the inherited value. Names it does not know, such as a section's id, are passed over.
bool SoundscapeMgr::GetDefaults(BorlLib::XMLParameter* theParameter, SoundscapeDefaults& theDefaults,
                                const std::string& theFileName) {
  BorlLib::XMLAttributeList aAttributes;
  theParameter->GetAllAttributes(aAttributes);
  for (const auto& [aWideName, aWideValue] : aAttributes) {
    const std::string aName = Narrow(aWideName);
    const std::string aValue = Narrow(aWideValue);
    if (BorlLib::StrEquals(aName, "panmin", true)) {
      theDefaults.mPanMin = std::atoi(aValue.c_str());
    } else if (BorlLib::StrEquals(aName, "panmax", true)) {
      theDefaults.mPanMax = std::atoi(aValue.c_str());
    } else if (BorlLib::StrEquals(aName, "dir", true)) {
      if (aValue.empty()) return Fail("Directory must be at least 1 character long", theFileName);
      theDefaults.mDir = WithSlash(aValue);
    } else if (BorlLib::StrEquals(aName, "mintime", true)) {
      theDefaults.mMinTime = SecondsToUpdates(aValue);
    } else if (BorlLib::StrEquals(aName, "maxtime", true)) {
      theDefaults.mMaxTime = SecondsToUpdates(aValue);
    } else if (BorlLib::StrEquals(aName, "volume", true)) {
      theDefaults.mVolume = static_cast<float>(std::atof(aValue.c_str()));
    }
  }
  return true;
}

bool SoundscapeMgr::LoadXMLFile(const std::string& theFileName) {
  DeleteScenes();
  BorlLib::XMLConfig aConfig;
  // The names declared here are the ones GetDefaults and the sound loop below compare against,
  // plus id; keep the lists in step.
  aConfig.DefineSection(L"Config");
  for (const wchar_t* aName : {L"panmin", L"panmax", L"dir", L"mintime", L"maxtime", L"volume"}) {
    aConfig.DefineParameterAttribute(L"Defaults", aName);
  }
  for (const wchar_t* aName : {L"id", L"panmin", L"panmax", L"dir", L"mintime", L"maxtime", L"volume"}) {
    aConfig.DefineSectionAttribute(L"Soundscape", aName);
  }
  for (const wchar_t* aName :
       {L"file", L"volume", L"randomweight", L"pitchmin", L"pitchmax", L"loop", L"pan"}) {
    aConfig.DefineParameterAttribute(L"Sound", aName);
  }
  if (aConfig.LoadFile(theFileName) != BorlLib::XMLConfig::LOAD_OK)
    return Fail(Narrow(aConfig.GetErrorText()), theFileName);
  BorlLib::XMLSection* aRoot = aConfig.mRoot;
  if (!aRoot) return Fail("You must have at least 1 <Soundscape> section defined", theFileName);

  if (BorlLib::XMLParameter* aDefaults = aRoot->GetParameter(L"Defaults")) {
    if (!GetDefaults(aDefaults, mDefaults, theFileName)) return false;
  }
  if (aRoot->GetNumSections() == 0)
    return Fail("You must have at least 1 <Soundscape> section defined", theFileName);

  for (BorlLib::XMLSection* aSection : aRoot->mSubSections) {
    const std::string aSectionName = Narrow(aSection->mDescription->mName);
    if (!BorlLib::StrEquals(aSectionName, "Soundscape", true))
      return Fail("Invalid section name: " + aSectionName, theFileName);
    // Working on a copy keeps one section's overrides from the next: with a file-wide panmin of
    // -500 and -100 in this section, the following section starts from -500 again.
    SoundscapeDefaults aDefaults = mDefaults;
    if (!GetDefaults(aSection->mDescription, aDefaults, theFileName)) return false;
    if (!aSection->mDescription->AttributeExists(L"id"))
      return Fail("You have to specify a soundscape \"id\" value", theFileName);
    const std::string aId = Narrow(aSection->mDescription->GetAttribute(L"id", L""));
    // The lookup ignores case, so "Cave" and "cave" clash. It has to come before the push_back
    // below, or the scene would find itself.
    if (GetSoundscape(aId)) return Fail("Duplicate soundscape found: " + aId, theFileName);
    Soundscape* aScene = new Soundscape(aId, mSoundPlayer, mSoundManager);
    aScene->SetDefaults(aDefaults);
    aScene->SetPopup(mPopup);
    // From here the manager owns the scene, so an error in one of its sounds deletes it along with
    // the others.
    mSoundscapes.push_back(aScene);

    for (BorlLib::XMLParameter* aParameter : aSection->mParameters) {
      SoundItem aItem;
      aItem.mVolume = aDefaults.mVolume;
      BorlLib::XMLAttributeList aAttributes;
      aParameter->GetAllAttributes(aAttributes);
      for (const auto& [aWideName, aWideValue] : aAttributes) {
        const std::string aName = Narrow(aWideName);
        const std::string aValue = Narrow(aWideValue);
        if (aValue.empty()) return Fail("Can't have an empty value for the key: " + aName, theFileName);
        // This covers every attribute of a sound, not just file. A file value is appended to the
        // directory, which already ends in a slash: "amb/" and "wind.ogg" give "amb/wind.ogg".
        if (aValue[0] == '/' || aValue[0] == '\\') {
          return Fail(
              "For key: " + aName + ", can't preceed the value with a slash (you specified " + aValue + ")",
              theFileName);
        }
        if (BorlLib::StrEquals(aName, "file", true)) {
          aItem.mFile = aDefaults.mDir + aValue;
        } else if (BorlLib::StrEquals(aName, "volume", true)) {
          aItem.mVolume = static_cast<float>(std::atof(aValue.c_str()));
        } else if (BorlLib::StrEquals(aName, "randomweight", true)) {
          aItem.mRandomWeight = std::atoi(aValue.c_str());
        } else if (BorlLib::StrEquals(aName, "pitchmin", true)) {
          aItem.mPitchMin = std::atoi(aValue.c_str());
        } else if (BorlLib::StrEquals(aName, "pitchmax", true)) {
          aItem.mPitchMax = std::atoi(aValue.c_str());
        } else if (BorlLib::StrEquals(aName, "pan", true)) {
          aItem.mPan = std::atoi(aValue.c_str());
        } else if (BorlLib::StrEquals(aName, "loop", true)) {
          // Any value other than "false", in whatever case, turns looping on.
          aItem.mLoop = !BorlLib::StrEquals(aValue, "false", true);
        }
      }
      aScene->AddSound(aItem);
    }
  }
  return true;
}

}  // namespace Fayn
