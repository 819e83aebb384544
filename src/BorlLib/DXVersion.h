// Which DirectX release the machine has, found from the versions of its system library files: as a packed
// number (major in bits 16 and up, minor in bits 8-15, the revision letter's position in the alphabet in
// bits 0-7, so 9.0c is 0x00090003) and as a short text such as "9.0c". Files on this host carry no version
// information, so the probe finds no release and reports version 0, "0.0".
#pragma once

#include "System/Win32Types.h"

#include <cstdint>

namespace BorlLib {

// The probe's result codes.
constexpr HRESULT kDXVersionFail = static_cast<HRESULT>(0x80000008u);
constexpr HRESULT kDXVersionInvalidArg = static_cast<HRESULT>(0x80000003u);
constexpr HRESULT kDXVersionOutOfMemory = static_cast<HRESULT>(0x80000002u);

// Fills the packed version (when theVersion is given) and the text (when theText is given and theLength,
// the buffer's size with its terminator, is above 0). 0, or kDXVersionFail when neither probe answers.
HRESULT GetDXVersion(DWORD* theVersion, char* theText, int theLength);
// Asks the system's diagnostic component, which this host does not have: sets nothing, reports failure.
HRESULT GetDirectXVersionViaDxDiag(DWORD* theMajor, DWORD* theMinor, char* theLetter);
// Reads the system libraries' file versions; always 0, with 0.0 and a blank letter when nothing matched.
// Each output may be null.
HRESULT GetDirectXVersionViaFileVersions(DWORD* theMajor, DWORD* theMinor, char* theLetter);
// The file's version w.x.y.z as high (w.x) and low (y.z) halves. kDXVersionInvalidArg for a null
// argument, kDXVersionFail when the file has no version information (every file here).
HRESULT GetFileVersion(const char* thePath, ULARGE_INTEGER* theVersion);
ULARGE_INTEGER MakeInt64(WORD theW, WORD theX, WORD theY, WORD theZ);
// 1 when p > q, -1 when p < q, 0 when equal: high halves first, unsigned.
int CompareLargeInts(ULARGE_INTEGER p, ULARGE_INTEGER q);

// Where the file-version probe reads versions; tests install their own, null restores GetFileVersion.
using FileVersionSource = HRESULT (*)(const char* thePath, ULARGE_INTEGER* theVersion);
void SetFileVersionSource(FileVersionSource theSource);

// An index of the installed release: 0 for none or an unknown older version, 1 to 19 for the known
// versions from 1.0 to 9.0c, 20 for anything newer.
int GetDirectXVersion();
int DirectXVersionIndex(DWORD thePackedVersion);

}  // namespace BorlLib
