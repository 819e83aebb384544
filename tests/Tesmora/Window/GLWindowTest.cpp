// The renderer's way to the SDL window behind an HWND: only windows the SDL backend made with OpenGL.
#include <gtest/gtest.h>

#include "Support/FakeHostFixture.h"
#include "Window/GLWindow.h"

namespace {

using GLWindowOnTheFakeHost = FakeHostTest;

TEST_F(GLWindowOnTheFakeHost, NoHostWindowIsAnSDLWindow) {
  HWND window = CreateWindowExA(0, "NoClass", nullptr, 0, 0, 0, 64, 64, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(window, nullptr);
  EXPECT_NE(GetWindowReference(window), nullptr);
  EXPECT_EQ(Halvorn::GetGLWindow(window), nullptr);
  EXPECT_EQ(Halvorn::GetGLWindow(nullptr), nullptr);
}

TEST(GLWindowOnSDL, TheDummyDriverGivesWindowsWithoutOpenGL) {
  ASSERT_STREQ(std::getenv("SDL_VIDEODRIVER"), "dummy");
  Halvorn::SetHostBackend(nullptr);
  HWND window = CreateWindowExA(0, "NoClass", nullptr, 0, 0, 0, 64, 64, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(Halvorn::GetGLWindow(window), nullptr);
  DestroyWindow(window);
  // A handle that is no longer a window.
  EXPECT_EQ(Halvorn::GetGLWindow(window), nullptr);
}

}  // namespace
