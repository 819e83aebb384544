// One playing copy of a loaded sound: a duplicate of the sound's buffer in one of the manager's channels,
// or, on a silent manager, an instance without buffers that plays nothing.
#pragma once

#include "FaynAppFramework/Sound/SoundInstance.h"
#include "Veltrix/DirectSound.h"

namespace Fayn {

class DSoundManager;

class DSoundInstance : public SoundInstance {
  friend class DSoundManager;

 public:
  // Takes theDuplicate over; null for a silent instance.
  DSoundInstance(DSoundManager* theSoundManager, LPDIRECTSOUNDBUFFER theSourceSound,
                 LPDIRECTSOUNDBUFFER theDuplicate);
  DSoundInstance(const DSoundInstance&) = delete;
  DSoundInstance& operator=(const DSoundInstance&) = delete;
  ~DSoundInstance() override;

  void Release() override;
  void SetBaseVolume(double theBaseVolume) override;
  void SetBasePan(int theBasePan) override;
  void AdjustPitch(double theNumSteps) override;
  void SetVolume(double theVolume) override;
  void SetPan(int thePosition) override;
  bool Play(bool theLooping, bool theAutoRelease) override;
  void Stop() override;
  bool IsPlaying() override;
  bool IsReleased() override;
  double GetVolume() override;

 protected:
  void RehupVolume();
  void RehupPan();

 public:
  DSoundManager* mSoundManagerP;
  LPDIRECTSOUNDBUFFER mSourceSoundBuffer;
  LPDIRECTSOUNDBUFFER mSoundBuffer;
  bool mAutoRelease;
  bool mHasPlayed;
  bool mReleased;
  int mBasePan;
  double mBaseVolume;
  int mPan;
  double mVolume;
  int mDefaultFrequency;
};

}  // namespace Fayn
