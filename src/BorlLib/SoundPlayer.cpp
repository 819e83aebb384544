/*
 * Starts sound instances by id, either at once or through lists that Update() works off: delayed
 * plays, chained pairs, deferred loops and fades. Play, PlayCached and PlayPitchShifted share
 * mLastPlays and the update counter to hold repeats of an id apart. Instances with no keeper are
 * played with auto-release, while those in mCachedInstances, mChainedSounds and mLoopingSounds
 * stay here until Release. The lock is recursive because locked methods call one another;
 * LoopLocked, StopLocked, Kept and PassesGap take no lock and rely on their caller holding it.
 */
#include "BorlLib/SoundPlayer.h"

#include "FaynAppFramework/Shell/FaynAppBase.h"
#include "FaynAppFramework/Sound/SoundInstance.h"
#include "FaynAppFramework/Sound/SoundManager.h"
#include "Threads/Thread.h"

namespace BorlLib {

namespace {
// Guards the index into mCachedInstances. An id of 4096 or more can still be played through the
// manager, but no instance is kept for it.
bool IsSoundId(int theId) { return theId >= 0 && theId < SoundPlayer::kMaxSoundIds; }
}  // namespace

SoundPlayer::SoundPlayer(Fayn::FaynAppBase* theApp)
    : mApp(theApp), mUpdateCount(0), mMuteCount(0), mMainThreadId(GetCurrentThreadId()) {
  // The array has no initializer of its own, and ReleaseCached and Kept read null as "nothing
  // kept".
  for (Fayn::SoundInstance*& aInstance : mCachedInstances) aInstance = nullptr;
}

SoundPlayer::~SoundPlayer() { ReleaseAllCached(); }

void SoundPlayer::SetSoundManager(Fayn::SoundManager* theSoundManager) {
  std::lock_guard<std::recursive_mutex> aLock(mLock);
  mSoundManager = theSoundManager;
}

// The id is atomic, so no lock is taken. A nonzero mPrimaryThreadId in the application overrides
// it.
void SoundPlayer::SetMainThreadId(DWORD theThreadId) { mMainThreadId = theThreadId; }

void SoundPlayer::SetShuttingDown(bool theShuttingDown) { mShuttingDown = theShuttingDown; }

Fayn::SoundManager* SoundPlayer::GetSoundManager() {
  return mApp != nullptr ? mApp->mSoundManager : mSoundManager;
}

bool SoundPlayer::OnMainThread() {
  DWORD aMainThreadId = mMainThreadId.load();
  // The application knows its main thread once Init has run.
  if (mApp != nullptr && mApp->mPrimaryThreadId != 0) aMainThreadId = mApp->mPrimaryThreadId;
  return GetCurrentThreadId() == aMainThreadId;
}

bool SoundPlayer::ShuttingDown() { return mShuttingDown || (mApp != nullptr && mApp->mShutdown); }

// The comparison is strict: after a play at update 10 with a gap of 3, update 13 is refused (3 > 3
// fails) and 14 passes. A gap of 0 therefore still drops a second play within the same update. An
// id that has not been played passes.
bool SoundPlayer::PassesGap(int theId, int theMinGap) {
  auto aIt = mLastPlays.find(theId);
  return aIt == mLastPlays.end() || mUpdateCount - aIt->second > theMinGap;
}

Fayn::SoundInstance* SoundPlayer::Kept(int theId) {
  return IsSoundId(theId) ? mCachedInstances[theId] : nullptr;
}

void SoundPlayer::Play(int theId, int theMinGap) { PlayWithPan(theId, false, 0, theMinGap); }

void SoundPlayer::Play(int theId, int thePan, int theMinGap) { PlayWithPan(theId, true, thePan, theMinGap); }

void SoundPlayer::PlayWithPan(int theId, bool theSetPan, int thePan, int theMinGap) {
  std::lock_guard<std::recursive_mutex> aLock(mLock);
  if (!PassesGap(theId, theMinGap)) return;
  // Stamped before an instance is sought, so an attempt that finds none also holds back the next
  // one.
  mLastPlays[theId] = mUpdateCount;
  Fayn::SoundInstance* aInstance = Kept(theId);
  bool aAutoRelease = false;
  // A kept instance is preferred and must outlive the play, so it goes without auto-release. One
  // fetched from the manager here is held nowhere else and has to release itself.
  if (!aInstance) {
    Fayn::SoundManager* aManager = GetSoundManager();
    if (!aManager || theId < 0) return;
    aInstance = aManager->GetSoundInstance(static_cast<unsigned int>(theId));
    aAutoRelease = true;
  }
  if (!aInstance) return;
  if (theSetPan) aInstance->SetPan(thePan);
  aInstance->Play(false, aAutoRelease);
}

void SoundPlayer::PlayCached(int theId, int thePan, int theMinGap) {
  std::lock_guard<std::recursive_mutex> aLock(mLock);
  if (!PassesGap(theId, theMinGap)) return;
  mLastPlays[theId] = mUpdateCount;
  if (!IsSoundId(theId)) return;
  // The first play of an id fills its slot and later ones reuse it. A failed fetch leaves null, so
  // the next play that passes the gap tries again.
  if (!mCachedInstances[theId]) {
    Fayn::SoundManager* aManager = GetSoundManager();
    if (aManager) mCachedInstances[theId] = aManager->GetSoundInstance(static_cast<unsigned int>(theId));
  }
  Fayn::SoundInstance* aInstance = mCachedInstances[theId];
  if (!aInstance) return;
  if (thePan != 0) aInstance->SetPan(thePan);
  aInstance->Play(false, false);
}

void SoundPlayer::PlayPitchShifted(int theId, int thePitch, int theMinGap) {
  PlayPitchShifted(theId, thePitch, 0, theMinGap);
}

void SoundPlayer::PlayPitchShifted(int theId, int thePitch, int thePan, int theMinGap) {
  std::lock_guard<std::recursive_mutex> aLock(mLock);
  Fayn::SoundManager* aManager = GetSoundManager();
  if (!aManager) return;
  // Without a shift the plain path does the work, kept instance and gap check included. A shifted
  // play leaves the kept instance alone, so the pitch change does not reach later plain plays.
  if (thePitch == 0) {
    Play(theId, thePan, theMinGap);
    return;
  }
  if (theId < 0) return;
  Fayn::SoundInstance* aInstance = aManager->GetSoundInstance(static_cast<unsigned int>(theId));
  if (!aInstance) return;
  if (!PassesGap(theId, theMinGap)) {
    // The instance was fetched before the gap check and has not been played, so auto-release
    // cannot return it.
    aInstance->Release();
    return;
  }
  aInstance->AdjustPitch(thePitch);
  aInstance->SetPan(thePan);
  aInstance->Play(false, true);
  mLastPlays[theId] = mUpdateCount;
}

void SoundPlayer::PlayDelayed(int theId, int theDelay, int thePitch) {
  std::lock_guard<std::recursive_mutex> aLock(mLock);
  // Only queued here; the gap is checked when Update() plays it.
  mDelayedSounds.emplace_back(theId, theDelay, thePitch);
}

void SoundPlayer::PlayChained(int theId, int theNextId, int theWait, int thePitch) {
  std::lock_guard<std::recursive_mutex> aLock(mLock);
  Fayn::SoundManager* aManager = GetSoundManager();
  if (!aManager || theId < 0) return;
  Fayn::SoundInstance* aInstance = aManager->GetSoundInstance(static_cast<unsigned int>(theId));
  if (!aInstance) return;
  if (thePitch != 0) aInstance->AdjustPitch(thePitch);
  // No auto-release: Update() polls this instance to learn when it ends, then releases it itself.
  aInstance->Play(false, false);
  mChainedSounds.emplace_back(theId, theNextId, theWait, aInstance);
}

void SoundPlayer::LoopLocked(int theId, float theVolume, float theFadeRate, float theMaxVolume) {
  // A running loop keeps its volume and fade; callers that want a new fade set it themselves.
  if (mLoopingSounds.count(theId)) return;
  if (!OnMainThread()) {
    // Instances belong to the main thread: the next update starts the loop, and its fade with it.
    for (DeferredLoopingSound& aDeferred : mDeferredLoopingSounds) {
      if (aDeferred.mId == theId) {
        // A repeated request merges into the waiting one, so an id is queued once. It keeps the
        // first volume, and a rate of 0 does not wipe out a fade already asked for.
        if (theFadeRate != 0) {
          aDeferred.mFadeRate = theFadeRate;
          aDeferred.mMaxVolume = theMaxVolume;
        }
        return;
      }
    }
    mDeferredLoopingSounds.emplace_back(theId, theVolume, theFadeRate, theMaxVolume);
    return;
  }
  Fayn::SoundManager* aManager = GetSoundManager();
  if (!aManager || theId < 0) return;
  Fayn::SoundInstance* aInstance = aManager->GetSoundInstance(static_cast<unsigned int>(theId));
  if (!aInstance) return;
  aInstance->SetVolume(theVolume);
  aInstance->Play(true, false);
  mLoopingSounds[theId] = LoopingSound(aInstance, theFadeRate, theMaxVolume);
}

void SoundPlayer::Loop(int theId, float theVolume) {
  std::lock_guard<std::recursive_mutex> aLock(mLock);
  LoopLocked(theId, theVolume, 0, 0);
}

void SoundPlayer::FadeIn(int theId, float theRate, float theMaxVolume) {
  std::lock_guard<std::recursive_mutex> aLock(mLock);
  auto aIt = mLoopingSounds.find(theId);
  if (aIt == mLoopingSounds.end()) {
    // A loop that is not running starts silent and climbs from 0; a running one below keeps its
    // present volume and only gets a new target.
    LoopLocked(theId, 0, theRate, theMaxVolume);
    return;
  }
  aIt->second.mFadeRate = theRate;
  aIt->second.mMaxVolume = theMaxVolume;
}

void SoundPlayer::FadeOut(int theId, float theRate) {
  std::lock_guard<std::recursive_mutex> aLock(mLock);
  auto aIt = mLoopingSounds.find(theId);
  if (aIt == mLoopingSounds.end()) return;
  // Callers pass a positive rate; the negative sign is what marks a fade-out for IsFadingOut and
  // Update().
  aIt->second.mFadeRate = -theRate;
  aIt->second.mMaxVolume = 0;
}

bool SoundPlayer::IsFadingOut(int theId) {
  std::lock_guard<std::recursive_mutex> aLock(mLock);
  auto aIt = mLoopingSounds.find(theId);
  return aIt != mLoopingSounds.end() && aIt->second.mFadeRate < 0;
}

bool SoundPlayer::HasLoopingSound(int theId) {
  std::lock_guard<std::recursive_mutex> aLock(mLock);
  return mLoopingSounds.count(theId) != 0;
}

void SoundPlayer::StopLocked(int theId) {
  auto aIt = mLoopingSounds.find(theId);
  if (aIt == mLoopingSounds.end()) return;
  if (aIt->second.mInstance) aIt->second.mInstance->Release();
  mLoopingSounds.erase(aIt);
}

void SoundPlayer::Stop(int theId) {
  std::lock_guard<std::recursive_mutex> aLock(mLock);
  StopLocked(theId);
}

void SoundPlayer::StopAll() {
  std::lock_guard<std::recursive_mutex> aLock(mLock);
  // StopLocked erases from the map, which would invalidate the iterator of a loop running over it,
  // so the ids are copied first.
  std::vector<int> aIds;
  for (const auto& aEntry : mLoopingSounds) aIds.push_back(aEntry.first);
  for (int aId : aIds) StopLocked(aId);
}

void SoundPlayer::MuteLoopingSounds(bool theMute) {
  std::lock_guard<std::recursive_mutex> aLock(mLock);
  mMuteCount += theMute ? 1 : -1;
  // A surplus unmute is forgotten rather than cancelling a later mute. After two mutes, the first
  // unmute leaves 1 and returns below; the second reaches 0 and restores the volumes.
  if (mMuteCount < 0) mMuteCount = 0;
  if (!theMute && mMuteCount > 0) return;
  // Tested after counting, so the count stays right while no instance is touched during shutdown.
  if (ShuttingDown()) return;
  for (auto& aEntry : mLoopingSounds) aEntry.second.mInstance->SetVolume(theMute ? 0.0 : 1.0);
}

void SoundPlayer::ForceUnmuteLoopingSounds() {
  std::lock_guard<std::recursive_mutex> aLock(mLock);
  mMuteCount = 0;
  if (ShuttingDown()) return;
  for (auto& aEntry : mLoopingSounds) aEntry.second.mInstance->SetVolume(1.0);
}

void SoundPlayer::SetVolume(int theId, float theVolume) {
  std::lock_guard<std::recursive_mutex> aLock(mLock);
  if (Fayn::SoundInstance* aInstance = Kept(theId)) aInstance->SetVolume(theVolume);
}

void SoundPlayer::IncVolume(int theId, float theDelta) {
  std::lock_guard<std::recursive_mutex> aLock(mLock);
  if (Fayn::SoundInstance* aInstance = Kept(theId)) aInstance->SetVolume(aInstance->GetVolume() + theDelta);
}

bool SoundPlayer::IsPlayingCachedSound(int theId) {
  std::lock_guard<std::recursive_mutex> aLock(mLock);
  Fayn::SoundInstance* aInstance = Kept(theId);
  return aInstance && aInstance->IsPlaying();
}

void SoundPlayer::ReleaseCached(int theId) {
  std::lock_guard<std::recursive_mutex> aLock(mLock);
  if (!IsSoundId(theId) || !mCachedInstances[theId]) return;
  mCachedInstances[theId]->Release();
  // Cleared so that a second release does nothing and PlayCached can fetch anew.
  mCachedInstances[theId] = nullptr;
}

void SoundPlayer::ReleaseAllCached() {
  for (int i = 0; i < kMaxSoundIds; ++i) ReleaseCached(i);
}

void SoundPlayer::Update() {
  std::lock_guard<std::recursive_mutex> aLock(mLock);
  ++mUpdateCount;

  for (size_t i = 0; i < mDelayedSounds.size();) {
    DelayedSound& aDelayed = mDelayedSounds[i];
    // The test uses the value before the decrement: a delay of 0 plays in the next update, a delay
    // of 2 in the third.
    if (aDelayed.mDelay-- <= 0) {
      // Copied because the erase leaves aDelayed referring to another entry or none. The index
      // stays put, as the next entry has moved into its place.
      const DelayedSound aDue = aDelayed;
      mDelayedSounds.erase(mDelayedSounds.begin() + static_cast<long>(i));
      PlayPitchShifted(aDue.mId, aDue.mPitch, 0, 0);
    } else {
      ++i;
    }
  }

  for (size_t i = 0; i < mChainedSounds.size();) {
    ChainedSound& aChained = mChainedSounds[i];
    // The wait counts only updates in which the first sound is silent, since the decrement is
    // skipped while it plays. A wait of 3 starts the next sound on the third silent update; 0 and
    // 1 both start it on the first.
    if (!aChained.mInstance->IsPlaying() && --aChained.mWait <= 0) {
      aChained.mInstance->Release();
      const int aNextId = aChained.mNextId;
      mChainedSounds.erase(mChainedSounds.begin() + static_cast<long>(i));
      // With two arguments the 0 is the gap, not a pan.
      Play(aNextId, 0);
    } else {
      ++i;
    }
  }

  if (!mDeferredLoopingSounds.empty() && OnMainThread()) {
    std::vector<DeferredLoopingSound> aDeferred;
    aDeferred.swap(mDeferredLoopingSounds);
    for (const DeferredLoopingSound& aRequest : aDeferred) {
      // LoopLocked returns early for an id that began looping after the request was queued, so its
      // fade has to be applied separately below.
      const bool aWasLooping = mLoopingSounds.count(aRequest.mId) != 0;
      LoopLocked(aRequest.mId, aRequest.mVolume, aRequest.mFadeRate, aRequest.mMaxVolume);
      auto aIt = mLoopingSounds.find(aRequest.mId);
      if (aWasLooping && aIt != mLoopingSounds.end() && aRequest.mFadeRate != 0) {
        aIt->second.mFadeRate = aRequest.mFadeRate;
        aIt->second.mMaxVolume = aRequest.mMaxVolume;
      }
    }
  }

  // Runs after the deferred loops have started, so a new fade-in takes its first step in this same
  // update.
  for (auto aIt = mLoopingSounds.begin(); aIt != mLoopingSounds.end();) {
    LoopingSound& aLoop = aIt->second;
    if (aLoop.mFadeRate < 0) {
      const double aVolume = aLoop.mInstance->GetVolume() + aLoop.mFadeRate;
      if (aVolume <= 0) {
        aLoop.mInstance->Release();
        // The erase already yields the next loop, so the increment at the end must be skipped. A
        // loop at 0.25 with rate -0.25 sums to 0 and ends here.
        aIt = mLoopingSounds.erase(aIt);
        continue;
      }
      aLoop.mInstance->SetVolume(aVolume);
    } else if (aLoop.mFadeRate > 0) {
      double aVolume = aLoop.mInstance->GetVolume() + aLoop.mFadeRate;
      if (aVolume >= aLoop.mMaxVolume) {
        // Rate 0 ends the fade exactly on the target: 0.75 plus 0.5 with a maximum of 1 gives
        // 1.25, which is cut to 1.
        aLoop.mFadeRate = 0;
        aVolume = aLoop.mMaxVolume;
      }
      aLoop.mInstance->SetVolume(aVolume);
    }
    ++aIt;
  }
}

}  // namespace BorlLib
