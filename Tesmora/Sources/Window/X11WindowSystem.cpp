#include "Window/X11WindowSystem.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xatom.h>

#include <cstdio>

namespace Halvorn {

namespace {

// Errors reported on standard error before they are only counted: a request refused every frame would
// otherwise fill the output.
constexpr int kErrorsReported = 8;
int sErrorsSeen = 0;

int ReportError(Display* inDisplay, XErrorEvent* inError) {
  if (++sErrorsSeen > kErrorsReported) return 0;
  char text[128] = {};
  XGetErrorText(inDisplay, inError->error_code, text, sizeof text);
  std::fprintf(stderr, "X error %s (request %u.%u, serial %lu): the request is skipped\n", text,
               unsigned(inError->request_code), unsigned(inError->minor_code), inError->serial);
  return 0;
}

// A question whose answer may be an error (a window that is gone) asks it with this handler standing.
bool sRefused = false;
int NoteRefusal(Display*, XErrorEvent*) {
  sRefused = true;
  return 0;
}

// The window named by inWindow's property inName (a window id), or 0 when there is none or the window
// system refused the question.
Window WindowProperty(Display* inDisplay, Window inWindow, Atom inName) {
  sRefused = false;
  auto* previous = XSetErrorHandler(&NoteRefusal);
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  const int result = XGetWindowProperty(inDisplay, inWindow, inName, 0, 1, False, XA_WINDOW, &type, &format,
                                        &count, &after, &data);
  XSync(inDisplay, False);
  XSetErrorHandler(previous);
  Window found = 0;
  if (result == Success && !sRefused && data != nullptr && type == XA_WINDOW && format == 32 && count == 1)
    found = *reinterpret_cast<Window*>(data);
  if (data != nullptr) XFree(data);
  return found;
}

}  // namespace

void KeepWindowSystemErrorsNonFatal() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver != nullptr && SDL_strcmp(driver, "x11") == 0) XSetErrorHandler(&ReportError);
}

bool HasWindowManager(SDL_Window* inWindow) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (inWindow == nullptr || !SDL_GetWindowWMInfo(inWindow, &info) || info.subsystem != SDL_SYSWM_X11)
    return true;
  Display* display = info.info.x11.display;
  const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
  if (check == 0) return false;
  // The manager's check window names itself as well; a name left behind by a manager that is gone does not.
  const Window manager = WindowProperty(display, DefaultRootWindow(display), check);
  return manager != 0 && WindowProperty(display, manager, check) == manager;
}

}  // namespace Halvorn
