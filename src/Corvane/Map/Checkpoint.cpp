#include "Corvane/Map/Checkpoint.h"

#include "Corvane/LevelRuntime/Level.h"

#include <climits>
#include <cstdint>

namespace Fayn {

Checkpoint::Checkpoint(Level* theLevel, int theScore, bool theRestartMode)
    : mScore(theScore), mLevelNum(0), mRestartMode(theRestartMode), mContinue(theRestartMode) {
  mClip = false;
  if (theLevel != nullptr) {
    if (theLevel->mNumInZone == INT_MAX) {
      mLevelNum = INT_MAX;
    } else {
      const int64_t aNum = int64_t(theLevel->mZone) * 10 + theLevel->mNumInZone - 10;
      mLevelNum = int32_t(aNum < INT32_MIN ? INT32_MIN : aNum > INT32_MAX ? INT32_MAX : aNum);
    }
  }
}

void Checkpoint::Disable(bool theDisabled) {
  SetDisabled(theDisabled);
  SetVisible(!theDisabled);
}

}  // namespace Fayn
