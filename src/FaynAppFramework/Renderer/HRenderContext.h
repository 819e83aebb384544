// Opaque handle of one drawing context of a render device, copied by value.
#pragma once

#include <cstdint>

namespace Fayn {

class HRenderContext {
 public:
  // A null pointer makes the invalid handle.
  HRenderContext(void* thePointer = nullptr) : mPointer(thePointer) {}
  // Devices that keep no per-context state hand out the integer 1.
  HRenderContext(uintptr_t theValue) : mPointer(reinterpret_cast<void*>(theValue)) {}

  bool IsValid() const { return mPointer != nullptr; }
  void* GetPointer() const { return mPointer; }
  bool operator==(const HRenderContext& theOther) const { return mPointer == theOther.mPointer; }

 private:
  void* mPointer;
};

}  // namespace Fayn
