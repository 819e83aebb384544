// The fruit's burst plays the zone's fruit where the fruit was, following the spot, and ends with the
// animation; a bubble waits, drifts with its sway and fades, tinted only once it has begun to fade.
#include "Support/PlayfieldFixture.h"
#include "Support/Scoped3DDevice.h"
#include "Support/WriterAnimations.h"

#include "Corvane/Effects/Bubble.h"
#include "Corvane/Effects/FruitExplode.h"
#include "Corvane/LevelRuntime/LevelRecords.h"

#include "FaynAppFramework/Animation/TASpriteInst.h"
#include "FaynAppFramework/Drawing/Graphics.h"
#include "FaynAppFramework/Images/MemoryImage.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Points the six global fruit animations at small ones made here and gives the board a treasure
// spot at (400, 300). The globals outlive a test, so TearDown has to put the old pointers back.
class FruitExplodeTest : public ChainScenarioTest {
 protected:
  void SetUp() override {
    ChainScenarioTest::SetUp();
    // Each animation gets its index as id. SourceOf reads that id back from a burst's copy, so the
    // indices must follow the order of kGlobals below.
    for (size_t i = 0; i < 6; ++i) {
      mAnims.push_back(std::make_unique<Fayn::TavrinAnim>(int(i), nullptr));
      ASSERT_TRUE(TestSupport::LoadWriterAnimation(*mAnims.back(),
                                                   mFolder.Join("burst" + std::to_string(i) + ".qam"),
                                                   TestSupport::PlainAnimation(20, 100, "Main")))
          << mAnims.back()->mError;
    }
    Fayn::TavrinAnim** kGlobals[] = {
        &Fayn::TAVRINANIM_NONRESIZE_PINEAPPLEMUSH, &Fayn::TAVRINANIM_NONRESIZE_BANANAMUSH,
        &Fayn::TAVRINANIM_NONRESIZE_COCOAMUSH,     &Fayn::TAVRINANIM_NONRESIZE_MANGOMUSH,
        &Fayn::TAVRINANIM_NONRESIZE_COCONUTMUSH,   &Fayn::TAVRINANIM_NONRESIZE_ACORNMUSH};
    for (size_t i = 0; i < 6; ++i) {
      // The old pointer is saved before it is overwritten, at the same index as its global.
      mOld.push_back(*kGlobals[i]);
      *kGlobals[i] = mAnims[i].get();
    }
    // kGlobals is local to SetUp, so the addresses are kept for TearDown. If an animation failed
    // to load, SetUp has already returned, mGlobals is empty and TearDown restores nothing.
    mGlobals.assign(std::begin(kGlobals), std::end(kGlobals));
    PlayLevel();
    mSpot.mX = 400;
    mSpot.mY = 300;
    // The board only borrows the address of this fixture's member, which is why TearDown clears it
    // before the fixture goes.
    mBoard->mTreasurePoint = &mSpot;
  }
  void TearDown() override {
    // Comes before the animations are freed, or the globals would be left pointing at deleted
    // objects.
    for (size_t i = 0; i < mGlobals.size(); ++i) *mGlobals[i] = mOld[i];
    mBoard->mTreasurePoint = nullptr;
    // Their images are the application's shared ones: gone before it is.
    mAnims.clear();
    ChainScenarioTest::TearDown();
  }
  // The animation the burst copied: the one whose id it carries.
  int SourceOf(const Fayn::FruitExplode& theBurst) {
    // -1 stands for a burst without an animation, which matches the entries for zones without a
    // fruit.
    return theBurst.mAnim != nullptr ? theBurst.mAnim->mId : -1;
  }

  TestSupport::ScopedTempFolder mFolder{"fruit"};
  std::vector<std::unique_ptr<Fayn::TavrinAnim>> mAnims;
  std::vector<Fayn::TavrinAnim**> mGlobals;
  std::vector<Fayn::TavrinAnim*> mOld;
  Fayn::TreasurePoint mSpot;
};

TEST_F(FruitExplodeTest, EachZoneBurstsItsOwnFruitAndOthersNone) {
  // Pineapple, banana, cocoa, mango, coconut, acorn twice; none outside the zones.
  const int kSources[] = {-1, 0, 1, 2, 3, 4, 5, 5, -1};
  for (int aZone = 0; aZone <= 8; ++aZone) {
    SCOPED_TRACE("zone " + std::to_string(aZone));
    // Set before the burst is made, because the constructor picks the animation by the zone the
    // board has at that moment.
    mBoard->mLevel->mZone = aZone;
    Fayn::FruitExplode aBurst(mBoard);
    EXPECT_EQ(SourceOf(aBurst), kSources[aZone]);
    EXPECT_EQ(aBurst.mDone, kSources[aZone] < 0) << "without a fruit the burst is over at once";
    if (aBurst.mAnim != nullptr) {
      // The burst must play an instance of its own: playing the shared one would change its frame
      // for other users.
      EXPECT_NE(aBurst.mAnim, mAnims[size_t(kSources[aZone])].get()) << "a copy";
    }
    // Without an animation nothing draws and nothing breaks.
    Fayn::Graphics g;
    aBurst.Update();
    if (aBurst.mAnim == nullptr) aBurst.Draw(&g);
  }
}

TEST_F(FruitExplodeTest, FollowsTheSpotAndEndsOnItsLastFrameOrWhenItStops) {
  mBoard->mLevel->mZone = 1;
  Fayn::FruitExplode aBurst(mBoard);
  ASSERT_NE(aBurst.mAnim, nullptr);
  // The animation is drawn 130 left of and 120 above the spot, so (400, 300) gives a translation
  // of (270, 180). Once the spot moves to x 500, the next update gives 370.
  EXPECT_FLOAT_EQ(aBurst.mAnim->mTransform.m[0][2], 400 - 130);
  EXPECT_FLOAT_EQ(aBurst.mAnim->mTransform.m[1][2], 300 - 120);
  mSpot.mX = 500;
  aBurst.Update();
  EXPECT_FLOAT_EQ(aBurst.mAnim->mTransform.m[0][2], 500 - 130) << "the spot moved";
  int n = 1;
  // One update was made above, so n starts at 1. The limit of 100 keeps a burst that never ends
  // from hanging the test.
  while (!aBurst.mDone && n < 100) {
    aBurst.Update();
    ++n;
  }
  EXPECT_EQ(n, 19) << "done on frame 19 of 20";

  Fayn::FruitExplode aStopped(mBoard);
  // Stops the copied animation before its last frame, so the burst has to notice that it no longer
  // plays instead of waiting for frame 19.
  aStopped.mAnim->ResetAnim();
  aStopped.Update();
  EXPECT_TRUE(aStopped.mDone) << "an animation no longer playing ends the burst";
}

class BubbleTest : public ChainScenarioTest {};

TEST_F(BubbleTest, WaitsThenDriftsAndSwaysAsItFades) {
  Fayn::Bubble aBubble;
  aBubble.SetX(100);
  aBubble.SetY(200);
  // The arguments are the drift in x and y, the sway's size and the number of steps it takes each
  // way.
  aBubble.Init(0.5f, -1, 2, 1);
  aBubble.SetAlphaFade(10);
  aBubble.SetDelay(2);
  aBubble.Update();
  aBubble.Update();
  EXPECT_FLOAT_EQ(aBubble.mX, 100) << "the delay holds it";
  EXPECT_FLOAT_EQ(aBubble.GetAlpha(), 255);
  // Sway period 1: right, left, right... about the drift.
  const float kExpected[] = {102.5f, 101.0f, 103.5f, 102.0f};
  for (float x : kExpected) {
    aBubble.Update();
    EXPECT_FLOAT_EQ(aBubble.mX, x);
  }
  // Only the four updates after the delay count: 200 - 4 * 1 = 196, and for the opacity 255 - 4 *
  // 10 = 215.
  EXPECT_FLOAT_EQ(aBubble.mY, 196);
  EXPECT_FLOAT_EQ(aBubble.GetAlpha(), 215);

  Fayn::Bubble aSlow;
  // Without drift the sway shows alone: up by 1 three times to 3, down three times to 0, then up
  // again.
  aSlow.Init(0, 0, 1, 3);
  std::vector<float> aXs;
  for (int i = 0; i < 7; ++i) {
    aSlow.Update();
    aXs.push_back(aSlow.mX);
  }
  EXPECT_EQ(aXs, (std::vector<float>{1, 2, 3, 2, 1, 0, 1})) << "three steps each way";
}

TEST_F(BubbleTest, DrawsTintedOnlyOnceItFadesAndNotWhileWaiting) {
  InstallImage(Fayn::IMAGE_FX_UNDERWATER_BUBBLE_ID, 1, 1);
  Support::Scoped3DDevice a3D;
  Support::RenderTargetImage aTarget;
  Fayn::Graphics g(&aTarget);
  Fayn::Bubble aBubble;
  aBubble.SetX(10.5f);
  aBubble.SetY(20.25f);
  aBubble.SetDelay(1);
  aBubble.Draw(&g);
  EXPECT_TRUE(a3D.mDevice.mBltImages.empty()) << "waiting";
  // Uses up the delay of one, so the bubble may draw from here on; it has not moved, so the
  // position set above still holds.
  aBubble.Update();
  struct Case {
    float mAlpha;
    uint32_t mColour;
  };
  // The opacity becomes the top byte of the colour, cut down to a whole number: 254.9 gives 254 =
  // 0xFE and 100 gives 0x64. At 255 the picture is drawn in plain white.
  for (const Case& c : {Case{255, 0xFFFFFFFFu}, Case{254.9f, 0xFEFFFFFFu}, Case{100, 0x64FFFFFFu}}) {
    a3D.mDevice.mCalls.clear();
    aBubble.mAlpha = c.mAlpha;
    aBubble.Draw(&g);
    ASSERT_EQ(a3D.mDevice.mCalls.empty(), false);
    const auto& aCall = a3D.mDevice.mCalls.back();
    // The position reaches the device with its fraction. Both values are exact in binary, so plain
    // equality is enough.
    EXPECT_EQ(aCall.mArgs[4], 10.5) << c.mAlpha;
    EXPECT_EQ(aCall.mArgs[5], 20.25) << c.mAlpha;
    EXPECT_EQ(uint32_t(aCall.mArgs[6]), c.mColour) << c.mAlpha;
    // The tint must be switched off again after the draw, or whatever the same Graphics draws next
    // would be tinted too.
    EXPECT_FALSE(g.GetColorizeImages());
  }
}

}  // namespace
