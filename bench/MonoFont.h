// A monospaced white image font of the developer font's size, made in memory for the benchmarks that draw
// text: 6-pixel cells, 12 pixels high, ascent 10, the printable ASCII characters. Header-only.
#pragma once

#include "FaynAppFramework/Fonts/FontData.h"
#include "FaynAppFramework/Fonts/ImageFont.h"
#include "FaynAppFramework/Images/MemoryImage.h"

#include <cstdint>
#include <vector>

namespace BenchSupport {

constexpr int kMonoCellWidth = 6;
constexpr int kMonoCellHeight = 12;

// The font draws from theStrip, which must outlive it; the caller owns the font.
inline Fayn::ImageFont* MakeMonoFont(Fayn::MemoryImage* theStrip) {
  std::vector<wchar_t> aChars;
  for (wchar_t c = 32; c < 127; ++c) aChars.push_back(c);
  std::vector<uint32_t> aPixels(aChars.size() * kMonoCellWidth * kMonoCellHeight);
  for (size_t i = 0; i < aPixels.size(); ++i) aPixels[i] = (uint32_t((i * 53) % 256) << 24) | 0xFFFFFF;
  theStrip->SetBits(aPixels.data(), int(aChars.size()) * kMonoCellWidth, kMonoCellHeight, true);
  auto* aFont = new Fayn::ImageFont(theStrip);
  Fayn::FontLayer& aFace = aFont->mFontData->mLayers.back();
  aFace.mAscent = 10;
  aFace.mDefaultHeight = kMonoCellHeight;
  for (size_t i = 0; i < aChars.size(); ++i) {
    Fayn::CharData* aGlyph = aFace.GetCharData(aChars[i]);
    aGlyph->mImageRect = Fayn::TRect<int>(int(i) * kMonoCellWidth, 0, kMonoCellWidth, kMonoCellHeight);
    aGlyph->mWidth = kMonoCellWidth;
  }
  aFont->Prepare();
  return aFont;
}

}  // namespace BenchSupport
