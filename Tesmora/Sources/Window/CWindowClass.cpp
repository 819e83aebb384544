/*
 * Keeps window classes in one registry keyed by name and answers the Win32 class calls from it.
 * RegisterClassA widens its record and goes through RegisterClassExA, which wraps it in a heap
 * CWindowClass and enters that. The registry then holds the object until UnRegisterClass erases
 * and deletes it. GetValue and SetValue reach either fields of the stored record or the class's
 * extra bytes, chosen by the sign of the index.
 */
#include "Window/CWindowClass.h"

#include <cstring>

#include "System/LastError.h"
#include "System/HostAssert.h"

namespace Halvorn {

int32_t CWindowClass::smUniqueAtom = 0;

CWindowClass::Registry& CWindowClass::GetRegistry() {
  // Made on first use and never destroyed, so classes still registered at exit stay reachable.
  static Registry* sRegistry = new Registry();
  return *sRegistry;
}

// The name is copied because it serves as the registry key; mClass still holds the caller's own
// lpszClassName pointer.
CWindowClass::CWindowClass(const WNDCLASSEXA& inClass)
    : mClass(inClass),
      mName(inClass.lpszClassName ? inClass.lpszClassName : ""),
      mExtraSize(inClass.cbClsExtra) {
  // The trailing parentheses zero the block, so a cell reads 0 until it is set. With a size of
  // zero or less mExtra stays null.
  if (mExtraSize > 0) mExtra = new BYTE[static_cast<size_t>(mExtraSize)]();
}

CWindowClass::~CWindowClass() { delete[] mExtra; }

bool CWindowClass::RegisterClassA(CWindowClass* inClass) {
  Registry& registry = GetRegistry();
  if (!inClass || registry.count(inClass->mName)) return false;
  // Counting up before use makes the first atom 1, which leaves 0 free to mean failure. A rejected
  // class returns earlier and uses up no number.
  inClass->mAtom = ++smUniqueAtom;
  registry[inClass->mName] = inClass;
  return true;
}

bool CWindowClass::FindClass(const char* inName, CWindowClass*& outClass) {
  if (!inName) return false;
  Registry& registry = GetRegistry();
  auto it = registry.find(inName);
  if (it == registry.end()) return false;
  outClass = it->second;
  return true;
}

bool CWindowClass::UnRegisterClass(const char* inName) {
  if (!inName) return false;
  Registry& registry = GetRegistry();
  auto it = registry.find(inName);
  if (it == registry.end()) return false;
  CWindowClass* windowClass = it->second;
  // Live windows point at their class; freeing it under them would leave them dangling.
  if (windowClass->mWindowCount > 0) return false;
  registry.erase(it);
  delete windowClass;
  return true;
}

LONG_PTR CWindowClass::GetValue(int inIndex) const {
  // With 8 extra bytes, offsets 0 to 4 are accepted; 5 passes the first check but fails the
  // second, since 5 > 8 - 4.
  if (inIndex >= 0) {
    HALVORN_ASSERT(inIndex < mExtraSize);
    // A cell must lie wholly inside the block, not merely start in it.
    HALVORN_ASSERT(inIndex <= mExtraSize - 4);
    LONG value;
    // Copied bytewise because an offset need not be aligned for a LONG.
    std::memcpy(&value, mExtra + inIndex, sizeof value);
    return value;
  }
  switch (inIndex) {
    case GCW_ATOM:
      return mAtom;
    case GCL_STYLE:
      return static_cast<LONG_PTR>(mClass.style);
    case GCL_WNDPROC:
      return reinterpret_cast<LONG_PTR>(mClass.lpfnWndProc);
    case GCL_CBCLSEXTRA:
      return mClass.cbClsExtra;
    case GCL_CBWNDEXTRA:
      return mClass.cbWndExtra;
    default:
      return 0;
  }
}

LONG_PTR CWindowClass::SetValue(int inIndex, LONG_PTR inValue) {
  if (inIndex >= 0) {
    HALVORN_ASSERT(inIndex < mExtraSize);
    HALVORN_ASSERT(inIndex <= mExtraSize - 4);
    LONG old;
    std::memcpy(&old, mExtra + inIndex, sizeof old);
    const LONG value = static_cast<LONG>(inValue);
    std::memcpy(mExtra + inIndex, &value, sizeof value);
    return old;
  }
  // Read before the switch overwrites the field, so the caller gets the previous value.
  const LONG_PTR old = GetValue(inIndex);
  switch (inIndex) {
    case GCL_STYLE:
      mClass.style = static_cast<UINT>(inValue);
      break;
    case GCL_WNDPROC:
      mClass.lpfnWndProc = reinterpret_cast<WNDPROC>(inValue);
      break;
    // Only the recorded number changes. The block keeps its size from construction, and bounds
    // checks use mExtraSize, not this field.
    case GCL_CBCLSEXTRA:
      mClass.cbClsExtra = static_cast<int>(inValue);
      break;
    case GCL_CBWNDEXTRA:
      mClass.cbWndExtra = static_cast<int>(inValue);
      break;
    default:
      return 0;
  }
  return old;
}

}  // namespace Halvorn

ATOM RegisterClassExA(const WNDCLASSEXA* lpWndClass) {
  if (!lpWndClass) return 0;
  auto* windowClass = new Halvorn::CWindowClass(*lpWndClass);
  if (!Halvorn::CWindowClass::RegisterClassA(windowClass)) {
    // The earlier class of that name stays in force; the rejected one is not kept.
    delete windowClass;
    return 0xFFFF;
  }
  return static_cast<ATOM>(windowClass->GetAtom() & 0xFFFF);
}

ATOM RegisterClassA(const WNDCLASSA* lpWndClass) {
  if (!lpWndClass) return 0;
  WNDCLASSEXA ex{};
  ex.cbSize = 48;
  ex.style = lpWndClass->style;
  ex.lpfnWndProc = lpWndClass->lpfnWndProc;
  ex.cbClsExtra = lpWndClass->cbClsExtra;
  ex.cbWndExtra = lpWndClass->cbWndExtra;
  ex.hInstance = lpWndClass->hInstance;
  ex.hIcon = lpWndClass->hIcon;
  ex.hCursor = lpWndClass->hCursor;
  ex.hbrBackground = lpWndClass->hbrBackground;
  ex.lpszMenuName = lpWndClass->lpszMenuName;
  ex.lpszClassName = lpWndClass->lpszClassName;
  ex.hIconSm = nullptr;
  return RegisterClassExA(&ex);
}

BOOL UnregisterClassA(LPCSTR lpClassName, HINSTANCE) {
  Halvorn::CWindowClass* windowClass = nullptr;
  // UnRegisterClass gives the same false for an unknown name and for a class in use, so the second
  // case is singled out here to set its error code.
  if (Halvorn::CWindowClass::FindClass(lpClassName, windowClass) && windowClass->GetWindowCount() > 0) {
    SetLastError(ERROR_CLASS_HAS_WINDOWS);
    return 0;
  }
  return Halvorn::CWindowClass::UnRegisterClass(lpClassName) ? 1 : 0;
}
