// The power-up help: its seven rows by colour-blind mode, the zoom in and out through the application's
// dialog list, and the application told of the close exactly once.
#include "Support/PlayfieldFixture.h"
#include "Support/RecordingImage.h"
#include "Support/WidgetProbe.h"

#include "Corvane/Map/GenericHelp.h"

#include "FaynAppFramework/Drawing/Graphics.h"
#include "FaynAppFramework/Widgets/DialogButton.h"
#include "FaynAppFramework/Widgets/WidgetFlags.h"

namespace {

class GenericHelpTest : public PlayfieldTest {
 protected:
  void SetUp() override {
    PlayfieldTest::SetUp();
    mGame->mWidth = 800;
    mGame->mHeight = 600;
  }

  // A help opened as the options dialog opens it.
  Fayn::GenericHelp* Open() {
    auto* aHelp = new Fayn::GenericHelp();
    mGame->mHelpDialog = aHelp;
    mGame->AddDialog(aHelp);
    return aHelp;
  }

  // Updates the help until the application has removed it, at most theLimit times; the updates taken.
  int UpdateUntilGone(Fayn::GenericHelp* theHelp, int theLimit) {
    int aCount = 0;
    while (mGame->GetDialog(9) == theHelp && aCount < theLimit) {
      theHelp->Update();
      ++aCount;
    }
    return aCount;
  }

  Support::ScopedWidgetDefaults mDefaults;
};

TEST_F(GenericHelpTest, RowsTakeTheColourBlindSheetsOnlyForRewindAndSlowdown) {
  const Fayn::ResourceId kSheets[] = {Fayn::IMAGE_POWERUPS_RED_ID,        Fayn::IMAGE_POWERUPS_YELLOW_ID,
                                      Fayn::IMAGE_POWERUPS_GREEN_ID,      Fayn::IMAGE_POWERUPS_PURPLE_ID,
                                      Fayn::IMAGE_POWERUPS_WHITE_ID,      Fayn::IMAGE_POWERUPS_GREEN_CBM_ID,
                                      Fayn::IMAGE_POWERUPS_PURPLE_CBM_ID, Fayn::IMAGE_POWERUPS_BLUE_ID};
  for (Fayn::ResourceId anId : kSheets) InstallImage(anId, 1, 7);
  const auto Sheet = [](Fayn::ResourceId theId) { return Fayn::GetImageById(theId); };
  const std::vector<std::wstring> kNames = {L"BOMB",      L"ACCURACY", L"REWIND", L"SLOWDOWN",
                                            L"LIGHTNING", L"TRI-SHOT", L"LASER"};
  const std::vector<int> kCels = {3, 0, 4, 2, 1, 5, 6};
  for (bool isColorblind : {false, true}) {
    SCOPED_TRACE(isColorblind ? "colour-blind" : "normal");
    mGame->mColorblind = isColorblind;
    Fayn::GenericHelp aHelp;
    const std::vector<Fayn::Image*> aSheets = {
        Sheet(Fayn::IMAGE_POWERUPS_RED_ID),
        Sheet(Fayn::IMAGE_POWERUPS_YELLOW_ID),
        Sheet(isColorblind ? Fayn::IMAGE_POWERUPS_GREEN_CBM_ID : Fayn::IMAGE_POWERUPS_GREEN_ID),
        Sheet(isColorblind ? Fayn::IMAGE_POWERUPS_PURPLE_CBM_ID : Fayn::IMAGE_POWERUPS_PURPLE_ID),
        Sheet(Fayn::IMAGE_POWERUPS_BLUE_ID),
        Sheet(Fayn::IMAGE_POWERUPS_WHITE_ID),
        Sheet(Fayn::IMAGE_POWERUPS_YELLOW_ID)};
    ASSERT_EQ(aHelp.mItems.size(), 7u);
    for (size_t r = 0; r < 7; ++r) {
      EXPECT_EQ(aHelp.mItems[r].mName, kNames[r]) << r;
      EXPECT_EQ(aHelp.mItems[r].mCel, kCels[r]) << r;
      EXPECT_EQ(aHelp.mItems[r].mImage, aSheets[r]) << r;
      EXPECT_FALSE(aHelp.mItems[r].mDescription.empty()) << r;
    }
    // Centred at its 800 by 600 size, OK in the right column below the last row.
    EXPECT_EQ(Fayn::TRect<int>(aHelp.mX, aHelp.mY, aHelp.mWidth, aHelp.mHeight),
              Fayn::TRect<int>(25, 55, 750, 490));
    ASSERT_NE(aHelp.mOkButton, nullptr);
    EXPECT_EQ(Fayn::TRect<int>(aHelp.mOkButton->mX, aHelp.mOkButton->mY, aHelp.mOkButton->mWidth,
                               aHelp.mOkButton->mHeight),
              Fayn::TRect<int>(449, 392, 127, 56));
  }
}

TEST_F(GenericHelpTest, DrawsEachRowsShadowAndCelAtItsIconPlaceOverTheDarkenedScreen) {
  InstallImage(Fayn::IMAGE_POWERUPS_RED_ID, 1, 7);  // 4-pixel cels
  Fayn::GenericHelp aHelp;
  Support::RecordingImage aCanvas(900, 700);
  Fayn::Graphics g(&aCanvas);
  g.Translate(aHelp.mX, aHelp.mY);
  Fayn::ModalFlags aFlags;
  aFlags.mOverFlags = Fayn::WIDGET_FLAG_DRAW;
  aFlags.mUnderFlags = Fayn::WIDGET_FLAG_DRAW;
  aHelp.DrawAll(&aFlags, &g);
  const auto aFills = aCanvas.CallsNamed("WinFillRect");
  ASSERT_FALSE(aFills.empty());
  // The screen and both wide-screen margins, not moved with the dialog (clipped to the canvas here).
  EXPECT_EQ(aFills.front().mArgs[4], double(0x82000000u));
  // The bomb row: icon at (37 + 10, 92 + (81 - 4) / 2) in the dialog, cel 3.
  bool isCelSeen = false;
  for (const auto& aCall : aCanvas.mCalls) {
    if (aCall.mName != "Blt" || aCall.mArgs[0] != 12 || aCall.mArgs[2] != 4) continue;
    EXPECT_EQ(aCall.mArgs[4], 25 + 47);
    EXPECT_EQ(aCall.mArgs[5], 55 + 92 + 38);
    isCelSeen = true;
  }
  EXPECT_TRUE(isCelSeen);
}

TEST_F(GenericHelpTest, OkBeforeTheZoomEndsShrinksItAwayAndTellsTheApplicationOnce) {
  Fayn::GenericHelp* aHelp = Open();
  for (int i = 0; i < 10; ++i) aHelp->Update();
  EXPECT_GT(aHelp->mScaleCurve.GetOutVal(), 0.0);
  aHelp->ButtonDepress(0);
  // The pointer is cleared at the start of the shrink, and the dialog takes no mouse from then on.
  EXPECT_EQ(mGame->mHelpDialog, nullptr);
  EXPECT_EQ(mGame->mHelpClosings, 1);
  EXPECT_NE(aHelp->mFlagsMod.mRemoveFlags & Fayn::WIDGET_FLAG_MOUSE, 0);
  EXPECT_DOUBLE_EQ(aHelp->mScaleCurve.GetInVal(), 0.0);
  aHelp->ButtonDepress(0);
  const int aShrink = UpdateUntilGone(aHelp, 100);
  EXPECT_GE(aShrink, 20);
  EXPECT_LE(aShrink, 22);
  EXPECT_EQ(mGame->GetDialog(9), nullptr);
  EXPECT_EQ(mGame->mHelpClosings, 1);
  mGame->ProcessSafeDeleteList();
  EXPECT_EQ(mGame->mHelpClosings, 1);
}

TEST_F(GenericHelpTest, OpeningZoomRunsToItsEndAndLeavesTheDialogUp) {
  Fayn::GenericHelp* aHelp = Open();
  EXPECT_EQ(UpdateUntilGone(aHelp, 200), 200);
  EXPECT_DOUBLE_EQ(aHelp->mScaleCurve.GetInVal(), 1.0);
  EXPECT_EQ(mGame->mHelpClosings, 0);
  mGame->KillDialog(aHelp);
  mGame->ProcessSafeDeleteList();
}

TEST_F(GenericHelpTest, TakenAwayWithoutItsOkTheApplicationIsStillToldOnce) {
  Fayn::GenericHelp* aHelp = Open();
  aHelp->Update();
  mGame->KillDialog(aHelp);
  EXPECT_EQ(mGame->mHelpDialog, nullptr);
  EXPECT_EQ(mGame->mHelpClosings, 1);
  mGame->ProcessSafeDeleteList();
  EXPECT_EQ(mGame->mHelpClosings, 1);
}

}  // namespace
