// The time-left readout of a playing demo: a small black box with the time to the demo's end in white,
// redrawn at most once a second of demo time.
#include "FaynAppFramework/Blitters/DDImage.h"
#include "FaynAppFramework/Drawing/Graphics.h"
#include "FaynAppFramework/Fonts/SysFont.h"
#include "FaynAppFramework/Shell/DemoTools.h"
#include "FaynAppFramework/Shell/FaynAppBase.h"

#include "System/TimeFunctions.h"

namespace Fayn {

DDImage* gDemoTimeLeftImage = nullptr;

namespace {

const int kReadoutWidth = 74;

SysFont* gDemoTimeLeftFont = nullptr;
// Tells whether gDemoTimeLeftTick holds a real draw time, since 0 is itself a possible clock
// value.
bool gDemoTimeLeftDrawn = false;
uint32_t gDemoTimeLeftTick = 0;

}  // namespace

// Clearing the pointers and the flag lets a later CalculateDemoTimeLeft build both objects again;
// a second call in a row deletes only null pointers.
void FreeDemoTimeLeftImage() {
  delete gDemoTimeLeftImage;
  gDemoTimeLeftImage = nullptr;
  delete gDemoTimeLeftFont;
  gDemoTimeLeftFont = nullptr;
  gDemoTimeLeftDrawn = false;
}

void CalculateDemoTimeLeft() {
  FaynAppBase* anApp = gFaynAppBase;
  if (anApp == nullptr) return;
  // The font comes first because the image's height is computed from it.
  if (gDemoTimeLeftFont == nullptr)
    gDemoTimeLeftFont = new SysFont(anApp, "Tahoma", 8, 0, false, false, false);
  if (gDemoTimeLeftImage == nullptr) {
    gDemoTimeLeftImage = new DDImage(anApp->mDDInterface);
    gDemoTimeLeftImage->Create(kReadoutWidth, 2 * gDemoTimeLeftFont->GetHeight() + 2);
    gDemoTimeLeftImage->SetImageMode(false, false);
    gDemoTimeLeftImage->SetVolatile(true);
    gDemoTimeLeftImage->mPurgeBits = false;
    gDemoTimeLeftImage->mWantDDSurface = true;
    gDemoTimeLeftImage->PurgeBits();
    gDemoTimeLeftDrawn = false;
  }

  const uint32_t aNow = timeGetTime();
  // A second of demo time lasts 1000 / mUpdateMultiplier real milliseconds, so at multiplier 2 a
  // redraw waits for 500 ms. The unsigned subtraction stays right when the tick counter wraps to
  // 0.
  if (gDemoTimeLeftDrawn && aNow - gDemoTimeLeftTick < 1000.0 / anApp->mUpdateMultiplier) return;
  gDemoTimeLeftDrawn = true;
  gDemoTimeLeftTick = aNow;

  // Widened to 64 bits before the arithmetic so that the product cannot overflow an int: length
  // 6000 at update 3000 with 10 ms steps leaves 30000 ms.
  const int64_t aTimeLeftMs = (int64_t(anApp->mDemoLength) - anApp->mUpdateCount) * anApp->mFrameTime;
  Graphics g(gDemoTimeLeftImage);
  g.SetColor(Color(0, 0, 0));
  g.WinFillRect(0, 0, gDemoTimeLeftImage->GetWidth(), gDemoTimeLeftImage->GetHeight());
  g.SetColor(Color(255, 255, 255));
  g.SetFont(gDemoTimeLeftFont);
  g.DrawString(StringToFaynString(DemoTimeText(aTimeLeftMs)), 2, gDemoTimeLeftFont->GetAscent());
  gDemoTimeLeftImage->BitsChanged();
}

}  // namespace Fayn
