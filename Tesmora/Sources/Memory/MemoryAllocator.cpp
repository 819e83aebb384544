#include "Memory/MemoryAllocator.h"

#include "Memory/GlobalMemory.h"

#include <cstdlib>
#include <cstring>
#include <mutex>
#include <unordered_set>

namespace Halvorn {

HostHeap gHostHeap = {std::malloc, std::calloc, std::realloc, std::free};

namespace {

struct LiveBlocks {
  std::mutex mLock;
  std::unordered_set<const void*> mBlocks;
};

LiveBlocks& Live() {
  static LiveBlocks* sLive = new LiveBlocks;
  return *sLive;
}

void Track(const void* inMemory) {
  std::lock_guard<std::mutex> guard(Live().mLock);
  Live().mBlocks.insert(inMemory);
}

void Untrack(const void* inMemory) {
  std::lock_guard<std::mutex> guard(Live().mLock);
  Live().mBlocks.erase(inMemory);
}

unsigned char* HostBlock(void* inMemory) {
  return static_cast<unsigned char*>(inMemory) - kMemoryBlockHeader;
}

void* CallerBytes(unsigned char* inBlock, CMemoryAllocator* inOwner) {
  unsigned char* memory = inBlock + kMemoryBlockHeader;
  std::memcpy(memory - sizeof(void*), &inOwner, sizeof(void*));
  return memory;
}

}  // namespace

CMemoryAllocator::~CMemoryAllocator() {
  // The block belongs to the handle: closing the last reference must not leak it.
  ReleaseMemory();
}

bool CMemoryAllocator::AllocateMemory(uint32_t inFlags, uint32_t inSize) {
  size_t total = kMemoryBlockHeader + static_cast<size_t>(inSize);
  void* block = inFlags != 0 ? gHostHeap.mAllocateZeroed(1, total) : gHostHeap.mAllocate(total);
  if (block == nullptr) return false;
  ReleaseMemory();
  mMemory = CallerBytes(static_cast<unsigned char*>(block), this);
  Track(mMemory);
  mSize = inSize;
  mFlags = inFlags;
  return true;
}

bool CMemoryAllocator::ReallocateMemory(uint32_t inFlags, uint32_t inSize) {
  if (mMemory == nullptr) return AllocateMemory(inFlags, inSize);
  size_t total = kMemoryBlockHeader + static_cast<size_t>(inSize);
  void* block = gHostHeap.mReallocate(HostBlock(mMemory), total);
  if (block == nullptr) return false;
  uint32_t oldSize = mSize;
  Untrack(mMemory);
  mMemory = CallerBytes(static_cast<unsigned char*>(block), this);
  Track(mMemory);
  if ((inFlags & GMEM_ZEROINIT) != 0 && inSize > oldSize) {
    std::memset(static_cast<unsigned char*>(mMemory) + oldSize, 0, inSize - oldSize);
  }
  mSize = inSize;
  mFlags = inFlags;
  return true;
}

void CMemoryAllocator::ReleaseMemory() {
  if (mMemory != nullptr) {
    Untrack(mMemory);
    gHostHeap.mFree(HostBlock(mMemory));
    mMemory = nullptr;
  }
}

CMemoryAllocator* CMemoryAllocator::FromPointer(const void* inMemory) {
  if (inMemory == nullptr) return nullptr;
  {
    std::lock_guard<std::mutex> guard(Live().mLock);
    if (Live().mBlocks.count(inMemory) == 0) return nullptr;
  }
  CMemoryAllocator* owner = nullptr;
  std::memcpy(&owner, static_cast<const unsigned char*>(inMemory) - sizeof(void*), sizeof(void*));
  return owner;
}

}  // namespace Halvorn
