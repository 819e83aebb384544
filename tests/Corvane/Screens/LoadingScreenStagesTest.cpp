// The loading screen's stage machine on the fake clock: logos and title, the title flashes, the storm
// while loading, its clearing after it, and the hand-over to the menu after a click.
#include "LoadingScreenFixture.h"

#include "BorlLib/SoundPlayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

using Fayn::LoadingScreen;

TEST_F(LoadingScreenTest, ADefaultRunHoldsTheLoaderUntilTheStormThenClearsOnItsTimetable) {
  LoadingScreen& aScreen = MakeScreen();
  // Nothing moves before the first frame is drawn.
  Step(20);
  EXPECT_EQ(aScreen.mLogoFade, 0);
  DrawFrame();
  // Stage 0: a wait of 50 updates ("LogoFadeInTime"), then the title's hold of 100 ("LogoHoldTime").
  int aStage1At = 0;
  for (int i = 1; i <= 400 && Stage() == 0; ++i) {
    EXPECT_FALSE(aScreen.CanLoad());
    Step();
    if (Stage() == 1) aStage1At = i;
  }
  EXPECT_EQ(aStage1At, 150);
  EXPECT_EQ(mSounds->PlaysOf(Fayn::SOUND_LS_THUNDERSTRIKE_ID), 1);

  // Stage 1: five flashes, on 5, 10, 10, 15, 10 and off 5, 5, 15, 10, 10 updates, LOGO1 to LOGO5.
  std::vector<std::pair<bool, int>> aRuns;  // (on, flash) with the run's length in the second slot
  std::vector<int> aImages;
  int aStage1Updates = 0;
  bool wasOn = true;
  int aRun = 0;
  int aFlash = 0;
  while (Stage() == 1 && aStage1Updates < 500) {
    EXPECT_FALSE(aScreen.CanLoad());
    const bool isOn = aScreen.mFlashOn;
    if (isOn != wasOn && aRun > 0) {
      aRuns.emplace_back(wasOn, aRun);
      aRun = 0;
    }
    if (isOn && aRun == 0) aImages.push_back(aScreen.mFlashCount);
    wasOn = isOn;
    aFlash = aScreen.mFlashCount;
    ++aRun;
    Step();
    ++aStage1Updates;
  }
  aRuns.emplace_back(wasOn, aRun);
  EXPECT_EQ(aStage1Updates, 95);
  EXPECT_EQ(aFlash, 4);
  const std::vector<std::pair<bool, int>> kRuns = {{true, 5},  {false, 5},  {true, 10}, {false, 5},
                                                   {true, 10}, {false, 15}, {true, 15}, {false, 10},
                                                   {true, 10}, {false, 10}};
  EXPECT_EQ(aRuns, kRuns);
  EXPECT_EQ(aImages, (std::vector<int>{0, 1, 2, 3, 4}));
  // The storm: a full white flash, the storm loop fading in, and the loader may go.
  EXPECT_EQ(aScreen.mFlashAlpha, 255);
  EXPECT_TRUE(aScreen.CanLoad());
  EXPECT_TRUE(mGame->mSoundPlayer->HasLoopingSound(Fayn::SOUND_LS_STORM_LOOP));
  Step(300);
  EXPECT_EQ(aScreen.mPanelAlpha, 255);
  EXPECT_EQ(aScreen.mSkyClear, 0);

  // After loading: the storm fades out 100 updates later, the sky clears 5 updates after that over 334
  // updates, the sting plays at 200, the click image from 400, and stage 3 comes 100 updates after the
  // sky is clear.
  CompleteLoading();
  EXPECT_EQ(mGame->mCursorNum, 1);
  std::map<std::string, int> anAt;
  for (int i = 1; i <= 700; ++i) {
    Step();
    auto Mark = [&](const char* theName, bool theCondition) {
      if (theCondition && anAt.count(theName) == 0) anAt[theName] = i;
    };
    Mark("storm fades", mGame->mSoundPlayer->IsFadingOut(Fayn::SOUND_LS_STORM_LOOP));
    Mark("sky clearing", aScreen.mSkyClear > 0);
    Mark("sky clear", aScreen.mSkyClear >= 1);
    Mark("sting", mSounds->PlaysOf(Fayn::SOUND_LOADINGSCREEN_HAWAIIAN_STING_ID) > 0);
    Mark("click image", aScreen.mClickAlpha > 0);
    Mark("stage 3", Stage() == 3);
    Mark("seagulls", mSounds->PlaysOf(Fayn::SOUND_LS_SEAGULLS_ID) > 0);
    if (Stage() == 3) {
      EXPECT_FALSE(aScreen.CanLoad());
    }
  }
  const std::map<std::string, int> kAt = {{"storm fades", 100}, {"sky clearing", 105}, {"sky clear", 438},
                                          {"sting", 200},       {"click image", 400},  {"stage 3", 537},
                                          {"seagulls", 537}};
  EXPECT_EQ(anAt, kAt);
  EXPECT_EQ(mSounds->PlaysOf(Fayn::SOUND_LOADINGSCREEN_HAWAIIAN_STING_ID), 1);
  EXPECT_EQ(aScreen.mClickAlpha, 255);
}

TEST_F(LoadingScreenTest, AClickCountsOnlyAfterLoadingAndTheMenuComesOnceAtFullBlack) {
  LoadingScreen& aScreen = MakeScreen();
  // During the logos, the flashes and the load a click does nothing and is not remembered.
  aScreen.MouseDown(10, 10, 1);
  RunToLoading();
  aScreen.MouseDown(10, 10, 1);
  Step(50);
  EXPECT_FALSE(aScreen.mContinueClicked);
  EXPECT_FALSE(aScreen.CanShowMenu());
  CompleteLoading();
  Step();
  EXPECT_FALSE(aScreen.mContinueClicked);
  EXPECT_FALSE(aScreen.CanShowMenu());
  EXPECT_FALSE(aScreen.Done());

  aScreen.MouseDown(400, 300, 1);
  EXPECT_TRUE(aScreen.mContinueClicked);
  EXPECT_EQ(mGame->mCursorNum, 0);
  // The black rises by 5 an update: 51 updates to full black, when the menu may come, once.
  int aMenuAt = 0;
  for (int i = 1; i <= 60; ++i) {
    Step();
    if (aScreen.CanShowMenu()) {
      EXPECT_EQ(aMenuAt, 0) << "a second menu at update " << i;
      aMenuAt = i;
      EXPECT_FALSE(aScreen.CanShowMenu());
    }
    EXPECT_FALSE(aScreen.Done());
  }
  EXPECT_EQ(aMenuAt, 51);
  // Then it falls by 2 an update over the menu: done after 128 updates.
  int aDoneAt = 0;
  for (int i = 61; i <= 250 && aDoneAt == 0; ++i) {
    Step();
    if (aScreen.Done()) aDoneAt = i;
  }
  EXPECT_EQ(aDoneAt, 51 + 128);
  EXPECT_FALSE(aScreen.CanShowMenu());
}

TEST_F(LoadingScreenTest, MinimisedTheMenuComesAtOnceAfterTheClick) {
  LoadingScreen& aScreen = MakeScreen();
  RunToLoading();
  CompleteLoading();
  aScreen.MouseDown(0, 0, 1);
  mGame->mMinimized = true;
  EXPECT_TRUE(aScreen.CanShowMenu());
  EXPECT_FALSE(aScreen.CanShowMenu());
}

TEST_F(LoadingScreenTest, AHeldScreenStandsStill) {
  LoadingScreen& aScreen = MakeScreen();
  RunToLoading();
  aScreen.mUpdateHold = 3;
  const int anUpdates = aScreen.mUpdateCount;
  const float aSway = aScreen.mSway;
  const int aTimer = aScreen.mTextTimer;
  Step(10);
  EXPECT_EQ(aScreen.mUpdateCount, anUpdates);
  EXPECT_EQ(aScreen.mSway, aSway);
  EXPECT_EQ(aScreen.mTextTimer, aTimer);
}

// The logo stage by the application's properties: the update at which the title flashes begin.
TEST_F(LoadingScreenTest, LogoPropertiesSetTheLogoStageAndOddValuesStillEndIt) {
  WritePicture("logos/first.png", 40, 20);
  WritePicture("logos/second.png", 30, 30);
  struct Case {
    const char* mName;
    std::map<std::string, int> mInts;
    std::map<std::string, Fayn::FaynString> mStrings;
    int mLogos;     // logos loaded
    int mStage1At;  // updates after the first frame
  };
  const Case kCases[] = {
      {"defaults", {}, {}, 0, 150},
      {"the constructor's 200 is not the hold in force", {{"LogoFadeInTime", 50}}, {}, 0, 150},
      {"own times", {{"LogoFadeInTime", 10}, {"LogoHoldTime", 20}}, {}, 0, 30},
      {"no wait", {{"LogoFadeInTime", 0}, {"LogoHoldTime", 20}}, {}, 0, 21},
      {"a negative wait is none", {{"LogoFadeInTime", -5}, {"LogoHoldTime", 20}}, {}, 0, 21},
      {"no hold still ends", {{"LogoFadeInTime", 0}, {"LogoHoldTime", 0}}, {}, 0, 2},
      {"a negative hold still ends", {{"LogoFadeInTime", 0}, {"LogoHoldTime", -7}}, {}, 0, 2},
      // 51 in, the hold, 51 out (the first of them the hold's last); the second logo holds for none.
      {"two logos",
       {{"NumLogos", 2}, {"Logo1HoldTime", 300}, {"Logo2HoldTime", 0}},
       {{"Logo1File", L"logos/first.png"}, {"Logo2File", L"logos/second.png"}},
       2,
       (51 + 299 + 51) + (51 + 51) + 150},
      {"a missing or unnamed logo is skipped",
       {{"NumLogos", 3}, {"Logo2HoldTime", 10}},
       {{"Logo1File", L"logos/none.png"}, {"Logo2File", L"logos/second.png"}},
       1,
       (51 + 9 + 51) + 150},
  };
  for (const Case& aCase : kCases) {
    SCOPED_TRACE(aCase.mName);
    mGame->mIntProperties = aCase.mInts;
    mGame->mStringProperties = aCase.mStrings;
    LoadingScreen& aScreen = MakeScreen();
    EXPECT_EQ(int(aScreen.mLogos.size()), aCase.mLogos);
    DrawFrame();
    int aStage1At = 0;
    for (int i = 1; i <= 2000 && aStage1At == 0; ++i) {
      Step();
      if (Stage() == 1) aStage1At = i;
    }
    EXPECT_EQ(aStage1At, aCase.mStage1At);
  }
}

TEST_F(LoadingScreenTest, ALogoFadesInHoldsAndFadesOutByFives) {
  WritePicture("logos/first.png", 40, 20);
  mGame->mIntProperties = {{"NumLogos", 1}, {"Logo1HoldTime", 3}};
  mGame->mStringProperties = {{"Logo1File", L"logos/first.png"}};
  LoadingScreen& aScreen = MakeScreen();
  DrawFrame();
  std::vector<int> anAlphas;
  while (!aScreen.mLogos.empty() && anAlphas.size() < 200) {
    Step();
    if (!aScreen.mLogos.empty()) anAlphas.push_back(aScreen.mLogos.front().mAlpha);
  }
  std::vector<int> kAlphas;
  for (int a = 5; a <= 255; a += 5) kAlphas.push_back(a);
  kAlphas.insert(kAlphas.end(), {255, 255});
  for (int a = 250; a >= 5; a -= 5) kAlphas.push_back(a);
  EXPECT_EQ(anAlphas, kAlphas);
}

// A game made to skip the logos opens the screen at the storm: loading may start at once, no partner logo
// is read, the title does not flash again and the storm loop fades in.
TEST_F(LoadingScreenTest, AGameSkippingTheLogosOpensAtTheStorm) {
  WritePicture("logos/first.png", 40, 20);
  mGame->mIntProperties = {{"NumLogos", 1}};
  mGame->mStringProperties = {{"Logo1File", L"logos/first.png"}};
  mGame->mSkipLogos = true;
  LoadingScreen& aScreen = MakeScreen();
  EXPECT_TRUE(aScreen.CanLoad());
  EXPECT_TRUE(aScreen.mLogos.empty());
  EXPECT_TRUE(mGame->mSoundPlayer->HasLoopingSound(Fayn::SOUND_LS_STORM_LOOP));
  DrawFrame();
  Step(200);
  EXPECT_EQ(Stage(), 2);
  EXPECT_EQ(aScreen.mFlashCount, 5);
  EXPECT_EQ(mSounds->PlaysOf(Fayn::SOUND_LS_THUNDERSTRIKE_ID), 0);
  CompleteLoading();
  Step(600);
  EXPECT_EQ(Stage(), 3);
}

// Each logo's image is the screen's own: freed when shown, on a new Init and with the screen (the leak
// checker tells).
TEST_F(LoadingScreenTest, TheScreenOwnsItsLogoImages) {
  WritePicture("logos/first.png", 40, 20);
  mGame->mIntProperties = {{"NumLogos", 2}};
  mGame->mStringProperties = {{"Logo1File", L"logos/first.png"}, {"Logo2File", L"logos/first.png"}};
  LoadingScreen& aScreen = MakeScreen();
  ASSERT_EQ(aScreen.mLogos.size(), 2u);
  EXPECT_NE(aScreen.mLogos[0].mImage, aScreen.mLogos[1].mImage) << "not one shared image";
  aScreen.Init();
  ASSERT_EQ(aScreen.mLogos.size(), 2u);
  mScreen.reset();
}

TEST_F(LoadingScreenTest, AFirstRunTellsTheBackStoryInOrderAndStopsAtLoadingComplete) {
  LoadingScreen& aScreen = MakeScreen();
  ASSERT_TRUE(aScreen.mFirstRun);
  std::vector<int> anIndices = {aScreen.mTextIndex};
  std::vector<int> aChangesAt;
  for (int i = 1; i <= 900 + 6 * 500; ++i) {
    const int anOldTimer = aScreen.mTextTimer;
    Step();
    // A new text starts its 500 updates.
    if (aScreen.mTextTimer > anOldTimer) {
      anIndices.push_back(aScreen.mTextIndex);
      aChangesAt.push_back(i);
    }
  }
  EXPECT_EQ(anIndices, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 0}));
  EXPECT_EQ(aChangesAt, (std::vector<int>{900, 1400, 1900, 2400, 2900, 3400, 3900}));
  EXPECT_EQ(aScreen.mTexts.GetBackStoryText()[0], L"Riding waves...");
  // Loading completes in the middle of a text's time: it stays.
  Step(200);
  CompleteLoading();
  const int anIndex = aScreen.mTextIndex;
  Step(1000);
  EXPECT_EQ(aScreen.mTextIndex, anIndex);
}

TEST_F(LoadingScreenTest, ALaterRunShowsEveryLoadingTextOnceBeforeAnyRepeats) {
  WriteUsersFile();
  LoadingScreen& aScreen = MakeScreen();
  ASSERT_FALSE(aScreen.mFirstRun);
  std::vector<int> aShown = {aScreen.mTextIndex};
  Step(900);
  for (int i = 1; i < 35; ++i) {
    aShown.push_back(aScreen.mTextIndex);
    Step(500);
  }
  std::vector<int> aSorted = aShown;
  std::sort(aSorted.begin(), aSorted.end());
  std::vector<int> kAll;
  for (int i = 0; i < 35; ++i) kAll.push_back(i);
  EXPECT_EQ(aSorted, kAll);
  // The next cycle starts afresh.
  EXPECT_EQ(aScreen.mShownTexts.size(), 1u);
  const std::vector<Fayn::FaynString>& aTexts = aScreen.mTexts.GetLoadingText();
  ASSERT_EQ(aTexts.size(), 35u);
  EXPECT_EQ(aTexts[21], L"Wondering what \"Vimu\" means...");
  EXPECT_EQ(aTexts[26], L"Saying \"Ribbit\"");
}

}  // namespace

// On black the screen asks to be drawn only when what it shows changed: a logo's fade, the title's
// flashes; a held logo or title asks for nothing. From the storm on every update asks.
TEST_F(LoadingScreenTest, OnBlackOnlyAChangedLookAsksToBeDrawn) {
  WritePicture("logos/first.png", 40, 20);
  mGame->mIntProperties = {{"NumLogos", 1}, {"Logo1HoldTime", 30}};
  mGame->mStringProperties = {{"Logo1File", L"logos/first.png"}};
  LoadingScreen& aScreen = MakeScreen();
  DrawFrame();
  // Per stage: updates that asked to be drawn, and updates in all.
  std::map<std::string, std::pair<int, int>> anAsked;
  int aLastAlpha = -1;
  bool wasFlashOn = aScreen.mFlashOn;
  for (int i = 0; i < 2000 && Stage() < 2; ++i) {
    aScreen.mDirty = false;
    Step();
    const bool hasLogo = !aScreen.mLogos.empty();
    const int anAlpha = hasLogo ? aScreen.mLogos.front().mAlpha : -1;
    std::string aPhase = Stage() == 1 ? "flashes" : hasLogo ? "logo" : "title";
    if (Stage() == 0 && hasLogo && anAlpha == aLastAlpha) aPhase = "logo held";
    auto& [aDrawn, anAll] = anAsked[aPhase];
    aDrawn += aScreen.mDirty ? 1 : 0;
    ++anAll;
    // A flash switched on or off is always drawn.
    if (Stage() == 1 && aScreen.mFlashOn != wasFlashOn) {
      EXPECT_TRUE(aScreen.mDirty) << i;
    }
    wasFlashOn = aScreen.mFlashOn;
    aLastAlpha = anAlpha;
  }
  ASSERT_EQ(Stage(), 2);
  EXPECT_EQ(anAsked["logo"].first, anAsked["logo"].second);
  EXPECT_EQ(anAsked["logo held"], std::make_pair(0, 29));
  // The title: once as the logo goes, then still until the flashes.
  EXPECT_LE(anAsked["title"].first, 2);
  EXPECT_GE(anAsked["title"].second, 100);
  EXPECT_LT(anAsked["flashes"].first, anAsked["flashes"].second);
  int aStormAsked = 0;
  for (int i = 0; i < 50; ++i) {
    aScreen.mDirty = false;
    Step();
    aStormAsked += aScreen.mDirty ? 1 : 0;
  }
  EXPECT_EQ(aStormAsked, 50);
}
