/*
 * Holds what both kinds of channel share: volume, pan and the render step, which pulls frames from
 * the kind's own Produce and applies the gains to them in place.
 */
#include "Bass/BassChannel.h"

#include <algorithm>

namespace Bass {

bool Channel::SetAttribute(DWORD theAttribute, float theValue) {
  if (theAttribute == BASS_ATTRIB_VOL) {
    mVolume = std::max(theValue, 0.0f);
    return true;
  }
  if (theAttribute == BASS_ATTRIB_PAN) {
    mPan = std::clamp(theValue, -1.0f, 1.0f);
    return true;
  }
  return false;
}

bool Channel::GetAttribute(DWORD theAttribute, float* theValue) const {
  if (theAttribute == BASS_ATTRIB_VOL) {
    *theValue = mVolume;
    return true;
  }
  if (theAttribute == BASS_ATTRIB_PAN) {
    *theValue = mPan;
    return true;
  }
  return false;
}

void Channel::render(float* theOut, int theFrames) {
  if (mState != BASS_ACTIVE_PLAYING || mSuspended) return;
  const int aMade = Produce(theOut, theFrames);
  // A short count is the only sign of the end, so Produce must fill the whole request while data
  // remains.
  if (aMade < theFrames) mState = BASS_ACTIVE_STOPPED;
  // A balance: the side the pan leans away from is lowered.
  const float aGain = mVolume * mScale;
  // With pan 0.25 the left side gets 0.75 of the gain and the right all of it.
  const float aLeft = aGain * (mPan > 0.0f ? 1.0f - mPan : 1.0f);
  const float aRight = aGain * (mPan < 0.0f ? 1.0f + mPan : 1.0f);
  for (int i = 0; i < aMade; ++i) {
    theOut[2 * i] *= aLeft;
    theOut[2 * i + 1] *= aRight;
  }
}

}  // namespace Bass
