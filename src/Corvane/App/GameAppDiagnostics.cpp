// The game application's developer tools: the crash hook's text, the converters of level art and of the
// resource manifest, and the level thumbnails. The tools write into the per-user folder and print what
// they wrote; every file that cannot be written is printed and counted.
#include "Corvane/App/GameApp.h"
#include "Corvane/App/GameAppTools.h"
#include "Corvane/LevelRuntime/Level.h"
#include "Corvane/Levels/LevelMgr.h"
#include "Corvane/Resources/ArtResolution.h"
#include "Corvane/Resources/ResourceTableSupport.h"

#include "BorlLib/CommonGraphics.h"
#include "FaynAppFramework/Blitters/DDImage.h"
#include "FaynAppFramework/Diagnostics/Screenshot.h"
#include "FaynAppFramework/Drawing/Graphics.h"
#include "FaynAppFramework/Foundation/Common.h"
#include "FaynAppFramework/Foundation/FilePaths.h"
#include "FaynAppFramework/Resources/ResourceManager.h"
#include "FaynAppFramework/Resources/ResourceRecords.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <system_error>
#include <vector>

namespace Fayn {

// Runs one named developer tool and turns its outcome into an exit status. RunDevTool selects the
// tool; ConvertLevels and GenerateLevelThumbnail take level art either from the resource manager
// or from image files, as the level's mPsd says, while ConvertResources writes the manifest as
// text. Failed writes do not stop a tool: they raise a shared counter, which RunDevTool compares
// before and after. Images from the manager are given back by id after use, and those loaded from
// files are owned here.
std::string gDevTool;
// Only ever grows, so a single run is judged by the difference and not by the value.
int gDevToolFailures = 0;

namespace {
constexpr int kThumbQuality = 70;
constexpr int kTunnelLayers = 5;

// A missing attribute gives an empty string, and the callers leave out empty values, so absent and
// empty attributes look the same in the manifest.
std::string Narrow(const XMLParamMap& theAttributes, const wchar_t* theName) {
  const auto anItem = theAttributes.find(theName);
  return anItem == theAttributes.end() ? std::string() : FaynStringToString(anItem->second);
}

bool MakeFolders(const std::string& theFolder) {
  std::error_code anError;
  std::filesystem::create_directories(theFolder, anError);
  // create_directories returns false for a folder that already exists, so the check is whether the
  // folder is there afterwards. The error_code overloads keep both calls from throwing on a file
  // system error.
  return std::filesystem::is_directory(theFolder, anError);
}
}  // namespace

// Makes a manifest name from a path: upper case, first segment dropped, steps up resolved,
// separators, spaces and hyphens turned into underscores. "images/1200/../my-pic 1" becomes
// "1200/../MY-PIC 1", then "MY-PIC 1" and finally "MY_PIC_1". The steps up must be resolved before
// the slashes are replaced, since the search needs them.
std::string ResourcePropsName(const std::string& thePath) {
  std::string aName = Upper(thePath);
  size_t aCut = aName.find('\\');
  if (aCut == std::string::npos) aCut = aName.find('/');
  if (aCut != std::string::npos) aName.erase(0, aCut + 1);
  // "A/B/../C" becomes "A/C": the step up removes the segment before it.
  for (size_t anUp = aName.find("/../"); anUp != std::string::npos; anUp = aName.find("/../")) {
    // At position 0 there is no segment before the step, and anUp - 1 would wrap round to a search
    // of the whole string. In "A/B/../C" anUp is 3 and aSegment 1, so five characters, "/B/..",
    // are erased.
    const size_t aSegment = anUp == 0 ? std::string::npos : aName.rfind('/', anUp - 1);
    if (aSegment == std::string::npos)
      aName.erase(0, anUp + 4);
    else
      aName.erase(aSegment, anUp + 3 - aSegment);
  }
  for (char& c : aName)
    if (c == '\\' || c == '/' || c == ' ' || c == '-') c = '_';
  return aName;
}

// Writes one block per group: the defaults that name the group, then one line per resource, which
// need not repeat it. Without a manager just the shader line is returned.
std::string ResourcePropsText(ResourceManager* theManager) {
  std::string aText = "ShaderDefaults * PSEntry=main VSEntry=main;\n\n";
  if (theManager == nullptr) return aText;
  std::vector<const ResourceManager::ResGroupMap::value_type*> aGroups;
  for (const auto& aGroup : theManager->mResGroupMap) aGroups.push_back(&aGroup);
  // Sorting by group name makes the text independent of the map's own order. The pointers refer to
  // entries of the map, so it must not change while the text is built. Resources within a group
  // keep their listed order.
  std::stable_sort(aGroups.begin(), aGroups.end(),
                   [](const auto* a, const auto* b) { return a->first < b->first; });
  for (const auto* aGroup : aGroups) {
    const std::string& aName = aGroup->first;
    aText += "\nImageDefaults * Group=" + aName + ";\nFontDefaults * Group=" + aName +
             ";\nSoundDefaults * Group=" + aName + ";\n";
    for (const ResourceManager::BaseRes* aRes : aGroup->second) {
      std::string aLine;
      const char* aKind = aRes->mType == ResourceManager::ResType_Image   ? "Image "
                          : aRes->mType == ResourceManager::ResType_Sound ? "Sound "
                          : aRes->mType == ResourceManager::ResType_Font  ? "Font "
                                                                          : nullptr;
      if (aKind != nullptr) aLine = aKind + ResourcePropsName(aRes->mPath);
      aLine += " id=" + aRes->mId;
      // A fixed attribute order keeps the output the same between runs. An image "images/foo" with
      // id IMAGE_FOO, 4 columns and 2 rows gives "Image FOO id=IMAGE_FOO cols=4 rows=2;".
      for (const wchar_t* anAttribute : {L"alias", L"cols", L"rows", L"volume"}) {
        const std::string aValue = Narrow(aRes->mXMLAttributes, anAttribute);
        if (!aValue.empty()) aLine += " " + FaynStringToString(anAttribute) + "=" + aValue;
      }
      const std::string aTags = Narrow(aRes->mXMLAttributes, L"tags");
      if (!aTags.empty()) aLine += " tags=\"" + aTags + "\"";
      aText += aLine + ";\n";
    }
  }
  return aText;
}

std::string GameApp::NotifyCrashHook() { return FaynApp::NotifyCrashHook(); }

void ConvertMiscImages() {}

void GameApp::ConvertResources() {
  const std::string aFolder = GetMacPreferenceFolder() + "resprops";
  const std::string aPath = aFolder + "/resprops2.txt";
  const std::string aText = ResourcePropsText(mResourceManager);
  // The folder comes first, as the file could not be created without it; either failure is counted
  // once.
  if (!MakeFolders(aFolder) || !WriteBytesToFile(aPath, aText.data(), uint32_t(aText.size()), true)) {
    std::fprintf(stderr, "cannot write %s\n", aPath.c_str());
    ++gDevToolFailures;
    return;
  }
  std::printf("wrote %s\n", aPath.c_str());
}

// Saves each level's background and tunnel pictures as PNG files, in folders that follow the art's
// own path without the name of the art set.
void GameApp::ConvertLevels() {
  if (mLevelMgr == nullptr) return;
  const std::string aFolder = GetMacPreferenceFolder();
  const auto aSave = [&](Image* theImage, const std::string& theTarget) {
    // Art a level names but the data set lacks is skipped, as the game itself does without it.
    MemoryImage* anImage = theImage != nullptr ? theImage->AsMemoryImage() : nullptr;
    if (anImage == nullptr) return;
    const std::string aPath = aFolder + theTarget;
    // The result can be ignored here, since a missing folder makes SaveImage fail and that is
    // counted.
    MakeFolders(GetFileDir(aPath));
    if (SaveImage(aPath, anImage))
      std::printf("wrote %s\n", aPath.c_str());
    else
      ++gDevToolFailures;
  };
  const auto aConvertFile = [&](const std::string& theSource, const std::string& theTarget) {
    std::unique_ptr<DDImage> anImage(GetImage(theSource, true, true));
    aSave(anImage.get(), theTarget);
  };
  // Levels whose art is generated come from the resources, under their resource names.
  const auto aConvertResource = [&](const std::string& theId, const std::string& theTarget) {
    // The image belongs to the resource manager, so it is saved before DeleteImage gives it up.
    // Releasing each one at once keeps the art of all levels from piling up in memory.
    aSave(LoadImageById(mResourceManager, GetIdByStringId(theId.c_str())), theTarget);
    mResourceManager->DeleteImage(theId);
  };
  for (Level* aLevel : mLevelMgr->mLevels) {
    // The background's path below its art set's folder ("images/1200/..." or "images/600/...") under
    // "images/", whichever set the game runs with.
    const std::string& aBackground = aLevel->mBackground;
    // rfind from position 0 tests for the prefix, and 7 is the length of "images/". For
    // "images/1200/levels/foo/foo" the set ends at 11, anArt is "images/levels/foo/foo" and the
    // picture goes to "level_images/levels/foo/foo.png".
    const size_t aSetEnd =
        aBackground.rfind("images/", 0) == 0 ? aBackground.find('/', 7) : std::string::npos;
    // A background outside such a folder leaves out the whole level, tunnels included.
    if (aSetEnd == std::string::npos) continue;
    const std::string anArt = "images/" + aBackground.substr(aSetEnd + 1);
    const std::string aTargetFolder = "level_" + GetFileDir(anArt, true);
    if (aLevel->mPsd) {
      aConvertResource("IMAGE_LEVELS_" + StringToUpper(aLevel->mId) + "_BKGRND", "level_" + anArt + ".png");
      for (const TunnelData& aTunnel : aLevel->mTunnels)
        if (!aTunnel.mResId.empty())
          aConvertResource(aTunnel.mResId, aTargetFolder + StringToLower(aTunnel.mResId) + ".png");
      continue;
    }
    aConvertFile(aLevel->mBackground, "level_" + anArt + ".png");
    // Tunnel pictures are read from the folder of the background, with names taken from the
    // level's data.
    const std::string aLevelFolder = GetFileDir(aLevel->mBackground, true);
    for (const TunnelData& aTunnel : aLevel->mTunnels)
      aConvertFile(aLevelFolder + aTunnel.mImage, aTargetFolder + aTunnel.mImage + ".png");
  }
}

// Draws the level at game size, shrinks it and saves it as a JPEG. The caller owns the returned
// image and must delete it, whether it was drawn now or loaded from an existing file; in the
// second case nothing is written. thePath has no extension.
MemoryImage* GenerateLevelThumbnail(GameApp* theApp, const std::string& thePath, Level* theLevel) {
  if (DDImage* anExisting = theApp->GetImage(thePath, true, true)) return anExisting;
  ResourceManager* aResources = theApp->mResourceManager;

  const std::string aBackgroundId = "IMAGE_LEVELS_" + StringToUpper(theLevel->mId) + "_BKGRND";
  Image* aBackground = nullptr;
  // Owns a background read from a file until the function returns; aBackground merely points at
  // it. A background from the resources is not owned here and is released by its id further down.
  std::unique_ptr<DDImage> aLoadedBackground;
  if (theLevel->mPsd) {
    aBackground = LoadImageById(aResources, GetIdByStringId(aBackgroundId.c_str()));
  } else {
    aLoadedBackground.reset(theApp->GetImage(theLevel->mBackground, true, true));
    aBackground = aLoadedBackground.get();
  }

  std::unique_ptr<MemoryImage> aFull;
  if (aBackground != nullptr) {
    aFull = std::make_unique<MemoryImage>(theApp);
    aFull->Create(theApp->mWidth, theApp->mHeight);
    Graphics g(aFull.get());
    g.DrawImage(aBackground, theLevel->mPsd ? theApp->ScaleNum(-80) : 0, 0);
    std::vector<const TunnelData*> aLayers[kTunnelLayers];
    // Sorts tunnels into buckets so that higher priorities are drawn over lower ones, with the
    // level's order kept inside a bucket. Priorities outside 0 to 4 go to the nearest end: -2 to
    // 0, 9 to 4.
    for (const TunnelData& aTunnel : theLevel->mTunnels)
      if (!aTunnel.mNoThumb) aLayers[std::clamp(aTunnel.mPriority, 0, kTunnelLayers - 1)].push_back(&aTunnel);
    for (const auto& aLayer : aLayers) {
      for (const TunnelData* aTunnel : aLayer) {
        if (theLevel->mPsd) {
          Image* anImage = LoadImageById(aResources, GetIdByStringId(aTunnel->mResId.c_str()));
          if (anImage == nullptr) continue;
          // A reference into the resource manager, so it is used for the drawing before
          // DeleteImage is called for the same id.
          const Point& anOffset = aResources->GetImageOffset(aTunnel->mResId);
          g.DrawImage(anImage, theApp->DownScaleNum(anOffset.mX) - 160, theApp->DownScaleNum(anOffset.mY));
          aResources->DeleteImage(aTunnel->mResId);
        } else {
          std::unique_ptr<DDImage> anImage(theApp->GetImage(
              theApp->GetResImagesDir() + "levels/" + theLevel->mId + "/" + aTunnel->mImage, true, true));
          if (anImage != nullptr)
            g.DrawImage(anImage.get(), theApp->ScaleNum(aTunnel->mX), theApp->ScaleNum(aTunnel->mY));
        }
      }
    }
  }

  auto* aThumb = new DDImage(theApp->mDDInterface);
  const bool isLarge = GameUsesHighResArt();
  aThumb->Create(isLarge ? 266 : 133, isLarge ? 200 : 100);
  Graphics g(aThumb);
  g.SetColor(Color(0, 128, 128));
  // Without a background this plain fill is the whole thumbnail, and it is still saved.
  g.WinFillRect(0, 0, aThumb->GetWidth(), aThumb->GetHeight());
  if (aFull != nullptr)
    g.DrawImage(aFull.get(), TRect<int>(0, 0, aThumb->GetWidth(), aThumb->GetHeight()),
                TRect<int>(0, 0, aFull->GetWidth(), aFull->GetHeight()));
  if (theLevel->mPsd && aBackground != nullptr) aResources->DeleteImage(aBackgroundId);

  const std::string aJpeg = thePath + ".jpg";
  MakeFolders(GetFileDir(aJpeg));
  BorlLib::SaveJPEGFromImage(aThumb, aJpeg, kThumbQuality);
  std::error_code anError;
  // Success is judged by the file being on disk, which also covers a folder that could not be
  // made.
  if (std::filesystem::is_regular_file(aJpeg, anError)) {
    std::printf("wrote %s\n", aJpeg.c_str());
  } else {
    std::fprintf(stderr, "cannot write %s\n", aJpeg.c_str());
    ++gDevToolFailures;
  }
  return aThumb;
}

// Returns 0 when the tool added no failures and 1 otherwise, also for an unknown name. With 2
// failures before and 2 after the result is 0; with 3 after it is 1.
int RunDevTool(GameApp* theApp, const std::string& theTool) {
  const int aFailuresBefore = gDevToolFailures;
  if (theTool == "convertlevels") {
    theApp->ConvertLevels();
  } else if (theTool == "convertresources") {
    theApp->ConvertResources();
  } else if (theTool == "thumbnails") {
    if (theApp->mLevelMgr == nullptr) return 1;
    const std::string aFolder =
        GetMacPreferenceFolder() + (GameUsesHighResArt() ? "levelthumbs1200/" : "levelthumbs600/");
    for (Level* aLevel : theApp->mLevelMgr->mLevels) {
      const std::string aPath = aFolder + aLevel->mId;
      std::error_code anError;
      // Levels that already have a thumbnail are skipped, so a repeated run fills in the missing
      // ones. To draw one anew, its JPEG has to be deleted first.
      if (std::filesystem::is_regular_file(aPath + ".jpg", anError)) continue;
      delete GenerateLevelThumbnail(theApp, aPath, aLevel);
    }
  } else {
    std::fprintf(stderr, "unknown developer tool: %s (convertlevels, convertresources or thumbnails)\n",
                 theTool.c_str());
    return 1;
  }
  return gDevToolFailures == aFailuresBefore ? 0 : 1;
}

}  // namespace Fayn
