/*
 * Loads the audio library at run time and shares one instance among counted users. LoadBassDLL
 * counts the caller and creates the instance if there is none; its constructor fills a table of
 * entry points, checking each as it goes. FreeBassDLL counts down and deletes the instance with
 * the last user, which unloads the library. Calls to the two are meant to pair up, because the
 * count alone decides when the table goes away.
 */
#include "FaynAppFramework/Sound/BassLoader.h"

#include <string>

#include "FaynAppFramework/Sound/MissingLibrary.h"

namespace Fayn {

// Owned by LoadBassDLL and FreeBassDLL, and null whenever no instance exists. Pointers taken from
// its table must not be used after the last FreeBassDLL.
BASS_INSTANCE* gBass = nullptr;
std::atomic<int32_t> gBassLoadCount{0};

namespace {

// Compared with the upper 16 bits of the reported version, so the lower 16 bits may differ freely.
constexpr DWORD kBassVersion = 0x0204;

}  // namespace

// The position of a name is also its slot in mEntryPoints, so reordering this list moves the
// pointers too. BASS_GetVersion has to stay first, because the constructor calls slot 0 as the
// version function.
const std::array<const char*, kBassEntryPointCount>& BassEntryPointNames() {
  // Built once, on the first call, and kept until the program ends, so the returned reference
  // stays valid. Changing the list means changing kBassEntryPointCount as well: too many names do
  // not compile, while too few leave null names at the end that the constructor would still look
  // up.
  static const std::array<const char*, kBassEntryPointCount> kNames = {"BASS_GetVersion",
                                                                       "BASS_SetConfig",
                                                                       "BASS_GetConfig",
                                                                       "BASS_SetConfigPtr",
                                                                       "BASS_GetConfigPtr",
                                                                       "BASS_ErrorGetCode",
                                                                       "BASS_GetDeviceInfo",
                                                                       "BASS_Init",
                                                                       "BASS_SetDevice",
                                                                       "BASS_GetDevice",
                                                                       "BASS_Free",
                                                                       "BASS_GetInfo",
                                                                       "BASS_Update",
                                                                       "BASS_GetCPU",
                                                                       "BASS_Start",
                                                                       "BASS_Stop",
                                                                       "BASS_Pause",
                                                                       "BASS_SetVolume",
                                                                       "BASS_GetVolume",
                                                                       "BASS_PluginLoad",
                                                                       "BASS_PluginFree",
                                                                       "BASS_PluginGetInfo",
                                                                       "BASS_Set3DFactors",
                                                                       "BASS_Get3DFactors",
                                                                       "BASS_Set3DPosition",
                                                                       "BASS_Get3DPosition",
                                                                       "BASS_Apply3D",
                                                                       "BASS_MusicLoad",
                                                                       "BASS_MusicFree",
                                                                       "BASS_SampleLoad",
                                                                       "BASS_SampleCreate",
                                                                       "BASS_SampleFree",
                                                                       "BASS_SampleSetData",
                                                                       "BASS_SampleGetData",
                                                                       "BASS_SampleGetInfo",
                                                                       "BASS_SampleSetInfo",
                                                                       "BASS_SampleGetChannel",
                                                                       "BASS_SampleGetChannels",
                                                                       "BASS_SampleStop",
                                                                       "BASS_StreamCreate",
                                                                       "BASS_StreamCreateFile",
                                                                       "BASS_StreamCreateURL",
                                                                       "BASS_StreamCreateFileUser",
                                                                       "BASS_StreamFree",
                                                                       "BASS_StreamGetFilePosition",
                                                                       "BASS_StreamPutData",
                                                                       "BASS_StreamPutFileData",
                                                                       "BASS_RecordGetDeviceInfo",
                                                                       "BASS_RecordInit",
                                                                       "BASS_RecordSetDevice",
                                                                       "BASS_RecordGetDevice",
                                                                       "BASS_RecordFree",
                                                                       "BASS_RecordGetInfo",
                                                                       "BASS_RecordGetInputName",
                                                                       "BASS_RecordSetInput",
                                                                       "BASS_RecordGetInput",
                                                                       "BASS_RecordStart",
                                                                       "BASS_ChannelBytes2Seconds",
                                                                       "BASS_ChannelSeconds2Bytes",
                                                                       "BASS_ChannelGetDevice",
                                                                       "BASS_ChannelSetDevice",
                                                                       "BASS_ChannelIsActive",
                                                                       "BASS_ChannelGetInfo",
                                                                       "BASS_ChannelGetTags",
                                                                       "BASS_ChannelFlags",
                                                                       "BASS_ChannelUpdate",
                                                                       "BASS_ChannelLock",
                                                                       "BASS_ChannelPlay",
                                                                       "BASS_ChannelStop",
                                                                       "BASS_ChannelPause",
                                                                       "BASS_ChannelSetAttribute",
                                                                       "BASS_ChannelGetAttribute",
                                                                       "BASS_ChannelSlideAttribute",
                                                                       "BASS_ChannelIsSliding",
                                                                       "BASS_ChannelSet3DAttributes",
                                                                       "BASS_ChannelGet3DAttributes",
                                                                       "BASS_ChannelSet3DPosition",
                                                                       "BASS_ChannelGet3DPosition",
                                                                       "BASS_ChannelGetLength",
                                                                       "BASS_ChannelSetPosition",
                                                                       "BASS_ChannelGetPosition",
                                                                       "BASS_ChannelGetLevel",
                                                                       "BASS_ChannelGetData",
                                                                       "BASS_ChannelSetSync",
                                                                       "BASS_ChannelRemoveSync",
                                                                       "BASS_ChannelSetDSP",
                                                                       "BASS_ChannelRemoveDSP",
                                                                       "BASS_ChannelSetLink",
                                                                       "BASS_ChannelRemoveLink",
                                                                       "BASS_ChannelSetFX",
                                                                       "BASS_ChannelRemoveFX",
                                                                       "BASS_FXSetParameters",
                                                                       "BASS_FXGetParameters",
                                                                       "BASS_FXReset"};
  return kNames;
}

// The constructor relies on this not returning for a null pointer, since it calls slot 0 right
// after the check.
void CheckBassFunction(FARPROC theEntryPoint, const char* theName) {
  if (theEntryPoint) return;
  // For BASS_Init the text is "BASS_Init function not found in bass.dll". The file name is fixed
  // here and does not follow the name given to the constructor. The string is a local so that its
  // characters outlive the call below.
  const std::string aText = std::string(theName) + " function not found in bass.dll";
  ExitForMissingLibrary(aText.c_str());
}

// A failed load is not reported here: the object is still built, with a null mModule and a table
// of null pointers, and the caller has to test mModule.
BASS_INSTANCE::BASS_INSTANCE(const char* theLibraryName) {
  mModule = LoadLibraryA(theLibraryName);
  if (!mModule) return;
  const auto& aNames = BassEntryPointNames();
  for (size_t i = 0; i < aNames.size(); ++i) {
    // The lookup needs the exact exported name, including upper and lower case. Each result is
    // stored before it is checked, so slot i always belongs to name i.
    mEntryPoints[i] = GetProcAddress(mModule, aNames[i]);
    CheckBassFunction(mEntryPoints[i], aNames[i]);
    // The version is tested as soon as its function is known, before the other names are looked
    // up. A library of another version is therefore reported as incompatible rather than by the
    // first later name it happens to lack.
    if (i == 0) {
      // FARPROC is a generic function pointer, so it is cast to the real signature, no arguments
      // and a DWORD result, before the call.
      const auto aGetVersion = reinterpret_cast<DWORD (*)()>(reinterpret_cast<void*>(mEntryPoints[0]));
      // A version of 0x02040F00 shifted right by 16 gives 0x0204 and passes; 0x02030000 gives
      // 0x0203 and ends the program.
      if ((aGetVersion() >> 16) != kBassVersion) ExitForMissingLibrary("Incompatible version of bass.dll");
    }
  }
}

// An instance whose load failed has no handle to release. Once the library is freed, the addresses
// in mEntryPoints no longer point at usable code.
BASS_INSTANCE::~BASS_INSTANCE() {
  if (mModule) FreeLibrary(mModule);
}

void LoadBassDLL() {
  // Counted on every call, including those that find the library loaded, so that each user can
  // later be uncounted. Two loads leave the count at 2 with a single instance.
  ++gBassLoadCount;
  // The leading ".\" ties the load to the current folder, so the working directory must be the one
  // holding the library at the first call.
  if (!gBass) gBass = new BASS_INSTANCE(".\\bass.dll");
  // This is where a failed load shows itself, as the constructor returns normally without a
  // handle.
  if (!gBass->mModule) ExitForMissingLibrary("Can't find bass.dll.");
}

void FreeBassDLL() {
  // Tested before the count is touched, so a call with nothing loaded does not push the count
  // below zero and upset a later load.
  if (!gBass) return;
  // The decision uses the value the decrement itself returns. With two users the first call takes
  // 2 to 1 and leaves the library loaded; the second takes 1 to 0 and goes on to delete it.
  if (--gBassLoadCount > 0) return;
  delete gBass;
  // Cleared so that a later LoadBassDLL builds a new instance and a further FreeBassDLL returns at
  // once instead of deleting twice.
  gBass = nullptr;
}

}  // namespace Fayn
