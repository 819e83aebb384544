// Registered window classes: the process-wide registry by name, atoms, class values and class-extra bytes.
#pragma once

#include <map>
#include <string>

#include "Window/WindowTypes.h"

namespace Halvorn {

class CWindowClass {
 public:
  explicit CWindowClass(const WNDCLASSEXA& inClass);
  ~CWindowClass();
  CWindowClass(const CWindowClass&) = delete;
  CWindowClass& operator=(const CWindowClass&) = delete;

  // Enters the class under its name and gives it the next atom; false (and atom -1) when the name is taken.
  static bool RegisterClassA(CWindowClass* inClass);
  static bool FindClass(const char* inName, CWindowClass*& outClass);
  // Removes and destroys the class; refused while windows made from it still exist.
  static bool UnRegisterClass(const char* inName);

  // Class values by index: the negative GCL/GCW indices, or 4 bytes at a byte offset of the extra block.
  LONG_PTR GetValue(int inIndex) const;
  // Returns the previous value; read-only and unknown negative indices are ignored (answer 0).
  LONG_PTR SetValue(int inIndex, LONG_PTR inValue);

  // True when the index names a value: a negative class index, or a 4-byte cell wholly inside the
  // class-extra block.
  bool IsValidIndex(int inIndex) const { return inIndex < 0 || inIndex <= mExtraSize - 4; }

  const std::string& GetName() const { return mName; }
  int32_t GetAtom() const { return mAtom; }
  WNDPROC GetWindowProc() const { return mClass.lpfnWndProc; }
  int GetWindowExtraSize() const { return mClass.cbWndExtra; }
  // Windows made from the class; a class in use cannot be unregistered.
  void AddWindowUse() { ++mWindowCount; }
  void RemoveWindowUse() { --mWindowCount; }
  int GetWindowCount() const { return mWindowCount; }

 private:
  using Registry = std::map<std::string, CWindowClass*>;
  static Registry& GetRegistry();

  WNDCLASSEXA mClass;
  std::string mName;
  int32_t mAtom = -1;
  int32_t mExtraSize = 0;
  BYTE* mExtra = nullptr;
  int mWindowCount = 0;

  static int32_t smUniqueAtom;
};

}  // namespace Halvorn

ATOM RegisterClassA(const WNDCLASSA* lpWndClass);
ATOM RegisterClassExA(const WNDCLASSEXA* lpWndClass);
BOOL UnregisterClassA(LPCSTR lpClassName, HINSTANCE hInstance);
