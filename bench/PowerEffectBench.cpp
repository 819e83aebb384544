// Power-up bursts per update: 40 bursts of every kind at once, each updated and drawn into a recording
// device, a burst that ends replaced by a new one of its kind. The anchor does the same work in the
// plainest way: the same number of linear tracks stepped from plain arrays, the same transforms built
// and handed to the same device. Repeated and reported by the fastest and median repetitions.
#include "Repeated.h"
#include "Support/Scoped3DDevice.h"

#include "Corvane/Effects/CannonPowerEffect.h"
#include "Corvane/Effects/PowerEffect.h"
#include "Corvane/Resources/ResourceTable.h"
#include "Corvane/Resources/ResourceTableSupport.h"

#include "FaynAppFramework/Drawing/Graphics.h"
#include "FaynAppFramework/Foundation/FaynTransform.h"
#include "FaynAppFramework/Images/MemoryImage.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

constexpr int kBursts = 40;

struct Scene {
  Support::Scoped3DDevice m3D;
  Fayn::MemoryImage mTarget{nullptr};
  std::vector<std::unique_ptr<Fayn::MemoryImage>> mImages;
  std::vector<std::unique_ptr<Fayn::PowerEffect>> mEffects;

  Scene() {
    mTarget.Create(800, 600);
    mTarget.AddImageFlags(Fayn::IMAGE_FLAG_RENDER_TARGET);
    // Every image a burst draws, 64 x 64 in one cel (the pulses and power-ups in seven).
    for (int anId = Fayn::IMAGE_BALL_GLOW_ID; anId <= Fayn::IMAGE_BLOOM_LASER_WHITE_ID; ++anId) {
      auto anImage = std::make_unique<Fayn::MemoryImage>(nullptr);
      anImage->Create(64, 64);
      const bool isStrip = anId == Fayn::IMAGE_POWERUPS_PULSES_ID ||
                           (anId >= Fayn::IMAGE_POWERUPS_BLUE_ID && anId <= Fayn::IMAGE_POWERUPS_WHITE_ID);
      if (isStrip) anImage->mColumns = 7;
      Fayn::GetImageRefById(anId) = anImage.get();
      mImages.push_back(std::move(anImage));
    }
    for (int i = 0; i < kBursts; ++i) mEffects.push_back(Make(i));
    // Spread over the bursts' lives, as bursts come and go in play.
    for (int i = 0; i < kBursts; ++i)
      for (int n = 0; n < i * 2; ++n) mEffects[size_t(i)]->Update();
  }
  ~Scene() {
    for (int anId = Fayn::IMAGE_BALL_GLOW_ID; anId <= Fayn::IMAGE_BLOOM_LASER_WHITE_ID; ++anId)
      Fayn::GetImageRefById(anId) = nullptr;
  }

  static std::unique_ptr<Fayn::PowerEffect> Make(int theIndex) {
    const int aKind = theIndex % 6;
    std::unique_ptr<Fayn::PowerEffect> anEffect;
    if (aKind == 4)
      anEffect = std::make_unique<Fayn::CannonPowerEffect>(nullptr);
    else
      anEffect = std::make_unique<Fayn::PowerEffect>(float(100 + 15 * theIndex), float(300 - 5 * theIndex));
    anEffect->AddDefaultEffectType(aKind, theIndex % 6, 0.1f * float(theIndex));
    return anEffect;
  }
};

Scene& TheScene() {
  static Scene aScene;
  return aScene;
}

void BM_PowerBursts(benchmark::State& theState) {
  Scene& s = TheScene();
  Fayn::Graphics g(&s.mTarget);
  for (auto _ : theState) {
    for (int i = 0; i < kBursts; ++i) {
      std::unique_ptr<Fayn::PowerEffect>& anEffect = s.mEffects[size_t(i)];
      anEffect->Update();
      if (anEffect->IsDone()) anEffect = Scene::Make(i);
      anEffect->Draw(&g);
    }
    s.m3D.mDevice.ClearRecording();
  }
  theState.SetItemsProcessed(theState.iterations() * kBursts);
}
REPEATED_BENCHMARK(BM_PowerBursts);

// One item of the anchor: five tracks, each a value stepping towards its end.
struct FlatItem {
  float mValue[5];
  float mStep[5];
  float mEnd[5];
  Fayn::Image* mImage;
};

void BM_FlatTracksAnchor(benchmark::State& theState) {
  Scene& s = TheScene();
  // As many items as the bursts hold (a tri-shot's three rings count as items).
  std::vector<FlatItem> anItems;
  for (const auto& anEffect : s.mEffects) {
    const size_t aCount = anEffect->GetType() == 4 ? 3 : anEffect->mItems.size();
    for (size_t i = 0; i < aCount; ++i)
      anItems.push_back(
          {{1, 0, 255, 0, 0}, {0.01f, 0.02f, -1, 0.1f, 0.1f}, {2, 6, 0, 10, 10}, s.mImages[0].get()});
  }
  const Fayn::TRect<int> aCel(0, 0, 64, 64);
  for (auto _ : theState) {
    size_t n = 0;
    for (FlatItem& anItem : anItems) {
      for (int t = 0; t < 5; ++t) {
        anItem.mValue[t] += anItem.mStep[t];
        if ((anItem.mStep[t] > 0 && anItem.mValue[t] > anItem.mEnd[t]) ||
            (anItem.mStep[t] < 0 && anItem.mValue[t] < anItem.mEnd[t]))
          anItem.mValue[t] = anItem.mEnd[t];
      }
      Fayn::FaynTransform2D aMatrix;
      aMatrix.RotateRad(anItem.mValue[1]);
      aMatrix.Translate(anItem.mValue[3], anItem.mValue[4]);
      aMatrix.Scale(anItem.mValue[0], anItem.mValue[0]);
      s.m3D.mDevice.BltMatrix(anItem.mImage, float(n % 800), 300, aMatrix, aCel,
                              Fayn::Color(255, 255, 255, int(anItem.mValue[2])), 1, aCel, true);
      ++n;
    }
    s.m3D.mDevice.ClearRecording();
  }
  theState.SetItemsProcessed(theState.iterations() * kBursts);
}
REPEATED_BENCHMARK(BM_FlatTracksAnchor);

}  // namespace
