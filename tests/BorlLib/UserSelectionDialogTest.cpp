// The user-selection dialog: the listed names (natural order, the current user on top), the maximum that
// disables NEW, selection, dragging switched off, its layout and colours, the four reports, and deletion
// while still attached.
#include "BorlLib/FaynScrollbarWidget.h"
#include "BorlLib/UserSelectionDialog.h"
#include "FaynAppFramework/Widgets/DialogButton.h"
#include "FaynAppFramework/Widgets/DialogListener.h"
#include "FaynAppFramework/Widgets/ListWidget.h"
#include "FaynAppFramework/Widgets/WidgetManager.h"
#include "Support/FakeFont.h"
#include "Support/ShellTestApp.h"
#include "Support/WidgetProbe.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

using BorlLib::UserSelectionDialog;
using Fayn::FaynString;
using Fayn::TRect;
using Support::Cat;

// Each row repeats its own index in red, green and blue, so no two list colours are equal and a
// mixed-up row would show.
int gListColors[6][3] = {{0, 0, 0}, {1, 1, 1}, {2, 2, 2}, {3, 3, 3}, {4, 4, 4}, {5, 5, 5}};

// Records every button the dialog reports; may run something on a report.
class ReportListener : public Fayn::DialogListener {
 public:
  std::vector<std::string> mLog;
  // Runs after the report is logged and before the dialog's ButtonDepress returns, so a test can
  // change the stored names in the middle of a press. Empty unless a test sets it.
  std::function<void(int)> mOnDepress;
  void DialogButtonDepress(int theDialogId, int theButtonId) override {
    mLog.push_back(Cat(theDialogId, " ", theButtonId));
    if (mOnDepress) mOnDepress(theButtonId);
  }
};

// Records what reaches the application.
class UsersApp : public ShellTestApp {
 public:
  using ShellTestApp::ShellTestApp;
  // Sounds and button reports share one log, so their order relative to each other can be checked.
  std::vector<std::string> mLog;
  void DialogButtonDepress(int theDialogId, int theButtonId) override {
    mLog.push_back(Cat(theDialogId, " ", theButtonId));
  }
  void PlaySample(int theSoundNum) override { mLog.push_back(Cat("sound ", theSoundNum)); }
};

class UserSelectionDialogTest : public ShellTest {
 protected:
  Support::ScopedWidgetDefaults mDefaults;
  Support::FakeFont mFont{10, 20, 15};

  // The caller gets a bare pointer and settles who deletes it: a unique_ptr, the application
  // through AddDialog, or the test itself. The id 5 comes back as the first number of each report,
  // and 9 as the sound number of a click.
  UserSelectionDialog* Make(int theScale = 1) {
    return new UserSelectionDialog(5, nullptr, nullptr, &mFont, 9, gListColors, theScale);
  }
};

TEST_F(UserSelectionDialogTest, NamesAreListedInNaturalOrderWithTheCurrentUserOnTop) {
  MakeApp();
  std::unique_ptr<UserSelectionDialog> aDialog(Make());
  EXPECT_EQ(aDialog->mHeaderText, L"SELECT A USER");
  EXPECT_EQ(aDialog->mNewButton->mLabel, L"NEW");
  EXPECT_EQ(aDialog->mDeleteButton->mId, 11);
  // Digits compare as numbers and letter case is ignored, which gives user1, User2, user10. Plain
  // character order would put User2 first and user10 straight after user1.
  for (const wchar_t* aName : {L"user10", L"User2", L"user1"}) aDialog->AddUser(aName);
  EXPECT_EQ(aDialog->mList->mLines, (std::vector<FaynString>{L"user1", L"User2", L"user10"}));

  // Colour 2 is set before the current user is named, and the top line then carries it. The other
  // lines keep the list's ordinary text colour.
  aDialog->SetColor(2, Fayn::Color(7, 8, 9));
  aDialog->SetCurrentUser(L"User2");
  EXPECT_EQ(aDialog->mList->mLines, (std::vector<FaynString>{L"User2", L"user1", L"user10"}));
  EXPECT_FALSE(aDialog->mList->mLineColors[0] != Fayn::Color(7, 8, 9));
  EXPECT_FALSE(aDialog->mList->mLineColors[1] != aDialog->mList->GetColor(Fayn::ListWidget::COLOR_TEXT));
  EXPECT_EQ(aDialog->mList->mSelectIdx, 0);
  EXPECT_EQ(aDialog->mSelectedText, L"User2");
  // The scroll range counts the stored names.
  EXPECT_EQ(aDialog->mListScrollbar->mMaxValue, 3);

  // Selection is exact in case, although the order ignores it.
  aDialog->SelectUser(L"USER10");
  EXPECT_EQ(aDialog->mList->mSelectIdx, 0);
  aDialog->SelectUser(L"user10");
  EXPECT_EQ(aDialog->mList->mSelectIdx, 2);
  EXPECT_EQ(aDialog->mSelectedText, L"user10");
}

TEST_F(UserSelectionDialogTest, TheMaximumDisablesNewUntilDeleteLeavesRoom) {
  MakeApp();
  struct Case {
    int mMax;
    int mAdds;
    size_t mKept;
    bool mNewDisabled;
  };
  // With a maximum of 7, six names leave NEW enabled, the seventh disables it and the eighth is
  // dropped, so mUsers stays at 7. A maximum of -1 means no limit. With 0 neither name is kept and
  // NEW stays enabled.
  const Case kCases[] = {
      {7, 6, 6, false}, {7, 7, 7, true}, {7, 8, 7, true}, {-1, 10, 10, false}, {0, 2, 0, false}};
  for (const Case& aCase : kCases) {
    SCOPED_TRACE(::testing::Message() << aCase.mMax << " " << aCase.mAdds);
    std::unique_ptr<UserSelectionDialog> aDialog(Make());
    // The alpha of 201 differs from full opacity, so the check below can tell the colour set here
    // from a default. A disabled NEW shows alpha 100 instead.
    aDialog->SetColor(3, Fayn::Color(10, 20, 30, 201));
    aDialog->SetMaxProfiles(aCase.mMax);
    for (int i = 0; i < aCase.mAdds; ++i) aDialog->AddUser(L"u" + std::to_wstring(i));
    EXPECT_EQ(aDialog->mUsers.size(), aCase.mKept);
    EXPECT_EQ(aDialog->mNewButton->mDisabled, aCase.mNewDisabled);
    if (aCase.mKept > 0) {
      EXPECT_EQ(aDialog->mNewButton->GetColor(0).mAlpha, aCase.mNewDisabled ? 100 : 201);
    }
  }

  // DELETE enables NEW again once the listener has made room; ClearUserList alone does not.
  std::unique_ptr<UserSelectionDialog> aDialog(Make());
  ReportListener aListener;
  aDialog->mResultListener = &aListener;
  aDialog->SetMaxProfiles(2);
  aDialog->AddUser(L"a");
  aDialog->AddUser(L"b");
  aDialog->ClearUserList();
  EXPECT_TRUE(aDialog->mList->mLines.empty());
  EXPECT_TRUE(aDialog->mNewButton->mDisabled);
  aDialog->AddUser(L"a");
  aDialog->AddUser(L"b");
  // So far the listener only logs, so the list is still full after this press of DELETE and NEW
  // has to stay disabled.
  aDialog->ButtonDepress(11);
  EXPECT_TRUE(aDialog->mNewButton->mDisabled);
  // The listener removes a name itself, so the dialog must look for free room after it has
  // reported the button, not before.
  aListener.mOnDepress = [&](int) {
    aDialog->mUsers.pop_back();
    aDialog->ResetListWidget();
  };
  aDialog->ButtonDepress(11);
  EXPECT_FALSE(aDialog->mNewButton->mDisabled);
  // No label colour was set on this dialog, so NEW returns to the opaque default instead of the
  // 201 used above.
  EXPECT_EQ(aDialog->mNewButton->GetColor(0).mAlpha, 255);
  EXPECT_EQ(aListener.mLog, (std::vector<std::string>{"5 11", "5 11"}));
}

TEST_F(UserSelectionDialogTest, ButtonsReportTheirIdsAndOkTheChosenName) {
  MakeApp();
  std::unique_ptr<UserSelectionDialog> aDialog(Make());
  ReportListener aListener;
  aDialog->mResultListener = &aListener;
  for (const wchar_t* aName : {L"b", L"a"}) aDialog->AddUser(aName);
  // The index is set on the list widget directly. The sorted lines are a, b, so index 1 means b.
  aDialog->mList->mSelectIdx = 1;
  for (int anId : {10, 11, 1000}) aDialog->ButtonDepress(anId);
  EXPECT_EQ(aDialog->mSelectedText, L"b");
  // This id comes last because its press empties mSelectedText, while the three before it leave
  // the chosen name readable.
  aDialog->ButtonDepress(1001);
  EXPECT_EQ(aDialog->mSelectedText, L"");
  EXPECT_EQ(aListener.mLog, (std::vector<std::string>{"5 10", "5 11", "5 1000", "5 1001"}));
}

TEST_F(UserSelectionDialogTest, NewAndDeleteSitOneRowAboveOkAndCancelAndTakeTheirColours) {
  MakeApp();
  struct Case {
    int mScale;
    TRect<int> mNew, mDelete, mOk;
  };
  // Rectangles are x, y, width, height. At scale 1 the gap between NEW and DELETE is 208 - (40 +
  // 152) = 16 and the rows lie 346 - 309 = 37 apart, a button of 30 plus 7. At scale 2 the gaps
  // double to 32 and 14.
  const Case kCases[] = {
      {1, {40, 309, 152, 30}, {208, 309, 152, 30}, {40, 346, 152, 30}},
      {2, {80, 258, 104, 40}, {216, 258, 104, 40}, {80, 312, 104, 40}},
  };
  for (const Case& aCase : kCases) {
    SCOPED_TRACE(aCase.mScale);
    std::unique_ptr<UserSelectionDialog> aDialog(Make(aCase.mScale));
    aDialog->SetButtonFont(&mFont);
    aDialog->Resize(TRect<int>(0, 0, 400, 400));
    EXPECT_EQ(aDialog->mNewButton->GetRect(), aCase.mNew);
    EXPECT_EQ(aDialog->mDeleteButton->GetRect(), aCase.mDelete);
    EXPECT_EQ(aDialog->mFirstButton->GetRect(), aCase.mOk);
    // The dialog needs one button row more than its base class: 30 at scale 1 and 40 at scale 2.
    // The qualified call reaches the base calculation past the override.
    EXPECT_EQ(aDialog->GetPreferredHeight(400) - aDialog->ListBoxDialog::GetPreferredHeight(400),
              20 + 10 * aCase.mScale);
    aDialog->SetListHeight(77);
    EXPECT_EQ(aDialog->GetListHeight(), 77);
    EXPECT_EQ(aDialog->mListScrollbar->mHeight, 77);
  }

  std::unique_ptr<UserSelectionDialog> aDialog(Make());
  const Fayn::Color kLabel(1, 2, 3), kHilite(4, 5, 6);
  aDialog->SetColor(3, kLabel);
  aDialog->SetColor(4, kHilite);
  for (Fayn::DialogButton* aButton :
       {aDialog->mNewButton, aDialog->mDeleteButton, aDialog->mFirstButton, aDialog->mSecondButton}) {
    EXPECT_FALSE(aButton->GetColor(0) != kLabel);
    EXPECT_FALSE(aButton->GetColor(1) != kHilite);
  }
  // NEW's label colour is also held apart from the button, whose own colour changes its alpha
  // while disabled.
  EXPECT_FALSE(aDialog->mNewLabelColor != kLabel);
  aDialog->SetScrollbarBGColor(kHilite);
  EXPECT_FALSE(aDialog->mListScrollbar->mBGColor != kHilite);
}

TEST_F(UserSelectionDialogTest, ClickingNewReportsButtonTenAndAnUndraggableDialogStays) {
  UsersApp& anApp = MakeApp<UsersApp>();
  UserSelectionDialog* aDialog = Make();
  aDialog->SetButtonFont(&mFont);
  for (const wchar_t* aName : {L"carl", L"Anna", L"bob"}) aDialog->AddUser(aName);
  aDialog->Resize(0, 0, 400, 400);
  anApp.AddDialog(aDialog);
  EXPECT_EQ(aDialog->mList->mLines, (std::vector<FaynString>{L"Anna", L"bob", L"carl"}));
  Fayn::WidgetManager* aManager = anApp.mWidgetManager;
  aManager->Resize(TRect<int>(0, 0, 800, 600), TRect<int>(0, 0, 800, 600));
  ASSERT_EQ(aDialog->mNewButton->mParent, aDialog);
  // The point (50, 320) lies inside NEW, which spans x 40 to 192 and y 309 to 339 at this size and
  // scale.
  aManager->MouseMove(50, 320);
  aManager->MouseDown(50, 320, 1);
  aManager->MouseUp(50, 320, 1);
  // The press clicks like OK and CANCEL do.
  EXPECT_EQ(anApp.mLog, (std::vector<std::string>{"sound 9", "5 10"}));

  // A press on the body shows the dragging cursor only while the dialog can be dragged.
  for (bool isDraggable : {true, false}) {
    aDialog->mDraggable = isDraggable;
    // Both rounds start from the origin, so the drag from (5, 5) to (25, 35) gives x = 20 or
    // leaves it at 0.
    aDialog->Move(0, 0);
    aManager->MouseMove(5, 5);
    aManager->MouseDown(5, 5, 1);
    EXPECT_EQ(anApp.WinGetCursor(), isDraggable ? 2 : 0);
    aManager->MouseMove(25, 35);
    aManager->MouseUp(25, 35, 1);
    EXPECT_EQ(aDialog->mX, isDraggable ? 20 : 0) << isDraggable;
  }
  anApp.KillDialog(5);
  anApp.ProcessSafeDeleteList();
}

TEST_F(UserSelectionDialogTest, DeletedWhileAttachedItFreesNewAndDeleteOnce) {
  MakeApp();
  Fayn::WidgetManager aManager(nullptr);
  UserSelectionDialog* aDialog = Make();
  aManager.AddWidget(aDialog);
  EXPECT_EQ(aDialog->mChildren.size(), 6u);
  // The destructor has to take the dialog out of the manager, or the manager's child list would
  // keep a dangling pointer.
  delete aDialog;
  EXPECT_TRUE(aManager.mChildren.empty());

  aDialog = Make();
  aManager.AddWidget(aDialog);
  aManager.RemoveWidget(aDialog);
  // Removal takes away four of the six children. Two remain for the destructor, which now runs
  // without a manager.
  EXPECT_EQ(aDialog->mChildren.size(), 2u);
  delete aDialog;
}

}  // namespace
