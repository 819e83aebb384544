// A vector animation's Update and Draw against the plainest code doing the same work in the same run: a
// three-level animation (a main sprite of 4 branches, each of 2 leaves and 2 pictures, each leaf of 5
// pictures: 60 objects, 48 pictures drawn) whose objects all move every frame. The anchor interpolates the
// same positions from flat arrays, adds them down the same tree and draws the same pictures with the same
// blits onto the same memory image; the set-up checks that both make the same blits.
#include "BenchDataFolder.h"
#include "DrawnImages.h"
#include "FaynAppFramework/Animation/TavrinAnim.h"
#include "FaynAppFramework/Drawing/Graphics.h"
#include "FaynAppFramework/Images/MemoryImage.h"
#include "FaynAppFramework/Images/SharedImage.h"
#include "FaynAppFramework/Shell/DDInterface.h"
#include "FaynAppFramework/Shell/FaynAppBase.h"
#include "ImageLib/ImageWriters.h"
#include "Module/HostGlue.h"
#include "QamWriter.h"
#include "Support/RecordingImage.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int kFrames = 30;
constexpr float kRate = 30;  // frames a second: 0.3 frames an update
// Objects of each sprite: main 4 branches; a branch 2 leaves then 2 pictures; a leaf 5 pictures.
constexpr int kMainObjects = 4;
constexpr int kBranchObjects = 4;
constexpr int kLeafObjects = 5;

// Where object theObject of sprite kind theKind stands on theFrame: a small loop of its own.
std::array<float, 2> At(int theKind, int theObject, int theFrame) {
  const float a = 6.2831853f * float(theFrame) / float(kFrames) + float(theObject) * 0.7f + float(theKind);
  const float r = theKind == 0 ? 60.0f : theKind == 1 ? 25.0f : 8.0f;
  return {std::round((r * std::cos(a) + float(theObject) * 9) * 20) / 20,
          std::round((r * std::sin(a) + float(theKind) * 30) * 20) / 20};
}

Qam::Sprite Moving(const std::string& theName, int theKind, int theObjects, int theSprites,
                   uint8_t theSprite) {
  Qam::Sprite aSprite = Qam::Frames(theName, kFrames, kRate);
  for (int i = 0; i < theObjects; ++i) {
    const bool isSprite = i < theSprites;
    aSprite.mFrames[0].mAdds.push_back({i, uint8_t(isSprite ? theSprite : 0), isSprite, false, {}, {}, {}});
  }
  for (int f = 0; f < kFrames; ++f)
    for (int i = 0; i < theObjects; ++i) {
      const auto p = At(theKind, i, f);
      aSprite.mFrames[size_t(f)].mMoves.push_back(Qam::MoveTo(i, p[0], p[1]));
    }
  return aSprite;
}

struct Ground {
  Fayn::DDInterface mDisplay{&mApp};
  Fayn::FaynAppBase mApp;
  Fayn::MemoryImage mCanvas;
  Fayn::TavrinAnim mAnim{1, nullptr};
  Fayn::SharedImageRef mPicture;
  // Pictures are found under the resource folder, made after the application and removed before it.
  BenchSupport::BenchDataFolder mFolder{"animbench"};

  Ground() {
    mApp.mDDInterface = &mDisplay;
    ImageLib::Image aDot;
    aDot.mWidth = 12;
    aDot.mHeight = 12;
    aDot.mBits = new uint32_t[144];
    std::fill(aDot.mBits, aDot.mBits + 144, 0xFF40C040u);
    if (!ImageLib::WritePNGImage((mFolder / "dot.png").string(), &aDot)) std::abort();
    Qam::File aFile;
    aFile.mRect = {0, 0, 400, 300};
    aFile.mImages.push_back({"dot.png", 12, 12, 0, {}});
    aFile.mSprites = {Moving("leaf", 2, kLeafObjects, 0, 0), Moving("branch", 1, kBranchObjects, 2, 0)};
    aFile.mMain = Moving("main", 0, kMainObjects, kMainObjects, 1);
    aFile.mMain->mFrames[0].mLabel = "Main";
    std::ofstream((mFolder / "bench.qam").string(), std::ios::binary) << Qam::Write(aFile);
    if (!mAnim.LoadFile("bench.qam") || !mAnim.Play("Main")) {
      std::fprintf(stderr, "the animation does not play: %s\n", mAnim.mError.c_str());
      std::abort();
    }
    mAnim.mTransform.m[0][2] = 200;
    mAnim.mTransform.m[1][2] = 150;
    mPicture = mApp.GetSharedImage("dot.png");
    mCanvas.Create(400, 300);
  }
};

Ground& TheGround() {
  static Ground* sGround = new Ground();
  return *sGround;
}

// The same work written plainly: positions in flat arrays, a frame time per instance, translations added
// down the tree.
struct Plain {
  std::vector<std::array<float, 2>> mPositions[3];  // [kind][frame * objects + object]
  float mMain = 0;
  float mBranches[kMainObjects] = {};
  float mLeaves[kMainObjects][2] = {};

  Plain() {
    const int kObjects[3] = {kMainObjects, kBranchObjects, kLeafObjects};
    for (int k = 0; k < 3; ++k)
      for (int f = 0; f < kFrames; ++f)
        for (int i = 0; i < kObjects[k]; ++i) mPositions[k].push_back(At(k, i, f));
  }
  static void Advance(float& theFrame) {
    theFrame += kRate / 100.0f;
    if (theFrame >= float(kFrames)) theFrame -= float(kFrames);
  }
  std::array<float, 2> Where(int theKind, int theObjects, int theObject, float theFrame) const {
    const int i = int(theFrame);
    const float t = theFrame - float(i);
    const auto& a = mPositions[theKind][size_t(i * theObjects + theObject)];
    const auto& b = mPositions[theKind][size_t(((i + 1) % kFrames) * theObjects + theObject)];
    return {a[0] * (1 - t) + b[0] * t, a[1] * (1 - t) + b[1] * t};
  }
  void Update() {
    Advance(mMain);
    for (int b = 0; b < kMainObjects; ++b) {
      Advance(mBranches[b]);
      for (float& aLeaf : mLeaves[b]) Advance(aLeaf);
    }
  }
  static void Blit(Fayn::Graphics& g, Fayn::Image* theImage, float x, float y) {
    g.SetColorizeImages(true);
    g.SetColor(Fayn::Color(255, 255, 255, 255));
    g.SetDrawMode(0);
    const Fayn::TRect<int> aRect(0, 0, theImage->GetWidth(), theImage->GetHeight());
    if (x == std::trunc(x) && y == std::trunc(y))
      g.DrawImage(theImage, int(x), int(y), aRect);
    else
      g.DrawImageF(theImage, x, y, aRect);
  }
  void Draw(Fayn::Graphics& g, Fayn::Image* theImage) const {
    for (int b = 0; b < kMainObjects; ++b) {
      const auto aBranch = Where(0, kMainObjects, b, mMain);
      const float bx = 200 + aBranch[0], by = 150 + aBranch[1];
      for (int l = 0; l < 2; ++l) {
        const auto aLeaf = Where(1, kBranchObjects, l, mBranches[b]);
        for (int i = 0; i < kLeafObjects; ++i) {
          const auto p = Where(2, kLeafObjects, i, mLeaves[b][l]);
          Blit(g, theImage, bx + aLeaf[0] + p[0], by + aLeaf[1] + p[1]);
        }
      }
      for (int i = 2; i < kBranchObjects; ++i) {
        const auto p = Where(1, kBranchObjects, i, mBranches[b]);
        Blit(g, theImage, bx + p[0], by + p[1]);
      }
    }
    g.SetColorizeImages(false);
  }
};

// Both ways must make the same blits at the same places (in whatever order), or the comparison means
// nothing. The animation
// is checked on a copy, so that the measured one starts where it stood.
void CheckSameDrawing() {
  static const bool sChecked = [] {
    Ground& aGround = TheGround();
    Fayn::TavrinAnim anAnim{1, nullptr};
    if (!anAnim.LoadFile("bench.qam") || !anAnim.Play("Main")) std::abort();
    anAnim.mTransform = aGround.mAnim.mTransform;
    Plain aPlain;
    for (int f = 0; f < 40; ++f) {
      Support::RecordingImage aMine(400, 300), aTheirs(400, 300);
      Fayn::Graphics gMine(&aMine), gTheirs(&aTheirs);
      anAnim.Update();
      anAnim.Draw(&gMine);
      aPlain.Update();
      aPlain.Draw(gTheirs, aGround.mPicture.GetMemoryImage());
      const auto Blits = [](const Support::RecordingImage& theImage) {
        auto aBlits = theImage.CallsNamed("Blt");
        for (const auto& aCall : theImage.CallsNamed("BltF")) aBlits.push_back(aCall);
        return aBlits;
      };
      // Each blit has its like on the other side, in whatever order (the animation draws a sprite's pictures
      // in its depth order). Places agree to float rounding: the animation multiplies matrices where the
      // plain code adds, so a place may come out whole on one side only and take the whole-pixel blit there.
      const auto aMineBlits = Blits(aMine);
      auto aTheirBlits = Blits(aTheirs);
      // A picture wholly off the canvas is not blitted.
      bool isSame = aMineBlits.size() == aTheirBlits.size() && aMineBlits.size() > 40;
      for (size_t i = 0; isSame && i < aMineBlits.size(); ++i) {
        const auto aMatch = std::find_if(aTheirBlits.begin(), aTheirBlits.end(), [&](const auto& theirs) {
          if (theirs.mArgs.size() != aMineBlits[i].mArgs.size()) return false;
          for (size_t k = 0; k < theirs.mArgs.size(); ++k)
            if (std::abs(theirs.mArgs[k] - aMineBlits[i].mArgs[k]) >= 1e-3) return false;
          return true;
        });
        isSame = aMatch != aTheirBlits.end();
        if (isSame) aTheirBlits.erase(aMatch);
      }
      BenchSupport::RequireSameDrawing(isSame, "the animation's at update", f + 1);
    }
    return true;
  }();
  (void)sChecked;
}

void BM_TavrinAnimUpdateDraw(benchmark::State& theState) {
  CheckSameDrawing();
  Ground& aGround = TheGround();
  Fayn::Graphics g(&aGround.mCanvas);
  for (auto _ : theState) {
    aGround.mAnim.Update();
    aGround.mAnim.Draw(&g);
  }
  benchmark::DoNotOptimize(aGround.mCanvas.GetBits());
}
BENCHMARK(BM_TavrinAnimUpdateDraw);

void BM_PlainUpdateDraw(benchmark::State& theState) {
  CheckSameDrawing();
  Ground& aGround = TheGround();
  Fayn::Graphics g(&aGround.mCanvas);
  Plain aPlain;
  Fayn::Image* aPicture = aGround.mPicture.GetMemoryImage();
  for (auto _ : theState) {
    aPlain.Update();
    aPlain.Draw(g, aPicture);
  }
  benchmark::DoNotOptimize(aGround.mCanvas.GetBits());
}
BENCHMARK(BM_PlainUpdateDraw);

}  // namespace
