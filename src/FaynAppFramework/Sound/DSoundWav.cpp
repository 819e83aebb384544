// The WAV reader, for sources and for the decoded copies in the cache folder (with their "dep " and "xor "
// chunks). The cache files put no pad byte after a chunk of odd size, other writers put a zero there: a
// byte after such a chunk that cannot begin a chunk id is taken for the pad.
#include "FaynAppFramework/Sound/DSoundManager.h"
#include "FaynAppFramework/Sound/SoundFile.h"

#include <cstring>

namespace Fayn {

namespace {

// Chunk ids are four printable characters.
bool CanBeginChunkId(uint8_t theByte) { return theByte >= 0x20 && theByte <= 0x7E; }

}  // namespace

bool DSoundManager::LoadWAVSound(unsigned int theSfxID, const std::string& thePath) {
  return ReadWAV(theSfxID, thePath, nullptr);
}

bool DSoundManager::ReadWAV(unsigned int theSfxID, const std::string& thePath, const std::string* theStem) {
  if (theSfxID >= MAX_SOURCE_SOUNDS) return false;
  SoundFile aFile;
  if (!aFile.Open(thePath)) return false;
  char aTag[4];
  uint32_t aSize = 0;
  if (!aFile.Read(aTag, 4) || std::memcmp(aTag, "RIFF", 4) != 0) return false;
  if (!aFile.ReadLE32(&aSize)) return false;
  if (!aFile.Read(aTag, 4) || std::memcmp(aTag, "WAVE", 4) != 0) return false;

  uint16_t aBits = 16;
  uint16_t aChannels = 1;
  uint32_t aRate = 22050;
  uint8_t aKey = 0;
  bool aHasSource = false;
  while (aFile.Read(aTag, 4)) {
    uint32_t aChunkSize = 0;
    if (!aFile.ReadLE32(&aChunkSize)) return false;
    const int64_t aStart = aFile.Tell();
    if (std::memcmp(aTag, "fmt ", 4) == 0) {
      uint16_t aFormatTag = 0;
      uint32_t aBytesPerSec = 0;
      uint16_t aBlockAlign = 0;
      if (!aFile.ReadLE16(&aFormatTag) || !aFile.ReadLE16(&aChannels) || !aFile.ReadLE32(&aRate) ||
          !aFile.ReadLE32(&aBytesPerSec) || !aFile.ReadLE16(&aBlockAlign) || !aFile.ReadLE16(&aBits))
        return false;
      if (aFormatTag != WAVE_FORMAT_PCM) return false;
    } else if (std::memcmp(aTag, "dep ", 4) == 0) {
      // Longer names are cut, so their time is read from inside the name and never matches.
      uint16_t aNameLength = 0;
      if (!aFile.ReadLE16(&aNameLength)) return false;
      char aName[256] = {};
      const uint32_t aKept = aNameLength < 255 ? aNameLength : 255;
      uint32_t aLow = 0;
      uint32_t aHigh = 0;
      if (!aFile.Read(aName, aKept) || !aFile.ReadLE32(&aLow) || !aFile.ReadLE32(&aHigh)) return false;
      const std::string aSource(aName, aKept);
      if (theStem != nullptr) {
        // A copy decoded from something else (or planted) is not this sound.
        const bool aOurs =
            aKept == aNameLength && (aSource == *theStem + ".ogg" || aSource == *theStem + ".au" ||
                                     (mUseFMod && aSource == *theStem + ".mp3"));
        if (!aOurs) return false;
        aHasSource = true;
      }
      FILETIME aNow{};
      GetTheFileTime(aSource, &aNow);
      if (aNow.dwLowDateTime != aLow || aNow.dwHighDateTime != aHigh) return false;  // source changed
    } else if (std::memcmp(aTag, "xor ", 4) == 0) {
      if (!aFile.Read(&aKey, 1)) return false;
    } else if (std::memcmp(aTag, "data", 4) == 0) {
      // A chunk claiming more than the file holds fails before anything is allocated.
      if (aChunkSize > aFile.Remaining()) return false;
      if (theStem != nullptr && (!aHasSource || aChunkSize > kMaxCachedSoundBytes)) return false;
      if (!FitsSoundCap(aChunkSize, thePath)) return false;
      LPDIRECTSOUNDBUFFER aBuffer = MakeSoundBuffer(aChannels, aRate, aBits, aChunkSize);
      if (!aBuffer) return false;
      void* aData = nullptr;
      DWORD aLocked = 0;
      if (FAILED(aBuffer->Lock(0, aChunkSize, &aData, &aLocked, nullptr, nullptr, 0))) {
        aBuffer->Release();
        return false;
      }
      const uint32_t aRead = aFile.ReadSome(aData, aChunkSize);
      aFile.Close();
      uint8_t* aBytes = static_cast<uint8_t*>(aData);
      if (aKey != 0) {
        for (uint32_t i = 0; i < aChunkSize; ++i) aBytes[i] ^= aKey;
      }
      const bool aUnlocked = SUCCEEDED(aBuffer->Unlock(aData, aLocked, nullptr, 0));
      if (!aUnlocked || aRead != aChunkSize) {
        aBuffer->Release();
        return false;
      }
      PutSound(theSfxID, aBuffer, aChunkSize);
      return true;
    }
    int64_t aNext = aStart + aChunkSize;
    uint8_t aPad = 0;
    if (aChunkSize % 2 == 1 && aFile.Seek(aNext) && aFile.Read(&aPad, 1) && !CanBeginChunkId(aPad)) ++aNext;
    if (!aFile.Seek(aNext)) return false;
  }
  return false;  // no "data" chunk
}

}  // namespace Fayn
