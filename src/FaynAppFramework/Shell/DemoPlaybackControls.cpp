// The keys that steer a playing demo and its sound switch. The fast-forward they start is run by the main
// loop.
#include "FaynAppFramework/Shell/DemoTools.h"
#include "FaynAppFramework/Shell/FaynAppBase.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace Fayn {

namespace {

// Speed changes multiply, so one '-' undoes one '+': two presses of '+' give 2.25 times the speed.
const double kSpeedStep = 1.5;

// Time left before the end that the digit keys 4 to 9 jump to.
int64_t DigitTimeLeftMs(int theDigit) {
  switch (theDigit) {
    case '4':
      return 120000;
    case '5':
      return 90000;
    case '6':
      return 60000;
    case '7':
      return 30000;
    case '8':
      return 10000;
    case '9':
      return 5000;
    default:
      return 0;
  }
}

}  // namespace

// With a length of 60000 and 10 ms updates, 60000 ms left is update 54000. The result is negative
// when the demo is shorter than the time asked for; SetDemoJumpTarget then ignores it.
int64_t DemoUpdateBeforeEnd(FaynAppBase* theApp, int64_t theTimeLeftMs) {
  // A zero update period would divide by zero; the shell's is 10 ms.
  const int64_t aPeriod = std::max(theApp->mFrameTime, 1);
  return int64_t(theApp->mDemoLength) - theTimeLeftMs / aPeriod;
}

// Forward only: the current update or an earlier one leaves any target already set untouched. The
// cap makes the narrowing to int exact.
void SetDemoJumpTarget(FaynAppBase* theApp, int64_t theUpdate) {
  if (theUpdate <= theApp->mUpdateCount) return;
  theApp->mFastForwardToUpdateNum = int(std::min<int64_t>(theUpdate, INT32_MAX));
}

// Hours, minutes and seconds, rounded down: 3723999 ms gives 01:02:03. Negative times show as
// 00:00:00.
std::string DemoTimeText(int64_t theMilliseconds) {
  const int64_t aSeconds = std::max<int64_t>(theMilliseconds, 0) / 1000;
  char aText[48];
  std::snprintf(aText, sizeof aText, "%02lld:%02lld:%02lld", static_cast<long long>(aSeconds / 3600),
                static_cast<long long>(aSeconds / 60 % 60), static_cast<long long>(aSeconds % 60));
  return aText;
}

// True when the key was one of the controls, even if its jump was ignored.
bool DemoPlaybackKey(FaynAppBase* theApp, int theChar) {
  // Letters work in either case. The range check keeps toupper from values it is not defined for.
  const int aKey = theChar >= 0 && theChar < 128 ? std::toupper(theChar) : theChar;
  switch (aKey) {
    case '+':
      theApp->mUpdateMultiplier *= kSpeedStep;
      return true;
    case '-':
      theApp->mUpdateMultiplier /= kSpeedStep;
      return true;
    case '=':
      theApp->mUpdateMultiplier = 1.0;
      return true;
    case '0':
      SetDemoJumpTarget(theApp, theApp->mDemoLength);
      return true;
    case '4':
    case '5':
    case '6':
    case '7':
    case '8':
    case '9':
      SetDemoJumpTarget(theApp, DemoUpdateBeforeEnd(theApp, DigitTimeLeftMs(aKey)));
      return true;
    case 'J':
      DemoJumpToTime();
      return true;
    case 'L':
      ListDemoMarkers();
      return true;
    case 'M':
      theApp->mFastForwardToMarker = true;
      return true;
    case 'N':
      // The target is just the next update, so this advances by one.
      SetDemoJumpTarget(theApp, int64_t(theApp->mUpdateCount) + 1);
      theApp->mFastForwardStep = true;
      return true;
    case 'P':
      theApp->mPaused = !theApp->mPaused;
      // Time spent paused is not caught up afterwards.
      theApp->ClearUpdateBacklog(false);
      return true;
    case 'S':
      ToggleDemoSoundVolume();
      return true;
    default:
      return false;
  }
}

void ToggleDemoSoundVolume() {
  FaynAppBase* anApp = gFaynAppBase;
  if (anApp == nullptr) return;
  // Volume 0 counts as switched off. The old volume is saved only when it is not 0, so the value
  // to restore is never overwritten with silence. Music and effects are each switched by their own
  // volume.
  if (anApp->GetMusicVolume() == 0.0) {
    anApp->SetMusicVolume(anApp->mDemoMusicVolume);
  } else {
    anApp->mDemoMusicVolume = anApp->GetMusicVolume();
    anApp->SetMusicVolume(0.0);
  }
  if (anApp->GetSfxVolume() == 0.0) {
    anApp->SetSfxVolume(anApp->mDemoSfxVolume);
  } else {
    anApp->mDemoSfxVolume = anApp->GetSfxVolume();
    anApp->SetSfxVolume(0.0);
  }
}

}  // namespace Fayn
