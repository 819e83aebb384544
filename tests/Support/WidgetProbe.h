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

#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace Support {

using EventLog = std::vector<std::string>;

class ProbeWidget : public Fayn::Widget {
 public:
  std::string mName;
  EventLog* mLog;
  int mUpdates = 0;
  int mDraws = 0;
  // Called from Update, once (a widget removing itself, say).
  std::function<void()> mOnUpdate;

  ProbeWidget(const std::string& theName, EventLog* theLog, int x = 0, int y = 0, int w = 10, int h = 10)
      : mName(theName), mLog(theLog) {
    mX = x;
    mY = y;
    mWidth = w;
    mHeight = h;
  }

  void Note(const std::string& theEvent) {
    if (mLog != nullptr) mLog->push_back(mName + " " + theEvent);
  }
  static std::string Pt(int x, int y) { return std::to_string(x) + "," + std::to_string(y); }

  void Update() override {
    Widget::Update();
    ++mUpdates;
    Note("Update");
    if (mOnUpdate) std::exchange(mOnUpdate, nullptr)();
  }
  void Draw(Fayn::Graphics*) override {
    ++mDraws;
    Note("Draw");
  }
  void DrawOverlay(Fayn::Graphics*, int thePriority) override {
    Note("Overlay " + std::to_string(thePriority));
  }
  void MouseEnter() override { Note("Enter"); }
  void MouseLeave() override { Note("Leave"); }
  void MouseMove(int x, int y) override { Note("Move " + Pt(x, y)); }
  void MouseDown(int x, int y, int theBtn, int theCount) override {
    Note("Down " + Pt(x, y) + " b" + std::to_string(theBtn) + " c" + std::to_string(theCount));
  }
  void MouseUp(int x, int y, int theBtn, int theCount) override {
    Note("Up " + Pt(x, y) + " b" + std::to_string(theBtn) + " c" + std::to_string(theCount));
  }
  void MouseDrag(int x, int y) override { Note("Drag " + Pt(x, y)); }
  void MouseWheel(int theDelta) override { Note("Wheel " + std::to_string(theDelta)); }
  void GotFocus() override {
    Widget::GotFocus();
    Note("GotFocus");
  }
  void LostFocus() override {
    Widget::LostFocus();
    Note("LostFocus");
  }
  void KeyDown(Fayn::KeyCode theKey) override {
    Note("KeyDown " + std::to_string(int(theKey)));
    Widget::KeyDown(theKey);
  }
  void KeyUp(Fayn::KeyCode theKey) override { Note("KeyUp " + std::to_string(int(theKey))); }
  void KeyChar(wchar_t theChar) override { Note("KeyChar " + std::to_string(int(theChar))); }
};

// Every report of every control listener, as "Name id args".
class RecordingListener : public Fayn::ButtonListener,
                          public Fayn::CheckboxListener,
                          public Fayn::SliderListener,
                          public Fayn::ScrollListener,
                          public Fayn::ListListener {
 public:
  EventLog mLog;

  void ButtonPress(int theId, int theCount) override { Add("Press", theId, theCount); }
  void ButtonDepress(int theId) override { Add("Depress", theId); }
  void ButtonDownTick(int theId) override { Add("Tick", theId); }
  void ButtonMouseEnter(int theId) override { Add("Enter", theId); }
  void ButtonMouseLeave(int theId) override { Add("Leave", theId); }
  void ButtonMouseMove(int theId, int x, int y) override { Add("Move", theId, x, y); }
  void CheckboxChecked(int theId, bool checked) override { Add("Checked", theId, checked); }
  void SliderVal(int theId, double theVal) override { Add("Slider", theId, theVal); }
  void ScrollPosition(int theId, double thePos) override { Add("Scroll", theId, thePos); }
  void ListClicked(int theId, int theIdx, int theCount) override { Add("Clicked", theId, theIdx, theCount); }
  void ListClosed(int theId) override { Add("Closed", theId); }
  void ListHiliteChanged(int theId, int theOld, int theNew) override { Add("Hilite", theId, theOld, theNew); }

  // The entries that begin with theName.
  EventLog Named(const std::string& theName) const {
    EventLog aLog;
    for (const std::string& anEntry : mLog)
      if (anEntry.rfind(theName + " ", 0) == 0) aLog.push_back(anEntry);
    return aLog;
  }

 private:
  template <class... T>
  void Add(const std::string& theName, T... theArgs) {
    std::string anEntry = theName;
    ((anEntry += " " + Format(theArgs)), ...);
    mLog.push_back(anEntry);
  }
  static std::string Format(double theValue) {
    std::string aText = std::to_string(theValue);
    aText.erase(aText.find_last_not_of('0') + 1);
    if (aText.back() == '.') aText.pop_back();
    return aText;
  }
  static std::string Format(int theValue) { return std::to_string(theValue); }
  static std::string Format(bool theValue) { return theValue ? "1" : "0"; }
};

// Saves the toolkit's shared defaults and puts them back at the end of the scope, so a test may change them.
class ScopedWidgetDefaults {
 public:
  ScopedWidgetDefaults() {
    std::memcpy(mButtonColors, Fayn::gButtonWidgetColors, sizeof(mButtonColors));
    std::memcpy(mDialogButtonColors, Fayn::gDialogButtonColors, sizeof(mDialogButtonColors));
    std::memcpy(mInitialListColors, Fayn::gInitialListWidgetColors, sizeof(mInitialListColors));
    std::memcpy(mDefaultListColors, Fayn::gDefaultListWidgetColors, sizeof(mDefaultListColors));
  }
  ScopedWidgetDefaults(const ScopedWidgetDefaults&) = delete;
  ScopedWidgetDefaults& operator=(const ScopedWidgetDefaults&) = delete;
  ~ScopedWidgetDefaults() {
    std::memcpy(Fayn::gButtonWidgetColors, mButtonColors, sizeof(mButtonColors));
    std::memcpy(Fayn::gDialogButtonColors, mDialogButtonColors, sizeof(mDialogButtonColors));
    std::memcpy(Fayn::gInitialListWidgetColors, mInitialListColors, sizeof(mInitialListColors));
    std::memcpy(Fayn::gDefaultListWidgetColors, mDefaultListColors, sizeof(mDefaultListColors));
    Fayn::Widget::mWriteColoredString = mWriteColoredString;
  }

 private:
  int mButtonColors[6][3];
  int mDialogButtonColors[6][3];
  int mInitialListColors[6][3];
  int mDefaultListColors[6][3];
  bool mWriteColoredString = Fayn::Widget::mWriteColoredString;
};

}  // namespace Support
