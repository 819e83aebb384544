#include "Corvane/Effects/SwayHelper.h"

namespace Fayn {

namespace {

bool SameSign(float a, float b) { return (a < 0 && b < 0) || (a > 0 && b > 0); }

}  // namespace

int SwayHelper::Update() {
  int aResult = -1;
  switch (mState) {
    case 0:
    case 2:
      if (--mTimer == 0) {
        mStep = -mStep;
        mState = mState == 0 ? 1 : 3;
        aResult = mState;
      }
      break;
    case 1:
      if (SameSign(mValue, mStep)) {
        mState = 2;
        mTimer = mPeriod;
        aResult = 2;
      }
      break;
    case 3:
      // The swing is home: the owner sets out the next one before the value moves again.
      if (SameSign(mValue, mStep)) {
        mState = 0;
        return 0;
      }
      break;
    default:
      break;
  }
  mValue += mStep;
  return aResult;
}

}  // namespace Fayn
