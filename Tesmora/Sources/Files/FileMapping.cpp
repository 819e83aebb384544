/*
 * Provides Win32 file mappings over two kinds of storage: a zeroed memory block for mappings
 * without a file or with an empty one, and mmap views of a descriptor for the rest. A non-null
 * data pointer marks the memory kind, and both mapping and unmapping branch on it. Views of both
 * kinds are entered in one table under a shared lock, because UnmapViewOfFile gets only an address
 * and must find the mapping from it. Destroying a mapping removes its table entries and ends its
 * views.
 */
#include "Files/FileMapping.h"

#include "Files/File.h"
#include "Files/FileIO.h"
#include "System/WideText.h"
#include "System/HostAssert.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <mutex>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Halvorn {

namespace {

// Every view handed out by MapViewOfFile, with the mapping it came from.
std::map<void*, CFileMapHandle*>& MappedPtrs() {
  // The table is never deleted, so a mapping destroyed during program exit can still reach it.
  static auto* sMapped = new std::map<void*, CFileMapHandle*>;
  return *sMapped;
}
// Held only while the table is searched or changed, not during mmap or munmap.
std::mutex gMappedLock;

CFile* AsFile(HANDLE inHandle) { return static_cast<CFile*>(static_cast<CKernelObject*>(inHandle)); }

}  // namespace

// Only forgets the views without unmapping them, so Close must have run before, as ~CFileMapHandle
// makes sure.
CFileMap::~CFileMap() {
  if (mDescriptor >= 0 && ::close(mDescriptor) == 0) mDescriptor = -1;
  mViews.clear();
}

int CFileMap::Open(const char* inPath, MapUsage inUsage) {
  struct stat st;
  if (inPath == nullptr || ::stat(inPath, &st) != 0) return ENOENT;
  mPath = inPath;
  mUsage = inUsage;
  // Read access is enough for private copies, since their writes never reach the file.
  int fd = ::open(inPath, (inUsage == kMapSharedReadWrite ? O_RDWR : O_RDONLY) | O_CLOEXEC);
  if (fd < 0) return EACCES;
  if (mDescriptor >= 0) ::close(mDescriptor);
  mDescriptor = fd;
  return 0;
}

void* CFileMap::Map(uint64_t inOffset, size_t inCount, MapUsage inUsage) {
  if (mDescriptor < 0) return nullptr;
  struct stat st;
  if (::fstat(mDescriptor, &st) != 0) return nullptr;
  uint64_t size = static_cast<uint64_t>(st.st_size);
  // A count of 0 means up to the end of the file: offset 4096 in a file of 10000 bytes maps 5904.
  if (inCount == 0) {
    if (inOffset >= size) return nullptr;
    inCount = static_cast<size_t>(size - inOffset);
  }
  // True only when the sum wraps around; without this test the wrapped end would pass the size
  // check below.
  if (inOffset + inCount < inOffset) return nullptr;
  // Touching a page past the end of the file would raise SIGBUS: a writable shared map grows the file
  // to cover the view, any other view must lie inside the file.
  if (inOffset + inCount > size) {
    if (inUsage != kMapSharedReadWrite || mUsage != kMapSharedReadWrite ||
        ::ftruncate(mDescriptor, static_cast<off_t>(inOffset + inCount)) != 0)
      return nullptr;
  }
  int prot = inUsage == kMapReadOnly ? PROT_READ : PROT_READ | PROT_WRITE;
  int flags = inUsage == kMapSharedReadWrite ? MAP_SHARED : MAP_PRIVATE;
  // A private mapping has a read-only descriptor, on which a writable shared view can't be made.
  if (inUsage == kMapSharedReadWrite && mUsage != kMapSharedReadWrite) return nullptr;
  // mmap needs an offset that is a multiple of the page size; for any other it fails and the
  // caller gets null.
  void* address = ::mmap(nullptr, inCount, prot, flags, mDescriptor, static_cast<off_t>(inOffset));
  if (address == MAP_FAILED) return nullptr;
  mViews[address] = View{inCount, inUsage};
  return address;
}

// The address must be the start of a view in mViews, or the assertion fails; UnmapViewOfFile asks
// HasView first.
void CFileMap::Unmap(void* inAddress) {
  auto it = mViews.find(inAddress);
  HALVORN_ASSERT(it != mViews.end() && "Attempt to unmap a page which was not mapped");
  // Changes to a shared view are written out before it goes; a private view has nothing to write
  // back.
  if (it->second.mUsage == kMapSharedReadWrite) ::msync(inAddress, it->second.mLength, MS_SYNC);
  ::munmap(inAddress, it->second.mLength);
  mViews.erase(it);
}

int CFileMap::Close() {
  while (!mViews.empty()) Unmap(mViews.begin()->first);
  int rc = 0;
  if (mDescriptor >= 0) {
    rc = ::close(mDescriptor);
    if (rc == 0) mDescriptor = -1;
  }
  return rc;
}

CFileMapHandle::CFileMapHandle(const char* inName, HANDLE inFile, size_t inDataSize, void* inData,
                               bool inOwnsFile)
    : mOwnsFile(inOwnsFile),
      mName(inName ? inName : ""),
      mDataSize(inDataSize),
      mData(inData),
      mFile(inFile) {}

CFileMapHandle::~CFileMapHandle() {
  // Views still mapped go with the mapping: they would otherwise outlive the descriptor they came from.
  {
    std::lock_guard<std::mutex> lock(gMappedLock);
    auto& mapped = MappedPtrs();
    for (auto it = mapped.begin(); it != mapped.end();) {
      if (it->second == this)
        it = mapped.erase(it);
      else
        ++it;
    }
  }
  // Runs after the lock is released and the entries are gone, so UnmapViewOfFile no longer finds
  // these views while they are being unmapped.
  mFileMap.Close();
  // CreateFileMappingA passes false for ownership, so the caller's file handle stays the caller's
  // to close.
  if (mOwnsFile && mFile != nullptr && mFile != INVALID_HANDLE_VALUE) CloseHandle(mFile);
  std::free(mData);
}

}  // namespace Halvorn

using Halvorn::CFileMapHandle;

HANDLE CreateFileMappingA(HANDLE hFile, LPSECURITY_ATTRIBUTES /*lpAttributes*/, DWORD flProtect,
                          DWORD /*dwMaximumSizeHigh*/, DWORD dwMaximumSizeLow, LPCSTR lpName) {
  bool noFile = hFile == nullptr || hFile == INVALID_HANDLE_VALUE;
  size_t dataSize = 0;
  if (noFile) {
    // A mapping without a file lives in memory only.
    dataSize = dwMaximumSizeLow > 0 ? dwMaximumSizeLow : 1;
  } else {
    Halvorn::CFile* file = Halvorn::AsFile(hFile);
    struct stat st;
    int fd = file->GetDescriptor();
    // mmap refuses a length of 0, so an empty file gets one byte of memory and is treated as the
    // memory kind from here on.
    if ((fd >= 0 ? ::fstat(fd, &st) : ::stat(file->GetPath().c_str(), &st)) == 0 && st.st_size == 0)
      dataSize = 1;
  }
  void* data = nullptr;
  if (dataSize > 0) {
    data = std::calloc(dataSize, 1);
    if (data == nullptr) return nullptr;
  }
  auto* mapping = new CFileMapHandle(lpName, noFile ? nullptr : hFile, dataSize, data, false);
  char path[MAX_PATH];
  // dataSize is 0 only when a file was given, so hFile is a real handle here. The mapping opens
  // the path itself and has its own descriptor, independent of the one in hFile.
  if (dataSize == 0 && Halvorn::AsFile(hFile)->GetAbsolutePath(path)) {
    Halvorn::MapUsage usage = flProtect == PAGE_READONLY || flProtect == PAGE_WRITECOPY
                                  ? Halvorn::kMapPrivateCopy
                                  : Halvorn::kMapSharedReadWrite;
    if (mapping->GetFileMap().Open(path, usage) != 0) {
      mapping->Release();
      return nullptr;
    }
  }
  return mapping;
}

HANDLE CreateFileMappingW(HANDLE hFile, LPSECURITY_ATTRIBUTES lpAttributes, DWORD flProtect,
                          DWORD dwMaximumSizeHigh, DWORD dwMaximumSizeLow, LPCWSTR lpName) {
  // The name is kept as the caller's pointer; a converted copy would not outlive this call, and the
  // layer never looks a mapping up by name.
  (void)lpName;
  return CreateFileMappingA(hFile, lpAttributes, flProtect, dwMaximumSizeHigh, dwMaximumSizeLow, nullptr);
}

LPVOID MapViewOfFile(HANDLE hFileMappingObject, DWORD dwDesiredAccess, DWORD dwFileOffsetHigh,
                     DWORD dwFileOffsetLow, SIZE_T dwNumberOfBytesToMap) {
  if (hFileMappingObject == nullptr || hFileMappingObject == INVALID_HANDLE_VALUE) return nullptr;
  auto* mapping = static_cast<CFileMapHandle*>(static_cast<Halvorn::CKernelObject*>(hFileMappingObject));
  void* view = nullptr;
  if (mapping->GetDataPtr() != nullptr) {
    size_t size = mapping->GetDataSize();
    size_t count = dwNumberOfBytesToMap;
    // Keeping the offset within size stops the subtractions below from wrapping. In a block of 100
    // bytes, offset 40 with count 0 gives 60 bytes, a count of 61 is refused, and offset 100
    // leaves nothing to map.
    if (dwFileOffsetHigh != 0 || dwFileOffsetLow > size) return nullptr;
    if (count == 0) count = size - dwFileOffsetLow;
    if (count == 0 || count > size - dwFileOffsetLow) return nullptr;
    view = static_cast<char*>(mapping->GetDataPtr()) + dwFileOffsetLow;
  } else {
    // The comparison is exact: read or copy access alone gives a private view, while read combined
    // with write gives a shared one.
    Halvorn::MapUsage usage = dwDesiredAccess == FILE_MAP_COPY || dwDesiredAccess == FILE_MAP_READ
                                  ? Halvorn::kMapPrivateCopy
                                  : Halvorn::kMapSharedReadWrite;
    // High part 1 and low part 4096 give offset 4294971392.
    uint64_t offset = (static_cast<uint64_t>(dwFileOffsetHigh) << 32) | dwFileOffsetLow;
    view = mapping->GetFileMap().Map(offset, dwNumberOfBytesToMap, usage);
  }
  if (view != nullptr) {
    std::lock_guard<std::mutex> lock(Halvorn::gMappedLock);
    Halvorn::MappedPtrs()[view] = mapping;
  }
  return view;
}

// The wanted base address is ignored, so callers must use the returned one.
LPVOID MapViewOfFileEx(HANDLE hFileMappingObject, DWORD dwDesiredAccess, DWORD dwFileOffsetHigh,
                       DWORD dwFileOffsetLow, SIZE_T dwNumberOfBytesToMap, LPVOID /*lpBaseAddress*/) {
  return MapViewOfFile(hFileMappingObject, dwDesiredAccess, dwFileOffsetHigh, dwFileOffsetLow,
                       dwNumberOfBytesToMap);
}

BOOL UnmapViewOfFile(LPCVOID lpBaseAddress) {
  void* address = const_cast<void*>(lpBaseAddress);
  CFileMapHandle* mapping = nullptr;
  {
    std::lock_guard<std::mutex> lock(Halvorn::gMappedLock);
    auto& mapped = Halvorn::MappedPtrs();
    auto it = mapped.find(address);
    // Only the exact address that MapViewOfFile returned is found; one inside a view gives FALSE.
    if (it == mapped.end()) return FALSE;
    mapping = it->second;
    // Erasing under the lock lets only one of two calls for the same address go on to unmap it.
    mapped.erase(it);
  }
  // A memory view needs no unmapping, since its block is freed with the mapping.
  if (mapping->GetDataPtr() == nullptr && mapping->GetFileMap().HasView(address))
    mapping->GetFileMap().Unmap(address);
  return TRUE;
}
