// Smoke tests of the SDL2 backend with SDL's dummy video driver: real host windows, real event pumping.
#include <gtest/gtest.h>

#include <SDL.h>

#include <utility>

#include "Window/tesmora_events.h"
#include "Window/CWindowClass.h"
#include "Window/HostBackend.h"
#include "Window/WindowFunctions.h"

namespace {

int gPaints = 0;
LRESULT SmokeProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_PAINT) ++gPaints;
  return DefWindowProcA(hWnd, message, wParam, lParam);
}

}  // namespace

TEST(SDLBackendTest, ARealWindowIsMadeMovedPumpedAndDestroyed) {
  ASSERT_STREQ(std::getenv("SDL_VIDEODRIVER"), "dummy");
  Halvorn::SetHostBackend(nullptr);
  // Nothing starts the host before it is needed (unless an earlier test in this process started it).
  if (::testing::UnitTest::GetInstance()->test_to_run_count() == 1) {
    EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
  }

  WNDCLASSA windowClass{};
  windowClass.lpfnWndProc = SmokeProc;
  windowClass.lpszClassName = "SmokeWindow";
  ASSERT_NE(RegisterClassA(&windowClass), 0xFFFF);
  HWND window = CreateWindowExA(0, "SmokeWindow", "Smoke", WS_CAPTION | WS_SYSMENU, 40, 62, 320, 240, nullptr,
                                nullptr, nullptr, nullptr);
  ASSERT_NE(window, nullptr);
  gPaints = 0;
  EXPECT_NE(SDL_WasInit(SDL_INIT_VIDEO), 0u);
  EXPECT_TRUE(IsWindow(window));
  auto* sdlWindow = reinterpret_cast<SDL_Window*>(GetWindowReference(window));
  EXPECT_STREQ(SDL_GetWindowTitle(sdlWindow), "Smoke");
  EXPECT_EQ(xGetWindowHandle(GetWindowReference(window)), window);

  EXPECT_EQ(__ShowWindow(window, SW_SHOW), 1);
  EXPECT_TRUE(SDL_GetWindowFlags(sdlWindow) & SDL_WINDOW_SHOWN);
  EXPECT_EQ(__MoveWindow(window, 100, 78, 640, 502, TRUE), 1);
  RECT frame;
  GetWindowRect(window, &frame);
  EXPECT_EQ(frame.left, 100);
  EXPECT_EQ(frame.top, 78);
  int x = 0, y = 0, w = 0, h = 0;
  SDL_GetWindowPosition(sdlWindow, &x, &y);
  SDL_GetWindowSize(sdlWindow, &w, &h);
  EXPECT_EQ(y, 100);  // the content sits below the title bar
  EXPECT_EQ(w, 640);
  EXPECT_EQ(h, 480);

  // An invalidation comes back through the host as an event; pumping drains the host's queue.
  EXPECT_EQ(InvalidateRect(window, nullptr, FALSE), 1);
  MSG msg;
  for (int i = 0; i < 5; ++i) PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE);
  EXPECT_EQ(SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT), 0);

  PostMessageA(window, WM_PAINT, 0, 0);
  ASSERT_EQ(GetMessageA(&msg, nullptr, 0, 0), 1);
  DispatchMessageA(&msg);
  EXPECT_EQ(gPaints, 1);

  EXPECT_GT(xGetSystemMetrics(SM_CXSCREEN), 0);
  POINT cursor;
  EXPECT_EQ(GetCursorPos(&cursor), 1);

  EXPECT_EQ(DestroyWindow(window), 1);
  EXPECT_FALSE(IsWindow(window));
  EXPECT_EQ(UnregisterClassA("SmokeWindow", nullptr), 1);
}

// Over a window the pointer is where its last motion event put it, an absolute one too (a tablet, a touch
// screen, a remote desktop): the host's own global query may answer from a cache that only relative
// device motion refreshes.
TEST(SDLBackendTest, ThePointerOverAWindowIsWhereItsLastMotionPutIt) {
  Halvorn::SetHostBackend(nullptr);
  HWND window =
      CreateWindowExA(0, "NoClass", nullptr, 0, 200, 150, 320, 240, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(__ShowWindow(window, SW_SHOW), 1);
  auto* sdlWindow = reinterpret_cast<SDL_Window*>(GetWindowReference(window));
  int left = 0, top = 0;
  SDL_GetWindowPosition(sdlWindow, &left, &top);
  // An absolute motion as the host reports it: a jump, with no relative device motion anywhere.
  for (const auto& [x, y] : {std::pair{30, 40}, std::pair{290, 10}}) {
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.windowID = SDL_GetWindowID(sdlWindow);
    motion.motion.x = x;
    motion.motion.y = y;
    ASSERT_EQ(SDL_PushEvent(&motion), 1);
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    }
    POINT cursor{};
    ASSERT_EQ(GetCursorPos(&cursor), 1);
    EXPECT_EQ(cursor.x, left + x);
    EXPECT_EQ(cursor.y, top + y);
  }
  // Once it has left the window the host's own answer counts again.
  SDL_Event leave{};
  leave.type = SDL_WINDOWEVENT;
  leave.window.windowID = SDL_GetWindowID(sdlWindow);
  leave.window.event = SDL_WINDOWEVENT_LEAVE;
  ASSERT_EQ(SDL_PushEvent(&leave), 1);
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
  }
  int globalX = 0, globalY = 0;
  SDL_GetGlobalMouseState(&globalX, &globalY);
  POINT cursor{};
  ASSERT_EQ(GetCursorPos(&cursor), 1);
  EXPECT_EQ(cursor.x, globalX);
  EXPECT_EQ(cursor.y, globalY);
  EXPECT_EQ(DestroyWindow(window), 1);
}

TEST(SDLBackendTest, GetMessageWaitsInTheHostForATimer) {
  Halvorn::SetHostBackend(nullptr);
  HWND window = CreateWindowExA(0, "NoClass", nullptr, 0, 0, 0, 64, 64, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(window, nullptr);
  ASSERT_EQ(SetTimer(window, 9, 10, nullptr), 9u);
  MSG msg{};
  do {
    ASSERT_EQ(GetMessageA(&msg, nullptr, 0, 0), 1);
  } while (msg.message != WM_TIMER);
  EXPECT_EQ(msg.hwnd, window);
  EXPECT_EQ(msg.wParam, 9u);
  DestroyWindow(window);
}
