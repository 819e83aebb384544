/*
 * Supplies what widgets share: state changes that trigger redrawing, default input handlers, text
 * and number drawing, and placement relative to another widget. A setter that changes appearance
 * marks the widget dirty through its parent, and one that may change what lies under a still
 * pointer also asks the manager to look at the mouse again. Geometry changes funnel into the
 * four-argument Resize, which also invalidates the ancestors' cached hit boxes. Removal runs from
 * the container through WidgetRemovedHelper, while the parent link is still set.
 */
#include "FaynAppFramework/Widgets/Widget.h"

#include "FaynAppFramework/Drawing/Font.h"
#include "FaynAppFramework/Drawing/Graphics.h"
#include "FaynAppFramework/Images/Image.h"
#include "FaynAppFramework/Shell/FaynAppBase.h"
#include "FaynAppFramework/Widgets/WidgetManager.h"

#include <algorithm>
#include <cstdlib>

namespace Fayn {

bool Widget::mWriteColoredString = true;

namespace {

const Color kPastTheEnd = Color(0, 0, 0, 255);

}  // namespace

Widget::~Widget() {
  // Subclass parts are already destroyed here, so virtual calls made during removal reach this
  // class's versions, not a subclass's RemovedFromManager. A widget that needs its override to run
  // must be removed before it is deleted.
  if (mParent != nullptr) mParent->RemoveWidget(this);
}

void Widget::WidgetRemovedHelper() {
  if (mManager == nullptr) return;
  WidgetManager* aManager = mManager;
  // Children go first and clear their own mManager, so the walk in
  // WidgetContainer::RemovedFromManager skips them and they are not told twice.
  for (Widget* aChild : mChildren) aChild->WidgetRemovedHelper();
  aManager->DisableWidget(this);
  // Saved modal entries would otherwise keep pointing at a widget that may be about to be deleted.
  for (PreModalInfo& anInfo : aManager->mModalStack) {
    if (anInfo.mPrevBaseModalWidget == this) anInfo.mPrevBaseModalWidget = nullptr;
    if (anInfo.mPrevFocusWidget == this) anInfo.mPrevFocusWidget = nullptr;
  }
  RemovedFromManager(aManager);
  // What it covered must be drawn again.
  MarkDirtyFull(this);
  // Cleared only after the steps above. A second call then returns at the first line.
  mManager = nullptr;
}

void Widget::OrderInManagerChanged() {}

void Widget::SetVisible(bool isVisible) {
  if (mVisible == isVisible) return;
  mVisible = isVisible;
  // Showing affects this widget and what overlaps it in front; hiding also exposes what lies
  // behind, which needs the full marking.
  if (isVisible)
    MarkDirty();
  else
    MarkDirtyFull();
  if (mManager != nullptr) mManager->RehupMouse();
}

void Widget::SetColors(const int theColors[][3], int theNumColors) {
  mColors.clear();
  // The table was emptied first, so a shorter new table leaves no old colours at higher indices.
  for (int i = 0; i < theNumColors; ++i)
    SetColor(i, Color(theColors[i][0], theColors[i][1], theColors[i][2]));
  MarkDirty();
}

void Widget::SetColors(const int theColors[][4], int theNumColors) {
  mColors.clear();
  for (int i = 0; i < theNumColors; ++i)
    SetColor(i, Color(theColors[i][0], theColors[i][1], theColors[i][2], theColors[i][3]));
  MarkDirty();
}

void Widget::SetColor(int theIdx, const Color& theColor) {
  if (theIdx < 0) return;
  // Gaps become opaque black: setting index 3 in an empty table also creates 0 to 2, and GetColor
  // with a default then returns black for those, not the default.
  if (static_cast<size_t>(theIdx) >= mColors.size()) mColors.resize(theIdx + 1, Color(0, 0, 0, 255));
  mColors[theIdx] = theColor;
  MarkDirty();
}

// The reference points into mColors, so it is valid only until the table is cleared or grows; copy
// the colour to keep it longer.
const Color& Widget::GetColor(int theIdx) {
  if (theIdx < 0 || static_cast<size_t>(theIdx) >= mColors.size()) return kPastTheEnd;
  return mColors[theIdx];
}

Color Widget::GetColor(int theIdx, const Color& theDefaultColor) {
  if (theIdx < 0 || static_cast<size_t>(theIdx) >= mColors.size()) return theDefaultColor;
  return mColors[theIdx];
}

void Widget::SetDisabled(bool isDisabled) {
  if (mDisabled == isDisabled) return;
  mDisabled = isDisabled;
  if (isDisabled && mManager != nullptr) mManager->DisableWidget(this);
  MarkDirty();
  // Enabled under the mouse: hovered at once.
  if (!isDisabled && mManager != nullptr && Contains(mManager->mLastMouseX, mManager->mLastMouseY))
    mManager->MousePosition(mManager->mLastMouseX, mManager->mLastMouseY);
}

void Widget::ShowFinger(bool on) {
  if (mManager == nullptr || mManager->mApp == nullptr) return;
  mManager->mApp->__SetCursor(on ? 1 : 0);
}

void Widget::Resize(int theX, int theY, int theWidth, int theHeight) {
  if (mX == theX && mY == theY && mWidth == theWidth && mHeight == theHeight) return;
  // Must run before the fields change, because it uses the old rectangle to find the neighbours
  // that need redrawing.
  MarkDirtyFull();
  mX = theX;
  mY = theY;
  mWidth = theWidth;
  mHeight = theHeight;
  // Without this an ancestor's cached box could still describe the old place, and the hit test
  // would skip the subtree at the new one.
  HitBoxChanged();
  MarkDirty();
  if (mManager != nullptr) mManager->RehupMouse();
}

void Widget::Resize(const TRect<int>& theRect) {
  Resize(theRect.mX, theRect.mY, theRect.mWidth, theRect.mHeight);
}

void Widget::Move(int theNewX, int theNewY) { Resize(theNewX, theNewY, mWidth, mHeight); }

bool Widget::WantsFocus() { return mWantsFocus; }

void Widget::DrawOverlay(Graphics*) {}

void Widget::DrawOverlay(Graphics* g, int) { DrawOverlay(g); }

void Widget::DeferOverlay(int thePriority) {
  if (mManager != nullptr) mManager->DeferOverlay(this, thePriority);
}

// An override should call this one, or mHasFocus goes stale.
void Widget::GotFocus() { mHasFocus = true; }

void Widget::LostFocus() { mHasFocus = false; }

void Widget::KeyChar(wchar_t) {}

void Widget::KeyDown(KeyCode theKey) {
  if (theKey != KEYCODE_TAB || mManager == nullptr) return;
  // Shift reverses the direction; a null link leaves the focus where it is.
  Widget* aTarget = mManager->mKeyDown[KEYCODE_SHIFT] ? mTabPrev : mTabNext;
  if (aTarget != nullptr) mManager->SetFocus(aTarget);
}

void Widget::KeyUp(KeyCode) {}

void Widget::KeyMessageRaw(HWND, UINT, WPARAM, LPARAM) {}

void Widget::MouseEnter() {}

void Widget::MouseLeave() {}

void Widget::MouseMove(int, int) {}

void Widget::MouseDown(int x, int y, int theClickCount) {
  // For example, 2 becomes button 0 with count 2, and -2 becomes button 1 with count 2. An
  // override of this three-argument form that does not call it keeps the four-argument form from
  // running.
  if (theClickCount == 3)
    MouseDown(x, y, 2, 1);
  else if (theClickCount < 0)
    MouseDown(x, y, 1, -theClickCount);
  else
    MouseDown(x, y, 0, theClickCount);
}

void Widget::MouseDown(int, int, int, int) {}

void Widget::MouseUp(int, int) {}

void Widget::MouseUp(int x, int y, int theClickCount) {
  // One release reaches both the plain and the numbered handler, so a subclass should act in only
  // one of them.
  MouseUp(x, y);
  if (theClickCount == 3)
    MouseUp(x, y, 2, 1);
  else if (theClickCount < 0)
    MouseUp(x, y, 1, -theClickCount);
  else
    MouseUp(x, y, 0, theClickCount);
}

void Widget::MouseUp(int, int, int, int) {}

void Widget::MouseDrag(int, int) {}

void Widget::MouseWheel(int) {}

bool Widget::IsPointVisible(int, int) { return true; }

TRect<int> Widget::WriteCenteredLine(Graphics* g, int anOffset, const FaynString& theLine) {
  Font* aFont = g->GetFont();
  const int aWidth = g->StringWidth(theLine);
  // Text wider than the widget starts at a negative x: width 100 and text 120 give -10, an equal
  // overhang on both sides.
  const int aX = (mWidth - aWidth) / 2;
  g->DrawString(theLine, aX, anOffset);
  if (aFont == nullptr) return TRect<int>(aX, anOffset, aWidth, 0);
  return TRect<int>(aX, anOffset - aFont->GetAscent(), aWidth, aFont->GetHeight());
}

TRect<int> Widget::WriteCenteredLine(Graphics* g, int anOffset, const FaynString& theLine, Color theColor1,
                                     Color theColor2, const TPoint<int>& theShadowOffset) {
  Font* aFont = g->GetFont();
  const int aWidth = g->StringWidth(theLine);
  const int aX = (mWidth - aWidth) / 2;
  // The shadow goes first so that the text covers it. The context is left set to theColor1.
  g->SetColor(theColor2);
  g->DrawString(theLine, aX + theShadowOffset.mX, anOffset + theShadowOffset.mY);
  g->SetColor(theColor1);
  g->DrawString(theLine, aX, anOffset);
  const int anAscent = aFont != nullptr ? aFont->GetAscent() : 0;
  const int aHeight = aFont != nullptr ? aFont->GetHeight() : 0;
  // Covers text and shadow together: offset (1, 2) keeps the corner and adds 1 to the width and 2
  // to the height, while (-1, -2) also moves the corner left 1 and up 2.
  return TRect<int>(aX + std::min(0, theShadowOffset.mX),
                    anOffset + std::min(0, theShadowOffset.mY) - anAscent,
                    aWidth + std::abs(theShadowOffset.mX), aHeight + std::abs(theShadowOffset.mY));
}

namespace {
// Sets the context's colour-escape switch to the widgets' own for one call.
class ColorEscapeScope {
 public:
  explicit ColorEscapeScope(Graphics* g) : mGraphics(g), mOld(g->mColorEscapes) {
    g->mColorEscapes = Widget::mWriteColoredString;
  }
  // Runs after the return value is computed, so the old setting is back on every way out.
  ~ColorEscapeScope() { mGraphics->mColorEscapes = mOld; }

 private:
  Graphics* mGraphics;
  bool mOld;
};
}  // namespace

int Widget::WriteString(Graphics* g, const FaynString& theString, int theX, int theY, int theWidth,
                        int theJustification, bool drawString, int theOffset, int theLength) {
  ColorEscapeScope aScope(g);
  return g->WriteString(theString, theX, theY, theWidth, theJustification, drawString, theOffset, theLength,
                        -1);
}

int Widget::WriteWordWrapped(Graphics* g, const TRect<int>& theRect, const FaynString& theLine,
                             int theLineSpacing, int theJustification) {
  ColorEscapeScope aScope(g);
  return g->WriteWordWrapped(theRect, theLine, theLineSpacing, theJustification, nullptr, -1, nullptr,
                             nullptr);
}

int Widget::GetWordWrappedHeight(Graphics* g, int theWidth, const FaynString& theLine, int theLineSpacing) {
  return g->GetWordWrappedHeight(theWidth, theLine, theLineSpacing, nullptr, nullptr);
}

int Widget::GetNumDigits(int theNumber) {
  // Counted in 64 bits: the next power of ten past INT_MAX does not fit an int.
  int aDigits = 1;
  // 999 gives 3 and 1000 gives 4; zero and negative numbers give 1.
  for (long long aPower = 10; aPower <= theNumber; aPower *= 10) ++aDigits;
  return aDigits;
}

void Widget::WriteNumberFromStrip(Graphics* g, int theNumber, int theX, int theY, Image* theNumberStrip,
                                  int aSpacing) {
  if (theNumber < 0 || theNumberStrip == nullptr) return;
  const int aDigitWidth = theNumberStrip->GetWidth() / 10;
  const int aDigitHeight = theNumberStrip->GetHeight();
  const int aDigits = GetNumDigits(theNumber);
  int aDivisor = 1;
  // For 507 the divisor starts at 100 and the digits come out as 5, 0, 7. The largest int has ten
  // digits, so the divisor still fits.
  for (int i = 1; i < aDigits; ++i) aDivisor *= 10;
  for (int i = 0; i < aDigits; ++i, aDivisor /= 10) {
    const int aDigit = (theNumber / aDivisor) % 10;
    const int aX = theX + i * (aDigitWidth + aSpacing);
    g->PushState();
    g->ClipRect(aX, theY, aDigitWidth, aDigitHeight);
    // The whole strip is shifted left until the wanted digit sits in the clip: digit 7 at width 12
    // draws it 84 pixels to the left of aX.
    g->DrawImage(theNumberStrip, aX - aDigit * aDigitWidth, theY);
    g->PopState();
  }
}

bool Widget::Contains(int theX, int theY) {
  // Right and bottom edges are excluded: x 10 with width 5 covers 10 to 14, and an empty widget
  // contains nothing.
  return theX >= mX && theX < mX + mWidth && theY >= mY && theY < mY + mHeight;
}

// Must agree with InsetContains, since hit boxes are built from this rectangle. Insets larger than
// the widget give a negative size, which ChildrenHitBox ignores.
TRect<int> Widget::GetInsetRect() {
  return TRect<int>(mX + mMouseInsets.mLeft, mY + mMouseInsets.mTop,
                    mWidth - mMouseInsets.mLeft - mMouseInsets.mRight,
                    mHeight - mMouseInsets.mTop - mMouseInsets.mBottom);
}

void Widget::Layout(int theLayoutFlags, Widget* theRelativeWidget, int theLeftPad, int theTopPad,
                    int theWidthPad, int theHeightPad) {
  int x = mX, y = mY, w = mWidth, h = mHeight;
  int ox = 0, oy = 0, ow = 0, oh = 0;
  if (theRelativeWidget != nullptr) {
    // A child's position is relative to its parent's corner, so the parent itself counts as lying
    // at 0, 0. Other widgets are used with their own mX and mY, which fit only if they share this
    // widget's parent.
    const bool isParent = static_cast<WidgetContainer*>(theRelativeWidget) == mParent;
    ox = isParent ? 0 : theRelativeWidget->mX;
    oy = isParent ? 0 : theRelativeWidget->mY;
    ow = theRelativeWidget->mWidth;
    oh = theRelativeWidget->mHeight;
  }
  // Each bit sees what lower bits have set, so sizes from the low bits feed later alignment. With
  // a sibling at x 100, width 80, flags 0x2001 and width pad -20, w becomes 60 and then x becomes
  // 120.
  for (int aBit = 1; aBit <= 0x200000; aBit <<= 1) {
    if ((theLayoutFlags & aBit) == 0) continue;
    switch (aBit) {
      case 0x1:
        w = ow + theWidthPad;
        break;
      case 0x2:
        h = oh + theHeightPad;
        break;
      case 0x10:
        x = theLeftPad;
        break;
      case 0x20:
        y = theTopPad;
        break;
      case 0x40:
        w = theWidthPad;
        break;
      case 0x80:
        h = theHeightPad;
        break;
      case 0x100:
        y = oy - h + theTopPad;
        break;
      case 0x200:
        y = oy + oh + theTopPad;
        break;
      case 0x400:
        x = ox + ow + theLeftPad;
        break;
      case 0x800:
        x = ox - w + theLeftPad;
        break;
      case 0x1000:
        x = ox + theLeftPad;
        break;
      case 0x2000:
        x = ox + ow - w + theLeftPad;
        break;
      case 0x4000:
        y = oy + theTopPad;
        break;
      case 0x8000:
        y = oy + oh - h + theTopPad;
        break;
      case 0x10000:
        // Keeps x and moves the right edge to the other widget's right edge: x 110 against a
        // widget spanning 100 to 180 gives width 70.
        w = ox + ow - x + theWidthPad;
        break;
      case 0x20000:
        w = ox - x + theWidthPad;
        break;
      case 0x40000:
        // Stretches down to the other widget's top edge, keeping y.
        h = oy - y + theHeightPad;
        break;
      case 0x80000:
        h = oy + oh - y + theHeightPad;
        break;
      case 0x100000:
        // Centring comes last and so uses the final size, replacing an x set by a lower bit.
        x = ox + theLeftPad + (ow - w) / 2;
        break;
      case 0x200000:
        y = oy + theTopPad + (oh - h) / 2;
        break;
      default:
        break;
    }
  }
  // Applied in one call, so intermediate rectangles are never shown and an unchanged result costs
  // nothing.
  Resize(x, y, w, h);
}

}  // namespace Fayn
