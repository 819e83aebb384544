// The ground of the level-effect tests: the chain scenarios' playfield on an 800 x 600 screen with the low
// resolution art, the wisps' shared spawn count back at 0, and the drawing calls of an effect as short
// records (the width of the source cut, where, its alpha and whether additive), or as the 3D device
// receives them (which call, the image, where, the colour, the draw mode and a matrix's elements).
#pragma once

#include "Support/PlayfieldFixture.h"
#include "Support/RecordingImage.h"
#include "Support/Scoped3DDevice.h"

#include "Corvane/Effects/WillOWisp.h"

#include "FaynAppFramework/Drawing/Graphics.h"
#include "FaynAppFramework/Images/MemoryImage.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class LevelEffectsTest : public ChainScenarioTest {
 protected:
  struct DrawRecord {
    int mSrcWidth;  // of the source cut, which tells the tests' images apart
    double mX;
    double mY;
    int mAlpha;
    bool mAdditive;
  };

  void SetUp() override {
    ChainScenarioTest::SetUp();
    Fayn::WillOWisp::mSpawnCounter = 0;
  }

  // Each image drawing call theDraw makes, in order.
  static std::vector<DrawRecord> Draws(const std::function<void(Fayn::Graphics*)>& theDraw) {
    Support::RecordingImage aTarget(800, 600);
    aTarget.mForward = false;
    {
      Fayn::Graphics g(&aTarget);
      theDraw(&g);
    }
    std::vector<DrawRecord> aDraws;
    for (const auto& aCall : aTarget.mCalls) {
      if (aCall.mName.rfind("Blt", 0) != 0 || aCall.mArgs.size() < 8) continue;
      const uint32_t aColor = uint32_t(aCall.mArgs[6]);
      aDraws.push_back(
          {int(aCall.mArgs[2]), aCall.mArgs[4], aCall.mArgs[5], int(aColor >> 24), aCall.mArgs[7] == 1});
    }
    return aDraws;
  }

  // The application's resources become a manager that loads nothing from disk, holding the groups of
  // theBody (the manifest's Resources elements).
  TestSupport::TestResourceManager& UseManifest(const std::string& theBody) {
    WriteDataFile("properties/effect-resources.xml",
                  "<ResourceManifest>\n" + theBody + "</ResourceManifest>\n");
    auto* aManager = new TestSupport::TestResourceManager(mGame);
    delete mGame->mResourceManager;
    mGame->mResourceManager = mFixtureResources = aManager;
    EXPECT_TRUE(aManager->ParseResourcesFile("properties/effect-resources.xml")) << aManager->GetErrorText();
    return *aManager;
  }

  struct DeviceDraw {
    std::string mCall;  // "BltMatrix", "BltMirror", ...
    Fayn::Image* mImage;
    double mX;
    double mY;
    uint32_t mColor;  // 0xAARRGGBB; opaque white when not colourised
    int mDrawMode;
    Fayn::FaynMatrix3 mMatrix;  // BltMatrix only
  };

  // Each image drawing call theDraw makes on the 3D device, in order; the context must end with
  // colourising off and the normal draw mode.
  static std::vector<DeviceDraw> DeviceDraws(const std::function<void(Fayn::Graphics*)>& theDraw) {
    Support::Scoped3DDevice a3D;
    Support::RenderTargetImage aTarget;
    {
      Fayn::Graphics g(&aTarget);
      theDraw(&g);
      EXPECT_FALSE(g.GetColorizeImages());
      EXPECT_EQ(g.GetDrawMode(), 0);
    }
    std::vector<DeviceDraw> aDraws;
    size_t anImage = 0;
    size_t aMatrix = 0;
    for (const auto& aCall : a3D.mDevice.mCalls) {
      if (aCall.mName.rfind("Blt", 0) != 0) continue;
      DeviceDraw aDraw{aCall.mName,
                       a3D.mDevice.mBltImages[anImage++],
                       aCall.mArgs[4],
                       aCall.mArgs[5],
                       uint32_t(aCall.mArgs[6]),
                       int(aCall.mArgs[7]),
                       {}};
      if (aCall.mName == "BltMatrix") aDraw.mMatrix = a3D.mDevice.mBltMatrices[aMatrix++];
      aDraws.push_back(aDraw);
    }
    return aDraws;
  }
};
