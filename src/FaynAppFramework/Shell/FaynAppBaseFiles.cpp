// Whole-file reads and writes, the existence test and deletion of files for the whole program. Each
// records its outcome into a running demo and answers from the demo in playback, so that a replayed run
// sees the files the recorded run saw and leaves the user's files alone.
#include "FaynAppFramework/Foundation/FilePaths.h"
#include "FaynAppFramework/Shell/FaynAppBase.h"

#include "Files/AtomicWrite.h"
#include "Files/FileSystem.h"
#include "PakLib/PakInterface.h"
#include "System/PathSeparators.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>

namespace Fayn {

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
                                   bool isOwnFile) {
  if (IsDemoPlayingHere()) return ReplayDemoResult(true);

  const std::string aPath = Halvorn::WithSlashes(theFileName);
  const size_t aSlash = aPath.find_last_of('/');
  if (aSlash != std::string::npos && aSlash > 0)
    mkdir(aPath.substr(0, aSlash).c_str(), 0755);  // one level; an existing folder is fine
  const bool isOk = isOwnFile ? Halvorn::WriteOwnFileAtomically(aPath, theData, theDataLen)
                              : Halvorn::WriteFileAtomically(aPath, theData, theDataLen);

  RecordDemoResult(DEMO_FILE_WRITE, isOk);
  return isOk;
}

bool FaynAppBase::WriteBufferToFile(const std::string& theFileName, const Buffer* theBuffer, bool isOwnFile) {
  const size_t aLen = std::min(static_cast<size_t>(theBuffer->GetDataLen()), theBuffer->mData.size());
  return WriteBytesToFile(theFileName, theBuffer->GetDataPtr(), static_cast<uint32_t>(aLen), isOwnFile);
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

namespace {

// "<stem>-<YYYYMMDD-HHMMSS><extension>" for the name "<stem><extension>" at the local time theTime, with
// "-<copy>" after the time from the second copy on.
std::string TimedName(const std::string& theName, time_t theTime, int theCopy) {
  const size_t aDot = theName.find_last_of('.');
  const bool hasExtension = aDot != std::string::npos && aDot > 0;
  tm aLocal{};
  localtime_r(&theTime, &aLocal);
  char aStamp[32] = {};
  strftime(aStamp, sizeof(aStamp), "-%Y%m%d-%H%M%S", &aLocal);
  return (hasExtension ? theName.substr(0, aDot) : theName) + aStamp +
         (theCopy > 1 ? "-" + std::to_string(theCopy) : std::string()) +
         (hasExtension ? theName.substr(aDot) : std::string());
}

}  // namespace

bool FaynAppBase::MoveFileAside(const std::string& theFileName, std::string* theMovedTo) {
  // A replay must leave the user's files exactly as they were, whichever thread reads them.
  if (mPlayingDemoBuffer) return true;

  const std::string aPath = Halvorn::WithSlashes(theFileName);
  struct stat aStat {};
  if (lstat(aPath.c_str(), &aStat) != 0) return false;
  const size_t aSlash = aPath.find_last_of('/');
  const std::string aFolder =
      (aSlash == std::string::npos ? std::string() : aPath.substr(0, aSlash + 1)) + "damaged";
  mkdir(aFolder.c_str(), 0755);  // an existing folder is fine
  // Every copy is kept under the time it was set aside; one of the same second gets a number as well. The
  // entry moves as it is: a folder, a link or a FIFO moves, never what a link names.
  const std::string aName = aPath.substr(aSlash == std::string::npos ? 0 : aSlash + 1);
  const time_t aNow = time(nullptr);
  std::string aTarget;
  int aResult = -1;
  for (int aCopy = 1; aCopy <= 100 && aResult != 0; ++aCopy) {
    aTarget = aFolder + "/" + TimedName(aName, aNow, aCopy);
    aResult = renameat2(AT_FDCWD, aPath.c_str(), AT_FDCWD, aTarget.c_str(), RENAME_NOREPLACE);
    if (aResult != 0 && errno != EEXIST) break;
  }
  if (aResult != 0) {
    fprintf(stderr, "Could not move the damaged file %s aside: %s\n", aPath.c_str(), strerror(errno));
    return false;
  }
  fprintf(stderr, "Moved the damaged file %s to %s\n", aPath.c_str(), aTarget.c_str());
  if (theMovedTo != nullptr) *theMovedTo = aTarget;
  return true;
}

}  // namespace Fayn
