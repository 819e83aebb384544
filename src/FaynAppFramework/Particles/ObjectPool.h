// Storage for the particles and free emitters of one effect. They come and go on every update, so they
// are built in place in fixed 32 KB blocks and a freed slot goes back on a stack of free slot numbers;
// blocks are only added, never returned while the pool lives, so once the first blocks exist a new
// particle costs no memory allocation.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <vector>

namespace Fayn {

template <typename T>
class ObjectPool {
 public:
  static constexpr int kBlockSize = 0x8000;
  static_assert(sizeof(T) <= kBlockSize, "an object must fit in one block");
  static_assert(alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__, "blocks are only default-aligned");

  int mNumPools = 0;
  // Free slots, and the height of the free stack.
  int mNumAvailObjects = 0;
  std::vector<std::unique_ptr<std::byte[]>> mDataPools;
  // The free stack: entry i lies in array i / n at place i % n, n the objects per block.
  std::vector<std::unique_ptr<int[]>> mFreePools;
  int mObjSize = static_cast<int>(sizeof(T));

 public:
  ObjectPool() = default;
  ObjectPool(const ObjectPool&) = delete;
  ObjectPool& operator=(const ObjectPool&) = delete;
  // Objects still allocated are not destroyed: their owner frees them first.
  ~ObjectPool() = default;

  int ObjectsPerBlock() const { return kBlockSize / mObjSize; }

  T* Alloc() {
    if (mNumAvailObjects == 0) GrowPool();
    --mNumAvailObjects;
    const int aSlot = StackEntry(mNumAvailObjects);
    const int n = ObjectsPerBlock();
    std::byte* aPlace = mDataPools[size_t(aSlot / n)].get() + size_t(aSlot % n) * size_t(mObjSize);
    return new (aPlace) T();
  }

  // Destroys the object in every case; only an object lying in one of this pool's slots frees a slot.
  void Free(T* theObject) {
    if (theObject == nullptr) return;
    const int n = ObjectsPerBlock();
    const auto anAddress = reinterpret_cast<std::uintptr_t>(theObject);
    for (int i = mNumPools - 1; i >= 0; --i) {
      const auto aStart = reinterpret_cast<std::uintptr_t>(mDataPools[size_t(i)].get());
      if (anAddress < aStart || anAddress - aStart >= std::uintptr_t(kBlockSize)) continue;
      const int aPlace = static_cast<int>((anAddress - aStart) / std::uintptr_t(mObjSize));
      // The tail of a block past its last whole slot holds no object.
      if (aPlace < n && mNumAvailObjects < mNumPools * n) {
        StackEntry(mNumAvailObjects) = i * n + aPlace;
        ++mNumAvailObjects;
      }
      break;
    }
    theObject->~T();
  }

  // Adds one block; its slots go on top of the free stack, the block's last slot on top, so the next
  // allocation takes it.
  void GrowPool() {
    const int i = mNumPools;
    const int n = ObjectsPerBlock();
    mDataPools.push_back(std::make_unique<std::byte[]>(size_t(kBlockSize)));
    mFreePools.push_back(std::make_unique<int[]>(size_t(n)));
    ++mNumPools;
    const int aBase = mNumAvailObjects;
    mNumAvailObjects += n;
    for (int j = 0; j < n; ++j) StackEntry(aBase + j) = i * n + j;
  }

 private:
  int& StackEntry(int theHeight) {
    const int n = ObjectsPerBlock();
    return mFreePools[size_t(theHeight / n)][size_t(theHeight % n)];
  }
};

}  // namespace Fayn
