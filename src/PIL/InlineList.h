// A list that holds up to N elements inside itself and moves them all to the heap only when it grows past
// N. The colour and alpha keys of every live particle are such lists: a particle reads them on every update,
// and the common few then come in the particle's own cache lines instead of from a block of their own.
// The interface is the part of std::vector the key managers use; elements stay contiguous and in order.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace PIL {

template <class T, size_t N>
class InlineList {
 public:
  using value_type = T;
  using iterator = T*;
  using const_iterator = const T*;

  InlineList() = default;
  InlineList(const InlineList& theOther) { *this = theOther; }
  // Copies only the elements in use; a list kept inline keeps no heap block.
  InlineList& operator=(const InlineList& theOther) {
    if (this == &theOther) return *this;
    mSize = theOther.mSize;
    if (theOther.OnHeap()) {
      mHeap = theOther.mHeap;
    } else {
      mHeap.clear();
      for (size_t i = 0; i < mSize; ++i) mInline[i] = theOther.mInline[i];
    }
    return *this;
  }

  size_t size() const { return mSize; }
  bool empty() const { return mSize == 0; }
  T* data() { return OnHeap() ? mHeap.data() : mInline.data(); }
  const T* data() const { return OnHeap() ? mHeap.data() : mInline.data(); }
  T* begin() { return data(); }
  T* end() { return data() + mSize; }
  const T* begin() const { return data(); }
  const T* end() const { return data() + mSize; }
  T& operator[](size_t i) { return data()[i]; }
  const T& operator[](size_t i) const { return data()[i]; }
  T& front() { return data()[0]; }
  const T& front() const { return data()[0]; }
  T& back() { return data()[mSize - 1]; }
  const T& back() const { return data()[mSize - 1]; }

  void clear() {
    mHeap.clear();
    mSize = 0;
  }

  template <class... Args>
  T& emplace_back(Args&&... theArgs) {
    if (mSize < N) {
      mInline[mSize] = T(std::forward<Args>(theArgs)...);
      return mInline[mSize++];
    }
    // Past the inline room every element lives on the heap, so the list stays one block.
    if (mSize == N) mHeap.assign(mInline.begin(), mInline.end());
    mHeap.emplace_back(std::forward<Args>(theArgs)...);
    ++mSize;
    return mHeap.back();
  }

 private:
  bool OnHeap() const { return mSize > N; }

  std::array<T, N> mInline{};
  std::vector<T> mHeap;  // every element while there are more than N, else empty
  uint32_t mSize = 0;
};

}  // namespace PIL
