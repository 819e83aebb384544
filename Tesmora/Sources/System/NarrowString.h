// The Win32 narrow string functions (lstr and Char families) and the case-insensitive compares.
#pragma once

#include "System/Win32Types.h"

int lstrlenA(LPCSTR lpString);
// Null when either argument is null.
LPSTR lstrcpyA(LPSTR lpString1, LPCSTR lpString2);
// Copies at most n - 1 bytes and always terminates; writes nothing when n is 0 or less.
LPSTR lstrcpynA(LPSTR lpString1, LPCSTR lpString2, int iMaxLength);
LPSTR lstrcatA(LPSTR lpString1, LPCSTR lpString2);
// -1, 0 or 1; a null first text sorts first, then a null second text.
int lstrcmpA(LPCSTR lpString1, LPCSTR lpString2);
int lstrcmpiA(LPCSTR lpString1, LPCSTR lpString2);

int stricmp(const char* a, const char* b);
int _strnicmp(const char* a, const char* b, size_t n);
int strnicmp(const char* a, const char* b, size_t n);

// A value below 0x10000 is one character and comes back converted; anything else is a text, converted in
// place and returned.
LPSTR CharLowerA(LPSTR lpsz);
LPSTR CharUpperA(LPSTR lpsz);
char* strupr(char* text);
// Only the ASCII letters change.
LPWSTR CharUpperW(LPWSTR lpsz);
LPWSTR CharLowerW(LPWSTR lpsz);
