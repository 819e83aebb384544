// The frame-rate box the shell draws in the bottom-right corner of the screen, or the same box showing the
// pointer's position, and the small developer fonts the developer screens write with.
#pragma once

#include "FaynAppFramework/Foundation/Common.h"
#include "FaynAppFramework/Foundation/PerfTimer.h"

#include <cstdint>

namespace Fayn {

class DDImage;
class FaynAppBase;
class Font;

// Frames counted since the frame timer last restarted, the timer, the last measured frame rate and a
// request to redraw the box on the next call.
extern int32_t gFrameCount;
extern PerfTimer gFPSTimer;
extern int32_t gFPSDisplay;
extern bool gForceDisplay;
// The box both overlays draw into; made on first use, deleted by the application's destructor.
extern DDImage* gFPSImage;

// What the developer screens show and the statistics of the virtual frame rate. The frame-rate box itself
// is on while the application's mShowFPS is set.
struct DevScreenState {
  // What the frame-rate box shows: 0 the frame rate, 1 the pointer's position.
  int mFPSOverlayMode = 0;
  // The information panel: 0 hidden, 1 at the bottom left, 2 at the top left.
  int mInfoPanelMode = 0;
  // Non-zero: the main loop runs one update and one draw at a time.
  int mStepMode = 0;
  // Updates and draws timed (milliseconds) since the last measurement, while the box shows the rate, and
  // the last virtual rate (0: unknown).
  int mFPSUpdateCount = 0;
  double mFPSUpdateTime = 0.0;
  int mFPSDrawCount = 0;
  double mFPSDrawTime = 0.0;
  float mCurVFPS = 0.0f;

  bool TimesFrames(const FaynAppBase* theApp) const;
  bool ShowsAnything(const FaynAppBase* theApp) const;
};
extern DevScreenState gDevScreens;

// The smallest width of the box; a font too wide for its longest line widens it.
constexpr int kFPSImageMinWidth = 74;
// The box's distance from the right and bottom edges of the drawing area.
constexpr int kFPSImageMargin = 6;
// The developer fonts of the stand-in data set, loaded by path.
inline const char* const kDevFontSmall = "fonts/dev/devmono10.txt";
inline const char* const kDevFontLarge = "fonts/dev/devmono12.txt";

// Counts one frame, measures the virtual frame rate when enough updates and draws were timed, and redraws
// the box when a second has passed or a new measurement asks for it.
void CalculateFPS();
// Redraws the box with the position theX, theY.
void FPSDrawCoords(int theX, int theY);
// Starts a fresh measurement: the frame timer runs from now, no frame counted, the box redrawn next call.
void RestartFPSMeasurement();
// The overlays' small font and the panel's larger one, loaded once on first use; null when the data set
// lacks them (the overlays then draw empty boxes).
Font* GetDevFont(bool isLarge);
// Puts theFont (owned from then on; null for none) in place of the small or the large developer font.
void SetDevFont(bool isLarge, Font* theFont);
// Drops the fonts and the box; for the application's destructor.
void FreeDevOverlays();
// Switches theApp's frame-rate box on and off (showCoords: the pointer's position instead of the rate).
void ToggleFPSOverlay(FaynAppBase* theApp, bool showCoords);
// Draws the shown developer screens into theApp's screen image: the information panel and the box.
void DrawDevOverlays(FaynAppBase* theApp);

}  // namespace Fayn
