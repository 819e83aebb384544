// The ZIP writer: archives to a file, an open file or pipe handle, or memory, with entries stored or
// deflated and, when a password is given, protected with the traditional ZIP encryption. Every call
// reports a result code (ZR_*) and keeps it as the calling thread's last result; nothing throws.
#pragma once

#include "System/Win32Types.h"

#include <cstdint>

namespace BorlLib {

struct HZIP__;
using HZIP = HZIP__*;
using ZRESULT = uint32_t;

// Kinds of destination and source.
constexpr uint32_t ZIP_HANDLE = 1;
constexpr uint32_t ZIP_FILENAME = 2;
constexpr uint32_t ZIP_MEMORY = 3;
constexpr uint32_t ZIP_FOLDER = 4;

// Result codes. Below 0x10000 system failures, up to 0xFF0000 caller errors, from 0x1000000 internal
// faults. Some belong to the reading side of the same family and are only formatted.
constexpr ZRESULT ZR_OK = 0x00000000;
constexpr ZRESULT ZR_RECENT = 0x00000001;  // asks FormatZipMessageZ for the last result
constexpr ZRESULT ZR_NODUPH = 0x00000100;
constexpr ZRESULT ZR_NOFILE = 0x00000200;
constexpr ZRESULT ZR_NOALLOC = 0x00000300;
constexpr ZRESULT ZR_WRITE = 0x00000400;
constexpr ZRESULT ZR_NOTFOUND = 0x00000500;
constexpr ZRESULT ZR_MORE = 0x00000600;
constexpr ZRESULT ZR_CORRUPT = 0x00000700;
constexpr ZRESULT ZR_READ = 0x00000800;
constexpr ZRESULT ZR_ARGS = 0x00010000;
constexpr ZRESULT ZR_NOTMMAP = 0x00020000;
constexpr ZRESULT ZR_MEMSIZE = 0x00030000;
constexpr ZRESULT ZR_FAILED = 0x00040000;
constexpr ZRESULT ZR_ENDED = 0x00050000;
constexpr ZRESULT ZR_MISSIZE = 0x00060000;
constexpr ZRESULT ZR_PARTIALUNZ = 0x00070000;
constexpr ZRESULT ZR_ZMODE = 0x00080000;
constexpr ZRESULT ZR_FULL = 0x00090000;  // the archive already holds kZipMaxEntries entries
constexpr ZRESULT ZR_NOTINITED = 0x01000000;
constexpr ZRESULT ZR_SEEK = 0x02000000;
constexpr ZRESULT ZR_NOCHANGE = 0x04000000;
constexpr ZRESULT ZR_FLATE = 0x05000000;

// Entry names (and the joined source path) hold at most this many bytes with their terminator; a longer
// name is refused with ZR_ARGS.
constexpr unsigned kZipMaxName = 260;

// The most entries an archive holds: its end record counts them in 16 bits. A further addition is
// refused with ZR_FULL and the archive stays as it was.
constexpr unsigned kZipMaxEntries = 65535;

// Creation. theKind is ZIP_HANDLE (theTarget an open handle; the writer does not close it), ZIP_FILENAME
// (theTarget a file name, created or replaced) or ZIP_MEMORY (theTarget a buffer of theLength bytes, or
// null for a mapping the writer makes). A null or empty password writes no encryption. Null on failure,
// with the code as the last result.
HZIP CreateZipZ(void* theTarget, unsigned theLength, uint32_t theKind, const char* thePassword);
HZIP CreateZipZ(HANDLE theHandle, const char* thePassword);
HZIP CreateZipZ(const char* theFileName, const char* thePassword);
HZIP CreateZipZ(void* theBuffer, unsigned theLength, const char* thePassword);

// Addition. theKind is ZIP_HANDLE, ZIP_FILENAME, ZIP_MEMORY or ZIP_FOLDER; theLength is the source's
// length when known (0 for a handle: unknown). Backslashes in the entry name become slashes. A source
// file that is a folder is refused with ZR_NOFILE, one that cannot be read to its end with ZR_READ. An
// addition that fails adds no entry; on an output that can seek, what it wrote is taken back too.
ZRESULT ZipAdd(HZIP theZip, const char* theName, void* theSource, unsigned theLength, uint32_t theKind);
ZRESULT ZipAdd(HZIP theZip, const char* theFolderName);
ZRESULT ZipAdd(HZIP theZip, const char* theName, const char* theSourceFile);
ZRESULT ZipAdd(HZIP theZip, const char* theName, void* theBuffer, unsigned theLength);
ZRESULT ZipAdd(HZIP theZip, const char* theName, HANDLE theSource);
ZRESULT ZipAddSized(HZIP theZip, const char* theName, HANDLE theSource, unsigned theLength);

// Ends a memory archive (writing its central directory once) and hands out its bytes, which stay the
// writer's until CloseZipZ. ZR_NOTMMAP with a null buffer for other outputs, which count as ended too.
ZRESULT ZipGetMemory(HZIP theZip, void** outBuffer, unsigned* outLength);

// Finishes the archive unless already ended, releases the output and the writer.
ZRESULT CloseZipZ(HZIP theZip);

// True for a null handle and for a writer's handle.
bool IsZipHandleZ(HZIP theZip);

// The text of theCode (ZR_RECENT: of the last result). Returns the text's length; copies at most
// theSize - 1 characters and a terminator when theBuffer is given.
unsigned FormatZipMessageZ(ZRESULT theCode, char* theBuffer, unsigned theSize);

// The CRC-32 of the ZIP format, continued from theCrc; 0 for a null buffer.
uint32_t ZipCrc32(uint32_t theCrc, const uint8_t* theBuffer, size_t theLength);

}  // namespace BorlLib
