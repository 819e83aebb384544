// The 3D capability tester on the headless device: its judgement of read-back colours, the card lists, the
// blend and clip tests really drawn on the software rasteriser, and the results it stores.
#include "FaynAppFramework/Renderer/D3DTester.h"
#include "FaynAppFramework/Renderer/D3D9Interface.h"
#include "FaynAppFramework/Shell/DDInterface.h"
#include "FaynAppFramework/Shell/FaynAppBase.h"
#include "Module/HostGlue.h"
#include "Registry/RegistryFunctions.h"
#include "Support/FileContents.h"
#include "Support/HeadlessDevice.h"
#include "Support/HeadlessRenderer.h"
#include "Support/ScopedEnv.h"
#include "Support/ScopedTempFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using Fayn::D3DTester;
using Fayn::D3DTestImage;

TEST(D3DTestImageTest, ReadBackColoursWithinTheDistanceMatch) {
  struct Case {
    uint32_t mPixel;
    int mDistance;
    bool mMatches;
  };
  const Case kCases[] = {
      {0x7F007F, 0, true},   {0x7F107F, 256, true},   {0x8F007F, 256, true},
      {0x90007F, 289, true}, {0xA0007F, 1089, false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.mPixel);
    EXPECT_EQ(D3DTestImage::ColorDistance(c.mPixel | 0xFF000000, 0x7F007F), c.mDistance);
    D3DTestImage aImage(12, 12);
    aImage.WinFillRect(0, 0, 12, 12, c.mPixel);
    int aCount = -1;
    EXPECT_TRUE(aImage.IsUniformColor(0x7F007F, aCount, 10, 10));
    EXPECT_EQ(aCount, c.mMatches ? 0 : 100);
  }
  // Near but not equal pixels: still matching, no longer uniform; outside the region nothing counts.
  D3DTestImage aImage(12, 12);
  aImage.WinFillRect(0, 0, 12, 12, 0x7F007F);
  aImage.WinFillRect(3, 3, 1, 1, 0x7F107F);
  aImage.WinFillRect(11, 11, 1, 1, 0xFFFFFF);
  int aCount = -1;
  EXPECT_FALSE(aImage.IsUniformColor(0x7F007F, aCount, 10, 10));
  EXPECT_EQ(aCount, 0);
}

TEST(D3DTestImageTest, BandsAndCopies) {
  D3DTestImage aImage(8, 4);
  aImage.MakeVerticalBands();
  EXPECT_EQ(aImage.GetBits()[0], 0xFF000000u);
  EXPECT_EQ(aImage.GetBits()[1], 0xFFFFFFFFu);
  EXPECT_EQ(aImage.CheckUniformBands(8, 4, 0, 0), 0);
  // Read from an odd column the bands are the other way round.
  EXPECT_EQ(aImage.CheckUniformBands(6, 4, 1, 0), 24);
  D3DTestImage aCopy;
  aCopy = aImage;
  EXPECT_TRUE(aCopy.CompareEqual(aImage));
  aCopy.WinFillRect(7, 3, 5, 5, 0);
  EXPECT_FALSE(aCopy.CompareEqual(aImage));
  aCopy.FreeImage();
  EXPECT_EQ(aCopy.GetWidth(), 0);
  EXPECT_EQ(aCopy.GetBits(), nullptr);
}

class D3DTesterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(Support::HeadlessDeviceEnvironment::Direct3D(), nullptr);
    mEnv.Set("XDG_DATA_HOME", (mFolder.Path() / "user").string());
    mEnv.Set("PELLACORD_DATA", (mFolder.Path() / "data").string());
    std::filesystem::create_directories(mFolder.Path() / "data");
    Halvorn::ResetResourceFolderCache();
    ASSERT_EQ(Fayn::gFaynAppBase, nullptr);
    mApp = std::make_unique<Fayn::FaynAppBase>();
    mApp->mRegKey = "Tavrin\\TesterTest\\";
    mDisplay = std::make_unique<Fayn::DDInterface>(mApp.get());
    mDisplay->mIs3D = true;
    mDisplay->mWidth = 64;
    mDisplay->mHeight = 48;
    mApp->mDDInterface = mDisplay.get();
    Veltrix::TestHooks::ClearFailures();
    Veltrix::TestHooks::ResetCounters();
  }
  void TearDown() override {
    Veltrix::TestHooks::ClearFailures();
    mApp->mDDInterface = nullptr;
    mDisplay.reset();
    mApp.reset();
    Halvorn::ResetResourceFolderCache();
    Support::ResetRendererGlobals();
  }

  void WriteData(const char* theName, const std::string& theText) {
    ASSERT_TRUE(TestSupport::WriteFile(mFolder.Path() / "data" / theName, theText));
  }

  // A value of the stored results, or nothing when there is none.
  bool ReadResult(const char* theName, std::string& theValue) {
    HKEY aKey = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, "SOFTWARE\\Tavrin\\TesterTest\\Test3D", 0, KEY_ALL_ACCESS, &aKey) !=
        ERROR_SUCCESS)
      return false;
    BYTE aData[256] = {};
    DWORD aType = 0, aSize = sizeof aData;
    const bool aFound = RegQueryValueExA(aKey, theName, nullptr, &aType, aData, &aSize) == ERROR_SUCCESS;
    RegCloseKey(aKey);
    theValue.assign(reinterpret_cast<const char*>(aData), aSize);
    return aFound;
  }

  TestSupport::ScopedTempFolder mFolder;
  TestSupport::ScopedEnv mEnv;
  std::unique_ptr<Fayn::FaynAppBase> mApp;
  std::unique_ptr<Fayn::DDInterface> mDisplay;
};

TEST_F(D3DTesterTest, SupportedCards) {
  struct Case {
    const char* mRefused;    // vhwb.dat, or null for none
    const char* mSupported;  // vhw.dat, or null for none
    int mDriverYear;
    const char* mDescription;
    bool mResult;
  };
  const Case kCases[] = {
      {nullptr, nullptr, 2001, "GeForce NVidia 6800", true},
      {nullptr, nullptr, 2001, "Mobility Radeon 9000", true},
      {nullptr, nullptr, 2001, "ATI Rage 128", true},
      {nullptr, nullptr, 2001, "llvmpipe (LLVM 15.0.6, 256 bits)", false},
      {nullptr, nullptr, 2002, "llvmpipe (LLVM 15.0.6, 256 bits)", true},
      // The refused list comes first, the supported list replaces the year and maker rules.
      {"voodoo\n  nvidia  \n", nullptr, 2005, "GeForce NVIDIA 6800", false},
      {"voodoo\n", "\n  LLVMpipe \n", 1999, "llvmpipe (LLVM 15.0.6, 256 bits)", true},
      {"voodoo\n", "matrox\n\n", 2005, "GeForce NVIDIA 6800", false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.mDescription);
    std::filesystem::remove(mFolder.Path() / "data" / "vhwb.dat");
    std::filesystem::remove(mFolder.Path() / "data" / "vhw.dat");
    if (c.mRefused != nullptr) WriteData("vhwb.dat", c.mRefused);
    if (c.mSupported != nullptr) WriteData("vhw.dat", c.mSupported);
    D3DTester aTester;
    aTester.mDriverYear = c.mDriverYear;
    EXPECT_EQ(aTester.IsSupportedCard(c.mDescription), c.mResult);
  }
}

TEST_F(D3DTesterTest, TheBlendAndClipTestsPassOnTheSoftwareRasteriser) {
  // The card counts as supported, so no warning either.
  WriteData("vhw.dat", "llvmpipe\nsoftpipe\n");
  const bool is3D = Fayn::gIs3D;
  const int aMaxWidth = Fayn::D3DInterface::sMaxTextureWidth;
  D3DTester aTester;
  ASSERT_TRUE(aTester.Init(nullptr, nullptr)) << aTester.mFailureReason;
  EXPECT_TRUE(Fayn::gD3DTestHas32BitTexture);
  EXPECT_FALSE(aTester.mDriverDesc.empty());
  EXPECT_TRUE(aTester.TestAlphaBlend()) << aTester.mFailureReason;
  EXPECT_TRUE(aTester.TestAdditiveBlend()) << aTester.mFailureReason;
  EXPECT_TRUE(aTester.TestAlphaAddBlend()) << aTester.mFailureReason;
  EXPECT_TRUE(aTester.TestAlphaModulate()) << aTester.mFailureReason;
  EXPECT_TRUE(aTester.TestClipProblem()) << aTester.mFailureReason;
  EXPECT_TRUE(aTester.TestD3DInterfaces(mDisplay.get())) << aTester.mFailureReason;
  EXPECT_TRUE(aTester.Is3DRecommended()) << aTester.mWarning;
  // The test start of a device leaves the live renderer's flags and limits alone.
  EXPECT_EQ(Fayn::gIs3D, is3D);
  EXPECT_EQ(Fayn::D3DInterface::sMaxTextureWidth, aMaxWidth);
  // What was read back is what the blends give.
  EXPECT_TRUE(Support::ChannelsNear(aTester.mTestImage.GetBits()[0], 0xFF000000, 0));
  aTester.Cleanup();
  EXPECT_EQ(aTester.mD3D, nullptr);
  EXPECT_EQ(aTester.mD3DDevice, nullptr);
}

TEST_F(D3DTesterTest, AFailedTestStopsTheRunAWarningDoesNot) {
  {
    // The first draw fails: the first test fails with the device's error and no other test draws.
    D3DTester aTester;
    ASSERT_TRUE(aTester.Init(nullptr, nullptr));
    Veltrix::TestHooks::ResetCounters();
    Veltrix::TestHooks::FailNext("DrawPrimitiveUP", D3DERR_INVALIDCALL);
    EXPECT_FALSE(aTester.DoTest(mDisplay.get()));
    EXPECT_EQ(aTester.mFailureReason, "DXError - DrawPrimitive: D3DERR_INVALIDCALL");
    EXPECT_EQ(Veltrix::TestHooks::GetCounters().mDraws, 0u);
    EXPECT_FALSE(aTester.Is3DSupported());
  }
  {
    // Little video memory is a warning (kept through the start): every test still runs and passes.
    WriteData("vhw.dat", "llvmpipe\n");
    D3DTester aTester;
    aTester.SetVidMemoryConstraints(0, 1u << 30);
    ASSERT_TRUE(aTester.Init(nullptr, nullptr));
    Veltrix::TestHooks::ResetCounters();
    EXPECT_TRUE(aTester.DoTest(mDisplay.get())) << aTester.mFailureReason;
    EXPECT_EQ(Veltrix::TestHooks::GetCounters().mDraws, 9u);
    EXPECT_EQ(aTester.mWarning, "Low video memory.");
    EXPECT_TRUE(aTester.Is3DSupported());
    EXPECT_FALSE(aTester.Is3DRecommended());
  }
}

TEST_F(D3DTesterTest, ResultsAreStoredAndAFailedStartIsNotedOnce) {
  {
    WriteData("vhw.dat", "llvmpipe\n");
    D3DTester aTester;
    aTester.SetVidMemoryConstraints(0, 0);
    aTester.TestD3D(nullptr, nullptr, mDisplay.get());
    EXPECT_TRUE(aTester.Is3DRecommended()) << aTester.mFailureReason << aTester.mWarning;
    EXPECT_TRUE(aTester.ResultsChanged());
    EXPECT_EQ(aTester.mD3D, nullptr);
    EXPECT_EQ(aTester.mRegKey, nullptr);
    std::string aValue;
    ASSERT_TRUE(ReadResult("Version", aValue));
    EXPECT_EQ(aValue, std::string("\x03\0\0\0", 4));
    ASSERT_TRUE(ReadResult("FailureReason", aValue));
    EXPECT_EQ(aValue.c_str(), std::string());
    ASSERT_TRUE(ReadResult("DisplayGUID", aValue));
    EXPECT_EQ(aValue.size(), 16u);
  }
  {
    // Far too little video memory: the start fails and the reason is stored.
    D3DTester aTester;
    aTester.SetVidMemoryConstraints(1u << 30, 1u << 30);
    aTester.TestD3D(nullptr, nullptr, mDisplay.get());
    EXPECT_EQ(aTester.mFailureReason, "Not enough video memory.");
    EXPECT_FALSE(aTester.Is3DSupported());
    // The store already held a failure reason from the first run.
    EXPECT_FALSE(aTester.ResultsChanged());
    std::string aValue;
    ASSERT_TRUE(ReadResult("FailureReason", aValue));
    EXPECT_EQ(aValue.c_str(), std::string("Not enough video memory."));
  }
}

TEST(D3DTesterVideoMemory, TheSoftwareRasteriserReportsNone) {
  EXPECT_EQ(D3DTester::StaticGetVideoMemoryMB(), 0);
}

}  // namespace
