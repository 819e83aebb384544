/*
 * Implements DirectSound devices and buffers over a shared software mixer. A device acquires the
 * mixer on creation, and each buffer it makes holds a reference to that device, so device and
 * mixer outlive their buffers. A secondary buffer registers a voice that the mixer reads, and
 * changes to that voice happen under the mixer's lock. Samples are replaced rather than edited:
 * Lock hands out a private copy and Unlock puts it in the voice. A primary buffer has no samples
 * and no registered voice, so its calls are refused or answered without touching the mixer.
 */
#include "Veltrix/DirectSound.h"

#include "Veltrix/DSoundFailures.h"
#include "Veltrix/Mixer.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace Veltrix {

// Everything a buffer is; the mixer plays its voice. Fields other than the voice's belong to the thread
// that uses the buffer; the voice's change under the mixer's lock.
class SoundBufferState {
 public:
  // Counted: the creating method calls AddRef on the device, and the buffer's destructor releases
  // it.
  IDirectSound8* mOwner = nullptr;
  AudioMixer* mMixer = nullptr;
  std::atomic<int> mRefCount{1};
  // Set for a buffer whose voice has no samples. Methods must test this before they dereference
  // mVoice.mPcm.
  bool mPrimary = false;
  WAVEFORMATEX mFormat{};
  // The mixer holds this member's address from AddVoice to RemoveVoice, so the state must not be
  // moved or freed in between.
  MixerVoice mVoice;
  // Volume and pan as the caller set them, after clamping. The mixer works from the gains derived
  // from them, so these need no lock.
  LONG mVolume = 0;
  LONG mPan = 0;
  // The copy the caller writes between Lock and Unlock.
  std::shared_ptr<MixerPcm> mLocked;
  // Region granted by Lock, which Unlock compares with what the caller hands back. Meaningful only
  // while mLocked is set.
  uint32_t mLockOffset = 0;
  uint32_t mLockBytes = 0;

  // Each gain depends on both volume and pan, so a change of either recomputes the pair. The
  // mixer's lock is taken here and is not recursive: callers must not already hold it. Storing
  // both gains under one lock keeps the mixer from pairing a new left gain with an old right one.
  void ApplyGains() {
    float aLeft = 1.0f;
    float aRight = 1.0f;
    GainsOfVolumeAndPan(mVolume, mPan, &aLeft, &aRight);
    std::lock_guard<std::mutex> aLock(mMixer->GetLock());
    mVoice.mLeftGain = aLeft;
    mVoice.mRightGain = aRight;
  }
};

namespace {

// True when a test has planted a failure for this operation; the caller then returns theResult
// before doing its work.
bool Injected(const char* theOperation, HRESULT* theResult) {
  return TakeDSoundFailure(theOperation, theResult);
}

// The block alignment must equal the bytes of one frame: two channels of 16 bits give 2 * 16 / 8 =
// 4. SetCurrentPosition later divides by it, so a zero must not get through.
bool IsPlayableFormat(const WAVEFORMATEX& theFormat) {
  return theFormat.wFormatTag == WAVE_FORMAT_PCM && (theFormat.nChannels == 1 || theFormat.nChannels == 2) &&
         (theFormat.wBitsPerSample == 8 || theFormat.wBitsPerSample == 16) &&
         theFormat.nSamplesPerSec >= DSBFREQUENCY_MIN && theFormat.nSamplesPerSec <= DSBFREQUENCY_MAX &&
         theFormat.nBlockAlign == theFormat.nChannels * theFormat.wBitsPerSample / 8;
}

}  // namespace

}  // namespace Veltrix

using Veltrix::Injected;
using Veltrix::SoundBufferState;

HRESULT DirectSoundCreate8(const GUID* pcGuidDevice, IDirectSound8** ppDS8, void* pUnkOuter) {
  HRESULT aResult = DS_OK;
  if (!ppDS8) return DSERR_INVALIDPARAM;
  *ppDS8 = nullptr;
  if (Injected("DirectSoundCreate8", &aResult)) return aResult;
  if (pcGuidDevice || pUnkOuter) return DSERR_INVALIDPARAM;
  // The new device takes over this acquisition, and its destructor gives it back.
  Veltrix::AudioMixer* aMixer = Veltrix::AcquireMixer();
  if (!aMixer) return DSERR_NODRIVER;
  *ppDS8 = new IDirectSound8(aMixer);
  return DS_OK;
}

IDirectSound8::IDirectSound8(Veltrix::AudioMixer* theMixer) : mMixer(theMixer) {}

IDirectSound8::~IDirectSound8() { Veltrix::ReleaseMixer(mMixer); }

ULONG IDirectSound8::AddRef() { return static_cast<ULONG>(++mRefCount); }

ULONG IDirectSound8::Release() {
  // The count is kept in a local because the object is gone after the delete.
  const int aLeft = --mRefCount;
  if (aLeft == 0) delete this;
  return static_cast<ULONG>(aLeft);
}

HRESULT IDirectSound8::SetCooperativeLevel(HWND, DWORD dwLevel) {
  HRESULT aResult = DS_OK;
  if (Injected("SetCooperativeLevel", &aResult)) return aResult;
  // The level is only range-checked; it is not stored and changes nothing.
  return dwLevel >= DSSCL_NORMAL && dwLevel <= 3 ? DS_OK : DSERR_INVALIDPARAM;
}

HRESULT IDirectSound8::CreateSoundBuffer(LPCDSBUFFERDESC pcDSBufferDesc, LPDIRECTSOUNDBUFFER* ppDSBuffer,
                                         void* pUnkOuter) {
  HRESULT aResult = DS_OK;
  if (!ppDSBuffer) return DSERR_INVALIDPARAM;
  *ppDSBuffer = nullptr;
  if (Injected("CreateSoundBuffer", &aResult)) return aResult;
  if (!pcDSBufferDesc || pUnkOuter) return DSERR_INVALIDPARAM;
  auto aState = new (std::nothrow) SoundBufferState();
  if (!aState) return DSERR_OUTOFMEMORY;
  // Until AddVoice runs, the mixer does not know this state, so the failure paths below can simply
  // delete it.
  aState->mOwner = this;
  aState->mMixer = mMixer;
  if (pcDSBufferDesc->dwFlags & DSBCAPS_PRIMARYBUFFER) {
    aState->mPrimary = true;
    // Stereo 16-bit at 44100 frames a second: 4 bytes a frame, hence 176400 bytes a second.
    aState->mFormat = {WAVE_FORMAT_PCM, 2, 44100, 176400, 4, 16, 0};
  } else {
    const WAVEFORMATEX* aFormat = pcDSBufferDesc->lpwfxFormat;
    const DWORD aBytes = pcDSBufferDesc->dwBufferBytes;
    if (!aFormat || !Veltrix::IsPlayableFormat(*aFormat) || aBytes == 0 || aBytes > DSBSIZE_MAX) {
      delete aState;
      return DSERR_INVALIDPARAM;
    }
    aState->mFormat = *aFormat;
    // Recomputed because the format check does not look at the caller's value. Mono 16-bit at
    // 22050 gives 22050 * 2 = 44100.
    aState->mFormat.nAvgBytesPerSec = aFormat->nSamplesPerSec * aFormat->nBlockAlign;
    aState->mFormat.cbSize = 0;
    try {
      aState->mVoice.mPcm =
          std::make_shared<Veltrix::MixerPcm>(aBytes, aFormat->nChannels, aFormat->wBitsPerSample);
    } catch (const std::bad_alloc&) {
      delete aState;
      return DSERR_OUTOFMEMORY;
    }
    // A silent 8-bit buffer holds the midpoint, not zero.
    if (aFormat->wBitsPerSample == 8) {
      // The voice sees its samples as const. Writing through the cast is fine here, as the object
      // was created non-const and the voice is not yet with the mixer.
      auto aPcm = std::const_pointer_cast<Veltrix::MixerPcm>(aState->mVoice.mPcm);
      std::memset(aPcm->Bytes(), 0x80, aBytes);
    }
    aState->mVoice.mFrequency = aFormat->nSamplesPerSec;
    // Comes last, once samples and frequency are set, so the mixer cannot meet a half-filled
    // voice.
    mMixer->AddVoice(&aState->mVoice);
  }
  // The buffer's reference to this device, dropped in ~IDirectSoundBuffer.
  AddRef();
  *ppDSBuffer = new IDirectSoundBuffer(aState);
  return DS_OK;
}

HRESULT IDirectSound8::DuplicateSoundBuffer(LPDIRECTSOUNDBUFFER pDSBufferOriginal,
                                            LPDIRECTSOUNDBUFFER* ppDSBufferDuplicate) {
  HRESULT aResult = DS_OK;
  if (!ppDSBufferDuplicate) return DSERR_INVALIDPARAM;
  *ppDSBufferDuplicate = nullptr;
  if (Injected("DuplicateSoundBuffer", &aResult)) return aResult;
  if (!pDSBufferOriginal) return DSERR_INVALIDPARAM;
  const SoundBufferState& aOriginal = *pDSBufferOriginal->mState;
  // A primary has no samples to share, and a locked buffer has an edit pending that the copy would
  // miss.
  if (aOriginal.mPrimary || aOriginal.mLocked) return DSERR_INVALIDCALL;
  auto aState = new (std::nothrow) SoundBufferState();
  if (!aState) return DSERR_OUTOFMEMORY;
  aState->mOwner = this;
  aState->mMixer = mMixer;
  aState->mFormat = aOriginal.mFormat;
  aState->mVolume = aOriginal.mVolume;
  aState->mPan = aOriginal.mPan;
  {
    std::lock_guard<std::mutex> aLock(mMixer->GetLock());
    // Copies the pointer, not the samples. A later Unlock on either buffer replaces only that
    // buffer's pointer, so the other goes on playing the old samples.
    aState->mVoice.mPcm = aOriginal.mVoice.mPcm;
    aState->mVoice.mFrequency = aOriginal.mVoice.mFrequency;
    aState->mVoice.mLeftGain = aOriginal.mVoice.mLeftGain;
    aState->mVoice.mRightGain = aOriginal.mVoice.mRightGain;
  }
  mMixer->AddVoice(&aState->mVoice);
  AddRef();
  *ppDSBufferDuplicate = new IDirectSoundBuffer(aState);
  return DS_OK;
}

IDirectSoundBuffer::IDirectSoundBuffer(SoundBufferState* theState) : mState(theState) {}

IDirectSoundBuffer::~IDirectSoundBuffer() {
  // The order matters: the mixer must drop the voice before the state holding it is freed, the
  // owner is read out before that delete, and the owner is released last because this may destroy
  // the device and release the mixer.
  if (!mState->mPrimary) mState->mMixer->RemoveVoice(&mState->mVoice);
  IDirectSound8* aOwner = mState->mOwner;
  delete mState;
  aOwner->Release();
}

ULONG IDirectSoundBuffer::AddRef() { return static_cast<ULONG>(++mState->mRefCount); }

ULONG IDirectSoundBuffer::Release() {
  // The count lives in the state, which the destructor frees, so the result is taken first.
  const int aLeft = --mState->mRefCount;
  if (aLeft == 0) delete this;
  return static_cast<ULONG>(aLeft);
}

HRESULT IDirectSoundBuffer::SetFormat(LPCWAVEFORMATEX pcfxFormat) {
  HRESULT aResult = DS_OK;
  if (Injected("SetFormat", &aResult)) return aResult;
  if (!pcfxFormat) return DSERR_INVALIDPARAM;
  return mState->mPrimary ? DS_OK : DSERR_INVALIDCALL;
}

HRESULT IDirectSoundBuffer::GetFormat(LPWAVEFORMATEX pwfxFormat, DWORD dwSizeAllocated,
                                      LPDWORD pdwSizeWritten) {
  HRESULT aResult = DS_OK;
  if (Injected("GetFormat", &aResult)) return aResult;
  if (!pwfxFormat) {
    if (!pdwSizeWritten) return DSERR_INVALIDPARAM;
    *pdwSizeWritten = sizeof(WAVEFORMATEX);
    return DS_OK;
  }
  // A smaller allocation receives just the leading bytes: with 16 allocated, 16 are copied and
  // reported.
  const DWORD aSize = std::min<DWORD>(dwSizeAllocated, sizeof(WAVEFORMATEX));
  if (aSize == 0) return DSERR_INVALIDPARAM;
  std::memcpy(pwfxFormat, &mState->mFormat, aSize);
  if (pdwSizeWritten) *pdwSizeWritten = aSize;
  return DS_OK;
}

HRESULT IDirectSoundBuffer::Lock(DWORD dwOffset, DWORD dwBytes, LPVOID* ppvAudioPtr1, LPDWORD pdwAudioBytes1,
                                 LPVOID* ppvAudioPtr2, LPDWORD pdwAudioBytes2, DWORD) {
  HRESULT aResult = DS_OK;
  if (Injected("Lock", &aResult)) return aResult;
  if (!ppvAudioPtr1 || !pdwAudioBytes1) return DSERR_INVALIDPARAM;
  SoundBufferState& aState = *mState;
  if (aState.mPrimary || aState.mLocked) return DSERR_INVALIDCALL;
  const uint32_t aSize = aState.mVoice.mPcm->ByteCount();
  // Subtracting after the offset check avoids the 32-bit wrap that dwOffset + dwBytes could have.
  // With 1000 bytes and offset 600, up to 400 may be locked.
  if (dwBytes == 0 || dwOffset >= aSize || dwBytes > aSize - dwOffset) return DSERR_INVALIDPARAM;
  try {
    // The whole buffer is copied, not just the region, because Unlock swaps in the complete
    // object. The mixer keeps reading the old samples meanwhile.
    aState.mLocked = std::make_shared<Veltrix::MixerPcm>(*aState.mVoice.mPcm);
  } catch (const std::bad_alloc&) {
    return DSERR_OUTOFMEMORY;
  }
  aState.mLockOffset = dwOffset;
  aState.mLockBytes = dwBytes;
  *ppvAudioPtr1 = aState.mLocked->Bytes() + dwOffset;
  *pdwAudioBytes1 = dwBytes;
  if (ppvAudioPtr2) *ppvAudioPtr2 = nullptr;
  if (pdwAudioBytes2) *pdwAudioBytes2 = 0;
  return DS_OK;
}

HRESULT IDirectSoundBuffer::Unlock(LPVOID pvAudioPtr1, DWORD dwAudioBytes1, LPVOID, DWORD) {
  HRESULT aResult = DS_OK;
  SoundBufferState& aState = *mState;
  // Tested before the planted failure, so an Unlock without a Lock does not use that failure up.
  if (!aState.mLocked) return DSERR_INVALIDCALL;
  if (Injected("Unlock", &aResult)) {
    // A planted failure still ends the lock: the edit is dropped and the voice keeps its former
    // samples.
    aState.mLocked.reset();
    return aResult;
  }
  // A mismatch leaves the buffer locked, so the caller can try again with the right pointer. Fewer
  // bytes than locked are accepted, yet everything written to the copy takes effect.
  if (pvAudioPtr1 != aState.mLocked->Bytes() + aState.mLockOffset || dwAudioBytes1 > aState.mLockBytes)
    return DSERR_INVALIDPARAM;
  std::shared_ptr<const Veltrix::MixerPcm> aPcm = std::move(aState.mLocked);
  aState.mLocked.reset();
  std::lock_guard<std::mutex> aLock(aState.mMixer->GetLock());
  aState.mVoice.mPcm = std::move(aPcm);
  return DS_OK;
}

HRESULT IDirectSoundBuffer::GetFrequency(LPDWORD pdwFrequency) {
  HRESULT aResult = DS_OK;
  if (Injected("GetFrequency", &aResult)) return aResult;
  if (!pdwFrequency) return DSERR_INVALIDPARAM;
  std::lock_guard<std::mutex> aLock(mState->mMixer->GetLock());
  *pdwFrequency = mState->mPrimary ? mState->mFormat.nSamplesPerSec : mState->mVoice.mFrequency;
  return DS_OK;
}

HRESULT IDirectSoundBuffer::SetFrequency(DWORD dwFrequency) {
  HRESULT aResult = DS_OK;
  if (Injected("SetFrequency", &aResult)) return aResult;
  if (mState->mPrimary) return DSERR_INVALIDCALL;
  if (dwFrequency < DSBFREQUENCY_MIN || dwFrequency > DSBFREQUENCY_MAX) return DSERR_INVALIDPARAM;
  std::lock_guard<std::mutex> aLock(mState->mMixer->GetLock());
  mState->mVoice.mFrequency = dwFrequency;
  return DS_OK;
}

HRESULT IDirectSoundBuffer::SetVolume(LONG lVolume) {
  HRESULT aResult = DS_OK;
  if (Injected("SetVolume", &aResult)) return aResult;
  // A volume of 500 is stored as 0 and -20000 as -10000; GetVolume returns the stored value. A
  // primary keeps the number without any change in sound.
  mState->mVolume = std::clamp<LONG>(lVolume, DSBVOLUME_MIN, DSBVOLUME_MAX);
  if (!mState->mPrimary) mState->ApplyGains();
  return DS_OK;
}

HRESULT IDirectSoundBuffer::GetVolume(LPLONG plVolume) {
  if (!plVolume) return DSERR_INVALIDPARAM;
  *plVolume = mState->mVolume;
  return DS_OK;
}

HRESULT IDirectSoundBuffer::SetPan(LONG lPan) {
  HRESULT aResult = DS_OK;
  if (Injected("SetPan", &aResult)) return aResult;
  mState->mPan = std::clamp<LONG>(lPan, DSBPAN_LEFT, DSBPAN_RIGHT);
  if (!mState->mPrimary) mState->ApplyGains();
  return DS_OK;
}

HRESULT IDirectSoundBuffer::GetPan(LPLONG plPan) {
  if (!plPan) return DSERR_INVALIDPARAM;
  *plPan = mState->mPan;
  return DS_OK;
}

HRESULT IDirectSoundBuffer::Play(DWORD, DWORD, DWORD dwFlags) {
  HRESULT aResult = DS_OK;
  if (Injected("Play", &aResult)) return aResult;
  if (mState->mPrimary) return DS_OK;
  if (mState->mLocked) return DSERR_INVALIDCALL;
  std::lock_guard<std::mutex> aLock(mState->mMixer->GetLock());
  // The position is left alone unless it is at the end, so Play after Stop resumes, and Play on a
  // sounding buffer just updates the looping flag.
  mState->mVoice.mLooping = (dwFlags & DSBPLAY_LOOPING) != 0;
  // Played from the end, a one-shot sound starts over.
  const uint64_t aEnd = uint64_t(mState->mVoice.mPcm->FrameCount()) << 32;
  if (mState->mVoice.mPosition >= aEnd) mState->mVoice.mPosition = 0;
  mState->mVoice.mPlaying.store(true);
  return DS_OK;
}

HRESULT IDirectSoundBuffer::Stop() {
  HRESULT aResult = DS_OK;
  if (Injected("Stop", &aResult)) return aResult;
  if (mState->mPrimary) return DS_OK;
  std::lock_guard<std::mutex> aLock(mState->mMixer->GetLock());
  mState->mVoice.mPlaying.store(false);
  return DS_OK;
}

HRESULT IDirectSoundBuffer::SetCurrentPosition(DWORD dwNewPosition) {
  HRESULT aResult = DS_OK;
  if (Injected("SetCurrentPosition", &aResult)) return aResult;
  if (mState->mPrimary) return DSERR_INVALIDCALL;
  const Veltrix::MixerPcm& aPcm = *mState->mVoice.mPcm;
  // An offset equal to the size is allowed and means the end, from which Play rewinds.
  if (dwNewPosition > aPcm.ByteCount()) return DSERR_INVALIDPARAM;
  std::lock_guard<std::mutex> aLock(mState->mMixer->GetLock());
  // Positions hold the frame number in the upper 32 bits. With 4-byte frames, byte 10 becomes
  // frame 2, stored as 2 << 32.
  mState->mVoice.mPosition = uint64_t(dwNewPosition / mState->mFormat.nBlockAlign) << 32;
  return DS_OK;
}

HRESULT IDirectSoundBuffer::GetStatus(LPDWORD pdwStatus) {
  HRESULT aResult = DS_OK;
  if (Injected("GetStatus", &aResult)) return aResult;
  if (!pdwStatus) return DSERR_INVALIDPARAM;
  *pdwStatus = 0;
  // The playing flag is atomic and can be read without the lock; the looping flag is not read that
  // way, so it waits for the lock below.
  if (mState->mPrimary || !mState->mVoice.mPlaying.load()) return DS_OK;
  *pdwStatus = DSBSTATUS_PLAYING;
  std::lock_guard<std::mutex> aLock(mState->mMixer->GetLock());
  if (mState->mVoice.mLooping) *pdwStatus |= DSBSTATUS_LOOPING;
  return DS_OK;
}
