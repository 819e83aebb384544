// The skull holes: placing, opening and closing, linked hidden holes, the rings of fire, the grey fade and
// one skull drawn on the recording device.
#include "Support/PlayfieldFixture.h"
#include "Support/Scoped3DDevice.h"

#include "Corvane/Board/Board.h"
#include "Corvane/Chains/CurveMgr.h"
#include "Corvane/Chains/HoleMgr.h"
#include "FaynAppFramework/Drawing/Graphics.h"
#include "FaynAppFramework/Images/MemoryImage.h"
#include "Support/TestNumbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

namespace {

using HoleMgrTest = PlayfieldTest;

using TestSupport::kWhite;

TEST(SetupHoleTest, CentresTheSkullAndSnapsNearQuarterTurns) {
  const struct {
    float mIn;
    float mOut;
  } kCases[] = {
      {-0.1f, 0},
      {0.19f, 0},
      {0.2f, 0.2f},
      {1.4f, 1.570795f},
      {1.75f, 1.570795f},
      {2.0f, 2.0f},
      {3.0f, 3.14159f},
      {4.6f, 4.712385f},
      {6.2f, 0},
      {7.0f, 7.0f - 6.28318f},  // 0.71682: brought into range, too far from a quarter turn to snap
      {-2.5f, -2.5f + 6.28318f},
      {-4.712385f, 1.570795f},
      {std::numeric_limits<float>::infinity(), 0},
      {std::numeric_limits<float>::quiet_NaN(), 0},
  };
  for (const auto& aCase : kCases) {
    SCOPED_TRACE(aCase.mIn);
    int x = 100;
    int y = -20;
    float aRotation = aCase.mIn;
    Fayn::SetupHole(x, y, aRotation);
    EXPECT_EQ(x, 52);
    EXPECT_EQ(y, -68);
    EXPECT_FLOAT_EQ(aRotation, aCase.mOut);
  }
  // An angle no loop of whole turns can reduce still ends within one turn.
  int x = 0;
  int y = 0;
  float aHuge = 1e30f;
  Fayn::SetupHole(x, y, aHuge);
  EXPECT_TRUE(aHuge >= 0 && aHuge <= 6.28318f) << aHuge;
}

TEST(HoleMgrPlacingTest, FourSlotsInCurveOrderAndAFifthIsRefused) {
  Fayn::HoleMgr aMgr;
  EXPECT_EQ(aMgr.GetNumHoles(), 0);
  EXPECT_EQ(aMgr.GetHole(0), nullptr);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(aMgr.PlaceHole(i, 100 * i, 50, 1.5f, i != 2), i);
  const Fayn::HoleInfo& aThird = *aMgr.GetHole(2);
  EXPECT_EQ(aThird.mX, 152);
  EXPECT_EQ(aThird.mY, 2);
  EXPECT_FLOAT_EQ(aThird.mRotation, 1.570795f);
  EXPECT_FALSE(aThird.mVisible);
  EXPECT_EQ(aThird.mCurveNum, 2);
  EXPECT_EQ(aThird.mCurve, nullptr);
  EXPECT_EQ(aThird.mPctOpen, 0);
  EXPECT_EQ(aThird.mTargetPct, -1);
  EXPECT_EQ(aThird.mRings[0].mCel, 0);
  EXPECT_EQ(aThird.mRings[1].mCel, -1);
  EXPECT_EQ(aThird.mRings[2].mCel, -1);

  // No fifth slot: nothing is written.
  const Fayn::HoleMgr aBefore = aMgr;
  EXPECT_EQ(aMgr.PlaceHole(4, 700, 500, 0, true), -1);
  EXPECT_EQ(aMgr.GetNumHoles(), 4);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(aMgr.mHoles[i].mX, aBefore.mHoles[i].mX);
    EXPECT_EQ(aMgr.mHoles[i].mCurveNum, i);
  }
  for (int anIndex : {-1, 4, 1000}) EXPECT_EQ(aMgr.GetHole(anIndex), nullptr) << anIndex;

  aMgr.UpdateHoleInfo(1, 300, 300, -0.05f, false);
  EXPECT_EQ(aMgr.GetHole(1)->mX, 252);
  EXPECT_EQ(aMgr.GetHole(1)->mRotation, 0);
  EXPECT_FALSE(aMgr.GetHole(1)->mVisible);
  aMgr.UpdateHoleInfo(4, 0, 0, 0, true);  // ignored

  // A copy (a running level's) holds its own holes and links.
  aMgr.mHoles[2].mLinks = {0, 1};
  Fayn::HoleMgr aCopy;
  aCopy = aMgr;
  aMgr.mHoles[2].mLinks.push_back(3);
  aMgr.SetPctOpen(0, 0.5f);
  EXPECT_EQ(aCopy.GetNumHoles(), 4);
  EXPECT_EQ(aCopy.mHoles[2].mLinks, (std::vector<int32_t>{0, 1}));
  EXPECT_EQ(aCopy.GetHole(0)->GetPctOpen(), 0);
}

// A visible skull closes by 0.01 an update and stops exactly on the target; opening is at once, and a
// hidden hole is set at once either way.
TEST(HoleInfoTest, VisibleSkullClosesGraduallyToExactlyTheTarget) {
  Fayn::HoleInfo aHole;
  aHole.SetPctOpen(0.8f);
  EXPECT_EQ(aHole.GetPctOpen(), 0.8f);
  aHole.SetPctOpen(0.3f);
  EXPECT_EQ(aHole.GetPctOpen(), 0.8f);
  int aSteps = 0;
  for (int i = 0; i < 80; ++i) {
    const float aBefore = aHole.GetPctOpen();
    aHole.Update();
    const float anAfter = aHole.GetPctOpen();
    if (anAfter == aBefore) continue;
    ++aSteps;
    EXPECT_TRUE(anAfter == 0.3f || anAfter == aBefore - 0.01f) << anAfter;
  }
  EXPECT_EQ(aHole.GetPctOpen(), 0.3f);
  EXPECT_GE(aSteps, 49);
  EXPECT_LE(aSteps, 51);

  aHole.SetPctOpen(0.8f);
  EXPECT_EQ(aHole.GetPctOpen(), 0.8f);
  EXPECT_EQ(aHole.mTargetPct, -1);

  // A new fraction while closing: up cancels the close, down retargets it.
  aHole.SetPctOpen(0.5f);
  aHole.Update();
  aHole.SetPctOpen(0.9f);
  EXPECT_EQ(aHole.GetPctOpen(), 0.9f);
  for (int i = 0; i < 5; ++i) aHole.Update();
  EXPECT_EQ(aHole.GetPctOpen(), 0.9f);

  Fayn::HoleInfo aHidden;
  aHidden.mVisible = false;
  aHidden.SetPctOpen(0.8f);
  aHidden.SetPctOpen(0.3f);
  EXPECT_EQ(aHidden.GetPctOpen(), 0.3f);
}

// A hidden hole raises the visible holes it is linked to, never lowers them; links to holes not placed
// are ignored; the fraction set through the manager (a saved game's among them) stays within 0..1.
TEST(HoleMgrLinkTest, HiddenHoleRaisesLinkedHolesNeverLowers) {
  Fayn::HoleMgr aMgr;
  aMgr.PlaceHole(0, 100, 100, 0, true);
  aMgr.PlaceHole(1, 104, 100, 0, false);
  aMgr.PlaceHole(2, 110, 100, 0, true);
  aMgr.mHoles[1].mLinks = {0, 2, 3, -1, 99};
  aMgr.SetPctOpen(0, 0.2f);
  aMgr.SetPctOpen(2, 0.9f);

  aMgr.SetPctOpen(1, 0.6f);
  EXPECT_EQ(aMgr.GetHole(0)->GetPctOpen(), 0.6f);
  EXPECT_EQ(aMgr.GetHole(2)->GetPctOpen(), 0.9f);

  // The update passes a hidden hole's opening on as well.
  aMgr.SetPctOpen(0, 0.1f);  // closes gradually
  aMgr.Update();
  EXPECT_EQ(aMgr.GetHole(0)->GetPctOpen(), 0.6f);
  EXPECT_EQ(aMgr.GetHole(0)->mTargetPct, -1);

  // A visible hole's own links are passed on by the update only.
  aMgr.mHoles[0].mLinks = {2};
  aMgr.SetPctOpen(0, 1.0f);
  EXPECT_EQ(aMgr.GetHole(2)->GetPctOpen(), 0.9f);
  aMgr.Update();
  EXPECT_EQ(aMgr.GetHole(2)->GetPctOpen(), 1.0f);

  aMgr.SetPctOpen(1, 7.5f);
  EXPECT_EQ(aMgr.GetHole(1)->GetPctOpen(), 1.0f);
  aMgr.SetPctOpen(1, std::numeric_limits<float>::quiet_NaN());
  EXPECT_EQ(aMgr.GetHole(1)->GetPctOpen(), 0.0f);
  aMgr.SetPctOpen(1, -3);
  EXPECT_EQ(aMgr.GetHole(1)->GetPctOpen(), 0.0f);
  aMgr.SetPctOpen(5, 0.5f);  // no such hole
}

// Ring 0 plays once as the skull opens; ring 1 starts when ring 0 shows cel 21 and ring 2 when ring 1
// shows cel N / 2, both at alpha 128, and loop from then on.
TEST_F(HoleMgrTest, RingsStartInTurnAndFadeOutAfterTheSkullCloses) {
  const int N = Fayn::IMAGE_INFERNO_RING->GetCelCount();
  ASSERT_EQ(N, 22);
  Fayn::HoleInfo aHole;
  aHole.SetPctOpen(1.0f);  // a cel every 3 updates
  int aRing1Start = -1;
  int aRing2Start = -1;
  for (int aUpdate = 1; aUpdate <= 3 * N + 3 * (N / 2) + 3; ++aUpdate) {
    const Fayn::HoleInfo aBefore = aHole;
    aHole.Update();
    const float aRise = 255.0f / float(N * 6);
    if (aBefore.mRings[0].mCel != -1) {
      EXPECT_FLOAT_EQ(aHole.mRings[0].mAlpha, std::min(aBefore.mRings[0].mAlpha + aRise, 255.0f));
    }
    EXPECT_EQ(aHole.mRings[0].mCel, aUpdate < 3 * N ? aUpdate / 3 : -1) << aUpdate;
    if (aRing1Start < 0 && aHole.mRings[1].mCel == 0) {
      aRing1Start = aUpdate;
      EXPECT_EQ(aHole.mRings[0].mCel, 21);
      EXPECT_EQ(aHole.mRings[1].mAlpha, 128);
    }
    if (aRing2Start < 0 && aHole.mRings[2].mCel == 0) {
      aRing2Start = aUpdate;
      EXPECT_EQ(aHole.mRings[1].mCel, N / 2);
      EXPECT_EQ(aHole.mRings[2].mAlpha, 128);
    }
  }
  EXPECT_EQ(aRing1Start, 63);
  EXPECT_EQ(aRing2Start, 63 + 3 * (N / 2));
  // Ring 1 wraps to cel 0 and alpha 128 after its last cel.
  while (aHole.mRings[1].mCel != N - 1) aHole.Update();
  while (aHole.mRings[1].mCel == N - 1) aHole.Update();
  EXPECT_EQ(aHole.mRings[1].mCel, 0);
  EXPECT_EQ(aHole.mRings[1].mAlpha, 128);

  // Closed: every lit ring keeps turning while it fades by 2 an update; then all start over.
  aHole.mVisible = false;
  aHole.SetPctOpen(0);  // at once
  aHole.mVisible = true;
  const Fayn::HoleInfo aClosed = aHole;
  aHole.Update();
  for (int i = 0; i < 3; ++i) {
    if (aClosed.mRings[i].mAlpha > 0) {
      EXPECT_FLOAT_EQ(aHole.mRings[i].mAlpha, std::max(aClosed.mRings[i].mAlpha - 2, 0.0f));
    }
  }
  int aTurns = 0;
  for (int i = 0; i < 200 && aHole.mRings[1].mAlpha > 0; ++i) {
    const int aCel = aHole.mRings[1].mCel;
    aHole.Update();
    aTurns += aHole.mRings[1].mCel != aCel;
  }
  EXPECT_GT(aTurns, 5);
  for (int i = 0; i < 200; ++i) aHole.Update();
  EXPECT_EQ(aHole.mRings[0].mCel, 0);
  EXPECT_EQ(aHole.mRings[1].mCel, -1);
  EXPECT_EQ(aHole.mRings[2].mCel, -1);
  for (const Fayn::FireRing& aRing : aHole.mRings) EXPECT_EQ(aRing.mAlpha, 0);
}

// The wider the skull, the faster its rings turn: a cel every trunc(7 - 4 x open) updates, 3 at least.
TEST_F(HoleMgrTest, RingSpeedFollowsTheOpening) {
  const struct {
    float mPct;
    int mUpdatesPerCel;
  } kCases[] = {{1.0f, 3}, {0.8f, 3}, {0.75f, 4}, {0.5f, 5}, {0.3f, 5}, {0.1f, 6}, {0.01f, 6}};
  for (const auto& aCase : kCases) {
    SCOPED_TRACE(aCase.mPct);
    Fayn::HoleInfo aHole;
    aHole.SetPctOpen(aCase.mPct);
    for (int i = 0; i < 60; ++i) aHole.Update();
    EXPECT_EQ(aHole.mRings[0].mCel, 60 / aCase.mUpdatesPerCel);
  }
  // A hidden skull runs no rings.
  Fayn::HoleInfo aHidden;
  aHidden.mVisible = false;
  aHidden.SetPctOpen(1.0f);
  for (int i = 0; i < 60; ++i) aHidden.Update();
  EXPECT_EQ(aHidden.mRings[0].mCel, 0);
  EXPECT_EQ(aHidden.mRings[0].mAlpha, 0);
}

TEST(HoleInfoTest, GreyFadesInByTwoAndOutByOne) {
  Fayn::HoleInfo aHole;
  aHole.mGray = true;
  for (int i = 0; i < 100; ++i) aHole.Update();
  EXPECT_EQ(aHole.mGrayAlpha, 200);
  for (int i = 0; i < 28; ++i) aHole.Update();
  EXPECT_EQ(aHole.mGrayAlpha, 255);
  aHole.mGray = false;
  for (int i = 0; i < 55; ++i) aHole.Update();
  EXPECT_EQ(aHole.mGrayAlpha, 200);
  for (int i = 0; i < 300; ++i) aHole.Update();
  EXPECT_EQ(aHole.mGrayAlpha, 0);
}

class HoleDrawingTest : public PlayfieldTest {
 protected:
  void SetUp() override {
    PlayfieldTest::SetUp();
    // On the game's display, made by the fixture.
    m3D = std::make_unique<Support::Scoped3DDevice>();
    mTarget = std::make_unique<Support::RenderTargetImage>();
    // The skull's art at the 600 set: a 96 unit outline, its inside and the two halves of the mouth, and
    // a ring sheet of 22 cels of 128 x 128.
    Size(Fayn::IMAGE_HOLE_BASE, 96, 96);
    Size(Fayn::IMAGE_HOLE, 82, 82);
    Size(Fayn::IMAGE_HOLE_HEAD, 62, 40);
    Size(Fayn::IMAGE_HOLE_JAW, 62, 30);
    Size(Fayn::IMAGE_HOLE_BASE_GRAY, 96, 96);
    Size(Fayn::IMAGE_HOLE_GRAY, 82, 82);
    Size(Fayn::IMAGE_HOLE_HEAD_GRAY, 62, 40);
    Size(Fayn::IMAGE_HOLE_JAW_GRAY, 62, 30);
    Size(Fayn::IMAGE_INFERNO_RING, 22 * 128, 128);
  }
  void TearDown() override {
    mTarget.reset();
    m3D.reset();
    PlayfieldTest::TearDown();
  }
  static void Size(Fayn::Image* theImage, int w, int h) {
    theImage->mWidth = w;
    theImage->mHeight = h;
  }
  // The rotated blits so far: image, then the call's arguments.
  std::vector<std::pair<Fayn::Image*, std::vector<double>>> Blits() {
    std::vector<std::pair<Fayn::Image*, std::vector<double>>> aBlits;
    const auto aCalls = m3D->mDevice.CallsNamed("BltRotated");
    for (size_t i = 0; i < aCalls.size(); ++i)
      aBlits.emplace_back(m3D->mDevice.mRotatedBlts[i].mImage, aCalls[i].mArgs);
    return aBlits;
  }
  void ClearCalls() {
    m3D->mDevice.mCalls.clear();
    m3D->mDevice.mRotatedBlts.clear();
  }

  std::unique_ptr<Support::Scoped3DDevice> m3D;
  std::unique_ptr<Fayn::MemoryImage> mTarget;
};

// One skull half open, with the screen shaking: the inside, head and jaw cut to the skull's mouth and
// turned about the outline's centre, the head lifted by 15 and the jaw dropped by 3, the outline, then the
// first ring, additive and colourised with its alpha, not shaken.
TEST_F(HoleDrawingTest, SkullIsClippedWithLiftedHeadDroppedJawAndRing) {
  Fayn::HoleMgr aMgr;
  aMgr.PlaceHole(0, 200, 150, 0, true);  // top-left (152, 102), turned by pi
  aMgr.SetPctOpen(0, 0.5f);
  aMgr.Update();
  const float aRingAlpha = aMgr.GetHole(0)->mRings[0].mAlpha;
  ASSERT_GT(aRingAlpha, 1);
  Fayn::gScreenShakeX = 3;
  Fayn::gScreenShakeY = -2;

  Fayn::Graphics g(mTarget.get());
  ClearCalls();
  aMgr.DrawRings(&g);
  aMgr.Draw(&g);
  const auto aBlits = Blits();
  ASSERT_EQ(aBlits.size(), 6u);
  const double kRot = double(0.0f + 3.14159f);
  const double aRingColor = double((uint32_t(aRingAlpha) << 24) | 0xFFFFFF);
  // Source rectangle, position, colour, draw mode, angle, centre.
  const std::vector<double> kRing = {0, 0, 128, 128, 136, 85, aRingColor, 1, kRot, 64, 65};
  EXPECT_EQ(aBlits[0].first, Fayn::IMAGE_INFERNO_RING);
  EXPECT_EQ(aBlits[0].second, kRing);
  EXPECT_EQ(aBlits[1].first, Fayn::IMAGE_HOLE);
  EXPECT_EQ(aBlits[1].second, (std::vector<double>{0, 0, 82, 82, 162, 107, kWhite, 0, kRot, 38, 43}));
  EXPECT_EQ(aBlits[2].first, Fayn::IMAGE_HOLE_HEAD);
  EXPECT_EQ(aBlits[2].second, (std::vector<double>{0, 0, 62, 40, 172, 102, kWhite, 0, kRot, 28, 48}));
  EXPECT_EQ(aBlits[3].first, Fayn::IMAGE_HOLE_JAW);
  EXPECT_EQ(aBlits[3].second, (std::vector<double>{0, 0, 62, 30, 172, 151, kWhite, 0, kRot, 28, -1}));
  EXPECT_EQ(aBlits[4].first, Fayn::IMAGE_HOLE_BASE);
  EXPECT_EQ(aBlits[4].second, (std::vector<double>{0, 0, 96, 96, 155, 100, kWhite, 0, kRot, 48, 48}));
  EXPECT_EQ(aBlits[5].second, kRing);
  for (int i = 1; i <= 3; ++i)
    EXPECT_EQ(m3D->mDevice.mRotatedBlts[size_t(i)].mClip, Fayn::TRect<int>(171, 117, 58, 63));
  EXPECT_EQ(m3D->mDevice.mRotatedBlts[4].mClip, Fayn::TRect<int>(0, 0, 800, 600));
  EXPECT_EQ(g.GetDrawMode(), 0);
  EXPECT_FALSE(g.GetColorizeImages());

  // With the 1200 art everything doubles: the head now lifts by 30 of its pixels.
  Fayn::SetGameUsesHighResArt(true);
  Fayn::gScreenShakeX = Fayn::gScreenShakeY = 0;
  ClearCalls();
  aMgr.GetHole(0)->Draw(&g, 0);
  const auto aHigh = Blits();
  ASSERT_EQ(aHigh.size(), 5u);
  EXPECT_EQ(aHigh[1].second, (std::vector<double>{0, 0, 62, 40, 338, 208, kWhite, 0, kRot, 14, 44}));
  EXPECT_EQ(m3D->mDevice.mRotatedBlts[1].mClip, Fayn::TRect<int>(342, 234, 20, 30));
}

// Greying cross-fades the two skulls; at full grey only the grey skull shows, with no rings.
TEST_F(HoleDrawingTest, GreySkullCrossFadesAndHidesTheRings) {
  Fayn::HoleMgr aMgr;
  aMgr.PlaceHole(0, 200, 150, 0, true);
  aMgr.PlaceHole(1, 400, 150, 0, false);  // hidden: never drawn
  aMgr.SetPctOpen(0, 1.0f);
  aMgr.SetPctOpen(1, 1.0f);
  for (Fayn::HoleInfo* aHole : {aMgr.GetHole(0), aMgr.GetHole(1)}) aHole->mGray = true;
  for (int i = 0; i < 64; ++i) aMgr.Update();  // grey alpha 128
  Fayn::Graphics g(mTarget.get());
  ClearCalls();
  aMgr.Draw(&g);
  auto aBlits = Blits();
  ASSERT_EQ(aBlits.size(), 12u);  // normal skull, two rings, grey skull, two rings
  EXPECT_EQ(aBlits[0].second[6], double(0x7FFFFFFF));
  EXPECT_EQ(aBlits[4].first, Fayn::IMAGE_INFERNO_RING);
  EXPECT_EQ(aBlits[4].second[6], double(0x7BFFFFFF));  // ring 0 at its own alpha, 123
  EXPECT_EQ(aBlits[5].second[6], double(0x7FFFFFFF));  // ring 1 no brighter than the normal skull
  EXPECT_EQ(aBlits[6].first, Fayn::IMAGE_HOLE_GRAY);
  EXPECT_EQ(aBlits[6].second[6], double(0x80FFFFFF));
  EXPECT_EQ(aBlits[9].first, Fayn::IMAGE_HOLE_BASE_GRAY);

  for (int i = 0; i < 64; ++i) aMgr.Update();
  ASSERT_EQ(aMgr.GetHole(0)->mGrayAlpha, 255);
  ClearCalls();
  aMgr.DrawRings(&g);
  aMgr.Draw(&g);
  aBlits = Blits();
  ASSERT_EQ(aBlits.size(), 8u);
  EXPECT_EQ(aBlits[0].second[6], double(0x00FFFFFF));  // the normal skull fully faded
  for (size_t i = 4; i < 8; ++i) EXPECT_EQ(aBlits[i].second[6], kWhite) << i;
  EXPECT_EQ(aBlits[7].first, Fayn::IMAGE_HOLE_BASE_GRAY);

  // Fading back from grey shows no rings until the skull is clear again.
  for (Fayn::HoleInfo* aHole : {aMgr.GetHole(0), aMgr.GetHole(1)}) aHole->mGray = false;
  aMgr.Update();
  ClearCalls();
  aMgr.DrawRings(&g);
  EXPECT_TRUE(Blits().empty());
}

// The start-of-level light trail lights the skull: drawn once more, additive and white at the trail's
// glow. A hidden hole's curve passes its glow on to the visible skulls; a grey skull never lights.
TEST_F(HoleDrawingTest, LightTrailLightsTheSkull) {
  Fayn::CurveMgr aVisibleCurve(mBoard, 0);
  Fayn::CurveMgr aHiddenCurve(mBoard, 1);
  Fayn::HoleMgr aMgr;
  aMgr.PlaceHole(0, 200, 150, 0, true);
  aMgr.PlaceHole(1, 204, 150, 0, false);
  aMgr.GetHole(0)->mCurve = &aVisibleCurve;
  aMgr.GetHole(1)->mCurve = &aHiddenCurve;
  aVisibleCurve.mSkullPathAlpha = 100;
  aHiddenCurve.mSkullPathAlpha = 200;
  Fayn::Graphics g(mTarget.get());

  const struct {
    bool mVisibleHilite;
    bool mHiddenHilite;
    float mGrayAlpha;
    double mLitColor;  // 0: no lit pass
  } kCases[] = {
      {true, false, 0, double(0x64FFFFFF)},  // the own curve's glow
      {true, true, 0, double(0xC8FFFFFF)},   // the hidden hole's glow wins
      {false, true, 0, 0},                   // the own trail must run
      {true, false, 1, 0},                   // greying
  };
  for (const auto& aCase : kCases) {
    SCOPED_TRACE(&aCase - kCases);
    aVisibleCurve.mPathHilite = aCase.mVisibleHilite;
    aHiddenCurve.mPathHilite = aCase.mHiddenHilite;
    aMgr.GetHole(0)->mGrayAlpha = aCase.mGrayAlpha;
    ClearCalls();
    aMgr.Draw(&g);
    const auto aBlits = Blits();
    const size_t aPasses = (aCase.mGrayAlpha > 0 ? 2 : 1) + (aCase.mLitColor != 0 ? 1 : 0);
    ASSERT_EQ(aBlits.size(), 4 * aPasses);
    if (aCase.mLitColor != 0) {
      for (size_t i = 4; i < 8; ++i) {
        EXPECT_EQ(aBlits[i].second[6], aCase.mLitColor) << i;
        EXPECT_EQ(aBlits[i].second[7], 1) << i;
      }
      EXPECT_EQ(aBlits[7].first, Fayn::IMAGE_HOLE_BASE);
    }
    EXPECT_EQ(g.GetDrawMode(), 0);
    EXPECT_FALSE(g.GetColorizeImages());
  }
}

}  // namespace
