/*
 * Draws one page of challenge instructions over a darkened screen and reports the release of its
 * button to the board. The constructor does the layout work once: it cuts the area around HoleRect
 * into dim rectangles, builds the child widgets and borrows the effect. Draw then paints from
 * these and looks up its images and fonts by id each time. HoleRect is the shared measure that
 * keeps the soft edge and the dim rectangles aligned. Teardown goes through RemoveAllWidgets,
 * which also clears the child pointers.
 */
#include "Corvane/Map/ChallengeHelp.h"

#include "Corvane/App/GameApp.h"
#include "Corvane/App/ScreenScale.h"
#include "Corvane/Board/Board.h"
#include "Corvane/LevelRuntime/GameHelpers.h"
#include "Corvane/Map/DialogFrame.h"
#include "Corvane/Map/SoftEdgeImage.h"
#include "Corvane/Map/VimuCheckbox.h"
#include "Corvane/Resources/ArtResolution.h"
#include "Corvane/Resources/ResourceTable.h"

#include "BorlLib/MathUtils.h"

#include "FaynAppFramework/Drawing/Font.h"
#include "FaynAppFramework/Drawing/Graphics.h"
#include "FaynAppFramework/Images/MemoryImage.h"
#include "FaynAppFramework/Particles/PIEffect.h"
#include "FaynAppFramework/Widgets/DialogButton.h"

namespace Fayn {

namespace {

const Color kDim(0, 0, 0, 128);

// Draws theText centred across the screen on the baseline y, honouring its colour escapes.
void WriteCentred(Graphics* g, Font* theFont, const Color& theColor, const FaynString& theText, int y) {
  if (theFont == nullptr) return;
  g->SetFont(theFont);
  g->SetColor(theColor);
  g->WriteString(theText, 0, y, ScreenWidth(), 0);
}

void DrawBox(Graphics* g, Image* theImage, const TRect<int>& theRect) {
  if (theImage != nullptr) g->DrawImageBox(theRect, theImage);
}

void DrawAt(Graphics* g, Image* theImage, int x, int y) {
  if (theImage != nullptr) g->DrawImage(theImage, x, y);
}

}  // namespace

TRect<int> ChallengeHelp::HoleRect() {
  return TRect<int>(DialogDownScaleNum(392), DialogDownScaleNum(0), DialogDownScaleNum(354),
                    DialogDownScaleNum(100));
}

ChallengeHelp::ChallengeHelp(bool theOkOnly) : mOkOnly(theOkOnly) {
  const TRect<int> aHole = HoleRect();
  mHasAlpha = true;
  mHasTransparencies = true;
  // Draw fills strips left of x 0 and right of the screen's width, outside the widget's own
  // bounds, so clipping has to be off.
  mClip = false;

  mHoleEdgeImage = MakeSoftEdgeImage(aHole.mWidth, aHole.mHeight);
  BorlLib::SetNonMaskedArea(aHole.mX, aHole.mY, aHole.mWidth, aHole.mHeight, mDimRects, 128);

  // Drawn after every overlay deferred below it, the board's among them.
  mPriority = 2147483646;
  Resize(0, 0, ScreenWidth(), ScreenHeight());

  mCloseButton = MakeButton(0, this, mOkOnly ? LocalizedText(141, L"OK") : LocalizedText(142, L"Play"));
  const int aButtonWidth = mOkOnly ? DialogDownScaleNum(254) : DialogDownScaleNum(234);
  const int aButtonHeight = mOkOnly ? DialogDownScaleNum(112) : DialogDownScaleNum(92);
  mCloseButton->Resize((ScreenWidth() - aButtonWidth) / 2,
                       mOkOnly ? DialogDownScaleNum(1024) : DialogDownScaleNum(1000), aButtonWidth,
                       aButtonHeight);
  AddWidget(mCloseButton);

  if (!mOkOnly) {
    mDontShowCheckbox =
        MakeCheckbox(1, nullptr, LocalizedText(143, L"Don't show again"), DialogDownScaleNum(460));
    mDontShowCheckbox->Move(DialogDownScaleNum(644), DialogDownScaleNum(1090));
    mDontShowCheckbox->mDrawBox = false;
    AddWidget(mDontShowCheckbox);
  }

  // Paired with ReleaseGenericCachedEffect in the destructor; the effect stays null without an
  // application, and Update allows for that.
  if (gApp != nullptr) mEffect = gApp->GetPIEffect("RPI", true);
  if (mEffect != nullptr) mEffect->mEmitAfterTimeline = true;
}

// The edge image is owned and deleted here, while the effect goes back to the application. The
// last call deletes the close button and the checkbox, which are children and so are not deleted
// by name.
ChallengeHelp::~ChallengeHelp() {
  delete mHoleEdgeImage;
  mHoleEdgeImage = nullptr;
  if (gApp != nullptr) gApp->ReleaseGenericCachedEffect(mEffect);
  mEffect = nullptr;
  RemoveAllWidgets(true, true);
}

// The pointers are cleared whether or not doDelete is set, since the children have left the panel
// either way. A caller that does not delete them must hold its own pointers beforehand.
void ChallengeHelp::RemoveAllWidgets(bool doDelete, bool recursive) {
  Widget::RemoveAllWidgets(doDelete, recursive);
  mCloseButton = nullptr;
  mDontShowCheckbox = nullptr;
}

void ChallengeHelp::ButtonPress(int) {
  if (gApp != nullptr) gApp->PlaySample(SOUND_BUTTON1, 5);
}

void ChallengeHelp::ButtonDepress(int) {
  // The board deletes the panel later; nothing of it is touched after this call.
  if (mBoard != nullptr) mBoard->ChallengeHelpClosed();
}

// Without 3D acceleration the panel asks for no redraw here and the effect stands still.
void ChallengeHelp::Update() {
  Widget::Update();
  if (gApp == nullptr || !gApp->Is3DAccelerated()) return;
  MarkDirty();
  if (mEffect == nullptr) return;
  // Rebuilt from identity on each update, or the scale and offset would pile up. The halving comes
  // before the translation so that it does not halve the position as well.
  mEffect->mDrawTransform.LoadIdentity();
  if (!GameUsesHighResArt()) mEffect->mDrawTransform.Scale(0.5f, 0.5f);
  mEffect->mDrawTransform.Translate(float(DialogDownScaleNum(988)), float(DialogDownScaleNum(470)));
  mEffect->Update();
}

void ChallengeHelp::Draw(Graphics* g) {
  const int W = ScreenWidth();
  const int H = ScreenHeight();
  const TRect<int> aHole = HoleRect();
  g->DrawImage(mHoleEdgeImage, aHole.mX, aHole.mY);

  g->SetColor(kDim);
  // The dim rectangles cover the logical screen; these strips darken the margins beside it, from
  // -aMargin to 0 and from W to W + aMargin.
  const int aMargin = DialogScaleNum(80);
  g->WinFillRect(-aMargin, 0, aMargin, H);
  g->WinFillRect(W, 0, aMargin, H);
  for (const BorlLib::MaskedRect& aRect : mDimRects) g->WinFillRect(aRect.mRect);

  // In units before scaling, the frame runs from 170 down to 1166, or to 1196 with the checkbox,
  // which sits at 1090.
  const int aBoxWidth = DialogDownScaleNum(1250);
  DrawBox(g, GetImageById(IMAGE_GUI_BOX_ID),
          TRect<int>((W - aBoxWidth) / 2, DialogDownScaleNum(170), aBoxWidth,
                     mOkOnly ? DialogDownScaleNum(996) : DialogDownScaleNum(1026)));

  if (Image* anArrow = GetImageById(IMAGE_GUI_ARROW_ID); anArrow != nullptr)
    g->DrawImageRotatedF(anArrow, float(DialogDownScaleNum(290)), float(DialogDownScaleNum(40)),
                         BorlLib::DegreesToRadians(30.0f));

  if (Font* aLabelFont = GetFontById(FONT_TEXT24_ID); aLabelFont != nullptr) {
    g->SetFont(aLabelFont);
    g->SetColor(Color(255, 0, 0));
    g->DrawString(LocalizedText(144, L"Bonus Bar"), DialogDownScaleNum(130), DialogDownScaleNum(144));
  }
  if (Font* aTitleFont = GetFontById(FONT_SHAGEXOTICA68_NORMAL_ID); aTitleFont != nullptr)
    WriteCentred(g, aTitleFont, kGold, LocalizedText(145, L"HOW TO PLAY"),
                 DialogDownScaleNum(360) - aTitleFont->GetHeight() / 2);

  Image* aPanel = GetImageById(IMAGE_GUI_DIALOG_MARQUE_BOX_ID);
  Font* aTextFont = GetFontById(FONT_TEXT36_2_ID);
  const int anInnerWidth = DialogDownScaleNum(1150);
  DrawBox(g, aPanel,
          TRect<int>((W - anInnerWidth) / 2, DialogDownScaleNum(338), anInnerWidth, DialogDownScaleNum(200)));
  DrawAt(g, GetImageById(IMAGE_GUI_BARIMAGE_ID), DialogDownScaleNum(430), DialogDownScaleNum(436));
  DrawAt(g, GetImageById(IMAGE_GUI_EQUALIMAGE_ID), DialogDownScaleNum(810), DialogDownScaleNum(456));
  WriteCentred(
      g, aTextFont, kGold,
      LocalizedText(146, L"^cd9739^Fill ^d8d8d8^BONUS BAR ^oldclr^to earn ^d8d8d8^BONUS BALLS^oldclr^"),
      DialogDownScaleNum(410));
  DrawAt(g, GetImageById(IMAGE_GUI_BALLIMAGE_ID), DialogDownScaleNum(950), DialogDownScaleNum(434));

  // Starts at 560, 22 units below the first panel, which ends at 538 (338 + 200).
  DrawBox(g, aPanel,
          TRect<int>((W - anInnerWidth) / 2, DialogDownScaleNum(560), anInnerWidth, DialogDownScaleNum(290)));
  WriteCentred(g, aTextFont, kGold,
               LocalizedText(546, L"^cd9739^Bonus Balls ^d8d8d8^MULTIPLY POINTS ^oldclr^earned!"),
               DialogDownScaleNum(628));
  Image* anEmpty = GetImageById(IMAGE_UI_CHALLENGE_GAUGE_EMPTY_ID);
  // Both gauge images use the x worked out from the empty one, so the fill lines up only if it is
  // drawn to the same width. A missing empty image counts as width 0.
  const int aGaugeX = (W - (anEmpty != nullptr ? anEmpty->GetWidth() : 0)) / 2;
  DrawAt(g, anEmpty, aGaugeX, DialogDownScaleNum(698));
  DrawAt(g, GetImageById(IMAGE_UI_CHALLENGE_GAUGE_FILL_ID), aGaugeX, DialogDownScaleNum(698));
  // Comes after the gauge so that the text lies on top of the fill.
  WriteCentred(g, GetFontById(FONT_SHAG_25_ID), Color(255, 255, 255), LocalizedText(153, L"2x"),
               DialogDownScaleNum(718));
  WriteCentred(g, aTextFont, kGold,
               LocalizedText(547, L"^cd9739^Good luck, you have only ^d8d8d8^3 MINUTES.^oldclr^"),
               DialogDownScaleNum(944));
}

}  // namespace Fayn
