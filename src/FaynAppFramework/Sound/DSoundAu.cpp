// The Sun AU reader: 8-bit mu-law (decoded to 16 bits) and 8-bit linear samples.
#include "FaynAppFramework/Sound/DSoundManager.h"
#include "FaynAppFramework/Sound/SoundDecode.h"
#include "FaynAppFramework/Sound/SoundFile.h"

#include <cstring>
#include <vector>

namespace Fayn {

bool DSoundManager::LoadAUSound(unsigned int theSfxID, const std::string& thePath) {
  if (theSfxID >= MAX_SOURCE_SOUNDS) return false;
  SoundFile aFile;
  if (!aFile.Open(thePath)) return false;
  char aMagic[4];
  if (!aFile.Read(aMagic, 4) || std::memcmp(aMagic, ".snd", 4) != 0) return false;
  uint32_t aOffset = 0;
  uint32_t aSize = 0;
  uint32_t aEncoding = 0;
  uint32_t aRate = 0;
  uint32_t aChannels = 0;
  if (!aFile.ReadBE32(&aOffset) || !aFile.ReadBE32(&aSize) || !aFile.ReadBE32(&aEncoding) ||
      !aFile.ReadBE32(&aRate) || !aFile.ReadBE32(&aChannels))
    return false;
  WORD aBits = 0;
  if (aEncoding == 1) {
    aBits = 16;
  } else if (aEncoding == 2) {
    aBits = 8;
  } else {
    return false;
  }
  if (aChannels == 0 || aChannels > 2 || !aFile.Seek(aOffset)) return false;
  // All-ones is the format's "unknown size": the data runs to the end of the file. No size reaches past it.
  uint64_t aDataSize = aFile.Remaining();
  if (aSize != 0xFFFFFFFFu && aSize < aDataSize) aDataSize = aSize;
  const uint64_t aOutSize = aDataSize * (aBits / 8);
  if (aDataSize == 0 || !FitsSoundCap(aOutSize, thePath)) return false;

  std::vector<uint8_t> aRaw(static_cast<size_t>(aDataSize));
  if (!aFile.Read(aRaw.data(), static_cast<uint32_t>(aDataSize))) return false;
  aFile.Close();
  std::vector<uint8_t> aPcm(static_cast<size_t>(aOutSize));
  if (aEncoding == 1) {
    for (size_t i = 0; i < aRaw.size(); ++i) {
      const int16_t aSample = MuLawToLinear(aRaw[i]);
      std::memcpy(&aPcm[2 * i], &aSample, 2);
    }
  } else {
    // The file's 8-bit samples are signed, the buffer's unsigned.
    for (size_t i = 0; i < aRaw.size(); ++i) aPcm[i] = aRaw[i] ^ 0x80;
  }
  return InstallSound(theSfxID, aPcm.data(), static_cast<uint32_t>(aOutSize), static_cast<WORD>(aChannels),
                      aRate, aBits);
}

}  // namespace Fayn
