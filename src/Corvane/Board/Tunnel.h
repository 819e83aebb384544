// A tunnel image of the level drawn over the chains, with where it stands.
#pragma once

#include <cstdint>
#include <string>

namespace Fayn {

class Image;

class Tunnel {
 public:
  Image* mImage = nullptr;  // not owned
  std::string mResId;       // resource id of the image
  int32_t mX = 0;
  int32_t mY = 0;
  bool mAboveShadows = false;  // drawn above the balls' shadows
};

}  // namespace Fayn
