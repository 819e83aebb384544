// Rebuilding an image from its data-cache record, against the work the record saves: decoding the same
// picture from its PNG file with the image loader, itself beside libpng's own simplified reader decoding the
// file to the same pixel words (the code a user would write instead), each decode into a pixel array newly
// allocated and left unfilled, as the loader's is. 1024 x 1024 pixels of a sprite-like picture (a soft disc
// over a textured ground), its triangle representations in the record.
#include "FaynAppFramework/Blitters/DDImageCache.h"
#include "FaynAppFramework/Images/MemoryImage.h"
#include "ImageLib/ImageLoader.h"
#include "ImageLib/ImageWriters.h"
#include "Module/HostGlue.h"

#include <benchmark/benchmark.h>
#include <png.h>

#include <algorithm>
#include <cstdlib>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr int kSide = 1024;

struct Picture {
  Picture() {
    std::vector<uint32_t> aPixels(size_t(kSide) * kSide);
    for (int y = 0; y < kSide; ++y)
      for (int x = 0; x < kSide; ++x) {
        const int dx = x - kSide / 2, dy = y - kSide / 2;
        const int aDistance = dx * dx + dy * dy;
        const uint32_t anAlpha = aDistance < 400 * 400 ? 255 : aDistance < 450 * 450 ? 128 : 0;
        const uint32_t aTexture = uint32_t((x * 7) ^ (y * 13) ^ ((x * y) >> 6)) & 0xFF;
        aPixels[size_t(y) * kSide + x] = (anAlpha << 24) | (aTexture << 16) | ((x >> 2) << 8) | (y >> 2);
      }
    Fayn::MemoryImage anImage(nullptr);
    anImage.SetBits(aPixels.data(), kSide, kSide, true);
    mRecord.resize(size_t(Fayn::ImageRecordSize(anImage)));
    Fayn::WriteImageRecord(anImage, mRecord);

    mFolder = fs::temp_directory_path() / ("bench-imagecache-" + std::to_string(::getpid()));
    fs::create_directories(mFolder);
    // The loader reads names below the resource folder.
    setenv("PELLACORD_DATA", mFolder.c_str(), 1);
    Halvorn::ResetResourceFolderCache();
    ImageLib::Image aFile;
    aFile.mWidth = kSide;
    aFile.mHeight = kSide;
    aFile.mBits = ImageLib::AllocatePixels(aPixels.size());
    std::copy(aPixels.begin(), aPixels.end(), aFile.mBits);
    mWritten = ImageLib::WritePNGImage((mFolder / "picture.png").string(), &aFile);
  }
  ~Picture() { fs::remove_all(mFolder); }

  std::vector<uint8_t> mRecord;
  fs::path mFolder;
  bool mWritten = false;
};

Picture& ThePicture() {
  static Picture sPicture;
  return sPicture;
}

double Min(const std::vector<double>& theValues) {
  return *std::min_element(theValues.begin(), theValues.end());
}

void BM_RebuildFromCacheRecord(benchmark::State& state) {
  const std::vector<uint8_t>& aRecord = ThePicture().mRecord;
  for (auto _ : state) {
    Fayn::MemoryImage anImage(nullptr);
    if (!Fayn::ReadImageRecord(aRecord, anImage, nullptr)) state.SkipWithError("record refused");
    benchmark::DoNotOptimize(anImage.mBits);
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(aRecord.size()));
}
BENCHMARK(BM_RebuildFromCacheRecord)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ComputeStatistics("min", Min);

// The anchor: the loader decoding the PNG file.
void BM_DecodePngFile(benchmark::State& state) {
  if (!ThePicture().mWritten) state.SkipWithError("the picture was not written");
  for (auto _ : state) {
    std::unique_ptr<ImageLib::Image> anImage(ImageLib::GetImage("picture.png", false));
    if (anImage == nullptr) state.SkipWithError("no picture");
    benchmark::DoNotOptimize(anImage.get());
  }
}
BENCHMARK(BM_DecodePngFile)->Unit(benchmark::kMillisecond)->Repetitions(9)->ComputeStatistics("min", Min);

void BM_DecodePngFileAnchorLibpng(benchmark::State& state) {
  if (!ThePicture().mWritten) state.SkipWithError("the picture was not written");
  const std::string aPath = ThePicture().mFolder / "picture.png";
  for (auto _ : state) {
    png_image anImage{};
    anImage.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&anImage, aPath.c_str())) state.SkipWithError("libpng refused it");
    anImage.format = PNG_FORMAT_BGRA;
    // An array of its own each time, as the loader gives each decode its own image.
    const std::unique_ptr<uint32_t[]> aPixels(new uint32_t[size_t(anImage.width) * anImage.height]);
    if (!png_image_finish_read(&anImage, nullptr, aPixels.get(), 0, nullptr))
      state.SkipWithError("libpng failed");
    benchmark::DoNotOptimize(aPixels.get());
  }
}
BENCHMARK(BM_DecodePngFileAnchorLibpng)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ComputeStatistics("min", Min);

}  // namespace
