// One update of the playfield in play (game state 1): the frog, the shots in flight, four chains of 75
// balls (the chain benchmark's set-up), the end checks and the accuracy guide, all through Board::Update.
// The curves are four spirals around the frog in the middle of the screen, so its shots fly across the
// open centre before they reach a chain; it fires every kShotEvery updates, in turn at each chain, and
// its shots merge and clear sets. The anchor, in the same program, is the level's own chain tick on the
// same chains: what the board adds to it is the board's own cost. Both are put back every kRestoreEvery
// updates (untimed), so the chains never reach their holes, and the board's also whenever a set cleared,
// so that it carries the anchor's 300 balls at every timed update.
//
// And one drawn frame: Board::Draw of the same four curves (300 balls) over the level's picture, with
// tunnels on two layers and their depth masks, on our Direct3D 9 over the headless EGL context into an
// 800 x 600 target, ended by reading one pixel back so that the rasteriser's work lies inside the time; the
// ball pictures are packed into one texture as the game packs them at load. Its anchors: the same number of
// ball sprites with a plain DrawImage loop through the same device (no layers, no masks), and the same 300
// balls, turned as they roll, drawn from one texture in one batch through SDL's renderer (OpenGL on the same
// software rasteriser, on a thread of its own); each reads one pixel back. The drawn frames count the CPU
// time of every thread of the process. The software rasteriser draws on the drawing thread, as in the game
// (LP_NUM_THREADS=0 unless the environment sets it): its worker threads, one a core, cost the game nothing
// but would dominate the figures on a machine of many cores. The counter draw_calls is the device draws
// of one frame.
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

// The drawn frame's set-up: the chain level on a headless 3D display of the game application, ball strips,
// shadows and tunnel pictures made in memory, balls on two stretches of curves 1 and 3 drawn in layers 1
// and 3 under a tunnel each.
class DrawingBoard {
 public:
  static constexpr int kWidth = BenchSupport::HeadlessBoardTarget::kWidth;
  static constexpr int kHeight = BenchSupport::HeadlessBoardTarget::kHeight;
  static constexpr int kBallSize = BenchSupport::HeadlessBoardTarget::kBallSize;

  DrawingBoard() : mDrawn(mLevel), mTarget(mDrawn.mTarget) {
    if (!mDrawn.Ok()) return;
    Fayn::Board& b = *mLevel.mBoard;
    // The level's picture under it all, as every level has one: opaque, of the screen's size.
    mImages.push_back(std::make_unique<Fayn::MemoryImage>());
    mImages.back()->Create(kWidth, kHeight);
    uint32_t* aBits = mImages.back()->GetBits();
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x)
        aBits[size_t(y) * kWidth + size_t(x)] = 0xFF000000u | uint32_t(x * 255 / kWidth) << 16 |
                                                uint32_t(y * 255 / kHeight) << 8 | uint32_t((x ^ y) & 0x3F);
    b.mLevelBkg = mImages.back().get();
    // Two tunnels, each over a stretch of a curve whose balls roll in its layer.
    for (int aLayer : {1, 3}) {
      Fayn::CurveMgr& c = *mLevel.mLevel->mCurveMgr[aLayer];
      auto& aPoints = c.mWayPointMgr->mWayPoints;
      const size_t aFrom = aPoints.size() / 4, aTo = aPoints.size() / 2;
      for (size_t i = aFrom; i < aTo; ++i) aPoints[i].mPriority = uint8_t(aLayer);
      const auto& aMiddle = aPoints[(aFrom + aTo) / 2];
      mImages.push_back(BenchSupport::HeadlessBoardTarget::MakeDisc(160, 120, 1, 0xFF604020u));
      Fayn::Tunnel aTunnel;
      aTunnel.mImage = mImages.back().get();
      aTunnel.mX = int(aMiddle.mX) - 80;
      aTunnel.mY = int(aMiddle.mY) - 60;
      b.mTunnels[aLayer].push_back(aTunnel);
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

// The anchor: each ball of the same chains as one plain sprite of its strip's first cel, at a float position
// (the integer DrawImage path measured about 12 times slower a sprite on this device).
void BM_BallSpritesAnchor(benchmark::State& state) {
  DrawingBoard aDrawing;
  if (!aDrawing.Ok()) {
    state.SkipWithError("no OpenGL 3.3 core context");
    return;
  }
  std::vector<std::pair<Fayn::Image*, Fayn::TPoint<int>>> aSprites;
  for (int i = 0; i < kCurves; ++i)
    for (const Fayn::Ball* aBall : aDrawing.mLevel.mLevel->mCurveMgr[i]->mBallList)
      aSprites.push_back({Fayn::GetImageById(Fayn::IMAGE_BLUE_BALL_ID + aBall->GetColorType()),
                          {int(aBall->GetX()) - DrawingBoard::kBallSize / 2,
                           int(aBall->GetY()) - DrawingBoard::kBallSize / 2}});
  auto aFrame = [&] {
    Fayn::Graphics g(aDrawing.mTarget.get());
    for (const auto& [anImage, aPlace] : aSprites)
      g.DrawImageF(anImage, float(aPlace.mX), float(aPlace.mY), anImage->GetCelRect(0));
  };
  TimeFrames(state, aDrawing, aFrame);
  state.counters["sprites"] = double(aSprites.size());
}
BENCHMARK(BM_BallSpritesAnchor)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

// The SDL anchor's scene: a window's renderer (OpenGL, batching on) drawing into an 800 x 600 target
// texture from one texture holding a disc of each of the four ball colours.
class SDLBalls {
 public:
  struct Sprite {
    SDL_FRect mDest;
    int mColor;
    double mDegrees;
  };

  bool Start() {
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return false;
    mWindow = SDL_CreateWindow("balls", 0, 0, DrawingBoard::kWidth, DrawingBoard::kHeight,
                               SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (mWindow == nullptr) return false;
    mRenderer = SDL_CreateRenderer(mWindow, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    if (mRenderer == nullptr) return false;
    mTarget = SDL_CreateTexture(mRenderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                DrawingBoard::kWidth, DrawingBoard::kHeight);
    constexpr int s = DrawingBoard::kBallSize;
    mBalls = SDL_CreateTexture(mRenderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 4 * s, s);
    if (mTarget == nullptr || mBalls == nullptr) return false;
    const uint32_t kColors[] = {0xFF2050E0u, 0xFFE0D020u, 0xFFE02020u, 0xFF20C040u};
    std::vector<uint32_t> aPixels(size_t(4 * s * s));
    const float r = float(s) / 2;
    for (int y = 0; y < s; ++y)
      for (int x = 0; x < 4 * s; ++x) {
        const float dx = (float(x % s) + 0.5f - r) / r, dy = (float(y) + 0.5f - r) / r;
        aPixels[size_t(y * 4 * s + x)] = dx * dx + dy * dy <= 1 ? kColors[x / s] : 0;
      }
    SDL_UpdateTexture(mBalls, nullptr, aPixels.data(), 4 * s * 4);
    SDL_SetTextureBlendMode(mBalls, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(mBalls, SDL_ScaleModeLinear);
    return SDL_SetRenderTarget(mRenderer, mTarget) == 0;
  }
  void Stop() {
    if (mBalls != nullptr) SDL_DestroyTexture(mBalls);
    if (mTarget != nullptr) SDL_DestroyTexture(mTarget);
    if (mRenderer != nullptr) SDL_DestroyRenderer(mRenderer);
    if (mWindow != nullptr) SDL_DestroyWindow(mWindow);
    SDL_Quit();
  }
  uint32_t Frame(const std::vector<Sprite>& theSprites) {
    SDL_SetRenderDrawColor(mRenderer, 0x20, 0x30, 0x40, 0xFF);
    SDL_RenderClear(mRenderer);
    constexpr int s = DrawingBoard::kBallSize;
    for (const Sprite& aSprite : theSprites) {
      const SDL_Rect aSource{aSprite.mColor * s, 0, s, s};
      SDL_RenderCopyExF(mRenderer, mBalls, &aSource, &aSprite.mDest, aSprite.mDegrees, nullptr,
                        SDL_FLIP_NONE);
    }
    uint32_t aValue = 0;
    const SDL_Rect aPixel{DrawingBoard::kWidth / 2, DrawingBoard::kHeight / 2, 1, 1};
    SDL_RenderReadPixels(mRenderer, &aPixel, SDL_PIXELFORMAT_ARGB8888, &aValue, 4);
    return aValue;
  }

 private:
  SDL_Window* mWindow = nullptr;
  SDL_Renderer* mRenderer = nullptr;
  SDL_Texture* mTarget = nullptr;
  SDL_Texture* mBalls = nullptr;
};

// The anchor of the budget: the board's 300 balls, each at its place and turn, from one texture in one
// batch through SDL's renderer.
void BM_SDLRendererBallsAnchor(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  std::vector<SDLBalls::Sprite> aSprites;
  {
    // The drawn frame's chains.
    ChainLevel aLevel;
    constexpr float s = DrawingBoard::kBallSize;
    for (int i = 0; i < kCurves; ++i)
      for (const Fayn::Ball* aBall : aLevel.mLevel->mCurveMgr[i]->mBallList)
        aSprites.push_back({{aBall->GetX() - s / 2, aBall->GetY() - s / 2, s, s},
                            aBall->GetColorType() % 4,
                            double(aBall->GetRotation()) * 180.0 / 3.14159265358979});
  }
  Bench::Worker aWorker;
  SDLBalls aScene;
  bool isReady = false;
  aWorker.Run([&] { isReady = aScene.Start(); });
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
  state.counters["sprites"] = double(aSprites.size());
}
BENCHMARK(BM_SDLRendererBallsAnchor)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

}  // namespace
