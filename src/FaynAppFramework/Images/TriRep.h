// Triangles covering the visible pixels of each cel, so that the renderer can skip the empty parts of a
// sprite. Built by TriRepGenerator when a memory image commits its pixels; a representation built on the
// loading thread is only read by the renderer after the image is handed over, so it needs no lock.
#pragma once

#include "FaynAppFramework/Foundation/Rect.h"

#include <cstdint>
#include <vector>

namespace Fayn {

class MemoryImage;

struct TriRep {
  struct Tri {
    struct Corner {
      float u, v;
    };
    Corner p[3];

    Tri(float u0, float v0, float u1, float v1, float u2, float v2) : p{{u0, v0}, {u1, v1}, {u2, v2}} {}
  };

  struct Level {
    struct Region {
      TRect<int> mRect;
      // Empty: the cel is drawn as its whole rectangle.
      std::vector<Tri> mTris;
    };

    int32_t mGridWidth = 16;
    int32_t mGridHeight = 16;
    int32_t mColumns = 0;
    int32_t mRows = 0;
    std::vector<Region> mRegions;

    // Copies the triangles of the cel that theRect is exactly; leaves theTris alone when theRect is no
    // cel of theImage or the level was built for another cel grid.
    void GetRegionTris(std::vector<Tri>& theTris, MemoryImage* theImage, const TRect<int>& theRect, bool);
  };

  std::vector<Level> mLevels;

  // The level for a draw covering theUsage of the screen's area: none for tiny draws.
  Level* GetLevelForScreenSpaceUsage(float theUsage, bool);
};

}  // namespace Fayn
