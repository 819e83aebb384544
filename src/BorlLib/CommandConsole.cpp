#include "BorlLib/CommandConsole.h"

#include "BorlLib/ConsoleLine.h"
#include "BorlLib/StringUtils.h"
#include "FaynAppFramework/Diagnostics/FPSOverlay.h"
#include "FaynAppFramework/Drawing/Font.h"
#include "FaynAppFramework/Drawing/Graphics.h"
#include "FaynAppFramework/Fonts/FontData.h"
#include "FaynAppFramework/Fonts/ImageFont.h"
#include "FaynAppFramework/Fonts/SysFont.h"
#include "FaynAppFramework/Foundation/FilePaths.h"
#include "FaynAppFramework/Images/MemoryImage.h"
#include "FaynAppFramework/Shell/FaynAppBase.h"
#include "FaynAppFramework/Widgets/WidgetManager.h"

#include <climits>

namespace BorlLib {

using Fayn::FaynString;

namespace {

constexpr int kEditId = 1;
constexpr int kConsolePriority = 100000;

Fayn::WidgetManager* Manager() {
  return Fayn::gFaynAppBase != nullptr ? Fayn::gFaynAppBase->mWidgetManager : nullptr;
}

// theWidget is still in theContainer's tree: found by its address alone, so a widget deleted meanwhile
// (which left the tree as it went) is never touched.
bool InTree(const Fayn::WidgetContainer* theContainer, const Fayn::Widget* theWidget) {
  for (const Fayn::Widget* aChild : theContainer->mChildren)
    if (aChild == theWidget || InTree(aChild, theWidget)) return true;
  return false;
}

// Gives the focus back to theWidget when it is still shown in the manager's tree.
void RestoreFocus(Fayn::Widget* theWidget) {
  Fayn::WidgetManager* aManager = Manager();
  if (theWidget != nullptr && aManager != nullptr && InTree(aManager, theWidget))
    aManager->SetFocus(theWidget);
}

// The developer font when the data set has it, else the system font (which measures and draws nothing on
// this host).
Fayn::Font* MakeConsoleFont() {
  if (Fayn::gFaynAppBase != nullptr) {
    auto* aFont = new Fayn::ImageFont(Fayn::gFaynAppBase, Fayn::kDevFontLarge);
    if (aFont->mFontData != nullptr && aFont->mFontData->mDataLoaded) return aFont;
    delete aFont;
  }
  return new Fayn::SysFont("Courier", 10, false, false, false);
}

// The banner's and the help menu's lines, a blank line after the last of each. In the banner the colour
// after a key name is written in upper case, except on the "/clear" line, which is the help menu's own.
const wchar_t* const kBanner[] = {
    L"*** Command Console ***",
    L"Type /help for a list of commands.",
    L"^fff71f^ctrl-UP^FFFFFF^:   Scrolls the currently displayed text up a line",
    L"^fff71f^ctrl-DOWN^FFFFFF^: Scrolls the currently displayed text down a line",
    L"^fff71f^UP^FFFFFF^:        Scrolls up in the command history buffer",
    L"^fff71f^DOWN^FFFFFF^:      Scrolls down in the command history buffer",
    L"^fff71f^/clear^ffffff^:    Clears the console",
    L"^fff71f^` key^FFFFFF^:     Closes/opens this window",
};
const wchar_t* const kHelpMenu[] = {
    L"",
    L"*** Help Menu ***",
    L"^fff71f^/help^ffffff^:     Displays this menu",
    L"^fff71f^/clear^ffffff^:    Clears the console",
    L"^fff71f^ctrl-UP^ffffff^:   Scrolls the currently displayed text up a line",
    L"^fff71f^ctrl-DOWN^ffffff^: Scrolls the currently displayed text down a line",
    L"^fff71f^UP^ffffff^:        Scrolls up in the command history buffer",
    L"^fff71f^DOWN^ffffff^:      Scrolls down in the command history buffer",
    L"^fff71f^` key^ffffff^:     Closes/opens this window",
};

}  // namespace

const ConsoleHandler* FindConsoleHandler(const ConsoleContext& theContext, const FaynString& theWord) {
  for (const auto& [aName, aHandler] : theContext.mHandlers)
    if (StrEquals(aName, theWord, true)) return &aHandler;
  return nullptr;
}

void MyEdit::ProcessKey(Fayn::KeyCode theKey, wchar_t theChar) {
  // The console reads its command line from the file, so the line goes there first; no line break is
  // added, which would stay in the last word.
  if (theKey == Fayn::KEYCODE_RETURN && mConsole != nullptr)
    WriteConsoleFile(CommandConsole::CommandFilePath(), mString);
  Fayn::EditWidget::ProcessKey(theKey, theChar);
  if (mConsole != nullptr) mConsole->EditKeyDown(theKey);
}

CommandConsole::CommandConsole(Fayn::Font* theFont) {
  mFont = theFont != nullptr ? theFont : MakeConsoleFont();
  const int aWidth = Fayn::gFaynAppBase != nullptr ? Fayn::gFaynAppBase->mWidth : 800;
  const int aHeight = Fayn::gFaynAppBase != nullptr ? Fayn::gFaynAppBase->mHeight : 600;
  Resize(0, 0, aWidth, aHeight);

  mEditWidget = new MyEdit(kEditId, this);
  mEditWidget->Resize(10, mHeight - 25, mWidth - 20, 20);
  mEditWidget->SetFont(mFont);
  mEditWidget->mShowingCursor = true;
  mEditWidget->mBlinkDelay = INT_MAX;
  mEditWidget->mConsole = this;

  mPriority = mZOrder = kConsolePriority;
  mEditWidget->mPriority = mEditWidget->mZOrder = kConsolePriority + 1;
  mHasAlpha = false;
  mHasTransparencies = false;
  AddWidget(mEditWidget);

  AddLines(kBanner);
  Hide(true);
}

CommandConsole::~CommandConsole() {
  delete mFont;
  mFont = nullptr;
  delete mSnapshot;
  mSnapshot = nullptr;
  RemoveAllWidgets(true, false);
  mEditWidget = nullptr;
  RestoreFocus(mSavedFocus);
}

std::string CommandConsole::CommandFilePath() { return Fayn::GetMacPreferenceFolder() + "console.rbs"; }

void CommandConsole::AddCommand(int theContextId, const FaynString& theName, const FaynString& theHelp,
                                const ConsoleHandler& theHandler) {
  ConsoleContext* aContext = nullptr;
  for (ConsoleContext& aCandidate : mContexts) {
    if (aCandidate.mId == theContextId) {
      aContext = &aCandidate;
      break;
    }
  }
  if (aContext == nullptr) aContext = &mContexts.emplace_back();
  aContext->mId = theContextId;
  aContext->mHandlers[theName] = theHandler;
  aContext->mHelpTexts[theName] = theHelp;
}

void CommandConsole::EraseContext(int theContextId) {
  for (auto it = mContexts.begin(); it != mContexts.end(); ++it) {
    if (it->mId != theContextId) continue;
    mContexts.erase(it);
    if (theContextId == mCurrentContextId) mCurrentContextId = 0;
    return;
  }
}

ConsoleContext* CommandConsole::GetCurrentContext() {
  for (ConsoleContext& aContext : mContexts)
    if (aContext.mId == mCurrentContextId) return &aContext;
  return nullptr;
}

void CommandConsole::AddLine(const FaynString& theText, int theBlankLines) {
  mLines.push_back(theText);
  for (int i = 0; i < theBlankLines; ++i) mLines.emplace_back();
  mScrollLine = int32_t(mLines.size()) - 1;
}

template <size_t N>
void CommandConsole::AddLines(const wchar_t* const (&theLines)[N]) {
  for (size_t i = 0; i < N; ++i) AddLine(theLines[i], i + 1 == N ? 1 : 0);
}

void CommandConsole::ShowError(const FaynString& theText) {
  AddLine(L"^FF00FF^ERROR: ^FFFFFF^" + theText, 0);
}

void CommandConsole::AddHistory(const FaynString& theText, bool moveCursor) {
  const FaynString aLine = Fayn::Trim(theText);
  if (aLine.empty()) return;
  mHistory.push_back(aLine);
  if (moveCursor) mHistoryCursor = int32_t(mHistory.size());
}

void CommandConsole::DoHelp() {
  AddLines(kHelpMenu);
  const ConsoleContext* aContext = GetCurrentContext();
  if (aContext == nullptr) return;
  AddLine(L"Commands valid in the current context:", 0);
  for (const auto& [aName, aHelp] : aContext->mHelpTexts)
    AddLine(L"^fff71f^" + aName + L"^ffffff^:     " + aHelp, 0);
}

void CommandConsole::Hide(bool hide) {
  Fayn::WidgetManager* aManager = Manager();
  if (hide) {
    SetVisible(false);
    SetDisabled(true);
    mEditWidget->SetVisible(false);
    mEditWidget->SetDisabled(true);
    RestoreFocus(mSavedFocus);
    mSavedFocus = nullptr;
    delete mSnapshot;
    mSnapshot = nullptr;
    return;
  }

  delete mSnapshot;
  mSnapshot = new Fayn::MemoryImage(Fayn::gFaynAppBase);
  mSnapshot->Create(mWidth, mHeight);
  mSnapshot->SetImageMode(false, false);
  {
    Fayn::Graphics g(mSnapshot);
    if (aManager != nullptr) aManager->DrawWidgetsTo(&g);
    g.SetColor(Fayn::Color(255, 0, 0, 200));
    g.WinFillRect(0, 0, mWidth, mHeight);
  }
  SetVisible(true);
  SetDisabled(false);
  mEditWidget->SetVisible(true);
  mEditWidget->SetDisabled(false);
  if (aManager != nullptr) {
    if (aManager->mFocusWidget != this && aManager->mFocusWidget != mEditWidget)
      mSavedFocus = aManager->mFocusWidget;
    aManager->SetFocus(mEditWidget);
  }
  ClearEditLine();
}

void CommandConsole::EditKeyDown(Fayn::KeyCode theKey) {
  Fayn::WidgetManager* aManager = Manager();
  const bool isCtrl = aManager != nullptr && aManager->mKeyDown[Fayn::KEYCODE_CONTROL];
  const int32_t aLineCount = int32_t(mLines.size());
  if (theKey == Fayn::KEYCODE_UP && isCtrl) {
    if (--mScrollLine < 0) mScrollLine = 0;
  } else if (theKey == Fayn::KEYCODE_DOWN && isCtrl) {
    if (++mScrollLine >= aLineCount) mScrollLine = aLineCount - 1;
  } else if (theKey == Fayn::KEYCODE_UP) {
    if (mHistoryCursor - 1 < 0) return;
    --mHistoryCursor;
    mEditWidget->SetText(mHistory[size_t(mHistoryCursor)]);
    mEditWidget->mCursorPos = int(mEditWidget->mString.size());
  } else if (theKey == Fayn::KEYCODE_DOWN) {
    if (mHistoryCursor + 1 >= int32_t(mHistory.size())) return;
    ++mHistoryCursor;
    mEditWidget->SetText(mHistory[size_t(mHistoryCursor)]);
    mEditWidget->mCursorPos = int(mEditWidget->mString.size());
  }
}

bool CommandConsole::AllowChar(int, wchar_t theChar) { return theChar != L'`' && theChar != L'\\'; }

void CommandConsole::ClearEditLine() {
  mEditWidget->SetText(L"");
  mEditWidget->mCursorPos = 0;
  mEditWidget->mHilitePos = -1;
}

void CommandConsole::EditWidgetText(int, const FaynString&) {
  // The line comes from the file; the file is emptied so that the same line is not run twice.
  const std::string aPath = CommandFilePath();
  const FaynString aLine = ReadConsoleFile(aPath);
  WriteConsoleFile(aPath, L"");
  AddHistory(aLine, true);

  if (StrEquals(aLine.substr(0, 5), L"/help", true)) {
    DoHelp();
    ClearEditLine();
    return;
  }
  if (StrEquals(aLine.substr(0, 6), L"/clear", true)) {
    mLines.clear();
    mLineHeights.clear();
    mScrollLine = -1;
    ClearEditLine();
    return;
  }

  const ConsoleLine aCommand = SplitConsoleLine(aLine);
  if (const ConsoleContext* aContext = GetCurrentContext()) {
    if (const ConsoleHandler* aHandler = FindConsoleHandler(*aContext, aCommand.mWord)) {
      // A copy: the handler may replace the commands while it runs.
      const ConsoleHandler aCall = *aHandler;
      if (aCall) aCall(aCommand.mWord, aCommand.mArgs);
      ClearEditLine();
      return;
    }
  }
  AddLine(L"Error: unknown command \"" + aCommand.mWord + L"\"", 0);
  ClearEditLine();
}

int CommandConsole::GetDisplayLineHeight(int theIndex, Fayn::Graphics* g) {
  if (theIndex < 0) return 0;
  if (mLineHeights.size() < size_t(theIndex) + 1) mLineHeights.resize(size_t(theIndex) + 1, -1);
  int32_t& aHeight = mLineHeights[size_t(theIndex)];
  if (aHeight == -1) {
    const FaynString& aText = size_t(theIndex) < mLines.size() ? mLines[size_t(theIndex)] : FaynString();
    Fayn::Font* anOldFont = g->GetFont();
    g->SetFont(mFont);
    aHeight = g->GetWordWrappedHeight(mWidth - 10, aText, mFont->GetLineSpacing());
    g->SetFont(anOldFont);
  }
  return aHeight;
}

void CommandConsole::Draw(Fayn::Graphics* g) {
  if (mSnapshot != nullptr) g->DrawImage(mSnapshot, 0, 0);
  g->SetFont(mFont);
  g->SetColor(Fayn::Color::White);
  const int aFontHeight = mFont->GetHeight();
  int y = mEditWidget->mY - aFontHeight;
  for (int i = mScrollLine; i >= 0 && i < int(mLines.size()) && y >= 0; --i) {
    // A line that wraps rises by its extra rows, so its last row sits where a one-row line would and it
    // never covers the line below it.
    const int h = GetDisplayLineHeight(i, g);
    if (h > aFontHeight) y -= h - aFontHeight;
    g->WriteWordWrapped(Fayn::TRect<int>(10, y, mWidth - 10, mHeight), mLines[size_t(i)],
                        mFont->GetLineSpacing());
    y -= aFontHeight;
  }
}

}  // namespace BorlLib
