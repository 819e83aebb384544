// The display interface on the headless device: starting and fitting the draw buffer, halving surfaces,
// presenting, names of results and render modes, pointer mapping, and the software cursor's placement.
#include "FaynAppFramework/Foundation/Color.h"
#include "FaynAppFramework/Images/MemoryImage.h"
#include "FaynAppFramework/Renderer/D3D9Interface.h"
#include "FaynAppFramework/Renderer/D3DObject.h"
#include "FaynAppFramework/Shell/DDInterface.h"
#include "FaynAppFramework/Shell/FaynAppBase.h"
#include "Support/HeadlessDevice.h"
#include "Support/HeadlessRenderer.h"
#include "Support/ScopedEnv.h"
#include "Support/ScopedTempFolder.h"
#include "Veltrix/Capture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

SUPPORT_HEADLESS_DEVICE_ENVIRONMENT();

namespace {

using Fayn::DDInterface;
using Fayn::TRect;

class DisplayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(Support::HeadlessDeviceEnvironment::Direct3D(), nullptr);
    mEnv.Set("XDG_DATA_HOME", mFolder.Path().string());
    Support::ResetRendererGlobals();
    Veltrix::TestHooks::ClearFailures();
    ASSERT_EQ(Fayn::gFaynAppBase, nullptr);
    mApp = std::make_unique<Fayn::FaynAppBase>();
    mDisplay = new DDInterface(mApp.get());
    mApp->mDDInterface = mDisplay;
  }
  void TearDown() override {
    Veltrix::TestHooks::ClearFailures();
    mApp.reset();
    Support::ResetRendererGlobals();
    Fayn::FScreen = false;
  }

  // Starts the display without a window, as MakeWindow does for a new display (3D already on).
  DDInterface::EResult Start(int theWidth, int theHeight, bool enableResize = false) {
    mApp->mWidth = theWidth;
    mApp->mHeight = theHeight;
    mApp->mEnableWindowResize = enableResize;
    mDisplay->mIs3D = true;
    return mDisplay->Init(nullptr, true);
  }

  // The red pixels of a frame theWidth wide (a cursor drawn red) have their middle at (theX, theY).
  static void ExpectRedCentredAt(const std::vector<uint32_t>& thePixels, uint32_t theWidth, double theX,
                                 double theY) {
    long aSumX = 0, aSumY = 0, aCount = 0;
    for (size_t i = 0; i < thePixels.size(); ++i)
      if (Support::ChannelsNear(thePixels[i], 0xFFFF0000u, 8)) {
        aSumX += long(i % theWidth);
        aSumY += long(i / theWidth);
        ++aCount;
      }
    ASSERT_GT(aCount, 100);
    EXPECT_NEAR(double(aSumX) / double(aCount), theX, 1.0);
    EXPECT_NEAR(double(aSumY) / double(aCount), theY, 1.0);
  }

  TestSupport::ScopedTempFolder mFolder;
  TestSupport::ScopedEnv mEnv;
  std::unique_ptr<Fayn::FaynAppBase> mApp;
  DDInterface* mDisplay = nullptr;
};

TEST_F(DisplayTest, AWideDisplayWidensTheBufferOrPillarBoxesIt) {
  // Resizing on: the buffer takes the desktop's aspect and covers the whole area.
  ASSERT_EQ(Start(1600, 1200, true), DDInterface::RESULT_OK);
  EXPECT_TRUE(mDisplay->mIsWidescreen);
  EXPECT_EQ(mDisplay->mWidth, 1920);
  EXPECT_EQ(mDisplay->mHeight, 1200);
  EXPECT_EQ(mDisplay->mPresentationRect, TRect<int>(0, 0, 1920, 1200));
  EXPECT_EQ(mDisplay->GetScreenImage()->GetWidth(), 1920);
  EXPECT_EQ(mDisplay->mInitCount, 1);

  // Resizing off: the fitting as the start computed it before the device (which fails here) said otherwise.
  Veltrix::TestHooks::FailNext("CreateDevice", D3DERR_NOTAVAILABLE, 2);
  EXPECT_EQ(Start(1600, 1200, false), DDInterface::RESULT_3D_FAIL);
  EXPECT_EQ(mDisplay->mWidth, 1600);
  EXPECT_EQ(mDisplay->mPresentationRect, TRect<int>(160, 0, 1600, 1200));
  EXPECT_EQ(mDisplay->mD3DInterface, nullptr);
  EXPECT_FALSE(mDisplay->Redraw(nullptr));
}

TEST_F(DisplayTest, HalvingSurfacesFollowTheWindowHeight) {
  ASSERT_EQ(Start(800, 600), DDInterface::RESULT_OK);
  struct Case {
    int mHeight;
    int mSurfaces;
  };
  for (const Case& c : {Case{600, 0}, Case{300, 0}, Case{299, 1}, Case{149, 2}, Case{74, 3}, Case{10, 3}}) {
    EXPECT_FALSE(mDisplay->WindowResize(c.mHeight * 4 / 3, c.mHeight));
    int aCount = 0;
    for (IUnknown* aSurface : mDisplay->mDownscaleSurfaces) aCount += aSurface != nullptr;
    EXPECT_EQ(aCount, c.mSurfaces) << "window height " << c.mHeight;
    EXPECT_EQ(mDisplay->mPresentationRect, TRect<int>(0, 0, c.mHeight * 4 / 3, c.mHeight));
  }
}

TEST_F(DisplayTest, PresentsTheScreenImageThroughHalvingSurfaces) {
  EXPECT_FALSE(mDisplay->Redraw(nullptr)) << "nothing to present before a start";
  ASSERT_EQ(Start(200, 150), DDInterface::RESULT_OK);
  auto* aDevice = static_cast<Fayn::D3D9Interface*>(mDisplay->mD3DInterface);
  ASSERT_TRUE(aDevice->SetRenderTarget(mDisplay->GetScreenImage()));
  aDevice->WinFillRect(TRect<int>(0, 0, 100, 150), Fayn::Color(255, 0, 0), 0);
  aDevice->WinFillRect(TRect<int>(100, 0, 100, 150), Fayn::Color(0, 0, 255), 0);
  ASSERT_TRUE(mDisplay->Redraw(nullptr));
  std::vector<uint32_t> aPixels(200 * 150);
  ASSERT_TRUE(Veltrix::CaptureLastPresent(200, 150, aPixels.data()));
  EXPECT_EQ(aPixels[75 * 200 + 10], 0xFFFF0000u);
  EXPECT_EQ(aPixels[75 * 200 + 190], 0xFF0000FFu);

  // A window under half the buffer's height: the picture goes through one half-size surface first.
  ASSERT_FALSE(mDisplay->WindowResize(80, 60));
  ASSERT_NE(mDisplay->mDownscaleSurfaces[0], nullptr);
  ASSERT_TRUE(mDisplay->Redraw(nullptr));
  ASSERT_TRUE(Veltrix::CaptureLastPresent(80, 60, aPixels.data()));
  EXPECT_TRUE(Support::ChannelsNear(aPixels[30 * 80 + 10], 0xFFFF0000u, 2));
  EXPECT_TRUE(Support::ChannelsNear(aPixels[30 * 80 + 70], 0xFF0000FFu, 2));

  // A window without an area (a host reports one before it lays the window out) keeps the presentation:
  // the device is never asked to present an empty rectangle, which it refuses.
  const TRect<int> aBefore = mDisplay->mPresentationRect;
  EXPECT_FALSE(mDisplay->WindowResize(0, 0));
  EXPECT_EQ(mDisplay->mPresentationRect, aBefore);
  ASSERT_TRUE(mDisplay->Redraw(nullptr));
  EXPECT_TRUE(Fayn::D3DInterface::sErrorString.empty()) << Fayn::D3DInterface::sErrorString;

  // A device error pending: nothing is presented.
  Fayn::D3DInterface::sErrorString = "Present: D3DERR_DEVICELOST";
  EXPECT_FALSE(mDisplay->Redraw(nullptr));
  Fayn::D3DInterface::sErrorString.clear();
}

TEST_F(DisplayTest, TheSoftwareCursorIsDrawnAtThePointerAtBothArtSizes) {
  // A 16 x 16 red square as the cursor: its middle must be drawn where the pointer is, whatever the
  // size of the game's screen (800 x 600 with the smaller art, 1600 x 1200 with the larger).
  for (const auto& [aWidth, aHeight] : {std::pair{800, 600}, std::pair{1600, 1200}}) {
    SCOPED_TRACE(aWidth);
    ASSERT_EQ(Start(aWidth, aHeight, true), DDInterface::RESULT_OK);
    uint32_t aBufferWidth = 0;
    uint32_t aBufferHeight = 0;
    mDisplay->mD3DInterface->GetBackBufferDimensions(aBufferWidth, aBufferHeight);
    ASSERT_GT(aBufferWidth, 300u);
    Fayn::MemoryImage aCursor(mApp.get());
    aCursor.Create(16, 16);
    std::fill(aCursor.GetBits(), aCursor.GetBits() + 16 * 16, 0xFFFF0000u);
    aCursor.BitsChanged();
    mDisplay->SetCursorImage(&aCursor);
    mDisplay->mMouseX = 200;
    mDisplay->mMouseY = 290;
    auto* aDevice = static_cast<Fayn::D3D9Interface*>(mDisplay->mD3DInterface);
    ASSERT_TRUE(aDevice->SetRenderTarget(mDisplay->GetScreenImage()));
    aDevice->WinFillRect(TRect<int>(0, 0, mDisplay->mWidth, mDisplay->mHeight), Fayn::Color(0, 0, 0), 0);
    ASSERT_TRUE(mDisplay->Redraw(nullptr));
    std::vector<uint32_t> aPixels(size_t(aBufferWidth) * aBufferHeight);
    ASSERT_TRUE(Veltrix::CaptureLastPresent(aBufferWidth, aBufferHeight, aPixels.data()));
    ExpectRedCentredAt(aPixels, aBufferWidth, 199.5, 289.5);
    mDisplay->SetCursorImage(nullptr);
  }
}

// Full screen on a display as tall as the draw buffer but wider (1024 x 600 for 960 x 600) puts the
// picture between bars, 32 pixels from the window's left edge: the present places it there, reading the
// back buffer from its corner (whose width the picture fills), and the software cursor still lands on the
// pointer. Read from the back buffer at the picture's place, the present was refused.
TEST_F(DisplayTest, APictureBetweenBarsIsPlacedByThePresentWithTheCursorOnThePointer) {
  ASSERT_EQ(Start(800, 600, true), DDInterface::RESULT_OK);
  ASSERT_EQ(mDisplay->mWidth, 960);
  uint32_t aBufferWidth = 0;
  uint32_t aBufferHeight = 0;
  mDisplay->mD3DInterface->GetBackBufferDimensions(aBufferWidth, aBufferHeight);
  ASSERT_EQ(aBufferWidth, 960u);
  ASSERT_EQ(aBufferHeight, 600u);
  mDisplay->mPresentationRect = TRect<int>(32, 0, 960, 600);
  Fayn::MemoryImage aCursor(mApp.get());
  aCursor.Create(16, 16);
  std::fill(aCursor.GetBits(), aCursor.GetBits() + 16 * 16, 0xFFFF0000u);
  aCursor.BitsChanged();
  mDisplay->SetCursorImage(&aCursor);
  mDisplay->mMouseX = 232;
  mDisplay->mMouseY = 290;
  auto* aDevice = static_cast<Fayn::D3D9Interface*>(mDisplay->mD3DInterface);
  ASSERT_TRUE(aDevice->SetRenderTarget(mDisplay->GetScreenImage()));
  aDevice->WinFillRect(TRect<int>(0, 0, 960, 600), Fayn::Color(0, 255, 0), 0);
  ASSERT_TRUE(mDisplay->Redraw(nullptr)) << Fayn::D3DInterface::sErrorString;
  // Without a window the present's picture is the back buffer's size: the part past its right edge is cut.
  std::vector<uint32_t> aPixels(size_t(aBufferWidth) * aBufferHeight);
  ASSERT_TRUE(Veltrix::CaptureLastPresent(aBufferWidth, aBufferHeight, aPixels.data()));
  EXPECT_EQ(aPixels[100 * aBufferWidth + 31], 0xFF000000u) << "the bar";
  EXPECT_EQ(aPixels[100 * aBufferWidth + 32], 0xFF00FF00u) << "the picture's left edge";
  ExpectRedCentredAt(aPixels, aBufferWidth, 231.5, 289.5);
  mDisplay->SetCursorImage(nullptr);
}

// A frame waits while a 3D object of the display has no device data (the device's start loads it again):
// nothing is presented until the object has it.
TEST_F(DisplayTest, AFrameWaitsWhileA3DObjectLacksItsDeviceData) {
  ASSERT_EQ(Start(64, 48), DDInterface::RESULT_OK);
  auto* aDevice = static_cast<Fayn::D3D9Interface*>(mDisplay->mD3DInterface);
  ASSERT_TRUE(aDevice->SetRenderTarget(mDisplay->GetScreenImage()));
  aDevice->WinFillRect(TRect<int>(0, 0, 64, 48), Fayn::Color(0, 0, 255), 0);
  ASSERT_TRUE(mDisplay->Redraw(nullptr));
  auto anObject = std::make_unique<Fayn::D3DObject>(mDisplay);
  ASSERT_EQ(anObject->mFrameData, nullptr);
  ASSERT_TRUE(aDevice->SetRenderTarget(mDisplay->GetScreenImage()));
  aDevice->WinFillRect(TRect<int>(0, 0, 64, 48), Fayn::Color(255, 0, 0), 0);
  EXPECT_FALSE(mDisplay->Redraw(nullptr));
  EXPECT_FALSE(mDisplay->mInRedraw);
  std::vector<uint32_t> aPixels(64 * 48);
  ASSERT_TRUE(Veltrix::CaptureLastPresent(64, 48, aPixels.data()));
  EXPECT_EQ(aPixels[24 * 64 + 32], 0xFF0000FFu) << "the last frame stays";
  anObject->mFrameData = new Fayn::D3DObjectFrame();
  ASSERT_TRUE(mDisplay->Redraw(nullptr));
  ASSERT_TRUE(Veltrix::CaptureLastPresent(64, 48, aPixels.data()));
  EXPECT_EQ(aPixels[24 * 64 + 32], 0xFFFF0000u);
}

TEST_F(DisplayTest, RefreshRatesAreTakenIntoRange) {
  struct Case {
    int mRate;
    int mExpected;
    int mMs;
  };
  for (const Case& c : {Case{0, 60, 16}, Case{59, 60, 16}, Case{75, 75, 13}, Case{120, 100, 10}}) {
    mDisplay->SetRefreshRate(c.mRate);
    EXPECT_EQ(mDisplay->mRefreshRate, c.mExpected) << c.mRate;
    EXPECT_EQ(mDisplay->mMillisecondsPerFrame, c.mMs) << c.mRate;
  }
  // Every start of the display while a demo is recorded writes the rate into the stream (one command).
  mApp->mWidth = 64;
  mApp->mHeight = 48;
  mApp->mRecordingDemoBuffer = true;
  ASSERT_EQ(mApp->InitDDInterface(), DDInterface::RESULT_OK);
  EXPECT_EQ(mApp->mSyncRefreshRate, mDisplay->mRefreshRate);
  EXPECT_EQ(mApp->mDemoBuffer.GetDataLenBits(), 26);
  mApp->mRecordingDemoBuffer = false;
}

TEST_F(DisplayTest, NamesOfResultsAndRenderModes) {
  EXPECT_EQ(DDInterface::ResultToString(0), "RESULT_OK");
  EXPECT_EQ(DDInterface::ResultToString(6), "RESULT_INVALID_COLORDEPTH");
  EXPECT_EQ(DDInterface::ResultToString(7), "RESULT_UNKNOWN");
  EXPECT_EQ(DDInterface::ResultToString(-1), "RESULT_UNKNOWN");
  EXPECT_EQ(DDInterface::GetRenderModeString(4, 0x0A, false, false), "Wireframe (HalfTris|PreventLag)");
  EXPECT_EQ(DDInterface::GetRenderModeString(0, 0, false, false), "Default ()");
  EXPECT_EQ(DDInterface::GetRenderModeString(6, 0x1F, true, false),
            "NoBatching|HalfTris|NoDynVB|PreventLag|NoTriRep");
  EXPECT_EQ(DDInterface::GetRenderModeString(1, 0x1F, false, true), "Overdraw");
}

TEST_F(DisplayTest, SurfacesAndErrors) {
  DDInterface::SurfaceDesc aDesc;
  IUnknown* aSurface = nullptr;
  EXPECT_EQ(mDisplay->CreateSurface(&aDesc, &aSurface), int32_t(0x80000003)) << "no device yet";
  ASSERT_EQ(Start(64, 48), DDInterface::RESULT_OK);
  EXPECT_EQ(mDisplay->CreateSurface(nullptr, &aSurface), int32_t(0x80000003));
  aDesc.mFlags = DDInterface::kDescWidth;
  aDesc.mWidth = 16;
  EXPECT_EQ(mDisplay->CreateSurface(&aDesc, &aSurface), int32_t(0x88760064));
  aDesc.mFlags |= DDInterface::kDescHeight;
  aDesc.mHeight = 8;
  EXPECT_EQ(mDisplay->CreateSurface(&aDesc, nullptr), int32_t(0x80000003));
  ASSERT_EQ(mDisplay->CreateSurface(&aDesc, &aSurface), 0);
  ASSERT_NE(aSurface, nullptr);
  aSurface->Release();

  EXPECT_FALSE(mDisplay->GotDXError(0, "Fine"));
  EXPECT_TRUE(mDisplay->GotDXError(int32_t(0x88760064), "CreateSurface"));
  EXPECT_EQ(mDisplay->mErrorString, "CreateSurface: DDERR_INVALIDCAPS");
}

TEST_F(DisplayTest, PointerMappingIntoTheDrawBuffer) {
  int aX = 50;
  int aY = 60;
  mDisplay->RemapMouse(aX, aY);
  EXPECT_EQ(aX, 50) << "unchanged before a start";
  ASSERT_EQ(Start(800, 600), DDInterface::RESULT_OK);
  mDisplay->WindowResize(400, 300);
  aX = 100;
  aY = 150;
  mDisplay->RemapMouse(aX, aY);
  EXPECT_EQ(aX, 200);
  EXPECT_EQ(aY, 300);
  // An empty presentation rectangle (a window of no size) leaves the point as it is.
  mDisplay->mPresentationRect = TRect<int>(0, 0, 0, 0);
  aX = 7;
  aY = 9;
  mDisplay->RemapMouse(aX, aY);
  EXPECT_EQ(aX, 7);
  EXPECT_EQ(aY, 9);
}

TEST_F(DisplayTest, SoftwareCursorPlacement) {
  Fayn::MemoryImage aSmall(mApp.get());
  aSmall.Create(32, 32);
  Fayn::MemoryImage aOdd(mApp.get());
  aOdd.Create(33, 33);
  float aX = 0;
  float aY = 0;
  int aSpaceWidth = 0;
  int aSpaceHeight = 0;
  EXPECT_FALSE(mDisplay->CursorPlacement(0, 0, aX, aY, aSpaceWidth, aSpaceHeight)) << "no image";

  // Windowed at a scale of 1: the image is centred in its 64 x 64 cell on the pointer.
  mDisplay->mIsWindowed = true;
  mDisplay->mPresentationRect = TRect<int>(0, 0, 1600, 1200);
  EXPECT_TRUE(mDisplay->SetCursorImage(&aSmall));
  EXPECT_FALSE(mDisplay->SetCursorImage(&aSmall)) << "the same image twice is no change";
  ASSERT_TRUE(mDisplay->CursorPlacement(100, 100, aX, aY, aSpaceWidth, aSpaceHeight));
  EXPECT_EQ(aX, 84.0f);
  EXPECT_EQ(aY, 84.0f);
  EXPECT_EQ(aSpaceWidth, 1600);
  mDisplay->SetCursorImage(&aOdd);
  ASSERT_TRUE(mDisplay->CursorPlacement(100, 100, aX, aY, aSpaceWidth, aSpaceHeight));
  EXPECT_EQ(aX, 83.0f);
  EXPECT_EQ(aY, 83.0f);

  // An empty destination draws nothing instead of dividing by zero.
  mDisplay->mPresentationRect = TRect<int>(0, 0, 0, 0);
  EXPECT_FALSE(mDisplay->CursorPlacement(100, 100, aX, aY, aSpaceWidth, aSpaceHeight));
  mDisplay->SetCursorImage(nullptr);
}

}  // namespace
