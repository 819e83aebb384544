// The message-box dialog: buttons by mode, labels and their colours, the preferred height, button placement,
// dragging, the plain box, and results reported to the listener and waited for through the main loop.
#include "FaynAppFramework/Drawing/Graphics.h"
#include "FaynAppFramework/Images/MemoryImage.h"
#include "FaynAppFramework/Shell/DDInterface.h"
#include "FaynAppFramework/Widgets/Dialog.h"
#include "FaynAppFramework/Widgets/DialogButton.h"
#include "FaynAppFramework/Widgets/DialogListener.h"
#include "FaynAppFramework/Widgets/EditWidget.h"
#include "FaynAppFramework/Widgets/WidgetManager.h"
#include "Support/FakeFont.h"
#include "Support/RecordingImage.h"
#include "Support/ShellTestApp.h"
#include "Support/WidgetProbe.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Fayn::Dialog;
using Fayn::FaynString;
using Fayn::TRect;

// Checks dialogs first on their own and then inside a running application. A dialog's buttons
// carry the ids 1000 and 1001; a press or release of either is passed to the result listener with
// the dialog's id, and a release also stores the id in mResult. The recording listener here writes
// those calls down in order, while the application tests let the application be the listener and
// wait in its main loop for the stored result.
class RecordingDialogListener : public Fayn::DialogListener {
 public:
  std::vector<std::string> mLog;
  void DialogButtonPress(int theDialogId, int theButtonId) override {
    mLog.push_back(Support::Cat("press ", theDialogId, " ", theButtonId));
  }
  void DialogButtonDepress(int theDialogId, int theButtonId) override {
    mLog.push_back(Support::Cat("depress ", theDialogId, " ", theButtonId));
  }
};

class DialogTest : public ::testing::Test {
 protected:
  Support::ScopedWidgetDefaults mDefaults;
  Support::FakeFont mFont{10, 20, 15};
  Fayn::MemoryImage mButtonImage;

  void SetUp() override {
    mButtonImage.Create(90, 30);
    // Three columns make cels of 90 / 3 = 30 by 30; the height is what the dialog takes as its
    // button height.
    mButtonImage.mColumns = 3;
  }
};

TEST_F(DialogTest, ButtonsFollowTheModeWithDefaultLabelsAndLabelColours) {
  struct Case {
    int mMode;
    const wchar_t* mFooter;
    bool mWithImage;
    const wchar_t* mFirst;   // null: no button
    const wchar_t* mSecond;  // null: no button
  };
  // Modes 1 and 2 make two buttons with fixed default labels. Mode 3 makes one and labels it with
  // the footer, even an empty one, while 0 and 4 make none and leave both pointers null.
  const Case kCases[] = {
      {1, L"", false, L"YES", L"NO"}, {2, L"", true, L"OK", L"CANCEL"},   {3, L"GO", false, L"GO", nullptr},
      {3, L"", true, L"", nullptr},   {0, L"F", false, nullptr, nullptr}, {4, L"F", true, nullptr, nullptr},
  };
  for (const Case& aCase : kCases) {
    SCOPED_TRACE(aCase.mMode);
    Dialog aDialog(nullptr, aCase.mWithImage ? &mButtonImage : nullptr, 5, false, L"", L"", aCase.mFooter,
                   aCase.mMode);
    // No application exists in this fixture, so the dialog starts without a listener.
    EXPECT_EQ(aDialog.mResultListener, nullptr);
    EXPECT_EQ(aDialog.mButtonHeight, aCase.mWithImage ? 30 : 24);
    ASSERT_EQ(aDialog.mFirstButton != nullptr, aCase.mFirst != nullptr);
    ASSERT_EQ(aDialog.mSecondButton != nullptr, aCase.mSecond != nullptr);
    EXPECT_EQ(aDialog.mChildren.size(), size_t(aCase.mFirst != nullptr) + size_t(aCase.mSecond != nullptr));
    if (aCase.mFirst != nullptr) {
      EXPECT_EQ(aDialog.mFirstButton->mLabel, aCase.mFirst);
      EXPECT_EQ(aDialog.mFirstButton->mId, 1000);
      const Fayn::Color aLabel = aCase.mWithImage ? Fayn::Color(255, 255, 255) : Fayn::Color(0, 0, 0);
      EXPECT_FALSE(aDialog.mFirstButton->GetColor(0) != aLabel);
      EXPECT_FALSE(aDialog.mFirstButton->GetColor(1) != aLabel);
    }
    if (aCase.mSecond != nullptr) {
      EXPECT_EQ(aDialog.mSecondButton->mLabel, aCase.mSecond);
      EXPECT_EQ(aDialog.mSecondButton->mId, 1001);
    }
    // The shared table keeps the last dialog's label colour.
    EXPECT_EQ(Fayn::gDialogColors[3][0], aCase.mWithImage ? 255 : 0);
  }
}

TEST_F(DialogTest, PreferredHeightCountsWhatIsShown) {
  // Insets 48; header 20 (no ascent padding); gap 10; a one-line body; footer line 20; buttons 24 + 8,
  // with 8 between parts.
  struct Case {
    const wchar_t* mHeader;
    const wchar_t* mLines;
    const wchar_t* mFooter;
    int mMode;
    int mHeight;
  };
  Dialog aProbe(nullptr, nullptr, 1, false, L"", L"body", L"", 0);
  aProbe.SetLinesFont(&mFont);
  aProbe.SetHeaderFont(&mFont);
  // The height of the body line is measured rather than written down, so the table below depends
  // on the fixed spacing and not on how text is laid out. 48 is the insets, top and bottom.
  const int aBody = aProbe.GetPreferredHeight(200) - 48;
  ASSERT_GT(aBody, 0);
  // The gaps of 8 count only between parts that are shown. "H" with "F" in mode 2 is 48 + 20 + (8
  // + 20) + (8 + 32) = 136. In mode 3 the footer has become the button's label, so it adds no line
  // and the height is 48 + 32 = 80.
  const Case kCases[] = {
      {L"", L"", L"", 0, 48},
      {L"H", L"", L"", 0, 68},
      {L"H", L"body", L"", 0, 78 + aBody},
      {L"", L"body", L"", 0, 48 + aBody},
      {L"", L"", L"F", 0, 68},
      {L"H", L"", L"F", 2, 136},
      {L"", L"", L"F", 3, 80},
      {L"", L"", L"", 2, 80},
      {L"H", L"body", L"F", 1, 78 + aBody + 28 + 40},
  };
  for (const Case& aCase : kCases) {
    SCOPED_TRACE(::testing::Message() << aCase.mMode << " " << aCase.mHeight);
    Dialog aDialog(nullptr, nullptr, 1, false, aCase.mHeader, aCase.mLines, aCase.mFooter, aCase.mMode);
    aDialog.SetHeaderFont(&mFont);
    aDialog.SetLinesFont(&mFont);
    EXPECT_EQ(aDialog.GetPreferredHeight(200), aCase.mHeight);
  }
}

TEST_F(DialogTest, ResizePlacesTheButtonsAlongTheBottom) {
  Dialog aTwo(nullptr, nullptr, 1, false, L"", L"", L"", 2);
  aTwo.Resize(0, 0, 201, 100);
  // (201 - 48 - 8) / 2 rounds down to 72.
  EXPECT_EQ(aTwo.mFirstButton->GetRect(), TRect<int>(24, 52, 72, 24));
  // The second button starts one gap after the first, 24 + 72 + 8 = 104; both stand at 100 - 24 -
  // 24 = 52.
  EXPECT_EQ(aTwo.mSecondButton->GetRect(), TRect<int>(104, 52, 72, 24));
  aTwo.mButtonMargin = 3;
  aTwo.mBoxInsets = Fayn::Insets(5, 0, 6, 7);
  // The left edge is now 24 + 5 + 3 = 32, and the bottom inset of 7 lifts the row from 52 to 45.
  // The margin counts once at either end, which gives the 6 in the sum below.
  aTwo.Resize(0, 0, 200, 100);
  // (200 - 48 - 11 - 6 - 8) / 2 = 63.
  EXPECT_EQ(aTwo.mFirstButton->GetRect(), TRect<int>(32, 45, 63, 24));
  EXPECT_EQ(aTwo.mSecondButton->GetRect(), TRect<int>(103, 45, 63, 24));

  Dialog anOne(nullptr, nullptr, 1, false, L"", L"", L"GO", 3);
  anOne.mButtonMargin = 3;
  anOne.Resize(0, 0, 201, 100);
  // A single button takes the full inner width, 201 - 48 = 153, and ignores the margin: it starts
  // at 24, not 27.
  EXPECT_EQ(anOne.mFirstButton->GetRect(), TRect<int>(24, 52, 153, 24));
}

TEST_F(DialogTest, LabelColoursReachBothButtons) {
  Dialog aDialog(nullptr, nullptr, 1, false, L"", L"", L"", 1);
  aDialog.SetColor(3, Fayn::Color(1, 2, 3));
  aDialog.SetColor(4, Fayn::Color(4, 5, 6));
  // Dialog colours 3 and 4 become the buttons' colours 0 and 1. The dialog's own colour 0 must not
  // be passed on, so it is set last, where it would overwrite a button's.
  aDialog.SetColor(0, Fayn::Color(7, 8, 9));
  for (Fayn::DialogButton* aButton : {aDialog.mFirstButton, aDialog.mSecondButton}) {
    EXPECT_FALSE(aButton->GetColor(0) != Fayn::Color(1, 2, 3));
    EXPECT_FALSE(aButton->GetColor(1) != Fayn::Color(4, 5, 6));
  }
}

TEST_F(DialogTest, DraggingTheBodyStaysWithinEightPixelsOfTheEdges) {
  Fayn::WidgetManager aManager(nullptr);
  aManager.Resize(TRect<int>(0, 0, 400, 300), TRect<int>(0, 0, 400, 300));
  Dialog aDialog(nullptr, nullptr, 1, false, L"", L"", L"", 0);
  aDialog.Resize(50, 50, 100, 80);
  aManager.AddWidget(&aDialog);

  // A double click starts no drag, so the move after it changes nothing.
  aDialog.MouseDown(10, 10, 0, 2);
  aDialog.MouseDrag(30, 30);
  EXPECT_EQ(aDialog.GetRect(), TRect<int>(50, 50, 100, 80));

  aDialog.MouseDown(10, 10, 0, 1);
  // Drag positions are relative to the dialog: it moves by (30 - 10, 20 - 10), from (50, 50) to
  // (70, 60).
  aDialog.MouseDrag(30, 20);
  EXPECT_EQ(aDialog.GetRect(), TRect<int>(70, 60, 100, 80));
  aDialog.MouseDrag(-500, -500);
  EXPECT_EQ(aDialog.GetRect(), TRect<int>(-8, -8, 100, 80));
  EXPECT_EQ(aDialog.mDragAnchorX, 8);
  // The mouse is now far beyond the far corner. The dialog stops with 8 pixels outside, at 400 -
  // 100 + 8 = 308 and 300 - 80 + 8 = 228. The anchor, where the mouse holds the dialog, is pulled
  // back inside as well, to 100 - 8 - 1 = 91 and 80 - 8 - 1 = 71.
  aDialog.MouseDrag(900, 900);
  EXPECT_EQ(aDialog.GetRect(), TRect<int>(308, 228, 100, 80));
  EXPECT_EQ(aDialog.mDragAnchorX, 91);
  EXPECT_EQ(aDialog.mDragAnchorY, 71);
  aDialog.MouseUp(900, 900, 0, 1);
  EXPECT_FALSE(aDialog.mDragging);
  // The dialog is a local declared after the manager and dies before it, so it must be taken out
  // first.
  aManager.RemoveWidget(&aDialog);
}

TEST_F(DialogTest, OnlyItsOwnButtonsReportAndSetTheResult) {
  RecordingDialogListener aListener;
  Dialog aDialog(nullptr, nullptr, 6, false, L"", L"", L"", 2);
  // There is no listener yet: the result is stored all the same.
  aDialog.ButtonDepress(1000);
  EXPECT_EQ(aDialog.mResult, 1000);
  aDialog.mResultListener = &aListener;
  // Ids just outside the pair are neither reported nor stored, so 1000 must survive both calls.
  aDialog.ButtonPress(1002);
  aDialog.ButtonDepress(999);
  EXPECT_EQ(aDialog.mResult, 1000);
  aDialog.ButtonPress(1001);
  aDialog.ButtonDepress(1001);
  EXPECT_EQ(aDialog.mResult, 1001);
  EXPECT_EQ(aListener.mLog, (std::vector<std::string>{"press 6 1001", "depress 6 1001"}));
}

TEST_F(DialogTest, ThePlainBoxHasAnOutlineAFillAndAShadow) {
  Dialog aDialog(nullptr, nullptr, 1, false, L"Head", L"", L"Foot", 0);
  aDialog.SetHeaderFont(&mFont);
  aDialog.SetLinesFont(&mFont);
  aDialog.Resize(0, 0, 100, 80);
  Support::RecordingImage anImage(120, 100);
  Fayn::Graphics g(&anImage);
  aDialog.Draw(&g);
  ASSERT_EQ(anImage.CallsNamed("DrawRect").size(), 1u);
  const auto aFills = anImage.CallsNamed("WinFillRect");
  ASSERT_EQ(aFills.size(), 3u);
  EXPECT_EQ(std::vector<double>(aFills[0].mArgs.begin(), aFills[0].mArgs.begin() + 5),
            (std::vector<double>{13, 13, 74, 54, double(0xFF505050)}));
  // The shadow strip right of the box begins at 100 - 12 = 88 and ends at 24 + 44 = 68, which is
  // 80 - 12.
  EXPECT_EQ(std::vector<double>(aFills[1].mArgs.begin(), aFills[1].mArgs.begin() + 4),
            (std::vector<double>{88, 24, 12, 44}));
  // Header baseline at 24 + 15, in white; the footer in white below the empty body.
  auto* aHeaderFont = static_cast<Support::FakeFont*>(aDialog.mHeaderFont);
  // Header and footer share the header font, so both texts are recorded here in drawing order.
  ASSERT_EQ(aHeaderFont->mDrawn.size(), 2u);
  EXPECT_EQ(aHeaderFont->mDrawn[0].mText, L"Head");
  EXPECT_EQ(aHeaderFont->mDrawn[0].mY, 39);
  EXPECT_EQ(aHeaderFont->mDrawn[1].mText, L"Foot");
}

// A dialog the application owns: its listener is the application, which turns buttons 1000 and 1001 into
// its own button ids.
class DialogAppTest : public ShellTest {
 protected:
  class App : public ShellTestApp {
   public:
    using ShellTestApp::ShellTestApp;
    std::vector<std::string> mButtons;
    int mSteps = 0;
    void ButtonDepress(int theId) override { mButtons.push_back(Support::Cat("depress ", theId)); }
    // Ends the loop should a test wait forever.
    bool UpdateAppStep(bool* updated) override {
      // The limit makes a wait that is never answered end in a failed expectation instead of a
      // hang; WaitForResultRunsTheLoopUntilAButtonAnswers checks that the count stayed below it.
      if (++mSteps > 20000) Shutdown();
      return ShellTestApp::UpdateAppStep(updated);
    }
  };
  Support::ScopedWidgetDefaults mDefaults;
  Support::FakeFont mFont{10, 20, 15};
};

TEST_F(DialogAppTest, LabelsComeFromPropertiesAndOnlyYesHidesTheCursor) {
  App& anApp = MakeApp<App>();
  // Set before the dialog is made, because the labels are already in place when the constructor
  // returns. NO has no property here and keeps its default.
  anApp.SetString("DIALOG_BUTTON_YES", L"SURE");
  auto* aYesNo = new Dialog(nullptr, nullptr, 3, false, L"", L"", L"", 1);
  EXPECT_EQ(aYesNo->mResultListener, static_cast<Fayn::DialogListener*>(&anApp));
  EXPECT_EQ(aYesNo->mFirstButton->mLabel, L"SURE");
  EXPECT_EQ(aYesNo->mSecondButton->mLabel, L"NO");
  anApp.AddDialog(aYesNo);
  aYesNo->ButtonDepress(1001);
  EXPECT_FALSE(anApp.mHideCursorUntilSnapshot);
  auto* anOkCancel = new Dialog(nullptr, nullptr, 4, false, L"", L"", L"", 2);
  anApp.AddDialog(anOkCancel);
  anOkCancel->ButtonDepress(1000);
  EXPECT_FALSE(anApp.mHideCursorUntilSnapshot);
  aYesNo->ButtonDepress(1000);
  EXPECT_TRUE(anApp.mHideCursorUntilSnapshot);
  // The application adds 2000 to the dialog's id for button 1000 and 3000 for button 1001, so
  // dialog 3 gives 3003 for no and 2003 for yes, and dialog 4 gives 2004 for OK.
  EXPECT_EQ(anApp.mButtons, (std::vector<std::string>{"depress 3003", "depress 2004", "depress 2003"}));

  // While the flag is set, drawing a dialog takes the cursor image off the display.
  Fayn::DDInterface aDisplay(&anApp);
  Fayn::MemoryImage aCursor;
  aDisplay.mCursorImage = &aCursor;
  anApp.mDDInterface = &aDisplay;
  Support::RecordingImage anImage(100, 100);
  Fayn::Graphics g(&anImage);
  aYesNo->SetHeaderFont(&mFont);
  aYesNo->SetLinesFont(&mFont);
  aYesNo->Draw(&g);
  EXPECT_EQ(aDisplay.mCursorImage, nullptr);
  // The display is a local of this test while the application belongs to the fixture, so the
  // pointer is cleared before the display goes.
  anApp.mDDInterface = nullptr;
  anApp.KillDialog(3);
  anApp.KillDialog(4);
  anApp.ProcessSafeDeleteList();
}

TEST_F(DialogAppTest, WaitForResultRunsTheLoopUntilAButtonAnswers) {
  App& anApp = MakeApp<App>();
  anApp.StartTiming();
  auto* aDialog = new Dialog(nullptr, nullptr, 9, true, L"", L"", L"", 2);
  aDialog->Resize(10, 10, 200, 100);
  anApp.AddDialog(aDialog);
  // A widget on the dialog presses OK on its fifth update.
  Support::ProbeWidget aPresser("presser", nullptr);
  int aCountdown = 5;
  std::function<void()> aTick;
  // The callback puts itself back after the first four updates; on the fifth it answers through
  // the button's listener, as a real click would, and is not set again. It is declared before it
  // is assigned so that the lambda can refer to it.
  aTick = [&]() {
    if (--aCountdown == 0)
      aDialog->mFirstButton->mButtonListener->ButtonDepress(1000);
    else
      aPresser.mOnUpdate = aTick;
  };
  aPresser.mOnUpdate = aTick;
  aDialog->AddWidget(&aPresser);
  EXPECT_EQ(aDialog->WaitForResult(false), 1000);
  EXPECT_EQ(aCountdown, 0);
  EXPECT_EQ(anApp.mButtons, (std::vector<std::string>{"depress 2009"}));
  // The presser is a local and the dialog is about to be killed, so it is detached first.
  aDialog->RemoveWidget(&aPresser);
  // Detached: it returns at once; with autoKill the dialog goes, and a kill without an answer reads as 0.
  aDialog->mResult = Dialog::kNoResult;
  anApp.mWidgetManager->RemoveWidget(aDialog);
  EXPECT_EQ(aDialog->WaitForResult(true), 0);
  EXPECT_EQ(anApp.GetDialog(9), nullptr);
  EXPECT_LT(anApp.mSteps, 20000);
  anApp.ProcessSafeDeleteList();
}

TEST_F(DialogAppTest, AModalDialogWithAnEditFieldTakesTypedTextAndReportsOk) {
  App& anApp = MakeApp<App>();
  Fayn::WidgetManager& aManager = *anApp.mWidgetManager;
  aManager.Resize(TRect<int>(0, 0, 640, 480), TRect<int>(0, 0, 640, 480));
  auto* aDialog = new Dialog(nullptr, nullptr, 12, true, L"NAME", L"", L"", 2);
  aDialog->SetHeaderFont(&mFont);
  aDialog->SetLinesFont(&mFont);
  aDialog->SetButtonFont(&mFont);
  auto* anEdit = new Fayn::EditWidget(1, nullptr);
  anEdit->SetFont(&mFont);
  anEdit->Resize(30, 30, 200, 25);
  aDialog->AddWidget(anEdit);
  anApp.AddDialog(aDialog);
  // Sized by the application: half the width, a fifth of the way down.
  EXPECT_EQ(aDialog->mX, 160);
  EXPECT_EQ(aDialog->mY, 96);
  EXPECT_EQ(aManager.mBaseModalWidget, aDialog);

  auto Click = [&](int x, int y) {
    aManager.MouseMove(x, y);
    aManager.MouseDown(x, y, 1);
    aManager.MouseUp(x, y, 1);
  };
  // The edit field starts at (30, 30) inside the dialog, so this lands 10 pixels into it. The
  // click has to come before the typing, since it gives the field the focus.
  Click(aDialog->mX + 40, aDialog->mY + 40);
  EXPECT_EQ(aManager.mFocusWidget, anEdit);
  for (wchar_t c : FaynString(L"Ada")) aManager.KeyChar(c);
  EXPECT_EQ(anEdit->mString, L"Ada");

  // The button's rectangle is relative to the dialog, so the dialog's position is added to get the
  // screen position the manager expects.
  const TRect<int> anOk = aDialog->mFirstButton->GetRect();
  Click(aDialog->mX + anOk.mX + 5, aDialog->mY + anOk.mY + 5);
  EXPECT_EQ(aDialog->mResult, 1000);
  EXPECT_EQ(anApp.mButtons, (std::vector<std::string>{"depress 2012"}));
  EXPECT_TRUE(anApp.KillDialog(12));
  anApp.ProcessSafeDeleteList();
}

}  // namespace
