// A line of text that fades in and out: the first-run story lines and the stone head's burst lines.
#pragma once

#include "FaynAppFramework/Foundation/Common.h"

namespace Fayn {

class SimpleFadeText {
 public:
  FaynString mText;
  float mAlpha = 0;
  bool mFadingIn = true;  // false once the line starts to fade out

 public:
  SimpleFadeText() = default;
  explicit SimpleFadeText(const FaynString& theText) : mText(theText) {}
};

}  // namespace Fayn
