// Whole-file reads and writes, the existence test and deletion of files for the whole program. Each
// records its outcome into a running demo and answers from the demo in playback, so that a replayed run
// sees the files the recorded run saw and leaves the user's files alone.
#include "FaynAppFramework/Foundation/FilePaths.h"
#include "FaynAppFramework/Shell/FaynAppBase.h"

#include "Files/AtomicWrite.h"
#include "Files/FileSystem.h"
#include "PakLib/PakInterface.h"
#include "System/PathSeparators.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace Fayn {

namespace {

constexpr int kDamagedCopiesKept = 4;

}  // namespace

namespace {

enum EDemoFileCommand { DEMO_FILE_EXISTS = 14, DEMO_FILE_READ = 15, DEMO_FILE_WRITE = 16 };

// The whole stream, or false when a read fails part way.
bool ReadWholeFile(FILE* theFile, ByteVector* theData) {
  uint8_t aChunk[65536];
  for (;;) {
    const size_t aRead = fread(aChunk, 1, sizeof(aChunk), theFile);
    theData->insert(theData->end(), aChunk, aChunk + aRead);
    if (aRead < sizeof(aChunk)) return ferror(theFile) == 0;
  }
}

}  // namespace

bool FaynAppBase::WriteBytesToFile(const std::string& theFileName, const void* theData, uint32_t theDataLen,
                                   bool theIsCache) {
  if (IsDemoPlayingHere()) return ReplayDemoResult(true);

  const std::string aPath = Halvorn::WithSlashes(theFileName);
  const size_t aSlash = aPath.find_last_of('/');
  if (aSlash != std::string::npos && aSlash > 0)
    mkdir(aPath.substr(0, aSlash).c_str(), 0755);  // one level; an existing folder is fine
  const bool isOk = theIsCache ? Halvorn::WriteCacheFileAtomically(aPath, theData, theDataLen)
                               : Halvorn::WriteFileAtomically(aPath, theData, theDataLen);

  RecordDemoResult(DEMO_FILE_WRITE, isOk);
  return isOk;
}

bool FaynAppBase::WriteBufferToFile(const std::string& theFileName, const Buffer* theBuffer,
                                    bool theIsCache) {
  const size_t aLen = std::min(static_cast<size_t>(theBuffer->GetDataLen()), theBuffer->mData.size());
  return WriteBytesToFile(theFileName, theBuffer->GetDataPtr(), static_cast<uint32_t>(aLen), theIsCache);
}

// The file layer decides where the name points: resource names such as "compat.cfg" are found in the
// resource folder, absolute host paths (user files among them) are opened as given.
bool FaynAppBase::ReadBufferFromFile(const std::string& theFileName, Buffer* theBuffer,
                                     bool dontWriteToDemo) {
  if (!dontWriteToDemo && IsDemoPlayingHere()) {
    if (!ReplayDemoResult(false)) return false;
    const uint32_t aLength = static_cast<uint32_t>(mDemoBuffer.ReadLong());
    if (!DemoCountFits(aLength, 1)) return false;
    ByteVector aData(aLength);
    if (aLength > 0) mDemoBuffer.ReadBytes(aData.data(), static_cast<int>(aLength));
    theBuffer->Clear();
    theBuffer->SetData(aData);
    return true;
  }

  const bool doRecord = !dontWriteToDemo && IsDemoRecordingHere();
  ByteVector aData;
  bool isOk = false;
  if (FILE* aFile = p_OpenForReading(theFileName.c_str())) {
    isOk = ReadWholeFile(aFile, &aData);
    fclose(aFile);
  }
  if (!isOk) {
    if (doRecord) RecordDemoResult(DEMO_FILE_READ, false);
    return false;
  }
  theBuffer->Clear();
  theBuffer->SetData(aData);
  if (doRecord) {
    RecordDemoResult(DEMO_FILE_READ, true);
    mDemoBuffer.WriteLong(static_cast<int32_t>(aData.size()));
    mDemoBuffer.WriteBytes(aData.data(), static_cast<int>(aData.size()));
  }
  return true;
}

// A folder opens for reading on this host; it does not count as a file.
bool FaynAppBase::FileExists(const std::string& theFileName) {
  if (IsDemoPlayingHere()) return ReplayDemoResult(true);
  bool isFile = false;
  if (FILE* aFile = p_OpenForReading(theFileName.c_str())) {
    struct stat aStat {};
    isFile = fstat(fileno(aFile), &aStat) == 0 && S_ISREG(aStat.st_mode);
    fclose(aFile);
  }
  RecordDemoResult(DEMO_FILE_EXISTS, isFile);
  return isFile;
}

bool FaynAppBase::EraseFile(const std::string& theFileName) {
  if (IsDemoPlayingHere()) return true;
  return DeleteFileA(theFileName.c_str()) != FALSE;
}

bool FaynAppBase::MoveFileAside(const std::string& theFileName) {
  // A replay must leave the user's files exactly as they were, whichever thread reads them.
  if (mPlayingDemoBuffer) return true;

  const std::string aPath = Halvorn::WithSlashes(theFileName);
  struct stat aStat {};
  if (lstat(aPath.c_str(), &aStat) != 0 || !S_ISREG(aStat.st_mode)) return false;
  const size_t aSlash = aPath.find_last_of('/');
  const std::string aFolder =
      (aSlash == std::string::npos ? std::string() : aPath.substr(0, aSlash + 1)) + "damaged";
  const std::string aTarget = aFolder + "/" + aPath.substr(aSlash == std::string::npos ? 0 : aSlash + 1);
  mkdir(aFolder.c_str(), 0755);  // an existing folder is fine
  // The newest copies of a name are kept: <name> is the newest, <name>.1 to .3 the older ones. The oldest
  // gives way so that a file damaged at every start cannot fill the disk.
  for (int anIndex = kDamagedCopiesKept - 1; anIndex >= 1; --anIndex) {
    const std::string anOlder = aTarget + (anIndex == 1 ? "" : "." + std::to_string(anIndex - 1));
    rename(anOlder.c_str(), (aTarget + "." + std::to_string(anIndex)).c_str());  // a missing copy is fine
  }
  if (rename(aPath.c_str(), aTarget.c_str()) != 0) {
    fprintf(stderr, "Could not move the damaged file %s aside: %s\n", aPath.c_str(), strerror(errno));
    return false;
  }
  fprintf(stderr, "Moved the damaged file %s to %s\n", aPath.c_str(), aTarget.c_str());
  return true;
}

}  // namespace Fayn
