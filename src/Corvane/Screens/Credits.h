// The credits screen that closes the adventure. So far what the board reads of it: how far it has faded
// in over the game.
#pragma once

#include "FaynAppFramework/Widgets/Widget.h"

namespace Fayn {

class Credits : public Widget {
 public:
  float mFadeAlpha = 0;  // 255 once the credits cover the screen
};

}  // namespace Fayn
