// What the X window system itself says of a window, and a request it refuses: kept apart from the tests,
// whose names its headers' macros would break.
#pragma once

struct SDL_Window;

namespace WindowSystemProbe {

// The window's place and size as the X server has them (not as SDL reports them); false off X11.
bool Geometry(SDL_Window* theWindow, int& outX, int& outY, int& outWidth, int& outHeight);
// Asks the X server of theWindow to map a window that does not exist and waits for its answer, an error.
void MakeARefusedRequest(SDL_Window* theWindow);

}  // namespace WindowSystemProbe
