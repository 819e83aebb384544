#include "StandinPlaceholder.h"

#include "StandinMenuArt.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstddef>
#include <functional>
#include <utility>

namespace Standin {

namespace {

std::string WithoutImage(const std::string& theId) {
  return theId.rfind("IMAGE_", 0) == 0 ? theId.substr(6) : theId;
}

std::vector<std::string> Words(const std::string& theText) {
  std::vector<std::string> aWords;
  size_t aStart = 0;
  while (aStart <= theText.size()) {
    const size_t anEnd = std::min(theText.find('_', aStart), theText.size());
    if (anEnd > aStart) aWords.push_back(theText.substr(aStart, anEnd - aStart));
    aStart = anEnd + 1;
  }
  return aWords;
}

// theWord cut into the fewest pieces of (nearly) equal length that each fit; empty when even single letters
// do not.
std::vector<std::string> Pieces(const std::string& theWord,
                                const std::function<bool(const std::string&)>& theFits) {
  for (size_t aCount = 1; aCount <= theWord.size(); ++aCount) {
    const size_t aLength = (theWord.size() + aCount - 1) / aCount;
    std::vector<std::string> aPieces;
    for (size_t aStart = 0; aStart < theWord.size(); aStart += aLength)
      aPieces.push_back(theWord.substr(aStart, aLength));
    if (std::all_of(aPieces.begin(), aPieces.end(), theFits)) return aPieces;
  }
  return {};
}

// theWords in lines no wider than theWidth at theSize; with mayBreak, a word too long for a line is cut
// into even pieces. Lines are filled by adding up the words' widths, which is close enough to wrap by (the
// caller checks the rendered block). Empty when that cannot be done (or no face is found).
std::vector<std::string> Wrap(const std::vector<std::string>& theWords, int theSize, int theWidth,
                              bool mayBreak) {
  const auto Width = [&](const std::string& theText) {
    int aWidth = 0;
    int aLineHeight = 0;
    return MeasureText(theText, theSize, &aWidth, &aLineHeight) ? aWidth : INT_MAX / 4;
  };
  const std::function<bool(const std::string&)> Fits = [&](const std::string& theText) {
    return Width(theText) <= theWidth;
  };
  const int aSpace = Width(" ");
  std::vector<std::string> aLines;
  std::string aLine;
  int aLineWidth = 0;
  for (const std::string& aWord : theWords) {
    const int aWordWidth = Width(aWord);
    if (!aLine.empty() && aLineWidth + aSpace + aWordWidth <= theWidth) {
      aLine += " " + aWord;
      aLineWidth += aSpace + aWordWidth;
      continue;
    }
    if (!aLine.empty()) aLines.push_back(aLine);
    std::vector<std::string> aPieces = aWordWidth <= theWidth ? std::vector<std::string>{aWord}
                                       : mayBreak             ? Pieces(aWord, Fits)
                                                              : std::vector<std::string>();
    if (aPieces.empty()) return {};
    aLine = aPieces.back();
    aLineWidth = Width(aLine);
    aPieces.pop_back();
    aLines.insert(aLines.end(), aPieces.begin(), aPieces.end());
  }
  if (!aLine.empty()) aLines.push_back(aLine);
  return aLines;
}

// Coverage theAmount (0-255) of theTop over thePixel, alpha included.
uint32_t Over(uint32_t thePixel, uint32_t theTop, int theAmount) {
  uint32_t aResult = 0;
  for (int aShift = 0; aShift < 32; aShift += 8) {
    const int a = int(thePixel >> aShift & 0xFF);
    const int b = int(theTop >> aShift & 0xFF);
    aResult |= uint32_t(a + (b - a) * theAmount / 255) << aShift;
  }
  return aResult;
}

}  // namespace

std::string GroupPrefix(const std::vector<std::string>& theImageIds) {
  if (theImageIds.size() < 2) return std::string();
  std::vector<std::vector<std::string>> anIds;
  size_t aFewest = SIZE_MAX;
  for (const std::string& anId : theImageIds) {
    anIds.push_back(Words(WithoutImage(anId)));
    aFewest = std::min(aFewest, anIds.back().size());
  }
  size_t aShared = 0;
  while (aShared + 1 < aFewest && std::all_of(anIds.begin(), anIds.end(), [&](const auto& theWords) {
           return theWords[aShared] == anIds[0][aShared];
         }))
    ++aShared;
  std::string aPrefix;
  for (size_t i = 0; i < aShared; ++i) aPrefix += anIds[0][i] + "_";
  return aPrefix;
}

std::string ShortName(const std::string& theId, const std::string& theGroupPrefix) {
  const std::string aName = WithoutImage(theId);
  if (theGroupPrefix.empty() || aName.size() <= theGroupPrefix.size() || aName.rfind(theGroupPrefix, 0) != 0)
    return aName;
  const std::string aRest = aName.substr(theGroupPrefix.size());
  if (std::any_of(aRest.begin(), aRest.end(), [](unsigned char c) { return std::isalpha(c) != 0; }))
    return aRest;
  // A bare number says nothing without the word before it.
  const size_t aCut = theGroupPrefix.size() < 2 ? std::string::npos
                                                : theGroupPrefix.find_last_of('_', theGroupPrefix.size() - 2);
  return aName.substr(aCut == std::string::npos ? 0 : aCut + 1);
}

Placeholder::Placeholder(const std::string& theName, int theCelWidth, int theCelHeight, int theCels,
                         uint32_t theColour)
    : mWidth(std::max(1, theCelWidth)),
      mHeight(std::max(1, theCelHeight)),
      mCels(std::max(1, theCels)),
      mTop(Mix(theColour, 0xFFFFFFFFu, 1, 4)),
      mBottom(Mix(theColour, 0xFF000000u, 1, 3)),
      mRim(Mix(theColour, 0xFFFFFFFFu, 2, 5)),
      mFrame(std::max(1, std::min(mWidth, mHeight) / 48)),
      mPad(std::max(1, std::min(mWidth, mHeight) / 32)) {
  mLeft = 2 * mFrame + mPad;
  const int aTop = mLeft;
  int aBottom = mHeight - mLeft;
  if (mCels > 1) {
    mBarHeight = std::max(2, mHeight / 16);
    mBarTop = aBottom - mBarHeight;
    aBottom = mBarTop - mPad;
  }
  const int anInnerWidth = mWidth - 2 * mLeft;
  const int anInnerHeight = aBottom - aTop;
  if (anInnerWidth < kMinTextSize || anInnerHeight < kMinTextSize) return;
  const std::vector<std::string> aWords = Words(theName);
  if (aWords.empty()) return;
  std::string aSpaced;
  for (const std::string& aWord : aWords) aSpaced += (aSpaced.empty() ? "" : " ") + aWord;
  // The largest size at which the name fits, whole words first; a long word is broken only when no size
  // holds it whole.
  static constexpr int kSizes[] = {64, 48, 40, 32, 28, 24, 20, 18, 16, 14, 12, 11, 10, kMinTextSize};
  for (const bool mayBreak : {false, true})
    for (const int aSize : kSizes) {
      if (aSize > anInnerHeight) continue;
      const std::vector<std::string> aLines = Wrap(aWords, aSize, anInnerWidth, mayBreak);
      // Rendered only when the lines may fit: a line's height (gap included) is known from the name alone.
      int aWidth = 0;
      int aLineHeight = 0;
      if (aLines.empty() || !MeasureText(aSpaced, aSize, &aWidth, &aLineHeight) ||
          (int(aLines.size()) - 1) * aLineHeight >= anInnerHeight)
        continue;
      TextPixels aText;
      if (!RenderText(aLines, aSize, &aText) || aText.mWidth > anInnerWidth || aText.mHeight > anInnerHeight)
        continue;
      mText = std::move(aText);
      mTextLeft = mLeft + (anInnerWidth - mText.mWidth) / 2;
      mTextTop = aTop + (anInnerHeight - mText.mHeight) / 2;
      mShadow = std::max(1, aSize / 14);
      return;
    }
}

uint8_t Placeholder::TextAt(int x, int y) const {
  if (x < 0 || y < 0 || x >= mText.mWidth || y >= mText.mHeight) return 0;
  return mText.mCoverage[size_t(y) * size_t(mText.mWidth) + size_t(x)];
}

uint32_t Placeholder::Pixel(int theCel, int x, int y) const {
  const int anEdge = std::min({x, y, mWidth - 1 - x, mHeight - 1 - y});
  if (anEdge < mFrame) return 0xFF000000u;
  if (anEdge < 2 * mFrame) return mRim;
  if (mBarHeight > 0 && y >= mBarTop && y < mBarTop + mBarHeight && x >= mLeft && x < mWidth - mLeft)
    return (x - mLeft) * mCels < (mWidth - 2 * mLeft) * (theCel + 1) ? 0xFFFFD040u : 0xFF202020u;
  // Translucent, so a placeholder over the scene does not hide what lies under it entirely.
  uint32_t aPixel = (Mix(mTop, mBottom, y, mHeight) & 0x00FFFFFFu) | 0xC0000000u;
  if (mText.mCoverage.empty()) return aPixel;
  const int tx = x - mTextLeft;
  const int ty = y - mTextTop;
  aPixel = Over(aPixel, 0xFF000000u, TextAt(tx - mShadow, ty - mShadow));
  return Over(aPixel, kTextColour, TextAt(tx, ty));
}

}  // namespace Standin
