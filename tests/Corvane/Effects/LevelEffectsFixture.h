// The ground of the level-effect tests: the chain scenarios' playfield on an 800 x 600 screen with the low
// resolution art, the wisps' shared spawn count back at 0, and the drawing calls of an effect as short
// records (the width of the source cut, where, its alpha and whether additive).
#pragma once

#include "Support/PlayfieldFixture.h"
#include "Support/RecordingImage.h"

#include "Corvane/Effects/WillOWisp.h"

#include "FaynAppFramework/Drawing/Graphics.h"

#include <cstdint>
#include <functional>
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
};
