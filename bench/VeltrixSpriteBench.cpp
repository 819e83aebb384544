// Sprites through our Direct3D 9 device against SDL2's OpenGL renderer, both on Mesa's software rasteriser,
// in sprites per second: 5,000 alpha-blended 32 x 32 sprites from 4 textures into an 800 x 600 target per
// iteration, ending with a one-pixel read-back. Our side feeds the device as the renderer's batch will: a
// dynamic vertex buffer of 1,024 vertices written with no-overwrite or discard locks and 200-triangle draws.
// SDL's side is SDL_RenderCopy with batching on into a target texture, on the "offscreen" video driver.
// The third side is the renderer itself: the same sprites as 4 images of one piece each, drawn with the 3D
// interface's Blt through its batch and state cache.
// Each side owns a GL context on a thread of its own (a context is current on one thread), and every
// iteration is handed to that thread the same way.
#include "BenchWorker.h"
#include "RendererOverDevice.h"

#include "FaynAppFramework/Images/MemoryImage.h"
#include "FaynAppFramework/Renderer/D3D9Interface.h"
#include "Veltrix/Direct3D9.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

constexpr int kSprites = 5000;
constexpr int kTextures = 4;
constexpr int kSize = 32;
constexpr int kWidth = 800;
constexpr int kHeight = 600;
constexpr int kBatchSprites = 100;  // 200 triangles, the renderer's batch
constexpr UINT kBufferVertices = 1024;

using Bench::Worker;

struct Placement {
  int mX, mY, mTexture;
};

// The same sprites for both: each texture's sprites in one run, as a renderer sorted by state draws them.
std::vector<Placement> Placements() {
  std::vector<Placement> aPlacements;
  uint32_t aSeed = 12345;
  for (int i = 0; i < kSprites; ++i) {
    aSeed = aSeed * 1103515245u + 12345u;
    const int aX = int((aSeed >> 8) % (kWidth - kSize));
    aSeed = aSeed * 1103515245u + 12345u;
    const int aY = int((aSeed >> 8) % (kHeight - kSize));
    aPlacements.push_back({aX, aY, i * kTextures / kSprites});
  }
  return aPlacements;
}

// A soft-edged disc, tinted per texture: 0xAARRGGBB.
std::vector<uint32_t> SpritePixels(int theTexture) {
  std::vector<uint32_t> aPixels(kSize * kSize);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      const int dx = 2 * x - kSize + 1, dy = 2 * y - kSize + 1;
      const int aDistance = dx * dx + dy * dy;
      const uint32_t anAlpha = aDistance < 600    ? 255u
                               : aDistance < 1000 ? uint32_t((1000 - aDistance) * 255 / 400)
                                                  : 0u;
      aPixels[y * kSize + x] =
          anAlpha << 24 | uint32_t(0x40 * theTexture) << 16 | uint32_t(x * 8) << 8 | uint32_t(y * 8);
    }
  return aPixels;
}

void SetUpEnvironment() {
  setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
}

struct TLVertex {
  float x, y, z, rhw;
  DWORD diffuse, specular;
  float u, v;
};

// A device on an 800 x 600 back buffer with a lockable target of that size; false when something fails.
bool CreateDeviceAndTarget(IDirect3D9*& theDirect3D, IDirect3DDevice9*& theDevice,
                           IDirect3DSurface9*& theTarget) {
  // Every frame drawn whole, as SDL's renderer draws it: repeated frames would otherwise be found unchanged
  // and not drawn at all.
  setenv("VELTRIX_FULL_REDRAW", "1", 0);
  theDirect3D = Direct3DCreate9(D3D_SDK_VERSION);
  if (!theDirect3D) return false;
  D3DPRESENT_PARAMETERS aParameters{};
  aParameters.BackBufferWidth = kWidth;
  aParameters.BackBufferHeight = kHeight;
  aParameters.BackBufferFormat = D3DFMT_X8R8G8B8;
  aParameters.Windowed = TRUE;
  return theDirect3D->CreateDevice(0, D3DDEVTYPE_HAL, nullptr, 0x140, &aParameters, &theDevice) == D3D_OK &&
         theDevice->CreateRenderTarget(kWidth, kHeight, D3DFMT_A8R8G8B8, D3DMULTISAMPLE_NONE, 0, TRUE,
                                       &theTarget, nullptr) == D3D_OK;
}

// The pixel at the target's centre: the read-back that ends each frame.
uint32_t ReadCentre(IDirect3DSurface9* theTarget) {
  D3DLOCKED_RECT aLocked{};
  const RECT aPixel{400, 300, 401, 301};
  uint32_t aValue = 0;
  if (theTarget->LockRect(&aLocked, &aPixel, D3DLOCK_READONLY) == D3D_OK) {
    aValue = *static_cast<const uint32_t*>(aLocked.pBits);
    theTarget->UnlockRect();
  }
  return aValue;
}

struct OurScene {
  IDirect3D9* mDirect3D = nullptr;
  IDirect3DDevice9* mDevice = nullptr;
  IDirect3DSurface9* mTarget = nullptr;
  IDirect3DVertexBuffer9* mBuffer = nullptr;
  IDirect3DTexture9* mTextures[kTextures] = {};
  UINT mWritten = 0;
  std::vector<TLVertex> mBatch;
  bool mReady = false;

  void Start() {
    if (!CreateDeviceAndTarget(mDirect3D, mDevice, mTarget) ||
        mDevice->CreateVertexBuffer(kBufferVertices * sizeof(TLVertex), D3DUSAGE_DYNAMIC | D3DUSAGE_WRITEONLY,
                                    0x1C4, D3DPOOL_DEFAULT, &mBuffer, nullptr) != D3D_OK)
      return;
    for (int t = 0; t < kTextures; ++t) {
      if (mDevice->CreateTexture(kSize, kSize, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &mTextures[t],
                                 nullptr) != D3D_OK)
        return;
      D3DLOCKED_RECT aLocked{};
      mTextures[t]->LockRect(0, &aLocked, nullptr, 0);
      const std::vector<uint32_t> aPixels = SpritePixels(t);
      std::memcpy(aLocked.pBits, aPixels.data(), aPixels.size() * 4);
      mTextures[t]->UnlockRect(0);
    }
    mDevice->SetRenderTarget(0, mTarget);
    mDevice->SetRenderState(D3DRS_ZENABLE, FALSE);
    mDevice->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    mDevice->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
    mDevice->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    mDevice->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
    // The renderer's scene defaults: texture times diffuse colour for colour and alpha, clamped,
    // point-sampled.
    mDevice->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
    mDevice->SetSamplerState(0, D3DSAMP_ADDRESSU, D3DTADDRESS_CLAMP);
    mDevice->SetSamplerState(0, D3DSAMP_ADDRESSV, D3DTADDRESS_CLAMP);
    mDevice->SetFVF(0x1C4);
    mDevice->SetStreamSource(0, mBuffer, 0, sizeof(TLVertex));
    mBatch.reserve(kBatchSprites * 6);
    mReady = true;
  }

  void Stop() {
    for (IDirect3DTexture9* aTexture : mTextures)
      if (aTexture) aTexture->Release();
    if (mBuffer) mBuffer->Release();
    if (mTarget) mTarget->Release();
    if (mDevice) mDevice->Release();
    if (mDirect3D) mDirect3D->Release();
  }

  // The dynamic buffer's write: no-overwrite while it fits, else discard and start again at 0.
  void Flush() {
    if (mBatch.empty()) return;
    const UINT aCount = UINT(mBatch.size());
    DWORD aFlags = D3DLOCK_NOOVERWRITE;
    if (mWritten + aCount > kBufferVertices) {
      aFlags = D3DLOCK_DISCARD;
      mWritten = 0;
    }
    void* aData = nullptr;
    if (mBuffer->Lock(mWritten * sizeof(TLVertex), aCount * sizeof(TLVertex), &aData, aFlags) == D3D_OK) {
      std::memcpy(aData, mBatch.data(), aCount * sizeof(TLVertex));
      mBuffer->Unlock();
      mDevice->DrawPrimitive(D3DPT_TRIANGLELIST, mWritten, aCount / 3);
      mWritten += aCount;
    }
    mBatch.clear();
  }

  uint32_t Frame(const std::vector<Placement>& thePlacements) {
    mDevice->BeginScene();
    mDevice->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF203040, 1.0f, 0);
    int aBound = -1;
    for (const Placement& p : thePlacements) {
      if (p.mTexture != aBound) {
        Flush();
        mDevice->SetTexture(0, mTextures[p.mTexture]);
        aBound = p.mTexture;
      }
      const float x0 = float(p.mX) - 0.5f, y0 = float(p.mY) - 0.5f, x1 = x0 + kSize, y1 = y0 + kSize;
      const TLVertex a{x0, y0, 0.5f, 1, 0xFFFFFFFF, 0, 0, 0}, b{x1, y0, 0.5f, 1, 0xFFFFFFFF, 0, 1, 0},
          c{x0, y1, 0.5f, 1, 0xFFFFFFFF, 0, 0, 1}, d{x1, y1, 0.5f, 1, 0xFFFFFFFF, 0, 1, 1};
      mBatch.insert(mBatch.end(), {a, b, c, c, b, d});
      if (mBatch.size() >= kBatchSprites * 6) Flush();
    }
    Flush();
    mDevice->EndScene();
    return ReadCentre(mTarget);
  }
};

// The renderer drawing the sprites: the device started as the display's start-up leaves it.
struct RendererScene {
  IDirect3D9* mDirect3D = nullptr;
  IDirect3DDevice9* mDevice = nullptr;
  IDirect3DSurface9* mTarget = nullptr;
  Fayn::D3D9Interface* mInterface = nullptr;
  Fayn::MemoryImage mImages[kTextures];
  bool mReady = false;

  void Start() {
    if (!CreateDeviceAndTarget(mDirect3D, mDevice, mTarget)) return;
    mInterface = BenchSupport::MakeRendererOver(mDevice, mTarget, kWidth, kHeight);
    Fayn::D3DInterface::sMinTextureWidth = Fayn::D3DInterface::sMinTextureHeight = 8;
    Fayn::D3DInterface::sMaxTextureWidth = Fayn::D3DInterface::sMaxTextureHeight = 4096;
    Fayn::D3DInterface::sMaxTextureAspectRatio = 65536;
    Fayn::D3DInterface::sSupportedTextureFormats = Fayn::PixelFormat_A8R8G8B8;
    for (int t = 0; t < kTextures; ++t) {
      const std::vector<uint32_t> aPixels = SpritePixels(t);
      mImages[t].SetBits(aPixels.data(), kSize, kSize);
    }
    mReady = true;
  }

  void Stop() {
    if (mInterface) {
      // These images belong to no application, so nothing else takes their records away.
      for (Fayn::MemoryImage& anImage : mImages) mInterface->RemoveImageRenderData(&anImage);
      delete mInterface;
    }
    if (mTarget) mTarget->Release();
    if (mDevice) mDevice->Release();
    if (mDirect3D) mDirect3D->Release();
  }

  uint32_t Frame(const std::vector<Placement>& thePlacements) {
    mInterface->PreDraw();
    mInterface->ClearColorBuffer(Fayn::Color(0x20, 0x30, 0x40));
    const Fayn::TRect<int> aWhole(0, 0, kSize, kSize);
    for (const Placement& p : thePlacements)
      mInterface->Blt(&mImages[p.mTexture], p.mX, p.mY, aWhole, Fayn::Color::White, 0);
    mInterface->Flush(Fayn::RenderDevice3D::FLUSHF_CurrentScene);
    return ReadCentre(mTarget);
  }
};

struct SDLScene {
  SDL_Window* mWindow = nullptr;
  SDL_Renderer* mRenderer = nullptr;
  SDL_Texture* mTarget = nullptr;
  SDL_Texture* mTextures[kTextures] = {};
  bool mReady = false;

  void Start() {
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return;
    mWindow = SDL_CreateWindow("sprites", 0, 0, kWidth, kHeight, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!mWindow) return;
    mRenderer = SDL_CreateRenderer(mWindow, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    if (!mRenderer) return;
    mTarget =
        SDL_CreateTexture(mRenderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, kWidth, kHeight);
    if (!mTarget) return;
    for (int t = 0; t < kTextures; ++t) {
      mTextures[t] =
          SDL_CreateTexture(mRenderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, kSize, kSize);
      if (!mTextures[t]) return;
      const std::vector<uint32_t> aPixels = SpritePixels(t);
      SDL_UpdateTexture(mTextures[t], nullptr, aPixels.data(), kSize * 4);
      SDL_SetTextureBlendMode(mTextures[t], SDL_BLENDMODE_BLEND);
    }
    SDL_SetRenderTarget(mRenderer, mTarget);
    mReady = true;
  }

  void Stop() {
    for (SDL_Texture* aTexture : mTextures)
      if (aTexture) SDL_DestroyTexture(aTexture);
    if (mTarget) SDL_DestroyTexture(mTarget);
    if (mRenderer) SDL_DestroyRenderer(mRenderer);
    if (mWindow) SDL_DestroyWindow(mWindow);
    SDL_Quit();
  }

  uint32_t Frame(const std::vector<Placement>& thePlacements) {
    SDL_SetRenderDrawColor(mRenderer, 0x20, 0x30, 0x40, 0xFF);
    SDL_RenderClear(mRenderer);
    for (const Placement& p : thePlacements) {
      const SDL_Rect aDest{p.mX, p.mY, kSize, kSize};
      SDL_RenderCopy(mRenderer, mTextures[p.mTexture], nullptr, &aDest);
    }
    uint32_t aValue = 0;
    const SDL_Rect aPixel{400, 300, 1, 1};
    SDL_RenderReadPixels(mRenderer, &aPixel, SDL_PIXELFORMAT_ARGB8888, &aValue, 4);
    return aValue;
  }
};

template <class Scene>
void RunSprites(benchmark::State& state) {
  SetUpEnvironment();
  const std::vector<Placement> aPlacements = Placements();
  Worker aWorker;
  Scene aScene;
  aWorker.Run([&] { aScene.Start(); });
  if (!aScene.mReady) {
    aWorker.Run([&] { aScene.Stop(); });
    state.SkipWithError("no GL context");
    return;
  }
  uint32_t aPixel = 0;
  for (auto _ : state) {
    aWorker.Run([&] { aPixel = aScene.Frame(aPlacements); });
    benchmark::DoNotOptimize(aPixel);
  }
  aWorker.Run([&] { aScene.Stop(); });
  state.SetItemsProcessed(state.iterations() * kSprites);
}

void BM_OurDirect3DSprites(benchmark::State& state) { RunSprites<OurScene>(state); }
void BM_SDLRendererSprites(benchmark::State& state) { RunSprites<SDLScene>(state); }
void BM_RendererBltSprites(benchmark::State& state) { RunSprites<RendererScene>(state); }

BENCHMARK(BM_OurDirect3DSprites)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SDLRendererSprites)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RendererBltSprites)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
