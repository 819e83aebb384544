// A tutorial tip the playfield shows during play: a framed box of word-wrapped text with an arrow pointing
// at something on the screen, usually a cut-out region left bright while the rest is dimmed. The first
// tip of the game also glows and bobs its arrow and labels the point it aims at. A plain object: the
// playfield queues tips, updates and draws the first, and deletes them.
#pragma once

#include "BorlLib/CommonGraphics.h"

#include "FaynAppFramework/Foundation/Common.h"
#include "FaynAppFramework/Foundation/Rect.h"

#include <cstdint>
#include <vector>

namespace Fayn {

class Graphics;
class Image;
class MemoryImage;

class VimuTip {
 public:
  std::vector<BorlLib::MaskedRect> mMaskRects;  // the screen round the cut-out, dimmed
  MemoryImage* mFrameImage = nullptr;           // hints 2 and -2: a soft dark edge of the cut-out; owned
  Image* mHighlightImage = nullptr;             // a cone (hint 1), a circle (most hints) or none; not owned
  FaynString mText;
  TRect<int> mBoxRect;    // placed by PointAt
  float mArrowAngle = 0;  // radians
  int32_t mArrowX = 0;
  int32_t mArrowY = 0;
  int32_t mTextHeight = 0;  // of the wrapped text
  int32_t mBoxWidth;
  int32_t mBoxHeight;
  TRect<int> mCutout;     // the highlighted region
  float mPulseAlpha = 0;  // the arrow's glow, 0 to 255
  int32_t mPulseDir = 1;
  float mBob = 0;  // the arrow's downward offset, 0 to 10
  int32_t mBobDir = 1;
  bool mPulse = false;        // the arrow glows and bobs; the first-shot tip also shows "Shoot Here!"
  bool mPausesPlay = true;    // while first in the queue, the playfield's update waits
  bool mClickToClose = true;  // a click closes the tip
  int32_t mHintId;            // the owner's hint number; also picks the highlight and the label
  int32_t mUpdateCnt = 0;     // updates since construction

 public:
  // theTextWidth and theTextHeight size the box; the owner places it with one of the pointing calls.
  VimuTip(const FaynString& theText, int theTextWidth, int theTextHeight, const TRect<int>& theCutout,
          int theHintId);
  VimuTip(const VimuTip&) = delete;
  VimuTip& operator=(const VimuTip&) = delete;
  ~VimuTip();

  // Points the arrow at (x, y) with the box beyond it on theSide: 0 right, 1 left, 2 below, 3 above; any
  // other side changes nothing. The box is kept on the screen across the arrow's axis.
  void PointAt(int x, int y, int theSide);
  // Points at the middle of the rectangle's edge on the side with the most room on the screen.
  void AutoPointAt(int x, int y, int w, int h);
  void AutoPointAtCutoutRegion();
  // One step; the owner calls it once an update for the first tip of its queue.
  void Update();
  void Draw(Graphics* g);
};

}  // namespace Fayn
