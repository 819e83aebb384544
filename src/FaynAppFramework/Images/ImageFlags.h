// Hints to the 3D renderer and the triangulation; the image itself never interprets them.
#pragma once

#include <cstdint>

namespace Fayn {

enum ImageFlags : uint32_t {
  IMAGE_FLAG_FEW_PIECES = 0x001,
  IMAGE_FLAG_64_PIECES = 0x002,
  IMAGE_FLAG_TEX_4444 = 0x004,
  IMAGE_FLAG_TEX_8888 = 0x008,
  IMAGE_FLAG_RENDER_TARGET = 0x010,
  IMAGE_FLAG_CUBE_MAP = 0x020,
  IMAGE_FLAG_VOLUME_MAP = 0x040,
  IMAGE_FLAG_NO_TRI_REP = 0x080,
  IMAGE_FLAG_TARGET_NORMAL_MODE = 0x100
};

}  // namespace Fayn
