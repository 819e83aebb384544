// Widget-toolkit test helpers: a widget that logs every event the manager sends it (with its name, into a
// log it shares with others, so the order across widgets shows), listeners that log what controls report,
// and a fixture resetting the toolkit's shared state (colour tables, the colour-escape switch).
#pragma once

#include "FaynAppFramework/Widgets/ButtonListener.h"
#include "FaynAppFramework/Widgets/ButtonWidget.h"
#include "FaynAppFramework/Widgets/DialogButton.h"
#include "FaynAppFramework/Widgets/CheckboxListener.h"
#include "FaynAppFramework/Widgets/ListListener.h"
#include "FaynAppFramework/Widgets/ListWidget.h"
#include "FaynAppFramework/Widgets/ScrollListener.h"
#include "FaynAppFramework/Widgets/SliderListener.h"
#include "FaynAppFramework/Widgets/Widget.h"
#include "FaynAppFramework/Widgets/WidgetManager.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace Support {

using EventLog = std::vector<std::string>;

// Texts and numbers joined by appending (the chained string + of an optimised build trips a false
// -Wrestrict).
inline void AppendPiece(std::string& theText, const std::string& thePiece) { theText += thePiece; }
inline void AppendPiece(std::string& theText, const char* thePiece) { theText += thePiece; }
// Numbers reach Cat as int: callers cast key codes and characters first, so that they are logged
// as decimal numbers.
inline void AppendPiece(std::string& theText, int thePiece) { theText += std::to_string(thePiece); }
template <class... T>
std::string Cat(const T&... theParts) {
  // The fold over the comma operator appends strictly from left to right: Cat("Move ", Cat(3, ",",
  // 4)) gives "Move 3,4".
  std::string aText;
  (AppendPiece(aText, theParts), ...);
  return aText;
}

// Counts updates and draws and writes one log entry for each event. Update, GotFocus, LostFocus
// and KeyDown also call the Widget version; the other event overrides replace it, so whatever
// Widget does for those events does not happen in a probe.
class ProbeWidget : public Fayn::Widget {
 public:
  std::string mName;
  // Not owned, and must outlive the probe. Null turns logging off, while the counters go on.
  EventLog* mLog;
  int mUpdates = 0;
  int mDraws = 0;
  // Called from Update, once (a widget removing itself, say).
  std::function<void()> mOnUpdate;

  ProbeWidget(const std::string& theName, EventLog* theLog, int x = 0, int y = 0, int w = 10, int h = 10)
      : mName(theName), mLog(theLog) {
    // The position and size are written straight into the inherited fields, before the widget has
    // a parent.
    mX = x;
    mY = y;
    mWidth = w;
    mHeight = h;
  }

  void Note(const std::string& theEvent) {
    // An entry is the name, a space and the event, as in "a Enter", so probes sharing a log stay
    // apart only if their names differ.
    if (mLog != nullptr) mLog->push_back(Cat(mName, " ", theEvent));
  }
  static std::string Pt(int x, int y) { return Cat(x, ",", y); }

  void Update() override {
    Widget::Update();
    ++mUpdates;
    Note("Update");
    // The exchange empties mOnUpdate before the call, so the function runs once and may set a new
    // one for the next update. The function lives in a temporary and the call comes last, so no
    // member is touched after it returns.
    if (mOnUpdate) std::exchange(mOnUpdate, nullptr)();
  }
  void Draw(Fayn::Graphics*) override {
    ++mDraws;
    Note("Draw");
  }
  void DrawOverlay(Fayn::Graphics*, int thePriority) override { Note(Cat("Overlay ", thePriority)); }
  void MouseEnter() override { Note("Enter"); }
  void MouseLeave() override { Note("Leave"); }
  void MouseMove(int x, int y) override { Note(Cat("Move ", Pt(x, y))); }
  void MouseDown(int x, int y, int theBtn, int theCount) override {
    // Button and click count follow the point: "a Down 3,4 b1 c2".
    Note(Cat("Down ", Pt(x, y), " b", theBtn, " c", theCount));
  }
  void MouseUp(int x, int y, int theBtn, int theCount) override {
    Note(Cat("Up ", Pt(x, y), " b", theBtn, " c", theCount));
  }
  void MouseDrag(int x, int y) override { Note(Cat("Drag ", Pt(x, y))); }
  void MouseWheel(int theDelta) override { Note(Cat("Wheel ", theDelta)); }
  void GotFocus() override {
    // Widget's part runs before the note, so any entry it causes stands ahead of this one. KeyDown
    // does it the other way round.
    Widget::GotFocus();
    Note("GotFocus");
  }
  void LostFocus() override {
    Widget::LostFocus();
    Note("LostFocus");
  }
  void KeyDown(Fayn::KeyCode theKey) override {
    // Noted before Widget handles the key, so that whatever the key sets off is logged after it.
    Note(Cat("KeyDown ", int(theKey)));
    Widget::KeyDown(theKey);
  }
  void KeyUp(Fayn::KeyCode theKey) override { Note(Cat("KeyUp ", int(theKey))); }
  // The character is logged by its code: 'A' gives "KeyChar 65".
  void KeyChar(wchar_t theChar) override { Note(Cat("KeyChar ", int(theChar))); }
};

// Every report of every control listener, as "Name id args".
class RecordingListener : public Fayn::ButtonListener,
                          public Fayn::CheckboxListener,
                          public Fayn::SliderListener,
                          public Fayn::ScrollListener,
                          public Fayn::ListListener {
 public:
  // A log of its own, apart from the probes' log: the order between a control's report and a
  // probe's event cannot be read from the two.
  EventLog mLog;

  void ButtonPress(int theId, int theCount) override { Add("Press", theId, theCount); }
  void ButtonDepress(int theId) override { Add("Depress", theId); }
  void ButtonDownTick(int theId) override { Add("Tick", theId); }
  void ButtonMouseEnter(int theId) override { Add("Enter", theId); }
  void ButtonMouseLeave(int theId) override { Add("Leave", theId); }
  void ButtonMouseMove(int theId, int x, int y) override { Add("Move", theId, x, y); }
  // The flag stays a bool on its way through Add and ends as 1 or 0: "Checked 4 1".
  void CheckboxChecked(int theId, bool checked) override { Add("Checked", theId, checked); }
  void SliderVal(int theId, double theVal) override { Add("Slider", theId, theVal); }
  void ScrollPosition(int theId, double thePos) override { Add("Scroll", theId, thePos); }
  void ListClicked(int theId, int theIdx, int theCount) override { Add("Clicked", theId, theIdx, theCount); }
  void ListClosed(int theId) override { Add("Closed", theId); }
  void ListHiliteChanged(int theId, int theOld, int theNew) override { Add("Hilite", theId, theOld, theNew); }

  // The entries that begin with theName.
  EventLog Named(const std::string& theName) const {
    // The space added to theName makes the whole first word match, so a longer report name that
    // merely begins the same way is left out. Order is kept, and no match gives an empty log.
    EventLog aLog;
    for (const std::string& anEntry : mLog)
      if (anEntry.rfind(Cat(theName, " "), 0) == 0) aLog.push_back(anEntry);
    return aLog;
  }

 private:
  // The arguments keep their own types, which picks the Format overload for each: Add("Slider", 3,
  // 0.5) logs "Slider 3 0.5".
  template <class... T>
  void Add(const std::string& theName, T... theArgs) {
    std::string anEntry = theName;
    ((anEntry += " ", anEntry += Format(theArgs)), ...);
    mLog.push_back(anEntry);
  }
  static std::string Format(double theValue) {
    // to_string writes six decimals, and the zeros at the end are then cut: 0.5 goes from
    // "0.500000" to "0.5". The point stops the cutting, so 10 becomes "10." and then "10", not
    // "1". Differences below the sixth decimal are lost.
    std::string aText = std::to_string(theValue);
    aText.erase(aText.find_last_not_of('0') + 1);
    if (aText.back() == '.') aText.pop_back();
    return aText;
  }
  static std::string Format(int theValue) { return std::to_string(theValue); }
  static std::string Format(bool theValue) { return theValue ? "1" : "0"; }
};

// A 200 x 200 manager without an application, with probes that log into one shared log.
class ProbeTreeTest : public ::testing::Test {
 protected:
  // Declared before mWidgets, so it is destroyed after the probes.
  Fayn::WidgetManager mManager{nullptr};
  EventLog mLog;
  // Owns the probes. Since each is a separate heap object, the pointers Add returns stay valid
  // when the vector grows.
  std::vector<std::unique_ptr<ProbeWidget>> mWidgets;

  void SetUp() override {
    // The toolkit manager gets its size here, before a test adds any probe.
    mManager.Resize(Fayn::TRect<int>(0, 0, 200, 200), Fayn::TRect<int>(0, 0, 200, 200));
  }
  // The tree lets go of the probes while they still exist; mWidgets deletes them afterwards.
  void TearDown() override { mManager.RemoveAllWidgets(false, true); }

  // Made and added to theParent (the manager when null).
  ProbeWidget* Add(const std::string& theName, int x, int y, int w, int h,
                   Fayn::WidgetContainer* theParent = nullptr) {
    // All probes log into mLog, which is what makes the order of events across widgets visible.
    // The widget is stored first, then handed to the tree as a plain pointer.
    mWidgets.push_back(std::make_unique<ProbeWidget>(theName, &mLog, x, y, w, h));
    (theParent != nullptr ? theParent : &mManager)->AddWidget(mWidgets.back().get());
    return mWidgets.back().get();
  }
  // The log since the last call.
  EventLog Take() { return std::exchange(mLog, {}); }
};

// Saves the toolkit's shared defaults and puts them back at the end of the scope, so a test may change them.
class ScopedWidgetDefaults {
 public:
  // Copies the four colour tables; the switch is saved by its member initializer.
  ScopedWidgetDefaults() {
    // The destination is a member array, so sizeof gives the whole table of 18 ints and not the
    // size of a pointer.
    std::memcpy(mButtonColors, Fayn::gButtonWidgetColors, sizeof(mButtonColors));
    std::memcpy(mDialogButtonColors, Fayn::gDialogButtonColors, sizeof(mDialogButtonColors));
    std::memcpy(mInitialListColors, Fayn::gInitialListWidgetColors, sizeof(mInitialListColors));
    std::memcpy(mDefaultListColors, Fayn::gDefaultListWidgetColors, sizeof(mDefaultListColors));
  }
  // A copy would restore the same values a second time at its own end and wipe out changes made in
  // between.
  ScopedWidgetDefaults(const ScopedWidgetDefaults&) = delete;
  ScopedWidgetDefaults& operator=(const ScopedWidgetDefaults&) = delete;
  ~ScopedWidgetDefaults() {
    // Whole tables are written back, so a test need not track which colours it changed. Nested
    // scopes unwind in order, each to the state it found.
    std::memcpy(Fayn::gButtonWidgetColors, mButtonColors, sizeof(mButtonColors));
    std::memcpy(Fayn::gDialogButtonColors, mDialogButtonColors, sizeof(mDialogButtonColors));
    std::memcpy(Fayn::gInitialListWidgetColors, mInitialListColors, sizeof(mInitialListColors));
    std::memcpy(Fayn::gDefaultListWidgetColors, mDefaultListColors, sizeof(mDefaultListColors));
    Fayn::Widget::mWriteColoredString = mWriteColoredString;
  }

 private:
  // The shape must agree with the toolkit's tables, since the copies in both directions take their
  // size from here.
  int mButtonColors[6][3];
  int mDialogButtonColors[6][3];
  int mInitialListColors[6][3];
  int mDefaultListColors[6][3];
  // Read when the object is made. The qualified name on the right is the toolkit's switch, not
  // this member.
  bool mWriteColoredString = Fayn::Widget::mWriteColoredString;
};

}  // namespace Support
