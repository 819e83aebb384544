/*
 * Describes the operating system and the processors as text for display. The system description
 * comes from a version record that FormatOSVersion turns into a name, build and service pack; the
 * processor lines come from numbered registry keys. Both results are kept in function-level
 * statics under their own mutex, so a successful query runs once and later calls get copies.
 */
#include "FaynAppFramework/Foundation/SystemInfo.h"

#include "Registry/RegistryFunctions.h"
#include "System/SysInfo.h"

#include <cstdio>
#include <mutex>

namespace Fayn {

namespace {

// The fields of the Windows version record the description is built from.
struct VersionRecord {
  unsigned mPlatformId = 0;
  unsigned mMajor = 0;
  unsigned mMinor = 0;
  unsigned mBuild = 0;
  std::string mServicePack;
};

// Asks the platform layer for the record of the given size: 156 bytes for the extended record, 148 for
// the basic one. The platform layer reports failure on this host.
bool QueryVersionRecord(unsigned inRecordSize, VersionRecord& outRecord) {
  struct {
    OSVERSIONINFOA mBase;
    // Gives the larger record size room behind the basic structure, so the call has space for all
    // the bytes it is told about.
    BYTE mExtended[8];  // the extended record's tail
  } record{};
  record.mBase.dwOSVersionInfoSize = inRecordSize;
  if (!GetVersionExA(&record.mBase)) return false;
  // Ends the text within its array before it is copied into a std::string, which reads up to the
  // terminator.
  record.mBase.szCSDVersion[sizeof record.mBase.szCSDVersion - 1] = '\0';
  outRecord.mPlatformId = record.mBase.dwPlatformId;
  outRecord.mMajor = record.mBase.dwMajorVersion;
  outRecord.mMinor = record.mBase.dwMinorVersion;
  outRecord.mBuild = record.mBase.dwBuildNumber;
  outRecord.mServicePack = record.mBase.szCSDVersion;
  return true;
}

}  // namespace

bool CheckFor98Mill() { return false; }

bool CheckForVista() { return false; }

// Builds the description from plain numbers, without asking the system: 2, 5, 1, 2600 and "Service
// Pack 2" give "Windows XP Build 2600 Service Pack 2". The space before the service pack stays
// even when that text is empty.
std::string FormatOSVersion(unsigned thePlatformId, unsigned theMajor, unsigned theMinor, unsigned theBuild,
                            const std::string& theServicePack) {
  char text[128];
  const char* name = nullptr;
  if (thePlatformId == 1) {
    if (theMajor == 4 && theMinor == 0)
      name = "Windows 95";
    else if (theMajor == 4 && theMinor == 10)
      name = "Windows 98";
    else if (theMajor == 4 && theMinor == 90)
      name = "Windows ME";
    else
      std::snprintf(text, sizeof text, "Unknown Windows %d.%d", int(theMajor), int(theMinor));
    // On this platform only the low 16 bits are kept as the build number: 0x040A08AE becomes
    // 0x08AE, printed as 2222.
    theBuild &= 0xFFFF;
  } else if (thePlatformId == 2) {
    if (theMajor == 5 && theMinor == 1)
      name = "Windows XP";
    else if (theMajor == 5 && theMinor == 0)
      name = "Windows 2000";
    else if (theMajor == 5 && theMinor == 2)
      name = "Windows Server 2003";
    else if (theMajor == 6 && theMinor == 0)
      name = "Windows Vista";
    else if (theMajor == 4 && theMinor == 0)
      name = "Windows NT 4.0";
    else
      std::snprintf(text, sizeof text, "Unknown WinNT %d.%d", int(theMajor), int(theMinor));
  } else {
    std::snprintf(text, sizeof text, "Unknown Platform%d %d.%d", int(thePlatformId), int(theMajor),
                  int(theMinor));
  }
  // name is null exactly when a branch above wrote its fallback into text, which must be copied
  // here before the next line reuses the buffer.
  std::string result = name != nullptr ? name : text;
  std::snprintf(text, sizeof text, " Build %d", int(theBuild));
  return result + text + " " + theServicePack;
}

std::string GetOSVersionString() {
  // Computed once; an empty cache means "not yet", so a failed query is asked again next time.
  static std::mutex sLock;
  static std::string sVersion;
  std::lock_guard<std::mutex> lock(sLock);
  if (!sVersion.empty()) return sVersion;
  VersionRecord info;
  // The smaller record is requested only if the larger one is refused; if both fail, nothing is
  // cached.
  if (!QueryVersionRecord(156, info) && !QueryVersionRecord(148, info)) return "";
  sVersion = FormatOSVersion(info.mPlatformId, info.mMajor, info.mMinor, info.mBuild, info.mServicePack);
  return sVersion;
}

// Replaces the contents of theList with one line per processor. If no key could be opened the
// cache stays empty, and the next call searches again.
void GetProcessorInfoStrings(std::vector<std::string>& theList) {
  static std::mutex sLock;
  static std::vector<std::string> sLines;
  std::lock_guard<std::mutex> lock(sLock);
  if (sLines.empty()) {
    for (int n = 0;; ++n) {
      char keyName[128];
      std::snprintf(keyName, sizeof keyName, "HARDWARE\\DESCRIPTION\\System\\CentralProcessor\\%d", n);
      HKEY key = nullptr;
      // Processors are numbered from 0 without gaps, so the first key that does not open ends the
      // list.
      if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, keyName, 0, 0x20019, &key) != 0) break;
      // A value that cannot be read becomes an empty string, so the processor still gets its line
      // with empty quotes.
      auto readValue = [key](const char* inName) {
        char value[513] = {};
        DWORD type = 1;
        DWORD size = 512;
        if (RegQueryValueExA(key, inName, nullptr, &type, reinterpret_cast<BYTE*>(value), &size) != 0)
          return std::string();
        // The buffer is one byte longer than the size offered, so even a full 512-byte value
        // leaves room for this terminator.
        value[size < 512 ? size : 512] = '\0';
        return std::string(value);
      };
      std::string identifier = readValue("Identifier");
      std::string name = readValue("ProcessorNameString");
      RegCloseKey(key);
      char line[1100];
      std::snprintf(line, sizeof line, "CPU %d: \"%s\" \"%s\"", n, name.c_str(), identifier.c_str());
      sLines.emplace_back(line);
    }
  }
  theList = sLines;
}

}  // namespace Fayn
