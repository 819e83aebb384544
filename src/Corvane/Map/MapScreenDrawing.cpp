// The adventure map's drawing: the map and its zones, the path of dots and the pin, the enter prompt,
// the fog, the open book of postcards, the unlock and intro caption and postcard, and the map's buttons
// (the continue card and the buttons that fade with the map). The fog clouds' places are laid out here.
#include "Corvane/Map/MapScreen.h"

#include "BorlLib/CommonGraphics.h"
#include "BorlLib/MathUtils.h"
#include "Corvane/App/GameApp.h"
#include "Corvane/App/UserProfile.h"
#include "Corvane/LevelRuntime/GameHelpers.h"
#include "Corvane/Levels/LevelMgr.h"
#include "Corvane/Resources/ResourceTable.h"
#include "Corvane/Resources/ResourceTableSupport.h"

#include "FaynAppFramework/Drawing/Font.h"
#include "FaynAppFramework/Drawing/Graphics.h"
#include "FaynAppFramework/Drawing/Graphics3D.h"
#include "FaynAppFramework/Foundation/FaynTransform.h"
#include "FaynAppFramework/Foundation/Transform.h"
#include "FaynAppFramework/Images/MemoryImage.h"
#include "FaynAppFramework/Particles/PIEffect.h"
#include "FaynAppFramework/Shell/DDInterface.h"
#include "FaynAppFramework/Widgets/WidgetManager.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Fayn {

namespace {

// These are the two values passed to SetDrawMode below. Code that switches to additive must switch
// back or sit inside PushState and PopState, or the next image is added to the screen instead of
// covering it.
constexpr int kNormalDraw = 0;
constexpr int kAdditiveDraw = 1;
// The continue card's text places in art space, when the properties do not give them.
constexpr int kDefaultContX = 230;
constexpr int kDefaultContY = 70;
constexpr int kDefaultNewX = 240;
constexpr int kDefaultNewY = 120;

// White with alpha theAlpha, truncated and kept to 0..255 (a pulse may overshoot).
Color White(double theAlpha) { return Color(255, 255, 255, std::clamp(int(theAlpha), 0, 255)); }
// Same truncation and clamp as White, so a pulse or product outside 0..255 gives a valid alpha.
Color Tint(int r, int g, int b, double theAlpha) { return Color(r, g, b, std::clamp(int(theAlpha), 0, 255)); }

// The curve is read as a double and narrowed, so that both arguments of std::max have the same
// type.
float MaxOf(float a, CurvedVal& b) { return std::max(a, float(double(b))); }
float MaxOf(float a, double b) { return std::max(a, float(b)); }

// A missing image drops its own layer and leaves the rest of the screen to draw.
void DrawIfAny(Graphics* g, Image* theImage, int x, int y) {
  if (theImage != nullptr) g->DrawImage(theImage, x, y);
}
void DrawCelIfAny(Graphics* g, Image* theImage, int x, int y, int theCel) {
  if (theImage != nullptr) g->DrawImageCel(theImage, x, y, theCel);
}

// Cel theCel of an image's grid, for draws that take a source rectangle.
TRect<int> CelRect(Image* theImage, int theCel) {
  // An image that reports no columns counts as having one, which keeps the division and remainder
  // below from dividing by zero. In a two-column grid, cel 3 gives column 1, row 1.
  const int aColumns = std::max(1, theImage->mColumns);
  return TRect<int>(theCel % aColumns * theImage->GetCelWidth(), theCel / aColumns * theImage->GetCelHeight(),
                    theImage->GetCelWidth(), theImage->GetCelHeight());
}

// The zones' images by zone (1 to 6): each series runs in zone order.
Image* ZoneImage(int theFirstId, int theZone) { return GetImageById(theFirstId + theZone - 1); }

// The postcards on the book, postcard i standing for zone i + 1.
const int kPostcardIds[MapScreen::kNumZones] = {
    IMAGE_UI_MAP_POSTCARDS_JUNGLE_ID, IMAGE_UI_MAP_POSTCARDS_VILLAGE_ID, IMAGE_UI_MAP_POSTCARDS_CITY_ID,
    IMAGE_UI_MAP_POSTCARDS_COAST_ID,  IMAGE_UI_MAP_POSTCARDS_GROTTO_ID,  IMAGE_UI_MAP_POSTCARDS_VOLCANO_ID};

// The fog's three clouds over each of zones 2 to 6: art-space place and scale.
struct CloudPlace {
  // The place is in art space and unscrolled; Draw subtracts the margin and adds mMapX.
  double mX, mY, mScaleX, mScaleY;
};
// Row k belongs to zone k + 2, the same indexing as mOverlays; zone 1 has no fog and so no row.
const CloudPlace kClouds[MapScreen::kNumZones - 1][3] = {
    {{900, 125, 1.2, 1.0}, {870, 183, 1.1, 1.1}, {850, 285, 1.4, 1.3}},
    {{815, 380, 1.3, 1.35}, {828, 477, 1.1, 1.0}, {850, 570, 1.2, 1.25}},
    {{430, 330, 1.17, 1.4}, {470, 459, 0.9, 1.0}, {544, 569, 0.9, 1.2}},
    {{340, 530, 0.5, 1.0}, {390, 596, 0.5, 1.2}, {390, 704, 1.0, 1.5}},
    {{540, 91, 1.05, 1.1}, {463, 165, 1.05, 1.1}, {460, 269, 1.25, 1.15}},
};

// Whether the card should offer a new game rather than the adventure in progress: the adventure of the
// current selection was finished, or its first zone was never started.
bool OffersNewGame() {
  // Without a profile the answer is false, and the card falls through to its continue layout.
  UserProfile* aProfile = gApp != nullptr ? gApp->mProfile : nullptr;
  if (aProfile == nullptr) return false;
  const bool isFinished = gApp->mHardModeSelected ? aProfile->mHeroicCompleted : aProfile->mAdvCompleted;
  const AdvModeVars* aVars = aProfile->GetAdvModeVars();
  return isFinished || (aVars != nullptr && aVars->mZoneFlags[0]);
}

}  // namespace

// Puts every fog bank back to full strength and to its table position, undoing the fade and drift
// that UpdateFog applies. mRevealed must be set again afterwards for a bank to fade, because
// UpdateFog skips the ones without it.
void MapScreen::SetupClouds() {
  for (int k = 0; k < kNumZones - 1; ++k) {
    MapOverlay& anOverlay = mOverlays[k];
    anOverlay.mAlpha = 255;
    anOverlay.mRevealed = false;
    for (int j = 0; j < 3; ++j) {
      anOverlay.mCloudPos[j] = TPoint<double>(kClouds[k][j].mX, kClouds[k][j].mY);
      anOverlay.mCloudScale[j] = TPoint<double>(kClouds[k][j].mScaleX, kClouds[k][j].mScaleY);
    }
  }
}

// Draws the zone's overlay at theAmount times the map's own fade. An amount of zero or less draws
// nothing, so callers may pass a difference that goes negative. The graphics colour is left
// changed, and callers set their own before drawing more.
void MapScreen::DrawDesaturatedZone(Graphics* g, int theZone, float theAmount) {
  if (theAmount <= 0) return;
  const int anId = IMAGE_UI_MAP_JUNGLE_OVERLAY_ID + theZone - 1;
  g->SetColor(White(255 * theAmount * double(mAlpha)));
  DrawIfAny(g, GetImageById(anId), int(gApp->DownScaleNum(ImgXOfs(anId)) + gApp->ScaleNum(-80) + mMapX),
            gApp->DownScaleNum(ImgYOfs(anId)));
}

// Paints strictly back to front: background, zones, legend, path, enter prompt, fog, book, then
// the caption, sparkles and postcard of a sequence. Each step sets its own colour because the one
// before leaves its alpha behind. Most places add mMapX so that they scroll with the map.
void MapScreen::Draw(Graphics* g) {
  if (gApp->mHideCursorUntilSnapshot && gApp->mDDInterface != nullptr)
    gApp->mDDInterface->SetCursorImage(nullptr);
  const double anAlpha = mAlpha;
  // One swing takes about 97 updates (2 pi / 0.065). The zone glow, the prompt and its arrows all
  // use this value, so they move in step. Update returns before counting while the map fades, so
  // the sway stands still then.
  const float aSway = float(std::sin(0.065 * mUpdateCnt));
  g->SetColorizeImages(true);
  g->SetColor(mAlpha);
  DrawIfAny(g, IMAGE_UI_MAP_BKGRND, int(gApp->ScaleNum(-80) + mMapX), 0);

  // The zones: the one being unlocked or entered shows its name and highlight, those beyond it are
  // greyed, and the reached ones carry their name plate dark.
  const bool isSequence = mUnlock || mIntro;
  for (int aZone = 1; aZone <= kNumZones; ++aZone) {
    const auto At = [&](int theFirstId) {
      const int anId = theFirstId + aZone - 1;
      return TPoint<int>(int(gApp->DownScaleNum(ImgXOfs(anId)) + gApp->ScaleNum(-80) + mMapX),
                         gApp->DownScaleNum(ImgYOfs(anId)));
    };
    const TPoint<int> aTextAt = At(IMAGE_UI_MAP_JUNGLE_TEXT_ID);
    Image* aText = ZoneImage(IMAGE_UI_MAP_JUNGLE_TEXT_ID, aZone);
    if (isSequence && aZone == mZone) {
      // The grey lifts as the mouse highlight grows or the icon flashes: highlight 0.25 and flash
      // 0.5 leave 0.75 - 0.25 = 0.5. At full highlight the amount is zero or less and nothing is
      // drawn.
      if (!mZooming && !mIntroZoomStarted)
        DrawDesaturatedZone(g, aZone, (1 - mZoneHilite) - 0.5f * float(double(mIconFlash)));
      g->SetDrawMode(kAdditiveDraw);
      // The flash wins while it is strong; after that a faint glow remains under the mouse. With
      // full highlight the glow peaks at 0.035 * 2 = 0.07, an alpha of 17.
      g->SetColor(White(255 * MaxOf(float(double(mIconFlash)), 0.035 * mZoneHilite * (1 + aSway))));
      const TPoint<int> anIconAt = At(IMAGE_UI_MAP_JUNGLE_ICON_ID);
      DrawIfAny(g, ZoneImage(IMAGE_UI_MAP_JUNGLE_ICON_ID, aZone), anIconAt.mX, anIconAt.mY);
      // Back to normal drawing before the name plate, which has to cover the map rather than
      // brighten it.
      g->SetDrawMode(kNormalDraw);
      g->SetColor(mNameFade);
      // Cel 1 is the dark plate, and cel 0 is laid over it further down as the glow, so this order
      // matters.
      DrawCelIfAny(g, aText, aTextAt.mX, aTextAt.mY, 1);
      // The pulse runs from 0.8 to 1.2 of the fade. At full fade that would be about 204 to 306,
      // and White cuts the upper part off at 255.
      g->SetColor(White(255 * double(mHiliteFade) * (1 + 0.2 * aSway)));
      const TPoint<int> aHiliteAt = At(IMAGE_UI_MAP_JUNGLE_HILITE_ID);
      DrawIfAny(g, ZoneImage(IMAGE_UI_MAP_JUNGLE_HILITE_ID, aZone), aHiliteAt.mX, aHiliteAt.mY);
      g->SetColor(White(255 * MaxOf(mZoneHilite, mNameGlow)));
      DrawCelIfAny(g, aText, aTextAt.mX, aTextAt.mY, 0);
    } else if (aZone > mZone) {
      // Zones past mZone are fully greyed in every mode, not just during a sequence. Outside a
      // sequence mZone itself takes the last branch and gets the plain dark plate.
      DrawDesaturatedZone(g, aZone, 1);
    } else {
      // Colourizing with black turns the plate into a dark shape that still follows the map's
      // fade.
      g->SetColor(Tint(0, 0, 0, 255 * anAlpha));
      DrawCelIfAny(g, aText, aTextAt.mX, aTextAt.mY, 1);
    }
  }

  // The zone loop ends with whatever colour its last branch set, so the map's own fade is restored
  // for the legend, the dots and the pin.
  g->SetColor(mAlpha);
  // The legend gives way when there is a caption image. Its place leaves out mMapX, so it stays
  // put while the map scrolls.
  if (mCaptionImage == nullptr)
    DrawIfAny(g, IMAGE_UI_MAP_LEGEND, gApp->DownScaleNum(ImgXOfs(IMAGE_UI_MAP_LEGEND_ID) - 160),
              gApp->DownScaleNum(ImgYOfs(IMAGE_UI_MAP_LEGEND_ID)));

  // The path: every third dot big, and the pin on the last one lit.
  const int aDotCount = mIntro ? 0 : NumDotsToDraw();
  // The pointer is null when there are no dots; the loop and the pin below both depend on
  // aDotCount being positive before they use it.
  const std::vector<TPoint<int>>* aDots = aDotCount > 0 ? &gApp->GetLevelMgr()->mMapDots : nullptr;
  for (int d = 0; d < aDotCount; ++d) {
    const TPoint<int>& p = (*aDots)[size_t(d)];
    // Dots 0, 3, 6 and so on are the big ones, so the path always starts with a big dot.
    DrawIfAny(g, d % 3 == 0 ? IMAGE_UI_MAP_BIGDOT : IMAGE_UI_MAP_DOT,
              int(gApp->DownScaleNum(p.mX - 160) + mMapX), gApp->DownScaleNum(p.mY));
  }
  if (aDotCount > 0) {
    const TPoint<int>& aLast = (*aDots)[size_t(aDotCount - 1)];
    // The pin's image is shifted 12 further left and 54 up from its dot. For a dot at (500, 300)
    // the dot is drawn from art place (340, 300) and the pin from (328, 246).
    DrawIfAny(g, IMAGE_UI_MAP_PIN, int(gApp->DownScaleNum(aLast.mX - 172) + mMapX),
              gApp->DownScaleNum(aLast.mY - 54));
  }

  // The enter prompt on the zone, its arrows swaying either way.
  Image* anEnter = IMAGE_UI_MAP_ENTER_TEXT;
  Image* anArrow = IMAGE_UI_MAP_ARROW;
  if (isSequence && anEnter != nullptr) {
    const TPoint<int> aCentre = GetZoneCenter(mZone);
    const int cx = int(gApp->DownScaleNum(aCentre.mX) + gApp->ScaleNum(-80) + mMapX);
    const int cy = gApp->DownScaleNum(aCentre.mY);
    const int w = anEnter->GetCelWidth();
    const int h = anEnter->GetCelHeight();
    const double aPromptAlpha = mEnterPromptAlpha;
    // The two passes cross-fade the prompt's cels: cel 1 fades out as the mouse highlight rises,
    // and cel 0 fades in over it. Without the mouse, cel 0 still pulses between 0 and half
    // strength. With highlight 0, sway 1 and a full prompt, the alphas are 255 and 127.
    const double aPassAlphas[2] = {255 * (1 - mZoneHilite) * aPromptAlpha,
                                   255 * MaxOf(mZoneHilite, (aSway + 1) * 0.25) * aPromptAlpha};
    for (int aPass = 0; aPass < 2; ++aPass) {
      const int aCel = 1 - aPass;
      g->SetColor(White(aPassAlphas[aPass]));
      g->DrawImageCel(anEnter, cx - w / 2, cy - h / 2, aCel);
      if (anArrow == nullptr) continue;
      const int y = cy + gApp->ScaleNum(1) - h / 2;
      const TRect<int> aCelRect = CelRect(anArrow, aCel);
      g->DrawImage(anArrow, int(gApp->ScaleNum(3) * aSway + cx + gApp->ScaleNum(-28) - w / 2), y, aCelRect);
      // The negated sine moves the mirrored arrow opposite to the left one. When the sway is 1 the
      // left arrow is 3 units right and this one 3 units left, so the pair closes in and opens out
      // together.
      g->DrawImageMirror(
          anArrow, int(gApp->ScaleNum(3) * std::sin(-0.065 * mUpdateCnt) + cx + gApp->ScaleNum(95) - w / 2),
          y, aCelRect);
    }
  }

  // The fog over the zones not reached yet; its cloud images are found by name.
  for (const MapOverlay& anOverlay : mOverlays) {
    // Only the alpha decides, not mRevealed: a revealed bank stays on screen until UpdateFog has
    // brought it down to 0, which takes 269 updates from 255.
    if (anOverlay.mAlpha <= 0) continue;
    // The overlay's alpha already runs from 0 to 255, unlike the map's 0 to 1, so there is no
    // factor of 255. Half-faded map and fog at 200 give 100.
    g->SetColor(White(anAlpha * anOverlay.mAlpha));
    for (int j = 0; j < 3; ++j) {
      Image* aCloud = GetImageById(GetIdByStringId(StrFormat("IMAGE_UI_MAP_FOG%d", j + 1).c_str()));
      if (aCloud == nullptr) continue;
      const TPoint<double>& aPos = anOverlay.mCloudPos[j];
      const TPoint<double>& aScale = anOverlay.mCloudScale[j];
      // The position is scaled only here, so the drift UpdateFog adds stays in art units and keeps
      // its fractions between updates.
      g->DrawImage(aCloud, int(gApp->DownScaleNum(aPos.mX - 160) + mMapX), int(gApp->DownScaleNum(aPos.mY)),
                   int(aCloud->mWidth * aScale.mX), int(aCloud->mHeight * aScale.mY));
    }
  }

  if (mBookOpen) {
    // The fog loop may have left a cloud's alpha behind, which the book's cover and pages would
    // otherwise take on.
    g->SetColor(mAlpha);
    DrawBook(g);
  }

  g->SetColor(White(255 * anAlpha * double(mCaptionAlpha)));
  if (!isSequence) return;

  // The caption, bouncing in 3D only.
  if (mCaptionScale > 0 && mCaptionImage != nullptr) {
    const int cx = gApp->DownScaleNum(mIntro ? 1200 : 480);
    const int cy = gApp->DownScaleNum(mIntro ? 1000 : 960);
    const int x = cx - mCaptionImage->mWidth / 2;
    const int y = cy - mCaptionImage->mHeight / 2;
    Graphics3D* a3D = g->Get3D();
    if (a3D != nullptr) {
      // Moves the caption's centre to the origin, scales, and moves it back, so it grows in place.
      // At scale 2.5 a point 100 right of the centre lands 250 right of it; without the first move
      // the whole caption would slide away from the screen's corner.
      FaynTransform2D aScale;
      aScale.Translate(float(-cx), float(-cy));
      aScale.Scale(mCaptionScale, mCaptionScale);
      aScale.Translate(float(cx), float(cy));
      a3D->PushTransform(aScale, true);
      g->DrawImage(mCaptionImage, x, y);
      a3D->PopTransform();
    } else {
      g->DrawImage(mCaptionImage, x, y);
    }
  }

  if (mUpdateCnt > 50 && !mIntro && mSparkleEffect != nullptr) mSparkleEffect->Draw(g);

  // The postcard spins out of the zone, growing, to rest at its corner.
  if (mPostcardImage != nullptr) {
    // How far the spin has come, from 0 to 1; it drives size and position together. An angle of 3
    // with a target of 12 gives 0.25. A target of 0 or less counts as finished, which also avoids
    // dividing by zero.
    const float r = mPostcardAngleTarget > 0 ? std::min(1.0f, mPostcardAngle / mPostcardAngleTarget) : 1.0f;
    Transform aTransform;
    if (!BorlLib::_eq(r, 1.0f, BorlLib::EPSILON)) aTransform.Scale(r, r);
    aTransform.RotateRad(mPostcardAngle);
    const int w = mPostcardImage->mWidth;
    const int h = mPostcardImage->mHeight;
    const double anEndX = mIntro ? gApp->ScaleNum(220) : gApp->mWidth - w / 2;
    const double anEndY = gApp->mHeight - h - gApp->DownScaleNum(-200);
    // A straight blend from the zone to the resting place. The start moves with the scrolling map
    // while the end is fixed on the screen. From 400 to 1000 at r = 0.25 this gives 250 + 300 =
    // 550.
    const double x = anEndX * r + (mPostcardPos.mX + mMapX) * (1 - r);
    const double y = anEndY * r + mPostcardPos.mY * (1 - r);
    g->DrawImageTransformF(mPostcardImage, aTransform, float(x), float(y));
  }
}

// Centres the cover and pages on the screen, then goes through the postcards: shadow, card, hover
// glow, zone label and, for a zone still under fog, the locked stamp. mPostcardRects gives each
// card's corner, while its drawn size comes from the image times kPostcardPct.
void MapScreen::DrawBook(Graphics* g) {
  const double anAlpha = mAlpha;
  Image* aCover = IMAGE_UI_MAP_OPENBOOK_BKGRND;
  Image* aPages = IMAGE_UI_MAP_OPENBOOK_PAGES;
  if (aCover != nullptr)
    g->DrawImage(aCover, (gApp->mWidth - aCover->mWidth) / 2 + gApp->DownScaleNum(0),
                 (gApp->mHeight - aCover->mHeight) / 2);
  if (aPages != nullptr)
    g->DrawImage(aPages, (gApp->mWidth - aPages->mWidth) / 2 + gApp->DownScaleNum(-20),
                 (gApp->mHeight - aPages->mHeight) / 2);
  Font* aFont = FONT_TEXT38;
  if (aFont != nullptr) g->SetFont(aFont);
  const bool isLeftDown = gApp->mWidgetManager != nullptr && gApp->mWidgetManager->IsLeftButtonDown();
  for (int i = 0; i < kNumZones; ++i) {
    const TRect<int>& R = mPostcardRects[i];
    Image* aCard = GetImageById(kPostcardIds[i]);
    const bool isOver = MouseOverCard(i);
    // The cards and their shadows keep their own colours whatever the map's fade.
    g->PushState();
    g->SetColorizeImages(false);
    Image* aShadow = IMAGE_UI_MAP_POSTCARDS_SHADOW;
    if (aShadow != nullptr)
      g->DrawImage(aShadow, R.mX + gApp->DownScaleNum(3), R.mY + gApp->DownScaleNum(3),
                   int(aShadow->mWidth * kPostcardPct), int(aShadow->mHeight * kPostcardPct));
    if (aCard != nullptr) {
      // A card held down moves one unit right and down while its shadow stays, so it looks pressed
      // onto the page.
      const int aPress = isOver && isLeftDown ? gApp->ScaleNum(1) : 0;
      const int w = int(aCard->mWidth * kPostcardPct);
      const int h = int(aCard->mHeight * kPostcardPct);
      g->DrawImage(aCard, R.mX + aPress, R.mY + aPress, w, h);
      // The hover glow is the same card added over itself. This one does follow the map's fade, so
      // colourizing is switched on for it: alpha 100 on a full map, 50 on a half-faded one.
      if (isOver) {
        g->SetDrawMode(kAdditiveDraw);
        g->SetColorizeImages(true);
        g->SetColor(White(100 * anAlpha));
        g->DrawImage(aCard, R.mX + aPress, R.mY + aPress, w, h);
      }
    }
    // Restored before the early continues below, so that each PushState is matched on every path
    // through the loop.
    g->PopState();
    if (aFont == nullptr) continue;

    g->SetColor(Color::White);
    const FaynString aLabel = StrFormat(LocalizedText(333, L"Zone %d").c_str(), i + 1);
    // Subtracting the text's width makes the label end 400 art units from the card's left edge,
    // however long the translation is.
    g->DrawString(aLabel, R.mX + gApp->DownScaleNum(400) - g->StringWidth(aLabel),
                  R.mY + gApp->DownScaleNum(60));

    // Postcard 0 is zone 1, which has no overlay, and it must be ruled out first or the index
    // would be -1. Postcard 2, for zone 3, looks at mOverlays[1].
    if (i < 1 || mOverlays[i - 1].mRevealed) continue;
    const FaynString aLocked = LocalizedText(334, L"LOCKED!");
    const int aWidth = g->StringWidth(aLocked);
    const double aCardWidth = aCard != nullptr ? aCard->mWidth : 0;
    // Centred on the card as drawn: a drawn width of 300 and a text of 100 start 100 in from the
    // left.
    int x = int(R.mX + (kPostcardPct * aCardWidth - aWidth) * 0.5);
    const int y = R.mY + gApp->DownScaleNum(150);
    g->SetColor(Tint(255, 0, 0, 255 * anAlpha));
    Graphics3D* a3D = g->Get3D();
    if (a3D == nullptr) {
      g->DrawString(aLocked, x, y);
      continue;
    }
    // Stamped across the card: turned 45 degrees about the text's own centre.
    x += gApp->DownScaleNum(20);
    const float aHalfWidth = aWidth / 2.0f;
    const float aHalfHeight = g->GetWordWrappedHeight(aWidth, aLocked) / 2.0f;
    const float aLeft = float(gApp->mScreenBounds.mX);
    // The pivot uses x after its shift above, so the shift has to come before this matrix. The
    // second move must exactly undo the first, or the stamp turns about some other point.
    FaynTransform2D aTurn;
    aTurn.Translate(aLeft - x - aHalfWidth, -y - aHalfHeight);
    aTurn.RotateDeg(45);
    aTurn.Translate(x + aHalfWidth - aLeft, y + aHalfHeight);
    a3D->PushTransform(aTurn, true);
    g->DrawString(aLocked, x, y);
    a3D->PopTransform();
  }
}

// Sets the map's fade as the colour before the base class draws, so the button fades along with
// the map.
void MapGenericButton::Draw(Graphics* g) {
  g->SetColorizeImages(true);
  g->SetColor(mMapScreen->mAlpha);
  ExtraFaynButton::Draw(g);
}

// Draws in the button's own coordinates, in layers from the shadow up. Both layouts share the
// shadow and the card; after that it shows either the new game title or the continue title with
// level, lives and score.
void MapButton::Draw(Graphics* g) {
  // The comparison acts as an exclusive or: mInverted swaps what counts as pressed. Cel 2 is
  // pressed, 1 is under the mouse and 0 is idle, and only cel 0 gets the glow further down.
  const int aCel = (IsButtonDown() != mInverted) ? 2 : mIsOver ? 1 : 0;
  const int aContX = gApp->GetInteger("CONTX", kDefaultContX);
  const int aContY = gApp->GetInteger("CONTY", kDefaultContY);
  const int aNewX = gApp->GetInteger("NEWX", kDefaultNewX);
  const int aNewY = gApp->GetInteger("NEWY", kDefaultNewY);
  const double anAlpha = mMapScreen->mAlpha;

  g->SetColorizeImages(true);
  g->SetColor(White(255 * anAlpha));
  DrawIfAny(g, IMAGE_UI_MAP_CONTINUE_SHADOW, 0, 0);
  DrawCelIfAny(g, IMAGE_UI_MAP_CONTINUE_BUTTON, gApp->DownScaleNum(0), gApp->DownScaleNum(6), aCel);

  // The glow pulses while the card is idle, never brighter than the map.
  const int aGlow =
      std::min(std::clamp(BorlLib::GetAlphaFromUpdateCount(mUpdateCount, 128), 0, 255), int(255 * anAlpha));
  if (OffersNewGame()) {
    // Once the map is done, the new game card keeps its face but loses its glow and title.
    if (mMapScreen->mDone) return;
    if (aCel == 0) {
      g->PushState();
      g->SetColor(Color(255, 255, 255, aGlow));
      g->SetDrawMode(kNormalDraw);
      DrawIfAny(g, IMAGE_UI_MAP_RIMGLOW, gApp->DownScaleNum(-2), gApp->DownScaleNum(0));
      g->PopState();
    }
    Image* aNewGame = IMAGE_UI_MAP_STARTNEWGAME;
    if (aNewGame != nullptr)
      g->DrawImage(aNewGame, gApp->DownScaleNum(aNewX) - aNewGame->mWidth / 2, gApp->DownScaleNum(aNewY));
    return;
  }

  Image* aContinue = IMAGE_UI_MAP_CONTINUE;
  if (aContinue != nullptr) {
    const int x = gApp->DownScaleNum(aContX) - aContinue->GetCelWidth() / 2;
    const int y = gApp->DownScaleNum(aContY);
    // The idle title is built from three layers: the plain cel, the same cel in yellow at the
    // pulsing alpha, and the rim glow added on top. PushState keeps the pulse's colours and
    // additive mode away from the texts below.
    g->DrawImageCel(aContinue, x, y, aCel);
    if (aCel == 0) {
      g->PushState();
      g->SetColor(Color(255, 255, 0, aGlow));
      g->DrawImageCel(aContinue, x, y, aCel);
      g->SetDrawMode(kAdditiveDraw);
      g->SetColor(Color(255, 255, 255, aGlow));
      DrawIfAny(g, IMAGE_UI_MAP_RIMGLOW, gApp->DownScaleNum(-2), gApp->DownScaleNum(0));
      g->PopState();
    }
  }
  if (!mScoreText.empty())
    DrawIfAny(g, IMAGE_UI_MAP_LEVELINFO, gApp->DownScaleNum(124), gApp->DownScaleNum(134));

  Font* aLevelFont = FONT_SHAGEXOTICA36OUTLINE;
  if (aLevelFont != nullptr) {
    g->SetColor(Tint(253, 220, 0, 255 * anAlpha));
    g->SetFont(aLevelFont);
    g->DrawString(mLevelText, (mWidth - g->StringWidth(mLevelText)) / 2 + gApp->ScaleNum(-12),
                  gApp->ScaleNum(108));
    g->SetColor(Tint(253, 48, 0, 255 * anAlpha));
    // Two-character text starts 12 art units further right than any other length, since it takes
    // up less room than a longer one.
    g->DrawString(mLivesText, gApp->DownScaleNum(mLivesText.size() == 2 ? 242 : 230),
                  gApp->DownScaleNum(326));
  }
  // Each font is checked by itself, so a missing one costs only the texts that use it.
  Font* aScoreFont = FONT_SHAGLOUNGE24OUTLINE;
  if (aScoreFont != nullptr) {
    g->SetColor(Tint(253, 48, 0, 255 * anAlpha));
    g->SetFont(aScoreFont);
    g->DrawString(mScoreText, (mWidth - g->StringWidth(mScoreText)) / 2 + gApp->ScaleNum(-12),
                  gApp->ScaleNum(133));
  }
}

}  // namespace Fayn
