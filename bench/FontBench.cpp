// Image fonts against plain anchors in the same run: a glyph lookup in the layer's glyph table against a
// std::unordered_map of the same characters, and drawing 60 characters of a two-layer font (shadow and
// face) into a memory image against the same 120 blits with their rectangles worked out in advance.
#include "FaynAppFramework/Drawing/Graphics.h"
#include "FaynAppFramework/Fonts/CharDataHashTable.h"
#include "FaynAppFramework/Fonts/FontData.h"
#include "FaynAppFramework/Fonts/ImageFont.h"
#include "FaynAppFramework/Images/MemoryImage.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <list>
#include <unordered_map>
#include <vector>

namespace {

// Printable ASCII and Latin-1, as the stand-in fonts carry.
std::vector<wchar_t> FontCharacters() {
  // Codes 32 to 126 and 160 to 255 give 95 + 96 = 191 characters. FontScene uses a character's
  // index in this list as its cell in the glyph strip, so the order matters.
  std::vector<wchar_t> aChars;
  for (wchar_t c = 32; c < 127; ++c) aChars.push_back(c);
  for (wchar_t c = 160; c < 256; ++c) aChars.push_back(c);
  return aChars;
}

// Text-like lookups: mostly letters, some punctuation and accented letters.
std::vector<wchar_t> LookupSequence() {
  const std::vector<wchar_t> aChars = FontCharacters();
  // 4096 is a power of two, so the timed loops can wrap their index with & 4095: lookup 4097 reads
  // entry 1.
  std::vector<wchar_t> aSequence(4096);
  // The fixed seed gives both lookup benchmarks the same sequence.
  uint32_t aSeed = 12345;
  for (wchar_t& c : aSequence) {
    aSeed = aSeed * 1664525u + 1013904223u;
    // In a generator that wraps at 2^32 the lowest bits repeat after a short period, so the shift
    // drops eight of them.
    c = aChars[(aSeed >> 8) % aChars.size()];
  }
  return aSequence;
}

void BM_GlyphLookupTable(benchmark::State& state) {
  Fayn::CharDataHashTable aTable;
  // Every character is entered before timing starts, because the timed lookups pass false and read
  // the result without a null check.
  for (wchar_t c : FontCharacters()) aTable.GetCharData(c, true)->mWidth = int(c % 13);
  const std::vector<wchar_t> aSequence = LookupSequence();
  size_t i = 0;
  for (auto _ : state) {
    const Fayn::CharData* aData = aTable.GetCharData(aSequence[i++ & 4095], false);
    benchmark::DoNotOptimize(aData->mWidth);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GlyphLookupTable);

void BM_GlyphLookupUnorderedMapAnchor(benchmark::State& state) {
  std::unordered_map<wchar_t, int> aMap;
  for (wchar_t c : FontCharacters()) aMap[c] = int(c % 13);
  const std::vector<wchar_t> aSequence = LookupSequence();
  size_t i = 0;
  for (auto _ : state) {
    // The sequence draws on the same characters as the map, so find never returns end here.
    const auto anItr = aMap.find(aSequence[i++ & 4095]);
    benchmark::DoNotOptimize(anItr->second);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GlyphLookupUnorderedMapAnchor);

constexpr int kGlyphWidth = 9;
constexpr int kGlyphHeight = 16;
const wchar_t* const kText = L"The quick brown frog fires coloured balls along the curve!!";  // 60 characters

struct FontScene {
  Fayn::MemoryImage mStrip{nullptr};
  Fayn::MemoryImage mScreen{nullptr};
  // Declared after the images, so it is destroyed before the strip it was built on.
  std::unique_ptr<Fayn::ImageFont> mFont;
  // The added space is the 60th character, matching the 120 glyph draws counted per iteration.
  Fayn::FaynString mText = Fayn::FaynString(kText) + L" ";

  FontScene() {
    const std::vector<wchar_t> aChars = FontCharacters();
    std::vector<uint32_t> aStrip(aChars.size() * kGlyphWidth * kGlyphHeight);
    // White pixels whose alpha steps by 37; as 37 is odd, all 256 alphas occur before any repeats.
    // Pixel 7 gets 259 % 256 = 3.
    for (size_t i = 0; i < aStrip.size(); ++i) aStrip[i] = (uint32_t((i * 37) % 256) << 24) | 0xFFFFFF;
    mStrip.SetBits(aStrip.data(), int(aChars.size()) * kGlyphWidth, kGlyphHeight, true);
    const std::vector<uint32_t> aScreen(size_t(1024) * 64, 0xFF203040u);
    mScreen.SetBits(aScreen.data(), 1024, 64, true);

    mFont = std::make_unique<Fayn::ImageFont>(&mStrip);
    Fayn::FontData& aData = *mFont->mFontData;
    Fayn::FontLayer& aFace = aData.mLayers.back();
    aFace.mAscent = 12;
    for (size_t i = 0; i < aChars.size(); ++i) {
      Fayn::CharData* aGlyph = aFace.GetCharData(aChars[i]);
      // Cells lie side by side in one row: 'A' has index 33, so its rectangle starts at x = 297.
      aGlyph->mImageRect = Fayn::TRect<int>(int(i) * kGlyphWidth, 0, kGlyphWidth, kGlyphHeight);
      aGlyph->mWidth = kGlyphWidth - 1;
    }
    // The face is copied only once its glyphs are filled in, so the shadow starts with the same
    // ones. Afterwards the layers are reached through back() and front(), since adding an element
    // may invalidate aFace.
    aData.mLayers.push_back(aFace);
    Fayn::FontLayer& aShadow = aData.mLayers.back();
    aShadow.mColorMult = Fayn::Color(0, 0, 0, 160);
    aShadow.mOffset = Fayn::TPoint<int>(1, 1);
    aShadow.mBaseOrder = 0;
    aData.mLayers.front().mBaseOrder = 1;
    mFont->Prepare();
  }
};

void BM_DrawStringEx(benchmark::State& state) {
  FontScene s;
  s.mText.resize(60);
  Fayn::Graphics g(&s.mScreen);
  int aWidth = 0;
  for (auto _ : state) {
    s.mFont->DrawStringEx(&g, 10, 30, s.mText, Fayn::Color::White, nullptr, nullptr, &aWidth);
    benchmark::DoNotOptimize(aWidth);
  }
  // 60 characters in two layers; the anchor counts the same 120, so the item rates compare
  // directly.
  state.SetItemsProcessed(state.iterations() * 120);
}
BENCHMARK(BM_DrawStringEx);

// The same glyph draws, with their places, source rectangles and colours worked out beforehand.
void BM_DrawStringBltAnchor(benchmark::State& state) {
  FontScene s;
  s.mText.resize(60);
  Fayn::Graphics g(&s.mScreen);
  std::list<Fayn::TRect<int>> aDrawn;
  // One untimed draw records where each glyph landed.
  s.mFont->DrawStringEx(&g, 10, 30, s.mText, Fayn::Color::White, nullptr, &aDrawn, nullptr);
  struct Blit {
    int mX;
    int mY;
    Fayn::TRect<int> mSrc;
    Fayn::Color mColor;
  };
  std::vector<Blit> aBlits;
  const Fayn::ActiveFontLayer* aLayers[2] = {&s.mFont->mActiveLayers.front(), &s.mFont->mActiveLayers.back()};
  // The walk takes two rectangles per character, face then shadow, so character 3's shadow is
  // entry 7. It relies on the list holding all 120.
  auto aRect = aDrawn.begin();
  for (size_t i = 0; i < s.mText.size(); ++i)
    for (int l = 0; l < 2; ++l, ++aRect)
      aBlits.push_back({aRect->mX, aRect->mY, aLayers[l]->mGlyphRects.at(s.mText[i]),
                        l == 0 ? Fayn::Color::White : Fayn::Color(0, 0, 0, 160)});
  for (auto _ : state) {
    for (const Blit& b : aBlits) s.mScreen.Blt(&s.mStrip, b.mX, b.mY, b.mSrc, b.mColor, 0);
    // Makes the pixel writes count as observed, so they cannot be optimised away.
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * 120);
}
BENCHMARK(BM_DrawStringBltAnchor);

}  // namespace
