/*
 * Maps module-style calls onto the audio library's generic channel functions, mostly by choosing
 * an attribute or a position mode and converting between integers and the library's floats.
 * Several wrappers share their name with a library function, so the leading :: is what reaches the
 * library; without it the call would find the wrapper in this namespace. The play calls set flags
 * and position before starting the channel. Volumes and pan go in and out as whole percent, where
 * the library uses fractions of 1.
 */
#include "FaynAppFramework/Sound/BassWrappers.h"

namespace Fayn {

namespace {

constexpr QWORD kOrderBit = 0x80000000u;
constexpr float kSilentChannel = 0.000001f;

// The library's answer is dropped, so the setters built on this return TRUE even when the
// attribute was refused. A float holds whole numbers exactly up to 16777216.
BOOL SetUnsigned(HMUSIC theHandle, DWORD theAttribute, DWORD theValue) {
  ::BASS_ChannelSetAttribute(theHandle, theAttribute, static_cast<float>(theValue));
  return TRUE;
}

// A failed read leaves aValue at 0, so it cannot be told from a real 0. Negative values also
// become 0, since converting them to an unsigned type is undefined.
DWORD GetUnsigned(HMUSIC theHandle, DWORD theAttribute) {
  float aValue = 0.0f;
  ::BASS_ChannelGetAttribute(theHandle, theAttribute, &aValue);
  return aValue > 0.0f ? static_cast<DWORD>(aValue) : 0;
}

}  // namespace

// TRUE restarts from the beginning; the channel's flags stay as they are.
BOOL BASS_MusicPlay(HMUSIC theHandle) { return ::BASS_ChannelPlay(theHandle, TRUE); }

BOOL BASS_MusicPlayEx(HMUSIC theHandle, DWORD theOrder, int theFlags, BOOL, QWORD theStartPos) {
  // An order of -1 arrives as 0xFFFFFFFF and is cut to 65535.
  QWORD aTarget = theOrder & 0xFFFF;
  DWORD aMode = BASS_POS_MUSIC_ORDER;
  // 0 means that no start position was given. Order 0, row 0 can still be asked for as 0x80000000,
  // because bit 31 makes it nonzero. 0x80100003 is cut to 0x100003: order 3, row 16.
  if (theStartPos != 0) {
    aMode = (theStartPos & kOrderBit) ? BASS_POS_MUSIC_ORDER : BASS_POS_BYTE;
    aTarget = aMode == BASS_POS_MUSIC_ORDER ? (theStartPos & 0x7FFFFFFF) : theStartPos;
  }
  ::BASS_ChannelStop(theHandle);
  ::BASS_ChannelFlags(theHandle, static_cast<DWORD>(theFlags), 0xFFFFFFFF);
  // This is how order 65535 ends up at the start: the seek is refused for a module without that
  // many orders, and 0 is used instead.
  if (!::BASS_ChannelSetPosition(theHandle, aTarget, aMode)) ::BASS_ChannelSetPosition(theHandle, 0, aMode);
  // FALSE keeps the position just set; a restart would throw it away.
  return ::BASS_ChannelPlay(theHandle, FALSE);
}

// Playing without a restart continues a paused channel from where it stands.
BOOL BASS_ChannelResume(DWORD theHandle) { return ::BASS_ChannelPlay(theHandle, FALSE); }

// The full mask replaces the whole set of changeable flags, so theFlags of 0 also turns off a loop
// left from an earlier play.
BOOL BASS_StreamPlay(HSTREAM theHandle, BOOL theRestart, DWORD theFlags) {
  ::BASS_ChannelFlags(theHandle, theFlags, 0xFFFFFFFF);
  return ::BASS_ChannelPlay(theHandle, theRestart);
}

DWORD BASS_MusicGetOrders(HMUSIC theHandle) {
  return static_cast<DWORD>(::BASS_ChannelGetLength(theHandle, BASS_POS_MUSIC_ORDER));
}

// The library packs the order in the low 16 bits and the row in the high 16, so the result fits a
// DWORD.
DWORD BASS_MusicGetOrderPosition(HMUSIC theHandle) {
  return static_cast<DWORD>(::BASS_ChannelGetPosition(theHandle, BASS_POS_MUSIC_ORDER));
}

BOOL BASS_MusicSetAmplify(HMUSIC theHandle, DWORD theValue) {
  return SetUnsigned(theHandle, BASS_ATTRIB_MUSIC_AMPLIFY, theValue);
}
BOOL BASS_MusicSetPanSep(HMUSIC theHandle, DWORD theValue) {
  return SetUnsigned(theHandle, BASS_ATTRIB_MUSIC_PANSEP, theValue);
}
BOOL BASS_MusicSetPScaler(HMUSIC theHandle, DWORD theValue) {
  return SetUnsigned(theHandle, BASS_ATTRIB_MUSIC_PSCALER, theValue);
}
BOOL BASS_MusicSetBPM(HMUSIC theHandle, DWORD theValue) {
  return SetUnsigned(theHandle, BASS_ATTRIB_MUSIC_BPM, theValue);
}
BOOL BASS_MusicSetSpeed(HMUSIC theHandle, DWORD theValue) {
  return SetUnsigned(theHandle, BASS_ATTRIB_MUSIC_SPEED, theValue);
}
BOOL BASS_MusicSetGlobalVolume(HMUSIC theHandle, DWORD theValue) {
  return SetUnsigned(theHandle, BASS_ATTRIB_MUSIC_VOL_GLOBAL, theValue);
}
DWORD BASS_MusicGetAmplify(HMUSIC theHandle) { return GetUnsigned(theHandle, BASS_ATTRIB_MUSIC_AMPLIFY); }
DWORD BASS_MusicGetPanSep(HMUSIC theHandle) { return GetUnsigned(theHandle, BASS_ATTRIB_MUSIC_PANSEP); }
DWORD BASS_MusicGetPScaler(HMUSIC theHandle) { return GetUnsigned(theHandle, BASS_ATTRIB_MUSIC_PSCALER); }
DWORD BASS_MusicGetBPM(HMUSIC theHandle) { return GetUnsigned(theHandle, BASS_ATTRIB_MUSIC_BPM); }
DWORD BASS_MusicGetSpeed(HMUSIC theHandle) { return GetUnsigned(theHandle, BASS_ATTRIB_MUSIC_SPEED); }
DWORD BASS_MusicGetGlobalVolume(HMUSIC theHandle) {
  return GetUnsigned(theHandle, BASS_ATTRIB_MUSIC_VOL_GLOBAL);
}

// Each channel has its own attribute, numbered from a base: channel 3 is
// BASS_ATTRIB_MUSIC_VOL_CHAN + 3. TRUE is returned whatever the library answers.
BOOL BASS_MusicSetChannelVolumeFloat(HMUSIC theHandle, int theChannel, float theVolume) {
  ::BASS_ChannelSetAttribute(theHandle, BASS_ATTRIB_MUSIC_VOL_CHAN + static_cast<DWORD>(theChannel),
                             theVolume <= 0.0f ? kSilentChannel : theVolume);
  return TRUE;
}

float BASS_MusicGetChannelVolumeFloat(HMUSIC theHandle, int theChannel) {
  float aValue = 0.0f;
  // A negative channel is refused first, because adding it to the base would name some other
  // attribute.
  if (theChannel < 0 ||
      !::BASS_ChannelGetAttribute(theHandle, BASS_ATTRIB_MUSIC_VOL_CHAN + static_cast<DWORD>(theChannel),
                                  &aValue)) {
    return -1.0f;
  }
  return aValue;
}

// 50 becomes 0.5; 0 or less goes through the float form's silent value.
BOOL BASS_MusicSetChannelVolumeInt(HMUSIC theHandle, int theChannel, int thePercent) {
  return BASS_MusicSetChannelVolumeFloat(theHandle, theChannel, static_cast<float>(thePercent) / 100.0f);
}

int BASS_MusicGetChannelVolumeInt(HMUSIC theHandle, int theChannel) {
  const float aValue = BASS_MusicGetChannelVolumeFloat(theHandle, theChannel);
  // Failure is tested before scaling, as -1.0 would otherwise turn into -100. The percentage is
  // truncated, so 0.000001 reads as 0.
  return aValue < 0.0f ? -1 : static_cast<int>(aValue * 100.0f);
}

BOOL BASS_MusicSetInstrumentVolumeFloat(HMUSIC theHandle, int theInstrument, float theVolume) {
  // Unlike the channel setter, this returns the library's own answer.
  return ::BASS_ChannelSetAttribute(theHandle, BASS_ATTRIB_MUSIC_VOL_INST + static_cast<DWORD>(theInstrument),
                                    theVolume);
}

// -1.0 when the library cannot read it, as for channels.
float BASS_MusicGetInstrumentVolumeFloat(HMUSIC theHandle, int theInstrument) {
  float aValue = 0.0f;
  if (theInstrument < 0 ||
      !::BASS_ChannelGetAttribute(theHandle, BASS_ATTRIB_MUSIC_VOL_INST + static_cast<DWORD>(theInstrument),
                                  &aValue)) {
    return -1.0f;
  }
  return aValue;
}

BOOL BASS_MusicSetInstrumentVolumeInt(HMUSIC theHandle, int theInstrument, int thePercent) {
  return BASS_MusicSetInstrumentVolumeFloat(theHandle, theInstrument,
                                            static_cast<float>(thePercent) / 100.0f);
}

int BASS_MusicGetInstrumentVolumeInt(HMUSIC theHandle, int theInstrument) {
  return static_cast<int>(BASS_MusicGetInstrumentVolumeFloat(theHandle, theInstrument) * 100.0f);
}

BOOL BASS_ChannelSetAttributes(DWORD theHandle, int theFrequency, int theVolume, int thePan) {
  BOOL aResult = TRUE;
  if (theFrequency >= 0) {
    // Each result is reduced to 1 or 0 so that the bitwise AND works for any nonzero answer. A
    // failed call does not stop the later ones, and with everything skipped the result is TRUE.
    aResult &=
        ::BASS_ChannelSetAttribute(theHandle, BASS_ATTRIB_FREQ, static_cast<float>(theFrequency)) ? 1 : 0;
  }
  if (theVolume >= 0) {
    aResult &= ::BASS_ChannelSetAttribute(theHandle, BASS_ATTRIB_VOL, static_cast<float>(theVolume) / 100.0f)
                   ? 1
                   : 0;
  }
  if (thePan >= -100) {
    aResult &=
        ::BASS_ChannelSetAttribute(theHandle, BASS_ATTRIB_PAN, static_cast<float>(thePan) / 100.0f) ? 1 : 0;
  }
  return aResult;
}

BOOL BASS_ChannelGetAttributes(DWORD theHandle, DWORD* theFrequency, DWORD* theVolume, int* thePan) {
  BOOL aResult = TRUE;
  float aValue = 0.0f;
  // Null pointers are skipped, so a caller can ask for just the values it wants.
  if (theFrequency) {
    aResult &= ::BASS_ChannelGetAttribute(theHandle, BASS_ATTRIB_FREQ, &aValue) ? 1 : 0;
    *theFrequency = aValue > 0.0f ? static_cast<DWORD>(aValue) : 0;
  }
  if (theVolume) {
    // Cleared so that a failed read reports 0 and not the frequency read before it.
    aValue = 0.0f;
    aResult &= ::BASS_ChannelGetAttribute(theHandle, BASS_ATTRIB_VOL, &aValue) ? 1 : 0;
    *theVolume = aValue > 0.0f ? static_cast<DWORD>(aValue * 100.0f) : 0;
  }
  if (thePan) {
    aValue = 0.0f;
    aResult &= ::BASS_ChannelGetAttribute(theHandle, BASS_ATTRIB_PAN, &aValue) ? 1 : 0;
    *thePan = static_cast<int>(aValue * 100.0f);
  }
  return aResult;
}

// 0x80000005 seeks to order 5, row 0; 5 seeks to byte 5. TRUE is returned even if the library
// refuses the position.
BOOL BASS_ChannelSetPosition(DWORD theHandle, QWORD thePosition) {
  if (thePosition & kOrderBit) {
    ::BASS_ChannelSetPosition(theHandle, thePosition & 0x7FFFFFFF, BASS_POS_MUSIC_ORDER);
  } else {
    ::BASS_ChannelSetPosition(theHandle, thePosition, BASS_POS_BYTE);
  }
  return TRUE;
}

// The position is in bytes for modules too; BASS_MusicGetOrderPosition gives order and row.
QWORD BASS_ChannelGetPosition(DWORD theHandle) { return ::BASS_ChannelGetPosition(theHandle, BASS_POS_BYTE); }

QWORD BASS_ChannelGetLength(DWORD theHandle) { return ::BASS_ChannelGetLength(theHandle, BASS_POS_BYTE); }

}  // namespace Fayn
