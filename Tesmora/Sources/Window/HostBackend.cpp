/*
 * Holds the one backend of the process and the thread that made or installed it. GetHostBackend
 * makes the SDL one under the lock when the pointer is null, and SetHostBackend swaps the pointer.
 */
#include "Window/HostBackend.h"

#include <atomic>
#include <mutex>
#include <thread>

#include "Input/InputState.h"
#include "Window/SDLHostBackend.h"
#include "Window/WindowFunctions.h"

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
  // Looks again under the lock, since another thread may have stored a backend after the first
  // load. The mutex gives the ordering, so relaxed is enough.
  backend = sBackend.load(std::memory_order_relaxed);
  if (!backend) {
    if (!sSDLBackend) sSDLBackend = new SDLHostBackend();
    backend = sSDLBackend;
    sHostThread = std::this_thread::get_id();
    CInputState::SetMousePointSource(&GetCursorPos);
    // Stored last: a thread that reads the pointer without the lock then also sees the finished
    // backend.
    sBackend.store(backend, std::memory_order_release);
  }
  return *backend;
}

bool HasHostBackend() { return sBackend.load(std::memory_order_acquire) != nullptr; }

void SetHostBackend(IHostBackend* inBackend) {
  std::lock_guard<std::mutex> lock(sBackendLock);
  sHostThread = std::this_thread::get_id();
  CInputState::SetMousePointSource(&GetCursorPos);
  sBackend.store(inBackend, std::memory_order_release);
}

bool IsHostThread() {
  if (!HasHostBackend()) return false;
  std::lock_guard<std::mutex> lock(sBackendLock);
  return sHostThread == std::this_thread::get_id();
}

}  // namespace Halvorn
