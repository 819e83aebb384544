// The one-line edit field: key scripts through the widget manager (selection, word jumps, cut and copy,
// undo grouping, limits, vetoes), scrolling, the mouse, the caret blink and the drawn caret and selection.
#include "FaynAppFramework/Drawing/Graphics.h"
#include "FaynAppFramework/Widgets/EditListener.h"
#include "FaynAppFramework/Widgets/EditWidget.h"
#include "FaynAppFramework/Widgets/WidgetManager.h"
#include "Support/FakeFont.h"
#include "Support/RecordingImage.h"
#include "Support/ShellTestApp.h"
#include "Support/WidgetProbe.h"

#include <gtest/gtest.h>

#include <cwctype>
#include <sstream>
#include <string>

namespace {

using Fayn::EditWidget;
using Fayn::FaynString;
using Fayn::KeyCode;
using Fayn::TRect;

// Vetoes what its switches name; records Return.
class VetoListener : public Fayn::EditListener {
 public:
  // With the defaults the listener lets ordinary input through: KEYCODE_UNKNOWN is the one key it
  // refuses and character 0 the one character.
  KeyCode mRefusedKey = Fayn::KEYCODE_UNKNOWN;
  wchar_t mRefusedChar = 0;
  // Zero turns the text filter off. AllowText tests for it explicitly, because find(0) would look
  // for a NUL character instead.
  wchar_t mRefusedInText = 0;
  std::vector<FaynString> mEntered;

  // The edit's whole text arrives here on Return, so a test can check both how often Return was
  // reported and with what text.
  void EditWidgetText(int, const FaynString& theString) override { mEntered.push_back(theString); }
  bool AllowKey(int, KeyCode theKey) override { return theKey != mRefusedKey; }
  bool AllowChar(int, wchar_t theChar) override { return theChar != mRefusedChar; }
  bool AllowText(int, const FaynString& theText) override {
    return mRefusedInText == 0 || theText.find(mRefusedInText) == FaynString::npos;
  }
};

class EditWidgetTest : public ::testing::Test {
 protected:
  // Advance 10, height 20, ascent 15. The pixel numbers in the tests below follow from these:
  // "abc" is 30 wide, and in the 30-pixel-high field the text box starts at (30 - 20) / 2 = 5 with
  // its baseline at 5 + 15 = 20.
  Support::FakeFont mFont{10, 20, 15};
  Fayn::WidgetManager mManager{nullptr};
  VetoListener mListener;
  // Declared after the listener it points to, so it is destroyed before it.
  EditWidget mEdit{7, &mListener};

  void SetUp() override {
    mManager.Resize(TRect<int>(0, 0, 400, 300), TRect<int>(0, 0, 400, 300));
    mManager.AddWidget(&mEdit);
    mEdit.Resize(0, 0, 200, 30);
    mEdit.SetFont(&mFont);
    // Keys sent to the manager reach the widget that has the focus, so the scripts depend on this
    // step. The caret test also relies on it to start with a visible caret.
    mManager.SetFocus(&mEdit);
  }
  // The edit is a member of the fixture, so the manager has to let go of it here, before the
  // members are destroyed.
  void TearDown() override { mManager.RemoveAllWidgets(); }

  // Sends the sequence of a real key press: down, the character if there is one, up. A theChar of
  // 0 means the key produces no character, as with the arrows.
  void Press(KeyCode theKey, wchar_t theChar = 0) {
    mManager.KeyDown(theKey);
    if (theChar != 0) mManager.KeyChar(theChar);
    mManager.KeyUp(theKey);
  }
  // The modifier stays down around the whole inner press, so it is still held when the character
  // arrives.
  void WithModifier(KeyCode theModifier, KeyCode theKey, wchar_t theChar = 0) {
    mManager.KeyDown(theModifier);
    Press(theKey, theChar);
    mManager.KeyUp(theModifier);
  }
  // Space-separated steps: 'text' types each character (letters with their key-down first), a key name
  // presses it, ^X is Control with a key, S-X Shift with a key, #n sends character n alone.
  void Run(const std::string& theScript) {
    // Steps are split at white space, so quoted text cannot hold a space: 'a b' would fall into
    // two broken steps. Texts with spaces are given through SetText instead.
    std::istringstream aSteps(theScript);
    std::string aStep;
    while (aSteps >> aStep) {
      if (aStep.size() >= 2 && aStep.front() == '\'') {
        for (char c : aStep.substr(1, aStep.size() - 2)) {
          // The cast through unsigned char keeps a byte above 127 from turning into a negative
          // value, which iswalpha must not be given.
          const wchar_t aChar = static_cast<unsigned char>(c);
          if (std::iswalpha(aChar))
            Press(KeyCode(std::towupper(aChar)), aChar);
          else
            mManager.KeyChar(aChar);
        }
      } else if (aStep[0] == '#') {
        // The number is decimal: #233 sends é. No key-down goes with it, which lets control
        // characters be tested apart from their keys.
        mManager.KeyChar(static_cast<wchar_t>(std::stoi(aStep.substr(1))));
      } else if (aStep[0] == '^' && aStep.size() == 2) {
        // Exactly one capital letter after ^ also sends its control character: ^C gives 'C' - 'A'
        // + 1 = 3, ^X gives 24 and ^Z gives 26. Longer names such as ^Left fall through to the
        // next branch.
        WithModifier(Fayn::KEYCODE_CONTROL, KeyCode(aStep[1]), static_cast<wchar_t>(aStep[1] - 'A' + 1));
      } else if (aStep[0] == '^') {
        // Control with a named key sends no character.
        WithModifier(Fayn::KEYCODE_CONTROL, Key(aStep.substr(1)));
      } else if (aStep.rfind("S-", 0) == 0) {
        WithModifier(Fayn::KEYCODE_SHIFT, Key(aStep.substr(2)));
      } else {
        const KeyCode aKey = Key(aStep);
        // Backspace, Tab and Return send their key code as a character too; Del, Home, End and the
        // arrows are key-downs alone.
        Press(aKey, aKey == Fayn::KEYCODE_BACK || aKey == Fayn::KEYCODE_TAB || aKey == Fayn::KEYCODE_RETURN
                        ? wchar_t(aKey)
                        : 0);
      }
    }
  }
  static KeyCode Key(const std::string& theName) {
    static const std::pair<const char*, KeyCode> kKeys[] = {
        {"Left", Fayn::KEYCODE_LEFT}, {"Right", Fayn::KEYCODE_RIGHT}, {"Up", Fayn::KEYCODE_UP},
        {"Down", Fayn::KEYCODE_DOWN}, {"Home", Fayn::KEYCODE_HOME},   {"End", Fayn::KEYCODE_END},
        {"BS", Fayn::KEYCODE_BACK},   {"Del", Fayn::KEYCODE_DELETE},  {"Tab", Fayn::KEYCODE_TAB},
        {"Ret", Fayn::KEYCODE_RETURN}};
    for (const auto& [aName, aKey] : kKeys)
      if (theName == aName) return aKey;
    // A misspelt step fails the test but does not stop the script, which goes on with
    // KEYCODE_UNKNOWN.
    ADD_FAILURE() << "unknown key " << theName;
    return Fayn::KEYCODE_UNKNOWN;
  }
};

struct KeyCase {
  // Becomes the last part of the test's name, so it has to be unique in the table and made of
  // letters and digits.
  const char* mName;
  const wchar_t* mInitial;  // given with SetText; null for none
  const char* mScript;
  const wchar_t* mText;
  int mCursor;
  // The fixed end of the selection, or -1 for none. It may lie on either side of the caret:
  // extending to the left from 3 down to 0 gives caret 0 and hilite 3.
  int mHilite;
};

class EditKeyScriptTest : public EditWidgetTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(EditKeyScriptTest, EndsWithTextCaretAndSelection) {
  const KeyCase& aCase = GetParam();
  // SetText leaves everything selected, which is why most scripts with an initial text start with
  // End or Home to drop that selection.
  if (aCase.mInitial != nullptr) mEdit.SetText(aCase.mInitial);
  Run(aCase.mScript);
  EXPECT_EQ(mEdit.mString, FaynString(aCase.mText));
  EXPECT_EQ(mEdit.mCursorPos, aCase.mCursor);
  EXPECT_EQ(mEdit.mHilitePos, aCase.mHilite);
}

// Undo works on runs: three backspaces in a row come back with one ^Z, and a second ^Z redoes
// them. Moving the caret ends a run, so in 'ab' Left 'c' the ^Z takes back just the c and puts the
// caret at 1. For the cut, Home Right Right S-Right S-Right selects from 2 to 4, the "ll" of
// "hello world"; ^X leaves "heo world" with the caret at 2, and ^Z brings back both the text and
// the selection.
const KeyCase kKeyCases[] = {
    {"SetTextSelectsAll", L"hello", "", L"hello", 5, 0},
    {"TypingReplacesTheSelection", L"hello", "'x'", L"x", 1, -1},
    {"ThreeBackspaces", L"abc", "End BS BS BS", L"", 0, -1},
    {"UndoRestoresTheRun", L"abc", "End BS BS BS ^Z", L"abc", 3, -1},
    {"SecondUndoRedoes", L"abc", "End BS BS BS ^Z ^Z", L"", 0, -1},
    {"InsertAwayFromTheRun", nullptr, "'ab' Left 'c'", L"acb", 2, -1},
    {"UndoOfTheInsert", nullptr, "'ab' Left 'c' ^Z", L"ab", 1, -1},
    {"RedoOfTheInsert", nullptr, "'ab' Left 'c' ^Z ^Z", L"acb", 2, -1},
    {"DeletesInARowAreOneStep", L"abc", "End Left Left Del Del", L"a", 1, -1},
    {"UndoOfTheDeletes", L"abc", "End Left Left Del Del ^Z", L"abc", 1, -1},
    {"ControlLeftToWordStart", L"one two", "End ^Left", L"one two", 4, -1},
    {"ControlLeftTwice", L"one two", "End ^Left ^Left", L"one two", 0, -1},
    {"ControlRightToNextWord", L"one two", "Home ^Right", L"one two", 4, -1},
    {"CopyKeepsTheSelection", L"hello world", "Home Right Right S-Right S-Right ^C", L"hello world", 4, 2},
    {"CutErasesTheSelection", L"hello world", "Home Right Right S-Right S-Right ^X", L"heo world", 2, -1},
    {"UndoOfTheCut", L"hello world", "Home Right Right S-Right S-Right ^X ^Z", L"hello world", 4, 2},
    {"ShiftLeftThenLeftCollapsesLeft", L"abcd", "End S-Left S-Left Left", L"abcd", 2, -1},
    {"ShiftHomeThenRightCollapsesRight", L"abcd", "End Left Left S-Home Right", L"abcd", 2, -1},
    {"ShiftHomeSelectsToTheStart", L"abcd", "End Left S-Home", L"abcd", 0, 3},
    {"ShiftHomeThenLeftCollapsesToTheStart", L"abcd", "End Left S-Home Left", L"abcd", 0, -1},
    {"ControlCharsArrowsAndTabInsertNothing", nullptr, "'ab' #1 #31 Up Down Tab", L"ab", 2, -1},
    {"ExtendedCharactersAreTyped", nullptr, "#233 #255 #256", L"\u00e9\u00ff", 2, -1},
    {"BackspaceAtTheStartKeepsTheText", L"ab", "Home BS", L"ab", 0, -1},
};

INSTANTIATE_TEST_SUITE_P(Scripts, EditKeyScriptTest, ::testing::ValuesIn(kKeyCases),
                         [](const auto& theInfo) { return std::string(theInfo.param.mName); });

TEST_F(EditWidgetTest, LimitsCutTheTextAfterEachKey) {
  mEdit.mMaxChars = 3;
  Run("'abcd'");
  EXPECT_EQ(mEdit.mString, L"abc");
  EXPECT_EQ(mEdit.mCursorPos, 3);
  // The new character goes in first and the end is cut afterwards: "abc" with d at 1 becomes
  // "adbc" and then "adb". The key is not refused just because the field is full.
  Run("Home Right 'd'");
  EXPECT_EQ(mEdit.mString, L"adb");
  EXPECT_EQ(mEdit.mCursorPos, 2);

  // Pixels: 10 per character in the field's own font.
  mEdit.SetText(L"");
  // A negative limit means none, so that the pixel limit below works alone.
  mEdit.mMaxChars = -1;
  // "ab" is 20 pixels wide and fits; "abc" would be 30.
  mEdit.mMaxPixels = 25;
  Run("'abc'");
  EXPECT_EQ(mEdit.mString, L"ab");

  // A width-check font takes over from the field's font, with the field's limit or its own.
  Support::FakeFont aWide(20);
  // Measured at 20 per character against the same limit of 25, "a" fits and "ab" at 40 does not.
  mEdit.SetFont(&mFont, &aWide);
  mEdit.SetText(L"");
  Run("'abc'");
  EXPECT_EQ(mEdit.mString, L"a");
  mEdit.ClearWidthCheckFonts();
  // With its own limit of 45 the wide font lets "ab" pass at 40 and cuts the third character at
  // 60. The field's 25 would have left just "a".
  mEdit.AddWidthCheckFont(&aWide, 45);
  mEdit.SetText(L"");
  Run("'abc'");
  EXPECT_EQ(mEdit.mString, L"ab");
}

TEST_F(EditWidgetTest, ListenerVetoesRestoreTheStateBeforeTheKey) {
  mListener.mRefusedChar = L'1';
  mListener.mRefusedInText = L'x';
  mListener.mRefusedKey = Fayn::KEYCODE_BACK;
  // The 1 is stopped by AllowChar and the x by AllowText, which sees the text with the x in it.
  // That leaves "ab" with the caret at 2, and S-Left moves it to 1 while the hilite stays at 2.
  Run("'a1bx' S-Left");
  EXPECT_EQ(mEdit.mString, L"ab");
  EXPECT_EQ(mEdit.mCursorPos, 1);
  EXPECT_EQ(mEdit.mHilitePos, 2);
  Run("BS Del");
  EXPECT_EQ(mEdit.mString, L"a");
  Run("Ret");
  EXPECT_EQ(mListener.mEntered, (std::vector<FaynString>{L"a"}));
}

TEST_F(EditWidgetTest, WithoutAListenerEverythingIsAllowed) {
  EditWidget anEdit(1, nullptr);
  mManager.AddWidget(&anEdit);
  anEdit.SetFont(&mFont);
  mManager.SetFocus(&anEdit);
  Run("'ab1' BS Ret");
  EXPECT_EQ(anEdit.mString, L"ab");
  // This edit lives on the stack, so it has to leave the manager before the test returns; TearDown
  // would be too late.
  mManager.RemoveWidget(&anEdit);
}

TEST_F(EditWidgetTest, TabStillMovesTheFocus) {
  EditWidget aNext(8, &mListener);
  mManager.AddWidget(&aNext);
  mEdit.mTabNext = &aNext;
  Run("Tab");
  EXPECT_EQ(mManager.mFocusWidget, &aNext);
  mManager.RemoveWidget(&aNext);
}

TEST_F(EditWidgetTest, PasswordMaskIsShownAndKeptUntilTheLengthChanges) {
  mEdit.mPasswordChar = L'*';
  mEdit.SetText(L"secret");
  EXPECT_EQ(mEdit.GetDisplayString(), L"******");
  // The mask is stored and rebuilt when its length no longer matches the text. Changing the mask
  // character alone keeps the six stars.
  mEdit.mPasswordChar = L'#';
  EXPECT_EQ(mEdit.GetDisplayString(), L"******");
  // SetText selected the six characters, so x replaces them all. The length goes from 6 to 1 and
  // the mask is built anew with #.
  Run("'x'");
  EXPECT_EQ(mEdit.GetDisplayString(), L"#");
  EXPECT_EQ(mEdit.mString, L"x");
}

TEST_F(EditWidgetTest, ScrollingEndsEvenWhenOneGlyphIsWiderThanTheField) {
  // Wider than the 200-pixel field, so no scroll position can make a W fit. The scrolling has to
  // stop at the last character instead of looking for one.
  mFont.mAdvances[L'W'] = 300;
  mEdit.SetFont(&mFont);
  Run("'WW'");
  EXPECT_EQ(mEdit.mString, L"WW");
  EXPECT_EQ(mEdit.mLeftPos, 1);
  // Ordinary text scrolls one character at a time while typing and by ten on a big jump back.
  mEdit.SetText(L"");
  // Thirty characters take 300 pixels with the caret at their end. Starting at 10 would still
  // leave 200 pixels before the caret, the field's full width, so the next step of ten, 20, is
  // where it stops.
  mEdit.SetText(FaynString(30, L'a'), false);
  EXPECT_EQ(mEdit.mLeftPos, 20);
  Run("Home");
  EXPECT_EQ(mEdit.mLeftPos, 0);
}

TEST_F(EditWidgetTest, MouseSelectsByDragAndWordsByDoubleClick) {
  mEdit.SetText(L"foo_bar baz");
  // Character i is hit from x = 10 i + 10 on.
  mEdit.MouseDown(35, 5, 0, 1);
  // The second click selects the whole of "foo_bar", 0 to 7: the underscore belongs to the word.
  mEdit.MouseDown(35, 5, 0, 2);
  mEdit.MouseUp(35, 5, 0, 2);
  EXPECT_EQ(mEdit.mHilitePos, 0);
  EXPECT_EQ(mEdit.mCursorPos, 7);
  EXPECT_FALSE(mEdit.mHadDoubleClick);

  // A double click on the space takes both words.
  mEdit.MouseDown(75, 5, 0, 2);
  mEdit.MouseUp(75, 5, 0, 2);
  EXPECT_EQ(mEdit.mHilitePos, 0);
  EXPECT_EQ(mEdit.mCursorPos, 11);

  mEdit.MouseDown(15, 5, 0, 1);
  // Passing the threshold of character i gives the position behind it: x 15 is past character 0
  // and gives 1, x 45 is past character 3 (threshold 40) and gives 4. The press sets the hilite,
  // and the drag moves the caret.
  mEdit.MouseDrag(45, 5);
  mEdit.MouseUp(45, 5, 0, 1);
  EXPECT_EQ(mEdit.mHilitePos, 1);
  EXPECT_EQ(mEdit.mCursorPos, 4);
  // A click without a drag leaves no selection.
  mEdit.MouseDown(45, 5, 0, 1);
  mEdit.MouseUp(45, 5, 0, 1);
  EXPECT_EQ(mEdit.mHilitePos, -1);
}

TEST_F(EditWidgetTest, TheCaretShowsFor41UpdatesAndHidesFor41) {
  EXPECT_TRUE(mEdit.mShowingCursor);
  std::vector<int> aToggles;
  bool aShowing = mEdit.mShowingCursor;
  // Three periods of 41, so the last change falls on the last update and a period that is one too
  // long or too short shows up in the list.
  for (int i = 1; i <= 123; ++i) {
    mEdit.Update();
    if (mEdit.mShowingCursor != aShowing) aToggles.push_back(i);
    aShowing = mEdit.mShowingCursor;
  }
  EXPECT_EQ(aToggles, (std::vector<int>{41, 82, 123}));
  mManager.SetFocus(nullptr);
  EXPECT_FALSE(mEdit.mShowingCursor);
  // Without the focus an update must not count towards the next blink.
  mEdit.Update();
  EXPECT_EQ(mEdit.mBlinkAcc, 0);
}

TEST_F(EditWidgetTest, TheCaretAndTheSelectionAreReversedBoxes) {
  mEdit.SetText(L"abcd");
  Run("End Left");
  Support::RecordingImage anImage(200, 30);
  Fayn::Graphics g(&anImage);
  mEdit.Draw(&g);
  // The drawn text is read from the font the widget holds, and the cast relies on that being a
  // FakeFont too.
  auto* aFont = static_cast<Support::FakeFont*>(mEdit.mFont);
  // The background, then the 2-pixel caret at 4 + 30 + 4, a font high, 5 from the top.
  auto aFills = anImage.CallsNamed("WinFillRect");
  ASSERT_EQ(aFills.size(), 2u);
  EXPECT_EQ(std::vector<double>(aFills[1].mArgs.begin(), aFills[1].mArgs.begin() + 5),
            (std::vector<double>{38, 5, 2, 20, double(0xFF000000)}));
  ASSERT_EQ(aFont->mDrawn.size(), 2u);
  EXPECT_EQ(aFont->mDrawn[1].mY, 20);
  EXPECT_FALSE(aFont->mDrawn[1].mColor != Fayn::Color(255, 255, 255));

  // A selection from 1 to 3; unfocused it is drawn in the plain text colour without a box.
  Run("S-Left S-Left");
  // Both logs are emptied so that the counts and indices below belong to the next drawing alone.
  anImage.mCalls.clear();
  aFont->mDrawn.clear();
  mEdit.Draw(&g);
  aFills = anImage.CallsNamed("WinFillRect");
  ASSERT_EQ(aFills.size(), 2u);
  EXPECT_EQ(std::vector<double>(aFills[1].mArgs.begin(), aFills[1].mArgs.begin() + 4),
            (std::vector<double>{18, 5, 20, 20}));
  mManager.SetFocus(nullptr);
  anImage.mCalls.clear();
  aFont->mDrawn.clear();
  mEdit.Draw(&g);
  EXPECT_EQ(anImage.CallsNamed("WinFillRect").size(), 1u);
  EXPECT_FALSE(aFont->mDrawn[1].mColor != Fayn::Color(0, 0, 0));
}

TEST(EditWidgetFontTest, TheFallbackSystemFontIsMadeOnce) {
  EditWidget anEdit(1, nullptr);
  anEdit.Resize(0, 0, 50, 20);
  Support::RecordingImage anImage(50, 20);
  Fayn::Graphics g(&anImage);
  anEdit.Draw(&g);
  Fayn::Font* aFont = anEdit.mFont;
  ASSERT_NE(aFont, nullptr);
  anEdit.Draw(&g);
  EXPECT_EQ(anEdit.mFont, aFont);
  // It measures nothing here, so nothing can be typed.
  anEdit.KeyChar(L'a');
  EXPECT_EQ(anEdit.mString, L"");
}

// This host has no clipboard: copying keeps nothing and pasting finds nothing, except in a demo, which
// replays the text pasted while it was recorded.
using EditClipboardTest = ShellTest;

TEST_F(EditClipboardTest, PasteInsertsOnlyWhatADemoRecordedUpToTheLineEnd) {
  ShellTestApp& aRecorder = MakeApp();
  aRecorder.mRecordingDemoBuffer = true;
  std::string aPasted = "ab\ncd";
  aRecorder.DemoSyncString(&aPasted);
  // A copy of the recorded stream, holding the one synced string, which is later played back in
  // the second app.
  const Fayn::Buffer aStream = aRecorder.mDemoBuffer;
  aRecorder.mRecordingDemoBuffer = false;

  Support::FakeFont aFont;
  EditWidget anEdit(1, nullptr);
  anEdit.SetFont(&aFont);
  anEdit.SetText(L"xyz");
  // SetText left the caret at 3, so this selects "yz".
  anEdit.mHilitePos = 1;
  anEdit.KeyChar(3);
  EXPECT_EQ(aRecorder.GetClipboard(), "");
  EXPECT_EQ(anEdit.mHilitePos, 1);
  // Character 22 is Control-V. With nothing to paste, the selected text has to stay instead of
  // being erased.
  anEdit.KeyChar(22);
  EXPECT_EQ(anEdit.mString, L"xyz");

  // The replayed text replaces the selection.
  ShellTestApp& aPlayer = MakeApp();
  aPlayer.PlayBack(aStream);
  anEdit.mHilitePos = 1;
  // Of "ab\ncd" just the part before the line end is inserted, in place of "yz": x + ab, with the
  // caret behind it at 3.
  anEdit.KeyChar(22);
  EXPECT_EQ(anEdit.mString, L"xab");
  EXPECT_EQ(anEdit.mCursorPos, 3);
  aPlayer.mPlayingDemoBuffer = false;
}

}  // namespace
