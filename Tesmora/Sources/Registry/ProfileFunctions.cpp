#include "Registry/ProfileFunctions.h"

#include "Files/AtomicWrite.h"
#include "Files/PathConversion.h"
#include "Registry/IniFileText.h"
#include "System/CString.h"
#include "System/HostAssert.h"
#include "System/TextCopy.h"

#include <iniparser/iniparser.h>

#include <strings.h>

#include <algorithm>
#include <cstring>
#include <mutex>
#include <string>

namespace {

// iniparser reports syntax errors on standard error; the Win32 functions fail silently instead.
int QuietErrors(const char*, ...) { return 0; }

struct Dictionary {
  dictionary* d = nullptr;
  ~Dictionary() {
    if (d) iniparser_freedict(d);
  }
};

bool Load(const char* inFileName, Dictionary& outDictionary, std::string* outPosixPath = nullptr) {
  if (!inFileName) return false;
  char posix[MAX_PATH];
  if (!Halvorn::ConvertWindowsToPosixPath(inFileName, posix)) return false;
  outDictionary.d = Halvorn::ParseIniFileAtPath(posix);
  if (outPosixPath) *outPosixPath = posix;
  return outDictionary.d != nullptr;
}

std::string CompositeKey(const char* inSection, const char* inKey) {
  return std::string(inSection) + ":" + inKey;
}

// Copies as much of the text as fits with a terminator; returns the characters copied.
DWORD CopyBounded(const std::string& inText, LPSTR outBuffer, DWORD inSize) {
  return static_cast<DWORD>(Halvorn::CopyTextCut(inText, outBuffer, inSize));
}

bool SectionEntry(const dictionary* inDictionary, ssize_t inIndex) {
  return inDictionary->key[inIndex] && !inDictionary->val[inIndex];
}

}  // namespace

namespace Halvorn {

dictionary* ParseIniFileAtPath(const char* inPosixPath) {
  static std::once_flag sQuiet;
  std::call_once(sQuiet, [] { iniparser_set_error_callback(QuietErrors); });
  return inPosixPath ? iniparser_load(inPosixPath) : nullptr;
}

}  // namespace Halvorn

DWORD GetPrivateProfileStringA(LPCSTR lpAppName, LPCSTR lpKeyName, LPCSTR, LPSTR ioReturnedString,
                               DWORD nSize, LPCSTR inFileName) {
  HALVORN_ASSERT(ioReturnedString != NULL);
  HALVORN_ASSERT(inFileName != NULL);
  if (nSize > 0) ioReturnedString[0] = '\0';
  Dictionary ini;
  if (!lpAppName || !lpKeyName || !Load(inFileName, ini)) return 0;
  const char* value = iniparser_getstring(ini.d, CompositeKey(lpAppName, lpKeyName).c_str(), nullptr);
  return value ? CopyBounded(value, ioReturnedString, nSize) : 0;
}

UINT GetPrivateProfileIntA(LPCSTR lpAppName, LPCSTR lpKeyName, INT nDefault, LPCSTR inFileName) {
  HALVORN_ASSERT(inFileName != NULL);
  Dictionary ini;
  if (!lpAppName || !lpKeyName || !Load(inFileName, ini)) return static_cast<UINT>(nDefault);
  const std::string key = CompositeKey(lpAppName, lpKeyName);
  const int value = iniparser_getint(ini.d, key.c_str(), nDefault);
  const char* text = iniparser_getstring(ini.d, key.c_str(), nullptr);
  // A text iniparser cannot read as a number gives the default; read its leading digits instead.
  if (value == nDefault && text) return static_cast<UINT>(Halvorn::CString(text).GetSInt32Value());
  return static_cast<UINT>(value);
}

DWORD GetPrivateProfileSectionA(LPCSTR lpAppName, LPSTR ioReturnBuffer, DWORD nSize, LPCSTR inFileName) {
  HALVORN_ASSERT(ioReturnBuffer != NULL);
  if (nSize > 0) ioReturnBuffer[0] = '\0';
  Dictionary ini;
  if (!lpAppName || !Load(inFileName, ini)) return 0;
  std::string text;
  bool inSection = false;
  for (ssize_t i = 0; i < ini.d->size; ++i) {
    if (!ini.d->key[i]) continue;
    if (SectionEntry(ini.d, i)) {
      if (inSection) break;
      inSection = strcasecmp(ini.d->key[i], lpAppName) == 0;
      continue;
    }
    if (!inSection) continue;
    const char* colon = std::strchr(ini.d->key[i], ':');
    text += std::string(colon ? colon + 1 : ini.d->key[i]) + "=" + ini.d->val[i];
  }
  return CopyBounded(text, ioReturnBuffer, nSize);
}

DWORD GetPrivateProfileSectionNamesA(LPSTR ioReturnBuffer, DWORD nSize, LPCSTR inFileName) {
  HALVORN_ASSERT(ioReturnBuffer != NULL);
  HALVORN_ASSERT(inFileName != NULL);
  if (nSize > 0) ioReturnBuffer[0] = '\0';
  Dictionary ini;
  if (nSize < 2 || !Load(inFileName, ini)) return 0;
  DWORD written = 0;
  const int sections = iniparser_getnsec(ini.d);
  for (int i = 0; i < sections; ++i) {
    const char* name = iniparser_getsecname(ini.d, i);
    if (!name) continue;
    const size_t length = std::strlen(name);
    // Room for the name, its terminator and the final terminator.
    if (written + length + 2 > nSize) break;
    std::memcpy(ioReturnBuffer + written, name, length + 1);
    written += static_cast<DWORD>(length + 1);
  }
  ioReturnBuffer[written] = '\0';
  return written;
}

BOOL WritePrivateProfileStringA(LPCSTR lpAppName, LPCSTR lpKeyName, LPCSTR lpString, LPCSTR inFileName) {
  HALVORN_ASSERT(inFileName != NULL);
  if (!Halvorn::IsWritableIniSection(lpAppName) || !Halvorn::IsWritableIniKey(lpKeyName)) return FALSE;
  Dictionary ini;
  std::string path;
  if (!Load(inFileName, ini, &path)) return FALSE;
  // A key of a section the file does not have yet needs the section, or it would be written nowhere.
  if (iniparser_find_entry(ini.d, lpAppName) == 0 && iniparser_set(ini.d, lpAppName, nullptr) != 0)
    return FALSE;
  const std::string key = CompositeKey(lpAppName, lpKeyName);
  if (lpString) {
    if (iniparser_set(ini.d, key.c_str(), lpString) != 0) return FALSE;
  } else {
    iniparser_unset(ini.d, key.c_str());
  }
  // The whole file is rewritten; what would not read back unchanged leaves the file as it was.
  std::string text;
  if (!Halvorn::IniFileText(ini.d, text)) return FALSE;
  return Halvorn::WriteFileAtomically(path, text.data(), text.size()) ? TRUE : FALSE;
}
