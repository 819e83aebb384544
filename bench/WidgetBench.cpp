// The widget tree's walks against flat loops over the same widgets, each against an anchor in the same run:
// a frame (UpdateFrame and a DrawScreen with nothing dirty) over 300 widgets in nested containers against
// calling the same widgets' Update in a plain loop and checking the top-level widgets' dirty flags, and the
// manager's hover hit test (MousePosition) against a linear scan of the same rectangles.
#include "FaynAppFramework/Images/MemoryImage.h"
#include "FaynAppFramework/Widgets/Widget.h"
#include "FaynAppFramework/Widgets/WidgetManager.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

class CountingWidget : public Fayn::Widget {
 public:
  int mCount = 0;
  void Update() override { benchmark::DoNotOptimize(++mCount); }
};

// 12 panels of 4 sub-panels of 5 buttons: 300 widgets on an 800 x 600 screen.
struct Tree {
  Fayn::WidgetManager mManager{nullptr};
  Fayn::MemoryImage mScreen{nullptr};
  std::vector<std::unique_ptr<CountingWidget>> mWidgets;
  std::vector<Fayn::TRect<int>> mAbsRects;  // front to back, as the hit test visits them
  std::vector<Fayn::TPoint<int>> mPoints;

  CountingWidget* Make(Fayn::WidgetContainer* theParent, int x, int y, int w, int h) {
    mWidgets.push_back(std::make_unique<CountingWidget>());
    CountingWidget* aWidget = mWidgets.back().get();
    aWidget->Resize(x, y, w, h);
    theParent->AddWidget(aWidget);
    return aWidget;
  }

  Tree() {
    mScreen.Create(800, 600);
    mManager.mScreenImage = &mScreen;
    mManager.Resize(Fayn::TRect<int>(0, 0, 800, 600), Fayn::TRect<int>(0, 0, 800, 600));
    mManager.mMouseIn = true;
    for (int p = 0; p < 12; ++p) {
      const int px = (p % 4) * 200, py = (p / 4) * 200;
      CountingWidget* aPanel = Make(&mManager, px, py, 200, 200);
      for (int s = 0; s < 4; ++s) {
        const int sx = (s % 2) * 100, sy = (s / 2) * 100;
        CountingWidget* aSub = Make(aPanel, sx, sy, 100, 100);
        for (int b = 0; b < 5; ++b) Make(aSub, 5, 5 + b * 19, 90, 17);
      }
    }
    // Leaves first (they are in front of their containers), in front-to-back order.
    for (auto anItr = mWidgets.rbegin(); anItr != mWidgets.rend(); ++anItr) {
      const Fayn::TPoint<int> aPos = (*anItr)->GetAbsPos();
      mAbsRects.emplace_back(aPos.mX, aPos.mY, (*anItr)->mWidth, (*anItr)->mHeight);
    }
    for (int y = 3; y < 600; y += 37)
      for (int x = 7; x < 800; x += 53) mPoints.push_back({x, y});
    mManager.DrawScreen();
  }
};

void BM_UpdateAndCleanDraw(benchmark::State& theState) {
  Tree aTree;
  for (auto _ : theState) {
    aTree.mManager.UpdateFrame();
    // A draw here would measure drawing, which the anchor does not do.
    if (aTree.mManager.DrawScreen()) {
      theState.SkipWithError("the screen was not clean");
      break;
    }
  }
  theState.SetItemsProcessed(int64_t(theState.iterations()) * int64_t(aTree.mWidgets.size()));
}
BENCHMARK(BM_UpdateAndCleanDraw);

void BM_Anchor_FlatUpdateLoop(benchmark::State& theState) {
  Tree aTree;
  std::vector<Fayn::Widget*> aFlat;
  for (auto& aWidget : aTree.mWidgets) aFlat.push_back(aWidget.get());
  std::vector<Fayn::Widget*> aTopLevel(aTree.mManager.mChildren.begin(), aTree.mManager.mChildren.end());
  for (auto _ : theState) {
    for (Fayn::Widget* aWidget : aFlat) aWidget->Update();
    // The clean draw's work: finding that no top-level widget needs drawing.
    int aDirtyCount = 0;
    for (Fayn::Widget* aWidget : aTopLevel)
      if (aWidget->mDirty && aWidget->mVisible) ++aDirtyCount;
    benchmark::DoNotOptimize(aDirtyCount);
    benchmark::ClobberMemory();
  }
  theState.SetItemsProcessed(int64_t(theState.iterations()) * int64_t(aFlat.size()));
}
BENCHMARK(BM_Anchor_FlatUpdateLoop);

void BM_MousePosition(benchmark::State& theState) {
  Tree aTree;
  for (auto _ : theState) {
    for (const auto& aPoint : aTree.mPoints) aTree.mManager.MousePosition(aPoint.mX, aPoint.mY);
    benchmark::DoNotOptimize(aTree.mManager.mOverWidget);
  }
  theState.SetItemsProcessed(int64_t(theState.iterations()) * int64_t(aTree.mPoints.size()));
}
BENCHMARK(BM_MousePosition);

void BM_Anchor_LinearRectScan(benchmark::State& theState) {
  Tree aTree;
  for (auto _ : theState) {
    for (const auto& aPoint : aTree.mPoints) {
      int aFound = -1;
      for (size_t i = 0; i < aTree.mAbsRects.size(); ++i)
        if (aTree.mAbsRects[i].Contains(aPoint.mX, aPoint.mY)) {
          aFound = int(i);
          break;
        }
      benchmark::DoNotOptimize(aFound);
    }
  }
  theState.SetItemsProcessed(int64_t(theState.iterations()) * int64_t(aTree.mPoints.size()));
}
BENCHMARK(BM_Anchor_LinearRectScan);

}  // namespace
