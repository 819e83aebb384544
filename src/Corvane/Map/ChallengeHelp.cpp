#include "Corvane/Map/ChallengeHelp.h"

#include "Corvane/App/GameApp.h"

namespace Fayn {

ChallengeHelp::ChallengeHelp(bool theOkOnly) : mOkOnly(theOkOnly) {
  mHasAlpha = true;
  mHasTransparencies = true;
  mClip = false;
  // Drawn after every overlay deferred below it, the board's among them.
  mPriority = 2147483646;
  if (gApp != nullptr) Resize(0, 0, gApp->mWidth, gApp->mHeight);
}

}  // namespace Fayn
