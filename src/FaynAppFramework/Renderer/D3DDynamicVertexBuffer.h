// A device vertex buffer of pre-transformed vertices (32 bytes, format 0x1C4), filled front to back
// without waiting for the device and discarded when full.
#pragma once

#include <cstdint>

struct IUnknown;

namespace Fayn {

class D3DInterface;

class D3DDynamicVertexBuffer {
 public:
  static constexpr unsigned kVertexSize = 32;

  IUnknown* mBuffer = nullptr;
  unsigned mWritePosition = 0;
  unsigned mVertLimit;

  explicit D3DDynamicVertexBuffer(unsigned long theVertLimit)
      : mVertLimit(static_cast<unsigned>(theVertLimit)) {}
  D3DDynamicVertexBuffer(const D3DDynamicVertexBuffer&) = delete;
  D3DDynamicVertexBuffer& operator=(const D3DDynamicVertexBuffer&) = delete;
  virtual ~D3DDynamicVertexBuffer() { CleanupBuffer(); }

  bool InitBuffer(D3DInterface* theInterface);
  // The index of the first written vertex, or -1 when nothing was written (a count above the limit too).
  int Write(D3DInterface* theInterface, unsigned long theCount, const void* theVertices);
  void ApplyToDevice(D3DInterface* theInterface, unsigned long theStream);
  unsigned long GetVertLimit() const { return mVertLimit; }
  void CleanupBuffer();
};

}  // namespace Fayn
