// The Direct3D 9 device's start from the display, its capability checks, the compatibility script's part,
// the present with its reset path, the information texts, surfaces and the primitive draw, on the headless
// device (a display without a window).
#include "FaynAppFramework/Blitters/DDImage.h"
#include "FaynAppFramework/Renderer/D3D9Interface.h"
#include "FaynAppFramework/Renderer/D3DStateManager.h"
#include "FaynAppFramework/Shell/DDInterface.h"
#include "FaynAppFramework/Shell/FaynAppBase.h"
#include "Support/FileContents.h"
#include "Support/HeadlessDevice.h"
#include "Support/HeadlessRenderer.h"
#include "Support/ScopedEnv.h"
#include "Support/ScopedTempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <regex>
#include <string>
#include <vector>

namespace {

using Fayn::D3D9Interface;
using Fayn::D3DInterface;
using Fayn::DDInterface;
using Veltrix::TestHooks::FailNext;

// A compatibility script whose answers the test sets through the application's properties.
constexpr const char* kScript =
    "property bool test_Supported;\n"
    "property bool test_Recommended;\n"
    "property bool test_MatchDepth;\n"
    "function (bool) Is3DSupported { return test_Supported; }\n"
    "function (bool) Is3DRecommended { return test_Recommended; }\n"
    "function (bool) NeedMatchDepthBufferBits { return test_MatchDepth; }\n";

// Gives a test an application, a display and a device interface that has not been started. Tests
// prepare a script or a planned failure first, then call Start, because the start is where both
// take effect; pixels are checked by presenting and reading the back buffer.
class DeviceStartTest : public ::testing::Test {
 protected:
  // Pixel indexes use kWidth as the row length, and InformationTexts expects strings worked out
  // from 80 x 60, so a new size means new expectations there.
  static constexpr int kWidth = 80;
  static constexpr int kHeight = 60;

  void SetUp() override {
    ASSERT_NE(Support::HeadlessDeviceEnvironment::Direct3D(), nullptr);
    // Set before the application is made, so that a data folder looked up through this variable
    // lies in the temporary folder.
    mEnv.Set("XDG_DATA_HOME", mFolder.Path().string());
    // The application is reached through a global, so one left by an earlier test must not be
    // there when the rig makes its own.
    ASSERT_EQ(Fayn::gFaynAppBase, nullptr);
    mRig = std::make_unique<Support::DisplayWithDevice>(nullptr, kWidth, kHeight);
    // Borrowed pointers: the rig owns the three objects, and they are valid until TearDown resets
    // it.
    mApp = mRig->mApp.get();
    mDisplay = mRig->mDisplay.get();
    mInterface = mRig->mInterface.get();
  }

  void TearDown() override { mRig.reset(); }

  // Must come before Start, which puts the questions to the script. The properties are set after
  // loading because the script declares them; its functions read the values when asked.
  void UseScript(bool isSupported, bool isRecommended, bool matchDepth) {
    std::string aPopup;
    ASSERT_TRUE(mApp->mCompat.StartUpFromText("compat.cfg", kScript, &aPopup, mApp)) << aPopup;
    mApp->SetBoolean("test_Supported", isSupported);
    mApp->SetBoolean("test_Recommended", isRecommended);
    mApp->SetBoolean("test_MatchDepth", matchDepth);
  }

  // Tests preset the out values to the opposite of what they expect, so an answer that was never
  // written shows up as a failure.
  bool Start(DDInterface::EResult* theResult = nullptr, bool testOnly = false,
             bool* isRecommended = nullptr) {
    return mInterface->InitFromDDInterface(mDisplay, theResult, testOnly, isRecommended);
  }

  void FillScreen(const Fayn::TRect<int>& theRect, const Fayn::Color& theColor) {
    ASSERT_TRUE(mRig->FillScreen(theRect, theColor));
  }
  // Returns the outcome instead of asserting it, since some tests expect the present to fail.
  bool PresentScreen() { return Support::PresentScreen(*mInterface, *mDisplay, kWidth, kHeight); }

  // Row by row, kWidth pixels to a row. The surface pointer is fetched anew on each call because a
  // restart replaces the device.
  std::vector<uint32_t> BackBufferPixels() {
    return Veltrix::TestHooks::ReadSurface(static_cast<IDirect3DSurface9*>(mInterface->mBackBufferSurface));
  }

  // Members are destroyed in reverse order, so the folder and the environment variable, declared
  // before the rig, outlive it.
  TestSupport::ScopedTempFolder mFolder;
  TestSupport::ScopedEnv mEnv;
  std::unique_ptr<Support::DisplayWithDevice> mRig;
  Fayn::FaynAppBase* mApp = nullptr;
  DDInterface* mDisplay = nullptr;
  D3D9Interface* mInterface = nullptr;
};

// Calls the static check with made-up capabilities, so no device or fixture is needed. The results
// land in static members of D3DInterface.
TEST(CheckRequiredCapsTest, TextureLimitsFromTheCapabilities) {
  struct Case {
    // The first six fields are what goes in: five capabilities and the format mask. The rest is
    // what must come out, with one minimum standing for both width and height.
    DWORD mMaxWidth, mMaxHeight, mAspect, mTextureCaps, mDevCaps2;
    uint32_t mFormatsBefore;
    bool mResult;
    int mMinSize, mMaxWidthOut, mMaxHeightOut, mAspectOut;
    uint32_t mFormatsAfter;
    bool mCanStretch;
  };
  const Case kCases[] = {
      // No size reported: 64 x 64 textures of aspect 1.
      {0, 0, 0, D3DPTEXTURECAPS_ALPHAPALETTE, 0, 1, true, 64, 64, 64, 1, 1, false},
      // Sizes clamped to 4096; aspect 0 means no limit.
      {8192, 8192, 0, D3DPTEXTURECAPS_ALPHAPALETTE, 0x10, 1, true, 8, 4096, 4096, 65536, 1, true},
      {2048, 1024, 8, D3DPTEXTURECAPS_ALPHAPALETTE, 0, 9, true, 8, 2048, 1024, 8, 9, false},
      // No alpha palette: the palettised format goes, and with nothing else the check fails.
      {4096, 4096, 0, 0, 0, 9, true, 8, 4096, 4096, 65536, 1, false},
      {4096, 4096, 0, 0, 0, 8, false, 8, 4096, 4096, 65536, 0, false},
  };
  // In the third case 2048 x 1024, aspect 8 and mask 9 pass through unchanged. In the fourth, the
  // missing alpha palette turns mask 9 into 1, which still passes; in the fifth, mask 8 becomes 0
  // and the check returns false.
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << "max " << c.mMaxWidth << " formats " << c.mFormatsBefore);
    D3DCAPS9 aCaps{};
    aCaps.MaxTextureWidth = c.mMaxWidth;
    aCaps.MaxTextureHeight = c.mMaxHeight;
    aCaps.MaxTextureAspectRatio = c.mAspect;
    aCaps.TextureCaps = c.mTextureCaps;
    aCaps.DevCaps2 = c.mDevCaps2;
    // The mask is both input and output, so it has to be set again for each case.
    D3DInterface::sSupportedTextureFormats = c.mFormatsBefore;
    EXPECT_EQ(D3D9Interface::CheckRequiredCaps(aCaps), c.mResult);
    EXPECT_EQ(D3DInterface::sMinTextureWidth, c.mMinSize);
    EXPECT_EQ(D3DInterface::sMinTextureHeight, c.mMinSize);
    EXPECT_EQ(D3DInterface::sMaxTextureWidth, c.mMaxWidthOut);
    EXPECT_EQ(D3DInterface::sMaxTextureHeight, c.mMaxHeightOut);
    EXPECT_EQ(D3DInterface::sMaxTextureAspectRatio, c.mAspectOut);
    EXPECT_EQ(D3DInterface::sSupportedTextureFormats, c.mFormatsAfter);
    EXPECT_EQ(D3DInterface::sCanStretchRectFromTextures, c.mCanStretch);
    // No case sets the power-of-two capability, so the flag stays false throughout.
    EXPECT_FALSE(D3DInterface::sTextureSizeMustBePow2);
  }
  // The statics outlive this test; without the reset, later tests would begin with the limits of
  // the last case.
  Support::ResetRendererGlobals();
}

TEST_F(DeviceStartTest, StartsOnADisplayWithoutAWindow) {
  DDInterface::EResult aResult = DDInterface::RESULT_FAIL;
  bool isRecommended = false;
  ASSERT_TRUE(Start(&aResult, false, &isRecommended));
  EXPECT_EQ(aResult, DDInterface::RESULT_OK);
  // Without a script machine nothing is written and nothing asked.
  EXPECT_TRUE(isRecommended);
  // The default of -1 comes back, which shows that the property was never set.
  EXPECT_EQ(mApp->GetInteger("compat_D3DInterface", -1), -1);

  EXPECT_TRUE(mDisplay->mIsD3D9);
  EXPECT_TRUE(mDisplay->mD3DReady);
  EXPECT_NE(mDisplay->mRefreshRate, 0);
  ASSERT_NE(mDisplay->mScreenImage, nullptr);
  EXPECT_TRUE(mDisplay->mScreenImage->HasImageFlag(Fayn::IMAGE_FLAG_RENDER_TARGET));
  EXPECT_EQ(mDisplay->mScreenImage->GetWidth(), kWidth);
  // The start leaves the screen image's surface as the render target, so drawing goes there and
  // not to the back buffer.
  EXPECT_EQ(mDisplay->mScreenSurface, mInterface->mCurrentRenderTargetSurface);

  uint32_t aWidth = 0, aHeight = 0;
  mInterface->GetBackBufferDimensions(aWidth, aHeight);
  EXPECT_EQ(aWidth, uint32_t(kWidth));
  EXPECT_EQ(aHeight, uint32_t(kHeight));
  EXPECT_EQ(mInterface->mPresentParams.SwapEffect, D3DSWAPEFFECT_COPY);
  EXPECT_EQ(mInterface->mPresentParams.AutoDepthStencilFormat, D3DFMT_D16);
  EXPECT_EQ(mInterface->mPresentParams.PresentationInterval, DWORD(D3DPRESENT_INTERVAL_IMMEDIATE));
  EXPECT_EQ(D3DInterface::sSupportedScreenFormats, uint32_t(Fayn::PixelFormat_A8R8G8B8));
  EXPECT_EQ(D3DInterface::sSupportedTextureFormats, uint32_t(Fayn::PixelFormat_A8R8G8B8));
  EXPECT_EQ(D3DInterface::sMaxTextureWidth, 4096);
  EXPECT_EQ(D3DInterface::sMaxTextureAspectRatio, 65536);
  EXPECT_TRUE(D3DInterface::sCanStretchRectFromTextures);
  // Shader bits never: the start keeps the plain value 2 as both versions.
  EXPECT_EQ(mInterface->GetCapsFlags(), 0x79u);
  EXPECT_EQ(mInterface->GetMaxTextureStages(), 8);
  EXPECT_EQ(mInterface->mDisplayFormat, uint32_t(D3DFMT_X8R8G8B8));

  // The screen draws into its own target, copied into the back buffer by the present.
  FillScreen(Fayn::TRect<int>(0, 0, 10, 10), Fayn::Color(255, 0, 0));
  ASSERT_TRUE(PresentScreen());
  const std::vector<uint32_t> aPixels = BackBufferPixels();
  ASSERT_EQ(aPixels.size(), size_t(kWidth * kHeight));
  // The rectangle is given as position and size, so it covers 0 to 9 both ways: pixel (0, 0) is
  // red, while (20, 20) lies outside and stays black.
  EXPECT_EQ(aPixels[0], 0xFFFF0000u);
  EXPECT_EQ(aPixels[kWidth * 20 + 20], 0xFF000000u);

  mInterface->Cleanup();
  EXPECT_EQ(mInterface->mD3DDevice, nullptr);
  EXPECT_EQ(mInterface->mD3D, nullptr);
  // Cleanup also takes the stage count back from 8 to 0.
  EXPECT_EQ(mInterface->GetMaxTextureStages(), 0);

  // A restart on the same display gives it a new screen on the new device.
  ASSERT_TRUE(Start());
  EXPECT_EQ(mDisplay->mScreenSurface, mInterface->mCurrentRenderTargetSurface);
  // Green this time, so that the pixel cannot be mistaken for the red of the first run.
  FillScreen(Fayn::TRect<int>(0, 0, 10, 10), Fayn::Color(0, 255, 0));
  ASSERT_TRUE(PresentScreen());
  EXPECT_EQ(BackBufferPixels().at(0), 0xFF00FF00u);
}

TEST_F(DeviceStartTest, TheScriptGetsTheAdapterFactsAndAnswersItsQuestions) {
  // Supported but not recommended: the device still starts, and the recommendation is merely
  // reported. Matching depth bits turns the depth format from D16 into D24X8.
  UseScript(true, false, true);
  bool isRecommended = true;
  ASSERT_TRUE(Start(nullptr, false, &isRecommended));
  EXPECT_FALSE(isRecommended);
  EXPECT_EQ(mInterface->mPresentParams.AutoDepthStencilFormat, D3DFMT_D24X8);
  EXPECT_EQ(mApp->GetInteger("compat_D3DInterface"), 9);
  EXPECT_EQ(mApp->GetDouble("compat_D3DPSVersion"), 2.0);
  EXPECT_EQ(mApp->GetDouble("compat_D3DVSVersion"), 2.0);
  // The default of -1 tells a vendor written as 0 from one not written at all.
  EXPECT_EQ(mApp->GetInteger("compat_D3DVendorID", -1), 0);
  EXPECT_FALSE(mApp->GetString("compat_D3DDeviceDescription").empty());
  EXPECT_FALSE(mApp->GetString("compat_D3DDriverName").empty());
  // The version's four parts, also as one text.
  const std::wstring aVersion = mApp->GetString("compat_D3DDriverVersion");
  // The expected text is rebuilt from the four number properties, so the two forms cannot drift
  // apart.
  EXPECT_EQ(aVersion, std::to_wstring(mApp->GetInteger("compat_D3DDriverVersionA")) + L"." +
                          std::to_wstring(mApp->GetInteger("compat_D3DDriverVersionB")) + L"." +
                          std::to_wstring(mApp->GetInteger("compat_D3DDriverVersionC")) + L"." +
                          std::to_wstring(mApp->GetInteger("compat_D3DDriverVersionD")));

  // The adapter text the overlays show names the same adapter.
  const std::string aAdapter = mInterface->GetInfoString(Fayn::RenderDevice3D::INFOSTRING_Adapter);
  EXPECT_EQ(aAdapter.find('"'), 0u);
  EXPECT_NE(aAdapter.find(" V.0 D.0 "), std::string::npos) << aAdapter;
}

TEST_F(DeviceStartTest, TheGamesCompatibilityRulesAcceptThisAdapter) {
  std::string aPopup;
  ASSERT_TRUE(mApp->mCompat.StartUpFromText(
      "compat.cfg",
      TestSupport::ReadFile(std::filesystem::path(PELLACORD_SOURCE_DIR) / "data" / "compat.cfg"), &aPopup,
      mApp))
      << aPopup;
  // The game gives the script 32 MB when the driver tells no video memory, as here.
  mApp->SetInteger("compat_AppVidMemory", 32);
  // Preset to false, so the true below can come only from the start.
  bool isRecommended = false;
  ASSERT_TRUE(Start(nullptr, false, &isRecommended));
  EXPECT_TRUE(isRecommended);
  // D16 is the format used when depth matching is not asked for, so these rules do not ask for it
  // on this adapter.
  EXPECT_EQ(mInterface->mPresentParams.AutoDepthStencilFormat, D3DFMT_D16);
}

// A refusal by the script is not treated as an error: Start returns false, yet the result becomes
// RESULT_OK and no error text is set. Callers therefore have to look at the return value as well.
TEST_F(DeviceStartTest, AnAdapterTheScriptRefusesDoesNotStart) {
  UseScript(false, true, false);
  DDInterface::EResult aResult = DDInterface::RESULT_FAIL;
  EXPECT_FALSE(Start(&aResult));
  EXPECT_EQ(aResult, DDInterface::RESULT_OK);
  EXPECT_EQ(mInterface->mD3D, nullptr);
  EXPECT_EQ(mInterface->mD3DDevice, nullptr);
  EXPECT_EQ(mDisplay->mScreenImage, nullptr);
  EXPECT_FALSE(mDisplay->mD3DReady);
  EXPECT_TRUE(D3DInterface::sErrorString.empty());
}

// A test start goes far enough to succeed and report the recommendation, then gives up the device,
// the state manager and the screen, so a real start has to make them afresh.
TEST_F(DeviceStartTest, ATestStartLeavesNothingBehind) {
  UseScript(true, true, false);
  bool isRecommended = false;
  EXPECT_TRUE(Start(nullptr, true, &isRecommended));
  EXPECT_TRUE(isRecommended);
  EXPECT_EQ(mInterface->mD3D, nullptr);
  EXPECT_EQ(mInterface->mD3DDevice, nullptr);
  EXPECT_EQ(mInterface->mStateManager, nullptr);
  EXPECT_EQ(mDisplay->mScreenImage, nullptr);
  EXPECT_EQ(mDisplay->mScreenSurface, nullptr);
}

TEST_F(DeviceStartTest, DeviceCreationFailures) {
  struct Case {
    HRESULT mFailure;
    // How many CreateDevice calls in a row fail. With 1 the second attempt succeeds; with 2 both
    // attempts fail, and the error code decides between RESULT_3D_UNAVAILABLE and RESULT_OK.
    int mCount;
    bool mStarts;
    DDInterface::EResult mResult;
    const char* mErrorStart;
  };
  const Case kCases[] = {
      // The first refusal is retried with software vertex processing.
      {D3DERR_NOTAVAILABLE, 1, true, DDInterface::RESULT_OK, ""},
      {D3DERR_DEVICELOST, 2, false, DDInterface::RESULT_3D_UNAVAILABLE, "Create Device - Device Lost"},
      {D3DERR_NOTAVAILABLE, 2, false, DDInterface::RESULT_OK, "Create Device: D3DERR_NOTAVAILABLE"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.mFailure << " x" << c.mCount);
    // A case that started leaves a live device behind, so the next one begins by dropping it. The
    // error text is static and has to be cleared separately.
    mInterface->Cleanup();
    D3DInterface::sErrorString.clear();
    FailNext("CreateDevice", c.mFailure, c.mCount);
    DDInterface::EResult aResult = DDInterface::RESULT_FAIL;
    EXPECT_EQ(Start(&aResult), c.mStarts);
    EXPECT_EQ(aResult, c.mResult);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test
    // and more text may follow.
    EXPECT_EQ(D3DInterface::sErrorString.rfind(c.mErrorStart, 0), 0u) << D3DInterface::sErrorString;
    // A failed creation gives up the Direct3D object as well as the device, so both follow the
    // same flag.
    EXPECT_EQ(mInterface->mD3D != nullptr, c.mStarts);
    EXPECT_EQ(mInterface->mD3DDevice != nullptr, c.mStarts);
    // Drops a planned failure that was not used up, which would otherwise hit the next case.
    Veltrix::TestHooks::ClearFailures();
  }
}

// Makes one adapter query fail at a time. Each failure stops the start and leaves no Direct3D
// objects, but only the failed CheckDeviceType reports RESULT_3D_UNAVAILABLE.
TEST_F(DeviceStartTest, AFailedAdapterQueryFailsTheStart) {
  struct Case {
    const char* mCall;
    DDInterface::EResult mResult;
    const char* mError;
  };
  const Case kCases[] = {
      {"CheckDeviceType", DDInterface::RESULT_3D_UNAVAILABLE, "SetupSupportRenderTargetFormats"},
      {"CheckDeviceFormat", DDInterface::RESULT_OK, ""},
      {"GetDeviceCaps", DDInterface::RESULT_OK, "GetDeviceCaps failed"},
      {"GetAdapterDisplayMode", DDInterface::RESULT_OK, ""},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.mCall);
    D3DInterface::sErrorString.clear();
    FailNext(c.mCall, D3DERR_NOTAVAILABLE);
    // Preset to a value no case expects, so RESULT_OK here proves that the start wrote it even
    // though it failed.
    DDInterface::EResult aResult = DDInterface::RESULT_FAIL;
    EXPECT_FALSE(Start(&aResult));
    EXPECT_EQ(aResult, c.mResult);
    EXPECT_EQ(D3DInterface::sErrorString.rfind(c.mError, 0), 0u) << D3DInterface::sErrorString;
    EXPECT_EQ(mInterface->mD3D, nullptr);
    EXPECT_EQ(mInterface->mD3DDevice, nullptr);
    Veltrix::TestHooks::ClearFailures();
  }
}

TEST_F(DeviceStartTest, PresentThroughLossAndDriverErrors) {
  ASSERT_TRUE(Start());
  FillScreen(Fayn::TRect<int>(0, 0, kWidth, kHeight), Fayn::Color(0, 0, 255));
  // With this flag the flush merely notes the eviction; a present that gets through carries it
  // out.
  mInterface->Flush(Fayn::RenderDevice3D::FLUSHF_ManagedResources_OnPresent);
  EXPECT_TRUE(mInterface->mDeferredFlushPending);

  // A lost device: false, and nothing is touched (the deferred eviction still waits).
  mInterface->mZBufferNeedsClear = false;
  FailNext("Present", D3DERR_DEVICELOST);
  EXPECT_FALSE(PresentScreen());
  EXPECT_TRUE(mInterface->mDeferredFlushPending);
  EXPECT_FALSE(mInterface->mZBufferNeedsClear);
  EXPECT_TRUE(D3DInterface::sErrorString.empty());

  // A driver error resets the device: the eviction happens once, after the present.
  FailNext("Present", D3DERR_DRIVERINTERNALERROR);
  EXPECT_TRUE(PresentScreen()) << D3DInterface::sErrorString;
  EXPECT_FALSE(mInterface->mDeferredFlushPending);
  EXPECT_TRUE(mInterface->mZBufferNeedsClear);
  // The screen's target survived the reset: the next frame shows it without drawing it again.
  EXPECT_TRUE(PresentScreen());
  // Index 80 * 60 / 2 = 2400 is the first pixel of row 30, in the part the blue fill covered.
  EXPECT_EQ(BackBufferPixels().at(kWidth * kHeight / 2), 0xFF0000FFu);

  // Any other failure is named.
  FailNext("Present", D3DERR_INVALIDCALL);
  // Calls the interface directly, so the failure comes from the present itself and not from
  // drawing the screen beforehand.
  EXPECT_FALSE(mInterface->Present(nullptr, nullptr));
  EXPECT_EQ(D3DInterface::sErrorString, "Present: D3DERR_INVALIDCALL");
}

// Flushing the current scene counts a frame even when no scene is open.
TEST_F(DeviceStartTest, AnEndedSceneAlwaysAdvancesTheFrame) {
  ASSERT_TRUE(Start());
  // The start leaves the screen's scene open; the first frame's end closes it.
  EXPECT_TRUE(mInterface->mSceneBegun);
  mInterface->Flush(Fayn::RenderDevice3D::FLUSHF_CurrentScene);
  // Read after the first flush, so that the difference of 1 belongs to the second flush alone.
  const unsigned aFrame = mInterface->mFrameNumber;
  ASSERT_FALSE(mInterface->mSceneBegun);
  EXPECT_TRUE(mInterface->Flush(Fayn::RenderDevice3D::FLUSHF_CurrentScene));
  EXPECT_EQ(mInterface->mFrameNumber, aFrame + 1);
}

TEST_F(DeviceStartTest, InformationTexts) {
  using R = Fayn::RenderDevice3D;
  // Nothing to tell before the start.
  for (R::EInfoString aKind : {R::INFOSTRING_Adapter, R::INFOSTRING_DisplayMode, R::INFOSTRING_BackBufferSize,
                               R::INFOSTRING_TextureMemory})
    EXPECT_EQ(mInterface->GetInfoString(aKind), "") << aKind;
  ASSERT_TRUE(Start());
  EXPECT_EQ(mInterface->GetInfoString(R::INFOSTRING_DrvProductVersion), "");
  EXPECT_EQ(mInterface->GetInfoString(R::INFOSTRING_ResourceStats), "");
  EXPECT_EQ(mInterface->GetInfoString(R::INFOSTRING_BackBufferSize), "80x60x32 (X8R8G8B8)");
  // Size and refresh rate depend on the machine, so only the shape of the text is checked; the
  // refresh part may be absent.
  EXPECT_TRUE(std::regex_match(mInterface->GetInfoString(R::INFOSTRING_DisplayMode),
                               std::regex(R"(\d+x\d+x32 \(X8R8G8B8\)( @ \d+Hz)?)")))
      << mInterface->GetInfoString(R::INFOSTRING_DisplayMode);
  // The screen's target is the one texture so far: 80 x 60 x 4 bytes, rounded up to 19kB.
  EXPECT_EQ(mInterface->GetInfoString(R::INFOSTRING_TextureMemory),
            "0kB Drawn (0%) / 19kB Alloced / 0kB Wasted (0%)");
  // The real totals are put aside and restored at the end, so that what runs after this test does
  // not see the made-up ones.
  const int aTextureMemory = mInterface->mTotalTextureMemory, aImageMemory = mInterface->mTotalImageMemory;
  // With nothing allocated the shares must come out as 0% and not divide by zero.
  mInterface->mTotalTextureMemory = mInterface->mTotalImageMemory = 0;
  EXPECT_EQ(mInterface->GetInfoString(R::INFOSTRING_TextureMemory),
            "0kB Drawn (0%) / 0kB Alloced / 0kB Wasted (0%)");
  // Kilobytes round up.
  mInterface->mTotalTextureMemory = 2049;
  mInterface->mTotalImageMemory = 1024;
  mInterface->mTextureBytesThisFrame = 1024;
  EXPECT_EQ(mInterface->GetInfoString(R::INFOSTRING_TextureMemory),
            "1kB Drawn (33%) / 3kB Alloced / 2kB Wasted (66%)");
  mInterface->mTotalTextureMemory = aTextureMemory;
  mInterface->mTotalImageMemory = aImageMemory;
}

// The two flags choose among four kinds of object, so type, format, usage and pool are checked for
// each combination.
TEST_F(DeviceStartTest, SurfacesOfEachKind) {
  ASSERT_TRUE(Start());
  struct Case {
    bool mRenderTarget, mTexture;
    D3DRESOURCETYPE mType;
    D3DFORMAT mFormat;
    DWORD mUsage;
    D3DPOOL mPool;
  };
  const Case kCases[] = {
      {false, true, D3DRTYPE_TEXTURE, D3DFMT_A8R8G8B8, 0, D3DPOOL_MANAGED},
      {true, true, D3DRTYPE_TEXTURE, D3DFMT_A8R8G8B8, D3DUSAGE_RENDERTARGET, D3DPOOL_DEFAULT},
      {true, false, D3DRTYPE_SURFACE, D3DFMT_X8R8G8B8, D3DUSAGE_RENDERTARGET, D3DPOOL_DEFAULT},
      {false, false, D3DRTYPE_SURFACE, D3DFMT_X8R8G8B8, 0, D3DPOOL_SYSTEMMEM},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.mRenderTarget << c.mTexture);
    IUnknown* aObject = mInterface->CreateSurface(16, 8, c.mRenderTarget, c.mTexture);
    ASSERT_NE(aObject, nullptr);
    // Textures and surfaces both derive from the resource interface, so the type can be asked
    // before choosing the cast below; a wrong cast would call through the wrong interface.
    auto* aResource = static_cast<IDirect3DResource9*>(aObject);
    ASSERT_EQ(aResource->GetType(), c.mType);
    D3DSURFACE_DESC aDesc{};
    if (c.mTexture)
      ASSERT_EQ(static_cast<IDirect3DTexture9*>(aObject)->GetLevelDesc(0, &aDesc), D3D_OK);
    else
      ASSERT_EQ(static_cast<IDirect3DSurface9*>(aObject)->GetDesc(&aDesc), D3D_OK);
    EXPECT_EQ(aDesc.Width, 16u);
    EXPECT_EQ(aDesc.Format, c.mFormat);
    // Other usage bits are masked out, so the check concerns the render-target bit alone.
    EXPECT_EQ(aDesc.Usage & D3DUSAGE_RENDERTARGET, c.mUsage);
    EXPECT_EQ(aDesc.Pool, c.mPool);
    aObject->Release();
  }
  // A failed render-target creation is retried once.
  FailNext("CreateRenderTarget", D3DERR_OUTOFVIDEOMEMORY);
  IUnknown* aRetried = mInterface->CreateSurface(16, 8, true, false);
  EXPECT_NE(aRetried, nullptr);
  // EXPECT does not stop the test, so a null result has to be kept from the Release.
  if (aRetried != nullptr) aRetried->Release();
  // A plain surface gets no second attempt: a single failure is enough for a null result.
  FailNext("CreateOffscreenPlainSurface", D3DERR_OUTOFVIDEOMEMORY);
  EXPECT_EQ(mInterface->CreateSurface(16, 8, false, false), nullptr);
}

TEST_F(DeviceStartTest, OnlyRenderTargetSurfacesAreCopiedIntoTheTarget) {
  ASSERT_TRUE(Start());
  auto* aTarget = static_cast<IDirect3DSurface9*>(mInterface->CreateSurface(8, 8, true, false));
  auto* aPlain = static_cast<IDirect3DSurface9*>(mInterface->CreateSurface(8, 8, false, false));
  ASSERT_NE(aTarget, nullptr);
  ASSERT_NE(aPlain, nullptr);
  // Ends the open scene before the test changes render targets on the device behind the
  // interface's back.
  mInterface->Flush(Fayn::RenderDevice3D::FLUSHF_CurrentScene);
  IDirect3DDevice9* aDevice = mInterface->mD3DDevice;
  ASSERT_EQ(aDevice->SetRenderTarget(0, aTarget), D3D_OK);
  // The render target is coloured by clearing it; the plain surface lies in system memory and is
  // written through a lock instead.
  ASSERT_EQ(aDevice->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF00FF00, 1.0f, 0), D3D_OK);
  // The back buffer becomes the target again, since the copies below go into whatever target is
  // current.
  ASSERT_EQ(aDevice->SetRenderTarget(0, static_cast<IDirect3DSurface9*>(mInterface->mBackBufferSurface)),
            D3D_OK);
  D3DLOCKED_RECT aLocked{};
  ASSERT_EQ(aPlain->LockRect(&aLocked, nullptr, 0), D3D_OK);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) static_cast<uint32_t*>(aLocked.pBits)[y * aLocked.Pitch / 4 + x] = 0xFFFFFFFF;
  aPlain->UnlockRect();

  // This copy must leave no trace: the source is white, yet pixel (0, 0) is expected to stay
  // black.
  mInterface->BltSurface(aPlain, Fayn::TRect<int>(0, 0, 8, 8), Fayn::TRect<int>(0, 0, 8, 8));
  mInterface->BltSurface(aTarget, Fayn::TRect<int>(10, 10, 8, 8), Fayn::TRect<int>(0, 0, 8, 8));
  mInterface->Flush(Fayn::RenderDevice3D::FLUSHF_CurrentScene);
  const std::vector<uint32_t> aPixels = BackBufferPixels();
  EXPECT_EQ(aPixels[0], 0xFF000000u);
  // The second copy covers 10 to 17 both ways, so (12, 12) lies inside it.
  EXPECT_EQ(aPixels[12 * kWidth + 12], 0xFF00FF00u);
  aTarget->Release();
  aPlain->Release();

  // A device that cannot stretch from textures gets a level of a target texture drawn as a quad, scaled.
  D3DInterface::sCanStretchRectFromTextures = false;
  auto* aTexture = static_cast<IDirect3DTexture9*>(mInterface->CreateSurface(8, 8, true, true));
  ASSERT_NE(aTexture, nullptr);
  IDirect3DSurface9* aLevel = nullptr;
  // GetSurfaceLevel adds a reference, so the level and its texture are both released at the end.
  ASSERT_EQ(aTexture->GetSurfaceLevel(0, &aLevel), D3D_OK);
  ASSERT_EQ(aDevice->SetRenderTarget(0, aLevel), D3D_OK);
  ASSERT_EQ(aDevice->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFFFF00FF, 1.0f, 0), D3D_OK);
  ASSERT_EQ(aDevice->SetRenderTarget(0, static_cast<IDirect3DSurface9*>(mInterface->mBackBufferSurface)),
            D3D_OK);
  // The 8 x 8 level is doubled to 16 x 16 at (30, 30). It covers 30 to 45, so (45, 45) is the last
  // pixel drawn and (46, 46) the first left black.
  mInterface->BltSurface(aLevel, Fayn::TRect<int>(30, 30, 16, 16), Fayn::TRect<int>(0, 0, 8, 8));
  mInterface->Flush(Fayn::RenderDevice3D::FLUSHF_CurrentScene);
  const std::vector<uint32_t> aQuad = BackBufferPixels();
  EXPECT_EQ(aQuad[30 * kWidth + 30], 0xFFFF00FFu);
  EXPECT_EQ(aQuad[45 * kWidth + 45], 0xFFFF00FFu);
  EXPECT_EQ(aQuad[46 * kWidth + 46], 0xFF000000u);
  aLevel->Release();
  aTexture->Release();
}

TEST_F(DeviceStartTest, PrimitivesInTheBatchFormat) {
  ASSERT_TRUE(Start());
  // A new scene draws into the back buffer.
  mInterface->Flush(Fayn::RenderDevice3D::FLUSHF_CurrentScene);
  // Opens the new scene, as the flush before it ended the one left by the start.
  ASSERT_TRUE(mInterface->PreDraw());
  // Vertices are already in screen coordinates, with depth 0 and white as the colour, so x and y
  // can be compared directly with pixels.
  auto Vertex = [](float x, float y) {
    return Fayn::_D3DTLVERTEX{x, y, 0.0f, 1.0f, 0xFFFFFFFF, 0, 0.0f, 0.0f};
  };
  // Points at pixel centres (2, 2) and (5, 2); a line list of one horizontal line along row 6.
  const Fayn::_D3DTLVERTEX aPoints[] = {Vertex(2, 2), Vertex(5, 2)};
  const Fayn::_D3DTLVERTEX aLine[] = {Vertex(1, 6), Vertex(9, 6)};
  // The count is in primitives, not vertices: 2 points take 2 vertices, and 1 line also takes 2.
  // The 32 is the size of a vertex in bytes.
  mInterface->DrawPrimitiveInternal(D3DPT_POINTLIST, 2, aPoints, 32, D3DInterface::kTLVertexFormat);
  mInterface->DrawPrimitiveInternal(D3DPT_LINELIST, 1, aLine, 32, D3DInterface::kTLVertexFormat);
  // 400 triangles do not fit the dynamic buffer: they go through the user-pointer draw.
  std::vector<Fayn::_D3DTLVERTEX> aTriangles;
  // 400 copies of one triangle make 1200 vertices, or 38400 bytes at 32 each.
  for (int i = 0; i < 400; ++i) {
    aTriangles.push_back(Vertex(40, 40));
    aTriangles.push_back(Vertex(50, 40));
    aTriangles.push_back(Vertex(40, 50));
  }
  // Failing this particular call shows which path was taken: the error text appears only if the
  // draw went through DrawPrimitiveUP.
  FailNext("DrawPrimitiveUP", D3DERR_INVALIDCALL);
  mInterface->DrawPrimitiveInternal(D3DPT_TRIANGLELIST, 400, aTriangles.data(), 32,
                                    D3DInterface::kTLVertexFormat);
  EXPECT_EQ(D3DInterface::sErrorString,
            "DrawPrimitiveInternal DrawPrimitiveUP (Overflow): D3DERR_INVALIDCALL");
  // The planned failure is used up, so the same draw now succeeds and the pixels can be checked.
  mInterface->DrawPrimitiveInternal(D3DPT_TRIANGLELIST, 400, aTriangles.data(), 32,
                                    D3DInterface::kTLVertexFormat);
  mInterface->Flush(Fayn::RenderDevice3D::FLUSHF_CurrentScene);

  const std::vector<uint32_t> aPixels = BackBufferPixels();
  // at() checks the range, so a back buffer of an unexpected size raises an error and does not
  // read past the end.
  auto At = [&](int x, int y) { return aPixels.at(size_t(y) * kWidth + x); };
  EXPECT_EQ(At(2, 2), 0xFFFFFFFFu);
  EXPECT_EQ(At(5, 2), 0xFFFFFFFFu);
  EXPECT_EQ(At(3, 2), 0xFF000000u);
  EXPECT_EQ(At(1, 6), 0xFFFFFFFFu);
  // The line's end point (9, 6) is not tested, because Direct3D leaves out the last pixel of a
  // line; 8 is the last one drawn.
  EXPECT_EQ(At(8, 6), 0xFFFFFFFFu);
  EXPECT_EQ(At(5, 7), 0xFF000000u);
  // Inside the triangle: its long side runs where x + y = 90, and 42 + 42 = 84 falls short of
  // that.
  EXPECT_EQ(At(42, 42), 0xFFFFFFFFu);
}

}  // namespace
