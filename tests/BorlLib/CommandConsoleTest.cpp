// The developer console: command lines read from the command file and split into a word and arguments,
// the lookup without regard to case in the current context, help, clearing, history and scrolling keys,
// cached line heights, contexts, and opening over a red-tinted snapshot with the focus given back.
#include "BorlLib/CommandConsole.h"
#include "BorlLib/ConsoleLine.h"
#include "FaynAppFramework/Drawing/Graphics.h"
#include "FaynAppFramework/Images/MemoryImage.h"
#include "FaynAppFramework/Widgets/WidgetManager.h"
#include "Support/FakeFont.h"
#include "Support/ScopedEnv.h"
#include "Support/ScopedTempFolder.h"
#include "Support/ShellTestApp.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using BorlLib::CommandConsole;
using Fayn::FaynString;

// What the registered commands were called with: "<name>: <word> [<arg>|<arg>...]".
using CallLog = std::vector<std::wstring>;

class CommandConsoleTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    mEnv.Set("XDG_DATA_HOME", mUserFolder.Path().string());
    std::filesystem::create_directories(mUserFolder.Path() / "Tavrin/Pellacord");
    MakeApp<ShellTestApp>();
    mFont = new Support::FakeFont(10, 20, 15);
    mConsole = new CommandConsole(mFont);
    mApp->mWidgetManager->AddWidget(mConsole);
  }
  void TearDown() override {
    mApp->mWidgetManager->RemoveWidget(mConsole);
    delete mConsole;
    ShellTest::TearDown();
  }

  void Register(int theContext, const std::wstring& theName) {
    mConsole->AddCommand(theContext, theName, L"  help of " + theName,
                         [this, theName](const FaynString& theWord, const std::vector<FaynString>& theArgs) {
                           std::wstring aCall = theName + L": " + theWord + L" [";
                           for (size_t i = 0; i < theArgs.size(); ++i)
                             aCall += (i > 0 ? L"|" : L"") + theArgs[i];
                           mCalls.push_back(aCall + L"]");
                         });
  }
  // Puts theBytes in the command file (none for a missing file) and presses Return on an empty edit line.
  void Enter(const std::string* theBytes) {
    std::filesystem::remove(CommandConsole::CommandFilePath());
    if (theBytes != nullptr) std::ofstream(CommandConsole::CommandFilePath(), std::ios::binary) << *theBytes;
    mConsole->EditWidgetText(1, L"ignored");
  }
  void Enter(const std::string& theBytes) { Enter(&theBytes); }

  TestSupport::ScopedTempFolder mUserFolder{"console"};
  TestSupport::ScopedEnv mEnv;
  Support::FakeFont* mFont = nullptr;  // the console's
  CommandConsole* mConsole = nullptr;
  CallLog mCalls;

  const FaynString& MyEditText() const { return mConsole->mEditWidget->mString; }
};

TEST_F(CommandConsoleTest, CommandLinesRunTheFirstMatchingCommandOfTheCurrentContext) {
  struct Case {
    std::string mLine;       // the command file's bytes
    std::wstring mCall;      // the call made, empty for none
    std::wstring mLastLine;  // the console's last output line after it, when given
    bool mNoFile = false;
  };
  const std::wstring kUnknown = L"Error: unknown command ";
  const Case kCases[] = {
      {"RUN a b", L"run: RUN [a|b]", L""},
      // Of two names differing only in case, the first in code-point order runs.
      {"go", L"Go: go []", L""},
      // A trailing line break stays in the last word: alone the command is not found.
      {"run\n", L"", kUnknown + L"\"run\n\""},
      {"run 3\n", L"run: run [3\n]", L""},
      {"run  x", L"run: run [|x]", L""},
      {"run \"a b\" c", L"run: run [a b|c]", L""},
      {"run a\"b c", L"run: run [a\"b|c]", L""},
      {"run \"open", L"run: run [\"open]", L""},
      {std::string("run x\0hidden", 12), L"run: run [x]", L""},
      {"nothing here", L"", kUnknown + L"\"nothing\""},
      {"", L"", kUnknown + L"\"\"", true},
  };
  Register(1, L"run");
  Register(1, L"go");
  Register(1, L"Go");
  Register(2, L"other");
  mConsole->SetCurrentContext(1);
  for (const Case& aCase : kCases) {
    SCOPED_TRACE(aCase.mLine);
    mCalls.clear();
    Enter(aCase.mNoFile ? nullptr : &aCase.mLine);
    EXPECT_EQ(mCalls, aCase.mCall.empty() ? CallLog{} : CallLog{aCase.mCall});
    if (!aCase.mLastLine.empty()) {
      EXPECT_EQ(mConsole->mLines.back(), aCase.mLastLine);
    }
    // The file is consumed (and made when missing): the same line never runs twice.
    EXPECT_TRUE(std::filesystem::exists(CommandConsole::CommandFilePath()));
    EXPECT_TRUE(BorlLib::ReadConsoleFile(CommandConsole::CommandFilePath()).empty());
  }
  // No context of the current id: every word is unknown.
  mConsole->SetCurrentContext(7);
  mCalls.clear();
  Enter("run");
  EXPECT_TRUE(mCalls.empty());
  EXPECT_EQ(mConsole->mLines.back(), kUnknown + L"\"run\"");
}

TEST_F(CommandConsoleTest, HelpAndClearTakeAnyCaseAndAnyTail) {
  Register(1, L"zap");
  Register(1, L"bolt");
  mConsole->SetCurrentContext(1);
  Enter("/HeLp me");
  const std::vector<FaynString> kTail = {L"Commands valid in the current context:",
                                         L"^fff71f^bolt^ffffff^:       help of bolt",
                                         L"^fff71f^zap^ffffff^:       help of zap"};
  ASSERT_GE(mConsole->mLines.size(), 3u);
  EXPECT_EQ(std::vector<FaynString>(mConsole->mLines.end() - 3, mConsole->mLines.end()), kTail);
  EXPECT_EQ(mConsole->mScrollLine, int(mConsole->mLines.size()) - 1);
  EXPECT_TRUE(mCalls.empty());

  Enter("/CLEARly");
  EXPECT_TRUE(mConsole->mLines.empty());
  EXPECT_TRUE(mConsole->mLineHeights.empty());
  EXPECT_EQ(mConsole->mScrollLine, -1);
  // Without a current context the help has no command list.
  mConsole->EraseContext(1);
  Enter("/help");
  EXPECT_EQ(mConsole->mLines.back(), L"");
  EXPECT_EQ(mConsole->mLines[mConsole->mLines.size() - 2],
            L"^fff71f^` key^ffffff^:     Closes/opens this window");
}

TEST_F(CommandConsoleTest, HistoryKeepsTrimmedLinesAndTheKeysStopAtTheEnds) {
  Enter("  first ");
  Enter("   ");
  Enter("second");
  EXPECT_EQ(mConsole->mHistory, (std::vector<FaynString>{L"first", L"second"}));
  EXPECT_EQ(mConsole->mHistoryCursor, 2);
  mConsole->EditKeyDown(Fayn::KEYCODE_UP);
  EXPECT_EQ(MyEditText(), L"second");
  mConsole->EditKeyDown(Fayn::KEYCODE_UP);
  mConsole->EditKeyDown(Fayn::KEYCODE_UP);  // at the first entry: nothing changes
  EXPECT_EQ(MyEditText(), L"first");
  EXPECT_EQ(mConsole->mEditWidget->mCursorPos, 5);
  mConsole->EditKeyDown(Fayn::KEYCODE_DOWN);
  mConsole->EditKeyDown(Fayn::KEYCODE_DOWN);  // at the last entry: nothing changes
  EXPECT_EQ(MyEditText(), L"second");
}

TEST_F(CommandConsoleTest, ControlArrowsScrollWithinTheLines) {
  bool* aCtrl = &mApp->mWidgetManager->mKeyDown[Fayn::KEYCODE_CONTROL];
  *aCtrl = true;
  const int aLast = int(mConsole->mLines.size()) - 1;
  EXPECT_EQ(mConsole->mScrollLine, aLast);
  mConsole->EditKeyDown(Fayn::KEYCODE_DOWN);
  EXPECT_EQ(mConsole->mScrollLine, aLast);
  mConsole->mScrollLine = 0;
  mConsole->EditKeyDown(Fayn::KEYCODE_UP);
  EXPECT_EQ(mConsole->mScrollLine, 0);
  mConsole->EditKeyDown(Fayn::KEYCODE_DOWN);
  EXPECT_EQ(mConsole->mScrollLine, 1);
  // No lines at all: Down leaves nothing to draw.
  mConsole->mLines.clear();
  mConsole->EditKeyDown(Fayn::KEYCODE_DOWN);
  EXPECT_EQ(mConsole->mScrollLine, -1);
  *aCtrl = false;
}

TEST_F(CommandConsoleTest, LineHeightsAreCachedAndMeasuredAfreshAfterClear) {
  Fayn::Graphics g;
  const int aLineHeight = mFont->GetLineSpacing() > 0 ? mFont->GetLineSpacing() : mFont->GetHeight();
  Enter("/clear");
  // Wider than the console: it wraps.
  mConsole->AddLine(FaynString(200, L'w') + L" " + FaynString(20, L'w'), 0);
  const int aTall = mConsole->GetDisplayLineHeight(0, &g);
  EXPECT_GT(aTall, aLineHeight);
  mConsole->mLines[0] = L"short";  // the cache, not the text, answers
  EXPECT_EQ(mConsole->GetDisplayLineHeight(0, &g), aTall);
  Enter("/clear");
  mConsole->AddLine(L"short", 0);
  EXPECT_LT(mConsole->GetDisplayLineHeight(0, &g), aTall);
}

TEST_F(CommandConsoleTest, AWrappedLineRisesAboveTheLineBelowItInsteadOfCoveringIt) {
  Enter("/clear");
  mConsole->AddLine(L"first", 0);
  mConsole->AddLine(FaynString(200, L'w') + L" " + FaynString(20, L'v'), 0);  // wraps to four rows
  mConsole->AddLine(L"last", 0);
  mConsole->mEditWidget->mY = 500;
  Fayn::Graphics g;
  for (int i = 0; i < 3; ++i)
    mConsole->GetDisplayLineHeight(i, &g);  // measured once, cached: not drawn again
  mFont->mDrawn.clear();
  mConsole->Draw(&g);
  ASSERT_EQ(mFont->mDrawn.size(), 6u);  // "last", four wrapped rows, "first"
  std::vector<int> aRows;
  for (const auto& aDrawn : mFont->mDrawn) aRows.push_back(aDrawn.mY);
  std::sort(aRows.begin(), aRows.end());
  for (size_t i = 1; i < aRows.size(); ++i) EXPECT_GE(aRows[i] - aRows[i - 1], mFont->GetHeight()) << i;
  // Newest at the bottom: "last" is the lowest row, "first" the highest.
  EXPECT_EQ(mFont->mDrawn.front().mText, L"last");
  EXPECT_EQ(mFont->mDrawn.back().mText, L"first");
}

TEST_F(CommandConsoleTest, ContextsAreMadeOnDemandAndErasingTheCurrentOneSelectsZero) {
  EXPECT_EQ(mConsole->GetCurrentContext(), nullptr);
  Register(3, L"a");
  Register(3, L"b");
  Register(4, L"c");
  ASSERT_EQ(mConsole->mContexts.size(), 2u);
  EXPECT_EQ(mConsole->mContexts[0].mHandlers.size(), 2u);
  mConsole->SetCurrentContext(3);
  ASSERT_NE(mConsole->GetCurrentContext(), nullptr);
  EXPECT_EQ(mConsole->GetCurrentContext()->mId, 3);
  mConsole->EraseContext(9);
  EXPECT_EQ(mConsole->mCurrentContextId, 3);
  mConsole->EraseContext(3);
  EXPECT_EQ(mConsole->mCurrentContextId, 0);
  EXPECT_EQ(mConsole->mContexts.size(), 1u);
}

TEST_F(CommandConsoleTest, OpeningTintsASnapshotRedAndClosingGivesTheFocusBack) {
  // A white widget under the console.
  struct White : Fayn::Widget {
    void Draw(Fayn::Graphics* g) override {
      g->SetColor(Fayn::Color(255, 255, 255));
      g->WinFillRect(0, 0, mWidth, mHeight);
    }
  } aWhite;
  aWhite.Resize(0, 0, mApp->mWidth, mApp->mHeight);
  mApp->mWidgetManager->AddWidget(&aWhite);
  mApp->mWidgetManager->SetFocus(&aWhite);
  EXPECT_FALSE(mConsole->IsOpen());

  mConsole->Hide(false);
  ASSERT_NE(mConsole->mSnapshot, nullptr);
  EXPECT_TRUE(mConsole->IsOpen());
  EXPECT_EQ(mApp->mWidgetManager->mFocusWidget, mConsole->mEditWidget);
  // Red at alpha 200 over white: 255, 255 - 200 = 55 (within rounding), 55.
  const uint32_t aPixel = mConsole->mSnapshot->GetBits()[10 * mApp->mWidth + 10];
  EXPECT_EQ((aPixel >> 16) & 0xFF, 255u);
  EXPECT_NEAR(double((aPixel >> 8) & 0xFF), 55, 1);
  EXPECT_NEAR(double(aPixel & 0xFF), 55, 1);

  mConsole->Hide(true);
  EXPECT_EQ(mConsole->mSnapshot, nullptr);
  EXPECT_FALSE(mConsole->IsOpen());
  EXPECT_EQ(mApp->mWidgetManager->mFocusWidget, &aWhite);
  mApp->mWidgetManager->RemoveWidget(&aWhite);
}

TEST_F(CommandConsoleTest, AWidgetDeletedWhileTheConsoleIsOpenDoesNotGetTheFocusBack) {
  auto* aWidget = new Fayn::Widget();
  mApp->mWidgetManager->AddWidget(aWidget);
  mApp->mWidgetManager->SetFocus(aWidget);
  mConsole->Hide(false);
  EXPECT_EQ(mConsole->mSavedFocus, aWidget);
  delete aWidget;  // leaves the tree as it goes
  mConsole->Hide(true);
  EXPECT_EQ(mConsole->mSavedFocus, nullptr);
  EXPECT_NE(mApp->mWidgetManager->mFocusWidget, aWidget);
}

TEST_F(CommandConsoleTest, TheEditLineRefusesItsTwoKeysAndRunsItsTextOnReturn) {
  for (wchar_t c : {L'`', L'\\'}) EXPECT_FALSE(mConsole->AllowChar(1, c));
  EXPECT_TRUE(mConsole->AllowChar(1, L'a'));
  Register(1, L"cl");
  mConsole->SetCurrentContext(1);
  mConsole->Hide(false);
  for (wchar_t c : std::wstring(L"cl` 3\\")) mConsole->mEditWidget->KeyChar(c);
  EXPECT_EQ(mConsole->mEditWidget->mString, L"cl 3");
  mConsole->mEditWidget->KeyDown(Fayn::KEYCODE_RETURN);
  EXPECT_EQ(mCalls, CallLog{L"cl: cl [3]"});
  EXPECT_EQ(mConsole->mEditWidget->mString, L"");
  EXPECT_EQ(mConsole->mHistory.back(), L"cl 3");
}

}  // namespace
