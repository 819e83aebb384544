// The power-up bursts: each kind's items and how long it plays, the tracks that overlap or turn, the
// drawing on the device, the tri-shot's rings, the reverse streak along its curve and the saved form with
// the values a hostile file may hold.
#include "Support/PlayfieldFixture.h"
#include "Support/Scoped3DDevice.h"

#include "Corvane/Effects/CannonPowerEffect.h"
#include "Corvane/Effects/PowerEffect.h"
#include "Corvane/Effects/ReversePowerEffect.h"

#include "FaynAppFramework/Drawing/Graphics.h"
#include "FaynAppFramework/Images/MemoryImage.h"
#include "OmbLib/DataReaderException.h"
#include "OmbLib/DataSync.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Written as the board writes it, its curves known to the stream.
std::vector<uint8_t> SaveEffect(Fayn::PowerEffect& theEffect, Fayn::CurveMgr* theCurve = nullptr) {
  Fayn::DataSync aSync;
  Fayn::DataWriter* aWriter = aSync.StartWriteMemory();
  if (theCurve != nullptr) aSync.RegisterPointer(theCurve);
  theEffect.SyncState(aSync);
  aSync.SyncPointers();
  return std::vector<uint8_t>(aWriter->mMemoryHandle, aWriter->mMemoryHandle + aWriter->mMemoryLength);
}

// Read as the board reads it: a fresh effect of the kind, then the stream's references fixed up, with
// theCurve known to the stream when given.
std::unique_ptr<Fayn::PowerEffect> LoadEffect(int theKind, const std::vector<uint8_t>& theBytes,
                                              Fayn::CurveMgr* theCurve = nullptr) {
  std::unique_ptr<Fayn::PowerEffect> anEffect;
  if (theKind == 2)
    anEffect = std::make_unique<Fayn::ReversePowerEffect>();
  else if (theKind == 4)
    anEffect = std::make_unique<Fayn::CannonPowerEffect>();
  else
    anEffect = std::make_unique<Fayn::PowerEffect>();
  Fayn::DataSync aSync;
  aSync.StartReadMemory(theBytes.data(), uint32_t(theBytes.size()), false);
  if (theCurve != nullptr) aSync.RegisterPointer(theCurve);
  anEffect->SyncState(aSync);
  aSync.SyncPointers();
  return anEffect;
}

class PowerEffectTest : public ChainScenarioTest {
 protected:
  void SetUp() override {
    ChainScenarioTest::SetUp();
    // The families in blue and red, and the images every kind shares.
    for (int aColor : {0, 2}) {
      for (Fayn::ResourceId aBlue : {Fayn::IMAGE_BLOOM_BLAST_BLUE_ID, Fayn::IMAGE_BLOOM_ACCURACY_BLUE_ID,
                                     Fayn::IMAGE_BLOOM_BACKWARDS_BLUE_ID, Fayn::IMAGE_BLOOM_STOP_BLUE_ID,
                                     Fayn::IMAGE_BLOOM_LASER_BLUE_ID, Fayn::IMAGE_CANNON_RING_BLUE_ID})
        InstallImage(Fayn::ResourceId(aBlue + aColor), 1, 1);
    }
    InstallImage(Fayn::IMAGE_BALL_RING_ID, 1, 1);
    InstallImage(Fayn::IMAGE_BLOOM_STOP_OUTLINE_ID, 1, 1);
    m3D = std::make_unique<Support::Scoped3DDevice>();
    mTarget = std::make_unique<Support::RenderTargetImage>();
    mGraphics = std::make_unique<Fayn::Graphics>(mTarget.get());
  }
  void TearDown() override {
    mGraphics.reset();
    mTarget.reset();
    m3D.reset();
    ChainScenarioTest::TearDown();
  }

  // Every device call of one draw, as text, with the state it left behind.
  std::string Drawn(Fayn::PowerEffect& theEffect) {
    m3D->mDevice.mCalls.clear();
    m3D->mDevice.mBltImages.clear();
    m3D->mDevice.mBltMatrices.clear();
    theEffect.Draw(mGraphics.get());
    EXPECT_FALSE(mGraphics->GetColorizeImages());
    EXPECT_EQ(mGraphics->GetDrawMode(), 0);
    std::ostringstream aText;
    for (const auto& aCall : m3D->mDevice.mCalls) {
      Support::PrintTo(aCall, &aText);
      aText << ";";
    }
    return aText.str();
  }

  // Updates until done; the number of updates it took.
  static int RunToEnd(Fayn::PowerEffect& theEffect, int theMax = 1000) {
    int n = 0;
    while (n < theMax && !theEffect.IsDone()) {
      theEffect.Update();
      ++n;
    }
    return n;
  }

  std::unique_ptr<Support::Scoped3DDevice> m3D;
  std::unique_ptr<Fayn::MemoryImage> mTarget;
  std::unique_ptr<Fayn::Graphics> mGraphics;
};

TEST_F(PowerEffectTest, EachKindBuildsItsItemsInTheBallsColoursAndPlaysToItsLastFrame) {
  using Fayn::Color;
  const Color kWhite = Color::White;
  struct Item {
    int mImage;
    bool mFamily;
    int mCel;
    Color mBlueTint;
    Color mRedTint;
  };
  struct Case {
    int mKind;
    std::vector<Item> mItems;
    int mUpdates;  // until done
  };
  const Color kLightBlue(150, 150, 255), kDarkBlue(75, 75, 255), kLightRed(250, 140, 0), kDarkRed(250, 50, 1);
  const Case kCases[] = {
      {0,
       {{Fayn::IMAGE_POWERUPS_PULSES_ID, false, 3, kDarkBlue, kDarkRed},
        {Fayn::IMAGE_BLOOM_BLAST_BLUE_ID, true, 0, kWhite, kWhite},
        {Fayn::IMAGE_BLOOM_BLAST_BLUE_ID, true, 0, kWhite, kWhite}},
       63},
      {1,
       {{Fayn::IMAGE_BALL_GLOW_ID, false, 0, kLightBlue, kLightRed},
        {Fayn::IMAGE_POWERUPS_PULSES_ID, false, 0, kLightBlue, kLightRed},
        {Fayn::IMAGE_BLOOM_ACCURACY_BLUE_ID, true, 0, kLightBlue, kLightRed},
        {Fayn::IMAGE_BALL_RING_ID, false, 0, kLightBlue, kLightRed}},
       101},
      {2,
       {{Fayn::IMAGE_BALL_GLOW_ID, false, 0, kLightBlue, kLightRed},
        {Fayn::IMAGE_POWERUPS_PULSES_ID, false, 4, kDarkBlue, kDarkRed},
        {Fayn::IMAGE_BLOOM_BACKWARDS_BLUE_ID, true, 0, kWhite, kWhite},
        {Fayn::IMAGE_BLOOM_BACKWARDS_BLUE_ID, true, 0, kWhite, kWhite}},
       66},
      {3,
       {{Fayn::IMAGE_POWERUPS_PULSES_ID, false, 2, kWhite, kWhite},
        {Fayn::IMAGE_BLOOM_STOP_BLUE_ID, true, 0, kWhite, kWhite},
        {Fayn::IMAGE_BLOOM_STOP_BLUE_ID, true, 0, kWhite, kWhite},
        {Fayn::IMAGE_BLOOM_STOP_OUTLINE_ID, false, 0, kWhite, kWhite}},
       51},
      {5,
       {{Fayn::IMAGE_BALL_GLOW_ID, false, 0, kLightBlue, kLightRed},
        {Fayn::IMAGE_POWERUPS_BLUE_ID, true, 6, kWhite, kWhite},
        {Fayn::IMAGE_BLOOM_LASER_BLUE_ID, true, 0, kWhite, kWhite},
        {Fayn::IMAGE_BLOOM_LASER_BLUE_ID, true, 0, kWhite, kWhite}},
       81},
  };
  for (const Case& c : kCases) {
    for (int aColor : {0, 2}) {
      SCOPED_TRACE(testing::Message() << "kind " << c.mKind << " colour " << aColor);
      Fayn::PowerEffect anEffect(100, 50);
      anEffect.AddDefaultEffectType(c.mKind, aColor, 0.5f);
      EXPECT_EQ(anEffect.GetType(), c.mKind);
      ASSERT_EQ(anEffect.mItems.size(), c.mItems.size());
      for (size_t i = 0; i < c.mItems.size(); ++i) {
        const Item& e = c.mItems[i];
        const Fayn::EffectItem& anItem = anEffect.mItems[i];
        EXPECT_EQ(anItem.mImage, Fayn::GetImageById(e.mImage + (e.mFamily ? aColor : 0))) << i;
        ASSERT_NE(anItem.mImage, nullptr) << i;
        EXPECT_EQ(anItem.mCel, e.mCel) << i;
        EXPECT_EQ(Fayn::Color(anItem.mColor), aColor == 0 ? e.mBlueTint : e.mRedTint) << i;
      }
      // Something shows on the first frame, and the effect ends when its last track does.
      anEffect.Update();
      EXPECT_NE(Drawn(anEffect), "PushState;PopState;");
      EXPECT_EQ(1 + RunToEnd(anEffect), c.mUpdates);
      EXPECT_EQ(Drawn(anEffect), "");
    }
  }
  // The tri-shot draws its own rings, and a kind without a table has nothing: done after one update.
  for (int aKind : {4, 6, -1}) {
    Fayn::PowerEffect anEffect(100, 50);
    anEffect.AddDefaultEffectType(aKind, 1, 0);
    EXPECT_TRUE(anEffect.mItems.empty());
    EXPECT_FALSE(anEffect.IsDone());
    anEffect.Update();
    EXPECT_TRUE(anEffect.IsDone()) << aKind;
    EXPECT_EQ(Drawn(anEffect), "");
  }
  // A colour outside the six has no family image and black tints.
  Fayn::PowerEffect aStray(0, 0);
  aStray.AddDefaultEffectType(5, 9, 0);
  EXPECT_EQ(aStray.mItems[0].mColor, Fayn::Color(0, 0, 0, 255));
  EXPECT_EQ(aStray.mItems[2].mImage, nullptr);
}

TEST_F(PowerEffectTest, OverlappingAndTurningTracksFollowTheirComponents) {
  Fayn::PowerEffect anAccuracy(0, 0);
  anAccuracy.AddDefaultEffectType(1, 0, 0);
  const auto anAlpha = [&](size_t theItem) {
    return BorlLib::GetComponentValue(anAccuracy.mItems[theItem].mAlpha, 255, anAccuracy.mUpdates);
  };
  for (int n = 1; n <= 100; ++n) {
    anAccuracy.Update();
    // The ring stays invisible to frame 44.
    if (n <= 44) {
      EXPECT_EQ(anAlpha(3), 0) << n;
    }
    if (n == 45) {
      EXPECT_NEAR(anAlpha(3), 128 + 12.7f, 1e-3);
    }
    // The pulse's second component, stepping 255/59 from frame 16, holds what it reached at frame 60.
    if (n >= 60) {
      EXPECT_NEAR(anAlpha(1), 255 - 255.0f / 59 * 45, 0.5f) << n;
    }
  }
  EXPECT_NEAR(anAlpha(1), 60.5f, 1);
  EXPECT_FALSE(anAccuracy.IsDone());
  anAccuracy.Update();
  EXPECT_TRUE(anAccuracy.IsDone());

  // The slow-down turns forward to a whole turn when b = a - 1.570795 lies beyond 3.14159, else back to 0.
  for (const auto& [a, anEnd] : {std::pair{5.0f, 6.28318f}, std::pair{4.7f, 0.0f}, std::pair{0.0f, 0.0f}}) {
    Fayn::PowerEffect aSlow(0, 0);
    aSlow.AddDefaultEffectType(3, 0, a);
    for (const Fayn::EffectItem& anItem : aSlow.mItems) {
      ASSERT_EQ(anItem.mAngle.size(), 1u);
      EXPECT_FLOAT_EQ(anItem.mAngle[0].mStartValue, a - 1.570795f);
      EXPECT_EQ(anItem.mAngle[0].mEndValue, anEnd) << a;
      EXPECT_EQ(anItem.mAngle[0].mEndFrame, 20);
    }
  }
}

TEST_F(PowerEffectTest, ItemsDrawAdditivelyInOrderThroughTheirTransformsAndSkipTheTransparent) {
  Fayn::Image* aFirst = InstallImage(Fayn::IMAGE_BALL_GLOW_ID, 1, 2);
  Fayn::Image* aSecond = Fayn::GetImageById(Fayn::IMAGE_BALL_RING_ID);
  Fayn::PowerEffect anEffect(100, 50);
  Fayn::EffectItem* anItem = anEffect.AddItem(aFirst, Fayn::Color(10, 20, 30), 1);
  anItem->mScale.emplace_back(2.0f, 2.0f, 0, 10);
  anItem->mOffsetX.emplace_back(5.0f, 5.0f, 0, 10);
  anItem->mAlpha.emplace_back(200.0f, 200.0f, 0, 10);
  anItem = anEffect.AddItem(aSecond, Fayn::Color::White, 0);
  anItem->mAngle.emplace_back(1.5707963f, 1.5707963f, 0, 10);
  anEffect.AddItem(aFirst, Fayn::Color::White, 0)->mAlpha.emplace_back(0.0f, 0.0f, 0, 10);
  anEffect.Update();

  const std::string aText = Drawn(anEffect);
  // The state is pushed before the first drawing and popped after the last.
  EXPECT_LT(aText.find("PushState"), aText.find("BltMatrix")) << aText;
  EXPECT_GT(aText.rfind("PopState"), aText.rfind("BltMatrix")) << aText;
  EXPECT_EQ(m3D->mDevice.CallsNamed("PopState").size(), 1u);
  // Two drawn, the transparent third skipped, both additive (mode 1) and colourised with the track's alpha.
  ASSERT_EQ(m3D->mDevice.mBltImages, (std::vector<Fayn::Image*>{aFirst, aSecond}));
  const auto aBlts = m3D->mDevice.CallsNamed("BltMatrix");
  ASSERT_EQ(aBlts.size(), 2u);
  EXPECT_EQ(uint32_t(aBlts[0].mArgs[6]), 0xC80A141Eu);
  EXPECT_EQ(aBlts[0].mArgs[7], 1);
  EXPECT_EQ(uint32_t(aBlts[1].mArgs[6]), 0xFFFFFFFFu);
  // The first: its second cel, doubled; the offset is scaled with it (turn, move, then scale), the whole
  // centred on the effect.
  const Fayn::FaynMatrix3& m = m3D->mDevice.mBltMatrices[0];
  EXPECT_FLOAT_EQ(m.m[0][0], 2);
  EXPECT_FLOAT_EQ(m.m[1][1], 2);
  EXPECT_FLOAT_EQ(m.m[0][2], 10);
  EXPECT_FLOAT_EQ(m.m[1][2], 0);
  EXPECT_EQ(aBlts[0].mArgs[4], 100);
  EXPECT_EQ(aBlts[0].mArgs[5], 50);
  EXPECT_EQ(aBlts[0].mArgs[0], 4);  // the cel's x
  // The second turned a quarter.
  EXPECT_NEAR(m3D->mDevice.mBltMatrices[1].m[0][0], 0, 1e-6);
  EXPECT_NEAR(std::fabs(m3D->mDevice.mBltMatrices[1].m[0][1]), 1, 1e-6);

  anEffect.mReverseDraw = true;
  Drawn(anEffect);
  EXPECT_EQ(m3D->mDevice.mBltImages, (std::vector<Fayn::Image*>{aSecond, aFirst}));
}

TEST_F(PowerEffectTest, TriShotRingsGrowFlyApartAndFade) {
  Fayn::Ball aBall;
  aBall.mX = 200;
  aBall.mY = 100;
  aBall.mRadius = 16;
  aBall.mRotation = 0;
  Fayn::CannonPowerEffect anEffect(&aBall);
  anEffect.AddDefaultEffectType(4, 2, aBall.mRotation);
  const float kStart[3][2] = {{184 + 18, 84 + 11}, {184 + 11, 84 + 23}, {184 + 24, 84 + 22}};
  for (int i = 0; i < 3; ++i) {
    float x = kStart[i][0], y = kStart[i][1];
    BorlLib::RotatePoint(0 - 1.5707645f, &x, &y, 200, 100);
    EXPECT_FLOAT_EQ(anEffect.mRings[i].mX, x);
    EXPECT_FLOAT_EQ(anEffect.mRings[i].mY, y);
  }
  // Growing, drawn at every size from 0.
  EXPECT_NE(Drawn(anEffect).find("BltStretched"), std::string::npos);
  for (int n = 0; n < 15; ++n) anEffect.Update();
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const Fayn::CannonPowerEffect::CannonRing& r = anEffect.mRings[i];
    EXPECT_EQ(r.mScale, 1);
    // 0, 120 and 240 degrees, with y pointing down the screen.
    const float d = BorlLib::DegreesToRadians(120.0f * float(i));
    EXPECT_FLOAT_EQ(r.mVX, 1.2f * std::cos(d));
    EXPECT_FLOAT_EQ(r.mVY, -1.2f * std::sin(d));
    EXPECT_FLOAT_EQ(r.mTargetX, r.mX + 15 * r.mVX);
  }
  // The first ring flies flat: its y has arrived at once.
  anEffect.Update();
  EXPECT_EQ(anEffect.mRings[0].mVY, 0);
  EXPECT_NE(anEffect.mRings[0].mVX, 0);
  int aMoving = 1;
  while (anEffect.mRings[1].mVX != 0 || anEffect.mRings[1].mVY != 0) {
    anEffect.Update();
    ++aMoving;
  }
  EXPECT_GE(aMoving, 14);
  EXPECT_LE(aMoving, 16);
  const int aFading = RunToEnd(anEffect);
  EXPECT_GE(aFading, 43);
  EXPECT_LE(aFading, 45);
  EXPECT_NEAR(anEffect.mRings[2].mScale, 1 + 43 * 0.04f, 1e-4);
  EXPECT_EQ(anEffect.mRings[2].mAlpha, 0);
}

TEST_F(PowerEffectTest, TheReverseBloomPlaysThenRunsBackAlongTheCurve) {
  Fayn::CurveMgr& aCurve = AddCurveOnPoints(ScreenPath(300));
  Fayn::Ball aBall;
  aBall.mWayPoint = 130.5f;
  aCurve.mBallList.push_back(&aBall);
  Fayn::ReversePowerEffect anEffect(0, 0, &aBall);
  aCurve.mBallList.clear();
  anEffect.AddDefaultEffectType(2, 0, 0);
  ASSERT_EQ(anEffect.mCurve, &aCurve);
  EXPECT_EQ(anEffect.mX, 50 + 130);
  for (int n = 1; n <= 65; ++n) {
    anEffect.Update();
    EXPECT_EQ(anEffect.mWayPoint, 130.5f) << n;
  }
  // Only the last bloom is left to run back, shrinking with the way left.
  const float kSteps[] = {110.5f, 90.5f, 70.5f, 50.5f, 30.5f, 10.5f};
  for (float aPoint : kSteps) {
    anEffect.Update();
    EXPECT_EQ(anEffect.mWayPoint, aPoint);
    EXPECT_EQ(anEffect.mX, 50 + int(aPoint));
    EXPECT_FLOAT_EQ(anEffect.mShrink, aPoint / 130.5f);
    EXPECT_FALSE(anEffect.IsDone());
    Drawn(anEffect);
    ASSERT_EQ(m3D->mDevice.mBltImages.size(), 1u);
    const Fayn::FaynMatrix3& m = m3D->mDevice.mBltMatrices[0];
    EXPECT_FLOAT_EQ(std::hypot(m.m[0][0], m.m[1][0]), aPoint / 130.5f);
  }
  anEffect.Update();
  EXPECT_TRUE(anEffect.IsDone());
  EXPECT_EQ(Drawn(anEffect), "");

  // A ball on no curve has no way back: done at once, nothing drawn.
  Fayn::ReversePowerEffect aLost(10, 10, &aBall);
  aLost.AddDefaultEffectType(2, 0, 0);
  EXPECT_TRUE(aLost.IsDone());
  aLost.Update();
  EXPECT_EQ(aLost.mUpdates, 0);
  EXPECT_EQ(Drawn(aLost), "");
}

TEST_F(PowerEffectTest, SavedEffectsContinueExactlyAndHostileValuesAreReadErrors) {
  Fayn::CurveMgr& aCurve = AddCurveOnPoints(ScreenPath(300));
  Fayn::Ball aBall;
  aBall.mX = 300;
  aBall.mY = 200;
  aBall.mRadius = 16;
  aBall.mRotation = 0.3f;
  aBall.mWayPoint = 250;
  aCurve.mBallList.push_back(&aBall);
  std::vector<std::unique_ptr<Fayn::PowerEffect>> anEffects;
  for (int aKind = 0; aKind <= 5; ++aKind) {
    if (aKind == 2)
      anEffects.push_back(std::make_unique<Fayn::ReversePowerEffect>(300, 200, &aBall));
    else if (aKind == 4)
      anEffects.push_back(std::make_unique<Fayn::CannonPowerEffect>(&aBall));
    else
      anEffects.push_back(std::make_unique<Fayn::PowerEffect>(300, 200));
    anEffects.back()->AddDefaultEffectType(aKind, 2, 0.3f);
  }
  aCurve.mBallList.clear();
  for (int aKind = 0; aKind <= 5; ++aKind) {
    SCOPED_TRACE(aKind);
    Fayn::PowerEffect& anOriginal = *anEffects[size_t(aKind)];
    for (int n = 0; n < 20; ++n) anOriginal.Update();
    const std::vector<uint8_t> aBytes = SaveEffect(anOriginal, &aCurve);
    std::unique_ptr<Fayn::PowerEffect> aLoaded = LoadEffect(aKind, aBytes, &aCurve);
    EXPECT_EQ(SaveEffect(*aLoaded, &aCurve), aBytes);
    // The angles survive although the items were rebuilt with angle 0.
    if (aKind == 0) {
      EXPECT_FLOAT_EQ(aLoaded->mItems[1].mAngle[0].mStartValue, 0.3f);
    }
    for (int n = 0; n < 200; ++n) {
      ASSERT_EQ(Drawn(*aLoaded), Drawn(anOriginal)) << n;
      anOriginal.Update();
      aLoaded->Update();
      ASSERT_EQ(aLoaded->IsDone(), anOriginal.IsDone()) << n;
    }
    if (aKind == 2) {
      EXPECT_EQ(static_cast<Fayn::ReversePowerEffect&>(*aLoaded).mCurve, &aCurve);
      // A reference to a curve the stream does not know is a read error.
      EXPECT_THROW(LoadEffect(2, aBytes), Fayn::DataReaderException);
    }
  }

  // Type, colour, cel, a colour part, a component count and the cut-off stream.
  Fayn::PowerEffect aBomb(1, 2);
  aBomb.AddDefaultEffectType(0, 1, 0);
  const std::vector<uint8_t> aGood = SaveEffect(aBomb);
  ASSERT_NO_THROW(LoadEffect(0, aGood));
  const auto aPatched = [&](size_t theOffset, int32_t theValue) {
    std::vector<uint8_t> aBytes = aGood;
    std::memcpy(aBytes.data() + theOffset, &theValue, 4);
    return aBytes;
  };
  // Type, colour (4 bytes each), the five flags and numbers (1 + 4 + 4 + 4 + 1), then the first item.
  constexpr size_t kItem = 8 + 14;
  const std::vector<std::vector<uint8_t>> kBad = {aPatched(0, 6),
                                                  aPatched(0, -1),
                                                  aPatched(4, 6),
                                                  aPatched(4, -1),
                                                  aPatched(kItem, 7),
                                                  aPatched(kItem, -1),
                                                  aPatched(kItem + 4, 256),
                                                  aPatched(kItem + 16, -1),
                                                  aPatched(kItem + 20, 100001),
                                                  std::vector<uint8_t>(aGood.begin(), aGood.end() - 3)};
  for (size_t i = 0; i < kBad.size(); ++i)
    EXPECT_THROW(LoadEffect(0, kBad[i]), Fayn::DataReaderException) << i;
}

}  // namespace
