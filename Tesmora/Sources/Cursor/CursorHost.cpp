/*
 * Carries out cursor requests through SDL2, or through an installed host that takes its place.
 * Callers reach either one through GetCursorHost(), and the SDL2 host checks for running video
 * before each SDL cursor call.
 */
#include "Cursor/CursorHost.h"

#include <SDL.h>

namespace Halvorn {

namespace {

SDL_Cursor* ToSDL(HostCursorRef inCursor) { return reinterpret_cast<SDL_Cursor*>(inCursor); }
HostCursorRef FromSDL(SDL_Cursor* inCursor) { return reinterpret_cast<HostCursorRef>(inCursor); }

// SDL2 cursors need the video subsystem; before it runs, nothing can be made or shown.
class SDLCursorHost final : public ICursorHost {
 public:
  HostCursorRef CreateBitmapCursor(const uint8_t* inData, const uint8_t* inMask, int inWidth, int inHeight,
                                   int inHotX, int inHotY) override {
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return nullptr;
    return FromSDL(SDL_CreateCursor(inData, inMask, inWidth, inHeight, inHotX, inHotY));
  }
  HostCursorRef CreateSystemCursor(int32_t inNumber) override {
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return nullptr;
    switch (inNumber) {
      case kHostCursorIBeam:
        return FromSDL(SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_IBEAM));
      // Cross and plus share one SDL shape.
      case kHostCursorCross:
      case kHostCursorPlus:
        return FromSDL(SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_CROSSHAIR));
      case kHostCursorWatch:
        return FromSDL(SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_WAIT));
      default:
        return nullptr;
    }
  }
  void ReleaseCursor(HostCursorRef inCursor) override {
    // A handle that outlives the video subsystem is dropped here without reaching SDL.
    if (inCursor && SDL_WasInit(SDL_INIT_VIDEO)) SDL_FreeCursor(ToSDL(inCursor));
  }
  void ShowCursor(HostCursorRef inCursor) override {
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
    SDL_SetCursor(inCursor ? ToSDL(inCursor) : SDL_GetDefaultCursor());
    // Setting a cursor does not undo an earlier HideCursor(), so the pointer is enabled as well.
    SDL_ShowCursor(SDL_ENABLE);
  }
  void ResetToArrow() override {
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_SetCursor(SDL_GetDefaultCursor());
  }
  void HideCursor() override {
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_ShowCursor(SDL_DISABLE);
  }
};

ICursorHost* sInstalled = nullptr;

}  // namespace

ICursorHost& GetCursorHost() {
  // Built on the first call, so static initialisers in other files, such as the start cursor's,
  // can already use it.
  static SDLCursorHost sSDLHost;
  return sInstalled ? *sInstalled : sSDLHost;
}

void SetCursorHost(ICursorHost* inHost) { sInstalled = inHost; }

}  // namespace Halvorn
