// Writes the seeds of MusicFileFuzz into the folder given as the last argument: tracker modules of a few
// shapes (one order to the most the writer allows, one channel to 64) and a small WAV file.
#include <cstdint>
#include <cstdio>
#include <string>

#include "FuzzFiles.h"
#include "ItModuleWriter.h"

namespace {

void LE(std::string& theOut, uint32_t theValue, int theBytes) {
  for (int i = 0; i < theBytes; ++i) theOut.push_back(static_cast<char>((theValue >> (8 * i)) & 0xFF));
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
  return FuzzSaveFile(aFolder + "/tone.wav", aWav) ? 0 : 1;
}
