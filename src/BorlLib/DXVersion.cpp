/*
 * Finds the installed DirectX release by holding the versions of system files against a table of
 * lowest versions. GetDXVersion tries the diagnostic probe first and the file-version probe only
 * when that fails, then packs the result and formats its text. The file probe reads versions
 * through a replaceable function, so other sources can stand in for GetFileVersion. Versions
 * become 64-bit numbers through MakeInt64, so that CompareLargeInts can order them.
 * GetDirectXVersion runs the whole path and reduces the packed number to a table index.
 */
#include "BorlLib/DXVersion.h"

#include "System/SysInfo.h"

#include <atomic>
#include <cctype>
#include <cstdio>
#include <cstring>

namespace BorlLib {

namespace {

// Never null: it starts at GetFileVersion and the setter swaps null for it, so the probe can call
// it without a check.
std::atomic<FileVersionSource> gFileVersionSource{&GetFileVersion};

// A condition on a file's version: at least mLowest, or, with the two-family form, at least mLowest when
// the first part is 4 and at least mLowest5 when it is 5.
struct FileVersionRow {
  // Begins with a backslash because the probe appends it straight to the system folder.
  const char* mFile;
  WORD mLowest[4];
  bool mByFamily;
  WORD mLowest5[4];
  DWORD mMajor;
  DWORD mMinor;
  char mLetter;
};

// Later rows name later releases: the last row that matches wins.
constexpr FileVersionRow kRows[] = {
    {"\\ddraw.dll", {4, 2, 0, 95}, false, {}, 1, 0, ' '},
    {"\\ddraw.dll", {4, 3, 0, 1096}, false, {}, 2, 0, ' '},
    {"\\ddraw.dll", {4, 4, 0, 68}, false, {}, 3, 0, ' '},
    {"\\d3drg8x.dll", {4, 4, 0, 70}, false, {}, 3, 0, 'a'},
    {"\\ddraw.dll", {4, 5, 0, 155}, false, {}, 5, 0, ' '},
    {"\\ddraw.dll", {4, 6, 0, 318}, false, {}, 6, 0, ' '},
    {"\\ddraw.dll", {4, 6, 0, 436}, false, {}, 6, 1, ' '},
    {"\\dplayx.dll", {4, 6, 3, 518}, false, {}, 6, 1, 'a'},
    {"\\ddraw.dll", {4, 7, 0, 700}, false, {}, 7, 0, ' '},
    {"\\dinput.dll", {4, 7, 0, 716}, false, {}, 7, 0, 'a'},
    {"\\ddraw.dll", {4, 8, 0, 400}, true, {5, 1, 2258, 400}, 8, 0, ' '},
    {"\\d3d8.dll", {4, 8, 1, 881}, true, {5, 1, 2600, 881}, 8, 1, ' '},
    {"\\d3d8.dll", {4, 8, 1, 901}, true, {5, 1, 2600, 901}, 8, 1, 'a'},
    {"\\mpg2splt.ax", {6, 3, 1, 885}, false, {}, 8, 1, 'b'},
    {"\\dpnet.dll", {4, 9, 0, 134}, true, {5, 2, 3677, 134}, 8, 2, ' '},
    // Any version at all: no row tells the 9.0 revisions apart.
    {"\\d3d9.dll", {0, 0, 0, 0}, false, {}, 9, 0, ' '},
};

ULARGE_INTEGER RowVersion(const WORD (&theParts)[4]) {
  return MakeInt64(theParts[0], theParts[1], theParts[2], theParts[3]);
}

bool RowMatches(const FileVersionRow& theRow, ULARGE_INTEGER theVersion) {
  // A plain row accepts any higher version, so a 5.x or 6.x file passes a 4.x minimum.
  if (!theRow.mByFamily) return CompareLargeInts(theVersion, RowVersion(theRow.mLowest)) >= 0;
  const DWORD aFirst = theVersion.u.HighPart >> 16;
  if (aFirst == 4) return CompareLargeInts(theVersion, RowVersion(theRow.mLowest)) >= 0;
  if (aFirst == 5) return CompareLargeInts(theVersion, RowVersion(theRow.mLowest5)) >= 0;
  // A two-family row accepts no first part but 4 and 5, however high the version is.
  return false;
}

}  // namespace

void SetFileVersionSource(FileVersionSource theSource) {
  gFileVersionSource.store(theSource != nullptr ? theSource : &GetFileVersion);
}

HRESULT GetDXVersion(DWORD* theVersion, char* theText, int theLength) {
  // Both outputs are cleared before the probes run, so a failure leaves 0 and an empty text.
  if (theVersion != nullptr) *theVersion = 0;
  if (theText != nullptr && theLength > 0) theText[0] = '\0';
  DWORD aMajor = 0;
  DWORD aMinor = 0;
  char aLetter = ' ';
  if (GetDirectXVersionViaDxDiag(&aMajor, &aMinor, &aLetter) < 0 &&
      GetDirectXVersionViaFileVersions(&aMajor, &aMinor, &aLetter) < 0)
    return kDXVersionFail;
  // The cast to unsigned char matters: tolower is undefined for negative values other than EOF.
  aLetter = static_cast<char>(std::tolower(static_cast<unsigned char>(aLetter)));
  if (theVersion != nullptr) {
    *theVersion = ((aMajor << 8) + aMinor) << 8;
    // For 8.1b, (8 << 8) + 1 is 0x801, shifted to 0x80100, and 'b' adds 2: 0x80102. A blank letter
    // adds nothing.
    if (aLetter >= 'a' && aLetter <= 'z') *theVersion += static_cast<DWORD>(aLetter - 'a' + 1);
  }
  if (theText != nullptr && theLength > 0) {
    // Bounded like the platform's counted formatting: a text that does not fit is cut.
    if (aLetter == ' ')
      std::snprintf(theText, size_t(theLength), "%d.%d", int(aMajor), int(aMinor));
    else
      std::snprintf(theText, size_t(theLength), "%d.%d%c", int(aMajor), int(aMinor), aLetter);
  }
  return 0;
}

HRESULT GetDirectXVersionViaDxDiag(DWORD*, DWORD*, char*) { return kDXVersionFail; }

HRESULT GetDirectXVersionViaFileVersions(DWORD* theMajor, DWORD* theMinor, char* theLetter) {
  char aSystemFolder[MAX_PATH] = {};
  bool isFound = false;
  if (GetSystemDirectoryA(aSystemFolder, MAX_PATH) != 0) {
    aSystemFolder[MAX_PATH - 1] = '\0';
    // Loaded once, so a source installed during the loop cannot mix two sources in one result.
    const FileVersionSource aSource = gFileVersionSource.load();
    for (const FileVersionRow& aRow : kRows) {
      char aPath[512];
      std::snprintf(aPath, sizeof aPath, "%s%s", aSystemFolder, aRow.mFile);
      ULARGE_INTEGER aVersion{};
      if (aSource(aPath, &aVersion) < 0 || !RowMatches(aRow, aVersion)) continue;
      if (theMajor != nullptr) *theMajor = aRow.mMajor;
      if (theMinor != nullptr) *theMinor = aRow.mMinor;
      if (theLetter != nullptr) *theLetter = aRow.mLetter;
      isFound = true;
    }
  }
  if (!isFound) {
    if (theMajor != nullptr) *theMajor = 0;
    if (theMinor != nullptr) *theMinor = 0;
    if (theLetter != nullptr) *theLetter = ' ';
  }
  return 0;
}

HRESULT GetFileVersion(const char* thePath, ULARGE_INTEGER* theVersion) {
  if (thePath == nullptr || theVersion == nullptr) return kDXVersionInvalidArg;
  // Files on this host carry no version resource: the size of the version information is always 0.
  return kDXVersionFail;
}

ULARGE_INTEGER MakeInt64(WORD theW, WORD theX, WORD theY, WORD theZ) {
  ULARGE_INTEGER aValue{};
  aValue.u.HighPart = (DWORD(theW) << 16) | theX;
  aValue.u.LowPart = (DWORD(theY) << 16) | theZ;
  return aValue;
}

int CompareLargeInts(ULARGE_INTEGER p, ULARGE_INTEGER q) {
  if (p.u.HighPart != q.u.HighPart) return p.u.HighPart > q.u.HighPart ? 1 : -1;
  if (p.u.LowPart != q.u.LowPart) return p.u.LowPart > q.u.LowPart ? 1 : -1;
  return 0;
}

int DirectXVersionIndex(DWORD thePackedVersion) {
  // The position is the returned index, so 0x80102 gives 14. An entry added in the middle
  // renumbers those after it, and the 20 and the upper limit below must follow the table's end.
  static const DWORD kKnown[] = {0,       0x10000, 0x20000, 0x30000, 0x30001, 0x50000, 0x60000,
                                 0x60100, 0x60101, 0x70000, 0x70001, 0x80000, 0x80100, 0x80101,
                                 0x80102, 0x80200, 0x90000, 0x90001, 0x90002, 0x90003};
  for (int i = 0; i < static_cast<int>(sizeof kKnown / sizeof kKnown[0]); ++i)
    if (kKnown[i] == thePackedVersion) return i;
  // An unlisted version inside the range, such as 0x80103, gives 0 and not the nearest older
  // entry.
  return thePackedVersion > 0x90003 ? 20 : 0;
}

int GetDirectXVersion() {
  DWORD aVersion = 0;
  // The result code can be ignored: on failure aVersion is 0, which is index 0.
  GetDXVersion(&aVersion, nullptr, 0);
  return DirectXVersionIndex(aVersion);
}

}  // namespace BorlLib
