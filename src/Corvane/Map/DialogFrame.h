// The carved frame shared by the game's dialogs: thirteen ornament pieces (corners, centre pieces, rail
// and edge tiles) tiled to the dialog's size, so that a framed dialog only takes sizes the tiles allow.
#pragma once

#include "FaynAppFramework/Foundation/Color.h"

#include <cstdint>

namespace Fayn {

class Graphics;

// The gold of the help screens' titles and text.
inline const Color kGold(205, 151, 57);

// A frame size in whole tiles.
struct DialogFrameSize {
  int32_t mHorzTiles = 0;  // rail tiles on each side of the centre pieces
  int32_t mVertTiles = 0;  // edge tiles down each side
  int32_t mWidth = 0;
  int32_t mHeight = 0;
};

// The smallest frame: the two top corners and the top centre piece wide, the two centre pieces high.
int DialogFrameMinWidth();
int DialogFrameMinHeight();
// From the 800 by 600 layout to screen units (doubled with the high-resolution art).
int DialogScaleNum(int n);
// From the 1200 art to screen units (halved with the low-resolution art).
int DialogDownScaleNum(int n);

// The smallest whole-tile frame at least theWidth by theHeight, never below the minimum. Missing or
// zero-sized tile art gives no tiles rather than a division by zero, and leaves that side as requested.
DialogFrameSize FitDialogFrame(int theWidth, int theHeight, int theMinWidth, int theMinHeight);

// The ornaments around a dialog of theWidth by theHeight, at their natural sizes; they may hang
// DialogScaleNum(10) below it, so the clip is widened that far. Missing pieces are left out.
void DrawDialogFrame(Graphics* g, int theWidth, int theHeight, int theHorzTiles, int theVertTiles);

}  // namespace Fayn
