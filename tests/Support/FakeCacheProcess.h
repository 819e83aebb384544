// A data-cache process in the test's own process, behind the cache client's transport: named blocks live
// in a map, and a request message is answered at once by reading the request block the way a real cache
// process would. Every request is recorded as the process saw it. Handles and views the client leaves open,
// a handle or view it frees twice or never had, and a request block name made twice are test failures.
#pragma once

#include "FaynAppFramework/Diagnostics/FaynCache.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace TestSupport {

class FakeCacheProcess : public Fayn::FaynCacheTransport {
 public:
  // The information block's four words.
  static constexpr uint32_t kInfoWord0 = 0x11111111;
  static constexpr uint32_t kWindow = 0x5CAC;
  static constexpr uint32_t kInfoWord3 = 0x33333333;
  static constexpr uint32_t kMessage = 0xC0DE;

  struct Options {
    // Without it the client finds no process.
    bool mRunning = true;
    int32_t mObjectCount = 3;
    bool mInfoUnmappable = false;
  };

  // One request as the process read it.
  struct Request {
    uint32_t mCode = 0;
    HWND mWindow = nullptr;
    uint32_t mMessage = 0;
    LPARAM mThread = 0;
    // Empty for code 3, which has no block.
    std::string mBlockName;
    size_t mBlockSize = 0;
    std::string mName;
    std::string mType;
    uint32_t mSizeWord = 0;
    // The bytes after the header.
    std::vector<uint8_t> mData;
    // The name and type fields end in a NUL inside their fields.
    bool mTerminated = false;
  };

  using Key = std::pair<std::string, std::string>;

  FakeCacheProcess() : FakeCacheProcess(Options()) {}
  explicit FakeCacheProcess(const Options& theOptions) : mOptions(theOptions) {
    if (!mOptions.mRunning) return;
    const uint32_t aWords[4] = {kInfoWord0, kWindow, uint32_t(mOptions.mObjectCount), kInfoWord3};
    Publish("FaynCacheData", aWords, sizeof aWords);
  }
  ~FakeCacheProcess() override {
    EXPECT_TRUE(mHandles.empty()) << mHandles.size() << " block handle(s) left open by the client";
    EXPECT_TRUE(mViews.empty()) << mViews.size() << " view(s) left mapped by the client";
    for (auto& aHandle : mHandles) delete static_cast<BlockPtr*>(aHandle);
  }
  FakeCacheProcess(const FakeCacheProcess&) = delete;
  FakeCacheProcess& operator=(const FakeCacheProcess&) = delete;

  // What the process holds, and how it answers. Guarded by Lock() while clients run on other threads.
  std::map<Key, std::vector<uint8_t>> mObjects;
  std::map<Key, std::string> mDeps;
  std::set<Key> mConfirmed;
  int mFileChangeChecks = 0;
  std::vector<Request> mRequests;
  // The reply to every store; by default a store is kept and answered 1.
  std::optional<LRESULT> mStoreReply;
  // A fetch is answered with an id whose block the process never made.
  bool mAnswerBlockMissing = false;

  std::unique_lock<std::mutex> Lock() { return std::unique_lock<std::mutex>(mMutex); }
  // Views the client holds of the process's answer blocks.
  size_t OpenViews() {
    auto aLock = Lock();
    return mViews.size();
  }

  // --- the transport, as the client calls it ---
  HANDLE OpenBlock(const char* theName) override {
    auto aLock = Lock();
    auto aBlock = mNamed.find(theName);
    if (aBlock == mNamed.end()) return nullptr;
    return NewHandle(aBlock->second);
  }
  HANDLE CreateBlock(const char* theName, uint32_t theSize) override {
    auto aLock = Lock();
    if (mNamed.count(theName) != 0) {
      ADD_FAILURE() << "the block " << theName << " was made while another of that name was open";
      return nullptr;
    }
    auto aBlock = std::make_shared<Block>();
    aBlock->mName = theName;
    aBlock->mBytes.assign(theSize, 0);
    mNamed[theName] = aBlock;
    return NewHandle(aBlock);
  }
  void* MapBlock(HANDLE theBlock, uint32_t theSize) override {
    auto aLock = Lock();
    auto aHandle = mHandles.find(theBlock);
    if (aHandle == mHandles.end()) {
      ADD_FAILURE() << "a view of a handle the client does not hold";
      return nullptr;
    }
    const BlockPtr& aBlock = *static_cast<BlockPtr*>(theBlock);
    if (theSize > aBlock->mBytes.size()) return nullptr;
    if (mOptions.mInfoUnmappable && aBlock->mName == "FaynCacheData") return nullptr;
    // A zero-length block still needs an address of its own.
    if (aBlock->mBytes.empty()) aBlock->mBytes.reserve(1);
    void* aView = aBlock->mBytes.data();
    if (!mViews.emplace(aView, aBlock).second) ADD_FAILURE() << "a block mapped twice";
    return aView;
  }
  void UnmapBlock(void* theView) override {
    auto aLock = Lock();
    if (mViews.erase(theView) == 0) ADD_FAILURE() << "an unmap of a view the client does not hold";
  }
  void CloseBlock(HANDLE theBlock) override {
    auto aLock = Lock();
    if (mHandles.erase(theBlock) == 0) {
      ADD_FAILURE() << "a close of a handle the client does not hold";
      return;
    }
    BlockPtr* aBlock = static_cast<BlockPtr*>(theBlock);
    // The name goes with the last handle; the process keeps its own blocks named.
    if (--(*aBlock)->mHandles == 0 && !(*aBlock)->mKept) mNamed.erase((*aBlock)->mName);
    delete aBlock;
  }
  uint32_t RegisterMessage(const char* theName) override {
    auto aLock = Lock();
    mRegisteredName = theName;
    return kMessage;
  }
  LRESULT SendRequest(HWND theWindow, uint32_t theMessage, WPARAM theCode, LPARAM theThread) override {
    auto aLock = Lock();
    Request aRequest;
    aRequest.mCode = uint32_t(theCode);
    aRequest.mWindow = theWindow;
    aRequest.mMessage = theMessage;
    aRequest.mThread = theThread;
    if (theCode == Fayn::FaynCache::kFileChanges) {
      ++mFileChangeChecks;
      mRequests.push_back(aRequest);
      return 0;
    }
    char aName[32];
    std::snprintf(aName, sizeof aName, "FaynCacheReq#%d", int(theThread));
    auto aFound = mNamed.find(aName);
    if (aFound == mNamed.end()) {
      ADD_FAILURE() << "no request block " << aName;
      return 0;
    }
    std::vector<uint8_t>& aBytes = aFound->second->mBytes;
    const char* aText = reinterpret_cast<const char*>(aBytes.data());
    aRequest.mBlockName = aName;
    aRequest.mBlockSize = aBytes.size();
    aRequest.mName.assign(aText, strnlen(aText, Fayn::FaynCache::kNameSize));
    aRequest.mType.assign(aText + Fayn::FaynCache::kNameSize,
                          strnlen(aText + Fayn::FaynCache::kNameSize, Fayn::FaynCache::kTypeSize));
    aRequest.mTerminated = aRequest.mName.size() < Fayn::FaynCache::kNameSize &&
                           aRequest.mType.size() < Fayn::FaynCache::kTypeSize;
    std::memcpy(&aRequest.mSizeWord, aBytes.data() + Fayn::FaynCache::kSizeOffset, 4);
    aRequest.mData.assign(aBytes.begin() + Fayn::FaynCache::kHeaderSize, aBytes.end());
    mRequests.push_back(aRequest);
    const Key aKey(aRequest.mName, aRequest.mType);
    switch (theCode) {
      case Fayn::FaynCache::kFetch: {
        auto anObject = mObjects.find(aKey);
        if (anObject == mObjects.end()) return HoldsAny(aRequest.mName, aRequest.mType) ? 1 : 0;
        const uint32_t aSize = uint32_t(anObject->second.size());
        std::memcpy(aBytes.data() + Fayn::FaynCache::kSizeOffset, &aSize, 4);
        const int32_t anId = mNextAnswer++;
        if (!mAnswerBlockMissing) {
          char anAnswer[32];
          std::snprintf(anAnswer, sizeof anAnswer, "FaynCacheData#%d", int(anId));
          Publish(anAnswer, anObject->second.data(), aSize);
        }
        return anId;
      }
      case Fayn::FaynCache::kStore:
        if (mStoreReply) return *mStoreReply;
        mObjects[aKey].assign(aRequest.mData.begin(), aRequest.mData.begin() + aRequest.mSizeWord);
        return 1;
      case Fayn::FaynCache::kFileDeps:
        mDeps[aKey] =
            std::string(reinterpret_cast<const char*>(aRequest.mData.data()),
                        strnlen(reinterpret_cast<const char*>(aRequest.mData.data()), aRequest.mSizeWord));
        return 0;
      case Fayn::FaynCache::kUpToDate:
        mConfirmed.insert(aKey);
        return HoldsAny(aRequest.mName, aRequest.mType) ? 1 : 0;
      default:
        ADD_FAILURE() << "an unknown request code " << theCode;
        return 0;
    }
  }

  const std::string& RegisteredName() const { return mRegisteredName; }

 private:
  struct Block {
    std::string mName;
    std::vector<uint8_t> mBytes;
    int mHandles = 0;
    // Made by the process: named for as long as the process runs.
    bool mKept = false;
  };
  using BlockPtr = std::shared_ptr<Block>;

  HANDLE NewHandle(const BlockPtr& theBlock) {
    ++theBlock->mHandles;
    HANDLE aHandle = new BlockPtr(theBlock);
    mHandles.insert(aHandle);
    return aHandle;
  }
  void Publish(const std::string& theName, const void* theBytes, size_t theSize) {
    auto aBlock = std::make_shared<Block>();
    aBlock->mName = theName;
    aBlock->mKept = true;
    aBlock->mBytes.assign(static_cast<const uint8_t*>(theBytes),
                          static_cast<const uint8_t*>(theBytes) + theSize);
    mNamed[theName] = aBlock;
  }
  // The type "*" asks about every object of the name.
  bool HoldsAny(const std::string& theName, const std::string& theType) const {
    for (const auto& [aKey, aBytes] : mObjects)
      if (aKey.first == theName && (theType == "*" || aKey.second == theType)) return true;
    return false;
  }

  Options mOptions;
  std::mutex mMutex;
  std::map<std::string, BlockPtr> mNamed;
  std::set<HANDLE> mHandles;
  std::map<void*, BlockPtr> mViews;
  std::string mRegisteredName;
  int32_t mNextAnswer = 7;
};

// A cache process that the global client is connected to for the life of the object; afterwards the
// client is back on the platform's transport (not connected on this host).
class InstalledCacheProcess : public FakeCacheProcess {
 public:
  explicit InstalledCacheProcess(const Options& theOptions = Options()) : FakeCacheProcess(theOptions) {
    Fayn::gFaynCache.ResetForTests(this);
  }
  ~InstalledCacheProcess() override { Fayn::gFaynCache.ResetForTests(nullptr); }
};

}  // namespace TestSupport
