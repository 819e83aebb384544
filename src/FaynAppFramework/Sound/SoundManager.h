// Every sound effect is loaded into and played through one sound manager, which the application creates and
// owns. Sound ids run from 0 upwards; a manager without an audio device stays usable and plays nothing.
#pragma once

#include <string>

#include "System/Win32Types.h"

namespace Fayn {

class SoundInstance;

class SoundManager {
 public:
  virtual ~SoundManager() = default;

  // True when an audio device is open.
  virtual bool Initialized() = 0;
  virtual bool LoadSound(unsigned int theSfxID, const std::string& theFilename) = 0;
  // The id the name is already loaded under, else a newly loaded id; -1 when loading fails or no id is free.
  virtual int LoadSound(const std::string& theFilename) = 0;
  virtual void ReleaseSound(unsigned int theSfxID) = 0;
  // The master volume every instance is played at.
  virtual void SetVolume(double theVolume) = 0;
  // Per-sound defaults taken by instances made afterwards; false for an id out of range.
  virtual bool SetBaseVolume(unsigned int theSfxID, double theBaseVolume) = 0;
  virtual bool SetBasePan(unsigned int theSfxID, int theBasePan) = 0;
  // Null when the id is out of range, holds no sound on a working device, or every channel is busy.
  virtual SoundInstance* GetSoundInstance(unsigned int theSfxID) = 0;
  virtual void ReleaseSounds() = 0;
  virtual void ReleaseChannels() = 0;
  // The system's wave-output volume, not the manager's master volume.
  virtual double GetMasterVolume() = 0;
  virtual void SetMasterVolume(double theVolume) = 0;
  virtual void Flush() = 0;
  virtual void SetCooperativeWindow(HWND theHWnd, bool theIsWindowed) = 0;
  virtual void StopAllSounds() = 0;
  // The lowest id holding no sound, or -1.
  virtual int GetFreeSoundId() = 0;
  virtual int GetNumSounds() = 0;
  // Why the last load failed, when the manager can tell; empty otherwise.
  virtual std::string GetLoadError() { return std::string(); }
};

}  // namespace Fayn
