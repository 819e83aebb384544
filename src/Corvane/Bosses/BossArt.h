// Small questions the boss classes ask of their art, which may be missing (a failed load, the tests).
#pragma once

#include "FaynAppFramework/Images/Image.h"

#include <algorithm>

namespace Fayn {

// The cel columns of an image; 1 for none, as the cel animations then stand still.
inline int CelColumns(const Image* theImage) {
  return theImage != nullptr ? std::max(theImage->mColumns, 1) : 1;
}

}  // namespace Fayn
