/*
 * Saves a memory image in the file form its alpha calls for. WriteImage scans the pixels first,
 * then writes either one PNG or a JPEG, the latter followed by a grey alpha PNG when the picture
 * is translucent, and clears away files left by the other form. The two alpha writers both end in
 * WriteGreyAlpha and differ only in the rectangle they pass it. Target paths go through Prepare,
 * which makes the folders before a writer needs them.
 */
#include "StandinImages.h"

#include "StandinPictures.h"

#include "ImageLib/ImageWriters.h"

#include <filesystem>
#include <system_error>
#include <vector>

namespace Standin {

namespace {

// Lends the memory image's pixels to the writer's record, and takes them back before the record dies.
class LentPicture {
 public:
  explicit LentPicture(Fayn::MemoryImage& thePicture) {
    mImage.mWidth = thePicture.mWidth;
    mImage.mHeight = thePicture.mHeight;
    // The pixels stay the picture's own, so the picture must outlive this object.
    mImage.mBits = thePicture.GetBits();
  }
  ~LentPicture() { mImage.mBits = nullptr; }
  // A copy would be a second record pointing at the same borrowed pixels.
  LentPicture(const LentPicture&) = delete;
  LentPicture& operator=(const LentPicture&) = delete;
  const ImageLib::Image* Get() const { return &mImage; }

 private:
  ImageLib::Image mImage;
};

std::string Prepare(const std::string& theFolder, const std::string& theName) {
  const std::filesystem::path aPath = std::filesystem::path(theFolder) / theName;
  std::error_code anError;
  // The error is dropped here: a folder that could not be made shows up as the writer's failure on
  // the returned path.
  std::filesystem::create_directories(aPath.parent_path(), anError);
  return aPath.string();
}

bool HasTransparency(Fayn::MemoryImage& thePicture) {
  const uint32_t* aBits = thePicture.GetBits();
  // One pixel with alpha below 255 is enough, so even 254 counts as translucent; a picture without
  // pixels counts as opaque.
  for (size_t i = 0; i < thePicture.PixelCount(); ++i)
    if ((aBits[i] >> 24) != 0xFF) return true;
  return false;
}

// theStride counts pixels, not bytes, from one source row to the next; it may exceed theWidth,
// which lets a caller take just the top left part of a wider picture.
bool WriteGreyAlpha(const std::string& thePath, const uint32_t* theBits, int theStride, int theWidth,
                    int theHeight) {
  ImageLib::Image aGrey;
  aGrey.mWidth = theWidth;
  aGrey.mHeight = theHeight;
  aGrey.mBits = new uint32_t[size_t(theWidth) * size_t(theHeight)];
  for (int y = 0; y < theHeight; ++y)
    for (int x = 0; x < theWidth; ++x) {
      const uint32_t a = theBits[size_t(y) * size_t(theStride) + size_t(x)] >> 24;
      // Alpha 0x80 becomes 0xFF808080: grey in all three colour bytes and fully opaque itself.
      aGrey.mBits[size_t(y) * size_t(theWidth) + size_t(x)] = 0xFF000000u | a << 16 | a << 8 | a;
    }
  return ImageLib::WritePNGImage(thePath, &aGrey, 0, ImageLib::PNGPacking::kQuickToRead);
}

// "dir/name" becomes "dir/_name" or "dir/name_".
std::string AlphaNameOf(const std::string& theName, bool afterName) {
  if (afterName) return theName + "_";
  // For "images/backdrop" the slash is at 6 and the name starts at 7, giving "images/_backdrop"; a
  // name without a slash starts at 0.
  const size_t aSlash = theName.find_last_of('/');
  const size_t aStart = aSlash == std::string::npos ? 0 : aSlash + 1;
  return theName.substr(0, aStart) + "_" + theName.substr(aStart);
}

}  // namespace

bool WriteImage(const std::string& theFolder, const std::string& theName, Fayn::MemoryImage& thePicture,
                const ImageOptions& theOptions) {
  const bool isTranslucent = HasTransparency(thePicture);
  LentPicture aLent(thePicture);
  // A picture written again in the other form (its art turned translucent or opaque) leaves no copy of the
  // old one, which the loader, trying the JPEG first, would find instead.
  const std::string anAlpha = AlphaNameOf(theName, theOptions.mAlphaAfterName) + ".png";
  // Filled by the removals but not examined, since a file that was not there to remove is the
  // usual case.
  std::error_code anError;
  if (isTranslucent && !theOptions.mKeepAsJpeg) {
    std::filesystem::remove(std::filesystem::path(theFolder) / (theName + ".jpg"), anError);
    std::filesystem::remove(std::filesystem::path(theFolder) / anAlpha, anError);
    return ImageLib::WritePNGImage(Prepare(theFolder, theName + ".png"), aLent.Get(), 0,
                                   ImageLib::PNGPacking::kQuickToRead);
  }
  std::filesystem::remove(std::filesystem::path(theFolder) / (theName + ".png"), anError);
  // A translucent picture keeps its alpha file for now, as the write below replaces it.
  if (!isTranslucent) std::filesystem::remove(std::filesystem::path(theFolder) / anAlpha, anError);
  if (!ImageLib::WriteJPEGImage(Prepare(theFolder, theName + ".jpg"), aLent.Get(), theOptions.mJpegQuality))
    return false;
  return !isTranslucent ||
         WriteAlphaImage(theFolder, AlphaNameOf(theName, theOptions.mAlphaAfterName), thePicture);
}

bool WriteAlphaImage(const std::string& theFolder, const std::string& theName,
                     Fayn::MemoryImage& thePicture) {
  return WriteGreyAlpha(Prepare(theFolder, theName + ".png"), thePicture.GetBits(), thePicture.mWidth,
                        thePicture.mWidth, thePicture.mHeight);
}

bool WriteAlphaGridImage(const std::string& theFolder, const std::string& theName,
                         Fayn::MemoryImage& thePicture, int theRows, int theColumns) {
  // Checked before the divisions below, which zero would break.
  if (theRows < 1 || theColumns < 1) return false;
  // The stride stays the whole sheet's width while the size is one cel's: a 64 x 64 sheet of 2 x 2
  // cels is read as 32 x 32 with a stride of 64.
  return WriteGreyAlpha(Prepare(theFolder, theName + ".png"), thePicture.GetBits(), thePicture.mWidth,
                        thePicture.mWidth / theColumns, thePicture.mHeight / theRows);
}

bool WriteSampleSet(const std::string& theFolder, bool alphaAfterName) {
  ImageOptions aJpegWithAlpha;
  aJpegWithAlpha.mKeepAsJpeg = true;
  aJpegWithAlpha.mAlphaAfterName = alphaAfterName;
  std::unique_ptr<Fayn::MemoryImage> aSprite = DrawCelSheet(32, 32, 2, 2);
  std::unique_ptr<Fayn::MemoryImage> aBackdrop = DrawGradient(48, 32, true);
  std::unique_ptr<Fayn::MemoryImage> aTitle = DrawGradient(40, 24, false);
  // The first failure stops the rest from being written.
  return WriteImage(theFolder, "images/sprite", *aSprite) &&
         WriteImage(theFolder, "images/backdrop", *aBackdrop, aJpegWithAlpha) &&
         WriteImage(theFolder, "images/title", *aTitle);
}

}  // namespace Standin
