/*
 * Turns a resource name into a decoded picture. DecodeImageFiles builds candidate file names, and
 * each goes through LoadImageUsingCoreGraphics, which sniffs the signature and picks the reader.
 * For transparency it calls itself on the alpha names and merges the result into the colour
 * picture. The decoding does not take the recursive lock defined here; callers that need it take
 * it around the call.
 */
#include "ImageLib/ImageDecode.h"

#include "ImageLib/ImageReaders.h"

#include "PakLib/PakInterface.h"

#include <cstring>
#include <memory>
#include <mutex>
#include <strings.h>

namespace ImageLib {

namespace {

// Recursive: a caller holding it to read the loader's file names may load another picture meanwhile.
std::recursive_mutex& GetImageMutex() {
  static std::recursive_mutex sMutex;
  return sMutex;
}

// The order is the priority: for a name without an extension, a ".jpg" that decodes hides a ".png"
// beside it.
const char* const kProbes[] = {".jpg", ".gif", ".jp2", ".png"};

enum class Format { kNone, kPNG, kJPEG, kGIF, kJPEG2000 };

// Goes by the first 12 bytes and ignores the extension, so a PNG stored under a ".jpg" name still
// reaches the PNG reader. Each test first checks that enough bytes were read, so a short file
// matches no longer signature.
Format SniffFormat(const std::string& theFileName) {
  PFILE* aFile = p_fopen(theFileName.c_str(), "rb");
  if (aFile == nullptr) return Format::kNone;
  uint8_t aHead[12] = {};
  const int aRead = p_fread(aHead, 1, int(sizeof(aHead)), aFile);
  p_fclose(aFile);
  static const uint8_t kPng[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  static const uint8_t kJp2[12] = {0, 0, 0, 0x0C, 'j', 'P', ' ', ' ', 0x0D, 0x0A, 0x87, 0x0A};
  static const uint8_t kCodestream[4] = {0xFF, 0x4F, 0xFF, 0x51};
  if (aRead >= 8 && std::memcmp(aHead, kPng, 8) == 0) return Format::kPNG;
  if (aRead >= 3 && aHead[0] == 0xFF && aHead[1] == 0xD8 && aHead[2] == 0xFF) return Format::kJPEG;
  if (aRead >= 6 && (std::memcmp(aHead, "GIF87a", 6) == 0 || std::memcmp(aHead, "GIF89a", 6) == 0))
    return Format::kGIF;
  if ((aRead >= 12 && std::memcmp(aHead, kJp2, 12) == 0) ||
      (aRead >= 4 && std::memcmp(aHead, kCodestream, 4) == 0))
    return Format::kJPEG2000;
  return Format::kNone;
}

}  // namespace

void LockGetImage() { GetImageMutex().lock(); }
void UnlockGetImage() { GetImageMutex().unlock(); }

Image* LoadImageUsingCoreGraphics(const std::string& theFileName) {
  switch (SniffFormat(theFileName)) {
    case Format::kPNG:
      return GetPNGImage(theFileName);
    case Format::kJPEG:
      return GetJPEGImage(theFileName);
    case Format::kGIF:
      return GetGIFImage(theFileName);
    case Format::kJPEG2000:
      return GetJPEG2000Image(theFileName);
    case Format::kNone:
      break;
  }
  return nullptr;
}

Image* DecodeImageFiles(const std::string& thePath, bool lookForAlpha, uint32_t theComposeColor,
                        std::string& outColorName, std::string& outAlphaName) {
  const size_t aDot = thePath.rfind('.');
  const size_t aSlash = thePath.find_last_of("/\\");
  // A dot counts only after the last slash: "dir.v2/foo" has no extension and gets all the probes.
  const bool hasExtension = aDot != std::string::npos && (aSlash == std::string::npos || aDot > aSlash);
  const std::string anExt = hasExtension ? thePath.substr(aDot) : std::string();
  const std::string aBase = hasExtension ? thePath.substr(0, aDot) : thePath;
  // The probes of one picture are looked up at one moment: each folder is asked about once, not once for
  // every extension and alpha-file name.
  const PakLookupBatch aBatch;

  outColorName.clear();
  std::unique_ptr<Image> aColor;
  for (const char* aProbe : kProbes) {
    if (aColor != nullptr) break;
    // An extension outside the list matches no probe, which leaves the colour picture null and
    // outColorName empty.
    if (!anExt.empty() && strcasecmp(anExt.c_str(), aProbe) != 0) continue;
    outColorName = aBase + aProbe;
    // A candidate that is missing or fails to decode leaves aColor null, so the loop goes on; if
    // none decodes, outColorName holds the last name tried.
    aColor.reset(LoadImageUsingCoreGraphics(outColorName));
  }

  std::unique_ptr<Image> anAlpha;
  if (lookForAlpha) {
    std::string anUnused;
    const size_t aNameStart = aSlash == std::string::npos ? 0 : aSlash + 1;
    // For "images/foo" this tries "images/_foo", then "images/foo_". Passing false for
    // lookForAlpha stops the recursion after one level.
    anAlpha.reset(DecodeImageFiles(thePath.substr(0, aNameStart) + "_" + thePath.substr(aNameStart), false,
                                   theComposeColor, outAlphaName, anUnused));
    if (anAlpha == nullptr)
      anAlpha.reset(DecodeImageFiles(thePath + "_", false, theComposeColor, outAlphaName, anUnused));
  }

  if (anAlpha != nullptr) {
    const size_t aCount = size_t(anAlpha->mWidth) * size_t(anAlpha->mHeight);
    if (aColor == nullptr) {
      const uint32_t aCompose = theComposeColor & 0xFFFFFF;
      // The alpha picture is taken as grey, so its lowest byte serves as the opacity: 0xFF808080
      // with compose colour 0xFFFFFF becomes 0x80FFFFFF.
      for (size_t i = 0; i < aCount; ++i) anAlpha->mBits[i] = (anAlpha->mBits[i] & 0xFF) << 24 | aCompose;
      return anAlpha.release();
    }
    // An alpha picture of another size is ignored and the colour picture keeps its own alpha.
    if (aColor->mWidth == anAlpha->mWidth && aColor->mHeight == anAlpha->mHeight) {
      for (size_t i = 0; i < aCount; ++i)
        aColor->mBits[i] = (anAlpha->mBits[i] & 0xFF) << 24 | (aColor->mBits[i] & 0xFFFFFF);
    }
  }
  return aColor.release();
}

}  // namespace ImageLib
