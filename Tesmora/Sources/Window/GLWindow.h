// The host window an OpenGL renderer draws into: the SDL window behind an HWND.
#pragma once

#include "System/Win32Types.h"

struct SDL_Window;

namespace Halvorn {

// The SDL window behind a live window when the SDL backend made it with OpenGL; null under another
// backend (the fake one of tests), for a handle that is not a live window, or for a window made by a
// video driver without OpenGL. Never starts the host.
SDL_Window* GetGLWindow(HWND inWindow);

}  // namespace Halvorn
