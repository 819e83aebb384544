// The fast copy of the normal surface blit: a source without alpha or transparency drawn untinted is its
// native values, copied as they are (16-bit destinations keep their low half).
#pragma once

#include "FaynAppFramework/Blitters/DDI_BlitSource.h"
#include "FaynAppFramework/Blitters/DDI_LockedSurface.h"
#include "FaynAppFramework/Blitters/DDI_RowKernels.h"

#include <algorithm>
#include <cstdint>
#include <type_traits>

namespace Fayn::DDI {

template <typename Layout>
void FastCopy(const LockedSurface& theSurface, const MemoryImage& theSource, const BlitArea& theArea,
              const uint32_t* theNative) {
  using Pixel = typename Layout::Pixel;
  WithSourceRows(theSource, theNative, theArea, [&](const auto& theRowsOf) {
    for (int32_t y = 0; y < theArea.mHeight; ++y) {
      Pixel* d = FirstPixel<Pixel, 1>(theSurface, theArea, y);
      const auto n = theRowsOf(y);
      constexpr bool isDirect = std::is_same_v<std::decay_t<decltype(n)>, DirectValues>;
      if constexpr (isDirect && sizeof(Pixel) == 4) {
        std::copy_n(n.mRow, theArea.mWidth, d);
      } else if constexpr (isDirect) {
        NarrowRow16(d, n.mRow, theArea.mWidth);
      } else {
        for (int32_t i = 0; i < theArea.mWidth; ++i) d[i] = Pixel(n[i]);
      }
    }
  });
}

}  // namespace Fayn::DDI
