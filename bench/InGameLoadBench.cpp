// One frame of the loading animation a mode start shows while its worker builds the next screen: the game
// application's InGameLoadThread_DrawFunc in adventure mode, which repaints the full-screen snapshot (taken
// by GetScreenImage from a real present) stretched over the screen image and draws "Loading..." over it,
// on our Direct3D 9 over the headless EGL context, ended by reading one pixel back so that the
// rasteriser's work lies inside the time. At 800 x 600 and 1600 x 1200; the budget is 10 ms at 1600 x 1200,
// half of the 20 ms the main thread sleeps beside the worker.
// The anchor, in the same run, is one full-screen texture copy through SDL2's OpenGL renderer into a target
// of the same size, ended by the same one-pixel read-back. It runs on a thread of its own, since a GL
// context is current on one thread.
#include "Support/HeadlessDisplay.h"
#include "TargetPixel.h"

#include "Corvane/App/GameApp.h"
#include "Corvane/Resources/ResourceTable.h"
#include "Corvane/Resources/ResourceTableSupport.h"

#include "FaynAppFramework/Blitters/DDImage.h"
#include "FaynAppFramework/Fonts/FontData.h"
#include "FaynAppFramework/Fonts/FontLayer.h"
#include "FaynAppFramework/Fonts/ImageFont.h"
#include "FaynAppFramework/Images/ImageFlags.h"
#include "FaynAppFramework/Renderer/D3DTextureData.h"
#include "FaynAppFramework/Widgets/WidgetManager.h"
#include "Veltrix/TestHooks.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int kGlyphWidth = 20;
constexpr int kGlyphHeight = 38;

// The application writes its preferences as it is made and goes: into a folder of this run's own.
void UseOwnUserFolder() {
  static const std::string sFolder = [] {
    const std::filesystem::path aPath =
        std::filesystem::temp_directory_path() / ("pellacord-ingameload-" + std::to_string(::getpid()));
    std::filesystem::create_directories(aPath);
    return aPath.string();
  }();
  setenv("XDG_DATA_HOME", sFolder.c_str(), 1);
}

// A one-layer image font of printable ASCII, each glyph a half-transparent block.
class BlockFont {
 public:
  BlockFont() {
    std::vector<uint32_t> aStrip(size_t(95) * kGlyphWidth * kGlyphHeight, 0xC0FFFFFFu);
    mStrip.SetBits(aStrip.data(), 95 * kGlyphWidth, kGlyphHeight, true);
    mFont = std::make_unique<Fayn::ImageFont>(&mStrip);
    Fayn::FontLayer& aFace = mFont->mFontData->mLayers.back();
    aFace.mAscent = 30;
    for (int i = 0; i < 95; ++i) {
      Fayn::CharData* aGlyph = aFace.GetCharData(wchar_t(32 + i));
      aGlyph->mImageRect = Fayn::TRect<int>(i * kGlyphWidth, 0, kGlyphWidth, kGlyphHeight);
      aGlyph->mWidth = kGlyphWidth - 2;
    }
    mFont->Prepare();
  }
  Fayn::Font* Get() { return mFont.get(); }

 private:
  Fayn::MemoryImage mStrip{nullptr};
  std::unique_ptr<Fayn::ImageFont> mFont;
};

// The game application on a headless 3D display of theWidth x theHeight, a snapshot of a presented frame
// taken, adventure mode's text font installed, its screen image a render target of the display's size.
class LoadingScene {
 public:
  LoadingScene(int theWidth, int theHeight)
      : mWidth(theWidth), mHeight(theHeight), mDevice(theWidth, theHeight) {
    if (!mDevice.Ok()) return;
    UseOwnUserFolder();
    Fayn::SetVideoMemoryQuery([] { return 0; });
    mApp = std::make_unique<Fayn::GameApp>();
    Fayn::SetVideoMemoryQuery(nullptr);
    mDisplay.Start(mApp.get(), Fayn::CreateD3D9Interface(), mDevice.mDevice, mDevice.mBackBuffer,
                   UINT(mWidth), UINT(mHeight));
    Fayn::DDInterface& d = *mDisplay.mDisplay;
    d.mAspect = Fayn::Ratio(4, 3);
    d.mPresentationRect = Fayn::TRect<int>(0, 0, mWidth, mHeight);
    mTarget = std::make_unique<Fayn::DDImage>(&d);
    mTarget->AddImageFlags(Fayn::IMAGE_FLAG_RENDER_TARGET);
    mTarget->Create(mWidth, mHeight);
    mApp->mWidgetManager->mScreenImage = mTarget.get();
    Fayn::Font*& aGlobal = Fayn::GetFontRefById(Fayn::FONT_TEXT38_ID);
    mOldFont = aGlobal;
    aGlobal = mFont.Get();

    // The frame the player saw: a dark blue screen with an orange band.
    mDevice.mDevice->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF203060u, 1.0f, 0);
    const D3DVIEWPORT9 aBand{0, DWORD(mHeight / 3), DWORD(mWidth), DWORD(mHeight / 3), 0.0f, 1.0f};
    mDevice.mDevice->SetViewport(&aBand);
    mDevice.mDevice->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFFE07010u, 1.0f, 0);
    mDevice.mDevice->Present(nullptr, nullptr, nullptr, nullptr);
    mApp->GetScreenImage();
    mApp->mGameMode = Fayn::GameApp::APP_MODE_ADVENTURE;
    mDevice.mDevice->CreateRenderTarget(1, 1, D3DFMT_A8R8G8B8, D3DMULTISAMPLE_NONE, 0, TRUE, &mProbe,
                                        nullptr);
  }
  ~LoadingScene() {
    if (!mApp) return;
    Fayn::GetFontRefById(Fayn::FONT_TEXT38_ID) = mOldFont;
    if (mProbe != nullptr) mProbe->Release();
    delete mApp->mScreenImage;
    mApp->mScreenImage = nullptr;
    mApp->mWidgetManager->mScreenImage = nullptr;
    mTarget.reset();
    mDisplay.Stop();
    mApp.reset();
  }

  bool Ok() const { return mProbe != nullptr && mApp->mScreenImage != nullptr; }

  uint32_t Frame() {
    mApp->InGameLoadThread_DrawFunc();
    return ReadOnePixel();
  }

 private:
  // Ends the frame: the batch goes to the device, and the centre pixel of the target comes back.
  uint32_t ReadOnePixel() {
    return Bench::ReadCentrePixel(mDisplay.mInterface.get(), mDevice.mDevice, mTarget.get(), mProbe, mWidth,
                                  mHeight);
  }

  int mWidth;
  int mHeight;
  Support::OwnHeadlessDevice mDevice;
  Support::HeadlessDisplay mDisplay;
  std::unique_ptr<Fayn::GameApp> mApp;
  std::unique_ptr<Fayn::DDImage> mTarget;
  BlockFont mFont;
  Fayn::Font* mOldFont = nullptr;
  IDirect3DSurface9* mProbe = nullptr;
};

void BM_LoadingFrame(benchmark::State& state) {
  LoadingScene aScene(int(state.range(0)), int(state.range(1)));
  if (!aScene.Ok()) {
    state.SkipWithError("no OpenGL 3.3 core context, or no snapshot");
    return;
  }
  // Untimed first: the first frames make the textures and the device's stage programs.
  for (int i = 0; i < 3; ++i) aScene.Frame();
  uint32_t aPixel = 0;
  double aDraws = 0, anUploads = 0;
  for (auto _ : state) {
    Veltrix::TestHooks::ResetCounters();
    aPixel = aScene.Frame();
    aDraws = double(Veltrix::TestHooks::GetCounters().mDraws);
    anUploads = double(Veltrix::TestHooks::GetCounters().mUploads);
  }
  benchmark::DoNotOptimize(aPixel);
  // The device's draws and texture uploads of the last frame: the snapshot uploads once, not per frame.
  state.counters["draw_calls"] = aDraws;
  state.counters["uploads"] = anUploads;
}
BENCHMARK(BM_LoadingFrame)
    ->Args({800, 600})
    ->Args({1600, 1200})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The anchor: a full-screen texture of the same size copied into a target through SDL2's OpenGL renderer.
struct SDLCopyScene {
  SDL_Window* mWindow = nullptr;
  SDL_Renderer* mRenderer = nullptr;
  SDL_Texture* mTarget = nullptr;
  SDL_Texture* mPicture = nullptr;
  int mWidth = 0;
  int mHeight = 0;

  bool Start(int theWidth, int theHeight) {
    mWidth = theWidth;
    mHeight = theHeight;
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return false;
    mWindow = SDL_CreateWindow("copy", 0, 0, theWidth, theHeight, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!mWindow) return false;
    mRenderer = SDL_CreateRenderer(mWindow, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    if (!mRenderer) return false;
    mTarget =
        SDL_CreateTexture(mRenderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, theWidth, theHeight);
    mPicture =
        SDL_CreateTexture(mRenderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, theWidth, theHeight);
    if (!mTarget || !mPicture) return false;
    std::vector<uint32_t> aPixels(size_t(theWidth) * size_t(theHeight), 0xFF203060u);
    for (size_t i = aPixels.size() / 3; i < aPixels.size() * 2 / 3; ++i) aPixels[i] = 0xFFE07010u;
    SDL_UpdateTexture(mPicture, nullptr, aPixels.data(), theWidth * 4);
    SDL_SetRenderTarget(mRenderer, mTarget);
    return true;
  }
  void Stop() {
    if (mPicture) SDL_DestroyTexture(mPicture);
    if (mTarget) SDL_DestroyTexture(mTarget);
    if (mRenderer) SDL_DestroyRenderer(mRenderer);
    if (mWindow) SDL_DestroyWindow(mWindow);
    SDL_Quit();
  }
  uint32_t Frame() {
    SDL_RenderCopy(mRenderer, mPicture, nullptr, nullptr);
    uint32_t aValue = 0;
    const SDL_Rect aPixel{mWidth / 2, mHeight / 2, 1, 1};
    SDL_RenderReadPixels(mRenderer, &aPixel, SDL_PIXELFORMAT_ARGB8888, &aValue, 4);
    return aValue;
  }
};

void BM_SDLTextureCopyAnchor(benchmark::State& state) {
  setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  // The whole run on a thread of its own, whose GL context is SDL's alone.
  std::thread aThread([&state] {
    SDLCopyScene aScene;
    if (!aScene.Start(int(state.range(0)), int(state.range(1)))) {
      aScene.Stop();
      state.SkipWithError("no SDL OpenGL renderer");
      return;
    }
    for (int i = 0; i < 3; ++i) aScene.Frame();
    uint32_t aPixel = 0;
    for (auto _ : state) aPixel = aScene.Frame();
    benchmark::DoNotOptimize(aPixel);
    aScene.Stop();
  });
  aThread.join();
}
BENCHMARK(BM_SDLTextureCopyAnchor)
    ->Args({800, 600})
    ->Args({1600, 1200})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
