// Our DirectSound 8: the device object and its sound buffers, with only what the sound manager and its
// loaders call, over the shared software mixer. COM-style: objects are reference-counted and every call
// answers an HRESULT. Buffers accept 8- or 16-bit PCM with one or two channels; a buffer's samples reach
// the mixer when it is unlocked, and duplicates share them, so a buffer may be released while its copies
// play.
#pragma once

#include "System/Win32Types.h"

#include <atomic>
#include <string>

#define DS_OK ((HRESULT)0)
#define DSERR_ALLOCATED ((HRESULT)0x8878000A)
#define DSERR_INVALIDCALL ((HRESULT)0x88780032)
#define DSERR_INVALIDPARAM ((HRESULT)0x80000003)
#define DSERR_OUTOFMEMORY ((HRESULT)0x80000002)
#define DSERR_UNINITIALIZED ((HRESULT)0x887800AA)
#define DSERR_NODRIVER ((HRESULT)0x88780078)

#define WAVE_FORMAT_PCM 1

#define DSSCL_NORMAL 1
#define DSSCL_PRIORITY 2

#define DSBCAPS_PRIMARYBUFFER 0x1
#define DSBCAPS_STATIC 0x2
#define DSBCAPS_LOCSOFTWARE 0x8
#define DSBCAPS_CTRLFREQUENCY 0x20
#define DSBCAPS_CTRLPAN 0x40
#define DSBCAPS_CTRLVOLUME 0x80
#define DSBCAPS_ACCURATEPOSITION 0x8000

#define DSBPLAY_LOOPING 0x1
#define DSBSTATUS_PLAYING 0x1
#define DSBSTATUS_LOOPING 0x4

#define DSBVOLUME_MIN (-10000)
#define DSBVOLUME_MAX 0
#define DSBPAN_LEFT (-10000)
#define DSBPAN_RIGHT 10000
#define DSBFREQUENCY_MIN 100
#define DSBFREQUENCY_MAX 200000

// The largest sound buffer we accept.
#define DSBSIZE_MAX (256u * 1024u * 1024u)

struct WAVEFORMATEX {
  WORD wFormatTag;
  WORD nChannels;
  DWORD nSamplesPerSec;
  DWORD nAvgBytesPerSec;
  WORD nBlockAlign;
  WORD wBitsPerSample;
  WORD cbSize;
};
using LPWAVEFORMATEX = WAVEFORMATEX*;
using LPCWAVEFORMATEX = const WAVEFORMATEX*;

struct DSBUFFERDESC {
  DWORD dwSize;
  DWORD dwFlags;
  DWORD dwBufferBytes;
  DWORD dwReserved;
  LPWAVEFORMATEX lpwfxFormat;
  GUID guid3DAlgorithm;
};
using LPCDSBUFFERDESC = const DSBUFFERDESC*;

namespace Veltrix {
class AudioMixer;
class SoundBufferState;
}  // namespace Veltrix

class IDirectSound8;

class IDirectSoundBuffer {
 public:
  ULONG AddRef();
  ULONG Release();

  // A primary buffer accepts any format and changes nothing; a secondary buffer refuses the call.
  HRESULT SetFormat(LPCWAVEFORMATEX pcfxFormat);
  // With a null format, the size a format needs goes to pdwSizeWritten; otherwise the format is copied.
  HRESULT GetFormat(LPWAVEFORMATEX pwfxFormat, DWORD dwSizeAllocated, LPDWORD pdwSizeWritten);
  // One region of the samples; the second region is always empty. The samples change at Unlock.
  HRESULT Lock(DWORD dwOffset, DWORD dwBytes, LPVOID* ppvAudioPtr1, LPDWORD pdwAudioBytes1,
               LPVOID* ppvAudioPtr2, LPDWORD pdwAudioBytes2, DWORD dwFlags);
  HRESULT Unlock(LPVOID pvAudioPtr1, DWORD dwAudioBytes1, LPVOID pvAudioPtr2, DWORD dwAudioBytes2);
  HRESULT GetFrequency(LPDWORD pdwFrequency);
  // DSBFREQUENCY_MIN to DSBFREQUENCY_MAX, else DSERR_INVALIDPARAM.
  HRESULT SetFrequency(DWORD dwFrequency);
  // Out-of-range volumes and pans are clamped.
  HRESULT SetVolume(LONG lVolume);
  HRESULT GetVolume(LPLONG plVolume);
  HRESULT SetPan(LONG lPan);
  HRESULT GetPan(LPLONG plPan);
  HRESULT Play(DWORD dwReserved1, DWORD dwPriority, DWORD dwFlags);
  HRESULT Stop();
  // A byte offset, rounded down to a whole frame.
  HRESULT SetCurrentPosition(DWORD dwNewPosition);
  HRESULT GetStatus(LPDWORD pdwStatus);

 private:
  friend class IDirectSound8;
  explicit IDirectSoundBuffer(Veltrix::SoundBufferState* theState);
  ~IDirectSoundBuffer();
  Veltrix::SoundBufferState* mState;
};
using LPDIRECTSOUNDBUFFER = IDirectSoundBuffer*;

class IDirectSound8 {
 public:
  ULONG AddRef();
  ULONG Release();

  HRESULT SetCooperativeLevel(HWND hwnd, DWORD dwLevel);
  // Refuses every format but PCM with 1-2 channels, 8 or 16 bits, DSBFREQUENCY_MIN-DSBFREQUENCY_MAX
  // samples a second and a matching block alignment, and sizes of 0 or above DSBSIZE_MAX.
  HRESULT CreateSoundBuffer(LPCDSBUFFERDESC pcDSBufferDesc, LPDIRECTSOUNDBUFFER* ppDSBuffer, void* pUnkOuter);
  // The copy shares the samples, starts stopped at position 0 and takes the frequency, volume and pan.
  HRESULT DuplicateSoundBuffer(LPDIRECTSOUNDBUFFER pDSBufferOriginal,
                               LPDIRECTSOUNDBUFFER* ppDSBufferDuplicate);

 private:
  friend HRESULT DirectSoundCreate8(const GUID*, IDirectSound8**, void*);
  friend class IDirectSoundBuffer;
  explicit IDirectSound8(Veltrix::AudioMixer* theMixer);
  ~IDirectSound8();
  Veltrix::AudioMixer* mMixer;
  std::atomic<int> mRefCount{1};
};
using LPDIRECTSOUND8 = IDirectSound8*;

// Opens the default device (the device argument must be null); DSERR_NODRIVER when no audio device opens.
HRESULT DirectSoundCreate8(const GUID* pcGuidDevice, IDirectSound8** ppDS8, void* pUnkOuter);

namespace Veltrix {

// Makes the next call of the named operation ("DirectSoundCreate8", "SetCooperativeLevel",
// "CreateSoundBuffer", "DuplicateSoundBuffer" or a buffer method's name, such as "Lock") answer theResult
// without doing anything, for tests of paths a working device never takes.
void FailNextDSoundCall(const std::string& theOperation, HRESULT theResult);
// Forgets every failure not yet taken.
void ClearDSoundFailures();

}  // namespace Veltrix
