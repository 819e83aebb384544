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

void WarningLight::Draw(Graphics*) {}

void WarningLight::SyncState(DataSync& theSync) {
  theSync.SyncFloat(mAlpha);
  theSync.SyncFloat(mLitAlpha);
  theSync.SyncFloat(mLitStep);
  theSync.SyncLong(mFadeDir);
  theSync.SyncLong(mUpdateCount);
  if (theSync.GetReader() == nullptr) return;
  // A flash step too small to move the alpha would keep the lamp flashing for ever; alphas are drawn.
  const bool isBad = !std::isfinite(mAlpha) || mAlpha < 0 || mAlpha > 255 || !std::isfinite(mLitAlpha) ||
                     mLitAlpha < 0 || mLitAlpha > 255 || !std::isfinite(mLitStep) ||
                     std::fabs(mLitStep) > 255 || (mLitStep != 0 && std::fabs(mLitStep) < 0.001f) ||
                     mFadeDir < -1 || mFadeDir > 1;
  if (isBad) throw DataReaderException("Warning light: bad state");
}

}  // namespace Fayn
