// Writes the seeds of the image harnesses: small pictures in each format made by the program's own writers
// or the test fixtures, plus copies cut short, and the crafted hostile files of the reader tests.
//
//   ImageFuzzSeeds png|jpeg|gif|tga|jp2 FOLDER
#include "FuzzFiles.h"
#include "ImageLib/ImageWriters.h"
#include "Support/CraftedImages.h"
#include "Support/GifFixture.h"
#include "Support/Jp2Fixture.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Returns a new image the caller must delete, its pixels packed with alpha in the top byte, then
// red, green and blue. With alpha, the top byte ramps from left to right: at width 16, x = 8 gives
// 8 * 255 / 16 = 127 and the last column, x = 15, gives 239, so no column is fully opaque. Without
// it every pixel has alpha 255.
ImageLib::Image* Picture(int theWidth, int theHeight, bool withAlpha) {
  ImageLib::Image* anImage = new ImageLib::Image;
  anImage->mWidth = theWidth;
  anImage->mHeight = theHeight;
  anImage->mBits = new uint32_t[size_t(theWidth) * theHeight];
  for (int y = 0; y < theHeight; ++y)
    for (int x = 0; x < theWidth; ++x)
      anImage->mBits[y * theWidth + x] = (withAlpha ? uint32_t(x * 255 / theWidth) << 24 : 0xFF000000u) |
                                         uint32_t(x * 16) << 16 | uint32_t(y * 16) << 8 |
                                         uint32_t((x ^ y) * 8);
  return anImage;
}

// Binary mode keeps the bytes exactly as stored. A file that cannot be opened yields an empty
// string rather than an error, so callers check first that the write succeeded.
std::string ReadAll(const std::string& thePath) {
  std::ifstream aFile(thePath, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(aFile), std::istreambuf_iterator<char>());
}

// The file, and copies cut at a quarter and at a half.
bool SaveWithCuts(const std::string& theFolder, const std::string& theName, const std::string& theBytes) {
  // The sizes round down: 10 bytes give cuts of 2 and 5, and fewer than 4 bytes give an empty
  // first cut. The first failed save skips the rest.
  return FuzzSaveFile(theFolder + "/" + theName, theBytes) &&
         FuzzSaveFile(theFolder + "/" + theName + ".cut1", theBytes.substr(0, theBytes.size() / 4)) &&
         FuzzSaveFile(theFolder + "/" + theName + ".cut2", theBytes.substr(0, theBytes.size() / 2));
}

// Draws a picture, has theWrite encode it to a file, then reads that file back to make the cuts.
// theArgument goes to the writer untouched, and its meaning is the writer's own.
bool Written(const std::string& theFolder, const std::string& theName,
             bool (*theWrite)(const std::string&, const ImageLib::Image*, int), int theArgument,
             bool withAlpha, int theWidth = 16, int theHeight = 12) {
  const std::string aPath = theFolder + "/" + theName;
  ImageLib::Image* anImage = Picture(theWidth, theHeight, withAlpha);
  // The result is kept so that the image is deleted on failure too.
  const bool isWritten = theWrite(aPath, anImage, theArgument);
  delete anImage;
  return isWritten && SaveWithCuts(theFolder, theName, ReadAll(aPath));
}

// Drops the unused int so that the TGA writer fits the function pointer Written takes.
bool WriteTga(const std::string& thePath, const ImageLib::Image* theImage, int) {
  return ImageLib::WriteTGAImage(thePath, theImage);
}

// One picture is changed step by step and encoded after each step, so each GIF keeps the features
// of those before it and the order of the assignments matters.
std::vector<std::string> Gifs() {
  std::vector<std::string> aGifs;
  TestSupport::GifPicture aPicture;
  aPicture.mWidth = 7;
  aPicture.mHeight = 5;
  // 35 is 7 * 5, one index per pixel, and the remainder by 6 keeps each index inside the
  // six-colour global table.
  for (int i = 0; i < 35; ++i) aPicture.mIndices.push_back(uint8_t(i % 6));
  aPicture.mGlobalTable = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00, 0x00FFFF, 0xFF00FF};
  aGifs.push_back(TestSupport::MakeGif(aPicture));
  aPicture.mInterlaced = true;
  aPicture.mTransparent = 2;
  aPicture.mWithComment = true;
  aGifs.push_back(TestSupport::MakeGif(aPicture));
  aPicture.mLocalTable = {0x123456, 0x654321};
  aPicture.mExtraFrameIndex = {1, 0};
  aGifs.push_back(TestSupport::MakeGif(aPicture));
  return aGifs;
}

bool Jp2s(const std::string& theFolder) {
  struct Kind {
    const char* mName;
    int mComponents;
    int mPrecision;
    bool mCodestream;
  } const kKinds[] = {{"rgba.jp2", 4, 8, false}, {"grey.j2k", 1, 8, true}, {"deep.jp2", 3, 12, false}};
  for (const Kind& aKind : kKinds) {
    TestSupport::Jp2Picture aPicture;
    aPicture.mWidth = 12;
    aPicture.mHeight = 9;
    aPicture.mComponents = aKind.mComponents;
    aPicture.mPrecision = aKind.mPrecision;
    aPicture.mCodestream = aKind.mCodestream;
    // The count must follow the width and height set above: 12 * 9 * 4 = 432 samples for four
    // components. The remainder keeps samples within the precision: at 8 bits, i = 9 gives 261 %
    // 256 = 5.
    for (int i = 0; i < 12 * 9 * aKind.mComponents; ++i)
      aPicture.mSamples.push_back((i * 29) % (1 << aKind.mPrecision));
    const std::string aPath = theFolder + "/" + aKind.mName;
    if (!TestSupport::WriteJp2(aPath, aPicture) || !SaveWithCuts(theFolder, aKind.mName, ReadAll(aPath)))
      return false;
  }
  return true;
}

}  // namespace

// Exits with 2 for a wrong argument count, 1 when a seed could not be written and 0 otherwise.
int main(int theArgc, char** theArgv) {
  if (theArgc != 3) {
    std::fprintf(stderr, "usage: %s png|jpeg|gif|tga|jp2 FOLDER\n", theArgv[0]);
    return 2;
  }
  const std::string aKind = theArgv[1];
  const std::string aFolder = theArgv[2];
  // Once false it stays false, and the later saves are skipped.
  bool isOk = true;
  if (aKind == "png") {
    // The seeds are packed as a user's saved pictures are, the smallest way.
    const auto aWritePng = [](const std::string& thePath, const ImageLib::Image* theImage, int theDpi) {
      return ImageLib::WritePNGImage(thePath, theImage, theDpi);
    };
    // The lambda captures nothing, so it converts to the plain function pointer Written expects.
    isOk = isOk && Written(aFolder, "alpha.png", aWritePng, 0, true);
    isOk = isOk && Written(aFolder, "dpi.png", aWritePng, 72, false, 3, 40);
  }
  if (aKind == "jpeg") {
    isOk = isOk && Written(aFolder, "q80.jpg", ImageLib::WriteJPEGImage, 80, false);
    isOk = isOk && Written(aFolder, "q30.jpg", ImageLib::WriteJPEGImage, 30, false, 33, 17);
  }
  if (aKind == "tga") isOk = isOk && Written(aFolder, "plain.tga", WriteTga, 0, true);
  if (aKind == "gif") {
    const std::vector<std::string> aGifs = Gifs();
    for (size_t i = 0; i < aGifs.size(); ++i)
      isOk = isOk && SaveWithCuts(aFolder, "seed" + std::to_string(i) + ".gif", aGifs[i]);
  }
  if (aKind == "jp2") isOk = isOk && Jp2s(aFolder);
  // Crafted files are saved whole under their own names, without cuts.
  std::vector<TestSupport::CraftedImage> aCrafted;
  if (aKind == "png") aCrafted = TestSupport::CraftedPngs();
  if (aKind == "jpeg") aCrafted = TestSupport::CraftedJpegs();
  if (aKind == "gif") aCrafted = TestSupport::CraftedGifs();
  if (aKind == "tga") aCrafted = TestSupport::CraftedTgas();
  if (aKind == "jp2") aCrafted = TestSupport::CraftedJp2s(aFolder + "/scratch");
  for (const TestSupport::CraftedImage& aFile : aCrafted)
    isOk = isOk && FuzzSaveFile(aFolder + "/" + aFile.mName, aFile.mBytes);
  if (!isOk) {
    std::fprintf(stderr, "%s: could not write the %s seeds into %s\n", theArgv[0], aKind.c_str(),
                 aFolder.c_str());
    return 1;
  }
  return 0;
}
