/*
 * Turns the application's images into two reports: an HTML page with picture files, and a
 * plain-text memory summary. Both start from a snapshot of the image set and size each image
 * through the same measuring step. The dump orders the images by that size and numbers them in
 * that order, and the number ties a table row to its two picture files. Image pointers are
 * borrowed throughout, so the images must outlive the report being made.
 */
#include "FaynAppFramework/Diagnostics/ProgramInfoDump.h"

#include "FaynAppFramework/Blitters/DDImage.h"
#include "FaynAppFramework/Diagnostics/LentPicture.h"
#include "FaynAppFramework/Foundation/Common.h"
#include "FaynAppFramework/Foundation/CritSect.h"
#include "FaynAppFramework/Foundation/FilePaths.h"
#include "FaynAppFramework/Images/MemoryImage.h"
#include "FaynAppFramework/Renderer/PixelFormat.h"
#include "FaynAppFramework/Renderer/RenderDevice.h"
#include "FaynAppFramework/Shell/DDInterface.h"
#include "FaynAppFramework/Shell/FaynAppBase.h"
#include "FaynAppFramework/Sound/SoundManager.h"

#include "ImageLib/ImageWriters.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>
#include <thread>

namespace Fayn {

namespace {

// ImageRow writes the same 64 into its WIDTH and HEIGHT text, so the two have to change together
// for thumbnails to be shown unscaled.
constexpr int kThumbSide = 64;
constexpr int kFolderTries = 3;
constexpr int kFolderRetryMs = 100;
constexpr int kThumbQuality = 80;

std::string Grouped(int32_t theValue) { return FaynStringToString(CommaSeperate(theValue)); }

const char* TextureFormatName(int theFormat) {
  switch (theFormat) {
    case PixelFormat_A8R8G8B8:
      return "A8R8G8B8";
    case PixelFormat_A4R4G4B4:
      return "A4R4G4B4";
    case PixelFormat_R5G6B5:
      return "R5G6B5";
    case PixelFormat_Palette8:
      return "Palette8";
    default:
      return "";
  }
}

std::string Cell(const std::string& theText) { return "<TD>" + theText + "</TD>\n"; }

// The text ends in a newline, and %e pads a one-digit day with a space. localtime_r fills the
// local struct, so no static buffer is shared with other threads.
std::string LocalTimeLine() {
  const std::time_t aNow = std::time(nullptr);
  std::tm aLocal{};
  localtime_r(&aNow, &aLocal);
  char aText[64] = {};
  std::strftime(aText, sizeof(aText), "%a %b %e %H:%M:%S %Y\n", &aLocal);
  return aText;
}

// Deletes the folder and makes it again; a folder that will not come after a few tries is given up.
bool RemakeFolder(const std::string& theFolder) {
  std::error_code anError;
  // The error from deleting is not looked at; whether a directory stands there after
  // create_directory decides the result. The folder's contents are deleted, so it must hold
  // nothing worth keeping, and its parent must already exist because one level is made.
  std::filesystem::remove_all(theFolder, anError);
  for (int aTry = 0; aTry < kFolderTries; ++aTry) {
    if (aTry > 0) std::this_thread::sleep_for(std::chrono::milliseconds(kFolderRetryMs));
    std::filesystem::create_directory(theFolder, anError);
    if (std::filesystem::is_directory(theFolder, anError)) return true;
  }
  std::fprintf(stderr, "cannot make the folder %s\n", theFolder.c_str());
  return false;
}

// Builds one row of 14 cells. The totals row in WriteImageDump follows the same column order, so a
// column added here needs its partner there. Index 7 gives img0007.png and thumb0007.jpg, which
// must match the names WriteImageDump writes.
std::string ImageRow(MemoryImage* theImage, const ImageMemoryUse& theUse, int theIndex,
                     const char* theFormatName) {
  std::string aRow = "<TR>\n";
  const std::string aFull = StrFormat("img%04d.png", theIndex);
  const std::string aThumb = StrFormat("thumb%04d.jpg", theIndex);
  aRow += "<TD><A HREF=" + aFull + "><IMG SRC=" + aThumb + " WIDTH=64 HEIGHT=64></A></TD>\n";
  aRow += "<TD ALIGN=RIGHT>" +
          StrFormat("%d x %d<BR>%s bytes", theImage->GetWidth(), theImage->GetHeight(),
                    Grouped(theUse.Total()).c_str()) +
          "</TD>\n";
  const std::string aBlank = "&nbsp;";
  // mPurgeBits shows either way: "mBits (nobits set)" while pixels are held, "nobits" when there
  // are none.
  if (theImage->mBits != nullptr)
    aRow += Cell(std::string(theImage->mPurgeBits ? "mBits (nobits set)<BR>" : "mBits<BR>") +
                 Grouped(theUse.mBits));
  else
    aRow += Cell(theImage->mPurgeBits ? "nobits" : aBlank);
  aRow += Cell(theImage->mColorIndices != nullptr ? "Palletized<BR>" + Grouped(theUse.mPalette) : aBlank);
  aRow += Cell(theUse.mSurface != 0 ? "DDSurface<BR>" + Grouped(theUse.mSurface) : aBlank);
  aRow += Cell(theImage->GetRenderData() != nullptr
                   ? "Texture<BR>" + std::string(theFormatName) + "<BR>" + Grouped(theUse.mTexture)
                   : aBlank);
  aRow += Cell(theImage->mVolatile ? "Volatile" : aBlank);
  aRow += Cell(theImage->mForcedMode ? "Forced" : aBlank);
  aRow += Cell(theImage->mHasAlpha ? "HasAlpha" : aBlank);
  aRow += Cell(theImage->mHasTrans ? "HasTrans" : aBlank);
  aRow +=
      Cell(theImage->mNativeAlphaData != nullptr ? "NativeAlpha<BR>" + Grouped(theUse.mNativeAlpha) : aBlank);
  aRow += Cell(theImage->mRLAlphaData != nullptr ? "RLAlpha<BR>" + Grouped(theUse.mRLAlpha) : aBlank);
  aRow +=
      Cell(theImage->mRLAdditiveData != nullptr ? "RLAdditive<BR>" + Grouped(theUse.mRLAdditive) : aBlank);
  aRow += Cell(theImage->mPath.empty() ? aBlank : theImage->mPath);
  aRow += "</TR>\n";
  return aRow;
}

}  // namespace

// Counts what is present at the moment of the call, at fixed rates. A 64 x 32 image has 2048
// pixels: its 32-bit pixels count 8192 bytes, a surface another 8192, and palette data 2048 + 1024
// = 3072. The texture figure alone comes from the device and stays 0 without one.
ImageMemoryUse MeasureImageMemory(MemoryImage* theImage, RenderDevice3D* theDevice) {
  ImageMemoryUse aUse;
  const int32_t aPixels = theImage->GetWidth() * theImage->GetHeight();
  if (theImage->mBits != nullptr) aUse.mBits = 4 * aPixels;
  const DDImage* aDisplayImage = dynamic_cast<DDImage*>(theImage);
  if (aDisplayImage != nullptr && aDisplayImage->mSurface != nullptr) aUse.mSurface = 4 * aPixels;
  if (theImage->mColorIndices != nullptr) aUse.mPalette = aPixels + 1024;
  // For a palettized image this is a fixed 1024 bytes whatever its size, otherwise four bytes per
  // pixel.
  if (theImage->mNativeAlphaData != nullptr)
    aUse.mNativeAlpha = theImage->mColorIndices != nullptr ? 1024 : 4 * aPixels;
  if (theImage->mRLAlphaData != nullptr) aUse.mRLAlpha = aPixels;
  if (theImage->mRLAdditiveData != nullptr) aUse.mRLAdditive = aPixels;
  if (theDevice != nullptr) aUse.mTexture = theDevice->GetTextureMemorySize(theImage);
  return aUse;
}

std::vector<MemoryImage*> SnapshotImages(FaynAppBase* theApp) {
  if (theApp->mDDInterface == nullptr)
    return {theApp->mMemoryImageSet.begin(), theApp->mMemoryImageSet.end()};
  // The returned vector is filled before aLock is destroyed, so the whole copy happens under the
  // lock. Later use of the pointers is not covered by it.
  AutoCrit aLock(theApp->mDDInterface->mCritSect);
  return {theApp->mMemoryImageSet.begin(), theApp->mMemoryImageSet.end()};
}

std::vector<MemoryImage*> SortByMemory(const std::vector<MemoryImage*>& theImages,
                                       RenderDevice3D* theDevice) {
  // Each total is measured once and kept beside its image, so the comparison sees fixed numbers
  // and does not query the device. Totals 100, 300, 100 come out as 300, then the two 100s in
  // their old order.
  std::vector<std::pair<int32_t, MemoryImage*>> aTotals;
  aTotals.reserve(theImages.size());
  for (MemoryImage* anImage : theImages)
    aTotals.emplace_back(MeasureImageMemory(anImage, theDevice).Total(), anImage);
  std::stable_sort(aTotals.begin(), aTotals.end(),
                   [](const auto& a, const auto& b) { return a.first > b.first; });
  std::vector<MemoryImage*> aSorted;
  aSorted.reserve(aTotals.size());
  for (const auto& anEntry : aTotals) aSorted.push_back(anEntry.second);
  return aSorted;
}

std::vector<uint32_t> MakeThumbnail(const uint32_t* theBits, int theWidth, int theHeight) {
  std::vector<uint32_t> aThumb(size_t(kThumbSide) * kThumbSide, 0);
  // Missing pixels or an empty size still give a full-sized thumbnail, 4096 zero words.
  if (theBits == nullptr || theWidth <= 0 || theHeight <= 0) return aThumb;
  for (int y = 0; y < kThumbSide; ++y) {
    // The half picks the middle of the cell. With a height of 128, y = 0 gives 64 / 64 = row 1 and
    // y = 63 gives 8128 / 64 = row 127; as y + 0.5 stays below 64, the row stays below theHeight.
    // Smaller pictures repeat rows: with a height of 16, y = 0 to 3 all take row 0.
    const int aRow = static_cast<int>((y + 0.5) * theHeight) / kThumbSide;
    for (int x = 0; x < kThumbSide; ++x) {
      const int aColumn = static_cast<int>((x + 0.5) * theWidth) / kThumbSide;
      aThumb[size_t(y) * kThumbSide + size_t(x)] = theBits[size_t(aRow) * size_t(theWidth) + size_t(aColumn)];
    }
  }
  return aThumb;
}

bool WriteImageDump(const std::string& theFolder, const std::vector<MemoryImage*>& theImages,
                    RenderDevice3D* theDevice) {
  if (!RemakeFolder(theFolder)) return false;
  const std::string aFolder = theFolder + "/";
  bool isComplete = true;

  std::ostringstream aPage;
  aPage << "<HTML><BODY BGCOLOR=EEEEFF><CENTER><FONT SIZE=+2><B>" << LocalTimeLine() << "</B></FONT><BR>\n";
  const std::vector<MemoryImage*> aSorted = SortByMemory(theImages, theDevice);
  ImageMemoryUse aSums;
  int32_t aTotal = 0;
  // The grand total stands above the table, so it is summed before the first row is written.
  for (MemoryImage* anImage : aSorted) aTotal += MeasureImageMemory(anImage, theDevice).Total();
  aPage << "Total Image Allocation: " << Grouped(aTotal) << " bytes<BR>"
        << "<TABLE BORDER=1 CELLSPACING=0 CELLPADDING=4>";

  int anIndex = 0;
  for (MemoryImage* anImage : aSorted) {
    // Measured on the original, so the row shows what the image itself holds and not the pixels
    // made for the dump.
    const ImageMemoryUse aUse = MeasureImageMemory(anImage, theDevice);
    aSums.mBits += aUse.mBits;
    aSums.mSurface += aUse.mSurface;
    aSums.mPalette += aUse.mPalette;
    aSums.mNativeAlpha += aUse.mNativeAlpha;
    aSums.mRLAlpha += aUse.mRLAlpha;
    aSums.mRLAdditive += aUse.mRLAdditive;
    aSums.mTexture += aUse.mTexture;
    const int aFormat = anImage->GetRenderData() != nullptr && theDevice != nullptr
                            ? theDevice->GetTextureFormat(anImage)
                            : 0;
    aPage << ImageRow(anImage, aUse, anIndex, TextureFormatName(aFormat));

    // The copy converts palette data to 32-bit pixels and leaves the image as it was.
    MemoryImage aCopy(*anImage);
    // aCopy is destroyed at the end of each round, so aBits must not be kept beyond it.
    uint32_t* aBits = aCopy.GetBits();
    const std::string aThumbPath = aFolder + StrFormat("thumb%04d.jpg", anIndex);
    const std::string aFullPath = aFolder + StrFormat("img%04d.png", anIndex);
    // Such an image keeps its row and its number, so the names of later pictures stay in step with
    // their rows.
    if (aBits == nullptr || aCopy.GetWidth() <= 0 || aCopy.GetHeight() <= 0) {
      std::fprintf(stderr, "%s: image %d has no pixels\n", theFolder.c_str(), anIndex);
      isComplete = false;
    } else {
      std::vector<uint32_t> aThumb = MakeThumbnail(aBits, aCopy.GetWidth(), aCopy.GetHeight());
      // Borrows the vector's memory, so aThumb has to be declared first: the picture then drops
      // its pointer before the vector frees the pixels.
      LentPicture aThumbPicture(aThumb.data(), kThumbSide, kThumbSide);
      if (!ImageLib::WriteJPEGImage(aThumbPath, &aThumbPicture, kThumbQuality)) {
        std::fprintf(stderr, "cannot write %s\n", aThumbPath.c_str());
        isComplete = false;
      }
      LentPicture aFullPicture(aBits, aCopy.GetWidth(), aCopy.GetHeight());
      if (!ImageLib::WritePNGImage(aFullPath, &aFullPicture, 0)) {
        std::fprintf(stderr, "cannot write %s\n", aFullPath.c_str());
        isComplete = false;
      }
    }
    ++anIndex;
  }

  aPage << "<TD>Totals</TD>\n"
        << Cell(Grouped(aTotal)) << Cell(Grouped(aSums.mBits)) << Cell(Grouped(aSums.mPalette))
        << Cell(Grouped(aSums.mSurface)) << Cell(Grouped(aSums.mTexture));
  // Fills the Volatile, Forced, HasAlpha and HasTrans columns, which have no byte count.
  for (int i = 0; i < 4; ++i) aPage << Cell("&nbsp;");
  aPage << Cell(Grouped(aSums.mNativeAlpha)) << Cell(Grouped(aSums.mRLAlpha))
        << Cell(Grouped(aSums.mRLAdditive)) << Cell("&nbsp;") << "</TABLE></CENTER></BODY></HTML>\n";

  const std::string aPagePath = aFolder + "imagelist.html";
  const std::string aText = aPage.str();
  std::ofstream aFile(aPagePath, std::ios::binary | std::ios::trunc);
  aFile.write(aText.data(), std::streamsize(aText.size()));
  aFile.close();
  // Tested after close, which flushes, so a failed open, a failed write and a failed last flush
  // all show up in this one check.
  if (!aFile) {
    std::fprintf(stderr, "cannot write %s\n", aPagePath.c_str());
    isComplete = false;
  }
  return isComplete;
}

std::string MemoryUsageText(FaynAppBase* theApp) {
  DDInterface* aDisplay = theApp->mDDInterface;
  RenderDevice3D* aDevice = aDisplay != nullptr ? aDisplay->mD3DInterface : nullptr;
  // No video-memory query exists on this host.
  const uint32_t aVideoTotal = 0;
  const uint32_t aVideoFree = 0;

  const std::vector<MemoryImage*> anImages = SnapshotImages(theApp);
  int32_t anImageSum = 0;
  int32_t aTextureSum = 0;
  const int kFormats[4] = {PixelFormat_A8R8G8B8, PixelFormat_A4R4G4B4, PixelFormat_R5G6B5,
                           PixelFormat_Palette8};
  int aCounts[4] = {};
  int32_t aBytes[4] = {};
  for (MemoryImage* anImage : anImages) {
    const ImageMemoryUse aUse = MeasureImageMemory(anImage, aDevice);
    anImageSum += aUse.Total();
    if (aDevice == nullptr) continue;
    aTextureSum += aUse.mTexture;
    const int aFormat = aDevice->GetTextureFormat(anImage);
    for (int i = 0; i < 4; ++i) {
      // A texture in a format outside these four adds to aTextureSum but to no counter, so the
      // four lines can add up to less than Texture Memory.
      if (aFormat != kFormats[i]) continue;
      ++aCounts[i];
      aBytes[i] += aUse.mTexture;
    }
  }

  // True whenever a display object exists, even with 3D off; the version line reads 7 when mIs3D
  // is false.
  const bool is3DSet = aDisplay != nullptr;
  std::string aText =
      StrFormat("3D-Mode is %s (3D is %s on this system)\r\n\r\n", theApp->Is3DAccelerated() ? "On" : "Off",
                theApp->Is3DAccelerationRecommended() ? "Recommended"
                : theApp->Is3DAccelerationSupported() ? "Supported"
                                                      : "Unsupported");
  if (is3DSet)
    aText += StrFormat("Direct3D Version: %d\r\n", !aDisplay->mIs3D ? 7 : aDisplay->mIsD3D9 ? 9 : 8);
  aText += StrFormat("Num Images: %d\r\n", static_cast<int>(anImages.size()));
  aText += StrFormat("Num Sounds: %d\r\n",
                     theApp->mSoundManager != nullptr ? theApp->mSoundManager->GetNumSounds() : 0);
  aText += StrFormat("Video Memory: %s/%s KB\r\n", Grouped(int32_t((aVideoTotal - aVideoFree) >> 10)).c_str(),
                     Grouped(int32_t(aVideoTotal >> 10)).c_str());
  // The shift rounds down to whole KB after summing: two images of 600 bytes give 1200 >> 10 = 1,
  // where each alone would give 0.
  aText += StrFormat("Image Memory: %s KB\r\n", Grouped(anImageSum >> 10).c_str());
  if (is3DSet) {
    aText += StrFormat("Texture Memory: %s KB\r\n", Grouped(aTextureSum >> 10).c_str());
    for (int i = 0; i < 4; ++i)
      aText += StrFormat("%s: %d - %s KB\r\n", TextureFormatName(kFormats[i]), aCounts[i],
                         Grouped(aBytes[i] >> 10).c_str());
  }
  return aText;
}

// Each call remakes the folder, so an earlier dump is replaced. The "could not write all of"
// message covers both a folder that could not be made and a dump with some files missing.
bool DumpProgramInfo(FaynAppBase* theApp) {
  const std::string aFolder = GetMacPreferenceFolder() + "_dump";
  DDInterface* aDisplay = theApp->mDDInterface;
  const bool isWritten = WriteImageDump(aFolder, SnapshotImages(theApp),
                                        aDisplay != nullptr ? aDisplay->mD3DInterface : nullptr);
  std::printf("%s %s\n", isWritten ? "wrote" : "could not write all of", aFolder.c_str());
  return isWritten;
}

std::string ShowMemoryUsage(FaynAppBase* theApp) {
  const std::string aText = MemoryUsageText(theApp);
  std::printf("Video Stats\n%s", aText.c_str());
  theApp->MsgBox(aText, "Video Stats", 0);
  return aText;
}

}  // namespace Fayn
