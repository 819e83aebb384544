// Texture and screen pixel formats. The values double as bits of the supported-format sets.
#pragma once

namespace Fayn {

enum PixelFormat {
  PixelFormat_Unknown = 0,
  PixelFormat_A8R8G8B8 = 1,
  PixelFormat_A4R4G4B4 = 2,
  PixelFormat_R5G6B5 = 4,
  PixelFormat_Palette8 = 8,
  PixelFormat_X8R8G8B8 = 16
};

}  // namespace Fayn
