/*
 * Measures and paints a dialog border assembled from separate ornament images, looked up by id at
 * every call. FitDialogFrame turns a wished size into tile counts and the size they fill, and
 * DrawDialogFrame takes those four numbers as given, without fitting anything itself. An image
 * that is not found measures zero, so the layout closes up around it.
 */
#include "Corvane/Map/DialogFrame.h"

#include "Corvane/App/GameApp.h"
#include "Corvane/Resources/ResourceTable.h"

#include "FaynAppFramework/Drawing/Graphics.h"
#include "FaynAppFramework/Images/Image.h"

#include <algorithm>

namespace Fayn {

namespace {

int WidthOf(int theId) {
  Image* anImage = GetImageById(theId);
  return anImage != nullptr ? anImage->GetWidth() : 0;
}

int HeightOf(int theId) {
  Image* anImage = GetImageById(theId);
  return anImage != nullptr ? anImage->GetHeight() : 0;
}

// Tiles of theTile's length that cover theExtra, rounded up; none for a tile of no length.
int32_t TilesFor(int theExtra, int theTile) {
  if (theExtra <= 0 || theTile <= 0) return 0;
  // A length of 101 over tiles of 20 gives 120 / 20 = 6. The sum is made in 64 bits because a
  // length near the int limit would overflow.
  return static_cast<int32_t>((static_cast<int64_t>(theExtra) + theTile - 1) / theTile);
}

void DrawPiece(Graphics* g, int theId, int x, int y) {
  if (Image* anImage = GetImageById(theId); anImage != nullptr) g->DrawImage(anImage, x, y);
}

}  // namespace

int DialogFrameMinWidth() {
  return WidthOf(IMAGE_GUI_D10_ID) + WidthOf(IMAGE_GUI_D12_ID) + WidthOf(IMAGE_GUI_D02_ID);
}

int DialogFrameMinHeight() { return HeightOf(IMAGE_GUI_D12_ID) + HeightOf(IMAGE_GUI_D13_ID); }

int DialogScaleNum(int n) { return gApp != nullptr ? gApp->ScaleNum(n) : n; }

int DialogDownScaleNum(int n) { return gApp != nullptr ? gApp->DownScaleNum(n) : n / 2; }

// With a minimum width of 300 and rail tiles of 30, a request of 500 leaves 200 to fill in pairs
// of 60: four pairs, so the width becomes 540.
DialogFrameSize FitDialogFrame(int theWidth, int theHeight, int theMinWidth, int theMinHeight) {
  const int aRailTile = WidthOf(IMAGE_GUI_D11_ID);
  const int anEdgeTile = HeightOf(IMAGE_GUI_D09_ID);
  DialogFrameSize aSize;
  // Rail tiles come in pairs, one either side of the centre.
  aSize.mHorzTiles = TilesFor(theWidth - theMinWidth, 2 * aRailTile);
  aSize.mVertTiles = TilesFor(theHeight - theMinHeight, anEdgeTile);
  // Without tile art the size cannot be stepped: the request stands, at least the minimum.
  aSize.mWidth =
      aRailTile > 0 ? theMinWidth + aSize.mHorzTiles * 2 * aRailTile : std::max(theWidth, theMinWidth);
  aSize.mHeight =
      anEdgeTile > 0 ? theMinHeight + aSize.mVertTiles * anEdgeTile : std::max(theHeight, theMinHeight);
  return aSize;
}

void DrawDialogFrame(Graphics* g, int theWidth, int theHeight, int theHorzTiles, int theVertTiles) {
  g->ClearClipRect();
  g->SetClipRect(0, 0, theWidth, theHeight + DialogScaleNum(10));

  const int aTop = DialogScaleNum(54);
  const int aCentreX = (theWidth - WidthOf(IMAGE_GUI_D12_ID)) / 2;
  const int aBottom = theHeight - HeightOf(IMAGE_GUI_D13_ID) - DialogScaleNum(13);
  // The bottom rail's pieces share their lower edge with the bottom centre piece.
  const int aRailFloor = aBottom + HeightOf(IMAGE_GUI_D06_ID);
  DrawPiece(g, IMAGE_GUI_D12_ID, aCentreX, DialogScaleNum(7));
  DrawPiece(g, IMAGE_GUI_D13_ID, (theWidth - WidthOf(IMAGE_GUI_D13_ID)) / 2,
            theHeight + DialogScaleNum(8) - HeightOf(IMAGE_GUI_D13_ID));
  DrawPiece(g, IMAGE_GUI_D06_ID, aCentreX, aBottom);

  // Stepping before drawing leaves x at the outermost tile's left edge, where the corner's right
  // edge belongs. In a 540 frame with a 200 centre, 50 corners and four 30 tiles, x goes from 170
  // to 50 and the corner lands at 0.
  int x = aCentreX;
  for (int i = 0; i < theHorzTiles; ++i) {
    x -= WidthOf(IMAGE_GUI_D11_ID);
    DrawPiece(g, IMAGE_GUI_D11_ID, x, aTop);
    DrawPiece(g, IMAGE_GUI_D07_ID, x, aRailFloor - HeightOf(IMAGE_GUI_D07_ID));
  }
  DrawPiece(g, IMAGE_GUI_D10_ID, x - WidthOf(IMAGE_GUI_D10_ID), aTop);
  DrawPiece(g, IMAGE_GUI_D08_ID, x - WidthOf(IMAGE_GUI_D08_ID), aRailFloor - HeightOf(IMAGE_GUI_D08_ID));

  // Here the step follows the drawing, so x ends where the corner starts. The fit counted both
  // sides by the left tile's width, so the right tile must be equally wide for the corner to end
  // at theWidth.
  x = aCentreX + WidthOf(IMAGE_GUI_D12_ID);
  for (int i = 0; i < theHorzTiles; ++i) {
    DrawPiece(g, IMAGE_GUI_D01_ID, x, aTop);
    DrawPiece(g, IMAGE_GUI_D05_ID, x, aRailFloor - HeightOf(IMAGE_GUI_D05_ID));
    x += WidthOf(IMAGE_GUI_D01_ID);
  }
  DrawPiece(g, IMAGE_GUI_D02_ID, x, aTop);
  DrawPiece(g, IMAGE_GUI_D04_ID, x, aRailFloor - HeightOf(IMAGE_GUI_D04_ID));

  // Both edges share y, taken from the left-hand pieces, so the right-hand ones need the same
  // heights to line up.
  int y = aTop + HeightOf(IMAGE_GUI_D10_ID);
  for (int i = 0; i < theVertTiles; ++i) {
    DrawPiece(g, IMAGE_GUI_D09_ID, 0, y);
    DrawPiece(g, IMAGE_GUI_D03_ID, theWidth - WidthOf(IMAGE_GUI_D03_ID), y);
    y += HeightOf(IMAGE_GUI_D09_ID);
  }
}

}  // namespace Fayn
