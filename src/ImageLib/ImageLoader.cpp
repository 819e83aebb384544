/*
 * Serves image requests under the GetImage lock, taking a picture the read-ahead has ready or
 * decoding it on the spot, and publishes the file names tried. The cursor loader stands apart: it
 * decodes one exact file, takes no lock here and leaves those names alone.
 */
#include "ImageLib/ImageLoader.h"

#include "ImageLib/ReadAhead.h"

#include <memory>

namespace ImageLib {

std::atomic<bool> gAutoLoadAlpha{true};
std::atomic<uint32_t> gAlphaComposeColor{0xFFFFFF};
std::string gColorFileName;
std::string gAlphaFileName;

Image* LoadCursorImageUsingCoreGraphics(const std::string& theFileName) {
  std::unique_ptr<Image> aSource(LoadImageUsingCoreGraphics(theFileName));
  if (aSource == nullptr || aSource->mWidth > kMaxCursorSide || aSource->mHeight > kMaxCursorSide)
    return nullptr;
  const size_t aWidth = size_t(aSource->mWidth);
  const size_t aHeight = size_t(aSource->mHeight);
  std::unique_ptr<Image> aDoubled(new Image);
  aDoubled->mBits = AllocatePixels(aWidth * aHeight * 4);
  if (aDoubled->mBits == nullptr) return nullptr;
  aDoubled->mWidth = int32_t(aWidth * 2);
  aDoubled->mHeight = int32_t(aHeight * 2);
  for (size_t y = 0; y < aHeight * 2; ++y) {
    const uint32_t* aSrc = aSource->mBits + (y / 2) * aWidth;
    uint32_t* aDest = aDoubled->mBits + y * aWidth * 2;
    // Halving the index repeats pixels: destination columns 4 and 5 both read source column 2, and
    // rows work the same way.
    for (size_t x = 0; x < aWidth * 2; ++x) aDest[x] = aSrc[x / 2];
  }
  return aDoubled.release();
}

Image* GetImage(const std::string& thePath, bool lookForAlpha) {
  return GetImage_Phys(thePath, lookForAlpha);
}

Image* GetImage_Phys(const std::string& thePath, bool lookForAlpha) {
  const GetImageLock aLock;
  // The flag and the masked colour are settled before the lookup because both are part of the
  // read-ahead key as well as arguments of the direct decode.
  if (!gAutoLoadAlpha) lookForAlpha = false;
  const uint32_t aCompose = gAlphaComposeColor & 0xFFFFFF;
  std::unique_ptr<Image> anImage;
  std::string aColorName, anAlphaName;
  if (!ReadAhead::TakeInstalled({thePath, lookForAlpha, aCompose}, anImage, aColorName, anAlphaName))
    anImage.reset(DecodeImageFiles(thePath, lookForAlpha, aCompose, aColorName, anAlphaName));
  gColorFileName = aColorName;
  // Without an alpha lookup the global keeps the name from an earlier load.
  if (lookForAlpha) gAlphaFileName = anAlphaName;
  return anImage.release();
}

}  // namespace ImageLib
