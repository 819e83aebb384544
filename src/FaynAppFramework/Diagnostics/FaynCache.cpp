#include "FaynAppFramework/Diagnostics/FaynCache.h"

#include "Files/FileMapping.h"
#include "Handle/KernelObject.h"
#include "Module/HostStubs.h"
#include "Threads/Thread.h"
#include "Window/tesmora_events.h"

#include <cstdio>
#include <cstring>

namespace Fayn {

namespace {

constexpr const char* kInfoBlockName = "FaynCacheData";
constexpr const char* kMessageName = "FaynCacheMessage";
constexpr uint32_t kInfoBlockSize = 16;

class PlatformTransport final : public FaynCacheTransport {
 public:
  HANDLE OpenBlock(const char* theName) override {
    return OpenFileMappingA(FILE_MAP_ALL_ACCESS, FALSE, theName);
  }
  HANDLE CreateBlock(const char* theName, uint32_t theSize) override {
    return CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, theSize, theName);
  }
  void* MapBlock(HANDLE theBlock, uint32_t theSize) override {
    return MapViewOfFile(theBlock, FILE_MAP_ALL_ACCESS, 0, 0, theSize);
  }
  void UnmapBlock(void* theView) override { UnmapViewOfFile(theView); }
  void CloseBlock(HANDLE theBlock) override { CloseHandle(theBlock); }
  uint32_t RegisterMessage(const char* theName) override { return RegisterWindowMessageA(theName); }
  LRESULT SendRequest(HWND theWindow, uint32_t theMessage, WPARAM theCode, LPARAM theThread) override {
    return SendMessageA(theWindow, theMessage, theCode, theThread);
  }
};

// The thread's id as the process sees it: in the request block's name and as lParam.
int32_t ThreadNumber() { return int32_t(GetCurrentThreadId()); }

uint32_t ReadWord(const uint8_t* theAt) {
  uint32_t aWord = 0;
  std::memcpy(&aWord, theAt, 4);
  return aWord;
}

}  // namespace

FaynCacheTransport& PlatformFaynCacheTransport() {
  static PlatformTransport sTransport;
  return sTransport;
}

FaynCache gFaynCache;

FaynCache::FaynCache() : FaynCache(PlatformFaynCacheTransport()) {}

FaynCache::FaynCache(FaynCacheTransport& theTransport) : mTransport(&theTransport) { Connect(); }

void FaynCache::Connect() {
  HANDLE anInfo = mTransport->OpenBlock(kInfoBlockName);
  if (anInfo == nullptr) return;
  const uint8_t* aView = static_cast<const uint8_t*>(mTransport->MapBlock(anInfo, kInfoBlockSize));
  if (aView == nullptr) {
    mTransport->CloseBlock(anInfo);
    return;
  }
  mInfoWord0 = ReadWord(aView);
  mCacheWindow = ReadWord(aView + 4);
  mCachedObjectCount = int32_t(ReadWord(aView + 8));
  mInfoWord3 = ReadWord(aView + 12);
  mTransport->UnmapBlock(const_cast<uint8_t*>(aView));
  mTransport->CloseBlock(anInfo);
  mMessageId = mTransport->RegisterMessage(kMessageName);
}

void FaynCache::ResetForTests(FaynCacheTransport* theTransport) {
  {
    AutoCrit aLock(mCritSect);
    mOpenBlocks.clear();
  }
  mMessageId = 0;
  mInfoWord0 = mCacheWindow = mInfoWord3 = 0;
  mCachedObjectCount = 0;
  mTransport = theTransport != nullptr ? theTransport : &PlatformFaynCacheTransport();
  Connect();
}

bool FaynCache::OpenRequest(const std::string& theName, const std::string& theType, uint32_t theDataSize,
                            RequestBlock* theBlock) {
  if (!Connected() || theName.size() >= kNameSize || theType.size() >= kTypeSize ||
      theDataSize > UINT32_MAX - kHeaderSize)
    return false;
  char aBlockName[32];
  std::snprintf(aBlockName, sizeof aBlockName, "FaynCacheReq#%d", ThreadNumber());
  const uint32_t aSize = kHeaderSize + theDataSize;
  HANDLE aHandle = mTransport->CreateBlock(aBlockName, aSize);
  if (aHandle == nullptr) return false;
  uint8_t* aView = static_cast<uint8_t*>(mTransport->MapBlock(aHandle, aSize));
  if (aView == nullptr) {
    mTransport->CloseBlock(aHandle);
    return false;
  }
  // The block may come back from a process that reuses it: the header is written whole.
  std::memset(aView, 0, kHeaderSize);
  std::memcpy(aView, theName.data(), theName.size());
  std::memcpy(aView + kNameSize, theType.data(), theType.size());
  std::memcpy(aView + kSizeOffset, &theDataSize, 4);
  theBlock->mHandle = aHandle;
  theBlock->mView = aView;
  return true;
}

void FaynCache::CloseRequest(const RequestBlock& theBlock) {
  mTransport->UnmapBlock(theBlock.mView);
  mTransport->CloseBlock(theBlock.mHandle);
}

LRESULT FaynCache::Send(uint32_t theCode, LPARAM theThread) {
  // A disconnect by another thread since the caller's check leaves the request unsent.
  const uint32_t aMessage = mMessageId;
  if (aMessage == 0) return 0;
  return mTransport->SendRequest(reinterpret_cast<HWND>(uintptr_t(mCacheWindow)), aMessage, theCode,
                                 theThread);
}

bool FaynCache::Ask(uint32_t theCode, const std::string& theName, const std::string& theType) {
  RequestBlock aBlock;
  if (!OpenRequest(theName, theType, 0, &aBlock)) return false;
  const bool isYes = Send(theCode, ThreadNumber()) != 0;
  CloseRequest(aBlock);
  return isYes;
}

bool FaynCache::CheckData(const std::string& theName, const std::string& theType) {
  return Ask(kFetch, theName, theType);
}

bool FaynCache::SetUpToDate(const std::string& theName, const std::string& theType) {
  return Ask(kUpToDate, theName, theType);
}

void FaynCache::CheckFileChanges() {
  if (Connected()) Send(kFileChanges, 0);
}

bool FaynCache::GetData(const std::string& theName, const std::string& theType, void** theData,
                        uint32_t* theSize) {
  RequestBlock aBlock;
  if (!OpenRequest(theName, theType, 0, &aBlock)) return false;
  bool isFound = false;
  const LRESULT anAnswer = Send(kFetch, ThreadNumber());
  if (anAnswer != 0) {
    const uint32_t aSize = ReadWord(aBlock.mView + kSizeOffset);
    char anAnswerName[32];
    std::snprintf(anAnswerName, sizeof anAnswerName, "FaynCacheData#%d", int32_t(anAnswer));
    if (HANDLE aHandle = mTransport->OpenBlock(anAnswerName)) {
      if (void* aView = mTransport->MapBlock(aHandle, aSize)) {
        {
          AutoCrit aLock(mCritSect);
          mOpenBlocks[aView] = aHandle;
        }
        if (theData != nullptr) *theData = aView;
        isFound = true;
      } else {
        mTransport->CloseBlock(aHandle);
      }
    }
    if (theSize != nullptr) *theSize = aSize;
  }
  CloseRequest(aBlock);
  return isFound;
}

bool FaynCache::TakeOpenBlock(void* theData, HANDLE* theHandle) {
  AutoCrit aLock(mCritSect);
  auto anEntry = mOpenBlocks.find(theData);
  if (anEntry == mOpenBlocks.end()) return false;
  *theHandle = anEntry->second;
  mOpenBlocks.erase(anEntry);
  return true;
}

void FaynCache::FreeGetData(void* theData) {
  HANDLE aHandle = nullptr;
  if (theData == nullptr || !TakeOpenBlock(theData, &aHandle)) return;
  mTransport->UnmapBlock(theData);
  mTransport->CloseBlock(aHandle);
}

void* FaynCache::AllocSetData(const std::string& theName, const std::string& theType, uint32_t theSize) {
  RequestBlock aBlock;
  if (!OpenRequest(theName, theType, theSize, &aBlock)) return nullptr;
  uint8_t* aData = aBlock.mView + kHeaderSize;
  AutoCrit aLock(mCritSect);
  mOpenBlocks[aData] = aBlock.mHandle;
  return aData;
}

bool FaynCache::SetData(void* theData) {
  {
    AutoCrit aLock(mCritSect);
    if (theData == nullptr || mOpenBlocks.count(theData) == 0) return false;
  }
  if (!Connected()) return false;
  if (Send(kStore, ThreadNumber()) == -1) {
    Disconnect();
    return false;
  }
  return true;
}

void FaynCache::FreeSetData(void* theData) {
  HANDLE aHandle = nullptr;
  if (theData == nullptr || !TakeOpenBlock(theData, &aHandle)) return;
  mTransport->UnmapBlock(static_cast<uint8_t*>(theData) - kHeaderSize);
  mTransport->CloseBlock(aHandle);
}

void FaynCache::SetFileDeps(const std::string& theName, const std::string& theType,
                            const std::string& theDeps) {
  if (theDeps.size() >= UINT32_MAX) return;
  void* anArea = AllocSetData(theName, theType, uint32_t(theDeps.size() + 1));
  if (anArea == nullptr) return;
  std::memcpy(anArea, theDeps.c_str(), theDeps.size() + 1);
  Send(kFileDeps, ThreadNumber());
  FreeSetData(anArea);
}

void SMemR(const uint8_t*& theCursor, void* theDestination, uint32_t theLength) {
  if (theLength == 0) return;
  std::memcpy(theDestination, theCursor, theLength);
  theCursor += theLength;
}

void SMemW(uint8_t*& theCursor, const void* theSource, uint32_t theLength) {
  if (theLength == 0) return;
  std::memcpy(theCursor, theSource, theLength);
  theCursor += theLength;
}

void SMemWStr(uint8_t*& theCursor, const std::string& theText) {
  const uint32_t aLength = uint32_t(theText.size());
  SMemW(theCursor, &aLength, 4);
  SMemW(theCursor, theText.data(), aLength);
}

bool SMemR(SMemReader& theReader, void* theDestination, size_t theLength) {
  if (!theReader.mOk || theLength > theReader.mLeft) return theReader.mOk = false;
  if (theLength == 0) return true;
  std::memcpy(theDestination, theReader.mCursor, theLength);
  theReader.mCursor += theLength;
  theReader.mLeft -= theLength;
  return true;
}

bool SMemRStr(SMemReader& theReader, std::string& theText) {
  theText.clear();
  uint32_t aLength = 0;
  if (!SMemR(theReader, &aLength, 4)) return false;
  if (aLength > theReader.mLeft) return theReader.mOk = false;
  theText.assign(reinterpret_cast<const char*>(theReader.mCursor), aLength);
  theReader.mCursor += aLength;
  theReader.mLeft -= aLength;
  return true;
}

}  // namespace Fayn
