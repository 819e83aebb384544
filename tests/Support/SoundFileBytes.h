// WAV and AU files built in memory, for the sound loaders' tests and the fuzz seeds.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace TestSupport {

inline void AppendLE(std::string& theOut, uint32_t theValue, int theBytes) {
  for (int i = 0; i < theBytes; ++i) theOut.push_back(static_cast<char>((theValue >> (8 * i)) & 0xFF));
}

inline void AppendBE(std::string& theOut, uint32_t theValue) {
  for (int i = 3; i >= 0; --i) theOut.push_back(static_cast<char>((theValue >> (8 * i)) & 0xFF));
}

// One chunk: tag, little-endian size, body, with no pad byte.
inline std::string WavChunk(const char* theTag, const std::string& theBody) {
  std::string aChunk(theTag, 4);
  AppendLE(aChunk, static_cast<uint32_t>(theBody.size()), 4);
  return aChunk + theBody;
}

inline std::string WavFmt(uint16_t theChannels, uint32_t theRate, uint16_t theBits, uint16_t theTag = 1) {
  std::string aBody;
  AppendLE(aBody, theTag, 2);
  AppendLE(aBody, theChannels, 2);
  AppendLE(aBody, theRate, 4);
  AppendLE(aBody, theRate * theChannels * theBits / 8, 4);
  AppendLE(aBody, theChannels * theBits / 8, 2);
  AppendLE(aBody, theBits, 2);
  return WavChunk("fmt ", aBody);
}

// "RIFF", the size of what follows, "WAVE", then the chunks as given.
inline std::string WavFile(const std::vector<std::string>& theChunks) {
  std::string aBody = "WAVE";
  for (const std::string& aChunk : theChunks) aBody += aChunk;
  std::string aFile = "RIFF";
  AppendLE(aFile, static_cast<uint32_t>(aBody.size()), 4);
  return aFile + aBody;
}

inline std::string PcmWav(uint16_t theChannels, uint32_t theRate, uint16_t theBits,
                          const std::string& theData) {
  return WavFile({WavFmt(theChannels, theRate, theBits), WavChunk("data", theData)});
}

// ".snd", the five big-endian header words, then the data at offset 24.
inline std::string AuFile(uint32_t theEncoding, uint32_t theRate, uint32_t theChannels,
                          const std::string& theData, uint32_t theSizeField) {
  std::string aFile = ".snd";
  AppendBE(aFile, 24);
  AppendBE(aFile, theSizeField);
  AppendBE(aFile, theEncoding);
  AppendBE(aFile, theRate);
  AppendBE(aFile, theChannels);
  return aFile + theData;
}

}  // namespace TestSupport
