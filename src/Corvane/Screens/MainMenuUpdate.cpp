// The main menu's per-update step and the slide between its three screens.
#include "Corvane/Screens/MainMenu.h"

#include "BorlLib/ExtraFaynButton.h"
#include "BorlLib/MathUtils.h"
#include "Corvane/App/GameApp.h"
#include "Corvane/App/UserProfile.h"
#include "Corvane/Map/MapScreen.h"
#include "Corvane/Resources/ResourceTable.h"
#include "Corvane/Screens/Credits.h"

#include "FaynAppFramework/Animation/TavrinAnim.h"
#include "FaynAppFramework/Foundation/MTRand.h"
#include "FaynAppFramework/Particles/PIEffect.h"
#include "FaynAppFramework/Widgets/ButtonWidget.h"

#include <cmath>

namespace Fayn {

// Shared by Draw and Update, so the menu stops drawing and moving at the same moment. The epsilon
// accepts an alpha a rounding error short of 255.
bool MainMenu::CreditsCoverMenu() const {
  return mApp->mCredits != nullptr && BorlLib::_geq(mApp->mCredits->mFadeAlpha, 255.0f, BorlLib::EPSILON);
}

// Advances the fades, effects, sounds and shake, then the slide or the challenge screen. The early
// returns freeze all of it, Widget::Update included.
void MainMenu::Update() {
  // A map opened from the menu covers it: nothing moves behind it until the map changes.
  if (mApp->mMapScreen != nullptr && !mApp->mMapScreen->mDirty) return;
  if (CreditsCoverMenu()) return;
  if (mStartIronFrogState > 0) {
    // The state reaches 2 once a frame without the enter button was drawn; the mode is started once.
    if (mStartIronFrogState == 2) {
      // State 3 matches neither this test nor the one in Draw, so the mode is started once, while
      // presses stay blocked because the state is above 0.
      mStartIronFrogState = 3;
      auto* anEnter = dynamic_cast<BorlLib::ExtraFaynButton*>(GetButton(IRON_FROG_ENTER_BUTTON));
      if (anEnter != nullptr) mApp->mIronFrogLoadingStartFrame = anEnter->mDownAnim.GetFrame();
      mApp->StartIronFrogMode();
    }
    return;
  }
  Widget::Update();
  UserProfile* aProfile = mApp->mProfile;
  if (mApp->ShowingLoadingScreen() || (aProfile != nullptr && aProfile->mNewCupUnlocked) || mFadeToBlack > 0)
    MarkDirty();
  const bool is3D = mApp->Is3DAccelerated();
  if (mTrophyFlare != nullptr && is3D && !mTrophyDropping) {
    MarkDirty();
    mTrophyFlare->Update();
  }
  if (mFadeToBlack > 0 && mFadeToBlack < 255) {
    // From 1 the counter runs 4, 7 and on to 253, then 256, held at 255: 85 updates. At 255 the
    // outer test fails, so the adventure is started once.
    mFadeToBlack += 3;
    if (mFadeToBlack > 254) {
      mFadeToBlack = 255;
      mApp->StartAdvModeFirstTime();
    }
  }
  UpdateTexts();
  UpdateChallengeDecorations();
  UpdateSparkles();
  if (mIronFrogIntro != nullptr) {
    mIronFrogIntro->Update();
    // The last frame ends the intro. Clearing the pointer also lifts its block on presses, and the
    // buttons are then refreshed.
    if (mIronFrogIntro->GetMainFrameNum() >= mIronFrogIntro->GetMainFrameCount() - 1) {
      mIronFrogIntro = nullptr;
      RehupButtons();
    }
  }
  // Both unlock sounds wait for update 50, and clearing the flags first lets each play once.
  if (mUpdateCount > 49) {
    if (gNeedsIFUnlockSound) {
      gNeedsIFUnlockSound = false;
      mApp->PlaySample(SOUND_NEW_IRON_FROG_UNLOCKED, 5);
    }
    if (gNeedsOtherModeUnlockSound) {
      gNeedsOtherModeUnlockSound = false;
      mApp->PlaySample(SOUND_NEW_UNLOCKED_MODES, 5);
    }
  }
  if (gScreenShakeTimer > 0) {
    MarkDirty();
    --gScreenShakeTimer;
    gScreenShake = Rand(10);
    // The last step puts the offset back to 0, or the picture would stay shifted.
    if (gScreenShakeTimer == 0) gScreenShake = 0;
  }
  if (is3D) {
    if (mApp->mHasFocus) MarkDirty();
    UpdateLavaPulse();
  }
  if (is3D && (mMode == MODE_MAIN || mSlideVelocity != 0)) UpdateAmbientEffects();
  if (mMode == MODE_SLIDING)
    Slide();
  else if (mMode == MODE_CHALLENGE)
    UpdateChallengeScreen();
}

void MainMenu::UpdateSparkles() {
  const float o = mApp->ScaleNum(960 - mViewX);
  struct Sparkle {
    // A reference to the member pointer, so that nulling it below clears the menu's own copy and
    // Draw never meets a deleted effect.
    PIEffect*& mEffect;
    float mScaleX;
    float mScaleY;
    float mX;
    float mY;
  };
  Sparkle kSparkles[] = {
      {mHeroicSparkle, 1, 1, mApp->DownScaleNum(1096) + mApp->DownScaleNum(180) + o,
       float(mApp->ScaleNum(376) - mApp->DownScaleNum(-60))},
      {mChallengeSparkle, 1, 1, mApp->DownScaleNum(1102) + mApp->DownScaleNum(180) + o,
       float(mApp->ScaleNum(315) - mApp->DownScaleNum(-60))},
      {mIronFrogSparkle, 3, 2, mApp->DownScaleNum(-30) + o, float(mApp->DownScaleNum(900))}};
  for (Sparkle& aSparkle : kSparkles) {
    if (aSparkle.mEffect == nullptr) continue;
    PlaceSparkle(aSparkle.mEffect, aSparkle.mScaleX, aSparkle.mScaleY, aSparkle.mX, aSparkle.mY);
    aSparkle.mEffect->Update();
    if (aSparkle.mEffect->mCurNumParticles > 0) {
      MarkDirty();
    } else if (aSparkle.mEffect->mFrameNum > 2) {
      delete aSparkle.mEffect;
      aSparkle.mEffect = nullptr;
    }
  }
}

// The main screen lies between the other two at view 960, so the direction depends on where the
// slide starts: left from the challenge screen, right from the iron-frog one.
void MainMenu::DoMainMenu(bool animate) {
  if (animate) {
    mPrevMode = mMode;
    mSlideVelocity = mPrevMode == MODE_CHALLENGE ? -15 : 15;
    mSlideRemaining = 960;
    mMode = MODE_SLIDING;
  } else {
    mViewX = 960;
    mMode = MODE_MAIN;
  }
  mSlideCarry = 0;
}

void MainMenu::DoChallengeScreen(bool animate) {
  if (animate) {
    mSlideRemaining = 960;
    mPrevMode = mMode;
    mSlideVelocity = 15;
    mMode = MODE_SLIDING;
    return;
  }
  mPlacedUpdateCnt = mUpdateCount;
  mViewX = 1920;
  mMode = MODE_CHALLENGE;
  // The jump shifts the buttons by one whole screen, which is right only if they stand in their
  // main-screen places beforehand.
  MoveButtons(-mApp->ScaleNum(960));
}

void MainMenu::DoIronFrog(bool animate) {
  if (animate) {
    mPrevMode = mMode;
    mSlideVelocity = -15;
    mMode = MODE_SLIDING;
    mSlideRemaining = 960;
  } else {
    mViewX = 0;
    mMode = MODE_IRON_FROG;
    // The opposite shift to the challenge screen's, under the same condition.
    MoveButtons(mApp->ScaleNum(960));
  }
  mSlideCarry = 0;
}

void MainMenu::MoveButtons(int theDelta) {
  for (ButtonWidget* aButton : mButtons) aButton->Move(aButton->mX + theDelta, aButton->mY);
}

// Moves the view by one eased step and the buttons the other way, and settles the mode on arrival.
void MainMenu::Slide() {
  // For a width of 800 units the end is 800 * 2 + 320 = 1920 and the middle 960.
  const int anEnd = mApp->ScreenScaleNum(mWidth) * 2 + 320;
  const int aMiddle = anEnd / 2;
  MarkDirty();
  // The step shrinks with the distance left: 15 * (66.6 + 960) * 0.00225 is about 34.6 at the
  // start and about 2.2 at the end. The 66.6 keeps it from reaching zero short of the target.
  float aStep = float(mSlideVelocity * (66.6 + mSlideRemaining) * 0.00225);
  // The view moves in whole units and the fraction is kept for later: 34.6 moves 34 and carries
  // 0.6.
  mSlideCarry += aStep;
  aStep = std::trunc(mSlideCarry);
  mSlideCarry -= aStep;
  mViewX += aStep;
  mSlideRemaining -= std::fabs(aStep);
  if (mSlideRemaining < 0) {
    mSlideRemaining = 0;
    mSlideCarry = 0;
  }
  // The step that lands exactly on a screen: an overshoot is taken back from the buttons' move.
  float aMove = aStep;
  int anArrival = -1;
  float aTarget = 0;
  // Position alone cannot tell an arrival: a slide leaving the main screen to the left is below
  // 960 from its first step. The mode it came from decides which screen ends it.
  if (mViewX <= 0 && aStep < 0 && mPrevMode == MODE_MAIN) {
    anArrival = MODE_IRON_FROG;
    aTarget = 0;
  } else if (mViewX <= 960 && aStep < 0 && mPrevMode == MODE_CHALLENGE) {
    anArrival = MODE_MAIN;
    aTarget = float(aMiddle);
  } else if (mViewX >= anEnd && mPrevMode == MODE_MAIN && aStep > 0) {
    anArrival = MODE_CHALLENGE;
    aTarget = float(anEnd);
  } else if (mViewX >= aMiddle && mPrevMode == MODE_IRON_FROG && aStep > 0) {
    anArrival = MODE_MAIN;
    aTarget = float(aMiddle);
  }
  if (anArrival >= 0) {
    // For example, 959 plus a step of 2 gives 961. The view is set to 960 and the buttons move by
    // 2 - 1 = 1, so the two stay aligned.
    if (mViewX != aTarget) aMove = aStep - (mViewX - aTarget);
    mViewX = aTarget;
    mMode = anArrival;
    mPrevMode = MODE_SLIDING;
  }
  for (ButtonWidget* aButton : mButtons)
    aButton->Move(int(float(aButton->mX) - mApp->ScaleNum(aMove)), aButton->mY);
}

}  // namespace Fayn
