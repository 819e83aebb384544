// A letter falling from the challenge high-score row.
#pragma once

#include "FaynAppFramework/Foundation/Color.h"

namespace Fayn {

class ScoreLetterEffect {
 public:
  wchar_t mLetter = 0;
  Color mColor;
  float mX = 0;
  float mY = 0;
  float mVX = 0;  // speeds per update
  float mVY = 0;
  float mAngle = 0;
  float mSpin = 0;   // angle change per update
  float mDelay = 0;  // updates before it starts to fall; the board drops every letter at once
};

}  // namespace Fayn
