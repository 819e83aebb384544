// The vertex batch, the transform stack and the filter hooks of the 3D interface.
#include "FaynAppFramework/Foundation/FaynMath.h"
#include "FaynAppFramework/Renderer/D3DInterface.h"
#include "FaynAppFramework/Renderer/D3DVertexList.h"
#include "FaynAppFramework/Renderer/D3DHelpers.h"

namespace Fayn {

namespace {}  // namespace

// Gathers triangles into one vertex batch, so that many small primitives reach the device in few
// draw calls. BufferedDrawPrimitive offers each request to the filter hook, then unrolls lists,
// strips and fans into separate triangles in mBatch, which FlushBufferedTriangles draws as one
// list. Requests that cannot be batched flush first and are drawn directly. Vertices enter the
// batch as given, so a matrix from the transform stack has to be applied to them beforehand.
// GetCoord and Interpolate serve edge cutting: coordinates 0 to 4 are x, y, z, u and v, and
// another index reads as 0.
float GetCoord(const _D3DTLVERTEX& theVertex, int theCoord) {
  switch (theCoord) {
    case 0:
      return theVertex.x;
    case 1:
      return theVertex.y;
    case 2:
      return theVertex.z;
    case 3:
      return theVertex.u;
    case 4:
      return theVertex.v;
    default:
      return 0.0f;
  }
}

// Fields not blended here, z among them, keep the value they have in a.
_D3DTLVERTEX Interpolate(const _D3DTLVERTEX& a, const _D3DTLVERTEX& b, float t) {
  _D3DTLVERTEX aResult = a;
  aResult.x = a.x + (b.x - a.x) * t;
  aResult.y = a.y + (b.y - a.y) * t;
  aResult.u = a.u + (b.u - a.u) * t;
  aResult.v = a.v + (b.v - a.v) * t;
  if (a.diffuse != b.diffuse) {
    auto aChannel = [&](int theShift) {
      const float aFrom = float((a.diffuse >> theShift) & 0xFF);
      const float aTo = float((b.diffuse >> theShift) & 0xFF);
      // The cast drops the fraction: halfway from 0 to 255 gives 127.5, stored as 127.
      return static_cast<uint32_t>(static_cast<int>(FaynMath::Lerp(aFrom, aTo, t))) & 0xFF;
    };
    const uint32_t aRed = aChannel(16);
    const uint32_t aGreen = aChannel(8);
    const uint32_t aBlue = aChannel(0);
    const uint32_t aAlpha = aChannel(24);
    aResult.diffuse = (aAlpha << 24) | (aRed << 16) | (aGreen << 8) | aBlue;
  }
  return aResult;
}

void D3DInterface::BufferedDrawPrimitive(int thePrimitiveType, unsigned long thePrimitiveCount,
                                         const _D3DTLVERTEX* theVertices, int theStride,
                                         unsigned long theVertexFormat) {
  // The filter sees every request, even an empty one, and by returning false it stops the draw
  // altogether.
  if (mDrawPrimFilter != nullptr &&
      !mDrawPrimFilter(mDrawPrimFilterContext, thePrimitiveType, static_cast<uint32_t>(thePrimitiveCount),
                       reinterpret_cast<const FaynVertex2D*>(theVertices), theStride))
    return;
  if (thePrimitiveCount == 0 || theVertices == nullptr) return;

  const unsigned long aCapacity = static_cast<unsigned long>(mBatchCapacity);
  // Strips and fans are copied whole, so their unrolled size must fit an empty batch. A list may
  // be longer, since it is copied one triangle at a time with flushes in between.
  const bool aBatchable = theStride == 32 && theVertexFormat == kTLVertexFormat &&
                          (thePrimitiveType == kTriangleList || thePrimitiveType == kTriangleStrip ||
                           thePrimitiveType == kTriangleFan) &&
                          (thePrimitiveType == kTriangleList || 3 * thePrimitiveCount <= aCapacity);
  if (!aBatchable) {
    // What was queued earlier has to be drawn before this primitive, or the drawing order would
    // change.
    FlushBufferedTriangles();
    DrawPrimitiveInternal(thePrimitiveType, thePrimitiveCount, theVertices, theStride, theVertexFormat);
    mTotalPrimitives += static_cast<unsigned>(thePrimitiveCount);
    ++mDrawPrimitiveCalls;
    return;
  }

  // The batch is emptied only inside a scene: when a flush leaves no room the primitives are dropped
  // rather than written past the end.
  if (thePrimitiveType == kTriangleList) {
    for (unsigned long i = 0; i < thePrimitiveCount; ++i) {
      if (mBatchCount > mBatchCapacity - 3) FlushBufferedTriangles();
      if (mBatchCount > mBatchCapacity - 3) {
        // Triangles before i are already queued; with 10 requested and no room at i = 4, the count
        // rises by 6.
        mDroppedPrimitives += static_cast<unsigned>(thePrimitiveCount - i);
        return;
      }
      for (int k = 0; k < 3; ++k) mBatch[mBatchCount++] = theVertices[3 * i + k];
    }
  } else {
    // Two strip triangles read 4 source vertices but take 6 places in the batch.
    const unsigned long aNeeded = 3 * thePrimitiveCount;
    if (aNeeded > aCapacity - static_cast<unsigned long>(mBatchCount)) FlushBufferedTriangles();
    if (aNeeded > aCapacity - static_cast<unsigned long>(mBatchCount)) {
      mDroppedPrimitives += static_cast<unsigned>(thePrimitiveCount);
      return;
    }
    // Triangle i of a strip is vertices i, i + 1 and i + 2; of a fan 0, i + 1 and i + 2. Each is copied
    // straight from the caller's vertices.
    _D3DTLVERTEX* aOut = mBatch + mBatchCount;
    const bool aStrip = thePrimitiveType == kTriangleStrip;
    for (unsigned long i = 0; i < thePrimitiveCount; ++i, aOut += 3) {
      aOut[0] = theVertices[aStrip ? i : 0];
      aOut[1] = theVertices[i + 1];
      aOut[2] = theVertices[i + 2];
    }
    mBatchCount += static_cast<int>(aNeeded);
  }
  if (mBatchCount > mBatchCapacity - 3) FlushBufferedTriangles();
}

void D3DInterface::FlushBufferedTriangles() {
  // Outside a scene the batch is kept, so a caller needing room must test mBatchCount again
  // afterwards.
  if (!mSceneBegun || mBatchCount == 0) return;
  const unsigned long aTriangles = static_cast<unsigned long>(mBatchCount / 3);
  DrawPrimitiveInternal(kTriangleList, aTriangles, mBatch, 32, kTLVertexFormat);
  mTotalPrimitives += static_cast<unsigned>(aTriangles);
  ++mDrawPrimitiveCalls;
  mBatchCount = 0;
}

void D3DInterface::SetBltFilter(BltFilter theFilter, void* theContext) {
  mBltFilter = theFilter;
  mBltFilterContext = theContext;
}

// The context is stored as a plain pointer and passed back as the filter's first argument, so it
// must stay valid while the filter is set. A null filter lets every primitive through.
void D3DInterface::SetDrawPrimFilter(DrawPrimFilter theFilter, void* theContext) {
  mDrawPrimFilter = theFilter;
  mDrawPrimFilterContext = theContext;
}

void D3DInterface::PushTransform(const FaynMatrix3& theTransform, bool concatenate) {
  // Each entry holds the full product, so drawing needs only the top one and a pop restores the
  // previous state. The new transform is the right-hand factor and therefore acts on points before
  // the outer ones. Without concatenate it hides the entries below until popped.
  if (concatenate && !mTransformStack.empty())
    mTransformStack.push_back(mTransformStack.back() * theTransform);
  else
    mTransformStack.push_back(theTransform);
}

void D3DInterface::PopTransform() {
  if (!mTransformStack.empty()) mTransformStack.pop_back();
}

}  // namespace Fayn
