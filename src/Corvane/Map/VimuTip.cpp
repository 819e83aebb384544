/*
 * Shows a hint box with an arrow pointing at a spot, and for most hints dims the screen around a
 * cut-out. The constructor picks the highlight, measures the text and builds the dimming
 * rectangles from the cut-out. The owner then calls PointAt, or one of the automatic forms that
 * end in it, to place arrow and box before the tip is drawn. Update moves the pulse and the
 * bobbing, which Draw only reads.
 */
#include "Corvane/Map/VimuTip.h"

#include "Corvane/App/GameApp.h"
#include "Corvane/App/ScreenScale.h"
#include "Corvane/LevelRuntime/GameHelpers.h"
#include "Corvane/Map/DialogFrame.h"
#include "Corvane/Map/SoftEdgeImage.h"
#include "Corvane/Resources/ResourceTable.h"

#include "FaynAppFramework/Drawing/Font.h"
#include "FaynAppFramework/Drawing/Graphics.h"
#include "FaynAppFramework/Images/MemoryImage.h"

#include <numbers>

namespace Fayn {

namespace {

constexpr int kDrawModeAdditive = 1;
constexpr int kDimAlpha = 128;
// The hints with a highlight of their own: the first shot's cone, the bonus bar's soft edge, and the
// treasure hint, whose cut-out may start in the left margin.
constexpr int kShootHint = 1;
constexpr int kBarHint = 2;
constexpr int kTreasureHint = 16;
constexpr int kPlainHint = 32;

// Pushes the box back inside [0, theLimit) along one axis, its start first.
int KeptOnScreen(int theStart, int theSize, int theLimit) {
  // With a limit of 800, a box of 200 starting at -20 moves to 0, and one starting at 700 moves to
  // 600.
  if (theStart < 0) return 0;
  if (theStart + theSize > theLimit) return theLimit - theSize;
  return theStart;
}

}  // namespace

VimuTip::VimuTip(const FaynString& theText, int theTextWidth, int theTextHeight, const TRect<int>& theCutout,
                 int theHintId)
    : mText(theText),
      mBoxWidth(theTextWidth + DialogDownScaleNum(100)),
      mBoxHeight(theTextHeight + DialogDownScaleNum(20)),
      mCutout(theCutout),
      mHintId(theHintId) {
  // Done before the images and rectangles below are built from the cut-out. The width is left as
  // it was, so the cut-out moves right rather than shrinking.
  if (mCutout.mX < 0 && mHintId != kTreasureHint) mCutout.mX = 0;

  // At most one of the two images is set, and Draw dims the screen only when one is. The plain
  // hint gets neither. The frame image belongs to the tip and is deleted with it; the highlight is
  // a shared resource and is not.
  if (mHintId == kBarHint || mHintId == -kBarHint)
    mFrameImage = MakeSoftEdgeImage(mCutout.mWidth, mCutout.mHeight);
  else if (mHintId == kShootHint)
    mHighlightImage = IMAGE_UI_CONE;
  else if (mHintId != kPlainHint)
    mHighlightImage = IMAGE_UI_CIRCLE;

  Graphics aMeasure;
  aMeasure.SetFont(FONT_MAIN22);
  // Measured at the width Draw wraps to: the box is 100 scaled units wider than the text, and Draw
  // takes 50 off each side. Change these together, or the text is no longer centred.
  mTextHeight = aMeasure.GetWordWrappedHeight(theTextWidth, mText);

  // Built only here, so changing mCutout later would leave the dimming around the old place.
  BorlLib::SetNonMaskedArea(mCutout.mX, mCutout.mY, mCutout.mWidth, mCutout.mHeight, mMaskRects, kDimAlpha);
}

VimuTip::~VimuTip() { delete mFrameImage; }

// theSide says where the box goes from the point: 0 right, 1 left, 2 below, 3 above; other values
// change nothing. The arrow sits between the two and is turned to face the point. At a scale of 1,
// side 0 with x 100 puts the arrow at 124 and the box at 275. Only the axis across the arrow is
// kept on screen.
void VimuTip::PointAt(int x, int y, int theSide) {
  if (theSide < 0 || theSide > 3) return;
  Image* anArrow = IMAGE_GUI_ARROW;
  const int aw = anArrow != nullptr ? anArrow->GetWidth() : 0;
  const int ah = anArrow != nullptr ? anArrow->GetHeight() : 0;
  const int d = DialogDownScaleNum(175);
  const int bw = mBoxWidth;
  const int bh = mBoxHeight;
  constexpr float kPi = std::numbers::pi_v<float>;
  int bx = 0;
  int by = 0;
  switch (theSide) {
    case 0:
      mArrowAngle = kPi;
      mArrowX = x + DialogDownScaleNum(24);
      mArrowY = y - ah / 2;
      bx = x + d;
      by = KeptOnScreen(y - bh / 2, bh, ScreenHeight());
      break;
    case 1:
      mArrowAngle = 0;
      mArrowX = x - aw - DialogDownScaleNum(24);
      mArrowY = y - ah / 2;
      bx = x - d - bw;
      by = KeptOnScreen(y - bh / 2, bh, ScreenHeight());
      break;
    case 2:
      mArrowAngle = kPi / 2;
      mArrowX = x - aw / 2;
      mArrowY = y + DialogDownScaleNum(48);
      bx = KeptOnScreen(x - bw / 2, bw, ScreenWidth());
      by = y + d;
      break;
    default:
      mArrowAngle = -kPi / 2;
      mArrowX = x - aw / 2;
      mArrowY = y - ah - DialogDownScaleNum(46);
      bx = KeptOnScreen(x - bw / 2, bw, ScreenWidth());
      by = y - d - bh;
      break;
  }
  mBoxRect = TRect<int>(bx, by, bw, bh);
}

void VimuTip::AutoPointAt(int x, int y, int w, int h) {
  // The free room on each side of the area, in PointAt's side order. On an 800 by 600 screen, an
  // area at 100, 200 of 50 by 50 has 650, 100, 350 and 200, so the box goes right and the arrow
  // points at 150, 225. On a tie the lower side number wins.
  const int aRoom[4] = {ScreenWidth() - (x + w), x, ScreenHeight() - (y + h), y};
  int aSide = 0;
  for (int i = 1; i < 4; ++i)
    if (aRoom[i] > aRoom[aSide]) aSide = i;
  switch (aSide) {
    case 0:
      PointAt(x + w, y + h / 2, 0);
      break;
    case 1:
      PointAt(x, y + h / 2, 1);
      break;
    case 2:
      PointAt(x + w / 2, y + h, 2);
      break;
    default:
      PointAt(x + w / 2, y, 3);
      break;
  }
}

void VimuTip::AutoPointAtCutoutRegion() {
  AutoPointAt(mCutout.mX, mCutout.mY, mCutout.mWidth, mCutout.mHeight);
}

void VimuTip::Update() {
  ++mUpdateCnt;
  // Without the pulse, glow and arrow stay where they are; only the counter runs on.
  if (!mPulse) return;
  // The glow swings 0 to 255 and back in 50 updates, the arrow 10 pixels down and back in 40.
  mPulseAlpha += 10.5f * float(mPulseDir);
  // The 25th step would reach 262.5, so it is cut to 255 before turning back. This keeps the alpha
  // Draw uses within 0 to 255.
  if (mPulseDir > 0 && mPulseAlpha >= 255) {
    mPulseAlpha = 255;
    mPulseDir = -1;
  } else if (mPulseDir < 0 && mPulseAlpha <= 0) {
    mPulseAlpha = 0;
    mPulseDir = 1;
  }
  mBob += 0.5f * float(mBobDir);
  if (mBobDir > 0 && mBob >= 10) {
    mBob = 10;
    mBobDir = -1;
  } else if (mBobDir < 0 && mBob <= 0) {
    mBob = 0;
    mBobDir = 1;
  }
}

void VimuTip::Draw(Graphics* g) {
  const TRect<int>& c = mCutout;
  // The frame and the cone are drawn at their own size, while the circle is stretched over the
  // cut-out.
  if (mFrameImage != nullptr)
    g->DrawImage(mFrameImage, c.mX, c.mY);
  else if (mHighlightImage != nullptr && mHintId == kShootHint)
    g->DrawImage(mHighlightImage, c.mX, c.mY);
  else if (mHighlightImage != nullptr)
    g->DrawImage(mHighlightImage, c.mX, c.mY, c.mWidth, c.mHeight);

  if (mFrameImage != nullptr || mHighlightImage != nullptr) {
    const int W = ScreenWidth();
    const int H = ScreenHeight();
    // The strips beside the screen, from -80 to 0 and from its right edge on, are dimmed
    // separately. With a cut-out at x -30 and a scale of 1, the left strip is only 50 wide and
    // stops where the cut-out begins.
    const int aMargin = DialogScaleNum(80);
    g->SetColor(Color(0, 0, 0, kDimAlpha));
    // A cut-out reaching into the left margin stays bright there.
    g->WinFillRect(-aMargin, 0, c.mX < 0 ? aMargin + c.mX : aMargin, H);
    g->WinFillRect(W, 0, aMargin, H);
    for (const BorlLib::MaskedRect& aRect : mMaskRects) g->WinFillRect(aRect.mRect);
  }

  if (Image* aBox = IMAGE_GUI_BOX; aBox != nullptr) g->DrawImageBox(mBoxRect, aBox);

  Image* anArrow = IMAGE_GUI_ARROW;
  // The bob moves the arrow down the screen whichever way it points.
  const int anArrowY = int(float(mArrowY) + mBob);
  if (anArrow != nullptr) g->DrawImageRotated(anArrow, mArrowX, anArrowY, mArrowAngle);
  if (mPulse) {
    if (anArrow != nullptr) {
      g->PushState();
      // A second, additive pass over the same arrow makes it glow by the pulse alpha. The saved
      // state keeps the colouring and draw mode from reaching the text below.
      g->SetColorizeImages(true);
      g->SetDrawMode(kDrawModeAdditive);
      g->SetColor(Color(255, 255, 255, int(mPulseAlpha)));
      g->DrawImageRotated(anArrow, mArrowX, anArrowY, mArrowAngle);
      g->PopState();
    }
    if (Font* aFont = FONT_TEXT24; aFont != nullptr && mHintId == kShootHint) {
      g->SetFont(aFont);
      g->SetColor(Color(255, 253, 99));
      g->WriteString(LocalizedText(437, L"Shoot Here!"), DialogDownScaleNum(140), DialogDownScaleNum(540));
    }
  }

  if (Font* aFont = FONT_MAIN22; aFont != nullptr) {
    g->SetFont(aFont);
    g->SetColor(Color(255, 220, 135));
    const int aPad = DialogDownScaleNum(50);
    // Centred by the measured height: text 80 high in a box of 200 starts 60 below its top.
    g->WriteWordWrapped(TRect<int>(mBoxRect.mX + aPad, mBoxRect.mY + (mBoxRect.mHeight - mTextHeight) / 2,
                                   mBoxRect.mWidth - 2 * aPad, mBoxRect.mHeight),
                        mText, -1, 0);
  }
}

}  // namespace Fayn
