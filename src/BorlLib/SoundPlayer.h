// The game's front end for sound effects, by sound id: a minimum gap between two plays of one id, pitch
// shifts, delayed and chained sounds, instances kept per id, and looping sounds with fades and a nesting
// mute. Update() runs once per game update on the main thread. Loops asked for on other threads (and their
// fades) wait for the next Update(); one lock guards the player's lists, so any thread may call it.
#pragma once

#include "System/Win32Types.h"

#include <atomic>
#include <map>
#include <mutex>
#include <vector>

namespace Fayn {
class FaynAppBase;
class SoundInstance;
class SoundManager;
}  // namespace Fayn

namespace BorlLib {

struct DelayedSound {
  DelayedSound(int theId, int theDelay, int thePitch) : mId(theId), mDelay(theDelay), mPitch(thePitch) {}
  int mId;
  int mDelay;
  int mPitch;
};

struct ChainedSound {
  ChainedSound(int theId, int theNextId, int theWait, Fayn::SoundInstance* theInstance)
      : mId(theId), mNextId(theNextId), mWait(theWait), mInstance(theInstance) {}
  int mId;
  int mNextId;
  int mWait;
  Fayn::SoundInstance* mInstance;
};

struct LoopingSound {
  LoopingSound() = default;
  LoopingSound(Fayn::SoundInstance* theInstance, float theFadeRate, float theMaxVolume)
      : mInstance(theInstance), mFadeRate(theFadeRate), mMaxVolume(theMaxVolume) {}
  Fayn::SoundInstance* mInstance = nullptr;
  float mFadeRate = 0;  // per update; below 0 fading out, 0 steady
  float mMaxVolume = 0;
};

// A loop asked for off the main thread, with the fade-in asked for with it (rate 0: none).
struct DeferredLoopingSound {
  DeferredLoopingSound(int theId, float theVolume, float theFadeRate = 0, float theMaxVolume = 0)
      : mId(theId), mVolume(theVolume), mFadeRate(theFadeRate), mMaxVolume(theMaxVolume) {}
  int mId;
  float mVolume;
  float mFadeRate;
  float mMaxVolume;
};

class SoundPlayer {
 public:
  static constexpr int kMaxSoundIds = 4096;

  explicit SoundPlayer(Fayn::FaynAppBase* theApp);
  SoundPlayer(const SoundPlayer&) = delete;
  SoundPlayer& operator=(const SoundPlayer&) = delete;
  // Releases the kept instances; the sound manager must still exist.
  virtual ~SoundPlayer();

  // With an application the player uses its sound manager, main thread and shutdown flag; without one
  // (tools, tests) these stand in for them. The main thread defaults to the one that made the player.
  void SetSoundManager(Fayn::SoundManager* theSoundManager);
  void SetMainThreadId(DWORD theThreadId);
  void SetShuttingDown(bool theShuttingDown);

  // Gaps count updates: an id plays again at the earliest minGap + 1 updates after its last play.
  void Play(int theId, int theMinGap = 0);
  void Play(int theId, int thePan, int theMinGap);
  void PlayCached(int theId, int thePan = 0, int theMinGap = 0);
  void PlayPitchShifted(int theId, int thePitch, int thePan, int theMinGap);
  void PlayPitchShifted(int theId, int thePitch, int theMinGap = 0);
  void PlayDelayed(int theId, int theDelay, int thePitch = 0);
  void PlayChained(int theId, int theNextId, int theWait, int thePitch = 0);

  void Loop(int theId, float theVolume = 1.0f);
  void FadeIn(int theId, float theRate, float theMaxVolume = 1.0f);
  void FadeOut(int theId, float theRate);
  bool IsFadingOut(int theId);
  bool HasLoopingSound(int theId);
  void Stop(int theId);
  void StopAll();
  void MuteLoopingSounds(bool theMute);
  void ForceUnmuteLoopingSounds();

  // On the kept instance of the id, when there is one.
  void SetVolume(int theId, float theVolume);
  void IncVolume(int theId, float theDelta);
  bool IsPlayingCachedSound(int theId);
  void ReleaseCached(int theId);
  void ReleaseAllCached();

  void Update();

 private:
  Fayn::SoundManager* GetSoundManager();
  bool OnMainThread();
  bool ShuttingDown();
  bool PassesGap(int theId, int theMinGap);
  void PlayWithPan(int theId, bool theSetPan, int thePan, int theMinGap);
  Fayn::SoundInstance* Kept(int theId);
  void StopLocked(int theId);
  void LoopLocked(int theId, float theVolume, float theFadeRate, float theMaxVolume);

  Fayn::FaynAppBase* mApp;
  std::map<int, int> mLastPlays;
  std::vector<DelayedSound> mDelayedSounds;
  std::vector<ChainedSound> mChainedSounds;
  std::map<int, LoopingSound> mLoopingSounds;
  std::vector<DeferredLoopingSound> mDeferredLoopingSounds;
  int mUpdateCount;
  int mMuteCount;
  Fayn::SoundInstance* mCachedInstances[kMaxSoundIds];

  std::recursive_mutex mLock;
  Fayn::SoundManager* mSoundManager = nullptr;
  std::atomic<DWORD> mMainThreadId;
  std::atomic<bool> mShuttingDown{false};
};

}  // namespace BorlLib
