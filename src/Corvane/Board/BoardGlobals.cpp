/*
 * Puts the shared record back to its defaults, freeing the one pointer it owns before the
 * assignment overwrites it.
 */
#include "Corvane/Board/BoardGlobals.h"

#include "Corvane/Chains/CurveData.h"

namespace Fayn {

BoardGlobals gBoardGlobals;

void BoardGlobals::Reset() {
  delete mDebugCurveData;
  *this = BoardGlobals();
}

}  // namespace Fayn
