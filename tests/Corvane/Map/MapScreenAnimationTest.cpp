// The adventure map's update: the menu map's fades, the wait for the playfield's fade, the unlock and intro
// timelines at their key updates, the caption's bounce and the fog clearing over a newly reached zone.
#include "Corvane/App/MapScreenHackWidget.h"
#include "MapScreenFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace {

using Fayn::MapScreen;

class MapScreenAnimationTest : public MapScreenTest {
 protected:
  // The slide's curves step 0.02 an update, kept in single precision (0.0199999995): the input passes 1 on
  // the 51st step.
  static constexpr int kSlideUpdates = 51;

  // theCount map updates, each a step of the application's update counter (the self-running curves
  // follow it); theCheck runs after each with the map's own count.
  void Run(int theCount, const std::function<void(int)>& theCheck = {}) {
    for (int i = 0; i < theCount; ++i) {
      ++mGame->mUpdateCount;
      mMap->Update();
      if (theCheck) theCheck(mMap->mUpdateCnt);
    }
  }
  // The menu's map in its host, the widget tree updating it.
  MapScreen& OpenMenuMap() {
    RemoveBoard();
    mGame->ShowAdventureModeMapScreen();
    return *mGame->mMapScreen;
  }
  void UpdateHost() {
    ++mGame->mUpdateCount;
    UpdateWidgets();
  }
};

// The menu's map fades and zooms in with every widget under its host disabled; then the zoom rests at
// exactly 1, so the host hands it the mouse, and the widgets are enabled again (the hidden back-to-map
// button stays hidden).
TEST_F(MapScreenAnimationTest, TheMenuMapFadesIn) {
  MapScreen& aMap = OpenMenuMap();
  Fayn::MapScreenHackWidget& aHost = *mGame->mMapScreenHackWidget;
  for (int n = 1; n <= kSlideUpdates + 1; ++n) {
    SCOPED_TRACE(n);
    UpdateHost();
    // The zoom's shape rests at 1 from the 50th update on.
    const bool isAtRest = n >= kSlideUpdates - 1;
    EXPECT_EQ(aMap.mAlpha.mRamp == Fayn::CurvedVal::RAMP_CURVEDATA, n < kSlideUpdates);
    EXPECT_EQ(aMap.mZoom.GetOutVal() == 1.0, isAtRest);
    EXPECT_EQ(aMap.mContinueButton->mDisabled, n <= kSlideUpdates);
    EXPECT_EQ(aMap.mBackToMapButton->mDisabled, n <= kSlideUpdates);
    aMap.mMouseX = -1;
    aHost.MouseMove(7, 8);
    EXPECT_EQ(aMap.mMouseX == 7, isAtRest);
  }
  EXPECT_EQ(aMap.mAlpha.GetOutVal(), 1.0);
  EXPECT_FALSE(aMap.mBackToMapButton->mVisible);
  EXPECT_EQ(aMap.mUpdateCnt, 1);  // counting starts once the fade is over
  mGame->HideAdventureModeMapScreen();
  mGame->ProcessSafeDeleteList();
}

// Go back fades the menu's map out; the update that reaches 0 deletes the map and its host from inside
// the map's own update, and the heroic choice is dropped.
TEST_F(MapScreenAnimationTest, GoBackFadesTheMenuMapOutAndClosesIt) {
  MapScreen& aMap = OpenMenuMap();
  for (int n = 0; n < kSlideUpdates; ++n) UpdateHost();
  mGame->mHardModeSelected = true;
  aMap.ButtonDepress(MapScreen::GO_BACK_BUTTON);
  for (int n = 1; n < kSlideUpdates; ++n) UpdateHost();
  ASSERT_EQ(mGame->mMapScreen, &aMap);
  EXPECT_EQ(aMap.mAlpha.mRamp, Fayn::CurvedVal::RAMP_CURVEDATA);
  UpdateHost();
  EXPECT_EQ(mGame->mMapScreen, nullptr);
  EXPECT_EQ(mGame->mMapScreenHackWidget, nullptr);
  EXPECT_FALSE(mGame->mHardModeSelected);
  EXPECT_EQ(mGame->mScreens, std::vector<std::string>{"map"});  // no adventure started
  mGame->ProcessSafeDeleteList();
}

// The playfield's fade falls by 2 an update before the map's own count starts: from 255 the 128th update
// takes it below 0 (set to 0) and counts 1; from 254 the 127th lands on 0 and ends its update, the 128th
// counts 1.
TEST_F(MapScreenAnimationTest, TheMapWaitsForThePlayfieldsFade) {
  for (float aStart : {255.0f, 254.0f}) {
    SCOPED_TRACE(aStart);
    mMap->Init(true, 3, 1, false, false);
    mBoard->mBossDeathFade = aStart;
    Run(127);
    EXPECT_EQ(mMap->mUpdateCnt, 0);
    EXPECT_EQ(mBoard->mBossDeathFade, aStart - 254);
    EXPECT_TRUE(mMap->mDirty);
    Run(1);
    EXPECT_EQ(mMap->mUpdateCnt, 1);
    EXPECT_EQ(mBoard->mBossDeathFade, 0);
  }
}

// The unlock after a boss at its key updates: the fog of the new zone starts clearing after 50, the caption
// bounces from 120, the jingle plays at 150, the postcard spins out from 250 to 329 with one whoosh.
TEST_F(MapScreenAnimationTest, TheUnlockTimeline) {
  mProfile.GetAdvModeVars()->mZonesBeaten = 2;
  mMap->Init(true, 3, 1, false, false);
  const MapScreen& m = *mMap;
  const float aTarget = m.mPostcardAngleTarget;
  std::map<int, std::function<void()>> aChecks = {
      {49, [&] { EXPECT_EQ(m.mOverlays[1].mAlpha, 255); }},
      {50, [&] { EXPECT_FLOAT_EQ(m.mOverlays[1].mAlpha, 254.05f); }},
      {119, [&] { EXPECT_EQ(m.mCaptionScale, 0); }},
      {120, [&] { EXPECT_FLOAT_EQ(m.mCaptionScale, 0.2f); }},
      {149, [&] { EXPECT_EQ(Plays(Fayn::SOUND_NEW_NEW_ZONE_UNLOCKED_ID), 0); }},
      {150, [&] { EXPECT_EQ(Plays(Fayn::SOUND_NEW_NEW_ZONE_UNLOCKED_ID), 1); }},
      {249, [&] { EXPECT_EQ(m.mPostcardAngle, 0); }},
      {250,
       [&] {
         EXPECT_FLOAT_EQ(m.mPostcardAngle, m.mPostcardAngleStep);
         EXPECT_EQ(Plays(Fayn::SOUND_NEW_POSTCARDWHOOSH_ID), 1);
       }},
      // 80 steps in single precision land a hair short of the target; the 81st reaches it.
      {329,
       [&] {
         EXPECT_LT(m.mPostcardAngle, aTarget);
         EXPECT_NEAR(m.mPostcardAngle, aTarget, 1e-4);
       }},
      {330, [&] { EXPECT_EQ(m.mPostcardAngle, aTarget); }},
  };
  Run(400, [&](int n) {
    SCOPED_TRACE(n);
    if (aChecks.count(n) != 0) aChecks[n]();
  });
  EXPECT_FLOAT_EQ(aTarget, 1430.0f * 3.14159265f / 180.0f);
  EXPECT_EQ(Plays(Fayn::SOUND_NEW_POSTCARDWHOOSH_ID), 1);
  EXPECT_EQ(Plays(Fayn::SOUND_NEW_NEW_ZONE_UNLOCKED_ID), 1);
  // The caption: 2.5, 1, 1.75, 1, then 1.375 for good.
  EXPECT_EQ(m.mCaptionBounces, 5);
  EXPECT_EQ(m.mCaptionScale, 1.375f);
}

// The intro at its key updates: its name and highlight curves are stepped from 200, the postcard spins from
// 500 to 589 and the caption bounces from 600.
TEST_F(MapScreenAnimationTest, TheIntroTimeline) {
  mMap->Init(false, 1, 1, false, false);
  const float aTarget = mMap->mPostcardAngleTarget;
  std::map<int, std::function<void()>> aChecks = {
      {199, [&] { EXPECT_EQ(mMap->mNameFade.GetInVal(), 0); }},
      {200,
       [&] {
         EXPECT_GT(mMap->mNameFade.GetInVal(), 0);
         EXPECT_GT(mMap->mHiliteFade.GetInVal(), 0);
       }},
      {499, [&] { EXPECT_EQ(mMap->mPostcardAngle, 0); }},
      {500, [&] { EXPECT_GT(mMap->mPostcardAngle, 0); }},
      {588, [&] { EXPECT_LT(mMap->mPostcardAngle, aTarget); }},
      {589, [&] { EXPECT_EQ(mMap->mPostcardAngle, aTarget); }},
      {599, [&] { EXPECT_EQ(mMap->mCaptionScale, 0); }},
      {600, [&] { EXPECT_FLOAT_EQ(mMap->mCaptionScale, 0.2f); }},
  };
  Run(700, [&](int n) {
    SCOPED_TRACE(n);
    if (aChecks.count(n) != 0) aChecks[n]();
  });
  EXPECT_FLOAT_EQ(aTarget, 1450.0f * 3.14159265f / 180.0f);
  EXPECT_EQ(Plays(Fayn::SOUND_NEW_POSTCARDWHOOSH_ID), 1);
  EXPECT_EQ(Plays(Fayn::SOUND_NEW_NEW_ZONE_UNLOCKED_ID), 0);
  // Stepped 500 times from update 200 on, the name fade's input has reached its end.
  EXPECT_EQ(mMap->mNameFade.GetInVal(), 1);
}

// An unlock after every zone was beaten plays no jingle but still spins the postcard.
TEST_F(MapScreenAnimationTest, AllZonesBeatenUnlockSpinsWithoutTheJingle) {
  mProfile.GetAdvModeVars()->mZonesBeaten = 6;
  mMap->Init(true, 4, 1, false, false);
  Run(400);
  EXPECT_EQ(Plays(Fayn::SOUND_NEW_NEW_ZONE_UNLOCKED_ID), 0);
  EXPECT_EQ(mMap->mPostcardAngle, mMap->mPostcardAngleTarget);
}

// A revealed zone's fog clears by 0.95 an update (269 updates from 255) while its three clouds drift, and
// stops once clear; the fog of a zone not reached stays.
TEST_F(MapScreenAnimationTest, TheFogClearsOnceRevealed) {
  mProfile.GetAdvModeVars()->mZonesBeaten = 2;
  mMap->Init(true, 3, 1, false, false);
  Fayn::TPoint<double> aStart[3];
  for (int j = 0; j < 3; ++j) aStart[j] = mMap->mOverlays[1].mCloudPos[j];
  Run(317);
  EXPECT_GT(mMap->mOverlays[1].mAlpha, 0);
  Run(1);
  EXPECT_EQ(mMap->mOverlays[1].mAlpha, 0);
  const double kDrift[3] = {-0.35, 0.5, -0.65};
  for (int k = 0; k < 2; ++k) {
    Run(k == 0 ? 0 : 50);  // nothing moves once clear
    for (int j = 0; j < 3; ++j) {
      SCOPED_TRACE(j);
      EXPECT_NEAR(mMap->mOverlays[1].mCloudPos[j].mX - aStart[j].mX, kDrift[j] * 269, 1e-9);
      EXPECT_EQ(mMap->mOverlays[1].mCloudPos[j].mY, aStart[j].mY);
    }
  }
  EXPECT_EQ(mMap->mOverlays[2].mAlpha, 255);
}

// The zone's highlight rises by 0.05 an update while the mouse is over it and falls by 0.075 otherwise.
TEST_F(MapScreenAnimationTest, TheZoneHighlightFollowsTheMouse) {
  mMap->Init(true, 3, 1, false, false);
  mMap->mOverZone = true;
  Run(10);
  EXPECT_FLOAT_EQ(mMap->mZoneHilite, 0.5f);
  Run(20);
  EXPECT_EQ(mMap->mZoneHilite, 1);
  mMap->mOverZone = false;
  Run(4);
  EXPECT_FLOAT_EQ(mMap->mZoneHilite, 0.7f);
  Run(20);
  EXPECT_EQ(mMap->mZoneHilite, 0);
}

// The board's map after a boss: the board updates it through the unlock, a click on the zone once the
// postcard has spun starts the board's zoom, and when that ends the board closes the map and plays on.
TEST_F(MapScreenAnimationTest, TheBoardsUnlockEndsWithItsZoomIntoTheZone) {
  mProfile.GetAdvModeVars()->mZonesBeaten = 2;
  GiveBoardLevel(3, 1);
  mBoard->SetupMapScreen(true, false);
  const MapScreen& aMap = *mBoard->mMapScreen;
  const auto Step = [this](int theCount) {
    for (int i = 0; i < theCount; ++i) {
      ++mGame->mUpdateCount;
      UpdateBoard();
    }
  };
  Step(330);
  EXPECT_EQ(aMap.mUpdateCnt, 330);
  ASSERT_EQ(aMap.mPostcardAngle, aMap.mPostcardAngleTarget);
  const Fayn::TPoint<int> p = InZone(5, 5, &aMap);
  mBoard->MouseMove(p.mX, p.mY);
  mBoard->MouseDown(p.mX, p.mY, 1);
  EXPECT_TRUE(aMap.mZooming);
  EXPECT_TRUE(mBoard->DoingIntros());
  Step(130);
  EXPECT_FALSE(mBoard->DoingIntros());
  EXPECT_TRUE(aMap.mDone);
  EXPECT_FALSE(aMap.mZooming);
}

// The self-running curves end where the hand-overs need them: the unlock's name fade after 500 updates and
// its highlight after 700; the playfield's prompt fade "b;0,1,0.04,1,~###         ~####" reaches 0 after 25.
TEST_F(MapScreenAnimationTest, TheSelfRunningCurvesEndOnTime) {
  mMap->Init(true, 3, 1, false, false);
  Run(499);
  EXPECT_LT(mMap->mNameFade.GetInVal(), 1);
  Run(1);
  EXPECT_EQ(mMap->mNameFade.GetInVal(), 1);
  Run(199);
  EXPECT_LT(mMap->mHiliteFade.GetInVal(), 1);
  Run(1);
  EXPECT_EQ(mMap->mHiliteFade.GetInVal(), 1);

  mMap->mEnterPromptAlpha.SetCurve("b;0,1,0.04,1,~###         ~####");
  EXPECT_EQ(mMap->mEnterPromptAlpha.GetOutVal(), 1);
  Run(24);
  EXPECT_GT(mMap->mEnterPromptAlpha.GetOutVal(), 0);
  Run(1);
  EXPECT_EQ(mMap->mEnterPromptAlpha.GetOutVal(), 0);
}

}  // namespace
