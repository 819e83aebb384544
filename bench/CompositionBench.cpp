// Compositions against the plainest code doing the same work in the same run.
// - Update plus Draw of a looping composition of 20 image layers whose anchor, position, scale, rotation and
//   opacity are baked one sample per frame. The anchor reads the same values from flat per-frame arrays,
//   builds the same matrices and makes the same blits onto the same memory image; the set-up checks that
//   both make the same calls.
// - Reading a file of 100,000 baked samples with LoadPAX, against reading the same bytes with fread and
//   filling flat arrays with the same values.
#include "DrawnImages.h"
#include "AELib/Composition.h"
#include "BenchDataFolder.h"
#include "AELib/CumulativeTransform.h"
#include "AELib/PaxReader.h"
#include "FaynAppFramework/Drawing/Graphics.h"
#include "FaynAppFramework/Foundation/FaynTransform.h"
#include "FaynAppFramework/Images/MemoryImage.h"
#include "FaynAppFramework/Images/SharedImage.h"
#include "Module/HostGlue.h"
#include "PaxWriter.h"
#include "Support/RecordingImage.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int kLayers = 20;
constexpr int kFrames = 100;
constexpr int kWidth = 400;
constexpr int kHeight = 300;
constexpr int kPicture = 24;
// The load benchmark's file: 20 layers of 5 properties of 1000 samples each.
constexpr int kLoadSamples = 1000;

Fayn::MemoryImage& Picture() {
  static Fayn::MemoryImage* sPicture = [] {
    auto* aPicture = new Fayn::MemoryImage();
    aPicture->Create(kPicture, kPicture);
    uint32_t* aBits = aPicture->GetBits();
    for (int i = 0; i < kPicture * kPicture; ++i)
      aBits[i] = (i / kPicture + i % kPicture) % 5 ? 0xFF30A050u : 0x80FFFFFFu;
    return aPicture;
  }();
  return *sPicture;
}

// Every image layer finds the one picture (not owned by the handle).
Fayn::SharedImageRef LoadPicture(const std::string&, const std::string&) {
  Fayn::SharedImageRef aRef;
  aRef = &Picture();
  return aRef;
}

// Layer theLayer's values on theFrame, as the file stores them (pixels, percent, degrees).
struct Sample {
  double mAnchor[2], mPosition[2], mScale[2], mRotation, mOpacity;
};
Sample At(int theLayer, int theFrame) {
  const double a = 6.2831853 * theFrame / kFrames + theLayer * 0.31;
  return {{12 + 4 * std::sin(a), 12},
          {150 * std::cos(a + theLayer), 110 * std::sin(2 * a)},
          {90 + 30 * std::sin(a), 90 + 30 * std::cos(a)},
          20 * theLayer + 90 * std::sin(a),
          // Some layers fully opaque, so both blit paths run.
          theLayer % 3 == 0 ? 100 : 55 + 45 * std::sin(a)};
}

Pax::Property Baked(int32_t theType, int theLayer, int theFrames, int theFirst) {
  Pax::Property aProperty;
  aProperty.mType = theType;
  for (int f = 0; f < theFrames; ++f) {
    const Sample s = At(theLayer, f + theFirst);
    switch (theType) {
      case Pax::ANCHOR_POINT:
        aProperty.mSamples.emplace_back(s.mAnchor[0], s.mAnchor[1]);
        break;
      case Pax::POSITION:
        aProperty.mSamples.emplace_back(s.mPosition[0], s.mPosition[1]);
        break;
      case Pax::SCALE:
        aProperty.mSamples.emplace_back(s.mScale[0], s.mScale[1]);
        break;
      case Pax::ROTATION:
        aProperty.mSamples.emplace_back(s.mRotation, 0);
        break;
      default:
        aProperty.mSamples.emplace_back(s.mOpacity, 0);
        break;
    }
  }
  aProperty.mFirst = aProperty.mSamples.front().first;
  aProperty.mSecond = aProperty.mSamples.front().second;
  return aProperty;
}

Pax::File BakedFile(int theFrames) {
  Pax::File aFile;
  aFile.mFootage.push_back({"dot.png", 1, "dot.png", kPicture, kPicture});
  Pax::Composition aComp{"Main", kWidth, kHeight, theFrames, {}};
  for (int i = 0; i < kLayers; ++i) {
    Pax::Layer aLayer;
    aLayer.mSourceName = "dot.png";
    aLayer.mFootageId = 1;
    aLayer.mLength = theFrames;
    for (const int32_t aType : {Pax::ANCHOR_POINT, Pax::POSITION, Pax::SCALE, Pax::ROTATION, Pax::OPACITY})
      aLayer.mProperties.push_back(Baked(aType, i, theFrames, 0));
    aComp.mLayers.push_back(aLayer);
  }
  aFile.mCompositions.push_back(aComp);
  return aFile;
}

struct Ground {
  BenchSupport::BenchDataFolder mFolder{"compbench"};
  AELib::Composition* mComp = nullptr;

  Ground() {
    std::ofstream((mFolder / "play.pax").string(), std::ios::binary) << Pax::Write(BakedFile(kFrames));
    std::ofstream((mFolder / "load.pax").string(), std::ios::binary) << Pax::Write(BakedFile(kLoadSamples));
    std::vector<AELib::Composition*> aRead;
    if (!AELib::LoadPAX("play.pax", &aRead, &LoadPicture) || aRead.size() != 1 ||
        aRead[0]->GetNumLayers() != kLayers) {
      std::fprintf(stderr, "the benchmark's composition does not load\n");
      std::abort();
    }
    mComp = aRead[0];
    mComp->mLoop = true;
  }
};

Ground& TheGround() {
  static Ground* sGround = new Ground();
  return *sGround;
}

// Where the game places a composition: its middle (where its position puts its layers) on the canvas's.
AELib::CumulativeTransform Placed() {
  AELib::CumulativeTransform aTransform;
  aTransform.Translate(1, 0);
  return aTransform;
}

// The same composition written plainly: one float per value, frame and layer, in the units drawing uses.
struct Plain {
  struct Values {
    float mAnchor[2], mPosition[2], mScale[2], mRotation, mOpacity;
  };
  std::vector<Values> mValues;  // [frame * kLayers + layer]
  int mCount = 0;

  Plain() {
    for (int f = 0; f < kFrames; ++f)
      for (int i = 0; i < kLayers; ++i) {
        const Sample s = At(i, f);
        mValues.push_back({{float(s.mAnchor[0]), float(s.mAnchor[1])},
                           {float(s.mPosition[0]), float(s.mPosition[1])},
                           {float(s.mScale[0]) / 100, float(s.mScale[1]) / 100},
                           float(s.mRotation) * 3.14159f / 180,
                           float(s.mOpacity) / 100});
      }
  }
  void Update() {
    if (++mCount >= kFrames) mCount = 1;
  }
  void Draw(Fayn::Graphics* g, Fayn::Image* thePicture) const {
    // The composition's own place: its anchor, scale and position (it has no rotation), once per draw.
    Fayn::FaynTransform2D anOuter = Placed().mTransform;
    Fayn::FaynTransform2D aComp;
    aComp.Translate(-1, 0);
    aComp.Scale(1, 1);
    aComp.Translate(float(kWidth / 2.0), float(kHeight / 2.0));
    anOuter = anOuter * aComp;
    const Values* aFrame = &mValues[size_t(mCount) * kLayers];
    for (int i = kLayers; i-- > 0;) {
      const Values& v = aFrame[i];
      const float anAlpha = 255 * v.mOpacity;
      if (!(anAlpha > 0)) continue;
      if (anAlpha != 255) {
        g->SetColorizeImages(true);
        g->SetColor(Fayn::Color(255, 255, 255, anAlpha > 255 ? 255 : int(anAlpha)));
      }
      Fayn::FaynTransform2D aLocal;
      aLocal.Translate(0.0f - (v.mAnchor[0] - float(kPicture / 2)),
                       0.0f - (v.mAnchor[1] - float(kPicture / 2)));
      aLocal.Scale(v.mScale[0], v.mScale[1]);
      if (v.mRotation != 0) aLocal.RotateRad(-v.mRotation);
      aLocal.Translate(v.mPosition[0], v.mPosition[1]);
      g->DrawImageMatrix(thePicture, anOuter * aLocal, 0, 0);
      g->SetDrawMode(0);
      g->SetColorizeImages(false);
    }
  }
};

void DrawComposition(AELib::Composition& theComp, Fayn::Graphics* g) {
  AELib::CumulativeTransform aTransform = Placed();
  theComp.Draw(g, &aTransform, -1, 1.0f);
}

// Both ways must make the same blits with the same matrices, colours and modes, or the comparison means
// nothing. (A memory image does not rasterise matrix blits: the game's display does; what is measured is
// the work up to the blit.)
void CheckSameDrawing() {
  static const bool sChecked = [] {
    AELib::Composition aComp(*TheGround().mComp);
    Plain aPlain;
    for (int f = 0; f < 7; ++f) {
      Support::RecordingImage aMine(kWidth, kHeight), aTheirs(kWidth, kHeight);
      Fayn::Graphics gMine(&aMine), gTheirs(&aTheirs);
      aComp.Update();
      aPlain.Update();
      DrawComposition(aComp, &gMine);
      aPlain.Draw(&gTheirs, &Picture());
      const size_t aCount = aMine.mMatrices.size();
      bool isSame = aMine.mCalls == aTheirs.mCalls && aCount == aTheirs.mMatrices.size() && aCount == kLayers;
      for (size_t i = 0; isSame && i < aCount; ++i)
        isSame = std::memcmp(aMine.mMatrices[i].m, aTheirs.mMatrices[i].m, sizeof(aMine.mMatrices[i].m)) == 0;
      BenchSupport::RequireSameDrawing(isSame, "the composition's at frame", f + 1);
    }
    return true;
  }();
  (void)sChecked;
}

void BM_CompositionUpdateDraw(benchmark::State& theState) {
  CheckSameDrawing();
  AELib::Composition aComp(*TheGround().mComp);
  Fayn::MemoryImage aCanvas;
  aCanvas.Create(kWidth, kHeight);
  Fayn::Graphics g(&aCanvas);
  for (auto _ : theState) {
    aComp.Update();
    DrawComposition(aComp, &g);
  }
  benchmark::DoNotOptimize(aCanvas.GetBits());
}
BENCHMARK(BM_CompositionUpdateDraw);

void BM_PlainUpdateDraw(benchmark::State& theState) {
  CheckSameDrawing();
  Plain aPlain;
  Fayn::MemoryImage aCanvas;
  aCanvas.Create(kWidth, kHeight);
  Fayn::Graphics g(&aCanvas);
  for (auto _ : theState) {
    aPlain.Update();
    aPlain.Draw(&g, &Picture());
  }
  benchmark::DoNotOptimize(aCanvas.GetBits());
}
BENCHMARK(BM_PlainUpdateDraw);

void BM_LoadPAX(benchmark::State& theState) {
  TheGround();
  for (auto _ : theState) {
    std::vector<AELib::Composition*> aRead;
    if (!AELib::LoadPAX("load.pax", &aRead, &LoadPicture) || aRead.size() != 1) std::abort();
    benchmark::DoNotOptimize(aRead[0]->mLayers.data());
    for (AELib::Composition* aComp : aRead) delete aComp;
  }
}
BENCHMARK(BM_LoadPAX)->Unit(benchmark::kMicrosecond);

// The same file read plainly: the whole file with fread, then its records walked in order, every sample
// converted and stored in one flat array per property.
struct PlainReader {
  const char* mAt;
  template <class T>
  T Next() {
    T aValue;
    std::memcpy(&aValue, mAt, sizeof(T));
    mAt += sizeof(T);
    return aValue;
  }
  std::string Text() {
    const int32_t aLength = Next<int32_t>();
    std::string aText(mAt, size_t(aLength - 1));
    mAt += aLength;
    return aText;
  }
};

void BM_PlainLoad(benchmark::State& theState) {
  const std::string aPath = (TheGround().mFolder / "load.pax").string();
  for (auto _ : theState) {
    std::FILE* aFile = std::fopen(aPath.c_str(), "rb");
    if (aFile == nullptr) std::abort();
    std::fseek(aFile, 0, SEEK_END);
    std::string aBytes(size_t(std::ftell(aFile)), '\0');
    std::fseek(aFile, 0, SEEK_SET);
    if (std::fread(aBytes.data(), 1, aBytes.size(), aFile) != aBytes.size()) std::abort();
    std::fclose(aFile);

    PlainReader r{aBytes.data()};
    r.Next<int32_t>();
    const int32_t aFootage = r.Next<int32_t>();
    for (int32_t i = 0; i < aFootage; ++i) {
      r.Text();
      r.Next<int32_t>();
      r.Text();
      r.Next<int32_t>();
      r.Next<int32_t>();
    }
    r.Next<int32_t>();
    r.Text();
    r.Next<int32_t>();
    r.Next<int32_t>();
    const int32_t aLayers = r.Next<int32_t>();
    r.Next<int32_t>();
    // [layer][property] -> frame, value, value
    std::vector<std::vector<float>> aValues(size_t(aLayers) * 5);
    for (int32_t l = 0; l < aLayers; ++l) {
      r.Next<int32_t>();
      r.Next<uint8_t>();
      r.Next<uint8_t>();
      r.Next<int32_t>();
      r.Text();
      r.Text();
      for (int k = 0; k < 4; ++k) r.Next<int32_t>();
      r.Next<uint8_t>();
      for (int32_t aType; (aType = r.Next<int32_t>()) != 9;) {
        r.Next<double>();
        r.Next<double>();
        const int32_t aSamples = r.Next<int32_t>();
        r.Next<int32_t>();
        r.Next<uint8_t>();
        r.Next<int32_t>();
        r.Next<int32_t>();
        const int32_t aFirst = r.Next<int32_t>();
        std::vector<float>& anArray = aValues[size_t(l) * 5 + size_t(aType - 3)];
        anArray.reserve(size_t(aSamples) * 3);
        for (int32_t i = 0; i < aSamples; ++i) {
          float a = float(r.Next<double>()), b = float(r.Next<double>());
          if (aType == Pax::SCALE) a /= 100, b /= 100;
          if (aType == Pax::ROTATION) a = a * 3.14159f / 180, b = 0;
          if (aType == Pax::OPACITY) a /= 100, b = 0;
          anArray.push_back(float(aFirst + i));
          anArray.push_back(a);
          anArray.push_back(b);
        }
      }
    }
    benchmark::DoNotOptimize(aValues.data());
  }
}
BENCHMARK(BM_PlainLoad)->Unit(benchmark::kMicrosecond);

}  // namespace
