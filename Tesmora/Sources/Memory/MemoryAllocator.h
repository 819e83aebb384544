// A global or local memory handle: a kernel object that owns one block from the host heap. The block
// starts with a header of alignof(std::max_align_t) bytes whose last pointer-sized word points back at the
// handle, so GlobalHandle can turn the caller's pointer back into its handle and the caller's bytes keep
// the alignment of malloc.
#pragma once

#include "Handle/KernelObject.h"

#include <cstddef>

namespace Halvorn {

// The host heap the blocks come from; tests substitute it to drive the out-of-memory paths.
struct HostHeap {
  void* (*mAllocate)(size_t inSize);
  void* (*mAllocateZeroed)(size_t inCount, size_t inSize);
  void* (*mReallocate)(void* inBlock, size_t inSize);
  void (*mFree)(void* inBlock);
};
extern HostHeap gHostHeap;

inline constexpr size_t kMemoryBlockHeader = alignof(std::max_align_t);
static_assert(kMemoryBlockHeader >= sizeof(void*));

class CMemoryAllocator : public CKernelObject {
 public:
  CMemoryAllocator() = default;
  CMemoryAllocator(void* inMemory, uint32_t inSize, uint32_t inFlags)
      : mMemory(inMemory), mSize(inSize), mFlags(inFlags) {}
  ~CMemoryAllocator() override;

  // Zero-filled when the flags are non-zero. False when the host has no memory.
  bool AllocateMemory(uint32_t inFlags, uint32_t inSize);
  // Resizes the block. When the host refuses, the old block, size and flags stay and the result is false.
  // Growth is zero-filled when the flags ask for zero-initialised memory.
  bool ReallocateMemory(uint32_t inFlags, uint32_t inSize);
  void ReleaseMemory();

  void* GetMemHandle() const { return mMemory; }
  uint32_t TotalMemoryInBytes() const { return mSize; }
  uint32_t GetMemFlags() const { return mFlags; }
  void SetMemFlags(uint32_t inFlags) { mFlags = inFlags; }

  // The handle whose block starts at the caller's pointer; null for any other pointer. Live blocks are
  // kept in a table, so a foreign pointer is never read.
  static CMemoryAllocator* FromPointer(const void* inMemory);

 private:
  void* mMemory = nullptr;
  uint32_t mSize = 0;
  uint32_t mFlags = 0;
};

}  // namespace Halvorn
