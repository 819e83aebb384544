#include "Memory/MemoryAllocator.h"

#include "Memory/GlobalMemory.h"

#include <cstdlib>
#include <cstring>

namespace Halvorn {

HostHeap gHostHeap = {std::malloc, std::calloc, std::realloc, std::free};

namespace {

unsigned char* HostBlock(void* inMemory) { return static_cast<unsigned char*>(inMemory) - kMemoryBlockHeader; }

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
  mMemory = CallerBytes(static_cast<unsigned char*>(block), this);
  if ((inFlags & GMEM_ZEROINIT) != 0 && inSize > oldSize) {
    std::memset(static_cast<unsigned char*>(mMemory) + oldSize, 0, inSize - oldSize);
  }
  mSize = inSize;
  mFlags = inFlags;
  return true;
}

void CMemoryAllocator::ReleaseMemory() {
  if (mMemory != nullptr) {
    gHostHeap.mFree(HostBlock(mMemory));
    mMemory = nullptr;
  }
}

CMemoryAllocator* CMemoryAllocator::FromPointer(const void* inMemory) {
  if (inMemory == nullptr) return nullptr;
  CMemoryAllocator* owner = nullptr;
  std::memcpy(&owner, static_cast<const unsigned char*>(inMemory) - sizeof(void*), sizeof(void*));
  return owner;
}

}  // namespace Halvorn
