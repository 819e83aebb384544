// The challenge selector inside the main menu's strip: its level buttons set up from the player's
// challenge states and the challenge table, the hover panel, the presses, and the per-update play-out of
// the results a challenge game left (crowns, the trophy drop, the gold tiki and the god light).
#include "Corvane/Screens/MainMenu.h"

#include "BorlLib/StringUtils.h"
#include "Corvane/App/GameApp.h"
#include "Corvane/App/GauntletHighScores.h"
#include "Corvane/App/ProfileMgr.h"
#include "Corvane/App/UserProfile.h"
#include "Corvane/LevelRuntime/GameHelpers.h"
#include "Corvane/LevelRuntime/Level.h"
#include "Corvane/Levels/LevelMgr.h"
#include "Corvane/Resources/ArtResolution.h"
#include "Corvane/Resources/ResourceTable.h"
#include "Corvane/Resources/ResourceTableSupport.h"
#include "Corvane/Screens/CSButton.h"
#include "Corvane/Screens/FadingItems.h"
#include "Corvane/Screens/PulsingLava.h"
#include "Corvane/Screens/ScreenImages.h"

#include "FaynAppFramework/Animation/TavrinAnim.h"
#include "FaynAppFramework/Blitters/DDImage.h"
#include "FaynAppFramework/Images/Image.h"
#include "FaynAppFramework/Particles/PIEffect.h"

#include <algorithm>
#include <cstdio>

namespace Fayn {

namespace {

// Challenge data is laid out cup after cup: the profile's states and the thumbnail table are both
// indexed by (cup - 1) * kLevelsPerCup + level, so changing either count shifts what each entry
// means.
constexpr int kChallengeCups = 7;
constexpr int kLevelsPerCup = 10;
// The best score the panel shows.
constexpr int kMaxShownBest = 9999999;

// Level states of the profile's table.
constexpr int kStateLocked = 0;
// Such a level cannot be played, yet when the cup's first level has this state the cup is not
// drawn dimmed. State 2 has no constant here: the level is playable and carries no crown.
constexpr int kStateCupClosed = 1;
constexpr int kStateWon = 3;
constexpr int kStateAced = 4;

// Keeps table indices in range whatever the caller holds: 0 becomes cup 1 and 9 becomes cup 7.
int ClampCup(int theCup) { return std::clamp(theCup, 1, kChallengeCups); }

// The state of level theLevel (0 to 9) of the cup; locked without a player.
int LevelState(const UserProfile* theProfile, int theCup, int theLevel) {
  if (theProfile == nullptr) return kStateLocked;
  // Only the cup is clamped, so theLevel must already be 0 to 9. Cup 3, level 4 reads entry 2 * 10
  // + 4 = 24.
  return theProfile->mChallengeStates[(ClampCup(theCup) - 1) * kLevelsPerCup + theLevel];
}

TavrinAnim* TrophyFlare(int theCup) {
  // The array is not static, so it is filled on each call from the animation pointers as they are
  // at that moment.
  TavrinAnim* const kFlares[kChallengeCups] = {
      TAVRINANIM_NONRESIZE_TROPHYFLARE_Z1, TAVRINANIM_NONRESIZE_TROPHYFLARE_Z2,
      TAVRINANIM_NONRESIZE_TROPHYFLARE_Z3, TAVRINANIM_NONRESIZE_TROPHYFLARE_Z4,
      TAVRINANIM_NONRESIZE_TROPHYFLARE_Z5, TAVRINANIM_NONRESIZE_TROPHYFLARE_Z6,
      TAVRINANIM_NONRESIZE_TROPHYFLARE_Z7};
  return kFlares[ClampCup(theCup) - 1];
}

// The player's best among the level's high scores (names compared ignoring case), 0 when none.
int PlayerBest(GameApp* theApp, int theNumber, const FaynString& theName) {
  // theNumber counts from 1 across all cups, unlike the state table, which counts from 0.
  if (theApp->mProfileMgr == nullptr) return 0;
  GauntletHSList aScores;
  theApp->mProfileMgr->GetGauntletHighScores(theNumber, &aScores);
  int aBest = 0;
  for (const GauntletHSInfo& anEntry : aScores)
    if (BorlLib::StrEquals(anEntry.mName, theName, true)) aBest = std::max(aBest, int(anEntry.mScore));
  return aBest;
}

}  // namespace

// theFormat needs exactly one integer conversion, because theCup is the only argument passed to
// it. Callers must accept null for a name that is not in the resource table.
Image* MainMenu::ZoneImage(const char* theFormat, int theCup) {
  char aName[64];
  std::snprintf(aName, sizeof aName, theFormat, theCup);
  const int anId = GetIdByStringId(aName);
  return anId != RESOURCE_ID_COUNT ? GetImageById(anId) : nullptr;
}

// Can be called again: buttons made earlier are kept and only lose their thumbnail, which
// SetupChallengeZone fills in again. The notices a challenge game left in the profile are then
// turned into animation state that the update methods play out.
void MainMenu::InitCS() {
  for (int i = 0; i < kLevelsPerCup; ++i) {
    if (mChallengeButtons[i] != nullptr) {
      mChallengeButtons[i]->mThumbnail = nullptr;
      continue;
    }
    auto* aButton = new CSButton(FIRST_LEVEL_BUTTON + i, this);
    aButton->mFingerCursor = true;
    AddWidget(aButton);
    mButtons.push_back(aButton);
    mChallengeButtons[i] = aButton;
  }
  // Challenge mode opens with the adventure's tenth level; without a player it is locked.
  UserProfile* aProfile = mApp->mProfile;
  // With a highest level of 9 the method ends here, leaving the buttons created but neither filled
  // nor placed; 10 goes on.
  if (aProfile == nullptr || aProfile->mAdvVars.mHighestLevel <= 9) return;

  // This has to come before the notices are handled. It puts the trophy at rest, clears the flare
  // loop and the full god light and deletes old sparkles, which would undo everything set up
  // below. The buttons must also be placed before the sparkles read their positions.
  SetupChallengeZone(gLastZone);
  RehupButtons();
  RehupChallengeButtons();
  mCrownState = -1;
  if ((aProfile->mNoticeChallengeBeaten || aProfile->mNoticeChallengeAced) && mApp->Is3DAccelerated()) {
    // When both notices are set the plain crown (0) goes first, and UpdateChallengeScreen queues
    // the ace crown (1) after it lands.
    mCrownState = aProfile->mNoticeChallengeBeaten ? 0 : 1;
    mCrownScale = 16;
    mCrownAlpha = 0;
    mCrownStep = 0;
    mCrownDelay = 0;
  }
  if (aProfile->mNoticeCupCompleted || aProfile->mNoticeCupAced) {
    mTrophyImage = ZoneImage("IMAGE_UI_MAIN_MENU_CS_TROPHY_ZONE%d", gLastZone);
    mTrophyDelay = 60;
    mTrophyDropping = true;
    mTrophyVelY = 18;
    mTrophyBounces = 0;
    // The trophy starts just above the top edge, replacing the resting position SetupChallengeZone
    // gave it.
    mTrophyY = float(-ImageHeight(mTrophyImage));
    if (aProfile->mNoticeCupAced) {
      mGoldTikiAlpha = 0;
      mGoldTikiFadingIn = true;
      mFullGodLight = true;
    }
    aProfile->mNoticeCupCompleted = false;
    aProfile->mNoticeCupAced = false;
    mLoopTrophyFlare = true;
  }
  const int aWidth = mApp->DownScaleNum(240);
  const int aHeight = mApp->DownScaleNum(180);
  // Taken by reference so each entry can be reset to -1, which makes an unlock play once only.
  for (int32_t& anIndex : aProfile->mNewChallengeLevels) {
    if (anIndex == -1) continue;
    // The indices are the board's; one outside the cup opens nothing.
    CSButton* aButton = anIndex >= 0 && anIndex < kLevelsPerCup ? mChallengeButtons[anIndex] : nullptr;
    anIndex = -1;
    if (aButton == nullptr) continue;
    // The lock breaks open even when the sparkle did not load.
    aButton->mLockAlpha = 255;
    if (PIEFFECT_NONRESIZE_GOLDSPARKLE_CHALLENGE == nullptr) continue;
    delete aButton->mSparkle;
    aButton->mSparkle = PIEFFECT_NONRESIZE_GOLDSPARKLE_CHALLENGE->Duplicate();
    // The button's x already includes the strip's current offset, so that offset is taken off
    // again. At view 960, ScaleNum(960) is subtracted, leaving the button's place within the
    // selector plus half its width.
    PlaceSparkle(aButton->mSparkle, 1, 1, float(aButton->mX + aWidth / 2 - mApp->ScaleNum(1920 - mViewX)),
                 float(aButton->mY + aHeight / 2));
  }
}

// Fills the ten buttons, the hint, the trophy and the effects for one cup. The first level's state
// stands for the whole cup. gLastZone must already hold the same cup, because GetTrophyYOff reads
// it rather than theCup.
void MainMenu::SetupChallengeZone(int theCup) {
  const int aCup = ClampCup(theCup);
  mLoopTrophyFlare = false;
  mTrophyFlare = nullptr;
  mFullGodLight = false;
  UserProfile* aProfile = mApp->mProfile;
  const int aFirstState = LevelState(aProfile, aCup, 0);
  const bool isCupLocked = aFirstState == kStateLocked;
  // The last cup keeps one hint whatever its state; the others choose by their first level's
  // state. ChallengeLevelPressed later compares this text to pick its dialog, so the two must
  // change together.
  if (aCup == kChallengeCups)
    mLockHint.mString = DefaultStringContainer::IfLocked();
  else if (aFirstState == kStateLocked)
    mLockHint.mString = DefaultStringContainer::NonIfLocked();
  else if (aFirstState == kStateCupClosed)
    mLockHint.mString = DefaultStringContainer::ZoneUnlocked();
  else
    mLockHint.mString = DefaultStringContainer::CanPlayZone();

  const int aComplete = aProfile != nullptr ? aProfile->ChallengeCupComplete(aCup) : 0;
  if (aComplete > 0) {
    mTrophyFlare = TrophyFlare(aCup);
    if (mTrophyFlare != nullptr) {
      // The end of the animation is reported to TavrinAnimStopped. As the loop flag was cleared
      // above, the flare plays once unless InitCS sets the flag afterwards.
      mTrophyFlare->mListener = this;
      mTrophyFlare->Play("Main");
    }
  }

  LevelMgr* aLevels = mApp->GetLevelMgr();
  for (int i = 0; i < kLevelsPerCup; ++i) {
    CSButton* aButton = mChallengeButtons[i];
    if (aButton == nullptr) continue;
    // The challenge table: the cup's levels in order, each with its thumbnail.
    const size_t anEntry = size_t((aCup - 1) * kLevelsPerCup + i);
    FaynString anId;
    bool isKnown = false;
    aButton->mThumbnail = nullptr;
    // When the table has no entry for this level, the thumbnail stays null and the level counts as
    // unknown, ending in the locked branch below.
    if (anEntry < mApp->mLevelThumbnails.size()) {
      const auto& [aLevelIndex, aThumbnail] = mApp->mLevelThumbnails[anEntry];
      aButton->mThumbnail = aThumbnail;
      isKnown = aLevels != nullptr && aLevels->GetLevelStrData(aLevelIndex, &anId, nullptr);
    }
    aButton->mLevelId = anId;
    // Removes the sparkle of the cup shown before; InitCS adds new ones only after this method has
    // run.
    delete aButton->mSparkle;
    aButton->mSparkle = nullptr;
    if (aProfile == nullptr) continue;

    const int aState = LevelState(aProfile, aCup, i);
    const Level* aLevel = isKnown ? aLevels->GetLevelById(FaynStringToString(anId)) : nullptr;
    // Dimming follows the cup and locking follows the level, so an undimmed cup can still contain
    // locked levels.
    aButton->mDimmed = isCupLocked;
    aButton->mLockAlpha = 0;
    aButton->mBestText.clear();
    aButton->mTargetText.clear();
    aButton->mAceText.clear();
    if (aLevel == nullptr) {
      // A level the level manager does not know shows locked, without texts, and never starts.
      aButton->mIcon = IMAGE_UI_MAIN_MENU_CS_LOCK_ANIMATION;
      aButton->mLocked = true;
      aButton->mLevelId.clear();
      continue;
    }
    aButton->mLocked = aState <= kStateCupClosed;
    aButton->mIcon = aButton->mLocked       ? IMAGE_UI_MAIN_MENU_CS_LOCK_ANIMATION
                     : aState == kStateWon  ? IMAGE_UI_CS_CROWN_ICON
                     : aState == kStateAced ? IMAGE_UI_CS_ACECROWN_ICON
                                            : nullptr;
    // A locked level shows the hint in place of its target score; ChallengeMouseEvent recognises
    // it by that text.
    if (aButton->mLocked) {
      aButton->mTargetText = mLockHint.mString;
    } else {
      const int aBest = PlayerBest(mApp, (aCup - 1) * kLevelsPerCup + i + 1, aProfile->mName);
      aButton->mBestText = CommaSeperate(std::min(aBest, kMaxShownBest));
      aButton->mTargetText = CommaSeperate(aLevel->mChallengePoints);
      aButton->mAceText = CommaSeperate(aLevel->mAceChallengePoints);
    }
  }

  if (ButtonWidget* aPrev = GetButton(PREV_CUP_BUTTON)) {
    aPrev->SetVisible(aCup != 1);
    aPrev->SetDisabled(aCup == 1);
  }
  if (ButtonWidget* aNext = GetButton(NEXT_CUP_BUTTON)) {
    aNext->SetVisible(aCup != kChallengeCups);
    aNext->SetDisabled(aCup == kChallengeCups);
  }

  // The old god light stops emitting. If the new cup has no trophy, it lives on until its
  // particles are gone; otherwise it is dropped or restarted below.
  if (mGodLight != nullptr) mGodLight->mEmitAfterTimeline = false;
  if (aComplete > 0) {
    mTrophyImage = ZoneImage("IMAGE_UI_MAIN_MENU_CS_TROPHY_ZONE%d", aCup);
    mTrophyDropping = false;
    // Subtracting the height puts the image's bottom edge on the offset, so images of different
    // heights stand on the same line.
    mTrophyY = float(GetTrophyYOff() - ImageHeight(mTrophyImage));
    mCupAced = aComplete == 2;
    mGodLight = nullptr;
    if (mCupAced && PIEFFECT_NONRESIZE_GODLIGHT != nullptr) {
      mGodLight = PIEFFECT_NONRESIZE_GODLIGHT;
      mGodLight->ResetAnim();
      mGodLight->mEmitAfterTimeline = true;
    }
  } else {
    mTrophyImage = nullptr;
  }
  if (aProfile != nullptr && aProfile->mNoticeCupAcedAgain) {
    aProfile->mNoticeCupAcedAgain = false;
    mAceUpgrade = true;
    mFullGodLight = true;
  }
  MarkDirty();
}

// Lays the buttons out in two columns of five, relative to the view. For i = 7 the column is 561
// and the row is 2, giving y = 99 + 2 * 98 = 295 before scaling.
void MainMenu::RehupChallengeButtons() {
  const int aLeft = int(mApp->ScaleNum(1920 - mViewX));
  for (int i = 0; i < kLevelsPerCup; ++i) {
    CSButton* aButton = mChallengeButtons[i];
    if (aButton == nullptr) continue;
    aButton->Resize(aLeft + mApp->ScaleNum(i < 5 ? 123 : 561), mApp->ScaleNum(99 + (i % 5) * 98),
                    mApp->DownScaleNum(240), mApp->DownScaleNum(180));
  }
}

void MainMenu::ChallengeMouseEvent(CSButton* theButton, bool entering) {
  // Leaving a button only turns its panel item towards fading out; the item stays in the list so
  // the fade can be seen.
  if (!entering) {
    for (CSDisplayItem& anItem : mDisplayItems) anItem.mFadingIn = false;
    return;
  }
  mLevelRect = TRect<int>(theButton->mX, theButton->mY, theButton->mWidth, theButton->mHeight);
  // A hint still fading in gives way at once: two locked levels in turn show the hint only once.
  if (!mDisplayItems.empty() && mDisplayItems.back().mFadingIn &&
      BorlLib::StrEquals(mDisplayItems.back().mTargetText, mLockHint.mString, true))
    mDisplayItems.pop_back();
  // Coming back to the button whose item is newest reverses its fade instead of adding a second
  // copy.
  if (!mDisplayItems.empty() && mDisplayItems.back().mButtonId == theButton->mId) {
    mDisplayItems.back().mFadingIn = true;
    return;
  }
  for (CSDisplayItem& anItem : mDisplayItems) anItem.mFadingIn = false;
  CSDisplayItem anItem;
  anItem.mTargetText = theButton->mTargetText;
  anItem.mBestText = theButton->mBestText;
  anItem.mAceText = theButton->mAceText;
  anItem.mButtonId = theButton->mId;
  mDisplayItems.push_back(anItem);
}

void MainMenu::StartChallengeGame(const FaynString& theLevelId) {
  // SetupChallengeZone empties the id of a level the level manager does not know, and this is
  // where such a start is stopped.
  if (theLevelId.empty()) return;
  mApp->StartGauntletMode(FaynStringToString(theLevelId), mLevelRect);
}

float MainMenu::GetCSPct() {
  if (mMode == MODE_CHALLENGE) return 1;
  // mSlideRemaining runs down from 960. With 240 left, the factor is 0.75 when coming from the
  // main screen and 0.25 otherwise.
  return mPrevMode == MODE_MAIN ? 1 - mSlideRemaining / 960 : mSlideRemaining / 960;
}

int MainMenu::GetTrophyYOff() {
  if (gLastZone == 1) return mApp->DownScaleNum(800);
  return mApp->DownScaleNum(gLastZone == 6 ? 760 : 730);
}

void MainMenu::TavrinAnimStopped(int theId) {
  // The menu listens to other animations too, so only the current flare's id counts. The flare is
  // shared, so it is let go below without being deleted.
  if (mTrophyFlare == nullptr || theId != mTrophyFlare->mId) return;
  if (mLoopTrophyFlare)
    mTrophyFlare->Play("Main");
  else
    mTrophyFlare = nullptr;
}

void MainMenu::UpdateChallengeDecorations() {
  // True once no crown is playing and the trophy's wait has run out. That is when the trophy
  // begins to fall, not when it lands.
  const bool isAfterDrop = mCrownState < 0 && mTrophyDelay <= 0;
  if (isAfterDrop && mGoldTikiFadingIn) {
    // Starting from 0, the 51st step reaches exactly 255 and the 52nd goes past it, which clamps
    // the value and ends the fade.
    mGoldTikiAlpha += 5;
    if (mGoldTikiAlpha > 255) {
      mGoldTikiAlpha = 255;
      mGoldTikiFadingIn = false;
    }
  }
  if (mGodLight != nullptr && isAfterDrop) {
    MarkDirty();
    FaynTransform2D& aTransform = mGodLight->mDrawTransform;
    // Rebuilt on every update because the view can move; without the reset, scale and offset would
    // pile up.
    aTransform.LoadIdentity();
    if (!GameUsesHighResArt()) aTransform.Scale(0.5f, 0.5f);
    aTransform.Translate(float(mApp->DownScaleNum(800)) + mApp->ScaleNum(1920 - mViewX),
                         float(mApp->DownScaleNum(600)));
    mGodLight->Update();
    // The light is let go only after emission was switched off and its last particle has died, so
    // it does not vanish abruptly.
    if (!mGodLight->mEmitAfterTimeline && mGodLight->mCurNumParticles == 0) mGodLight = nullptr;
  }
  // The ace upgrade counts down with or without the god light, which may not have loaded: presses wait
  // for it.
  if (mAceUpgrade) {
    // From 255 in steps of 2, the countdown ends on the 128th update.
    mAceUpgradeCountdown -= 2;
    if (mAceUpgradeCountdown <= 0) {
      mAceUpgradeCountdown = 0;
      mAceUpgrade = false;
    }
  }
}

void MainMenu::UpdateChallengeScreen() {
  UserProfile* aProfile = mApp->mProfile;
  if (mCrownState >= 0 && --mCrownDelay <= 0) {
    MarkDirty();
    ++mCrownStep;
    // The divisor shrinks with each step, so the crown speeds up as it falls. Scale goes from 16
    // to 1 and alpha from 0 to 255 in the same proportion, both arriving on the 48th step, well
    // before the divisor could reach zero.
    const float n = float(75 - mCrownStep);
    mCrownAlpha = std::min(255.0f, mCrownAlpha + 255 / n);
    mCrownScale -= 15 / n;
    if (mCrownScale <= 1) {
      mApp->PlaySample(mCrownState == 0 ? SOUND_MINI_CROWN_IMPACT : SOUND_ACE_MINI_CROWN_IMPACT, 5);
      gScreenShakeTimer = 15;
      mCrownScale = 1;
      mCrownAlpha = 255;
      // The ace crown follows the plain one once; an ace crown alone lands once.
      if (mCrownState == 0 && aProfile != nullptr && aProfile->mNoticeChallengeAced) {
        mCrownState = 1;
        mCrownScale = 16;
        mCrownAlpha = 0;
        mCrownDelay = 20;
        mCrownStep = 0;
        // Both notices are spent as soon as the ace crown is queued, so a later InitCS does not
        // start the sequence again from them.
        aProfile->mNoticeChallengeBeaten = false;
        aProfile->mNoticeChallengeAced = false;
      } else {
        if (aProfile != nullptr) {
          aProfile->mNoticeChallengeBeaten = false;
          aProfile->mNoticeChallengeAced = false;
        }
        mCrownState = -1;
        mApp->PlaySample(SOUND_NEW_LEVELS_UNLOCKED, 5);
      }
    }
  }

  // The trophy waits for the crowns. From a delay of 60, its first movement comes on the 60th
  // update that gets here.
  if (mCrownState == -1 && --mCrownDelay <= 0 && mTrophyDropping) {
    MarkDirty();
    if (--mTrophyDelay <= 0) {
      const float aRest = float(GetTrophyYOff() - ImageHeight(mTrophyImage));
      // The first fall runs at constant speed; gravity applies only after the first impact.
      if (mTrophyBounces > 0) {
        // The top of the bounce.
        if (mTrophyVelY < 0 && mTrophyBounces == 1 && mTrophyVelY + 0.6f >= 0) ++mTrophyBounces;
        mTrophyVelY += 0.6f;
      }
      mTrophyY += mTrophyVelY;
      if (mTrophyVelY > 0 && mTrophyY >= aRest) {
        mTrophyY = aRest;
        ++mTrophyBounces;
        // An impact at speed 18 sends the trophy up at 9, and at 0.6 per update it takes about 15
        // updates to reach the top.
        mTrophyVelY = -0.5f * mTrophyVelY;
        // The first landing brings the count to 1 and lets the trophy bounce. The next one plays
        // the award sound and ends the drop with the trophy already at rest.
        if (mTrophyBounces != 1) {
          mApp->PlaySample(mCupAced ? SOUND_WIN_CHALLENGE_ACE : SOUND_NEW_TROPHY_AWARD, 5);
          mTrophyDropping = false;
        }
      }
    }
  }

  if (StepFades(mDisplayItems)) MarkDirty();
  // The panel falls back to the prompt once no item is left, for instance before the first hover.
  if (mDisplayItems.empty()) {
    CSDisplayItem aChoose;
    aChoose.mTargetText = DefaultStringContainer::NothingSelected();
    mDisplayItems.push_back(aChoose);
  }
}

void MainMenu::ChallengeLevelPressed(int theId) {
  // theId must lie between FIRST_LEVEL_BUTTON and LAST_LEVEL_BUTTON, since it is used as an index
  // unchecked.
  CSButton* aButton = mChallengeButtons[theId - FIRST_LEVEL_BUTTON];
  if (aButton == nullptr) return;
  if (aButton->mLocked) {
    const FaynString& aHint = mLockHint.mString;
    int anExtraWidth = 0;
    FaynString aText;
    if (BorlLib::StrEquals(aHint, DefaultStringContainer::NonIfLocked(), true)) {
      aText = LocalizedText(291, L"Beat this zone in Adventure Mode\nto unlock this cup.");
      anExtraWidth = mApp->DownScaleNum(40);
    } else if (BorlLib::StrEquals(aHint, DefaultStringContainer::IfLocked(), true)) {
      aText = LocalizedText(292, L"Reach this level in\nVidu Redo Deridevu to play it.");
    } else if (BorlLib::StrEquals(aHint, DefaultStringContainer::CanPlayZone(), true)) {
      aText = LocalizedText(293, L"Beat an available challenge\nto unlock more levels.");
    } else {
      aText = LocalizedText(294, L"Beat all previous challenges\nto unlock this cup.");
    }
    mApp->DoGenericDialog(FaynString(), aText, true, {}, anExtraWidth);
    return;
  }
  // Turns the button id into a level from 1 to 10: id 14 gives 1 and id 23 gives 10.
  gLastLevel = theId - 13;
  // Only x is refreshed, because a slide moves the buttons sideways and keeps their y; the rest
  // still comes from the last hover.
  mLevelRect.mX = aButton->mX;
  StartChallengeGame(aButton->mLevelId);
}

}  // namespace Fayn
