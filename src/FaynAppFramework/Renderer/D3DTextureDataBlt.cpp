// The texture record's drawing: an image rectangle walked piece by piece into textured quads, or into the
// image's alpha-coverage triangles when it lies in one piece, handed to the vertex batch.
#include "FaynAppFramework/Foundation/FaynVector.h"
#include "FaynAppFramework/Images/ImageFlags.h"
#include "FaynAppFramework/Images/MemoryImage.h"
#include "FaynAppFramework/Renderer/D3DInterface.h"
#include "FaynAppFramework/Renderer/D3DStateManager.h"
#include "FaynAppFramework/Renderer/D3DTextureData.h"
#include "FaynAppFramework/Renderer/D3DVertexList.h"
#include "FaynAppFramework/Renderer/D3DHelpers.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Fayn {

namespace {

// Packs the fields in the order the device reads them: position, then 1.0 as reciprocal w because
// x and y are already screen coordinates, the diffuse colour, 0 as specular, and the texture
// coordinates. Eight 4-byte fields make the stride of 32 that the draw calls below pass.
_D3DTLVERTEX Vertex(float x, float y, float z, uint32_t theColor, float u, float v) {
  return {x, y, z, 1.0f, theColor, 0, u, v};
}

// Cuts the source rectangle to the record's image: a rectangle reaching outside it would ask for pieces
// that do not exist. What is cut on the left and top moves the destination by as much. False when
// nothing is left.
bool CutToImage(TRect<int>& theRect, int theWidth, int theHeight, float& theX, float& theY) {
  // For a rectangle at x -10, 50 wide, on a 64-wide image, the left edge becomes 0 and the right
  // edge 40, so the width left is 40 and theX moves 10 to the right. When nothing is left, the
  // rectangle and the position stay unchanged.
  const int aLeft = std::max(theRect.mX, 0);
  const int aTop = std::max(theRect.mY, 0);
  const int aRight = std::min(theRect.mX + theRect.mWidth, theWidth);
  const int aBottom = std::min(theRect.mY + theRect.mHeight, theHeight);
  if (aLeft >= aRight || aTop >= aBottom) return false;
  theX += float(aLeft - theRect.mX);
  theY += float(aTop - theRect.mY);
  theRect = TRect<int>(aLeft, aTop, aRight - aLeft, aBottom - aTop);
  return true;
}

// Scratch vertices of one blit's triangles; the drawing is main-thread only.
std::vector<_D3DTLVERTEX>& TriangleScratch() {
  // The vector lives on between blits, so its capacity is reused; each user clears it before
  // filling it.
  static std::vector<_D3DTLVERTEX> sVertices;
  return sVertices;
}

}  // namespace

// The blits call this before their early returns, so one that draws nothing still marks the record
// as used in this frame. Recording the frame number makes further blits of the same frame add
// nothing.
void D3DTextureData::CountTextureBytes(D3DInterface* theInterface) {
  if (mLastFrameUsed < theInterface->mFrameNumber) {
    theInterface->mTextureBytesThisFrame += unsigned(mTexMemSize);
    mLastFrameUsed = theInterface->mFrameNumber;
  }
}

void D3DTextureData::SelectTexture(D3DInterface* theInterface, IUnknown* theTexture) {
  // An index of -1 means the record has no palette. The walk comes through here for each piece, so
  // the palette is selected again along with each texture.
  if (mPaletteIndex != -1 && theInterface->mStateManager != nullptr)
    theInterface->mStateManager->SetCurrentTexturePalette(static_cast<unsigned long>(mPaletteIndex));
  theInterface->SetTextureDirect(0, theTexture);
}

// GetTexture does the cutting: it is asked for all that remains to the right and below, and
// shrinks the size to the edge of the piece holding the point. With 64-wide pieces, a rectangle
// from x 30 to 130 is walked in widths of 34, 64 and 2. The rectangle must not be empty: without a
// column the row height stays 0 and the outer loop does not advance. Both callers run CutToImage
// first.
template <class Draw>
void D3DTextureData::WalkPieces(D3DInterface* theInterface, const TRect<int>& theSrcRect, float theX,
                                float theY, Draw theDraw) {
  const int aRight = theSrcRect.mX + theSrcRect.mWidth;
  const int aBottom = theSrcRect.mY + theSrcRect.mHeight;
  Piece aPiece;
  aPiece.mY = theY;
  for (int aSrcY = theSrcRect.mY; aSrcY < aBottom;) {
    aPiece.mX = theX;
    int aRowHeight = 0;
    for (int aSrcX = theSrcRect.mX; aSrcX < aRight;) {
      aPiece.mWidth = aRight - aSrcX;
      aPiece.mHeight = aBottom - aSrcY;
      IUnknown* aTexture = GetTexture(aSrcX, aSrcY, aPiece.mWidth, aPiece.mHeight, aPiece.mU1, aPiece.mV1,
                                      aPiece.mU2, aPiece.mV2);
      // No piece holds the point (a cube or volume map): nothing to draw, and no way forward.
      if (aTexture == nullptr || aPiece.mWidth <= 0 || aPiece.mHeight <= 0) return;
      SelectTexture(theInterface, aTexture);
      if (!theDraw(aPiece)) return;
      aSrcX += aPiece.mWidth;
      aPiece.mX += float(aPiece.mWidth);
      aRowHeight = aPiece.mHeight;
    }
    // Pieces of one row are cut at the same bottom edge, so the height of the last one drawn moves
    // the walk to the next row.
    aSrcY += aRowHeight;
    aPiece.mY += float(aRowHeight);
  }
}

void D3DTextureData::Blt(D3DInterface* theInterface, MemoryImage* theImage, int theDrawMode, float theX,
                         float theY, const TRect<int>& theSrcRect, const Color& theColor) {
  CountTextureBytes(theInterface);
  const uint32_t aColor = PackColor(theColor);
  if (theSrcRect.mWidth <= 0 || theSrcRect.mHeight <= 0 || theInterface->mStateManager == nullptr) return;
  TRect<int> aSrc = theSrcRect;
  if (!CutToImage(aSrc, mWidth, mHeight, theX, theY)) return;
  // Read once, so that all pieces of the image share one depth.
  const float aDepth = theInterface->mStateManager->GetBltDepth();
  WalkPieces(theInterface, aSrc, theX, theY, [&](const Piece& thePiece) {
    const int w = thePiece.mWidth;
    const int h = thePiece.mHeight;
    const float u1 = thePiece.mU1, v1 = thePiece.mV1, u2 = thePiece.mU2, v2 = thePiece.mV2;
    // Direct3D places pixel centres on whole coordinates for these screen-space vertices, while
    // texel centres lie at halves. Moving the quad by half a pixel lines the two up; without it,
    // filtered images would blur.
    const float dx = thePiece.mX - 0.5f;
    const float dy = thePiece.mY - 0.5f;

    bool aDrawn = false;
    // The triangles' corners are on the scale of the whole image, so they can only be mapped onto
    // one texture. An image split into several pieces is drawn as quads.
    if (mPieces.size() == 1 && theImage != nullptr && !theImage->HasImageFlag(IMAGE_FLAG_NO_TRI_REP)) {
      // The share of the screen covered picks the level of detail: 400 x 300 on an 800 x 600
      // screen gives 0.25.
      const float aUsage = float(w * h) / float(theInterface->mWidth * theInterface->mHeight);
      // Draw mode 0 takes the normal triangles and any other mode the additive ones.
      TriRep& aRep = theDrawMode == 0 ? theImage->mNormalTriRep : theImage->mAdditiveTriRep;
      if (TriRep::Level* aLevel = aRep.GetLevelForScreenSpaceUsage(aUsage, false)) {
        std::vector<TriRep::Tri> aTris;
        aLevel->GetRegionTris(aTris, theImage, theSrcRect, false);
        if (!aTris.empty()) {
          // Turns the piece's placement into a mapping from texture coordinates to the screen.
          // With w 64, u1 0.25 and u2 0.75, the axis is 128 pixels per unit of u and the origin
          // lies 32 left of dx, so u 0.5 lands at dx + 32, the middle of the piece.
          const float aXAxis = float(w) / (u2 - u1);
          const float aYAxis = float(h) / (v2 - v1);
          const float aOriginX = dx - aXAxis * u1;
          const float aOriginY = dy - aYAxis * v1;
          std::vector<_D3DTLVERTEX>& aVertices = TriangleScratch();
          aVertices.clear();
          for (const TriRep::Tri& aTri : aTris)
            for (const TriRep::Tri::Corner& c : aTri.p) {
              // Corners are on the image's scale; the piece may be larger than the image.
              const float u = c.u * mMaxTotalU;
              const float v = c.v * mMaxTotalV;
              aVertices.push_back(Vertex(aOriginX + aXAxis * u, aOriginY + aYAxis * v, aDepth, aColor, u, v));
            }
          theInterface->BufferedDrawPrimitive(kTriangleList, static_cast<unsigned long>(aTris.size()),
                                              aVertices.data(), 32, D3DInterface::kTLVertexFormat);
          aDrawn = true;
        }
      }
    }
    // Reached when the image has no usable triangles: several pieces, no image, the flag set, no
    // level, or an empty region.
    if (!aDrawn) {
      const float fw = float(w);
      const float fh = float(h);
      // Strip order: top left, top right, bottom left, bottom right.
      const _D3DTLVERTEX aQuad[4] = {
          Vertex(dx, dy, aDepth, aColor, u1, v1), Vertex(dx + fw, dy, aDepth, aColor, u2, v1),
          Vertex(dx, dy + fh, aDepth, aColor, u1, v2), Vertex(dx + fw, dy + fh, aDepth, aColor, u2, v2)};
      theInterface->BufferedDrawPrimitive(kTriangleStrip, 2, aQuad, 32, D3DInterface::kTLVertexFormat);
    }
    return true;
  });
}

void D3DTextureData::BltTransformed(D3DInterface* theInterface, MemoryImage* theImage, int theDrawMode,
                                    const FaynMatrix3& theTrans, const TRect<int>& theSrcRect,
                                    const Color& theColor, const TRect<int>* theClipRect, float theX,
                                    float theY, bool center) {
  CountTextureBytes(theInterface);
  float aStartX = 0.0f;
  float aStartY = 0.0f;
  float aPixelOffset = 0.5f;
  if (center) {
    // Centres the rectangle on the origin, so that theTrans turns and scales it about its middle.
    // The full size is used before the cut: a 100-wide rectangle starts at -50, and losing 10 on
    // the left moves the start to -40, leaving the centre in place.
    aStartX = float(-theSrcRect.mWidth) / 2.0f;
    aStartY = float(-theSrcRect.mHeight) / 2.0f;
    aPixelOffset = 0.0f;
  }
  const uint32_t aColor = PackColor(theColor);
  if (theSrcRect.mWidth <= 0 || theSrcRect.mHeight <= 0 || theInterface->mStateManager == nullptr) return;
  TRect<int> aSrc = theSrcRect;
  if (!CutToImage(aSrc, mWidth, mHeight, aStartX, aStartY)) return;
  const float aDepth = theInterface->mStateManager->GetBltDepth();
  const float aShiftX = theX - aPixelOffset;
  const float aShiftY = theY - aPixelOffset;
  const float aDisplayArea = float(theInterface->mWidth * theInterface->mHeight);
  const bool aClipIsScreen = theClipRect != nullptr && theClipRect->mX == 0 && theClipRect->mY == 0 &&
                             theClipRect->mWidth == theInterface->mWidth &&
                             theClipRect->mHeight == theInterface->mHeight;
  WalkPieces(theInterface, aSrc, aStartX, aStartY, [&](const Piece& thePiece) {
    const float lx = thePiece.mX, ly = thePiece.mY;
    const float u1 = thePiece.mU1, v1 = thePiece.mV1, u2 = thePiece.mU2, v2 = thePiece.mV2;
    const float fw = float(thePiece.mWidth);
    const float fh = float(thePiece.mHeight);
    FaynVector2 p[4] = {theTrans * FaynVector2(lx, ly), theTrans * FaynVector2(lx + fw, ly),
                        theTrans * FaynVector2(lx, ly + fh), theTrans * FaynVector2(lx + fw, ly + fh)};
    // The shift is added after the matrix, so it is neither rotated nor scaled.
    for (FaynVector2& aPoint : p) {
      aPoint.x += aShiftX;
      aPoint.y += aShiftY;
    }
    const _D3DTLVERTEX aQuad[4] = {
        Vertex(p[0].x, p[0].y, aDepth, aColor, u1, v1), Vertex(p[1].x, p[1].y, aDepth, aColor, u2, v1),
        Vertex(p[2].x, p[2].y, aDepth, aColor, u1, v2), Vertex(p[3].x, p[3].y, aDepth, aColor, u2, v2)};

    const TRect<int>* aClip = theClipRect;
    // The filter sees the finished quad and may point aClip at another rectangle. A refusal ends
    // the whole walk, so the remaining pieces are not drawn either.
    if (theInterface->mBltFilter != nullptr &&
        !theInterface->mBltFilter(theInterface->mBltFilterContext, kTriangleStrip, 2,
                                  reinterpret_cast<const FaynVertex2D*>(aQuad), 32, &aClip))
      return false;

    bool aNeedsClip = false;
    // A clip equal to the screen needs no corner test here, but only while aClip is still the
    // caller's pointer; a rectangle put in by the filter is tested.
    if (aClip != nullptr && !(aClip == theClipRect && aClipIsScreen)) {
      const float aLeft = float(aClip->mX);
      const float aTop = float(aClip->mY);
      const float aRightEdge = float(aClip->mX + aClip->mWidth);
      const float aBottomEdge = float(aClip->mY + aClip->mHeight);
      for (const FaynVector2& aPoint : p)
        if (aPoint.x < aLeft || aPoint.x >= aRightEdge || aPoint.y < aTop || aPoint.y >= aBottomEdge)
          aNeedsClip = true;
    }
    if (aNeedsClip) {
      D3DVertexList aPolygon;
      // The polygon runs around its outline, so the last two corners of the strip change places;
      // strip order would make the sides cross.
      aPolygon.push_back(aQuad[0]);
      aPolygon.push_back(aQuad[1]);
      aPolygon.push_back(aQuad[3]);
      aPolygon.push_back(aQuad[2]);
      theInterface->DrawPolyClipped(aClip, aPolygon);
    } else {
      FaynVector2 aXAxis(p[1].x - p[0].x, p[1].y - p[0].y);
      FaynVector2 aYAxis(p[2].x - p[0].x, p[2].y - p[0].y);
      // Side lengths are multiplied to get the screen share, which also works for a rotated quad.
      // This must come before the axes are rescaled below, while they still span just the piece.
      const float aUsage = std::sqrt(aXAxis.x * aXAxis.x + aXAxis.y * aXAxis.y) *
                           std::sqrt(aYAxis.x * aYAxis.x + aYAxis.y * aYAxis.y) / aDisplayArea;
      FaynVector2 aOrigin = p[0];
      // Rescales the axis from the piece's span to a full unit of u and moves the origin back to
      // where u is 0. A piece already spanning 0 to 1 needs neither.
      if (!(u1 == 0.0f && u2 == 1.0f)) {
        aXAxis.x /= (u2 - u1);
        aXAxis.y /= (u2 - u1);
        aOrigin.x -= aXAxis.x * u1;
        aOrigin.y -= aXAxis.y * u1;
      }
      if (!(v1 == 0.0f && v2 == 1.0f)) {
        aYAxis.x /= (v2 - v1);
        aYAxis.y /= (v2 - v1);
        aOrigin.x -= aYAxis.x * v1;
        aOrigin.y -= aYAxis.y * v1;
      }
      bool aDrawn = false;
      // Without an image (a surface drawn through its record) there is no representation to read.
      if (mPieces.size() == 1 && theImage != nullptr && !theImage->HasImageFlag(IMAGE_FLAG_NO_TRI_REP)) {
        // An axis leaving the horizontal or vertical counts as rotation; mirroring or a half turn
        // does not. The result goes into both the choice of level and the fetching of triangles.
        const bool aRotated = std::fabs(aXAxis.y) > 1e-6f || std::fabs(aYAxis.x) > 1e-6f;
        TriRep& aRep = theDrawMode == 0 ? theImage->mNormalTriRep : theImage->mAdditiveTriRep;
        if (TriRep::Level* aLevel = aRep.GetLevelForScreenSpaceUsage(aUsage, aRotated)) {
          std::vector<TriRep::Tri> aTris;
          aLevel->GetRegionTris(aTris, theImage, theSrcRect, aRotated);
          if (!aTris.empty()) {
            std::vector<_D3DTLVERTEX>& aVertices = TriangleScratch();
            aVertices.clear();
            // Filtering triangle by triangle is kept to quads covering over an eighth of the
            // screen or to lists shorter than 40. Otherwise the filter's answer for the whole quad
            // stands for all of them.
            const bool aFilterEach =
                theInterface->mBltFilter != nullptr && (aUsage > 0.125f || aTris.size() < 40);
            for (const TriRep::Tri& aTri : aTris) {
              _D3DTLVERTEX aTriangle[3];
              for (int k = 0; k < 3; ++k) {
                const float u = aTri.p[k].u * mMaxTotalU;
                const float v = aTri.p[k].v * mMaxTotalV;
                aTriangle[k] = Vertex(aOrigin.x + aXAxis.x * u + aYAxis.x * v,
                                      aOrigin.y + aXAxis.y * u + aYAxis.y * v, aDepth, aColor, u, v);
              }
              // A throwaway copy: a rectangle the filter sets for one triangle must not change
              // aClip. Only its yes or no counts here.
              const TRect<int>* anIgnored = aClip;
              if (aFilterEach &&
                  !theInterface->mBltFilter(theInterface->mBltFilterContext, kTriangleList, 1,
                                            reinterpret_cast<const FaynVertex2D*>(aTriangle), 32, &anIgnored))
                continue;
              aVertices.insert(aVertices.end(), aTriangle, aTriangle + 3);
            }
            if (!aVertices.empty())
              theInterface->BufferedDrawPrimitive(kTriangleList,
                                                  static_cast<unsigned long>(aVertices.size() / 3),
                                                  aVertices.data(), 32, D3DInterface::kTLVertexFormat);
            // Set even when the filter refused every triangle, so that the full quad is not drawn
            // in their place.
            aDrawn = true;
          }
        }
      }
      if (!aDrawn)
        theInterface->BufferedDrawPrimitive(kTriangleStrip, 2, aQuad, 32, D3DInterface::kTLVertexFormat);
    }
    return true;
  });
}

void D3DTextureData::BltTriangles(D3DInterface* theInterface, const FaynVertex2D (*theVertices)[3],
                                  int theNumTriangles, uint32_t theColor, float theTx, float theTy,
                                  const TRect<int>* theClipRect) {
  CountTextureBytes(theInterface);
  // A total above 1 means the image is wider or taller than one piece, and the triangles are drawn
  // with the first piece's texture alone.
  if (mMaxTotalU > 1.0f || mMaxTotalV > 1.0f || mPieces.empty() || theVertices == nullptr ||
      theInterface->mStateManager == nullptr)
    return;
  SelectTexture(theInterface, mPieces[0].mTexture);
  const float aDepth = theInterface->mStateManager->GetBltDepth();
  const bool aTransformed = !theInterface->mTransformStack.empty();
  // The draws below bypass the batch, so triangles waiting there go out first to keep the drawing
  // order.
  theInterface->FlushBufferedTriangles();

  constexpr int kBufferTriangles = 100;
  _D3DTLVERTEX aBuffer[kBufferTriangles * 3];
  int aBuffered = 0;
  auto aDrawBuffered = [&] {
    if (aBuffered == 0) return;
    // A clipped triangle went to the batch: it is drawn first to keep the order.
    theInterface->FlushBufferedTriangles();
    theInterface->DrawPrimitiveInternal(kTriangleList, static_cast<unsigned long>(aBuffered), aBuffer, 32,
                                        D3DInterface::kTLVertexFormat);
    // These draws skip BufferedDrawPrimitive, so the primitive and call counters are raised here.
    theInterface->mTotalPrimitives += unsigned(aBuffered);
    ++theInterface->mDrawPrimitiveCalls;
    aBuffered = 0;
  };
  // Swaps the second and third corners, which reverses the winding of each triangle.
  static constexpr int kOrder[3] = {0, 2, 1};
  for (int i = 0; i < theNumTriangles; ++i) {
    _D3DTLVERTEX aTriangle[3];
    for (int k = 0; k < 3; ++k) {
      const FaynVertex2D& s = theVertices[i][kOrder[k]];
      float x = s.x + theTx;
      float y = s.y + theTy;
      // Only the top of the transform stack is applied, after the offset has been added.
      if (aTransformed) {
        const FaynVector2 aMapped = theInterface->mTransformStack.back() * FaynVector2(x, y);
        x = aMapped.x;
        y = aMapped.y;
      }
      // A vertex colour of 0 means none was given and takes theColor, so a vertex cannot ask for
      // fully transparent black itself. The coordinates are scaled from the image to the piece.
      aTriangle[k] =
          Vertex(x, y, aDepth, s.color != 0 ? s.color : theColor, s.u * mMaxTotalU, s.v * mMaxTotalV);
    }
    const TRect<int>* aClip = theClipRect;
    if (theInterface->mBltFilter != nullptr &&
        !theInterface->mBltFilter(theInterface->mBltFilterContext, kTriangleList, 1,
                                  reinterpret_cast<const FaynVertex2D*>(aTriangle), 32, &aClip))
      continue;
    if (aClip != nullptr) {
      // The clipped triangle takes another route, so the ones collected before it must be drawn
      // first or they would end up on top of it.
      aDrawBuffered();
      D3DVertexList aPolygon;
      for (const _D3DTLVERTEX& aVertex : aTriangle) aPolygon.push_back(aVertex);
      theInterface->DrawPolyClipped(aClip, aPolygon);
      continue;
    }
    std::copy(aTriangle, aTriangle + 3, aBuffer + 3 * aBuffered);
    ++aBuffered;
    // Draws when the buffer is full or the last triangle has been added: 250 unclipped, unfiltered
    // triangles go out as 100, 100 and 50.
    if (aBuffered == kBufferTriangles || i == theNumTriangles - 1) aDrawBuffered();
  }
  // Needed when the last triangle was refused by the filter, since the loop then skips its own
  // final draw; with an empty buffer it does nothing.
  aDrawBuffered();
}

}  // namespace Fayn
