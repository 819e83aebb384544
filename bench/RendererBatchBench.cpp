// The renderer's vertex batch against the device fed directly, both on our headless Direct3D 9 device over
// Mesa's software rasteriser: 10,000 coloured 8 x 8 quads a frame in one state into a 256 x 256 target,
// ending with a read-back of the target. The renderer side sends each quad as a two-triangle strip through
// BufferedDrawPrimitive (the batch, the dynamic vertex buffer, a state commit per device draw) and sets its
// draw mode before every quad, as fills do; the anchor sends the same triangles straight to the device as
// 200-triangle DrawPrimitiveUP calls with the states the renderer draws them with, set once. Both sides
// must leave the same picture (checked before timing): an anchor whose quads came out opaque would skip the
// blending the renderer pays for. The counter device_state_sets reports the state calls that reached the
// device in the last renderer frame: an unchanged state costs none.
// Compare the CPU column. The rasteriser draws on the submitting thread, as it does in the game (which sets
// LP_NUM_THREADS=0): the column is then all the CPU a frame costs. LP_NUM_THREADS=N in the environment
// gives the rasteriser N threads of its own; the column is then the submitting thread's own share, which
// swings with how the rasteriser's threads are scheduled beside it.
#include "BenchDevice.h"
#include "FaynAppFramework/Renderer/D3D9Interface.h"
#include "RendererOverDevice.h"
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
    // Every frame drawn whole: the batch's device draws are what is measured, and the repeated frames
    // would otherwise be found unchanged and not drawn at all.
    setenv("VELTRIX_FULL_REDRAW", "1", 0);
    if (!BenchSupport::CreateBenchDevice(mD3D, mDevice, kTarget, kTarget, false)) return;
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

void DrawThroughRenderer(Fayn::D3D9Interface* theInterface,
                         const std::vector<Fayn::_D3DTLVERTEX>& theStrips) {
  theInterface->PreDraw();
  for (int q = 0; q < kQuads; ++q) {
    theInterface->SetupDrawMode(0);
    theInterface->BufferedDrawPrimitive(5, 2, &theStrips[size_t(q) * 4], 32, 0x1C4);
  }
  theInterface->Flush(Fayn::RenderDevice3D::FLUSHF_CurrentScene);
}

// The states the renderer draws untextured quads with: the vertex colour, its alpha included, blended over
// the target.
void DrawDirectly(IDirect3DDevice9* theDevice, IDirect3DSurface9* theTarget,
                  const std::vector<Fayn::_D3DTLVERTEX>& theList) {
  theDevice->SetRenderTarget(0, theTarget);
  theDevice->BeginScene();
  theDevice->SetFVF(0x1C4);
  theDevice->SetRenderState(D3DRS_ZENABLE, 0);
  theDevice->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
  theDevice->SetRenderState(D3DRS_LIGHTING, 0);
  theDevice->SetRenderState(D3DRS_ALPHABLENDENABLE, 1);
  theDevice->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
  theDevice->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
  theDevice->SetTexture(0, nullptr);
  theDevice->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
  theDevice->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
  theDevice->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
  theDevice->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
  theDevice->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
  theDevice->SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_DIFFUSE);
  for (size_t aFirst = 0; aFirst < theList.size(); aFirst += 3 * kTrianglesPerCall) {
    const size_t aTriangles = std::min<size_t>(kTrianglesPerCall, (theList.size() - aFirst) / 3);
    theDevice->DrawPrimitiveUP(D3DPT_TRIANGLELIST, UINT(aTriangles), &theList[aFirst], 32);
  }
  theDevice->EndScene();
}

void ClearTarget(Device& theDevice) {
  theDevice.mDevice->SetRenderTarget(0, theDevice.mBackBuffer);
  theDevice.mDevice->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000u, 1.0f, 0);
}

// Whether both sides leave the same picture: an anchor that drew otherwise (its quads opaque, say) would
// not be doing the same work.
bool SamePicture(Device& theDevice) {
  static const bool sSame = [&theDevice] {
    const std::vector<Fayn::_D3DTLVERTEX> aStrips = Strips();
    Fayn::D3D9Interface* aInterface =
        BenchSupport::MakeRendererOver(theDevice.mDevice, theDevice.mBackBuffer, int(kTarget), int(kTarget));
    ClearTarget(theDevice);
    DrawThroughRenderer(aInterface, aStrips);
    const std::vector<uint32_t> aRendered = Veltrix::TestHooks::ReadSurface(theDevice.mBackBuffer);
    delete aInterface;
    ClearTarget(theDevice);
    DrawDirectly(theDevice.mDevice, theDevice.mBackBuffer, Lists(aStrips));
    return !aRendered.empty() && aRendered == Veltrix::TestHooks::ReadSurface(theDevice.mBackBuffer);
  }();
  return sSame;
}

// The shared device when both sides can be timed on it; otherwise the benchmark is skipped with the reason.
Device* ReadyDevice(benchmark::State& theState) {
  Device& aDevice = SharedDevice();
  if (aDevice.mBackBuffer == nullptr) {
    theState.SkipWithError("no OpenGL 3.3 core context");
    return nullptr;
  }
  if (!SamePicture(aDevice)) {
    theState.SkipWithError("the renderer and the anchor draw different pictures");
    return nullptr;
  }
  return &aDevice;
}

void BM_RendererBatch(benchmark::State& theState) {
  Device* aReady = ReadyDevice(theState);
  if (aReady == nullptr) return;
  Device& aDevice = *aReady;
  const std::vector<Fayn::_D3DTLVERTEX> aStrips = Strips();
  Fayn::D3D9Interface* aInterface =
      BenchSupport::MakeRendererOver(aDevice.mDevice, aDevice.mBackBuffer, int(kTarget), int(kTarget));
  uint64_t aStateSets = 0;
  for (auto _ : theState) {
    Veltrix::TestHooks::ResetCounters();
    DrawThroughRenderer(aInterface, aStrips);
    aStateSets = Veltrix::TestHooks::GetCounters().mStateSets;
    benchmark::DoNotOptimize(Veltrix::TestHooks::ReadSurface(aDevice.mBackBuffer).data());
  }
  theState.counters["device_state_sets"] = double(aStateSets);
  theState.SetItemsProcessed(theState.iterations() * kQuads);
  delete aInterface;
}
BENCHMARK(BM_RendererBatch)->Unit(benchmark::kMillisecond);

void BM_DirectDrawPrimitiveUP(benchmark::State& theState) {
  Device* aReady = ReadyDevice(theState);
  if (aReady == nullptr) return;
  Device& aDevice = *aReady;
  const std::vector<Fayn::_D3DTLVERTEX> aList = Lists(Strips());
  for (auto _ : theState) {
    DrawDirectly(aDevice.mDevice, aDevice.mBackBuffer, aList);
    benchmark::DoNotOptimize(Veltrix::TestHooks::ReadSurface(aDevice.mBackBuffer).data());
  }
  theState.SetItemsProcessed(theState.iterations() * kQuads);
}
BENCHMARK(BM_DirectDrawPrimitiveUP)->Unit(benchmark::kMillisecond);

}  // namespace
