// The sound manager over our DirectSound: one static sound buffer per sound id (0 to 4095), filled by the
// WAV, Ogg Vorbis and AU loaders, and 32 channels of playing instances that duplicate those buffers.
// Without an audio device (no window, or no device opens) the manager is silent: loads succeed without
// loading anything and instances play nothing.
//
// Threads: the loading thread loads sounds while the main thread makes and plays instances; one lock
// guards the tables, and loads run one at a time. Instances and channels belong to the main thread.
#pragma once

#include "FaynAppFramework/Sound/SoundManager.h"
#include "System/Win32Types.h"
#include "Veltrix/DirectSound.h"

#include <cstdint>
#include <mutex>
#include <string>

namespace Fayn {

class DSoundInstance;

constexpr int MAX_SOURCE_SOUNDS = 4096;
constexpr int MAX_CHANNELS = 32;
// At most this many bytes of samples per sound: a small compressed file may claim, or decode to, far more.
constexpr uint32_t kMaxSoundBytes = uint32_t(32) << 20;
// Decoded copies in the cache folder hold at most this many bytes of samples; longer sounds decode anew.
constexpr uint32_t kMaxCachedSoundBytes = uint32_t(4) << 20;

// A linear volume as hundredths of a decibel: 2333 x (log10(1 + 9v) - 1), truncated; -10000 below -2331.
int VolumeToDB(double theVolume);

class DSoundManager : public SoundManager {
  friend class DSoundInstance;

 public:
  DSoundManager(HWND theHWnd, bool theUseFMod);
  DSoundManager(const DSoundManager&) = delete;
  DSoundManager& operator=(const DSoundManager&) = delete;
  ~DSoundManager() override;

  bool Initialized() override;
  // Tries, in order, the shared cache, the decoded copy in the per-user "cached/" folder (for relative
  // names), name.wav, name.ogg and name.au. The name stays recorded for the id even when loading fails.
  bool LoadSound(unsigned int theSfxID, const std::string& theFilename) override;
  int LoadSound(const std::string& theFilename) override;
  // Ids outside 0-4095 are ignored.
  void ReleaseSound(unsigned int theSfxID) override;
  void SetVolume(double theVolume) override;
  bool SetBaseVolume(unsigned int theSfxID, double theBaseVolume) override;
  bool SetBasePan(unsigned int theSfxID, int theBasePan) override;
  SoundInstance* GetSoundInstance(unsigned int theSfxID) override;
  void ReleaseSounds() override;
  void ReleaseChannels() override;
  // No system mixer on this host: always 1.0, and setting it changes nothing.
  double GetMasterVolume() override;
  void SetMasterVolume(double theVolume) override;
  void Flush() override;
  void SetCooperativeWindow(HWND theHWnd, bool theIsWindowed) override;
  void StopAllSounds() override;
  int GetFreeSoundId() override;
  int GetNumSounds() override;
  std::string GetLoadError() override;

  // The decoders: each reads the file at thePath (with its extension) into the id's buffer.
  bool LoadWAVSound(unsigned int theSfxID, const std::string& thePath);
  bool LoadOGGSound(unsigned int theSfxID, const std::string& thePath);
  bool LoadAUSound(unsigned int theSfxID, const std::string& thePath);
  // MP3 through the optional outside library (only when the manager was made to use it).
  bool LoadFModSound(unsigned int theSfxID, const std::string& thePath);

  // The shared data cache (connected only when its outside process runs).
  bool ReadFromFaynCache(unsigned int theSfxID, const std::string& theName);
  bool WriteToFaynCache(unsigned int theSfxID, const std::string& theName);
  bool CheckFaynCache(const std::string& theName);
  bool SetCacheUpToDate(const std::string& theName);
  // Writes the id's sound as a decoded WAV file naming its source and the source's time; the file is
  // replaced atomically and missing folders are made.
  bool WriteWAV(unsigned int theSfxID, const std::string& thePath, const std::string& theSourceName);
  // The folder of decoded copies: the per-user folder followed by "cached/".
  static std::string GetCacheFolder();
  // The file's last-write time, resolved as the file layer resolves names; zero and false when missing.
  static bool GetTheFileTime(const std::string& thePath, FILETIME* theFileTime);

  std::string GetSourceFileName(unsigned int theSfxID);
  uint32_t GetSourceDataSize(unsigned int theSfxID);

  // The byte every decoded copy's samples are scrambled with.
  static constexpr uint8_t kCacheKey = 0xA7;

 protected:
  // Makes a buffer of the manager's kind for theSize bytes of PCM, or null.
  LPDIRECTSOUNDBUFFER MakeSoundBuffer(WORD theChannels, DWORD theRate, WORD theBits, uint32_t theSize);
  // Fills a new buffer from theData and puts it under the id (which must hold no sound); false when the
  // buffer cannot be made, locked or unlocked.
  bool InstallSound(unsigned int theSfxID, const void* theData, uint32_t theSize, WORD theChannels,
                    DWORD theRate, WORD theBits, uint8_t theKey = 0);
  // Puts a filled buffer under the id in place of what it held; the source name stays.
  void PutSound(unsigned int theSfxID, LPDIRECTSOUNDBUFFER theBuffer, uint32_t theSize);
  // Whether theBytes of samples fit in one sound; when not, the load error names thePath.
  bool FitsSoundCap(uint64_t theBytes, const std::string& thePath);

 private:
  int FindFreeChannel();
  // The WAV reader. For a decoded copy, theStem is the name it was decoded for: the copy counts only with
  // a "dep " chunk naming one of that name's sources, and within the cache's size.
  bool ReadWAV(unsigned int theSfxID, const std::string& thePath, const std::string* theStem);
  void ReleaseFreeChannels();
  void ReleaseSoundLocked(unsigned int theSfxID);
  // The loaded sound's buffer with a reference for the caller to release, and its data size; null when the
  // sound is not loaded.
  LPDIRECTSOUNDBUFFER TakeSourceSound(unsigned int theSfxID, uint32_t& theSize);

 public:
  LPDIRECTSOUNDBUFFER mSourceSounds[MAX_SOURCE_SOUNDS];
  std::string mSourceFileNames[MAX_SOURCE_SOUNDS];
  LPDIRECTSOUNDBUFFER mPrimaryBuffer;
  uint32_t mSourceDataSizes[MAX_SOURCE_SOUNDS];
  double mBaseVolumes[MAX_SOURCE_SOUNDS];
  int mBasePans[MAX_SOURCE_SOUNDS];
  DSoundInstance* mPlayingSounds[MAX_CHANNELS];
  double mMasterVolume;
  DWORD mLastReleaseTick;
  LPDIRECTSOUND8 mDirectSound;
  bool mUseFMod;

 private:
  std::recursive_mutex mTableLock;
  std::mutex mLoadLock;
  std::string mLoadError;  // under mTableLock
};

}  // namespace Fayn
