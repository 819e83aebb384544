/*
 * Covers what the main menu shows a player whose modes have just opened: sparkles, the unlock
 * sounds, the animation over the iron frog sign, and the decorations earned by records. The
 * fixture puts its own effect and animation into the resource globals before a test builds a menu,
 * because the menu picks them up while it is being built. Tests then step the menu with widget
 * updates and read its state, the profile's flags and the count of sounds played. The profile
 * carries the shown flags from one menu to the next, which is what keeps an unlock from being
 * celebrated twice.
 */
#include "Support/PlayfieldFixture.h"
#include "Support/PlayingEffect.h"
#include "Support/Scoped3DDevice.h"
#include "Support/ScopedTempFolder.h"
#include "Support/WriterAnimations.h"

#include "Corvane/Screens/MainMenu.h"

#include "FaynAppFramework/Animation/TavrinAnim.h"
#include "FaynAppFramework/Drawing/Graphics.h"
#include "FaynAppFramework/Images/ImageFlags.h"
#include "FaynAppFramework/Images/MemoryImage.h"
#include "FaynAppFramework/Particles/PIEffect.h"
#include "FaynAppFramework/Particles/PIEffectBuilder.h"
#include "FaynAppFramework/Widgets/ButtonWidget.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using Fayn::MainMenu;

// The shared sparkle effect and unlock animation stand in the resource globals for one test.
class MainMenuUnlocksTest : public PlayfieldTest {
 protected:
  // The base set-up runs first, since the animation is loaded with the application already in
  // place. The old globals are kept so that TearDown can put them back for later tests.
  void SetUp() override {
    PlayfieldTest::SetUp();
    mOldSparkle = Fayn::PIEFFECT_NONRESIZE_GOLDSPARKLE_AREA;
    mOldIntro = Fayn::TAVRINANIM_NONRESIZE_IRONFROG_INTRO;
    Fayn::PIEFFECT_NONRESIZE_GOLDSPARKLE_AREA = &mSparkle.mEffect;
    Fayn::TAVRINANIM_NONRESIZE_IRONFROG_INTRO = &mIntro;
    // A second of unlock animation: it plays on through the test.
    ASSERT_TRUE(TestSupport::LoadWriterAnimation(mIntro, mAnimFolder.Join("intro.qam"),
                                                 TestSupport::PlainAnimation(100, 100, "Main")))
        << mIntro.mError;
  }
  // The order matters: the animation is cleared while the application still exists, and the
  // globals are restored only after the base has torn down the playfield, so they stay valid for
  // as long as the menu may use them.
  void TearDown() override {
    // Its white pixel is the application's, which goes with the playfield.
    mIntro.Clear();
    PlayfieldTest::TearDown();
    Fayn::PIEFFECT_NONRESIZE_GOLDSPARKLE_AREA = mOldSparkle;
    Fayn::TAVRINANIM_NONRESIZE_IRONFROG_INTRO = mOldIntro;
  }
  // A player back from the first whole adventure: every mode has just opened.
  Fayn::UserProfile& AdventureFinished() { return UseFinishedPlayer(L"Fin"); }
  // Reads the lock from the image the button wears, as a player would see it; an open sign wears a
  // different image.
  bool SignLocked(MainMenu& theMenu) {
    return theMenu.GetButton(MainMenu::IRON_FROG_SIGN_BUTTON)->mButtonImage ==
           Fayn::IMAGE_UI_MAIN_MENU_MM_IRONFROGSIGN_BUTTON;
  }

  // Plays, but emits nothing of itself.
  TestSupport::PlayingEffect mSparkle;
  // Declared before the animation, so it is destroyed after it and the loaded file's folder
  // outlives the animation.
  TestSupport::ScopedTempFolder mAnimFolder{"intro"};
  Fayn::TavrinAnim mIntro{0, nullptr};
  Fayn::PIEffect* mOldSparkle = nullptr;
  Fayn::TavrinAnim* mOldIntro = nullptr;
};

TEST_F(MainMenuUnlocksTest, NewlyOpenedModesSparkleOnceAndSoundAtTheFiftiethUpdate) {
  Fayn::UserProfile& aProfile = AdventureFinished();
  MainMenu& aMenu = ShowMainMenu();
  ASSERT_NE(aMenu.mHeroicSparkle, nullptr);
  ASSERT_NE(aMenu.mChallengeSparkle, nullptr);
  ASSERT_NE(aMenu.mIronFrogSparkle, nullptr);
  EXPECT_NE(aMenu.mHeroicSparkle, &mSparkle.mEffect) << "a duplicate the menu owns";
  // The flags are set as soon as the menu is built, not when the sparkles finish. That is why the
  // second menu below finds nothing to show.
  for (bool aShown : aProfile.mSparkleShown) EXPECT_TRUE(aShown);
  EXPECT_EQ(aMenu.mIronFrogIntro, &mIntro);
  EXPECT_EQ(mIntro.mListener, &aMenu);
  EXPECT_EQ(mIntro.mLastPlayedFrameLabel, "MAIN");
  EXPECT_TRUE(mIntro.IsActive());

  // Stops one update short of the fiftieth, so the single update after it pins the exact moment of
  // both sounds.
  UpdateWidgets(49);
  EXPECT_EQ(mSounds->PlaysOf(Fayn::SOUND_NEW_UNLOCKED_MODES_ID), 0);
  EXPECT_EQ(mSounds->PlaysOf(Fayn::SOUND_NEW_IRON_FROG_UNLOCKED_ID), 0);
  UpdateWidgets();
  EXPECT_EQ(mSounds->PlaysOf(Fayn::SOUND_NEW_UNLOCKED_MODES_ID), 1);
  EXPECT_EQ(mSounds->PlaysOf(Fayn::SOUND_NEW_IRON_FROG_UNLOCKED_ID), 1);
  UpdateWidgets(20);
  EXPECT_EQ(mSounds->PlaysOf(Fayn::SOUND_NEW_UNLOCKED_MODES_ID), 1) << "once";

  // The flags are the profile's: the next menu has nothing left to show.
  delete mGame->mMainMenu;
  // Cleared after the delete so that the game holds no dangling pointer while the next menu is
  // built.
  mGame->mMainMenu = nullptr;
  MainMenu& aNext = ShowMainMenu();
  EXPECT_EQ(aNext.mHeroicSparkle, nullptr);
  EXPECT_EQ(aNext.mChallengeSparkle, nullptr);
  EXPECT_EQ(aNext.mIronFrogSparkle, nullptr);
  EXPECT_EQ(aNext.mIronFrogIntro, nullptr);
  // The requests for the sounds are globals, so they must have been used up or a later menu could
  // play them again.
  EXPECT_FALSE(Fayn::gNeedsOtherModeUnlockSound || Fayn::gNeedsIFUnlockSound);
}

// The shared effect and animation may be missing from the data set: the unlocks still play out.
TEST_F(MainMenuUnlocksTest, WithoutTheSparkleAndTheIntroTheUnlocksStillPlayOut) {
  // Replaces what SetUp installed; it has to happen before the menu is built. TearDown restores
  // the saved globals regardless.
  Fayn::PIEFFECT_NONRESIZE_GOLDSPARKLE_AREA = nullptr;
  Fayn::TAVRINANIM_NONRESIZE_IRONFROG_INTRO = nullptr;
  // On the 3D device, where the menu steps and draws its effects.
  Support::Scoped3DDevice a3D;
  Fayn::UserProfile& aProfile = AdventureFinished();
  MainMenu& aMenu = ShowMainMenu();
  EXPECT_EQ(aMenu.mHeroicSparkle, nullptr);
  EXPECT_EQ(aMenu.mIronFrogIntro, nullptr);
  // The flags are set even with no effect to show, so the unlocks do not come back once the data
  // is present.
  for (bool aShown : aProfile.mSparkleShown) EXPECT_TRUE(aShown);
  EXPECT_FALSE(SignLocked(aMenu)) << "no animation to wait for";
  UpdateWidgets(50);
  EXPECT_EQ(mSounds->PlaysOf(Fayn::SOUND_NEW_IRON_FROG_UNLOCKED_ID), 1);
  Support::RenderTargetImage aTarget;
  Fayn::Graphics g(&aTarget);
  aMenu.Draw(&g);
  aMenu.DrawOverlay(&g, 0);
  // Any recorded device call will do: the point is that drawing gets through with the effect and
  // animation pointers null.
  EXPECT_FALSE(a3D.mDevice.mCalls.empty());
}

TEST_F(MainMenuUnlocksTest, ASparkleFollowsTheViewAndGoesWhenItHasPlayedOut) {
  AdventureFinished();
  MainMenu& aMenu = ShowMainMenu();
  UpdateWidgets();
  // At 800 x 600 the sparkle is halved, then placed beside the heroic button.
  const Fayn::FaynMatrix3& m = aMenu.mHeroicSparkle->mDrawTransform;
  EXPECT_FLOAT_EQ(m.m[0][0], 0.5f);
  EXPECT_FLOAT_EQ(m.m[0][2], 638);
  EXPECT_FLOAT_EQ(m.m[1][2], 406);
  // The iron frog sparkle is stretched unevenly, 1.5 across and 1 down, so both scale entries are
  // checked.
  const Fayn::FaynMatrix3& anIF = aMenu.mIronFrogSparkle->mDrawTransform;
  EXPECT_FLOAT_EQ(anIF.m[0][0], 1.5f);
  EXPECT_FLOAT_EQ(anIF.m[1][1], 1.0f);
  EXPECT_FLOAT_EQ(anIF.m[0][2], -15);
  EXPECT_FLOAT_EQ(anIF.m[1][2], 450);
  // The view moves 40 units right of the main screen's 960, so at this size the sparkle moves 40
  // pixels left: 638 - 40 = 598.
  aMenu.mViewX = 1000;
  UpdateWidgets();
  EXPECT_FLOAT_EQ(aMenu.mHeroicSparkle->mDrawTransform.m[0][2], 598);

  // Live particles keep it; played out past frame 2 without them, it is deleted.
  aMenu.mHeroicSparkle->mFrameNum = 3;
  // Both sparkles are put at frame 3, but only the heroic one gets particles. The same update must
  // therefore keep one and delete the other.
  Fayn::PIEffectBuilder(*aMenu.mHeroicSparkle).AddParticles(0, 0, 4);
  Fayn::PIParticleGroup& aLiving =
      aMenu.mHeroicSparkle->mLayerVector[0].mEmitterInstanceVector[0].mParticleGroup;
  // A long lifetime keeps the four particles alive through the next update, so the count of 4 is
  // stable.
  for (Fayn::PIParticleInstance* r = aLiving.mHead; r != nullptr; r = r->mNext) r->mLifetime = 100;
  aMenu.mChallengeSparkle->mFrameNum = 3;
  UpdateWidgets();
  // Fatal on failure, because the lines below read through this pointer.
  ASSERT_NE(aMenu.mHeroicSparkle, nullptr);
  EXPECT_EQ(aMenu.mHeroicSparkle->mCurNumParticles, 4);
  EXPECT_EQ(aMenu.mChallengeSparkle, nullptr);
  // With no lifetime left the particles die in the next update, and the sparkle, already past
  // frame 2, goes with them.
  for (Fayn::PIParticleInstance* r = aLiving.mHead; r != nullptr; r = r->mNext) r->mLifetime = 0;
  UpdateWidgets();
  EXPECT_EQ(aMenu.mHeroicSparkle, nullptr);
}

TEST_F(MainMenuUnlocksTest, TheIronFrogSignOpensWhenTheUnlockAnimationEnds) {
  AdventureFinished();
  MainMenu& aMenu = ShowMainMenu();
  EXPECT_TRUE(SignLocked(aMenu)) << "locked while the animation plays";
  // Well inside the 100-frame animation. Refreshing the buttons at this point must not open the
  // sign early, although the profile already has the mode unlocked.
  UpdateWidgets(30);
  aMenu.RehupButtons();
  EXPECT_TRUE(SignLocked(aMenu));
  aMenu.ButtonDepress(MainMenu::IRON_FROG_SIGN_BUTTON);
  aMenu.ButtonDepress(MainMenu::OPTIONS_BUTTON);
  EXPECT_EQ(aMenu.mMode, MainMenu::MODE_MAIN);
  EXPECT_TRUE(mGame->mScreens.empty()) << "no button responds";
  // The sign opens once the animation reaches its last frame, a second after it started.
  for (int i = 0; i < 80 && aMenu.mIronFrogIntro != nullptr; ++i) UpdateWidgets();
  EXPECT_EQ(aMenu.mIronFrogIntro, nullptr);
  // The animation object belongs to the fixture, so its last frame, 99 of 0 to 99, can still be
  // read after the menu has dropped it.
  EXPECT_EQ(mIntro.GetMainFrameNum(), 99);
  EXPECT_FALSE(SignLocked(aMenu));
  EXPECT_EQ(aMenu.GetButton(MainMenu::IRON_FROG_SIGN_BUTTON)->mButtonImage,
            Fayn::IMAGE_UI_MAIN_MENU_MM_IRONFROG_BUTTON);
  aMenu.ButtonDepress(MainMenu::IRON_FROG_SIGN_BUTTON);
  // The press that was ignored during the animation now starts the slide, which shows that the
  // block has been lifted.
  EXPECT_EQ(aMenu.mMode, MainMenu::MODE_SLIDING);
}

TEST_F(MainMenuUnlocksTest, DecorationsFollowTheRecords) {
  struct Case {
    const char* mName;
    std::function<void(Fayn::UserProfile&)> mRecord;
    bool mHat, mMonocle, mTux, mHair;
  };
  const Case kCases[] = {
      {"nothing yet", [](Fayn::UserProfile&) {}, false, false, false, false},
      {"heroic finished", [](Fayn::UserProfile& p) { p.mHeroicVars.mZonesBeaten = 6; }, true, false, false,
       false},
      {"heroic at zone 5", [](Fayn::UserProfile& p) { p.mHeroicVars.mZonesBeaten = 5; }, false, false, false,
       false},
      {"iron frog survived", [](Fayn::UserProfile& p) { p.mIronFrogTempleStats.mStats[2] = 12345; }, false,
       true, false, false},
      {"every challenge won",
       [](Fayn::UserProfile& p) {
         // A mixture of 3 and 4: both count as won and earn the tuxedo, but one state short of 4
         // is enough to withhold the hair.
         for (int32_t& s : p.mChallengeStates) s = 3;
         p.mChallengeStates[69] = 4;
       },
       false, false, true, false},
      {"one challenge open",
       [](Fayn::UserProfile& p) {
         // A single challenge at 2 among 69 aced ones withholds both the tuxedo and the hair.
         for (int32_t& s : p.mChallengeStates) s = 4;
         p.mChallengeStates[33] = 2;
       },
       false, false, false, false},
      {"every challenge aced",
       [](Fayn::UserProfile& p) {
         for (int32_t& s : p.mChallengeStates) s = 4;
       },
       false, false, true, true},
  };
  UsePlayers({L"Deco"});
  // A copy of the untouched profile. Each case starts from it, so records from one case cannot
  // earn a decoration in the next.
  const Fayn::UserProfile aFresh = *mGame->mProfile;
  MainMenu& aMenu = ShowMainMenu();
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.mName);
    *mGame->mProfile = aFresh;
    c.mRecord(*mGame->mProfile);
    aMenu.RehupButtons();
    EXPECT_EQ(aMenu.mShowHat, c.mHat);
    EXPECT_EQ(aMenu.mShowMonocle, c.mMonocle);
    EXPECT_EQ(aMenu.mShowTux, c.mTux);
    EXPECT_EQ(aMenu.mShowHair, c.mHair);
  }
  // The case before this left the tuxedo and hair showing, so a refresh without a player has to
  // take them off, not merely leave them alone.
  mGame->mProfile = nullptr;
  aMenu.RehupButtons();
  EXPECT_FALSE(aMenu.mShowHat || aMenu.mShowMonocle || aMenu.mShowTux || aMenu.mShowHair);
  EXPECT_TRUE(SignLocked(aMenu));
}

}  // namespace
