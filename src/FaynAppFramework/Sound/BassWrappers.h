// The calls of an older module interface, given over the audio library's channel calls. The music players
// use these names; positions with bit 31 set are order positions (order | row << 16), others bytes.
#pragma once

#include "Bass/Bass.h"

namespace Fayn {

BOOL BASS_MusicPlay(HMUSIC theHandle);
// Stops, replaces the flags, seeks (to the start position when it is not 0, else to order theOrder's low 16
// bits) and plays on; a refused position falls back to position 0 in the same mode. theReset is unused.
BOOL BASS_MusicPlayEx(HMUSIC theHandle, DWORD theOrder, int theFlags, BOOL theReset, QWORD theStartPos);
BOOL BASS_ChannelResume(DWORD theHandle);
BOOL BASS_StreamPlay(HSTREAM theHandle, BOOL theRestart, DWORD theFlags);

DWORD BASS_MusicGetOrders(HMUSIC theHandle);
DWORD BASS_MusicGetOrderPosition(HMUSIC theHandle);

BOOL BASS_MusicSetAmplify(HMUSIC theHandle, DWORD theValue);
BOOL BASS_MusicSetPanSep(HMUSIC theHandle, DWORD theValue);
BOOL BASS_MusicSetPScaler(HMUSIC theHandle, DWORD theValue);
BOOL BASS_MusicSetBPM(HMUSIC theHandle, DWORD theValue);
BOOL BASS_MusicSetSpeed(HMUSIC theHandle, DWORD theValue);
BOOL BASS_MusicSetGlobalVolume(HMUSIC theHandle, DWORD theValue);
DWORD BASS_MusicGetAmplify(HMUSIC theHandle);
DWORD BASS_MusicGetPanSep(HMUSIC theHandle);
DWORD BASS_MusicGetPScaler(HMUSIC theHandle);
DWORD BASS_MusicGetBPM(HMUSIC theHandle);
DWORD BASS_MusicGetSpeed(HMUSIC theHandle);
DWORD BASS_MusicGetGlobalVolume(HMUSIC theHandle);

// A volume of 0 or less is sent as 0.000001: the library would take 0 as "no change".
BOOL BASS_MusicSetChannelVolumeFloat(HMUSIC theHandle, int theChannel, float theVolume);
// -1.0 when the channel cannot be read.
float BASS_MusicGetChannelVolumeFloat(HMUSIC theHandle, int theChannel);
BOOL BASS_MusicSetChannelVolumeInt(HMUSIC theHandle, int theChannel, int thePercent);
// -1 when the channel cannot be read, else whole percent.
int BASS_MusicGetChannelVolumeInt(HMUSIC theHandle, int theChannel);
BOOL BASS_MusicSetInstrumentVolumeFloat(HMUSIC theHandle, int theInstrument, float theVolume);
float BASS_MusicGetInstrumentVolumeFloat(HMUSIC theHandle, int theInstrument);
BOOL BASS_MusicSetInstrumentVolumeInt(HMUSIC theHandle, int theInstrument, int thePercent);
int BASS_MusicGetInstrumentVolumeInt(HMUSIC theHandle, int theInstrument);

// Frequency in Hz (skipped when negative), volume 0-100 (skipped when negative), pan -100..100 (skipped
// below -100): the AND of the calls made.
BOOL BASS_ChannelSetAttributes(DWORD theHandle, int theFrequency, int theVolume, int thePan);
BOOL BASS_ChannelGetAttributes(DWORD theHandle, DWORD* theFrequency, DWORD* theVolume, int* thePan);

BOOL BASS_ChannelSetPosition(DWORD theHandle, QWORD thePosition);
QWORD BASS_ChannelGetPosition(DWORD theHandle);
QWORD BASS_ChannelGetLength(DWORD theHandle);

}  // namespace Fayn
