// The client of the optional data-cache process that runs beside the game: decoded resources and file
// contents are handed to it and taken back from it through named shared-memory blocks and one registered
// window message. No such process exists on this host (named mappings of other processes cannot be
// opened), so the client stays disconnected and every request gives its not-connected answer at once; the
// callers go through it all the same, so a compatible process can be added without touching them.
//
// The blocks, all little-endian:
// - "FaynCacheData", the process's information block: four 32-bit words, of which the client uses the
//   second (the window that receives requests) and the third (how many objects the process holds).
// - "FaynCacheReq#<thread id>", a request block made by the client: the object name (256 bytes), the type
//   (512 bytes), both NUL-terminated, a 32-bit size word at 768 and the data from 772.
// - "FaynCacheData#<answer id>", an answer block made by the process for a fetch, as long as the size word
//   of the request says.
// A request is the message "FaynCacheMessage" sent to the process's window with the request code as wParam
// and the thread id as lParam (0 for code 3).
#pragma once

#include "FaynAppFramework/Foundation/CritSect.h"
#include "System/Win32Types.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

namespace Fayn {

// The calls through which the client reaches the cache process. The platform's forwards each to the Win32
// call of the same purpose; tests put a cache process of their own behind it.
class FaynCacheTransport {
 public:
  virtual ~FaynCacheTransport() = default;
  // Opens an existing named block with full access, or null.
  virtual HANDLE OpenBlock(const char* theName) = 0;
  // Makes a named block of theSize bytes in memory (no file behind it), read-write, or null.
  virtual HANDLE CreateBlock(const char* theName, uint32_t theSize) = 0;
  // The first theSize bytes of the block with full access, or null.
  virtual void* MapBlock(HANDLE theBlock, uint32_t theSize) = 0;
  virtual void UnmapBlock(void* theView) = 0;
  virtual void CloseBlock(HANDLE theBlock) = 0;
  virtual uint32_t RegisterMessage(const char* theName) = 0;
  // Synchronous: when it returns, the process has read the request and, for a fetch, made its answer.
  virtual LRESULT SendRequest(HWND theWindow, uint32_t theMessage, WPARAM theCode, LPARAM theThread) = 0;
};

// OpenFileMappingA, CreateFileMappingA, MapViewOfFile, UnmapViewOfFile, CloseHandle,
// RegisterWindowMessageA and SendMessageA.
FaynCacheTransport& PlatformFaynCacheTransport();

class FaynCache {
 public:
  // The request codes (wParam).
  enum Request : uint32_t { kFetch = 0, kStore = 1, kFileDeps = 2, kFileChanges = 3, kUpToDate = 4 };
  static constexpr uint32_t kNameSize = 256;
  static constexpr uint32_t kTypeSize = 512;
  static constexpr uint32_t kSizeOffset = kNameSize + kTypeSize;
  static constexpr uint32_t kHeaderSize = kSizeOffset + 4;

  // Connects through the platform when the cache process's information block can be opened.
  FaynCache();
  explicit FaynCache(FaynCacheTransport& theTransport);
  FaynCache(const FaynCache&) = delete;
  FaynCache& operator=(const FaynCache&) = delete;
  // Blocks still open are left mapped: the process may still be reading them.
  ~FaynCache() = default;

  bool Connected() const { return mMessageId != 0; }
  // For good: nothing reconnects.
  void Disconnect() { mMessageId = 0; }
  // Whether the process held anything when the client connected.
  bool HadCachedObjects() const { return mCachedObjectCount > 0; }

  // Each request answers as if not connected when the name has 256 bytes or more or the type 512 or more:
  // they would not fit the request block.
  // Whether the object is cached and current.
  bool CheckData(const std::string& theName, const std::string& theType);
  // Confirms the object after its source was loaded again.
  bool SetUpToDate(const std::string& theName, const std::string& theType);
  // Asks the process to look for changed source files.
  void CheckFileChanges();
  // On success theData points at theSize bytes until FreeGetData(theData). Answered "not cached", both
  // are left as they were; when the answer block cannot be opened the result is false with theSize set.
  bool GetData(const std::string& theName, const std::string& theType, void** theData, uint32_t* theSize);
  void FreeGetData(void* theData);
  // A store: an area of theSize bytes to fill (null when it cannot be had), handed over with SetData and
  // given back with FreeSetData. A thread makes no other request while its area is open.
  void* AllocSetData(const std::string& theName, const std::string& theType, uint32_t theSize);
  // False when theData is no open store area, or when the process refused the store: that disconnects.
  bool SetData(void* theData);
  void FreeSetData(void* theData);
  // The source files the object depends on, as a text the process understands (paths or patterns).
  void SetFileDeps(const std::string& theName, const std::string& theType, const std::string& theDeps);

  // For tests: forgets the open blocks and connects again through theTransport (the platform's when null).
  void ResetForTests(FaynCacheTransport* theTransport);

 private:
  struct RequestBlock {
    HANDLE mHandle = nullptr;
    uint8_t* mView = nullptr;
  };

  void Connect();
  // A request block for this thread with the header filled; false (nothing left open) when it cannot be
  // had or the name or type does not fit.
  bool OpenRequest(const std::string& theName, const std::string& theType, uint32_t theDataSize,
                   RequestBlock* theBlock);
  void CloseRequest(const RequestBlock& theBlock);
  LRESULT Send(uint32_t theCode, LPARAM theThread);
  // A request of name and type alone; true when the reply is not 0.
  bool Ask(uint32_t theCode, const std::string& theName, const std::string& theType);
  // Removes theData's entry; false when the table does not hold it.
  bool TakeOpenBlock(void* theData, HANDLE* theHandle);

  // Guards mOpenBlocks only.
  CritSect mCritSect;
  uint32_t mInfoWord0 = 0;
  uint32_t mCacheWindow = 0;
  int32_t mCachedObjectCount = 0;
  uint32_t mInfoWord3 = 0;
  // The registered message; 0 while not connected. Read by every thread, cleared by any.
  std::atomic<uint32_t> mMessageId{0};
  // Store areas (the data after a request header) and answer views, each with its block's handle.
  std::map<void*, HANDLE> mOpenBlocks;
  FaynCacheTransport* mTransport;
};

extern FaynCache gFaynCache;

// Copy theLength bytes out of or into the memory at theCursor and move the cursor past them. They check
// nothing: the writer sized its area, the reader reads what it knows is there.
void SMemR(const uint8_t*& theCursor, void* theDestination, uint32_t theLength);
void SMemW(uint8_t*& theCursor, const void* theSource, uint32_t theLength);
// The text's length as a 32-bit word, then its bytes without a NUL.
void SMemWStr(uint8_t*& theCursor, const std::string& theText);

// A read cursor over another process's bytes: each read is held to what is left, and the first that does
// not fit fails the cursor for good (the reads after it copy nothing).
struct SMemReader {
  const uint8_t* mCursor;
  size_t mLeft;
  bool mOk = true;

  SMemReader(const void* theData, size_t theSize)
      : mCursor(static_cast<const uint8_t*>(theData)), mLeft(theSize) {}
};
bool SMemR(SMemReader& theReader, void* theDestination, size_t theLength);
// A length word, then that many bytes; a length beyond what is left fails and leaves theText empty.
bool SMemRStr(SMemReader& theReader, std::string& theText);

}  // namespace Fayn
