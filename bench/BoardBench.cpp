// One update of the playfield in play (game state 1): the frog, the shots in flight, four chains of 75
// balls (the chain benchmark's set-up), the end checks and the accuracy guide, all through Board::Update.
// The curves are four spirals around the frog in the middle of the screen, so its shots fly across the
// open centre before they reach a chain; it fires every kShotEvery updates, in turn at each chain, and
// its shots merge and clear sets. The anchor, in the same program, is the level's own chain tick on the
// same chains: what the board adds to it is the board's own cost. Both are put back every kRestoreEvery
// updates (untimed), so the chains never reach their holes, and the board's also whenever a set cleared,
// so that it carries the anchor's 300 balls at every timed update.
//
// And one drawn frame: Board::Draw of the same four curves (300 balls, each with its shadow) over the
// level's picture, with tunnels on two layers and their depth masks, on our Direct3D 9 over the headless EGL
// context into an 800 x 600 target, ended by reading one pixel back so that the rasteriser's work lies
// inside the time; the ball pictures are packed into one texture as the game packs them at load. Its
// anchors draw the same pictures: the level's 800 x 600 picture, each ball's shadow and the ball (its
// strip's first cel), and the two tunnel pictures over them. The sprite anchor draws them with a plain
// DrawImage loop through the same device, writing the tunnels' depth masks as the board writes them (its
// balls do not test them); the SDL anchor draws them, the balls turned as they roll, from one texture for
// the balls and shadows in one batch through SDL's renderer (OpenGL on the same software rasteriser, on a
// thread of its own), which has no depth masks. Each reads one pixel back. The drawn frames count the CPU
// time of every thread of the process. The software rasteriser draws on the drawing thread, as in the game
// (LP_NUM_THREADS=0 unless the environment sets it): its worker threads, one a core, cost the game nothing
// but would dominate the figures on a machine of many cores. The counter draw_calls is the device draws of
// one frame.
#include <benchmark/benchmark.h>

#include "BenchWorker.h"
#include "ChainBenchLevel.h"
#include "HeadlessBoardTarget.h"

#include "Corvane/Board/Board.h"
#include "Corvane/Chains/Ball.h"
#include "Corvane/Chains/BallAtlas.h"
#include "Corvane/Chains/CurveMgr.h"
#include "Corvane/Chains/Gun.h"
#include "Corvane/Chains/PowerType.h"
#include "Corvane/LevelRuntime/Level.h"
#include "Corvane/Resources/ResourceTable.h"
#include "Corvane/Resources/ResourceTableSupport.h"

#include "FaynAppFramework/Blitters/DDImage.h"
#include "FaynAppFramework/Drawing/Graphics.h"
#include "FaynAppFramework/Images/ImageFlags.h"
#include "FaynAppFramework/Renderer/D3DTextureData.h"
#include "Veltrix/TestHooks.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <vector>

namespace {

// Before any GL context is made: the rasteriser reads it once, when it starts.
const bool kRasterisesOnTheDrawingThread = [] { return setenv("LP_NUM_THREADS", "0", 0) == 0; }();

using BenchSupport::ChainLevel;
using BenchSupport::kCurves;
using BenchSupport::RunRestoring;

constexpr int kShotEvery = 8;
const char* const kSpirals[kCurves] = {"spiral", "spiral", "spiral", "spiral"};

// The spirals with the frog in their middle, playing, accuracy on.
class PlayingBoard {
 public:
  PlayingBoard() : mLevel(kSpirals) {
    mLevel.mPaired = true;
    Fayn::Board& b = *mLevel.mBoard;
    // The playfield's size: shots leave it past its edges.
    b.Resize(0, 0, 800, 600);
    if (b.mGun == nullptr) b.mGun = new Fayn::Gun(&b);
    b.mGun->SetPos(400, 300);
    Restore();
  }

  void Restore() {
    Fayn::Board& b = *mLevel.mBoard;
    b.DeleteBullets();
    mLevel.Place();
    b.mGameState = 1;
    Load();
    b.DoAccuracy(true);
  }

  // The frog turns to the middle ball of the next chain and fires a ball of its colour.
  void Fire() {
    Fayn::Board& b = *mLevel.mBoard;
    Fayn::CurveMgr& c = *mLevel.mLevel->mCurveMgr[mNextCurve];
    mNextCurve = (mNextCurve + 1) % kCurves;
    if (c.mBallList.empty() || b.mGun->IsFiring()) return;
    const Fayn::Ball* aTarget = *std::next(c.mBallList.begin(), std::ptrdiff_t(c.mBallList.size() / 2));
    const float dx = aTarget->GetX() - float(b.mGun->GetCenterX());
    const float dy = aTarget->GetY() - float(b.mGun->GetCenterY());
    // Angle 0 faces down the screen.
    b.mGun->SetDestAngle(atan2f(dx, dy));
    b.mGun->SetAngleToDestAngle();
    Load();
    // Of the target's colour, so that the shot completes a set.
    b.mGun->SetBulletType(aTarget->GetColorType());
    if (b.mGun->StartFire()) ++mShots;
  }

  Fayn::Board& GetBoard() { return *mLevel.mBoard; }
  size_t CountBalls() const {
    size_t aCount = 0;
    for (int i = 0; i < kCurves; ++i) aCount += mLevel.mLevel->mCurveMgr[i]->mBallList.size();
    return aCount;
  }
  ChainLevel mLevel;
  int mShots = 0;

 private:
  // A loaded and a next ball whenever the frog lacks one.
  void Load() {
    Fayn::Gun& aGun = *mLevel.mBoard->mGun;
    while (aGun.NeedsReload()) aGun.Reload(mShots % 4, false, Fayn::PowerType_None);
  }

  int mNextCurve = 0;
};

void BM_BoardUpdatePlaying(benchmark::State& state) {
  PlayingBoard aPlaying;
  Fayn::Board& b = aPlaying.GetBoard();
  const size_t aFull = aPlaying.CountBalls();
  int n = 0, aRestores = 0;
  for (auto _ : state) {
    if (n % kShotEvery == 0) aPlaying.Fire();
    b.Update();
    // A cleared set is put back at once: every timed update starts with the anchor's count of balls.
    if (++n == BenchSupport::kRestoreEvery || aPlaying.CountBalls() < aFull) {
      state.PauseTiming();
      aPlaying.Restore();
      n = 0;
      ++aRestores;
      state.ResumeTiming();
    }
  }
  state.counters["balls"] = double(aFull);
  state.counters["restores"] = aRestores;
  state.counters["shots"] = aPlaying.mShots;
  state.counters["cleared"] = b.mLevelStats.mNumBallsCleared;
  state.counters["guide on"] = b.mGuideOn;
}
BENCHMARK(BM_BoardUpdatePlaying)->Unit(benchmark::kMicrosecond);

// The anchor: the level's chain tick alone on the same chains.
void BM_ChainTickAnchor(benchmark::State& state) {
  ChainLevel aLevel(kSpirals);
  aLevel.mPaired = true;
  aLevel.Place();
  RunRestoring(
      state, [&](int) { aLevel.Tick(); }, [&] { aLevel.Place(); });
}
BENCHMARK(BM_ChainTickAnchor)->Unit(benchmark::kMicrosecond);

constexpr int kWidth = BenchSupport::HeadlessBoardTarget::kWidth;
constexpr int kHeight = BenchSupport::HeadlessBoardTarget::kHeight;
constexpr int kBallSize = BenchSupport::HeadlessBoardTarget::kBallSize;
constexpr int kShadowSize = 39;
constexpr int kTunnelWidth = 160;
constexpr int kTunnelHeight = 120;
constexpr uint32_t kTunnelColor = 0xFF604020u;
// A ball's shadow lies below and left of it.
constexpr float kShadowX = -3;
constexpr float kShadowY = 5;

// The level's picture, as every level has one: opaque, of the screen's size.
std::vector<uint32_t> LevelPicture() {
  std::vector<uint32_t> aBits(size_t(kWidth) * kHeight);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x)
      aBits[size_t(y) * kWidth + size_t(x)] = 0xFF000000u | uint32_t(x * 255 / kWidth) << 16 |
                                              uint32_t(y * 255 / kHeight) << 8 | uint32_t((x ^ y) & 0x3F);
  return aBits;
}

// The tunnels: one over a stretch of each of curves 1 and 3, whose balls roll in its layer (the curve's
// number); with isMarking, the stretch's points are given that layer.
std::vector<Fayn::Tunnel> PlaceTunnels(ChainLevel& theLevel, bool isMarking) {
  std::vector<Fayn::Tunnel> aTunnels;
  for (int aLayer : {1, 3}) {
    auto& aPoints = theLevel.mLevel->mCurveMgr[aLayer]->mWayPointMgr->mWayPoints;
    const size_t aFrom = aPoints.size() / 4, aTo = aPoints.size() / 2;
    if (isMarking)
      for (size_t i = aFrom; i < aTo; ++i) aPoints[i].mPriority = uint8_t(aLayer);
    const auto& aMiddle = aPoints[(aFrom + aTo) / 2];
    Fayn::Tunnel& aTunnel = aTunnels.emplace_back();
    aTunnel.mX = int(aMiddle.mX) - kTunnelWidth / 2;
    aTunnel.mY = int(aMiddle.mY) - kTunnelHeight / 2;
  }
  return aTunnels;
}

// The drawn frame's set-up: the chain level on a headless 3D display of the game application, ball strips,
// shadows and tunnel pictures made in memory, balls on two stretches of curves 1 and 3 drawn in layers 1
// and 3 under a tunnel each.
class DrawingBoard {
 public:
  DrawingBoard() : mDrawn(mLevel), mTarget(mDrawn.mTarget) {
    if (!mDrawn.Ok()) return;
    Fayn::Board& b = *mLevel.mBoard;
    const std::vector<uint32_t> aPicture = LevelPicture();
    mImages.push_back(std::make_unique<Fayn::MemoryImage>());
    mImages.back()->Create(kWidth, kHeight);
    std::copy(aPicture.begin(), aPicture.end(), mImages.back()->GetBits());
    b.mLevelBkg = mImages.back().get();
    const std::vector<Fayn::Tunnel> aTunnels = PlaceTunnels(mLevel, true);
    for (size_t i = 0; i < aTunnels.size(); ++i) {
      mImages.push_back(
          BenchSupport::HeadlessBoardTarget::MakeDisc(kTunnelWidth, kTunnelHeight, 1, kTunnelColor));
      Fayn::Tunnel aTunnel = aTunnels[i];
      aTunnel.mImage = mImages.back().get();
      b.mTunnels[i == 0 ? 1 : 3].push_back(aTunnel);
    }
  }
  ~DrawingBoard() {
    // The background and tunnel pictures are this set-up's, not the board's to release.
    mLevel.mBoard->mLevelBkg = nullptr;
    for (auto& aList : mLevel.mBoard->mTunnels) aList.clear();
  }

  bool Ok() const { return mDrawn.Ok(); }
  Fayn::Board& GetBoard() { return *mLevel.mBoard; }
  uint32_t ReadOnePixel() { return mDrawn.ReadOnePixel(); }

  ChainLevel mLevel;
  BenchSupport::HeadlessBoardTarget mDrawn;
  std::unique_ptr<Fayn::DDImage>& mTarget;

 private:
  std::vector<std::unique_ptr<Fayn::MemoryImage>> mImages;
};

constexpr int kWarmUpFrames = 3;

double ThreadCpuMicros() {
  timespec aNow{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &aNow);
  return double(aNow.tv_sec) * 1e6 + double(aNow.tv_nsec) / 1e3;
}

// The device draws and texture uploads of the last frame, counted by the device layer.
double DeviceDraws() { return double(Veltrix::TestHooks::GetCounters().mDraws); }
double DeviceUploads() { return double(Veltrix::TestHooks::GetCounters().mUploads); }

// Times theFrame with one pixel read back, so the rasteriser's work is inside the time, and counts the
// device's draws and uploads of the last frame. Untimed first: the first frames make the textures and the
// device's stage programs.
template <class Frame>
void TimeFrames(benchmark::State& state, DrawingBoard& theDrawing, const Frame& theFrame) {
  for (int i = 0; i < kWarmUpFrames; ++i) theFrame(), theDrawing.ReadOnePixel();
  uint32_t aPixel = 0;
  double aDraws = 0, aUploads = 0;
  const double aThreadStart = ThreadCpuMicros();
  for (auto _ : state) {
    Veltrix::TestHooks::ResetCounters();
    theFrame();
    aPixel = theDrawing.ReadOnePixel();
    aDraws = DeviceDraws();
    aUploads = DeviceUploads();
  }
  benchmark::DoNotOptimize(aPixel);
  state.counters["draw_calls"] = aDraws;
  state.counters["uploads"] = aUploads;
  // The drawing thread's own share of the process time: what the frame costs the game's main thread.
  state.counters["thread_us"] =
      (ThreadCpuMicros() - aThreadStart) / double(std::max<int64_t>(state.iterations(), 1));
}

void BM_BoardDrawFrame(benchmark::State& state) {
  DrawingBoard aDrawing;
  if (!aDrawing.Ok()) {
    state.SkipWithError("no OpenGL 3.3 core context");
    return;
  }
  Fayn::Board& b = aDrawing.GetBoard();
  b.mGameState = 1;
  auto aFrame = [&] {
    Fayn::Graphics g(aDrawing.mTarget.get());
    b.Draw(&g);
  };
  TimeFrames(state, aDrawing, aFrame);
}
BENCHMARK(BM_BoardDrawFrame)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

// The anchor: the level's picture, each ball of the same chains as its shadow and one plain sprite of its
// strip's first cel, at a float position (the integer DrawImage path measured about 12 times slower a
// sprite on this device), and the tunnels over them, their depth masks written first as the board writes
// them.
void BM_BallSpritesAnchor(benchmark::State& state) {
  DrawingBoard aDrawing;
  if (!aDrawing.Ok()) {
    state.SkipWithError("no OpenGL 3.3 core context");
    return;
  }
  Fayn::Board& b = aDrawing.GetBoard();
  Fayn::Image* aShadow = Fayn::GetImageById(Fayn::IMAGE_BALL_SHADOW_ID);
  std::vector<std::pair<Fayn::Image*, Fayn::TPoint<float>>> aBalls;
  for (int i = 0; i < kCurves; ++i)
    for (const Fayn::Ball* aBall : aDrawing.mLevel.mLevel->mCurveMgr[i]->mBallList)
      aBalls.push_back(
          {Fayn::GetImageById(Fayn::IMAGE_BLUE_BALL_ID + aBall->GetColorType()),
           {float(int(aBall->GetX()) - kBallSize / 2), float(int(aBall->GetY()) - kBallSize / 2)}});
  std::vector<const Fayn::Tunnel*> aTunnels;
  for (const auto& aLayer : b.mTunnels)
    for (const Fayn::Tunnel& aTunnel : aLayer) aTunnels.push_back(&aTunnel);
  auto aFrame = [&] {
    Fayn::Graphics g(aDrawing.mTarget.get());
    g.DrawImage(b.mLevelBkg, 0, 0);
    Fayn::Graphics3D* a3D = g.Get3D();
    if (a3D != nullptr) {
      a3D->ClearMask();
      a3D->SetMasking(Fayn::Graphics3D::MASKMODE_Write, 180, 0.25f, 0.5f);
      for (const Fayn::Tunnel* aTunnel : aTunnels) g.DrawImage(aTunnel->mImage, aTunnel->mX, aTunnel->mY);
      a3D->SetMasking(Fayn::Graphics3D::MASKMODE_None, 180, 0.25f, 0.5f);
    }
    for (const auto& [anImage, aPlace] : aBalls)
      g.DrawImageF(aShadow, aPlace.mX + kShadowX, aPlace.mY + kShadowY, aShadow->GetCelRect(0));
    for (const auto& [anImage, aPlace] : aBalls)
      g.DrawImageF(anImage, aPlace.mX, aPlace.mY, anImage->GetCelRect(0));
    for (const Fayn::Tunnel* aTunnel : aTunnels) g.DrawImage(aTunnel->mImage, aTunnel->mX, aTunnel->mY);
  };
  TimeFrames(state, aDrawing, aFrame);
  state.counters["sprites"] = double(2 * aBalls.size() + 1 + 2 * aTunnels.size());
}
BENCHMARK(BM_BallSpritesAnchor)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

// The SDL anchor's scene: a window's renderer (OpenGL, batching on) drawing into an 800 x 600 target
// texture the level's picture, then from one texture holding a disc of each of the four ball colours and the
// shadow the balls' shadows and the balls, then the tunnel pictures.
class SDLBalls {
 public:
  struct Sprite {
    SDL_FRect mDest;
    int mColor;
    double mDegrees;
  };

  bool Start(const std::vector<Fayn::Tunnel>& theTunnels) {
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return false;
    mWindow = SDL_CreateWindow("balls", 0, 0, kWidth, kHeight, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (mWindow == nullptr) return false;
    mRenderer = SDL_CreateRenderer(mWindow, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    if (mRenderer == nullptr) return false;
    mTarget =
        SDL_CreateTexture(mRenderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, kWidth, kHeight);
    constexpr int s = kBallSize;
    const int aWide = 4 * s + kShadowSize;
    mBalls =
        SDL_CreateTexture(mRenderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, aWide, kShadowSize);
    if (mTarget == nullptr || mBalls == nullptr) return false;
    const uint32_t kColors[] = {0xFF2050E0u, 0xFFE0D020u, 0xFFE02020u, 0xFF20C040u};
    std::vector<uint32_t> aPixels(size_t(aWide) * kShadowSize);
    for (int i = 0; i < 5; ++i) {
      const int aSize = i < 4 ? s : kShadowSize;
      const auto aDisc =
          BenchSupport::HeadlessBoardTarget::MakeDisc(aSize, aSize, 1, i < 4 ? kColors[i] : 0x80000000u);
      for (int y = 0; y < aSize; ++y)
        std::copy_n(aDisc->GetBits() + size_t(y) * size_t(aSize), aSize, aPixels.begin() + y * aWide + i * s);
    }
    SDL_UpdateTexture(mBalls, nullptr, aPixels.data(), aWide * 4);
    SDL_SetTextureBlendMode(mBalls, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(mBalls, SDL_ScaleModeLinear);
    mPicture = Texture(LevelPicture().data(), kWidth, kHeight, SDL_BLENDMODE_NONE);
    const auto aTunnel =
        BenchSupport::HeadlessBoardTarget::MakeDisc(kTunnelWidth, kTunnelHeight, 1, kTunnelColor);
    mTunnel = Texture(aTunnel->GetBits(), kTunnelWidth, kTunnelHeight, SDL_BLENDMODE_BLEND);
    for (const Fayn::Tunnel& aPlace : theTunnels)
      mTunnels.push_back({float(aPlace.mX), float(aPlace.mY), float(kTunnelWidth), float(kTunnelHeight)});
    return mPicture != nullptr && mTunnel != nullptr && SDL_SetRenderTarget(mRenderer, mTarget) == 0;
  }
  void Stop() {
    for (SDL_Texture* aTexture : {mBalls, mPicture, mTunnel, mTarget})
      if (aTexture != nullptr) SDL_DestroyTexture(aTexture);
    if (mRenderer != nullptr) SDL_DestroyRenderer(mRenderer);
    if (mWindow != nullptr) SDL_DestroyWindow(mWindow);
    SDL_Quit();
  }
  uint32_t Frame(const std::vector<Sprite>& theSprites) {
    SDL_RenderCopy(mRenderer, mPicture, nullptr, nullptr);
    constexpr int s = kBallSize;
    const SDL_Rect aShadow{4 * s, 0, kShadowSize, kShadowSize};
    for (const Sprite& aSprite : theSprites) {
      const SDL_FRect aPlace{aSprite.mDest.x + kShadowX, aSprite.mDest.y + kShadowY, float(kShadowSize),
                             float(kShadowSize)};
      SDL_RenderCopyF(mRenderer, mBalls, &aShadow, &aPlace);
    }
    for (const Sprite& aSprite : theSprites) {
      const SDL_Rect aSource{aSprite.mColor * s, 0, s, s};
      SDL_RenderCopyExF(mRenderer, mBalls, &aSource, &aSprite.mDest, aSprite.mDegrees, nullptr,
                        SDL_FLIP_NONE);
    }
    for (const SDL_FRect& aPlace : mTunnels) SDL_RenderCopyF(mRenderer, mTunnel, nullptr, &aPlace);
    uint32_t aValue = 0;
    const SDL_Rect aPixel{kWidth / 2, kHeight / 2, 1, 1};
    SDL_RenderReadPixels(mRenderer, &aPixel, SDL_PIXELFORMAT_ARGB8888, &aValue, 4);
    return aValue;
  }

 private:
  // A static texture of thePixels (straight ARGB words) drawn with theMode.
  SDL_Texture* Texture(const uint32_t* thePixels, int theWidth, int theHeight, SDL_BlendMode theMode) {
    SDL_Texture* aTexture =
        SDL_CreateTexture(mRenderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, theWidth, theHeight);
    if (aTexture == nullptr) return nullptr;
    SDL_UpdateTexture(aTexture, nullptr, thePixels, theWidth * 4);
    SDL_SetTextureBlendMode(aTexture, theMode);
    return aTexture;
  }

  SDL_Window* mWindow = nullptr;
  SDL_Renderer* mRenderer = nullptr;
  SDL_Texture* mTarget = nullptr;
  SDL_Texture* mBalls = nullptr;
  SDL_Texture* mPicture = nullptr;
  SDL_Texture* mTunnel = nullptr;
  std::vector<SDL_FRect> mTunnels;
};

// The anchor of the budget: the level's picture, the board's 300 balls with their shadows, each ball at its
// place and turn, and the tunnels, through SDL's renderer, the balls and shadows from one texture in one
// batch.
void BM_SDLRendererBallsAnchor(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  std::vector<SDLBalls::Sprite> aSprites;
  std::vector<Fayn::Tunnel> aTunnels;
  {
    // The drawn frame's chains and tunnels.
    ChainLevel aLevel;
    constexpr float s = kBallSize;
    for (int i = 0; i < kCurves; ++i)
      for (const Fayn::Ball* aBall : aLevel.mLevel->mCurveMgr[i]->mBallList)
        aSprites.push_back({{aBall->GetX() - s / 2, aBall->GetY() - s / 2, s, s},
                            aBall->GetColorType() % 4,
                            double(aBall->GetRotation()) * 180.0 / 3.14159265358979});
    aTunnels = PlaceTunnels(aLevel, false);
  }
  Bench::Worker aWorker;
  SDLBalls aScene;
  bool isReady = false;
  aWorker.Run([&] { isReady = aScene.Start(aTunnels); });
  if (!isReady) {
    aWorker.Run([&] { aScene.Stop(); });
    state.SkipWithError("no SDL renderer");
    return;
  }
  uint32_t aPixel = 0;
  for (int i = 0; i < kWarmUpFrames; ++i) aWorker.Run([&] { aPixel = aScene.Frame(aSprites); });
  for (auto _ : state) aWorker.Run([&] { aPixel = aScene.Frame(aSprites); });
  benchmark::DoNotOptimize(aPixel);
  aWorker.Run([&] { aScene.Stop(); });
  state.counters["sprites"] = double(2 * aSprites.size() + 1 + aTunnels.size());
}
BENCHMARK(BM_SDLRendererBallsAnchor)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

}  // namespace
