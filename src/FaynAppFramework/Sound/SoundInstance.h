// One playing copy of a loaded sound, handed out by the sound manager. Volumes are linear factors (1.0 full,
// 0.0 silent), pans are hundredths of a decibel from -10000 (left only) to 10000 (right only), pitch changes
// are in semitones. Instances are not thread-safe.
#pragma once

namespace Fayn {

class SoundInstance {
 public:
  virtual ~SoundInstance() = default;

  // Stops the sound and marks the instance released; the manager deletes it at its next channel sweep, so the
  // holder must not use the pointer afterwards.
  virtual void Release() = 0;
  virtual void SetBaseVolume(double theBaseVolume) = 0;
  virtual void SetBasePan(int theBasePan) = 0;
  // Relative to the sound's own rate each time, so repeated calls do not accumulate.
  virtual void AdjustPitch(double theNumSteps) = 0;
  virtual void SetVolume(double theVolume) = 0;
  virtual void SetPan(int thePosition) = 0;
  // True only when playback actually started.
  virtual bool Play(bool theLooping, bool theAutoRelease) = 0;
  virtual void Stop() = 0;
  virtual bool IsPlaying() = 0;
  // Releases an auto-release instance whose playback has ended before answering.
  virtual bool IsReleased() = 0;
  // The instance's own volume, without the base or master volume.
  virtual double GetVolume() = 0;
};

}  // namespace Fayn
