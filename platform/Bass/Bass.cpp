// The handle table and the calls on it. One lock guards the table and the library's settings; a call on a
// channel also holds the mixer's lock while the channel is a source, so the audio thread never renders a
// channel that is being changed. Decoding happens before either lock is taken, so a load on one thread
// does not hold up the calls of another.
#include "Bass/Bass.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <mutex>
#include <vector>

#include "Bass/BassChannel.h"
#include "Bass/TestHooks.h"

namespace {

constexpr DWORD kVersion = 0x02040000;
// All bits set, 0xFFFFFFFF. Enter also keeps this value from being given out as a handle.
constexpr DWORD kFailed = static_cast<DWORD>(-1);
constexpr QWORD kFailedPosition = static_cast<QWORD>(-1);
constexpr DWORD kMaxVolumeSetting = 10000;
constexpr size_t kSpectrumValues = 1024;

// State shared by the calls below, guarded by mLock. Where the mixer's lock is needed too, it is
// taken second; new code must keep that order or two threads can deadlock.
struct Library {
  std::mutex mLock;
  std::map<DWORD, std::unique_ptr<Bass::Channel>> mChannels;
  // BASS_Free does not reset this, so a handle kept from before it is not soon matched by a new
  // channel.
  DWORD mNextHandle = 1;
  Veltrix::AudioMixer* mMixer = nullptr;
  bool mOutputStopped = false;
  float mStreamScale = 1.0f;
  float mMusicScale = 1.0f;
  std::vector<float> mSpectrum;

  // A process that ends without BASS_Free (an exit from anywhere) still has the audio thread running on
  // the mixer: the channels leave it before they are destroyed, so it never renders freed memory.
  ~Library() {
    if (mMixer)
      for (auto& aEntry : mChannels) mMixer->RemoveSource(aEntry.second.get());
  }
};

// Built at the first call; the language guarantees a single construction even when two threads
// arrive together.
Library& Lib() {
  static Library sLibrary;
  return sLibrary;
}

// Holds the mixer's lock, when there is a mixer, for as long as it lives.
std::unique_lock<std::mutex> LockRender(Library& theLib) {
  // An empty lock owns no mutex, so callers hold the result the same way with or without a device.
  if (!theLib.mMixer) return {};
  return std::unique_lock<std::mutex>(theLib.mMixer->GetLock());
}

// Runs theCall with both locks held, or returns theFailure for an unknown handle. theCall must not
// enter a BASS_ function that takes the library's lock, since std::mutex is not recursive. Result
// is deduced from theFailure alone, and what theCall returns converts to it.
template <typename Result, typename Call>
Result OnChannel(DWORD theHandle, Result theFailure, Call theCall) {
  Library& aLib = Lib();
  std::lock_guard<std::mutex> aLock(aLib.mLock);
  auto aFound = aLib.mChannels.find(theHandle);
  if (aFound == aLib.mChannels.end()) return theFailure;
  auto aRender = LockRender(aLib);
  return theCall(*aFound->second);
}

// Takes ownership of the channel and gives it a handle; a null channel, the sign of a failed load,
// becomes handle 0.
DWORD Enter(std::unique_ptr<Bass::Channel> theChannel) {
  if (!theChannel) return 0;
  Library& aLib = Lib();
  std::lock_guard<std::mutex> aLock(aLib.mLock);
  // Matters once the counter has wrapped: after 0xFFFFFFFE it skips 0xFFFFFFFF and 0, then passes
  // over the low handles still loaded.
  while (aLib.mNextHandle == 0 || aLib.mNextHandle == kFailed || aLib.mChannels.count(aLib.mNextHandle)) {
    ++aLib.mNextHandle;
  }
  const DWORD aHandle = aLib.mNextHandle++;
  // Settings made before this load reach the channel here, ahead of AddSource, so it is never
  // rendered with the defaults.
  theChannel->mScale = theChannel->IsModule() ? aLib.mMusicScale : aLib.mStreamScale;
  theChannel->mSuspended = aLib.mOutputStopped;
  Bass::Channel* aChannel = theChannel.get();
  aLib.mChannels.emplace(aHandle, std::move(theChannel));
  if (aLib.mMixer) aLib.mMixer->AddSource(aChannel);
  return aHandle;
}

// The kind must match: BASS_StreamFree on a module's handle answers FALSE and leaves the module
// loaded.
BOOL FreeHandle(DWORD theHandle, bool theModule) {
  Library& aLib = Lib();
  // Declared outside the inner block so that the channel and its sound data are destroyed after
  // the lock is released.
  std::unique_ptr<Bass::Channel> aChannel;
  {
    std::lock_guard<std::mutex> aLock(aLib.mLock);
    auto aFound = aLib.mChannels.find(theHandle);
    if (aFound == aLib.mChannels.end() || aFound->second->IsModule() != theModule) return FALSE;
    if (aLib.mMixer) aLib.mMixer->RemoveSource(aFound->second.get());
    aChannel = std::move(aFound->second);
    aLib.mChannels.erase(aFound);
  }
  return TRUE;
}

// Leaves mState alone: a playing channel still reports playing, but render skips it, so its
// position stands still and BASS_Start resumes from there. Channels loaded meanwhile copy the
// setting in Enter.
void SetOutputStopped(bool theStopped) {
  Library& aLib = Lib();
  std::lock_guard<std::mutex> aLock(aLib.mLock);
  auto aRender = LockRender(aLib);
  aLib.mOutputStopped = theStopped;
  for (auto& aEntry : aLib.mChannels) aEntry.second->mSuspended = theStopped;
}

}  // namespace

BOOL BASS_Init(int, DWORD, DWORD, HWND, const void*) {
  Library& aLib = Lib();
  std::lock_guard<std::mutex> aLock(aLib.mLock);
  // Only one device at a time; BASS_Free clears mMixer and so permits another BASS_Init.
  if (aLib.mMixer) return FALSE;
  aLib.mMixer = Veltrix::AcquireMixer();
  if (!aLib.mMixer) return FALSE;
  // Handles loaded before the device was taken become sources now, each in the state it already
  // has.
  for (auto& aEntry : aLib.mChannels) aLib.mMixer->AddSource(aEntry.second.get());
  return TRUE;
}

BOOL BASS_SetConfig(DWORD option, DWORD value) {
  if (option == BASS_CONFIG_BUFFER) return TRUE;  // the mixer's buffer is the device's
  if (option != BASS_CONFIG_GVOL_STREAM && option != BASS_CONFIG_GVOL_MUSIC) return FALSE;
  // The value is unsigned, so only the top needs a limit: 5000 gives 0.5 and 20000 gives 1.0.
  const float aScale = static_cast<float>(std::min(value, kMaxVolumeSetting)) / kMaxVolumeSetting;
  Library& aLib = Lib();
  std::lock_guard<std::mutex> aLock(aLib.mLock);
  auto aRender = LockRender(aLib);
  const bool aModules = option == BASS_CONFIG_GVOL_MUSIC;
  (aModules ? aLib.mMusicScale : aLib.mStreamScale) = aScale;
  // Loaded channels of this kind change at once; later ones pick the scale up in Enter.
  for (auto& aEntry : aLib.mChannels) {
    if (aEntry.second->IsModule() == aModules) aEntry.second->mScale = aScale;
  }
  return TRUE;
}

BOOL BASS_Start() {
  SetOutputStopped(false);
  return TRUE;
}

BOOL BASS_Stop() {
  SetOutputStopped(true);
  return TRUE;
}

BOOL BASS_Free() {
  Library& aLib = Lib();
  // Receives the channels so that they outlive the locked block and are destroyed on return, after
  // the mixer has dropped them and been released.
  std::map<DWORD, std::unique_ptr<Bass::Channel>> aChannels;
  Veltrix::AudioMixer* aMixer = nullptr;
  {
    std::lock_guard<std::mutex> aLock(aLib.mLock);
    if (aLib.mMixer) {
      for (auto& aEntry : aLib.mChannels) aLib.mMixer->RemoveSource(aEntry.second.get());
    }
    aChannels.swap(aLib.mChannels);
    aMixer = aLib.mMixer;
    aLib.mMixer = nullptr;
    // The two volume scales are kept, so they still apply after another BASS_Init.
    aLib.mOutputStopped = false;
  }
  if (aMixer) Veltrix::ReleaseMixer(aMixer);
  return TRUE;
}

DWORD BASS_GetVersion() { return kVersion; }

HSTREAM BASS_StreamCreateFile(BOOL mem, const void* file, QWORD offset, QWORD length, DWORD flags) {
  if (mem || offset != 0 || length != 0) return 0;
  return Enter(Bass::MakeStreamChannel(static_cast<const char*>(file), flags));
}

HMUSIC BASS_MusicLoad(BOOL mem, const void* file, QWORD offset, DWORD length, DWORD flags, DWORD) {
  if (!mem || !file) return 0;
  // An empty or unreadable image gives a null channel, which Enter turns into 0.
  return Enter(Bass::MakeModuleChannel(static_cast<const uint8_t*>(file) + offset, length, flags));
}

BOOL BASS_StreamFree(HSTREAM handle) { return FreeHandle(handle, false); }

BOOL BASS_MusicFree(HMUSIC handle) { return FreeHandle(handle, true); }

BOOL BASS_ChannelPlay(DWORD handle, BOOL restart) {
  return OnChannel(handle, FALSE, [&](Bass::Channel& theChannel) {
    // Without restart, play goes on from the current position, which is how a paused channel
    // resumes.
    if (restart) theChannel.Restart();
    theChannel.mState = BASS_ACTIVE_PLAYING;
    return TRUE;
  });
}

BOOL BASS_ChannelStop(DWORD handle) {
  return OnChannel(handle, FALSE, [](Bass::Channel& theChannel) {
    theChannel.mState = BASS_ACTIVE_STOPPED;
    return TRUE;
  });
}

BOOL BASS_ChannelPause(DWORD handle) {
  return OnChannel(handle, FALSE, [](Bass::Channel& theChannel) {
    // A stopped or already paused channel is refused, so pausing cannot turn stopped into paused.
    if (theChannel.mState != BASS_ACTIVE_PLAYING) return FALSE;
    theChannel.mState = BASS_ACTIVE_PAUSED;
    return TRUE;
  });
}

DWORD BASS_ChannelIsActive(DWORD handle) {
  return OnChannel(handle, BASS_ACTIVE_STOPPED, [](Bass::Channel& theChannel) { return theChannel.mState; });
}

DWORD BASS_ChannelFlags(DWORD handle, DWORD flags, DWORD mask) {
  return OnChannel(handle, kFailed, [&](Bass::Channel& theChannel) {
    // Only bits in the mask change: with flags 0x204, mask 4 and new flags 0 leave 0x200, which
    // ends looping. A mask of 0 just reads the flags.
    theChannel.mFlags = (theChannel.mFlags & ~mask) | (flags & mask);
    theChannel.FlagsChanged();
    return theChannel.mFlags;
  });
}

BOOL BASS_ChannelSetPosition(DWORD handle, QWORD pos, DWORD mode) {
  return OnChannel(handle, FALSE, [&](Bass::Channel& theChannel) {
    return theChannel.SetPosition(pos, mode) ? TRUE : FALSE;
  });
}

QWORD BASS_ChannelGetPosition(DWORD handle, DWORD mode) {
  return OnChannel(handle, kFailedPosition,
                   [&](Bass::Channel& theChannel) { return theChannel.GetPosition(mode); });
}

QWORD BASS_ChannelGetLength(DWORD handle, DWORD mode) {
  return OnChannel(handle, kFailedPosition,
                   [&](Bass::Channel& theChannel) { return theChannel.GetLength(mode); });
}

BOOL BASS_ChannelSetAttribute(DWORD handle, DWORD attrib, float value) {
  return OnChannel(handle, FALSE, [&](Bass::Channel& theChannel) {
    return theChannel.SetAttribute(attrib, value) ? TRUE : FALSE;
  });
}

BOOL BASS_ChannelGetAttribute(DWORD handle, DWORD attrib, float* value) {
  if (!value) return FALSE;
  return OnChannel(handle, FALSE, [&](Bass::Channel& theChannel) {
    return theChannel.GetAttribute(attrib, value) ? TRUE : FALSE;
  });
}

DWORD BASS_ChannelGetData(DWORD handle, void* buffer, DWORD length) {
  Library& aLib = Lib();
  std::lock_guard<std::mutex> aLock(aLib.mLock);
  // The length is a request code, not a byte count: the buffer must hold 1024 floats, 4096 bytes.
  if (aLib.mSpectrum.empty() || !buffer || length != BASS_DATA_FFT2048 || !aLib.mChannels.count(handle)) {
    return kFailed;
  }
  std::memcpy(buffer, aLib.mSpectrum.data(), kSpectrumValues * sizeof(float));
  return static_cast<DWORD>(kSpectrumValues * sizeof(float));
}

namespace BassTest {

void SetSpectrum(const std::vector<float>& theValues) {
  Library& aLib = Lib();
  std::lock_guard<std::mutex> aLock(aLib.mLock);
  aLib.mSpectrum.clear();
  if (theValues.empty()) return;
  // Short input is padded with zeros and long input cut at 1024 values; empty input has already
  // restored the failing answer.
  aLib.mSpectrum.assign(kSpectrumValues, 0.0f);
  std::copy_n(theValues.begin(), std::min(theValues.size(), kSpectrumValues), aLib.mSpectrum.begin());
}

}  // namespace BassTest
