/*
 * Runs the loading screen's clockwork: each Update moves one stage counter on from logos and title
 * (0) through flashes (1) and storm (2) to calm (3). Stage 0 stands still until the first drawing
 * sets mLogosStarted, and the loading thread is let in through CanLoad only at stage 2.
 * LoadingComplete then supplies the effects and sets mLoadingDone, which starts the clearing of
 * the storm and makes MouseDown accept a click. That click raises a black overlay and lowers it
 * again, and CanShowMenu reports once when the menu can go underneath.
 */
#include "Corvane/Screens/LoadingScreen.h"

#include "Corvane/App/GameApp.h"
#include "Corvane/App/PlayerFiles.h"
#include "Corvane/Resources/ResourceTable.h"

#include "BorlLib/SafeRand.h"
#include "BorlLib/SoundPlayer.h"
#include "FaynAppFramework/Blitters/DDImage.h"
#include "FaynAppFramework/Foundation/FilePaths.h"
#include "FaynAppFramework/Foundation/Common.h"
#include "FaynAppFramework/Images/Image.h"
#include "FaynAppFramework/Particles/PIEffect.h"
#include "FaynAppFramework/Shell/DemoTrace.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace Fayn {

namespace {

// A properties file may name any count; more logos than this would only hold the player at the door.
const int kMaxLogos = 100;

// Stage 1: how long the title shows and how long it is dark, flash by flash.
const int kFlashOnTimes[5] = {5, 10, 10, 15, 10};
// Both tables are indexed by mFlashCount: flash 2 shows for 10 updates and is then dark for 15.
// All five pairs together take 95 updates.
const int kFlashOffTimes[5] = {5, 5, 15, 10, 10};

// The property keys hold wide text; a file name keeps the low byte of each character.
std::string NarrowFileName(const FaynString& theName) {
  std::string aName;
  aName.reserve(theName.size());
  for (wchar_t c : theName) aName += char(uint32_t(c) & 0xFF);
  return aName;
}

}  // namespace

LoadingScreen::LoadingScreen() {
  mUpdateHold = 0;
  mLogoHoldTime = std::max(1, gApp->GetInteger("LogoHoldTime", 200));
  Init();
  mClip = false;
  mFirstRun = !FileExists(GetUsersFolder() + "users.dat");
  mDoneCount = 0;
  const int aCount = int(mTexts.GetLoadingText().size());
  // The back story starts at its first text, other runs at a random one. The test for an empty
  // list also keeps the remainder from dividing by zero.
  mTextIndex = mFirstRun || aCount == 0 ? 0 : BorlLib::SafeRand() % aCount;
  mShownTexts.push_back(mTextIndex);
  mTextTimer = 900;
  mCloudDrift = 0;
  mFlagPhase = 0;
  mFlagWind.SetConstant(1.0);
}

LoadingScreen::~LoadingScreen() {
  for (PIEffect* anEffect : {mTorchFlameLeft, mTorchFlameRight, mVolcanoSmoke}) delete anEffect;
  for (VolcanoProjectile& aProjectile : mProjectiles) delete aProjectile.mEffect;
  FreeLogos();
}

void LoadingScreen::FreeLogos() {
  for (PartnerLogo& aLogo : mLogos) delete aLogo.mImage;
  mLogos.clear();
}

void LoadingScreen::Init() {
  mVolcanoGlow = 0;
  mVolcanoGlowRising = true;
  mClearDelay = 0;
  mStage.store(0, std::memory_order_release);
  mLogoFade = 0;
  // A wait of 0 or less ends at once; a hold must count down to its end.
  const int aFadeTime = gApp->GetInteger("LogoFadeInTime", 50);
  // With 50 the step is 5.1, so mLogoFade needs about 50 updates to reach 255; with 0 a single
  // update fills it.
  mLogoFadeStep = aFadeTime > 0 ? 255.0f / float(aFadeTime) : 255.0f;
  // UpdateLogos tests for exactly 0 after its decrement. A start at 0 would step to -1 and stage 1
  // would never come.
  mLogoHoldTime = std::max(1, gApp->GetInteger("LogoHoldTime", 100));
  mLogosStarted = false;
  mFlashOn = true;
  mFlashTimer = 0;
  mFlashCount = 0;
  mMenuPending = true;
  mPanelAlpha = mClickAlpha = mExitAlpha = 0;
  mLoadingDone = false;
  mExitRising = true;
  mCalmHold = mStormHold = 100;
  mContinueClicked = false;

  FreeLogos();
  InitScene();
  if (gApp->mSkipLogos) {
    // A start without logos (a measurement of the start, not the game's own entry): the screen opens at
    // the storm, as the last title flash leaves it, and loading may begin at once.
    mLogosStarted = true;
    // 5 lies outside the 0 to 4 that UpdateFlashes and DrawLogos accept, so no title flash can
    // follow.
    mFlashCount = 5;
    mFlashAlpha = 255;
    mStage.store(2, std::memory_order_release);
    if (gApp->mSoundPlayer != nullptr) gApp->mSoundPlayer->FadeIn(SOUND_LS_STORM_LOOP, 0.01f, 1.0f);
    return;
  }
  const int aNumLogos = std::min(gApp->GetInteger("NumLogos", 0), kMaxLogos);
  for (int n = 1; n <= aNumLogos; ++n) {
    const std::string aFile = NarrowFileName(gApp->GetString(StrFormat("Logo%dFile", n), FaynString()));
    Image* anImage = aFile.empty() ? nullptr : gApp->GetImage(aFile, true, true);
    const int aHold = gApp->GetInteger(StrFormat("Logo%dHoldTime", n), 300);
    // Equal hold values mark a logo that is still fading in. An entry without a file name or image
    // is left out, so gaps in the numbering do no harm.
    if (anImage != nullptr) mLogos.push_back(PartnerLogo{anImage, aHold, aHold, 0});
  }
}

// The acquire pairs with the release stores of mStage: a loading thread that sees 2 also sees what
// the main thread wrote before it. Stage 3 turns the answer false again, but is reached only after
// mLoadingDone.
bool LoadingScreen::CanLoad() { return mStage.load(std::memory_order_acquire) == 2; }

bool LoadingScreen::CanShowMenu() {
  if (!mContinueClicked || !mMenuPending || (mExitRising && !gApp->mMinimized)) return false;
  mMenuPending = false;
  return true;
}

bool LoadingScreen::Done() { return mContinueClicked && mExitAlpha <= 0; }

// A click counts as soon as loading is done, even while the storm still clears and before the
// click image appears.
void LoadingScreen::MouseDown(int, int, int) {
  if (!mLoadingDone || mContinueClicked) return;
  gApp->__SetCursor(0);
  mContinueClicked = true;
}

void LoadingScreen::LoadingComplete() {
  auto Duplicate = [](PIEffect* theSource) {
    PIEffect* anEffect = theSource != nullptr ? theSource->Duplicate() : nullptr;
    if (anEffect != nullptr) anEffect->mEmitAfterTimeline = true;
    return anEffect;
  };
  // Called once; a second call must not leak the first effects.
  for (PIEffect** anEffect : {&mTorchFlameLeft, &mTorchFlameRight, &mVolcanoSmoke}) delete *anEffect;
  // Deleting null is harmless, so the first call passes through here with nothing to free.
  for (VolcanoProjectile& aProjectile : mProjectiles) delete aProjectile.mEffect;
  mTorchFlameLeft = Duplicate(PIEFFECT_NONRESIZE_LS_TIKITORCH_FLAME);
  mTorchFlameRight = Duplicate(PIEFFECT_NONRESIZE_LS_TIKITORCH_FLAME);
  mVolcanoSmoke = Duplicate(PIEFFECT_NONRESIZE_LS_VOLCANO_SMOKE);
  for (VolcanoProjectile& aProjectile : mProjectiles) {
    aProjectile.mEffect = Duplicate(PIEFFECT_NONRESIZE_LS_VOLCANO_PROJECTILE);
    aProjectile.mActive = false;
  }
  mFlagWind.SetCurve("b;0,1,0.003333,1,~###         ~####");
  mFlagFrame.SetCurve("b;0,1,0.002857,1,####    b####     ?~d,o");
  mLoadingDone = true;
  // Test tools time the start by this line (it is not part of the compared demo trace).
  if (DemoTraceOn()) {
    std::fprintf(stderr, "loading done: update %d\n", gApp->mUpdateCount);
    std::fflush(stderr);
  }
  // The time spent finishing the load is not caught up with extra updates.
  gApp->ClearUpdateBacklog(true);
  gApp->__SetCursor(1);
}

void LoadingScreen::Update() {
  if (mUpdateHold > 0 || mHold) return;
  Widget::Update();
  const int aStage = mStage.load(std::memory_order_relaxed);
  // A full flash of 255 dies in 26 updates on the black stages, but takes 170 over the storm.
  if (mFlashAlpha > 0) mFlashAlpha = std::max(0.0f, mFlashAlpha - (aStage == 2 ? 1.5f : 10.0f));
  if (!mLoadingDone) {
    UpdateLoadingText();
  } else if (++mDoneCount == 200) {
    gApp->PlaySample(SOUND_LOADINGSCREEN_HAWAIIAN_STING, 5);
  }
  UpdateSway();
  if (mLoadingDone && aStage == 2) UpdateStormClearing();
  if (mStage.load(std::memory_order_relaxed) > 1 && !mContinueClicked) {
    if (mPanelAlpha < 255) mPanelAlpha = std::min(255.0f, mPanelAlpha + 2);
    if (mRaftProgress < 0.8f) mRaftProgress += 0.0001f;
  }
  // Read again because UpdateStormClearing may just have moved the stage from 2 to 3.
  const int aStageNow = mStage.load(std::memory_order_relaxed);
  if (aStageNow == 0 && mLogosStarted) {
    UpdateLogos();
  } else if (aStageNow == 1) {
    UpdateFlashes();
  }
  // The click image starts at the 400th update after loading and is full 85 updates later.
  if (mLoadingDone && mClickAlpha < 255 && mDoneCount > 399) mClickAlpha = std::min(255.0f, mClickAlpha + 3);
  if (mContinueClicked) {
    if (mExitRising) {
      // The black rises in 51 updates and, at 2 per update, falls in 128.
      mExitAlpha += 5;
      if (mExitAlpha >= 255) {
        mExitAlpha = 255;
        mExitRising = false;
      }
    } else {
      mExitAlpha = std::max(0.0f, mExitAlpha - 2);
    }
  }
  UpdateSceneAfterStages();
  if (LookChanged()) MarkDirty();
}

bool LoadingScreen::LookChanged() {
  const int aStage = mStage.load(std::memory_order_relaxed);
  if (aStage > 1) {
    // No stage is -1, so this makes the next comparison on a black stage fail and forces a
    // drawing.
    mIntroLook[0] = -1;
    return true;
  }
  const PartnerLogo* aLogo = mLogos.empty() ? nullptr : &mLogos.front();
  const std::array<float, 9> aLook = {float(aStage),
                                      float(mLogos.size()),
                                      aLogo != nullptr ? float(aLogo->mAlpha) : -1.0f,
                                      mLogosStarted ? 1.0f : 0.0f,
                                      mFlashOn ? 1.0f : 0.0f,
                                      float(mFlashCount),
                                      mFlashAlpha,
                                      mPanelAlpha,
                                      mExitAlpha};
  if (aLook == mIntroLook) return false;
  mIntroLook = aLook;
  return true;
}

void LoadingScreen::UpdateLogos() {
  if (!mLogos.empty()) {
    PartnerLogo& aLogo = mLogos.front();
    // Once the hold has begun, mHoldLeft differs from mHoldTime, which keeps a logo that is fading
    // out from fading in again. With a hold of 300, the logo rises for 51 updates, stays full for
    // 299 and then falls by 5 per update.
    if (aLogo.mAlpha <= 254 && aLogo.mHoldLeft == aLogo.mHoldTime) {
      aLogo.mAlpha += 5;
      if (aLogo.mAlpha > 254) aLogo.mAlpha = 255;
    } else if (--aLogo.mHoldLeft <= 0) {
      aLogo.mAlpha -= 5;
      if (aLogo.mAlpha <= 0) {
        // The record does not free its image itself, so this must come before the erase, after
        // which aLogo no longer refers to anything valid.
        delete aLogo.mImage;
        mLogos.erase(mLogos.begin());
      }
    }
    return;
  }
  if (mLogoFade < 255) {
    mLogoFade = std::min(255.0f, mLogoFade + mLogoFadeStep);
  } else if (--mLogoHoldTime == 0) {
    gApp->PlaySample(SOUND_LS_THUNDERSTRIKE, 5);
    mStage.store(1, std::memory_order_release);
  }
}

void LoadingScreen::UpdateFlashes() {
  if (mFlashCount < 0 || mFlashCount > 4) return;
  ++mFlashTimer;
  const int aPeriod = mFlashOn ? kFlashOnTimes[mFlashCount] : kFlashOffTimes[mFlashCount];
  if (mFlashTimer != aPeriod) return;
  mFlashTimer = 0;
  mFlashOn = !mFlashOn;
  // The count moves on only when a dark period ends. Counted from the start of stage 1, the white
  // is lit at update 10, is still at 105 at update 25 and so left alone, is lit again at 50, has 5
  // left at 75, and is set regardless at 95.
  if (!mFlashOn) return;
  // A new flash only once the last has died away.
  if (mFlashAlpha <= 0) mFlashAlpha = 255;
  if (++mFlashCount == 5) {
    mFlashAlpha = 255;
    mStage.store(2, std::memory_order_release);
    if (gApp->mSoundPlayer != nullptr) gApp->mSoundPlayer->FadeIn(SOUND_LS_STORM_LOOP, 0.01f, 1.0f);
  }
}

void LoadingScreen::UpdateStormClearing() {
  if (mStormHold > 0) {
    if (--mStormHold == 0 && gApp->mSoundPlayer != nullptr)
      gApp->mSoundPlayer->FadeOut(SOUND_LS_STORM_LOOP, 0.005f);
    return;
  }
  // Four updates pass after the storm hold before the sky begins to clear.
  if (++mClearDelay <= 4) return;
  mSkyClear += 0.003f;
  if (mSkyClear <= 1.0f) return;
  // Back at exactly 1, the next update's 0.003 passes the test above again, so mCalmHold goes on
  // counting down.
  mSkyClear = 1.0f;
  if (--mCalmHold > 0) return;
  mStage.store(3, std::memory_order_release);
  if (gApp->mSoundPlayer != nullptr) gApp->mSoundPlayer->Play(SOUND_LS_SEAGULLS, 1);
}

void LoadingScreen::UpdateLoadingText() {
  if (--mTextTimer > 0) return;
  const int aCount = int(mTexts.GetLoadingText().size());
  // Once as many texts were shown as the list holds, the round starts over, and the last one may
  // then be drawn again at once.
  if (int(mShownTexts.size()) >= aCount) mShownTexts.clear();
  std::vector<int> aCandidates;
  for (int i = 0; i < aCount; ++i)
    if (std::find(mShownTexts.begin(), mShownTexts.end(), i) == mShownTexts.end()) aCandidates.push_back(i);
  const int aStoryCount = int(mTexts.GetBackStoryText().size());
  // Fewer shown entries than texts leave at least one candidate, so this happens only when the
  // list itself is empty.
  if (aCandidates.empty()) {
    mTextIndex = 0;
    mShownTexts.clear();
  } else if (mFirstRun) {
    // The back story goes on in order and wraps: with 7 texts, index 6 is followed by 0.
    mTextIndex = aStoryCount > 0 ? (mTextIndex + 1) % aStoryCount : 0;
  } else {
    mTextIndex = aCandidates[size_t(BorlLib::SafeRand()) % aCandidates.size()];
  }
  mShownTexts.push_back(mTextIndex);
  mTextTimer = 500;
}

}  // namespace Fayn
