// What the ball code shares among its files: the game's board and settings as a ball sees them, and the
// cel grids of the images it animates.
#pragma once

#include "BorlLib/Component.h"
#include "BorlLib/MathUtils.h"
#include "Corvane/App/ScreenScale.h"
#include "Corvane/Chains/PowerType.h"

#include <vector>

namespace Fayn {

// Not exactly a quarter turn: the ball and gun art was drawn to match this offset.
constexpr float kQuarterTurn = 1.570795f;
// The turn the chain code's angles wrap at.
constexpr float kTwoPi = 6.28318f;

// The value a track shows at theFrame, truncated.
inline int TrackValue(const std::vector<BorlLib::Component>& theTrack, float theDefault, int theFrame) {
  return BorlLib::TruncToInt(BorlLib::GetComponentValue(theTrack, theDefault, theFrame));
}

class Board;

namespace BallSupport {

// The running playfield; null outside play (level definitions, shutdown).
Board* GameBoard();
bool Colorblind();
void PlaySample(int theSoundId, int theMinGap);
// From logical units to screen pixels of the art set in use (doubled at the high-resolution set).
using ::Fayn::Scaled;
// The column of a power in the power-up images, which is also its pulse icon's cel; -1 for none.
int PowerColumn(PowerType theType);
// Of the image with the resource id, at least 1 (1 for an image not loaded).
int ImageRows(int theId);
int ImageColumns(int theId);
int ImageCels(int theId);

}  // namespace BallSupport
}  // namespace Fayn
