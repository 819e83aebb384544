// The challenge selector inside the main menu: the level buttons from the player's states and the
// challenge table, lock hints and their dialogs, cup paging and the remembered cup, the crown, ace crown
// and trophy play-out with their sounds, the panel's cross-fade, the one-shot results, a missing player
// and unknown levels; last, the selector on the stand-in data set, opened and starting a challenge.
#include "Support/PlayfieldFixture.h"
#include "Support/EffectFolderListener.h"
#include "Support/Scoped3DDevice.h"
#include "Support/UserFolderEnvironment.h"
#include "Support/SkipOutsideCI.h"

#include "Corvane/Screens/CSButton.h"
#include "Corvane/Screens/MainMenu.h"

#include "FaynAppFramework/Animation/TavrinAnim.h"
#include "FaynAppFramework/Drawing/Graphics.h"
#include "FaynAppFramework/Images/ImageFlags.h"
#include "FaynAppFramework/Images/MemoryImage.h"
#include "FaynAppFramework/Particles/PIEffect.h"
#include "FaynAppFramework/Widgets/ButtonWidget.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

SUPPORT_USER_FOLDER_ENVIRONMENT();

namespace {

using Fayn::CSButton;
using Fayn::MainMenu;

class ChallengeSelectorTest : public PlayfieldTest {
 protected:
  void SetUp() override {
    PlayfieldTest::SetUp();
    Fayn::gLastZone = 1;
    LoadFixtureLevels();
    // The challenge table: seventy entries over the fixture's first three levels ("plain", "timed",
    // "pair"), each with a picture of its own.
    for (int i = 0; i < 70; ++i) mGame->mLevelThumbnails.emplace_back(i % 3, nullptr);
    mLock = InstallSizedImage(Fayn::IMAGE_UI_MAIN_MENU_CS_LOCK_ANIMATION_ID, 160, 40, 1, 4);
    InstallSizedImage(Fayn::IMAGE_UI_CS_CROWN_ICON_ID, 40, 30);
    InstallSizedImage(Fayn::IMAGE_UI_CS_ACECROWN_ICON_ID, 40, 30);
    for (int aCup = 1; aCup <= 7; ++aCup)
      InstallSizedImage(Fayn::ResourceId(Fayn::GetIdByStringId(
                            ("IMAGE_UI_MAIN_MENU_CS_TROPHY_ZONE" + std::to_string(aCup)).c_str())),
                        60, 100);
  }
  void TearDown() override {
    mGame->ProcessSafeDeleteList();
    PlayfieldTest::TearDown();
  }

  // A player past the adventure's tenth level whose challenge states are theStates (cup by cup; missing
  // ones 0), every mode's sparkle seen.
  Fayn::UserProfile& Challenger(const std::vector<int>& theStates, const std::wstring& theName = L"Cleo") {
    Fayn::UserProfile& aProfile = UseFinishedPlayer(theName);
    for (bool& aShown : aProfile.mSparkleShown) aShown = true;
    for (int i = 0; i < Fayn::UserProfileFields::kNumChallengeStates; ++i)
      aProfile.mChallengeStates[i] = i < int(theStates.size()) ? theStates[size_t(i)] : 0;
    return aProfile;
  }
  static std::vector<int> Cup(int theState, int theCups = 1) {
    return std::vector<int>(size_t(10 * theCups), theState);
  }
  // A new menu as the application brings it back from a challenge game (the shown cup kept): the selector
  // set up and placed, its ten updates without presses passed unless theReady is false.
  MainMenu& Selector(bool theReady = true) {
    delete mGame->mMainMenu;
    mGame->mMainMenu = nullptr;
    mGame->ProcessSafeDeleteList();
    const int aCup = Fayn::gLastZone;
    MainMenu& aMenu = ShowMainMenu();
    Fayn::gLastZone = aCup;
    aMenu.InitCS();
    aMenu.RehupButtons();
    aMenu.DoChallengeScreen(false);
    if (theReady) UpdateWidgets(10);
    mGame->mScreens.clear();
    return aMenu;
  }
  static CSButton& Level(MainMenu& theMenu, int theLevel) { return *theMenu.mChallengeButtons[theLevel]; }
  // One update of the widgets and the sound player (which holds a sound back within its gap).
  void Step() {
    UpdateWidgets();
    mGame->mSoundPlayer->Update();
  }

  Fayn::Image* mLock = nullptr;
};

TEST_F(ChallengeSelectorTest, EachLevelShowsItsStateAndTheCupsLockHint) {
  // The cup's first level decides the hint; cup 7 always asks for iron frog. Level 9 stays locked and
  // tells why when pressed.
  struct Case {
    int mCup;
    int mFirstState;
    std::wstring mHint;
    std::string mDialog;
  };
  const Case kCases[] = {
      {2, 0, L"Beat this zone in Adventure Mode to unlock this cup.",
       "dialog: Beat this zone in Adventure Mode\nto unlock this cup."},
      {2, 1, L"Beat all previous challenges to unlock this cup.",
       "dialog: Beat all previous challenges\nto unlock this cup."},
      {2, 2, L"Beat an available challenge to unlock more levels.",
       "dialog: Beat an available challenge\nto unlock more levels."},
      {7, 0, L"Reach this level in Vidu Redo Deridevu to play.",
       "dialog: Reach this level in\nVidu Redo Deridevu to play it."},
      {7, 2, L"Reach this level in Vidu Redo Deridevu to play.",
       "dialog: Reach this level in\nVidu Redo Deridevu to play it."},
  };
  Fayn::UserProfile& aPlayer = Challenger({});
  std::vector<int> aStates;
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::to_string(c.mCup) + "/" + std::to_string(c.mFirstState));
    aStates = Cup(4, 7);
    const int aFirst = (c.mCup - 1) * 10;
    for (int i = 0; i < 10; ++i)
      aStates[size_t(aFirst + i)] = c.mFirstState == 0 ? 0 : std::min(c.mFirstState, 1);
    aStates[size_t(aFirst)] = c.mFirstState;
    // An open cup shows every state's icon: open, open, won, aced, then locked levels.
    if (c.mFirstState == 2) {
      for (int i = 1; i < 9; ++i) aStates[size_t(aFirst + i)] = i == 1 ? 2 : i == 2 ? 3 : i == 3 ? 4 : 1;
    }
    std::copy(aStates.begin(), aStates.end(), aPlayer.mChallengeStates);
    Fayn::gLastZone = c.mCup;
    mGame->mScreens.clear();
    MainMenu& aMenu = Selector();
    EXPECT_EQ(aMenu.mLockHint.mString, c.mHint);
    for (int i = 0; i < 10; ++i) {
      const int aState = aStates[size_t(aFirst + i)];
      CSButton& aButton = Level(aMenu, i);
      SCOPED_TRACE("level " + std::to_string(i) + " state " + std::to_string(aState));
      EXPECT_EQ(aButton.mDimmed, c.mFirstState == 0);
      EXPECT_EQ(aButton.mLocked, aState <= 1);
      const Fayn::Image* kIcons[] = {mLock, mLock, nullptr, Fayn::IMAGE_UI_CS_CROWN_ICON,
                                     Fayn::IMAGE_UI_CS_ACECROWN_ICON};
      EXPECT_EQ(aButton.mIcon, kIcons[aState]);
      if (aState <= 1) {
        EXPECT_EQ(aButton.mTargetText, c.mHint);
        EXPECT_TRUE(aButton.mAceText.empty());
      } else {
        // The fixture's zone record: 100 to pass, 1000 to ace.
        EXPECT_EQ(aButton.mTargetText, L"100");
        EXPECT_EQ(aButton.mAceText, L"1,000");
      }
    }
    CloseNoticesWithOk();
    aMenu.ButtonDepress(MainMenu::LAST_LEVEL_BUTTON);
    mGame->mOnAppStep = nullptr;
    ASSERT_EQ(mGame->mScreens.size(), 1u);
    EXPECT_EQ(mGame->mScreens[0], c.mDialog);
    EXPECT_TRUE(mGame->mGauntletLevelId.empty());
    mGame->ProcessSafeDeleteList();
  }
}

TEST_F(ChallengeSelectorTest, TheBestIsThePlayersOwnHighestScoreCappedForTheDisplay) {
  Challenger(Cup(2));
  Fayn::ProfileMgr& aPlayers = *mGame->mProfileMgr;
  // Level 1 of cup 1 is number 1: a higher score of someone else does not count; the name ignores case.
  for (const auto& [aScore, aName] :
       std::vector<std::pair<int, std::wstring>>{{20000, L"Cleo"}, {21500, L"cleo"}, {900000, L"Otto"}})
    aPlayers.AddGauntletHighScore(1, aScore, aName);
  aPlayers.AddGauntletHighScore(2, 12345678, L"CLEO");
  MainMenu& aMenu = Selector();
  EXPECT_EQ(Level(aMenu, 0).mBestText, L"21,500");
  EXPECT_EQ(Level(aMenu, 1).mBestText, L"9,999,999");
  EXPECT_EQ(Level(aMenu, 2).mBestText, L"0");
}

TEST_F(ChallengeSelectorTest, ArrowsPageTheSevenCupsAndTheCupIsKeptUntilTheUserChanges) {
  UsePlayers({L"Dora"});
  Challenger(Cup(2, 7));
  MainMenu& aMenu = Selector();
  Fayn::ButtonWidget* aPrev = aMenu.GetButton(MainMenu::PREV_CUP_BUTTON);
  Fayn::ButtonWidget* aNext = aMenu.GetButton(MainMenu::NEXT_CUP_BUTTON);
  const std::wstring kIds[3] = {L"plain", L"timed", L"pair"};
  for (int aCup = 1; aCup <= 7; ++aCup) {
    SCOPED_TRACE("cup " + std::to_string(aCup));
    EXPECT_EQ(Fayn::gLastZone, aCup);
    EXPECT_EQ(aPrev->mVisible, aCup != 1);
    EXPECT_EQ(aPrev->mDisabled, aCup == 1);
    EXPECT_EQ(aNext->mVisible, aCup != 7);
    EXPECT_EQ(aNext->mDisabled, aCup == 7);
    // The challenge table's entries of the cup, in two columns of five.
    for (int i = 0; i < 10; ++i) EXPECT_EQ(Level(aMenu, i).mLevelId, kIds[((aCup - 1) * 10 + i) % 3]) << i;
    EXPECT_EQ(Level(aMenu, 4).mX, 123);
    EXPECT_EQ(Level(aMenu, 6).mX, 561);
    EXPECT_EQ(Level(aMenu, 6).mY, 99 + 98);
    if (aCup < 7) aMenu.ButtonDepress(MainMenu::NEXT_CUP_BUTTON);
  }
  aMenu.ButtonDepress(MainMenu::PREV_CUP_BUTTON);
  EXPECT_EQ(Fayn::gLastZone, 6);

  // A new menu after a game shows the same cup.
  MainMenu& aNextMenu = Selector(false);
  EXPECT_EQ(aNextMenu.mLockHint.mString, L"Beat an available challenge to unlock more levels.");
  EXPECT_EQ(Level(aNextMenu, 0).mLevelId, kIds[50 % 3]);
  // A change of user goes back to the first cup.
  ASSERT_TRUE(mGame->ChangeUser(L"Dora"));
  EXPECT_EQ(Fayn::gLastZone, 1);
}

TEST_F(ChallengeSelectorTest, ACrownThenAnAceCrownLandThenTheTrophyDropsAndBouncesWithTheirSounds) {
  Fayn::UserProfile& aPlayer = Challenger(Cup(4));
  aPlayer.mNoticeChallengeBeaten = aPlayer.mNoticeChallengeAced = aPlayer.mNoticeCupAced = true;
  Fayn::gLastLevel = 10;
  MainMenu& aMenu = Selector(false);
  ASSERT_EQ(aMenu.mCrownState, 0);
  EXPECT_FALSE(aPlayer.mNoticeCupAced) << "the drop is taken on";
  EXPECT_TRUE(aMenu.mTrophyDropping);
  EXPECT_EQ(aMenu.mTrophyY, -100);
  const std::vector<int> kSounds = {Fayn::SOUND_MINI_CROWN_IMPACT_ID, Fayn::SOUND_ACE_MINI_CROWN_IMPACT_ID,
                                    Fayn::SOUND_NEW_LEVELS_UNLOCKED_ID, Fayn::SOUND_WIN_CHALLENGE_ACE_ID,
                                    Fayn::SOUND_NEW_TROPHY_AWARD_ID};
  std::map<int, std::vector<int>> aHeard;  // sound -> updates
  std::map<int, int> aPlays;
  int aTikiFrom = 0;
  int aFirstLanding = 0;
  for (int anUpdate = 1; anUpdate <= 300; ++anUpdate) {
    Step();
    for (int aSound : kSounds) {
      const int n = mSounds->PlaysOf(aSound);
      if (n != aPlays[aSound]) aHeard[aSound].push_back(anUpdate);
      aPlays[aSound] = n;
    }
    if (aTikiFrom == 0 && aMenu.mGoldTikiAlpha > 0) aTikiFrom = anUpdate;
    if (aFirstLanding == 0 && aMenu.mTrophyBounces == 1) aFirstLanding = anUpdate;
    if (aMenu.mCrownState >= 0 || aMenu.mTrophyDropping) {
      aMenu.ButtonDepress(MainMenu::CHALLENGE_BACK_BUTTON);
      ASSERT_EQ(aMenu.mMode, MainMenu::MODE_CHALLENGE) << "a press during the play-out, update " << anUpdate;
    }
    if (anUpdate == 48) {
      EXPECT_EQ(Fayn::gScreenShakeTimer, 15) << "the crown shakes the screen";
    }
  }
  // The crown lands after 48 steps, the ace crown after a wait of 20 updates (its first step on the 20th)
  // and as many steps; the levels sound with it. The trophy waits 60 updates, falls 400 at 18 a step from
  // above the screen, bounces once at half speed and rests 29 updates later with the ace sound; the gold
  // tiki fades in once the wait is over.
  EXPECT_EQ(aHeard[Fayn::SOUND_MINI_CROWN_IMPACT_ID], std::vector<int>{48});
  EXPECT_EQ(aHeard[Fayn::SOUND_ACE_MINI_CROWN_IMPACT_ID], std::vector<int>{48 + 19 + 48});
  EXPECT_EQ(aHeard[Fayn::SOUND_NEW_LEVELS_UNLOCKED_ID], std::vector<int>{115});
  EXPECT_EQ(aFirstLanding, 115 + 59 + 22);
  EXPECT_EQ(aHeard[Fayn::SOUND_WIN_CHALLENGE_ACE_ID], std::vector<int>{aFirstLanding + 29});
  EXPECT_TRUE(aHeard[Fayn::SOUND_NEW_TROPHY_AWARD_ID].empty());
  EXPECT_EQ(aTikiFrom, 115 + 60);
  EXPECT_EQ(aMenu.mTrophyY, 400 - 100);
  EXPECT_FALSE(aPlayer.mNoticeChallengeBeaten || aPlayer.mNoticeChallengeAced);
}

TEST_F(ChallengeSelectorTest, AnAceCrownAloneLandsOnceAndAWonCupRestsWithTheAwardSound) {
  Fayn::UserProfile& aPlayer = Challenger(Cup(3));
  aPlayer.mNoticeChallengeAced = aPlayer.mNoticeCupCompleted = true;
  Fayn::gLastLevel = 3;
  MainMenu& aMenu = Selector(false);
  ASSERT_EQ(aMenu.mCrownState, 1);
  for (int i = 0; i < 300; ++i) Step();
  EXPECT_EQ(mSounds->PlaysOf(Fayn::SOUND_ACE_MINI_CROWN_IMPACT_ID), 1);
  EXPECT_EQ(mSounds->PlaysOf(Fayn::SOUND_MINI_CROWN_IMPACT_ID), 0);
  EXPECT_EQ(mSounds->PlaysOf(Fayn::SOUND_NEW_TROPHY_AWARD_ID), 1);
  EXPECT_EQ(mSounds->PlaysOf(Fayn::SOUND_WIN_CHALLENGE_ACE_ID), 0);
  EXPECT_EQ(aMenu.mCrownState, -1);
  EXPECT_FALSE(aMenu.mTrophyDropping);
}

TEST_F(ChallengeSelectorTest, OneShotResultsPlayOnceAndAreCleared) {
  Fayn::UserProfile& aPlayer = Challenger(Cup(3));
  aPlayer.mNoticeCupCompleted = aPlayer.mNoticeCupAcedAgain = true;
  // Two levels opened by the last win; an index the board could not have left opens nothing.
  aPlayer.mNewChallengeLevels[0] = 2;
  aPlayer.mNewChallengeLevels[1] = 12;
  MainMenu& aMenu = Selector(false);
  EXPECT_TRUE(aMenu.mTrophyDropping);
  EXPECT_TRUE(aMenu.mAceUpgrade);
  EXPECT_FALSE(aPlayer.mNoticeCupCompleted || aPlayer.mNoticeCupAcedAgain);
  EXPECT_EQ(aPlayer.mNewChallengeLevels[0], -1);
  EXPECT_EQ(aPlayer.mNewChallengeLevels[1], -1);
  EXPECT_EQ(Level(aMenu, 2).mLockAlpha, 255);
  // The lock breaks through its four cels, one every eight updates, then fades by 2 an update.
  for (int i = 0; i < 24; ++i) Step();
  EXPECT_EQ(Level(aMenu, 2).mLockCel, 3);
  EXPECT_EQ(Level(aMenu, 2).mLockAlpha, 255);
  for (int i = 0; i < 200; ++i) Step();
  EXPECT_LE(Level(aMenu, 2).mLockAlpha, 0);
  EXPECT_FALSE(aMenu.mAceUpgrade) << "the ace upgrade ends without a god light";
  EXPECT_EQ(mSounds->PlaysOf(Fayn::SOUND_NEW_TROPHY_AWARD_ID), 1);

  // The next menu shows the trophy at rest and plays nothing.
  MainMenu& aNext = Selector(false);
  EXPECT_FALSE(aNext.mTrophyDropping);
  EXPECT_EQ(aNext.mTrophyY, 400 - 100);
  EXPECT_FALSE(aNext.mAceUpgrade);
  EXPECT_EQ(Level(aNext, 2).mLockAlpha, 0);
}

TEST_F(ChallengeSelectorTest, ThePanelCrossFadesBetweenLevelsAndFallsBackToChooseALevel) {
  std::vector<int> aStates = Cup(2);
  aStates[8] = aStates[9] = 1;
  Challenger(aStates);
  MainMenu& aMenu = Selector();
  ASSERT_EQ(aMenu.mDisplayItems.size(), 1u);
  EXPECT_EQ(aMenu.mDisplayItems[0].mTargetText, L"Choose a level.");

  Level(aMenu, 0).MouseEnter();
  EXPECT_EQ(mSounds->PlaysOf(Fayn::SOUND_NEW_CHALLENGE_MENU_MOUSEOVER_ID), 1);
  EXPECT_EQ(mSounds->PlaysOf(Fayn::SOUND_NEW_MENU_MOUSEOVER_ID), 0) << "the menu's own hover stays quiet";
  ASSERT_EQ(aMenu.mDisplayItems.size(), 2u);
  EXPECT_EQ(aMenu.mDisplayItems[1].mButtonId, MainMenu::FIRST_LEVEL_BUTTON);
  EXPECT_EQ(aMenu.mLevelRect.mX, 123);
  EXPECT_EQ(aMenu.mLevelRect.mY, 99);
  EXPECT_EQ(aMenu.mLevelRect.mWidth, 120);
  EXPECT_EQ(aMenu.mLevelRect.mHeight, 90);
  const float aChooseAlpha = aMenu.mDisplayItems[0].mAlpha;
  for (int i = 0; i < 5; ++i) Step();
  EXPECT_EQ(aMenu.mDisplayItems[0].mAlpha, aChooseAlpha - 50);
  EXPECT_EQ(aMenu.mDisplayItems[1].mAlpha, 50);
  // Back on the same level before it is gone: the same entry fades in again.
  Level(aMenu, 0).MouseLeave();
  Step();
  Level(aMenu, 0).MouseEnter();
  ASSERT_EQ(aMenu.mDisplayItems.size(), 2u);
  EXPECT_TRUE(aMenu.mDisplayItems[1].mFadingIn);
  EXPECT_EQ(aMenu.mDisplayItems[1].mAlpha, 40);

  // From a locked level to another while its hint fades in: the hint shows once.
  Level(aMenu, 8).MouseEnter();
  Level(aMenu, 9).MouseEnter();
  int aHints = 0;
  for (const Fayn::CSDisplayItem& anItem : aMenu.mDisplayItems)
    aHints += anItem.mTargetText == aMenu.mLockHint.mString;
  EXPECT_EQ(aHints, 1);
  EXPECT_EQ(aMenu.mDisplayItems.back().mButtonId, MainMenu::FIRST_LEVEL_BUTTON + 9);

  // Leaving every level: all fade out, then "Choose a level." fades in once.
  Level(aMenu, 9).MouseLeave();
  for (int i = 0; i < 26; ++i) Step();
  ASSERT_EQ(aMenu.mDisplayItems.size(), 1u);
  EXPECT_EQ(aMenu.mDisplayItems[0].mTargetText, L"Choose a level.");
  EXPECT_EQ(aMenu.mDisplayItems[0].mButtonId, -1);
}

TEST_F(ChallengeSelectorTest, WithoutAPlayerOrWithUnknownLevelsNothingStarts) {
  // No player: the buttons are made and stay locked; the selector still draws.
  MainMenu& aMenu = Selector();
  for (int i = 0; i < 10; ++i) {
    EXPECT_TRUE(Level(aMenu, i).mLocked);
    EXPECT_EQ(Level(aMenu, i).mIcon, nullptr);
  }
  {
    Support::Scoped3DDevice a3D;
    Support::RenderTargetImage aTarget;
    Fayn::Graphics g(&aTarget);
    aMenu.Draw(&g);
  }
  CloseNoticesWithOk();
  aMenu.ButtonDepress(MainMenu::FIRST_LEVEL_BUTTON);
  EXPECT_TRUE(mGame->mGauntletLevelId.empty());

  // Open levels whose table entry the level manager does not know, or that the table lacks: locked,
  // without texts, never started.
  mGame->mLevelThumbnails[3].first = 999;
  mGame->mLevelThumbnails.resize(8);
  Challenger(Cup(2));
  MainMenu& aKnown = Selector();
  for (int i : {3, 8, 9}) {
    SCOPED_TRACE(i);
    const CSButton& aButton = Level(aKnown, i);
    EXPECT_TRUE(aButton.mLocked);
    EXPECT_EQ(aButton.mIcon, mLock);
    EXPECT_TRUE(aButton.mLevelId.empty());
    EXPECT_TRUE(aButton.mTargetText.empty() && aButton.mAceText.empty() && aButton.mBestText.empty());
    aKnown.ButtonDepress(MainMenu::FIRST_LEVEL_BUTTON + i);
  }
  mGame->mOnAppStep = nullptr;
  EXPECT_TRUE(mGame->mGauntletLevelId.empty());
  EXPECT_FALSE(Level(aKnown, 2).mLocked);
}

TEST_F(ChallengeSelectorTest, TheSelectorDrawsTheCupsTrophyIconAndPanel) {
  Challenger(Cup(3, 2));
  Fayn::gLastZone = 2;
  Fayn::Image* anIcon = InstallSizedImage(Fayn::IMAGE_UI_MAIN_MENU_CUPICON_ZONE2_ID, 60, 60);
  InstallFont(Fayn::FONT_TEXT24_ID);
  InstallFont(Fayn::FONT_CCBATTLECRY40_ID);
  MainMenu& aMenu = Selector();
  Fayn::Image* aTrophy = Fayn::IMAGE_UI_MAIN_MENU_CS_TROPHY_ZONE2;
  ASSERT_EQ(aMenu.mTrophyImage, aTrophy);
  Support::Scoped3DDevice a3D;
  Support::RenderTargetImage aTarget;
  Fayn::Graphics g(&aTarget);
  aMenu.Draw(&g);
  std::map<Fayn::Image*, std::pair<int, int>> aPlaces;
  size_t anImage = 0;
  for (const auto& aCall : a3D.mDevice.mCalls) {
    if (aCall.mName.rfind("Blt", 0) != 0) continue;
    Fayn::Image* aDrawn = a3D.mDevice.mBltImages[anImage++];
    if (aCall.mName == "Blt") aPlaces[aDrawn] = {int(aCall.mArgs[4]), int(aCall.mArgs[5])};
  }
  // The trophy stands on the panel (x 304, its centre 92 further for cup 2), its foot at 365.
  ASSERT_EQ(aPlaces.count(aTrophy), 1u);
  EXPECT_EQ(aPlaces[aTrophy], std::make_pair(304 + 92 - 30, 365 - 100));
  ASSERT_EQ(aPlaces.count(anIcon), 1u);
  EXPECT_EQ(aPlaces[anIcon], std::make_pair(580, 7));
}

// A complete cup's trophy flares: the stand-in flare of cup 1 plays over it, and its blits (what the menu
// draws with the flare less what it draws without) change between two frames 0.3 s apart. The particle
// effect the flare attaches draws its particles about the flare over the trophy in both.
TEST_F(ChallengeSelectorTest, ACompleteCupsTrophyFlaresAndTheFlareMovesBetweenFrames) {
  const std::string aFolder = std::string(PELLACORD_STANDIN_DATA) + "/anims/nonresize_trophyflare_z1";
  const std::string aPath = aFolder + "/nonresize_trophyflare_z1.qam";
  if (!std::filesystem::exists(aPath))
    SUPPORT_SKIP_OUTSIDE_CI("no stand-in data set: " + aPath + " is missing");
  Fayn::TavrinAnim aFlare(0, nullptr);
  ASSERT_TRUE(aFlare.LoadFile(aPath)) << aFlare.mError;
  Fayn::TavrinAnim* const aWas = Fayn::TAVRINANIM_NONRESIZE_TROPHYFLARE_Z1;
  Fayn::TAVRINANIM_NONRESIZE_TROPHYFLARE_Z1 = &aFlare;
  Challenger(Cup(3));
  MainMenu& aMenu = Selector();
  ASSERT_EQ(aMenu.mTrophyFlare, &aFlare);
  // This application cannot load the effect's texture, so the effect the flare asked for was not
  // attached. The flare starts over with the set's effect files handed over by a listener that passes the
  // rest on to the menu, and plays as far as before.
  TestSupport::EffectFolderListener anEffectFiles(aFolder, &aMenu);
  aFlare.mListener = &anEffectFiles;
  ASSERT_TRUE(aFlare.Play("Main"));
  UpdateWidgets(10);
  EXPECT_EQ(anEffectFiles.mRequests, std::vector<std::string>{"flare1"});

  Support::Scoped3DDevice a3D;
  Support::RenderTargetImage aTarget;
  // The pictures the flare's effects draw their particles with: their textures' cels.
  const auto aParticleCels = [&] {
    std::set<const Fayn::Image*> aCels;
    for (Fayn::TAParticleEffect& anEffect : aFlare.mMainSpriteInst->mParticleEffectVector) {
      for (Fayn::PITexture& aTexture : anEffect.mEffect->mDef->mTextureVector) {
        aCels.insert(aTexture.mImageStrip);
        for (Fayn::SharedImageRef& aCel : aTexture.mImageVector) aCels.insert(aCel);
      }
    }
    aCels.erase(nullptr);
    return aCels;
  };
  // Where each particle of the last frame drawn with the flare was placed: the translation of its
  // matrix blit.
  std::vector<std::pair<float, float>> aParticles;
  // Each matrix blit of a frame as text: its image, matrix and colour.
  const auto aDraw = [&] {
    a3D.mDevice.mCalls.clear();
    a3D.mDevice.mBltImages.clear();
    a3D.mDevice.mBltMatrices.clear();
    Fayn::Graphics g(&aTarget);
    aMenu.Draw(&g);
    const std::set<const Fayn::Image*> aCels = aParticleCels();
    if (aMenu.mTrophyFlare != nullptr) aParticles.clear();
    std::multiset<std::string> aBlits;
    size_t anImage = 0;
    size_t aMatrix = 0;
    for (const auto& aCall : a3D.mDevice.mCalls) {
      if (aCall.mName.rfind("Blt", 0) != 0) continue;
      Fayn::Image* aDrawn = a3D.mDevice.mBltImages[anImage++];
      if (aCall.mName != "BltMatrix") continue;
      const Fayn::FaynMatrix3& m = a3D.mDevice.mBltMatrices[aMatrix++];
      if (aCels.count(aDrawn) != 0) aParticles.emplace_back(m.m[0][2], m.m[1][2]);
      std::ostringstream aText;
      aText << aDrawn;
      for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) aText << " " << m.m[r][c];
      for (double anArg : aCall.mArgs) aText << " " << anArg;
      aBlits.insert(aText.str());
    }
    return aBlits;
  };
  const auto aFlareBlits = [&] {
    const std::multiset<std::string> aWith = aDraw();
    aMenu.mTrophyFlare = nullptr;
    const std::multiset<std::string> aWithout = aDraw();
    aMenu.mTrophyFlare = &aFlare;
    std::vector<std::string> aOnlyWith;
    std::set_difference(aWith.begin(), aWith.end(), aWithout.begin(), aWithout.end(),
                        std::back_inserter(aOnlyWith));
    return aOnlyWith;
  };
  // The effect goes through the flare's transform: its particles, more than a handful, lie about the
  // middle of the flare as the menu placed it over the trophy, some on each side of it and none further off
  // than the effect's ring reaches.
  const auto anExpectParticlesAboutTheFlare = [&] {
    EXPECT_GT(aParticles.size(), 10u) << "the flare's effect draws particles";
    const float cx = aFlare.mTransform.m[0][2] + aFlare.mDrawScale * float(aFlare.mAnimRect.mWidth) / 2;
    const float cy = aFlare.mTransform.m[1][2] + aFlare.mDrawScale * float(aFlare.mAnimRect.mHeight) / 2;
    int aLeft = 0;
    int aRight = 0;
    int anAbove = 0;
    int aBelow = 0;
    int aFar = 0;
    for (const auto& [x, y] : aParticles) {
      aLeft += x < cx;
      aRight += x > cx;
      anAbove += y < cy;
      aBelow += y > cy;
      aFar += std::hypot(x - cx, y - cy) > 200;
    }
    EXPECT_TRUE(aLeft > 0 && aRight > 0 && anAbove > 0 && aBelow > 0)
        << aLeft << " left, " << aRight << " right, " << anAbove << " above, " << aBelow << " below";
    EXPECT_EQ(aFar, 0);
  };
  const std::vector<std::string> aFirst = aFlareBlits();
  {
    SCOPED_TRACE("first frame");
    anExpectParticlesAboutTheFlare();
  }
  UpdateWidgets(30);
  ASSERT_EQ(aMenu.mTrophyFlare, &aFlare) << "still playing its pass";
  const std::vector<std::string> aLater = aFlareBlits();
  {
    SCOPED_TRACE("0.3 s later");
    anExpectParticlesAboutTheFlare();
  }
  Fayn::TAVRINANIM_NONRESIZE_TROPHYFLARE_Z1 = aWas;
  EXPECT_FALSE(aFirst.empty()) << "the flare draws";
  EXPECT_FALSE(aLater.empty());
  EXPECT_NE(aFirst, aLater) << "the flare moves";
}

// The stand-in data set: a player's challenge cup shows its levels locked until zone 1's tenth level is
// beaten, then opens the first two and starts one in challenge mode.
class ChallengeSelectorGameTest : public GameStartTest {
 protected:
  void TearDown() override {
    if (mGame != nullptr) mGame->ProcessSafeDeleteList();
    GameStartTest::TearDown();
  }
};

TEST_F(ChallengeSelectorGameTest, TheCupOpensWithZoneOnesTenthLevelAndStartsAChallenge) {
  WriteProfiles({L"Ann"});
  SetFirstTime(false);
  ASSERT_TRUE(mGame->RegistryWriteString("LastUser", Fayn::FaynString(L"Ann")));
  StartGame();
  ASSERT_TRUE(RunUntilLoaded());
  ASSERT_TRUE(ClickThroughLoadingScreen());
  ASSERT_TRUE(RunUntil([this] { return mGame->mLoadingScreen == nullptr; }));
  MainMenu* aMenu = mGame->mMainMenu;
  ASSERT_NE(aMenu, nullptr);
  Fayn::UserProfile* aPlayer = mGame->mProfile;
  ASSERT_NE(aPlayer, nullptr);
  ASSERT_EQ(mGame->mLevelThumbnails.size(), 70u);
  for (int i = 0; i < 10; ++i) EXPECT_TRUE(aMenu->mChallengeButtons[i]->mLocked) << i;
  EXPECT_FALSE(mGame->ChallengeModeUnlocked());

  // Zone 1's tenth level beaten, as the playfield records it.
  aPlayer->mAdvVars.mHighestLevel = 10;
  aPlayer->mChallengeStates[0] = aPlayer->mChallengeStates[1] = 2;
  for (int i = 2; i < 10; ++i) aPlayer->mChallengeStates[i] = 1;
  aPlayer->mShowChallengeHelp = false;
  aMenu->InitCS();
  ASSERT_TRUE(RunUntil([aMenu] { return aMenu->mUpdateCount > 10; }));
  aMenu->ButtonDepress(MainMenu::CHALLENGE_BUTTON);
  ASSERT_TRUE(RunUntil([aMenu] { return aMenu->mMode == MainMenu::MODE_CHALLENGE; }));
  for (int i = 0; i < 10; ++i) {
    SCOPED_TRACE(i);
    const CSButton& aButton = *aMenu->mChallengeButtons[i];
    EXPECT_EQ(aButton.mLocked, i >= 2);
    EXPECT_NE(aButton.mThumbnail, nullptr);
    EXPECT_EQ(aButton.mLevelId, L"jungle" + std::to_wstring(i + 1));
  }
  EXPECT_EQ(aMenu->mChallengeButtons[0]->mTargetText, L"1,000");
  EXPECT_EQ(aMenu->mChallengeButtons[0]->mAceText, L"3,000");

  // The player clicks the first level.
  const CSButton& aFirst = *aMenu->mChallengeButtons[0];
  const int x = aFirst.mX + 20;
  const int y = aFirst.mY + 20;
  Fayn::WidgetManager* aManager = mGame->mWidgetManager;
  aManager->MouseMove(x, y);
  aManager->MouseDown(x, y, 1);
  aManager->MouseUp(x, y, 1);
  ASSERT_NE(mGame->mBoard, nullptr);
  EXPECT_TRUE(mGame->mBoard->GauntletMode());
  EXPECT_EQ(mGame->mGauntletLevelId, "jungle1");
  EXPECT_EQ(mGame->mMainMenu, nullptr);
  EXPECT_EQ(Fayn::gLastLevel, 1);
  EXPECT_FALSE(mGame->mShutdown);
}

}  // namespace
