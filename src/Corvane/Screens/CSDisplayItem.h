// One entry of the challenge selector's information panel: the hovered level's scores, or a hint, fading
// in and out.
#pragma once

#include "FaynAppFramework/Foundation/Common.h"

namespace Fayn {

struct CSDisplayItem {
  FaynString mTargetText;  // the target score, or a hint
  FaynString mBestText;
  FaynString mAceText;
  float mAlpha = 0;  // 0 to 255
  bool mFadingIn = true;
  int mButtonId = -1;  // the level button described
};

}  // namespace Fayn
