// One speech-bubble text of the main menu: fades in when added, out when a newer one replaces it.
#pragma once

#include "FaynAppFramework/Foundation/Common.h"

namespace Fayn {

struct MMText {
  float mAlpha = 0;  // 0 to 255
  FaynString mText;
  // A second line under the text, in a smaller font.
  FaynString mSubText;
  bool mFadingIn = true;
  // The text sits higher and a crown icon follows the second line.
  bool mShowCrown = false;
  // Downward shift in high-resolution units.
  int mYOffset = 0;
};

}  // namespace Fayn
