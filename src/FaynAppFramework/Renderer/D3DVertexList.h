// A list of pre-transformed vertices that keeps its first 100 inside itself, and the one-edge polygon
// clipper the fills and blits cut their polygons with.
#pragma once

#include "FaynAppFramework/Renderer/D3DInterface.h"

#include <algorithm>
#include <cstring>
#include <functional>

namespace Fayn {

// Coordinate 0 x, 1 y, 2 z, 3 u, 4 v; any other number 0.0.
float GetCoord(const _D3DTLVERTEX& theVertex, int theCoord);
// a with x, y, u and v moved towards b by t; the colour too (each channel truncated) when the two differ.
_D3DTLVERTEX Interpolate(const _D3DTLVERTEX& a, const _D3DTLVERTEX& b, float t);

class D3DVertexList {
 public:
  static constexpr int kInlineCount = 100;

  D3DVertexList() : mVerts(mInline), mSize(0), mCapacity(kInlineCount) {}
  D3DVertexList(const D3DVertexList&) = delete;
  ~D3DVertexList() {
    if (mVerts != mInline) delete[] mVerts;
  }

  D3DVertexList& operator=(const D3DVertexList& theOther) {
    if (this == &theOther) return *this;
    reserve(theOther.mSize);
    std::copy(theOther.mVerts, theOther.mVerts + theOther.mSize, mVerts);
    mSize = theOther.mSize;
    return *this;
  }

  void reserve(int theCount) {
    if (mCapacity >= theCount) return;
    _D3DTLVERTEX* aVerts = new _D3DTLVERTEX[theCount];
    std::copy(mVerts, mVerts + mSize, aVerts);
    if (mVerts != mInline) delete[] mVerts;
    mVerts = aVerts;
    mCapacity = theCount;
  }
  void push_back(const _D3DTLVERTEX& theVertex) {
    if (mSize == mCapacity) reserve(2 * mCapacity);
    mVerts[mSize++] = theVertex;
  }
  _D3DTLVERTEX& operator[](int theIndex) { return mVerts[theIndex]; }
  const _D3DTLVERTEX& operator[](int theIndex) const { return mVerts[theIndex]; }
  int size() const { return mSize; }
  void clear() { mSize = 0; }
  const _D3DTLVERTEX* data() const { return mVerts; }

 private:
  _D3DTLVERTEX mInline[kInlineCount];
  _D3DTLVERTEX* mVerts;
  int mSize;
  int mCapacity;
};

// One Sutherland-Hodgman pass: a vertex is outside when Compare(coordinate, bound) holds (std::less for
// a left or top bound, std::greater_equal for a right or bottom one).
template <class Compare>
class PointClipper {
 public:
  void ClipPoint(int theAxis, float theBound, const _D3DTLVERTEX& theFrom, const _D3DTLVERTEX& theTo,
                 D3DVertexList& theOut) {
    Compare aOutside;
    const float aFrom = GetCoord(theFrom, theAxis);
    const float aTo = GetCoord(theTo, theAxis);
    const bool aFromOut = aOutside(aFrom, theBound);
    const bool aToOut = aOutside(aTo, theBound);
    if (!aFromOut && !aToOut) {
      theOut.push_back(theTo);
    } else if (!aFromOut && aToOut) {
      theOut.push_back(Interpolate(theFrom, theTo, (theBound - aFrom) / (aTo - aFrom)));
    } else if (aFromOut && !aToOut) {
      theOut.push_back(Interpolate(theFrom, theTo, (theBound - aFrom) / (aTo - aFrom)));
      theOut.push_back(theTo);
    }
  }

  void ClipPoints(int theAxis, float theBound, D3DVertexList& theIn, D3DVertexList& theOut) {
    const int aSize = theIn.size();
    if (aSize < 2) return;
    ClipPoint(theAxis, theBound, theIn[aSize - 1], theIn[0], theOut);
    for (int i = 0; i + 1 < aSize; ++i) ClipPoint(theAxis, theBound, theIn[i], theIn[i + 1], theOut);
  }
};

}  // namespace Fayn
