// A tutorial tip the playfield shows during play: a box of text with an arrow pointing at a part of the
// screen. So far what the playfield and the level read of it and the calls it makes: placing it and its
// pulse are complete at once and it draws nothing; its look comes with the map screen's dialogs.
#pragma once

#include "FaynAppFramework/Foundation/Common.h"
#include "FaynAppFramework/Foundation/Rect.h"

#include <cstdint>

namespace Fayn {

class Graphics;

class VimuTip {
 public:
  FaynString mText;
  TRect<int> mCutout;         // the highlighted region
  int32_t mTextHeight = 0;    // of the wrapped text
  bool mPulse = false;        // the arrow glows and bobs; the first-shot tip also shows "Shoot Here!"
  bool mPausesPlay = true;    // while first in the queue, the playfield's update waits
  bool mClickToClose = true;  // a click closes the tip
  int32_t mHintId = 0;        // the owner's hint number
  int32_t mUpdateCnt = 0;     // updates since construction

 public:
  // The text width sizes the box, which comes with the tip's drawing.
  VimuTip(const FaynString& theText, int /*theTextWidth*/, int theTextHeight, const TRect<int>& theCutout,
          int theHintId)
      : mText(theText), mCutout(theCutout), mTextHeight(theTextHeight), mHintId(theHintId) {}
  VimuTip(const VimuTip&) = delete;
  VimuTip& operator=(const VimuTip&) = delete;

  // Points the arrow at (x, y) with the box on theSide: 0 right, 1 left, 2 below, 3 above.
  void PointAt(int, int, int) {}
  void AutoPointAt(int, int, int, int) {}
  void AutoPointAtCutoutRegion() {}
  // One step; the owner calls it once an update for the first tip of its queue.
  void Update() { ++mUpdateCnt; }
  void Draw(Graphics*) {}
};

}  // namespace Fayn
