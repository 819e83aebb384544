// File search: FindFirstFileA and companions, and the run-time library's _findfirst family. A find
// handle holds the list of matching paths (in the host matcher's sorted order) and the next index.
#pragma once

#include "System/Win32Types.h"

struct WIN32_FIND_DATAA {
  DWORD dwFileAttributes;
  FILETIME ftCreationTime;
  FILETIME ftLastAccessTime;
  FILETIME ftLastWriteTime;
  DWORD nFileSizeHigh;
  DWORD nFileSizeLow;
  DWORD dwReserved0;
  DWORD dwReserved1;
  CHAR cFileName[MAX_PATH];
  CHAR cAlternateFileName[14];
};
using LPWIN32_FIND_DATAA = WIN32_FIND_DATAA*;

struct WIN32_FIND_DATAW {
  DWORD dwFileAttributes;
  FILETIME ftCreationTime;
  FILETIME ftLastAccessTime;
  FILETIME ftLastWriteTime;
  DWORD nFileSizeHigh;
  DWORD nFileSizeLow;
  DWORD dwReserved0;
  DWORD dwReserved1;
  WCHAR cFileName[MAX_PATH];
  WCHAR cAlternateFileName[14];
};
using LPWIN32_FIND_DATAW = WIN32_FIND_DATAW*;

struct _finddata_t {
  uint32_t attrib;
  int32_t time_create;
  int32_t time_access;
  int32_t time_write;
  uint32_t size;
  char name[MAX_PATH];
};

// A pattern that holds "*.*" matches every name of its folder, with or without a dot.
HANDLE FindFirstFileA(LPCSTR lpFileName, LPWIN32_FIND_DATAA lpFindFileData);
HANDLE FindFirstFileW(LPCWSTR lpFileName, LPWIN32_FIND_DATAW lpFindFileData);
BOOL FindNextFileA(HANDLE hFindFile, LPWIN32_FIND_DATAA lpFindFileData);
BOOL FindNextFileW(HANDLE hFindFile, LPWIN32_FIND_DATAW lpFindFileData);
BOOL FindClose(HANDLE hFindFile);

// The pattern is a host path; the record's name receives the whole matching path.
intptr_t _findfirst(const char* filespec, _finddata_t* fileinfo);
int _findnext(intptr_t handle, _finddata_t* fileinfo);
int _findclose(intptr_t handle);
