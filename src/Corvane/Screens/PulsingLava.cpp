/*
 * Draws a picture plainly and, with 3D, a second time additively, so that its brightness follows
 * the caller's pulse alpha.
 */
#include "Corvane/Screens/PulsingLava.h"
#include "Corvane/Screens/ScreenImages.h"

#include "FaynAppFramework/Drawing/Graphics.h"
#include "FaynAppFramework/Images/Image.h"

namespace Fayn {

namespace {

// The graphics context's additive draw mode.

}  // namespace

void DrawPulsingLava(Graphics* g, Image* theLava, int x, int y, float thePulseAlpha, bool is3D) {
  if (theLava == nullptr) return;
  g->DrawImage(theLava, x, y);
  if (!is3D) return;
  g->SetDrawMode(kDrawAdditive);
  g->SetColorizeImages(true);
  g->SetColor(Color(255, 255, 255, int(thePulseAlpha)));
  g->DrawImage(theLava, x, y);
  // Whatever is drawn next in this context would otherwise stay tinted and additive.
  g->SetColorizeImages(false);
  g->SetDrawMode(0);
}

}  // namespace Fayn
