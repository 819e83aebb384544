/*
 * Keeps a table of songs by id and turns play, fade, pause and volume requests into calls on the
 * audio library. LoadMusic enters a song with either a module handle or a stream handle; the other
 * methods that take an id look it up with FindSong and do nothing, or report failure, when it is
 * unknown. PlayMusic and FadeIn set the entry's volume and fade fields, then share StartSong.
 * Fades move only when Update runs, which hands each fading entry to StepFade. The public methods
 * that touch the table hold mMusicLock, which is recursive because the unload methods call the
 * stop methods while holding it.
 */
#include "FaynAppFramework/Sound/BassMusicInterface.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "Bass/Bass.h"
#include "FaynAppFramework/Sound/BassLoader.h"
#include "FaynAppFramework/Sound/BassWrappers.h"
#include "PakLib/PakInterface.h"

namespace Fayn {

namespace {

// Larger module files are refused rather than read: the soundtrack is well below it.
constexpr long kMaxModuleBytes = 64L << 20;
constexpr DWORD kPlayFlagsOnce = 0x400200;  // position reset, volume ramping
constexpr DWORD kPlayFlagsLoop = 0x400204;
// The fade flags leave out the 0x400000 bit of the play flags; in both pairs Loop adds the value
// 4, the same bit as kStreamLoop.
constexpr DWORD kFadeFlagsOnce = 0x200;
constexpr DWORD kFadeFlagsLoop = 0x204;
constexpr DWORD kStreamLoop = 4;

// "Theme.OGG" gives "ogg". A name without a dot gives an empty string, which LoadMusic treats as a
// module.
std::string LowerExtension(const std::string& theFileName) {
  const size_t aDot = theFileName.rfind('.');
  if (aDot == std::string::npos) return "";
  std::string aExtension = theFileName.substr(aDot + 1);
  // The cast to unsigned char matters: std::tolower is undefined for negative values, which a
  // plain char may hold.
  for (char& c : aExtension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return aExtension;
}

// The whole file through the file layer; empty when it cannot be opened or read.
std::vector<uint8_t> ReadModuleFile(const std::string& theFileName) {
  std::vector<uint8_t> aData;
  PFILE* aFile = p_fopen(theFileName.c_str(), "rb");
  if (!aFile) return aData;
  p_fseek(aFile, 0, SEEK_END);
  const long aSize = p_ftell(aFile);
  p_fseek(aFile, 0, SEEK_SET);
  // An empty file, a failed size query or a file over 64 MB (67108864 bytes) skips the read and
  // leaves aData empty, which LoadMusic takes as failure.
  if (aSize > 0 && aSize <= kMaxModuleBytes) {
    aData.resize(static_cast<size_t>(aSize));
    // Only the bytes really read reach the library.
    aData.resize(static_cast<size_t>(std::max(0, p_fread(aData.data(), 1, static_cast<int>(aSize), aFile))));
  }
  p_fclose(aFile);
  return aData;
}

}  // namespace

BassMusicInterface::BassMusicInterface(HWND theHWnd) {
  BASS_Init(-1, 44100, 0, theHWnd, nullptr);
  // The buffer length, in milliseconds, applies to channels created later, so it is set before a
  // song can be loaded.
  BASS_SetConfig(BASS_CONFIG_BUFFER, 2000);
  BASS_Start();
  mMaxMusicVolume = 40;
  mMusicLoadFlags = 0x20204;
}

// The table is not walked here: BASS_Free releases the songs' handles with the device. FreeBassDLL
// comes last, after the final library calls.
BassMusicInterface::~BassMusicInterface() {
  BASS_Stop();
  BASS_Free();
  FreeBassDLL();
}

// The caller must hold mMusicLock. The pointer leads into the map and stays valid until that song
// is erased, even if others are added.
BassMusicInfo* BassMusicInterface::FindSong(int theSongId) {
  auto aFound = mMusicMap.find(theSongId);
  return aFound == mMusicMap.end() ? nullptr : &aFound->second;
}

bool BassMusicInterface::LoadMusic(int theSongId, const std::string& theFileName) {
  const std::string aExtension = LowerExtension(theFileName);
  HMUSIC aMusic = 0;
  HSTREAM aStream = 0;
  if (aExtension == "wav" || aExtension == "ogg" || aExtension == "mp3") {
    // The library opens host paths: the name is found as every other data file is.
    const std::string aPath = p_ResolvePath(theFileName.c_str());
    if (aPath.empty()) return false;
    // The zeros mean from the start of the file, up to its end, with no flags; looping is chosen
    // later, in StartSong.
    aStream = BASS_StreamCreateFile(FALSE, aPath.c_str(), 0, 0, 0);
  } else {
    const std::vector<uint8_t> aData = ReadModuleFile(theFileName);
    if (aData.empty()) return false;
    uint32_t aFlags = 0;
    {
      std::lock_guard<std::recursive_mutex> aLock(mMusicLock);
      aFlags = mMusicLoadFlags;
    }
    // The library does not need the memory once the module is loaded, so aData may go out of scope
    // right after.
    aMusic = BASS_MusicLoad(TRUE, aData.data(), 0, static_cast<DWORD>(aData.size()), aFlags, 0);
  }
  if (!aMusic && !aStream) return false;
  // The id is checked and entered under one lock, so two threads loading the same id cannot both
  // enter it.
  std::lock_guard<std::recursive_mutex> aLock(mMusicLock);
  if (mMusicMap.count(theSongId)) {
    // The first song stays; the new handle would only wait for BASS_Free.
    aMusic ? BASS_MusicFree(aMusic) : BASS_StreamFree(aStream);
    return true;
  }
  // A new entry has volume 0 and cap 1.0: a first FadeIn rises from silence, while PlayMusic goes
  // straight to the cap. Just one of the two handles is nonzero, which GetHandle and the unload
  // methods rely on.
  BassMusicInfo& aInfo = mMusicMap[theSongId];
  aInfo.mHMusic = aMusic;
  aInfo.mHStream = aStream;
  return true;
}

void BassMusicInterface::ApplyVolume(const BassMusicInfo& theInfo) {
  // -1 and -101 tell the wrapper to leave frequency and pan alone. The percentage is truncated: a
  // volume of 0.256 is sent as 25.
  BASS_ChannelSetAttributes(theInfo.GetHandle(), -1, static_cast<int>(theInfo.mVolume * 100), -101);
}

void BassMusicInterface::StartSong(const BassMusicInfo& theInfo, int theOffset, bool noLoop, bool isFadeIn,
                                   uint64_t theStartPos) {
  if (theInfo.mHMusic) {
    if (!isFadeIn) {
      BASS_MusicPlayEx(theInfo.mHMusic, static_cast<DWORD>(theOffset),
                       noLoop ? kPlayFlagsOnce : kPlayFlagsLoop, TRUE, theStartPos);
    } else if (theOffset == -1) {
      // Restarts from the beginning with the flags the module already has.
      BASS_MusicPlay(theInfo.mHMusic);
    } else {
      BASS_MusicPlayEx(theInfo.mHMusic, static_cast<DWORD>(theOffset),
                       noLoop ? kFadeFlagsOnce : kFadeFlagsLoop, TRUE, 0);
    }
    return;
  }
  // An offset of -1 plays on without a restart; 0 or more restarts first, and a positive offset
  // then seeks. A positive int never has bit 31 set, so the wrapper takes it as bytes.
  BASS_StreamPlay(theInfo.mHStream, theOffset != -1, noLoop ? 0 : kStreamLoop);
  if (theOffset > 0) BASS_ChannelSetPosition(theInfo.mHStream, static_cast<QWORD>(theOffset));
}

void BassMusicInterface::PlayMusic(int theSongId, int theOffset, bool noLoop, uint64_t theStartPos) {
  std::lock_guard<std::recursive_mutex> aLock(mMusicLock);
  BassMusicInfo* aInfo = FindSong(theSongId);
  if (!aInfo) return;
  // Jumps to the cap and cancels a running fade, so the next Update leaves the volume alone.
  aInfo->mVolume = aInfo->mVolumeCap;
  aInfo->mVolumeAdd = 0.0;
  aInfo->mStopOnFade = noLoop;
  ApplyVolume(*aInfo);
  BASS_ChannelStop(aInfo->GetHandle());
  StartSong(*aInfo, theOffset, noLoop, false, theStartPos);
}

void BassMusicInterface::FadeIn(int theSongId, int theOffset, double theSpeed, bool noLoop) {
  std::lock_guard<std::recursive_mutex> aLock(mMusicLock);
  BassMusicInfo* aInfo = FindSong(theSongId);
  if (!aInfo) return;
  // mVolume is not reset, so the fade rises from the song's present volume: 0 after StopMusic, or
  // higher if it was still sounding.
  aInfo->mVolumeAdd = theSpeed;
  aInfo->mStopOnFade = noLoop;
  BASS_ChannelStop(aInfo->GetHandle());
  ApplyVolume(*aInfo);
  StartSong(*aInfo, theOffset, noLoop, true, 0);
}

void BassMusicInterface::FadeOut(int theSongId, bool stopSong, double theSpeed) {
  std::lock_guard<std::recursive_mutex> aLock(mMusicLock);
  BassMusicInfo* aInfo = FindSong(theSongId);
  if (!aInfo) return;
  // theSpeed is given as a positive amount and negated here. A song already at 0 gets no step, so
  // Update passes over it.
  aInfo->mVolumeAdd = aInfo->mVolume == 0.0 ? 0.0 : -theSpeed;
  aInfo->mStopOnFade = stopSong;
}

void BassMusicInterface::FadeOutAll(bool stopSong, double theSpeed) {
  std::lock_guard<std::recursive_mutex> aLock(mMusicLock);
  for (auto& aEntry : mMusicMap) {
    // Silent songs get a step here too: the next Update takes them below 0, where StepFade clamps
    // them and stops them if stopSong is set.
    aEntry.second.mVolumeAdd = -theSpeed;
    aEntry.second.mStopOnFade = stopSong;
  }
}

void BassMusicInterface::StopMusic(int theSongId) {
  std::lock_guard<std::recursive_mutex> aLock(mMusicLock);
  BassMusicInfo* aInfo = FindSong(theSongId);
  if (!aInfo) return;
  // Recorded so that a later FadeIn starts from silence; the library is not sent this volume.
  aInfo->mVolume = 0.0;
  BASS_ChannelStop(aInfo->GetHandle());
}

void BassMusicInterface::StopAllMusic() {
  std::lock_guard<std::recursive_mutex> aLock(mMusicLock);
  for (auto& aEntry : mMusicMap) {
    aEntry.second.mVolume = 0.0;
    BASS_ChannelStop(aEntry.second.GetHandle());
  }
}

void BassMusicInterface::PauseMusic(int theSongId) {
  std::lock_guard<std::recursive_mutex> aLock(mMusicLock);
  if (BassMusicInfo* aInfo = FindSong(theSongId)) BASS_ChannelPause(aInfo->GetHandle());
}

void BassMusicInterface::ResumeMusic(int theSongId) {
  std::lock_guard<std::recursive_mutex> aLock(mMusicLock);
  if (BassMusicInfo* aInfo = FindSong(theSongId)) BASS_ChannelResume(aInfo->GetHandle());
}

void BassMusicInterface::PauseAllMusic() {
  std::lock_guard<std::recursive_mutex> aLock(mMusicLock);
  for (auto& aEntry : mMusicMap) {
    if (BASS_ChannelIsActive(aEntry.second.GetHandle()) == BASS_ACTIVE_PLAYING) {
      BASS_ChannelPause(aEntry.second.GetHandle());
    }
  }
}

void BassMusicInterface::ResumeAllMusic() {
  std::lock_guard<std::recursive_mutex> aLock(mMusicLock);
  for (auto& aEntry : mMusicMap) {
    // Songs paused singly through PauseMusic are resumed as well, since only the library's paused
    // state is tested.
    if (BASS_ChannelIsActive(aEntry.second.GetHandle()) == BASS_ACTIVE_PAUSED) {
      BASS_ChannelResume(aEntry.second.GetHandle());
    }
  }
}

void BassMusicInterface::UnloadMusic(int theSongId) {
  std::lock_guard<std::recursive_mutex> aLock(mMusicLock);
  if (!FindSong(theSongId)) return;
  StopMusic(theSongId);
  // Looked up again because StopMusic is virtual and an override could have changed the table.
  auto aFound = mMusicMap.find(theSongId);
  if (aFound == mMusicMap.end()) return;
  // Each kind of handle has its own free call, and the entry is erased only after its handle has
  // been used.
  aFound->second.mHStream ? BASS_StreamFree(aFound->second.mHStream) : BASS_MusicFree(aFound->second.mHMusic);
  mMusicMap.erase(aFound);
}

void BassMusicInterface::UnloadAllMusic() {
  std::lock_guard<std::recursive_mutex> aLock(mMusicLock);
  StopAllMusic();
  for (auto& aEntry : mMusicMap) {
    aEntry.second.mHStream ? BASS_StreamFree(aEntry.second.mHStream) : BASS_MusicFree(aEntry.second.mHMusic);
  }
  mMusicMap.clear();
}

void BassMusicInterface::SetSongVolume(int theSongId, double theVolume) {
  std::lock_guard<std::recursive_mutex> aLock(mMusicLock);
  BassMusicInfo* aInfo = FindSong(theSongId);
  if (!aInfo) return;
  // The cap is not applied here, and a running fade goes on from the new value.
  aInfo->mVolume = theVolume;
  ApplyVolume(*aInfo);
}

void BassMusicInterface::SetSongMaxVolume(int theSongId, double theMaxVolume) {
  std::lock_guard<std::recursive_mutex> aLock(mMusicLock);
  BassMusicInfo* aInfo = FindSong(theSongId);
  if (!aInfo) return;
  aInfo->mVolumeCap = theMaxVolume;
  // Lowering the cap pulls the volume down with it, but raising it does not bring the volume back:
  // 0.8 capped at 0.5 becomes 0.5 and stays there when the cap returns to 1.0.
  aInfo->mVolume = std::min(aInfo->mVolume, theMaxVolume);
  ApplyVolume(*aInfo);
}

bool BassMusicInterface::IsPlaying(int theSongId) {
  std::lock_guard<std::recursive_mutex> aLock(mMusicLock);
  BassMusicInfo* aInfo = FindSong(theSongId);
  return aInfo && BASS_ChannelIsActive(aInfo->GetHandle()) == BASS_ACTIVE_PLAYING;
}

void BassMusicInterface::SetVolume(double theVolume) {
  // The library's global volumes run from 0 to 10000, so 0.5 becomes 5000. Modules and streams
  // have separate settings, and both act on top of each song's own volume.
  BASS_SetConfig(BASS_CONFIG_GVOL_MUSIC, static_cast<DWORD>(theVolume * 10000));
  BASS_SetConfig(BASS_CONFIG_GVOL_STREAM, static_cast<DWORD>(theVolume * 10000));
}

void BassMusicInterface::SetMusicAmplify(int theSongId, double theAmplify) {
  std::lock_guard<std::recursive_mutex> aLock(mMusicLock);
  BassMusicInfo* aInfo = FindSong(theSongId);
  if (!aInfo) return;
  BASS_MusicSetAmplify(aInfo->GetHandle(), static_cast<DWORD>(theAmplify * 100));
}

int BassMusicInterface::GetMusicOrder(int theSongId) {
  std::lock_guard<std::recursive_mutex> aLock(mMusicLock);
  BassMusicInfo* aInfo = FindSong(theSongId);
  if (!aInfo) return -1;
  // Order 3, row 16 comes back as 3 + 16 * 65536 = 1048579. A position the library cannot give
  // also ends up as -1.
  return static_cast<int>(BASS_MusicGetOrderPosition(aInfo->GetHandle()));
}

bool BassMusicInterface::GetSongInfo(int theSongId, BassMusicInfo* theInfo) {
  std::lock_guard<std::recursive_mutex> aLock(mMusicLock);
  BassMusicInfo* aInfo = FindSong(theSongId);
  if (!aInfo) return false;
  *theInfo = *aInfo;
  return true;
}

void BassMusicInterface::StepFade(BassMusicInfo& theInfo) {
  theInfo.mVolume += theInfo.mVolumeAdd;
  // Both tests are strict, so a fade ends on the step that passes its limit. From 0 with step 0.25
  // and cap 1.0, the fourth step reaches 1.0 and the fifth is clamped and clears the step; going
  // down, the stop likewise comes on the step after 0 is reached.
  if (theInfo.mVolume > theInfo.mVolumeCap) {
    theInfo.mVolume = theInfo.mVolumeCap;
    theInfo.mVolumeAdd = 0.0;
  } else if (theInfo.mVolume < 0.0) {
    theInfo.mVolume = 0.0;
    theInfo.mVolumeAdd = 0.0;
    if (theInfo.mStopOnFade) BASS_ChannelStop(theInfo.GetHandle());
  }
  ApplyVolume(theInfo);
}

void BassMusicInterface::Update() {
  std::lock_guard<std::recursive_mutex> aLock(mMusicLock);
  for (auto& aEntry : mMusicMap) {
    // Only the step is tested, not whether the song is sounding, so a paused song's fade goes on.
    if (aEntry.second.mVolumeAdd != 0.0) StepFade(aEntry.second);
  }
}

}  // namespace Fayn
