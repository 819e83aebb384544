// The sound front: effects played by id, the music and effects volumes, and nested mutes that send 0 to
// the devices while keeping the volumes the user chose.
#include "FaynAppFramework/Shell/FaynAppBase.h"
#include "FaynAppFramework/Sound/MusicInterface.h"
#include "FaynAppFramework/Sound/SoundInstance.h"
#include "FaynAppFramework/Sound/SoundManager.h"

namespace Fayn {

void FaynAppBase::PlaySample(int theSoundNum) {
  if (mSoundManager == nullptr) return;
  SoundInstance* anInstance = mSoundManager->GetSoundInstance(static_cast<unsigned int>(theSoundNum));
  if (anInstance != nullptr) anInstance->Play(false, true);
}

void FaynAppBase::PlaySample(int theSoundNum, int thePan) {
  if (mSoundManager == nullptr) return;
  SoundInstance* anInstance = mSoundManager->GetSoundInstance(static_cast<unsigned int>(theSoundNum));
  if (anInstance == nullptr) return;
  anInstance->SetPan(thePan);
  anInstance->Play(false, true);
}

double FaynAppBase::GetMusicVolume() { return mMusicVolume; }
double FaynAppBase::GetSfxVolume() { return mSfxVolume; }

void FaynAppBase::SetMusicVolume(double theVolume) {
  mMusicVolume = theVolume;
  if (mMusicInterface != nullptr) mMusicInterface->SetVolume(mMuteCount > 0 ? 0.0 : theVolume);
}

void FaynAppBase::SetSfxVolume(double theVolume) {
  mSfxVolume = theVolume;
  if (mSoundManager != nullptr) mSoundManager->SetVolume(mMuteCount > 0 ? 0.0 : theVolume);
}

// Before Init has made the sound manager there is no device volume to read.
double FaynAppBase::GetMasterVolume() {
  return mSoundManager != nullptr ? mSoundManager->GetMasterVolume() : 0.0;
}

void FaynAppBase::SetMasterVolume(double theVolume) {
  mSfxVolume = theVolume;
  if (mSoundManager != nullptr) mSoundManager->SetMasterVolume(theVolume);
}

void FaynAppBase::Mute(bool autoMute) {
  ++mMuteCount;
  if (autoMute) ++mAutoMuteCount;
  SetMusicVolume(mMusicVolume);
  SetSfxVolume(mSfxVolume);
}

void FaynAppBase::Unmute(bool autoMute) {
  if (mMuteCount > 0) {
    --mMuteCount;
    if (autoMute && mAutoMuteCount > 0) --mAutoMuteCount;
  }
  SetMusicVolume(mMusicVolume);
  SetSfxVolume(mSfxVolume);
}

bool FaynAppBase::IsMuted() { return mMuteCount > 0; }

}  // namespace Fayn
