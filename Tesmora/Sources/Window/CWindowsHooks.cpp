/*
 * Keeps the installed hooks in one table, a list per hook type in order of installation, and runs
 * them as a chain. An event calls the first hook of its type; later ones run only if each hook
 * passes the call on through CallNextHookEx. The handle given to callers is the hook object's
 * address, valid until UnhookWindowsHookEx removes and deletes it.
 */
#include "Window/CWindowsHooks.h"

#include <algorithm>

#include "System/HostAssert.h"

namespace Halvorn {

CWindowsHooks::CWindowsHooks(int inHookType, HOOKPROC inProc)
    : mHookType(static_cast<UINT>(inHookType)), mProc(inProc) {
  // The check uses the signed argument, because in the unsigned mHookType a negative type would
  // already be a huge positive number.
  const int hookType = inHookType;
  HALVORN_ASSERT(hookType >= 0 && hookType <= WH_MAX);
}

LRESULT CWindowsHooks::Execute(int inCode, WPARAM inWParam, LPARAM inLParam) const {
  // A hook without a procedure answers 0 and does not pass the call on, so the chain ends there.
  return mProc ? mProc(inCode, inWParam, inLParam) : 0;
}

HookMap& CWindowsHooks::GetHooks() {
  static auto* sHooks = new HookMap();
  return *sHooks;
}

void CWindowsHooks::AddHook(CWindowsHooks* inHook) {
  if (inHook) GetHooks()[inHook->mHookType].push_back(inHook);
}

bool CWindowsHooks::RemoveHook(CWindowsHooks* inHook) {
  if (!inHook) return false;
  // Found by address across every type, so a handle that was already freed is never read.
  for (auto& entry : GetHooks()) {
    auto found = std::find(entry.second.begin(), entry.second.end(), inHook);
    if (found != entry.second.end()) {
      entry.second.erase(found);
      return true;
    }
  }
  return false;
}

bool CWindowsHooks::IsInstalled(const CWindowsHooks* inHook) {
  if (!inHook) return false;
  for (const auto& entry : GetHooks())
    if (std::find(entry.second.begin(), entry.second.end(), inHook) != entry.second.end()) return true;
  return false;
}

bool CWindowsHooks::IsHookActive(UINT inHookType) {
  auto& hooks = GetHooks();
  auto it = hooks.find(inHookType);
  // Removing the last hook leaves an empty list under its type, so finding the key alone does not
  // prove a hook is active.
  return it != hooks.end() && !it->second.empty();
}

LRESULT CWindowsHooks::InvokeHook(UINT inHookType, int inCode, WPARAM inWParam, LPARAM inLParam) {
  auto& hooks = GetHooks();
  auto it = hooks.find(inHookType);
  if (it == hooks.end() || it->second.empty()) return 0;
  return it->second.front()->Execute(inCode, inWParam, inLParam);
}

LRESULT CWindowsHooks::InvokeHook(CWindowsHooks* inHook, int inCode, WPARAM inWParam, LPARAM inLParam) {
  // This must come before mHookType is read: the search compares addresses only, so a stale handle
  // ends here without being dereferenced.
  if (!IsInstalled(inHook)) return 0;
  auto& chain = GetHooks()[inHook->mHookType];
  auto entry = std::find(chain.begin(), chain.end(), inHook);
  // With A and then B installed, passing on from A runs B, and passing on from B answers 0.
  if (entry == chain.end() || entry + 1 == chain.end()) return 0;
  return (*(entry + 1))->Execute(inCode, inWParam, inLParam);
}

}  // namespace Halvorn

using Halvorn::CWindowsHooks;

// The module and thread arguments are ignored; each hook applies to the whole process.
HHOOK SetWindowsHookExA(int idHook, HOOKPROC lpfn, HINSTANCE, DWORD) {
  auto* hook = new CWindowsHooks(idHook, lpfn);
  CWindowsHooks::AddHook(hook);
  return reinterpret_cast<HHOOK>(hook);
}

HHOOK SetWindowsHookExW(int idHook, HOOKPROC lpfn, HINSTANCE hmod, DWORD dwThreadId) {
  return SetWindowsHookExA(idHook, lpfn, hmod, dwThreadId);
}

BOOL UnhookWindowsHookEx(HHOOK hhk) {
  auto* hook = reinterpret_cast<CWindowsHooks*>(hhk);
  // A hook no longer installed (unhooked before) is left alone: freeing it again would be a double free.
  if (!hook || !CWindowsHooks::RemoveHook(hook)) return 0;
  delete hook;
  return 1;
}

LRESULT CallNextHookEx(HHOOK hhk, int nCode, WPARAM wParam, LPARAM lParam) {
  return CWindowsHooks::InvokeHook(reinterpret_cast<CWindowsHooks*>(hhk), nCode, wParam, lParam);
}
