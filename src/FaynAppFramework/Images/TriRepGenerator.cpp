/*
 * Turns the visible pixels of each cel into a few triangles. GenerateLevel marks the grid cells
 * that a cel's pixels touch, cuts the marked rows into spans, and links overlapping spans of
 * successive rows into groups that have one span per row. Each group becomes a left and a right
 * chain of outline points, which are thinned out and then triangulated by a sweep from top to
 * bottom. The steps of SpanSet must run in that order, since each reads what the one before left
 * in the spans. Corners are in grid units until AddTri divides them, and GenerateLevel finally
 * moves them to the cel's place in the image.
 */
#include "FaynAppFramework/Images/TriRepGenerator.h"

#include "FaynAppFramework/Images/MemoryImage.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace Fayn {

namespace {

// The first of the theCount pixels at thePixels from theFrom on whose being set (its theMask bits and
// its alpha not 0) is theSet; theCount when there is none. Four pixels a step where the build has
// vectors: the long clear and covered runs of a sprite then cost little each.
int FindCoverage(const uint32_t* thePixels, int theFrom, int theCount, uint32_t theMask, bool theSet) {
  int j = theFrom;
#if defined(__SSE2__)
  const __m128i aMask = _mm_set1_epi32(int(theMask)), anAlpha = _mm_set1_epi32(int(0xFF000000u));
  const __m128i aZero = _mm_setzero_si128();
  // Whole groups of four only, so that no load reads past theCount; the loop below takes the last
  // one to three pixels.
  for (; j + 4 <= theCount; j += 4) {
    const __m128i aFour = _mm_loadu_si128(reinterpret_cast<const __m128i*>(thePixels + j));
    const __m128i aClear = _mm_or_si128(_mm_cmpeq_epi32(_mm_and_si128(aFour, aMask), aZero),
                                        _mm_cmpeq_epi32(_mm_and_si128(aFour, anAlpha), aZero));
    // One bit per pixel that is wanted.
    const int aWanted = _mm_movemask_ps(_mm_castsi128_ps(aClear)) ^ (theSet ? 0xF : 0);
    // The lowest bit belongs to the leftmost pixel: aWanted 0b0100 gives j + 2.
    if (aWanted != 0) return j + __builtin_ctz(unsigned(aWanted));
  }
#endif
  for (; j < theCount; ++j) {
    const uint32_t p = thePixels[j];
    if (((p & theMask) != 0 && (p & 0xFF000000u) != 0) == theSet) return j;
  }
  return theCount;
}

}  // namespace

using LocalPoint = TriRepGenerator::PointGroup::LocalPoint;

// Leaves mCells null when there is nothing to work with or when the grid is covered beyond
// theMaxCoveragePercent; the caller then keeps the whole rectangle. Otherwise a cell is 1 when a
// set pixel lies in it or within about a pixel of it. theRect must lie inside the image, as its
// rows are read unchecked.
void TriRepGenerator::CoverageGrid::InitFromImage(MemoryImage* theImage, TRect<int>* theRect,
                                                  int theGridWidth, int theGridHeight, bool additive,
                                                  float theMaxCoveragePercent) {
  mCells.reset();
  mWidth = theGridWidth;
  mHeight = theGridHeight;
  const int aW = theRect->mWidth, aH = theRect->mHeight;
  if (theGridWidth <= 0 || theGridHeight <= 0 || aW <= 0 || aH <= 0) return;
  const uint32_t* aBits = theImage->GetBits();
  if (aBits == nullptr) return;
  mCells = std::make_unique<uint8_t[]>(size_t(theGridWidth) * size_t(theGridHeight));
  uint8_t* aGridCells = mCells.get();
  // Cells per pixel: a 16-cell grid over 64 pixels steps by 0.25.
  const float xStep = float(theGridWidth) / float(aW), yStep = float(theGridHeight) / float(aH);
  // The steps are accumulated in floats, whose error across a wide cel can reach a whole cell: every
  // index is kept on the grid. Every row walks the same column positions, so their cells are found once.
  auto aColumn = [&](float gx) { return std::clamp(int(gx), 0, theGridWidth - 1); };
  auto aGridRow = [&](float gy) { return std::clamp(int(gy), 0, theGridHeight - 1); };
  // Three cells for each pixel column: its own, that of the pixel to its left and that of the
  // pixel to its right. With a step of 0.25, pixel 4 gets 1, 0 and 1.
  std::vector<int> aColumnCells(size_t(aW) * 3);
  {
    float gx = 0;
    for (int j = 0; j < aW; ++j, gx += xStep) {
      aColumnCells[size_t(j) * 3] = aColumn(gx);
      aColumnCells[size_t(j) * 3 + 1] = aColumn(gx - xStep);
      aColumnCells[size_t(j) * 3 + 2] = aColumn(gx + xStep);
    }
  }
  // Additive drawing also leaves black pixels unchanged.
  const uint32_t aMask = additive ? 0x00FFFFFFu : 0xFF000000u;
  // An opaque black pixel, 0xFF000000, is set for ordinary drawing and clear for additive drawing.
  auto IsSet = [aMask](uint32_t thePixel) {
    return (thePixel & aMask) != 0 && (thePixel & 0xFF000000u) != 0;
  };
  // Each of the three column cells only ever steps on, by one cell at most where the grid is no finer than
  // the pixels: a run of set pixels then reaches every cell between its ends' cells, and is marked as
  // three ranges per row instead of pixel by pixel.
  bool isStepByOne = true;
  // The unsigned difference also rejects a step backwards, which wraps to a huge value. A 16-cell
  // grid over 8 pixels moves two cells a pixel, so it takes the pixel-by-pixel loop, as a range
  // would fill cells that no pixel marks.
  for (size_t j = 3; j < aColumnCells.size() && isStepByOne; ++j)
    isStepByOne = unsigned(aColumnCells[j] - aColumnCells[j - 3]) <= 1u;
  // Both ends are included. The value must be 1, because the cells are summed to count them.
  auto aMark = [](uint8_t* theRow, int theFrom, int theTo) {
    if (theFrom <= theTo) std::memset(theRow + theFrom, 1, size_t(theTo - theFrom + 1));
  };
  float gy = 0;
  for (int i = 0; i < aH; ++i, gy += yStep) {
    const uint32_t* aRow = aBits + size_t(theRect->mY + i) * size_t(theImage->mWidth) + size_t(theRect->mX);
    uint8_t* aHere = aGridCells + size_t(aGridRow(gy)) * size_t(theGridWidth);
    // The first row has no row above it and the last none below, so null stops any marking beyond
    // the cel.
    uint8_t* anAbove = i > 0 ? aGridCells + size_t(aGridRow(gy - yStep)) * size_t(theGridWidth) : nullptr;
    uint8_t* aBelow = i < aH - 1 ? aGridCells + size_t(aGridRow(gy + yStep)) * size_t(theGridWidth) : nullptr;
    if (isStepByOne) {
      for (int j = 0; j < aW;) {
        const int a = FindCoverage(aRow, j, aW, aMask, true);
        if (a == aW) break;
        // The search for the run's end also gives the place to go on from: with pixels 3 to 9 set,
        // a is 3, j becomes 10 and b is 9.
        j = FindCoverage(aRow, a, aW, aMask, false);
        const int b = j - 1;
        // What the pixels a to b mark one by one below: their own cells, the left ones (but the first
        // column's), the right ones (but the last column's), and those right below.
        auto aCell = [&](int theColumn, int theWhich) {
          return aColumnCells[size_t(theColumn) * 3 + size_t(theWhich)];
        };
        // Trimmed because column 0 has no left neighbour and the last column no right one. A run
        // of pixel 0 alone gives aLeftFrom 1 and b 0, and the left range is skipped.
        const int aLeftFrom = std::max(a, 1), aRightTo = std::min(b, aW - 2);
        aMark(aHere, aCell(a, 0), aCell(b, 0));
        if (aLeftFrom <= b) aMark(aHere, aCell(aLeftFrom, 1), aCell(b, 1));
        if (a <= aRightTo) aMark(aHere, aCell(a, 2), aCell(aRightTo, 2));
        if (anAbove != nullptr) aMark(anAbove, aCell(a, 0), aCell(b, 0));
        if (aBelow != nullptr) {
          aMark(aBelow, aCell(a, 0), aCell(b, 0));
          if (a <= aRightTo) aMark(aBelow, aCell(a, 2), aCell(aRightTo, 2));
        }
      }
      continue;
    }
    for (int j = 0; j < aW; ++j) {
      if (!IsSet(aRow[j])) continue;
      const int* c = &aColumnCells[size_t(j) * 3];
      aHere[c[0]] = 1;
      if (j > 0) aHere[c[1]] = 1;
      if (j < aW - 1) aHere[c[2]] = 1;
      if (anAbove != nullptr) anAbove[c[0]] = 1;
      if (aBelow != nullptr) aBelow[c[0]] = 1;
      // A pixel that straddles a row and a column boundary also reaches the cell diagonally below and
      // to the right, which neither neighbour marks; without it that corner of the pixel is left out.
      if (aBelow != nullptr && j < aW - 1) aBelow[c[2]] = 1;
    }
  }
  // Closes vertical gaps of one cell, which would otherwise split a group. Working in place is
  // harmless: a cell is filled only when the one below is already set, so one filling never leads
  // to another. The first and last rows lack a neighbour and are left out.
  if (theGridHeight > 2)
    for (int y = 1; y <= theGridHeight - 2; ++y)
      for (int x = 0; x < theGridWidth; ++x) {
        uint8_t& aCell = aGridCells[size_t(y) * size_t(theGridWidth) + size_t(x)];
        if (aCell == 0 && aGridCells[size_t(y - 1) * size_t(theGridWidth) + size_t(x)] != 0 &&
            aGridCells[size_t(y + 1) * size_t(theGridWidth) + size_t(x)] != 0)
          aCell = 1;
      }
  int aSetCount = 0;
  const int anAll = theGridWidth * theGridHeight;
  for (int i = 0; i < anAll; ++i) aSetCount += aGridCells[i];
  // A grid exactly at the limit is kept. With 256 cells and a limit of 85, 217 set cells (84.8
  // percent) stay and 218 (85.2 percent) drop the grid.
  const float aCoverage = float(aSetCount) / float(anAll) * 100.0f;
  if (aCoverage > theMaxCoveragePercent) mCells.reset();
}

// Both ends of a span are inclusive: cells 2, 3, 4 and 6 set in a row give the spans 2 to 4 and 6
// to 6. The number of groups stays 0 until GroupMonotoneSpans has run, and ConvertToTris would
// produce nothing before that.
void TriRepGenerator::SpanSet::InitFromCoverageGrid(CoverageGrid* theGrid) {
  mRows.assign(size_t(theGrid->mHeight), SpanRow());
  mNumGroups = 0;
  for (int y = 0; y < theGrid->mHeight; ++y) {
    int x = 0;
    while (x < theGrid->mWidth) {
      if (!theGrid->IsSet(x, y)) {
        ++x;
        continue;
      }
      const int x0 = x;
      while (x < theGrid->mWidth && theGrid->IsSet(x, y)) ++x;
      mRows[size_t(y)].mSpans.push_back(SpanRow::Span{x0, x - 1, y, y});
    }
  }
}

// Gives each span the group of the first open span above that shares a column with it, or a new
// group. Taking a group closes the upper span, so a group never has two spans in one row and its
// outline has just one left and one right side. Where a shape forks, the left branch carries the
// group on and the right one starts another; where two branches meet, the span below joins the
// left one and the other group ends.
void TriRepGenerator::SpanSet::GroupMonotoneSpans() {
  int aNext = 0;
  for (size_t y = 0; y < mRows.size(); ++y)
    for (SpanRow::Span& aSpan : mRows[y].mSpans) {
      if (y > 0)
        for (SpanRow::Span& anAbove : mRows[y - 1].mSpans)
          if (anAbove.mOpen && anAbove.mX1 >= aSpan.mX0 && aSpan.mX1 >= anAbove.mX0) {
            aSpan.mGroup = anAbove.mGroup;
            anAbove.mOpen = false;
            break;
          }
      if (aSpan.mGroup < 0) aSpan.mGroup = aNext++;
    }
  mNumGroups = aNext;
}

// Open means that no span of the row touches the columns x0 to x1, both included. Rows outside the
// grid count as open.
bool TriRepGenerator::SpanSet::IsRangeOpen(int x0, int x1, int theRow) const {
  if (theRow < 0 || size_t(theRow) >= mRows.size()) return true;
  for (const SpanRow::Span& aSpan : mRows[size_t(theRow)].mSpans)
    if (aSpan.mX1 >= x0 && aSpan.mX0 <= x1) return false;
  return true;
}

// Twice the signed area of the triangle. Rows count downwards, so a positive value is clockwise on
// screen: (0,0), (1,0), (0,1) gives 1. Points on one line give 0.
int TriRepGenerator::SpanSet::GetWinding(int x0, int y0, int x1, int y1, int x2, int y2) {
  return (x1 - x0) * (y2 - y0) - (x2 - x0) * (y1 - y0);
}

void TriRepGenerator::SpanSet::AddTri(std::vector<TriRep::Tri>& theTris, LocalPoint* theCorners[3],
                                      int theXDivisor, int theYDivisor, int) {
  LocalPoint* p0 = theCorners[0];
  LocalPoint* p1 = theCorners[1];
  LocalPoint* p2 = theCorners[2];
  // Swapping two corners gives every triangle the same turn, whichever chain its points came from.
  // Flat triangles pass through.
  if (GetWinding(p0->mX, p0->mY, p1->mX, p1->mY, p2->mX, p2->mY) < 0) std::swap(p1, p2);
  const float aXDiv = float(theXDivisor), aYDiv = float(theYDivisor);
  theTris.emplace_back(float(p0->mX) / aXDiv, float(p0->mY) / aYDiv, float(p1->mX) / aXDiv,
                       float(p1->mY) / aYDiv, float(p2->mX) / aXDiv, float(p2->mY) / aYDiv);
}

// mPoints owns every point ever added, including those Unlink has taken out of a chain.
TriRepGenerator::PointGroup::~PointGroup() {
  for (LocalPoint* aPoint : mPoints) delete aPoint;
}

void TriRepGenerator::PointGroup::Init() {
  InitChainHead(&mLeftChain);
  InitChainHead(&mRightChain);
}

// A chain is a ring closed by its head, so an empty one points to itself and linking needs no null
// checks. The points hold the head's address, so a group must stay where it is once initialised.
void TriRepGenerator::PointGroup::InitChainHead(LocalPoint* theHead) {
  theHead->mType = POINT_CHAIN_HEAD;
  theHead->mNext = theHead;
  theHead->mPrev = theHead;
  theHead->mChain = nullptr;
}

LocalPoint* TriRepGenerator::PointGroup::AddChainPoint(LocalPoint* theHead, int x, int y,
                                                       EPointType theType) {
  auto aPoint = std::make_unique<LocalPoint>();
  aPoint->mX = x;
  aPoint->mY = y;
  aPoint->mType = theType;
  aPoint->mChain = theHead;
  // Linking in just before the head appends at the chain's end, so points must be added from top
  // to bottom.
  aPoint->mNext = theHead;
  aPoint->mPrev = theHead->mPrev;
  theHead->mPrev->mNext = aPoint.get();
  theHead->mPrev = aPoint.get();
  mPoints.push_back(aPoint.get());
  return aPoint.release();
}

namespace {

// The point keeps its own links and its memory. Its neighbours skip it from here on.
void Unlink(LocalPoint* thePoint) {
  thePoint->mPrev->mNext = thePoint->mNext;
  thePoint->mNext->mPrev = thePoint->mPrev;
  thePoint->mType = TriRepGenerator::POINT_REMOVED;
}

bool IsHead(const LocalPoint* thePoint) { return thePoint->mType == TriRepGenerator::POINT_CHAIN_HEAD; }

}  // namespace

// Repeats both passes until neither removes anything, since a removal can bring new points into
// line. Step points and the two ends of each chain stay: the triangulation needs the steps, and
// the ends fix the top and bottom edges.
void TriRepGenerator::PointGroup::RemoveRedundantPoints() {
  LocalPoint* const kChains[2] = {&mLeftChain, &mRightChain};
  bool aRemoved = true;
  while (aRemoved) {
    aRemoved = false;
    // Points inside straight runs.
    for (LocalPoint* aHead : kChains)
      for (LocalPoint* p = aHead->mNext; p != aHead;) {
        // Read before the point can be unlinked, so that the walk goes on from a point still in
        // the chain.
        LocalPoint* aNext = p->mNext;
        if (p->mType == POINT_CORNER && !IsHead(p->mPrev) && !IsHead(aNext)) {
          // Two vertical edges are compared apart to avoid dividing by 0; otherwise the slopes
          // must match. In (2,0), (3,1), (4,2) both are 1 and the middle point goes.
          const int dx1 = p->mX - p->mPrev->mX, dy1 = p->mY - p->mPrev->mY;
          const int dx2 = aNext->mX - p->mX, dy2 = aNext->mY - p->mY;
          bool aStraight = dx1 == 0 && dx2 == 0;
          if (dx1 != 0 && dx2 != 0)
            aStraight = std::fabs(float(dy1) / float(dx1) - float(dy2) / float(dx2)) < 1e-6f;
          if (aStraight) {
            Unlink(p);
            aRemoved = true;
          }
        }
        p = aNext;
      }
    // Corners between a 45-degree edge and a short vertical one; the joined edge lies outside the corner.
    for (LocalPoint* aHead : kChains) {
      const bool aLeft = aHead == &mLeftChain;
      bool aMarked = false;
      for (LocalPoint* b = aHead->mNext; b != aHead; b = b->mNext) {
        LocalPoint* a = b->mPrev;
        LocalPoint* d = b->mNext;
        if (a->mType != POINT_CORNER || b->mType != POINT_CORNER || d->mType != POINT_CORNER) continue;
        const int d1x = b->mX - a->mX, d1y = b->mY - a->mY, d2x = d->mX - b->mX, d2y = d->mY - b->mY;
        // On the left chain (2,0), (4,2), (4,5) matches: a diagonal inwards, then 3 rows straight
        // down. The direct edge from (2,0) to (4,5) passes x 2.8 at row 2, left of the corner, so
        // dropping the corner only adds area and uncovers no cell.
        const bool aFold = aLeft ? (d1x > 0 && d1y == d1x && d2x == 0 && d2y <= 4) ||
                                       (d2x < 0 && d2y == -d2x && d1x == 0 && d1y <= 4)
                                 : (d1x < 0 && d1y == -d1x && d2x == 0 && d2y <= 4) ||
                                       (d2x > 0 && d2y == d2x && d1x == 0 && d1y <= 4);
        if (aFold) {
          // Marked first and unlinked afterwards: a marked point no longer counts as a corner, so
          // the next point fails the test and two neighbours never go in the same pass.
          b->mType = POINT_MARKED;
          aMarked = true;
        }
      }
      if (!aMarked) continue;
      for (LocalPoint* p = aHead->mNext; p != aHead;) {
        LocalPoint* aNext = p->mNext;
        if (p->mType == POINT_MARKED) {
          Unlink(p);
          aRemoved = true;
        }
        p = aNext;
      }
    }
  }
}

void TriRepGenerator::SpanSet::GeneratePointGroups(std::vector<PointGroup>& theGroups) {
  using Bar = PointGroup::BarGroup::Bar;
  std::vector<PointGroup::BarGroup> aBarGroups(theGroups.size());
  for (const SpanRow& aRow : mRows)
    for (const SpanRow::Span& aSpan : aRow.mSpans) {
      if (aSpan.mGroup < 0 || size_t(aSpan.mGroup) >= aBarGroups.size()) continue;
      PointGroup::BarGroup& aBars = aBarGroups[size_t(aSpan.mGroup)];
      if (aBars.mLastSpan == nullptr)
        aBars.mBars.push_back(Bar{aSpan.mX0, aSpan.mX1, aSpan.mFirstRow});
      else
        aBars.mBars.push_back(Bar{std::min(aSpan.mX0, aBars.mLastSpan->mX0),
                                  std::max(aSpan.mX1, aBars.mLastSpan->mX1), aSpan.mFirstRow});
      aBars.mLastSpan = &aSpan;
    }
  // The closing bar lies on the bottom line of the last row, one past its index.
  for (PointGroup::BarGroup& aBars : aBarGroups)
    if (aBars.mLastSpan != nullptr)
      aBars.mBars.push_back(Bar{aBars.mLastSpan->mX0, aBars.mLastSpan->mX1, aBars.mLastSpan->mFirstRow + 1});

  for (size_t g = 0; g < theGroups.size(); ++g) {
    PointGroup& aGroup = theGroups[g];
    const std::vector<Bar>& aBars = aBarGroups[g].mBars;
    aGroup.Init();
    if (aBars.empty()) continue;
    aGroup.AddLeftChainPoint(aBars[0].mX0, aBars[0].mY, POINT_CORNER);
    // Bars name cells, points name grid lines: the right edge of cell mX1 is at mX1 + 1.
    aGroup.AddRightChainPoint(aBars[0].mX1 + 1, aBars[0].mY, POINT_CORNER);
    for (size_t i = 1; i < aBars.size(); ++i) {
      const Bar& aPrev = aBars[i - 1];
      const Bar& aCur = aBars[i];
      auto anOpen = [&](int a, int b) { return IsRangeOpen(a, b, aPrev.mY); };
      if (aCur.mX0 < aPrev.mX0 && !anOpen(aCur.mX0, aPrev.mX0 - 1))
        aGroup.AddLeftChainPoint(aPrev.mX0, aCur.mY, POINT_STEP_DOWN);
      else if (aPrev.mX0 < aCur.mX0 && !anOpen(aPrev.mX0, aCur.mX0 - 1))
        aGroup.AddLeftChainPoint(aCur.mX0, aPrev.mY, POINT_STEP_ACROSS);
      aGroup.AddLeftChainPoint(aCur.mX0, aCur.mY, POINT_CORNER);
      if (aPrev.mX1 < aCur.mX1 && !anOpen(aPrev.mX1 + 1, aCur.mX1))
        aGroup.AddRightChainPoint(aPrev.mX1 + 1, aCur.mY, POINT_STEP_DOWN);
      else if (aCur.mX1 < aPrev.mX1 && !anOpen(aCur.mX1 + 1, aPrev.mX1))
        aGroup.AddRightChainPoint(aCur.mX1 + 1, aPrev.mY, POINT_STEP_ACROSS);
      aGroup.AddRightChainPoint(aCur.mX1 + 1, aCur.mY, POINT_CORNER);
    }
    aGroup.RemoveRedundantPoints();
  }
}

void TriRepGenerator::SpanSet::TriangulatePointGroups(std::vector<PointGroup>& theGroups,
                                                      std::vector<TriRep::Tri>& theTris) {
  const int aDivisor = int(mRows.size());
  auto anAdd = [&](LocalPoint* a, LocalPoint* b, LocalPoint* c) {
    LocalPoint* aCorners[3] = {a, b, c};
    AddTri(theTris, aCorners, aDivisor, aDivisor, 0);
  };
  for (PointGroup& aGroup : theGroups) {
    LocalPoint* const kChains[2] = {&aGroup.mLeftChain, &aGroup.mRightChain};
    // Step points cut off the ear they form with their neighbours; an ear never has a chain head as a
    // corner.
    for (LocalPoint* aHead : kChains)
      for (LocalPoint* p = aHead->mNext; p != aHead; p = p->mNext) {
        // After a step down the next point is the tip of the ear: (4,2), (2,2), (2,3) becomes a
        // triangle, and the chain then runs from (4,2) straight to (2,3).
        if (p->mType == POINT_STEP_DOWN) {
          LocalPoint* b = p->mNext;
          if (!IsHead(b) && !IsHead(b->mNext)) {
            anAdd(p, b, b->mNext);
            Unlink(b);
          }
        } else if (p->mType == POINT_STEP_ACROSS) {
          // For a step across the tip is the point before: (2,0), (2,1), (4,1) is cut off, and the
          // chain runs from (2,0) to (4,1).
          LocalPoint* b = p->mPrev;
          if (!IsHead(b) && !IsHead(b->mPrev)) {
            anAdd(b->mPrev, b, p);
            Unlink(b);
          }
        }
        if (p->mType == POINT_STEP_DOWN || p->mType == POINT_STEP_ACROSS) p->mType = POINT_CORNER;
      }

    std::vector<LocalPoint*> aPoints;
    for (LocalPoint* aHead : kChains)
      for (LocalPoint* p = aHead->mNext; p != aHead; p = p->mNext) aPoints.push_back(p);
    // Two points or fewer enclose no area, and the stack below needs two to start with.
    if (aPoints.size() <= 2) continue;
    // The sweep takes the points of both chains together, from top to bottom and from left to
    // right within a line.
    std::stable_sort(aPoints.begin(), aPoints.end(), [](const LocalPoint* a, const LocalPoint* b) {
      return a->mY != b->mY ? a->mY < b->mY : a->mX < b->mX;
    });

    // Points already passed whose area below is still open, oldest first. Which end of the stack
    // the next point is linked to tells its side.
    std::vector<LocalPoint*> aStack = {aPoints[0], aPoints[1]};
    auto aTouches = [](const LocalPoint* v, const LocalPoint* s) { return v->mNext == s || v->mPrev == s; };
    for (size_t i = 2; i < aPoints.size(); ++i) {
      LocalPoint* v = aPoints[i];
      const bool aBottom = aTouches(v, aStack.front()), aTop = aTouches(v, aStack.back());
      if (aBottom && !aTop) {
        // The point is on the other side from the stacked ones, so it sees them all: a fan covers
        // every edge between them, and only the newest stacked point and this one stay open. The
        // six-point outline shown at GeneratePointGroups takes this branch four times and gives
        // four triangles.
        for (size_t k = 1; k < aStack.size(); ++k) anAdd(aStack[k - 1], aStack[k], v);
        LocalPoint* anOldTop = aStack.back();
        aStack.assign({anOldTop, v});
      } else if (aTop && !aBottom) {
        // The point continues the same chain, so the last stacked corner can be closed only where
        // the outline bulges outwards. On the left chain (2,0), (0,1), (2,2) has winding -4 and is
        // added; (2,0), (4,1), (2,2) has 4, would lie outside the shape, and ends the loop until a
        // later point closes it.
        const bool aLeft = v->mChain == &aGroup.mLeftChain;
        while (aStack.size() >= 2) {
          LocalPoint* a = aStack[aStack.size() - 2];
          LocalPoint* b = aStack.back();
          const int aWinding = GetWinding(a->mX, a->mY, b->mX, b->mY, v->mX, v->mY);
          if ((aLeft && aWinding > 0) || (!aLeft && aWinding < 0)) break;
          anAdd(a, b, v);
          aStack.pop_back();
        }
        aStack.push_back(v);
      }
    }
  }
}

void TriRepGenerator::SpanSet::ConvertToTris(std::vector<TriRep::Tri>& theTris) {
  // Sized once and never grown, because the chains point at heads stored inside the groups.
  std::vector<PointGroup> aGroups(size_t(std::max(mNumGroups, 0)));
  GeneratePointGroups(aGroups);
  TriangulatePointGroups(aGroups, theTris);
}

// Appends one region per cel, row by row, so the level must arrive without regions for
// GetRegionTris to find the right one. A cel that ends up without triangles still gets its region.
// False means that the image has no cel of at least one pixel.
bool TriRepGenerator::GenerateLevel(TriRep::Level* theLevel, MemoryImage* theImage, int theGridWidth,
                                    int theGridHeight, bool additive) {
  theLevel->mGridWidth = theGridWidth;
  theLevel->mGridHeight = theGridHeight;
  theLevel->mColumns = theImage->mColumns;
  theLevel->mRows = theImage->mRows;
  if (theImage->mColumns <= 0 || theImage->mRows <= 0) return false;
  const int aCelWidth = theImage->mWidth / theImage->mColumns,
            aCelHeight = theImage->mHeight / theImage->mRows;
  // More cels than pixels: there is no cel to cover, and no cel rectangle to look one up by.
  if (aCelWidth <= 0 || aCelHeight <= 0) return false;
  const float anImageWidth = float(theImage->mWidth), anImageHeight = float(theImage->mHeight);
  for (int i = 0; i < theImage->mRows; ++i)
    for (int j = 0; j < theImage->mColumns; ++j) {
      theLevel->mRegions.push_back(
          TriRep::Level::Region{TRect<int>(aCelWidth * j, aCelHeight * i, aCelWidth, aCelHeight), {}});
      TriRep::Level::Region& aRegion = theLevel->mRegions.back();
      CoverageGrid aGrid;
      aGrid.InitFromImage(theImage, &aRegion.mRect, theGridWidth, theGridHeight, additive, 85);
      // The region stays in the list with no triangles, which keeps the indices of the later cels
      // right.
      if (aGrid.mCells == nullptr) continue;
      SpanSet aSpans;
      aSpans.InitFromCoverageGrid(&aGrid);
      aSpans.GroupMonotoneSpans();
      aSpans.ConvertToTris(aRegion.mTris);
      // Taken from pixel sizes rather than the column count, since the division above may leave a
      // remainder: 100 pixels in 3 columns make cels of 33 and a scale of 0.33.
      const float aScaleU = float(aCelWidth) / anImageWidth, aScaleV = float(aCelHeight) / anImageHeight;
      const float anOffsetU = float(aRegion.mRect.mX) / anImageWidth,
                  anOffsetV = float(aRegion.mRect.mY) / anImageHeight;
      // From the cel's 0 to 1 to the image's: in a 256-pixel image with 4 columns, u 0.5 in column
      // 1 becomes 0.5 * 0.25 + 0.25 = 0.375.
      for (TriRep::Tri& aTri : aRegion.mTris)
        for (TriRep::Tri::Corner& aCorner : aTri.p) {
          aCorner.u = aCorner.u * aScaleU + anOffsetU;
          aCorner.v = aCorner.v * aScaleV + anOffsetV;
        }
    }
  return !theLevel->mRegions.empty();
}

}  // namespace Fayn
