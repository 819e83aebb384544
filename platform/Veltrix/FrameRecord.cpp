// The geometry of kept draws: the pixels each may touch, whether one paints the whole target, where a
// quad puts its texture's texels, and merging changed rectangles into a few.
#include "Veltrix/FrameRecord.h"

#include "Veltrix/D3DObjects.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Veltrix {

// Compared with memcmp: no padding may hide between the fields.
static_assert(sizeof(StateBlock) ==
                  sizeof(uint64_t) * (2 * D3D_MAX_STAGES + 1) + sizeof(DWORD) * D3DRS_COUNT +
                      sizeof(DWORD) * D3DTSS_COUNT * D3D_MAX_STAGES +
                      sizeof(DWORD) * D3DSAMP_COUNT * D3D_MAX_STAGES + sizeof(D3DMATRIX) * 11 +
                      sizeof(D3DVIEWPORT9) + sizeof(RECT) + sizeof(DWORD) + sizeof(float) * 4 * 32 +
                      sizeof(D3DLIGHT9) * 8 + sizeof(DWORD) * 8 + sizeof(D3DMATERIAL9),
              "StateBlock has padding");

namespace {

struct Point {
  float mX, mY;
};

float FloatAt(const uint8_t* theBytes) {
  float aValue;
  std::memcpy(&aValue, theBytes, sizeof aValue);
  return aValue;
}

int32_t ClampToInt(double theValue) { return int32_t(std::clamp(theValue, -1.0e9, 1.0e9)); }

PixelRect ViewportRect(const StateBlock& theState, UINT theWidth, UINT theHeight) {
  const D3DVIEWPORT9& v = theState.mViewport;
  const PixelRect aView{int32_t(v.X), int32_t(v.Y), int32_t(v.X + v.Width), int32_t(v.Y + v.Height)};
  return aView.Intersect({0, 0, int32_t(theWidth), int32_t(theHeight)});
}

// The vertices of the first two triangles of a draw, or false when it has fewer.
bool FirstTwoTriangles(D3DPRIMITIVETYPE theType, uint32_t theVertexCount,
                       std::array<uint32_t, 6>& outIndices) {
  switch (theType) {
    case D3DPT_TRIANGLELIST:
      if (theVertexCount < 6) return false;
      outIndices = {0, 1, 2, 3, 4, 5};
      return true;
    case D3DPT_TRIANGLESTRIP:
      if (theVertexCount < 4) return false;
      outIndices = {0, 1, 2, 1, 2, 3};
      return true;
    case D3DPT_TRIANGLEFAN:
      if (theVertexCount < 4) return false;
      outIndices = {0, 1, 2, 0, 2, 3};
      return true;
    default:
      return false;
  }
}

// The two x and two y values the corners of an axis-aligned quad take, and each of the six vertices'
// corner (bit 1: right, bit 0: bottom); false when the two triangles are not such a quad's halves.
bool QuadCorners(const std::array<Point, 6>& thePoints, float outX[2], float outY[2],
                 std::array<int, 6>& outCorners) {
  outX[0] = outX[1] = thePoints[0].mX;
  outY[0] = outY[1] = thePoints[0].mY;
  for (const Point& p : thePoints) {
    if (!std::isfinite(p.mX) || !std::isfinite(p.mY)) return false;
    outX[0] = std::min(outX[0], p.mX);
    outX[1] = std::max(outX[1], p.mX);
    outY[0] = std::min(outY[0], p.mY);
    outY[1] = std::max(outY[1], p.mY);
  }
  if (!(outX[0] < outX[1]) || !(outY[0] < outY[1])) return false;
  for (size_t i = 0; i < 6; ++i) {
    const Point& p = thePoints[i];
    if ((p.mX != outX[0] && p.mX != outX[1]) || (p.mY != outY[0] && p.mY != outY[1])) return false;
    outCorners[i] = (p.mX == outX[1] ? 2 : 0) | (p.mY == outY[1] ? 1 : 0);
  }
  // Each triangle has three different corners and leaves out one; the two left out must be opposite, or
  // the halves overlap and leave a wedge uncovered.
  int aMissing[2];
  for (int t = 0; t < 2; ++t) {
    int aSeen = 0;
    for (int k = 0; k < 3; ++k) aSeen |= 1 << outCorners[size_t(3 * t + k)];
    if (__builtin_popcount(unsigned(aSeen)) != 3) return false;
    aMissing[t] = __builtin_ctz(unsigned(~aSeen & 0xF));
  }
  return (aMissing[0] ^ aMissing[1]) == 3;
}

// A textured quad of theType and theVertexCount vertices as its corners: x and y (outX, outY), and the
// first texture coordinate pair at them, u following x alone and v y alone (outU, outV); false when the
// vertices are no such quad. outIndices: the vertices of its two triangles.
bool TexturedQuad(const uint8_t* theVertices, D3DPRIMITIVETYPE theType, UINT theVertexCount, UINT theStride,
                  int theCoordOffset, std::array<uint32_t, 6>& outIndices, float outX[2], float outY[2],
                  float outU[2], float outV[2]) {
  if (!IsQuad(theType, theVertexCount) || !FirstTwoTriangles(theType, theVertexCount, outIndices))
    return false;
  std::array<Point, 6> aPoints, aCoords;
  for (size_t i = 0; i < 6; ++i) {
    const uint8_t* aVertex = theVertices + size_t(outIndices[i]) * theStride;
    aPoints[i] = {FloatAt(aVertex), FloatAt(aVertex + 4)};
    aCoords[i] = {FloatAt(aVertex + theCoordOffset), FloatAt(aVertex + theCoordOffset + 4)};
  }
  std::array<int, 6> aCorners;
  if (!QuadCorners(aPoints, outX, outY, aCorners)) return false;
  outU[0] = outU[1] = outV[0] = outV[1] = NAN;
  for (size_t i = 0; i < 6; ++i) {
    const int aColumn = aCorners[i] >> 1, aRow = aCorners[i] & 1;
    if (std::isnan(outU[aColumn])) outU[aColumn] = aCoords[i].mX;
    if (std::isnan(outV[aRow])) outV[aRow] = aCoords[i].mY;
    if (outU[aColumn] != aCoords[i].mX || outV[aRow] != aCoords[i].mY) return false;
  }
  return true;
}

}  // namespace

PixelRect PixelRect::Intersect(const PixelRect& theOther) const {
  return {std::max(mLeft, theOther.mLeft), std::max(mTop, theOther.mTop), std::min(mRight, theOther.mRight),
          std::min(mBottom, theOther.mBottom)};
}

bool IsQuad(D3DPRIMITIVETYPE theType, uint64_t theVertexCount) {
  return theType == D3DPT_TRIANGLELIST                                    ? theVertexCount == 6
         : theType == D3DPT_TRIANGLESTRIP || theType == D3DPT_TRIANGLEFAN ? theVertexCount == 4
                                                                          : false;
}

PixelRect PixelRect::Box(const PixelRect& theOther) const {
  if (theOther.Empty()) return *this;
  if (Empty()) return theOther;
  return {std::min(mLeft, theOther.mLeft), std::min(mTop, theOther.mTop), std::max(mRight, theOther.mRight),
          std::max(mBottom, theOther.mBottom)};
}

void KeptFrame::ReleaseReferences() {
  for (auto& aStage : mTextures)
    for (IDirect3DBaseTexture9*& aTexture : aStage) {
      if (aTexture) aTexture->Release();
      aTexture = nullptr;
    }
  for (IDirect3DPixelShader9*& aShader : mShaders) {
    if (aShader) aShader->Release();
    aShader = nullptr;
  }
  for (IDirect3DSurface9*& aSource : mSources) {
    if (aSource) aSource->Release();
    aSource = nullptr;
  }
}

void KeptFrame::Clear() {
  ReleaseReferences();
  mStates.clear();
  mTextures.clear();
  mShaders.clear();
  mSources.clear();
  mItems.clear();
  mVertices.clear();
  mDecided.clear();
  mUndecided.clear();
}

uint64_t PrimitiveVertexCount(D3DPRIMITIVETYPE theType, UINT theCount) {
  switch (theType) {
    case D3DPT_POINTLIST:
      return theCount;
    case D3DPT_LINELIST:
      return 2ull * theCount;
    case D3DPT_LINESTRIP:
      return uint64_t(theCount) + 1;
    case D3DPT_TRIANGLELIST:
      return 3ull * theCount;
    default:
      return uint64_t(theCount) + 2;
  }
}

namespace {

// The extent of an item's pixels: theTight rounds to the pixels whose centres the shape can reach (with a
// hundredth of a pixel for float rounding); otherwise two pixels of margin take in every rule of which
// edge owns a pixel.
PixelRect Extent(const KeptItem& theItem, const StateBlock& theState, const uint8_t* theVertices,
                 UINT theTargetWidth, UINT theTargetHeight, bool theTight) {
  const PixelRect aTarget{0, 0, int32_t(theTargetWidth), int32_t(theTargetHeight)};
  if (theItem.mKind == KeptItem::Kind::kCopy)
    return PixelRect{theItem.mTo.left, theItem.mTo.top, theItem.mTo.right, theItem.mTo.bottom}.Intersect(
        aTarget);
  const PixelRect aView = ViewportRect(theState, theTargetWidth, theTargetHeight);
  if (theItem.Clear()) return aView;  // clears fill the viewport, scissor or not
  PixelRect aRect = aView;
  if (VertexLayout::Of(theState.mFVF).mPreTransformed)
    aRect = PreTransformedExtent(theVertices, theItem.mType, theItem.mVertexCount, theItem.mStride, theTight,
                                 aView);
  if (theState.mRenderStates[D3DRS_SCISSORTESTENABLE]) {
    const RECT& s = theState.mScissor;
    aRect = aRect.Intersect({s.left, s.top, s.right, s.bottom});
  }
  return aRect;
}

}  // namespace

PixelRect PreTransformedExtent(const uint8_t* theVertices, D3DPRIMITIVETYPE theType, uint32_t theVertexCount,
                               UINT theStride, bool theTight, const PixelRect& theView) {
  // Points have a size of their own: they keep the viewport.
  if (theType == D3DPT_POINTLIST || theVertexCount == 0) return theView;
  float aMinX = INFINITY, aMinY = INFINITY, aMaxX = -INFINITY, aMaxY = -INFINITY;
  for (uint32_t i = 0; i < theVertexCount; ++i) {
    const uint8_t* aVertex = theVertices + size_t(i) * theStride;
    const float x = FloatAt(aVertex), y = FloatAt(aVertex + 4);
    if (!std::isfinite(x) || !std::isfinite(y)) return theView;
    aMinX = std::min(aMinX, x);
    aMaxX = std::max(aMaxX, x);
    aMinY = std::min(aMinY, y);
    aMaxY = std::max(aMaxY, y);
  }
  // Pixel x is covered when x lies in [left, right) (its centre x + 0.5 inside the shifted shape); lines
  // take their end pixels and their width on every side.
  const bool isLine = theType == D3DPT_LINELIST || theType == D3DPT_LINESTRIP;
  const int32_t aMargin = theTight ? (isLine ? 1 : 0) : 2;
  const double anEpsilon = theTight ? 0.01 : 0.0;
  return PixelRect{ClampToInt(std::ceil(aMinX - anEpsilon)) - aMargin,
                   ClampToInt(std::ceil(aMinY - anEpsilon)) - aMargin,
                   ClampToInt(std::ceil(aMaxX + anEpsilon)) + aMargin + (theTight ? 0 : 1),
                   ClampToInt(std::ceil(aMaxY + anEpsilon)) + aMargin + (theTight ? 0 : 1)}
      .Intersect(theView);
}

PixelRect ItemBounds(const KeptItem& theItem, const StateBlock& theState, const uint8_t* theVertices,
                     UINT theTargetWidth, UINT theTargetHeight) {
  return Extent(theItem, theState, theVertices, theTargetWidth, theTargetHeight, false);
}

PixelRect ItemReach(const KeptItem& theItem, const StateBlock& theState, const uint8_t* theVertices,
                    UINT theTargetWidth, UINT theTargetHeight) {
  return Extent(theItem, theState, theVertices, theTargetWidth, theTargetHeight, true);
}

bool ItemCover(const KeptItem& theItem, const StateBlock& theState, const uint8_t* theVertices,
               bool theOpaqueOver, UINT theTargetWidth, UINT theTargetHeight, PixelRect& outCover) {
  const PixelRect aTarget{0, 0, int32_t(theTargetWidth), int32_t(theTargetHeight)};
  if (theItem.mKind == KeptItem::Kind::kCopy) {
    outCover = PixelRect{theItem.mTo.left, theItem.mTo.top, theItem.mTo.right, theItem.mTo.bottom}.Intersect(
        aTarget);
    return !outCover.Empty();
  }
  const PixelRect aView = ViewportRect(theState, theTargetWidth, theTargetHeight);
  if (theItem.Clear()) {
    outCover = aView;
    return (theItem.mFlags & D3DCLEAR_TARGET) != 0 && !aView.Empty();
  }
  const auto& rs = theState.mRenderStates;
  if (theState.mPixelShader != 0 || rs[D3DRS_ALPHATESTENABLE] || (rs[D3DRS_COLORWRITEENABLE] & 0xF) != 0xF ||
      (rs[D3DRS_ALPHABLENDENABLE] && !theOpaqueOver) || rs[D3DRS_FILLMODE] == D3DFILL_POINT ||
      rs[D3DRS_FILLMODE] == D3DFILL_WIREFRAME)
    return false;
  const VertexLayout aLayout = VertexLayout::Of(theState.mFVF);
  std::array<uint32_t, 6> anIndices;
  if (!aLayout.mPreTransformed || !FirstTwoTriangles(theItem.mType, theItem.mVertexCount, anIndices))
    return false;
  std::array<Point, 6> aPoints;
  for (size_t i = 0; i < 6; ++i) {
    const uint8_t* aVertex = theVertices + size_t(anIndices[i]) * theItem.mStride;
    aPoints[i] = {FloatAt(aVertex), FloatAt(aVertex + 4)};
    // Depth outside the range clips the triangle; rhw must keep w positive.
    const float z = FloatAt(aVertex + 8), rhw = FloatAt(aVertex + 12);
    if (!(z >= 0.0f && z <= 1.0f) || !(rhw > 0.0f) || !std::isfinite(rhw)) return false;
  }
  float x[2], y[2];
  std::array<int, 6> aCorners;
  if (!QuadCorners(aPoints, x, y, aCorners)) return false;
  // Pixel i is surely covered when i lies in [left, right) by more than float rounding.
  outCover = PixelRect{ClampToInt(std::ceil(double(x[0]) + 0.01)), ClampToInt(std::ceil(double(y[0]) + 0.01)),
                       ClampToInt(std::ceil(double(x[1]) - 0.01)), ClampToInt(std::ceil(double(y[1]) - 0.01))}
                 .Intersect(aView);
  if (rs[D3DRS_SCISSORTESTENABLE]) {
    const RECT& s = theState.mScissor;
    outCover = outCover.Intersect({s.left, s.top, s.right, s.bottom});
  }
  return !outCover.Empty();
}

bool KeptFrame::Decided(const PixelRect& theRect) const {
  if (theRect.Empty()) return true;
  for (const PixelRect& aRect : mDecided)
    if (aRect.Contains(theRect)) return true;
  return false;
}

namespace {

// The parts of theRect outside theHole: above, below, left and right of it.
std::array<PixelRect, 4> Outside(const PixelRect& theRect, const PixelRect& theHole) {
  const PixelRect r = theRect, c = theHole.Intersect(theRect);
  if (c.Empty()) return {r, PixelRect{}, PixelRect{}, PixelRect{}};
  return {PixelRect{r.mLeft, r.mTop, r.mRight, c.mTop}, PixelRect{r.mLeft, c.mBottom, r.mRight, r.mBottom},
          PixelRect{r.mLeft, c.mTop, c.mLeft, c.mBottom}, PixelRect{c.mRight, c.mTop, r.mRight, c.mBottom}};
}

}  // namespace

void KeptFrame::NoteUndecided(const PixelRect& theBounds) {
  // What lies outside the decided rectangle it overlaps most.
  PixelRect aHole;
  int64_t aMost = 0;
  for (const PixelRect& aRect : mDecided) {
    const PixelRect c = aRect.Intersect(theBounds);
    const int64_t anArea = c.Empty() ? 0 : int64_t(c.mRight - c.mLeft) * (c.mBottom - c.mTop);
    if (anArea > aMost) {
      aMost = anArea;
      aHole = aRect;
    }
  }
  for (const PixelRect& aPart : Outside(theBounds, aHole))
    if (!Decided(aPart)) mUndecided.push_back(aPart);
  CapUndecided();
}

void KeptFrame::CapUndecided() {
  // Many become their box: redrawing decided pixels too is only slower.
  constexpr size_t kMostUndecided = 64;
  if (mUndecided.size() > kMostUndecided) {
    PixelRect aBox = mUndecided.front();
    for (const PixelRect& r : mUndecided) aBox = aBox.Box(r);
    mUndecided.assign(1, aBox);
  }
}

void KeptFrame::NoteUndecidedAround(const PixelRect& theReach, const PixelRect& theCover) {
  for (const PixelRect& aPart : Outside(theReach, theCover))
    if (!aPart.Empty()) NoteUndecided(aPart);
}

void KeptFrame::RemoveUndecided(const PixelRect& theCover) {
  std::vector<PixelRect> aLeft;
  for (const PixelRect& aRect : mUndecided)
    for (const PixelRect& aPart : Outside(aRect, theCover))
      if (!aPart.Empty()) aLeft.push_back(aPart);
  mUndecided.swap(aLeft);
  CapUndecided();
}

void KeptFrame::AddDecided(const PixelRect& theCover) {
  // A few rectangles, joined where two make one: pieces of one picture side by side become its rectangle.
  // Past the cap a cover is left out: blends over it are then redrawn every frame, which is only slower.
  constexpr size_t kMostDecided = 16;
  if (mDecided.size() >= kMostDecided || theCover.Empty()) return;
  mDecided.push_back(theCover);
  for (bool isJoined = true; isJoined;) {
    isJoined = false;
    for (size_t i = 0; i < mDecided.size() && !isJoined; ++i)
      for (size_t j = i + 1; j < mDecided.size() && !isJoined; ++j) {
        PixelRect& a = mDecided[i];
        const PixelRect& b = mDecided[j];
        const bool isRow =
            a.mTop == b.mTop && a.mBottom == b.mBottom && a.mLeft <= b.mRight && b.mLeft <= a.mRight;
        const bool isColumn =
            a.mLeft == b.mLeft && a.mRight == b.mRight && a.mTop <= b.mBottom && b.mTop <= a.mBottom;
        if (isRow || isColumn || a.Contains(b) || b.Contains(a)) {
          a = a.Box(b);
          mDecided.erase(mDecided.begin() + std::ptrdiff_t(j));
          isJoined = true;
        }
      }
  }
}

bool MapTexelsThroughQuad(const KeptItem& theItem, const StateBlock& theState, const uint8_t* theVertices,
                          UINT theTextureWidth, UINT theTextureHeight, const PixelRect& theTexels,
                          PixelRect& outPixels) {
  const VertexLayout aLayout = VertexLayout::Of(theState.mFVF);
  const auto& ts = theState.mStageStates[0];
  if (theItem.mKind != KeptItem::Kind::kDraw || !aLayout.mPreTransformed || aLayout.mTexCount < 1 ||
      aLayout.mTexSize[0] != 2 || ts[D3DTSS_TEXCOORDINDEX] != 0 || ts[D3DTSS_TEXTURETRANSFORMFLAGS] != 0 ||
      theTextureWidth == 0 || theTextureHeight == 0)
    return false;
  std::array<uint32_t, 6> anIndices;
  float x[2], y[2], u[2], v[2];
  if (!TexturedQuad(theVertices, theItem.mType, theItem.mVertexCount, theItem.mStride, aLayout.mTexOffset[0],
                    anIndices, x, y, u, v))
    return false;
  // Inside the texture (no wrapping).
  for (float c : {u[0], u[1], v[0], v[1]})
    if (!(c >= -0.001f && c <= 1.001f)) return false;
  if (u[0] == u[1] || v[0] == v[1]) return false;
  // Filtering reads a texel beyond each edge; the mapped edges get two pixels more for rounding.
  const auto Map = [](float theTexel, float theSize, const float thePos[2], const float theCoord[2]) {
    return thePos[0] +
           (theTexel / theSize - theCoord[0]) * (thePos[1] - thePos[0]) / (theCoord[1] - theCoord[0]);
  };
  const float aW = float(theTextureWidth), aH = float(theTextureHeight);
  const float aX0 = Map(float(theTexels.mLeft - 1), aW, x, u),
              aX1 = Map(float(theTexels.mRight + 1), aW, x, u);
  const float aY0 = Map(float(theTexels.mTop - 1), aH, y, v),
              aY1 = Map(float(theTexels.mBottom + 1), aH, y, v);
  outPixels =
      PixelRect{ClampToInt(std::floor(std::min(aX0, aX1))) - 2,
                ClampToInt(std::floor(std::min(aY0, aY1))) - 2, ClampToInt(std::ceil(std::max(aX0, aX1))) + 3,
                ClampToInt(std::ceil(std::max(aY0, aY1))) + 3}
          .Intersect(theItem.mBounds);
  return true;
}

bool QuadTexelCopy(const uint8_t* theVertices, D3DPRIMITIVETYPE theType, UINT theVertexCount, UINT theStride,
                   int theCoordOffset, UINT theTextureWidth, UINT theTextureHeight, const PixelRect& theClip,
                   PixelRect& outPixels, PixelRect& outTexels) {
  std::array<uint32_t, 6> anIndices;
  float x[2], y[2], u[2], v[2];
  if (theTextureWidth == 0 || theTextureHeight == 0 ||
      !TexturedQuad(theVertices, theType, theVertexCount, theStride, theCoordOffset, anIndices, x, y, u, v))
    return false;
  // The coordinates are interpolated with rhw: it must be the same at every corner for them to follow the
  // pixels evenly; depth outside the range clips the quad.
  const float aRhw = FloatAt(theVertices + 12);
  for (uint32_t anIndex : anIndices) {
    const uint8_t* aVertex = theVertices + size_t(anIndex) * theStride;
    const float z = FloatAt(aVertex + 8), rhw = FloatAt(aVertex + 12);
    if (!(z >= 0.0f && z <= 1.0f) || !(rhw > 0.0f) || !std::isfinite(rhw) || rhw != aRhw) return false;
  }
  // Edges on the lines between pixel centres cover the same pixels under any fill rule; a texel span as
  // long as the pixel span, starting on a texel's edge, puts every pixel centre on a texel centre, where
  // every filter gives that texel.
  constexpr double kTolerance = 1.0e-3;
  const auto Grid = [&](double theValue, int32_t& outWhole) {
    outWhole = ClampToInt(std::round(theValue));
    return std::abs(theValue - double(outWhole)) < kTolerance;
  };
  int32_t aPixels[4], aTexels[4];
  if (!Grid(double(x[0]) + 0.5, aPixels[0]) || !Grid(double(y[0]) + 0.5, aPixels[1]) ||
      !Grid(double(x[1]) + 0.5, aPixels[2]) || !Grid(double(y[1]) + 0.5, aPixels[3]) ||
      !Grid(double(u[0]) * theTextureWidth, aTexels[0]) ||
      !Grid(double(v[0]) * theTextureHeight, aTexels[1]) ||
      !Grid(double(u[1]) * theTextureWidth, aTexels[2]) || !Grid(double(v[1]) * theTextureHeight, aTexels[3]))
    return false;
  if (aTexels[2] - aTexels[0] != aPixels[2] - aPixels[0] ||
      aTexels[3] - aTexels[1] != aPixels[3] - aPixels[1] || aTexels[0] < 0 || aTexels[1] < 0 ||
      aTexels[2] > int32_t(theTextureWidth) || aTexels[3] > int32_t(theTextureHeight))
    return false;
  const PixelRect aWhole{aPixels[0], aPixels[1], aPixels[2], aPixels[3]};
  outPixels = aWhole.Intersect(theClip);
  if (outPixels.Empty()) outPixels = PixelRect{};
  const int32_t dx = aTexels[0] - aWhole.mLeft, dy = aTexels[1] - aWhole.mTop;
  outTexels =
      PixelRect{outPixels.mLeft + dx, outPixels.mTop + dy, outPixels.mRight + dx, outPixels.mBottom + dy};
  return true;
}

bool ChangedTriangles(const KeptItem& theLast, const uint8_t* theLastVertices, const KeptItem& theNew,
                      const uint8_t* theNewVertices, const StateBlock& theState, UINT theTargetWidth,
                      UINT theTargetHeight, std::vector<PixelRect>& outRects) {
  // Past this many, the two places of each cost more to merge than the draw's bounds cost to redraw.
  constexpr size_t kMostChanged = 2048;
  const auto IsList = [](const KeptItem& theItem) {
    return theItem.mKind == KeptItem::Kind::kDraw && theItem.mType == D3DPT_TRIANGLELIST;
  };
  if (!IsList(theLast) || !IsList(theNew) || theLast.mPrimitives != theNew.mPrimitives ||
      theLast.mStride != theNew.mStride || !VertexLayout::Of(theState.mFVF).mPreTransformed)
    return false;
  // A draw held to its shown texels paints only inside its bounds: the two must agree on them.
  if ((theLast.mHeldToBounds || theNew.mHeldToBounds) && !(theLast.mBounds == theNew.mBounds)) return false;
  const size_t aTriangleBytes = size_t(3) * theNew.mStride;
  const size_t aFirstRect = outRects.size();
  size_t aChanged = 0;
  KeptItem aTriangle = theNew;
  aTriangle.mPrimitives = 1;
  aTriangle.mVertexCount = 3;
  for (size_t anOffset = 0; anOffset < size_t(theNew.mPrimitives) * aTriangleBytes;
       anOffset += aTriangleBytes) {
    if (std::memcmp(theLastVertices + anOffset, theNewVertices + anOffset, aTriangleBytes) == 0) continue;
    if (++aChanged > kMostChanged) {
      outRects.resize(aFirstRect);
      return false;
    }
    outRects.push_back(
        ItemBounds(aTriangle, theState, theLastVertices + anOffset, theTargetWidth, theTargetHeight)
            .Intersect(theLast.mBounds));
    outRects.push_back(
        ItemBounds(aTriangle, theState, theNewVertices + anOffset, theTargetWidth, theTargetHeight)
            .Intersect(theNew.mBounds));
  }
  return true;
}

std::vector<PixelRect> MergeDamage(const std::vector<PixelRect>& theRects, UINT theWidth, UINT theHeight,
                                   size_t theMost) {
  const PixelRect aTarget{0, 0, int32_t(theWidth), int32_t(theHeight)};
  std::vector<PixelRect> aClipped;
  PixelRect aBox{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
  for (const PixelRect& aRect : theRects) {
    const PixelRect r = aRect.Intersect(aTarget);
    if (r.Empty()) continue;
    aClipped.push_back(r);
    aBox = aBox.Box(r);
  }
  if (aClipped.empty()) return {};
  std::vector<uint8_t> aGrid;
  std::vector<PixelRect> aMerged;
  for (int32_t aTile = 32; aTile < int32_t(std::max(theWidth, theHeight)); aTile *= 2) {
    const int32_t aColumns = (int32_t(theWidth) + aTile - 1) / aTile;
    const int32_t aRows = (int32_t(theHeight) + aTile - 1) / aTile;
    aGrid.assign(size_t(aColumns) * size_t(aRows), 0);
    for (const PixelRect& r : aClipped)
      for (int32_t ty = r.mTop / aTile; ty <= (r.mBottom - 1) / aTile; ++ty)
        for (int32_t tx = r.mLeft / aTile; tx <= (r.mRight - 1) / aTile; ++tx)
          aGrid[size_t(ty) * size_t(aColumns) + size_t(tx)] = 1;
    // Runs of marked tiles in each row; a run under one of the same span in the row above extends it.
    aMerged.clear();
    std::vector<size_t> anOpen, aNextOpen;
    for (int32_t ty = 0; ty < aRows; ++ty) {
      aNextOpen.clear();
      for (int32_t tx = 0; tx < aColumns;) {
        if (!aGrid[size_t(ty) * size_t(aColumns) + size_t(tx)]) {
          ++tx;
          continue;
        }
        const int32_t aStart = tx;
        while (tx < aColumns && aGrid[size_t(ty) * size_t(aColumns) + size_t(tx)]) ++tx;
        const PixelRect aRun{aStart * aTile, ty * aTile, std::min(tx * aTile, int32_t(theWidth)),
                             std::min((ty + 1) * aTile, int32_t(theHeight))};
        bool isExtended = false;
        for (size_t anIndex : anOpen) {
          PixelRect& aAbove = aMerged[anIndex];
          if (aAbove.mLeft == aRun.mLeft && aAbove.mRight == aRun.mRight && aAbove.mBottom == aRun.mTop) {
            aAbove.mBottom = aRun.mBottom;
            aNextOpen.push_back(anIndex);
            isExtended = true;
            break;
          }
        }
        if (!isExtended) {
          aNextOpen.push_back(aMerged.size());
          aMerged.push_back(aRun);
        }
      }
      anOpen.swap(aNextOpen);
    }
    if (aMerged.size() <= theMost) return aMerged;
  }
  return {aBox};
}

}  // namespace Veltrix
