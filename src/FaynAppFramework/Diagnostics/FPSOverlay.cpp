#include "FaynAppFramework/Diagnostics/FPSOverlay.h"

namespace Fayn {

DDImage* gFPSImage = nullptr;

}  // namespace Fayn
