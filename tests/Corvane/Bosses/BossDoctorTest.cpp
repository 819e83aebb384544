// The doctor: the introduction of a first meeting, shields that turn balls away and return with their
// tikis, the staffs' rise and fall with the face and hair, rune systems that ride the staffs and the shots,
// its drawing and its saved state.
#include "BossFixture.h"

#include "Corvane/Bosses/BossClasses.h"
#include "Support/FileContents.h"
#include "Support/ParticleSystemSamples.h"
#include "Support/PlayingEffect.h"
#include "Support/RecordingImage.h"

#include "AELib/CompositionMgr.h"
#include "FaynAppFramework/Drawing/Graphics.h"
#include "FaynAppFramework/Images/MemoryImage.h"
#include "OmbLib/DataReaderException.h"
#include "PIL/System.h"
#include "PaxWriter.h"
#include "StandinCompositions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

class BossDoctorTest : public BossTest {
 protected:
  void TearDown() override {
    Fayn::PIEFFECT_NONRESIZE_SHIELD_ZAP = mOldZap;
    BossTest::TearDown();
  }

  // The fixture's doctor in play with no volley due; phase 1 hides shields and tikis as a first meeting's
  // start does, phase 0 shows them standing.
  Fayn::BossDoctor& StartDoctor(int thePhase) {
    auto& aDoctor = dynamic_cast<Fayn::BossDoctor&>(StartShooter(5, "doctor"));
    // The start loads the boss's group over the images: a shot's rectangle is 4 x 4 pixels at full size.
    Fayn::gBulletImages[0] = InstallImage(Fayn::IMAGE_BOSS_DOCTOR_BALL_ID, 1, 1);
    Fayn::gBulletImages[1] = InstallImage(Fayn::IMAGE_BOSS_DOCTOR_RUNE_LEFT_ID, 1, 1);
    aDoctor.mFireTimer = aDoctor.mMinFire = aDoctor.mMaxFire = 100000;
    aDoctor.mTeleportTimer = -1;
    aDoctor.mIntroPhase = thePhase;
    aDoctor.mActiveTaunts.clear();
    for (Fayn::BossWall& aWall : aDoctor.mWalls) {
      aWall.mState = thePhase == 1 ? -1 : 1;
      aWall.mAlpha = thePhase == 1 ? 0 : 255;
    }
    for (Fayn::Tiki& aTiki : aDoctor.mTikis) {
      aTiki.mAlphaDir = thePhase == 1 ? -1 : 1;
      aTiki.mAlpha = thePhase == 1 ? 0 : 255;
    }
    return aDoctor;
  }

  // A volley of theCount aimed shots, theDelay apart, waiting on the right staff.
  static void Volley(Fayn::BossDoctor& theDoctor, int theCount, int theDelay) {
    theDoctor.mSubType = 1;
    theDoctor.mShotType = Fayn::kAimedShot;
    theDoctor.mMaxBullets = theCount;
    theDoctor.mShotDelay = theDelay;
    theDoctor.mMinBullet = theDoctor.mMaxBullet = 3;
    theDoctor.mFireTimer = 0;
    theDoctor.mMinHover = theDoctor.mMaxHover = theDoctor.mHoverTimer = 100000;
    theDoctor.mFreezeMovement = false;
    theDoctor.Update(1);
    theDoctor.mFireTimer = 100000;
  }

  void UseZap() {
    mOldZap = Fayn::PIEFFECT_NONRESIZE_SHIELD_ZAP;
    Fayn::PIEFFECT_NONRESIZE_SHIELD_ZAP = &mZap.mEffect;
  }

  TestSupport::PlayingEffect mZap;
  Fayn::PIEffect* mOldZap = Fayn::PIEFFECT_NONRESIZE_SHIELD_ZAP;
};

TEST_F(BossDoctorTest, AFirstMeetingRaisesShieldsAndTikisBeforeTheFight) {
  // The level's two walls and tikis, then a level with only one of each.
  for (const size_t aCount : {size_t(2), size_t(1)}) {
    SCOPED_TRACE(aCount);
    Definition("doctor").mWalls.resize(aCount);
    Definition("doctor").mTikis.resize(aCount);
    Fayn::BossDoctor& aDoctor = StartDoctor(1);
    EXPECT_FALSE(aDoctor.CanFire());
    EXPECT_FALSE(aDoctor.CanRetaliate());
    EXPECT_FALSE(aDoctor.CanTaunt());
    EXPECT_TRUE(aDoctor.AllowFrogToFire());

    EXPECT_TRUE(aDoctor.DoHit(&Shot(320, 100), false));
    EXPECT_EQ(aDoctor.mHP, 95);
    EXPECT_EQ(aDoctor.mIntroPhase, 2);
    EXPECT_TRUE(mBoard->mPlayHeld);
    EXPECT_TRUE(aDoctor.mFreezeMovement);
    EXPECT_FALSE(aDoctor.AllowFrogToFire());
    ASSERT_EQ(aDoctor.mActiveTaunts.size(), 2u);
    EXPECT_EQ(aDoctor.mActiveTaunts[0].mText, L"Do you think to best me so easily? Minions, come hither!");
    EXPECT_EQ(aDoctor.mActiveTaunts[1].mText, L"Try and breach my defences!");
    EXPECT_EQ(aDoctor.mActiveTaunts[0].mDelay, 1000);
    for (const Fayn::BossWall& aWall : aDoctor.mWalls) EXPECT_EQ(aWall.mState, 1);
    for (const Fayn::Tiki& aTiki : aDoctor.mTikis) EXPECT_EQ(aTiki.mAlphaDir, 1);
    // Further hits are refused while they rise.
    EXPECT_FALSE(aDoctor.DoHit(&Shot(320, 100), false));
    EXPECT_EQ(aDoctor.mHP, 95);

    int anUpdates = 0;
    while (aDoctor.mIntroPhase == 2 && anUpdates < 200) {
      aDoctor.Update(1);
      ++anUpdates;
    }
    EXPECT_EQ(aDoctor.mIntroPhase, 0);
    if (aCount == 2) {
      // Walls rise by 8 and tikis by 12 an update: the last wall is up after 32.
      EXPECT_EQ(anUpdates, 32);
      for (const Fayn::BossWall& aWall : aDoctor.mWalls) EXPECT_EQ(aWall.mAlpha, 255);
    } else {
      EXPECT_EQ(anUpdates, 1);
    }
    EXPECT_FALSE(mBoard->mPlayHeld);
    EXPECT_FALSE(aDoctor.mFreezeMovement);
    EXPECT_EQ(aDoctor.mIntroTimer, 20);
    EXPECT_TRUE(aDoctor.CanFire());
    EXPECT_TRUE(aDoctor.DoHit(&Shot(320, 100), false));
    EXPECT_EQ(aDoctor.mHP, 90);
  }
}

TEST_F(BossDoctorTest, AStandingShieldTurnsAwayBallsWithinItsReach) {
  UseZap();
  Fayn::BossDoctor& aDoctor = StartDoctor(0);
  aDoctor.SetXY(320, 100);
  Fayn::Bullet& aBall = Shot(0, 100);
  const float aReach = float(aBall.GetRadius()) + 125;
  aBall.SetPos(320 + aReach, 100);
  EXPECT_FALSE(aDoctor.CollidesWithWall(&aBall));
  EXPECT_TRUE(aDoctor.mShieldZaps.empty());

  aBall.SetPos(320 + aReach - 1, 100);
  EXPECT_TRUE(aDoctor.CollidesWithWall(&aBall));
  EXPECT_TRUE(aDoctor.CollidesWithWall(&aBall));
  EXPECT_EQ(aDoctor.mShieldZaps.size(), 2u);
  // One sound within its gap; each hit replaces the taunt.
  EXPECT_EQ(Plays(Fayn::SOUND_BOSS2_SHIELD_HIT), 1);
  ASSERT_EQ(aDoctor.mActiveTaunts.size(), 1u);
  EXPECT_EQ(aDoctor.mActiveTaunts[0].mText, L"As long as my shield stands, you shall fail!");
  EXPECT_EQ(aDoctor.mActiveTaunts[0].mDelay, 500);

  // With both shields down, or in the introduction, the reach does nothing.
  for (Fayn::BossWall& aWall : aDoctor.mWalls) aWall.mState = -1;
  EXPECT_FALSE(aDoctor.CollidesWithWall(&aBall));
  for (Fayn::BossWall& aWall : aDoctor.mWalls) aWall.mState = 1;
  aDoctor.mIntroPhase = 2;
  EXPECT_FALSE(aDoctor.CollidesWithWall(&aBall));
}

TEST_F(BossDoctorTest, ShieldsDropWithTheirTikisAndReturnWithATaunt) {
  struct Case {
    float mHP;
    bool mTaunts;
  };
  // At full health the shield returns unannounced; the sound plays once in its 50-update gap.
  for (const Case& aCase : {Case{100, false}, Case{50, true}}) {
    SCOPED_TRACE(aCase.mHP);
    Fayn::BossDoctor& aDoctor = StartDoctor(0);
    ASSERT_TRUE(aDoctor.mTikis[0].mIsLeft);
    aDoctor.mWalls[0].mState = -1;
    aDoctor.mTikis[0].mHit = true;
    aDoctor.TikiHit(0);
    EXPECT_TRUE(aDoctor.mCircleTikiFX);
    EXPECT_FALSE(aDoctor.mTriangleTikiFX);
    aDoctor.TikiHit(1);
    EXPECT_TRUE(aDoctor.mTriangleTikiFX);

    aDoctor.mHP = aCase.mHP;
    aDoctor.ResetWallAndTikis(0);
    aDoctor.ResetWallAndTikis(0);
    EXPECT_EQ(aDoctor.mWalls[0].mState, 1);
    EXPECT_FALSE(aDoctor.mTikis[0].mHit);
    EXPECT_EQ(aDoctor.mTikis[0].mAlphaDir, 1);
    EXPECT_EQ(Plays(Fayn::SOUND_TIKI_APPEAR), 1);
    ASSERT_EQ(aDoctor.mActiveTaunts.size(), aCase.mTaunts ? 1u : 0u);
    if (aCase.mTaunts) {
      EXPECT_EQ(aDoctor.mActiveTaunts[0].mText, L"Tikis return! Protect me!");
    }
  }
}

TEST_F(BossDoctorTest, HairIntervalIsAlwaysAtLeastOneUpdate) {
  const struct {
    int mColumns;
    int mInterval;
  } kCases[] = {{2, 12}, {3, 12}, {14, 1}, {15, 1}, {0, 12}};
  for (const auto& aCase : kCases)
    EXPECT_EQ(Fayn::BossDoctor::HairInterval(aCase.mColumns), aCase.mInterval) << aCase.mColumns;
}

TEST_F(BossDoctorTest, AStaffRisesGlowsWaitsForItsShotsAndSinks) {
  Fayn::BossDoctor& aDoctor = StartDoctor(0);
  InstallImage(Fayn::IMAGE_BOSS_DOCTOR_HAIR_ID, 1, 3);
  InstallImage(Fayn::IMAGE_BOSS_DOCTOR_FACES_ID, 1, 5);
  Fayn::DoctorStaff& aStaff = aDoctor.mStaffs[0];
  aStaff.mPendingShots = 2;
  aStaff.mDrivesFace = true;
  bool isActive = true;
  int aRise = 0;
  while (aStaff.mRaise > -50 && aRise < 100) {
    aDoctor.UpdateStaffState(&isActive, 0.75f, aStaff);
    ++aDoctor.mUpdateCount;
    ++aRise;
  }
  EXPECT_EQ(aRise, 17);
  EXPECT_FLOAT_EQ(aStaff.mAngle, 0.2617994f);
  EXPECT_FLOAT_EQ(aDoctor.mFaceOffsetY, -15);
  EXPECT_EQ(aDoctor.mHairCel, 2);
  EXPECT_EQ(aDoctor.mFaceCel, 3);
  // Held up, the glow grows to its full alpha and scale while shots wait.
  for (int i = 0; i < 40; ++i) aDoctor.UpdateStaffState(&isActive, 0.75f, aStaff);
  EXPECT_EQ(aStaff.mGlowAlpha, 255);
  EXPECT_FLOAT_EQ(aStaff.mGlowScale, 0.75f);
  EXPECT_EQ(aStaff.mRaise, -50);
  aStaff.mPendingShots = 0;
  int aLower = 0;
  while (isActive && aLower < 100) {
    aDoctor.UpdateStaffState(&isActive, 0.75f, aStaff);
    ++aDoctor.mUpdateCount;
    ++aLower;
  }
  EXPECT_EQ(aLower, 13);
  EXPECT_EQ(aStaff.mRaise, 0);
  // It tilts back by its rising step: in 13 updates not all the way.
  EXPECT_NEAR(aStaff.mAngle, 0.2617994f * (1 - 13 * 3 / 50.0f), 1e-5f);
  EXPECT_EQ(aDoctor.mFaceOffsetY, 0);
  EXPECT_EQ(aDoctor.mHairCel, 0);
  EXPECT_EQ(aDoctor.mFaceCel, 0);
  // Lowered while still glowing: the scale stays until the alpha has faded.
  EXPECT_EQ(aStaff.mGlowAlpha, 255 - 13 * 12);
  EXPECT_FLOAT_EQ(aStaff.mGlowScale, 0.75f);
  while (aStaff.mGlowAlpha > 0) aDoctor.UpdateStaffState(&isActive, 0.75f, aStaff);
  EXPECT_EQ(aStaff.mGlowScale, 0);
}

TEST_F(BossDoctorTest, AHitGrimacesUnlessAStaffIsBusy) {
  Fayn::BossDoctor& aDoctor = StartDoctor(0);
  InstallImage(Fayn::IMAGE_BOSS_DOCTOR_HAIR_ID, 1, 3);
  InstallImage(Fayn::IMAGE_BOSS_DOCTOR_FACES_ID, 1, 6);
  aDoctor.mStaffActive[1] = true;
  aDoctor.DoHit(&Shot(320, 100), false);
  EXPECT_FALSE(aDoctor.mHitReaction);
  aDoctor.mStaffActive[1] = false;
  aDoctor.DoHit(&Shot(320, 100), false);
  EXPECT_TRUE(aDoctor.mHitReaction);
  EXPECT_EQ(aDoctor.mFaceCel, 4);
  // Up by one an update to -15, back by 1.5 to 0: 25 updates in all.
  int anUpdates = 0;
  while (aDoctor.mHitReaction && anUpdates < 100) {
    aDoctor.Update(1);
    ++anUpdates;
  }
  EXPECT_EQ(anUpdates, 25);
  EXPECT_EQ(aDoctor.mFaceCel, 0);
  EXPECT_EQ(aDoctor.mHairCel, 0);
  EXPECT_EQ(aDoctor.mFaceOffsetY, 0);
}

TEST_F(BossDoctorTest, RunesRideTheStaffLeaveWithTheirShotsAndDriftToTheFrog) {
  Fayn::BossDoctor& aDoctor = StartDoctor(0);
  Volley(aDoctor, 2, 30);
  ASSERT_EQ(aDoctor.mBullets.size(), 2u);
  EXPECT_TRUE(aDoctor.mStaffActive[0]);
  EXPECT_EQ(aDoctor.mStaffs[0].mPendingShots, 2);
  // Only the first shot of the volley rides the staff.
  ASSERT_EQ(aDoctor.mBulletSystems.size(), 1u);
  EXPECT_EQ(aDoctor.mBulletSystems[0].mStaff, 0);
  EXPECT_EQ(aDoctor.mBulletSystems[0].mBulletId, aDoctor.mBullets[0].mId);
  aDoctor.Update(1);
  PIL::System* aRiding = aDoctor.mBulletSystems[0].mSystem;
  EXPECT_FLOAT_EQ(aRiding->GetLastX(), aDoctor.mX + 74);
  EXPECT_FLOAT_EQ(aRiding->GetLastY(), aDoctor.mY + aDoctor.mStaffs[0].mRaise + 16);
  EXPECT_EQ(aDoctor.mBullets[0].mUserInt1, 0);

  // Raised and fully lit, the first shot leaves: its system detaches and follows it.
  int anUpdates = 0;
  while (aDoctor.mBullets[0].mUserInt1 == 0 && anUpdates < 200) {
    aDoctor.Update(1);
    ++anUpdates;
  }
  EXPECT_EQ(aDoctor.mStaffs[0].mPendingShots, 1);
  EXPECT_EQ(aDoctor.mBulletSystems[0].mStaff, -1);
  // The second shot gets its own system once its staff lets it go.
  while (aDoctor.mBullets.size() == 2 && aDoctor.mBullets[1].mUserInt1 == 0 && anUpdates < 400) {
    aDoctor.Update(1);
    ++anUpdates;
  }
  EXPECT_EQ(aDoctor.mBulletSystems.size(), 2u);
  for (int i = 0; i < 5; ++i) aDoctor.Update(1);
  const Fayn::BossBullet aShot = aDoctor.mBullets[0];
  EXPECT_GT(aShot.mScale, 0);
  const Fayn::TRect<int> aRect = aDoctor.GetBulletRect(aDoctor.mBullets[0]);
  EXPECT_EQ(aRect.mWidth, int(aShot.mScale * 4));

  // A shot that hits the frog: its runes leave the shot and close in on the frog, then go.
  aDoctor.BulletHitPlayer(aDoctor.mBullets[0]);
  EXPECT_EQ(aDoctor.mBulletSystems[0].mBulletId, -1);
  const PIL::System* aHit = aDoctor.mBulletSystems[0].mSystem;
  const float aFrogX = float(LevelFrog().GetCenterX());
  const float aBefore = std::abs(aHit->GetLastX() - aFrogX);
  aDoctor.mBullets.erase(aDoctor.mBullets.begin());
  aDoctor.Update(1);
  EXPECT_LT(std::abs(aHit->GetLastX() - aFrogX), aBefore);
  auto isHitLeft = [&] {
    for (const Fayn::BossBulletParticleSystem& r : aDoctor.mBulletSystems)
      if (r.mSystem == aHit) return true;
    return false;
  };
  int aFade = 0;
  while (isHitLeft() && aFade < 1000) {
    aDoctor.Update(1);
    ++aFade;
  }
  EXPECT_FALSE(isHitLeft());
  EXPECT_GT(aFade, 140);
  aDoctor.DeleteAllBullets();
  EXPECT_TRUE(aDoctor.mBulletSystems.empty());
}

// The ring that a rune's outlines leave from lies about the shot wherever it is, not about the screen's
// top-left corner.
TEST_F(BossDoctorTest, RuneOutlinesLeaveFromAboutTheirShot) {
  Fayn::BossDoctor& aDoctor = StartDoctor(0);
  aDoctor.AddParticleSystem(1, 400, 300, -1, 0);
  PIL::System& aSystem = *aDoctor.mBulletSystems.back().mSystem;
  size_t aMost = 0;
  float aFarthest = 0;
  for (int i = 0; i < 60; ++i) {
    aSystem.Update();
    aMost = std::max(aMost, Support::Particles(aSystem).size());
    aFarthest = std::max(aFarthest, Support::FarthestParticle(aSystem, 400, 300));
  }
  EXPECT_GT(aMost, 2u) << "outlines besides the rune and its glow";
  EXPECT_LT(aFarthest, 60.0f);
}

TEST_F(BossDoctorTest, DrawsHairStaffsFaceAndGlowInOrderAndNoMissingComposition) {
  Fayn::BossDoctor& aDoctor = StartDoctor(0);
  for (Fayn::ResourceId anId :
       {Fayn::IMAGE_BOSS_DOCTOR_HAIR_ID, Fayn::IMAGE_BOSS_DOCTOR_ROD_RIGHT_ID,
        Fayn::IMAGE_BOSS_DOCTOR_ROD_LEFT_ID, Fayn::IMAGE_BOSS_DOCTOR_FACES_ID,
        Fayn::IMAGE_BOSS_DOCTOR_GLOW_RINGS_ID, Fayn::IMAGE_BOSS_DOCTOR_GLOW_CIRCLE_ID})
    InstallImage(anId, 1, 1);
  aDoctor.SetXY(320, 100);
  aDoctor.mStaffs[0].mGlowAlpha = 255;
  aDoctor.mStaffs[0].mGlowScale = 0.75f;
  // The fixture has no composition files: walls with nothing to draw draw nothing.
  EXPECT_EQ(aDoctor.mShieldComps, nullptr);
  Support::RecordingImage aScreen(800, 600);
  Fayn::Graphics g(&aScreen);
  aDoctor.DrawWalls(&g);
  EXPECT_TRUE(aScreen.mCalls.empty());
  aDoctor.DrawBossSpecificArt(&g);
  // The boss's box starts at (228, 24): hair, right staff, left staff, face, then each staff's three glow
  // layers about its tip, the right one's lit.
  const struct {
    const char* mName;
    double mX;
    double mY;
  } kLayers[] = {{"Blt", 231, 26}, {"BltRotated", 358, 76}, {"BltRotated", 228, 76}, {"Blt", 283, 61}};
  std::vector<Support::CallRecorder::Call> aDrawn;
  for (const auto& aCall : aScreen.mCalls)
    if (aCall.mName != "PushState" && aCall.mName != "PopState") aDrawn.push_back(aCall);
  ASSERT_EQ(aDrawn.size(), 10u) << ::testing::PrintToString(aScreen.CallNames());
  for (size_t i = 0; i < std::size(kLayers); ++i) {
    EXPECT_EQ(aDrawn[i].mName, kLayers[i].mName) << i;
    EXPECT_EQ(aDrawn[i].mArgs[4], kLayers[i].mX) << i;
    EXPECT_EQ(aDrawn[i].mArgs[5], kLayers[i].mY) << i;
  }
  // The rings at full size about (388, 94), then the outer and inner glows.
  EXPECT_EQ(aDrawn[4].mArgs, (std::vector<double>{386, 92, 3, 3, 0, 0, 4, 4, aDrawn[4].mArgs[8], 1, 0, 0}));
  aDoctor.mAlpha = 0;
  Support::RecordingImage aHidden(800, 600);
  Fayn::Graphics aHiddenG(&aHidden);
  aDoctor.DrawBossSpecificArt(&aHiddenG);
  EXPECT_TRUE(aHidden.mCalls.empty());
}

// Every layer of the stand-in shields is a picture of its art row's size (400 x 400 at the 1200 set), here
// at the 600 set.
Fayn::MemoryImage* gShieldPicture = nullptr;
Fayn::SharedImageRef ShieldPicture(const std::string&, const std::string&) {
  Fayn::SharedImageRef aRef;
  aRef = gShieldPicture;
  return aRef;
}

// The shield compositions of the stand-in set, drawn where the doctor draws its walls, enclose the doctor:
// each layer's picture is centred on the doctor at every frame, as the glow breathes and the shape turns.
TEST_F(BossDoctorTest, StandInShieldsSitCentredOnTheDoctor) {
  std::vector<Standin::CompositionFileRecipe> aFiles;
  std::string anError;
  ASSERT_TRUE(Standin::ReadCompositionRecipes(
      TestSupport::ReadFile(std::string(PELLACORD_SOURCE_DIR) + "/data/standin-compositions.txt"), aFiles,
      anError))
      << anError;
  auto aRecipe = std::find_if(aFiles.begin(), aFiles.end(),
                              [](const auto& f) { return f.mFile == "BossDoctorShields"; });
  ASSERT_NE(aRecipe, aFiles.end());
  const auto aCelSize = [](const std::string&) { return std::pair<int, int>(400, 400); };
  WriteDataFile("pax/BossDoctorShields.pax", Pax::Write(Standin::StandinCompositionFile(*aRecipe, aCelSize)));
  Fayn::MemoryImage aPicture;
  aPicture.Create(200, 200);
  gShieldPicture = &aPicture;
  mGame->mCompositionMaker = []() -> AELib::CompositionMgr* {
    auto aManager = std::make_unique<AELib::CompositionMgr>();
    aManager->mLoadImageFunc = &ShieldPicture;
    return aManager->LoadFromFile("pax/BossDoctorShields.pax") ? aManager.release() : nullptr;
  };
  Fayn::BossDoctor& aDoctor = StartDoctor(0);
  aDoctor.LoadShieldArt();
  ASSERT_NE(aDoctor.mShieldComps, nullptr);
  aDoctor.SetXY(320, 100);
  for (size_t aShown = 0; aShown < 2; ++aShown) {
    for (size_t i = 0; i < aDoctor.mWalls.size(); ++i) aDoctor.mWalls[i].mAlpha = i == aShown ? 255 : 0;
    for (int aFrame = 0; aFrame < 80; aFrame += 9) {
      Support::RecordingImage aScreen(800, 600);
      Fayn::Graphics g(&aScreen);
      aDoctor.DrawWalls(&g);
      ASSERT_EQ(aScreen.mMatrices.size(), 2u) << "the shape and its glow";
      for (const Fayn::FaynMatrix3& m : aScreen.mMatrices) {
        EXPECT_NEAR(m.m[0][2], 320, 2) << "wall " << aShown << " frame " << aFrame;
        EXPECT_NEAR(m.m[1][2], 100, 2) << "wall " << aShown << " frame " << aFrame;
      }
      for (int k = 0; k < 9; ++k) aDoctor.mShieldComps->UpdateAll();
    }
  }
  gShieldPicture = nullptr;
}

class BossDoctorSaveTest : public BossDoctorTest {};

TEST_F(BossDoctorSaveTest, MidIntroductionAndRunesComeBackAsTheyWere) {
  Fayn::BossDoctor& aDoctor = StartDoctor(0);
  Volley(aDoctor, 2, 30);
  for (int i = 0; i < 40; ++i) aDoctor.Update(1);
  aDoctor.mIntroPhase = 2;
  aDoctor.mFaceOffsetY = -7.5f;
  aDoctor.mHairCel = 2;
  ASSERT_FALSE(aDoctor.mBulletSystems.empty());
  const std::vector<uint8_t> aBytes = Save(aDoctor);
  WriteSeed("doctor-runes", aBytes);
  const Fayn::DoctorStaff aStaff = aDoctor.mStaffs[0];
  const size_t aSystems = aDoctor.mBulletSystems.size();
  const int aParticles = aDoctor.mBulletSystems[0].mSystem->GetTotalParticles();
  const int32_t aStaffOfFirst = aDoctor.mBulletSystems[0].mStaff;
  const float aLastX = aDoctor.mBulletSystems[0].mSystem->GetLastX();

  Fayn::BossDoctor& aLoaded = StartDoctor(1);
  LoadInto(aLoaded, aBytes);
  EXPECT_EQ(aLoaded.mIntroPhase, 2);
  EXPECT_EQ(aLoaded.mFaceOffsetY, -7.5f);
  EXPECT_EQ(aLoaded.mHairCel, 2);
  EXPECT_EQ(aLoaded.mStaffs[0].mRaise, aStaff.mRaise);
  EXPECT_EQ(aLoaded.mStaffs[0].mGlowAlpha, aStaff.mGlowAlpha);
  EXPECT_EQ(aLoaded.mStaffs[0].mPendingShots, aStaff.mPendingShots);
  ASSERT_EQ(aLoaded.mBulletSystems.size(), aSystems);
  EXPECT_EQ(aLoaded.mBulletSystems[0].mStaff, aStaffOfFirst);
  EXPECT_EQ(aLoaded.mBulletSystems[0].mSystem->GetTotalParticles(), aParticles);
  EXPECT_EQ(aLoaded.mBulletSystems[0].mSystem->GetLastX(), aLastX);
}

TEST_F(BossDoctorSaveTest, HostileRecordsAreRefused) {
  Fayn::BossDoctor& aDoctor = StartDoctor(0);
  Volley(aDoctor, 1, 0);
  ASSERT_EQ(aDoctor.mBulletSystems.size(), 1u);
  struct Case {
    const char* mName;
    void (*mSpoil)(Fayn::BossDoctor&);
  };
  const Case kCases[] = {
      {"a rune on a third staff", [](Fayn::BossDoctor& d) { d.mBulletSystems[0].mStaff = 2; }},
      {"a rune type past the emitter's", [](Fayn::BossDoctor& d) { d.mBulletSystems[0].mRuneType = 3; }},
      {"a glow type below 0", [](Fayn::BossDoctor& d) { d.mBulletSystems[0].mGlowType = -1; }},
      {"a shot of a third staff", [](Fayn::BossDoctor& d) { d.mBullets[0].mUserInt2 = 2; }},
      {"an unknown phase", [](Fayn::BossDoctor& d) { d.mIntroPhase = 3; }},
  };
  for (const Case& aCase : kCases) {
    SCOPED_TRACE(aCase.mName);
    Fayn::BossDoctor& aSpoilt = StartDoctor(0);
    Volley(aSpoilt, 1, 0);
    aCase.mSpoil(aSpoilt);
    const std::vector<uint8_t> aBytes = Save(aSpoilt);
    Fayn::BossDoctor& aLoaded = StartDoctor(0);
    EXPECT_THROW(LoadInto(aLoaded, aBytes), Fayn::DataReaderException);
  }
  // A count of systems beyond the bytes left: the last long of the rune list's count replaced.
  std::vector<uint8_t> aBytes = Save(StartDoctor(0));
  Fayn::BossDoctor& aLoaded = StartDoctor(0);
  aBytes.resize(aBytes.size() - 8);
  aBytes.insert(aBytes.end(), {0xFF, 0xFF, 0xFF, 0x0F, 0, 0, 0, 0});
  EXPECT_THROW(LoadInto(aLoaded, aBytes), Fayn::DataReaderException);
}

}  // namespace
