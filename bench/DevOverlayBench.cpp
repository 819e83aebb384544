// The frame-rate box, which runs every drawing step while it shows. When it redraws: its cost against the
// plainest code doing the same drawing, the box's pixels cleared to black and the same two lines drawn with
// the same font into the same image. When it does not: the few counter updates of a frame in between.
#include "FaynAppFramework/Blitters/DDImage.h"
#include "FaynAppFramework/Diagnostics/FPSOverlay.h"
#include "FaynAppFramework/Drawing/Graphics.h"
#include "FaynAppFramework/Fonts/FontData.h"
#include "FaynAppFramework/Fonts/ImageFont.h"
#include "FaynAppFramework/Images/MemoryImage.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

namespace {

double MinOf(const std::vector<double>& theValues) {
  return *std::min_element(theValues.begin(), theValues.end());
}

// A monospaced white font of the developer font's size: 6-pixel cells, 12 pixels high, ascent 10.
constexpr int kCellWidth = 6;
constexpr int kCellHeight = 12;

Fayn::ImageFont* MakeSmallFont(Fayn::MemoryImage* theStrip) {
  std::vector<wchar_t> aChars;
  for (wchar_t c = 32; c < 127; ++c) aChars.push_back(c);
  std::vector<uint32_t> aPixels(aChars.size() * kCellWidth * kCellHeight);
  for (size_t i = 0; i < aPixels.size(); ++i) aPixels[i] = (uint32_t((i * 53) % 256) << 24) | 0xFFFFFF;
  theStrip->SetBits(aPixels.data(), int(aChars.size()) * kCellWidth, kCellHeight, true);
  auto* aFont = new Fayn::ImageFont(theStrip);
  Fayn::FontLayer& aFace = aFont->mFontData->mLayers.back();
  aFace.mAscent = 10;
  aFace.mDefaultHeight = kCellHeight;
  for (size_t i = 0; i < aChars.size(); ++i) {
    Fayn::CharData* aGlyph = aFace.GetCharData(aChars[i]);
    aGlyph->mImageRect = Fayn::TRect<int>(int(i) * kCellWidth, 0, kCellWidth, kCellHeight);
    aGlyph->mWidth = kCellWidth;
  }
  aFont->Prepare();
  return aFont;
}

// The font (owned by the overlay once installed) and the glyph strip it draws from.
struct OverlayScene {
  Fayn::MemoryImage mStrip{nullptr};
  Fayn::Font* mFont = nullptr;

  OverlayScene() {
    Fayn::FreeDevOverlays();
    mFont = MakeSmallFont(&mStrip);
    Fayn::SetDevFont(false, mFont);
    Fayn::gDevScreens = Fayn::DevScreenState();
    Fayn::gDevScreens.mCurVFPS = 61.5f;
    Fayn::gFPSDisplay = 60;
    Fayn::gForceDisplay = true;
    Fayn::CalculateFPS();
  }
  ~OverlayScene() { Fayn::FreeDevOverlays(); }
};

void BM_CalculateFPSRedraw(benchmark::State& state) {
  OverlayScene s;
  for (auto _ : state) {
    Fayn::gForceDisplay = true;
    Fayn::CalculateFPS();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_CalculateFPSRedraw)->Repetitions(9)->ComputeStatistics("min", &MinOf);

// The same drawing without the measurement: clear the box, two lines, tell the display.
void BM_TwoLinesAnchor(benchmark::State& state) {
  OverlayScene s;
  Fayn::DDImage* aBox = Fayn::gFPSImage;
  const int aCount = aBox->GetWidth() * aBox->GetHeight();
  const int anAscent = s.mFont->GetAscent();
  const int aHeight = s.mFont->GetHeight();
  int aFrames = 60;
  for (auto _ : state) {
    uint32_t* aBits = aBox->GetBits();
    std::fill(aBits, aBits + aCount, 0xFF000000u);
    aBox->BitsChanged();
    Fayn::Graphics g(aBox);
    g.SetColor(Fayn::Color(0xFFFFFF));
    g.SetFont(s.mFont);
    g.DrawString(Fayn::StrFormat(L"ActFPS: %d", aFrames), 3, anAscent + 1);
    g.DrawString(Fayn::StrFormat(L"VirtFPS: %.1f", 61.5), 3, anAscent + aHeight);
    ++aBox->mBitsChangedCount;
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_TwoLinesAnchor)->Repetitions(9)->ComputeStatistics("min", &MinOf);

// A frame within the second: counted, nothing drawn.
void BM_CalculateFPSCountOnly(benchmark::State& state) {
  OverlayScene s;
  Fayn::RestartFPSMeasurement();
  Fayn::gForceDisplay = false;
  for (auto _ : state) {
    Fayn::CalculateFPS();
    benchmark::DoNotOptimize(Fayn::gFrameCount);
  }
  Fayn::gFrameCount = 0;
}
BENCHMARK(BM_CalculateFPSCountOnly)->Repetitions(9)->ComputeStatistics("min", &MinOf);

}  // namespace
