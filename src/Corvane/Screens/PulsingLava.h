// The menu's volcano lava and the challenge screen's: the picture, and with 3D a glow pulsing over it.
#pragma once

namespace Fayn {

class Graphics;
class Image;

// Draws theLava at (x, y) when it is loaded; with is3D, added over itself at thePulseAlpha (0 to 255).
void DrawPulsingLava(Graphics* g, Image* theLava, int x, int y, float thePulseAlpha, bool is3D);

}  // namespace Fayn
