// What the platform layer asks of the X window system beneath SDL's X11 driver: its errors kept from ending
// the program, and whether a window manager runs that carries out full-screen requests. Elsewhere (another
// SDL driver) neither applies.
#pragma once

struct SDL_Window;

namespace Halvorn {

// On X11, every error the window system reports from now on is written once to standard error and the
// program goes on: Xlib's own handler ends the process, where a refused request costs at most one picture.
void KeepWindowSystemErrorsNonFatal();
// Whether the window's display has a window manager to carry out SDL's full-screen request; true off X11.
// Without one, SDL reports the display's size for the window at once while the window stays as it was.
bool HasWindowManager(SDL_Window* inWindow);

}  // namespace Halvorn
