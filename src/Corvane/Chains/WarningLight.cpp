#include "Corvane/Chains/WarningLight.h"

#include "OmbLib/DataReaderException.h"
#include "OmbLib/DataSync.h"

#include <algorithm>
#include <cmath>

namespace Fayn {

bool WarningLight::Update() {
  ++mUpdateCount;
  if (mFadeDir == 1) {
    mAlpha = std::floor(std::min(255.0f, mAlpha + 5));
    if (mAlpha >= 255) mFadeDir = 0;
    return false;
  }
  if (mFadeDir == -1) {
    mAlpha = std::floor(std::max(0.0f, mAlpha - 5));
    if (mAlpha <= 0) mFadeDir = 0;
    return false;
  }
  if (mLitStep == 0) return false;
  if (mLitStep > 0) {
    mLitAlpha += 2 * mLitStep;
    if (mLitAlpha >= 255) {
      mLitAlpha = 255;
      mLitStep = -mLitStep;
      return true;
    }
  } else {
    mLitAlpha += mLitStep;
    if (mLitAlpha <= 0) {
      mLitAlpha = 0;
      mLitStep = 0;
    }
  }
  return false;
}

void WarningLight::SyncState(DataSync& theSync) {
  // Loaded into a copy, taken only once it passed: a refused section leaves the lamp as it was.
  WarningLight aLight = *this;
  theSync.SyncFloat(aLight.mAlpha);
  theSync.SyncFloat(aLight.mLitAlpha);
  theSync.SyncFloat(aLight.mLitStep);
  theSync.SyncLong(aLight.mFadeDir);
  theSync.SyncLong(aLight.mUpdateCount);
  if (theSync.GetReader() == nullptr) return;
  // Alphas are drawn as they stand and the fade direction picks the update's branch.
  const bool isBad = !std::isfinite(aLight.mAlpha) || aLight.mAlpha < 0 || aLight.mAlpha > 255 ||
                     !std::isfinite(aLight.mLitAlpha) || aLight.mLitAlpha < 0 || aLight.mLitAlpha > 255 ||
                     !std::isfinite(aLight.mLitStep) || std::fabs(aLight.mLitStep) > 255 ||
                     aLight.mFadeDir < -1 || aLight.mFadeDir > 1;
  if (isBad) throw DataReaderException("Warning light: bad state");
  *this = aLight;
}

}  // namespace Fayn
