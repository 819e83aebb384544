#include "Window/SDLHostBackend.h"
#include "Window/GLWindow.h"
#include "Window/SDLHostEvent.h"
#include "Window/WindowFunctions.h"
#include "Window/X11WindowSystem.h"

#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace Halvorn {

namespace {

const char kOwnerKey[] = "Halvorn.CWindow";

SDL_Window* ToSDL(HostWindowRef inWindow) { return reinterpret_cast<SDL_Window*>(inWindow); }
HostWindowRef FromSDL(SDL_Window* inWindow) { return reinterpret_cast<HostWindowRef>(inWindow); }

}  // namespace

SDLHostBackend::~SDLHostBackend() {
  for (SDL_Window* window : mWindows) SDL_DestroyWindow(window);
  if (mVideoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool SDLHostBackend::StartVideo() {
  if (mVideoTried) return mVideoStarted;
  mVideoTried = true;
  const bool driverChosen = std::getenv("SDL_VIDEODRIVER") != nullptr;
  if (!driverChosen) SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
  // Closing the last window is a close message, not also a quit.
  SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
  mVideoStarted = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
  if (!mVideoStarted && !driverChosen) {
    // No X server: let SDL pick whatever the session offers.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "");
    mVideoStarted = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    // A driver that shows nothing counts as no display unless it was asked for: the program would run
    // invisibly.
    const char* name = mVideoStarted ? SDL_GetCurrentVideoDriver() : nullptr;
    if (name != nullptr && (std::strcmp(name, "offscreen") == 0 || std::strcmp(name, "dummy") == 0)) {
      SDL_QuitSubSystem(SDL_INIT_VIDEO);
      mVideoStarted = false;
    }
  }
  if (mVideoStarted) KeepWindowSystemErrorsNonFatal();
  return mVideoStarted;
}

SDL_Window* SDLHostBackend::Live(HostWindowRef inWindow) const {
  SDL_Window* window = ToSDL(inWindow);
  return (window && mWindows.count(window)) ? window : nullptr;
}

HostWindowRef SDLHostBackend::CreateHostWindow(const HostWindowSpec& inSpec) {
  if (!StartVideo()) return nullptr;
  Uint32 flags = SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL;
  if (inSpec.kind == HostWindowKind::kPlain) flags |= SDL_WINDOW_BORDERLESS;
  if (inSpec.resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (inSpec.topmost) flags |= SDL_WINDOW_ALWAYS_ON_TOP | SDL_WINDOW_SKIP_TASKBAR;
  const int width = inSpec.content.right - inSpec.content.left;
  const int height = inSpec.content.bottom - inSpec.content.top;
  // SDL refuses empty windows; a null frame (the desktop window's) becomes one pixel until it is sized.
  const int w = width > 0 ? width : 1;
  const int h = height > 0 ? height : 1;
  SDL_Window* window = SDL_CreateWindow("", inSpec.content.left, inSpec.content.top, w, h, flags);
  if (!window) {
    // A driver without OpenGL (the dummy one) still gives a window; the renderer checks for itself.
    window = SDL_CreateWindow("", inSpec.content.left, inSpec.content.top, w, h, flags & ~SDL_WINDOW_OPENGL);
  }
  if (!window) return nullptr;
  mWindows.insert(window);
  return FromSDL(window);
}

void SDLHostBackend::DestroyHostWindow(HostWindowRef inWindow) {
  if (SDL_Window* window = Live(inWindow)) {
    mWindows.erase(window);
    SDL_DestroyWindow(window);
  }
}

bool SDLHostBackend::IsHostWindowValid(HostWindowRef inWindow) { return Live(inWindow) != nullptr; }

void SDLHostBackend::SetHostWindowOwner(HostWindowRef inWindow, void* inOwner) {
  if (SDL_Window* window = Live(inWindow)) SDL_SetWindowData(window, kOwnerKey, inOwner);
}

void* SDLHostBackend::GetHostWindowOwner(HostWindowRef inWindow) {
  SDL_Window* window = Live(inWindow);
  return window ? SDL_GetWindowData(window, kOwnerKey) : nullptr;
}

uint32_t SDLHostBackend::GetHostWindowID(HostWindowRef inWindow) {
  SDL_Window* window = Live(inWindow);
  return window ? SDL_GetWindowID(window) : 0;
}

HostWindowRef SDLHostBackend::GetHostWindowFromID(uint32_t inID) {
  if (!mVideoStarted || inID == 0) return nullptr;
  return FromSDL(Live(FromSDL(SDL_GetWindowFromID(inID))));
}

void SDLHostBackend::ShowHostWindow(HostWindowRef inWindow, bool inShow) {
  SDL_Window* window = Live(inWindow);
  if (!window) return;
  if (inShow)
    SDL_ShowWindow(window);
  else
    SDL_HideWindow(window);
}

bool SDLHostBackend::IsHostWindowShown(HostWindowRef inWindow) {
  SDL_Window* window = Live(inWindow);
  return window && (SDL_GetWindowFlags(window) & SDL_WINDOW_SHOWN) != 0;
}

RECT SDLHostBackend::GetContentBounds(HostWindowRef inWindow) {
  RECT bounds{0, 0, 0, 0};
  if (SDL_Window* window = Live(inWindow)) {
    int x = 0, y = 0, w = 0, h = 0;
    SDL_GetWindowPosition(window, &x, &y);
    SDL_GetWindowSize(window, &w, &h);
    bounds = RECT{x, y, x + w, y + h};
  }
  return bounds;
}

void SDLHostBackend::SetContentBounds(HostWindowRef inWindow, const RECT& inBounds) {
  SDL_Window* window = Live(inWindow);
  if (!window) return;
  const int w = inBounds.right - inBounds.left;
  const int h = inBounds.bottom - inBounds.top;
  SDL_SetWindowSize(window, w > 0 ? w : 1, h > 0 ? h : 1);
  SDL_SetWindowPosition(window, inBounds.left, inBounds.top);
}

void SDLHostBackend::SetHostWindowTitle(HostWindowRef inWindow, const char* inUTF8) {
  if (SDL_Window* window = Live(inWindow)) SDL_SetWindowTitle(window, inUTF8 ? inUTF8 : "");
}

void SDLHostBackend::CollapseHostWindow(HostWindowRef inWindow, bool inCollapse) {
  SDL_Window* window = Live(inWindow);
  if (!window) return;
  if (inCollapse)
    SDL_MinimizeWindow(window);
  else
    SDL_RestoreWindow(window);
}

bool SDLHostBackend::IsHostWindowCollapsed(HostWindowRef inWindow) {
  SDL_Window* window = Live(inWindow);
  return window && (SDL_GetWindowFlags(window) & SDL_WINDOW_MINIMIZED) != 0;
}

bool SDLHostBackend::InvalidateHostWindow(HostWindowRef inWindow, const RECT&) {
  SDL_Window* window = Live(inWindow);
  if (!window) return false;
  // SDL repaints whole windows; an expose event for the window is the update request.
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.event = SDL_WINDOWEVENT_EXPOSED;
  event.window.windowID = SDL_GetWindowID(window);
  event.window.timestamp = SDL_GetTicks();
  return SDL_PushEvent(&event) == 1;
}

bool SDLHostBackend::FocusHostWindow(HostWindowRef inWindow) {
  SDL_Window* window = Live(inWindow);
  if (!window) return false;
  SDL_RaiseWindow(window);
  if (SDL_GetWindowFlags(window) & SDL_WINDOW_SHOWN) SDL_SetWindowInputFocus(window);
  return true;
}

HostWindowRef SDLHostBackend::GetFocusHostWindow() {
  if (!mVideoStarted) return nullptr;
  return FromSDL(Live(FromSDL(SDL_GetKeyboardFocus())));
}

RECT SDLHostBackend::GetMainDisplayBounds() {
  SDL_Rect rect{0, 0, 0, 0};
  if (!StartVideo() || SDL_GetDisplayBounds(0, &rect) != 0) return RECT{0, 0, 0, 0};
  return RECT{rect.x, rect.y, rect.x + rect.w, rect.y + rect.h};
}

bool SDLHostBackend::GetGlobalMousePosition(POINT& outPoint) {
  if (!mVideoStarted) return false;
  // Over one of our windows the pointer is where its last motion event put it. SDL's global query on X11
  // answers from a cache that only the input devices' raw motion refreshes: a pointer moved by absolute
  // events alone (a tablet, a touch screen, a remote desktop, a warp) would stay where it was.
  if (mHasPointer) {
    outPoint = POINT{mPointerX, mPointerY};
    return true;
  }
  int x = 0, y = 0;
  SDL_GetGlobalMouseState(&x, &y);
  outPoint = POINT{x, y};
  return true;
}

bool SDLHostBackend::SetGlobalMousePosition(const POINT& inPoint) {
  if (!mVideoStarted) return false;
  if (SDL_WarpMouseGlobal(int(inPoint.x), int(inPoint.y)) != 0) return false;
  // The motion the warp causes may come late, or not at all: the pointer is where it was put.
  if (mHasPointer) {
    mPointerX = int(inPoint.x);
    mPointerY = int(inPoint.y);
  }
  return true;
}

uint32_t SDLHostBackend::GetDoubleClickTicks() {
  // The interval SDL itself uses for click counts: the hint when set, else its 500 ms default.
  const char* hint = SDL_GetHint(SDL_HINT_MOUSE_DOUBLE_CLICK_TIME);
  long ms = hint ? std::strtol(hint, nullptr, 10) : 500;
  if (ms <= 0) ms = 500;
  return static_cast<uint32_t>(ms * 60 / 1000);
}

int SDLHostBackend::GetMouseButtonCount() { return 3; }

bool SDLHostBackend::IsMiddleButtonEnabled() { return true; }

bool SDLHostBackend::PollHostEvent(HostEvent& outEvent) {
  SDL_Event event;
  if (!mVideoStarted || SDL_PollEvent(&event) != 1) return false;
  // The modifier state SDL keeps is the one of the events pumped so far, which is what the record of a
  // mouse event carries.
  outEvent = HostEventFromSDL(event, static_cast<uint16_t>(SDL_GetModState()));
  NotePointer(event);
  // Dropped names are SDL's to free; the record does not carry them.
  if (event.type == SDL_DROPFILE || event.type == SDL_DROPTEXT) SDL_free(event.drop.file);
  return true;
}

void SDLHostBackend::NotePointer(const SDL_Event& inEvent) {
  if (inEvent.type == SDL_WINDOWEVENT && inEvent.window.event == SDL_WINDOWEVENT_LEAVE) {
    mHasPointer = false;
    return;
  }
  if (inEvent.type != SDL_MOUSEMOTION && inEvent.type != SDL_MOUSEBUTTONDOWN &&
      inEvent.type != SDL_MOUSEBUTTONUP)
    return;
  const uint32_t anID = inEvent.type == SDL_MOUSEMOTION ? inEvent.motion.windowID : inEvent.button.windowID;
  SDL_Window* aWindow = SDL_GetWindowFromID(anID);
  if (aWindow == nullptr || mWindows.count(aWindow) == 0) return;
  int aLeft = 0, aTop = 0;
  SDL_GetWindowPosition(aWindow, &aLeft, &aTop);
  const bool isMotion = inEvent.type == SDL_MOUSEMOTION;
  mPointerX = aLeft + (isMotion ? inEvent.motion.x : inEvent.button.x);
  mPointerY = aTop + (isMotion ? inEvent.motion.y : inEvent.button.y);
  mHasPointer = true;
}

uint32_t SDLHostBackend::GetHostTicks() { return SDL_GetTicks(); }

void SDLHostBackend::WaitForHostEvent(uint32_t inMilliseconds) {
  if (mVideoStarted)
    SDL_WaitEventTimeout(nullptr, static_cast<int>(inMilliseconds));
  else
    std::this_thread::sleep_for(std::chrono::milliseconds(inMilliseconds));
}

SDL_Window* GetGLWindow(HWND inWindow) {
  if (!HasHostBackend()) return nullptr;
  auto* backend = dynamic_cast<SDLHostBackend*>(&GetHostBackend());
  if (!backend) return nullptr;
  SDL_Window* window = backend->GetSDLWindow(GetWindowReference(inWindow));
  return window && (SDL_GetWindowFlags(window) & SDL_WINDOW_OPENGL) ? window : nullptr;
}

}  // namespace Halvorn
