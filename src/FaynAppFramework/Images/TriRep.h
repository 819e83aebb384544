// Triangles covering the visible pixels of each cel, so that the renderer can skip the empty parts of a
// sprite. Until the generator exists every representation stays empty and cels are drawn whole.
#pragma once

#include "FaynAppFramework/Foundation/Rect.h"

#include <cstdint>
#include <vector>

namespace Fayn {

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
  };

  std::vector<Level> mLevels;
};

}  // namespace Fayn
