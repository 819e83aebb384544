// A menu-like frame on our headless Direct3D 9 device over Mesa's software rasteriser: an opaque 800 x 600
// background, then 60 blended 32 x 32 sprites of one texture, of which the first N move every frame; the
// frame ends with one pixel read back through a 1 x 1 probe, as a present would need it drawn. Ours: the
// device as the game runs it, keeping the frame and redrawing only where it changed. The anchor: the same
// device drawing every frame whole (VELTRIX_FULL_REDRAW), the plainest way to put the same picture up.
// Both sides draw on the calling thread (the game's setting), so the CPU column holds all their work.
// The sprites are drawn one call each, or (second argument 1) as one batch of triangles after a clear of
// depth alone, as the board draws its balls between its masks.
// Budget: with 4 of 60 sprites moving, ours under half the anchor's CPU, batched or not; with none moving,
// under a tenth.
#include "BenchDevice.h"
#include "Veltrix/Direct3D9.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

constexpr UINT kWidth = 800, kHeight = 600;
constexpr int kSprites = 60, kSprite = 32;
constexpr DWORD kFormat = D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1;

struct Vertex {
  float x, y, z, rhw;
  DWORD diffuse;
  float u, v;
};

// A device, its textures and its probe; theWhole makes the device that draws every frame whole.
struct Scene {
  IDirect3D9* mD3D = nullptr;
  IDirect3DDevice9* mDevice = nullptr;
  IDirect3DTexture9* mBackground = nullptr;
  IDirect3DTexture9* mSprite = nullptr;
  IDirect3DSurface9* mBackBuffer = nullptr;
  IDirect3DSurface9* mProbe = nullptr;
  bool mOk = false;
  std::vector<Vertex> mBatch;

  explicit Scene(bool theWhole) {
    if (theWhole) setenv("VELTRIX_FULL_REDRAW", "1", 1);
    const bool aMade = BenchSupport::CreateBenchDevice(mD3D, mDevice, kWidth, kHeight, true);
    unsetenv("VELTRIX_FULL_REDRAW");
    if (!aMade) return;
    mDevice->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &mBackBuffer);
    mDevice->CreateRenderTarget(1, 1, D3DFMT_A8R8G8B8, D3DMULTISAMPLE_NONE, 0, TRUE, &mProbe, nullptr);
    mBackground = Texture(kWidth, kHeight, [](int x, int y) {
      return 0xFF000000u | uint32_t((x * 255 / kWidth) << 16) | uint32_t((y * 255 / kHeight) << 8) | 0x40u;
    });
    mSprite = Texture(kSprite, kSprite, [](int x, int y) {
      const float dx = float(x) - kSprite / 2.0f + 0.5f, dy = float(y) - kSprite / 2.0f + 0.5f;
      const float aAlpha = std::max(0.0f, 1.0f - std::sqrt(dx * dx + dy * dy) / (kSprite / 2.0f));
      return (uint32_t(aAlpha * 255.0f) << 24) | 0xFFC040u;
    });
    mOk = mBackground && mSprite && mProbe && mBackBuffer;
  }
  ~Scene() {
    for (IUnknown* anObject :
         std::vector<IUnknown*>{mProbe, mBackBuffer, mSprite, mBackground, mDevice, mD3D})
      if (anObject) anObject->Release();
  }

  template <class Texel>
  IDirect3DTexture9* Texture(UINT theWidth, UINT theHeight, Texel theTexel) {
    IDirect3DTexture9* aTexture = nullptr;
    if (mDevice->CreateTexture(theWidth, theHeight, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &aTexture,
                               nullptr) != D3D_OK)
      return nullptr;
    D3DLOCKED_RECT aLocked{};
    aTexture->LockRect(0, &aLocked, nullptr, 0);
    for (UINT y = 0; y < theHeight; ++y)
      for (UINT x = 0; x < theWidth; ++x)
        static_cast<uint32_t*>(aLocked.pBits)[y * UINT(aLocked.Pitch) / 4 + x] = theTexel(int(x), int(y));
    aTexture->UnlockRect(0);
    return aTexture;
  }

  void Quad(float theX, float theY, float theW, float theH) {
    const Vertex aQuad[4] = {{theX - 0.5f, theY - 0.5f, 0, 1, 0xFFFFFFFF, 0, 0},
                             {theX + theW - 0.5f, theY - 0.5f, 0, 1, 0xFFFFFFFF, 1, 0},
                             {theX - 0.5f, theY + theH - 0.5f, 0, 1, 0xFFFFFFFF, 0, 1},
                             {theX + theW - 0.5f, theY + theH - 0.5f, 0, 1, 0xFFFFFFFF, 1, 1}};
    mDevice->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, aQuad, sizeof(Vertex));
  }

  // One frame: theMoving sprites placed by theFrame, the rest still. Returns the probed pixel.
  uint32_t Frame(int theFrame, int theMoving, bool theBatched) {
    IDirect3DDevice9* d = mDevice;
    d->SetFVF(kFormat);
    d->SetRenderState(D3DRS_ZENABLE, FALSE);
    d->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    d->SetRenderState(D3DRS_ALPHABLENDENABLE, FALSE);
    d->SetTexture(0, mBackground);
    Quad(0, 0, float(kWidth), float(kHeight));
    d->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
    d->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    d->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
    d->SetTexture(0, mSprite);
    if (theBatched) d->Clear(0, nullptr, D3DCLEAR_ZBUFFER, 0, 1.0f, 0);
    mBatch.clear();
    for (int i = 0; i < kSprites; ++i) {
      const int aStep = i < theMoving ? theFrame % 200 : 0;
      const float x = float(40 + (i % 10) * 72 + aStep), y = float(40 + (i / 10) * 90);
      if (!theBatched) {
        Quad(x, y, kSprite, kSprite);
        continue;
      }
      const Vertex lt{x - 0.5f, y - 0.5f, 0, 1, 0xFFFFFFFF, 0, 0},
          rt{x + kSprite - 0.5f, y - 0.5f, 0, 1, 0xFFFFFFFF, 1, 0},
          lb{x - 0.5f, y + kSprite - 0.5f, 0, 1, 0xFFFFFFFF, 0, 1},
          rb{x + kSprite - 0.5f, y + kSprite - 0.5f, 0, 1, 0xFFFFFFFF, 1, 1};
      mBatch.insert(mBatch.end(), {lt, rt, lb, rt, rb, lb});
    }
    if (theBatched)
      d->DrawPrimitiveUP(D3DPT_TRIANGLELIST, UINT(mBatch.size() / 3), mBatch.data(), sizeof(Vertex));
    d->SetTexture(0, nullptr);
    const RECT aPixel{int(kWidth) / 2, int(kHeight) / 2, int(kWidth) / 2 + 1, int(kHeight) / 2 + 1};
    d->StretchRect(mBackBuffer, &aPixel, mProbe, nullptr, D3DTEXF_NONE);
    D3DLOCKED_RECT aLocked{};
    uint32_t aValue = 0;
    if (mProbe->LockRect(&aLocked, nullptr, D3DLOCK_READONLY) == D3D_OK) {
      aValue = *static_cast<const uint32_t*>(aLocked.pBits);
      mProbe->UnlockRect();
    }
    return aValue;
  }
};

void Run(benchmark::State& theState, bool theWhole) {
  Scene aScene(theWhole);
  if (!aScene.mOk) {
    theState.SkipWithError("no headless Direct3D 9 device");
    return;
  }
  const int aMoving = int(theState.range(0));
  const bool isBatched = theState.range(1) != 0;
  int aFrame = 0;
  aScene.Frame(aFrame++, aMoving, isBatched);
  for (auto _ : theState) benchmark::DoNotOptimize(aScene.Frame(aFrame++, aMoving, isBatched));
}

void BM_KeptFrame(benchmark::State& theState) { Run(theState, false); }
void BM_WholeFrame(benchmark::State& theState) { Run(theState, true); }

BENCHMARK(BM_KeptFrame)->Args({4, 0})->Args({0, 0})->Args({4, 1})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WholeFrame)->Args({4, 0})->Args({0, 0})->Args({4, 1})->Unit(benchmark::kMillisecond);

}  // namespace
