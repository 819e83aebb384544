// Dialogs kept by the application, popups and message boxes, the clipboard, URL opening and the pointer
// alignment of dialog templates.
#include "Support/RecordingLauncher.h"
#include "Support/ShellTestApp.h"

#include "FaynAppFramework/Shell/DDInterface.h"
#include "FaynAppFramework/Widgets/Dialog.h"

#include <algorithm>

namespace {

// Checks how the application keeps its dialogs by id, shows popups, and answers for the clipboard,
// URLs and dialog buttons. Each application test builds an app through the fixture, calls it
// directly, then reads its public fields or the two logs that DialogApp fills. A killed or
// replaced dialog is normally queued on mSafeDeleteList rather than deleted at once, so tests may
// read it until they call ProcessSafeDeleteList. The last test needs no application, since it only
// checks pointer arithmetic.
class SizedDialog : public Fayn::Dialog {
 public:
  SizedDialog(int theId, bool isModal) : Dialog(nullptr, nullptr, theId, isModal, L"h", L"l", L"f", 0) {}
  // A quarter of the width, so the height the placement test expects can be worked out: a width of
  // 400 gives 100.
  int GetPreferredHeight(int theWidth) override { return theWidth / 4; }
};

// Records button reports, modal hooks (with the widget manager's modal widget at that moment), logged
// screen-saver texts and the popup brackets; shows popups as the base does.
class DialogApp : public ShellTestApp {
 public:
  using ShellTestApp::ShellTestApp;
  std::vector<std::string> mCalls;
  std::vector<std::string> mLogged;

  void ButtonPress(int theId) override { mCalls.push_back("press " + std::to_string(theId)); }
  void ButtonDepress(int theId) override { mCalls.push_back("depress " + std::to_string(theId)); }
  void ModalOpen() override { mCalls.push_back(std::string("open, modal set: ") + ModalSet()); }
  void ModalClose() override { mCalls.push_back(std::string("close, modal set: ") + ModalSet()); }
  void LogScreenSaverError(const std::string& theText) override { mLogged.push_back(theText); }
  // The log entry comes first and the base still runs, so its popup state and its release of keys
  // work as usual.
  void BeginPopup() override {
    mCalls.push_back("begin");
    FaynAppBase::BeginPopup();
  }
  void EndPopup() override {
    mCalls.push_back("end");
    FaynAppBase::EndPopup();
  }
  // Both overloads are overridden because declaring one alone would hide the other in this class.
  // Naming FaynAppBase skips any override at the ShellTestApp level.
  void Popup(const std::string& theText) override { FaynAppBase::Popup(theText); }
  void Popup(const Fayn::FaynString& theText) override { FaynAppBase::Popup(theText); }

 private:
  // Read inside the hooks, so the logged text shows whether each hook runs before or after the
  // widget manager changes its modal widget.
  const char* ModalSet() { return mWidgetManager->mBaseModalWidget != nullptr ? "yes" : "no"; }
};

// Compares addresses only and never follows theWidget.
bool IsQueuedForDeletion(Fayn::FaynAppBase& theApp, Fayn::Widget* theWidget) {
  return std::any_of(
      theApp.mSafeDeleteList.begin(), theApp.mSafeDeleteList.end(),
      [theWidget](const Fayn::WidgetSafeDeleteInfo& anInfo) { return anInfo.mWidget == theWidget; });
}

using DialogsTest = ShellTest;

TEST_F(DialogsTest, ADialogUnderAnOpenIdReplacesIt) {
  DialogApp& anApp = MakeApp<DialogApp>();
  Fayn::Dialog* aFirst = anApp.DoDialog(4, false, L"h", L"l", L"f", 0);
  EXPECT_EQ(aFirst->mDialogListener, &anApp);
  auto* aSecond = new SizedDialog(4, false);
  anApp.AddDialog(aSecond);
  EXPECT_EQ(anApp.GetDialogCount(), 1);
  EXPECT_EQ(anApp.GetDialog(4), aSecond);
  // Reading the replaced dialog is valid here because its deletion is still pending; aFirst must
  // not be used once the list is processed.
  EXPECT_EQ(aFirst->mParent, nullptr);
  EXPECT_TRUE(IsQueuedForDeletion(anApp, aFirst));
  EXPECT_EQ(aSecond->mParent, anApp.mWidgetManager);
  anApp.ProcessSafeDeleteList();
}

// On an 800 by 600 screen an unsized dialog gets half the width, 400, and is centred across at
// (800 - 400) / 2 = 200. Its preferred height is 400 / 4 = 100. Its top is at 120, a fifth of the
// screen height, and not at the centred 250.
TEST_F(DialogsTest, ADialogWithoutASizeIsPlacedOnTheScreen) {
  DialogApp& anApp = MakeApp<DialogApp>();
  anApp.mWidth = 800;
  anApp.mHeight = 600;
  auto* aDialog = new SizedDialog(1, false);
  anApp.AddDialog(aDialog);
  EXPECT_EQ(aDialog->mX, 200);
  EXPECT_EQ(aDialog->mY, 120);
  EXPECT_EQ(aDialog->mWidth, 400);
  EXPECT_EQ(aDialog->mHeight, 100);
  auto* aPlaced = new SizedDialog(2, false);
  // Sized before it is added, so AddDialog leaves the position and size alone.
  aPlaced->Resize(10, 20, 30, 40);
  anApp.AddDialog(aPlaced);
  EXPECT_EQ(aPlaced->mX, 10);
  EXPECT_EQ(aPlaced->mHeight, 40);
}

// The opening hook runs after the modal widget is set and the closing hook before it is cleared,
// so both log "yes". The second KillDialog finds no dialog under the id, returns false and logs
// nothing.
TEST_F(DialogsTest, ModalDialogsHookInAndOutInOrder) {
  DialogApp& anApp = MakeApp<DialogApp>();
  anApp.AddDialog(new SizedDialog(1, true));
  EXPECT_TRUE(anApp.KillDialog(1));
  EXPECT_FALSE(anApp.KillDialog(1));
  EXPECT_EQ(anApp.mCalls, (std::vector<std::string>{"open, modal set: yes", "close, modal set: yes"}));
  EXPECT_EQ(anApp.mWidgetManager->mBaseModalWidget, nullptr);
  anApp.ProcessSafeDeleteList();
}

TEST_F(DialogsTest, AClosedDialogReadsItsResult) {
  DialogApp& anApp = MakeApp<DialogApp>();
  auto* aClosed = new SizedDialog(1, false);
  auto* anAnswered = new SizedDialog(2, false);
  anApp.AddDialog(aClosed);
  anApp.AddDialog(anAnswered);
  // Answered before closing, so the result stays 1; the dialog closed without an answer must read
  // 0.
  anAnswered->mResult = 1;
  anApp.KillDialog(aClosed);
  anApp.KillDialog(2);
  EXPECT_EQ(aClosed->mResult, 0);
  EXPECT_EQ(anAnswered->mResult, 1);
  anApp.ProcessSafeDeleteList();

  // Forgotten only: still in its container, not deleted.
  SizedDialog aKept(3, false);
  // This dialog lives on the stack, so it must never reach the delete list. KillDialog with both
  // flags false only drops the id, which is why the test itself takes the widget out of its
  // container before aKept goes out of scope.
  anApp.AddDialog(&aKept);
  EXPECT_TRUE(anApp.KillDialog(3, false, false));
  EXPECT_EQ(anApp.GetDialog(3), nullptr);
  EXPECT_EQ(aKept.mParent, anApp.mWidgetManager);
  EXPECT_FALSE(IsQueuedForDeletion(anApp, &aKept));
  anApp.mWidgetManager->RemoveWidget(&aKept);
}

// Pressing button 1000 of dialog 7 reports 2000 + 7, and releasing button 1001 reports 3000 + 7.
// Buttons 5 and 1002 report nothing.
TEST_F(DialogsTest, DialogButtonsBecomeApplicationButtons) {
  DialogApp& anApp = MakeApp<DialogApp>();
  anApp.DialogButtonPress(7, 1000);
  anApp.DialogButtonDepress(7, 1001);
  anApp.DialogButtonPress(7, 5);
  anApp.DialogButtonDepress(7, 1002);
  EXPECT_EQ(anApp.mCalls, (std::vector<std::string>{"press 2007", "depress 3007"}));
}

TEST_F(DialogsTest, PopupsShowTheBoxBetweenBracketsUnlessShuttingDownOrAScreenSaver) {
  DialogApp& anApp = MakeApp<DialogApp>();
  testing::internal::CaptureStderr();
  anApp.Popup("narrow");
  anApp.Popup(Fayn::FaynString(L"wide \u00E9"));
  anApp.SetString("FATAL_ERROR", L"Oops");
  EXPECT_EQ(anApp.MsgBox("text", "Title", 64), 1);
  anApp.Popup("titled");
  anApp.mShutdown = true;
  anApp.Popup("after shutdown");
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "FATAL ERROR: narrow\nFATAL ERROR: wide \xC3\xA9\nTitle: text\nOops: titled\n");
  // Five calls with a begin and an end each: the popup after shutdown is still bracketed, though
  // it prints nothing.
  EXPECT_EQ(anApp.mCalls.size(), 10u);

  // Cleared so that the final check covers the screen saver alone, where texts are logged without
  // brackets and MsgBox still answers 1.
  anApp.mCalls.clear();
  anApp.mIsScreenSaver = true;
  anApp.Popup("logged");
  EXPECT_EQ(anApp.MsgBox(Fayn::FaynString(L"also logged"), Fayn::FaynString(L"t"), 0), 1);
  EXPECT_EQ(anApp.mLogged, (std::vector<std::string>{"logged", "also logged"}));
  EXPECT_TRUE(anApp.mCalls.empty());
}

TEST_F(DialogsTest, EndingAPopupReleasesKeysAndButtons) {
  DialogApp& anApp = MakeApp<DialogApp>();
  anApp.mWidgetManager->KeyDown(Fayn::KEYCODE_SPACE);
  anApp.mCtrlDown = true;
  anApp.mWidgetManager->MouseDown(5, 5, 1);
  // Without a button held here, the zero expected after EndPopup would prove nothing.
  ASSERT_NE(anApp.mWidgetManager->mDownButtons, 0);
  anApp.BeginPopup();
  EXPECT_FALSE(anApp.mInPopup);  // a window needs no care
  anApp.EndPopup();
  EXPECT_FALSE(anApp.mWidgetManager->mKeyDown[Fayn::KEYCODE_SPACE]);
  EXPECT_FALSE(anApp.mCtrlDown);
  EXPECT_EQ(anApp.mWidgetManager->mDownButtons, 0);

  // Over a full-screen display, the window procedure must hold off while the box is up.
  anApp.mIsPhysWindowed = false;
  anApp.mDDInterface = new Fayn::DDInterface(&anApp);
  anApp.BeginPopup();
  EXPECT_TRUE(anApp.mInPopup);
  anApp.EndPopup();
  EXPECT_FALSE(anApp.mInPopup);
}

TEST_F(DialogsTest, TheClipboardIsEmptyHereAndReplayedInDemos) {
  ShellTestApp& aRecorder = MakeApp();
  aRecorder.CopyToClipboard("copied");
  EXPECT_EQ(aRecorder.GetClipboard(), "");
  aRecorder.mRecordingDemoBuffer = true;
  std::string aPasted = "recorded paste";
  aRecorder.DemoSyncString(&aPasted);
  // Copied, so playback does not depend on the recording application.
  const Fayn::Buffer aStream = aRecorder.mDemoBuffer;

  ShellTestApp& aPlayer = MakeApp();
  aPlayer.PlayBack(aStream);
  EXPECT_EQ(aPlayer.GetClipboard(), "recorded paste");
  aPlayer.mPlayingDemoBuffer = false;
  EXPECT_EQ(aPlayer.GetProductVersion("pellacord"), "");
}

TEST_F(DialogsTest, URLsOpenOnceThroughTheLauncher) {
  ScopedLauncher aLauncher;
  DialogApp& anApp = MakeApp<DialogApp>();
  EXPECT_TRUE(anApp.OpenURL("http://example.com/a"));
  // The same URL is still being opened, so this answers true without a second launch; a different
  // URL does launch.
  EXPECT_TRUE(anApp.OpenURL("http://example.com/a"));
  EXPECT_EQ(aLauncher->calls.size(), 1u);
  EXPECT_TRUE(anApp.mIsOpeningURL);
  EXPECT_TRUE(anApp.OpenURL("http://example.com/b", true));
  ASSERT_EQ(aLauncher->calls.size(), 2u);
  EXPECT_EQ(aLauncher->calls[1], (std::vector<std::string>{"xdg-open", "http://example.com/b"}));
  EXPECT_EQ(anApp.mOpeningURL, "http://example.com/b");

  // Reports success by hand. The second OpenURL call passed true, so success also shuts the
  // application down.
  anApp.URLOpenSucceeded("http://example.com/b");
  EXPECT_FALSE(anApp.mIsOpeningURL);
  EXPECT_TRUE(anApp.mShutdown);

  aLauncher->result = -1;
  EXPECT_FALSE(anApp.OpenURL("http://example.com/c"));
  EXPECT_FALSE(anApp.mIsOpeningURL);
}

// Aligned addresses stay as they are and others move up: 0x1009 and 0x100B both give 0x100C. The
// pointers are made from plain numbers and never followed.
TEST(LpdwAlignTest, RoundsUpToFourBytes) {
  const uintptr_t kRows[][2] = {{0x1005, 0x1008}, {0x1008, 0x1008}, {0x1009, 0x100C}, {0x100B, 0x100C}};
  for (const auto& aRow : kRows)
    EXPECT_EQ(reinterpret_cast<uintptr_t>(Fayn::lpdwAlign(reinterpret_cast<void*>(aRow[0]))), aRow[1]);
}

}  // namespace
