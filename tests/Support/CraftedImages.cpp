#include "Support/CraftedImages.h"

#include "Support/GifFixture.h"
#include "Support/Jp2Fixture.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>

#include <jpeglib.h>
#include <zlib.h>

namespace TestSupport {

namespace {

void PutBe32(std::string* theOut, uint32_t theValue) {
  for (int aShift = 24; aShift >= 0; aShift -= 8) theOut->push_back(char((theValue >> aShift) & 0xFF));
}

void SetBe(std::string* theBytes, size_t thePos, uint32_t theValue, int theBytesCount) {
  for (int i = 0; i < theBytesCount; ++i)
    (*theBytes)[thePos + size_t(i)] = char((theValue >> (8 * (theBytesCount - 1 - i))) & 0xFF);
}

// PNG: chunks by hand, so that the header may say anything.
void PutChunk(std::string* theOut, const char* theType, const std::string& theData) {
  PutBe32(theOut, uint32_t(theData.size()));
  const std::string aBody = std::string(theType, 4) + theData;
  theOut->append(aBody);
  PutBe32(theOut, uint32_t(crc32(0, reinterpret_cast<const Bytef*>(aBody.data()), uInt(aBody.size()))));
}

std::string Deflate(const std::string& theRaw) {
  uLongf aSize = compressBound(uLong(theRaw.size()));
  std::string anOut(aSize, '\0');
  compress2(reinterpret_cast<Bytef*>(anOut.data()), &aSize, reinterpret_cast<const Bytef*>(theRaw.data()),
            uLong(theRaw.size()), 9);
  anOut.resize(aSize);
  return anOut;
}

// A one-bit grey PNG of the given size whose rows are all 0, with theRows rows of data compressed in
// its IDAT, IEND left out when asked; theText bytes of compressed text come before the picture.
std::string GreyPng(uint32_t theWidth, uint32_t theHeight, size_t theRows, bool withEnd = true,
                    size_t theText = 0) {
  std::string aPng("\x89PNG\r\n\x1A\n", 8);
  std::string aHeader;
  PutBe32(&aHeader, theWidth);
  PutBe32(&aHeader, theHeight);
  aHeader += std::string("\x01\x00\x00\x00\x00", 5);
  PutChunk(&aPng, "IHDR", aHeader);
  if (theText > 0)
    PutChunk(&aPng, "zTXt", std::string("Comment\0\0", 9) + Deflate(std::string(theText, 'a')));
  PutChunk(&aPng, "IDAT", Deflate(std::string(theRows * (1 + (size_t(theWidth) + 7) / 8), '\0')));
  if (withEnd) PutChunk(&aPng, "IEND", "");
  return aPng;
}

// The 3 x 2 grey PNG with the last byte of its compressed data, zlib's own checksum, changed: with the IDAT
// chunk's CRC made for the changed byte (the file as a writer with a faulty checksum made it), or left as
// it was (the file changed after it was written).
std::string GreyPngWithWrongChecksum(bool withMendedCrc) {
  std::string aPng = GreyPng(3, 2, 2);
  // The signature and the header chunk come first: the IDAT chunk's length, type and data follow.
  const size_t anIdat = 8 + 12 + 13;
  const size_t aLength = size_t(uint8_t(aPng[anIdat])) << 24 | size_t(uint8_t(aPng[anIdat + 1])) << 16 |
                         size_t(uint8_t(aPng[anIdat + 2])) << 8 | size_t(uint8_t(aPng[anIdat + 3]));
  const size_t anEnd = anIdat + 8 + aLength;
  aPng[anEnd - 1] = char(aPng[anEnd - 1] ^ 0x5A);
  if (withMendedCrc)
    SetBe(&aPng, anEnd,
          uint32_t(crc32(0, reinterpret_cast<const Bytef*>(aPng.data() + anIdat + 4), uInt(4 + aLength))), 4);
  return aPng;
}

// JPEG: a small flat picture from libjpeg, whose frame header is then rewritten.
std::string EncodeJpeg(int theWidth, int theHeight, int theComponents, bool progressive) {
  return CompressJpeg(
      theWidth, theHeight, theComponents,
      [&](jpeg_compress_struct& theInfo) {
        // Full-size colour planes: the largest buffers a progressive picture of its size can need.
        for (int c = 0; c < theInfo.num_components; ++c) {
          theInfo.comp_info[c].h_samp_factor = 1;
          theInfo.comp_info[c].v_samp_factor = 1;
        }
        if (progressive) jpeg_simple_progression(&theInfo);
      },
      [](size_t i, unsigned theRow) { return uint8_t((i * 7 + theRow * 3) & 0xFF); });
}

// The file with the height and width of its frame header (baseline or progressive) replaced.
std::string ResizedJpeg(std::string theBytes, uint32_t theWidth, uint32_t theHeight) {
  for (size_t i = 2; i + 9 < theBytes.size(); ++i) {
    const uint8_t aMarker = uint8_t(theBytes[i + 1]);
    if (uint8_t(theBytes[i]) == 0xFF && (aMarker == 0xC0 || aMarker == 0xC2)) {
      SetBe(&theBytes, i + 5, theHeight, 2);
      SetBe(&theBytes, i + 7, theWidth, 2);
      break;
    }
  }
  return theBytes;
}

std::string ReadAll(const std::string& thePath) {
  std::ifstream aFile(thePath, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(aFile), std::istreambuf_iterator<char>());
}

// A bare codestream with its size header rewritten: the picture's sides and its tile sides.
std::string ResizedCodestream(std::string theBytes, uint32_t theWidth, uint32_t theHeight, uint32_t theTile) {
  // SOC, then SIZ: marker, length, capabilities, then Xsiz, Ysiz, XOsiz, YOsiz, XTsiz, YTsiz (32 bits each).
  SetBe(&theBytes, 8, theWidth, 4);
  SetBe(&theBytes, 12, theHeight, 4);
  SetBe(&theBytes, 24, theTile, 4);
  SetBe(&theBytes, 28, theTile, 4);
  return theBytes;
}

// A one-component codestream whose size header now declares theCount components like the first.
std::string WithComponents(std::string theBytes, uint32_t theCount) {
  const std::string anEntry = theBytes.substr(42, 3);
  std::string aMore;
  for (uint32_t i = 1; i < theCount; ++i) aMore += anEntry;
  theBytes.insert(45, aMore);
  SetBe(&theBytes, 4, 38 + 3 * theCount, 2);
  SetBe(&theBytes, 40, theCount, 2);
  return theBytes;
}

std::string Tga(uint16_t theWidth, uint16_t theHeight, size_t thePixels) {
  std::string aTga(18, '\0');
  aTga[2] = 2;
  aTga[12] = char(theWidth & 0xFF);
  aTga[13] = char(theWidth >> 8);
  aTga[14] = char(theHeight & 0xFF);
  aTga[15] = char(theHeight >> 8);
  aTga[16] = 32;
  aTga[17] = 0x28;
  return aTga + std::string(thePixels * 4, '\x7F');
}

}  // namespace

std::vector<CraftedImage> CraftedPngs() {
  const std::string aFull = GreyPng(16384, 1024, 1024);
  return {
      {"png-16384x16384-valid-header", GreyPng(16384, 16384, 16)},
      {"png-16384x16384-cut", GreyPng(16384, 16384, 4, false).substr(0, 69)},
      {"png-16385-wide", GreyPng(16385, 1, 1)},
      {"png-4097x4096", GreyPng(4097, 4096, 16)},
      {"png-65535x65535", GreyPng(65535, 65535, 1)},
      {"png-16384x1024-at-the-budget", aFull, 16384, 1024},
      {"png-16384x1024-cut", aFull.substr(0, aFull.size() / 2)},
      {"png-16384x1024-idat-ends-early", GreyPng(16384, 1024, 512)},
      {"png-3x2", GreyPng(3, 2, 2), 3, 2},
      // The chunk CRCs guard the picture: the zlib checksum after them is not checked again.
      {"png-3x2-wrong-zlib-checksum-under-its-crc", GreyPngWithWrongChecksum(true), 3, 2},
      {"png-3x2-changed-after-its-crc", GreyPngWithWrongChecksum(false)},
      {"png-7-mb-of-text-then-the-budget", GreyPng(16384, 1024, 1024, true, 7 << 20), 16384, 1024},
  };
}

std::string CompressJpeg(int theWidth, int theHeight, int theComponents,
                         const std::function<void(jpeg_compress_struct&)>& theSetUp,
                         const std::function<uint8_t(size_t, unsigned)>& theSample) {
  jpeg_compress_struct anInfo;
  jpeg_error_mgr anErrors;
  anInfo.err = jpeg_std_error(&anErrors);
  jpeg_create_compress(&anInfo);
  unsigned char* aData = nullptr;
  unsigned long aSize = 0;
  jpeg_mem_dest(&anInfo, &aData, &aSize);
  anInfo.image_width = JDIMENSION(theWidth);
  anInfo.image_height = JDIMENSION(theHeight);
  anInfo.input_components = theComponents;
  anInfo.in_color_space = theComponents == 1 ? JCS_GRAYSCALE : JCS_RGB;
  jpeg_set_defaults(&anInfo);
  theSetUp(anInfo);
  jpeg_start_compress(&anInfo, TRUE);
  std::vector<JSAMPLE> aRow(size_t(theWidth) * size_t(theComponents));
  while (anInfo.next_scanline < anInfo.image_height) {
    for (size_t i = 0; i < aRow.size(); ++i) aRow[i] = theSample(i, anInfo.next_scanline);
    JSAMPROW aRowPtr = aRow.data();
    jpeg_write_scanlines(&anInfo, &aRowPtr, 1);
  }
  jpeg_finish_compress(&anInfo);
  jpeg_destroy_compress(&anInfo);
  std::string aBytes(reinterpret_cast<char*>(aData), aSize);
  std::free(aData);
  return aBytes;
}

std::vector<CraftedImage> CraftedJpegs() {
  const std::string aGrey = EncodeJpeg(16, 16, 1, false);
  const std::string aProgressive = EncodeJpeg(16, 16, 1, true);
  const std::string aColour = EncodeJpeg(16, 16, 3, true);
  const std::string aWhole = EncodeJpeg(64, 64, 3, false);
  return {
      {"jpeg-progressive-20000x20000", ResizedJpeg(aProgressive, 20000, 20000)},
      {"jpeg-65500x65500", ResizedJpeg(aGrey, 65500, 65500)},
      {"jpeg-16384x16384", ResizedJpeg(aGrey, 16384, 16384)},
      {"jpeg-4097x4096", ResizedJpeg(aGrey, 4097, 4096)},
      {"jpeg-4096x4096-data-ends", ResizedJpeg(aGrey, 4096, 4096)},
      {"jpeg-progressive-4096x4096-data-ends", ResizedJpeg(aProgressive, 4096, 4096)},
      {"jpeg-progressive-colour-4096x4096", ResizedJpeg(aColour, 4096, 4096)},
      {"jpeg-cut", aWhole.substr(0, aWhole.size() * 2 / 3)},
      {"jpeg-without-end-marker", aWhole.substr(0, aWhole.size() - 2)},
      {"jpeg-64x64", aWhole, 64, 64},
  };
}

std::vector<CraftedImage> CraftedGifs() {
  auto Gif = [](int theScreenWidth, int theScreenHeight, int theLeft, int theTop, int theWidth, int theHeight,
                size_t thePixels) {
    GifRunFrame aFrame;
    aFrame.mScreenWidth = theScreenWidth;
    aFrame.mScreenHeight = theScreenHeight;
    aFrame.mLeft = theLeft;
    aFrame.mTop = theTop;
    aFrame.mWidth = theWidth;
    aFrame.mHeight = theHeight;
    aFrame.mPixels = thePixels;
    return MakeRunGif(aFrame);
  };
  const size_t kBudget = size_t(4096) * 4096;
  return {
      {"gif-16384x16384-no-data", Gif(16384, 16384, 0, 0, 16384, 16384, 0)},
      {"gif-4096x4096-no-data", Gif(4096, 4096, 0, 0, 4096, 4096, 0)},
      {"gif-frame-13186x7514-on-44x41", Gif(44, 41, 0, 0, 13186, 7514, 44 * 41)},
      {"gif-frame-one-column-off-the-screen", Gif(44, 41, 1, 0, 44, 41, 44 * 41)},
      {"gif-screen-4097x4096", Gif(4097, 4096, 0, 0, 16, 16, 256)},
      {"gif-4096x4096-data-ends-one-pixel-early", Gif(4096, 4096, 0, 0, 4096, 4096, kBudget - 1)},
      {"gif-4096x4096-at-the-budget", Gif(4096, 4096, 0, 0, 4096, 4096, kBudget), 4096, 4096},
      {"gif-frame-inside-the-screen", Gif(44, 41, 4, 1, 40, 40, 1600), 40, 40},
  };
}

std::vector<CraftedImage> CraftedTgas() {
  return {
      {"tga-16384x16384-no-pixels", Tga(16384, 16384, 0)},
      {"tga-4097x4096-no-pixels", Tga(4097, 4096, 0)},
      {"tga-65535x65535-no-pixels", Tga(65535, 65535, 0)},
      {"tga-5x3", Tga(5, 3, 15), 5, 3},
  };
}

std::vector<CraftedImage> CraftedJp2s(const std::string& theScratch) {
  Jp2Picture aPicture;
  aPicture.mWidth = 8;
  aPicture.mHeight = 8;
  aPicture.mComponents = 1;
  aPicture.mCodestream = true;
  aPicture.mSamples.assign(64, 100);
  if (!WriteJp2(theScratch, aPicture)) return {};
  const std::string aGrey = ReadAll(theScratch);
  aPicture.mComponents = 4;
  aPicture.mSamples.assign(256, 100);
  if (!WriteJp2(theScratch, aPicture)) return {};
  const std::string aFour = ReadAll(theScratch);
  std::remove(theScratch.c_str());
  return {
      {"j2k-16384x16384", ResizedCodestream(aGrey, 16384, 16384, 16384)},
      {"j2k-four-components-8192x8192", ResizedCodestream(aFour, 8192, 8192, 8192)},
      {"j2k-4097x4096", ResizedCodestream(aGrey, 4097, 4096, 4097)},
      {"j2k-4096x4096-1089-tiles", ResizedCodestream(aGrey, 4096, 4096, 125)},
      {"j2k-65535-tiles", ResizedCodestream(aGrey, 16384, 16384, 64)},
      {"j2k-65025-tiles", ResizedCodestream(aGrey, 4080, 4080, 16)},
      {"j2k-1024-tiles-of-16384-components", WithComponents(ResizedCodestream(aGrey, 32, 32, 1), 16384)},
      {"j2k-1025-tiles", ResizedCodestream(aGrey, 4100, 4100, 128)},
      // Within the limits: the codec gives tiles the stream does not carry as empty, so this decodes.
      {"j2k-4096x4096-1024-tiles", ResizedCodestream(aGrey, 4096, 4096, 128), 4096, 4096},
      {"j2k-four-components-4096x4096", ResizedCodestream(aFour, 4096, 4096, 4096)},
      {"j2k-8x8", aGrey, 8, 8},
  };
}

}  // namespace TestSupport
