/*
 * Shows a fixed table of power-ups as a two-column dialog with one button. The constructor
 * resolves the table's texts and images into mItems once, and Draw lays the rows out from that
 * list by index alone. Pressing the button and being taken out of the widget manager are the two
 * ways to close; they share mClosing, so whichever comes first settles whether the application is
 * notified.
 */
#include "Corvane/Map/GenericHelp.h"

#include "Corvane/App/GameApp.h"
#include "Corvane/LevelRuntime/GameHelpers.h"
#include "Corvane/Map/DialogFrame.h"
#include "Corvane/Resources/ResourceTable.h"

#include "FaynAppFramework/Drawing/Font.h"
#include "FaynAppFramework/Drawing/Graphics.h"
#include "FaynAppFramework/Images/Image.h"
#include "FaynAppFramework/Widgets/DialogButton.h"
#include "FaynAppFramework/Widgets/WidgetFlags.h"

namespace Fayn {

namespace {

constexpr const char* kOpenCurve = "b+0,2,0.033333,1,####        cY### >P###";
constexpr const char* kCloseCurve = "b+0,1,0.05,1,~###         ~#A5t";

struct RowSpec {
  int mNameId;
  const wchar_t* mName;
  int mDescriptionId;
  const wchar_t* mDescription;
  ResourceId mImage;
  ResourceId mColorblindImage;  // the sheet in colour-blind mode
  int mCel;
};

// The order here is the order on screen: Draw puts the first four rows on the left and the others
// on the right. Only the green and purple rows switch sheets in colour-blind mode. The yellow
// sheet serves two rows, told apart by their cels.
const RowSpec kRows[] = {
    {239, L"BOMB", 246, L"When matched, destroys all other balls in its fiery wake.", IMAGE_POWERUPS_RED_ID,
     IMAGE_POWERUPS_RED_ID, 3},
    {240, L"ACCURACY", 247, L"Guides and speeds your shots for greater accuracy.", IMAGE_POWERUPS_YELLOW_ID,
     IMAGE_POWERUPS_YELLOW_ID, 0},
    {241, L"REWIND", 248, L"When matched, rolls the balls in the opposite direction.",
     IMAGE_POWERUPS_GREEN_ID, IMAGE_POWERUPS_GREEN_CBM_ID, 4},
    {242, L"SLOWDOWN", 249, L"When matched, slows ball speed for a short period of time.",
     IMAGE_POWERUPS_PURPLE_ID, IMAGE_POWERUPS_PURPLE_CBM_ID, 2},
    {243, L"LIGHTNING", 250, L"Destroys every ball of the target ball's color.", IMAGE_POWERUPS_BLUE_ID,
     IMAGE_POWERUPS_BLUE_ID, 1},
    {244, L"TRI-SHOT", 251, L"Fires 3 balls which destroy everything in their path.", IMAGE_POWERUPS_WHITE_ID,
     IMAGE_POWERUPS_WHITE_ID, 5},
    {245, L"LASER", 252, L"Zaps balls or fruit with pinpoint accuracy.", IMAGE_POWERUPS_YELLOW_ID,
     IMAGE_POWERUPS_YELLOW_ID, 6},
};

}  // namespace

GenericHelp::GenericHelp() : DialogEx(nullptr, nullptr, 9, true, L"", L"", L"", BUTTONS_NONE) {
  const int aWidth = DialogDownScaleNum(1500);
  const int aHeight = DialogDownScaleNum(980);
  const int aScreenWidth = gApp != nullptr ? gApp->mWidth : 800;
  const int aScreenHeight = gApp != nullptr ? gApp->mHeight : 600;
  // Centred on the screen. Without an application the size is 750 by 490 on 800 by 600, which puts
  // the corner at 25, 55.
  Dialog::Resize((aScreenWidth - aWidth) / 2, (aScreenHeight - aHeight) / 2, aWidth, aHeight);
  mHasAlpha = true;
  mHasTransparencies = true;
  mClip = false;

  // The button stands in the unused fourth place of the right column: that place runs from 754 to
  // 916 down the art, the button from 784 to 896. An eighth table row would be drawn in the same
  // spot.
  mOkButton = MakeButton(0, this, LocalizedText(238, L"OK"));
  mOkButton->Resize(DialogDownScaleNum(898), DialogDownScaleNum(784), DialogDownScaleNum(254),
                    DialogDownScaleNum(112));
  AddWidget(mOkButton);

  const bool isColorblind = gApp != nullptr && gApp->mColorblind;
  mItems.reserve(std::size(kRows));
  for (const RowSpec& aRow : kRows) {
    GenericHelpItem anItem;
    anItem.mName = LocalizedText(aRow.mNameId, aRow.mName);
    anItem.mImage = GetImageById(isColorblind ? aRow.mColorblindImage : aRow.mImage);
    anItem.mCel = aRow.mCel;
    anItem.mDescription = LocalizedText(aRow.mDescriptionId, aRow.mDescription);
    mItems.push_back(anItem);
  }
  mScaleCurve.SetCurve(kOpenCurve);
}

// The button is owned through the widget tree, so it is deleted here with the other children.
GenericHelp::~GenericHelp() { RemoveAllWidgets(true, true); }

void GenericHelp::RemoveAllWidgets(bool doDelete, bool recursive) {
  DialogEx::RemoveAllWidgets(doDelete, recursive);
  // Cleared even when the children are removed without being deleted, so a caller that wants to
  // keep the button must take the pointer beforehand.
  mOkButton = nullptr;
}

void GenericHelp::DrawAll(ModalFlags* theFlags, Graphics* g) {
  const int aScreenWidth = gApp != nullptr ? gApp->mWidth : 800;
  const int aScreenHeight = gApp != nullptr ? gApp->mHeight : 600;
  const int aMargin = DialogScaleNum(80);
  // The origin is moved from the dialog's corner to the screen's for the shade, which reaches
  // aMargin past both sides. The saved state keeps that shift and the colour from reaching the
  // dialog drawn afterwards.
  g->PushState();
  g->Translate(-mX, -mY);
  g->SetColor(Color(0, 0, 0, 130));
  g->WinFillRect(-aMargin, 0, aScreenWidth + 2 * aMargin, aScreenHeight);
  g->PopState();
  DialogEx::DrawAll(theFlags, g);
}

void GenericHelp::Draw(Graphics* g) {
  if (Image* aFrame = GetImageById(IMAGE_GUI_BOX_ID); aFrame != nullptr)
    g->DrawImageBox(TRect<int>(0, 0, mWidth, mHeight), aFrame);
  if (Font* aTitleFont = GetFontById(FONT_SHAGEXOTICA68_NORMAL_ID); aTitleFont != nullptr) {
    g->SetFont(aTitleFont);
    g->SetColor(kGold);
    g->WriteString(LocalizedText(253, L"HELP"), 0, DialogDownScaleNum(130), mWidth, 0);
  }
  Font* aTextFont = GetFontById(FONT_TEXT24_ID);
  Font* aNameFont = GetFontById(FONT_SHAGEXOTICA32_NORMAL_ID);
  Image* aBox = GetImageById(IMAGE_GUI_DIALOG_MARQUE_BOX_ID);
  Image* aShadow = GetImageById(IMAGE_BALL_SHADOW_ID);
  const int aRowWidth = DialogDownScaleNum(650);
  const int aRowHeight = DialogDownScaleNum(162);
  for (size_t r = 0; r < mItems.size(); ++r) {
    const GenericHelpItem& anItem = mItems[r];
    // Row 5, for example, is the right column's second: k is 1, so its box starts at 774 across
    // and 184 + 190 = 374 down, in art units.
    const bool isLeft = r < 4;
    const int k = isLeft ? int(r) : int(r) - 4;
    const int aLeft = isLeft ? DialogDownScaleNum(74) : DialogDownScaleNum(774);
    const int aTop = DialogDownScaleNum(184) + k * DialogDownScaleNum(190);
    if (aBox != nullptr) {
      // The colorizing that makes the box translucent must end with it, or it would carry over to
      // the ball images below.
      g->PushState();
      g->SetColorizeImages(true);
      g->SetColor(Color(255, 255, 255, 160));
      g->DrawImageBox(TRect<int>(aLeft, aTop, aRowWidth, aRowHeight), aBox);
      g->PopState();
    }
    if (aTextFont != nullptr) {
      g->SetFont(aTextFont);
      g->SetColor(Color(213, 213, 213));
      // The text starts 64 down a box 162 high, but the rectangle's height is a plain 1000, so
      // this call does not hold a long description to its box.
      g->WriteWordWrapped(TRect<int>(aLeft + DialogDownScaleNum(136), aTop + DialogDownScaleNum(64),
                                     DialogDownScaleNum(500), 1000),
                          anItem.mDescription, -1, -1);
    }
    if (aNameFont != nullptr) {
      g->SetFont(aNameFont);
      g->SetColor(kGold);
      g->DrawString(anItem.mName, aLeft + DialogDownScaleNum(136), aTop + DialogDownScaleNum(54));
    }
    // Centres the ball vertically by its cel: in a row of 162, a cel of 82 starts 40 down. The
    // shadow uses the same corner and is drawn first, to lie underneath.
    const int aCelHeight = anItem.mImage != nullptr ? anItem.mImage->GetCelHeight() : 0;
    const int anIconX = aLeft + DialogDownScaleNum(20);
    const int anIconY = aTop + (aRowHeight - aCelHeight) / 2;
    if (aShadow != nullptr)
      g->DrawImage(aShadow, anIconX, anIconY, DialogDownScaleNum(78), DialogDownScaleNum(78));
    if (anItem.mImage != nullptr) g->DrawImageCel(anItem.mImage, anIconX, anIconY, anItem.mCel);
  }
}

void GenericHelp::ButtonDepress(int) {
  // The mouse is off while it shrinks, so this only guards a second release reported directly.
  if (mClosing) return;
  // Set before the application is called, so that a removal set off by that call finds the flag
  // and does not notify it a second time.
  mClosing = true;
  mScaleCurve.SetCurve(kCloseCurve);
  mFlagsMod.mRemoveFlags |= WIDGET_FLAG_MOUSE;
  // The notice goes out as the shrinking starts, not when it ends. It comes last, so no member is
  // touched after it.
  if (gApp != nullptr) gApp->GenericHelpClosed();
}

void GenericHelp::RemovedFromManager(WidgetManager* theManager) {
  DialogEx::RemovedFromManager(theManager);
  if (mClosing) return;
  mClosing = true;
  // If the application already points at another help dialog, the notice is skipped, since it
  // would be taken for that newer one.
  if (gApp != nullptr && gApp->mHelpDialog == this) gApp->GenericHelpClosed();
}

}  // namespace Fayn
