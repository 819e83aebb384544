// The audio library the music players call, with exactly the calls they make. Handles are 32-bit, 0 is a
// failure, and a call on a handle that is not (or no longer) loaded fails quietly. Every handle is a pull
// source of the shared mixer once BASS_Init has taken the device; without a device handles still load and
// report their state, silently.
#pragma once

#include "System/Win32Types.h"

using QWORD = uint64_t;
using HMUSIC = DWORD;
using HSTREAM = DWORD;

// Configuration options; 0 is accepted and ignored.
constexpr DWORD BASS_CONFIG_BUFFER = 0;
constexpr DWORD BASS_CONFIG_GVOL_STREAM = 5;  // 0-10000 scales every stream
constexpr DWORD BASS_CONFIG_GVOL_MUSIC = 6;   // 0-10000 scales every module

// Channel states.
constexpr DWORD BASS_ACTIVE_STOPPED = 0;
constexpr DWORD BASS_ACTIVE_PLAYING = 1;
constexpr DWORD BASS_ACTIVE_PAUSED = 3;

// Flags.
constexpr DWORD BASS_SAMPLE_LOOP = 4;
constexpr DWORD BASS_MUSIC_RAMP = 0x200;
constexpr DWORD BASS_MUSIC_PRESCAN = 0x20000;
constexpr DWORD BASS_MUSIC_POSRESET = 0x400000;

// Position modes: bytes of 16-bit frames, or order | row << 16 of a module.
constexpr DWORD BASS_POS_BYTE = 0;
constexpr DWORD BASS_POS_MUSIC_ORDER = 1;

// Attributes.
constexpr DWORD BASS_ATTRIB_FREQ = 1;
constexpr DWORD BASS_ATTRIB_VOL = 2;
constexpr DWORD BASS_ATTRIB_PAN = 3;
constexpr DWORD BASS_ATTRIB_MUSIC_AMPLIFY = 256;
constexpr DWORD BASS_ATTRIB_MUSIC_PANSEP = 257;
constexpr DWORD BASS_ATTRIB_MUSIC_PSCALER = 258;
constexpr DWORD BASS_ATTRIB_MUSIC_BPM = 259;
constexpr DWORD BASS_ATTRIB_MUSIC_SPEED = 260;
constexpr DWORD BASS_ATTRIB_MUSIC_VOL_GLOBAL = 261;
constexpr DWORD BASS_ATTRIB_MUSIC_VOL_CHAN = 512;  // + channel
constexpr DWORD BASS_ATTRIB_MUSIC_VOL_INST = 768;  // + instrument

// BASS_ChannelGetData: 1024 spectrum magnitudes of a 2048-point transform, as floats.
constexpr DWORD BASS_DATA_FFT2048 = 0x80000003;

BOOL BASS_Init(int device, DWORD freq, DWORD flags, HWND win, const void* clsid);
BOOL BASS_SetConfig(DWORD option, DWORD value);
BOOL BASS_Start();
BOOL BASS_Stop();
BOOL BASS_Free();
DWORD BASS_GetVersion();

// A WAV, Ogg Vorbis or MP3 file at the path given, decoded whole (mem must be FALSE).
HSTREAM BASS_StreamCreateFile(BOOL mem, const void* file, QWORD offset, QWORD length, DWORD flags);
// A tracker module from a memory image (mem must be TRUE); the format is probed from the content.
HMUSIC BASS_MusicLoad(BOOL mem, const void* file, QWORD offset, DWORD length, DWORD flags, DWORD freq);
BOOL BASS_StreamFree(HSTREAM handle);
BOOL BASS_MusicFree(HMUSIC handle);

BOOL BASS_ChannelPlay(DWORD handle, BOOL restart);
BOOL BASS_ChannelStop(DWORD handle);
BOOL BASS_ChannelPause(DWORD handle);
DWORD BASS_ChannelIsActive(DWORD handle);
DWORD BASS_ChannelFlags(DWORD handle, DWORD flags, DWORD mask);
BOOL BASS_ChannelSetPosition(DWORD handle, QWORD pos, DWORD mode);
QWORD BASS_ChannelGetPosition(DWORD handle, DWORD mode);
QWORD BASS_ChannelGetLength(DWORD handle, DWORD mode);
BOOL BASS_ChannelSetAttribute(DWORD handle, DWORD attrib, float value);
BOOL BASS_ChannelGetAttribute(DWORD handle, DWORD attrib, float* value);
// No spectrum is computed here: answers (DWORD)-1 unless a test has fed values (Bass/TestHooks.h).
DWORD BASS_ChannelGetData(DWORD handle, void* buffer, DWORD length);
