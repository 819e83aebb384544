// A ball's drawing passes: shadow, underlay, the ball itself, overlay and the above-balls pass, with the
// power, multiplier and electric looks. The chain drawing calls them layer by layer. Drawing changes no
// game state and draws no random number; it only remembers the cel it showed.
#include "BorlLib/Component.h"
#include "BorlLib/MathUtils.h"
#include "Corvane/App/GameApp.h"
#include "Corvane/Board/Board.h"
#include "Corvane/Chains/Ball.h"
#include "Corvane/Chains/BallGlobals.h"
#include "Corvane/Chains/BallSupport.h"
#include "Corvane/Chains/CurveMgr.h"
#include "Corvane/Chains/Gun.h"
#include "Corvane/Chains/WayPointMgr.h"
#include "Corvane/Effects/BlendedImage.h"
#include "Corvane/LevelRuntime/GameHelpers.h"
#include "Corvane/Resources/ResourceTable.h"
#include "Corvane/Screens/ScreenImages.h"

#include "FaynAppFramework/Drawing/Font.h"
#include "FaynAppFramework/Drawing/Graphics.h"
#include "FaynAppFramework/Drawing/Graphics3D.h"
#include "FaynAppFramework/Foundation/Transform.h"
#include "FaynAppFramework/Images/Image.h"
#include "FaynAppFramework/Particles/PIEffect.h"

#include <algorithm>
#include <cmath>

namespace Fayn {

// Glow tints indexed by colour. DrawTopLayer indexes without a range check of its own and relies
// on its IsDrawn test.
const Color gOverlayColors[6] = {Color(0, 0, 255), Color(255, 255, 0), Color(255, 0, 0),
                                 Color(0, 255, 0), Color(255, 0, 255), Color(255, 255, 255)};
// Both caches start empty, fill on first use and last until DeleteBallGlobals. A null slot means
// not made yet.
BlendedImage* gBlendedBalls[kNumBlendedSlots] = {};
BlendedImage* gBlendedPowerups[kNumBlendedPowerups][kNumBlendedSlots] = {};

using BallSupport::Colorblind;
using BallSupport::Scaled;
using BorlLib::TruncToInt;

namespace {

// The context has a 3D device behind it.
bool In3D(Graphics* g) { return g->Get3D() != nullptr; }

// The application runs its 3D device and this context draws through it; otherwise the software looks.
bool Accelerated(Graphics* g) { return In3D(g) && (gApp == nullptr || gApp->Is3DAccelerated()); }

// The mask drops whatever is in the top byte, so alpha comes from theAlpha alone.
Color Packed(uint32_t theRgb, int theAlpha = 255) { return Color(int(theRgb & 0xFFFFFF), theAlpha); }

// Colourises white at theAlpha unless it is full, when the image draws as it is.
void WhiteUnlessFull(Graphics* g, int theAlpha) {
  // At 255 the context is left untouched, so colourising must already be off on entry. Below 255
  // it stays on afterwards, and the caller has to switch it off or pop the state.
  if (theAlpha == 255) return;
  g->SetColorizeImages(true);
  g->SetColor(White(theAlpha));
}

// The row of a power-up image a ball shows: it turns with the ball along the curve.
int PowerRow(const Image* theImage, const Ball& theBall) {
  // The floor of 1 prevents a remainder by zero. Way point 12.8 with offset 3 and 10 rows shows
  // row (12 + 3) % 10 = 5; a negative remainder is mirrored to stay in range.
  const int aRows = std::max(theImage->mRows, 1);
  const int aRow = (TruncToInt(theBall.mWayPoint) + theBall.mFrame) % aRows;
  return aRow < 0 ? -aRow : aRow;
}

// The cache slot of a colour: its own, except the colour-blind green and purple, which look different.
int ColorSlot(int theColor) {
  // With slots of their own, the substitutes and the normal pictures can be cached side by side;
  // in a shared slot, whichever was made first would be shown in both modes.
  if (Colorblind() && theColor == 3) return 6;
  if (Colorblind() && theColor == 4) return 7;
  return theColor;
}

// The frog's centre, which the laser burn points away from; without a frog the burn points straight up.
bool GunCenter(const Gun* theGun, float& theX, float& theY) {
  // The outputs are not written on false, so the caller picks the angle for that case itself.
  if (theGun == nullptr) return false;
  theX = float(theGun->GetCenterX());
  theY = float(theGun->GetCenterY());
  return true;
}

}  // namespace

// Draws the ball once and, to light it up, a second time on top in draw mode 1. The fade, the
// blink and the bar flash differ just in when that second pass happens.
void Ball::Draw(Graphics* g, int dx, int dy) {
  if (!IsDrawn()) return;
  // The plain burst is the board's particle effect; the electric burst draws in the later passes.
  if (mIsExploding && !mDrawWhileExploding) return;
  DoDraw(g, dx, dy);
  // While the curve's countdown runs, its balls are lit on every frame, and this takes the place
  // of the on and off of a power fade.
  const bool isFlashing = mCurve != nullptr && mCurve->mBarFilledCountdown > 0;
  if (mPowerFadeTimer != 0 && !isFlashing) {
    const int aShift = GetPowerOrDestType() == PowerType_Multiplier ? 2 : 4;
    // Tests one bit of the timer, which gives an even on and off. With shift 4 the ball is lit for
    // timer values 31 to 16 and plain from 15 down, so the fade ends unlit; with shift 2 the
    // halves are 4 updates long.
    if ((mPowerFadeTimer >> aShift) & 1) {
      g->SetDrawMode(1);
      DoDraw(g, dx, dy);
    }
  } else if ((mBlink && mBlinkTimer < 10) || isFlashing) {
    g->SetDrawMode(1);
    DoDraw(g, dx, dy);
  }
  // Puts the context back for the next ball, since the steps above may leave draw mode 1 on.
  g->SetColorizeImages(false);
  g->SetDrawMode(0);
}

void Ball::DoDraw(Graphics* g, int dx, int dy) {
  // A power replaces the ball's picture altogether, so the hallucinated colour chosen below
  // applies to plain balls alone.
  if (mPowerType != PowerType_None) {
    DrawPower(g);
    return;
  }
  const Board* aBoard = BallSupport::GameBoard();
  const int aShown = aBoard != nullptr && aBoard->GetHallucinateTimer() > 0 ? mHallucinateColor : mColorType;
  Image* anImage = BallImageOf(aShown);
  if (anImage == nullptr) return;
  const int aCel = GetFrame(anImage, 1);
  mLastFrame = aCel;
  // The blended copy is made from one fixed cel, so this look neither rolls nor turns. It is
  // placed by its corner, hence the radius taken off; the transformed drawing below takes the
  // centre.
  if (!Accelerated(g)) {
    // Without filtering hardware the ball glides at quarter pixels from its pre-blended copies.
    if (BlendedImage* aBlended = CreateBlendedBall(aShown))
      aBlended->Draw(g, Scaled(mX + float(dx) - mRadius), Scaled(mY + float(dy) - mRadius));
    return;
  }
  Transform aTransform;
  aTransform.RotateRad(mRotation);
  const TRect<int> aSrc = anImage->GetCelRect(aCel);
  g->DrawImageTransformF(anImage, aTransform, aSrc, Scaled(mX + float(dx)), Scaled(mY + float(dy)));
  if (mIsGuideBall) {
    // The ball the aim guide points at is lit.
    g->PushState();
    g->SetDrawMode(1);
    g->SetColorizeImages(true);
    g->SetColor(Color(255, 255, 255));
    g->DrawImageTransformF(anImage, aTransform, aSrc, Scaled(mX), Scaled(mY));
    g->PopState();
  }
}

// The shadow sits 3 units left of and 5 below the ball. The software look has none, and an
// exploding ball loses its shadow at once.
void Ball::DrawShadow(Graphics* g) {
  Image* aShadow = IMAGE_BALL_SHADOW;
  if (!IsDrawn() || !Accelerated(g) || mIsExploding || aShadow == nullptr) return;
  g->DrawImageTransformF(aShadow, Transform(), Scaled(mX - 3), Scaled(mY + 5));
}

void Ball::DrawBottomLayer(Graphics* g) {
  if (!IsDrawn()) return;
  const WayPointMgr* aPath = mCurve != nullptr ? mCurve->mWayPointMgr : nullptr;
  // Either of the two tunnel tests is enough to turn masking on.
  const bool isMasked =
      In3D(g) && aPath != nullptr && (aPath->InTunnel(this, true) || aPath->InTunnel(this, false));
  // Masking is context state shared with whatever draws next, so it is switched back at the end.
  // Any return added in between would leave later drawings masked.
  if (isMasked) g->Get3D()->SetMasking(Graphics3D::MASKMODE_Test, 0, 0.25f, 0.5f);

  // The effect is split around the ball: its Bottom layer goes under it here, its Top layer over
  // it in DrawTopLayer.
  if (mMultOverlay != nullptr && In3D(g)) {
    if (PILayer* aLayer = mMultOverlay->GetLayer("Bottom")) mMultOverlay->DrawLayer(g, aLayer);
  }
  Image* aBurn = IMAGE_LAZER_BURN;
  if (mLaserTarget && aBurn != nullptr) {
    // The burn stands on the ball and points away from the frog.
    float aGunX = 0;
    float aGunY = 0;
    const float anAngle = GunCenter(mGun, aGunX, aGunY)
                              ? BorlLib::AngleBetweenPoints(aGunX, aGunY, mX, mY) + kQuarterTurn
                              : 0.0f;
    // The cel is a static shared by the balls, so the burns animate in step.
    const TRect<int> aSrc = aBurn->GetCelRect(mLaserAnimCel);
    // The pivot (38, 52) undoes the corner offset, so the burn rotates about the ball's centre.
    g->DrawImageRotated(aBurn, TruncToInt(Scaled(mX - 38)), TruncToInt(Scaled(mY - 52)), anAngle, Scaled(38),
                        Scaled(52), &aSrc);
  }
  if (isMasked) g->Get3D()->SetMasking(Graphics3D::MASKMODE_None, 0, 0.25f, 0.5f);
}

void Ball::DrawTopLayer(Graphics* g) {
  if (!IsDrawn()) return;
  const WayPointMgr* aPath = mCurve != nullptr ? mCurve->mWayPointMgr : nullptr;
  // Tests the truncated way point, unlike the underlay pass, which hands over the ball itself.
  const bool isMasked = In3D(g) && aPath != nullptr && aPath->InTunnel(TruncToInt(mWayPoint));
  if (isMasked) g->Get3D()->SetMasking(Graphics3D::MASKMODE_Test, 0, 0.25f, 0.5f);

  Image* aGlow = IMAGE_BALL_GLOW;
  // A ball glows if it has a power or either alpha track. The colour-blind mode drops the glow, as
  // does an explosion.
  const bool hasGlow = mPowerType != PowerType_None || !mElectricOverlay.empty() || !mOverlayPulse.empty();
  if (!mIsExploding && hasGlow && !Colorblind() && aGlow != nullptr) {
    Color aColor = gOverlayColors[mColorType];
    // The track is read on the ball's own clock, mUpdateCount, and clamped to the range of an
    // alpha.
    aColor.mAlpha = std::clamp(TrackValue(mOverlayPulse, 0, mUpdateCount), 0, 255);
    const int aSize = Scaled(GetDefaultBallSize());
    // Centres the glow on the ball and nudges it by one pixel. For a glow 60 wide, a ball 40 wide
    // and a left edge at 100, x is 100 - 10 + 1 = 91.
    const int x = TruncToInt(Scaled(mX - mRadius)) - (aGlow->GetWidth() - aSize) / 2 + 1;
    const int y = TruncToInt(Scaled(mY - mRadius)) - (aGlow->GetHeight() - aSize) / 2 + 1;
    g->PushState();
    g->SetColorizeImages(true);
    g->SetColor(aColor);
    g->SetDrawMode(1);
    if (In3D(g))
      g->DrawImageF(aGlow, float(x), float(y));
    else
      g->DrawImage(aGlow, x, y);
    g->PopState();
  }
  // The colour-blind green and purple go without the effect's top layer, matching the still
  // picture DrawMultPowerup gives them.
  if (mMultOverlay != nullptr && !(Colorblind() && (mColorType == 3 || mColorType == 4))) {
    if (PILayer* aLayer = mMultOverlay->GetLayer("Top")) mMultOverlay->DrawLayer(g, aLayer);
  }
  // The same flag excludes this burst from DrawAboveBalls, so it is drawn in just one of the two
  // passes. Here it still falls under the tunnel masking set above.
  if (mInLayerExplosion) DrawLightningExplosion(g);

  Image* anOverlay = IMAGE_ELECTROFY_OVERLAY1;
  if (!mElectricOverlay.empty() && anOverlay != nullptr) {
    g->PushState();
    g->SetDrawMode(1);
    // The surrounding push and pop undo the colourising this may switch on.
    WhiteUnlessFull(g, TrackValue(mElectricOverlay, 0, mUpdateCount));
    g->DrawImageCel(anOverlay, TruncToInt(Scaled(mX) - float(anOverlay->GetCelWidth() / 2)),
                    TruncToInt(Scaled(mY) - float(anOverlay->GetCelHeight() / 2)), mElectricCel);
    g->PopState();
  }
  if (isMasked) g->Get3D()->SetMasking(Graphics3D::MASKMODE_None, 0, 0.25f, 0.5f);
}

void Ball::DrawAboveBalls(Graphics* g) {
  if (!IsDrawn()) return;
  Image* aPulses = IMAGE_POWERUPS_PULSES;
  // An icon cel of -1 means no icon. The small tolerance still accepts a scale that rounding has
  // left just under 1.
  if (mPulseIconCel != -1 && mPowerFadeScale >= 1 - 0.000001f && In3D(g) && aPulses != nullptr) {
    // The icon shrinks from five times its size to its size while the power comes in.
    g->SetDrawMode(1);
    g->SetColorizeImages(true);
    g->SetColor(Packed(gBallColors[mColorType]));
    Transform aTransform;
    aTransform.Scale(mPowerFadeScale, mPowerFadeScale);
    // Reverse keeps the ball's own angle, while the other icons are turned back by a quarter.
    aTransform.RotateRad(mRotation + (GetPowerOrDestType() == PowerType_Reverse ? 0.0f : -kQuarterTurn));
    g->DrawImageTransform(aPulses, aTransform, aPulses->GetCelRect(mPulseIconCel), Scaled(mX), Scaled(mY));
    g->SetDrawMode(0);
    g->SetColorizeImages(false);
  }
  if (mIsExploding && !mDrawWhileExploding && !mInLayerExplosion) DrawExplosion(g);
  // A burst inside a tunnel or set off by lightning draws in the ball's top layer instead, masked.
  if (!mInLayerExplosion) DrawLightningExplosion(g);
}

void Ball::DrawExplosion(Graphics*) {}

void Ball::DrawLightningExplosion(Graphics* g) {
  const ElectricExplodeOverlay& e = mElectricExplode;
  // An empty track means no electric burst, so the callers need not check for one first.
  if (e.mAlpha3.empty()) return;
  g->PushState();
  g->SetDrawMode(1);
  WhiteUnlessFull(g, TrackValue(e.mAlpha2, 255, mUpdateCount));
  if (Image* anImage = IMAGE_ELECTROFY_OVERLAY2) {
    g->DrawImageCel(anImage, TruncToInt(Scaled(mX) - float(anImage->GetCelWidth() / 2)),
                    TruncToInt(Scaled(mY) - float(anImage->GetCelHeight() / 2)), e.mCel2);
  }
  // Needed between the two images: WhiteUnlessFull does nothing at alpha 255, so the second image
  // would otherwise inherit the first one's fading.
  g->SetColorizeImages(false);
  WhiteUnlessFull(g, TrackValue(e.mAlpha3, 255, mUpdateCount));
  if (Image* anImage = IMAGE_ELECTROFY_OVERLAY3) {
    const float aScale = BorlLib::GetComponentValue(e.mScale3, 1, mUpdateCount);
    // The size is scaled before centring, so the burst grows evenly about the ball. A cel 40 wide
    // at scale 1.5 becomes 60 wide and starts 30 left of the centre.
    const int w = TruncToInt(float(anImage->GetCelWidth()) * aScale);
    const int h = TruncToInt(float(anImage->GetCelHeight()) * aScale);
    const TRect<int> aDest(TruncToInt(Scaled(mX) - float(w / 2)), TruncToInt(Scaled(mY) - float(h / 2)), w,
                           h);
    g->DrawImageCel(anImage, aDest, e.mCel3);
  }
  g->PopState();
}

void Ball::DrawPower(Graphics* g) {
  if (mPowerType == PowerType_Multiplier) {
    DrawMultPowerup(g);
    return;
  }
  const int aColumn = BallSupport::PowerColumn(mPowerType);
  // A power without a column draws nothing at all here, not even the plain ball, because DoDraw
  // has already chosen this path.
  if (aColumn >= 0) DrawStandardPower(g, IMAGE_POWERUPS_BLUE_ID, aColumn, mPowerType);
}

void Ball::DrawStandardPower(Graphics* g, int theImageIdBase, int theColumn, PowerType theType) {
  if (!IsDrawn()) return;
  // Counts on the power images being consecutive in colour order. White has a colour-blind
  // substitute here too, which BallImageOf does not offer.
  int anId = theImageIdBase + mColorType;
  if (Colorblind() && mColorType == 3) anId = IMAGE_POWERUPS_GREEN_CBM_ID;
  if (Colorblind() && mColorType == 4) anId = IMAGE_POWERUPS_PURPLE_CBM_ID;
  if (Colorblind() && mColorType == 5) anId = IMAGE_POWERUPS_WHITE_CBM_ID;
  Image* anImage = GetImageById(anId);
  if (anImage == nullptr) return;
  const float x = Scaled(mX) - float(anImage->GetCelWidth() / 2);
  const float y = Scaled(mY) - float(anImage->GetCelHeight() / 2);
  // Reverse is turned a quarter forward and the rest a quarter back, so their pictures face
  // opposite ways for the same ball angle.
  const float anAngle = mRotation + (theType == PowerType_Reverse ? kQuarterTurn : -kQuarterTurn);
  // The column selects the power, the row the stage of rolling.
  const TRect<int> aSrc = anImage->GetCelRect(theColumn, PowerRow(anImage, *this));
  const bool isAccelerated = Accelerated(g);
  // The software branch needs one running cel number instead of row and column: row 3 of an
  // 8-column sheet with column 2 is 3 * 8 + 2 = 26. The cache ignores that number once its slot is
  // filled, so there the power keeps the row it was first drawn with and does not roll.
  if (isAccelerated) {
    g->DrawImageRotatedF(anImage, x, y, anAngle, &aSrc);
  } else if (BlendedImage* aBlended = CreateBlendedPowerup(
                 theType, mColorType, anImage,
                 PowerRow(anImage, *this) * std::max(anImage->mColumns, 1) + theColumn)) {
    aBlended->Draw(g, x, y);
  }

  // An animated look or a pulsing ring over the power, in the ball's bright colour, turned with it.
  auto DrawOver = [&](Image* theOver, const TRect<int>& theCel) {
    // The software look shows the bare power, without an animated look or ring. Passing half the
    // cel as pivot turns the overlay about the ball's centre even when its cel differs in size
    // from the power's.
    if (!isAccelerated || theOver == nullptr) return;
    const float w = float(theOver->GetCelWidth());
    const float h = float(theOver->GetCelHeight());
    g->DrawImageRotatedF(theOver, Scaled(mX) - w / 2, Scaled(mY) - h / 2, anAngle, w / 2, h / 2, &theCel);
  };
  if (theType == PowerType_Reverse || theType == PowerType_Laser) {
    Image* anOver =
        theType == PowerType_Reverse ? IMAGE_POWERUP_REVERSE_ANYCOLOR : IMAGE_POWERUP_LAZER_ANYCOLOR;
    g->PushState();
    g->SetColorizeImages(true);
    g->SetColor(Packed(gBrightBallColors[mColorType]));
    g->SetDrawMode(1);
    if (anOver != nullptr) DrawOver(anOver, anOver->GetCelRect(mPowerAnimCel));
    g->PopState();
  } else if (mPulseStage <= 1) {
    // The ring fades from full to about half, then from full to nothing, then rests.
    const int anAlpha = 255 - mPulseTimer * (mPulseStage == 0 ? 4 : 2);
    Image* aPulses = IMAGE_POWERUPS_PULSES;
    g->PushState();
    g->SetColorizeImages(true);
    g->SetColor(Colorblind() ? White(anAlpha)
                             : Packed(gBrightBallColors[mColorType], std::clamp(anAlpha, 0, 255)));
    g->SetDrawMode(1);
    if (aPulses != nullptr) DrawOver(aPulses, aPulses->GetCelRect(theColumn, 0));
    g->PopState();
  }
}

int Ball::GetMultAlpha(int theFrame) {
  // The blue image's cel count serves for each colour. With 14 cels aLast is 9: frame 3 gives 153,
  // frame 9 gives 255, frame 11 gives 153 and frame 14 gives 0.
  const int aLast = BallSupport::ImageCels(IMAGE_MULTIPLIER_BALL_BLUE_ID) - 5;
  int anAlpha = 255;
  if (theFrame < 5)
    anAlpha = 51 * theFrame;
  else if (theFrame > aLast)
    anAlpha = 255 - 51 * (theFrame - aLast);
  // Frames before the start or past the end come out as 0, so a counter may run outside the strip
  // without showing.
  return std::clamp(anAlpha, 0, 255);
}

void Ball::DrawMultPowerup(Graphics* g) {
  if (!IsDrawn()) return;
  const bool isPlainLook = Colorblind() && (mColorType == 3 || mColorType == 4);
  if (isPlainLook) {
    // Green and purple show a still image: the cross-fade would hide their marks.
    const bool isGreen = mColorType == 3;
    Image* anImage = In3D(g) ? GetImageById(isGreen ? IMAGE_GREEN_BALL_CBM_ID : IMAGE_PURPLE_BALL_CBM_ID)
                             : GetImageById(isGreen ? IMAGE_MULTIPLIER_BALL_GREEN_CBM_ID
                                                    : IMAGE_MULTIPLIER_BALL_PURPLE_CBM_ID);
    if (anImage == nullptr) return;
    const int x = TruncToInt(Scaled(mX) - float(anImage->GetCelWidth() / 2));
    const int y = TruncToInt(Scaled(mY) - float(anImage->GetCelHeight() / 2));
    // Always the first cel, so this look turns with the ball's rotation but does not roll.
    const TRect<int> aSrc = anImage->GetCelRect(0);
    if (In3D(g)) {
      g->DrawImageRotatedF(anImage, float(x), float(y), mRotation, &aSrc);
    } else if (BlendedImage* aBlended = CreateBlendedPowerup(PowerType_Multiplier, mColorType, anImage, 0)) {
      aBlended->Draw(g, float(x), float(y));
    }
    return;
  }
  Image* anImage = GetImageById(IMAGE_MULTIPLIER_BALL_BLUE_ID + mColorType);
  if (anImage == nullptr) return;
  const float x = Scaled(mX) - float(anImage->GetCelWidth() / 2);
  const float y = Scaled(mY) - float(anImage->GetCelHeight() / 2);
  // The two frame counters run seven cels apart, so the drawings cross-fade into an endless loop.
  for (int aFrame : {mMultFrame1, mMultFrame2}) {
    // Each frame gets its own alpha, so while one drawing fades at an end of the strip the other
    // can cover for it.
    WhiteUnlessFull(g, GetMultAlpha(aFrame));
    const TRect<int> aSrc = anImage->GetCelRect(aFrame);
    if (In3D(g))
      g->DrawImageRotatedF(anImage, x, y, mRotation, &aSrc);
    else
      g->DrawImage(anImage, TruncToInt(x), TruncToInt(y), aSrc);
    // Reset inside the loop, or a second frame at full alpha would be drawn with the first one's
    // alpha.
    g->SetColorizeImages(false);
  }
  // The ring reuses the corner worked out from the ball's cel, so it is centred when both cels
  // have the same size. It is drawn at four fifths alpha, 204 of 255.
  if (Image* aRing = IMAGE_MULTIPLIER_BALL_OUTER) {
    g->SetDrawMode(1);
    g->SetColorizeImages(true);
    g->SetColor(White(204));
    // The ring turns one cel per two way points.
    const TRect<int> aSrc = aRing->GetCelRect(GetFrame(aRing, 2));
    if (In3D(g))
      g->DrawImageRotatedF(aRing, x, y, mRotation, &aSrc);
    else
      g->DrawImageRotated(aRing, TruncToInt(x), TruncToInt(y), mRotation, &aSrc);
  }
  // The ring leaves colourising and draw mode 1 on; both are cleared here for whatever draws next.
  g->SetColorizeImages(false);
  g->SetDrawMode(0);
}

void Ball::DrawNewPower(Graphics* g, char theLetter, int dx, int dy) {
  if (!IsDrawn()) return;
  if (Image* aBall = IMAGE_BALL) {
    g->SetColorizeImages(true);
    g->SetColor(Packed(gBallColors[mColorType]));
    const float aDefault = float(GetDefaultBallRadius());
    // At the default radius the picture is drawn unscaled; any other radius goes through a
    // transform by the ratio of the two.
    if (std::fabs(mRadius - aDefault) <= 0.000001f) {
      const float x = Scaled(mX + float(dx)) - float(aBall->GetWidth() / 2);
      const float y = Scaled(mY + float(dy)) - float(aBall->GetHeight() / 2);
      if (Accelerated(g))
        g->DrawImageF(aBall, x, y);
      else
        g->DrawImage(aBall, TruncToInt(x), TruncToInt(y));
    } else {
      Transform aTransform;
      aTransform.Scale(mRadius / aDefault, mRadius / aDefault);
      g->DrawImageTransform(aBall, aTransform, mX + float(dx), mY + float(dy));
    }
  }
  g->SetColorizeImages(false);
  g->SetColor(Color(255, 255, 255));
  Font* aFont = FONT_MAIN22;
  // Without the font the ball still appears, just without its letter.
  if (aFont == nullptr) return;
  g->SetFont(aFont);
  const FaynString aText(1, wchar_t(theLetter));
  // The vertical position is that of the baseline: half the font height up from the centre, then
  // down by the ascent. For a centre at 100, height 20 and ascent 16 it is 106.
  g->DrawString(aText, TruncToInt(Scaled(mX + float(dx))) - aFont->CharWidth(wchar_t(theLetter)) / 2,
                TruncToInt(Scaled(mY + float(dy))) - aFont->GetHeight() / 2 + aFont->GetAscent());
}

BlendedImage* Ball::CreateBlendedBall(int theColor) {
  if (theColor < 0 || theColor > 5) return nullptr;
  // A reference to the slot, so the assignment below fills the cache itself. A missing image
  // leaves the slot null and the next call tries again.
  BlendedImage*& aSlot = gBlendedBalls[ColorSlot(theColor)];
  if (aSlot == nullptr) {
    Image* anImage = BallImageOf(theColor);
    if (anImage == nullptr) return nullptr;
    // The halved row count picks the middle of the strip: cel 25 of 50. An image reporting no rows
    // gives cel 0.
    aSlot = new BlendedImage(anImage, anImage->GetCelRect(std::max(anImage->mRows, 1) / 2), false);
  }
  return aSlot;
}

BlendedImage* Ball::CreateBlendedPowerup(int theType, int theColor, Image* theImage, int theCel) {
  // Type and colour are both array indices, so they are checked before the slot is touched.
  if (theType < 0 || theType >= kNumBlendedPowerups || theColor < 0 || theColor > 5) return nullptr;
  BlendedImage*& aSlot = gBlendedPowerups[theType][ColorSlot(theColor)];
  // theImage and theCel matter just for the first call of a slot; later calls may pass others and
  // still get the first picture.
  if (aSlot == nullptr) {
    if (theImage == nullptr) return nullptr;
    aSlot = new BlendedImage(theImage, theImage->GetCelRect(theCel), false);
  }
  return aSlot;
}

// Pointers handed out by the two Create functions are dead after this. Clearing the slots makes a
// repeated call harmless and lets a later drawing build the images anew.
void Ball::DeleteBallGlobals() {
  for (BlendedImage*& anImage : gBlendedBalls) {
    delete anImage;
    anImage = nullptr;
  }
  for (auto& aRow : gBlendedPowerups) {
    for (BlendedImage*& anImage : aRow) {
      delete anImage;
      anImage = nullptr;
    }
  }
}

}  // namespace Fayn
