// The game's drawing helpers: a float colour and two faders stepped once per update, colour ramps and a
// triangle-wave alpha; outline shapes drawn through a drawing context; whole-image helpers (quarter turns,
// cut-outs, extents, grey copies, saving); a noise volume; the widest line of a text; and the mask
// rectangles around a screen area.
#pragma once

#include "FaynAppFramework/Foundation/Color.h"
#include "FaynAppFramework/Foundation/Common.h"
#include "FaynAppFramework/Foundation/Point.h"
#include "FaynAppFramework/Foundation/Rect.h"

#include <string>
#include <vector>

namespace Fayn {
class Font;
class Graphics;
class Image;
class MemoryImage;
}  // namespace Fayn

namespace BorlLib {

// Components on the 0 to 255 scale, never clamped.
class FColor {
 public:
  float mRed;
  float mGreen;
  float mBlue;
  float mAlpha;

  FColor() : mRed(0), mGreen(0), mBlue(0), mAlpha(255) {}
  FColor(float r, float g, float b, float a) : mRed(r), mGreen(g), mBlue(b), mAlpha(a) {}

  FColor& operator=(const Fayn::Color& theColor);
  // Each component truncated toward zero.
  Fayn::Color ToColor() const;
  operator Fayn::Color() const { return ToColor(); }
  // Within EPSILON per component.
  bool operator==(const FColor& theColor) const;
  bool operator!=(const FColor& theColor) const { return !(*this == theColor); }
};

// Moves mColor between mStartColor and mTargetColor by fixed deltas per update, once or back and forth.
class CommonColorFader {
 public:
  FColor mColor;
  FColor mTargetColor;
  FColor mStartColor;
  bool mForward = true;
  bool mActive = true;
  float mDeltaR = 0;
  float mDeltaG = 0;
  float mDeltaB = 0;
  float mDeltaA = 0;
  // Legs still to run; 0 or less runs back and forth without end.
  int mRepeat = -1;

  void AlphaFadeIn(int theStep);
  void AlphaFadeOut(int theStep);
  // Deltas that cover the distance in theUpdates updates; 0 updates arrive at the next update.
  void FadeOverTime(int theUpdates);
  // True on the update in which all four components arrive.
  bool Update();
};

// A colour whose alpha bounces between two limits.
class AlphaFader {
 public:
  FColor mColor;
  float mAlphaStep = 0;
  int mBounces = 0;
  int mMinAlpha = 0;
  int mMaxAlpha = 255;

  void Update();
};

// 0 red, 0.5 yellow, 1 green; and the reverse.
Fayn::Color PctToRGB(float thePct);
Fayn::Color PctToRGBReverse(float thePct);
// The colour escape "^rrggbb^" of a colour.
std::string ColorToRGBHex(const Fayn::Color& theColor);
// A triangle wave from 0 up to the period and back; 0 for a period that is not positive.
int GetAlphaFromUpdateCount(int theCount, int thePeriod);

class MaskedRect {
 public:
  Fayn::TRect<int> mRect;
  int mValue;

  MaskedRect(const Fayn::TRect<int>& theRect, int theValue) : mRect(theRect), mValue(theValue) {}
  MaskedRect(const MaskedRect& theRect) = default;
  MaskedRect& operator=(const MaskedRect& theRect) = default;
  ~MaskedRect() {}
};

void DrawPoly(Fayn::Graphics* g, const Fayn::TPoint<int>* thePoints, int theCount);
void DrawPoly(Fayn::Graphics* g, const Fayn::TPoint<double>* thePoints, int theCount);
// theCount points from angle 0, spaced by theAngle / theCount; nothing for a negative count.
void DrawCircle(Fayn::Graphics* g, float theX, float theY, float theRadius, int theCount, bool filled,
                float theAngle);
// A point every 360 / theCount degrees; nothing unless 1 <= theCount <= 360.
void DrawEllipse(Fayn::Graphics* g, float theX, float theY, float theRadiusX, float theRadiusY,
                 float theAngle, int theCount, bool antialias);
void DrawRotatedRect(Fayn::Graphics* g, float theX, float theY, float theHalfWidth, float theHalfHeight,
                     float theAngle);

// New images, owned by the caller.
Fayn::Image* RotateImg90Degrees(Fayn::MemoryImage* theImage, int theDirection);
Fayn::Image* CutoutImageFromAlpha(Fayn::MemoryImage* theImage, Fayn::MemoryImage* theAlphaImage, int x,
                                  int y);
// The box of the non-zero pixels in theRect (cut to the image) or the whole image; width and height are
// one less than the columns and rows spanned.
Fayn::TRect<int> GetImageExtents(Fayn::MemoryImage* theImage, const Fayn::TRect<int>* theRect);
Fayn::Image* MakeBWimage(Fayn::Image* theImage);
void SavePNGFromImage(Fayn::MemoryImage* theImage, const std::string& thePath);
void SaveJPEGFromImage(Fayn::MemoryImage* theImage, const std::string& thePath, int theQuality);
// theSize slices of a cube of gradient noise side by side.
Fayn::MemoryImage* MakeVolumeMap(int theSize, bool unitCube);
double Noise(double x, double y, double z);

int MultiLineWidestString(Fayn::Font* theFont, const Fayn::FaynString& theText);
// Appends the rectangles covering the screen outside the area.
void SetNonMaskedArea(int x, int y, int w, int h, std::vector<MaskedRect>& theList, int theValue);

}  // namespace BorlLib
