// Writes the seeds of SoundFileFuzz into the folder given as the last argument: WAV files of each sample
// shape, with chunks in either order, with "dep " and "xor " chunks as the decoded-sound cache writes them,
// and AU files of both encodings with known and unknown sizes.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "FuzzFiles.h"

namespace {

void LE(std::string& theOut, uint32_t theValue, int theBytes) {
  for (int i = 0; i < theBytes; ++i) theOut.push_back(static_cast<char>((theValue >> (8 * i)) & 0xFF));
}

void BE(std::string& theOut, uint32_t theValue) {
  for (int i = 3; i >= 0; --i) theOut.push_back(static_cast<char>((theValue >> (8 * i)) & 0xFF));
}

std::string Chunk(const char* theTag, const std::string& theBody) {
  std::string aChunk(theTag, 4);
  LE(aChunk, static_cast<uint32_t>(theBody.size()), 4);
  return aChunk + theBody;
}

std::string Fmt(int theChannels, int theRate, int theBits) {
  std::string aBody;
  LE(aBody, 1, 2);
  LE(aBody, theChannels, 2);
  LE(aBody, theRate, 4);
  LE(aBody, theRate * theChannels * theBits / 8, 4);
  LE(aBody, theChannels * theBits / 8, 2);
  LE(aBody, theBits, 2);
  return Chunk("fmt ", aBody);
}

std::string Wav(const std::vector<std::string>& theChunks) {
  std::string aBody = "WAVE";
  for (const std::string& aChunk : theChunks) aBody += aChunk;
  std::string aFile = "RIFF";
  LE(aFile, static_cast<uint32_t>(aBody.size()), 4);
  return aFile + aBody;
}

std::string Au(uint32_t theEncoding, uint32_t theChannels, uint32_t theSize, const std::string& theData) {
  std::string aFile = ".snd";
  for (uint32_t aWord : {24u, theSize, theEncoding, 8000u, theChannels}) BE(aFile, aWord);
  return aFile + theData;
}

std::string Samples(size_t theCount) {
  std::string aData;
  for (size_t i = 0; i < theCount; ++i) aData.push_back(static_cast<char>(i * 37));
  return aData;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  const std::string aFolder = argv[argc - 1];
  std::string aDep;
  LE(aDep, 15, 2);
  aDep += "sounds/boom.ogg";
  LE(aDep, 0, 4);
  LE(aDep, 0, 4);
  const std::vector<std::pair<std::string, std::string>> kSeeds = {
      {"mono8.wav", Wav({Fmt(1, 8000, 8), Chunk("data", Samples(64))})},
      {"stereo16.wav", Wav({Fmt(2, 44100, 16), Chunk("LIST", "info"), Chunk("data", Samples(128))})},
      {"data-first.wav", Wav({Chunk("data", Samples(32)), Fmt(1, 22050, 16)})},
      {"cached.wav",
       Wav({Fmt(1, 44100, 16), Chunk("dep ", aDep), Chunk("xor ", "\xA7"), Chunk("data", Samples(64))})},
      {"mulaw.au", Au(1, 1, 64, Samples(64))},
      {"linear-to-end.au", Au(2, 2, 0xFFFFFFFFu, Samples(64))},
      // Odd chunks with and without the pad byte, and a data chunk claiming far more than the file holds.
      {"padded.wav",
       Wav({Chunk("LIST", "odd") + std::string(1, '\0'), Fmt(1, 8000, 8), Chunk("data", Samples(63))})},
      {"claims.wav", Wav({Fmt(2, 44100, 16), Chunk("data", Samples(16)).replace(4, 4, "\xF0\xFF\xFF\x7F")})},
      {"claims.au", Au(1, 2, 0x7FFFFFF0u, Samples(16))},
  };
  for (const auto& [aName, aBytes] : kSeeds)
    if (!FuzzSaveFile(aFolder + "/" + aName, aBytes)) return 1;
  return 0;
}
