// File mapping over the host's memory mapping. A mapping handle holds a CFileMap (the descriptor and the
// views mapped from it); a mapping without a file, or of an empty file, is served from a zero-filled block.
#pragma once

#include "Files/FileTypes.h"
#include "Handle/KernelObject.h"

#include <cstddef>
#include <map>
#include <string>

#define PAGE_READONLY 0x02u
#define PAGE_READWRITE 0x04u
#define PAGE_WRITECOPY 0x08u
#define FILE_MAP_COPY 0x1u
#define FILE_MAP_WRITE 0x2u
#define FILE_MAP_READ 0x4u
#define FILE_MAP_ALL_ACCESS 0xF001Fu

namespace Halvorn {

enum MapUsage { kMapReadOnly = 0, kMapSharedReadWrite = 1, kMapPrivateCopy = 2 };

class CFileMap {
 public:
  CFileMap() = default;
  CFileMap(const CFileMap&) = delete;
  CFileMap& operator=(const CFileMap&) = delete;
  virtual ~CFileMap();

  // 0, or the errno of a missing path or a failed open.
  int Open(const char* inPath, MapUsage inUsage);
  // Maps inCount bytes at inOffset (the whole file when inCount is 0). A view must lie inside the file;
  // a shared read-write map first grows the file to cover it. Null on failure.
  void* Map(uint64_t inOffset, size_t inCount, MapUsage inUsage);
  // Writes a shared view back, then unmaps it. The address must be a view of this map.
  void Unmap(void* inAddress);
  bool HasView(void* inAddress) const { return mViews.count(inAddress) != 0; }
  // Unmaps every view and closes the descriptor; returns the close's result.
  int Close();

  int GetDescriptor() const { return mDescriptor; }
  MapUsage GetUsage() const { return mUsage; }

 private:
  struct View {
    size_t mLength;
    MapUsage mUsage;
  };
  std::string mPath;
  MapUsage mUsage = kMapReadOnly;
  int mDescriptor = -1;
  std::map<void*, View> mViews;
};

class CFileMapHandle : public CKernelObject {
 public:
  CFileMapHandle(const char* inName, HANDLE inFile, size_t inDataSize, void* inData, bool inOwnsFile);
  ~CFileMapHandle() override;

  const std::string& GetName() const { return mName; }
  HANDLE GetFile() const { return mFile; }
  CFileMap& GetFileMap() { return mFileMap; }
  size_t GetDataSize() const { return mDataSize; }
  void* GetDataPtr() const { return mData; }

 private:
  bool mOwnsFile;
  std::string mName;  // copied: the caller's text need not outlive the mapping
  size_t mDataSize;
  void* mData;
  HANDLE mFile;
  CFileMap mFileMap;
};

}  // namespace Halvorn

HANDLE CreateFileMappingA(HANDLE hFile, LPSECURITY_ATTRIBUTES lpAttributes, DWORD flProtect,
                          DWORD dwMaximumSizeHigh, DWORD dwMaximumSizeLow, LPCSTR lpName);
HANDLE CreateFileMappingW(HANDLE hFile, LPSECURITY_ATTRIBUTES lpAttributes, DWORD flProtect,
                          DWORD dwMaximumSizeHigh, DWORD dwMaximumSizeLow, LPCWSTR lpName);
LPVOID MapViewOfFile(HANDLE hFileMappingObject, DWORD dwDesiredAccess, DWORD dwFileOffsetHigh,
                     DWORD dwFileOffsetLow, SIZE_T dwNumberOfBytesToMap);
LPVOID MapViewOfFileEx(HANDLE hFileMappingObject, DWORD dwDesiredAccess, DWORD dwFileOffsetHigh,
                       DWORD dwFileOffsetLow, SIZE_T dwNumberOfBytesToMap, LPVOID lpBaseAddress);
BOOL UnmapViewOfFile(LPCVOID lpBaseAddress);
