// Game-wide helpers: the default ball size, the board's clock, mirroring a point across the screen, the
// ball colours with their names, and which power types are deprecated.
#pragma once

#include <cstdint>
#include <string>

namespace Fayn {

enum MirrorType : int32_t { MirrorType_None = 0, MirrorType_X = 1, MirrorType_Y = 2, MirrorType_Both = 3 };

constexpr int kNumBallColors = 6;

// Per colour type 0 to 5, packed 0xRRGGBB.
extern const uint32_t gBallColors[kNumBallColors];
extern const uint32_t gBrightBallColors[kNumBallColors];

// 18 while the display runs in 3D mode, else 17.
int GetDefaultBallRadius();
int GetDefaultBallSize();
// Updates the current board has spent in its game state; 0 without a board.
int GetBoardStateCount();
// That count in milliseconds, 10 per update.
int GetBoardTickCount();

// Across the application's screen: MirrorType_X sets x to width - x, MirrorType_Y y to height - y,
// MirrorType_Both both; any other type changes nothing.
void MirrorPoint(float& x, float& y, MirrorType theType);
void MirrorPoint(int& x, int& y, MirrorType theType);

// True exactly for 4, 5, 6, 10, 11 and 12.
bool IsDeprecatedPowerUp(int theType);
// "blue", "yellow", "red", "green", "purple", "white" for 0 to 5, else "INVALID BALL TYPE".
std::string BallColorToStr(int theColor);

}  // namespace Fayn
