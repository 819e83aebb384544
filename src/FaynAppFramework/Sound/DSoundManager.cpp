/*
 * Keeps the table of loaded sounds and the channels that play them. A load builds and fills a
 * DirectSound buffer, and PutSound then places it under its id; GetSoundInstance duplicates that
 * buffer into a free channel. The table is read and changed under mTableLock, which is recursive
 * because locked methods call one another, while the channels have no lock and belong to the main
 * thread. Without a device mDirectSound stays null, and the methods that need it test for that.
 */
#include "FaynAppFramework/Sound/DSoundManager.h"

#include "FaynAppFramework/Sound/DSoundInstance.h"
#include "FaynAppFramework/Sound/FModLoader.h"
#include "System/TimeFunctions.h"

#include <cmath>

namespace Fayn {

// Full volume gives 0: log10(10) - 1 is 0. At 0.5 the result is 2333 x (log10(5.5) - 1), about
// -605.7, cut to -605. At 0 it is -2333, below the threshold, so silence becomes -10000. The upper
// test keeps a huge or infinite volume from overflowing the int.
int VolumeToDB(double theVolume) {
  const double aLinear = 1.0 + 9.0 * theVolume;
  if (!(aLinear > 0.0)) return -10000;  // also keeps NaN away from the conversion
  const double aDB = 2333.0 * (std::log10(aLinear) - 1.0);
  if (aDB < -2331.0) return -10000;
  if (aDB > 2147483647.0) return 2147483647;
  return static_cast<int>(aDB);
}

DSoundManager::DSoundManager(HWND theHWnd, bool theUseFMod)
    : mPrimaryBuffer(nullptr),
      mMasterVolume(1.0),
      mLastReleaseTick(0),
      mDirectSound(nullptr),
      mUseFMod(theUseFMod) {
  // The tables are set up before the early returns below, so a silent manager can still be queried
  // and destroyed.
  for (int i = 0; i < MAX_SOURCE_SOUNDS; ++i) {
    mSourceSounds[i] = nullptr;
    mSourceDataSizes[i] = 0;
    mBaseVolumes[i] = 1.0;
    mBasePans[i] = 0;
  }
  for (DSoundInstance*& aChannel : mPlayingSounds) aChannel = nullptr;
  if (!theHWnd) return;
  if (FAILED(DirectSoundCreate8(nullptr, &mDirectSound, nullptr))) {
    mDirectSound = nullptr;
    return;
  }
  // The outside library is loaded only once a device has opened; the destructor relies on this
  // when it closes it under the same condition.
  if (mUseFMod) {
    LoadFModDLL();
    gFMod->mSetWindow(theHWnd);
    gFMod->mSetBufferSize(200);
    gFMod->mInit(44100, 64, 2);
  }
  // When priority level is refused the manager settles for normal level and leaves the primary
  // buffer's format alone.
  if (FAILED(mDirectSound->SetCooperativeLevel(theHWnd, DSSCL_PRIORITY))) {
    mDirectSound->SetCooperativeLevel(theHWnd, DSSCL_NORMAL);
    return;
  }
  DSBUFFERDESC aDesc{};
  aDesc.dwSize = 20;
  aDesc.dwFlags = DSBCAPS_PRIMARYBUFFER;
  if (SUCCEEDED(mDirectSound->CreateSoundBuffer(&aDesc, &mPrimaryBuffer, nullptr))) {
    WAVEFORMATEX aFormat{};
    aFormat.wFormatTag = WAVE_FORMAT_PCM;
    aFormat.nChannels = 2;
    aFormat.nSamplesPerSec = 44100;
    // 44100 frames a second of 4 bytes each, two 16-bit channels.
    aFormat.nAvgBytesPerSec = 176400;
    aFormat.nBlockAlign = 4;
    aFormat.wBitsPerSample = 16;
    aFormat.cbSize = 18;
    mPrimaryBuffer->SetFormat(&aFormat);
  } else {
    mPrimaryBuffer = nullptr;
  }
}

// Instances go first, while the manager they were given and the source buffers still exist. The
// device is released after the buffers made from it.
DSoundManager::~DSoundManager() {
  ReleaseChannels();
  ReleaseSounds();
  if (mPrimaryBuffer) mPrimaryBuffer->Release();
  if (mDirectSound) {
    if (mUseFMod) gFMod->mClose();
    mDirectSound->Release();
    if (mUseFMod) FreeFModDLL();
  }
}

bool DSoundManager::Initialized() { return mDirectSound != nullptr; }

// Returns the id already holding this name, or loads it into one. mLoadLock is held to the end, so
// two calls cannot pick the same free id; mTableLock is dropped before the slow load.
int DSoundManager::LoadSound(const std::string& theFilename) {
  std::lock_guard<std::mutex> aLoad(mLoadLock);
  int aId = -1;
  {
    std::lock_guard<std::recursive_mutex> aLock(mTableLock);
    for (int i = 0; i < MAX_SOURCE_SOUNDS; ++i) {
      if (mSourceFileNames[i] == theFilename) {
        // A name whose load failed keeps its id but holds nothing: load it again there.
        if (mSourceSounds[i]) return i;
        aId = i;
        break;
      }
    }
    // Runs from the top down and stops at the first empty id, so new names fill 4095, then 4094.
    // GetFreeSoundId searches from 0 upward instead.
    for (int i = MAX_SOURCE_SOUNDS - 1; aId < 0 && i >= 0; --i) {
      if (!mSourceSounds[i]) aId = i;
    }
  }
  if (aId < 0) return -1;
  return LoadSound(static_cast<unsigned int>(aId), theFilename) ? aId : -1;
}

// The caller holds mTableLock. An id without a sound is left as it is, including its name, which
// is how a failed load stays findable by name.
void DSoundManager::ReleaseSoundLocked(unsigned int theSfxID) {
  if (theSfxID >= MAX_SOURCE_SOUNDS || !mSourceSounds[theSfxID]) return;
  mSourceSounds[theSfxID]->Release();
  mSourceSounds[theSfxID] = nullptr;
  mSourceFileNames[theSfxID].clear();
}

void DSoundManager::ReleaseSound(unsigned int theSfxID) {
  std::lock_guard<std::recursive_mutex> aLock(mTableLock);
  ReleaseSoundLocked(theSfxID);
}

void DSoundManager::ReleaseSounds() {
  std::lock_guard<std::recursive_mutex> aLock(mTableLock);
  for (unsigned int i = 0; i < MAX_SOURCE_SOUNDS; ++i) ReleaseSoundLocked(i);
}

// Reserves nothing: until something is loaded, a second call returns the same id. An id whose load
// failed counts as free.
int DSoundManager::GetFreeSoundId() {
  std::lock_guard<std::recursive_mutex> aLock(mTableLock);
  for (int i = 0; i < MAX_SOURCE_SOUNDS; ++i) {
    if (!mSourceSounds[i]) return i;
  }
  return -1;
}

int DSoundManager::GetNumSounds() {
  std::lock_guard<std::recursive_mutex> aLock(mTableLock);
  int aCount = 0;
  for (LPDIRECTSOUNDBUFFER aSound : mSourceSounds) aCount += aSound != nullptr;
  return aCount;
}

std::string DSoundManager::GetSourceFileName(unsigned int theSfxID) {
  std::lock_guard<std::recursive_mutex> aLock(mTableLock);
  return theSfxID < MAX_SOURCE_SOUNDS ? mSourceFileNames[theSfxID] : std::string();
}

uint32_t DSoundManager::GetSourceDataSize(unsigned int theSfxID) {
  std::lock_guard<std::recursive_mutex> aLock(mTableLock);
  return theSfxID < MAX_SOURCE_SOUNDS ? mSourceDataSizes[theSfxID] : 0;
}

// GetSoundInstance reads the value when it makes an instance; those already in channels are not
// touched here.
bool DSoundManager::SetBaseVolume(unsigned int theSfxID, double theBaseVolume) {
  if (theSfxID >= MAX_SOURCE_SOUNDS) return false;
  std::lock_guard<std::recursive_mutex> aLock(mTableLock);
  mBaseVolumes[theSfxID] = theBaseVolume;
  return true;
}

bool DSoundManager::SetBasePan(unsigned int theSfxID, int theBasePan) {
  if (theSfxID >= MAX_SOURCE_SOUNDS) return false;
  std::lock_guard<std::recursive_mutex> aLock(mTableLock);
  mBasePans[theSfxID] = theBasePan;
  return true;
}

// The volume is stored before the instances are told, so one that reads it back sees the new
// value.
void DSoundManager::SetVolume(double theVolume) {
  mMasterVolume = theVolume;
  for (DSoundInstance* aInstance : mPlayingSounds) {
    if (aInstance) aInstance->RehupVolume();
  }
}

// Deletes playing instances as well, so pointers handed out by GetSoundInstance are dead
// afterwards.
void DSoundManager::ReleaseChannels() {
  for (DSoundInstance*& aInstance : mPlayingSounds) {
    delete aInstance;
    aInstance = nullptr;
  }
}

void DSoundManager::ReleaseFreeChannels() {
  for (DSoundInstance*& aInstance : mPlayingSounds) {
    if (aInstance && aInstance->IsReleased()) {
      delete aInstance;
      aInstance = nullptr;
    }
  }
}

int DSoundManager::FindFreeChannel() {
  for (int aPass = 0; aPass < 2; ++aPass) {
    const DWORD aTick = GetTickCount();
    // The first pass sweeps at most about once a second; the second, reached when no channel was
    // free, sweeps regardless. Unsigned subtraction keeps the interval right when the tick count
    // wraps: 5 - 0xFFFFFFFF is 6.
    if (aTick - mLastReleaseTick > 1000 || aPass == 1) {
      ReleaseFreeChannels();
      mLastReleaseTick = aTick;
    }
    for (int i = 0; i < MAX_CHANNELS; ++i) {
      if (!mPlayingSounds[i]) return i;
      // A released instance gives up its channel right here, without waiting for the next sweep.
      if (mPlayingSounds[i]->IsReleased()) {
        delete mPlayingSounds[i];
        mPlayingSounds[i] = nullptr;
        return i;
      }
    }
  }
  return -1;
}

// The caller gets null for a bad id, a full set of channels, an empty id or a refused duplicate. A
// silent manager returns an instance for any id in range, loaded or not.
SoundInstance* DSoundManager::GetSoundInstance(unsigned int theSfxID) {
  if (theSfxID >= MAX_SOURCE_SOUNDS) return nullptr;
  const int aChannel = FindFreeChannel();
  if (aChannel < 0) return nullptr;
  DSoundInstance* aInstance = nullptr;
  double aBaseVolume = 1.0;
  int aBasePan = 0;
  {
    // Held across the duplication, so the loading thread cannot release the source in between.
    std::lock_guard<std::recursive_mutex> aLock(mTableLock);
    aBaseVolume = mBaseVolumes[theSfxID];
    aBasePan = mBasePans[theSfxID];
    if (mDirectSound) {
      LPDIRECTSOUNDBUFFER aSource = mSourceSounds[theSfxID];
      if (!aSource) return nullptr;
      // A copy the device refuses means no instance; the channel stays free.
      LPDIRECTSOUNDBUFFER aDuplicate = nullptr;
      if (FAILED(mDirectSound->DuplicateSoundBuffer(aSource, &aDuplicate)) || !aDuplicate) return nullptr;
      aInstance = new DSoundInstance(this, aSource, aDuplicate);
    } else {
      aInstance = new DSoundInstance(this, nullptr, nullptr);
    }
  }
  mPlayingSounds[aChannel] = aInstance;
  aInstance->SetBasePan(aBasePan);
  aInstance->SetBaseVolume(aBaseVolume);
  return aInstance;
}

double DSoundManager::GetMasterVolume() { return 1.0; }

void DSoundManager::SetMasterVolume(double) {}

void DSoundManager::Flush() {}

void DSoundManager::SetCooperativeWindow(HWND theHWnd, bool) {
  if (mDirectSound) mDirectSound->SetCooperativeLevel(theHWnd, DSSCL_NORMAL);
}

void DSoundManager::StopAllSounds() {
  for (DSoundInstance* aInstance : mPlayingSounds) {
    if (!aInstance) continue;
    // The flag is put back after Stop, so stopping everything does not change which instances
    // release themselves.
    const bool aAutoRelease = aInstance->mAutoRelease;
    aInstance->Stop();
    aInstance->mAutoRelease = aAutoRelease;
  }
}

// Block align and byte rate are derived here: 2 channels of 16 bits give 4 bytes a frame, and
// 176400 a second at 44100. The caller owns the returned buffer.
LPDIRECTSOUNDBUFFER DSoundManager::MakeSoundBuffer(WORD theChannels, DWORD theRate, WORD theBits,
                                                   uint32_t theSize) {
  if (!mDirectSound) return nullptr;
  WAVEFORMATEX aFormat{};
  aFormat.wFormatTag = WAVE_FORMAT_PCM;
  aFormat.nChannels = theChannels;
  aFormat.nSamplesPerSec = theRate;
  aFormat.nBlockAlign = static_cast<WORD>(theChannels * theBits / 8);
  aFormat.nAvgBytesPerSec = theRate * aFormat.nBlockAlign;
  aFormat.wBitsPerSample = theBits;
  DSBUFFERDESC aDesc{};
  aDesc.dwSize = 552;
  aDesc.dwFlags = DSBCAPS_STATIC | DSBCAPS_LOCSOFTWARE | DSBCAPS_CTRLFREQUENCY | DSBCAPS_CTRLPAN |
                  DSBCAPS_CTRLVOLUME | DSBCAPS_ACCURATEPOSITION;
  aDesc.dwBufferBytes = theSize;
  aDesc.lpwfxFormat = &aFormat;
  LPDIRECTSOUNDBUFFER aBuffer = nullptr;
  if (FAILED(mDirectSound->CreateSoundBuffer(&aDesc, &aBuffer, nullptr))) return nullptr;
  return aBuffer;
}

// theData must hold theSize bytes. The buffer enters the table only when filled and unlocked, so
// no other thread finds it half written; every failure before that releases it.
bool DSoundManager::InstallSound(unsigned int theSfxID, const void* theData, uint32_t theSize,
                                 WORD theChannels, DWORD theRate, WORD theBits, uint8_t theKey) {
  if (theSfxID >= MAX_SOURCE_SOUNDS) return false;
  LPDIRECTSOUNDBUFFER aBuffer = MakeSoundBuffer(theChannels, theRate, theBits, theSize);
  if (!aBuffer) return false;
  void* aData = nullptr;
  DWORD aLocked = 0;
  if (FAILED(aBuffer->Lock(0, theSize, &aData, &aLocked, nullptr, nullptr, 0))) {
    aBuffer->Release();
    return false;
  }
  const uint8_t* aFrom = static_cast<const uint8_t*>(theData);
  uint8_t* aTo = static_cast<uint8_t*>(aData);
  // A key of 0 leaves the bytes as they are.
  for (uint32_t i = 0; i < aLocked; ++i) aTo[i] = aFrom[i] ^ theKey;
  if (FAILED(aBuffer->Unlock(aData, aLocked, nullptr, 0))) {
    aBuffer->Release();
    return false;
  }
  PutSound(theSfxID, aBuffer, theSize);
  return true;
}

// The size is 64-bit so that a claim beyond 4 GB is compared whole. Exactly 33554432 bytes still
// fit.
bool DSoundManager::FitsSoundCap(uint64_t theBytes, const std::string& thePath) {
  if (theBytes <= kMaxSoundBytes) return true;
  std::lock_guard<std::recursive_mutex> aLock(mTableLock);
  mLoadError = thePath + ": the sound is too long (" + std::to_string(theBytes) +
               " bytes of samples, at most " + std::to_string(kMaxSoundBytes) + ")";
  return false;
}

std::string DSoundManager::GetLoadError() {
  std::lock_guard<std::recursive_mutex> aLock(mTableLock);
  return mLoadError;
}

// Takes over the caller's reference to theBuffer and expects an id in range. Size and pointer
// change under one lock, so TakeSourceSound sees a matching pair.
void DSoundManager::PutSound(unsigned int theSfxID, LPDIRECTSOUNDBUFFER theBuffer, uint32_t theSize) {
  std::lock_guard<std::recursive_mutex> aLock(mTableLock);
  if (mSourceSounds[theSfxID]) mSourceSounds[theSfxID]->Release();
  mSourceDataSizes[theSfxID] = theSize;
  mSourceSounds[theSfxID] = theBuffer;
}

}  // namespace Fayn
