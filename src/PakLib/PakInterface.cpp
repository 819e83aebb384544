#include "PakLib/PakInterface.h"

#include <climits>

PakInterfaceBase* GetPakPtr() { return nullptr; }

PFILE* p_fopen(const char* inName, const char* inMode) {
  if (inName == nullptr || inMode == nullptr) return nullptr;
  std::string path = p_ResolvePath(inName);
  FILE* fp = std::fopen(path.c_str(), inMode);
  if (fp == nullptr) return nullptr;
  return new PFILE{nullptr, 0, fp};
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
