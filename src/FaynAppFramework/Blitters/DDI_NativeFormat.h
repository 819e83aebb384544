// The pixel format a blit's source data is built in for a locked surface: the display's when it describes
// the surface, else one kept for the surface's own layout. The surface decides, so the source's channels
// always lie where the destination's masks expect them.
#pragma once

#include "FaynAppFramework/Blitters/DDI_LockedSurface.h"
#include "FaynAppFramework/Images/NativeDisplay.h"

namespace Fayn {

class DDInterface;

namespace DDI {

// The format of the surface's layout, the same object for every call with that layout, so that the
// source's cached native data is reused from one blit to the next. Null when no source data can be built
// for it: a channel wider than 8 bits, or a bit count other than 16 or 32.
NativeDisplay* NativeFormatFor(DDInterface* theDisplay, const LockedSurface& theSurface);

}  // namespace DDI
}  // namespace Fayn
