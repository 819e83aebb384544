// Polygon fills: the device's own convex fill when it has one, otherwise an active-edge scan conversion
// into spans, optionally with a coverage buffer for anti-aliased edges. All scratch lives in the call, so
// fills on different threads do not meet.
#include "FaynAppFramework/Drawing/Graphics.h"
#include "FaynAppFramework/Renderer/RenderDevice.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

namespace Fayn {

namespace {

constexpr int kMaxSpans = 8192;

struct PFEdge {
  // At the centre of the current row, in destination coordinates.
  double mX;
  double mDX;
  // The edge runs from this point to the next.
  int mIndex;
  // The edge's y is x / mDX + mIntercept; only set (and read) when |mDX| > 1.
  double mIntercept;
};

class Coverage {
 public:
  Coverage(int theLeft, int theTop, int theWidth, int theHeight)
      : mLeft(theLeft),
        mTop(theTop),
        mWidth(theWidth),
        mHeight(theHeight),
        mBytes(size_t(theWidth) * size_t(theHeight), 0) {}

  // Saturating; writes outside the buffer are dropped.
  void Add(int theX, int theY, int theValue) {
    uint8_t* aByte = At(theX, theY);
    if (aByte != nullptr) *aByte = uint8_t(std::min(255, *aByte + theValue));
  }
  void Set(int theX, int theY) {
    uint8_t* aByte = At(theX, theY);
    if (aByte != nullptr) *aByte = 255;
  }

  int mLeft, mTop, mWidth, mHeight;
  std::vector<uint8_t> mBytes;

 private:
  uint8_t* At(int theX, int theY) {
    const int64_t aCol = int64_t(theX) - mLeft, aRow = int64_t(theY) - mTop;
    if (aCol < 0 || aRow < 0 || aCol >= mWidth || aRow >= mHeight) return nullptr;
    return &mBytes[size_t(aRow) * size_t(mWidth) + size_t(aCol)];
  }
};

class ScanConverter {
 public:
  ScanConverter(const TPoint<int>* thePoints, int theCount, float theTx, float theTy)
      : mPoints(thePoints), mCount(theCount), mTx(theTx), mTy(theTy) {
    mEdges.reserve(size_t(theCount));
  }

  // The translated y, as a float sum like every destination position.
  double PY(int i) const { return float(mTy + float(mPoints[i].mY)); }
  int Prev(int i) const { return i == 0 ? mCount - 1 : i - 1; }
  int Next(int i) const { return i == mCount - 1 ? 0 : i + 1; }

  void Insert(int theIndex, int theY) {
    const TPoint<int>& a = mPoints[theIndex];
    const TPoint<int>& b = mPoints[Next(theIndex)];
    const TPoint<int>& p = a.mY < b.mY ? a : b;
    const TPoint<int>& q = a.mY < b.mY ? b : a;
    PFEdge anEdge;
    anEdge.mDX = double(q.mX - p.mX) / double(q.mY - p.mY);
    anEdge.mX = mTx + ((theY + 0.5 - p.mY - mTy) * anEdge.mDX + p.mX);
    anEdge.mIndex = theIndex;
    // Vertical and steep edges never read it; forming it from the translated point keeps it in the same
    // coordinates as the rows and columns it is compared with.
    anEdge.mIntercept =
        std::fabs(anEdge.mDX) > 1 ? (p.mY + double(mTy)) - (p.mX + double(mTx)) / anEdge.mDX : 0;
    mEdges.push_back(anEdge);
  }

  void Delete(int theIndex) {
    for (size_t i = 0; i < mEdges.size(); ++i)
      if (mEdges[i].mIndex == theIndex) {
        mEdges.erase(mEdges.begin() + std::ptrdiff_t(i));
        return;
      }
  }

  // Calls theSpan(y, e0, e1) for each pair of active edges of each row in the clip, top down.
  template <typename F>
  void Run(int theLeft, int theRight, int theTop, int theBottom, F&& theSpan) {
    std::vector<int> anOrder(static_cast<size_t>(mCount));
    for (int i = 0; i < mCount; ++i) anOrder[size_t(i)] = i;
    std::stable_sort(anOrder.begin(), anOrder.end(),
                     [this](int a, int b) { return mPoints[a].mY < mPoints[b].mY; });
    const int y0 = std::max(theTop, int(std::ceil(mTy + (mPoints[anOrder.front()].mY - 0.5))));
    const int y1 = std::min(theBottom, int(std::floor(mTy + (mPoints[anOrder.back()].mY - 0.5))));
    int k = 0;
    for (int y = y0; y <= y1; ++y) {
      for (; k < mCount && PY(anOrder[size_t(k)]) <= y + 0.5; ++k) {
        const int i = anOrder[size_t(k)];
        const int aPrev = Prev(i);
        if (PY(aPrev) <= y - 0.5)
          Delete(aPrev);
        else if (PY(aPrev) > y + 0.5)
          Insert(aPrev, y);
        const int aNext = Next(i);
        if (PY(aNext) <= y - 0.5)
          Delete(i);
        else if (PY(aNext) > y + 0.5)
          Insert(i, y);
      }
      std::stable_sort(mEdges.begin(), mEdges.end(),
                       [](const PFEdge& a, const PFEdge& b) { return a.mX < b.mX; });
      for (size_t j = 0; j + 1 < mEdges.size(); j += 2)
        theSpan(y, mEdges[j], mEdges[j + 1], theLeft, theRight);
      for (PFEdge& anEdge : mEdges) anEdge.mX += anEdge.mDX;
    }
  }

 private:
  const TPoint<int>* mPoints;
  int mCount;
  float mTx, mTy;
  std::vector<PFEdge> mEdges;
};

}  // namespace

void Graphics::PolyFill(const TPoint<int>* theVertexList, int theNumVertices, bool convex) {
  FillPolygon(theVertexList, theNumVertices, convex, false);
}

void Graphics::PolyFillAA(const TPoint<int>* theVertexList, int theNumVertices, bool convex) {
  FillPolygon(theVertexList, theNumVertices, convex, true);
}

void Graphics::FillPolygon(const TPoint<int>* theVertexList, int theNumVertices, bool convex,
                           bool antiAlias) {
  SetAsCurrentContext();
  if (theNumVertices < 1) return;
  if (convex && mRenderDevice->CanFillPoly()) {
    mRenderDevice->FillPoly(theVertexList, theNumVertices, &mClipRect, mColor, mDrawMode, int(mTranslateX),
                            int(mTranslateY));
    return;
  }
  PolyFillSpans(theVertexList, theNumVertices, antiAlias);
}

void Graphics::PolyFillSpans(const TPoint<int>* thePoints, int theCount, bool antiAlias) {
  if (theCount < 1) return;
  const int aLeft = mClipRect.mX, aRight = mClipRect.mX + mClipRect.mWidth - 1;
  const int aTop = mClipRect.mY, aBottom = mClipRect.mY + mClipRect.mHeight - 1;

  // A row holds at most one span per two points.
  const int64_t aRows = std::max<int64_t>(0, int64_t(aBottom) - aTop + 1);
  const int aCapacity = int(std::min<int64_t>(kMaxSpans, aRows * std::max(1, theCount / 2)));
  std::unique_ptr<RenderDevice::Span[]> aSpans(new RenderDevice::Span[size_t(std::max(1, aCapacity))]);
  int aNumSpans = 0;

  std::unique_ptr<Coverage> aCoverage;
  if (antiAlias) {
    // The buffer is laid out over the translated points, where the rows and columns it is written at live.
    double aMinX = thePoints[0].mX, aMaxX = aMinX, aMinY = thePoints[0].mY, aMaxY = aMinY;
    for (int i = 1; i < theCount; ++i) {
      aMinX = std::min<double>(aMinX, thePoints[i].mX);
      aMaxX = std::max<double>(aMaxX, thePoints[i].mX);
      aMinY = std::min<double>(aMinY, thePoints[i].mY);
      aMaxY = std::max<double>(aMaxY, thePoints[i].mY);
    }
    // Coverage is only ever written inside the clip, so a polygon reaching far past it needs no more.
    const int64_t L = std::max<int64_t>(int64_t(std::floor(aMinX + mTranslateX)) - 5, int64_t(aLeft) - 5);
    const int64_t T = std::max<int64_t>(int64_t(std::floor(aMinY + mTranslateY)) - 5, int64_t(aTop) - 5);
    const int64_t R = std::min<int64_t>(int64_t(std::ceil(aMaxX + mTranslateX)) + 5, int64_t(aRight) + 5);
    const int64_t B = std::min<int64_t>(int64_t(std::ceil(aMaxY + mTranslateY)) + 5, int64_t(aBottom) + 5);
    const int64_t W = std::max<int64_t>(0, (R - L + 5) & ~int64_t(3));
    const int64_t H = std::max<int64_t>(0, (B - T + 5) & ~int64_t(3));
    aCoverage = std::make_unique<Coverage>(int(L), int(T), int(W), int(H));
  }

  ScanConverter aConverter(thePoints, theCount, mTranslateX, mTranslateY);
  aConverter.Run(aLeft, aRight, aTop, aBottom, [&](int y, PFEdge& e0, PFEdge& e1, int theLeft, int theRight) {
    const int aRawLeft = int(std::ceil(e0.mX - 0.5));
    const int aRawRight = int(std::floor(e1.mX - 0.5));
    int xl = std::max(aRawLeft, theLeft);
    int xr = std::min(aRawRight, theRight);
    if (xl > xr || aNumSpans >= aCapacity) return;
    aSpans[size_t(aNumSpans++)] = RenderDevice::Span{y, xl, xr - xl + 1};
    if (!aCoverage) return;

    const int cl = aRawLeft < theLeft ? 255 : int(255 * std::fabs(e0.mX - 0.5 - aRawLeft));
    const int cr = aRawRight > theRight ? 255 : int(255 * std::fabs(e1.mX - 0.5 - aRawRight));
    auto EdgeCoverage = [y](const PFEdge& e, int x) {
      const double v = x / e.mDX + e.mIntercept;
      return int(std::min(255.0, 255 * std::fabs(v - y - 0.5)));
    };
    if (xl == xr) {
      aCoverage->Add(xl, y, (cl * cr) >> 8);
      return;
    }
    if (std::fabs(e0.mDX) > 1) {
      double aCounter = std::fabs(e0.mDX);
      do {
        aCoverage->Add(xl, y, EdgeCoverage(e0, xl));
        ++xl;
        aCounter -= 1;
      } while (xl <= xr && aCounter > 0);
    } else {
      aCoverage->Add(xl++, y, cl);
    }
    if (std::fabs(e1.mDX) > 1) {
      double aCounter = std::fabs(e1.mDX);
      while (xr >= xl && aCounter > 0) {
        aCoverage->Add(xr, y, EdgeCoverage(e1, xr));
        --xr;
        aCounter -= 1;
      }
    } else if (xr >= xl) {
      aCoverage->Add(xr--, y, cr);
    }
    for (int x = xl; x <= xr; ++x) aCoverage->Set(x, y);
  });

  if (aCoverage)
    mRenderDevice->FillScanLinesWithCoverage(aSpans.get(), aNumSpans, mColor, mDrawMode,
                                             aCoverage->mBytes.data(), aCoverage->mLeft, aCoverage->mTop,
                                             aCoverage->mWidth, aCoverage->mHeight);
  else
    mRenderDevice->FillScanLines(aSpans.get(), aNumSpans, mColor, mDrawMode);
}

}  // namespace Fayn
