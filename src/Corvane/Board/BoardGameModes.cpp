// The board's game modes: the challenge end and its results screen, the challenge help, the hand-overs
// after a mode started, the adventure map of the intros and the mode records.
#include "Corvane/Board/Board.h"

#include "BorlLib/SoundPlayer.h"
#include "Corvane/App/GameApp.h"
#include "Corvane/App/ProfileMgr.h"
#include "Corvane/App/UserProfile.h"
#include "Corvane/Board/BoardSupport.h"
#include "Corvane/Board/RollerScore.h"
#include "Corvane/Chains/Gun.h"
#include "Corvane/LevelRuntime/Level.h"
#include "Corvane/Map/ChallengeHelp.h"
#include "Corvane/Map/MapScreen.h"
#include "Corvane/Map/VimuCheckbox.h"
#include "Corvane/Resources/ResourceTable.h"
#include "Corvane/Resources/ResourceTableSupport.h"

#include "FaynAppFramework/Drawing/Font.h"
#include "FaynAppFramework/Images/Image.h"
#include "FaynAppFramework/Images/MemoryImage.h"
#include "FaynAppFramework/Widgets/ButtonWidget.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace Fayn {

namespace {

// The frog's place during a boss death.
constexpr int kFrogDeathX = 396;
constexpr int kFrogDeathY = 460;

// Updates of the survival tally before the results screen.
constexpr int kSurvivalEndDelay = 350;

// Button ids of the results screen: play again, and continue or back to the menu.
constexpr int kReplayButtonId = 10;
constexpr int kLeaveButtonId = 11;

int ClampToInt(int64_t theValue) {
  return int(std::clamp<int64_t>(theValue, std::numeric_limits<int32_t>::min(),
                                 std::numeric_limits<int32_t>::max()));
}

// The profile's challenge state of the level's place (ten levels a zone); null for a zone or number the
// record has no place for.
int32_t* ChallengeStateOf(UserProfile* theProfile, int theZone, int theNumber) {
  if (theProfile == nullptr || theZone < 1 || theNumber < 1 || theNumber > 10) return nullptr;
  const int64_t anIndex = (int64_t(theZone) - 1) * 10 + theNumber - 1;
  if (anIndex >= UserProfileFields::kNumChallengeStates) return nullptr;
  return &theProfile->mChallengeStates[anIndex];
}

int NumAcedCups(const UserProfile& theProfile) {
  int aCount = 0;
  for (int aCup = 1; aCup <= 7; ++aCup) {
    if (theProfile.ChallengeCupComplete(aCup) == 2) ++aCount;
  }
  return aCount;
}

// The challenge-news flags of a cup whose completion changed from theBefore to theAfter.
void NoteCupChange(UserProfile& theProfile, int theBefore, int theAfter) {
  if (theBefore == theAfter) return;
  if (theAfter == 1)
    theProfile.mNoticeCupCompleted = true;
  else if (theAfter == 2 && theBefore == 1)
    theProfile.mNoticeCupAcedAgain = true;
  else if (theAfter == 2)
    theProfile.mNoticeCupAced = true;
}

// The first two locked levels of the zone open; their numbers within the zone (from 0) go to the
// profile's two new-level slots.
void OpenNextChallengeLevels(UserProfile& theProfile, int theZone) {
  int anOpened = 0;
  for (int j = 0; j < 10 && anOpened < 2; ++j) {
    int32_t* aState = ChallengeStateOf(&theProfile, theZone, j + 1);
    if (aState == nullptr || *aState != 1) continue;
    *aState = 2;
    theProfile.mNewChallengeLevels[anOpened++] = j;
  }
}

void SetupResultsButton(ButtonWidget* theButton, int theImageId, GameApp* theApp) {
  Image* anImage = GetImageById(theImageId);
  theButton->mButtonImage = anImage;
  // Drawn by the results screen itself, above its background.
  theButton->mBtnNoDraw = true;
  // Shown once the screen has faded in.
  theButton->SetVisible(false);
  const int aCelWidth = anImage != nullptr ? anImage->GetCelWidth() : 0;
  const int aCelHeight = anImage != nullptr ? anImage->GetCelHeight() : 0;
  theButton->mNormalRect = TRect<int>(0, 0, aCelWidth, aCelHeight);
  theButton->mOverRect = TRect<int>(aCelWidth, 0, aCelWidth, aCelHeight);
  theButton->mDownRect = TRect<int>(2 * aCelWidth, 0, aCelWidth, aCelHeight);
  const int x = theApp->DownScaleNum(ImgXOfs(theImageId) - 160);
  const int y = theApp->DownScaleNum(ImgYOfs(theImageId)) - 1;
  theButton->Resize(x, y, aCelWidth, aCelHeight + 1);
}

}  // namespace

void Board::EndGauntletMode(bool theSurvived) {
  if (mGauntletEndButton1 != nullptr || mGauntletEndDelay > 0 || mGauntletEnded) return;
  if (mLevel == nullptr || mApp == nullptr) {
    mGauntletEnded = true;
    return;
  }

  if (mApp->mSoundPlayer != nullptr) mApp->mSoundPlayer->Stop(SOUND_LIGHTNING_LOOP);
  mApp->PlaySample(SOUND_NEW_TIME_UP_CHALLENGE, 5);
  if (BetaStats* aStats = GetBetaStats()) {
    aStats->BeatLevel(mLevelStats.mTimePlayed, mLevel->mParTime, mScoreMultiplier,
                      theSurvived ? ClampToInt(int64_t(mScore) - mGauntletScoreMark) : 0,
                      float(mLevel->mFarthestBallPct / 100.0), ClampToInt(int64_t(mScore) - mLevelBeginScore),
                      mScore, -1);
  }
  mGauntletEnded = true;
  mApp->PlaySong(138, 0.005f);

  UserProfile* aProfile = mApp->mProfile;
  int32_t* aBest = aProfile != nullptr ? &aProfile->mChallengeTempleStats.mStats[0] : nullptr;
  const int aRollerTarget = mRollerScore != nullptr ? mRollerScore->GetTargetScore() : mScore;
  int aBonus = 0;
  if (theSurvived) {
    mApp->PlaySample(SOUND_NEW_TIME_UP_CHALLENGE, 5);
    mGauntletEndDelay = kSurvivalEndDelay;
    if (mLevel->mMultTimer > 0) {
      GauntletMultiplierEnded();
      mGauntletTimeLeftAlpha = 600.0f;
      if (aBest != nullptr && *aBest < aRollerTarget) *aBest = aRollerTarget;
    }
    // In single precision, as the tally that adds it to the score computes it.
    const float aRaw = float(mScore) * (float(mScoreMultiplier) / 100.0f);
    aBonus = ClampToInt(int64_t(std::clamp(aRaw, -2147483648.0f, 2147483520.0f)));
    if (aBonus > 24999) mApp->SetAchievement("survival_25k");
    const int aWithBonus = ClampToInt(int64_t(aRollerTarget) + aBonus);
    if (aBest != nullptr && *aBest < aWithBonus) *aBest = aWithBonus;
  }

  const int aZone = mLevel->mZone;
  int32_t* aState = ChallengeStateOf(aProfile, aZone, mLevel->mNumInZone);
  if (aProfile != nullptr && aState != nullptr) {
    const bool isFirstTime = *aState <= 2;
    const int aCupBefore = aProfile->ChallengeCupComplete(aZone);
    const int64_t aTotal = int64_t(mScore) + aBonus;
    bool isReached = false;
    if (aTotal >= mLevel->mAceChallengePoints) {
      *aState = 4;
      isReached = true;
      if (NumAcedCups(*aProfile) >= 4) mApp->SetAchievement("ace_4_cups");
    } else if (aTotal >= mLevel->mChallengePoints && *aState != 4) {
      *aState = 3;
      isReached = true;
    }
    NoteCupChange(*aProfile, aCupBefore, aProfile->ChallengeCupComplete(aZone));
    // The first-success notices go by the score before the survival bonus.
    if (isFirstTime) {
      if (mScore >= mLevel->mChallengePoints) aProfile->mNoticeChallengeBeaten = true;
      if (mScore >= mLevel->mAceChallengePoints) aProfile->mNoticeChallengeAced = true;
    }
    if (!mLevel->mIronFrog && aTotal >= mLevel->mChallengePoints && isFirstTime && isReached)
      OpenNextChallengeLevels(*aProfile, aZone);
  }

  // A survived level shows its bonus tally first; the update then builds the results.
  if (!theSurvived) SetupEndOfGauntletTransition(false);
}

void Board::SetupEndOfGauntletTransition(bool) {
  if (mApp == nullptr) return;
  UserProfile* aProfile = mApp->mProfile;
  // Outside the high-score lists' places: no row of the table moves. Only the challenge levels have
  // lists, so a level outside them enters none.
  mGauntletHSRank = 5;
  const int64_t aKey = mLevel != nullptr ? AbsoluteLevel(mLevel) : -1;
  if (mApp->mProfileMgr != nullptr && aKey >= 1 && aKey <= UserProfileFields::kNumChallengeStates) {
    mGauntletHSRank = mApp->mProfileMgr->AddGauntletHighScore(
        int(aKey), mScore, aProfile != nullptr ? aProfile->mName : FaynString());
  }
  mGauntletNewTopScore = mGauntletHSRank == 0;
  mGauntletHSAnimPos = 5.0f;
  mGauntletHSNameWidth = 0;
  if (mApp->mProfileMgr != nullptr) mApp->mProfileMgr->Save();

  mGauntletEndAlpha = 0.0f;
  mApp->SetCursorImage(0, IMAGE_CURSOR_POINTER);

  for (ButtonWidget** aButton : {&mGauntletEndButton1, &mGauntletEndButton2}) {
    if (*aButton == nullptr) continue;
    RemoveWidget(*aButton);
    mApp->SafeDeleteWidget(*aButton);
    *aButton = nullptr;
  }
  const bool isCup = aProfile != nullptr && (aProfile->mNoticeCupCompleted || aProfile->mNoticeCupAced ||
                                             aProfile->mNoticeCupAcedAgain);
  mGauntletEndButton1 = new ButtonWidget(kReplayButtonId, this);
  mGauntletEndButton2 = new ButtonWidget(kLeaveButtonId, this);
  SetupResultsButton(mGauntletEndButton1, IMAGE_UI_CHALLENGE_STATS_SCREEN_REPLAY_BUTTON_ID, mApp);
  SetupResultsButton(mGauntletEndButton2,
                     isCup ? IMAGE_UI_CHALLENGE_STATS_SCREEN_CONTINUE_BUTTON_ID
                           : IMAGE_UI_CHALLENGE_STATS_SCREEN_MENU_BUTTON_ID,
                     mApp);
  AddWidget(mGauntletEndButton1);
  AddWidget(mGauntletEndButton2);
  if (mMenuButton != nullptr) mMenuButton->SetDisabled(true);
  mGauntletEndFade = 0.0f;

  BorlLib::FwooshImage& aScoreImage = mFwooshImages[4];
  delete aScoreImage.mImage;
  aScoreImage = BorlLib::FwooshImage();
  if (Font* aFont = FONT_SHAGEXOTICA100; aFont != nullptr)
    aScoreImage.mImage = MakeTextImage(aFont, CommaSeperate(mScore), 20, 5, aFont->GetAscent());
  aScoreImage.mMaxScale = 1.8f;
  aScoreImage.mScaleStep = 0.13f;
  aScoreImage.mFadeStep = 0.0f;
  aScoreImage.mHoldTime = 20;

  BorlLib::FwooshImage& aBanner = mFwooshImages[3];
  aBanner = BorlLib::FwooshImage();
  aBanner.mMaxScale = 1.8f;
  aBanner.mScaleStep = 0.13f;
  const int aPointTarget = mLevel != nullptr ? mLevel->mChallengePoints : 0;
  const int anAceTarget = mLevel != nullptr ? mLevel->mAceChallengePoints : 0;
  aBanner.mImage = mScore < aPointTarget  ? IMAGE_UI_GAUNTLET_TRYAGAIN
                   : mScore < anAceTarget ? IMAGE_UI_GAUNTLET_SUCCESS
                                          : IMAGE_UI_GAUNTLET_VICTORY;
  aBanner.mFadeStep = 0.0f;
  aBanner.mHoldTime = 20;
}

void Board::ShowChallengeHelpScreen() {
  // One help screen at a time.
  if (mChallengeHelp != nullptr || mApp == nullptr) return;
  const bool isFromOptions = mApp->GetDialog(2) != nullptr;
  mChallengeHelp = new ChallengeHelp(isFromOptions);
  mChallengeHelp->mBoard = this;
  AddWidget(mChallengeHelp);
  MarkDirty();
  ReleaseAllPauses();
}

void Board::ChallengeHelpClosed() {
  if (mChallengeHelp == nullptr) return;
  const VimuCheckbox* aDontShow = mChallengeHelp->mDontShowCheckbox;
  UserProfile* aProfile = mApp != nullptr ? mApp->mProfile : nullptr;
  if (aDontShow != nullptr && aDontShow->mChecked && aProfile != nullptr)
    aProfile->mShowChallengeHelp = false;
  RemoveWidget(mChallengeHelp);
  if (mApp != nullptr)
    mApp->SafeDeleteWidget(mChallengeHelp);
  else
    delete mChallengeHelp;
  mChallengeHelp = nullptr;
  ReleaseAllPauses();
  if (mPauseCount > 0 || mDialogPauseCount > 0 || mApp == nullptr || mApp->mHelpDialog != nullptr) return;
  if (mApp->mSoundPlayer != nullptr) mApp->mSoundPlayer->ForceUnmuteLoopingSounds();
}

// Bounded by the pauses held: during the map's intro a release is refused and the count stays.
void Board::ReleaseAllPauses() {
  for (int aHeld = mPauseCount; aHeld > 0 && IsPaused(); --aHeld) Pause(false, false);
}

void Board::GauntletModeSetupComplete() {
  UserProfile* aProfile = mApp != nullptr ? mApp->mProfile : nullptr;
  if (aProfile != nullptr && aProfile->mShowChallengeHelp) ShowChallengeHelpScreen();
}

void Board::AdventureModeSetupComplete(bool) {
  // A game loaded during a boss death.
  if (mGameState == 4 && mGun != nullptr) mGun->SetPos(kFrogDeathX, kFrogDeathY);
}

void Board::SetupMapScreen(bool theFirst, bool theSecond) {
  mDoingIntros = true;
  if (mMenuButton != nullptr) mMenuButton->SetDisabled(true);
  if (theSecond) mBossDeathFade = 0.0f;
  if (mMapScreen == nullptr) mMapScreen = new MapScreen();
  const int aZone = mLevel != nullptr ? mLevel->mZone : 1;
  const int aNumber = mLevel != nullptr ? mLevel->mNumInZone : 1;
  mMapScreen->Init(theFirst, aZone, aNumber, mLoadedAtCheckpoint, theSecond);
}

BetaStats* Board::GetBetaStats() {
  UserProfile* aProfile = mApp != nullptr ? mApp->mProfile : nullptr;
  if (aProfile == nullptr) return nullptr;
  if (mGauntletMode) return &aProfile->mChallengeStats;
  if (IronFrogMode()) return &aProfile->mIronFrogStats;
  return IsHardAdventureMode() ? &aProfile->mHeroicStats : &aProfile->mAdvStats;
}

int32_t* Board::GetAdvModeTempleStats() {
  UserProfile* aProfile = mApp != nullptr ? mApp->mProfile : nullptr;
  if (!mAdventureMode || aProfile == nullptr) return nullptr;
  return IsHardAdventureMode() ? aProfile->mHeroicTempleStats.mStats : aProfile->mAdvTempleStats.mStats;
}

}  // namespace Fayn
