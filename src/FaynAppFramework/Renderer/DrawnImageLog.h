// The test-only log of the pictures drawn: with PELLACORD_DRAWN_IMAGES set (and not "0") the 3D device
// prints "drawn image: <ID>" on standard error the first time it draws a picture that a resource id names,
// so that an end-to-end run can tell which pictures reached the screen. Off, a draw pays one test of a flag.
#pragma once

#include "FaynAppFramework/Images/Image.h"

namespace Fayn {

// What each line starts with.
inline constexpr const char* kDrawnImagePrefix = "drawn image: ";

// Read once from the environment at start-up; tests set it themselves.
extern bool gDrawnImageLogOn;

// Names theImage on standard error when a resource id names it, and marks it seen either way.
void LogFirstDraw(Image* theImage);

inline void NoteImageDrawn(Image* theImage) {
  if (gDrawnImageLogOn && theImage != nullptr && !theImage->mDrawNoted) LogFirstDraw(theImage);
}

}  // namespace Fayn
