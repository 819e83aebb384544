/*
 * Controls one sound buffer, combining the manager's master volume with the instance's base and
 * own settings whenever one of these setters runs. Play and Stop drive the buffer, and IsReleased
 * both answers and completes automatic release, so it has to be polled. Without a buffer the
 * setters only record values.
 */
#include "FaynAppFramework/Sound/DSoundInstance.h"

#include "FaynAppFramework/Sound/DSoundManager.h"

#include <algorithm>
#include <cmath>

namespace Fayn {

DSoundInstance::DSoundInstance(DSoundManager* theSoundManager, LPDIRECTSOUNDBUFFER theSourceSound,
                               LPDIRECTSOUNDBUFFER theDuplicate)
    : mSoundManagerP(theSoundManager),
      mSourceSoundBuffer(theSourceSound),
      mSoundBuffer(theDuplicate),
      mAutoRelease(false),
      mHasPlayed(false),
      mReleased(false),
      mBasePan(0),
      mBaseVolume(1.0),
      mPan(0),
      mVolume(1.0),
      mDefaultFrequency(44100) {
  if (mSoundBuffer) {
    DWORD aFrequency = 0;
    // The buffer's own rate is the base for AdjustPitch; 44100 remains if it cannot be read.
    if (SUCCEEDED(mSoundBuffer->GetFrequency(&aFrequency))) mDefaultFrequency = static_cast<int>(aFrequency);
  }
  RehupVolume();
}

DSoundInstance::~DSoundInstance() {
  // Only the duplicate is released; the source buffer is left alone.
  if (mSoundBuffer) mSoundBuffer->Release();
}

void DSoundInstance::RehupVolume() {
  if (!mSoundBuffer) return;
  int aAttenuation = -10000;
  if (mSoundManagerP->mMasterVolume > static_cast<double>(0.015f)) {
    // The values are in hundredths of a decibel, so adding them multiplies the volumes. The sum
    // can fall below -10000, DirectSound's minimum, hence the clamp.
    aAttenuation = VolumeToDB(mSoundManagerP->mMasterVolume) + VolumeToDB(mBaseVolume) + VolumeToDB(mVolume);
  }
  mSoundBuffer->SetVolume(std::max(aAttenuation, -10000));
}

void DSoundInstance::RehupPan() {
  if (mSoundBuffer) mSoundBuffer->SetPan(mBasePan + mPan);
}

// Only stops and marks the instance; the object itself is not deleted here.
void DSoundInstance::Release() {
  Stop();
  mReleased = true;
}

void DSoundInstance::SetBaseVolume(double theBaseVolume) {
  mBaseVolume = theBaseVolume;
  RehupVolume();
}

void DSoundInstance::SetBasePan(int theBasePan) {
  mBasePan = theBasePan;
  RehupPan();
}

void DSoundInstance::AdjustPitch(double theNumSteps) {
  if (!mSoundBuffer) return;
  // The factor is one semitone, the twelfth root of 2. From 44100, 12 steps give 88200, and 24
  // give 176400, clamped to 100000. Steps count from the default rate, so calls do not add up and
  // 0 restores it.
  double aFrequency = mDefaultFrequency * std::pow(1.0594630943592953, theNumSteps);
  aFrequency = std::clamp(aFrequency, 100.0, 100000.0);
  mSoundBuffer->SetFrequency(static_cast<DWORD>(aFrequency));
}

void DSoundInstance::SetVolume(double theVolume) {
  mVolume = theVolume;
  RehupVolume();
}

void DSoundInstance::SetPan(int thePosition) {
  mPan = thePosition;
  RehupPan();
}

bool DSoundInstance::Play(bool theLooping, bool theAutoRelease) {
  // Stop rewinds the buffer and clears mAutoRelease, so the new value must be stored after it.
  Stop();
  mHasPlayed = true;
  mAutoRelease = theAutoRelease;
  if (!mSoundBuffer) return false;
  return SUCCEEDED(mSoundBuffer->Play(0, 0, theLooping ? DSBPLAY_LOOPING : 0));
}

void DSoundInstance::Stop() {
  if (!mSoundBuffer) return;
  mSoundBuffer->Stop();
  mSoundBuffer->SetCurrentPosition(0);
  mAutoRelease = false;
}

bool DSoundInstance::IsPlaying() {
  if (!mHasPlayed || !mSoundBuffer) return false;
  DWORD aStatus = 0;
  if (FAILED(mSoundBuffer->GetStatus(&aStatus))) return false;
  return (aStatus & DSBSTATUS_PLAYING) != 0;
}

bool DSoundInstance::IsReleased() {
  // A sound that has run out is released by this query. One ended through Stop is not, because
  // Stop clears mAutoRelease.
  if (!mReleased && mAutoRelease && mHasPlayed && !IsPlaying()) Release();
  return mReleased;
}

double DSoundInstance::GetVolume() { return mVolume; }

}  // namespace Fayn
