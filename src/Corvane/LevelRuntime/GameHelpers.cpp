#include "Corvane/LevelRuntime/GameHelpers.h"

#include "Corvane/App/GameApp.h"
#include "Corvane/Board/Board.h"

#include "FaynAppFramework/Shell/DDInterface.h"

#include <algorithm>
#include <limits>

namespace Fayn {

const uint32_t gBallColors[kNumBallColors] = {0x1980FF, 0xFFFF00, 0xFF0000, 0x00FF00, 0xFF00FF, 0xFFFFFF};
const uint32_t gBrightBallColors[kNumBallColors] = {0x80FFFF, 0xFFFF40, 0xFFAAAA,
                                                    0x80FF80, 0xFF80FF, 0xFFFFFF};

int GetDefaultBallRadius() {
  const bool is3D =
      gFaynAppBase != nullptr && gFaynAppBase->mDDInterface != nullptr && gFaynAppBase->mDDInterface->mIs3D;
  return is3D ? 18 : 17;
}

int GetDefaultBallSize() { return GetDefaultBallRadius() * 2; }

int GetBoardStateCount() {
  Board* aBoard = gApp != nullptr ? gApp->GetBoard() : nullptr;
  return aBoard != nullptr ? aBoard->GetStateCount() : 0;
}

int GetBoardTickCount() {
  const int64_t aTicks = static_cast<int64_t>(GetBoardStateCount()) * 10;
  return static_cast<int>(
      std::clamp<int64_t>(aTicks, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

namespace {

template <typename T>
void Mirror(T& x, T& y, MirrorType theType) {
  if (gFaynAppBase == nullptr) return;
  if (theType == MirrorType_X || theType == MirrorType_Both) x = static_cast<T>(gFaynAppBase->mWidth) - x;
  if (theType == MirrorType_Y || theType == MirrorType_Both) y = static_cast<T>(gFaynAppBase->mHeight) - y;
}

}  // namespace

void MirrorPoint(float& x, float& y, MirrorType theType) { Mirror(x, y, theType); }
void MirrorPoint(int& x, int& y, MirrorType theType) { Mirror(x, y, theType); }

bool IsDeprecatedPowerUp(int theType) {
  return (theType >= 4 && theType <= 6) || (theType >= 10 && theType <= 12);
}

std::string BallColorToStr(int theColor) {
  static const char* const kNames[kNumBallColors] = {"blue", "yellow", "red", "green", "purple", "white"};
  if (theColor < 0 || theColor >= kNumBallColors) return "INVALID BALL TYPE";
  return kNames[theColor];
}

}  // namespace Fayn
