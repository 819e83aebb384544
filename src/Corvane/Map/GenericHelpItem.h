// One row of the power-up help: the ball's cel sheet and cel, its name and a one-line description.
#pragma once

#include "FaynAppFramework/Foundation/Common.h"

#include <cstdint>

namespace Fayn {

class Image;

class GenericHelpItem {
 public:
  Image* mImage = nullptr;  // the power-up sheet of the ball's colour; not owned
  int32_t mCel = 0;
  FaynString mName;
  FaynString mDescription;
};

}  // namespace Fayn
