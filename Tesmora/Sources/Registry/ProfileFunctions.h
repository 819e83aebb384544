// The Win32 private-profile (INI) functions. Each call converts the Windows-style file name, loads the
// whole file with iniparser, works on the parsed dictionary and frees it; nothing is cached. Keys are
// addressed as "section:key"; iniparser folds their letter case. Writes replace the file atomically.
#pragma once

#include "System/Win32Types.h"

struct _dictionary_;

DWORD GetPrivateProfileStringA(LPCSTR lpAppName, LPCSTR lpKeyName, LPCSTR lpDefault, LPSTR ioReturnedString,
                               DWORD nSize, LPCSTR inFileName);
UINT GetPrivateProfileIntA(LPCSTR lpAppName, LPCSTR lpKeyName, INT nDefault, LPCSTR inFileName);
// The section's "key=value" pairs one after the other, without separators, cut to the buffer.
DWORD GetPrivateProfileSectionA(LPCSTR lpAppName, LPSTR ioReturnBuffer, DWORD nSize, LPCSTR inFileName);
// Each section name followed by its terminator, and one more terminator at the end; returns the
// characters written before that last terminator.
DWORD GetPrivateProfileSectionNamesA(LPSTR ioReturnBuffer, DWORD nSize, LPCSTR inFileName);
// The file must already exist and parse. A null value removes the key. A name or value that would not
// read back unchanged (a line break, a key holding "=", ...) is refused and the file left as it was.
BOOL WritePrivateProfileStringA(LPCSTR lpAppName, LPCSTR lpKeyName, LPCSTR lpString, LPCSTR inFileName);

namespace Halvorn {
// The dictionary of an INI file (owned by the caller, freed with iniparser_freedict), or null.
_dictionary_* ParseIniFileAtPath(const char* inPosixPath);
}  // namespace Halvorn
