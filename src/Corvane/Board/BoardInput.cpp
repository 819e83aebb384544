// The board's keyboard and mouse input and the frog's aiming: the frog turns to the pointer or slides on
// its track, clicks pass a fixed order of gates (pause, intros, tips, boss sequences, the opening skip,
// lily pads) before they swap or fire, keys pause, hop and type the hidden word, and the board's own
// buttons hand over to the menus and sequences.
#include "Corvane/Board/Board.h"

#include "BorlLib/SoundPlayer.h"
#include "BorlLib/StringUtils.h"
#include "Corvane/App/BetaStats.h"
#include "Corvane/App/GameApp.h"
#include "Corvane/App/UserProfile.h"
#include "Corvane/Board/RollerScore.h"
#include "Corvane/Board/ExplosionPlacing.h"
#include "Corvane/Bosses/BossShoot.h"
#include "Corvane/Chains/Ball.h"
#include "Corvane/Chains/Bullet.h"
#include "Corvane/Chains/CurveMgr.h"
#include "Corvane/Chains/Gun.h"
#include "Corvane/Chains/HoleMgr.h"
#include "Corvane/Effects/Bubble.h"
#include "Corvane/LevelRuntime/DDS.h"
#include "Corvane/LevelRuntime/GameHelpers.h"
#include "Corvane/LevelRuntime/Level.h"
#include "Corvane/Levels/LevelMgr.h"
#include "Corvane/Map/LTSmokeParticle.h"
#include "Corvane/Map/LevelTransition.h"
#include "Corvane/Map/MapScreen.h"
#include "Corvane/Map/VimuTip.h"
#include "Corvane/Resources/ArtResolution.h"
#include "Corvane/Resources/ResourceTable.h"

#include "BorlLib/ExtraFaynButton.h"
#include "BorlLib/MathUtils.h"
#include "BorlLib/SafeRand.h"
#include "FaynAppFramework/Images/Image.h"
#include "FaynAppFramework/Particles/PIEffect.h"
#include "FaynAppFramework/Renderer/D3DInterface.h"
#include "FaynAppFramework/Shell/DDInterface.h"
#include "FaynAppFramework/Widgets/ButtonWidget.h"
#include "FaynAppFramework/Widgets/WidgetManager.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <cwctype>

namespace Fayn {

namespace {

// The angles aiming works with, as single-precision numbers.
constexpr float kHalfPi = 1.570795f;
constexpr float kPi = 3.14159f;
constexpr float kTwoPi = 6.28318f;
// Beyond a track's end the frog turns to the pointer only this close to that end.
constexpr int kTrackEndMargin = 10;
// A click-to-dismiss tip swallows clicks until it has been shown this long.
constexpr int kTipMinUpdates = 50;
// The board ignores clicks until it has had this many updates.
constexpr int kClickDelayUpdates = 10;

// A missing button matches no id, so ButtonDepress can test its buttons without null checks.
bool IsButton(const ButtonWidget* theButton, int theId) {
  return theButton != nullptr && theButton->mId == theId;
}

}  // namespace

// ---- Aiming ----

void Board::UpdateGunPos(bool theMoveToPad, int x, int y) {
  if (mLevel == nullptr || mGun == nullptr) return;
  Level& aLevel = *mLevel;
  Boss* aBoss = aLevel.mBoss;
  // A boss fading in or out holds the frog where it is.
  if (aBoss != nullptr && aBoss->mAlpha <= 254) return;
  // Keeps the index within the pad arrays whatever the level holds.
  const int aPad = std::clamp(int(aLevel.mCurGunPoint), 0, Level::kMaxGunPoints - 1);
  // On a sliding track the pad's point is the left or top end, so the frog is put in the middle: a
  // left end of 100 and a width of 400 give 300.
  if (theMoveToPad) {
    int aPadX = aLevel.mGunPointX[aPad];
    int aPadY = aLevel.mGunPointY[aPad];
    if (aLevel.mGunType == 1) aPadX += aLevel.mGunMoveWidth / 2;
    if (aLevel.mGunType == 2) aPadY += aLevel.mGunMoveHeight / 2;
    mGun->SetPos(aPadX, aPadY);
    if (mLevelTransition != nullptr) mLevelTransition->RehupFrogPosition();
  }
  auto* aShooter = dynamic_cast<BossShoot*>(aBoss);
  // -1 means no boss and 0 a boss that is not a BossShoot. Mode 2 is the one that mirrors the
  // frog's movement below.
  const int aMoveMode = aBoss == nullptr ? -1 : (aShooter != nullptr ? int(aShooter->mMoveMode) : 0);

  // Without an explicit point the frog follows the mouse and glides; with one it jumps there.
  const bool isGlide = x == -1 || y == -1;
  WidgetManager* aManager = mApp != nullptr ? mApp->mWidgetManager : nullptr;
  // Only the missing coordinate is read from the mouse, converted to layout units; a coordinate
  // passed in is used as it stands.
  if (x == -1) x = ToLayout(aManager != nullptr ? aManager->mLastMouseX : 0);
  if (y == -1) y = ToLayout(aManager != nullptr ? aManager->mLastMouseY : 0);

  const int cx = mGun->GetCenterX();
  const int cy = mGun->GetCenterY();
  const bool isPoisoned = aLevel.mPoisonTimer > 0;
  // A pointer straight to the right gives 0 from atan2f and so a gun angle of a quarter turn;
  // straight below gives 0.
  float anAngle = atan2f(float(cy - y), float(x - cx)) + kHalfPi;
  // Poison mirrors the controls.
  if (isPoisoned) anAngle = -anAngle;

  // canTurn is consulted only on the two tracks below; without a track the destination angle is
  // set regardless.
  bool canTurn = !aLevel.mNoFlip;
  if (LevelIsSkeletonBoss() && mGun->GetBullet() != nullptr && mGun->GetBullet()->GetIsCannon())
    canTurn = false;
  if (mGun->IsStunned() && !mGun->StunnedFromBoss6()) canTurn = false;
  if (aBoss != nullptr && aLevel.mZone == 2 && isPoisoned) canTurn = false;
  if (aBoss != nullptr && (aLevel.mZone == 4 || aLevel.mZone == 6) && mGun->IsSlow()) canTurn = false;

  // The frog slides only in states 1 and 7 on a level with a track. In other cases it stays in
  // place and just turns to the pointer.
  if (!((mGameState == 1 || mGameState == 7) && aLevel.mGunType != 0)) {
    mGun->SetDestAngle(anAngle);
  } else if (aLevel.mGunType == 1) {
    const int aLeft = aLevel.mGunPointX[0];
    const int aWidth = aLevel.mGunMoveWidth;
    const int aRight = aLeft + aWidth;
    if (canTurn) {
      // With a track from 100 to 500, a pointer at 60 turns a frog at 105 towards it, while a frog
      // at 150 still faces straight up or down. A negative start of the track switches this and
      // the clamping off.
      const bool isBeyondEnd =
          aLevel.mEdgeRotate && aLeft >= 0 &&
          ((x < aLeft && cx < aLeft + kTrackEndMargin) || (x > aRight && cx > aRight - kTrackEndMargin));
      mGun->SetDestAngle(isBeyondEnd ? anAngle : (y < cy ? -kPi : 0.0f));
    }
    if (aLeft >= 0) x = std::max(aLeft, std::min(x, aRight));
    int aBossX = x;
    if (isPoisoned || aMoveMode == 2) {
      // A track without width has one place: its left end.
      float aMirror = float(aLeft);
      if (aWidth != 0) aMirror = float(aLeft) + (1.0f - float(x - aLeft) / float(aWidth)) * float(aWidth);
      if (aLeft >= 0) aMirror = std::max(float(aLeft), std::min(aMirror, float(aRight)));
      // The boss's place and the frog's are mirrored separately: mode 2 flips the boss's, poison
      // the frog's. In other modes the boss gets the clamped pointer position even while the frog
      // is poisoned.
      if (aMoveMode == 2) aBossX = int(aMirror);
      if (isPoisoned) x = int(aMirror);
    }
    const int aY = aLevel.mGunPointY[aPad];
    if (isGlide) {
      mGun->SetDestPos(x, aY, float(aLevel.mJumpSpeed), false);
    } else {
      mGun->SetPos(x, aY);
    }
    if (aMoveMode != -1 && aShooter != nullptr) aShooter->SetDestX(float(aBossX));
  } else if (aLevel.mGunType == 2) {
    // The vertical track works like the horizontal one, except that the frog faces left or right,
    // poison flips only the angle, and no boss is steered.
    const int aTop = aLevel.mGunPointY[0];
    const int aBottom = aTop + aLevel.mGunMoveHeight;
    if (canTurn) {
      const bool isBeyondEnd =
          aLevel.mEdgeRotate && aTop >= 0 &&
          ((y < aTop && cy < aTop + kTrackEndMargin) || (y > aBottom && cy > aBottom - kTrackEndMargin));
      mGun->SetDestAngle(isBeyondEnd ? anAngle : (x < cx ? -kHalfPi : kHalfPi));
    }
    if (aTop >= 0) y = std::max(aTop, std::min(y, aBottom));
    const int aX = aLevel.mGunPointX[aPad];
    if (isGlide) {
      mGun->SetDestPos(aX, y, float(aLevel.mJumpSpeed), false);
    } else {
      mGun->SetPos(aX, y);
    }
  }
  // The line of fire has changed, so the next UpdateGuide must rebuild both guides even if the end
  // point moved by less than its redraw distance.
  mGuideDirty[0] = true;
  mGuideDirty[1] = true;
}

int Board::ToLayout(int n) const { return mApp != nullptr ? mApp->ScreenScaleNum(n) : n; }

void Board::MouseMove(int x, int y) {
  Widget::MouseMove(x, y);
  if (mDoingIntros && mMapScreen != nullptr) mMapScreen->MouseMove(x, y);
  // The map screen above still gets the pointer while the frog itself is held by one of these
  // conditions.
  if (IsPaused() || mLevel == nullptr || mGun == nullptr || !mLevel->CanRotateFrog() || ShouldBlockInput() ||
      mFirstRunIntro || mGameState == 11 || mGameState == 2)
    return;
  // Taken before UpdateGunPos so that the frog can be put back to it while the held image shows.
  const float anAngle = mGun->GetAngle();
  UpdateGunPos(false, -1, -1);
  if (mTransitionSnapshot != nullptr) {
    // The held screen image shows the frog as it was: its current angle stays un-normalised.
    if (mGun->mDestAngle >= kPi) mGun->mDestAngle -= kTwoPi;
    mGun->mAngle = anAngle;
  }
  // Cleared on each move, so a hover mark does not outlive the pointer leaving the pad or the game
  // leaving state 1.
  mHoverLilyPad = -1;
  if (mLevel->mNumGunPoints > 1 && mGameState == 1) mHoverLilyPad = GetOtherLilyPadAt(x, y);
  if (mApp == nullptr) return;
  // Once the boss's last death text is fully shown the boss-death screen owns the cursor.
  if (mGameState == 4 && mLevel->mBoss != nullptr && !mLevel->mBoss->mDeathText.empty() &&
      mLevel->mBoss->mDeathText.back().mAlpha >= 255)
    return;
  mApp->__SetCursor(mHoverLilyPad >= 0 ? CURSOR_HAND : CURSOR_POINTER);
}

int Board::GetOtherLilyPadAt(int x, int y) {
  if (mLevel == nullptr) return -1;
  // The pad the frog sits on is not a target, so a click there goes on to swap or fire. A result
  // other than -1 can index the pad arrays directly.
  const int aPad = mLevel->GetGunPointFromPos(ToLayout(x), ToLayout(y));
  return aPad >= 0 && aPad < Level::kMaxGunPoints && aPad != mLevel->mCurGunPoint ? aPad : -1;
}

// The caller must have a level and a valid pad index, as neither is checked here. The level's
// current pad changes at once, before the frog has landed.
void Board::HopToLilyPad(int thePad) {
  if (mApp != nullptr) mApp->PlaySample(SOUND_LILLYPAD_JUMP, 5);
  mLevel->mCurGunPoint = thePad;
  if (mGun != nullptr)
    mGun->SetDestPos(mLevel->mGunPointX[thePad], mLevel->mGunPointY[thePad], float(mLevel->mJumpSpeed), true);
}

bool Board::HopToClickedLilyPad(int x, int y, int theClickCount) {
  const int aPad = GetOtherLilyPadAt(x, y);
  if (aPad < 0) return false;
  // The level hears of the click and of the new pad only after the hop has been set up and
  // mCurGunPoint changed.
  HopToLilyPad(aPad);
  mLevel->MouseDown(x, y, theClickCount);
  mLevel->ChangedPad(aPad);
  MarkHintSeen(8);
  return true;
}

void Board::MarkHintSeen(int theHint) {
  if (mApp != nullptr && mApp->mProfile != nullptr) mApp->mProfile->MarkHintAsSeen(theHint);
}

// ---- Clicks ----

void Board::MouseDown(int x, int y, int theClickCount) {
  if (mUpdateCount < kClickDelayUpdates) return;
  Widget::MouseDown(x, y, theClickCount);
  // Click count 3 is dropped, and so are clicks while the credits exist.
  if (theClickCount == 3 || (mApp != nullptr && mApp->mCredits != nullptr)) return;
  const bool isRight = BorlLib::RightClick(theClickCount);
  VimuTip* aTip = mTips.empty() ? nullptr : mTips.front();
  // Hint 16 asks for a shot. HandleTipClick does not look at the button, so without this gate a
  // right click aimed at the fruit would close the tip and then swap balls instead of firing.
  if (isRight && aTip != nullptr && aTip->mClickToClose && aTip->mHintId == 16) return;
  // While paused, a click does nothing but unpause, and not twice within one update.
  if (mPauseCount > 0) {
    if (mLastUnpauseUpdateCnt != mUpdateCount) Pause(false, false);
    return;
  }
  if (mFirstRunIntro) {
    HandleFirstRunIntroClick();
    return;
  }
  // The map takes the click only if it starts the zoom; otherwise the click carries on to the
  // gates below.
  if (mDoingIntros && mMapScreen != nullptr && !mMapScreen->mZooming && HandleMapIntroClick(x, y)) return;
  // On the statistics screen the first click jumps the tally to stage 2. A later one in state 11
  // starts the boss banner, once the intro colour has reached 0.5 and only if the banner is not
  // already running.
  if (mLevelTransition != nullptr && mLevelTransition->IsDone()) {
    if (mTallyStage <= 1) {
      mTallyStage = 2;
    } else if (mGameState == 11) {
      if (mBossIntroActive) return;
      if (mBossIntroColor.GetOutVal() >= 0.5) StartBossIntroBanner();
    }
  }
  // A click in the same update as an unpause must not also fire a ball.
  if (mUnpauseUpdateCnt == mUpdateCount || ShouldBlockInput() || mBossFrogJumping) return;
  if (mGameState == 4) HandleBossDeathClick();
  if (mGameState != 1 || mLevel == nullptr || mGun == nullptr) return;

  // Set by HandleTipClick when this click is the shot that hint 16 asked for; FireFromClick then
  // fires even if CanFireBall refuses.
  bool isViaHint16 = false;
  if (HandleTipClick(x, y, theClickCount, isViaHint16)) return;

  Boss* aBoss = mLevel->mBoss;
  // A boss that holds fire gets the click itself, except in gauntlet mode.
  if (aBoss != nullptr && !aBoss->AllowFrogToFire() && !mGauntletMode) {
    aBoss->MouseDownDuringNoFire(x, y);
    return;
  }
  bool isOpeningSkip = false;
  // The click can cut the opening short only while no balls are being added yet. A boss that
  // already lets the frog fire rules it out.
  if (!gAddBalls && !mCheckpointRequested && !mDoingIntros && !mFirstRunIntro &&
      !mLevel->IsFinalBossLevel() && (aBoss == nullptr || !aBoss->AllowFrogToFire())) {
    mLevel->SkipInitialPathHilite();
    for (int i = 0; i < 2; ++i) {
      BorlLib::FwooshImage& aTitle = mFwooshImages[i];
      // Only titles that are visible and still holding are cut short.
      if (aTitle.mImage != nullptr && aTitle.mAlpha != 0 && aTitle.mHoldTime > 0) aTitle.mHoldTime = 1;
    }
    isOpeningSkip = true;
  }
  // A click on another pad wins over swapping and firing, whichever button was used.
  if (mLevel->mNumGunPoints > 1 && mLevel->CanRotateFrog()) {
    if (HopToClickedLilyPad(x, y, theClickCount)) return;
  }
  // One curve refusing is enough to hold back both swapping and firing, but the level still hears
  // of the click.
  bool canFire = !mGun->IsStunned();
  for (int i = 0; i < mLevel->mNumCurves && canFire; ++i)
    canFire = mLevel->mCurveMgr[i] == nullptr || mLevel->mCurveMgr[i]->CanFire();
  if (!canFire) {
    mLevel->MouseDown(x, y, theClickCount);
    return;
  }
  // A click that only skipped the opening, unless the first-shot tip asks for a shot.
  if (isOpeningSkip && mLevel->CanFireBall() && (mTips.empty() || mTips.front()->mHintId != 1)) return;
  if (isRight) {
    SwapOrCancelLaser();
  } else {
    FireFromClick(isViaHint16);
  }
  if (mLevel != nullptr) mLevel->MouseDown(x, y, theClickCount);
}

// Runs the first-run intro's two click stages. The first click turns the story pictures into the
// map; with mDoingIntros set, a later one zooms into the map and starts the music.
void Board::HandleFirstRunIntroClick() {
  BorlLib::SoundPlayer* aSounds = mApp != nullptr ? mApp->mSoundPlayer : nullptr;
  if (mDoingIntros) {
    // The intro's map waits for one click that zooms into it and starts the first level's music.
    if (mMapScreen == nullptr || mIntroCurve[5].GetOutVal() != 1.0 || mIntroSkipped || !mMapScreen->mIntro ||
        mMapScreen->mIntroZoomStarted)
      return;
    // This curve was just tested for exactly 1.0, so the zoom starts only from that resting value.
    // mIntroZoomStarted and mIntroSkipped then keep a second click from starting it again.
    mIntroCurve[5].SetCurve("b;1,5,0.005714,1,####         ~~]L'");
    mMapScreen->mIntroZoomStarted = true;
    mMapScreen->mOverZone = false;
    mMapScreen->mEnterPromptAlpha.SetCurve("b;0,1,0.04,1,~###         ~####");
    if (gIs3D) mMapScreen->mCaptionAlpha.SetCurve("b;0,1,0.04,1,~###         ~####");
    if (mApp != nullptr) mApp->__SetCursor(CURSOR_POINTER);
    // The profile counts as a first adventure until this click.
    if (mApp != nullptr && mApp->mProfile != nullptr) mApp->mProfile->mFirstAdventure = false;
    mIntroSkipped = true;
    if (mApp != nullptr) mApp->PlaySong(kLevelSongs[0], 0.005f);
    if (aSounds != nullptr) aSounds->FadeOut(SOUND_LS_STORM_LOOP, 0.005f);
    return;
  }
  // The pictures stay until the frog's call has run out.
  if (gIntroRibbitTimer > 0 || mIntroSkipped) return;
  // The story pictures zoom into the map.
  if (aSounds != nullptr && aSounds->HasLoopingSound(SOUND_LS_SEAGULLS))
    aSounds->FadeOut(SOUND_LS_SEAGULLS, 0.005f);
  if (mApp != nullptr) {
    mApp->PlaySample(SOUND_MAPZOOMUP, 5);
    mApp->__SetCursor(CURSOR_POINTER);
  }
  SetupMapScreen(false, false);
  // Curve 0 is set first because the other curves are tied to it through their second argument.
  mIntroCurve[0].SetCurve("b+0,1,0.003333,1,####   @~###      a~###");
  mIntroCurve[1].SetCurve("b+0.8,4,0,1,~###  D~###     p-=t>V#### 7#P##", &mIntroCurve[0]);
  mIntroCurve[2].SetCurve("b+0,400,0,1,####  T####     GLZ_]  (YUq?", &mIntroCurve[0]);
  mIntroCurve[6].SetCurve("b+0,0,0,1,####         ~~###", &mIntroCurve[0]);
  mIntroCurve[3].SetCurve(
      gIs3D ? "b+0,1,0,1,####    }####   M~### T~###" : "b+0,1,0,1,####    i#### z~###   <~###",
      &mIntroCurve[0]);
  mIntroCurve[5].SetCurve("b+1,16,0,1,~###  @~###    [KmD-   (#P##", &mIntroCurve[0]);
  mIntroCurve[7].SetCurve("b+0.1,-0.265,0,1,~###  D~###       ]####", &mIntroCurve[0]);
  mIntroCurve[4].SetCurve("b+0,1,0,1,####       W####  I~###", &mIntroCurve[0]);
  mIntroCurve[8].SetCurve("b+0,1,0,1,~###      J~###   V9###", &mIntroCurve[0]);
}

// The caller has checked that the map exists and is not yet zooming. Returns true only if this
// click started the zoom, which is seen by comparing the state before and after.
bool Board::HandleMapIntroClick(int x, int y) {
  mMapScreen->MouseDown(x, y);
  if (!mMapScreen->mZooming) return false;
  mRollingSoundOn = false;
  mIntroBlackAlpha = 0;
  mIntroCurve[5].SetCurve("b;1,4,0.008,1,####         ~~Z{$");
  // The prompt's fade starts at full strength, so it is started only if the prompt is showing.
  if (mMapScreen->mEnterPromptAlpha.GetOutVal() > 0)
    mMapScreen->mEnterPromptAlpha.SetCurve("b;0,1,0.04,1,~###         ~####");
  if (gIs3D) mMapScreen->mCaptionAlpha.SetCurve("b;0,1,0.04,1,~###         ~####");
  if (mApp != nullptr) mApp->__SetCursor(CURSOR_POINTER);
  return true;
}

// MouseDown calls this once, as mBossIntroActive blocks further calls there. The motion array
// holds the starting alpha and positions with their change per step.
void Board::StartBossIntroBanner() {
  mBossIntroActive = true;
  mBossIntroSteps = 20;
  mBossIntroStage = 1;
  mBossIntroMotion[0] = 0;
  // The alpha climbs from 0 by 12.75 a step and reaches 255 after 20.
  mBossIntroMotion[1] = 255.0f / float(mBossIntroSteps);
  const Image* aText = IMAGE_BOSS_INTRO_BOSS_TEXT;
  const int aTextHeight = aText != nullptr ? aText->GetHeight() : 0;
  const int aMiddle = mHeight / 2;
  // 20 steps bring the first text's lower edge and the second text's upper edge to the middle.
  mBossIntroMotion[2] = float(-aTextHeight);
  // With a board height of 600 and texts 100 high, the first text starts at -100 and moves 15 down
  // a step, ending at 200. The second starts at 600 and moves 15 up, ending at 300, where the two
  // meet.
  mBossIntroMotion[4] = (float(aMiddle - aTextHeight) - mBossIntroMotion[2]) / float(mBossIntroSteps);
  mBossIntroMotion[3] = float(mHeight);
  mBossIntroMotion[5] = (float(aMiddle) - mBossIntroMotion[3]) / float(mBossIntroSteps);
  mStatsCurve[0].SetConstant(1.0);
}

// The first click completes the death texts and a further one leaves the screen: into the vortex
// on the final level, into the frog's jump on the others.
void Board::HandleBossDeathClick() {
  Boss* aBoss = mLevel != nullptr ? mLevel->mBoss : nullptr;
  if (aBoss == nullptr || aBoss->mDeathTextHeld) return;
  const std::vector<BossText>& aTexts = aBoss->mDeathText;
  if (!aTexts.empty() && aTexts.back().mAlpha < 254) {
    // Texts still appearing: the click shows them all at once.
    aBoss->ShowAllDeathText();
    // Raises the count to 399 but leaves a higher one as it is, so time does not run backwards.
    mStateCount = std::max(mStateCount, int32_t(399));
    return;
  }
  // mBossDeathClicked makes this a one-time step; repeated clicks would otherwise restart the
  // vortex and its delay. The profile's adventure goes back to level 1 of zone 1.
  if (mLevel->mFinalLevel) {
    if (mBossDeathClicked) return;
    if (mMenuButton != nullptr) mMenuButton->mDisabled = true;
    InitVortex();
    mBossDeathClicked = true;
    mWinDoorDelay = 50;
    if (mApp != nullptr && mApp->mProfile != nullptr) {
      AdvModeVars* aVars = mApp->mProfile->GetAdvModeVars();
      aVars->mLevel = 1;
      aVars->mZone = 1;
    }
    return;
  }
  if (mApp != nullptr) mApp->__SetCursor(CURSOR_POINTER);
  // From here MouseDown returns before it reaches this function, so the jump cannot be started
  // over.
  mBossFrogJumping = true;
  mBossFrogJumpCount = 0;
  if (mBossPoofFX != nullptr) {
    mBossPoofFX->ResetAnim();
    SetFXNumScale(mBossPoofFX, 1.0f);
  }
  mBossDeathFade = 0;
}

bool Board::ShotWouldHitTreasure() const {
  if (mGun == nullptr || mTreasurePoint == nullptr || mTreasureImage == nullptr || mApp == nullptr)
    return false;
  // The fruit as the shots' treasure test sees it: its cel's centre, wobble included, and its half height
  // plus the shot's radius as the reach.
  const int w = mApp->ScreenScaleNum(mTreasureImage->GetCelWidth());
  const int h = mApp->ScreenScaleNum(mTreasureImage->GetCelHeight());
  const float aFruitX = float(mTreasurePoint->mX + w / 2);
  const float aFruitY = mTreasureWobble + float(mTreasurePoint->mY + h / 2);
  // With an empty mouth the default ball radius stands in for the shot's.
  const Bullet* aShot = mGun->mBullet;
  const float aReach = float((aShot != nullptr ? aShot->GetRadius() : GetDefaultBallRadius()) + h / 2);
  // The line a shot takes: from the frog's centre along the angle the firing uses.
  const float t = (mGun->IsPoisoned() ? mGun->GetAngle() : mGun->GetDestAngle()) - kHalfPi;
  const float aDirX = std::cos(t);
  const float aDirY = -std::sin(t);
  const float dx = aFruitX - float(mGun->GetCenterX());
  const float dy = aFruitY - float(mGun->GetCenterY());
  // Splits the way to the fruit into a part along the shot and a part across it. Aiming straight
  // up, the direction is (0, -1); a fruit 10 right and 200 up gives 200 along and -10 across, a
  // hit with a reach of 40. A fruit behind the frog has a negative part along and is ruled out.
  const float anAlong = dx * aDirX + dy * aDirY;
  const float anAcross = dx * aDirY - dy * aDirX;
  return anAlong > 0 && std::fabs(anAcross) < aReach;
}

// Returns true when the tip uses up the click. Hint 16 is the exception: its tip closes, the
// function returns false and the same click goes on in MouseDown to fire.
bool Board::HandleTipClick(int x, int y, int theClickCount, bool& theViaHint16) {
  theViaHint16 = false;
  if (mTips.empty() || !mTips.front()->mClickToClose) return false;
  VimuTip* aTip = mTips.front();
  if (aTip->mUpdateCnt < kTipMinUpdates) return true;
  switch (aTip->mHintId) {
    case 1:
    case 2:
      MarkHintSeen(aTip->mHintId);
      break;
    case 8:
      // The result is not needed: the tip closes whether or not a pad was hit, but the hint is
      // marked as seen only by an actual hop.
      HopToClickedLilyPad(x, y, theClickCount);
      break;
    case 16: {
      // Only a shot aimed at the fruit answers the tip. A fixed window of the frog's turn, as first
      // written, fits one layout of the level only, and the frog may still be turning: the shot's own line
      // is tested against the fruit as it is drawn.
      if (!ShotWouldHitTreasure()) return true;
      mRollingSoundOn = true;
      MarkHintSeen(16);
      if (mApp != nullptr && mApp->mSoundPlayer != nullptr)
        mApp->mSoundPlayer->Loop(mLevel->mZone == 5 ? SOUND_UNDERWATER_ROLLOUT : SOUND_ROLLING, 1.0f);
      theViaHint16 = true;
      break;
    }
    default:
      break;
  }
  // The queue owns its tips, so the entry is taken out before the object is freed. Play stays held
  // until the last tip is gone.
  mTips.pop_front();
  delete aTip;
  MarkDirty();
  if (mTips.empty()) mPlayHeld = false;
  return !theViaHint16;
}

// ---- Swapping and firing ----

void Board::SwapOrCancelLaser() {
  // In laser mode a right click gives the laser up instead of swapping. The guide goes off and the
  // marked ball loses its laser look, so nothing stays lit without a laser.
  if (mGun->LaserMode()) {
    mGun->ClearLaserState();
    if (BetaStats* aStats = GetBetaStats(); aStats != nullptr) aStats->CanceledLaser();
    mGuideOn = false;
    if (mGuideBall != nullptr) {
      mGuideBall->mLaserTarget = false;
      mGuideBall->DoLaserAnim(false, nullptr);
    }
    return;
  }
  if (!mLevel->CanSwapBalls()) return;
  // Swapping two balls of the same colour is neither counted nor shown in the cursor; -1 stands
  // for an empty mouth.
  const int aBefore = mGun->GetBullet() != nullptr ? mGun->GetBullet()->GetColorType() : -1;
  mGun->SwapBullets(true);
  const int anAfter = mGun->GetBullet() != nullptr ? mGun->GetBullet()->GetColorType() : -1;
  if (aBefore == anAfter || mApp == nullptr) return;
  if (mApp->mProfile != nullptr) ++mApp->mProfile->mBallsSwapped;
  // The cursor list follows the ball colour numbers 0 to 5, so its order must match them.
  if (mApp->mCustomCursorsEnabled && mApp->mV2Cursor && anAfter >= 0 && anAfter < 6) {
    Image* const kCursors[6] = {IMAGE_CURSOR_BLUE,  IMAGE_CURSOR_YELLOW, IMAGE_CURSOR_RED,
                                IMAGE_CURSOR_GREEN, IMAGE_CURSOR_PURPLE, IMAGE_CURSOR_WHITE};
    mApp->SetCursorImage(CURSOR_POINTER, kCursors[anAfter]);
  }
}

// Handles a left click in order of precedence: sucking in a ball, then an ordinary, laser or
// lightning shot. It uses the target that the last UpdateGuide left behind.
void Board::FireFromClick(bool theViaHint16) {
  UserProfile* aProfile = mApp != nullptr ? mApp->mProfile : nullptr;
  if (gSuckMode && mGun->GetBullet() == nullptr && mGuideBall != nullptr) {
    // The guide ball is sucked out of its chain into the frog.
    Ball* aBall = mGuideBall;
    // Everything needed from the ball is read before RemoveBall takes it out of its curve.
    const int aColor = aBall->GetColorType();
    const PowerType aPower = aBall->GetPowerType();
    const int aX = int(aBall->GetX());
    const int aY = int(aBall->GetY());
    // The owner is found by trying: the first curve that gives the ball up ends the search.
    // Sucking does not count as a shot.
    for (int i = 0; i < mLevel->mNumCurves; ++i) {
      CurveMgr* aCurve = mLevel->mCurveMgr[i];
      if (aCurve == nullptr || !aCurve->RemoveBall(aBall)) continue;
      mGun->Reload2(aColor, true, aPower, aX, aY);
      mGuideBall = nullptr;
      break;
    }
    return;
  }
  if (!mLevel->CanFireBall() && !theViaHint16) return;
  const bool isLaser = mGun->LaserMode();
  const bool isLightning = mGun->LightningMode();
  // A ball that has begun to explode since the guide was worked out is no longer a target.
  Ball* aGuide = mGuideBall != nullptr && !mGuideBall->GetIsExploding() ? mGuideBall : nullptr;
  CurveMgr* aGuideCurve = nullptr;
  if (aGuide != nullptr) {
    const int anOwner = mLevel->GetOwningCurve(aGuide);
    aGuideCurve = anOwner >= 0 ? mLevel->mCurveMgr[anOwner] : nullptr;
  }
  // A lightning shot needs the chain of the ball it marks; without one it is kept for a later click.
  if (isLightning && aGuide != nullptr && aGuideCurve == nullptr) return;
  // StartFire may refuse; then no shot is counted and the first-shot tip stays up.
  if (!mGun->StartFire()) return;
  ++mLevelStats.mNumShotsFired;
  if (aProfile != nullptr) ++aProfile->mBallsFired;
  mLevel->PlayerStartedFiring();
  // This covers a first-shot tip that HandleTipClick did not close, such as one without
  // click-to-close.
  if (!mTips.empty() && mTips.front()->mHintId == 1) {
    delete mTips.front();
    mTips.pop_front();
    MarkHintSeen(1);
  }
  if (!isLaser && !isLightning) {
    if (mApp != nullptr) {
      mApp->PlaySample(SOUND_BALLFIRE, 5);
      if (mLevel->mZone == 5) mApp->PlaySample(SOUND_UNDERWATER_FROGFIRE, 5);
    }
  } else if (isLaser && aGuide != nullptr) {
    UseLaserShot();
    // Colour and place are kept before the explosion, since the sound, the blast and the frog's
    // new colour come after it.
    const int aColor = aGuide->GetColorType();
    const float aBallX = aGuide->GetX();
    const float aBallY = aGuide->GetY();
    for (int i = 0; i < mLevel->mNumCurves; ++i) {
      CurveMgr* aCurve = mLevel->mCurveMgr[i];
      if (aCurve == nullptr || !aCurve->DoLazerExplosion(aGuide)) continue;
      // The frog's ball takes the colour of the ball that was shot.
      mGun->SetBulletType(aColor);
      if (mApp != nullptr) mApp->PlaySample(SOUND_LAZER, 5);
      AddLaserBlast(aBallX, aBallY);
      break;
    }
  } else if (isLightning && aGuide != nullptr) {
    // The early return above ensures that aGuideCurve is set here. The colour is read before the
    // balls detonate.
    const int aColor = aGuide->GetColorType();
    mGun->DoLightningFrog(false);
    mGun->FireElectricOrb();
    mGuideOn = false;
    mLevel->DeactivateLightningEffects();
    aGuideCurve->DetonateBalls(aColor, true, true);
    if (mApp != nullptr) mApp->PlaySample(SOUND_LIGHTNING_FIRED, 5);
  } else if (isLaser && mGuideBlocked) {
    UseLaserShot();
    DoHitTreasure();
  }
}

// Takes one laser charge; the guide stays on until the last one is used.
void Board::UseLaserShot() {
  mGun->DecLazerCount();
  if (mGun->GetLazerCount() <= 0) mGuideOn = false;
}

// Adds the blast at the ball's place. mLaserBlasts keeps the new effect, so each shot gets a copy
// of its own and the shared resource stays unchanged.
void Board::AddLaserBlast(float x, float y) {
  PIEffect* aSource = PIEFFECT_NONRESIZE_LAZER_BLAST;
  // A missing effect still makes a blast, one that draws nothing.
  PIEffect* aBlast = aSource != nullptr ? aSource->Duplicate() : new PIEffect();
  SetFXNumScale(aBlast, 1.0f);
  PlaceExplosion(aBlast, int(x), int(y));
  mLaserBlasts.push_back(aBlast);
  // Bubbles rise only in zone 5, not on its level 10, and only during state 1.
  if (mLevel->mZone != 5 || mLevel->mNumInZone == 10 || mGameState != 1 || mGun == nullptr) return;
  for (int i = 0; i < 5; ++i) {
    const float aRise = BorlLib::FloatRange(-1.5f, -0.75f);
    const float aSway = BorlLib::FloatRange(0.05f, 0.2f);
    const int aSwayTime = BorlLib::TruncToInt(BorlLib::FloatRange(15, 25));
    const int anOffset = BorlLib::SafeRand() % 20 - 10;
    auto* aBubble = new Bubble();
    aBubble->Init(0, aRise, aSway, aSwayTime);
    aBubble->SetAlphaFade(2);
    aBubble->SetX(x + float(anOffset));
    aBubble->SetY(y);
    mGun->AddBubble(aBubble);
  }
}

// ---- Keys ----

bool Board::CanTakeKeys() {
  return mLevel != nullptr && mLevel->CanUseKeyboard() && !ShouldBlockInput() && !mFirstRunIntro &&
         mTransitionSnapshot == nullptr;
}

void Board::KeyChar(wchar_t theChar) {
  if (!CanTakeKeys()) return;
  // The mouse cheat sees the key first and may use it up.
  if (MouseCheatKey(0, theChar)) return;
  const wchar_t aLower = wchar_t(std::towlower(wint_t(theChar)));
  if (mDialogPauseCount == 0) {
    // The number of letters typed so far decides which letter must come next. The search leaves
    // out the last byte, so the index stays within the buffer.
    const size_t aTyped = strnlen(mCheatKeys, sizeof(mCheatKeys) - 1);
    const bool isNext = (aLower == L'm' && (aTyped == 0 || mCheatKeys[0] != 'm')) ||
                        (aLower == L'u' && aTyped == 1) || (aLower == L'm' && aTyped == 2) ||
                        (aLower == L'u' && aTyped == 3);
    // A key out of turn clears the buffer and carries on to the shortcuts below, whereas a fitting
    // one is kept and used up.
    if (!isNext) {
      std::memset(mCheatKeys, 0, sizeof(mCheatKeys));
    } else if (aTyped == 3) {
      // Emptied on the fourth letter, so the word can be typed again.
      std::memset(mCheatKeys, 0, sizeof(mCheatKeys));
      if (mApp != nullptr) {
        mApp->SetAchievement("mumu");
        if (!mApp->ShadersSupported())
          mApp->DoGenericDialog(FaynString(),
                                LocalizedText(6, L"Vael Orvash suggests a video card upgrade."));
      }
      return;
    } else {
      if (aTyped == 0) std::memset(mCheatKeys, 0, sizeof(mCheatKeys));
      mCheatKeys[aTyped] = char(aLower);
      return;
    }
  }
  // While paused, only the space bar gets through, as it has to end the pause.
  if (IsPaused() && theChar != L' ') return;
  if (theChar == L' ') {
    // A pause held by a dialog cannot be lifted by key.
    if (mDialogPauseCount != 0) return;
    mPauseKeyUpdateCnt = mUpdateCount;
    Pause(!IsPaused(), false);
    // (One desktop system version also brings the game's process to the front here; this host has none.)
    return;
  }
  if (aLower == L't') {
    mShowTargets = !mShowTargets;
    return;
  }
  if (aLower == L'j' && mLevel->mNumGunPoints > 1 && mGun != nullptr && !mGun->IsHopping() && mTips.empty() &&
      mLevel->CanRotateFrog() && !mDoingIntros && !mFirstRunIntro && mLevelTransition == nullptr &&
      !ShouldBlockInput() && mGameState == 1) {
    // Only the first two pads are reached by key.
    const int aPad = mLevel->mCurGunPoint == 0 ? 1 : 0;
    // Pad 0 leads to pad 1, and any other pad, such as 2, leads to 0. Unlike a click, the key does
    // not mark the hint as seen.
    HopToLilyPad(aPad);
    mLevel->ChangedPad(aPad);
  }
}

void Board::KeyDown(KeyCode theKey) {
  // Delete is offered to the mouse cheat before CanTakeKeys is asked. Otherwise only Escape
  // matters here, and not while the challenge help or dialog 2 is open.
  if (theKey == KEYCODE_DELETE && MouseCheatKey(theKey, 0)) return;
  if (theKey != KEYCODE_ESCAPE || !CanTakeKeys() || mChallengeHelp != nullptr || mApp == nullptr ||
      mApp->GetDialog(2) != nullptr)
    return;
  mApp->DoOptionsDialog(true);
}

// ---- The board's buttons ----

void Board::ButtonPress(int theId) {
  if (mApp == nullptr) return;
  if (mApp->mDDInterface != nullptr) mApp->mDDInterface->SetCursorImage(nullptr);
  // Held from press to release during a transition; ButtonDepress clears it.
  if (mLevelTransition != nullptr) gScreenShotFlag = true;
  // The menu button is silent during a transition, when releasing it does not open the options
  // either.
  if (mLevelTransition == nullptr || !IsButton(mMenuButton, theId)) mApp->PlaySample(SOUND_BUTTON1, 5);
}

void Board::ButtonDepress(int theId) {
  // The capture is taken while the flag is still set.
  if (mLevelTransition != nullptr) {
    GetScreenCapture();
    gScreenShotFlag = false;
  }
  if (mApp == nullptr) return;
  if (IsButton(mMenuButton, theId) && mLevelTransition == nullptr) {
    mApp->DoOptionsDialog(true);
  } else if (IsButton(mIronFrogWinButton, theId)) {
    mApp->DoDeferredEndGame();
  } else if (IsButton(mBossDeathButton, theId)) {
    FinishAdventureFromBossDeath();
  } else if (IsButton(mStatsContinueButton, theId)) {
    ContinueFromStatsButton();
  } else if (IsButton(mGauntletEndButton1, theId)) {
    RetryGauntlet();
  } else if (IsButton(mGauntletEndButton2, theId)) {
    // The board goes to the application's deferred deletion here: nothing of it is touched after.
    GameApp* anApp = mApp;
    anApp->EndCurrentGame();
    anApp->ShowChallengeSelector();
  }
}

// Ends the adventure with the credits and clears the run: level 0, three lives and no score. The
// caller has checked mApp.
void Board::FinishAdventureFromBossDeath() {
  mBossDeathButton = nullptr;
  mApp->DoCredits();
  mBypassFinalSequence = true;
  SetGameState(3);
  mLevelNum = 0;
  if (UserProfile* aProfile = mApp->mProfile; aProfile != nullptr) {
    // Zones beaten is set to 6 in both modes; the completion flag goes to the mode being played.
    aProfile->GetAdvModeVars()->mZonesBeaten = 6;
    if (mApp->IsHardMode()) {
      aProfile->mHeroicCompleted = true;
    } else {
      aProfile->mAdvCompleted = true;
    }
  }
  mNumLives = 3;
  mScore = 0;
  LevelMgr* aLevels = mApp->GetLevelMgr();
  mPointsToNextLife = aLevels != nullptr ? aLevels->mPointsForExtraLife : 0;
  // The score display is set as well, so that it matches the cleared score at once.
  if (mRollerScore != nullptr) mRollerScore->ForceScore(0);
}

// Most levels simply go on to the next transition. The tenth level of a zone, or a board already
// in state 11, goes to the boss intro instead.
void Board::ContinueFromStatsButton() {
  if (mLevel == nullptr) return;
  if (mLevel->mNumInZone != 10 && mGameState != 11) {
    CueLevelTransition(-1, false);
    return;
  }
  // Twenty puffs start at x 230 and twenty at x 575. In state 11 a further press adds only smoke,
  // as the return below keeps the intro from restarting.
  for (int i = 0; i < 40; ++i)
    mIntroSmoke.push_back(new LTSmokeParticle(
        LevelTransition::SpawnSmokeParticle(i < 20 ? 230.0f : 575.0f, 300, false, false)));
  if (mGameState == 11) return;
  mApp->PlaySample(SOUND_FIGHT);
  gNeedBossIntroSound = true;
  SetGameState(11);
  mTallyStage = 2;
  mContinueOnLoad = true;
  // Freezes the transition at the value it has just reached.
  mTransitionCurve[0].SetConstant(mTransitionCurve[0].GetOutVal());
  // Set before the three statistics curves because they are tied to it. MouseDown also waits for
  // this curve to reach 0.5 before it starts the banner.
  mBossIntroColor.SetCurve("b+0,1,0.005,1,####    r####    Y~###S~###");
  mStatsCurve[0].SetCurve("b+1,7,0,1,####         ~~###", &mBossIntroColor);
  mStatsCurve[1].SetCurve("b+0,1,0,1,#/05      }~###   $~###", &mBossIntroColor);
  mStatsCurve[2].SetCurve("b+0,1,0,1,####         ~jWDM", &mBossIntroColor);
  if (mStatsContinueButton != nullptr) {
    // The pointer is cleared after the deferred deletion, so IsButton no longer matches the
    // button.
    RemoveWidget(mStatsContinueButton);
    mApp->SafeDeleteWidget(mStatsContinueButton);
    mStatsContinueButton = nullptr;
  }
}

// Starts the challenge over on the same board, with score, time, points and multipliers back at
// their start and the end buttons removed.
void Board::RetryGauntlet() {
  // Moves through songs 0 to 5, with 5 followed by 0, so the boss song at index 6 is never picked.
  gTuneNum = (gTuneNum + 1) % 6;
  mApp->PlaySong(kLevelSongs[gTuneNum], 0.008f);
  LevelMgr* aLevels = mApp->GetLevelMgr();
  if (aLevels != nullptr && mLevel != nullptr)
    mChallengeLevel = aLevels->GetStartingGauntletLevel(mLevel->mId);
  mLevelBeginScore = 0;
  mScore = 0;
  // Time and points are cleared before the difficulty is updated and the level restarted.
  if (gDDS != nullptr) {
    gDDS->SetGauntletTime(0);
    gDDS->SetGauntletPoints(0);
  }
  if (mLevel != nullptr) mLevel->UpdateChallengeModeDifficulty();
  RestartLevel(false, nullptr);
  mTreasureMultiplier = 1;
  mScoreMultiplier = 1;
  // Walks over the addresses of the members, so that the board's own pointers are cleared and not
  // copies of them.
  for (ButtonWidget** aButton : {&mGauntletEndButton1, &mGauntletEndButton2}) {
    if (*aButton == nullptr) continue;
    RemoveWidget(*aButton);
    mApp->SafeDeleteWidget(*aButton);
    *aButton = nullptr;
  }
  SetMenuBtnEnabled(true);
  mRollingSoundOn = false;
  if (mLevel == nullptr || mLevel->mHoleMgr == nullptr) return;
  // Holes are looked up by curve number; one left gray by the lost round gets its normal look
  // back.
  for (int i = 0; i < mLevel->mNumCurves; ++i) {
    if (HoleInfo* aHole = mLevel->mHoleMgr->GetHole(i); aHole != nullptr) aHole->mGray = false;
  }
}

}  // namespace Fayn
