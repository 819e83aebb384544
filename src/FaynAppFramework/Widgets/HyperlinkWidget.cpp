/*
 * Draws a centred label with its underline and repaints it when the mouse enters or leaves.
 */
#include "FaynAppFramework/Widgets/HyperlinkWidget.h"

#include "FaynAppFramework/Drawing/Font.h"
#include "FaynAppFramework/Drawing/Graphics.h"
#include "FaynAppFramework/Drawing/Graphics3D.h"

namespace Fayn {

HyperlinkWidget::HyperlinkWidget(int theId, ButtonListener* theListener) : ButtonWidget(theId, theListener) {
  mFingerCursor = true;
}

void HyperlinkWidget::Draw(Graphics* g) {
  // The text is drawn with linear filtering; the setting stays for what follows.
  if (g->Get3D() != nullptr) g->Get3D()->SetTextureLinearFilter(0, true);

  const int aWidth = mFont != nullptr ? mFont->StringWidth(mLabel) : 0;
  const int anAscent = mFont != nullptr ? mFont->GetAscent() : 0;
  const int aX = (mWidth - aWidth) / 2;
  // Baseline of the label: height 20 and ascent 12 give 15, so the default offset of 3 starts the
  // underline at 18.
  const int aY = (mHeight + anAscent) / 2 - 1;
  g->SetColor(mIsOver ? mOverColor : mColor);
  g->SetFont(mFont);
  g->DrawString(mLabel, aX, aY);
  for (int i = 0; i < mUnderlineSize; ++i) g->WinFillRect(aX, aY + mUnderlineOffset + i, aWidth, 1);
}

// The colour depends on mIsOver and the link paints no background, so what lies behind is redrawn
// along with it.
void HyperlinkWidget::MouseEnter() {
  ButtonWidget::MouseEnter();
  MarkDirtyFull();
}

void HyperlinkWidget::MouseLeave() {
  ButtonWidget::MouseLeave();
  MarkDirtyFull();
}

}  // namespace Fayn
