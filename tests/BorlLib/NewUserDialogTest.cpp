// The new-user dialog: what the name line takes (typed through the widget manager), the capital first
// letter, when OK is enabled, what each button and Return report, its layout, and the focus it takes and
// gives back, also when the earlier focus was deleted meanwhile.
#include "BorlLib/NewUserDialog.h"
#include "BorlLib/NewUserDialogListener.h"
#include "FaynAppFramework/Drawing/Graphics.h"
#include "FaynAppFramework/Images/MemoryImage.h"
#include "FaynAppFramework/Widgets/DialogButton.h"
#include "FaynAppFramework/Widgets/EditWidget.h"
#include "FaynAppFramework/Widgets/WidgetManager.h"
#include "Support/FakeFont.h"
#include "Support/RecordingImage.h"
#include "Support/ShellTestApp.h"
#include "Support/WidgetProbe.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using BorlLib::NewUserDialog;
using Fayn::FaynString;
using Fayn::TRect;
using Support::Cat;

class NameListener : public BorlLib::NewUserDialogListener {
 public:
  std::vector<std::string> mLog;
  void BlankNameEntered() override { mLog.push_back("blank"); }
  void NameIsAllSpaces() override { mLog.push_back("spaces"); }
  void FinishedNewUser(bool isCancelled) override { mLog.push_back(Cat("finished ", int(isCancelled))); }
};

// Records what reaches the application's dialog listener.
class NameApp : public ShellTestApp {
 public:
  using ShellTestApp::ShellTestApp;
  std::vector<std::string> mLog;
  void DialogButtonDepress(int theDialogId, int theButtonId) override {
    mLog.push_back(Cat("dialog ", theDialogId, " ", theButtonId));
  }
};

class NewUserDialogTest : public ShellTest {
 protected:
  Support::ScopedWidgetDefaults mDefaults;
  Support::FakeFont mFont{10, 20, 15};
  NameListener mListener;

  // Return, Backspace and the left arrow as keys, \x02 presses the second button; the rest is typed.
  static void Keys(Fayn::WidgetManager* theManager, NewUserDialog* theDialog, const FaynString& theKeys) {
    for (wchar_t c : theKeys) {
      const Fayn::KeyCode aKey = c == L'\r'     ? Fayn::KEYCODE_RETURN
                                 : c == L'\b'   ? Fayn::KEYCODE_BACK
                                 : c == L'\x01' ? Fayn::KEYCODE_LEFT
                                                : Fayn::KEYCODE_UNKNOWN;
      if (c == L'\x02') {
        theDialog->ButtonDepress(theDialog->mSecondButton->mId);
      } else if (aKey != Fayn::KEYCODE_UNKNOWN) {
        theManager->KeyDown(aKey);
        theManager->KeyUp(aKey);
      } else {
        theManager->KeyChar(c);
      }
    }
  }
};

TEST_F(NewUserDialogTest, TheNameLineFiltersCapitalisesAndReportsTheOutcome) {
  struct Case {
    const char* mName;
    int mMode;
    const wchar_t* mInitial;
    bool mGlyph233;
    const wchar_t* mKeys;
    bool mStartsDisabled;
    const wchar_t* mText;
    bool mEndsDisabled;
    std::vector<std::string> mReports;
  };
  const Case kCases[] = {
      {"the circumflex is refused", 3, L"", true, L"a^b", true, L"Ab", false, {}},
      {"233 with a glyph, not capitalised",
       3,
       L"",
       true,
       L"\xE9"
       L"a",
       true,
       L"\xE9"
       L"a",
       false,
       {}},
      // A key the line processes enables OK even when it leaves the line empty.
      {"233 without a glyph", 3, L"", false, L"\xE9", true, L"", false, {}},
      {"the euro sign", 3, L"", true, L"\x20AC", true, L"", false, {}},
      {"an arrow key enables OK", 3, L"", true, L"\x01", true, L"", false, {}},
      {"capital once", 3, L"", true, L"a\bb", true, L"b", false, {}},
      {"three spaces", 3, L"", true, L"   \r", true, L"   ", false, {"spaces"}},
      {"spaces are kept", 3, L"", true, L" ann \r", true, L" ann ", false, {"finished 0"}},
      {"Return while OK is disabled", 3, L"", true, L"\r", true, L"", false, {"blank"}},
      {"a name and Return", 3, L"", true, L"ann\r", true, L"Ann", false, {"finished 0"}},
      {"an initial name", 3, L"Zed", true, L"\r", false, L"Zed", false, {"finished 0"}},
      {"mode 2: OK from the start", 2, L"", true, L"\r", false, L"", false, {"blank"}},
      {"mode 2: CANCEL empties the line", 2, L"", true, L"bob\x02", false, L"", false, {"finished 1"}},
      {"mode 1: the second button cancels", 1, L"Zed", true, L"\x02", false, L"", false, {"finished 1"}},
  };
  NameApp& anApp = MakeApp<NameApp>();
  for (const Case& aCase : kCases) {
    SCOPED_TRACE(aCase.mName);
    mListener.mLog.clear();
    Support::FakeFont aFont = mFont;
    if (!aCase.mGlyph233) aFont.mAdvances[233] = 0;
    auto* aDialog =
        new NewUserDialog(aCase.mMode, 6, &aFont, nullptr, nullptr, &mListener, aCase.mInitial, 1);
    anApp.AddDialog(aDialog);
    EXPECT_EQ(anApp.mWidgetManager->mFocusWidget, aDialog->mEdit);
    EXPECT_EQ(aDialog->mFirstButton->mDisabled, aCase.mStartsDisabled);
    Keys(anApp.mWidgetManager, aDialog, aCase.mKeys);
    EXPECT_EQ(aDialog->GetName(), aCase.mText);
    EXPECT_EQ(aDialog->mFirstButton->mDisabled, aCase.mEndsDisabled);
    EXPECT_EQ(mListener.mLog, aCase.mReports);
    // The outcome goes to the name listener only, and the dialog stays open.
    EXPECT_TRUE(anApp.mLog.empty());
    EXPECT_EQ(aDialog->mResult, Fayn::Dialog::kNoResult);
    EXPECT_EQ(aDialog->mParent, anApp.mWidgetManager);
    anApp.KillDialog(6);
    anApp.ProcessSafeDeleteList();
  }
}

TEST_F(NewUserDialogTest, CharactersAndTextsAreJudgedByTheNameSetAndTheFont) {
  MakeApp();
  mFont.mAdvances[L'\xF1'] = 0;
  NewUserDialog aDialog(2, 6, &mFont, nullptr, nullptr, nullptr, L"", 1);
  struct Case {
    wchar_t mChar;
    bool mAllowChar;
    bool mAllowText;
  };
  const Case kCases[] = {
      {L'a', true, true},      {L'Z', true, true},   {L'7', true, true},  {L' ', true, true},
      {L'(', true, true},      {L'@', true, true},   {L'^', false, true}, {L'*', false, false},
      {L'~', false, false},    {191, false, false},  {192, true, true},   {255, true, true},
      {L'\xF1', false, false}, {8364, false, false},
  };
  for (const Case& aCase : kCases) {
    SCOPED_TRACE(int(aCase.mChar));
    EXPECT_EQ(aDialog.AllowChar(1, aCase.mChar), aCase.mAllowChar);
    EXPECT_EQ(aDialog.AllowText(1, FaynString(L"ab") + aCase.mChar), aCase.mAllowText);
    // A refused text disables OK until one passes.
    EXPECT_EQ(aDialog.mFirstButton->mDisabled, !aCase.mAllowText);
  }
  // The empty text passes.
  EXPECT_TRUE(aDialog.AllowText(1, L""));
  EXPECT_FALSE(aDialog.mFirstButton->mDisabled);
}

TEST_F(NewUserDialogTest, TheLayoutCentresTheLineAndWidensAndShiftsTheButtons) {
  struct Case {
    const char* mName;
    int mMode;
    int mScale;
    int mButtonCelWidth;  // 0: no button image
    int mEditWidth;
    TRect<int> mAdjust;
    int mWiden, mOkOffset, mCancelOffset;
    TRect<int> mEdit, mFirst, mSecond;
  };
  const Case kCases[] = {
      {"one plain button", 3, 1, 0, -1, {}, 6, 5, 0, {116, 84, 189, 24}, {105, 262, 200, 24}, {}},
      {"one button whose cel is wider than half",
       3,
       1,
       250,
       -1,
       {},
       0,
       0,
       0,
       {116, 84, 189, 24},
       {24, 256, 352, 30},
       {}},
      // Each button is narrower than its cel: it becomes the cel's width and is widened.
      {"two buttons at scale 2",
       2,
       2,
       150,
       100,
       {1, 2, 0, 5},
       4,
       3,
       -2,
       {32, 170, 100, 33},
       {51, 542, 154, 30},
       {202, 542, 154, 30}},
  };
  MakeApp();
  for (const Case& aCase : kCases) {
    SCOPED_TRACE(aCase.mName);
    Fayn::MemoryImage aButtonImage;
    if (aCase.mButtonCelWidth > 0) {
      aButtonImage.Create(3 * aCase.mButtonCelWidth, 30);
      aButtonImage.mColumns = 3;
    }
    NewUserDialog aDialog(aCase.mMode, 6, &mFont, nullptr,
                          aCase.mButtonCelWidth > 0 ? &aButtonImage : nullptr, nullptr, L"", aCase.mScale);
    aDialog.mEditWidth = aCase.mEditWidth;
    aDialog.mEditRectAdjust = aCase.mAdjust;
    aDialog.mButtonWiden = aCase.mWiden;
    aDialog.mOkOffsetX = aCase.mOkOffset;
    aDialog.mCancelOffsetX = aCase.mCancelOffset;
    EXPECT_EQ(aDialog.GetPreferredHeight(123), 310 * aCase.mScale);
    EXPECT_EQ(aDialog.GetPreferredHeight(800), 310 * aCase.mScale);
    aDialog.Resize(0, 0, 400, 310 * aCase.mScale);
    EXPECT_EQ(aDialog.mEdit->GetRect(), aCase.mEdit);
    EXPECT_EQ(aDialog.mFirstButton->GetRect(), aCase.mFirst);
    if (aDialog.mSecondButton != nullptr) {
      EXPECT_EQ(aDialog.mSecondButton->GetRect(), aCase.mSecond);
    }
    if (aCase.mButtonCelWidth > 0) {
      EXPECT_EQ(aDialog.mFirstButton->mDownRect,
                TRect<int>(2 * aCase.mButtonCelWidth, 0, aCase.mButtonCelWidth, 30));
    }
  }
}

TEST_F(NewUserDialogTest, LabelsAndThePromptComeFromTheTextTable) {
  ShellTestApp& anApp = MakeApp();
  anApp.mTavrinLoc.SetString(518, L"NAME?", true);
  NewUserDialog aDialog(2, 6, &mFont, nullptr, nullptr, nullptr, L"", 2);
  EXPECT_EQ(aDialog.mFirstButton->mLabel, L"OK");
  EXPECT_EQ(aDialog.mSecondButton->mLabel, L"CANCEL");
  EXPECT_TRUE(aDialog.mFirstButton->mFingerCursor);
  EXPECT_EQ(aDialog.mEdit->mMaxPixels, 378);
  EXPECT_EQ(aDialog.mTextInsets.mLeft, 48);
  EXPECT_EQ(aDialog.mPrompt, L"NAME?");

  aDialog.SetHeaderFont(&mFont);
  aDialog.mPromptColor = Fayn::Color(1, 2, 3);
  aDialog.Resize(0, 0, 400, 620);
  Support::RecordingImage aTarget(400, 620);
  Fayn::Graphics g(&aTarget);
  aDialog.Draw(&g);
  const auto& aDrawn = static_cast<Support::FakeFont*>(aDialog.mHeaderFont)->mDrawn;
  ASSERT_EQ(aDrawn.size(), 1u);
  EXPECT_EQ(aDrawn[0].mText, L"NAME?");
  // Centred in the box less 10 a side per scale step.
  EXPECT_EQ(aDrawn[0].mX, 20 + (360 - 50) / 2);
  EXPECT_FALSE(aDrawn[0].mColor != Fayn::Color(1, 2, 3));
}

TEST_F(NewUserDialogTest, TheFocusGoesBackOnlyToAWidgetThatStillLives) {
  ShellTestApp& anApp = MakeApp();
  Fayn::WidgetManager* aManager = anApp.mWidgetManager;
  Support::EventLog aLog;
  Support::ProbeWidget aScreen("screen", &aLog);
  aManager->AddWidget(&aScreen);
  aManager->SetFocus(&aScreen);
  {
    NewUserDialog aDialog(3, 6, &mFont, nullptr, nullptr, nullptr, L"", 1);
    aManager->AddWidget(&aDialog);
    EXPECT_EQ(aManager->mFocusWidget, aDialog.mEdit);
    EXPECT_EQ(aDialog.mPrevFocus, &aScreen);
    aManager->RemoveWidget(&aDialog);
    EXPECT_EQ(aManager->mFocusWidget, &aScreen);
  }
  aManager->RemoveWidget(&aScreen);

  // The first start: the loading screen holding the focus is deleted while the dialog is open.
  auto* aLoadingScreen = new Support::ProbeWidget("loading", &aLog);
  aManager->AddWidget(aLoadingScreen);
  aManager->SetFocus(aLoadingScreen);
  auto* aDialog = new NewUserDialog(3, 6, &mFont, nullptr, nullptr, nullptr, L"", 1);
  anApp.AddDialog(aDialog);
  delete aLoadingScreen;
  anApp.KillDialog(6);
  EXPECT_EQ(aManager->mFocusWidget, nullptr);
  anApp.ProcessSafeDeleteList();
}

}  // namespace
