// One line of text in a dialog: its colour, text, the gap before it and its font.
#pragma once

#include "FaynAppFramework/Foundation/Color.h"
#include "FaynAppFramework/Foundation/Common.h"

#include <cstdint>

namespace Fayn {

class Font;

class VimuDialogLine {
 public:
  Color mColor;
  FaynString mText;
  int32_t mGap = 0;       // pixels above the line
  Font* mFont = nullptr;  // not owned
};

}  // namespace Fayn
