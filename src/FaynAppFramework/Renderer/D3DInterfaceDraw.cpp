// Untextured primitives of the 3D interface: lines, filled rectangles and polygons, coverage fills, the
// raw vertex entry and the polygon clipper's use.
#include "FaynAppFramework/Foundation/FaynVector.h"
#include "FaynAppFramework/Images/MemoryImage.h"
#include "FaynAppFramework/Renderer/D3DInterface.h"
#include "FaynAppFramework/Renderer/D3DStateManager.h"
#include "FaynAppFramework/Renderer/D3DVertexList.h"
#include "FaynAppFramework/Renderer/D3DHelpers.h"

#include <cstring>
#include <functional>
#include <memory>

namespace Fayn {

// Scratch space for vertices DrawPrimitiveEx must change; main thread only.
uint8_t gTempVertexData[8192];

namespace {

// Builds a vertex in the pretransformed layout: the 1.0f is rhw, so x and y are taken as screen
// coordinates, and the texture coordinates stay 0.
_D3DTLVERTEX MakeVertex(float x, float y, float z, uint32_t theColor) {
  return {x, y, z, 1.0f, theColor, 0, 0, 0};
}

}  // namespace

// Cuts the polygon against one side of the rectangle after another, each pass taking the previous
// pass's output. A null rectangle draws nothing, so a caller without a clip must draw the polygon
// itself, as FillPoly does.
void D3DInterface::DrawPolyClipped(const TRect<int>* theClipRect, const D3DVertexList& thePolygon) {
  if (theClipRect == nullptr) return;
  // The two lists take turns as source and destination, and each is cleared before it receives
  // points again. After four passes the result is back in aLists[0].
  D3DVertexList aLists[2];
  aLists[0] = thePolygon;
  const float aLeft = float(theClipRect->mX);
  const float aTop = float(theClipRect->mY);
  const float aRight = aLeft + float(theClipRect->mWidth);
  const float aBottom = aTop + float(theClipRect->mHeight);
  // The comparison picks out the points beyond a side: below the left or top value, at or above
  // the right or bottom one. A clip at x = 10 with width 20 uses 10 and 30. Coordinate 0 is x and
  // 1 is y.
  PointClipper<std::less<float>> aLess;
  PointClipper<std::greater_equal<float>> aGreaterEqual;
  aLess.ClipPoints(0, aLeft, aLists[0], aLists[1]);
  aLists[0].clear();
  aLess.ClipPoints(1, aTop, aLists[1], aLists[0]);
  aLists[1].clear();
  aGreaterEqual.ClipPoints(0, aRight, aLists[0], aLists[1]);
  aLists[0].clear();
  aGreaterEqual.ClipPoints(1, aBottom, aLists[1], aLists[0]);
  // Fewer than three points enclose no area. A fan of n points makes n - 2 triangles, so 5 points
  // give 3.
  if (aLists[0].size() > 2)
    BufferedDrawPrimitive(kTriangleFan, static_cast<unsigned long>(aLists[0].size() - 2), aLists[0].data(),
                          32, kTLVertexFormat);
}

void D3DInterface::DrawLine(double theX1, double theY1, double theX2, double theY2, const Color& theColor,
                            int theDrawMode, bool antiAlias) {
  (void)antiAlias;
  if (!PreDraw()) return;
  SetupDrawMode(theDrawMode);
  const uint32_t aColor = PackColor(theColor);
  FaynVector2 aP1{static_cast<float>(theX1), static_cast<float>(theY1)};
  FaynVector2 aP2{static_cast<float>(theX2), static_cast<float>(theY2)};
  // The line is drawn from plain screen positions, so the matrix is applied to its end points
  // here.
  if (!mTransformStack.empty()) {
    aP1 = mTransformStack.back() * aP1;
    aP2 = mTransformStack.back() * aP2;
  }
  const float aDepth = mStateManager->GetBltDepth();
  const _D3DTLVERTEX aVertices[2] = {MakeVertex(aP1.x, aP1.y, aDepth, aColor),
                                     MakeVertex(aP2.x, aP2.y, aDepth, aColor)};
  SetTexture(0, nullptr);
  // A line strip cannot join the triangle batch, so each line first flushes what is queued and
  // then costs a draw call of its own.
  BufferedDrawPrimitive(kLineStrip, 1, aVertices, 32, kTLVertexFormat);
}

void D3DInterface::WinFillRect(const TRect<int>& theRect, const Color& theColor, int theDrawMode) {
  if (!PreDraw()) return;
  SetupDrawMode(theDrawMode);
  const uint32_t aColor = PackColor(theColor);
  // Direct3D 9 puts pixel centres at whole coordinates for pretransformed vertices, so the edges
  // are moved half a pixel to fall between them. With x = 10 and width 4 the edges are 9.5 and
  // 13.5, which covers exactly pixels 10 to 13.
  const float x = float(theRect.mX) - 0.5f;
  const float y = float(theRect.mY) - 0.5f;
  const float w = float(theRect.mWidth);
  const float h = float(theRect.mHeight);
  const float aDepth = mStateManager->GetBltDepth();
  // Strip order: the second and third corners form the diagonal shared by both triangles.
  _D3DTLVERTEX aVertices[4] = {MakeVertex(x, y, aDepth, aColor), MakeVertex(x + w, y, aDepth, aColor),
                               MakeVertex(x, y + h, aDepth, aColor),
                               MakeVertex(x + w, y + h, aDepth, aColor)};
  if (!mTransformStack.empty()) {
    const FaynMatrix3& aTop = mTransformStack.back();
    const FaynVector2 aCorners[4] = {FaynVector2(x, y), FaynVector2(x, y + h), FaynVector2(x + w, y),
                                     FaynVector2(x + w, y + h)};
    for (int i = 0; i < 4; ++i) {
      const FaynVector2 aMapped = aTop * aCorners[i];
      aVertices[i].x = aMapped.x - 0.5f;
      aVertices[i].y = aMapped.y - 0.5f;
    }
  }
  SetTexture(0, nullptr);
  BufferedDrawPrimitive(kTriangleStrip, 2, aVertices, 32, kTLVertexFormat);
}

void D3DInterface::FillPoly(const TPoint<int>* thePoints, int theCount, const TRect<int>* theClipRect,
                            const Color& theColor, int theDrawMode, int theOffsetX, int theOffsetY) {
  // The arguments are tested before PreDraw, so a degenerate polygon starts no drawing work.
  if (theCount <= 2 || thePoints == nullptr || !PreDraw()) return;
  SetupDrawMode(theDrawMode);
  const uint32_t aColor = PackColor(theColor);
  SetTexture(0, nullptr);
  const float aDepth = mStateManager->GetBltDepth();
  D3DVertexList aList;
  for (int i = 0; i < theCount; ++i) {
    FaynVector2 aPoint(float(theOffsetX) + float(thePoints[i].mX),
                       float(theOffsetY) + float(thePoints[i].mY));
    // Points are transformed before clipping, so the clip rectangle is in screen coordinates and
    // is not itself transformed.
    if (!mTransformStack.empty()) aPoint = mTransformStack.back() * aPoint;
    aList.push_back(MakeVertex(aPoint.x, aPoint.y, aDepth, aColor));
  }
  if (theClipRect != nullptr)
    DrawPolyClipped(theClipRect, aList);
  else
    BufferedDrawPrimitive(kTriangleFan, static_cast<unsigned long>(theCount - 2), aList.data(), 32,
                          kTLVertexFormat);
}

void D3DInterface::FillScanLinesWithCoverage(Span* theSpans, int theCount, const Color& theColor,
                                             int theDrawMode, const unsigned char* theCoverage, int theCoverX,
                                             int theCoverY, int theCoverWidth, int theCoverHeight) {
  // Without spans there is no first one to start the bounding box from.
  if (theCount <= 0 || theSpans == nullptr) return;
  // The box uses inclusive right and bottom edges. Spans at x = 5 with width 10 and x = 8 with
  // width 20 end at 14 and 27, so the box runs from 5 to 27 and is 23 wide.
  int aMinX = theSpans[0].mX;
  int aMinY = theSpans[0].mY;
  int aMaxX = theSpans[0].mX + theSpans[0].mWidth - 1;
  int aMaxY = theSpans[0].mY;
  for (int i = 1; i < theCount; ++i) {
    aMinX = std::min(aMinX, theSpans[i].mX);
    aMinY = std::min(aMinY, theSpans[i].mY);
    aMaxX = std::max(aMaxX, theSpans[i].mX + theSpans[i].mWidth - 1);
    aMaxY = std::max(aMaxY, theSpans[i].mY);
  }
  // The spans are rebased to the box's corner in the caller's own array and are not restored, so
  // the caller must not reuse them as screen positions.
  for (int i = 0; i < theCount; ++i) {
    theSpans[i].mX -= aMinX;
    theSpans[i].mY -= aMinY;
  }
  const int aWidth = aMaxX - aMinX + 1;
  const int aHeight = aMaxY - aMinY + 1;
  if (aWidth <= 0 || aHeight <= 0) return;
  MemoryImage aImage;
  aImage.Create(aWidth, aHeight);
  // The coverage origin moves by the same amount as the spans, which keeps the mask aligned with
  // them.
  aImage.FillScanLinesWithCoverage(theSpans, theCount, theColor, theDrawMode, theCoverage, theCoverX - aMinX,
                                   theCoverY - aMinY, theCoverWidth, theCoverHeight);
  // The colour is already in the image's pixels, so it is drawn with white; the box's corner puts
  // it back where the spans were.
  Blt(&aImage, aMinX, aMinY, TRect<int>(0, 0, aWidth, aHeight), Color::White, theDrawMode);
  // The image's record goes with it (also for an image that no application knows).
  RemoveImageRenderData(&aImage);
}

void D3DInterface::ClearRect(const TRect<int>& theRect) {
  // The clearing is done on the memory image behind the current context. Without a context, or
  // when its image is not a memory image, nothing happens.
  D3DContext* aContext = static_cast<D3DContext*>(mCurrentContext.GetPointer());
  if (aContext == nullptr || aContext->mImage == nullptr) return;
  if (MemoryImage* aImage = aContext->mImage->AsMemoryImage()) aImage->ClearRect(theRect);
}

void D3DInterface::DrawPrimitiveEx(uint32_t theVertexFormat, Graphics3D::EPrimitiveType thePrimitiveType,
                                   const FaynVertex* theVertices, int thePrimitiveCount,
                                   const Color& theColor, int theDrawMode, float tx, float ty, bool blend) {
  // A negative count would give a negative vertex count and a copy of that many bytes.
  if (thePrimitiveCount <= 0 || theVertices == nullptr) return;
  const long aCount = thePrimitiveCount;
  long aVertexCount = 0;
  // Converts a primitive count to the vertices it reads: points n, line list 2n, line strip n + 1,
  // triangle list 3n, strip and fan n + 2. Four strip triangles thus read 6 vertices. An unknown
  // type leaves 0 and is refused below.
  switch (static_cast<int>(thePrimitiveType)) {
    case 1:
      aVertexCount = aCount;
      break;
    case 2:
      aVertexCount = 2 * aCount;
      break;
    case 3:
      aVertexCount = aCount + 1;
      break;
    case 4:
      aVertexCount = 3 * aCount;
      break;
    case 5:
    case 6:
      aVertexCount = aCount + 2;
      break;
    default:
      break;
  }
  if (aVertexCount <= 0 || !PreDraw()) return;
  // Queued triangles must go out before the states change, or they would be drawn with this call's
  // settings and after it.
  FlushBufferedTriangles();
  // Pairs with the PopState at the end, so the settings made in between do not leak into later
  // drawing. A return added between the two would have to pop as well.
  mStateManager->PushState();
  const uint32_t aColor = PackColor(theColor);
  SetupDrawMode(theDrawMode);
  SetTextureLinearFilter(0, blend);
  mStateManager->SetFVF(theVertexFormat);
  // Read after SetFVF because it depends on the format just set; it serves as the stride for both
  // the copy and the draw.
  const unsigned long aVertexSize = mStateManager->GetFVFSize();

  const void* aVertices = theVertices;
  // Declared outside the block below so that a heap copy lives until the draw call has used it.
  std::unique_ptr<uint8_t[]> aHeapCopy;
  const bool aPretransformed = (theVertexFormat & 0x4) != 0;
  // The copy is made only when something has to change, as the caller's vertices are const. In
  // other formats tx, ty, the colour and the transform stack are not applied here. The size test
  // guarantees room for x, y, z and rhw.
  if (aPretransformed && (aColor != 0 || tx != 0.0f || ty != 0.0f || !mTransformStack.empty()) &&
      aVertexSize >= 16) {
    const size_t aBytes = size_t(aVertexCount) * aVertexSize;
    uint8_t* aCopy = gTempVertexData;
    // At 32 bytes a vertex, 256 vertices just fill the scratch buffer and 257 go to the heap.
    if (aBytes > sizeof(gTempVertexData)) {
      aHeapCopy.reset(new uint8_t[aBytes]);
      aCopy = aHeapCopy.get();
    }
    std::memcpy(aCopy, theVertices, aBytes);
    // The word after x, y, z and rhw is the diffuse colour only when the format has one; otherwise it
    // belongs to something else (a texture coordinate) and stays.
    const bool aHasDiffuse = (theVertexFormat & 0x40) != 0;
    for (long i = 0; i < aVertexCount; ++i) {
      uint8_t* aVertex = aCopy + size_t(i) * aVertexSize;
      float aXY[2];
      // Copying through memcpy avoids reading floats from a byte buffer by a cast pointer,
      // whatever the stride's alignment.
      std::memcpy(aXY, aVertex, sizeof(aXY));
      // The offset is added before the matrix, so it is scaled and turned with the shape: under a
      // doubling matrix, x = 1 with tx = 5 becomes 12.
      aXY[0] += tx;
      aXY[1] += ty;
      if (!mTransformStack.empty()) {
        const FaynVector2 aMapped = mTransformStack.back() * FaynVector2(aXY[0], aXY[1]);
        aXY[0] = aMapped.x;
        aXY[1] = aMapped.y;
      }
      std::memcpy(aVertex, aXY, sizeof(aXY));
      // The diffuse word occupies bytes 16 to 19, hence the minimum of 20.
      if (aHasDiffuse && aVertexSize >= 20) {
        uint32_t aDiffuse;
        std::memcpy(&aDiffuse, aVertex + 16, sizeof(aDiffuse));
        // Zero means that the vertex has no colour of its own; another value is kept, so theColor
        // is a default and not a tint.
        if (aDiffuse == 0) std::memcpy(aVertex + 16, &aColor, sizeof(aColor));
      }
    }
    aVertices = aCopy;
  }
  DrawPrimitiveInternal(static_cast<int>(thePrimitiveType), static_cast<unsigned long>(aCount), aVertices,
                        static_cast<int>(aVertexSize), theVertexFormat);
  mTotalPrimitives += static_cast<unsigned>(aCount);
  ++mDrawPrimitiveCalls;
  mStateManager->PopState();
}

}  // namespace Fayn
