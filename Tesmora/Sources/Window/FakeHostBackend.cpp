/*
 * Answers the host calls from memory. CreateHostWindow files a record in mWindows under a fresh
 * number and hands out the record's address as the ref. Calls that take a ref look it up with
 * Find, so one that matches no live record gets false, zero, null, an empty rectangle or no
 * effect. Focus is kept as a window number and resolved when asked for. Events leave in the order
 * they were pushed, and waits are noted instead of slept.
 */
#include "Window/FakeHostBackend.h"

namespace Halvorn {

namespace {
// The ref is the record's address under an opaque type, so a null record gives a null ref.
HostWindowRef ToRef(FakeHostBackend::Window* inWindow) { return reinterpret_cast<HostWindowRef>(inWindow); }
}  // namespace

// Compares addresses and doesn't cast the ref back, so a stale ref is not dereferenced.
FakeHostBackend::Window* FakeHostBackend::Find(HostWindowRef inWindow) {
  for (auto& entry : mWindows)
    if (ToRef(entry.second.get()) == inWindow) return entry.second.get();
  return nullptr;
}

FakeHostBackend::Window* FakeHostBackend::FindByID(uint32_t inID) {
  auto it = mWindows.find(inID);
  return it == mWindows.end() ? nullptr : it->second.get();
}

HostWindowRef FakeHostBackend::CreateHostWindow(const HostWindowSpec& inSpec) {
  if (mFailCreate) return nullptr;
  auto window = std::make_unique<Window>();
  window->id = mNextID++;
  window->spec = inSpec;
  window->content = inSpec.content;
  // Taken before the move below, which leaves the local pointer empty. The map holds pointers, so
  // the record keeps this address as other windows come and go.
  HostWindowRef ref = ToRef(window.get());
  mWindows[window->id] = std::move(window);
  return ref;
}

void FakeHostBackend::DestroyHostWindow(HostWindowRef inWindow) {
  if (Window* window = Find(inWindow)) {
    // Numbers start at 1, so 0 stands for no focus and FindByID(0) gives null.
    if (mFocusID == window->id) mFocusID = 0;
    mWindows.erase(window->id);
  }
}

bool FakeHostBackend::IsHostWindowValid(HostWindowRef inWindow) { return Find(inWindow) != nullptr; }

void FakeHostBackend::SetHostWindowOwner(HostWindowRef inWindow, void* inOwner) {
  if (Window* window = Find(inWindow)) window->owner = inOwner;
}

void* FakeHostBackend::GetHostWindowOwner(HostWindowRef inWindow) {
  Window* window = Find(inWindow);
  return window ? window->owner : nullptr;
}

uint32_t FakeHostBackend::GetHostWindowID(HostWindowRef inWindow) {
  Window* window = Find(inWindow);
  return window ? window->id : 0;
}

HostWindowRef FakeHostBackend::GetHostWindowFromID(uint32_t inID) { return ToRef(FindByID(inID)); }

void FakeHostBackend::ShowHostWindow(HostWindowRef inWindow, bool inShow) {
  if (Window* window = Find(inWindow)) window->shown = inShow;
}

bool FakeHostBackend::IsHostWindowShown(HostWindowRef inWindow) {
  Window* window = Find(inWindow);
  return window && window->shown;
}

RECT FakeHostBackend::GetContentBounds(HostWindowRef inWindow) {
  Window* window = Find(inWindow);
  return window ? window->content : RECT{0, 0, 0, 0};
}

void FakeHostBackend::SetContentBounds(HostWindowRef inWindow, const RECT& inBounds) {
  if (Window* window = Find(inWindow)) window->content = inBounds;
}

void FakeHostBackend::SetHostWindowTitle(HostWindowRef inWindow, const char* inUTF8) {
  // A std::string may not be assigned a null pointer, so null becomes an empty title.
  if (Window* window = Find(inWindow)) window->title = inUTF8 ? inUTF8 : "";
}

void FakeHostBackend::CollapseHostWindow(HostWindowRef inWindow, bool inCollapse) {
  if (Window* window = Find(inWindow)) window->collapsed = inCollapse;
}

bool FakeHostBackend::IsHostWindowCollapsed(HostWindowRef inWindow) {
  Window* window = Find(inWindow);
  return window && window->collapsed;
}

bool FakeHostBackend::InvalidateHostWindow(HostWindowRef inWindow, const RECT& inRect) {
  Window* window = Find(inWindow);
  if (!window) return false;
  // The rectangle is only recorded. No exposed event is queued; a test that wants one pushes it.
  window->invalidated.push_back(inRect);
  return true;
}

bool FakeHostBackend::FocusHostWindow(HostWindowRef inWindow) {
  Window* window = Find(inWindow);
  if (!window) return false;
  mFocusID = window->id;
  return true;
}

HostWindowRef FakeHostBackend::GetFocusHostWindow() { return ToRef(FindByID(mFocusID)); }

bool FakeHostBackend::GetGlobalMousePosition(POINT& outPoint) {
  outPoint = mMouse;
  return true;
}

bool FakeHostBackend::PollHostEvent(HostEvent& outEvent) {
  if (mEvents.empty()) return false;
  outEvent = mEvents.front();
  mEvents.pop_front();
  return true;
}

void FakeHostBackend::WaitForHostEvent(uint32_t inMilliseconds) {
  // Noted before the callback runs, so the callback already sees this wait in mWaits. The call
  // returns without blocking.
  mWaits.push_back(inMilliseconds);
  if (mOnWait) mOnWait(inMilliseconds);
}

}  // namespace Halvorn
