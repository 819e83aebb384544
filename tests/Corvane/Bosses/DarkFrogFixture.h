// The dark frog in play for its tests: the final zone's "boss6dark" started on the test board with its
// lava-ball effects, death aura and damage animation made small and real, and its art installed in widths
// that name the pictures in a drawn frame.
#pragma once

#include "BossFixture.h"

#include "Corvane/Bosses/BossDarkFrog.h"
#include "FaynAppFramework/Animation/TavrinAnim.h"
#include "Support/PlayingEffect.h"
#include "Support/ScopedTempFolder.h"
#include "Support/WriterAnimations.h"

#include <map>
#include <memory>
#include <string>

class DarkFrogTest : public BossTest {
 protected:
  static constexpr int kExplosionFrames = 30;  // the explosion plays one second: 100 updates

  void SetUp() override {
    BossTest::SetUp();
    mOldAura = Fayn::PIEFFECT_NONRESIZE_DEATH_AURA;
    mOldDamage = Fayn::TAVRINANIM_NONRESIZE_SHADOW_DAMAGE;
    mAura.SetRate(20);
    mAura.AddLayer("lower");
    mAura.AddLayer("upper");
    Fayn::PIEFFECT_NONRESIZE_DEATH_AURA = &mAura.mEffect;
    mDamage = std::make_unique<Fayn::TavrinAnim>(0, nullptr);
    Qam::File aFile = TestSupport::PlainAnimation(20, 100, "MAIN");
    aFile.mMain->mFrames.back().mStop = true;
    ASSERT_TRUE(TestSupport::LoadWriterAnimation(*mDamage, mFolder.Join("damage.qam"), aFile))
        << mDamage->mError;
    Fayn::TAVRINANIM_NONRESIZE_SHADOW_DAMAGE = mDamage.get();
    // The pool's four effects, as the application would load them once from their files.
    mTrail.SetRate(50);
    mExplosion.SetRate(50);
    mExplosion.mEffect.mLastFrameNum = kExplosionFrames;
    for (const auto& [aName, anEffect] :
         std::map<std::string, TestSupport::PlayingEffect*>{{"LB PARTICLES", &mTrail},
                                                            {"LB PARTICLES 2D", &mTrail},
                                                            {"LB EXPLOSION", &mExplosion},
                                                            {"LB EXPLOSION 2D", &mExplosion}})
      mGame->mPIEffects["IMAGES/1200/PARTICLES/" + aName + "/" + aName + ".PPF"] =
          new Fayn::PIEffect(anEffect->mEffect);
    LoadFinalZoneLevels();
  }
  void TearDown() override {
    Fayn::PIEFFECT_NONRESIZE_DEATH_AURA = mOldAura;
    Fayn::TAVRINANIM_NONRESIZE_SHADOW_DAMAGE = mOldDamage;
    // Its images are the application's: it goes first.
    mDamage.reset();
    BossTest::TearDown();
  }

  // The dark frog fighting, frozen in place with no volley of its own due.
  Fayn::BossDarkFrog& StartDarkFrog() {
    auto& aFrog = dynamic_cast<Fayn::BossDarkFrog&>(StartShooter(5, "boss6dark"));
    aFrog.mFreezeMovement = true;
    aFrog.mFireTimer = aFrog.mMinFire = aFrog.mMaxFire = 100000;
    aFrog.mTeleportTimer = -1;
    aFrog.mActiveTaunts.clear();
    InstallDarkFrogArt();
    return aFrog;
  }

  // A shot of the volley waiting in the mouth for its throw, flying down at theSpeed once thrown.
  static Fayn::BossBullet& Queue(Fayn::BossDarkFrog& theFrog, int theId, int theDelay, float theSpeed = 3) {
    Fayn::BossBullet& aShot = theFrog.mBullets.emplace_back();
    aShot.mId = theId;
    aShot.mFireDelay = theDelay;
    aShot.mVY = theSpeed;
    aShot.mTargetVY = theSpeed;
    return aShot;
  }

  // Each picture a width of its own, so drawn rectangles name them.
  void InstallDarkFrogArt() {
    for (const auto& [anId, aName] : ArtNames()) {
      Fayn::Image* anImage = InstallImage(anId, 1, 1);
      anImage->mWidth = WidthOf(aName);
      anImage->mHeight = 20;
    }
  }
  static const std::map<Fayn::ResourceId, std::string>& ArtNames() {
    static const std::map<Fayn::ResourceId, std::string> kNames = {
        {Fayn::IMAGE_BOSS_DARKFROG_BACK_ID, "back"},
        {Fayn::IMAGE_BOSS_DARKFROG_TAT1_ID, "tat1"},
        {Fayn::IMAGE_BOSS_DARKFROG_TAT2_ID, "tat2"},
        {Fayn::IMAGE_BOSS_DARKFROG_TONGUE_ID, "tongue"},
        {Fayn::IMAGE_BOSS_DARKFROG_TOP_ID, "top"},
        {Fayn::IMAGE_BOSS_DARKFROG_BLINK1_ID, "blink1"},
        {Fayn::IMAGE_BOSS_DARKFROG_BLINK2_ID, "blink2"},
        {Fayn::IMAGE_BOSS_DARKFROG_LB_HALO_ID, "halo"},
        {Fayn::IMAGE_BOSS_DARKFROG_LB_TWIRLLIGHT_ID, "twirl"},
        {Fayn::IMAGE_BOSS_DARKFROG_LAVABALL_BOTTOM_ADDITIVE_ID, "ball-bottom"},
        {Fayn::IMAGE_BOSS_DARKFROG_LAVABALL_TOP_NORMAL_ID, "ball-top"}};
    return kNames;
  }
  static int WidthOf(const std::string& theName) {
    int aWidth = 100;
    for (const auto& [anId, aName] : ArtNames()) {
      ++aWidth;
      if (aName == theName) return aWidth;
    }
    return 0;
  }

  TestSupport::PlayingEffect mAura;
  TestSupport::PlayingEffect mTrail;
  TestSupport::PlayingEffect mExplosion;
  TestSupport::ScopedTempFolder mFolder{"darkfrog"};
  std::unique_ptr<Fayn::TavrinAnim> mDamage;
  Fayn::PIEffect* mOldAura = nullptr;
  Fayn::TavrinAnim* mOldDamage = nullptr;
};
