// The renderer's vertex batch against the device fed directly, both on our headless Direct3D 9 device over
// Mesa's software rasteriser: 10,000 coloured 8 x 8 quads a frame in one state into a 256 x 256 target,
// ending with a read-back of the target. The renderer side sends each quad as a two-triangle strip through
// BufferedDrawPrimitive (the batch, the dynamic vertex buffer, a state commit per device draw) and sets its
// draw mode before every quad, as fills do; the anchor sends the same triangles straight to the device as
// 200-triangle DrawPrimitiveUP calls with the states set once. The counter device_state_sets reports the
// state calls that reached the device in the last renderer frame: an unchanged state costs none.
// Compare the CPU column: it is the submitting thread's own CPU time. The wall time also holds the wait
// for the rasteriser's threads at the read-back, which hides what the batch costs the thread feeding it.
#include "FaynAppFramework/Renderer/D3D9Interface.h"
#include "FaynAppFramework/Renderer/D3DStateManager.h"
#include "Veltrix/Direct3D9.h"
#include "Veltrix/TestHooks.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

constexpr int kQuads = 10000;
constexpr int kSize = 8;
constexpr UINT kTarget = 256;
constexpr int kTrianglesPerCall = 200;

struct Device {
  IDirect3D9* mD3D = nullptr;
  IDirect3DDevice9* mDevice = nullptr;
  IDirect3DSurface9* mBackBuffer = nullptr;

  Device() {
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
    mD3D = Direct3DCreate9(D3D_SDK_VERSION);
    if (mD3D == nullptr) return;
    D3DPRESENT_PARAMETERS aParameters{};
    aParameters.BackBufferWidth = kTarget;
    aParameters.BackBufferHeight = kTarget;
    aParameters.BackBufferFormat = D3DFMT_X8R8G8B8;
    aParameters.BackBufferCount = 1;
    aParameters.SwapEffect = D3DSWAPEFFECT_COPY;
    aParameters.Windowed = TRUE;
    if (mD3D->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, nullptr, 0x140, &aParameters, &mDevice) !=
        D3D_OK)
      return;
    mDevice->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &mBackBuffer);
  }
  ~Device() {
    if (mBackBuffer) mBackBuffer->Release();
    if (mDevice) mDevice->Release();
    if (mD3D) mD3D->Release();
  }
};

Device& SharedDevice() {
  static Device sDevice;
  return sDevice;
}

// Each quad as a strip: top-left, top-right, bottom-left, bottom-right.
std::vector<Fayn::_D3DTLVERTEX> Strips() {
  std::vector<Fayn::_D3DTLVERTEX> aVertices;
  uint32_t aSeed = 12345;
  for (int i = 0; i < kQuads; ++i) {
    aSeed = aSeed * 1103515245u + 12345u;
    const float x = float((aSeed >> 8) % (kTarget - kSize)) - 0.5f;
    aSeed = aSeed * 1103515245u + 12345u;
    const float y = float((aSeed >> 8) % (kTarget - kSize)) - 0.5f;
    const uint32_t aColor = 0x80000000u | (aSeed & 0xFFFFFF);
    for (int k = 0; k < 4; ++k)
      aVertices.push_back({x + float(k & 1) * kSize, y + float(k >> 1) * kSize, 0.5f, 1.0f, aColor, 0, 0, 0});
  }
  return aVertices;
}

// The same triangles as a list: (0, 1, 2) and (1, 2, 3) of each strip, as the batch stores them.
std::vector<Fayn::_D3DTLVERTEX> Lists(const std::vector<Fayn::_D3DTLVERTEX>& theStrips) {
  std::vector<Fayn::_D3DTLVERTEX> aVertices;
  for (size_t q = 0; q < theStrips.size(); q += 4)
    for (int k : {0, 1, 2, 1, 2, 3}) aVertices.push_back(theStrips[q + k]);
  return aVertices;
}

void BM_RendererBatch(benchmark::State& theState) {
  Device& aDevice = SharedDevice();
  if (aDevice.mBackBuffer == nullptr) {
    theState.SkipWithError("no OpenGL 3.3 core context");
    return;
  }
  const std::vector<Fayn::_D3DTLVERTEX> aStrips = Strips();
  Fayn::D3D9Interface* aInterface = Fayn::CreateD3D9Interface();
  aDevice.mDevice->AddRef();
  aInterface->mD3DDevice = aDevice.mDevice;
  aDevice.mBackBuffer->AddRef();
  aInterface->mBackBufferSurface = aDevice.mBackBuffer;
  aInterface->mWidth = aInterface->mHeight = int(kTarget);
  auto* aCache = new Fayn::D3DStateManager9(aInterface, aDevice.mDevice);
  aInterface->mStateManager = aCache;
  aCache->Init();
  aInterface->SetDefaultState(nullptr, false);
  aCache->CommitState();

  uint64_t aStateSets = 0;
  for (auto _ : theState) {
    aInterface->PreDraw();
    Veltrix::TestHooks::ResetCounters();
    for (int q = 0; q < kQuads; ++q) {
      aInterface->SetupDrawMode(0);
      aInterface->BufferedDrawPrimitive(5, 2, &aStrips[size_t(q) * 4], 32, 0x1C4);
    }
    aInterface->Flush(Fayn::RenderDevice3D::FLUSHF_CurrentScene);
    aStateSets = Veltrix::TestHooks::GetCounters().mStateSets;
    benchmark::DoNotOptimize(Veltrix::TestHooks::ReadSurface(aDevice.mBackBuffer).data());
  }
  theState.counters["device_state_sets"] = double(aStateSets);
  theState.SetItemsProcessed(theState.iterations() * kQuads);
  delete aInterface;
}
BENCHMARK(BM_RendererBatch)->Unit(benchmark::kMillisecond);

void BM_DirectDrawPrimitiveUP(benchmark::State& theState) {
  Device& aDevice = SharedDevice();
  if (aDevice.mBackBuffer == nullptr) {
    theState.SkipWithError("no OpenGL 3.3 core context");
    return;
  }
  const std::vector<Fayn::_D3DTLVERTEX> aList = Lists(Strips());
  IDirect3DDevice9* aD = aDevice.mDevice;
  for (auto _ : theState) {
    aD->SetRenderTarget(0, aDevice.mBackBuffer);
    aD->BeginScene();
    aD->SetFVF(0x1C4);
    aD->SetRenderState(D3DRS_ZENABLE, 0);
    aD->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    aD->SetRenderState(D3DRS_LIGHTING, 0);
    aD->SetRenderState(D3DRS_ALPHABLENDENABLE, 1);
    aD->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    aD->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
    aD->SetTexture(0, nullptr);
    for (size_t aFirst = 0; aFirst < aList.size(); aFirst += 3 * kTrianglesPerCall) {
      const size_t aTriangles = std::min<size_t>(kTrianglesPerCall, (aList.size() - aFirst) / 3);
      aD->DrawPrimitiveUP(D3DPT_TRIANGLELIST, UINT(aTriangles), &aList[aFirst], 32);
    }
    aD->EndScene();
    benchmark::DoNotOptimize(Veltrix::TestHooks::ReadSurface(aDevice.mBackBuffer).data());
  }
  theState.SetItemsProcessed(theState.iterations() * kQuads);
}
BENCHMARK(BM_DirectDrawPrimitiveUP)->Unit(benchmark::kMillisecond);

}  // namespace
