// The shell's information panel: lines about the program, the display and the machine over the screen.
#pragma once

#include "FaynAppFramework/Foundation/Color.h"
#include "FaynAppFramework/Foundation/Common.h"

#include <vector>

namespace Fayn {

class FaynAppBase;
class Font;
class Graphics;

// One line of the panel.
struct InfoString {
  FaynString mText;
  Color mColor;

  InfoString(const FaynString& theText, const Color& theColor) : mText(theText), mColor(theColor) {}
};
typedef std::vector<InfoString> InfoStringVector;

// The panel's lines for the application as it runs now.
InfoStringVector BuildInfoStrings(FaynAppBase* theApp);
// Draws the lines with theFont as a panel: a translucent black box at the top left (mode 1: at the bottom
// left), one line every 30 pixels. Without a font nothing is drawn.
void DrawInfoPanel(Graphics* g, Font* theFont, const InfoStringVector& theLines, int theMode,
                   int theScreenHeight);

}  // namespace Fayn
