// Turns the covered pixels of each cel into a few triangles: covered cells of a coarse grid, cut into
// spans per row, joined into groups of overlapping spans, outlined by a left and a right chain of points,
// simplified (the outline only grows) and triangulated as monotone polygons. Every working object lives
// only during GenerateLevel, and the result is the same on every run.
#pragma once

#include "FaynAppFramework/Foundation/Rect.h"
#include "FaynAppFramework/Images/TriRep.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Fayn {

class MemoryImage;

class TriRepGenerator {
 public:
  enum EPointType : int32_t {
    POINT_CORNER = 0,
    POINT_STEP_DOWN = 1,
    POINT_STEP_ACROSS = 2,
    POINT_CHAIN_HEAD = 3,
    POINT_REMOVED = 4,
    POINT_MARKED = 5,
  };

  struct CoverageGrid {
    std::unique_ptr<uint8_t[]> mCells;
    int32_t mWidth = 0;
    int32_t mHeight = 0;

    // Marks the cells the rectangle's covered pixels (grown by one pixel) fall in; drops every cell when
    // more than theMaxCoveragePercent of them are set, as such a cel is cheaper drawn whole.
    void InitFromImage(MemoryImage* theImage, TRect<int>* theRect, int theGridWidth, int theGridHeight,
                       bool additive, float theMaxCoveragePercent);
    bool IsSet(int x, int y) const { return mCells[size_t(y) * size_t(mWidth) + size_t(x)] != 0; }
  };

  struct SpanRow {
    struct Span {
      int32_t mX0;
      int32_t mX1;
      int32_t mFirstRow;
      int32_t mLastRow;
      int32_t mGroup = -1;
      bool mOpen = true;
    };
    std::vector<Span> mSpans;
  };

  class PointGroup {
   public:
    struct LocalPoint {
      int32_t mX = 0;
      int32_t mY = 0;
      EPointType mType = POINT_CORNER;
      LocalPoint* mNext = nullptr;
      LocalPoint* mPrev = nullptr;
      LocalPoint* mChain = nullptr;
    };
    struct BarGroup {
      struct Bar {
        int32_t mX0, mX1, mY;
      };
      std::vector<Bar> mBars;
      const SpanRow::Span* mLastSpan = nullptr;
    };

    std::vector<LocalPoint*> mPoints;
    LocalPoint mLeftChain;
    LocalPoint mRightChain;

    PointGroup() { Init(); }
    PointGroup(const PointGroup&) = delete;
    PointGroup& operator=(const PointGroup&) = delete;
    ~PointGroup();

    void Init();
    void InitChainHead(LocalPoint* theHead);
    LocalPoint* AddChainPoint(LocalPoint* theHead, int x, int y, EPointType theType);
    LocalPoint* AddLeftChainPoint(int x, int y, EPointType theType) {
      return AddChainPoint(&mLeftChain, x, y, theType);
    }
    LocalPoint* AddRightChainPoint(int x, int y, EPointType theType) {
      return AddChainPoint(&mRightChain, x, y, theType);
    }
    // Drops points on straight runs and folds short staircases into single edges until nothing changes.
    void RemoveRedundantPoints();
  };

  struct SpanSet {
    std::vector<SpanRow> mRows;
    int32_t mNumGroups = 0;

    void InitFromCoverageGrid(CoverageGrid* theGrid);
    void GroupMonotoneSpans();
    void ConvertToTris(std::vector<TriRep::Tri>& theTris);
    void GeneratePointGroups(std::vector<PointGroup>& theGroups);
    void TriangulatePointGroups(std::vector<PointGroup>& theGroups, std::vector<TriRep::Tri>& theTris);
    // True when no span of grid row theRow reaches into [x0, x1].
    bool IsRangeOpen(int x0, int x1, int theRow) const;
    void AddTri(std::vector<TriRep::Tri>& theTris, PointGroup::LocalPoint* theCorners[3], int theXDivisor,
                int theYDivisor, int);
    static int GetWinding(int x0, int y0, int x1, int y1, int x2, int y2);
  };

  // Fills the level with one region per cel; false when the image has no cels to cover.
  static bool GenerateLevel(TriRep::Level* theLevel, MemoryImage* theImage, int theGridWidth,
                            int theGridHeight, bool additive);
};

}  // namespace Fayn
