/*
 * Builds the temple's buttons, switches its pages and animates both the temple and its texts. A
 * page press marks the texts in mTexts as leaving and has a builder append new ones; Update then
 * moves each text's own alpha, and Draw multiplies it by the temple's mFade. DoSlide only sets the
 * curves, and Update carries the fade to its end. A closing fade finishes by asking the
 * application to hide the temple, and mFadeStarting covers the gap between a slide's start and the
 * first update.
 */
#include "Corvane/Screens/TikiTemple.h"

#include "Corvane/App/GameApp.h"
#include "Corvane/App/UserProfile.h"
#include "Corvane/Resources/ResourceTable.h"
#include "Corvane/Resources/ResourceTableSupport.h"
#include "Corvane/Screens/MainMenu.h"

#include "FaynAppFramework/Drawing/Font.h"
#include "FaynAppFramework/Drawing/Graphics.h"
#include "FaynAppFramework/Drawing/Graphics3D.h"
#include "FaynAppFramework/Foundation/FaynTransform.h"
#include "FaynAppFramework/Images/Image.h"

#include <algorithm>

namespace Fayn {

namespace {

// Each button's picture and hit mask, by id.
struct ButtonArt {
  ResourceId mPicture;
  ResourceId mMask;
};
// The button id is the index, so the rows must keep the order of the enum in the class.
constexpr ButtonArt kButtonArt[TikiTemple::NUM_BUTTONS] = {
    {IMAGE_UI_TIKITEMPLE_ADVENTURE_BTN_ID, IMAGE_UI_TIKITEMPLE_ADVENTURE_MASK_ID},
    {IMAGE_UI_TIKITEMPLE_HEROICFROG_BTN_ID, IMAGE_UI_TIKITEMPLE_HARD_MASK_ID},
    {IMAGE_UI_TIKITEMPLE_CHALLENGE_BTN_ID, IMAGE_UI_TIKITEMPLE_CHALLENGE_MASK_ID},
    {IMAGE_UI_TIKITEMPLE_IRONFROG_BTN_ID, IMAGE_UI_TIKITEMPLE_IRONFROG_MASK_ID},
    {IMAGE_UI_TIKITEMPLE_MORESTATS_BTN_ID, IMAGE_UI_TIKITEMPLE_STATS_MASK_ID},
    {IMAGE_UI_TIKITEMPLE_BACK_ID, IMAGE_UI_TIKITEMPLE_BACK_MASK_ID},
};

// The temple's opacity as a colour alpha.
int FadeAlpha(CurvedVal& theFade) { return int(255 * theFade.GetOutVal()); }

}  // namespace

TikiTempleButtonWidget::TikiTempleButtonWidget(int theId, TikiTemple* theTemple)
    : BorlLib::ExtraFaynButton(theId, theTemple), mTemple(theTemple) {
  mUseAnimators = false;
}

TikiTempleButtonWidget::~TikiTempleButtonWidget() = default;

void TikiTempleButtonWidget::Draw(Graphics* g) {
  // The buttons fade with the temple.
  g->SetColorizeImages(true);
  // A button without a temple is drawn fully opaque.
  g->SetColor(Color(255, 255, 255, mTemple != nullptr ? FadeAlpha(mTemple->mFade) : 255));
  BorlLib::ExtraFaynButton::Draw(g);
  g->SetColorizeImages(false);
}

TikiTemple::TikiTemple() {
  // The background reaches into the side margins of a wide display.
  mClip = false;
  mFade.SetConstant(1);
  mZoom.SetConstant(1);
  mHeaderFont = FONT_TEXT36_2;
  mRowFont = FONT_TEXT24;

  for (int anId = 0; anId < NUM_BUTTONS; ++anId) {
    auto* aButton = new TikiTempleButtonWidget(anId, this);
    aButton->mFingerCursor = true;
    const ButtonArt& anArt = kButtonArt[anId];
    // When the picture is missing the button gets no cels and no place, yet it is still stored and
    // added, so later code has to test mButtonImage before using it.
    if (Image* anImage = GetImageById(anArt.mPicture); anImage != nullptr) {
      if (anId == BACK_BUTTON) {
        // The back button has no picture at rest: only its highlighted and pressed cels show.
        aButton->mOverImage = anImage;
        aButton->mDownImage = anImage;
        aButton->mOverRect = anImage->GetCelRect(0);
        aButton->mDownRect = anImage->GetCelRect(1);
      } else {
        aButton->mButtonImage = anImage;
        aButton->mOverImage = anImage;
        aButton->mDownImage = anImage;
        aButton->mNormalRect = anImage->GetCelRect(0);
        aButton->mOverRect = anImage->GetCelRect(1);
        aButton->mDownRect = anImage->GetCelRect(2);
      }
      // The offsets are in the large art's units and count its 160-unit side margin.
      const int x = gApp != nullptr ? gApp->DownScaleNum(ImgXOfs(anArt.mPicture) - 160) : 0;
      const int y = gApp != nullptr ? gApp->DownScaleNum(ImgYOfs(anArt.mPicture)) : 0;
      aButton->Resize(x, y, anImage->GetCelWidth(), anImage->GetCelHeight());
    }
    Image* aMask = GetImageById(anArt.mMask);
    aButton->SetMask(aMask != nullptr ? aMask->AsMemoryImage() : nullptr, static_cast<int>(kMaskColor));
    mButtons[anId] = aButton;
    AddWidget(aButton);
  }

  // Works because mPage starts at -1: if it started at 0, the press would count as the page
  // already shown and no texts would be built.
  ButtonDepress(ADVENTURE_PAGE);
  // The first page is there at once.
  for (TempleText& aText : mTexts) aText.mAlpha = 255;
}

TikiTemple::~TikiTemple() { RemoveAllWidgets(true, false); }

void TikiTemple::DoSlide(bool opening) {
  // Holds presses back until the first update of the fade, which disables the buttons and clears
  // this again.
  mFadeStarting = true;
  if (opening) {
    mFade.SetCurve("b-0,1,0.02,1,####        n~### 3~###");
    mZoom.SetCurve("b;1,1.5,0.02,1,~qft         ~####");
  } else {
    mFade.SetCurve("b-0,1,0.02,1,~###         ~####");
  }
}

void TikiTemple::ButtonDepress(int theId) {
  if (theId == mPage || mFadeStarting) return;
  if (theId == BACK_BUTTON) {
    DoSlide(false);
    return;
  }
  if (theId < 0 || theId >= kNumPages) return;
  mPage = theId;
  // Must run before the builder below, whose new texts start out visible and are meant to stay so.
  for (TempleText& aText : mTexts) aText.mVisible = false;
  // Every page button goes back to its resting cel first; the builder then lights its own through
  // LightButton, which leaves one lit.
  for (int aPage = 0; aPage < kNumPages; ++aPage) {
    TikiTempleButtonWidget* aButton = mButtons[aPage];
    if (aButton != nullptr && aButton->mButtonImage != nullptr)
      aButton->mNormalRect = aButton->mButtonImage->GetCelRect(0);
  }
  switch (theId) {
    case ADVENTURE_PAGE:
      SetupAdventureText(false);
      break;
    case HEROIC_PAGE:
      SetupAdventureText(true);
      break;
    case CHALLENGE_PAGE:
      SetupChallengeText();
      break;
    case IRON_FROG_PAGE:
      SetupIronFrogText();
      break;
    // Only MORE_STATS_PAGE gets here, since ids outside the pages have already returned.
    default:
      SetupMiscText();
      break;
  }
}

void TikiTemple::ButtonPress(int theId) {
  (void)theId;
  if (mFadeStarting || gApp == nullptr) return;
  gApp->PlaySample(SOUND_NEW_LAMP_CLICK, 5);
}

void TikiTemple::ButtonMouseEnter(int theId) {
  (void)theId;
  if (gApp != nullptr) gApp->PlaySample(SOUND_NEW_LANTERNMOUSEOVER, 5);
}

void TikiTemple::LightButton(int thePage) {
  if (thePage < 0 || thePage >= kNumPages) return;
  TikiTempleButtonWidget* aButton = mButtons[thePage];
  // The back button has no resting picture and is not a page, so it is never lit.
  if (aButton != nullptr && aButton->mButtonImage != nullptr)
    aButton->mNormalRect = aButton->mButtonImage->GetCelRect(1);
}

void TikiTemple::Update() {
  Widget::Update();
  // A fade counts as running while mFade holds a curve. SetConstant at the end replaces the curve,
  // so the next update sees no fade and enables the buttons again.
  const bool isFading = mFade.mRamp == CurvedVal::RAMP_CURVEDATA;
  for (Widget* aChild : mChildren) aChild->SetDisabled(isFading);
  if (isFading) {
    MarkDirty();
    if (!mFade.IncInVal()) {
      const double aValue = mFade.GetOutVal();
      if (aValue == 0) {
        // The application removes the temple and deletes it after this update.
        if (gApp != nullptr) gApp->HideTikiTemple();
        // Leaves mFadeStarting as it is and the buttons disabled, since the temple is about to go.
        return;
      }
      mFade.SetConstant(aValue);
    }
    mFadeStarting = false;
    // The menu shows through the half-faded temple, so it has to be redrawn along with it.
    if (gApp != nullptr && gApp->mMainMenu != nullptr) gApp->mMainMenu->MarkAllDirty();
    // The texts' own alphas stand still during a fade of the whole temple.
    return;
  }

  // The shown page's texts come in and the left pages' go, 10 an update.
  for (auto it = mTexts.begin(); it != mTexts.end();) {
    if (it->mVisible && it->mAlpha < 255) {
      // From 0 this takes 26 updates: 25 steps reach 250 and the last is held at 255.
      it->mAlpha = std::min(255.0f, it->mAlpha + 10);
      MarkDirty();
    } else if (!it->mVisible && it->mAlpha > 0) {
      it->mAlpha -= 10;
      MarkDirty();
      if (it->mAlpha <= 0) {
        // erase returns the element after the removed one, so the loop must not step forward as
        // well or it would skip a text.
        it = mTexts.erase(it);
        continue;
      }
    }
    ++it;
  }
}

void TikiTemple::DrawAll(ModalFlags* theFlags, Graphics* g) {
  Graphics3D* a3D = g != nullptr ? g->Get3D() : nullptr;
  const double aZoom = mZoom.GetOutVal();
  const bool isZoomed = aZoom != 1 && a3D != nullptr;
  if (isZoomed) {
    // The centre includes the context's translation, because the transform applies to final screen
    // positions.
    const float cx = g->mTranslateX + float(mWidth / 2);
    const float cy = g->mTranslateY + float(mHeight / 2);
    FaynTransform2D aTransform;
    // The centre is moved to the origin, scaled there and moved back, so it stays put. With the
    // centre at 400 and a zoom of 1.5, x = 0 lands at (0 - 400) * 1.5 + 400 = -200.
    aTransform.Translate(-cx, -cy);
    aTransform.Scale(float(aZoom), float(aZoom));
    aTransform.Translate(cx, cy);
    a3D->PushTransform(aTransform, true);
  }
  Widget::DrawAll(theFlags, g);
  // The condition is the same as for the push, so the transform stack is left as it was found.
  if (isZoomed) a3D->PopTransform();
}

void TikiTemple::Draw(Graphics* g) {
  if (g == nullptr) return;
  const double aFade = mFade.GetOutVal();
  g->SetColorizeImages(true);
  g->SetColor(Color(255, 255, 255, int(255 * aFade)));
  if (Image* anImage = IMAGE_UI_TIKITEMPLE_BKGRND; anImage != nullptr)
    g->DrawImage(anImage, gApp != nullptr ? gApp->ScaleNum(-80) : -80, 0);
  g->SetColorizeImages(false);

  const int aRowGap = gApp != nullptr ? gApp->DownScaleNum(20) : 10;
  for (const TempleText& aText : mTexts) {
    // A text at 200 in a temple half faded is drawn at 100. The cap keeps the alpha valid should
    // the fade curve rise above 1.
    const int a = std::min(255, int(aText.mAlpha * aFade));
    if (aText.mValue.empty()) {
      if (mHeaderFont == nullptr) continue;
      g->SetFont(mHeaderFont);
      g->SetColor(Color(255, 249, 161, a));
      g->DrawString(aText.mText, aText.mX, aText.mY + mHeaderFont->GetAscent());
      continue;
    }
    if (mRowFont == nullptr) continue;
    g->SetFont(mRowFont);
    const int aBaseline = aText.mY + mRowFont->GetAscent();
    g->SetColor(Color(166, 158, 255, a));
    // Right-aligned in the span from 0 to mX, so labels of different lengths all end at the same
    // column, and the values start one gap beyond it.
    g->WriteString(aText.mText, 0, aBaseline, aText.mX, 1);
    g->SetColor(Color(89, 187, 149, a));
    g->WriteString(aText.mValue, aText.mX + aRowGap, aBaseline);
  }
}

}  // namespace Fayn
