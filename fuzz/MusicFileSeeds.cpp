// Writes the seeds of MusicFileFuzz into the folder given as the last argument: tracker modules of a few
// shapes (one order to the most the writer allows, one channel to 64), a small WAV file, and short FLAC
// files whose headers claim far more sound than they hold.
#include <sndfile.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "FuzzFiles.h"
#include "ItModuleWriter.h"

namespace {

void LE(std::string& theOut, uint32_t theValue, int theBytes) {
  for (int i = 0; i < theBytes; ++i) theOut.push_back(static_cast<char>((theValue >> (8 * i)) & 0xFF));
}

// theFrames silent frames as FLAC, the header then claiming theClaimed frames (the low 36 bits of the eight
// big-endian bytes at 18); empty when the file cannot be made.
std::string ClaimingFlac(const std::string& thePath, int theRate, int theChannels, sf_count_t theFrames,
                         uint64_t theClaimed) {
  SF_INFO aInfo{};
  aInfo.samplerate = theRate;
  aInfo.channels = theChannels;
  aInfo.format = SF_FORMAT_FLAC | SF_FORMAT_PCM_16;
  SNDFILE* aFile = sf_open(thePath.c_str(), SFM_WRITE, &aInfo);
  if (!aFile) return std::string();
  const std::vector<int16_t> aSilence(size_t(theFrames * theChannels), 0);
  const bool aWritten = sf_writef_short(aFile, aSilence.data(), theFrames) == theFrames;
  sf_close(aFile);
  std::string aBytes;
  if (std::FILE* aRead = std::fopen(thePath.c_str(), "rb")) {
    char aChunk[4096];
    size_t aGot = 0;
    while ((aGot = std::fread(aChunk, 1, sizeof aChunk, aRead)) > 0) aBytes.append(aChunk, aGot);
    std::fclose(aRead);
  }
  if (!aWritten || aBytes.size() < 26) return std::string();
  uint64_t aField = 0;
  for (int i = 0; i < 8; ++i) aField = aField << 8 | static_cast<uint8_t>(aBytes[18 + i]);
  aField = (aField & ~uint64_t(0xFFFFFFFFF)) | (theClaimed & 0xFFFFFFFFF);
  for (int i = 0; i < 8; ++i) aBytes[18 + i] = static_cast<char>(aField >> (56 - 8 * i));
  return aBytes;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  const std::string aFolder = argv[argc - 1];
  struct Shape {
    int mOrders;
    int mChannels;
    uint16_t mRows;
  };
  const Shape kShapes[] = {{1, 1, 1}, {4, 4, 16}, {145, 35, 16}, {256, 64, 4}};
  int aIndex = 0;
  for (const Shape& aShape : kShapes) {
    const std::string aImage =
        ItModule::Write(ItModule::MakeSongModule(aShape.mOrders, aShape.mChannels, 125, aShape.mRows));
    if (aImage.empty() || !FuzzSaveFile(aFolder + "/module" + std::to_string(aIndex++) + ".it", aImage))
      return 1;
  }
  std::string aWav = "RIFF";
  LE(aWav, 36 + 400, 4);
  aWav += "WAVEfmt ";
  LE(aWav, 16, 4);
  LE(aWav, 1, 2);
  LE(aWav, 1, 2);
  LE(aWav, 22050, 4);
  LE(aWav, 44100, 4);
  LE(aWav, 2, 2);
  LE(aWav, 16, 2);
  aWav += "data";
  LE(aWav, 400, 4);
  for (int i = 0; i < 200; ++i) LE(aWav, static_cast<uint32_t>((i * 300) & 0x7FFF), 2);
  if (!FuzzSaveFile(aFolder + "/tone.wav", aWav)) return 1;
  const std::string aScratch = aFolder + "/scratch.flac";
  const std::string aClaimsAnHour = ClaimingFlac(aScratch, 48000, 2, 4096, uint64_t(48000) * 3600 - 1);
  const std::string aClaimsAll = ClaimingFlac(aScratch, 8000, 1, 256, 0xFFFFFFFFFull);
  std::remove(aScratch.c_str());
  return !aClaimsAnHour.empty() && !aClaimsAll.empty() &&
                 FuzzSaveFile(aFolder + "/claims-hour.flac", aClaimsAnHour) &&
                 FuzzSaveFile(aFolder + "/claims-all.flac", aClaimsAll)
             ? 0
             : 1;
}
