// How an effect reaches its images and the developer tools' effect-file cache. The image hooks are virtual so
// that a derived effect can take its textures from elsewhere.
#include "FaynAppFramework/Blitters/DDImage.h"
#include "FaynAppFramework/Diagnostics/FaynCache.h"
#include "FaynAppFramework/Foundation/FilePaths.h"
#include "FaynAppFramework/Foundation/PerfTimer.h"
#include "FaynAppFramework/Images/ImageFlags.h"
#include "FaynAppFramework/Particles/PIEffect.h"
#include "FaynAppFramework/Shell/FaynAppBase.h"
#include "ImageLib/ImageWriters.h"

namespace Fayn {

namespace {

constexpr const char* kCacheType = "PIEffect0";

// The folder part of a path, with its last separator; empty for a bare name.
std::string FolderOf(const std::string& thePath) {
  const size_t aSlash = thePath.find_last_of("/\\");
  return aSlash == std::string::npos ? std::string() : thePath.substr(0, aSlash + 1);
}

// A texture name as part of a file name: separators and ".." would put the file somewhere else.
std::string SafeFilePart(std::string theName) {
  for (char& c : theName)
    if (c == '/' || c == '\\' || c == ':') c = '_';
  for (size_t aPos = theName.find(".."); aPos != std::string::npos; aPos = theName.find("..", aPos))
    theName.replace(aPos, 2, "_");
  return theName;
}

}  // namespace

bool PIEffect::CheckCache() { return gFaynCache.CheckData(GetAppFullPath(mFileName), kCacheType); }

bool PIEffect::SetCacheUpToDate() { return gFaynCache.SetUpToDate(GetAppFullPath(mFileName), kCacheType); }

// The entry only records that the file was loaded; its one dependency is the file itself.
void PIEffect::WriteToCache() {
  if (!gFaynCache.Connected()) return;
  const std::string aKey = GetAppFullPath(mFileName);
  void* aBlock = gFaynCache.AllocSetData(aKey, kCacheType, 4);
  if (aBlock == nullptr) return;
  gFaynCache.SetData(aBlock);
  // The thread has one request block: it must be let go of before the dependency asks for it again.
  gFaynCache.FreeSetData(aBlock);
  gFaynCache.SetFileDeps(aKey, kCacheType, aKey);
}

SharedImageRef PIEffect::GetImage(const std::string&, const std::string& theFileName) {
  FaynAutoPerf aPerf("PIEffect::GetImage");
  if (gFaynAppBase == nullptr) return SharedImageRef();
  return gFaynAppBase->GetSharedImage(FolderOf(mFileName) + theFileName, "", nullptr, true);
}

void PIEffect::SetImageOpts(DDImage* theImage) {
  // Textures are drawn scaled and blended: their alpha is taken as present rather than measured.
  theImage->SetImageMode(true, true);
  theImage->AddImageFlags(IMAGE_FLAG_FEW_PIECES | IMAGE_FLAG_NO_TRI_REP);
}

std::string PIEffect::WriteImage(const std::string& theName, int theIndex, DDImage* theImage, bool*) {
  const std::string aFolder = FolderOf(mDestFileName);
  std::string aBase = mDestFileName.substr(aFolder.size());
  aBase = aBase.substr(0, aBase.find('.'));
  aBase += "_" + std::to_string(theIndex) + "_" + SafeFilePart(theName);
  const std::string aPath = aFolder + aBase + ".png";
  // The writer reads the pixels in place: they are lent, not copied.
  ImageLib::Image aPicture;
  aPicture.mWidth = theImage->mWidth;
  aPicture.mHeight = theImage->mHeight;
  aPicture.mBits = theImage->GetBits();
  const bool isWritten = aPicture.mBits != nullptr && ImageLib::WritePNGImage(aPath, &aPicture);
  aPicture.mBits = nullptr;
  if (!isWritten) Fail("Unable to write file: " + aPath);
  return aBase;
}

}  // namespace Fayn
