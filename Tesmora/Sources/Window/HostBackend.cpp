#include "Window/HostBackend.h"

#include <SDL.h>

#include <atomic>
#include <mutex>
#include <thread>

#include "Window/SDLHostBackend.h"

namespace Halvorn {

namespace {

std::atomic<IHostBackend*> sBackend{nullptr};
std::mutex sBackendLock;
std::thread::id sHostThread;
// The lazily made SDL2 backend; it lives for the process once made.
SDLHostBackend* sSDLBackend = nullptr;

}  // namespace

IHostBackend& GetHostBackend() {
  IHostBackend* backend = sBackend.load(std::memory_order_acquire);
  if (backend) return *backend;
  std::lock_guard<std::mutex> lock(sBackendLock);
  backend = sBackend.load(std::memory_order_relaxed);
  if (!backend) {
    if (!sSDLBackend) sSDLBackend = new SDLHostBackend();
    backend = sSDLBackend;
    sHostThread = std::this_thread::get_id();
    sBackend.store(backend, std::memory_order_release);
  }
  return *backend;
}

bool HasHostBackend() { return sBackend.load(std::memory_order_acquire) != nullptr; }

void SetHostBackend(IHostBackend* inBackend) {
  std::lock_guard<std::mutex> lock(sBackendLock);
  sHostThread = std::this_thread::get_id();
  sBackend.store(inBackend, std::memory_order_release);
}

bool IsHostThread() {
  if (!HasHostBackend()) return false;
  std::lock_guard<std::mutex> lock(sBackendLock);
  return sHostThread == std::this_thread::get_id();
}

uint32_t GetEventWindowID(const SDL_Event& inEvent) {
  switch (inEvent.type) {
    case SDL_WINDOWEVENT:
      return inEvent.window.windowID;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      return inEvent.key.windowID;
    case SDL_TEXTEDITING:
      return inEvent.edit.windowID;
    case SDL_TEXTINPUT:
      return inEvent.text.windowID;
    case SDL_MOUSEMOTION:
      return inEvent.motion.windowID;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      return inEvent.button.windowID;
    case SDL_MOUSEWHEEL:
      return inEvent.wheel.windowID;
    case SDL_DROPFILE:
    case SDL_DROPTEXT:
    case SDL_DROPBEGIN:
    case SDL_DROPCOMPLETE:
      return inEvent.drop.windowID;
    default:
      if (inEvent.type >= SDL_USEREVENT && inEvent.type <= SDL_LASTEVENT) return inEvent.user.windowID;
      return 0;
  }
}

}  // namespace Halvorn
