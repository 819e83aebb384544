/*
 * Writes pictures with the ImageLib writers and checks the files in three ways: against fixed
 * header bytes, through libjpeg, libpng and zlib directly, and by reading them back with the
 * ImageLib readers. The direct checks cover what the pixels cannot show, such as quantisation
 * tables, physical size and row filters. The last test lowers the process's file-size limit for a
 * moment and must put it back before anything else writes. Writers answer true or false, and a
 * false must leave whatever file was there before.
 */
#include "ImageFolderTest.h"

#include "ImageLib/ImageReaders.h"
#include "ImageLib/ImageWriters.h"
#include "Support/PlainJpegFile.h"

#include <png.h>
#include <zlib.h>
#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include <jpeglib.h>

namespace {

using ImageLib::Image;

class WriterTest : public ImageFolderTest {};

// Reads four bytes, lowest first; theAt + 3 must lie inside theBytes, as nothing is checked here.
// The cast to uint8_t comes first because a plain char of 0xFF may be negative and would fill the
// higher bytes with ones.
uint32_t Le32(const std::string& theBytes, size_t theAt) {
  return uint32_t(uint8_t(theBytes[theAt])) | uint32_t(uint8_t(theBytes[theAt + 1])) << 8 |
         uint32_t(uint8_t(theBytes[theAt + 2])) << 16 | uint32_t(uint8_t(theBytes[theAt + 3])) << 24;
}

TEST_F(WriterTest, TgaAndBmpLayouts) {
  auto aTwo = MakeImage(2, 2, [](int x, int y) { return 0x01020304u * uint32_t(1 + x + 2 * y); });
  ASSERT_TRUE(ImageLib::WriteTGAImage(Path("a.tga"), aTwo.get()));
  const std::string aTga = Read("a.tga");
  ASSERT_EQ(aTga.size(), 18u + 16u);
  // Byte 2 is type 2, uncompressed true colour; then come width 2 and height 2, 0x20 for 32 bits
  // per pixel, and 0x28 for top-down rows with eight alpha bits. The length 18 is given because
  // the string holds zero bytes.
  EXPECT_EQ(aTga.substr(0, 18), std::string("\0\0\x02\0\0\0\0\0\0\0\0\0\x02\0\x02\0\x20\x28", 18));
  EXPECT_EQ(Le32(aTga, 18), aTwo->mBits[0]) << "top row first";

  auto aWide = MakeImage(3, 2, [](int x, int y) { return uint32_t(x + 10 * y); });
  ASSERT_TRUE(ImageLib::WriteBMPImage(Path("a.bmp"), aWide.get()));
  const std::string aBmp = Read("a.bmp");
  // Rows of 32-bit pixels are already a multiple of four bytes, so there is no padding: 3 * 2 * 4
  // = 24 bytes follow the 54 of headers.
  ASSERT_EQ(aBmp.size(), 54u + 24u);
  EXPECT_EQ(aBmp.substr(0, 2), "BM");
  EXPECT_EQ(Le32(aBmp, 2), 78u);
  EXPECT_EQ(Le32(aBmp, 10), 54u);
  EXPECT_EQ(Le32(aBmp, 14), 40u);
  EXPECT_EQ(Le32(aBmp, 18), 3u);
  EXPECT_EQ(Le32(aBmp, 22), 2u);
  // Two 16-bit fields read as one word: one plane in the low half and 32 bits per pixel in the
  // high half.
  EXPECT_EQ(Le32(aBmp, 26), 1u | 32u << 16);
  for (size_t i = 30; i < 54; ++i) EXPECT_EQ(aBmp[i], 0) << i;
  EXPECT_EQ(Le32(aBmp, 54), 10u) << "bottom row first";
  // One row is 3 * 4 = 12 bytes, so this is the start of the second stored row, which is the
  // picture's top row.
  EXPECT_EQ(Le32(aBmp, 54 + 12), 0u);
}

TEST_F(WriterTest, TgaRefusesSizesItsHeaderCannotHold) {
  // TGA keeps its width in 16 bits. Cut to that size, 70000 would turn into 4464, a header that
  // does not match its pixels.
  auto aWide = MakeImage(70000, 1, [](int, int) { return 0u; });
  EXPECT_FALSE(ImageLib::WriteTGAImage(Path("wide.tga"), aWide.get()));
  EXPECT_FALSE(std::filesystem::exists(Path("wide.tga")));
}

// Quantisation rows and sampling of the written file, as a decoder sees them.
TEST_F(WriterTest, JpegQualityPicksAndBlendsRows) {
  auto aPicture =
      MakeImage(16, 16, [](int x, int y) { return 0xFF000000u | uint32_t(x * 16) << 8 | uint32_t(y); });
  // Works out the expected table entry with integer division, which drops the fraction: 20 and 10
  // at weight 10 give (20 * 90 + 10 * 10) / 100 = 19. The floor of 1 matters because a JPEG
  // quantisation step may not be 0.
  auto Blend = [](const int(*theRows)[64], int theLower, int theUpper, int theWeight, int i) {
    const int aValue = (theRows[theLower][i] * (100 - theWeight) + theRows[theUpper][i] * theWeight) / 100;
    return aValue < 1 ? 1 : aValue;
  };
  struct Case {
    int mQuality;
    int mLower, mUpper, mWeight;
    int mLumaSampling;
  } const kCases[] = {
      {120, 11, 11, 0, 1}, {-5, 0, 0, 0, 2}, {50, 5, 5, 0, 2}, {51, 6, 7, 10, 1}, {55, 6, 7, 50, 1}};
  for (const Case& aCase : kCases) {
    ASSERT_TRUE(ImageLib::WriteJPEGImage(Path("q.jpg"), aPicture.get(), aCase.mQuality));
    Support::PlainJpegFile aFile(Path("q.jpg").c_str());
    ASSERT_TRUE(aFile.IsOpen());
    const jpeg_decompress_struct& anInfo = aFile.mInfo;
    EXPECT_EQ(anInfo.comp_info[0].h_samp_factor, aCase.mLumaSampling) << aCase.mQuality;
    EXPECT_EQ(anInfo.comp_info[0].v_samp_factor, aCase.mLumaSampling) << aCase.mQuality;
    for (int i = 0; i < 64; ++i) {
      ASSERT_EQ(anInfo.quant_tbl_ptrs[0]->quantval[i],
                Blend(ImageLib::kJpegLuminanceRows, aCase.mLower, aCase.mUpper, aCase.mWeight, i))
          << aCase.mQuality << " luminance " << i;
      ASSERT_EQ(anInfo.quant_tbl_ptrs[1]->quantval[i],
                Blend(ImageLib::kJpegChrominanceRows, aCase.mLower, aCase.mUpper, aCase.mWeight, i))
          << aCase.mQuality << " chrominance " << i;
    }
  }
  // Row 5 holds a real 0 at its end, so the case of quality 50 depends on the floor in Blend: the
  // file must carry 1 there.
  EXPECT_EQ(ImageLib::kJpegLuminanceRows[5][63], 0) << "the shifted row as shipped";
}

TEST_F(WriterTest, PngPhysicalSizeOnlyForAPositiveDpi) {
  auto aPicture = MakeImage(2, 2, [](int, int) { return 0xFF000000u; });
  for (int aDpi : {72, 0, -5}) {
    ASSERT_TRUE(ImageLib::WritePNGImage(Path("d.png"), aPicture.get(), aDpi));
    FILE* aFile = fopen(Path("d.png").c_str(), "rb");
    ASSERT_NE(aFile, nullptr);
    png_structp aPng = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop anInfo = png_create_info_struct(aPng);
    png_init_io(aPng, aFile);
    png_read_info(aPng, anInfo);
    png_uint_32 x = 0, y = 0;
    int aUnit = 0;
    const bool hasPhys = png_get_pHYs(aPng, anInfo, &x, &y, &aUnit) != 0;
    EXPECT_EQ(hasPhys, aDpi > 0) << aDpi;
    if (aDpi > 0) {
      // PNG counts pixels per metre: 72 / 0.0254 is 2834.6, and the writer cuts the fraction
      // instead of rounding to 2835.
      EXPECT_EQ(x, 2834u);
      EXPECT_EQ(y, 2834u);
      EXPECT_EQ(aUnit, PNG_RESOLUTION_METER);
    }
    png_destroy_read_struct(&aPng, &anInfo, nullptr);
    fclose(aFile);
  }
}

// Alpha 0 keeps its colour in PNG and TGA; JPEG drops alpha.
TEST_F(WriterTest, WrittenPicturesReadBack) {
  // Column 0 has alpha 0 with a colour that is not zero; its top pixel is 0x00400000. Losing or
  // scaling colour by alpha would change it.
  auto aPicture = MakeImage(
      5, 3, [](int x, int y) { return uint32_t(x * 50) << 24 | uint32_t(y * 80 + x) << 8 | 0x400000u; });
  ASSERT_TRUE(ImageLib::WritePNGImage(Path("r.png"), aPicture.get()));
  ASSERT_TRUE(ImageLib::WriteTGAImage(Path("r.tga"), aPicture.get()));
  for (auto aReader : {ImageLib::GetPNGImage, ImageLib::GetTGAImage}) {
    std::unique_ptr<Image> aBack(aReader(aReader == ImageLib::GetPNGImage ? "r.png" : "r.tga"));
    ASSERT_TRUE(aBack);
    EXPECT_EQ(Pixels(*aBack), Pixels(*aPicture));
  }
  auto aFlat = MakeImage(8, 8, [](int, int) { return 0x00336699u; });
  ASSERT_TRUE(ImageLib::WriteJPEGImage(Path("r.jpg"), aFlat.get(), 100));
  std::unique_ptr<Image> aJpeg(ImageLib::GetJPEGImage("r.jpg"));
  ASSERT_TRUE(aJpeg);
  EXPECT_EQ(aJpeg->mBits[0] >> 24, 0xFFu);
  EXPECT_NEAR(double((aJpeg->mBits[0] >> 8) & 0xFF), 0x66, 2);
}

// The filter byte that starts each row of a PNG's picture data (the IDAT chunks inflated), in row order.
std::vector<uint8_t> RowFilters(const std::string& thePath, int theWidth, int theHeight) {
  FILE* aFile = fopen(thePath.c_str(), "rb");
  if (aFile == nullptr) return {};
  std::vector<uint8_t> aBytes;
  for (int c = fgetc(aFile); c != EOF; c = fgetc(aFile)) aBytes.push_back(uint8_t(c));
  fclose(aFile);
  std::vector<uint8_t> aPacked;
  // Starts after the 8-byte signature. A chunk is a 4-byte length, high byte first, a 4-byte type,
  // the data and a 4-byte checksum, so 12 bytes come on top of the data.
  for (size_t at = 8; at + 12 <= aBytes.size();) {
    const size_t aLength = size_t(aBytes[at]) << 24 | size_t(aBytes[at + 1]) << 16 |
                           size_t(aBytes[at + 2]) << 8 | size_t(aBytes[at + 3]);
    // A length that runs past the file ends the walk before any data is copied.
    if (at + 12 + aLength > aBytes.size()) return {};
    // The IDAT chunks form one zlib stream that may be split anywhere, so they are joined before
    // inflating.
    if (std::memcmp(&aBytes[at + 4], "IDAT", 4) == 0)
      aPacked.insert(aPacked.end(), aBytes.begin() + long(at + 8), aBytes.begin() + long(at + 8 + aLength));
    at += 12 + aLength;
  }
  // Holds for 8-bit RGBA without interlacing: one filter byte and four bytes per pixel. A row of
  // 40 pixels takes 161 bytes, and data of another total size gives an empty result.
  const size_t aStride = 1 + size_t(theWidth) * 4;
  std::vector<uint8_t> aRows(aStride * size_t(theHeight));
  uLongf aSize = uLongf(aRows.size());
  if (uncompress(aRows.data(), &aSize, aPacked.data(), uLong(aPacked.size())) != Z_OK ||
      aSize != aRows.size())
    return {};
  std::vector<uint8_t> aFilters;
  for (int y = 0; y < theHeight; ++y) aFilters.push_back(aRows[size_t(y) * aStride]);
  return aFilters;
}

// Both packings read back the same pixels; the one quick to read filters no row, so a reader has none to
// undo.
TEST_F(WriterTest, PngPackingsReadBackAlikeAndTheQuickOneFiltersNoRow) {
  constexpr int kWidth = 40, kHeight = 24;
  // Gradients, which libpng's own choice of filter turns into differences.
  auto aPicture = MakeImage(kWidth, kHeight, [](int x, int y) {
    return uint32_t(255 - x) << 24 | uint32_t(x * 6) << 16 | uint32_t(y * 10) << 8 | uint32_t(x + y);
  });
  for (const auto aPacking : {ImageLib::PNGPacking::kSmallest, ImageLib::PNGPacking::kQuickToRead}) {
    const bool isQuick = aPacking == ImageLib::PNGPacking::kQuickToRead;
    ASSERT_TRUE(ImageLib::WritePNGImage(Path("p.png"), aPicture.get(), 0, aPacking));
    std::unique_ptr<Image> aBack(ImageLib::GetPNGImage("p.png"));
    ASSERT_TRUE(aBack) << isQuick;
    EXPECT_EQ(Pixels(*aBack), Pixels(*aPicture)) << isQuick;
    const std::vector<uint8_t> aFilters = RowFilters(Path("p.png"), kWidth, kHeight);
    // Must come before the check below, since all_of is true for an empty list and would make a
    // failed parse look unfiltered.
    ASSERT_EQ(aFilters.size(), size_t(kHeight)) << isQuick;
    const bool isUnfiltered = std::all_of(aFilters.begin(), aFilters.end(), [](uint8_t f) { return f == 0; });
    // Works in both directions: the quick packing filters nothing, and the small one must filter
    // at least one row.
    EXPECT_EQ(isUnfiltered, isQuick);
  }
}

// A write that fails part way (here: the file-size limit) leaves the old file and answers false.
TEST_F(WriterTest, AFailingWriteKeepsTheOldFile) {
  auto aSmall = MakeImage(2, 2, [](int, int) { return 0xFF000000u; });
  // Noise that hardly compresses, so that the PNG and JPEG files also outgrow the 4096-byte limit
  // set below.
  auto aLarge =
      MakeImage(256, 256, [](int x, int y) { return uint32_t(x * 7919 + y * 104729) * 2654435761u; });
  using Writer = bool (*)(const Image*, const std::string&);
  struct Case {
    const char* mName;
    // Gives the four writers one signature, so the table can hold them as plain function pointers;
    // the lambdas capture nothing, which that conversion requires.
    Writer mWrite;
  } const kCases[] = {
      {"old.png", [](const Image* i, const std::string& p) { return ImageLib::WritePNGImage(p, i); }},
      {"old.jpg", [](const Image* i, const std::string& p) { return ImageLib::WriteJPEGImage(p, i, 100); }},
      {"old.tga", [](const Image* i, const std::string& p) { return ImageLib::WriteTGAImage(p, i); }},
      {"old.bmp", [](const Image* i, const std::string& p) { return ImageLib::WriteBMPImage(p, i); }},
  };
  for (const Case& aCase : kCases) {
    ASSERT_TRUE(aCase.mWrite(aSmall.get(), Path(aCase.mName)));
    const std::string anOld = Read(aCase.mName);
    rlimit aSaved;
    getrlimit(RLIMIT_FSIZE, &aSaved);
    rlimit aLimit = aSaved;
    // Only the soft limit is lowered. The hard limit stays, so the process may raise the soft one
    // again afterwards.
    aLimit.rlim_cur = 4096;
    // By default SIGXFSZ ends the process. Ignored, it lets the write fail with an error that the
    // writer can report.
    auto aHandler = signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &aLimit);
    const bool isWritten = aCase.mWrite(aLarge.get(), Path(aCase.mName));
    // The limit and the signal handler are restored before the expectations run, so that test
    // output and later files are not held to 4096 bytes.
    setrlimit(RLIMIT_FSIZE, &aSaved);
    signal(SIGXFSZ, aHandler);
    EXPECT_FALSE(isWritten) << aCase.mName;
    EXPECT_EQ(Read(aCase.mName), anOld) << aCase.mName;
  }
  EXPECT_FALSE(ImageLib::WritePNGImage(Path("no/such/folder/x.png"), aSmall.get()));
  // On Linux a backslash is an ordinary character in a file name, so a writer that did not convert
  // it would make a file under another name; the last check looks for it at the real path.
  std::string aBackslashed = Path("back.tga");
  std::replace(aBackslashed.begin(), aBackslashed.end(), '/', '\\');
  EXPECT_TRUE(ImageLib::WriteTGAImage(aBackslashed, aSmall.get())) << "backslashes are separators";
  EXPECT_TRUE(std::filesystem::exists(Path("back.tga")));
}

}  // namespace
