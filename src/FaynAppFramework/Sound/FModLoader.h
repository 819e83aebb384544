// The optional outside sound library, loaded by its file name at run time and reached only through the
// entry points fetched here. It is absent on this host: loading it reports so and ends the program, and
// nothing in the game asks for it. Tests install an instance of their own functions as gFMod.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>

#include "Module/HostStubs.h"

namespace Fayn {

struct FModSample;  // the library's sample and module records, opaque here
struct FModModule;
struct FModStream;

// Entry-point types, as the callers use them; the names in the comments are the exported ones.
using FModSetBufferSize = signed char (*)(int theMilliseconds);
using FModSetWindow = signed char (*)(void* theWindow);
using FModInit = signed char (*)(int theRate, int theChannels, unsigned int theFlags);
using FModClose = void (*)();
using FModSampleLoad = FModSample* (*)(int theIndex, const char* theName, unsigned int theMode,
                                       int theOffset);
using FModSampleAlloc = FModSample* (*)(int theIndex, int theLength, unsigned int theMode, int theRate,
                                        int theVolume, int thePan, int thePriority);
using FModSampleFree = void (*)(FModSample* theSample);
using FModSampleLock = signed char (*)(FModSample* theSample, int theOffset, int theLength, void** theFirst,
                                       void** theSecond, unsigned int* theFirstLength,
                                       unsigned int* theSecondLength);
using FModSampleUnlock = signed char (*)(FModSample* theSample, void* theFirst, void* theSecond,
                                         unsigned int theFirstLength, unsigned int theSecondLength);
using FModSampleSetLoopPoints = signed char (*)(FModSample* theSample, int theStart, int theEnd);
using FModSampleGetLength = unsigned int (*)(FModSample* theSample);
using FModSampleGetDefaults = signed char (*)(FModSample* theSample, int* theRate, int* theVolume,
                                              int* thePan, int* thePriority);
using FModSampleGetMode = unsigned int (*)(FModSample* theSample);
using FModPlaySound = int (*)(int theChannel, FModSample* theSample);
using FModStopSound = signed char (*)(int theChannel);
using FModSetVolume = signed char (*)(int theChannel, int theVolume);
using FModSetPaused = signed char (*)(int theChannel, signed char thePaused);
using FModSetLoopMode = signed char (*)(int theChannel, unsigned int theMode);
using FModIsPlaying = signed char (*)(int theChannel);
using FModStreamOpenFile = FModStream* (*)(const char* theName, unsigned int theMode, int theLength);
using FModStreamClose = signed char (*)(FModStream* theStream);
using FModStreamPlay = int (*)(int theChannel, FModStream* theStream);
using FModLoadSong = FModModule* (*)(const char* theName);
using FModSongCall = signed char (*)(FModModule* theModule);
using FModSongSetFlag = signed char (*)(FModModule* theModule, signed char theValue);
using FModSongSetValue = signed char (*)(FModModule* theModule, int theValue);

// Mode bits of a sample.
constexpr unsigned int kFModMono = 0x20;
constexpr unsigned int kFModEightBits = 0x08;
constexpr unsigned int kFModLoopNormal = 0x02;

class FMOD_INSTANCE {
 public:
  // Loads the library; without it nothing is fetched and mModule stays null. Otherwise every entry point is
  // fetched in order, and a missing one ends the program. A null name makes an empty instance (tests fill
  // in their own functions).
  explicit FMOD_INSTANCE(const char* theFileName);
  virtual ~FMOD_INSTANCE();
  FMOD_INSTANCE(const FMOD_INSTANCE&) = delete;
  FMOD_INSTANCE& operator=(const FMOD_INSTANCE&) = delete;

  HMODULE mModule = nullptr;
  FModSetBufferSize mSetBufferSize = nullptr;              // _FSOUND_SetBufferSize@4
  FModSetWindow mSetWindow = nullptr;                      // _FSOUND_SetHWND@4
  FModInit mInit = nullptr;                                // _FSOUND_Init@12
  FModClose mClose = nullptr;                              // _FSOUND_Close@0
  FModSampleLoad mSampleLoad = nullptr;                    // _FSOUND_Sample_Load@16
  FModSampleAlloc mSampleAlloc = nullptr;                  // _FSOUND_Sample_Alloc@28
  FModSampleFree mSampleFree = nullptr;                    // _FSOUND_Sample_Free@4
  FModSampleLock mSampleLock = nullptr;                    // _FSOUND_Sample_Lock@28
  FModSampleUnlock mSampleUnlock = nullptr;                // _FSOUND_Sample_Unlock@20
  FModSampleSetLoopPoints mSampleSetLoopPoints = nullptr;  // _FSOUND_Sample_SetLoopPoints@12
  FModSampleGetLength mSampleGetLength = nullptr;          // _FSOUND_Sample_GetLength@4
  FModSampleGetDefaults mSampleGetDefaults = nullptr;      // _FSOUND_Sample_GetDefaults@20
  FModSampleGetMode mSampleGetMode = nullptr;              // _FSOUND_Sample_GetMode@4
  FModPlaySound mPlaySound = nullptr;                      // _FSOUND_PlaySound@8
  FModStopSound mStopSound = nullptr;                      // _FSOUND_StopSound@4
  FModSetVolume mSetVolume = nullptr;                      // _FSOUND_SetVolume@8
  FModSetPaused mSetPaused = nullptr;                      // _FSOUND_SetPaused@8
  FModSetLoopMode mSetLoopMode = nullptr;                  // _FSOUND_SetLoopMode@8
  FModIsPlaying mIsPlaying = nullptr;                      // _FSOUND_IsPlaying@4
  FModStreamOpenFile mStreamOpenFile = nullptr;            // _FSOUND_Stream_OpenFile@12 (never called)
  FModStreamClose mStreamClose = nullptr;                  // _FSOUND_Stream_Close@4 (never called)
  FModStreamPlay mStreamPlay = nullptr;                    // _FSOUND_Stream_Play@8 (never called)
  FModLoadSong mLoadSong = nullptr;                        // _FMUSIC_LoadSong@4
  FModSongCall mPlaySong = nullptr;                        // _FMUSIC_PlaySong@4
  FModSongCall mStopSong = nullptr;                        // _FMUSIC_StopSong@4
  FModSongSetFlag mSetLooping = nullptr;                   // _FMUSIC_SetLooping@8
  FModSongSetValue mSetOrder = nullptr;                    // _FMUSIC_SetOrder@8
  FModSongSetFlag mSetSongPaused = nullptr;                // _FMUSIC_SetPaused@8
  FModSongSetValue mSetMasterVolume = nullptr;             // _FMUSIC_SetMasterVolume@8
  FModSongCall mSongIsPlaying = nullptr;                   // _FMUSIC_IsPlaying@4
};

// A null entry point ends the program with "<quoted name> function not found in fmod.dll".
void CheckFModFunction(FARPROC theEntryPoint, const char* theQuotedName);

extern FMOD_INSTANCE* gFMod;
extern std::atomic<int32_t> gFModLoadCount;

// Counts a user; the first loads the library, and a library that cannot be loaded ends the program.
void LoadFModDLL();
// Uncounts a user; the last one frees the library.
void FreeFModDLL();

// Decodes a sample (name without extension) through the library, using and filling the per-user cache of
// decoded WAV files; null when neither the cache nor name + ".ogg" loads.
FModSample* LoadFMODSample(const std::string& theName);

}  // namespace Fayn
