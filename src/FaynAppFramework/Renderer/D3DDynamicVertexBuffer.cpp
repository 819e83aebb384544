/*
 * Appends batches of vertices to a device buffer, each behind the last, and starts over at index 0
 * when one does not fit in the rest. InitBuffer has to create the buffer before Write can store
 * anything. Write returns the start index of its batch, and ApplyToDevice binds the buffer to a
 * stream.
 */
#include "FaynAppFramework/Renderer/D3DDynamicVertexBuffer.h"

#include "FaynAppFramework/Renderer/D3DInterface.h"
#include "Veltrix/Direct3D9.h"

#include <cstring>

namespace Fayn {

bool D3DDynamicVertexBuffer::InitBuffer(D3DInterface* theInterface) {
  CleanupBuffer();
  // A limit of 0 succeeds without a buffer, and Write then returns -1.
  if (mVertLimit == 0) return true;
  theInterface->Flush(RenderDevice3D::FLUSHF_ManagedResources_Immediate);
  const HRESULT aResult = theInterface->InternalCreateVertexBuffer(
      mVertLimit * kVertexSize, true, D3DInterface::kTLVertexFormat, 0, &mBuffer);
  return !D3DInterface::CheckDXError(aResult, "D3DDynamicVertexBuffer CreateVertexBuffer");
}

int D3DDynamicVertexBuffer::Write(D3DInterface* theInterface, unsigned long theCount,
                                  const void* theVertices) {
  // A count the buffer can never hold would lock past its end.
  if (mBuffer == nullptr || theCount > mVertLimit) return -1;
  unsigned long aFlags = D3DLOCK_NOOVERWRITE;
  unsigned aPosition = mWritePosition;
  // With a limit of 1000 and position 900, 100 vertices still fit, while 101 discard the contents
  // and start at 0.
  if (aPosition + theCount > mVertLimit) {
    aFlags = D3DLOCK_DISCARD;
    aPosition = 0;
  }
  void* aData = nullptr;
  const HRESULT aResult = theInterface->InternalVertexBufferLock(
      mBuffer, aPosition * kVertexSize, static_cast<unsigned>(theCount) * kVertexSize, &aData, aFlags);
  if (D3DInterface::CheckDXError(aResult, "D3DDynamicVertexBuffer::Write Lock") || aData == nullptr)
    return -1;
  std::memcpy(aData, theVertices, theCount * kVertexSize);
  theInterface->InternalVertexBufferUnlock(mBuffer);
  // Moved after the copy, so a failed lock leaves the position unchanged.
  mWritePosition = aPosition + static_cast<unsigned>(theCount);
  return static_cast<int>(aPosition);
}

void D3DDynamicVertexBuffer::ApplyToDevice(D3DInterface* theInterface, unsigned long theStream) {
  theInterface->InternalSetStreamSource(static_cast<unsigned>(theStream), mBuffer, kVertexSize);
}

void D3DDynamicVertexBuffer::CleanupBuffer() {
  if (mBuffer != nullptr) mBuffer->Release();
  mBuffer = nullptr;
  mWritePosition = 0;
}

}  // namespace Fayn
