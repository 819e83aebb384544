/*
 * Saves pixels as PNG files and numbers screenshots by what is already in the folder, so no
 * counter is kept between runs. WriteScreenshot makes the folder, takes the next number from its
 * listing, has gScreenCapture fill a new image and hands that to SaveImage. Failures are printed
 * and come back as false or an empty path.
 */
#include "FaynAppFramework/Diagnostics/Screenshot.h"

#include "FaynAppFramework/Blitters/DDImage.h"
#include "FaynAppFramework/Diagnostics/LentPicture.h"
#include "FaynAppFramework/Foundation/FilePaths.h"
#include "FaynAppFramework/Shell/DDInterface.h"
#include "FaynAppFramework/Shell/FaynAppBase.h"

#include "ImageLib/ImageWriters.h"
#include "Veltrix/Capture.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <system_error>

namespace Fayn {

// Called without a null check, so a replacement must be a real function.
bool (*gScreenCapture)(UINT theWidth, UINT theHeight, uint32_t* outPixels) = &Veltrix::CaptureLastPresent;

namespace {

bool MakeFolder(const std::string& theFolder) {
  std::error_code anError;
  std::filesystem::create_directory(theFolder, anError);
  if (std::filesystem::is_directory(theFolder, anError)) return true;
  std::fprintf(stderr, "cannot make the folder %s\n", theFolder.c_str());
  return false;
}

std::string WithSlash(const std::string& theFolder) {
  // An empty folder stays empty, which keeps the path relative instead of pointing it at the root.
  return theFolder.empty() || theFolder.back() == '/' ? theFolder : theFolder + "/";
}

}  // namespace

// Gaps are not filled: with the prefix "shot", the files shot2.png, shot10.png and shotx.png give
// 11. A folder that cannot be listed gives 1.
int NextScreenshotNumber(const std::string& theFolder, const std::string& thePrefix) {
  long long aLargest = 0;
  std::error_code anError;
  for (std::filesystem::directory_iterator anEntry(theFolder.empty() ? "." : theFolder, anError), anEnd;
       !anError && anEntry != anEnd; anEntry.increment(anError)) {
    const std::string aName = anEntry->path().filename().string();
    if (aName.size() < 4 || aName.compare(aName.size() - 4, 4, ".png") != 0) continue;
    if (aName.compare(0, thePrefix.size(), thePrefix) != 0) continue;
    const char* aNumber = aName.c_str() + thePrefix.size();
    // Like scanning "%d": white space, a sign, then at least one digit.
    char* anEndOfNumber = nullptr;
    // strtoll sets errno on overflow but does not clear it on success, so an old value would
    // reject a good number.
    errno = 0;
    const long long aValue = std::strtoll(aNumber, &anEndOfNumber, 10);
    if (anEndOfNumber == aNumber || errno != 0) continue;
    if (aValue > aLargest) aLargest = aValue;
  }
  // Stops at INT_MAX, where adding one would overflow.
  return aLargest >= INT_MAX ? INT_MAX : static_cast<int>(aLargest) + 1;
}

bool SaveImage(const std::string& thePath, MemoryImage* theImage) {
  uint32_t* aBits = theImage != nullptr ? theImage->GetBits() : nullptr;
  if (aBits == nullptr) {
    std::fprintf(stderr, "%s: the image has no pixels\n", thePath.c_str());
    return false;
  }
  const std::string aFolder = GetFileDir(thePath);
  if (!aFolder.empty()) {
    std::error_code anError;
    // The error is ignored because a missing folder makes the PNG write fail, and that is reported
    // below.
    std::filesystem::create_directory(aFolder, anError);
  }
  LentPicture aPicture(aBits, theImage->GetWidth(), theImage->GetHeight());
  if (ImageLib::WritePNGImage(thePath, &aPicture, 0)) return true;
  std::fprintf(stderr, "cannot write %s\n", thePath.c_str());
  return false;
}

std::string WriteScreenshot(FaynAppBase* theApp, const std::string& theFolder, const std::string& thePrefix) {
  if (theApp == nullptr || theApp->mDDInterface == nullptr ||
      theApp->mDDInterface->mScreenSurface == nullptr) {
    std::fprintf(stderr, "no screen to capture\n");
    return std::string();
  }
  if (!MakeFolder(theFolder)) return std::string();
  const std::string aPath =
      WithSlash(theFolder) + thePrefix + std::to_string(NextScreenshotNumber(theFolder, thePrefix)) + ".png";

  const int aWidth = theApp->mWidth;
  const int aHeight = theApp->mHeight;
  auto anImage = std::make_unique<DDImage>(theApp->mDDInterface);
  anImage->Create(aWidth, aHeight);
  uint32_t* aBits = anImage->GetBits();
  if (aBits == nullptr || !gScreenCapture(UINT(aWidth), UINT(aHeight), aBits)) {
    std::fprintf(stderr, "%s: the screen could not be read\n", aPath.c_str());
    return std::string();
  }
  // The capture wrote straight into the pixel buffer, so the image has to be told before it is
  // used.
  anImage->BitsChanged();
  const bool isWritten = SaveImage(aPath, anImage.get());
  // The time the capture took is not made up by extra updates.
  theApp->ClearUpdateBacklog(false);
  return isWritten ? aPath : std::string();
}

std::string TakeScreenshot(FaynAppBase* theApp, const std::string& thePrefix) {
  const std::string aPath = WriteScreenshot(theApp, GetMacPreferenceFolder() + "_screenshots", thePrefix);
  if (!aPath.empty()) std::printf("wrote %s\n", aPath.c_str());
  return aPath;
}

}  // namespace Fayn
