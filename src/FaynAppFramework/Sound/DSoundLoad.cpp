// Loading a sound by name, and the two caches of decoded sounds: the shared data cache and the decoded
// WAV copies kept in the per-user folder.
#include "FaynAppFramework/Diagnostics/FaynCache.h"
#include "FaynAppFramework/Foundation/FilePaths.h"
#include "FaynAppFramework/Sound/DSoundManager.h"
#include "Files/AtomicWrite.h"
#include "Files/FileIO.h"
#include "Handle/KernelObject.h"
#include "PakLib/PakInterface.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <vector>

namespace Fayn {

namespace {

// Size of the record header ahead of the samples in the shared cache: data size 4, channels 2,
// rate 4, bits 2, block align 2 and bytes per second 4 make 18. ReadFromFaynCache and
// WriteToFaynCache must keep the same field order.
constexpr uint32_t kCacheHeaderSize = 18;

void PutLE16(std::vector<uint8_t>& theOut, uint32_t theValue) {
  theOut.push_back(static_cast<uint8_t>(theValue));
  theOut.push_back(static_cast<uint8_t>(theValue >> 8));
}

// Low half first, so 0x12345678 goes out as 78 56 34 12. PutLE16 drops whatever lies above its low
// 16 bits.
void PutLE32(std::vector<uint8_t>& theOut, uint32_t theValue) {
  PutLE16(theOut, theValue & 0xFFFF);
  PutLE16(theOut, theValue >> 16);
}

// Copies exactly four characters and no terminator, so theTag must hold at least four.
void PutTag(std::vector<uint8_t>& theOut, const char* theTag) {
  theOut.insert(theOut.end(), theTag, theTag + 4);
}

// Names that may use the decoded copies: relative ones, and none that climbs out of the cache folder.
bool IsCacheableName(const std::string& theName) {
  // The size test comes first because it makes theName[1] readable. "C:/boom" fails on its second
  // character; "a..b" is refused below too, though it climbs nowhere.
  if (theName.size() < 3 || theName[0] == '/' || theName[0] == '\\' || theName[1] == ':') return false;
  return theName.find("..") == std::string::npos;
}

}  // namespace

std::string DSoundManager::GetCacheFolder() { return GetMacPreferenceFolder() + "cached/"; }

// The time is cleared at the start and again after a failed read, so callers that ignore the
// result, as WriteWAV and ReadWAV do, still get defined halves.
bool DSoundManager::GetTheFileTime(const std::string& thePath, FILETIME* theFileTime) {
  theFileTime->dwLowDateTime = 0;
  theFileTime->dwHighDateTime = 0;
  const std::string aHostPath = p_ResolvePath(thePath.c_str());
  if (aHostPath.empty()) return false;
  HANDLE aFile = CreateFileA(aHostPath.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  if (!aFile || aFile == INVALID_HANDLE_VALUE) return false;
  const bool aRead = GetFileTime(aFile, nullptr, nullptr, theFileTime) != 0;
  CloseHandle(aFile);
  if (!aRead) *theFileTime = FILETIME{0, 0};
  return aRead;
}

bool DSoundManager::LoadSound(unsigned int theSfxID, const std::string& theFilename) {
  if (theSfxID >= MAX_SOURCE_SOUNDS) return false;
  // The old sound goes first: a load that fails leaves the id empty instead of playing the
  // previous sound.
  ReleaseSound(theSfxID);
  if (!mDirectSound) return true;
  {
    // The lock covers the strings only. Reading and decoding run without it, so GetSoundInstance
    // on the main thread need not wait for a whole load.
    std::lock_guard<std::recursive_mutex> aLock(mTableLock);
    mSourceFileNames[theSfxID] = theFilename;
    mLoadError.clear();
  }
  if (ReadFromFaynCache(theSfxID, theFilename)) return true;

  std::string aCachePath;
  if (IsCacheableName(theFilename)) {
    // The source name without its extension plus ".wav": "sounds\boom" becomes "sounds/boom.wav"
    // inside the cache folder. Passing the stem makes ReadWAV check which source the copy came
    // from and that source's time.
    aCachePath = GetCacheFolder() + theFilename + ".wav";
    std::replace(aCachePath.begin(), aCachePath.end(), '\\', '/');
    if (ReadWAV(theSfxID, aCachePath, &theFilename)) {
      WriteToFaynCache(theSfxID, theFilename);
      return true;
    }
  }
  // A sound that is already a WAV file returns here and is written to neither cache.
  if (LoadWAVSound(theSfxID, theFilename + ".wav")) return true;
  std::string aSource;
  if (mUseFMod && LoadFModSound(theSfxID, theFilename + ".mp3")) {
    aSource = theFilename + ".mp3";
  } else if (LoadOGGSound(theSfxID, theFilename + ".ogg")) {
    aSource = theFilename + ".ogg";
  } else if (LoadAUSound(theSfxID, theFilename + ".au")) {
    aSource = theFilename + ".au";
  } else {
    return false;
  }
  // Only a freshly decoded sound gets here. Failing to store it in either cache does not fail the
  // load. The size limit matches the one ReadWAV applies to copies, so no copy is written that
  // would be refused for its length.
  WriteToFaynCache(theSfxID, theFilename);
  if (!aCachePath.empty() && GetSourceDataSize(theSfxID) <= kMaxCachedSoundBytes)
    WriteWAV(theSfxID, aCachePath, aSource);
  return true;
}

bool DSoundManager::ReadFromFaynCache(unsigned int theSfxID, const std::string& theName) {
  if (theSfxID >= MAX_SOURCE_SOUNDS) return false;
  void* aData = nullptr;
  uint32_t aSize = 0;
  // From here on the block must be handed back through FreeGetData, whatever the record turns out
  // to hold.
  if (!gFaynCache.GetData(GetFullPath(theName), "Sound", &aData, &aSize)) return false;
  bool aLoaded = false;
  if (aSize >= kCacheHeaderSize) {
    const uint8_t* aCursor = static_cast<const uint8_t*>(aData);
    uint32_t aDataSize = 0;
    uint16_t aChannels = 0;
    uint32_t aRate = 0;
    uint16_t aBits = 0;
    uint16_t aBlockAlign = 0;
    uint32_t aBytesPerSec = 0;
    SMemR(aCursor, &aDataSize, 4);
    SMemR(aCursor, &aChannels, 2);
    SMemR(aCursor, &aRate, 4);
    SMemR(aCursor, &aBits, 2);
    // Block align and bytes per second are read just to move the cursor on to the samples;
    // MakeSoundBuffer works out its own.
    SMemR(aCursor, &aBlockAlign, 2);
    SMemR(aCursor, &aBytesPerSec, 4);
    // The subtraction cannot wrap, since aSize is at least 18 here. A record of 118 bytes may
    // claim at most 100 bytes of samples.
    if (aDataSize <= aSize - kCacheHeaderSize && aDataSize <= kMaxSoundBytes)
      aLoaded = InstallSound(theSfxID, aCursor, aDataSize, aChannels, aRate, aBits);
  }
  gFaynCache.FreeGetData(aData);
  return aLoaded;
}

// The extra reference keeps the buffer alive while a cache writer works outside the lock, even if
// the id is released meanwhile. Callers check the id's range first; theSize is left alone when
// null is returned.
LPDIRECTSOUNDBUFFER DSoundManager::TakeSourceSound(unsigned int theSfxID, uint32_t& theSize) {
  std::lock_guard<std::recursive_mutex> aLock(mTableLock);
  LPDIRECTSOUNDBUFFER aBuffer = mSourceSounds[theSfxID];
  if (!aBuffer) return nullptr;
  theSize = mSourceDataSizes[theSfxID];
  aBuffer->AddRef();
  return aBuffer;
}

bool DSoundManager::WriteToFaynCache(unsigned int theSfxID, const std::string& theName) {
  if (!gFaynCache.Connected() || theName.empty() || theSfxID >= MAX_SOURCE_SOUNDS) return false;
  uint32_t aSize = 0;
  LPDIRECTSOUNDBUFFER aBuffer = TakeSourceSound(theSfxID, aSize);
  if (!aBuffer) return false;
  // The key is the full path without an extension, the same one the read, check and update calls
  // build. The dependency pattern aKey + ".*" therefore covers the source whichever format it had.
  const std::string aKey = GetFullPath(theName);
  bool aDone = false;
  void* aBlock = gFaynCache.AllocSetData(aKey, "Sound", aSize + kCacheHeaderSize);
  void* aData = nullptr;
  DWORD aLocked = 0;
  if (aBlock && SUCCEEDED(aBuffer->Lock(0, aSize, &aData, &aLocked, nullptr, nullptr, 0))) {
    WAVEFORMATEX aFormat{};
    aBuffer->GetFormat(&aFormat, sizeof(aFormat), nullptr);
    uint8_t* aCursor = static_cast<uint8_t*>(aBlock);
    const uint32_t aBytesPerSec = aFormat.nAvgBytesPerSec;
    SMemW(aCursor, &aSize, 4);
    SMemW(aCursor, &aFormat.nChannels, 2);
    SMemW(aCursor, &aFormat.nSamplesPerSec, 4);
    SMemW(aCursor, &aFormat.wBitsPerSample, 2);
    SMemW(aCursor, &aFormat.nBlockAlign, 2);
    SMemW(aCursor, &aBytesPerSec, 4);
    SMemW(aCursor, aData, aSize);
    gFaynCache.SetData(aBlock);
    gFaynCache.FreeSetData(aBlock);
    // Cleared so that the release at the end, meant for a failed lock, does not free the block
    // twice.
    aBlock = nullptr;
    aDone = SUCCEEDED(aBuffer->Unlock(aData, aLocked, nullptr, 0));
    // The thread has one request block: the dependency can ask for it only once the data let it go.
    if (aDone) gFaynCache.SetFileDeps(aKey, "Sound", aKey + ".*");
  }
  if (aBlock) gFaynCache.FreeSetData(aBlock);
  aBuffer->Release();
  return aDone;
}

bool DSoundManager::CheckFaynCache(const std::string& theName) {
  return gFaynCache.CheckData(GetFullPath(theName), "*");
}

bool DSoundManager::SetCacheUpToDate(const std::string& theName) {
  return gFaynCache.SetUpToDate(GetFullPath(theName), "*");
}

// Builds the whole file in memory while the buffer is locked, then writes it in one go. The "dep "
// and "xor " chunks must precede "data", because ReadWAV needs the source and the key by then and
// stops at the samples.
bool DSoundManager::WriteWAV(unsigned int theSfxID, const std::string& thePath,
                             const std::string& theSourceName) {
  if (thePath.empty() || theSfxID >= MAX_SOURCE_SOUNDS) return false;
  uint32_t aSize = 0;
  LPDIRECTSOUNDBUFFER aBuffer = TakeSourceSound(theSfxID, aSize);
  if (!aBuffer) return false;
  void* aData = nullptr;
  DWORD aLocked = 0;
  if (FAILED(aBuffer->Lock(0, aSize, &aData, &aLocked, nullptr, nullptr, 0))) {
    aBuffer->Release();
    return false;
  }
  DWORD aFormatSize = 0;
  aBuffer->GetFormat(nullptr, 0, &aFormatSize);
  // The format is asked for twice, first for its size. The record is never smaller than
  // WAVEFORMATEX, so the copy below stays inside it.
  std::vector<uint8_t> aFormatRecord(std::max<DWORD>(aFormatSize, sizeof(WAVEFORMATEX)), 0);
  WAVEFORMATEX aFormat{};
  if (SUCCEEDED(
          aBuffer->GetFormat(reinterpret_cast<WAVEFORMATEX*>(aFormatRecord.data()), aFormatSize, nullptr)))
    std::memcpy(&aFormat, aFormatRecord.data(), sizeof(aFormat));
  FILETIME aSourceTime{};
  GetTheFileTime(theSourceName, &aSourceTime);
  const uint16_t aNameLength = static_cast<uint16_t>(std::min<size_t>(theSourceName.size(), 0xFFFF));
  const uint32_t aBlockAlign = aFormat.nChannels * aFormat.wBitsPerSample / 8;

  std::vector<uint8_t> aFile;
  aFile.reserve(64 + aNameLength + aLocked);
  PutTag(aFile, "RIFF");
  PutLE32(aFile, 0);  // filled in below
  PutTag(aFile, "WAVE");
  PutTag(aFile, "fmt ");
  PutLE32(aFile, 16);
  PutLE16(aFile, WAVE_FORMAT_PCM);
  PutLE16(aFile, aFormat.nChannels);
  PutLE32(aFile, aFormat.nSamplesPerSec);
  PutLE32(aFile, aFormat.nSamplesPerSec * aBlockAlign);
  PutLE16(aFile, aBlockAlign);
  PutLE16(aFile, aFormat.wBitsPerSample);
  PutTag(aFile, "dep ");
  // The chunk holds a 2-byte length, the name and an 8-byte time: a 10-character name gives 20.
  PutLE32(aFile, aNameLength + 10u);
  PutLE16(aFile, aNameLength);
  aFile.insert(aFile.end(), theSourceName.begin(), theSourceName.begin() + aNameLength);
  PutLE32(aFile, aSourceTime.dwLowDateTime);
  PutLE32(aFile, aSourceTime.dwHighDateTime);
  // A one-byte chunk without a pad byte. ReadWAV copes because the "d" of "data" that follows can
  // begin a chunk id.
  PutTag(aFile, "xor ");
  PutLE32(aFile, 1);
  aFile.push_back(kCacheKey);
  PutTag(aFile, "data");
  PutLE32(aFile, aLocked);
  // A scrambled copy: the samples the mixer reads stay untouched.
  const uint8_t* aSamples = static_cast<const uint8_t*>(aData);
  for (DWORD i = 0; i < aLocked; ++i) aFile.push_back(aSamples[i] ^ kCacheKey);
  // The RIFF size leaves out its own tag and size field, 8 bytes, and is known only now; it goes
  // into bytes 4 to 7, low byte first.
  const uint32_t aFollowing = static_cast<uint32_t>(aFile.size() - 8);
  for (int i = 0; i < 4; ++i) aFile[4 + i] = static_cast<uint8_t>(aFollowing >> (8 * i));

  const bool aUnlocked = SUCCEEDED(aBuffer->Unlock(aData, aLocked, nullptr, 0));
  aBuffer->Release();
  if (!aUnlocked) return false;
  std::error_code aError;
  std::filesystem::create_directories(std::filesystem::path(thePath).parent_path(), aError);
  return Halvorn::WriteOwnFileAtomically(thePath, aFile.data(), aFile.size());
}

}  // namespace Fayn
