// The copy between two surface-bound images handed to the destination's surface wrapper, which the normal
// and the stretched surface blits take for opaque, untinted sources that have surfaces of their own.
#pragma once

#include "FaynAppFramework/Blitters/DDImage.h"
#include "Veltrix/DirectDraw.h"

namespace Fayn::DDI {

// Copies theSrcRect of theSource's surface onto theDestRect of theDest's (the wrapper scales when the
// sizes differ); both rectangles must lie inside their surfaces. A caller's lock is given back for the copy
// and taken again; false when it cannot be taken again, and the locked description then keeps no pixels,
// so nothing more is drawn through it. Without a wrapper on either side nothing is copied.
bool CopySurface(DDImage& theDest, DDImage& theSource, const RECT& theDestRect, const RECT& theSrcRect);

}  // namespace Fayn::DDI
