/*
 * Exercises the device context of a window on the fake host: sharing, capabilities, transforms and
 * painting. Each window keeps one context with a reference of its own, and GetDC, GetWindowDC and
 * BeginPaint hand out that object with one more reference. The tests therefore read the count to
 * see that every hand-out is paired with a release.
 */
#include <cstring>

#include "Support/FakeHostFixture.h"
#include "Window/CDeviceContext.h"

namespace {

std::vector<UINT> gMessages;
LRESULT PaintProc(HWND, UINT message, WPARAM, LPARAM) {
  gMessages.push_back(message);
  return 0;
}

// The handle is turned into the base class pointer first, so that the static_cast can make any
// adjustment the derived class needs.
Halvorn::CDeviceContext* Context(HDC inContext) {
  return static_cast<Halvorn::CDeviceContext*>(reinterpret_cast<Halvorn::CKernelObject*>(inContext));
}

using DeviceContextTest = FakeHostTest;

}  // namespace

TEST_F(DeviceContextTest, TheWindowsContextIsSharedAndCounted) {
  HWND window = Create(Register(PaintProc), WS_CAPTION, 0, 0, 800, 578);
  HDC first = GetDC(window);
  HDC second = GetDC(window);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first, second);
  // One reference is the window's and two come from the GetDC calls. GetWindowDC below makes four,
  // and three releases, DeleteDC among them, bring it back to 1.
  EXPECT_EQ(Context(first)->GetRefCount(), 3);
  EXPECT_TRUE(Context(first)->GetClientDC());
  HDC whole = GetWindowDC(window);
  EXPECT_EQ(whole, first);
  // The client flag lives in the shared object, so asking for the whole window changes it for
  // holders of the earlier handles too.
  EXPECT_FALSE(Context(whole)->GetClientDC());
  EXPECT_EQ(ReleaseDC(window, whole), 1);
  EXPECT_EQ(ReleaseDC(window, second), 1);
  EXPECT_EQ(DeleteDC(first), 1);
  EXPECT_EQ(Context(first)->GetRefCount(), 1);
  EXPECT_EQ(GetDC(nullptr), nullptr);
}

TEST_F(DeviceContextTest, CapabilitiesFollowTheWindowFrame) {
  HWND window = Create(Register(PaintProc), WS_CAPTION, 0, 0, 800, 578);
  HDC dc = GetDC(window);
  struct Case {
    int index;
    int value;
  } cases[] = {{HORZRES, 800},  {VERTRES, 600},   {BITSPIXEL, 32},  {PLANES, 1}, {NUMCOLORS, 1},
               {NUMFONTS, 255}, {LOGPIXELSX, 72}, {LOGPIXELSY, 72}, {2, 0}};
  // The window was created 578 high and VERTRES answers 600: the 22 extra belong to the frame.
  for (const Case& c : cases) EXPECT_EQ(GetDeviceCaps(dc, c.index), c.value) << c.index;
  EXPECT_EQ(GetDeviceCaps(nullptr, HORZRES), 0);

  // A context kept past its window answers as one without a window.
  DestroyWindow(window);
  // The reference from GetDC keeps the object alive here. Size and depth come from the window and
  // fall to 0, while the resolution stays 72.
  EXPECT_EQ(GetDeviceCaps(dc, HORZRES), 0);
  EXPECT_EQ(GetDeviceCaps(dc, BITSPIXEL), 0);
  EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSX), 72);
  ReleaseDC(nullptr, dc);
}

TEST_F(DeviceContextTest, WorldTransformsConcatenate) {
  HWND window = Create(Register(PaintProc), 0, 0, 0, 10, 10);
  HDC dc = GetDC(window);
  const XFORM scale{2, 0, 0, 2, 0, 0};
  const XFORM shift{1, 0, 0, 1, 10, 5};
  EXPECT_EQ(SetWorldTransform(dc, &scale), 1);
  // Setting the same scale again multiplies it, 2 * 2 = 4, rather than replacing it.
  EXPECT_EQ(SetWorldTransform(dc, &scale), 1);
  Halvorn::DrawingContext m = Context(dc)->getTransformationMatrix();
  EXPECT_EQ(m.a, 4);
  EXPECT_EQ(m.d, 4);
  // The new transform acts first: the shift is scaled by what was there.
  SetWorldTransform(dc, &shift);
  m = Context(dc)->getTransformationMatrix();
  // 4 * 10 = 40 and 4 * 5 = 20; the opposite order would leave 10 and 5.
  EXPECT_EQ(m.tx, 40);
  EXPECT_EQ(m.ty, 20);
  EXPECT_EQ(SetWorldTransform(dc, nullptr), 0);
  EXPECT_EQ(SetWorldTransform(nullptr, &scale), 0);
  ReleaseDC(window, dc);
}

TEST_F(DeviceContextTest, PaintingErasesThroughTheWindowProcedure) {
  gMessages.clear();
  HWND window = Create(Register(PaintProc), 0, 0, 0, 10, 10);
  PAINTSTRUCT paint;
  // Filled with a pattern so that the 0 read from rcPaint below must have been written by
  // BeginPaint.
  std::memset(&paint, 0xAB, sizeof paint);
  HDC dc = BeginPaint(window, &paint);
  ASSERT_NE(dc, nullptr);
  EXPECT_EQ(paint.hdc, dc);
  EXPECT_EQ(paint.fErase, 1);  // the procedure answered 0: nothing erased yet
  EXPECT_EQ(paint.rcPaint.right, 0);
  EXPECT_EQ(gMessages, std::vector<UINT>{WM_ERASEBKGND});
  EXPECT_EQ(Context(dc)->GetRefCount(), 2);
  EXPECT_EQ(EndPaint(window, &paint), 1);
  EXPECT_EQ(Context(dc)->GetRefCount(), 1);
  EXPECT_EQ(BeginPaint(nullptr, &paint), nullptr);
}

TEST_F(DeviceContextTest, ReleasingSomethingThatIsNoContextStopsTheProcess) {
  int notAnObject = 0;
  EXPECT_DEATH(ReleaseDC(nullptr, reinterpret_cast<HDC>(&notAnObject)), "_IsHalvornObject");
}
