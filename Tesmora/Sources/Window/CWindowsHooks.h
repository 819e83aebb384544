// Window hooks: a process-wide table of installed hooks by type. The keyboard and mouse hooks see the
// messages made from host events before they are queued, and may swallow them.
#pragma once

#include <map>
#include <vector>

#include "Window/WindowTypes.h"

namespace Halvorn {

class CWindowsHooks;
using HookMap = std::map<UINT, std::vector<CWindowsHooks*>>;

class CWindowsHooks {
 public:
  CWindowsHooks(int inHookType, HOOKPROC inProc);
  virtual ~CWindowsHooks() = default;
  CWindowsHooks(const CWindowsHooks&) = delete;
  CWindowsHooks& operator=(const CWindowsHooks&) = delete;

  UINT GetHookType() const { return mHookType; }
  LRESULT Execute(int inCode, WPARAM inWParam, LPARAM inLParam) const;

  static void AddHook(CWindowsHooks* inHook);
  // False for a hook that is not installed.
  static bool RemoveHook(CWindowsHooks* inHook);
  static bool IsInstalled(const CWindowsHooks* inHook);
  static bool IsHookActive(UINT inHookType);
  // Calls the earliest installed hook of the type; 0 without one.
  static LRESULT InvokeHook(UINT inHookType, int inCode, WPARAM inWParam, LPARAM inLParam);
  // Calls the hook installed after the given one; 0 when it is the last or not installed.
  static LRESULT InvokeHook(CWindowsHooks* inHook, int inCode, WPARAM inWParam, LPARAM inLParam);

 private:
  static HookMap& GetHooks();

  UINT mHookType;
  HOOKPROC mProc;
};

}  // namespace Halvorn

HHOOK SetWindowsHookExA(int idHook, HOOKPROC lpfn, HINSTANCE hmod, DWORD dwThreadId);
HHOOK SetWindowsHookExW(int idHook, HOOKPROC lpfn, HINSTANCE hmod, DWORD dwThreadId);
BOOL UnhookWindowsHookEx(HHOOK hhk);
LRESULT CallNextHookEx(HHOOK hhk, int nCode, WPARAM wParam, LPARAM lParam);
