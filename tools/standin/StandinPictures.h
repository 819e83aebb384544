// Pictures drawn in code for the stand-in data set. Integer arithmetic only, so every run gives the same
// pixels on every machine.
#pragma once

#include "FaynAppFramework/Images/MemoryImage.h"

#include <memory>

namespace Standin {

// A sheet of rows × columns equal cels, each a soft-edged disc of its own colour on a transparent ground.
std::unique_ptr<Fayn::MemoryImage> DrawCelSheet(int theCelWidth, int theCelHeight, int theRows,
                                                int theColumns);
// A diagonal colour gradient; translucent pictures fade from opaque at the top to clear at the bottom.
std::unique_ptr<Fayn::MemoryImage> DrawGradient(int theWidth, int theHeight, bool translucent);

}  // namespace Standin
