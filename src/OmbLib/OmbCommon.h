// Small free helpers of the serialisation library: angles and rotation, pulse and interpolation curves
// over integer update counters, shadowed text, path clean-up, alpha cut-outs and numbered files.
#pragma once

#include "FaynAppFramework/Foundation/Common.h"

#include <set>
#include <string>

namespace Fayn {

class Graphics;
class Image;
class MemoryImage;

// a >= 0: fmodf(a, b); a < 0: b - fmodf(-a, b).
float OmbModF(float a, float b);
float GetCanonicalAngleDeg(float theAngle);
float GetCanonicalAngleRad(float theAngle);
// Rotates (x, y) about the centre by the angle in radians.
void RotateXY(float& x, float& y, float theCenterX, float theCenterY, float theAngle);

// A triangle wave 0 -> 1 -> 0 every 2 x period; a period of 0 or less gives 0.
float PulseVal(int theTime, int thePeriod);
// The same after a pause at 0 at the start of every cycle.
float PulseVal(int theTime, int thePeriod, int thePause);
// From a to b over the duration, then b; a duration of 0 or less gives b at once.
float InterpValF(int theTime, int theDuration, float a, float b);
float InterpValF(int theTime, int theFirstDuration, int theSecondDuration, float theStart, float theMiddle,
                 float theEnd);
// (1 - f) b + f a.
float LinearCombineF(float f, float a, float b);

void DrawStringWithShadow(Graphics* g, const FaynString& theText, int x, int y, int theShadowColor,
                          int theShadowX, int theShadowY);

// Removes every "component/.." step; false (with what was already removed) when one has nothing before it.
bool RemovePathDots(std::string& thePath);

// The numbers n of the files named base + n + suffix (the base's folder is searched); false when none.
bool GetFileNumbers(const std::string& theBasePath, const std::string& theSuffix, std::set<int>* theNumbers);
// The largest such number, 0 when none; deletes the smallest first when at least theKeepCount exist and
// theDeleteOldest is set.
int GetMaxFileNum(const std::string& theBasePath, const std::string& theSuffix, int theKeepCount,
                  bool theDeleteOldest);

// A new image of the alpha image's size holding the source's area at (x, y), with the alpha image's alpha;
// null when the alpha image has no area. The caller owns it.
MemoryImage* CutoutImageFromAlpha(Image* theSource, Image* theAlpha, int x, int y);
// The same, combining both alphas: 0 when either is 0, the mask's when the pixel is opaque, else their
// product / 256.
MemoryImage* CutoutImageFromAlpha2(Image* theSource, Image* theAlpha, int x, int y);

}  // namespace Fayn
