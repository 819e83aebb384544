// A chain level's board drawn as the game draws it: the game application's display made a 3D one over the
// headless device, the four ball colours and the ball shadow as disc pictures made in memory and packed
// into one texture as the game packs them at load, an 800 x 600 render-target image to draw into, and a
// frame ended by reading one pixel back, so that the rasteriser's work lies inside a timed frame.
// Header-only, shared by the benchmark programs that time a drawn frame of a board.
#pragma once

#include "ChainBenchLevel.h"
#include "Support/HeadlessDisplay.h"
#include "TargetPixel.h"

#include "Corvane/Board/Board.h"
#include "Corvane/Chains/BallAtlas.h"
#include "Corvane/Resources/ResourceTable.h"
#include "Corvane/Resources/ResourceTableSupport.h"

#include "FaynAppFramework/Blitters/DDImage.h"
#include "FaynAppFramework/Images/ImageFlags.h"
#include "FaynAppFramework/Images/MemoryImage.h"

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace BenchSupport {

class HeadlessBoardTarget {
 public:
  static constexpr int kWidth = 800;
  static constexpr int kHeight = 600;
  static constexpr int kBallSize = 26;  // the 600 art set's ball
  static constexpr int kFrames = 50;    // rolling frames of a ball strip

  explicit HeadlessBoardTarget(ChainLevel& theLevel) : mLevel(theLevel), mDevice(kWidth, kHeight) {
    if (!mDevice.Ok()) return;
    mLevel.mApp->mWidth = kWidth;
    mLevel.mApp->mHeight = kHeight;
    mLevel.mBoard->Resize(0, 0, kWidth, kHeight);
    mDisplay.Start(mLevel.mApp.get(), Fayn::CreateD3D9Interface(), mDevice.mDevice, mDevice.mBackBuffer,
                   kWidth, kHeight);
    mDisplay.mDisplay->mAspect = Fayn::Ratio(4, 3);
    const Fayn::ResourceId kBalls[] = {Fayn::IMAGE_BLUE_BALL_ID, Fayn::IMAGE_YELLOW_BALL_ID,
                                       Fayn::IMAGE_RED_BALL_ID, Fayn::IMAGE_GREEN_BALL_ID};
    const uint32_t kColors[] = {0xFF2050E0u, 0xFFE0D020u, 0xFFE02020u, 0xFF20C040u};
    for (int i = 0; i < 4; ++i)
      Install(kBalls[i], MakeDisc(kBallSize, kBallSize * kFrames, kFrames, kColors[i]));
    Install(Fayn::IMAGE_BALL_SHADOW_ID, MakeDisc(39, 39, 1, 0x80000000u));
    mAtlas = Fayn::PackBallImages(4096);
    mTarget = std::make_unique<Fayn::DDImage>(mDisplay.mDisplay.get());
    mTarget->AddImageFlags(Fayn::IMAGE_FLAG_RENDER_TARGET);
    mTarget->Create(kWidth, kHeight);
    mDevice.mDevice->CreateRenderTarget(1, 1, D3DFMT_A8R8G8B8, D3DMULTISAMPLE_NONE, 0, TRUE, &mProbe,
                                        nullptr);
  }
  HeadlessBoardTarget(const HeadlessBoardTarget&) = delete;
  HeadlessBoardTarget& operator=(const HeadlessBoardTarget&) = delete;
  ~HeadlessBoardTarget() {
    if (mProbe != nullptr) mProbe->Release();
    mTarget.reset();
    for (auto& [anId, anOld] : mReplaced) Fayn::GetImageRefById(anId) = anOld;
    mDisplay.Stop();
  }

  bool Ok() const { return mProbe != nullptr; }

  // Ends the frame: the batch goes to the device, and one pixel of the target comes back.
  uint32_t ReadOnePixel() {
    return Bench::ReadCentrePixel(mDisplay.mInterface.get(), mDevice.mDevice, mTarget.get(), mProbe, kWidth,
                                  kHeight);
  }

  // A strip of theRows cels of a disc of theColor, clear around it.
  static std::unique_ptr<Fayn::MemoryImage> MakeDisc(int theWidth, int theHeight, int theRows,
                                                     uint32_t theColor) {
    auto anImage = std::make_unique<Fayn::MemoryImage>();
    anImage->Create(theWidth, theHeight);
    anImage->mRows = theRows;
    uint32_t* aBits = anImage->GetBits();
    const int aCel = theHeight / theRows;
    const float rx = float(theWidth) / 2, ry = float(aCel) / 2;
    for (int y = 0; y < theHeight; ++y)
      for (int x = 0; x < theWidth; ++x) {
        const float dx = (float(x) + 0.5f - rx) / rx, dy = (float(y % aCel) + 0.5f - ry) / ry;
        aBits[size_t(y) * size_t(theWidth) + size_t(x)] = dx * dx + dy * dy <= 1 ? theColor : 0;
      }
    anImage->BitsChanged();
    return anImage;
  }

  // theImage in the global of theId until this target goes.
  void Install(Fayn::ResourceId theId, std::unique_ptr<Fayn::MemoryImage> theImage) {
    Fayn::Image*& aGlobal = Fayn::GetImageRefById(theId);
    mReplaced.emplace_back(theId, aGlobal);
    aGlobal = theImage.get();
    mImages.push_back(std::move(theImage));
  }

  ChainLevel& mLevel;
  std::unique_ptr<Fayn::DDImage> mTarget;
  std::shared_ptr<Fayn::MemoryImage> mAtlas;

 private:
  Support::OwnHeadlessDevice mDevice;
  Support::HeadlessDisplay mDisplay;
  std::vector<std::unique_ptr<Fayn::MemoryImage>> mImages;
  std::vector<std::pair<Fayn::ResourceId, Fayn::Image*>> mReplaced;
  IDirect3DSurface9* mProbe = nullptr;
};

}  // namespace BenchSupport
