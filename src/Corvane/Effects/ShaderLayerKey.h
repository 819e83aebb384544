// The level-file keys that describe the image layers of the lava and water effects: "image" or "resid",
// the layer number, then an optional suffix ("image2x", "resid1", "image3pri").
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Fayn {

struct ShaderLayerKey {
  bool mIsFile = false;  // "image": a file, else "resid": a resource
  int32_t mNumber = 0;   // saturates at the largest int
  std::string mSuffix;   // what follows the digits, as written
  bool IsX() const { return !mSuffix.empty() && (mSuffix.back() == 'x' || mSuffix.back() == 'X'); }
  bool IsY() const { return !mSuffix.empty() && (mSuffix.back() == 'y' || mSuffix.back() == 'Y'); }
};

// False for a key that begins with neither "image" nor "resid" (any case).
bool ParseShaderLayerKey(const std::string& theKey, ShaderLayerKey& theLayerKey);
// The value as an int the way the level files mean it (leading blanks, a sign, digits, anything after
// ignored), held within the int range instead of overflowing.
int32_t ShaderParamInt(const std::string& theValue);

// The layer of that number, appended with the number and its defaults when the list has none.
template <class Layer>
Layer& FindOrAddLayer(std::vector<Layer>& theLayers, int32_t theNumber) {
  for (Layer& aLayer : theLayers) {
    if (aLayer.mNumber == theNumber) return aLayer;
  }
  Layer& aLayer = theLayers.emplace_back();
  aLayer.mNumber = theNumber;
  return aLayer;
}

// What the layers of both effects take alike: the image (a file, theFileFolder and the value; or the
// resource IMAGE_LEVELS_ and the value) and the position. False for any other suffix, left to the caller.
template <class Layer>
bool TakeLayerParam(Layer& theLayer, const ShaderLayerKey& theKey, const std::string& theValue,
                    const std::string& theFileFolder) {
  if (theKey.mSuffix.empty()) {
    if (theKey.mIsFile)
      theLayer.mPath = theFileFolder + theValue;
    else
      theLayer.mResId = "IMAGE_LEVELS_" + theValue;
  } else if (theKey.IsX()) {
    theLayer.mX = ShaderParamInt(theValue);
  } else if (theKey.IsY()) {
    theLayer.mY = ShaderParamInt(theValue);
  } else {
    return false;
  }
  return true;
}

}  // namespace Fayn
