// One handle of the audio library: a module or a stream that renders itself into the mixer. Its fields and
// its decoder are touched only under the library's lock and, while the handle is a source of a mixer, that
// mixer's lock too, under which the audio thread renders.
#pragma once

#include <cstddef>
#include <memory>

#include "Bass/Bass.h"
#include "Veltrix/Mixer.h"

namespace Bass {

class Channel : public Veltrix::MixerSource {
 public:
  virtual bool IsModule() const = 0;

  // Back to the start: order 0, row 0 of a module, the first frame of a stream.
  virtual void Restart() = 0;
  // The flags were replaced; the loop flag takes effect.
  virtual void FlagsChanged() {}
  virtual bool SetPosition(QWORD thePosition, DWORD theMode) = 0;
  // (QWORD)-1 when the mode does not apply.
  virtual QWORD GetPosition(DWORD theMode) const = 0;
  virtual QWORD GetLength(DWORD theMode) const = 0;
  // Volume and pan are common; the rest depends on the kind.
  virtual bool SetAttribute(DWORD theAttribute, float theValue);
  virtual bool GetAttribute(DWORD theAttribute, float* theValue) const;

  void render(float* theOut, int theFrames) override;

  DWORD mState = BASS_ACTIVE_STOPPED;
  DWORD mFlags = 0;
  float mVolume = 1.0f;
  float mPan = 0.0f;
  float mScale = 1.0f;      // the configured volume of all streams or all modules
  bool mSuspended = false;  // output stopped by BASS_Stop

 protected:
  // Writes up to theFrames stereo frames; fewer means the data has ended.
  virtual int Produce(float* theOut, int theFrames) = 0;
};

// Null when the image is no module libopenmpt can read.
std::unique_ptr<Channel> MakeModuleChannel(const void* theData, size_t theSize, DWORD theFlags);
// Null when the file cannot be opened or decoded.
std::unique_ptr<Channel> MakeStreamChannel(const char* thePath, DWORD theFlags);

}  // namespace Bass
