// The headless Direct3D 9 device for tests: a GoogleTest environment that holds the Direct3D object (and
// with it the process's GL context on Mesa's software rasteriser) for the whole program, and a fixture
// that gives each test a fresh device whose back buffer is an off-screen 0xAARRGGBB target.
// A test program registers the environment once with SUPPORT_HEADLESS_DEVICE_ENVIRONMENT() at file scope.
#pragma once

#include "Support/HeadlessParameters.h"
#include "Veltrix/Direct3D9.h"
#include "Veltrix/TestHooks.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace Support {

// A pre-transformed, lit vertex with one texture coordinate pair, as the tests draw with.
struct TLVertex {
  float x, y, z, rhw;
  DWORD diffuse, specular;
  float u, v;
};

// Each 8-bit channel of two 0xAARRGGBB colours within theTolerance steps (what GL rounds differently).
inline ::testing::AssertionResult ChannelsNear(uint32_t theActual, uint32_t theExpected,
                                               int theTolerance = 1) {
  for (int aShift = 0; aShift < 32; aShift += 8) {
    const int aDelta = int((theActual >> aShift) & 0xFF) - int((theExpected >> aShift) & 0xFF);
    if (std::abs(aDelta) > theTolerance) {
      char aText[64];
      std::snprintf(aText, sizeof aText, "0x%08X is not within %d of 0x%08X", unsigned(theActual),
                    theTolerance, unsigned(theExpected));
      return ::testing::AssertionFailure() << aText;
    }
  }
  return ::testing::AssertionSuccess();
}

// Software GL rasterising on the calling thread and no shader-cache thread: test programs run side by side,
// and no driver thread may still be running when the leak checker stops the process at exit (one caught
// mid-exit crashed its tracer on a loaded machine). Set before the first Direct3D object is made.
inline void UseSoftwareRasteriser() {
  setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
  setenv("LP_NUM_THREADS", "0", 0);
  setenv("MESA_SHADER_CACHE_DISABLE", "true", 0);
}

// What a drawing test lacks when Direct3DCreate9 gave nothing: the context and the step where making it
// failed.
inline std::string MissingGLContext() {
  return "no OpenGL 3.3 core context on Mesa's software rasteriser: " + Veltrix::TestHooks::ContextFailure();
}

class HeadlessDeviceEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    UseSoftwareRasteriser();
    sDirect3D = Direct3DCreate9(D3D_SDK_VERSION);
    ASSERT_NE(sDirect3D, nullptr) << MissingGLContext();
  }
  void TearDown() override {
    if (sDirect3D) sDirect3D->Release();
    sDirect3D = nullptr;
  }
  static IDirect3D9* Direct3D() { return sDirect3D; }

 private:
  inline static IDirect3D9* sDirect3D = nullptr;
};

// The leak checker misreads the GL driver's dynamic thread-local blocks on this C library (a block from
// near address 0 to far past the heap) and its tracer crashes at exit, failing tests that passed. Programs
// with the device leave thread-local storage out of the leak roots; the C library's own global-scope
// array, then seen unreferenced, is not a leak of ours. A program that makes its device itself (without
// the environment) states these once with SUPPORT_HEADLESS_DEVICE_LEAK_OPTIONS(). Without the thread-local
// roots, the audio library's and the loader's blocks held by their threads' storage show up too (a program
// whose other tests start the sound device): not ours either.
#define SUPPORT_HEADLESS_DEVICE_LEAK_OPTIONS()                                                             \
  extern "C" const char* __lsan_default_options() { return "use_tls=0"; }                                  \
  extern "C" const char* __lsan_default_suppressions() {                                                   \
    return "leak:add_to_global_resize\nleak:libSDL2-2.0.so\nleak:libpulse.so\nleak:_dl_map_object_deps\n"; \
  }
#define SUPPORT_HEADLESS_DEVICE_ENVIRONMENT()                                        \
  [[maybe_unused]] static ::testing::Environment* const gHeadlessDeviceEnvironment = \
      ::testing::AddGlobalTestEnvironment(new ::Support::HeadlessDeviceEnvironment); \
  SUPPORT_HEADLESS_DEVICE_LEAK_OPTIONS()

// A managed 2 x 1 texture on stage 0 whose left texel is red and right green: u below one half reads red.
// Made into *theTexture, for the caller to release.
inline void SetRedGreenTexture(IDirect3DDevice9* theDevice, IDirect3DTexture9** theTexture) {
  ASSERT_EQ(theDevice->CreateTexture(2, 1, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, theTexture, nullptr),
            D3D_OK);
  D3DLOCKED_RECT aLocked{};
  ASSERT_EQ((*theTexture)->LockRect(0, &aLocked, nullptr, 0), D3D_OK);
  static_cast<uint32_t*>(aLocked.pBits)[0] = 0xFFFF0000;
  static_cast<uint32_t*>(aLocked.pBits)[1] = 0xFF00FF00;
  ASSERT_EQ((*theTexture)->UnlockRect(0), D3D_OK);
  ASSERT_EQ(theDevice->SetTexture(0, *theTexture), D3D_OK);
}

class HeadlessDeviceTest : public ::testing::Test {
 protected:
  static constexpr UINT kWidth = 64;
  static constexpr UINT kHeight = 48;

  void SetUp() override {
    ASSERT_NE(HeadlessDeviceEnvironment::Direct3D(), nullptr);
    D3DPRESENT_PARAMETERS aParameters = HeadlessParameters(kWidth, kHeight);
    ASSERT_EQ(HeadlessDeviceEnvironment::Direct3D()->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, nullptr,
                                                                  0x140, &aParameters, &mDevice),
              D3D_OK);
    ASSERT_EQ(mDevice->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &mBackBuffer), D3D_OK);
    Veltrix::TestHooks::ClearFailures();
    Veltrix::TestHooks::ResetCounters();
  }
  void TearDown() override {
    Veltrix::TestHooks::ClearFailures();
    if (mBackBuffer) mBackBuffer->Release();
    if (mDevice) {
      EXPECT_EQ(mDevice->Release(), 0u);
    }
  }

  // The back buffer (or another surface), top row first, 0xAARRGGBB.
  std::vector<uint32_t> Pixels(IDirect3DSurface9* theSurface = nullptr) {
    return Veltrix::TestHooks::ReadSurface(theSurface ? theSurface : mBackBuffer);
  }
  uint32_t PixelAt(int theX, int theY, IDirect3DSurface9* theSurface = nullptr) {
    D3DSURFACE_DESC aDesc{};
    IDirect3DSurface9* aSurface = theSurface ? theSurface : mBackBuffer;
    aSurface->GetDesc(&aDesc);
    return Pixels(aSurface).at(size_t(theY) * aDesc.Width + theX);
  }

  IDirect3DDevice9* mDevice = nullptr;
  IDirect3DSurface9* mBackBuffer = nullptr;
};

}  // namespace Support
