// A floating text (a score or a message) that rises, can pulse in size, cycles its hue and fades out,
// optionally with an image beside it. A plain value: its owner updates it once per update and draws it.
#pragma once

#include "FaynAppFramework/Foundation/Color.h"
#include "FaynAppFramework/Foundation/Common.h"

#include <cstdint>

namespace Fayn {
class Font;
class Graphics;
class Image;
}  // namespace Fayn

namespace BorlLib {

class BonusText {
 public:
  float mBulgeMax = 1.0f;  // scale at which a bulge turns back
  float mBulgeStep = 0;    // scale change per update during a bulge
  float mBulgeShrink = 0;  // drop of mBulgeMax at each turn
  float mScale = 1.0f;     // current scale of the text
  int32_t mBulgeDir = 0;   // 1 growing, -1 shrinking, 0 no bulge
  float mX = 0;            // top-left corner
  float mY = 0;
  int32_t mUpdateCount = 0;
  int32_t mTextWidth = 0;      // width of the text in its font
  int32_t mHue = 0;            // 0-254, of the cycling colour
  int32_t mHueTime = 0;        // updates of hue cycling left
  int32_t mFadeDelay = 0;      // updates before the alpha starts to drop
  int32_t mImageDrawMode = 0;  // 0 normal, 1 additive
  bool mImageFirst = false;    // image left of the text
  bool mDone = false;
  bool mNoHSL = false;          // fixed text colour instead of hue cycling
  bool mImageOwnColor = false;  // false: the image takes the text's colour
  Fayn::FaynString mText;
  Fayn::Font* mFont = nullptr;    // not owned
  Fayn::Image* mImage = nullptr;  // not owned
  float mAlpha = 0;
  float mAlphaDecRate = 0;  // opacity lost per update after the delay
  float mRiseSpeed = 0;     // pixels risen per update
  int32_t mImageGap = 0;    // between text and image
  int32_t mImageCel = 0;
  Fayn::Color mImageColor;
  Fayn::Color mTextColor;  // used with mNoHSL

 public:
  // Every number 0 but the scales, no font, no image, empty text.
  BonusText() = default;
  // An x (or y) of -1 or less centres the text across (or down) the application's screen.
  BonusText(const Fayn::FaynString& theText, Fayn::Font* theFont, float x, float y, float theRiseSpeed,
            int theFadeDelay);

  // Pulses from scale 1 up to theMax, by theStep an update, over theBounces turns.
  void Bulge(float theMax, float theStep, int theBounces);
  void AddImage(Fayn::Image* theImage, bool theOwnColor, bool theImageFirst, int theDrawMode);
  void SetAlphaDecRate(float theRate) { mAlphaDecRate = theRate; }
  void NoHSL() { mNoHSL = true; }
  void SetX(float x) { mX = x; }
  void SetY(float y) { mY = y; }
  float GetX() const { return mX; }
  float GetY() const { return mY; }
  const Fayn::FaynString& GetString() const { return mText; }
  bool IsDone() const { return mDone; }
  // The text's width, and with an image its cel width and the gap.
  int GetWidth() const;
  // One step: bulge, rise, hue cycling and fading; done once faded out or above the screen.
  void Update();
  // The text in its cycling (or fixed) colour, scaled about its centre on the 3D device, with its image.
  void Draw(Fayn::Graphics* g);

 private:
  Fayn::Color CurrentTextColor() const;
};

}  // namespace BorlLib
