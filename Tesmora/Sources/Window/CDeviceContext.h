// Device contexts: kernel objects tied to a window that answer the window's capabilities and carry a
// drawing transform. The program draws through its own renderers and only asks capabilities here.
#pragma once

#include "Handle/KernelObject.h"
#include "Window/WindowTypes.h"

namespace Halvorn {

// The host drawing state of a context: an affine transform (x' = a x + c y + tx, y' = b x + d y + ty).
struct DrawingContext {
  double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
  bool drawing = false;
};

class CWindow;

class CDeviceContext : public CKernelObject {
 public:
  CDeviceContext(HWND inWindow, bool inClient);
  ~CDeviceContext() override;

  // The window when it still lives; null for a context without a window or whose window is gone.
  CWindow* GetWindow() const;
  bool IsWindowContext() const { return mWindow != nullptr; }
  bool GetClientDC() const { return mClient; }
  void SetClientDC(bool inClient) { mClient = inClient; }
  // Made on first use.
  DrawingContext* GetCGContext();
  DrawingContext getTransformationMatrix();
  int32_t GetCaps(int inIndex) const;

 private:
  // Kept as a handle and looked up when used, so a context that outlives its window never reads it.
  HWND mWindow;
  DrawingContext* mDrawingContext = nullptr;
  bool mClient;
};

}  // namespace Halvorn

HDC GetDCEx(HWND hWnd, HRGN hrgnClip, DWORD flags);
HDC GetDC(HWND hWnd);
HDC GetWindowDC(HWND hWnd);
BOOL ReleaseDC(HWND hWnd, HDC hDC);
BOOL DeleteDC(HDC hdc);
int GetDeviceCaps(HDC hdc, int index);
BOOL SetWorldTransform(HDC hdc, const XFORM* lpxf);
HDC BeginPaint(HWND hWnd, LPPAINTSTRUCT lpPaint);
BOOL EndPaint(HWND hWnd, const PAINTSTRUCT* lpPaint);
