/*
 * Blends two colour keys into one colour, each channel on its own.
 */
#include "PIL/ColorKey.h"

#include "BorlLib/MathUtils.h"

#include <algorithm>

namespace PIL {

namespace {

// In 64 bits the difference cannot overflow. From 200 to 100 at 0.125 the step is -12.5, cut to
// -12, giving 188.
int Channel(int theFrom, int theTo, float t) {
  const int64_t aValue = int64_t(theFrom) + BorlLib::TruncToInt(float(int64_t(theTo) - theFrom) * t);
  return int(std::clamp<int64_t>(aValue, 0, 255));
}

}  // namespace

Fayn::Color ColorKey::GetInterpolatedColor(const ColorKey& theOther, float t) const {
  const Fayn::Color& a = mColor;
  const Fayn::Color& b = theOther.mColor;
  return Fayn::Color(Channel(a.mRed, b.mRed, t), Channel(a.mGreen, b.mGreen, t), Channel(a.mBlue, b.mBlue, t),
                     Channel(a.mAlpha, b.mAlpha, t));
}

}  // namespace PIL
