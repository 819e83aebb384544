// A particle's colour or opacity over its life: colour keys at fractions of life and a mode that derives
// the current colour from them (a gradient, a random blend, a random or fixed key, or a colour sampled
// from an image at the particle's position).
#pragma once

#include "FaynAppFramework/Foundation/Color.h"
#include "FaynAppFramework/Images/SharedImage.h"
#include "PIL/ColorKey.h"
#include "PIL/InlineList.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

namespace Fayn {
class Buffer;
}  // namespace Fayn

namespace PIL {

class StreamReader;

using TimedColorKey = std::pair<float, ColorKey>;

// True when a's time is below b's.
bool SortColorKeys(const TimedColorKey& a, const TimedColorKey& b);

class ColorKeyManager {
 public:
  // The most keys a saved manager may bring: every particle takes a copy of its type's keys.
  static constexpr int kMaxSavedKeys = 64;

  enum ColorMode : int32_t {
    kNoMode = 0,       // Update changes nothing
    kGradient = 1,     // follows the keys by the fraction of life elapsed
    kRandomBlend = 2,  // on the first update, a random point between two different random keys
    kRandomKey = 3,    // on the first update, a random key (or a fixed colour, see SetFixedColor)
    kImageSample = 4,  // sampled from mImage at the particle's screen position
  };

  // The keys a particle most often has fit in the manager.
  static constexpr size_t kInlineKeys = 4;
  // Ascending by time; times are fractions of life.
  InlineList<TimedColorKey, kInlineKeys> mKeys;
  Fayn::Color mColor = Fayn::Color::White;
  Fayn::SharedImageRef mImage;
  std::string mImageFileName;  // kept for saving
  std::string mImageVariant;   // kept for saving
  int32_t mColorMode = kNoMode;
  int32_t mLife = 0;  // the owner's life in updates
  int32_t mUpdateCount = 0;
  bool mSampleEveryUpdate = false;  // image sampling on every update instead of the first only
  int32_t mGradientRepeats = 1;     // how often the gradient runs over the life

  ColorKeyManager() = default;
  ColorKeyManager(const ColorKeyManager&) = default;
  ColorKeyManager& operator=(const ColorKeyManager&) = default;
  virtual ~ColorKeyManager() = default;

  // Keeps the keys sorted and makes the first key's colour current.
  void AddColorKey(float theTime, const Fayn::Color& theColor);
  void AddAlphaKey(float theTime, int theAlpha);
  // A colour that stays for the whole life.
  void SetFixedColor(const Fayn::Color& theColor);
  // Restarts as a gradient from the current colour to theTarget over a new life; the keys already present
  // take part.
  void ForceTransition(int theLife, const Fayn::Color& theTarget);
  void SetImage(const Fayn::SharedImageRef& theImage, const std::string& theFileName,
                const std::string& theVariant);
  // One update; the position is the owner's in screen coordinates. Inline: every live particle updates
  // two managers on every update, and most of them follow a gradient.
  void Update(float theX, float theY) {
    ++mUpdateCount;
    if (mUpdateCount >= mLife || mColorMode == kNoMode) return;
    if (mColorMode == kGradient)
      UpdateGradient();
    else
      UpdateOtherMode(theX, theY);
  }

  const Fayn::Color& GetColor() const { return mColor; }
  // White for an index that names no key.
  Fayn::Color GetColorByIndex(int theIndex) const;
  int GetNumKeys() const { return int(mKeys.size()); }
  // The last key lies at 1.0.
  bool HasMaxIndex() const;
  void SetColorMode(int theMode) { mColorMode = theMode; }
  int GetColorMode() const { return mColorMode; }
  void SetLife(int theLife) { mLife = theLife; }

  // Mode, life, age, colour, the keys, and the names of the sampled image.
  void Serialize(Fayn::Buffer& theBuffer) const;
  // Reads in place; the sampled image comes back by its names from the application's shared images.
  bool Deserialize(StreamReader& theReader);

 private:
  void UpdateGradient();
  // The update of the modes other than the gradient, past the checks of Update.
  void UpdateOtherMode(float theX, float theY);
  void SampleImage(float theX, float theY);
};

}  // namespace PIL
