// One colour of a colour-key list.
#pragma once

#include "BorlLib/MathUtils.h"
#include "FaynAppFramework/Foundation/Color.h"

#include <algorithm>
#include <cstdint>

namespace PIL {

class ColorKey {
 public:
  Fayn::Color mColor;

  ColorKey() = default;
  explicit ColorKey(const Fayn::Color& theColor) : mColor(theColor) {}
  ColorKey(const ColorKey&) = default;
  ColorKey& operator=(const ColorKey&) = default;
  virtual ~ColorKey() = default;

  const Fayn::Color& GetColor() const { return mColor; }
  // Per channel: this key plus the difference to theOther times t, truncated toward zero, held in 0..255.
  // Inline: every live particle blends two keys of each of its managers on every update.
  Fayn::Color GetInterpolatedColor(const ColorKey& theOther, float t) const {
    const Fayn::Color& a = mColor;
    const Fayn::Color& b = theOther.mColor;
    // Channels of 0..255 blended at 0 <= t <= 1 move at most 255 and land between the two: the plain
    // truncation gives what the guarded one does, and nothing needs holding.
    const int aAll = a.mRed | a.mGreen | a.mBlue | a.mAlpha | b.mRed | b.mGreen | b.mBlue | b.mAlpha;
    if ((aAll & ~0xFF) == 0 && t >= 0.0f && t <= 1.0f)
      return Fayn::Color(
          a.mRed + int(float(b.mRed - a.mRed) * t), a.mGreen + int(float(b.mGreen - a.mGreen) * t),
          a.mBlue + int(float(b.mBlue - a.mBlue) * t), a.mAlpha + int(float(b.mAlpha - a.mAlpha) * t));
    return Fayn::Color(Channel(a.mRed, b.mRed, t), Channel(a.mGreen, b.mGreen, t),
                       Channel(a.mBlue, b.mBlue, t), Channel(a.mAlpha, b.mAlpha, t));
  }

 private:
  static int Channel(int theFrom, int theTo, float t) {
    const int64_t aValue = int64_t(theFrom) + BorlLib::TruncToInt(float(int64_t(theTo) - theFrom) * t);
    return int(std::clamp<int64_t>(aValue, 0, 255));
  }
};

}  // namespace PIL
