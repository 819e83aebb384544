// Releases from other threads, injected failures and the call counters.
#include "Support/HeadlessDevice.h"

#include <gtest/gtest.h>

#include <cstring>
#include <thread>

namespace {

using Support::HeadlessDeviceTest;

using Support::TLVertex;

// A white right triangle with its corner at the origin and legs of 16 pixels. Pixel (2, 2), which
// the tests read, lies inside it.
const TLVertex kTriangle[3] = {{0, 0, 0.5f, 1, 0xFFFFFFFF, 0, 0, 0},
                               {16, 0, 0.5f, 1, 0xFFFFFFFF, 0, 1, 0},
                               {0, 16, 0.5f, 1, 0xFFFFFFFF, 0, 0, 1}};

// Follows the reference counts of a texture and a vertex buffer through two rounds of release on a
// second thread, first while the device still holds them and then as the last reference. The queue
// counter tells whether GL objects were left for this thread to free.
TEST_F(HeadlessDeviceTest, ReleasesFromAnotherThreadAreQueuedForTheContextThread) {
  ASSERT_EQ(mDevice->SetFVF(D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_SPECULAR | D3DFVF_TEX1), D3D_OK);
  ASSERT_EQ(mDevice->SetRenderState(D3DRS_ZENABLE, FALSE), D3D_OK);
  IDirect3DTexture9* aTexture = nullptr;
  ASSERT_EQ(mDevice->CreateTexture(4, 4, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &aTexture, nullptr), D3D_OK);
  IDirect3DVertexBuffer9* aBuffer = nullptr;
  ASSERT_EQ(mDevice->CreateVertexBuffer(sizeof kTriangle, 0, 0, D3DPOOL_MANAGED, &aBuffer, nullptr), D3D_OK);
  ASSERT_EQ(mDevice->SetTexture(0, aTexture), D3D_OK);
  ASSERT_EQ(mDevice->SetStreamSource(0, aBuffer, 0, sizeof(TLVertex)), D3D_OK);
  // The buffer has not been filled, and the pixels are not looked at; this draw is there only to
  // bring the GL objects into being.
  ASSERT_EQ(mDevice->DrawPrimitive(D3DPT_TRIANGLELIST, 0, 1), D3D_OK);  // both now have GL objects

  // Released while bound: the binding keeps them; nothing is freed on the other thread.
  std::thread([&] {
    EXPECT_EQ(aTexture->Release(), 1u);
    EXPECT_EQ(aBuffer->Release(), 1u);
  }).join();
  EXPECT_EQ(Veltrix::TestHooks::GetCounters().mQueuedReleases, 0u);
  ASSERT_EQ(mDevice->DrawPrimitive(D3DPT_TRIANGLELIST, 0, 1), D3D_OK);

  // Unbound, then released there: their GL objects wait for the next device call here.
  aTexture->AddRef();
  aBuffer->AddRef();
  ASSERT_EQ(mDevice->SetTexture(0, nullptr), D3D_OK);
  ASSERT_EQ(mDevice->SetStreamSource(0, nullptr, 0, 0), D3D_OK);
  std::thread([&] {
    EXPECT_EQ(aTexture->Release(), 0u);
    EXPECT_EQ(aBuffer->Release(), 0u);
  }).join();
  // One entry for the texture and one for the buffer. The counter has to be read before the next
  // device call, which may empty the queue.
  EXPECT_EQ(Veltrix::TestHooks::GetCounters().mQueuedReleases, 2u);
  // A new buffer may get the freed GL name: its vertex layout must not be the old one's.
  IDirect3DVertexBuffer9* aNext = nullptr;
  ASSERT_EQ(mDevice->CreateVertexBuffer(sizeof kTriangle, 0, 0, D3DPOOL_MANAGED, &aNext, nullptr), D3D_OK);
  void* aData = nullptr;
  ASSERT_EQ(aNext->Lock(0, 0, &aData, 0), D3D_OK);
  std::memcpy(aData, kTriangle, sizeof kTriangle);
  ASSERT_EQ(aNext->Unlock(), D3D_OK);
  ASSERT_EQ(mDevice->SetStreamSource(0, aNext, 0, sizeof(TLVertex)), D3D_OK);
  // Black first, so that white at (2, 2) can come only from the new buffer's vertices.
  ASSERT_EQ(mDevice->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1.0f, 0), D3D_OK);
  ASSERT_EQ(mDevice->DrawPrimitive(D3DPT_TRIANGLELIST, 0, 1), D3D_OK);
  EXPECT_EQ(PixelAt(2, 2), 0xFFFFFFFFu);
  ASSERT_EQ(mDevice->SetStreamSource(0, nullptr, 0, 0), D3D_OK);
  aNext->Release();
}

// FailNext arms a failure by method name, so the Clear calls do not use up the two failures set
// for DrawPrimitiveUP. Without a count one call fails: the first Clear returns the error, and the
// second works and leaves the black that the failed draws must not change.
TEST_F(HeadlessDeviceTest, InjectedFailuresLeaveTheDeviceUsable) {
  ASSERT_EQ(mDevice->SetFVF(D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_SPECULAR | D3DFVF_TEX1), D3D_OK);
  ASSERT_EQ(mDevice->SetRenderState(D3DRS_ZENABLE, FALSE), D3D_OK);
  Veltrix::TestHooks::FailNext("DrawPrimitiveUP", D3DERR_DEVICELOST, 2);
  Veltrix::TestHooks::FailNext("Clear", D3DERR_DRIVERINTERNALERROR);
  EXPECT_EQ(mDevice->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1.0f, 0), D3DERR_DRIVERINTERNALERROR);
  EXPECT_EQ(mDevice->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1.0f, 0), D3D_OK);
  EXPECT_EQ(mDevice->DrawPrimitiveUP(D3DPT_TRIANGLELIST, 1, kTriangle, sizeof(TLVertex)), D3DERR_DEVICELOST);
  EXPECT_EQ(mDevice->DrawPrimitiveUP(D3DPT_TRIANGLELIST, 1, kTriangle, sizeof(TLVertex)), D3DERR_DEVICELOST);
  EXPECT_EQ(PixelAt(2, 2), 0xFF000000u) << "a failed draw draws nothing";
  // Read after the failed draws, so the totals below count successful draws only.
  const uint64_t aDraws = Veltrix::TestHooks::GetCounters().mDraws;
  EXPECT_EQ(mDevice->DrawPrimitiveUP(D3DPT_TRIANGLELIST, 1, kTriangle, sizeof(TLVertex)), D3D_OK);
  EXPECT_EQ(PixelAt(2, 2), 0xFFFFFFFFu);
  EXPECT_EQ(Veltrix::TestHooks::GetCounters().mDraws, aDraws + 1);

  // Disarming by a count of 0; draws outside a scene draw and count, inside one too.
  Veltrix::TestHooks::FailNext("BeginScene", D3DERR_DEVICELOST);
  Veltrix::TestHooks::FailNext("BeginScene", D3DERR_DEVICELOST, 0);
  // Succeeds only because the second FailNext cancelled the first. A nested BeginScene and an
  // EndScene without a scene must both be refused, and neither may disturb the draw between them.
  ASSERT_EQ(mDevice->BeginScene(), D3D_OK);
  EXPECT_EQ(mDevice->BeginScene(), D3DERR_INVALIDCALL);
  EXPECT_EQ(mDevice->DrawPrimitiveUP(D3DPT_TRIANGLELIST, 1, kTriangle, sizeof(TLVertex)), D3D_OK);
  ASSERT_EQ(mDevice->EndScene(), D3D_OK);
  EXPECT_EQ(mDevice->EndScene(), D3DERR_INVALIDCALL);
  EXPECT_EQ(Veltrix::TestHooks::GetCounters().mDraws, aDraws + 2);
}

// The sum is relative to a baseline, as setup may already have set states. One render, one sampler
// and one texture stage state add 3; the unknown render state 300 is refused and must not count.
TEST_F(HeadlessDeviceTest, StateSetsAreCounted) {
  const uint64_t aSets = Veltrix::TestHooks::GetCounters().mStateSets;
  ASSERT_EQ(mDevice->SetRenderState(D3DRS_ZENABLE, FALSE), D3D_OK);
  ASSERT_EQ(mDevice->SetSamplerState(0, D3DSAMP_MAGFILTER, D3DTEXF_LINEAR), D3D_OK);
  ASSERT_EQ(mDevice->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1), D3D_OK);
  EXPECT_EQ(mDevice->SetRenderState(D3DRENDERSTATETYPE(300), 0), D3DERR_INVALIDCALL);
  EXPECT_EQ(Veltrix::TestHooks::GetCounters().mStateSets, aSets + 3);
}

}  // namespace
