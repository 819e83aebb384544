#include "PakLib/PakInterface.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>

namespace {

// Every stream of the layer is close-on-exec, so no open file leaks into a program the game starts.
FILE* OpenStream(const std::string& inPath, const char* inMode) {
  if (inPath.empty()) return nullptr;
  std::string mode(inMode);
  if (mode.find('e') == std::string::npos) mode += 'e';
  return std::fopen(inPath.c_str(), mode.c_str());
}

}  // namespace

PakInterfaceBase* GetPakPtr() { return nullptr; }

PFILE* p_fopen(const char* inName, const char* inMode) {
  if (inName == nullptr || inMode == nullptr) return nullptr;
  // A read of a name that does not exist is answered without trying to open it.
  const bool isReadOnly = std::strpbrk(inMode, "wa+") == nullptr;
  FILE* fp = OpenStream(isReadOnly ? p_ResolveExistingPath(inName) : p_ResolvePath(inName), inMode);
  if (!isReadOnly) PakLookupBatch::Forget();
  if (fp == nullptr) return nullptr;
  return new PFILE{nullptr, 0, fp};
}

FILE* p_OpenForReading(const char* inName) {
  if (inName == nullptr || inName[0] == '\0') return nullptr;
  const std::string aPath = inName[0] == '/' ? std::string(inName) : p_ResolveExistingPath(inName);
  if (aPath.empty()) return nullptr;
  // Opened without waiting: a FIFO with no writer would otherwise hold the reader for ever. Only a regular
  // file is data; a folder, FIFO or device is refused before a byte is read.
  const int aFd = ::open(aPath.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (aFd < 0) return nullptr;
  struct stat aStat {};
  if (::fstat(aFd, &aStat) != 0 || !S_ISREG(aStat.st_mode)) {
    const int anError = S_ISDIR(aStat.st_mode) ? EISDIR : EINVAL;
    ::close(aFd);
    errno = anError;
    return nullptr;
  }
  // Reads of a regular file never wait; the flag is dropped all the same so the stream behaves as usual.
  ::fcntl(aFd, F_SETFL, ::fcntl(aFd, F_GETFL) & ~O_NONBLOCK);
  FILE* aFile = ::fdopen(aFd, "rb");
  if (aFile == nullptr) ::close(aFd);
  return aFile;
}

int p_fclose(PFILE* inFile) {
  if (inFile == nullptr) return EOF;
  int rc = inFile->mFP != nullptr ? std::fclose(inFile->mFP) : 0;
  delete inFile;
  return rc;
}

int p_fread(void* outBuffer, int inSize, int inCount, PFILE* inFile) {
  if (inFile == nullptr || inFile->mFP == nullptr || inSize <= 0 || inCount <= 0) return 0;
  return static_cast<int>(
      std::fread(outBuffer, static_cast<size_t>(inSize), static_cast<size_t>(inCount), inFile->mFP));
}

int p_fwrite(const void* inBuffer, int inSize, int inCount, PFILE* inFile) {
  if (inFile == nullptr || inFile->mFP == nullptr || inSize <= 0 || inCount <= 0) return 0;
  return static_cast<int>(
      std::fwrite(inBuffer, static_cast<size_t>(inSize), static_cast<size_t>(inCount), inFile->mFP));
}

int p_fseek(PFILE* inFile, long inOffset, int inOrigin) {
  if (inFile == nullptr || inFile->mFP == nullptr) return -1;
  return std::fseek(inFile->mFP, inOffset, inOrigin);
}

long p_ftell(PFILE* inFile) {
  if (inFile == nullptr || inFile->mFP == nullptr) return -1;
  return std::ftell(inFile->mFP);
}

int p_fgetc(PFILE* inFile) {
  if (inFile == nullptr || inFile->mFP == nullptr) return EOF;
  return std::fgetc(inFile->mFP);
}

int p_ungetc(int inChar, PFILE* inFile) {
  if (inFile == nullptr || inFile->mFP == nullptr) return EOF;
  return std::ungetc(inChar, inFile->mFP);
}

int p_feof(PFILE* inFile) {
  if (inFile == nullptr || inFile->mFP == nullptr) return 1;
  return std::feof(inFile->mFP);
}

HANDLE p_FindFirstFile(const char* inPattern, WIN32_FIND_DATAA* outData) {
  return FindFirstFileA(inPattern, outData);
}

bool p_FindNextFile(HANDLE inHandle, WIN32_FIND_DATAA* outData) {
  return FindNextFileA(inHandle, outData) != 0;
}

bool p_FindClose(HANDLE inHandle) { return FindClose(inHandle) != 0; }

int p_SetFileSearchOrder(int /*inOrder*/) { return 3; }

int p_fseek64_wrap(PFILE* inFile, int64_t inOffset, int inOrigin) {
  if (inFile == nullptr) return -1;
  return p_fseek(inFile, static_cast<long>(static_cast<uint32_t>(inOffset)), inOrigin);
}
