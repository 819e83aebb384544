// An open file of the layer: the object behind the handles of CreateFileA and OpenFile. It keeps the
// host path and the descriptor of the open file (-1 while nothing is open; a folder opens without one).
#pragma once

#include "Handle/KernelObject.h"
#include "Files/FileTypes.h"

#include <atomic>
#include <string>

namespace Halvorn {

// Set by CancelIo; a completion that finds it set is dropped.
extern std::atomic<bool> sCancelIO;
// The completion function of the asynchronous read the layer tracks (the most recent one).
extern std::atomic<LPOVERLAPPED_COMPLETION_ROUTINE> WindowsReadCallBack;

class CFile : public CKernelObject {
 public:
  // inPosixPath: the file's host path (UTF-8).
  explicit CFile(const char* inPosixPath);
  ~CFile() override;

  // Members return 0 on success or the errno of the failure.
  int Create(DWORD inAttributes);
  // Mode 0 read, 1 write, 2 read and write.
  int Open(int inMode);
  int Read(void* outBuffer, DWORD inCount, DWORD* outCount);
  int Write(const void* inBuffer, DWORD inCount, DWORD* outCount);
  BOOL ReadAsync(void* outBuffer, DWORD inCount, LPOVERLAPPED_COMPLETION_ROUTINE inCallback);
  // The size (low 32 bits); -1 with the mapped last error on failure.
  DWORD GetSize();
  int SetEOF();
  int GetPosition(DWORD* outPosition);
  // The new position, or -1 with last error set (see SetFilePointer).
  DWORD SetPointer(LONG inDistance, DWORD inMethod);
  int FlushBuffers();
  int GetFileTime(FILETIME* outCreation, FILETIME* outAccess, FILETIME* outWrite);
  int SetFileTime(const FILETIME* inCreation, const FILETIME* inAccess, const FILETIME* inWrite);
  void SetCancelIO();
  bool DirectoryExists() const;
  bool Exists() const;
  // The path as UTF-8 into a MAX_PATH buffer.
  bool GetAbsolutePath(char* outPath) const;

  const std::string& GetPath() const { return mPath; }
  int GetDescriptor() const { return mFd; }
  bool IsOpen() const { return mOpened; }
  bool IsWritable() const { return mFd >= 0 && mMode != 0; }
  bool IsReadable() const { return mFd >= 0 && mMode != 1; }

 private:
  std::string mPath;
  int mFd = -1;
  int mMode = -1;
  bool mOpened = false;  // also true for a folder, which has no descriptor
};

}  // namespace Halvorn
