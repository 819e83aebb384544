#include "PIL/ColorKeyManager.h"

#include "BorlLib/MathUtils.h"
#include "FaynAppFramework/Foundation/MTRand.h"
#include "FaynAppFramework/Images/MemoryImage.h"
#include "FaynAppFramework/Shell/FaynAppBase.h"
#include "PIL/PILStream.h"

#include <algorithm>
#include <cmath>

namespace PIL {

bool SortColorKeys(const TimedColorKey& a, const TimedColorKey& b) { return a.first < b.first; }

void ColorKeyManager::AddColorKey(float theTime, const Fayn::Color& theColor) {
  mKeys.emplace_back(theTime, ColorKey(theColor));
  std::stable_sort(mKeys.begin(), mKeys.end(), SortColorKeys);
  mColor = mKeys.front().second.GetColor();
}

void ColorKeyManager::AddAlphaKey(float theTime, int theAlpha) {
  AddColorKey(theTime, Fayn::Color(255, 255, 255, theAlpha));
}

void ColorKeyManager::SetFixedColor(const Fayn::Color& theColor) {
  mColor = theColor;
  mColorMode = kRandomKey;
  // Past the first update, so the random choice never replaces it.
  mUpdateCount = 2;
}

void ColorKeyManager::ForceTransition(int theLife, const Fayn::Color& theTarget) {
  mUpdateCount = 0;
  mLife = theLife;
  mColorMode = kGradient;
  AddColorKey(0, mColor);
  AddColorKey(1.0f, theTarget);
}

void ColorKeyManager::SetImage(const Fayn::SharedImageRef& theImage, const std::string& theFileName,
                               const std::string& theVariant) {
  mImage = theImage;
  mImageFileName = theFileName;
  mImageVariant = theVariant;
}

Fayn::Color ColorKeyManager::GetColorByIndex(int theIndex) const {
  if (theIndex < 0 || theIndex >= int(mKeys.size())) return Fayn::Color::White;
  return mKeys[theIndex].second.GetColor();
}

bool ColorKeyManager::HasMaxIndex() const {
  return !mKeys.empty() && BorlLib::_eq(mKeys.back().first, 1.0f, 1e-6f);
}

void ColorKeyManager::UpdateOtherMode(float theX, float theY) {
  const bool aFirst = mUpdateCount == 1;
  const int aCount = int(mKeys.size());
  switch (mColorMode) {
    case kRandomBlend:
      if (!aFirst) return;
      if (aCount == 0) {
        mColor = Fayn::Color::White;
        return;
      }
      {
        const int i = Fayn::Rand() % aCount;
        int j = i;
        while (aCount > 1 && j == i) j = Fayn::Rand() % aCount;
        const float t = BorlLib::FloatRange(0, 1);
        mColor = mKeys[i].second.GetInterpolatedColor(mKeys[j].second, t);
      }
      return;
    case kRandomKey:
      if (!aFirst) return;
      mColor = aCount == 0 ? Fayn::Color::White
                           : mKeys[unsigned(Fayn::Rand()) % unsigned(aCount)].second.GetColor();
      return;
    case kImageSample:
      if (aFirst || mSampleEveryUpdate) SampleImage(theX, theY);
      return;
    default:
      return;
  }
}

void ColorKeyManager::SampleImage(float theX, float theY) {
  Fayn::MemoryImage* anImage = mImage.GetMemoryImage();
  if (anImage == nullptr || anImage->mWidth <= 0 || anImage->mHeight <= 0) return;
  const int w = anImage->mWidth;
  const int h = anImage->mHeight;
  // Without an application the image is taken to cover a screen of its own size.
  const Fayn::FaynAppBase* anApp = Fayn::gFaynAppBase;
  const float aScreenW = anApp != nullptr && anApp->mWidth > 0 ? float(anApp->mWidth) : float(w);
  const float aScreenH = anApp != nullptr && anApp->mHeight > 0 ? float(anApp->mHeight) : float(h);
  const int px = std::clamp(BorlLib::TruncToInt(theX * (float(w) / aScreenW)), 0, w - 1);
  const int py = std::clamp(BorlLib::TruncToInt(theY * (float(h) / aScreenH)), 0, h - 1);
  const uint32_t aPixel = anImage->GetBits()[size_t(py) * size_t(w) + size_t(px)];
  mColor = Fayn::Color(int((aPixel >> 16) & 0xFF), int((aPixel >> 8) & 0xFF), int(aPixel & 0xFF),
                       int(aPixel >> 24));
}

void ColorKeyManager::UpdateGradient() {
  // Nothing to follow without keys: the colour stays.
  const size_t aCount = mKeys.size();
  if (aCount == 0) return;
  const TimedColorKey* aKeys = mKeys.data();
  const float e = float(mUpdateCount) / float(mLife);
  // A repeat count below 1 would make the span infinite: the gradient then runs once. Run once, every
  // division by the count below is exact, so that common case skips them and gets the same numbers; and
  // within the life (every update before its end) the fraction of it is e itself, which the truncation and
  // the clamps below would leave as it is.
  const bool aOnce = mGradientRepeats <= 1;
  const float aRepeats = aOnce ? 1.0f : float(mGradientRepeats);
  float p = e;
  if (!aOnce || !(e >= 0.0f && e < 1.0f)) {
    const float aSpan = aOnce ? 1.0f : 1.0f / aRepeats;
    p = aOnce ? e - std::trunc(e) : e - std::trunc(e / aSpan) * aSpan;
    p = std::min(aSpan, p);
    p = std::max(p, 0.0f);
  }
  const auto At = [aOnce, aRepeats](const TimedColorKey& theKey) {
    return aOnce ? theKey.first : theKey.first / aRepeats;
  };

  // The first key past p; the one before it is where the blend starts.
  size_t aNext = 0;
  while (aNext < aCount && !(p < At(aKeys[aNext]))) ++aNext;
  // Before the first key there is nothing to blend from; past the last key nothing to blend to.
  if (aNext == 0) {
    mColor = aKeys[0].second.GetColor();
    return;
  }
  const TimedColorKey& aPrev = aKeys[aNext - 1];
  if (aNext == aCount) {
    mColor = aPrev.second.GetColor();
    return;
  }
  const float aFrom = At(aPrev);
  const float t = (p - aFrom) / (At(aKeys[aNext]) - aFrom);
  mColor = aPrev.second.GetInterpolatedColor(aKeys[aNext].second, t);
}

void ColorKeyManager::Serialize(Fayn::Buffer& theBuffer) const {
  WriteLong(theBuffer, mColorMode);
  WriteLong(theBuffer, mLife);
  WriteLong(theBuffer, mUpdateCount);
  WriteColor(theBuffer, mColor);
  WriteLong(theBuffer, int32_t(mKeys.size()));
  for (const TimedColorKey& aKey : mKeys) {
    WriteFloat(theBuffer, aKey.first);
    WriteColor(theBuffer, aKey.second.GetColor());
  }
  WriteString(theBuffer, mImageFileName);
  WriteString(theBuffer, mImageVariant);
}

bool ColorKeyManager::Deserialize(StreamReader& theReader) {
  // A time of at least 2 bytes and a colour of 4.
  constexpr int kLeastKeyBytes = 6;
  mColorMode = theReader.ReadLong();
  mLife = theReader.ReadCounter();
  // Counted up every update.
  mUpdateCount = theReader.ReadCounter();
  if (mUpdateCount < 0) theReader.Fail();
  mColor = theReader.ReadColor();
  const int32_t aCount = theReader.ReadCount(kLeastKeyBytes);
  if (aCount > kMaxSavedKeys) return theReader.Fail();
  mKeys.clear();
  for (int32_t i = 0; i < aCount && theReader.Ok(); ++i) {
    const float aTime = theReader.ReadFloat();
    mKeys.emplace_back(aTime, ColorKey(theReader.ReadColor()));
  }
  // Written in order; a damaged order is put right rather than followed.
  std::stable_sort(mKeys.begin(), mKeys.end(), SortColorKeys);
  mImageFileName = theReader.ReadString();
  mImageVariant = theReader.ReadString();
  if (!theReader.Ok()) return false;
  mImage = Fayn::SharedImageRef();
  if (!mImageFileName.empty() && Fayn::gFaynAppBase != nullptr)
    mImage = Fayn::gFaynAppBase->GetSharedImage(mImageFileName, mImageVariant, nullptr, true);
  return true;
}

}  // namespace PIL
