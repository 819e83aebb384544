// A fixture that runs the window layer on the fake host backend and leaves no window, class, hook,
// timer or message behind.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Window/CMessageQueue.h"
#include "Window/tesmora_events.h"
#include "Window/CWindow.h"
#include "Window/CWindowClass.h"
#include "Window/FakeHostBackend.h"
#include "Window/WindowFunctions.h"

// Puts a FakeHostBackend owned by the fixture under the window layer before each test, so that a
// window made through Create has a host window HostOf can look up. Register records each class
// name in mClasses, and TearDown works from that list and the live windows to undo what the test
// made. A subclass that overrides SetUp or TearDown has to call these.
class FakeHostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Halvorn::SetHostBackend(&mHost);
    Halvorn::CMessageQueue::GetMainMessageQueue()->Clear();
    Halvorn::ResetTranslateKeyState();
    CWindow_SetVisible(false);
  }

  void TearDown() override {
    // Windows go first, while their classes are still registered and mHost is still installed; the
    // queue is cleared afterwards so that messages posted during destruction go too.
    for (Halvorn::CWindow* window : Halvorn::CWindow::GetLiveWindows()) DestroyWindow(window->GetHandle());
    for (const std::string& name : mClasses) UnregisterClassA(name.c_str(), nullptr);
    Halvorn::CMessageQueue::GetMainMessageQueue()->Clear();
    Halvorn::SetHostBackend(nullptr);
  }

  static void CWindow_SetVisible(bool inVisible) { Halvorn::CWindow::SetVisible(nullptr, inVisible); }

  // Registers a class with a unique name (so tests are independent of what ran before) and returns it.
  std::string Register(WNDPROC inProc, int inWindowExtra = 0, int inClassExtra = 0) {
    static int sCount = 0;
    // sCount keeps rising across tests, so the first call in the process gives TestClass1_0 and a
    // second in the same test TestClass2_1.
    std::string name = "TestClass" + std::to_string(++sCount) + "_" + std::to_string(mClasses.size());
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = inProc;
    windowClass.cbWndExtra = inWindowExtra;
    windowClass.cbClsExtra = inClassExtra;
    windowClass.lpszClassName = name.c_str();
    EXPECT_NE(RegisterClassA(&windowClass), 0xFFFF);
    mClasses.push_back(name);
    return name;
  }

  HWND Create(const std::string& inClass, DWORD inStyle, int inX, int inY, int inWidth, int inHeight,
              DWORD inExStyle = 0) {
    return CreateWindowExA(inExStyle, inClass.c_str(), "Test", inStyle, inX, inY, inWidth, inHeight, nullptr,
                           nullptr, nullptr, nullptr);
  }

  Halvorn::FakeHostBackend::Window* HostOf(HWND inWindow) { return mHost.Find(GetWindowReference(inWindow)); }

  static size_t QueueCount() { return Halvorn::CMessageQueue::GetMainMessageQueue()->GetMessageCount(); }

  Halvorn::FakeHostBackend mHost;
  std::vector<std::string> mClasses;
};
