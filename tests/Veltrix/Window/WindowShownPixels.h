// What the window system shows in a window: kept apart from the tests, whose names its headers' macros
// would break.
#pragma once

#include <cstdint>
#include <vector>

struct SDL_Window;

namespace WindowTest {

// The window's shown pixels, top row first, as 0x00RRGGBB; empty when not on X11 or not readable.
std::vector<uint32_t> ShownPixels(SDL_Window* theWindow, int theWidth, int theHeight);
// The window's size as the window system has it; false when not on X11.
bool ShownSize(SDL_Window* theWindow, int& outWidth, int& outHeight);

}  // namespace WindowTest
