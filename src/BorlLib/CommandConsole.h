// The developer console: a full-screen widget over a frozen, red-tinted picture of the screen, with a
// scrolling list of output lines (colour escapes allowed), a history and an edit line at the bottom. Other
// parts of the game register named commands in numbered contexts; a command line runs the first command of
// the current context whose name matches its first word, without regard to case. The command line is read
// from "console.rbs" in the per-user data folder, which the edit line fills on Return. Main thread only.
#pragma once

#include "FaynAppFramework/Foundation/Common.h"
#include "FaynAppFramework/Widgets/EditListener.h"
#include "FaynAppFramework/Widgets/EditWidget.h"
#include "FaynAppFramework/Widgets/Widget.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace Fayn {
class Font;
class Graphics;
class MemoryImage;
}  // namespace Fayn

namespace BorlLib {

// Called with the command word as typed and its arguments.
using ConsoleHandler = std::function<void(const Fayn::FaynString&, const std::vector<Fayn::FaynString>&)>;

// One numbered set of commands; both maps iterate in code-point order of the names.
struct ConsoleContext {
  std::map<Fayn::FaynString, ConsoleHandler> mHandlers;
  std::map<Fayn::FaynString, Fayn::FaynString> mHelpTexts;
  int32_t mId = 0;
};

// The first handler of theContext whose name equals theWord without regard to case; null when none.
const ConsoleHandler* FindConsoleHandler(const ConsoleContext& theContext, const Fayn::FaynString& theWord);

class CommandConsole;

// The console's edit line: on Return it writes its text to the command file, then handles the key as any
// edit line does, then lets the console see the key (history and scrolling).
class MyEdit : public Fayn::EditWidget {
 public:
  CommandConsole* mConsole = nullptr;  // not owned

  MyEdit(int theId, Fayn::EditListener* theListener) : Fayn::EditWidget(theId, theListener) {}
  void ProcessKey(Fayn::KeyCode theKey, wchar_t theChar) override;
};

class CommandConsole : public Fayn::Widget, public Fayn::EditListener {
 public:
  std::vector<ConsoleContext> mContexts;
  std::vector<Fayn::FaynString> mHistory;  // oldest first
  std::vector<Fayn::FaynString> mLines;    // oldest first; empty strings are blank lines
  std::vector<int32_t> mLineHeights;       // the wrapped height per line index; -1 not measured yet
  Fayn::Font* mFont = nullptr;             // owned
  MyEdit* mEditWidget = nullptr;           // a child widget; owned
  Fayn::Widget* mSavedFocus = nullptr;     // had the focus when the console opened; not owned
  Fayn::MemoryImage* mSnapshot = nullptr;  // the frozen background while open; owned
  int32_t mCurrentContextId = 0;
  int32_t mScrollLine = 0;  // the bottom-most line drawn; -1 none
  int32_t mHistoryCursor = 0;

  // theFont (owned from now on): the font to draw with; null loads the developer font.
  explicit CommandConsole(Fayn::Font* theFont = nullptr);
  CommandConsole(const CommandConsole&) = delete;
  CommandConsole& operator=(const CommandConsole&) = delete;
  ~CommandConsole() override;

  // Stores the command in the first context of theContextId, made when there is none; a command of
  // exactly the same name is replaced.
  void AddCommand(int theContextId, const Fayn::FaynString& theName, const Fayn::FaynString& theHelp,
                  const ConsoleHandler& theHandler);
  // Removes the first context of that id; erasing the current one makes context 0 current.
  void EraseContext(int theContextId);
  ConsoleContext* GetCurrentContext();
  void SetCurrentContext(int theContextId) { mCurrentContextId = theContextId; }
  // Appends theText and theBlankLines empty lines and scrolls to the last line.
  void AddLine(const Fayn::FaynString& theText, int theBlankLines = 0);
  void ShowError(const Fayn::FaynString& theText);
  // Trimmed; a blank line is not kept.
  void AddHistory(const Fayn::FaynString& theText, bool moveCursor);
  void DoHelp();
  // True closes the console, false opens it over a fresh snapshot of the screen.
  void Hide(bool hide);
  bool IsOpen() const { return mVisible; }
  // Ctrl+Up and Ctrl+Down scroll the output, Up and Down walk the history.
  void EditKeyDown(Fayn::KeyCode theKey);
  int GetDisplayLineHeight(int theIndex, Fayn::Graphics* g);

  // Where the command line is read from: "console.rbs" in the per-user data folder.
  static std::string CommandFilePath();

  void Draw(Fayn::Graphics* g) override;
  void EditWidgetText(int theId, const Fayn::FaynString& theString) override;
  bool AllowChar(int theId, wchar_t theChar) override;

 private:
  void ClearEditLine();
  // Each line with AddLine, a blank line after the last.
  template <size_t N>
  void AddLines(const wchar_t* const (&theLines)[N]);
};

}  // namespace BorlLib
