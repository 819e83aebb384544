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

int ImageRows(int theId) {
  const Image* anImage = GetImageById(theId);
  return anImage != nullptr ? std::max(anImage->mRows, 1) : 1;
}

int ImageColumns(int theId) {
  const Image* anImage = GetImageById(theId);
  return anImage != nullptr ? std::max(anImage->mColumns, 1) : 1;
}

int ImageCels(int theId) {
  // A manifest may give any grid: keep the product inside int.
  const int64_t aCels = static_cast<int64_t>(ImageRows(theId)) * ImageColumns(theId);
  return static_cast<int>(std::min<int64_t>(aCels, std::numeric_limits<int>::max()));
}

}  // namespace BallSupport
}  // namespace Fayn
