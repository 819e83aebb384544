// What the ball code shares among its files: the game's board and settings as a ball sees them, and the
// cel grids of the images it animates.
#pragma once

namespace Fayn {

class Board;

namespace BallSupport {

// The running playfield; null outside play (level definitions, shutdown).
Board* GameBoard();
bool Colorblind();
void PlaySample(int theSoundId, int theMinGap);
// Of the image with the resource id, at least 1 (1 for an image not loaded).
int ImageRows(int theId);
int ImageColumns(int theId);
int ImageCels(int theId);

}  // namespace BallSupport
}  // namespace Fayn
