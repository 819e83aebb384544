// The file layer through which every data file is opened and read. Names inside the per-user folder are
// user files and are opened as given; every other name is a resource name, looked up below the resource
// folder (ignoring case when the exact name does not exist). Names are normalised first: one whose ".."
// steps leave the resource folder (or, for a user file, the per-user folder) is not found. Every stream
// opened here is close-on-exec. A pack-file provider could take over every operation here; none exists,
// so all of them go to the standard streams.
#pragma once

#include "Files/FileSearch.h"
#include "System/Win32Types.h"

#include <cstdint>
#include <cstdio>
#include <string>

struct OggVorbis_File;

class PakInterfaceBase;

struct PFILE {
  void* mRecord;  // reserved for a pack-file provider; always null
  int32_t mPos;   // reserved for a pack-file provider; always 0
  FILE* mFP;
};

// The pack-file provider, or null; there is none.
PakInterfaceBase* GetPakPtr();

PFILE* p_fopen(const char* inName, const char* inMode);

// The one way the framework's readers open a file by name (binary, read-only): an absolute host path as
// given (user files and files the player picked), any other name as a resource name (p_ResolvePath).
// Null when it cannot be opened or is no regular file (a folder, FIFO or device): the open never waits.
FILE* p_OpenForReading(const char* inName);
int p_fclose(PFILE* inFile);
int p_fread(void* outBuffer, int inSize, int inCount, PFILE* inFile);
int p_fwrite(const void* inBuffer, int inSize, int inCount, PFILE* inFile);
int p_fseek(PFILE* inFile, long inOffset, int inOrigin);
long p_ftell(PFILE* inFile);
int p_fgetc(PFILE* inFile);
int p_ungetc(int inChar, PFILE* inFile);
int p_feof(PFILE* inFile);

// The platform layer's search; the pattern is not redirected to the resource folder.
HANDLE p_FindFirstFile(const char* inPattern, WIN32_FIND_DATAA* outData);
bool p_FindNextFile(HANDLE inHandle, WIN32_FIND_DATAA* outData);
bool p_FindClose(HANDLE inHandle);

// Hands a search order to the provider; without one it stores nothing and returns 3.
int p_SetFileSearchOrder(int inOrder);

// -1 for a null record; otherwise p_fseek with the offset cut to its low 32 bits.
int p_fseek64_wrap(PFILE* inFile, int64_t inOffset, int inOrigin);

// Opens a decoder over the file. On success the decoder owns the record (ov_clear closes it); on failure
// the record is closed here and the decoder's status returned.
int ov_pak_open(PFILE* inFile, OggVorbis_File* outVorbis, char* inInitial, long inInitialBytes);

// True when the name lies inside the per-user folder (a user file, opened as given). Backslashes count
// as separators. Every caller that must tell user files from resources asks this.
bool p_IsUserFile(const char* inName);

// The host path a name opens: user files as given (normalised, backslashes turned into slashes), resource
// names below the resource folder, each component matched ignoring case when the exact one does not
// exist. Empty for a name that leaves the resource folder.
std::string p_ResolvePath(const char* inName);

// p_ResolvePath for a name that must exist: empty when it does not, so a read of a missing resource (an
// extension probe, say) costs no failed open.
std::string p_ResolveExistingPath(const char* inName);

// How many times the file layer has read a folder's listing in this process (folders are listed once and
// kept; a folder is read again only when it changed).
uint64_t p_FolderListingCount();

// While one lives on a thread, the file layer takes what it finds out about a path (that it exists, that a
// folder is unchanged since it was listed) as holding for the rest of the batch, instead of asking the
// system again at every name: for the names looked up at one moment, such as a picture's extension and
// alpha-file probes. Batches nest; the outermost one's end forgets what they found, and so does a file
// opened for writing through the file layer on the same thread (it may make a file or change a folder).
class PakLookupBatch {
 public:
  PakLookupBatch();
  ~PakLookupBatch();
  // Forgets what the batches on this thread found; they go on asking the system afresh.
  static void Forget();
  PakLookupBatch(const PakLookupBatch&) = delete;
  PakLookupBatch& operator=(const PakLookupBatch&) = delete;
};
