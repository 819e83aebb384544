// The extended dialog's scale curve (kills and transforms) and the list-box dialog: layout, buttons, list
// clicks with their sound, the wheel, and deletion while still attached.
#include "BorlLib/DialogEx.h"
#include "BorlLib/FaynScrollbarWidget.h"
#include "BorlLib/ListBoxDialog.h"
#include "FaynAppFramework/Drawing/Graphics.h"
#include "FaynAppFramework/Images/MemoryImage.h"
#include "FaynAppFramework/Widgets/DialogButton.h"
#include "FaynAppFramework/Widgets/DialogListener.h"
#include "FaynAppFramework/Widgets/ListWidget.h"
#include "FaynAppFramework/Widgets/WidgetManager.h"
#include "Support/FakeFont.h"
#include "Support/RecordingRenderDevice.h"
#include "Support/Scoped3DDevice.h"
#include "Support/ShellTestApp.h"
#include "Support/WidgetProbe.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using BorlLib::DialogEx;
using BorlLib::ListBoxDialog;
using Fayn::FaynString;
using Fayn::TRect;

int gListColors[6][3] = {{0, 0, 0}, {1, 1, 1}, {2, 2, 2}, {3, 3, 3}, {4, 4, 4}, {5, 5, 5}};

// Records sounds, the application's button ids and every kill asked of it.
class SoundApp : public ShellTestApp {
 public:
  using ShellTestApp::ShellTestApp;
  std::vector<std::string> mLog;
  void PlaySample(int theSoundNum) override { mLog.push_back(Support::Cat("sound ", theSoundNum)); }
  void ButtonPress(int theId) override { mLog.push_back(Support::Cat("press ", theId)); }
  void ButtonDepress(int theId) override { mLog.push_back(Support::Cat("depress ", theId)); }
  using ShellTestApp::KillDialog;
  bool KillDialog(Fayn::Dialog* theDialog) override {
    mLog.push_back("kill");
    return ShellTestApp::KillDialog(theDialog);
  }
};

class ExtendedDialogTest : public ShellTest {
 protected:
  Support::ScopedWidgetDefaults mDefaults;
  Support::FakeFont mFont{10, 20, 15};

  SoundApp& App() { return MakeApp<SoundApp>(); }
  std::vector<std::string> Take(SoundApp& theApp) { return std::exchange(theApp.mLog, {}); }
};

TEST_F(ExtendedDialogTest, ACurveEndingAtZeroKillsTheDialogOnce) {
  struct Case {
    const char* mName;
    std::function<void(Fayn::CurvedVal&)> mSetUp;
    int mKillUpdate;  // 0: never within ten updates
  };
  const auto Linear = [](double theFrom, double theTo) {
    return [=](Fayn::CurvedVal& theCurve) {
      theCurve.SetRamp(Fayn::CurvedVal::RAMP_LINEAR);
      theCurve.SetInRange(0, 1);
      theCurve.SetOutRange(theFrom, theTo);
      theCurve.mInVal = 0;
      theCurve.mIncRate = 0.25;
    };
  };
  const Case kCases[] = {
      {"constant 1", [](Fayn::CurvedVal&) {}, 0},
      {"constant 0", [](Fayn::CurvedVal& theCurve) { theCurve.SetConstant(0); }, 1},
      // The input reaches the end on update 4; the advance that clamps it, and so reports the end, is the
      // 5th.
      {"shrinks to 0", Linear(1, 0), 5},
      {"passes through 0", Linear(-1, 1), 0},
  };
  SoundApp& anApp = App();
  for (const Case& aCase : kCases) {
    SCOPED_TRACE(aCase.mName);
    auto* aDialog = new DialogEx(nullptr, nullptr, 7, false, L"", L"", L"", 0);
    aCase.mSetUp(aDialog->mScaleCurve);
    anApp.AddDialog(aDialog);
    int aKillUpdate = 0;
    for (int i = 1; i <= 10 && aKillUpdate == 0; ++i) {
      aDialog->Update();
      if (!anApp.mLog.empty()) aKillUpdate = i;
    }
    EXPECT_EQ(aKillUpdate, aCase.mKillUpdate);
    EXPECT_EQ(Take(anApp).size(), aCase.mKillUpdate != 0 ? 1u : 0u);
    anApp.KillDialog(7);
    anApp.ProcessSafeDeleteList();
    Take(anApp);
  }
}

TEST_F(ExtendedDialogTest, OnlyAScaleOtherThanOneWithA3DViewPushesATransform) {
  App();
  Support::Scoped3DDevice a3D;
  Support::RenderTargetImage aTarget(200, 200);
  Fayn::MemoryImage aPlain;
  aPlain.Create(200, 200);
  DialogEx aDialog(nullptr, nullptr, 7, false, L"", L"", L"", 0);
  aDialog.SetHeaderFont(&mFont);
  aDialog.SetLinesFont(&mFont);
  aDialog.Resize(10, 10, 100, 80);
  struct Case {
    double mScale;
    Fayn::Image* mImage;
    size_t mPushes;
  };
  const Case kCases[] = {{1.0, &aTarget, 0}, {0.5, &aTarget, 1}, {0.5, &aPlain, 0}};
  for (const Case& aCase : kCases) {
    a3D.mDevice.mCalls.clear();
    aDialog.mScaleCurve.SetConstant(aCase.mScale);
    Fayn::Graphics g(aCase.mImage);
    Fayn::ModalFlags aFlags;
    aDialog.DrawAll(&aFlags, &g);
    EXPECT_EQ(a3D.mDevice.CallsNamed("PushTransform").size(), aCase.mPushes) << aCase.mScale;
    EXPECT_EQ(a3D.mDevice.CallsNamed("PopTransform").size(), aCase.mPushes) << aCase.mScale;
  }
}

TEST_F(ExtendedDialogTest, TheListBoxLaysOutItsListBarAndButtonsByScale) {
  struct Case {
    int mScale;
    bool mBarShown;
    TRect<int> mAdjust;
    TRect<int> mList;
    TRect<int> mBar;
    TRect<int> mFirst;
    TRect<int> mSecond;
  };
  const Case kCases[] = {
      {1, true, {}, {40, 49, 295, 169}, {275, 49, 25, 169}, {40, 246, 152, 30}, {208, 246, 152, 30}},
      {1, false, {}, {52, 49, 295, 169}, {275, 49, 25, 169}, {40, 246, 152, 30}, {208, 246, 152, 30}},
      {1,
       true,
       {1, 2, 3, 4},
       {41, 51, 298, 173},
       {276, 51, 25, 173},
       {40, 246, 152, 30},
       {208, 246, 152, 30}},
      {2, false, {}, {104, 88, 190, 178}, {150, 88, 50, 178}, {80, 212, 104, 40}, {216, 212, 104, 40}},
      {2, true, {}, {80, 88, 190, 178}, {150, 88, 50, 178}, {80, 212, 104, 40}, {216, 212, 104, 40}},
  };
  for (const Case& aCase : kCases) {
    SCOPED_TRACE(::testing::Message() << aCase.mScale << " " << aCase.mBarShown);
    ListBoxDialog aDialog(3, L"PICK", L"", nullptr, nullptr, &mFont, 9, gListColors, aCase.mScale);
    aDialog.SetButtonFont(&mFont);
    aDialog.mListRectAdjust = aCase.mAdjust;
    aDialog.mListScrollbar->mVisible = aCase.mBarShown;
    aDialog.Resize(0, 0, 400, 300);
    EXPECT_EQ(aDialog.mList->GetRect(), aCase.mList);
    EXPECT_EQ(aDialog.mListScrollbar->GetRect(), aCase.mBar);
    EXPECT_EQ(aDialog.mFirstButton->GetRect(), aCase.mFirst);
    EXPECT_EQ(aDialog.mSecondButton->GetRect(), aCase.mSecond);
    // Room for eight lines and 50 per scale step more than the plain dialog.
    EXPECT_EQ(aDialog.GetPreferredHeight(400) - aDialog.Dialog::GetPreferredHeight(400),
              160 + 50 * aCase.mScale);
  }
  ListBoxDialog aDialog(3, L"", L"", nullptr, nullptr, &mFont, 9, gListColors, 1);
  EXPECT_TRUE(aDialog.mModal);
  EXPECT_EQ(aDialog.mList->mJustify, 1);
  EXPECT_FALSE(aDialog.mList->GetColor(5) != Fayn::Color(5, 5, 5));
  EXPECT_EQ(aDialog.mList->mScrollbar, aDialog.mListScrollbar);
}

TEST_F(ExtendedDialogTest, ButtonsChooseTheLineOrClearItAndReportOkOrCancel) {
  struct Case {
    int mButton;
    int mSelect;
    int mReported;
    const wchar_t* mText;
  };
  const int d = 4;
  const Case kCases[] = {
      {1000, 1, 2004, L"b"},    {d + 2000, 2, 2004, L"c"}, {1000, -1, 2004, L"old"},    {1001, 1, 3004, L""},
      {d + 3000, 1, 3004, L""}, {5, 1, 3004, L"old"},      {d + 2001, 1, 3004, L"old"},
  };
  SoundApp& anApp = App();
  for (const Case& aCase : kCases) {
    SCOPED_TRACE(aCase.mButton);
    ListBoxDialog aDialog(d, L"", L"", nullptr, nullptr, &mFont, 9, gListColors, 1);
    for (const wchar_t* aLine : {L"a", L"b", L"c"}) aDialog.mList->AddLine(aLine, false);
    aDialog.mList->mSelectIdx = aCase.mSelect;
    aDialog.mSelectedText = L"old";
    aDialog.ButtonDepress(aCase.mButton);
    EXPECT_EQ(aDialog.mSelectedText, aCase.mText);
    EXPECT_EQ(Take(anApp), (std::vector<std::string>{Support::Cat("depress ", aCase.mReported)}));
  }
}

TEST_F(ExtendedDialogTest, ListClicksSoundOnChangesAndADoubleClickActsAsOk) {
  SoundApp& anApp = App();
  auto* aDialog = new ListBoxDialog(4, L"", L"", nullptr, nullptr, &mFont, 9, gListColors, 1);
  for (const wchar_t* aLine : {L"a", L"b", L"c"}) aDialog->mList->AddLine(aLine, false);
  anApp.AddDialog(aDialog);
  EXPECT_EQ(aDialog->mList->mSelectIdx, 0);
  EXPECT_EQ(aDialog->mList->mParent, aDialog);

  aDialog->ListClicked(0, 2, 1);
  EXPECT_EQ(aDialog->mList->mSelectIdx, 2);
  EXPECT_EQ(aDialog->mSelectedText, L"c");
  EXPECT_EQ(Take(anApp), (std::vector<std::string>{"sound 9"}));
  aDialog->ListClicked(0, 2, 2);
  EXPECT_EQ(aDialog->mResult, 1000);
  EXPECT_EQ(Take(anApp), (std::vector<std::string>{"depress 2004"}));
  // Another list, or a point beside the lines, chooses nothing.
  aDialog->ListClicked(1, 0, 1);
  aDialog->ListClicked(0, 3, 1);
  aDialog->ListClicked(0, -1, 1);
  EXPECT_EQ(aDialog->mList->mSelectIdx, 2);
  EXPECT_EQ(aDialog->mSelectedText, L"c");
  // Presses click but are not reported.
  aDialog->mFirstButton->mButtonListener->ButtonPress(1000, 1);
  EXPECT_EQ(Take(anApp), (std::vector<std::string>{"sound 9"}));
  anApp.KillDialog(4);
  anApp.ProcessSafeDeleteList();
}

TEST_F(ExtendedDialogTest, EachWheelNotchScrollsOneLine) {
  ListBoxDialog aDialog(4, L"", L"", nullptr, nullptr, &mFont, 9, gListColors, 1);
  aDialog.mListScrollbar->SetMaxValue(20);
  aDialog.mListScrollbar->SetValue(5);
  for (const auto& [aDelta, aValue] :
       std::vector<std::pair<int, double>>{{120, 4}, {-360, 5}, {0, 5}, {1, 4}}) {
    aDialog.MouseWheel(aDelta);
    EXPECT_EQ(aDialog.mListScrollbar->mValue, aValue) << aDelta;
  }
}

TEST_F(ExtendedDialogTest, AListBoxDeletedWhileAttachedFreesItsListOnce) {
  Fayn::WidgetManager aManager(nullptr);
  aManager.Resize(TRect<int>(0, 0, 400, 300), TRect<int>(0, 0, 400, 300));
  auto* aDialog = new ListBoxDialog(4, L"", L"", nullptr, nullptr, &mFont, 9, gListColors, 1);
  aManager.AddWidget(aDialog);
  EXPECT_EQ(aDialog->mChildren.size(), 4u);
  delete aDialog;
  EXPECT_TRUE(aManager.mChildren.empty());

  // Taken out first, the list and the bar leave the children with it.
  aDialog = new ListBoxDialog(4, L"", L"", nullptr, nullptr, &mFont, 9, gListColors, 1);
  aManager.AddWidget(aDialog);
  aManager.RemoveWidget(aDialog);
  EXPECT_EQ(aDialog->mChildren.size(), 2u);
  delete aDialog;
}

}  // namespace
