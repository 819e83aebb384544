#include "Corvane/Resources/CustomResManager.h"

#include "Corvane/Resources/ArtResolution.h"
#include "FaynAppFramework/Blitters/DDImage.h"
#include "FaynAppFramework/Shell/FaynAppBase.h"

namespace Fayn {

namespace {

// The path "images\!" (with its backslash) stands for an empty image.
const char kEmptyImagePath[] = "images\\!";

}  // namespace

CustomResManager::CustomResManager(FaynAppBase* theApp) : ResourceManager(theApp) {}

CustomResManager::~CustomResManager() = default;

std::string CustomResManager::ImageLoadPath(const ImageRes& theRes) const {
  // The path as the manifest wrote it, before any default path: a folder of either art set is moved to the
  // art set in use.
  auto anAttr = theRes.mXMLAttributes.find(L"path");
  const std::string aPath = anAttr == theRes.mXMLAttributes.end() ? std::string() : ToString(anAttr->second);
  const int anArtRes = GameUsesHighResArt() ? 1200 : 600;
  for (const char* aPrefix : {"images/600/", "images/1200/"}) {
    const size_t aLength = std::char_traits<char>::length(aPrefix);
    if (aPath.size() >= aLength && StrPrefixNoCase(aPath.c_str(), aPrefix, static_cast<int>(aLength)))
      return StrFormat("images/%d/%s", anArtRes, aPath.c_str() + aLength);
  }
  return theRes.mPath;
}

bool CustomResManager::DoLoadImage(ImageRes* theRes) {
  // The record keeps the moved path.
  theRes->mPath = ImageLoadPath(*theRes);
  if (theRes->mPath == kEmptyImagePath) {
    // The record owns the empty image, so unloading the record frees it.
    theRes->mImage = new DDImage(mApp == nullptr ? nullptr : mApp->mDDInterface);
    theRes->mImage.mOwnsUnshared = true;
    return true;
  }
  return ResourceManager::DoLoadImage(theRes);
}

SharedImageRef CustomResManager::GetImageThrow(const std::string& theId, bool allowMissing) {
  SharedImageRef anImage = ResourceManager::GetImageThrow(theId, allowMissing);
  Image* aPlain = anImage;
  if (aPlain != nullptr && aPlain->mPath.empty()) aPlain->mPath = theId;
  return anImage;
}

void CustomResManager::DeleteAllSounds() {}

}  // namespace Fayn
