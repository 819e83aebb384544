/*
 * Hands out device contexts as HDCs, which are counted references to kernel objects, and answers
 * capability queries and transforms on them. GetDCEx shares the window's own context when there is
 * one and otherwise makes a new one; ReleaseDC, DeleteDC and EndPaint give the caller's reference
 * up through CloseHandle. BeginPaint and EndPaint bracket a paint by flagging the context's
 * drawing state and pointing cgContext at it.
 */
#include "Window/CDeviceContext.h"

#include <cstring>

#include "Window/tesmora_events.h"
#include "Window/CWindow.h"

namespace Halvorn {

namespace {
// The drawing state between BeginPaint and EndPaint.
DrawingContext* cgContext = nullptr;
}  // namespace

CDeviceContext::CDeviceContext(HWND inWindow, bool inClient) : mWindow(inWindow), mClient(inClient) {}

CDeviceContext::~CDeviceContext() {
  // A context can go away without EndPaint, and cgContext must not keep pointing at its deleted
  // state.
  if (cgContext == mDrawingContext) cgContext = nullptr;
  delete mDrawingContext;
}

CWindow* CDeviceContext::GetWindow() const { return CWindow::FromHandle(mWindow); }

DrawingContext* CDeviceContext::GetCGContext() {
  if (!mDrawingContext) mDrawingContext = new DrawingContext();
  return mDrawingContext;
}

// Returns a copy, so changing the result does not alter the context; SetWorldTransform writes
// through GetCGContext instead.
DrawingContext CDeviceContext::getTransformationMatrix() { return *GetCGContext(); }

int32_t CDeviceContext::GetCaps(int inIndex) const {
  CWindow* window = GetWindow();
  switch (inIndex) {
    case HORZRES: {
      if (!window) return 0;
      const HostRect frame = window->GetFrameRect();
      return frame.right - frame.left;
    }
    case VERTRES: {
      if (!window) return 0;
      // The size is that of the frame, also for a client context: a titled window with 480 rows of
      // content answers 502.
      const HostRect frame = window->GetFrameRect();
      return frame.bottom - frame.top;
    }
    case BITSPIXEL:
      return window ? 32 : 0;
    case PLANES:
    case NUMCOLORS:
      return 1;
    case NUMBRUSHES:
    case NUMPENS:
    case NUMMARKERS:
    case NUMFONTS:
      return 255;
    case LOGPIXELSX:
    case LOGPIXELSY:
      return 72;
    default:
      return 0;
  }
}

}  // namespace Halvorn

using Halvorn::CDeviceContext;
using Halvorn::CWindow;

namespace {
CDeviceContext* ContextOf(HDC inContext) {
  if (!inContext || !Halvorn::IsHalvornObject(reinterpret_cast<HANDLE>(inContext))) return nullptr;
  // The dynamic cast turns away kernel objects of other kinds, which then count as no context.
  return dynamic_cast<CDeviceContext*>(reinterpret_cast<Halvorn::CKernelObject*>(inContext));
}
HDC ToHDC(CDeviceContext* inContext) {
  // Goes through the base class because ContextOf reads the handle back as a CKernelObject
  // pointer.
  return reinterpret_cast<HDC>(static_cast<Halvorn::CKernelObject*>(inContext));
}
}  // namespace

HDC GetDCEx(HWND hWnd, HRGN, DWORD flags) {
  CWindow* window = CWindow::FromHandle(hWnd);
  if (!window) return nullptr;
  const bool client = (flags & DCX_WINDOW) == 0;
  if (CDeviceContext* context = window->GetDeviceContext()) {
    // The window keeps its own reference, so the caller needs another. The client flag lives in
    // the shared object, so the latest request sets it for every holder.
    context->Retain();
    context->SetClientDC(client);
    return ToHDC(context);
  }
  return ToHDC(new CDeviceContext(hWnd, client));
}

HDC GetDC(HWND hWnd) { return GetDCEx(hWnd, nullptr, 0); }

HDC GetWindowDC(HWND hWnd) { return GetDCEx(hWnd, nullptr, DCX_WINDOW); }

BOOL ReleaseDC(HWND, HDC hDC) {
  CloseHandle(reinterpret_cast<HANDLE>(hDC));
  return 1;
}

BOOL DeleteDC(HDC hdc) {
  CloseHandle(reinterpret_cast<HANDLE>(hdc));
  return 1;
}

int GetDeviceCaps(HDC hdc, int index) {
  CDeviceContext* context = ContextOf(hdc);
  return context ? context->GetCaps(index) : 0;
}

BOOL SetWorldTransform(HDC hdc, const XFORM* lpxf) {
  CDeviceContext* context = ContextOf(hdc);
  if (!context || !lpxf) return 0;
  Halvorn::DrawingContext& ctm = *context->GetCGContext();
  // The new transform acts first, then the current one (concatenation, not replacement).
  const double a = lpxf->eM11, b = lpxf->eM12, c = lpxf->eM21, d = lpxf->eM22, tx = lpxf->eDx, ty = lpxf->eDy;
  Halvorn::DrawingContext result = ctm;
  result.a = a * ctm.a + b * ctm.c;
  result.b = a * ctm.b + b * ctm.d;
  result.c = c * ctm.a + d * ctm.c;
  result.d = c * ctm.b + d * ctm.d;
  // The new offset passes through the current matrix: with a current scale of 2 and offset of 10,
  // a new offset of 5 gives 5 * 2 + 10 = 20.
  result.tx = tx * ctm.a + ty * ctm.c + ctm.tx;
  result.ty = tx * ctm.b + ty * ctm.d + ctm.ty;
  ctm = result;
  return 1;
}

HDC BeginPaint(HWND hWnd, LPPAINTSTRUCT lpPaint) {
  if (!lpPaint) return nullptr;
  // Cleared before anything can fail, so after a failed BeginPaint the hdc is null and EndPaint
  // has nothing to close.
  std::memset(lpPaint, 0, sizeof *lpPaint);
  HDC hdc = GetDCEx(hWnd, nullptr, 0);
  lpPaint->hdc = hdc;
  if (!hdc) return nullptr;
  CDeviceContext* context = ContextOf(hdc);
  Halvorn::cgContext = context->GetCGContext();
  Halvorn::cgContext->drawing = true;
  // A zero answer means the window procedure did not erase the background, which leaves that to
  // the caller.
  lpPaint->fErase = SendMessageA(hWnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(hdc), 0) == 0 ? 1 : 0;
  return hdc;
}

BOOL EndPaint(HWND, const PAINTSTRUCT* lpPaint) {
  if (!lpPaint || !lpPaint->hdc) return 1;
  if (CDeviceContext* context = ContextOf(lpPaint->hdc)) {
    // The state is reset before CloseHandle, since that may drop the last reference and free it.
    context->GetCGContext()->drawing = false;
    if (Halvorn::cgContext == context->GetCGContext()) Halvorn::cgContext = nullptr;
  }
  CloseHandle(reinterpret_cast<HANDLE>(lpPaint->hdc));
  return 1;
}
