// The Win32 shell path functions. They work on backslash paths of at most MAX_PATH bytes.
#pragma once

#include "System/Win32Types.h"

BOOL PathCanonicalizeA(LPSTR pszBuf, LPCSTR pszPath);
BOOL PathAppendA(LPSTR pszPath, LPCSTR pszMore);
LPSTR PathAddBackslashA(LPSTR pszPath);
BOOL PathRemoveFileSpecA(LPSTR pszPath);
BOOL PathRelativePathToA(LPSTR pszPath, LPCSTR pszFrom, DWORD dwAttrFrom, LPCSTR pszTo, DWORD dwAttrTo);
BOOL PathIsDirectory(LPCSTR pszPath);
BOOL PathIsDirectoryW(LPCWSTR pszPath);
BOOL PathIsRelative(LPCSTR pszPath);
BOOL PathIsRelativeW(LPCWSTR pszPath);
