// Base of the PLOVA parser-generator library: the replaceable client through which every allocation and
// every fatal error goes, the exception type that token intercepts throw, and the growable arrays.
#pragma once

#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>
#include <type_traits>
#include <utility>

namespace PLOVA {

// Memory and error hooks. LibError must not return (it may throw an XLibException instead).
class ILibClient {
 public:
  virtual void* LibMalloc(size_t size) = 0;
  virtual void* LibRealloc(void* block, size_t size) = 0;
  virtual void LibFree(void* block) = 0;
  virtual void LibError(const char* text) = 0;

 protected:
  ~ILibClient() = default;
};

// The default client: the system allocator, and on error a message and exit status 1.
class CLibClient : public ILibClient {
 public:
  void* LibMalloc(size_t size) override;
  void* LibRealloc(void* block, size_t size) override;
  void LibFree(void* block) override;
  void LibError(const char* text) override;
};

// Base of every exception thrown through the library (by token intercepts or by a client's LibError).
class XLibException {
 public:
  virtual ~XLibException() = default;
  virtual const char* LibExceptionGetText() const { return ""; }
};

ILibClient* LIB_GetDefaultClient();
ILibClient*& LIB_GetClientRef();
ILibClient* LIB_GetClient();
ILibClient* LIB_SetClient(ILibClient* client);

// Every block carries a hidden header holding the client that allocated it, so it is freed through that
// client even after the current client changed.
constexpr size_t kLibBlockHeader = alignof(std::max_align_t);
void* LIB_ClientMalloc(size_t size);
void* LIB_ClientRealloc(void* block, size_t size);
void LIB_ClientFree(void* block);

// Size of the shared formatting buffer that LIB_Va falls back to and LIB_Errorf uses.
constexpr size_t kLibVaBufferSize = 4096;

// Formats into the buffer (size bytes), or into the shared buffer when the buffer is null. A null format
// gives null.
char* LIB_Va(const char* format, char* buffer, size_t size, va_list args);
[[noreturn]] void LIB_Errorf(const char* format, ...) __attribute__((format(printf, 1, 2)));
float LIB_GetVersion();

// Copies text into a buffer of size bytes, always terminated and cut to fit.
void LIB_CopyText(char* buffer, size_t size, const char* text);

// Copies of strings and objects living in client-tagged blocks.
char* LIB_StrDup(const char* text);
char* LIB_StrNDup(const char* text, size_t length);

template <typename T, typename... Args>
T* LIB_New(Args&&... args) {
  void* block = LIB_ClientMalloc(sizeof(T));
  try {
    return new (block) T(std::forward<Args>(args)...);
  } catch (...) {
    LIB_ClientFree(block);
    throw;
  }
}

template <typename T>
void LIB_Delete(T* object) {
  if (object) {
    object->~T();
    LIB_ClientFree(object);
  }
}

// Untyped growable array of client-tagged memory.
class CDatArray {
 public:
  CDatArray(int32_t count, int32_t elementSize);
  ~CDatArray();
  CDatArray(const CDatArray&) = delete;
  CDatArray& operator=(const CDatArray&) = delete;

  void Realloc(int32_t elementSize);
  void Remove(int32_t first, int32_t howMany, int32_t elementSize);

  void* mData = nullptr;
  int32_t mCount = 0;
  int32_t mCapacity = 0;
  int32_t mElementSize = 0;
};

// Typed view of a CDatArray. Elements are moved with memmove, so they must be trivially copyable.
template <typename T>
class TDatArray : public CDatArray {
  static_assert(std::is_trivially_copyable_v<T>, "TDatArray moves its elements bytewise");

 public:
  explicit TDatArray(int32_t count = 0) : CDatArray(count, int32_t(sizeof(T))) {
    if (mData) std::memset(mData, 0, size_t(mCapacity) * sizeof(T));
  }
  ~TDatArray() { RemoveAll(); }

  int32_t GetCount() const { return mCount; }
  T& operator[](int32_t index) {
    CheckIndex(index);
    return static_cast<T*>(mData)[index];
  }
  const T& operator[](int32_t index) const {
    CheckIndex(index);
    return static_cast<const T*>(mData)[index];
  }

  int32_t AddNoConstruct(int32_t n) {
    if (n < 0 || n > INT32_MAX / 2 - mCount) LIB_Errorf("TDatArray::AddNoConstruct: Bad element count %d", n);
    int32_t first = mCount;
    mCount += n;
    if (mCount > mCapacity) {
      mCapacity = mCount + mCount / 4 + 32;
      Realloc(int32_t(sizeof(T)));
    }
    return first;
  }
  int32_t Add(int32_t n) {
    int32_t first = AddNoConstruct(n);
    for (int32_t i = first; i < mCount; ++i) new (static_cast<T*>(mData) + i) T();
    return first;
  }
  int32_t AddItem(const T& value) {
    T copy = value;  // the value may live inside the block that grows
    int32_t index = AddNoConstruct(1);
    new (static_cast<T*>(mData) + index) T(copy);
    return index;
  }
  void Remove(int32_t first, int32_t n) { CDatArray::Remove(first, n, int32_t(sizeof(T))); }
  void Purge() { mCount = 0; }
  void Shrink() {
    mCapacity = mCount;
    Realloc(int32_t(sizeof(T)));
  }
  void RemoveAll() {
    Purge();
    Shrink();
  }

 private:
  void CheckIndex(int32_t index) const {
    if (index < 0 || index >= mCount) LIB_Errorf("TDatArray: Index %d out of range (%d)", index, mCount);
  }
};

}  // namespace PLOVA
