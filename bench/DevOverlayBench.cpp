// The frame-rate box, which runs every drawing step while it shows. When it redraws: its cost against the
// plainest code doing the same drawing, the box's pixels cleared to black and the same two lines drawn with
// the same font into the same image. When it does not: the few counter updates of a frame in between.
#include "MonoFont.h"

#include "FaynAppFramework/Blitters/DDImage.h"
#include "FaynAppFramework/Diagnostics/FPSOverlay.h"
#include "FaynAppFramework/Drawing/Graphics.h"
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

// The font (owned by the overlay once installed) and the glyph strip it draws from.
struct OverlayScene {
  Fayn::MemoryImage mStrip{nullptr};
  Fayn::Font* mFont = nullptr;

  OverlayScene() {
    Fayn::FreeDevOverlays();
    mFont = BenchSupport::MakeMonoFont(&mStrip);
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
