// The adapter's answers (identity, modes, formats, caps from the GL context) and the video-memory query.
#include "Support/HeadlessDevice.h"
#include "Veltrix/VideoMemory.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <thread>

namespace {

using Support::HeadlessDeviceEnvironment;
using Support::HeadlessDeviceTest;

// The expected strings come from glGetString on this thread, so a GL context must be current here.
// Nothing is created on the device, and the shared Direct3D object answers every query.
TEST(VeltrixAdapter, IdentityAndModesComeFromTheContextAndTheDisplay) {
  IDirect3D9* aDirect3D = HeadlessDeviceEnvironment::Direct3D();
  D3DADAPTER_IDENTIFIER9 anIdentifier{};
  ASSERT_EQ(aDirect3D->GetAdapterIdentifier(0, 0, &anIdentifier), D3D_OK);
  EXPECT_STREQ(anIdentifier.Description, reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
  EXPECT_STREQ(anIdentifier.Driver, reinterpret_cast<const char*>(glGetString(GL_VERSION)));
  EXPECT_EQ(anIdentifier.VendorId, 0u);
  EXPECT_EQ(anIdentifier.DeviceId, 0u);
  // "4.5 (Core Profile) Mesa 22.3.6" gives 4, 5, 22, 3: the GL version leads.
  const int aMajor = std::atoi(anIdentifier.Driver);
  // Driver is the GL version string itself, so atoi stops at the first dot and yields the major
  // number. The upper 16 bits of HighPart must repeat it: for "4.5" HighPart is 0x00040005, and
  // the shift leaves 4.
  EXPECT_EQ(uint32_t(anIdentifier.DriverVersion.u.HighPart) >> 16, uint32_t(aMajor));
  EXPECT_GE(aMajor, 3);
  // Adapter 0 is the one adapter, so index 1 is already out of range.
  EXPECT_EQ(aDirect3D->GetAdapterIdentifier(1, 0, &anIdentifier), D3DERR_INVALIDCALL);

  // No SDL video in this program: one 1920 x 1200 mode at 60 Hz.
  D3DDISPLAYMODE aMode{};
  ASSERT_EQ(aDirect3D->GetAdapterDisplayMode(0, &aMode), D3D_OK);
  EXPECT_EQ(aMode.Width, 1920u);
  EXPECT_EQ(aMode.Height, 1200u);
  EXPECT_EQ(aMode.RefreshRate, 60u);
  EXPECT_EQ(aMode.Format, D3DFMT_X8R8G8B8);
  ASSERT_EQ(aDirect3D->GetAdapterModeCount(0, D3DFMT_X8R8G8B8), 1u);
  EXPECT_EQ(aDirect3D->GetAdapterModeCount(0, D3DFMT_R5G6B5), 0u);
  D3DDISPLAYMODE aListed{};
  ASSERT_EQ(aDirect3D->EnumAdapterModes(0, D3DFMT_X8R8G8B8, 0, &aListed), D3D_OK);
  EXPECT_EQ(aListed.Width, 1920u);
  // Valid mode indices run from 0 to the count less one. With one mode, index 1 is refused.
  EXPECT_EQ(aDirect3D->EnumAdapterModes(0, D3DFMT_X8R8G8B8, 1, &aListed), D3DERR_INVALIDCALL);
}

TEST(VeltrixAdapter, FormatChecks) {
  IDirect3D9* aDirect3D = HeadlessDeviceEnvironment::Direct3D();
  struct Case {
    D3DFORMAT mFormat;
    HRESULT mDeviceType, mTexture;
  };
  // A format can do as a texture and still fail as a display format: A8R8G8B8 passes the texture
  // check and fails the device-type check.
  const Case kCases[] = {
      {D3DFMT_X8R8G8B8, D3D_OK, D3D_OK},
      {D3DFMT_A8R8G8B8, D3DERR_NOTAVAILABLE, D3D_OK},
      {D3DFMT_R5G6B5, D3DERR_NOTAVAILABLE, D3DERR_NOTAVAILABLE},
      {D3DFMT_A4R4G4B4, D3DERR_NOTAVAILABLE, D3DERR_NOTAVAILABLE},
      {D3DFMT_P8, D3DERR_NOTAVAILABLE, D3DERR_NOTAVAILABLE},
  };
  for (const Case& c : kCases) {
    // The same format goes in as display and back buffer, so a row never tests a mixed pair.
    EXPECT_EQ(aDirect3D->CheckDeviceType(0, D3DDEVTYPE_HAL, c.mFormat, c.mFormat, TRUE), c.mDeviceType)
        << c.mFormat;
    EXPECT_EQ(
        aDirect3D->CheckDeviceFormat(0, D3DDEVTYPE_HAL, D3DFMT_X8R8G8B8, 0, D3DRTYPE_TEXTURE, c.mFormat),
        c.mTexture)
        << c.mFormat;
  }
  EXPECT_EQ(aDirect3D->CheckDeviceType(0, D3DDEVTYPE_REF, D3DFMT_X8R8G8B8, D3DFMT_X8R8G8B8, TRUE),
            D3DERR_INVALIDCALL);
  // The table above has just accepted this very query for A8R8G8B8, so the refusal can come only
  // from the armed failure.
  Veltrix::TestHooks::FailNext("CheckDeviceFormat", D3DERR_NOTAVAILABLE);
  EXPECT_EQ(
      aDirect3D->CheckDeviceFormat(0, D3DDEVTYPE_HAL, D3DFMT_X8R8G8B8, 0, D3DRTYPE_TEXTURE, D3DFMT_A8R8G8B8),
      D3DERR_NOTAVAILABLE);
}

TEST_F(HeadlessDeviceTest, CapsReportWhatTheContextOffers) {
  D3DCAPS9 anAdapterCaps{}, aDeviceCaps{};
  ASSERT_EQ(HeadlessDeviceEnvironment::Direct3D()->GetDeviceCaps(0, D3DDEVTYPE_HAL, &anAdapterCaps), D3D_OK);
  ASSERT_EQ(mDevice->GetDeviceCaps(&aDeviceCaps), D3D_OK);
  // Both structs start zeroed, so a field that neither call fills compares equal instead of
  // differing by stack contents.
  EXPECT_EQ(std::memcmp(&anAdapterCaps, &aDeviceCaps, sizeof(D3DCAPS9)), 0);
  GLint aMaxSize = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &aMaxSize);
  EXPECT_EQ(aDeviceCaps.MaxTextureWidth, DWORD(aMaxSize));
  EXPECT_EQ(aDeviceCaps.MaxTextureHeight, DWORD(aMaxSize));
  EXPECT_EQ(aDeviceCaps.MaxTextureAspectRatio, 0u);
  EXPECT_NE(aDeviceCaps.TextureCaps & D3DPTEXTURECAPS_CUBEMAP, 0u);
  EXPECT_NE(aDeviceCaps.TextureCaps & D3DPTEXTURECAPS_VOLUMEMAP, 0u);
  // Without the POW2 bit, texture sides need not be powers of two.
  EXPECT_EQ(aDeviceCaps.TextureCaps & (D3DPTEXTURECAPS_ALPHAPALETTE | D3DPTEXTURECAPS_POW2), 0u);
  EXPECT_EQ(aDeviceCaps.DevCaps2, DWORD(D3DDEVCAPS2_CAN_STRETCHRECT_FROM_TEXTURES));
  EXPECT_EQ(aDeviceCaps.PresentationIntervals,
            DWORD(D3DPRESENT_INTERVAL_IMMEDIATE | D3DPRESENT_INTERVAL_ONE));
  EXPECT_EQ(aDeviceCaps.MaxTextureBlendStages, 8u);
  // The low 16 bits hold major and minor version: 0x0200 is shader model 2.0, while the upper half
  // marks a pixel (0xFFFF) or vertex (0xFFFE) shader.
  EXPECT_EQ(aDeviceCaps.PixelShaderVersion, 0xFFFF0200u);
  EXPECT_EQ(aDeviceCaps.VertexShaderVersion, 0xFFFE0200u);
  // Armed after the real answers have been checked, since aDeviceCaps is passed again to the
  // failing call.
  Veltrix::TestHooks::FailNext("GetDeviceCaps", D3DERR_NOTAVAILABLE);
  EXPECT_EQ(mDevice->GetDeviceCaps(&aDeviceCaps), D3DERR_NOTAVAILABLE);
}

TEST(VeltrixAdapter, VideoMemoryIsWhatTheDriverReports) {
  const std::string aRenderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  const uint64_t aBytes = Veltrix::QueryVideoMemoryBytes();
  // Software rasterisers offer no memory-information extension.
  if (aRenderer.find("llvmpipe") != std::string::npos) {
    EXPECT_EQ(aBytes, 0u);
  }
  // From another thread while this one holds the context: no second context, no answer.
  uint64_t anOffThread = 1;
  // The result starts at 1, so a 0 must have been written by the query. Joining at once keeps the
  // captured reference valid and orders the write before the check.
  std::thread([&] { anOffThread = Veltrix::QueryVideoMemoryBytes(); }).join();
  EXPECT_EQ(anOffThread, 0u);
}

}  // namespace
