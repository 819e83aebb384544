/*
 * Plays songs through gFMod, each kept in mMusicMap under the caller's id. A record with mHMusic
 * set goes to the module player; otherwise the call goes to the channel whose number is the song
 * id. Starting and stopping act at once, while a fade is a signed step in the record that Update
 * adds to mVolume on each call. ApplyVolume turns that level into what the library is told. Calls
 * for an unknown id do nothing or return false.
 */
#include "FaynAppFramework/Sound/FModMusicInterface.h"

#include <algorithm>
#include <cstring>

namespace Fayn {

namespace {

constexpr signed char kLoopOnce = 1;
constexpr signed char kLoopRepeat = 2;
constexpr unsigned int kBytesOfStereo = 2;

}  // namespace

FModMusicInterface::FModMusicInterface(HWND) {
  // This comes first because the methods use gFMod without a null check; the destructor gives the
  // use back.
  LoadFModDLL();
  mMasterVolume = 1.0;
  mMusicVolumeScale = 100;
  mSampleVolumeScale = 100;
}

FModMusicInterface::~FModMusicInterface() { FreeFModDLL(); }

bool FModMusicInterface::GetSongInfo(int theSongId, FModMusicInfo* theInfo) const {
  auto aFound = mMusicMap.find(theSongId);
  if (aFound == mMusicMap.end()) return false;
  *theInfo = aFound->second;
  return true;
}

bool FModMusicInterface::LoadMusic(int theSongId, const std::string& theFileName) {
  FModModule* aModule = gFMod->mLoadSong(theFileName.c_str());
  if (!aModule) return false;
  // The first record of an id stays: a second load under the same id still returns true but does
  // not replace the song.
  if (!mMusicMap.count(theSongId)) mMusicMap[theSongId].mHMusic = aModule;
  return true;
}

bool FModMusicInterface::LoadSample(int theSongId, const std::string& theName, bool theRepeat) {
  FModSample* aSample = LoadFMODSample(theName);
  if (!aSample) return false;
  if (!mMusicMap.count(theSongId)) {
    FModMusicInfo& aInfo = mMusicMap[theSongId];
    aInfo.mHSample = aSample;
    aInfo.mRepeats = theRepeat;
  }
  return true;
}

// Copies the two decoded parts end to end into a new sample. The joined sample holds its own
// bytes, so the parts are freed on every way out.
bool FModMusicInterface::LoadSample(int theSongId, const std::string& theIntroName,
                                    const std::string& theLoopName, bool theRepeat) {
  FModSample* aIntro = LoadFMODSample(theIntroName);
  FModSample* aLoop = LoadFMODSample(theLoopName);
  if (!aIntro || !aLoop) {
    if (aIntro) gFMod->mSampleFree(aIntro);
    if (aLoop) gFMod->mSampleFree(aLoop);
    return false;
  }
  int aIntroRate = 0;
  int aLoopRate = 0;
  gFMod->mSampleGetDefaults(aIntro, &aIntroRate, nullptr, nullptr, nullptr);
  gFMod->mSampleGetDefaults(aLoop, &aLoopRate, nullptr, nullptr, nullptr);
  const unsigned int aIntroMode = gFMod->mSampleGetMode(aIntro);
  const unsigned int aLoopMode = gFMod->mSampleGetMode(aLoop);
  const unsigned int aIntroLength = gFMod->mSampleGetLength(aIntro);
  const unsigned int aLoopLength = gFMod->mSampleGetLength(aLoop);
  // The bytes are copied raw, with no conversion, so a 22050 Hz intro cannot go before a 44100 Hz
  // loop, nor a mono one before stereo.
  if (aIntroRate != aLoopRate || aIntroMode != aLoopMode) {
    gFMod->mSampleFree(aIntro);
    gFMod->mSampleFree(aLoop);
    return false;
  }
  const unsigned int aFrameBytes =
      ((aIntroMode & kFModMono) ? 1 : kBytesOfStereo) * ((aIntroMode & kFModEightBits) ? 1 : 2);
  FModSample* aJoined = gFMod->mSampleAlloc(-1, static_cast<int>(aIntroLength + aLoopLength),
                                            aIntroMode | kFModLoopNormal, aIntroRate, 255, 128, 0);
  if (aJoined) {
    // Lengths are in frames, locks and copies in bytes: with 4-byte frames (16-bit stereo), an
    // intro of 1000 and a loop of 3000 give 16000 bytes, and the loop goes in at byte 4000.
    const unsigned int aTotal = (aIntroLength + aLoopLength) * aFrameBytes;
    void* aTo = nullptr;
    void* aToSecond = nullptr;
    unsigned int aToLength = 0;
    unsigned int aToSecondLength = 0;
    if (gFMod->mSampleLock(aJoined, 0, static_cast<int>(aTotal), &aTo, &aToSecond, &aToLength,
                           &aToSecondLength)) {
      // Each part is copied no further than the joined sample's locked region reaches.
      const auto aCopy = [&](FModSample* thePart, unsigned int theAt, unsigned int theBytes) {
        void* aFrom = nullptr;
        void* aFromSecond = nullptr;
        unsigned int aFromLength = 0;
        unsigned int aFromSecondLength = 0;
        if (!gFMod->mSampleLock(thePart, 0, static_cast<int>(theBytes), &aFrom, &aFromSecond, &aFromLength,
                                &aFromSecondLength)) {
          return;
        }
        // theAt must be below aToLength before the unsigned aToLength - theAt is taken, or it
        // would wrap to a huge count. With theAt 4000, 12000 bytes to copy and 10000 locked, 6000
        // are copied.
        if (aFrom && aTo && theAt < aToLength) {
          std::memcpy(static_cast<uint8_t*>(aTo) + theAt, aFrom,
                      std::min({aFromLength, theBytes, aToLength - theAt}));
        }
        gFMod->mSampleUnlock(thePart, aFrom, aFromSecond, aFromLength, aFromSecondLength);
      };
      aCopy(aIntro, 0, aIntroLength * aFrameBytes);
      aCopy(aLoop, aIntroLength * aFrameBytes, aLoopLength * aFrameBytes);
      gFMod->mSampleUnlock(aJoined, aTo, aToSecond, aToLength, aToSecondLength);
    }
  }
  gFMod->mSampleFree(aIntro);
  gFMod->mSampleFree(aLoop);
  if (!aJoined) return false;
  gFMod->mSampleSetLoopPoints(aJoined, static_cast<int>(aIntroLength), static_cast<int>(aLoopLength));
  if (!mMusicMap.count(theSongId)) {
    FModMusicInfo& aInfo = mMusicMap[theSongId];
    aInfo.mHSample = aJoined;
    aInfo.mRepeats = theRepeat;
  }
  return true;
}

// The cast drops the fraction: master 0.5 and song 0.5 at scale 100 give 25, while 0.999 at full
// master volume gives 99. The record itself is not changed.
void FModMusicInterface::ApplyVolume(int theSongId, const FModMusicInfo& theInfo) {
  if (theInfo.mHMusic) {
    gFMod->mSetMasterVolume(theInfo.mHMusic,
                            static_cast<int>(mMasterVolume * theInfo.mVolume * mMusicVolumeScale));
  } else {
    gFMod->mSetVolume(theSongId, static_cast<int>(mMasterVolume * theInfo.mVolume * mSampleVolumeScale));
  }
}

// Zeroing the level makes a later FadeIn rise from silence; PlayMusic does not depend on it, as it
// starts from mVolumeCap.
void FModMusicInterface::StopSong(int theSongId, FModMusicInfo& theInfo) {
  theInfo.mVolume = 0.0;
  if (theInfo.mHMusic) {
    gFMod->mStopSong(theInfo.mHMusic);
  } else {
    gFMod->mStopSound(theSongId);
  }
}

// Starts at the song's mVolumeCap and drops a fade under way. A sample song uses neither theOffset
// nor noLoop: its looping was settled by theRepeat when it was loaded.
void FModMusicInterface::PlayMusic(int theSongId, int theOffset, bool noLoop, float) {
  auto aFound = mMusicMap.find(theSongId);
  if (aFound == mMusicMap.end()) return;
  FModMusicInfo& aInfo = aFound->second;
  aInfo.mVolume = aInfo.mVolumeCap;
  aInfo.mVolumeAdd = 0.0;
  if (aInfo.mHMusic) {
    ApplyVolume(theSongId, aInfo);
    gFMod->mSetLooping(aInfo.mHMusic, noLoop ? kLoopOnce : kLoopRepeat);
    gFMod->mPlaySong(aInfo.mHMusic);
    gFMod->mSetOrder(aInfo.mHMusic, theOffset);
  } else {
    // The sound starts first because loop mode and volume are set on the channel, which the new
    // sound takes over.
    gFMod->mPlaySound(theSongId, aInfo.mHSample);
    gFMod->mSetLoopMode(theSongId, aInfo.mRepeats ? kLoopRepeat : kLoopOnce);
    ApplyVolume(theSongId, aInfo);
  }
}

// Unlike PlayMusic it keeps the current mVolume, so a song that is fading out turns round at its
// present level, and one still playing is not started again. theSpeed is the rise per Update.
void FModMusicInterface::FadeIn(int theSongId, int theOffset, double theSpeed, bool noLoop) {
  auto aFound = mMusicMap.find(theSongId);
  if (aFound == mMusicMap.end()) return;
  FModMusicInfo& aInfo = aFound->second;
  aInfo.mVolumeAdd = theSpeed;
  if (aInfo.mHMusic) {
    ApplyVolume(theSongId, aInfo);
    gFMod->mSetLooping(aInfo.mHMusic, noLoop ? kLoopOnce : kLoopRepeat);
    if (!gFMod->mSongIsPlaying(aInfo.mHMusic)) gFMod->mPlaySong(aInfo.mHMusic);
    // Here -1 means stay at the current order; PlayMusic has no such case and passes its offset on
    // as it is.
    if (theOffset != -1) gFMod->mSetOrder(aInfo.mHMusic, theOffset);
  } else {
    if (!gFMod->mIsPlaying(theSongId)) {
      gFMod->mPlaySound(theSongId, aInfo.mHSample);
      gFMod->mSetLoopMode(theSongId, aInfo.mRepeats ? kLoopRepeat : kLoopOnce);
    }
    ApplyVolume(theSongId, aInfo);
  }
}

// Only records the fall; Update lowers the level and does the stopping. theSpeed is given as a
// positive step and negated here.
void FModMusicInterface::FadeOut(int theSongId, bool stopSong, double theSpeed) {
  auto aFound = mMusicMap.find(theSongId);
  if (aFound == mMusicMap.end()) return;
  aFound->second.mVolumeAdd = -theSpeed;
  aFound->second.mStopOnFade = stopSong;
}

void FModMusicInterface::FadeOutAll(bool stopSong, double theSpeed) {
  for (auto& aEntry : mMusicMap) {
    aEntry.second.mVolumeAdd = -theSpeed;
    aEntry.second.mStopOnFade = stopSong;
  }
}

void FModMusicInterface::StopMusic(int theSongId) {
  auto aFound = mMusicMap.find(theSongId);
  if (aFound != mMusicMap.end()) StopSong(theSongId, aFound->second);
}

void FModMusicInterface::StopAllMusic() {
  for (auto& aEntry : mMusicMap) StopSong(aEntry.first, aEntry.second);
}

void FModMusicInterface::PauseMusic(int theSongId) {
  auto aFound = mMusicMap.find(theSongId);
  if (aFound == mMusicMap.end()) return;
  if (aFound->second.mHMusic) {
    gFMod->mSetSongPaused(aFound->second.mHMusic, 1);
  } else {
    gFMod->mSetPaused(theSongId, 1);
  }
}

void FModMusicInterface::ResumeMusic(int theSongId) {
  auto aFound = mMusicMap.find(theSongId);
  if (aFound == mMusicMap.end()) return;
  if (aFound->second.mHMusic) {
    gFMod->mSetSongPaused(aFound->second.mHMusic, 0);
  } else {
    gFMod->mSetPaused(theSongId, 0);
  }
}

// The level is not limited to mVolumeCap here, and a fade under way goes on from the new value.
void FModMusicInterface::SetSongVolume(int theSongId, double theVolume) {
  auto aFound = mMusicMap.find(theSongId);
  if (aFound == mMusicMap.end()) return;
  aFound->second.mVolume = theVolume;
  ApplyVolume(theSongId, aFound->second);
}

// Songs keep their own mVolume, so their balance survives a change of master level; songs not
// playing now are set as well.
void FModMusicInterface::SetVolume(double theVolume) {
  mMasterVolume = theVolume;
  for (auto& aEntry : mMusicMap) ApplyVolume(aEntry.first, aEntry.second);
}

bool FModMusicInterface::IsPlaying(int theSongId) {
  auto aFound = mMusicMap.find(theSongId);
  if (aFound == mMusicMap.end()) return false;
  // A sample song has no module to ask: its channel answers.
  if (!aFound->second.mHMusic) return gFMod->mIsPlaying(theSongId) != 0;
  return gFMod->mSongIsPlaying(aFound->second.mHMusic) != 0;
}

void FModMusicInterface::Update() {
  for (auto& [aId, aInfo] : mMusicMap) {
    if (aInfo.mVolumeAdd == 0.0) continue;
    // A fade ends only when a step goes past a limit: from 0.5 with a step of -0.25 the calls give
    // 0.25, then 0.0, and the third reaches -0.25, is set back to 0 and stops the song if
    // mStopOnFade is set.
    aInfo.mVolume += aInfo.mVolumeAdd;
    if (aInfo.mVolume > aInfo.mVolumeCap) {
      aInfo.mVolume = aInfo.mVolumeCap;
      aInfo.mVolumeAdd = 0.0;
    } else if (aInfo.mVolume < 0.0) {
      aInfo.mVolume = 0.0;
      aInfo.mVolumeAdd = 0.0;
      if (aInfo.mStopOnFade) {
        if (aInfo.mHMusic) {
          gFMod->mStopSong(aInfo.mHMusic);
        } else {
          gFMod->mStopSound(aId);
        }
      }
    }
    ApplyVolume(aId, aInfo);
  }
}

}  // namespace Fayn
