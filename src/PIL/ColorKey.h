// One colour of a colour-key list.
#pragma once

#include "BorlLib/MathUtils.h"
#include "FaynAppFramework/Foundation/Color.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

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
    // The four channels go side by side through one vector of each kind: the same conversions, products
    // and truncations as one channel at a time, in a quarter of the instructions.
    Channels aFrom;
    Channels aTo;
    std::memcpy(&aFrom, &a, sizeof aFrom);
    std::memcpy(&aTo, &b, sizeof aTo);
    const Channels aOutside = (aFrom | aTo) & ~0xFF;
    if ((aOutside[0] | aOutside[1] | aOutside[2] | aOutside[3]) == 0 && t >= 0.0f && t <= 1.0f) {
      const Channels c =
          aFrom + __builtin_convertvector(__builtin_convertvector(aTo - aFrom, Factors) * t, Channels);
      return Fayn::Color(c[0], c[1], c[2], c[3]);
    }
    return Fayn::Color(Channel(a.mRed, b.mRed, t), Channel(a.mGreen, b.mGreen, t),
                       Channel(a.mBlue, b.mBlue, t), Channel(a.mAlpha, b.mAlpha, t));
  }

 private:
  using Channels = int32_t __attribute__((vector_size(16)));
  using Factors = float __attribute__((vector_size(16)));
  static_assert(sizeof(Fayn::Color) == sizeof(Channels), "a colour is its four channels, red first");

  static int Channel(int theFrom, int theTo, float t) {
    const int64_t aValue = int64_t(theFrom) + BorlLib::TruncToInt(float(int64_t(theTo) - theFrom) * t);
    return int(std::clamp<int64_t>(aValue, 0, 255));
  }
};

}  // namespace PIL
