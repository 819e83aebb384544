/*
 * Plays songs on two tracks, so that one can fade out while the other fades in, and draws a bar
 * display of the active track. PlaySong starts a song on the track that is not active and then
 * makes that track the active one. Update must be called regularly: it moves the tempo, the
 * channel volumes and the track fades, and starts the song that PlaySongWhenDone left waiting.
 * Shared state is guarded by mMusicLock, which must be recursive because methods that hold it call
 * others that take it.
 */
#include "BorlLib/FaynBassMusicInterface.h"

#include <algorithm>
#include <cmath>

#include "Bass/Bass.h"
#include "BorlLib/MathUtils.h"
#include "FaynAppFramework/Sound/BassWrappers.h"

namespace BorlLib {

namespace {

// Fade speeds up to this value count as no fade.
constexpr float kHardSwitchSpeed = 0.00001f;
constexpr int kSpectrumValues = 1024;
constexpr int kBands = 28;
constexpr int kMaxVisualizerSide = 16384;
constexpr DWORD kNoHandle = static_cast<DWORD>(-1);

// A bar's height in rows, at most theHeight; no bar for heights of 0 or less, or for values that are not
// numbers at all.
int BarHeight(float theRaw, int theHeight) {
  // Written as a negated test because a NaN fails every ordered comparison and so ends here.
  if (!(theRaw >= 1.0f)) return 0;
  // Cut to the height before the cast, since converting a float beyond the range of int is
  // undefined.
  if (theRaw >= static_cast<float>(theHeight)) return theHeight;
  return static_cast<int>(theRaw);
}

}  // namespace

FaynBassMusicInterface::FaynBassMusicInterface(HWND theHWnd) : Fayn::BassMusicInterface(theHWnd) {}

FaynBassMusicInterface::~FaynBassMusicInterface() = default;

// Never holds the lock while a track is read: the main thread's Update must not wait for a load.
bool FaynBassMusicInterface::LoadDualTrackMusic(const std::string& theFileName, uint32_t theExtraFlags,
                                                double theAmplify, bool theLoadTrack1, bool theLoadTrack2) {
  bool aLoaded = true;
  if (theLoadTrack1) {
    {
      std::lock_guard<std::recursive_mutex> aLock(mMusicLock);
      // The flags are added to those already set and stay in force for later loads.
      mMusicLoadFlags |= theExtraFlags;
    }
    aLoaded = LoadMusic(MUSIC_TRACK_1, theFileName) && aLoaded;
  }
  // LoadMusic stands left of the &&, so the second track is loaded even when the first one failed.
  if (theLoadTrack2) aLoaded = LoadMusic(MUSIC_TRACK_2, theFileName) && aLoaded;
  // 0 means the amplification is left as it is.
  if (theAmplify != 0.0) {
    if (theLoadTrack1) SetMusicAmplify(MUSIC_TRACK_1, theAmplify);
    if (theLoadTrack2) SetMusicAmplify(MUSIC_TRACK_2, theAmplify);
  }
  if (theLoadTrack1) {
    // Looked up without entering anything: an empty entry for a missing track would make a later load
    // report success and keep the track silent.
    std::lock_guard<std::recursive_mutex> aLock(mMusicLock);
    Fayn::BassMusicInfo aTrack;
    // Channels are counted by asking for the volume of 0, 1, 2 and so on until the answer is -1.
    // Without a first track the count is 0.
    int aCount = 0;
    if (GetSongInfo(MUSIC_TRACK_1, &aTrack)) {
      while (Fayn::BASS_MusicGetChannelVolumeInt(aTrack.mHMusic, aCount) != -1) ++aCount;
    }
    mChannelCount = aCount;
  }
  return aLoaded;
}

int FaynBassMusicInterface::GetCurrentSong() const {
  std::lock_guard<std::recursive_mutex> aLock(mMusicLock);
  return mCurrentSong;
}

int FaynBassMusicInterface::GetActiveTrack() const {
  std::lock_guard<std::recursive_mutex> aLock(mMusicLock);
  return mActiveTrack;
}

int FaynBassMusicInterface::GetPreviousSong() const {
  std::lock_guard<std::recursive_mutex> aLock(mMusicLock);
  return mPreviousSong;
}

int FaynBassMusicInterface::GetPendingSong() const {
  std::lock_guard<std::recursive_mutex> aLock(mMusicLock);
  return mPendingSong;
}

float FaynBassMusicInterface::GetCurrentTempo() const {
  std::lock_guard<std::recursive_mutex> aLock(mMusicLock);
  return mCurrentTempo;
}

std::vector<ChannelVolume> FaynBassMusicInterface::GetChannelFades() const {
  std::lock_guard<std::recursive_mutex> aLock(mMusicLock);
  // Returned by value, so the caller can go through the list after the lock is released.
  return mChannelVolumes;
}

std::vector<uint8_t> FaynBassMusicInterface::GetVisualizer() const {
  std::lock_guard<std::recursive_mutex> aLock(mMusicLock);
  return mSpectrum;
}

DWORD FaynBassMusicInterface::GetActiveHandle() {
  std::lock_guard<std::recursive_mutex> aLock(mMusicLock);
  const Fayn::BassMusicInfo* aTrack = FindSong(mActiveTrack);
  // Without an entry for the active track the callers pass kNoHandle on to the library.
  return aTrack ? aTrack->mHMusic : kNoHandle;
}

bool FaynBassMusicInterface::AnyPlaying() {
  std::lock_guard<std::recursive_mutex> aLock(mMusicLock);
  return IsPlaying(mActiveTrack);
}

float FaynBassMusicInterface::GetBPM() {
  std::lock_guard<std::recursive_mutex> aLock(mMusicLock);
  return static_cast<float>(Fayn::BASS_MusicGetBPM(GetActiveHandle()));
}

void FaynBassMusicInterface::SetBPM(float theBpm) {
  std::lock_guard<std::recursive_mutex> aLock(mMusicLock);
  mCurrentTempo = theBpm;
  // A negative float must not be converted to an unsigned type, so it becomes 0. The library gets
  // whole numbers, 125 for 125.9, while mCurrentTempo keeps the fraction.
  Fayn::BASS_MusicSetBPM(GetActiveHandle(), theBpm > 0.0f ? static_cast<DWORD>(theBpm) : 0);
}

void FaynBassMusicInterface::SetTargetBPM(float theTargetBpm, float theTempoStep) {
  std::lock_guard<std::recursive_mutex> aLock(mMusicLock);
  if (_eq(theTargetBpm, mCurrentTempo)) return;
  // A step that leads away from the target is refused, as Update would never reach it: from 120 to
  // 100 with a step of +1 changes nothing.
  if (mCurrentTempo > theTargetBpm && theTempoStep > 0.0f) return;
  if (theTargetBpm > mCurrentTempo && theTempoStep < 0.0f) return;
  mTargetTempo = theTargetBpm;
  mTempoStep = theTempoStep;
}

void FaynBassMusicInterface::FadeChannel(int theChannel, float theStep, float theTarget) {
  std::lock_guard<std::recursive_mutex> aLock(mMusicLock);
  const DWORD aHandle = GetActiveHandle();
  for (ChannelVolume& aFade : mChannelVolumes) {
    // A channel that is already fading is redirected from its present volume. A second entry for
    // it would make two fades write the same volume in every update.
    if (aFade.mChannel == theChannel && aFade.mHandle == aHandle) {
      aFade.mStep = theStep;
      aFade.mTarget = theTarget;
      return;
    }
  }
  const float aVolume = static_cast<float>(Fayn::BASS_MusicGetChannelVolumeInt(aHandle, theChannel));
  if (_eq(aVolume, theTarget)) return;
  ChannelVolume aFade;
  aFade.mChannel = theChannel;
  aFade.mHandle = aHandle;
  aFade.mVolume = aVolume;
  // The step's sign must point towards the target, because Update ends a fade only when the volume
  // reaches or passes it.
  aFade.mStep = theStep;
  aFade.mTarget = theTarget;
  mChannelVolumes.push_back(aFade);
}

void FaynBassMusicInterface::PlaySong(int theSong, float theFadeSpeed, bool theLoop, bool theForce) {
  std::lock_guard<std::recursive_mutex> aLock(mMusicLock);
  const bool aNoLoop = !theLoop;
  // Playing a song directly cancels one that was waiting.
  mPendingSong = -1;
  // With no active track there is nothing to fade out, so the first song goes to track 1.
  if (mActiveTrack == -1) {
    FadeIn(MUSIC_TRACK_1, theSong, theFadeSpeed, aNoLoop);
    mActiveTrack = MUSIC_TRACK_1;
    mCurrentSong = theSong;
    mCurrentTempo = GetBPM();
    return;
  }
  mPreviousSong = mCurrentSong;
  // Asking for the current song, or for -1, changes nothing on the tracks unless forced, but the
  // waiting song is already cancelled.
  if ((theSong == mCurrentSong || theSong == -1) && !theForce) return;
  const int aOther = mActiveTrack == MUSIC_TRACK_1 ? MUSIC_TRACK_2 : MUSIC_TRACK_1;
  const bool aActivePlaying = IsPlaying(mActiveTrack);
  // Both tracks play when an earlier cross-fade is still under way. The older song is cut off,
  // which frees its track for the new one.
  if (aActivePlaying && IsPlaying(aOther)) {
    StopMusic(aOther);
    FadeOut(mActiveTrack, true, theFadeSpeed);
  } else if (aActivePlaying) {
    if (theFadeSpeed > kHardSwitchSpeed) {
      FadeOut(mActiveTrack, true, theFadeSpeed);
    } else {
      StopMusic(mActiveTrack);
    }
  }
  if (theFadeSpeed > kHardSwitchSpeed) {
    FadeIn(aOther, theSong, theFadeSpeed, aNoLoop);
  } else {
    PlayMusic(aOther, theSong, aNoLoop, uint64_t{0});
  }
  // Must come before GetBPM, which asks the active track: the other way round would store the old
  // song's tempo.
  mActiveTrack = aOther;
  mCurrentTempo = GetBPM();
  mCurrentSong = theSong;
  // These fades belong to the old song's handle and end where they are.
  mChannelVolumes.clear();
}

void FaynBassMusicInterface::PlaySongWhenDone(int theSong, float theFadeSpeed, int theWaitOrder,
                                              int theWaitRow) {
  std::lock_guard<std::recursive_mutex> aLock(mMusicLock);
  mPendingSong = -1;
  mPendingFadeSpeed = theFadeSpeed;
  // An order of -1 waits for the song to stop, and a row of -1 accepts any row of the order.
  mWaitOrder = theWaitOrder;
  mWaitRow = theWaitRow;
  // With nothing playing there is nothing to wait for: the song starts at once, with the standard
  // fade speed.
  if (!IsPlaying(mActiveTrack)) {
    PlaySong(theSong, MUSIC_FADE_SPEED, true, false);
    return;
  }
  mPendingSong = theSong;
}

void FaynBassMusicInterface::Update() {
  std::lock_guard<std::recursive_mutex> aLock(mMusicLock);
  if (mTempoStep != 0.0f) {
    mCurrentTempo += mTempoStep;
    // From 120 with a step of 2 and a target of 125 the tempo goes 122, 124, 126; the last is set
    // back to 125 and the step to 0, which ends the change.
    if ((mTempoStep > 0.0f && _geq(mCurrentTempo, mTargetTempo)) ||
        (mTempoStep < 0.0f && _leq(mCurrentTempo, mTargetTempo))) {
      mCurrentTempo = mTargetTempo;
      mTempoStep = 0.0f;
      mTargetTempo = 0.0f;
    }
    Fayn::BASS_MusicSetBPM(GetActiveHandle(), mCurrentTempo > 0.0f ? static_cast<DWORD>(mCurrentTempo) : 0);
  }

  for (auto aFade = mChannelVolumes.begin(); aFade != mChannelVolumes.end();) {
    aFade->mVolume += aFade->mStep;
    bool aDone = false;
    if ((aFade->mStep > 0.0f && _geq(aFade->mVolume, aFade->mTarget)) ||
        (aFade->mStep < 0.0f && _leq(aFade->mVolume, aFade->mTarget))) {
      aFade->mVolume = aFade->mTarget;
      aDone = true;
    }
    // Written before a finished fade is removed, so the channel gets its exact target. From 100
    // with a step of -30 and a target of 20 it is set to 70, 40 and then 20.
    Fayn::BASS_MusicSetChannelVolumeInt(aFade->mHandle, aFade->mChannel, static_cast<int>(aFade->mVolume));
    aFade = aDone ? mChannelVolumes.erase(aFade) : aFade + 1;
  }

  // Only noted during the loop: PlaySong starts and stops tracks and changes mActiveTrack, which
  // the loop is still using.
  bool aDue = false;
  for (auto& [aId, aInfo] : mMusicMap) {
    if (aInfo.mVolumeAdd != 0.0) {
      // Read before StepFade, which may set mVolumeAdd to 0. The direction is needed to tell a
      // finished fade-out, which counts as the song's end, from a finished fade-in.
      const bool aFadingOut = aInfo.mVolumeAdd < 0.0;
      StepFade(aInfo);
      if (mPendingSong != -1 && aId == mActiveTrack && aFadingOut && aInfo.mVolumeAdd == 0.0) aDue = true;
    }
    if (mPendingSong != -1 && aId == mActiveTrack) {
      const DWORD aState = BASS_ChannelIsActive(aInfo.GetHandle());
      const DWORD aPosition = Fayn::BASS_MusicGetOrderPosition(aInfo.GetHandle());
      // The order is in the low 16 bits and the row in the high 16: 0x00200003 is order 3, row 32.
      const int aOrder = static_cast<int>(aPosition & 0xFFFF);
      const int aRow = static_cast<int>(aPosition >> 16);
      if (mWaitOrder == -1 && aState == BASS_ACTIVE_STOPPED) aDue = true;
      if (aState == BASS_ACTIVE_PLAYING && mWaitOrder != -1 && aOrder == mWaitOrder &&
          (mWaitRow == -1 || mWaitRow == aRow)) {
        aDue = true;
      }
    }
  }
  if (aDue) PlaySong(mPendingSong, mPendingFadeSpeed, true, false);
}

void FaynBassMusicInterface::InitVisualizer(int theWidth, int theHeight) {
  std::lock_guard<std::recursive_mutex> aLock(mMusicLock);
  // Emptied first, so a refused size leaves the display off: UpdateVisualizer does nothing with an
  // empty buffer.
  mSpectrum.clear();
  mSpectrumWidth = 0;
  mSpectrumHeight = 0;
  if (theWidth <= 0 || theHeight <= 0 || theWidth > kMaxVisualizerSide || theHeight > kMaxVisualizerSide)
    return;
  mSpectrumWidth = theWidth;
  mSpectrumHeight = theHeight;
  mSpectrum.assign(static_cast<size_t>(theWidth) * static_cast<size_t>(theHeight), 0);
}

// Fills rows from 0 upwards with the row number plus one, so 0 is left to mean an empty cell: a
// bar of height 3 writes 1, 2 and 3. Columns past the buffer's width are cut off. The caller must
// hold the lock.
void FaynBassMusicInterface::DrawBar(int theColumn, int theWidth, int theHeight) {
  const int aRows = std::min(theHeight, mSpectrumHeight);
  for (int r = 0; r < aRows; ++r) {
    for (int k = theColumn; k < theColumn + theWidth && k < mSpectrumWidth; ++k) {
      mSpectrum[static_cast<size_t>(r) * mSpectrumWidth + k] = static_cast<uint8_t>(r + 1);
    }
  }
}

void FaynBassMusicInterface::UpdateVisualizer(int theCounter, int theMode) {
  std::lock_guard<std::recursive_mutex> aLock(mMusicLock);
  // Redrawn on every fourth count only. In between the last picture stays.
  if (mSpectrum.empty() || theCounter % 4 != 0) return;
  DWORD aHandle = 0;
  if (const Fayn::BassMusicInfo* aTrack = FindSong(mActiveTrack)) aHandle = aTrack->GetHandle();
  float aValues[kSpectrumValues];
  // This flag yields 1024 floats, so it and kSpectrumValues must change together. When the call
  // fails, the last picture stays as well.
  if (BASS_ChannelGetData(aHandle, aValues, BASS_DATA_FFT2048) == static_cast<DWORD>(-1)) return;
  for (float& aValue : aValues) {
    // A single NaN would spoil the sum of a whole band below.
    if (std::isnan(aValue)) aValue = 0.0f;
  }
  std::fill(mSpectrum.begin(), mSpectrum.end(), 0);
  const int aHeight = mSpectrumHeight;
  if (theMode == 0) {
    // Only bars that have a value: a wide buffer stops at the last one.
    const int aBars = std::min(mSpectrumWidth / 2, kSpectrumValues - 1);
    int aPrevious = 0;
    for (int x = 0; x < aBars; ++x) {
      // With a height of 100, a value of 0.0625 gives 0.25 * 3 * 100 - 4 = 71 rows.
      const int aBar = BarHeight(std::sqrt(aValues[x + 1]) * 3 * aHeight - 4, aHeight);
      if (x > 0) {
        // The odd column between two bars gets their mean: 15 between 10 and 20.
        const int aMiddle = (aPrevious + aBar) / 2;
        if (aMiddle > 0) DrawBar(2 * x - 1, 1, aMiddle);
      }
      if (aBar > 0) DrawBar(2 * x, 1, aBar);
      aPrevious = aBar;
    }
  } else if (theMode == 1) {
    // Below 56 columns a band would be less than one byte wide: nothing to draw.
    const int aBandWidth = mSpectrumWidth / kBands - 2;
    if (aBandWidth <= 0) return;
    int b0 = 0;
    for (int x = 0; x < kBands; ++x) {
      // The upper limits grow as powers of two, from 1 for the first band to 1024 for the last,
      // which is then cut to 1023.
      int b1 = static_cast<int>(std::pow(2.0, x * 10.0 / (kBands - 1)));
      // Gives each low band at least one value: for x = 1 the power gives 1, where the first band
      // already ended, so the limit is raised to 2.
      b1 = std::min(std::max(std::min(b1, kSpectrumValues - 1), b0 + 1), kSpectrumValues - 1);
      if (b1 <= b0) break;
      // The 10 keeps the logarithm's argument at 11 or more, so the divisor below stays above 1.
      const int aSpan = b1 - b0 + 10;
      float aSum = 0.0f;
      // Leaves b0 at this band's end, where the next band begins.
      for (; b0 < b1; ++b0) aSum += aValues[b0 + 1];
      const int aBar =
          BarHeight(std::sqrt(aSum / std::log10(static_cast<float>(aSpan))) * 1.7f * aHeight - 4, aHeight);
      if (aBar > 0) DrawBar(x * (mSpectrumWidth / kBands), aBandWidth, aBar);
    }
  }
}

}  // namespace BorlLib
