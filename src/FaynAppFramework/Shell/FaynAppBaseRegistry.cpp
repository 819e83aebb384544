// Typed access to the preferences store below the application's key, recorded into a running demo and
// answered from it in playback, and the shell's own settings restored at start-up and saved at exit.
//
// Strings are kept in the store as UTF-8 of the wide text; a narrow text stands for the wide text of its
// bytes (each byte one character), so both readers give back what either writer wrote.
#include "FaynAppFramework/Foundation/FilePaths.h"
#include "FaynAppFramework/Shell/FaynAppBase.h"

#include "Registry/Registry.h"
#include "Registry/RegistryFunctions.h"

#include <algorithm>
#include <cstring>

namespace Fayn {

namespace {

// Each code tells RecordDemoResult which store operation an outcome belongs to.
enum EDemoRegistryCommand {
  DEMO_REGISTRY_GETSUBKEYS = 10,
  DEMO_REGISTRY_READ = 11,
  DEMO_REGISTRY_WRITE = 12,
  DEMO_REGISTRY_ERASE = 13
};

// Value data the string readers accept: the narrow reader of a "LastUser" name takes 1023 characters.
const uint32_t kStringReadCapacity = 4092;
const uint32_t kLastUserReadCapacity = 1023;
// Longest sub-key name the listing takes.
const DWORD kSubKeyNameSize = 1024;

const REGSAM kRegistryReadAccess = 0x20019;
const REGSAM kRegistryWriteAccess = 0x20006;

// "SOFTWARE\<key>" plus the sub-path a value name carries before its last backslash; theValueName becomes
// the bare name.
std::string ValueKeyPath(const std::string& theRegKey, std::string* theValueName) {
  // With theRegKey "Fayn\Game\" and the value name "Users\Bob\Score", the result is
  // "SOFTWARE\Fayn\Game\Users\Bob" and theValueName is left as "Score". A name without a backslash
  // stays as it is and belongs to the application's key itself.
  std::string aKeyName = "SOFTWARE\\" + RemoveTrailingSlash(theRegKey);
  const size_t aSlash = theValueName->rfind('\\');
  if (aSlash != std::string::npos) {
    // The sub-path must be copied out before theValueName is overwritten with the bare name.
    aKeyName += "\\" + theValueName->substr(0, aSlash);
    *theValueName = theValueName->substr(aSlash + 1);
  }
  return aKeyName;
}

bool IsLastUserName(const std::string& theValueName) {
  const size_t aSlash = theValueName.rfind('\\');
  const std::string aLastPart = aSlash == std::string::npos ? theValueName : theValueName.substr(aSlash + 1);
  // Only the part after the last backslash counts, and a match anywhere in it is enough:
  // "Users\LastUser2" qualifies, "LastUser\Volume" does not.
  return aLastPart.find("LastUser") != std::string::npos;
}

// The store file is fixed when the store is first opened; opening it here keeps it RegistryData.xml in the
// per-user folder in every run.
void OpenStoreFirst() {
  if (!Halvorn::CRegistry::InstanceExists()) Halvorn::CRegistry::Instance();
}

}  // namespace

// theLength holds the buffer's capacity on entry and the data's size after success. After a
// failure theType, theLength and the buffer may already have been changed, so callers must test
// the result before using them.
bool FaynAppBase::RegistryReadKey(const std::string& theValueName, uint32_t* theType, uint8_t* theValue,
                                  uint32_t* theLength, HKEY theMainKey) {
  // This exit comes before any demo call, so a read without a key neither records a result nor
  // consumes one.
  if (mRegKey.empty()) return false;

  // Playback answers from the demo alone and ignores theMainKey. It must take type, length and
  // bytes in the order in which the recording branch at the end of this method writes them.
  if (IsDemoPlayingHere()) {
    if (!ReplayDemoResult(false)) return false;
    *theType = static_cast<uint32_t>(mDemoBuffer.ReadLong());
    const uint32_t aLength = static_cast<uint32_t>(mDemoBuffer.ReadLong());
    if (!DemoCountFits(aLength, 1)) return false;
    if (aLength > *theLength) {
      // The bytes are consumed even though the caller cannot take them; otherwise the next demo
      // read would start in the middle of this value. A 10-byte value read into a 4-byte buffer
      // skips all ten bytes and then fails.
      for (uint32_t i = 0; i < aLength; ++i) mDemoBuffer.ReadByte();
      return false;
    }
    *theLength = aLength;
    mDemoBuffer.ReadBytes(theValue, static_cast<int>(aLength));
    return true;
  }

  std::string aValueName = theValueName;
  const std::string aKeyName = ValueKeyPath(mRegKey, &aValueName);
  // Stays false when the key cannot be opened, so that case is recorded as a failed read like a
  // missing value.
  bool isOk = false;
  HKEY aKey = nullptr;
  if (RegOpenKeyExA(theMainKey, aKeyName.c_str(), 0, kRegistryReadAccess, &aKey) == ERROR_SUCCESS) {
    DWORD aType = 0;
    DWORD aLength = *theLength;
    const std::wstring aWideName = StringToWString(aValueName);
    isOk = RegQueryValueExW(aKey, aWideName.c_str(), nullptr, &aType, theValue, &aLength) == ERROR_SUCCESS;
    *theType = aType;
    *theLength = aLength;
    RegCloseKey(aKey);
  }

  RecordDemoResult(DEMO_REGISTRY_READ, isOk);
  // The data follows only a successful result, because playback returns at once on a failed one
  // and reads nothing more.
  if (isOk && IsDemoRecordingHere()) {
    mDemoBuffer.WriteLong(static_cast<int32_t>(*theType));
    mDemoBuffer.WriteLong(static_cast<int32_t>(*theLength));
    mDemoBuffer.WriteBytes(theValue, static_cast<int>(*theLength));
  }
  return isOk;
}

bool FaynAppBase::RegistryRead(const std::string& theValueName, uint32_t* theType, uint8_t* theValue,
                               uint32_t* theLength) {
  return RegistryReadKey(theValueName, theType, theValue, theLength, HKEY_CURRENT_USER);
}

// The type is checked after the read, so a value of another type may already have filled theValue
// when this returns false.
bool FaynAppBase::RegistryReadData(const std::string& theValueName, uint8_t* theValue, uint32_t* theLength) {
  uint32_t aType = 0;
  return RegistryRead(theValueName, &aType, theValue, theLength) && aType == REG_BINARY;
}

// Accepts only a REG_DWORD of exactly four bytes. On failure theValue is not touched, so a caller
// may keep its default there.
bool FaynAppBase::RegistryReadInteger(const std::string& theValueName, int* theValue) {
  uint32_t aType = 0;
  uint8_t aBytes[4] = {};
  uint32_t aLength = sizeof(aBytes);
  if (!RegistryRead(theValueName, &aType, aBytes, &aLength) || aType != REG_DWORD || aLength != 4)
    return false;
  int32_t aValue = 0;
  // Copying the bytes avoids reading an int through a byte array that need not be aligned for one.
  std::memcpy(&aValue, aBytes, sizeof(aValue));
  *theValue = aValue;
  return true;
}

bool FaynAppBase::RegistryReadBoolean(const std::string& theValueName, bool* theValue) {
  int aValue = 0;
  if (!RegistryReadInteger(theValueName, &aValue)) return false;
  *theValue = aValue != 0;
  return true;
}

// theString changes only on success; a value that is missing or not REG_SZ leaves the caller's
// text alone.
bool FaynAppBase::RegistryReadString(const std::string& theValueName, FaynString* theString) {
  std::string aNarrow;
  const bool isLastUser = IsLastUserName(theValueName);
  ByteVector aBytes(kStringReadCapacity);
  uint32_t aType = 0;
  uint32_t aLength = kStringReadCapacity;
  if (!RegistryRead(theValueName, &aType, aBytes.data(), &aLength) || aType != REG_SZ) return false;
  FaynString aText = UTF8StringToWString(std::string(aBytes.begin(), aBytes.begin() + aLength));
  // A "LastUser" name is kept as narrow text: its characters are bytes.
  if (isLastUser) aText = StringToWString(WStringToString(aText));
  *theString = aText;
  return true;
}

// The stored UTF-8 is widened first and then narrowed, so each character comes back as one byte
// and not as its UTF-8 sequence.
bool FaynAppBase::RegistryReadString(const std::string& theValueName, std::string* theString) {
  const uint32_t aCapacity = IsLastUserName(theValueName) ? kLastUserReadCapacity : kStringReadCapacity;
  ByteVector aBytes(aCapacity);
  uint32_t aType = 0;
  uint32_t aLength = aCapacity;
  if (!RegistryRead(theValueName, &aType, aBytes.data(), &aLength) || aType != REG_SZ) return false;
  *theString = WStringToString(UTF8StringToWString(std::string(aBytes.begin(), aBytes.begin() + aLength)));
  return true;
}

bool FaynAppBase::RegistryWrite(const std::string& theValueName, uint32_t theType, const uint8_t* theValue,
                                uint32_t theLength) {
  OpenStoreFirst();
  if (mRegKey.empty()) return false;

  // In playback nothing is written; the caller gets the outcome recorded for this write.
  if (IsDemoPlayingHere()) return ReplayDemoResult(true);

  std::string aValueName = theValueName;
  const std::string aKeyName = ValueKeyPath(mRegKey, &aValueName);
  HKEY aKey = nullptr;
  // The key is created only when opening it fails, as on a first run. Past this condition aKey is
  // open from one of the two calls and has to be closed.
  if (RegOpenKeyExA(HKEY_CURRENT_USER, aKeyName.c_str(), 0, kRegistryWriteAccess, &aKey) != ERROR_SUCCESS &&
      RegCreateKeyExA(HKEY_CURRENT_USER, aKeyName.c_str(), 0, const_cast<char*>("Key"), 0, KEY_ALL_ACCESS,
                      nullptr, &aKey, nullptr) != ERROR_SUCCESS) {
    // The failure is recorded too, so that playback finds a result for this call.
    RecordDemoResult(DEMO_REGISTRY_WRITE, false);
    return false;
  }
  const std::wstring aWideName = StringToWString(aValueName);
  const bool isOk = RegSetValueExW(aKey, aWideName.c_str(), 0, theType, theValue, theLength) == ERROR_SUCCESS;
  RegCloseKey(aKey);
  RecordDemoResult(DEMO_REGISTRY_WRITE, isOk);
  return isOk;
}

bool FaynAppBase::RegistryWriteData(const std::string& theValueName, const uint8_t* theValue,
                                    uint32_t theLength) {
  return RegistryWrite(theValueName, REG_BINARY, theValue, theLength);
}

bool FaynAppBase::RegistryWriteInteger(const std::string& theValueName, int theValue) {
  // The fixed-width copy makes the stored value four bytes long, the one size RegistryReadInteger
  // accepts.
  const int32_t aValue = theValue;
  return RegistryWrite(theValueName, REG_DWORD, reinterpret_cast<const uint8_t*>(&aValue), sizeof(aValue));
}

// There is no boolean type in the store: the flag is a REG_DWORD of 1 or 0, and
// RegistryReadBoolean takes any nonzero number as true.
bool FaynAppBase::RegistryWriteBoolean(const std::string& theValueName, bool theValue) {
  return RegistryWriteInteger(theValueName, theValue ? 1 : 0);
}

bool FaynAppBase::RegistryWriteString(const std::string& theValueName, const FaynString& theString) {
  // A "LastUser" name keeps only the low 8 bits of each character, as its readers expect.
  const FaynString aText =
      IsLastUserName(theValueName) ? StringToWString(WStringToString(theString)) : theString;
  // For a "LastUser" name the character U+0142 has already become 0x42 here and takes one byte.
  // Under any other name it is kept and takes two, C5 82.
  const std::string aBytes = WStringToUTF8String(aText);
  // The extra byte stores the terminating null that c_str() guarantees: "abc" is written as four
  // bytes.
  return RegistryWrite(theValueName, REG_SZ, reinterpret_cast<const uint8_t*>(aBytes.c_str()),
                       static_cast<uint32_t>(aBytes.size() + 1));
}

// Goes through the wide overload so that both kinds of text share one stored form and one
// "LastUser" rule.
bool FaynAppBase::RegistryWriteString(const std::string& theValueName, const std::string& theString) {
  return RegistryWriteString(theValueName, ToWString(theString));
}

// The name may carry a sub-path, split off as in RegistryWrite. A key that cannot be opened is
// passed over silently, and the caller is not told whether a value was removed.
void FaynAppBase::RegistryEraseValue(const FaynString& theValueName) {
  if (mRegKey.empty()) return;
  std::string aValueName = WStringToString(theValueName);
  const std::string aKeyName = ValueKeyPath(mRegKey, &aValueName);
  HKEY aKey = nullptr;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, aKeyName.c_str(), 0, kRegistryWriteAccess, &aKey) != ERROR_SUCCESS)
    return;
  RegDeleteValueA(aKey, aValueName.c_str());
  RegCloseKey(aKey);
}

// Unlike a value name, theKeyName is not split: all of it is the path below the application's key.
// With mRegKey "Fayn\Game", the name "Users" erases "SOFTWARE\Fayn\Game\Users".
bool FaynAppBase::RegistryEraseKey(const FaynString& theKeyName) {
  if (mRegKey.empty()) return false;
  if (IsDemoPlayingHere()) return ReplayDemoResult(true);
  const std::string aKeyName =
      "SOFTWARE\\" + RemoveTrailingSlash(mRegKey) + "\\" + WStringToString(theKeyName);
  const bool isOk = RegDeleteKeyA(HKEY_CURRENT_USER, aKeyName.c_str()) == ERROR_SUCCESS;
  RecordDemoResult(DEMO_REGISTRY_ERASE, isOk);
  return isOk;
}

// The list is replaced, not extended. If a replay breaks off part-way, the names read so far stay
// in it, so its content counts only when the result is true.
bool FaynAppBase::RegistryGetSubKeys(const std::string& theKeyName, StringVector* theSubKeys) {
  theSubKeys->clear();
  if (mRegKey.empty()) return false;

  if (IsDemoPlayingHere()) {
    // Once the demo's window is closed, the answer is an empty list and a success, with nothing
    // read from the demo.
    if (mDemoWindowClosed) return true;
    if (!ReplayDemoResult(true)) return false;
    const uint32_t aCount = static_cast<uint32_t>(mDemoBuffer.ReadLong());
    // Every name takes at least its two length bytes.
    if (!DemoCountFits(aCount, 2)) return false;
    for (uint32_t i = 0; i < aCount; ++i) {
      std::string aName;
      if (!ReadDemoString(&aName)) return false;
      theSubKeys->push_back(std::move(aName));
    }
    return true;
  }

  // The outer trim serves an empty theKeyName: "SOFTWARE\Fayn\Game\" loses its last backslash, and
  // the application's own sub-keys are listed.
  const std::string aKeyName =
      RemoveTrailingSlash("SOFTWARE\\" + RemoveTrailingSlash(mRegKey) + "\\" + theKeyName);
  HKEY aKey = nullptr;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, aKeyName.c_str(), 0, kRegistryReadAccess, &aKey) != ERROR_SUCCESS) {
    RecordDemoResult(DEMO_REGISTRY_GETSUBKEYS, false);
    return false;
  }
  char aName[kSubKeyNameSize];
  // The index runs until the first status other than ERROR_SUCCESS: with three sub-keys, 0 to 2
  // each add a name and 3 ends the loop. No sub-keys at all is still a success with an empty list.
  for (DWORD anIndex = 0; RegEnumKeyA(aKey, anIndex, aName, kSubKeyNameSize) == ERROR_SUCCESS; ++anIndex)
    theSubKeys->push_back(aName);
  RegCloseKey(aKey);
  RecordDemoResult(DEMO_REGISTRY_GETSUBKEYS, true);
  if (IsDemoRecordingHere()) {
    // The count goes first because playback needs it to know how many names to read back.
    mDemoBuffer.WriteLong(static_cast<int32_t>(theSubKeys->size()));
    for (const std::string& aSubKey : *theSubKeys) mDemoBuffer.WriteString(aSubKey);
  }
  return true;
}

// A stored value is a number anyone can edit: volumes outside 0..1 and a mute count other than 0 or 1
// are brought into range.
void FaynAppBase::ReadFromRegistry() {
  // Set even when the key turns out to be empty and nothing is read.
  mReadFromRegistry = true;
  // A "RegistryKey" property replaces the key, and the present one is the default. The property
  // must therefore be loaded before this call, and every read below already uses the new key.
  mRegKey = WStringToString(GetString("RegistryKey", StringToWString(mRegKey)));
  if (mRegKey.empty()) return;

  // Shared by the reads below; each use stands behind a read that succeeded, so a missing value
  // leaves its member as it was. Playback takes these values from the demo one after another,
  // which makes the order of the reads part of a recording.
  int anInt = 0;
  // Volumes are stored as whole percentages: 85 gives 0.85, while 250 gives 1.0 and -5 gives 0.0.
  if (RegistryReadInteger("MusicVolume", &anInt)) mMusicVolume = std::clamp(anInt / 100.0, 0.0, 1.0);
  if (RegistryReadInteger("SfxVolume", &anInt)) mSfxVolume = std::clamp(anInt / 100.0, 0.0, 1.0);
  if (RegistryReadInteger("Muted", &anInt)) mMuteCount = std::clamp(anInt, 0, 1);
  if (RegistryReadInteger("ScreenMode", &anInt)) {
    // Only 0 asks for a window, and mForceFullscreen overrules it. A 1 means full screen and also
    // sets FScreen; any other number, such as 2, means full screen but leaves FScreen alone.
    mIsWindowed = anInt == 0 && !mForceFullscreen;
    if (anInt == 1) FScreen = 1;
  }
  if (RegistryReadInteger("PreferredX", &anInt)) mPreferredX = anInt;
  if (RegistryReadInteger("PreferredY", &anInt)) mPreferredY = anInt;
  if (RegistryReadInteger("PreferredWidth", &anInt)) mPreferredWidth = anInt;
  if (RegistryReadInteger("PreferredHeight", &anInt)) mPreferredHeight = anInt;
  if (RegistryReadInteger("CustomCursors", &anInt)) EnableCustomCursors(anInt != 0);
  bool aBool = false;
  if (RegistryReadBoolean("WaitForVSync", &aBool)) mWaitForVSync = aBool;
  // Must be read before the marker is set to 1 below, or this run would see its own marker. A 0
  // was left by WriteToRegistry at exit; a 1 means the previous run never got that far.
  if (RegistryReadInteger("InProgress", &anInt)) mLastShutdownClean = anInt == 0;

  // The marker must be on disk now: a run that crashes never gets to save the store.
  if (!IsScreenSaver() && RegistryWriteInteger("InProgress", 1)) FlushPreferences();
}

void FaynAppBase::WriteToRegistry() {
  // The cast drops the fraction: a volume of 0.559 is stored as 55 and comes back as 0.55.
  RegistryWriteInteger("MusicVolume", static_cast<int>(mMusicVolume * 100));
  RegistryWriteInteger("SfxVolume", static_cast<int>(mSfxVolume * 100));
  // Only mutes beyond the automatic ones are saved: counts of 2 and 2 store 0, counts of 3 and 2
  // store 1. An automatic mute in force at exit thus does not silence the next run.
  RegistryWriteInteger("Muted", mMuteCount > mAutoMuteCount ? 1 : 0);
  RegistryWriteInteger("ScreenMode", mIsWindowed ? 0 : 1);
  RegistryWriteInteger("PreferredX", mPreferredX);
  RegistryWriteInteger("PreferredY", mPreferredY);
  RegistryWriteInteger("PreferredWidth", mPreferredWidth);
  RegistryWriteInteger("PreferredHeight", mPreferredHeight);
  RegistryWriteInteger("CustomCursors", mCustomCursorsEnabled ? 1 : 0);
  // Takes back the marker set by ReadFromRegistry, so the next start finds a clean shutdown.
  RegistryWriteInteger("InProgress", 0);
  RegistryWriteBoolean("WaitForVSync", mWaitForVSync);
  // Comes last so that the flush covers all the values above, the cleared marker among them.
  FlushPreferences();
}

// Nothing reaches the disk in playback, where the store is never touched.
void FaynAppBase::FlushPreferences() {
  if (mPlayingDemoBuffer || mRegKey.empty()) return;
  // The flush is asked for on HKEY_CURRENT_USER as a whole, so no key of the application has to be
  // opened for it.
  RegFlushKey(HKEY_CURRENT_USER);
}

}  // namespace Fayn
