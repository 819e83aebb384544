/*
 * Loads the sound library at run time and decodes samples through it. LoadFModDLL counts users and
 * builds the one shared gFMod, whose constructor fills a table of entry points; FreeFModDLL takes
 * a user off and deletes the table with the last one. LoadFMODSample works through that table, so
 * it gives null until gFMod is set. It tries a cached WAV first, then decodes the .ogg and writes
 * the cache for the next call.
 */
#include "FaynAppFramework/Sound/FModLoader.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <vector>

#include "FaynAppFramework/Foundation/FilePaths.h"
#include "FaynAppFramework/Sound/DSoundManager.h"
#include "FaynAppFramework/Sound/MissingLibrary.h"
#include "Files/AtomicWrite.h"
#include "PakLib/PakInterface.h"

namespace Fayn {

FMOD_INSTANCE* gFMod = nullptr;
std::atomic<int32_t> gFModLoadCount{0};

namespace {

// The quoted name is built before the check because CheckFModFunction puts it in its message. A
// null address ends the program there, so theTarget is never set to null.
template <typename EntryPoint>
void Fetch(HMODULE theModule, EntryPoint& theTarget, const char* theName) {
  const FARPROC aFound = GetProcAddress(theModule, theName);
  const std::string aQuoted = std::string("\"") + theName + "\"";
  CheckFModFunction(aFound, aQuoted.c_str());
  theTarget = reinterpret_cast<EntryPoint>(reinterpret_cast<void*>(aFound));
}

// Lowest byte first: 0x1234 in two bytes is appended as 0x34, 0x12.
void PutLittleEndian(std::vector<uint8_t>& theOut, uint32_t theValue, int theBytes) {
  for (int i = 0; i < theBytes; ++i) theOut.push_back(static_cast<uint8_t>(theValue >> (8 * i)));
}

// A plain PCM WAV file of the locked data, written whole or not at all.
bool WriteSampleWav(const std::string& thePath, int theChannels, int theRate, int theBits,
                    const void* theData, uint32_t theSize) {
  // Bytes of one frame over all channels: 16-bit stereo gives 2 * 16 / 8 = 4, so at 44100 Hz the
  // byte rate below is 176400.
  const uint32_t aBlockAlign = static_cast<uint32_t>(theChannels * theBits / 8);
  std::vector<uint8_t> aFile;
  aFile.reserve(44 + theSize);
  aFile.insert(aFile.end(), {'R', 'I', 'F', 'F'});
  // The RIFF size leaves out its own 8 bytes of tag and size, hence 36 and not the full 44 header
  // bytes: 1000 data bytes give 1036.
  PutLittleEndian(aFile, theSize + 36, 4);
  aFile.insert(aFile.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  PutLittleEndian(aFile, 16, 4);
  PutLittleEndian(aFile, 1, 2);
  PutLittleEndian(aFile, static_cast<uint32_t>(theChannels), 2);
  PutLittleEndian(aFile, static_cast<uint32_t>(theRate), 4);
  PutLittleEndian(aFile, static_cast<uint32_t>(theRate) * aBlockAlign, 4);
  PutLittleEndian(aFile, aBlockAlign, 2);
  PutLittleEndian(aFile, static_cast<uint32_t>(theBits), 2);
  aFile.insert(aFile.end(), {'d', 'a', 't', 'a'});
  PutLittleEndian(aFile, theSize, 4);
  const uint8_t* aBytes = static_cast<const uint8_t*>(theData);
  aFile.insert(aFile.end(), aBytes, aBytes + theSize);
  std::error_code aError;
  std::filesystem::create_directories(std::filesystem::path(thePath).parent_path(), aError);
  return Halvorn::WriteFileAtomically(thePath, aFile.data(), aFile.size());
}

}  // namespace

void CheckFModFunction(FARPROC theEntryPoint, const char* theQuotedName) {
  if (theEntryPoint) return;
  const std::string aText = std::string(theQuotedName) + " function not found in fmod.dll";
  ExitForMissingLibrary(aText.c_str());
}

FMOD_INSTANCE::FMOD_INSTANCE(const char* theFileName) {
  if (!theFileName) return;
  mModule = LoadLibraryA(theFileName);
  if (!mModule) return;
  // The part after @ is the argument size in bytes of a 32-bit stdcall export, such as 16 for the
  // four arguments of mSampleLoad, and belongs to the name that GetProcAddress looks up.
  Fetch(mModule, mSetBufferSize, "_FSOUND_SetBufferSize@4");
  Fetch(mModule, mSetWindow, "_FSOUND_SetHWND@4");
  Fetch(mModule, mInit, "_FSOUND_Init@12");
  Fetch(mModule, mClose, "_FSOUND_Close@0");
  Fetch(mModule, mSampleLoad, "_FSOUND_Sample_Load@16");
  Fetch(mModule, mSampleAlloc, "_FSOUND_Sample_Alloc@28");
  Fetch(mModule, mSampleFree, "_FSOUND_Sample_Free@4");
  Fetch(mModule, mSampleLock, "_FSOUND_Sample_Lock@28");
  Fetch(mModule, mSampleUnlock, "_FSOUND_Sample_Unlock@20");
  Fetch(mModule, mSampleSetLoopPoints, "_FSOUND_Sample_SetLoopPoints@12");
  Fetch(mModule, mSampleGetLength, "_FSOUND_Sample_GetLength@4");
  Fetch(mModule, mSampleGetDefaults, "_FSOUND_Sample_GetDefaults@20");
  Fetch(mModule, mSampleGetMode, "_FSOUND_Sample_GetMode@4");
  Fetch(mModule, mPlaySound, "_FSOUND_PlaySound@8");
  Fetch(mModule, mStopSound, "_FSOUND_StopSound@4");
  Fetch(mModule, mSetVolume, "_FSOUND_SetVolume@8");
  Fetch(mModule, mSetPaused, "_FSOUND_SetPaused@8");
  Fetch(mModule, mSetLoopMode, "_FSOUND_SetLoopMode@8");
  Fetch(mModule, mIsPlaying, "_FSOUND_IsPlaying@4");
  Fetch(mModule, mStreamOpenFile, "_FSOUND_Stream_OpenFile@12");
  Fetch(mModule, mStreamClose, "_FSOUND_Stream_Close@4");
  Fetch(mModule, mStreamPlay, "_FSOUND_Stream_Play@8");
  Fetch(mModule, mLoadSong, "_FMUSIC_LoadSong@4");
  Fetch(mModule, mPlaySong, "_FMUSIC_PlaySong@4");
  Fetch(mModule, mStopSong, "_FMUSIC_StopSong@4");
  Fetch(mModule, mSetLooping, "_FMUSIC_SetLooping@8");
  Fetch(mModule, mSetOrder, "_FMUSIC_SetOrder@8");
  Fetch(mModule, mSetSongPaused, "_FMUSIC_SetPaused@8");
  Fetch(mModule, mSetMasterVolume, "_FMUSIC_SetMasterVolume@8");
  Fetch(mModule, mSongIsPlaying, "_FMUSIC_IsPlaying@4");
}

FMOD_INSTANCE::~FMOD_INSTANCE() {
  // Once the module is unloaded the fetched pointers lead nowhere, so no call through them may
  // outlast the instance.
  if (mModule) FreeLibrary(mModule);
}

void LoadFModDLL() {
  ++gFModLoadCount;
  // An instance already in place, loaded earlier or installed by a test, is shared: only the count
  // rises.
  if (gFMod) return;
  gFMod = new FMOD_INSTANCE("fmod.dll");
  if (!gFMod->mModule) ExitForMissingLibrary("Can't find fmod.dll.");
}

void FreeFModDLL() {
  if (!gFMod) return;
  // With two users the first call leaves 1 and returns; the second leaves 0 and deletes the
  // instance.
  if (--gFModLoadCount > 0) return;
  delete gFMod;
  gFMod = nullptr;
}

// The caller owns the result and releases it with mSampleFree, as the joining LoadSample of
// FModMusicInterface does with its two parts.
FModSample* LoadFMODSample(const std::string& theName) {
  if (!gFMod) return nullptr;
  // The decoded copy lives in the per-user cache folder, beside the sound manager's.
  const std::string aCachePath = DSoundManager::GetCacheFolder() + GetFileName(theName, true) + ".wav";
  FModSample* aSample = gFMod->mSampleLoad(-1, aCachePath.c_str(), 0, 0);
  // A cached copy that loads ends the call here, before the .ogg is looked up.
  if (aSample) return aSample;
  const std::string aSource = p_ResolvePath((theName + ".ogg").c_str());
  if (aSource.empty()) return nullptr;
  aSample = gFMod->mSampleLoad(-1, aSource.c_str(), 0, 0);
  if (!aSample) return nullptr;

  const unsigned int aMode = gFMod->mSampleGetMode(aSample);
  int aRate = 0;
  gFMod->mSampleGetDefaults(aSample, &aRate, nullptr, nullptr, nullptr);
  const unsigned int aLength = gFMod->mSampleGetLength(aSample);
  const int aChannels = (aMode & kFModMono) ? 1 : 2;
  const int aBits = (aMode & kFModEightBits) ? 8 : 16;
  // The length counts frames while the lock below takes bytes: 22050 frames of 16-bit stereo are
  // 22050 * 4 = 88200 bytes.
  const uint32_t aSize = aLength * static_cast<uint32_t>(aChannels * aBits / 8);
  void* aFirst = nullptr;
  void* aSecond = nullptr;
  unsigned int aFirstLength = 0;
  unsigned int aSecondLength = 0;
  // The lock may hand back fewer bytes than asked for, so the smaller of the two sizes goes into
  // the file; a failed lock just skips the cache.
  if (gFMod->mSampleLock(aSample, 0, static_cast<int>(aSize), &aFirst, &aSecond, &aFirstLength,
                         &aSecondLength)) {
    // A cache file that cannot be written is skipped: the decoded sample serves all the same.
    if (aFirst) WriteSampleWav(aCachePath, aChannels, aRate, aBits, aFirst, std::min(aSize, aFirstLength));
    gFMod->mSampleUnlock(aSample, aFirst, aSecond, aFirstLength, aSecondLength);
  }
  return aSample;
}

}  // namespace Fayn
