// Decoding an 800 x 600 JPEG picture (a background's size at the art size the game runs) into the image's
// pixel words, against libjpeg decoding the same file into its own rows of bytes, the call a program
// would make without our reader.
#include "ImageLib/Image.h"
#include "ImageLib/ImageReaders.h"
#include "ImageLib/ImageWriters.h"
#include "Module/HostGlue.h"
#include "Support/PlainJpegFile.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <jpeglib.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 600;

struct Picture {
  Picture() {
    mFolder = fs::temp_directory_path() / ("bench-jpeg-" + std::to_string(::getpid()));
    fs::create_directories(mFolder);
    mPath = mFolder / "picture.jpg";
    // The reader opens names below the resource folder.
    setenv("PELLACORD_DATA", mFolder.c_str(), 1);
    Halvorn::ResetResourceFolderCache();
    ImageLib::Image anImage;
    anImage.mWidth = kWidth;
    anImage.mHeight = kHeight;
    anImage.mBits = ImageLib::AllocatePixels(size_t(kWidth) * kHeight);
    // Smooth shading with some texture, as in painted backgrounds.
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x)
        anImage.mBits[size_t(y) * kWidth + size_t(x)] = 0xFF000000u | uint32_t(x * 255 / kWidth) << 16 |
                                                        uint32_t(y * 255 / kHeight) << 8 |
                                                        (uint32_t((x * 7) ^ (y * 13)) & 0x3F);
    mWritten = ImageLib::WriteJPEGImage(mPath.string(), &anImage, 90);
  }
  ~Picture() { fs::remove_all(mFolder); }

  fs::path mFolder;
  fs::path mPath;
  bool mWritten = false;
};

Picture& ThePicture() {
  static Picture sPicture;
  return sPicture;
}

void BM_DecodeJpeg(benchmark::State& state) {
  if (!ThePicture().mWritten) state.SkipWithError("the picture was not written");
  for (auto _ : state) {
    std::unique_ptr<ImageLib::Image> anImage(ImageLib::GetJPEGImage("picture.jpg"));
    if (anImage == nullptr) state.SkipWithError("no picture");
    benchmark::DoNotOptimize(anImage.get());
  }
}
BENCHMARK(BM_DecodeJpeg)->Unit(benchmark::kMillisecond);

void BM_DecodeJpegAnchorLibjpeg(benchmark::State& state) {
  if (!ThePicture().mWritten) state.SkipWithError("the picture was not written");
  std::vector<uint8_t> aPixels(size_t(kWidth) * kHeight * 3);
  for (auto _ : state) {
    Support::PlainJpegFile aFile(ThePicture().mPath.c_str());
    if (!aFile.IsOpen()) {
      state.SkipWithError("no file");
      break;
    }
    jpeg_decompress_struct& anInfo = aFile.mInfo;
    jpeg_start_decompress(&anInfo);
    while (anInfo.output_scanline < anInfo.output_height) {
      JSAMPROW aRow = aPixels.data() + size_t(anInfo.output_scanline) * anInfo.output_width * 3;
      jpeg_read_scanlines(&anInfo, &aRow, 1);
    }
    jpeg_finish_decompress(&anInfo);
    benchmark::DoNotOptimize(aPixels.data());
  }
}
BENCHMARK(BM_DecodeJpegAnchorLibjpeg)->Unit(benchmark::kMillisecond);

}  // namespace
