// One colour of a colour-key list.
#pragma once

#include "FaynAppFramework/Foundation/Color.h"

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
  Fayn::Color GetInterpolatedColor(const ColorKey& theOther, float t) const;
};

}  // namespace PIL
