/*
 * Paints a dark border that fades inwards into a cleared off-screen image and hands it over.
 */
#include "Corvane/Map/SoftEdgeImage.h"

#include "FaynAppFramework/Drawing/Graphics.h"
#include "FaynAppFramework/Images/MemoryImage.h"

namespace Fayn {

MemoryImage* MakeSoftEdgeImage(int theWidth, int theHeight) {
  if (theWidth <= 0 || theHeight <= 0) return nullptr;
  auto* anImage = new MemoryImage();
  anImage->Create(theWidth, theHeight);
  anImage->Clear();
  Graphics g(anImage);
  const int w = theWidth;
  const int h = theHeight;
  float a = 128.0f;
  const float s = 12.8f;
  for (int i = 0; a > 0; ++i) {
    g.SetColor(Color(0, 0, 0, int(a)));
    // The four strips of a ring meet without overlapping, so no corner is painted twice: at 10 by
    // 8 the outer ring is 10 + 7 + 9 + 6 = 32 pixels.
    g.WinFillRect(i, i, w - 2 * i, 1);
    g.WinFillRect(i, i + 1, 1, h - 2 * i - 1);
    g.WinFillRect(i + 1, h - i - 1, w - 2 * i - 1, 1);
    g.WinFillRect(w - i - 1, i + 1, 1, h - 2 * i - 2);
    a -= s;
  }
  return anImage;
}

}  // namespace Fayn
