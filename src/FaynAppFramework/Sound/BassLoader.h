// The run-time loader of the audio library by file name. The players reach the library through the names
// linked at start-up, so nothing here is started; the destructor of the music player calls FreeBassDLL,
// which then does nothing.
#pragma once

#include <array>
#include <atomic>

#include "Module/HostStubs.h"

namespace Fayn {

constexpr int kBassEntryPointCount = 94;

class BASS_INSTANCE {
 public:
  // Loads the library; without a handle it stops there. Otherwise every entry point is looked up in order
  // and checked, and a missing one ends the program.
  explicit BASS_INSTANCE(const char* theLibraryName);
  virtual ~BASS_INSTANCE();
  BASS_INSTANCE(const BASS_INSTANCE&) = delete;
  BASS_INSTANCE& operator=(const BASS_INSTANCE&) = delete;

  HMODULE mModule = nullptr;
  // In the order of BassEntryPointNames().
  std::array<FARPROC, kBassEntryPointCount> mEntryPoints{};
};

// The names looked up, in order.
const std::array<const char*, kBassEntryPointCount>& BassEntryPointNames();

// A null entry point ends the program with "<name> function not found in bass.dll".
void CheckBassFunction(FARPROC theEntryPoint, const char* theName);

extern BASS_INSTANCE* gBass;
extern std::atomic<int32_t> gBassLoadCount;

// Counts a user and loads the library for the first; a library that cannot be found ends the program.
void LoadBassDLL();
// Uncounts a user; the last one frees the library. Nothing happens while none is loaded.
void FreeBassDLL();

}  // namespace Fayn
