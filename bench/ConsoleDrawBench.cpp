// The developer console's drawing, which runs every frame while it is open: 500 output lines with colour
// escapes, long enough to wrap, drawn from the newest upwards until the top of the screen, against the same
// lines without escapes written with the same font through the drawing context's word wrap at the same
// places (the same work without the console). Fastest and median of nine repetitions; the console should
// stay within 1.5 times the plain writing.
#include "MonoFont.h"
#include "Repeated.h"

#include "BorlLib/CommandConsole.h"
#include "FaynAppFramework/Drawing/Graphics.h"
#include "FaynAppFramework/Images/MemoryImage.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kLines = 500;

// Line n: a coloured command name, then a description that wraps once at the console's width.
std::wstring ColouredLine(int n) {
  std::wstring aLine = L"^fff71f^command" + std::to_wstring(n) + L"^ffffff^:     ";
  for (int i = 0; i < 24; ++i) aLine += L"word" + std::to_wstring((n + i) % 10) + L" ";
  return aLine;
}

std::wstring WithoutEscapes(const std::wstring& theLine) {
  std::wstring aPlain;
  for (size_t i = 0; i < theLine.size(); ++i) {
    if (theLine[i] == L'^' && i + 7 < theLine.size() && theLine[i + 7] == L'^') {
      i += 7;
      continue;
    }
    aPlain += theLine[i];
  }
  return aPlain;
}

struct ConsoleScene {
  Fayn::MemoryImage mStrip{nullptr};
  Fayn::MemoryImage mTarget{nullptr};
  std::unique_ptr<BorlLib::CommandConsole> mConsole;

  ConsoleScene() {
    mTarget.Create(800, 600);
    mConsole = std::make_unique<BorlLib::CommandConsole>(BenchSupport::MakeMonoFont(&mStrip));
    mConsole->mLines.clear();
    for (int n = 0; n < kLines; ++n) mConsole->AddLine(ColouredLine(n), 0);
  }
};

void BM_ConsoleDraw(benchmark::State& state) {
  ConsoleScene s;
  for (auto _ : state) {
    Fayn::Graphics g(&s.mTarget);
    s.mConsole->Draw(&g);
    benchmark::ClobberMemory();
  }
}
REPEATED_BENCHMARK(BM_ConsoleDraw);

// The lines the console draws, at its places, plain.
void BM_PlainWrappedLinesAnchor(benchmark::State& state) {
  ConsoleScene s;
  BorlLib::CommandConsole& c = *s.mConsole;
  Fayn::Font* aFont = c.mFont;
  std::vector<std::wstring> aPlain;
  for (const std::wstring& aLine : c.mLines) aPlain.push_back(WithoutEscapes(aLine));
  std::vector<int> aHeights;
  {
    Fayn::Graphics g(&s.mTarget);
    g.SetFont(aFont);
    for (const std::wstring& aLine : aPlain)
      aHeights.push_back(g.GetWordWrappedHeight(c.mWidth - 10, aLine, aFont->GetLineSpacing()));
  }
  for (auto _ : state) {
    Fayn::Graphics g(&s.mTarget);
    g.SetFont(aFont);
    g.SetColor(Fayn::Color::White);
    const int aFontHeight = aFont->GetHeight();
    int y = c.mEditWidget->mY - aFontHeight;
    for (int i = kLines - 1; i >= 0 && y >= 0; --i) {
      const int h = aHeights[size_t(i)];
      if (h / 2 > aFontHeight) y += aFontHeight - h / 2 - 20;
      g.WriteWordWrapped(Fayn::TRect<int>(10, y, c.mWidth - 10, c.mHeight), aPlain[size_t(i)],
                         aFont->GetLineSpacing());
      y -= aFontHeight;
    }
    benchmark::ClobberMemory();
  }
}
REPEATED_BENCHMARK(BM_PlainWrappedLinesAnchor);

}  // namespace
