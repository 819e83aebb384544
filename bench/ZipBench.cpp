// Deflating 8 MiB of files like the game's own (level XML, pictures, profiles) into a memory archive
// with the ZIP writer, against zlib's raw deflate at the same level, window and memory level plus its
// CRC-32 on the same buffers: the same work an archive needs. The "compressed" counter holds the
// deflated bytes of each, for the size ratio.
#include "BorlLib/Zip.h"

#include "Repeated.h"

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <random>
#include <string>
#include <vector>

namespace {

struct BenchFile {
  std::string mName;
  std::string mData;
};

std::string LevelXml(size_t theSize, uint32_t theSeed) {
  std::mt19937 rng(theSeed);
  std::string out = "<?xml version=\"1.0\"?>\n<Level name=\"Stand-in\" background=\"images/level.jpg\">\n";
  // The seed fixes the generator, so a file's coordinates repeat from run to run. The loop may
  // overshoot by part of an element; the cut to theSize below can leave the last tag and the root
  // unclosed, which is harmless because these bytes are only compressed, not parsed.
  for (int i = 0; out.size() < theSize; ++i) {
    out += "  <CurvePoint x=\"" + std::to_string(rng() % 800) + "\" y=\"" + std::to_string(rng() % 600) +
           "\" priority=\"" + std::to_string(i % 4) + "\" tunnel=\"" + (rng() % 9 == 0 ? "true" : "false") +
           "\"/>\n";
  }
  out.resize(theSize);
  return out;
}

// A picture file: its signature and a zlib stream of shaded balls, as a stand-in picture holds.
std::string Picture(size_t theSize, uint32_t theSeed) {
  std::mt19937 rng(theSeed);
  std::string pixels;
  const int width = 256;
  // Whole rows of 1024 bytes are added until there is twice theSize: for 250000 that is 489 rows,
  // 500736 bytes.
  for (int y = 0; pixels.size() < theSize * 2; ++y)
    for (int x = 0; x < width; ++x) {
      int dx = x % 64 - 32;
      int dy = y % 64 - 32;
      // One ball per 64 x 64 cell. The shade falls from 255 at the centre to 31 at the rim (255 -
      // 899 / 4), so it is zero only outside the ball, which the fourth channel relies on.
      int shade = dx * dx + dy * dy < 900 ? 255 - (dx * dx + dy * dy) / 4 : 0;
      pixels.push_back(static_cast<char>(shade));
      pixels.push_back(static_cast<char>(shade / 2 + static_cast<int>(rng() % 3)));
      pixels.push_back(static_cast<char>(theSeed * 40));
      pixels.push_back(static_cast<char>(shade != 0 ? 255 : 0));
    }
  // length goes in as the capacity, here the worst case, and comes back as the bytes written, to
  // which packed is then trimmed.
  uLongf length = compressBound(static_cast<uLong>(pixels.size()));
  std::string packed(length, '\0');
  compress2(reinterpret_cast<Bytef*>(packed.data()), &length, reinterpret_cast<const Bytef*>(pixels.data()),
            static_cast<uLong>(pixels.size()), 6);
  packed.resize(length);
  // A stream too short for theSize is repeated from behind the 8 signature bytes; one too long is
  // cut.
  std::string out = std::string("\x89PNG\r\n\x1a\n", 8) + packed;
  while (out.size() < theSize) out += out.substr(8, theSize - out.size());
  out.resize(theSize);
  return out;
}

std::string Profile(size_t theSize, uint32_t theSeed) {
  std::string out;
  for (uint32_t i = 0; out.size() < theSize; ++i) {
    // The third value stays within 1000 to 1299, as % binds before +: i = 50 gives 1000 + 350 %
    // 300 = 1050.
    uint32_t values[4] = {i, (i * theSeed) % 21, 1000 + i * 7 % 300, i % 3 == 0 ? 1u : 0u};
    out.append(reinterpret_cast<const char*>(values), sizeof values);
    out += "Player" + std::to_string(i % 5) + "\n";
  }
  out.resize(theSize);
  return out;
}

const std::vector<BenchFile>& Files() {
  static const std::vector<BenchFile> sFiles = [] {
    std::vector<BenchFile> files;
    size_t total = 0;
    // Three files add 750000 bytes, so the loop ends after 34 files with 8650000 bytes.
    for (uint32_t i = 0; total < (8u << 20); ++i) {
      BenchFile file;
      switch (i % 3) {
        case 0:
          file = {"levels/level" + std::to_string(i) + ".xml", LevelXml(400000, i)};
          break;
        case 1:
          file = {"images/ball" + std::to_string(i) + ".png", Picture(250000, i)};
          break;
        default:
          file = {"users/user" + std::to_string(i) + ".dat", Profile(100000, i)};
          break;
      }
      total += file.mData.size();
      files.push_back(std::move(file));
    }
    return files;
  }();
  return sFiles;
}

int64_t TotalBytes() {
  int64_t total = 0;
  for (const BenchFile& file : Files()) total += static_cast<int64_t>(file.mData.size());
  return total;
}

void BM_ZipWriterDeflate(benchmark::State& state) {
  // Larger than all the input together, so the archive fits even if nothing shrinks.
  std::vector<char> memory(12u << 20);
  uint64_t compressed = 0;
  for (auto _ : state) {
    BorlLib::HZIP zip = BorlLib::CreateZipZ(memory.data(), static_cast<unsigned>(memory.size()), nullptr);
    for (const BenchFile& file : Files())
      if (BorlLib::ZipAdd(zip, file.mName.c_str(), const_cast<char*>(file.mData.data()),
                          static_cast<unsigned>(file.mData.size())) != BorlLib::ZR_OK)
        state.SkipWithError("adding failed");
    void* buffer = nullptr;
    unsigned length = 0;
    BorlLib::ZipGetMemory(zip, &buffer, &length);
    benchmark::DoNotOptimize(buffer);
    BorlLib::CloseZipZ(zip);
    // The archive's own records are the same few bytes per file on both sides: count the data only.
    uint64_t records = 0;
    // Each name is stored twice, in the local header (30 bytes) and the central directory entry
    // (46). For levels/level0.xml, 17 characters, the sum is 102 + 34 = 136.
    for (const BenchFile& file : Files()) records += 30 + 17 + 46 + 9 + 2 * file.mName.size();
    // 22 is the end record of an archive without a comment.
    compressed = length - records - 22;
  }
  state.counters["compressed"] = static_cast<double>(compressed);
  state.SetBytesProcessed(state.iterations() * TotalBytes());
}
REPEATED_BENCHMARK(BM_ZipWriterDeflate)->Unit(benchmark::kMillisecond);

void BM_ZlibDeflateAnchor(benchmark::State& state) {
  std::vector<Bytef> out(2u << 20);
  uint64_t compressed = 0;
  for (auto _ : state) {
    compressed = 0;
    for (const BenchFile& file : Files()) {
      const Bytef* data = reinterpret_cast<const Bytef*>(file.mData.data());
      benchmark::DoNotOptimize(crc32(0, data, static_cast<uInt>(file.mData.size())));
      // The zeroed allocator fields make zlib use its default allocator.
      z_stream z{};
      // Negative window bits ask for raw deflate, without zlib header or checksum.
      deflateInit2(&z, 8, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);
      z.next_in = const_cast<Bytef*>(data);
      z.avail_in = static_cast<uInt>(file.mData.size());
      int status = Z_OK;
      // Z_OK means the output buffer filled up first; Z_STREAM_END ends the loop. Each pass
      // overwrites out, while total_out keeps the sum.
      while (status == Z_OK) {
        z.next_out = out.data();
        z.avail_out = static_cast<uInt>(out.size());
        status = deflate(&z, Z_FINISH);
      }
      compressed += z.total_out;
      deflateEnd(&z);
    }
  }
  state.counters["compressed"] = static_cast<double>(compressed);
  state.SetBytesProcessed(state.iterations() * TotalBytes());
}
REPEATED_BENCHMARK(BM_ZlibDeflateAnchor)->Unit(benchmark::kMillisecond);

}  // namespace
