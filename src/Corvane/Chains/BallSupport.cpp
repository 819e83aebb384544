/*
 * Answers the ball code's questions about the running game and the cel grids of its images. With
 * no app there is no board, the colour-blind setting reads false and sounds are dropped, so
 * callers need not check for the app themselves. Row and column counts pass through RowsOf and
 * ColumnsOf, which turn a missing image or a count below 1 into 1, so a caller may use the results
 * as a divisor.
 */
#include "Corvane/Chains/BallSupport.h"

#include "Corvane/App/GameApp.h"
#include "Corvane/Resources/ResourceTable.h"

#include "FaynAppFramework/Images/Image.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace Fayn {
namespace BallSupport {

Board* GameBoard() { return gApp != nullptr ? gApp->GetBoard() : nullptr; }

bool Colorblind() { return gApp != nullptr && gApp->mColorblind; }

void PlaySample(int theSoundId, int theMinGap) {
  if (gApp != nullptr) gApp->PlaySample(theSoundId, theMinGap);
}

int PowerColumn(PowerType theType) {
  switch (theType) {
    case PowerType_Accuracy:
      return 0;
    case PowerType_Lightning:
      return 1;
    case PowerType_Slow:
      return 2;
    case PowerType_Bomb:
      return 3;
    case PowerType_Reverse:
      return 4;
    case PowerType_TriShot:
      return 5;
    case PowerType_Laser:
      return 6;
    default:
      return -1;
  }
}

namespace {

int RowsOf(const Image* theImage) { return theImage != nullptr ? std::max(theImage->mRows, 1) : 1; }
int ColumnsOf(const Image* theImage) { return theImage != nullptr ? std::max(theImage->mColumns, 1) : 1; }

}  // namespace

int ImageRows(int theId) { return RowsOf(GetImageById(theId)); }

int ImageColumns(int theId) { return ColumnsOf(GetImageById(theId)); }

int ImageCels(int theId) {
  // One look-up for both (every ball asks every few updates); a manifest may give any grid: keep the
  // product inside int.
  const Image* anImage = GetImageById(theId);
  // Two int counts can overflow int when multiplied: 65536 rows of 65536 columns make 4294967296,
  // which is cut to 2147483647.
  const int64_t aCels = static_cast<int64_t>(RowsOf(anImage)) * ColumnsOf(anImage);
  return static_cast<int>(std::min<int64_t>(aCels, std::numeric_limits<int>::max()));
}

}  // namespace BallSupport
}  // namespace Fayn
