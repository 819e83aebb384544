/*
 * Builds picture files on disk, some through the ImageLib writers and some byte by byte, hands
 * them to the ImageLib readers by name and compares the result with known pixels. Pixels are
 * 32-bit words with alpha in the top byte, then red, green and blue, and a null picture is how a
 * reader refuses a file. Tests of damaged input start from good bytes and change a copy, so a
 * refusal can be tied to that one change. Writers are given a full path from Path(), while readers
 * are given the bare file name.
 */
#include "ImageFolderTest.h"

#include "ImageLib/ImageReaders.h"
#include "ImageLib/ImageWriters.h"
#include "Support/CraftedImages.h"
#include "Support/GifFixture.h"

#include <png.h>

#include <cstdio>
#include <cstdlib>

#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include <jpeglib.h>

namespace {

using ImageLib::Image;
using TestSupport::GifPicture;
using TestSupport::MakeGif;

using Reader = Image* (*)(const std::string&);

class ReaderTest : public ImageFolderTest {
 protected:
  using ImageFolderTest::Read;
  // Without the using declaration above, this overload would hide the base class's Read(name),
  // which gives a file's bytes. The readers hand back a raw pointer that the caller must delete;
  // holding it here frees the picture even when an assertion leaves the test early.
  std::unique_ptr<Image> Read(Reader theReader, const std::string& theName) {
    return std::unique_ptr<Image>(theReader(theName));
  }
};

TEST_F(ReaderTest, PaletteAndGreyPngReadAsOpaqueWords) {
  // The indices run 1, 0 against the table's order, so a reader that passed indices through or
  // ignored them would fail: index 1 picks 0xA0B0C0 for the first pixel.
  WriteRawPng("palette.png", 2, 1, PNG_COLOR_TYPE_PALETTE, 8, false, {{1, 0}}, {0x102030, 0xA0B0C0});
  WriteRawPng("grey.png", 2, 1, PNG_COLOR_TYPE_GRAY, 8, false, {{0x40, 0xFF}});
  // Grey 0x40 with alpha 0x80 must come back as 0x80404040. The colour is not multiplied by alpha,
  // which would have made it about 0x20.
  WriteRawPng("greyalpha.png", 1, 1, PNG_COLOR_TYPE_GRAY_ALPHA, 8, false, {{0x40, 0x80}});
  std::unique_ptr<Image> aPalette = Read(ImageLib::GetPNGImage, "palette.png");
  std::unique_ptr<Image> aGrey = Read(ImageLib::GetPNGImage, "grey.png");
  std::unique_ptr<Image> aGreyAlpha = Read(ImageLib::GetPNGImage, "greyalpha.png");
  ASSERT_TRUE(aPalette && aGrey && aGreyAlpha);
  EXPECT_EQ(Pixels(*aPalette), (std::vector<uint32_t>{0xFFA0B0C0, 0xFF102030}));
  EXPECT_EQ(Pixels(*aGrey), (std::vector<uint32_t>{0xFF404040, 0xFFFFFFFF}));
  EXPECT_EQ(Pixels(*aGreyAlpha), (std::vector<uint32_t>{0x80404040}));
}

// 16-bit samples arrive cut to their high bytes; interlaced rows are put back together.
TEST_F(ReaderTest, SixteenBitAndInterlacedPngKeepTheirPixels) {
  // PNG stores 16-bit samples high byte first, so red is 0x1299. Cutting gives 0x12, while
  // rounding to the nearest 8-bit value would give 0x13; the low bytes of 0x99 make the two
  // differ.
  WriteRawPng("deep.png", 1, 1, PNG_COLOR_TYPE_RGB_ALPHA, 16, false,
              {{0x12, 0x99, 0x34, 0x99, 0x56, 0x99, 0x78, 0x99}});
  std::vector<std::vector<uint8_t>> aRows;
  for (int y = 0; y < 9; ++y) {
    std::vector<uint8_t> aRow;
    // Nine columns and rows go one past the 8 by 8 tile of PNG interlacing, so all seven passes
    // hold pixels and the last tiles are partial. The largest sample is 8 * 20 = 160, which fits a
    // byte, and each position has its own colour.
    for (int x = 0; x < 9; ++x) aRow.insert(aRow.end(), {uint8_t(x * 20), uint8_t(y * 20), 7});
    aRows.push_back(aRow);
  }
  WriteRawPng("interlaced.png", 9, 9, PNG_COLOR_TYPE_RGB, 8, true, aRows);
  std::unique_ptr<Image> aDeep = Read(ImageLib::GetPNGImage, "deep.png");
  std::unique_ptr<Image> anInterlaced = Read(ImageLib::GetPNGImage, "interlaced.png");
  ASSERT_TRUE(aDeep && anInterlaced);
  EXPECT_EQ(aDeep->mBits[0], 0x78123456u);
  for (int y = 0; y < 9; ++y)
    for (int x = 0; x < 9; ++x)
      ASSERT_EQ(anInterlaced->mBits[y * 9 + x], 0xFF000007u | uint32_t(x * 20) << 16 | uint32_t(y * 20) << 8)
          << x << "," << y;
}

TEST_F(ReaderTest, GreyJpegHasEqualChannelsAndCmykIsRefused) {
  WriteRawJpeg("grey.jpg", 8, 8, 1, std::vector<uint8_t>(64, 0x80));
  // Four components of 8 by 8 samples make the 256 bytes. The file itself is written whole, so the
  // null expected below is about its colour form and not about damage.
  WriteRawJpeg("cmyk.jpg", 8, 8, 4, std::vector<uint8_t>(256, 0x80));
  std::unique_ptr<Image> aGrey = Read(ImageLib::GetJPEGImage, "grey.jpg");
  ASSERT_TRUE(aGrey);
  for (uint32_t aPixel : Pixels(*aGrey)) {
    EXPECT_EQ(aPixel >> 24, 0xFFu);
    EXPECT_EQ(aPixel & 0xFF, (aPixel >> 8) & 0xFF);
    EXPECT_EQ(aPixel & 0xFF, (aPixel >> 16) & 0xFF);
    EXPECT_NEAR(double(aPixel & 0xFF), 0x80, 2);
  }
  EXPECT_EQ(Read(ImageLib::GetJPEGImage, "cmyk.jpg"), nullptr);
}

// Colour pictures come back opaque with red, green and blue in their own bytes (within the loss of the
// compression), whatever the width.
TEST_F(ReaderTest, ColourJpegKeepsItsChannelsInPlace) {
  // Widths 1 and 13 are no multiple of the 8-pixel JPEG block, so the encoder pads the right edge
  // and the reader must drop that padding again; 64 fills its blocks exactly.
  for (int aWidth : {1, 13, 64}) {
    auto aPicture = MakeImage(aWidth, 16, [](int x, int y) {
      // Red stays within 143 to 200 and blue is fixed at 90, so swapping the two would be off by
      // at least 53, far beyond the tolerance of 8 used below.
      return 0xFF000000u | uint32_t(200 - (x * 3) % 60) << 16 | uint32_t(30 + y * 4) << 8 | 90u;
    });
    ASSERT_TRUE(ImageLib::WriteJPEGImage(Path("colour.jpg"), aPicture.get(), 100));
    std::unique_ptr<Image> aBack = Read(ImageLib::GetJPEGImage, "colour.jpg");
    ASSERT_TRUE(aBack);
    ASSERT_EQ(aBack->mWidth, aWidth);
    for (size_t i = 0; i < Pixels(*aBack).size(); ++i) {
      const uint32_t aWas = aPicture->mBits[i], anIs = aBack->mBits[i];
      ASSERT_EQ(anIs >> 24, 0xFFu) << i;
      for (int aShift : {0, 8, 16})
        ASSERT_NEAR(double((anIs >> aShift) & 0xFF), double((aWas >> aShift) & 0xFF), 8)
            << i << " " << aShift;
    }
  }
}

// A file cut short is refused whole: no picture completed with grey from a supplied end marker.
TEST_F(ReaderTest, TruncatedJpegIsRefused) {
  auto aPicture =
      MakeImage(64, 64, [](int x, int y) { return 0xFF000000u | uint32_t(x * 4) << 16 | uint32_t(y * 4); });
  ASSERT_TRUE(ImageLib::WriteJPEGImage(Path("full.jpg"), aPicture.get(), 90));
  const std::string aBytes = Read("full.jpg");
  Write("cut.jpg", aBytes.substr(0, aBytes.size() * 2 / 3));
  // Reading the uncut file first shows that the encoder's output is acceptable, so the null for
  // the shorter copy comes from the cut alone.
  EXPECT_TRUE(Read(ImageLib::GetJPEGImage, "full.jpg"));
  EXPECT_EQ(Read(ImageLib::GetJPEGImage, "cut.jpg"), nullptr);
}

TEST_F(ReaderTest, TgaRoundTripsAndSkipsItsIdentificationField) {
  // All six pixels differ, and so do the four bytes of most of them: at x 2, y 1 the word is
  // 0x42040608. A swapped channel, row or column therefore shows up in the comparison.
  auto aPicture =
      MakeImage(3, 2, [](int x, int y) { return uint32_t(x) * 0x01020304u + uint32_t(y) * 0x40000000u; });
  ASSERT_TRUE(ImageLib::WriteTGAImage(Path("plain.tga"), aPicture.get()));
  std::unique_ptr<Image> aBack = Read(ImageLib::GetTGAImage, "plain.tga");
  ASSERT_TRUE(aBack);
  EXPECT_EQ(Pixels(*aBack), Pixels(*aPicture));

  std::string aWithId = Read("plain.tga");
  // Byte 0 of a TGA header is the length of the identification field, which sits right after the
  // 18-byte header. Length and bytes must be changed together; a reader that ignored the length
  // would take "abc" as pixel data and shift the picture by three bytes.
  aWithId[0] = 3;
  aWithId.insert(18, "abc");
  Write("id.tga", aWithId);
  aBack = Read(ImageLib::GetTGAImage, "id.tga");
  ASSERT_TRUE(aBack);
  EXPECT_EQ(Pixels(*aBack), Pixels(*aPicture));
}

TEST_F(ReaderTest, TgaOtherThanTheWritersFormIsRefused) {
  auto aPicture = MakeImage(2, 2, [](int, int) { return 0x80112233u; });
  ASSERT_TRUE(ImageLib::WriteTGAImage(Path("good.tga"), aPicture.get()));
  const std::string aGood = Read("good.tga");
  struct Case {
    const char* mName;
    // Edits the good file in place. The offsets are those of the TGA header: 12 and 13 hold the
    // width, 14 and 15 the height, low byte first, 16 the bits per pixel, and 17 the descriptor,
    // whose bit 0x20 marks top-down rows. The value 0x08 clears that bit and keeps the eight alpha
    // bits. The huge case declares 65535 by 65535 pixels with just 16 bytes behind them.
    std::function<void(std::string&)> mDamage;
  } const kCases[] = {
      {"depth 24", [](std::string& s) { s[16] = 24; }},
      {"bottom-up rows", [](std::string& s) { s[17] = 0x08; }},
      {"short header", [](std::string& s) { s.resize(10); }},
      {"short pixels", [](std::string& s) { s.resize(s.size() - 1); }},
      {"width 0", [](std::string& s) { s[12] = s[13] = 0; }},
      {"huge size, no pixels", [](std::string& s) { s[12] = s[13] = s[14] = s[15] = '\xFF'; }},
  };
  for (const Case& aCase : kCases) {
    // Each case starts from a fresh copy, so damage does not add up from one case to the next.
    std::string aBytes = aGood;
    aCase.mDamage(aBytes);
    Write("bad.tga", aBytes);
    EXPECT_EQ(Read(ImageLib::GetTGAImage, "bad.tga"), nullptr) << aCase.mName;
  }
}

TEST_F(ReaderTest, GifTransparentIndexGivesZeroAndOnlyTheFirstFrameIsRead) {
  GifPicture aPicture;
  aPicture.mWidth = 4;
  aPicture.mHeight = 2;
  aPicture.mGlobalTable = {0x000000, 0x111111, 0x222222, 0x333333, 0x444444, 0x555555, 0x666666, 0x777777};
  aPicture.mIndices = {5, 1, 2, 5, 3, 5, 4, 7};
  // Index 5 has a colour of its own in the table, 0x555555. The pixel must still be 0 as a whole
  // word, not that colour with alpha 0.
  aPicture.mTransparent = 5;
  aPicture.mWithComment = true;
  aPicture.mExtraFrameIndex = {1};
  Write("t.gif", MakeGif(aPicture));
  std::unique_ptr<Image> anImage = Read(ImageLib::GetGIFImage, "t.gif");
  ASSERT_TRUE(anImage);
  EXPECT_EQ(Pixels(*anImage),
            (std::vector<uint32_t>{0, 0xFF111111, 0xFF222222, 0, 0xFF333333, 0, 0xFF444444, 0xFF777777}));
}

TEST_F(ReaderTest, InterlacedGifFillsRowsPassByPass) {
  GifPicture aPicture;
  aPicture.mWidth = 1;
  aPicture.mHeight = 10;
  aPicture.mInterlaced = true;
  // Entry i has the colour value i, so the low byte of a decoded pixel names the file row it came
  // from. With a width of 1, the index into mBits is also the row number.
  for (int i = 0; i < 10; ++i) aPicture.mGlobalTable.push_back(uint32_t(i));
  aPicture.mIndices = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
  Write("i.gif", MakeGif(aPicture));
  std::unique_ptr<Image> anImage = Read(ImageLib::GetGIFImage, "i.gif");
  ASSERT_TRUE(anImage);
  // The n-th row in the file lands on row kRows[n].
  const int kRows[10] = {0, 8, 4, 2, 6, 1, 3, 5, 7, 9};
  for (int n = 0; n < 10; ++n) EXPECT_EQ(anImage->mBits[kRows[n]], 0xFF000000u | uint32_t(n)) << n;

  // Fewer rows than the passes start at: nothing is written outside, every row is filled once.
  aPicture.mHeight = 3;
  // The passes start at rows 0, 4, 2 and 1. With three rows the second pass has none, so the
  // file's rows land on 0, 2 and 1, and reading from the top gives 1, 3, 2.
  aPicture.mIndices = {1, 2, 3};
  Write("short.gif", MakeGif(aPicture));
  anImage = Read(ImageLib::GetGIFImage, "short.gif");
  ASSERT_TRUE(anImage);
  EXPECT_EQ(Pixels(*anImage), (std::vector<uint32_t>{0xFF000001, 0xFF000003, 0xFF000002}));
}

TEST_F(ReaderTest, GifColourLookups) {
  GifPicture aPicture;
  aPicture.mWidth = 3;
  aPicture.mHeight = 1;
  // Index 3 is the telling one: it lies past the two-entry global table but is the last entry of
  // the four-entry local one.
  aPicture.mIndices = {0, 1, 3};
  // Without any colour table every pixel is 0.
  Write("none.gif", MakeGif(aPicture));
  // Indices past a table of two entries give 0; a local table wins over the global one.
  aPicture.mGlobalTable = {0xAAAAAA, 0xBBBBBB};
  Write("short.gif", MakeGif(aPicture));
  // The same picture object is reused, so this file carries both tables. Index 0 must give
  // 0x010101 and not the global 0xAAAAAA.
  aPicture.mLocalTable = {0x010101, 0x020202, 0x030303, 0x040404};
  Write("local.gif", MakeGif(aPicture));
  struct Case {
    const char* mName;
    std::vector<uint32_t> mPixels;
  } const kCases[] = {
      {"none.gif", {0, 0, 0}},
      {"short.gif", {0xFFAAAAAA, 0xFFBBBBBB, 0}},
      {"local.gif", {0xFF010101, 0xFF020202, 0xFF040404}},
  };
  for (const Case& aCase : kCases) {
    std::unique_ptr<Image> anImage = Read(ImageLib::GetGIFImage, aCase.mName);
    ASSERT_TRUE(anImage) << aCase.mName;
    EXPECT_EQ(Pixels(*anImage), aCase.mPixels) << aCase.mName;
  }
}

// Codes past the table's first 4096 entries: the table stays full until a clear code, as encoders that
// defer their clear codes expect, and every pixel is still delivered.
TEST_F(ReaderTest, GifWithAFullCodeTableDecodesToTheEnd) {
  // Hand-made stream, minimum code size 2: clear, then literals 1 without clears, so the table fills up.
  std::string aGif = std::string("GIF89a\x00\x10\x01\x00\x80\x00\x00", 13);
  // Two table entries, black and white, so index 1 decodes to 0xFFFFFFFF. The explicit lengths on
  // these strings are needed because a plain C string would end at the first zero byte.
  aGif += std::string("\x00\x00\x00\xFF\xFF\xFF", 6);
  aGif += std::string(",\x00\x00\x00\x00\x00\x10\x01\x00\x00", 10);
  // With code size 2, codes 0 to 3 are literals, 4 is clear, 5 is end, 6 is the first free entry,
  // and codes start out 3 bits wide.
  aGif.push_back('\x02');
  const int kPixels = 4096;
  std::string aData;
  uint32_t aBits = 0;
  int aCount = 0;
  // Packs codes low bits first, as GIF requires. Code 4 and then two codes 1, each 3 bits wide,
  // give 4 + 8 + 64 = 0x4C as the first byte, with one bit carried over. At most 7 bits wait
  // between calls, so adding 12 more stays well inside 32.
  auto Put = [&](int theCode, int theWidth) {
    aBits |= uint32_t(theCode) << aCount;
    aCount += theWidth;
    while (aCount >= 8) {
      aData.push_back(char(aBits & 0xFF));
      aBits >>= 8;
      aCount -= 8;
    }
  };
  int aWidth = 3;
  int aNext = 6;
  Put(4, aWidth);
  for (int i = 0; i < kPixels; ++i) {
    Put(1, aWidth);
    // The first code after a clear adds no table entry, because a decoder has no earlier code to
    // extend.
    if (i == 0) continue;
    // Follows the decoder's table so that both sides change width at the same code. After i = 2
    // the next free entry is 8, so the code for i = 3 is 4 bits wide. The table is full after i =
    // 4090; the last five literals go out at 12 bits and add nothing.
    if (aNext < 4096 && ++aNext == (1 << aWidth) && aWidth < 12) ++aWidth;
  }
  Put(5, aWidth);
  // Flushes the bits of the last, partly filled byte, which would otherwise lose the end of the
  // final code.
  if (aCount > 0) aData.push_back(char(aBits & 0xFF));
  // GIF data travels in blocks led by a one-byte length, hence at most 255 bytes each; the zero
  // byte added after the loop ends the chain.
  for (size_t aPos = 0; aPos < aData.size(); aPos += 255) {
    const size_t aLength = std::min<size_t>(255, aData.size() - aPos);
    aGif.push_back(char(aLength));
    aGif += aData.substr(aPos, aLength);
  }
  aGif += std::string("\x00;", 2);
  Write("full.gif", aGif);
  std::unique_ptr<Image> anImage = Read(ImageLib::GetGIFImage, "full.gif");
  ASSERT_TRUE(anImage);
  ASSERT_EQ(anImage->mWidth, 4096);
  EXPECT_EQ(Pixels(*anImage), std::vector<uint32_t>(kPixels, 0xFFFFFFFF));
}

// Damaged files: each reader answers null or a picture of the declared size, and never reads or writes
// outside its buffers (the sanitizers watch).
TEST_F(ReaderTest, DamagedFilesAreRefusedOrEndEarly) {
  GifPicture aGifPicture;
  aGifPicture.mWidth = 5;
  aGifPicture.mHeight = 4;
  aGifPicture.mGlobalTable = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF};
  for (int i = 0; i < 20; ++i) aGifPicture.mIndices.push_back(uint8_t(i % 4));
  aGifPicture.mTransparent = 2;
  const std::string aGif = MakeGif(aGifPicture);
  auto aPicture =
      MakeImage(17, 9, [](int x, int y) { return uint32_t(x) * 0x0F0F0F0Fu ^ uint32_t(y) * 0x11111111u; });
  ASSERT_TRUE(ImageLib::WritePNGImage(Path("good.png"), aPicture.get()));
  ASSERT_TRUE(ImageLib::WriteJPEGImage(Path("good.jpg"), aPicture.get(), 70));
  ASSERT_TRUE(ImageLib::WriteTGAImage(Path("good.tga"), aPicture.get()));
  struct Format {
    const char* mName;
    Reader mReader;
    std::string mBytes;
  } const kFormats[] = {
      {"gif", ImageLib::GetGIFImage, aGif},
      {"png", ImageLib::GetPNGImage, Read("good.png")},
      {"jpg", ImageLib::GetJPEGImage, Read("good.jpg")},
      {"tga", ImageLib::GetTGAImage, Read("good.tga")},
  };
  for (const Format& aFormat : kFormats) {
    // Every cut, and every byte flipped once.
    for (size_t aCut = 0; aCut < aFormat.mBytes.size(); ++aCut) {
      Write("cut", aFormat.mBytes.substr(0, aCut));
      std::unique_ptr<Image> anImage = Read(aFormat.mReader, "cut");
      if (anImage) {
        EXPECT_GT(anImage->mWidth, 0) << aFormat.mName << " cut at " << aCut;
      }
    }
    for (size_t aPos = 0; aPos < aFormat.mBytes.size(); ++aPos) {
      std::string aBytes = aFormat.mBytes;
      // XOR with a value other than zero changes the byte whatever it was.
      aBytes[aPos] = char(aBytes[aPos] ^ 0xA5);
      Write("flipped", aBytes);
      // The result is dropped on purpose: a flipped colour byte can still leave a valid picture,
      // so neither null nor a picture is wrong here. The temporary pointer frees the picture at
      // once.
      Read(aFormat.mReader, "flipped");
    }
  }
}

TEST_F(ReaderTest, GifHeaderRefusals) {
  GifPicture aPicture;
  aPicture.mWidth = 2;
  aPicture.mHeight = 2;
  aPicture.mGlobalTable = {0x000000, 0xFFFFFF};
  aPicture.mIndices = {0, 1, 1, 0};
  const std::string aGood = MakeGif(aPicture);
  // The first comma starts the image descriptor, since the header and the black and white table
  // before it hold no 0x2C byte. The descriptor is 10 bytes long and no local table follows, so
  // the code size comes next.
  const size_t aDescriptor = aGood.find(',');
  const size_t aCodeSize = aDescriptor + 10;
  struct Case {
    const char* mName;
    std::function<void(std::string&)> mDamage;
  } const kCases[] = {
      {"not a GIF", [](std::string& s) { s[3] = '9'; }},
      {"image width 0", [&](std::string& s) { s[aDescriptor + 5] = s[aDescriptor + 6] = 0; }},
      {"image height 0", [&](std::string& s) { s[aDescriptor + 7] = s[aDescriptor + 8] = 0; }},
      {"image wider than 16384",
       [&](std::string& s) {
         // The width is stored low byte first, so 0x01 and 0x40 make 0x4001 = 16385, one past the
         // limit.
         s[aDescriptor + 5] = 0x01;
         s[aDescriptor + 6] = 0x40;
       }},
      {"code size 0", [&](std::string& s) { s[aCodeSize] = 0; }},
      {"code size 12", [&](std::string& s) { s[aCodeSize] = 12; }},
      {"no image before the end",
       [&](std::string& s) {
         s.resize(aDescriptor);
         s += ";";
       }},
      {"cut in the colour table", [](std::string& s) { s.resize(15); }},
  };
  for (const Case& aCase : kCases) {
    std::string aBytes = aGood;
    aCase.mDamage(aBytes);
    Write("bad.gif", aBytes);
    EXPECT_EQ(Read(ImageLib::GetGIFImage, "bad.gif"), nullptr) << aCase.mName;
  }
  // A first code after a clear that is no literal breaks the data before any pixel: refused.
  std::string aBytes = aGood;
  // Skips the code size and the block length to reach the first data byte. 0x34 holds 100 in its
  // low three bits, the clear code, and 110 in the next three, code 6, which has no entry yet.
  aBytes[aCodeSize + 2] = char(0x06 << 3 | 0x04);  // clear (4), then code 6
  Write("nonliteral.gif", aBytes);
  EXPECT_EQ(Read(ImageLib::GetGIFImage, "nonliteral.gif"), nullptr);
}

TEST_F(ReaderTest, MissingFilesGiveNull) {
  for (Reader aReader : {ImageLib::GetPNGImage, ImageLib::GetJPEGImage, ImageLib::GetTGAImage,
                         ImageLib::GetGIFImage, ImageLib::GetJPEG2000Image})
    EXPECT_EQ(Read(aReader, "missing"), nullptr);
}

// Pictures the installed packages ship: every one of the formats the readers claim must decode.
TEST(HostImageTest, InstalledPicturesDecode) {
  struct Kind {
    const char* mSuffix;
    Reader mReader;
  } const kKinds[] = {
      {".png", ImageLib::GetPNGImage}, {".jpg", ImageLib::GetJPEGImage}, {".gif", ImageLib::GetGIFImage}};
  TestSupport::ScopedTempFolder aFolder("hostimages");
  // The variable must point at the temporary folder before the cache is reset, so that the next
  // lookup of a bare name finds the copied file there.
  TestSupport::ScopedEnv anEnv("PELLACORD_DATA", aFolder.Path().string());
  Halvorn::ResetResourceFolderCache();
  int aTried = 0;
  for (const Kind& aKind : kKinds) {
    int aCount = 0;
    std::error_code anError;
    // A root that does not exist sets anError and its loop ends at once. The limit of 40 counts
    // per suffix across the three roots, not per root.
    for (const char* aRoot : {"/usr/share/pixmaps", "/usr/share/icons", "/usr/share/doc"})
      for (auto anItr = std::filesystem::recursive_directory_iterator(aRoot, anError);
           !anError && anItr != std::filesystem::recursive_directory_iterator() && aCount < 40;
           anItr.increment(anError)) {
        const std::filesystem::path& aPath = anItr->path();
        if (aPath.extension() != aKind.mSuffix || !anItr->is_regular_file(anError)) continue;
        // On failure file_size gives the largest value of its type, so a file whose size cannot be
        // read is skipped by the same test as one above 1 MiB.
        if (anItr->file_size(anError) > (1 << 20)) continue;
        std::filesystem::copy_file(aPath, aFolder.Path() / "host",
                                   std::filesystem::copy_options::overwrite_existing, anError);
        std::unique_ptr<Image> anImage(aKind.mReader("host"));
        EXPECT_TRUE(anImage) << aPath;
        ++aCount;
      }
    aTried += aCount;
  }
  Halvorn::ResetResourceFolderCache();
  // Reports a skip, so that a machine without pictures does not look like a pass.
  if (aTried == 0) GTEST_SKIP() << "no pictures under /usr/share";
}

// A valid progressive JPEG that refines every coefficient bit by bit in a scan of its own.
std::string ManyScanJpeg(int theScanLevels) {
  std::vector<jpeg_scan_info> aScript;
  // The DC coefficient comes first, without its lowest bit, and the second scan adds that bit.
  // Progressive JPEG wants DC before the AC scans of a component.
  aScript.push_back({1, {0}, 0, 0, 0, 1});
  aScript.push_back({1, {0}, 0, 0, 1, 0});
  for (int k = 1; k < 64; ++k) {
    // Each of the 63 AC coefficients takes one first scan and then one scan per remaining bit, so
    // the total is 2 + 63 * (1 + theScanLevels): 128 for one level and 632 for nine.
    aScript.push_back({1, {0}, k, k, 0, theScanLevels});
    for (int a = theScanLevels; a > 0; --a) aScript.push_back({1, {0}, k, k, a, a - 1});
  }
  return TestSupport::CompressJpeg(
      16, 16, 1,
      [&](jpeg_compress_struct& theInfo) {
        // The compressor gets a pointer into aScript, not a copy made here, so the vector must
        // stay alive and unchanged until CompressJpeg returns.
        theInfo.scan_info = aScript.data();
        theInfo.num_scans = int(aScript.size());
      },
      [](size_t x, unsigned theRow) { return uint8_t(x * 16 + theRow); });
}

// Each scan costs a pass over the whole picture, so a file with hundreds of them is refused.
TEST_F(ReaderTest, ProgressiveJpegScansAreCapped) {
  Write("few.jpg", ManyScanJpeg(1));   // 128 scans
  Write("many.jpg", ManyScanJpeg(9));  // 632 scans
  std::unique_ptr<Image> aFew = Read(ImageLib::GetJPEGImage, "few.jpg");
  ASSERT_TRUE(aFew);
  // Column 3 of row 5 was written as 3 * 16 + 5 = 53, so the accepted file is also shown to decode
  // properly.
  EXPECT_NEAR(double(aFew->mBits[5 * 16 + 3] & 0xFF), 53, 3);
  EXPECT_EQ(Read(ImageLib::GetJPEGImage, "many.jpg"), nullptr);
}

}  // namespace
