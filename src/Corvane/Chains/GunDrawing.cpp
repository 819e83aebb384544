// The frog's look: its body assembled from part images that turn with the aim and recoil with the tongue,
// the balls it holds, each kind's extras and the afflictions' looks, layer by layer. Drawing changes no
// game state and draws no random number; its only write is the cannon fan's texture scroll.
#include "AELib/Composition.h"
#include "AELib/CumulativeTransform.h"
#include "BorlLib/CommonGraphics.h"
#include "BorlLib/MathUtils.h"
#include "Corvane/App/GameApp.h"
#include "Corvane/App/ScreenScale.h"
#include "Corvane/Board/Board.h"
#include "Corvane/Bosses/Boss.h"
#include "Corvane/Chains/BallSupport.h"
#include "Corvane/Chains/Bullet.h"
#include "Corvane/Chains/Gun.h"
#include "Corvane/Effects/Bubble.h"
#include "Corvane/Effects/OrbPowerRing.h"
#include "Corvane/LevelRuntime/Level.h"
#include "Corvane/Map/LevelTransition.h"
#include "Corvane/Resources/ResourceTable.h"
#include "Corvane/Resources/ResourceTableSupport.h"
#include "Corvane/Screens/ScreenImages.h"

#include "FaynAppFramework/Animation/TavrinAnim.h"
#include "FaynAppFramework/Drawing/Font.h"
#include "FaynAppFramework/Drawing/FaynVertex.h"
#include "FaynAppFramework/Drawing/Graphics.h"
#include "FaynAppFramework/Drawing/Graphics3D.h"
#include "FaynAppFramework/Foundation/FaynTransform.h"
#include "FaynAppFramework/Foundation/Transform.h"
#include "FaynAppFramework/Images/Image.h"
#include "FaynAppFramework/Images/MemoryImage.h"
#include "FaynAppFramework/Particles/PIEffect.h"
#include "PIL/System.h"

#include <algorithm>
#include <cmath>

namespace Fayn {

using BorlLib::TruncToInt;

namespace {

constexpr int kNumRuneColors = 7;  // blue, yellow, red, green, purple, white, gold

float Scale(float n) { return gApp != nullptr ? gApp->ScaleNum(n) : n; }
int DownScale(int n) { return gApp != nullptr ? gApp->DownScaleNum(n) : n / 2; }
float DownScale(float n) { return gApp != nullptr ? gApp->DownScaleNum(n) : n / 2; }
// The artwork is drawn at twice the game's coordinates when one unit scales to 2.
bool HighResArt() { return Scale(1) == 2; }

// The context draws through the application's 3D device.
bool Accelerated(Graphics* g) {
  return g->Get3D() != nullptr && (gApp == nullptr || gApp->Is3DAccelerated());
}

// Both settings stay on the context, so callers wrap their drawing in PushState and PopState to
// keep the tint from reaching later images.
void Colorize(Graphics* g, const Color& theColor) {
  g->SetColorizeImages(true);
  g->SetColor(theColor);
}

// An alpha of 255 or -1 draws the image as it is; any other tints it with white of that alpha.
void Tint(Graphics* g, int theAlpha) {
  if (theAlpha == 255 || theAlpha == -1) {
    // Switched off explicitly, because an earlier tint within the same state may still be on.
    g->SetColorizeImages(false);
    return;
  }
  Colorize(g, White(theAlpha));
}

int Rows(const Image* theImage) { return std::max(theImage->mRows, 1); }

// A cel's rectangle, or null when the image has no such cel.
bool CelRect(const Image* theImage, int theCel, TRect<int>& theRect) {
  // On failure the rectangle is left untouched, so callers must test the result before using it.
  if (theImage == nullptr || theCel < 0 || theCel >= theImage->GetCelCount()) return false;
  theRect = theImage->GetCelRect(theCel);
  return true;
}

}  // namespace

// With no board, level or boss there is nobody to forbid it, so the balls are shown.
bool Gun::BossAllowsFiring() const {
  Level* aLevel = mBoard != nullptr ? mBoard->mLevel : nullptr;
  return aLevel == nullptr || aLevel->mBoss == nullptr || aLevel->mBoss->AllowFrogToFire();
}

// While the board reports a fade of 0 or more, it overrides the body's own alpha: a fade of 55
// draws the frog at 200. Otherwise the body's alpha is passed on, and that may be -1, which Tint
// takes as opaque.
int Gun::DrawingAlpha(const FrogBody& theBody) const {
  const int aFade = mBoard != nullptr ? mBoard->GetDarkFrogLevelFadeInAlpha() : -1;
  return aFade >= 0 ? std::clamp(255 - aFade, 0, 255) : theBody.mAlpha;
}

// The pivot is the point of the body picture that sits on the frog's position, so taking it off
// gives the picture's corner, from which the part offsets count.
TPoint<int> Gun::FrogCorner(const FrogBody& theBody) const {
  return TPoint<int>(TruncToInt(float(gScreenShakeX) + mCurX - float(theBody.mPivotX)),
                     TruncToInt(float(gScreenShakeY) + mCurY - float(theBody.mPivotY)));
}

void Gun::DrawTurned(Graphics* g, Image* theImage, float x, float y, float cx, float cy,
                     const TRect<int>* theSrcRect) {
  // Body parts are optional, and a missing image is skipped here so that callers need no test.
  if (theImage == nullptr) return;
  // The 3D path keeps fractions of a pixel; the plain path needs whole numbers and truncates them.
  if (Accelerated(g))
    g->DrawImageRotatedF(theImage, x, y, mAngle, cx, cy, theSrcRect);
  else
    g->DrawImageRotated(theImage, TruncToInt(x), TruncToInt(y), mAngle, TruncToInt(cx), TruncToInt(cy),
                        theSrcRect);
}

// The recoil is taken from the position and added to the pivot, so the part slides along the
// frog's own axis while still turning about the frog's centre. With a corner at 100, an offset of
// 10, a pivot of 60 and a recoil of 4, the part starts at 106 and turns about 106 + 54 = 160, the
// same point as with no recoil.
void Gun::DrawPart(Graphics* g, const FrogBody& theBody, Image* theImage, int ox, int oy, float theRecoil,
                   const TRect<int>* theSrcRect) {
  const TPoint<int> b = FrogCorner(theBody);
  DrawTurned(g, theImage, float(Scale(b.mX + ox)), Scale(float(b.mY + oy) - theRecoil),
             float(Scale(theBody.mPivotX - ox)), Scale(float(theBody.mPivotY - oy) + theRecoil), theSrcRect);
}

void Gun::DrawShadow(Graphics* g, const FrogBody& theBody) {
  // Half the tongue back, turning about a point half the tongue lower: the shadow recoils half as far.
  if (theBody.mShadowImage == nullptr) return;
  // The two halves of the tongue cancel, so the shadow turns about a fixed point 2 to the left of
  // the frog's centre and 3 below it.
  const TPoint<int> b = FrogCorner(theBody);
  const TRect<int> aCel = theBody.mShadowImage->GetCelRect(0);
  DrawTurned(g, theBody.mShadowImage, float(Scale(b.mX - 2)), Scale(float(b.mY) - mTongue / 2 + 3),
             float(Scale(theBody.mPivotX)), Scale(float(theBody.mPivotY) + mTongue / 2), &aCel);
}

// The frog is drawn in two passes, lower and upper layers, so that the lightning beams and the
// slobber can lie between them. Effects that belong over the whole frog follow, and several of
// them are left out while the game is paused or being lost.
void Gun::Draw(Graphics* g, int theClipOffset) {
  if (g == nullptr || mBoard == nullptr || !mBoard->CanDrawFrog()) return;
  const bool isPaused = mBoard->IsPaused();
  const bool isLosing = mBoard->GetGameState() == 2;
  for (const LTSmokeParticle* aParticle : mSmokeParticles) LevelTransition::DrawSmokeParticle(g, *aParticle);
  if (GetType() == FrogType_Cannon && mBullet != nullptr && !isPaused && !mBoard->LevelIsSkeletonBoss())
    DrawCannonAim(g);

  // Runs a group of layers in its own graphics state, so the clipping ends with it. An offset of 0
  // means no clipping; any other cuts off what lies below the frog's centre plus its height and
  // that offset.
  auto Clipped = [&](auto theLayers) {
    g->PushState();
    if (theClipOffset != 0) {
      const int aWidth = gApp != nullptr ? gApp->mWidth : 800;
      g->ClipRect(0, 0, aWidth, TruncToInt(Scale(mCenterY + float(mHeight + theClipOffset))));
    }
    theLayers();
    g->PopState();
  };
  Clipped([&] { DrawLowerLayers(g); });

  if (mSlobberAlpha > 0 && !StunnedFromBoss6() && IMAGE_FROG_SLOBBER != nullptr) {
    g->PushState();
    Colorize(g, White(TruncToInt(mSlobberAlpha)));
    Transform aTransform;
    // The picture is turned by its flight angle less a quarter turn.
    aTransform.RotateRad(-0.5f * 3.14159f + mSlobberAngle);
    g->DrawImageTransformF(IMAGE_FROG_SLOBBER, aTransform, Scale(mSlobberX), Scale(mSlobberY));
    g->PopState();
  }
  const bool isHelpShown =
      mBoard->mChallengeHelp != nullptr || (gApp != nullptr && gApp->mHelpDialog != nullptr);
  if (mLightningActive && !isHelpShown && !isPaused) DrawBeams(g);

  // During the opening and closing blinks the stunned frog still gets its ordinary look, since the
  // blinking eyes are part of the upper layers.
  const bool isStunLook = IsStunned() && (mStunBlinkCount < 0 || StunnedFromBoss6());
  // A poisoned frog has no upper layers of its own: its composition, drawn with the lower ones,
  // supplies them.
  if (!isStunLook && !IsPoisoned()) Clipped([&] { DrawUpperLayers(g); });

  if (LaserMode() && !isPaused) DrawLaserSight(g);
  if (IsFuckedUp() && !isPaused) DrawConfusionMarks(g);
  if (!isPaused && !isLosing) DrawTexts(g);
  if (!isLosing)
    for (Bubble* aBubble : mBubbles) aBubble->Draw(g);
  DrawPowerOrbs(g);
  for (OrbPowerRing* aRing : mPowerRings) aRing->Draw(g, Scale(mCurX), Scale(mCurY));
  if (mStunStars != nullptr && !isLosing) mStunStars->Draw(g, false, 0, 0);
}

// Shows where the three balls of a cannon shot will go: textured strips with a 3D device,
// otherwise a dark fan with rows of lights. The caller has checked that a ball is loaded.
void Gun::DrawCannonAim(Graphics* g) {
  // Based on mDestAngle, the angle the frog is turning to, and not on mAngle, where it points at
  // the moment.
  const float t = mDestAngle - kQuarterTurn;
  const float aBallX = Scale(mBullet->GetX());
  const float aBallY = Scale(mBullet->GetY());
  g->PushState();
  Graphics3D* a3D = g->Get3D();
  if (Accelerated(g) && a3D != nullptr) {
    Image* aChevrons = IMAGE_FROG_CANNON_CHEVRONS;
    if (aChevrons != nullptr) {
      // The strips meet at a point behind the ball, so they have already parted where they pass
      // it.
      const float aBack = float(DownScale(210));
      const float anApexX = aBallX - aBack * std::cos(t);
      const float anApexY = aBallY + aBack * std::sin(t);
      const float L = float(DownScale(4000));
      a3D->SetTexture(0, aChevrons);
      a3D->SetTextureWrap(0, true);
      Colorize(g, White(160));
      // The outer strips lie 0.21 radians, about 12 degrees, to either side of the middle one.
      for (const float a : {t - 0.21f, t, t + 0.21f}) {
        // Advances for each strip, so one call moves the scroll by 0.006. Only the fraction is
        // kept: the texture repeats after 1, so dropping the whole part causes no jump.
        mChevronScroll += 0.002f;
        mChevronScroll -= std::floor(mChevronScroll);
        const float s = mChevronScroll;
        // The texture coordinate runs from s + 20 here to s at the far end, which repeats the
        // chevrons 20 times along the strip. That works only while texture wrapping is on.
        const FaynVertex2D anApex(anApexX, anApexY, 0, s + 20);
        const FaynVertex2D aTip(anApexX + L * std::cos(a), anApexY - L * std::sin(a), 1, s);
        const FaynVertex2D aSidePlus(anApexX + 0.95f * L * std::cos(a + 0.035f),
                                     anApexY - 0.95f * L * std::sin(a + 0.035f), 0, s);
        const FaynVertex2D aSideMinus(anApexX + 0.95f * L * std::cos(a - 0.035f),
                                      anApexY - 0.95f * L * std::sin(a - 0.035f), 0, s);
        // Two slim triangles share the edge from apex to tip. The side corners lie at 0.95 of the
        // length, so the strip ends in a point.
        const FaynVertex2D aStrip[2][3] = {{anApex, aTip, aSidePlus}, {anApex, aSideMinus, aTip}};
        g->DrawTrianglesTex(aChevrons, aStrip, 2);
      }
      // Switched back because the setting is made on the device, where it would carry over to
      // later textured drawing.
      a3D->SetTextureWrap(0, false);
    }
  } else {
    // Unit vectors for the two outer shots and the middle one, with the sine negated because
    // screen y grows downward.
    const float aDirs[3][2] = {{std::cos(t - mSpread), -std::sin(t - mSpread)},
                               {std::cos(t), -std::sin(t)},
                               {std::cos(t + mSpread), -std::sin(t + mSpread)}};
    // With no spread the three directions are the same and the triangle would have no area.
    if (mSpread != 0) {
      const float aFar = float(Scale(1000));
      g->SetColor(Color(50, 50, 50, 100));
      const TPoint<int> aFan[3] = {
          {TruncToInt(aBallX), TruncToInt(aBallY)},
          {TruncToInt(aBallX + aFar * aDirs[0][0]), TruncToInt(aBallY + aFar * aDirs[0][1])},
          {TruncToInt(aBallX + aFar * aDirs[2][0]), TruncToInt(aBallY + aFar * aDirs[2][1])}};
      g->PolyFill(aFan, 3);
    }
    Image* aLight = IMAGE_CANNON_BALL;
    for (int j = 0; j < kNumCannonLights && aLight != nullptr; ++j) {
      // Light j stands 80 * (j + 1) units from the ball, so 80, 160, 240 and so on, in all three
      // directions. Its stored brightness serves as its alpha, and 0 or less means it is off.
      if (mCannonLights[j] <= 0) continue;
      Colorize(g, Color(128, 128, 128, std::clamp(mCannonLights[j], 0, 255)));
      const float aDist = float(Scale(80) * (j + 1));
      for (const auto& aDir : aDirs)
        g->DrawImage(aLight, TruncToInt(aBallX + aDist * aDir[0]) - aLight->GetWidth() / 2,
                     TruncToInt(aBallY + aDist * aDir[1]) - aLight->GetHeight() / 2);
    }
  }
  g->PopState();
}

// One of three looks is drawn: the stunned frog, the poisoned frog, or the ordinary base and
// tongue. The stun comes first, so it hides a poisoning that runs at the same time.
void Gun::DrawLowerLayers(Graphics* g) {
  if ((IsStunned() && mStunBlinkCount < 0) || StunnedFromBoss6()) {
    if (mFireBreathAnim != nullptr) mFireBreathAnim->Draw(g);
    if (mHitAnim != nullptr) mHitAnim->Draw(g);
    TRect<int> aCel;
    Image* aSpin = IMAGE_FROG_SPIN_FRAMES;
    // When StunnedFromBoss6 holds, the animations above are the whole look and no spin picture is
    // added.
    if (StunnedFromBoss6() || !CelRect(aSpin, mSpinFrame, aCel)) return;
    const float x = Scale(mCenterX) - float(aCel.mWidth / 2);
    const float y = Scale(mCenterY) - float(aCel.mHeight / 2);
    if (Accelerated(g))
      g->DrawImageRotatedF(aSpin, x, y, mAngle, &aCel);
    else
      g->DrawImageRotated(aSpin, TruncToInt(x), TruncToInt(y), mAngle, &aCel);
    return;
  }
  if (!IsPoisoned()) {
    // All bases come before all tongues, so the base of a body that is fading in cannot cover the
    // tongue of the current one.
    DrawFrogBase(g, mBody);
    for (const FrogBody& aBody : mPendingBodies)
      if (aBody.mAlpha > 0) DrawFrogBase(g, aBody);
    DrawFrogTongue(g, mBody);
    for (const FrogBody& aBody : mPendingBodies)
      if (aBody.mAlpha > 0) DrawFrogTongue(g, aBody);
    return;
  }
  // Sick: the shadow, then the composition, whose hook adds the balls.
  g->PushState();
  Tint(g, DrawingAlpha(mBody));
  DrawShadow(g, mBody);
  g->PopState();
  if (mSickFrogComposition == nullptr) return;
  // The order of the steps matters: the anchor is first moved to the origin so that the turn
  // happens about it, and only then is the picture moved to the frog's place.
  float anAnchorX = 0, anAnchorY = 0;
  mSickFrogComposition->GetAnchorPoint(&anAnchorX, &anAnchorY);
  AELib::CumulativeTransform aTransform;
  aTransform.Translate(-anAnchorX * DownScale(1.0f), -anAnchorY * DownScale(1.0f));
  aTransform.RotateRad(mAngle);
  aTransform.Translate(Scale(mCurX) + DownScale(0.0f), Scale(mCurY) + DownScale(8.0f));
  mSickFrogComposition->Draw(g, &aTransform, -1, DownScale(1.0f));
}

void Gun::DrawFrogBase(Graphics* g, const FrogBody& theBody) {
  g->PushState();
  const int anAlpha = DrawingAlpha(theBody);
  Tint(g, anAlpha);
  DrawShadow(g, theBody);
  // Drawn between the shadow and the legs, so the guide runs over the shadow but under the frog.
  if (mBoard != nullptr) mBoard->DrawGuide(g);
  // The body gives way by as much as the overlay shows: at an overlay alpha of 100 the body is
  // drawn at 155. Without an overlay the body's own tint stays as it is.
  auto OverlayTint = [&] {
    if (mOverlayAlpha > 0) Tint(g, std::clamp(255 - TruncToInt(mOverlayAlpha), 0, 255));
  };
  OverlayTint();
  DrawPart(g, theBody, theBody.mLegsImage, theBody.mLegsOffset.mX, theBody.mLegsOffset.mY, 0);
  if (mBoltAnim != nullptr) mBoltAnim->Draw(g);
  if (Image* aMouth = theBody.mMouthImage) {
    // The cannon opens its mouth only during a reload, the other kinds while firing as well. A
    // picture with a single row has no open cel and keeps cel 0.
    const bool isOpen = theBody.mType == FrogType_Cannon ? mFireState == 2 : mFireState != 0;
    const TRect<int> aCel = aMouth->GetCelRect(isOpen && Rows(aMouth) > 1 ? 1 : 0);
    DrawPart(g, theBody, aMouth, theBody.mMouthOffset.mX, theBody.mMouthOffset.mY, mTongue, &aCel);
  }
  if (mOverlayAlpha > 0) {
    Tint(g, std::clamp(TruncToInt(mOverlayAlpha), 0, 255));
    DrawPart(g, theBody, mOverlayKind == 1 ? IMAGE_PLAGUE_FROG_BOTTOM : IMAGE_FROG_INKED_BOTTOM, 42, 16,
             mTongue);
  }
  g->PopState();
}

void Gun::DrawFrogTongue(Graphics* g, const FrogBody& theBody) {
  // These two kinds show no tongue.
  if (theBody.mType == FrogType_Cannon || theBody.mType == FrogType_Laser) return;
  // The tongue rests at 57, or at 60 with no ball on it. Firing takes it to 50 and a reload brings
  // it back, so the two strokes join without a jump; halfway through either it is 53.5, drawn at
  // 53.
  float ty = 57;
  if (mBullet == nullptr)
    ty = 60;
  else if (mFireState == 1)
    ty = 57 * (1 - mFireProgress) + 50 * mFireProgress;
  else if (mFireState == 2)
    ty = 50 * (1 - mFireProgress) + 57 * mFireProgress;
  g->PushState();
  Tint(g, DrawingAlpha(theBody));
  DrawPart(g, theBody, theBody.mTongueImage, theBody.mTongueX, TruncToInt(ty), mTongue);
  g->PopState();
}

void Gun::DrawFrogTop(Graphics* g, const FrogBody& theBody) {
  g->PushState();
  if (mBlastPlaying && mBlastEffect != nullptr && mBlastEffect->IsActive()) mBlastEffect->Draw(g);
  const int anAlpha = DrawingAlpha(theBody);
  // The kind being switched to, while some pending body has started to show.
  const bool isFading = std::any_of(mPendingBodies.begin(), mPendingBodies.end(),
                                    [](const FrogBody& theBody) { return theBody.mAlpha > 0; });
  // The last pending body is the kind being switched to; earlier entries are passing stages.
  const FrogBody* aFadingIn = isFading ? &mPendingBodies.back() : nullptr;
  // The overlay takes precedence over a change of kind. Without one, the opaque current body fades
  // as the new one appears: at 100 for the new body, the old is drawn at 155.
  if (mOverlayAlpha > 0)
    Tint(g, std::clamp(255 - TruncToInt(mOverlayAlpha), 0, 255));
  else if ((anAlpha == 255 || anAlpha == -1) && aFadingIn != nullptr)
    Tint(g, 255 - aFadingIn->mAlpha);
  else
    Tint(g, anAlpha);
  DrawPart(g, theBody, theBody.mBodyImage, theBody.mBodyOffset.mX, theBody.mBodyOffset.mY, mTongue);
  if (mOverlayAlpha > 0) {
    g->PushState();
    Tint(g, std::clamp(TruncToInt(mOverlayAlpha), 0, 255));
    DrawPart(g, theBody, mOverlayKind == 1 ? IMAGE_PLAGUE_FROG_TOP : IMAGE_FROG_INKED_TOP, 0, 4, mTongue);
    g->PopState();
  }
  // While the cannon reloads, a third mouth cel is laid over the body; the first two are drawn
  // under it by DrawFrogBase.
  if (theBody.mType == FrogType_Cannon && mFireState == 2 && theBody.mMouthImage != nullptr) {
    TRect<int> aCel;
    if (CelRect(theBody.mMouthImage, 2, aCel))
      DrawPart(g, theBody, theBody.mMouthImage, theBody.mMouthOffset.mX, theBody.mMouthOffset.mY, mTongue,
               &aCel);
  }
  if (theBody.mType == FrogType_Lightning && IMAGE_FROG_BOLT != nullptr) {
    g->PushState();
    if (Accelerated(g)) {
      // Draw mode 1 adds light to what is beneath. The pulse is multiplied by 4 and capped at 255,
      // so the bolt stays at full brightness for part of each cycle.
      g->SetDrawMode(1);
      Colorize(g, White(std::min(255, 4 * BorlLib::GetAlphaFromUpdateCount(mUpdateCount, 64))));
    }
    DrawPart(g, theBody, IMAGE_FROG_BOLT, theBody.mBodyOffset.mX + 50, theBody.mBodyOffset.mY - 6, mTongue);
    g->PopState();
  }
  Image* anEyes = theBody.mEyesImage;
  if (anEyes != nullptr && Rows(anEyes) > 1 && mOverlayAlpha <= 0 &&
      (mFireState != 0 || mStunBlinkCount >= 0)) {
    // An idle frog shows the eyes of its body image: the eye layer only closes or blinks them.
    int aCel = mFireState == 2 ? 1 : 0;
    // Blinking overrides the firing eyes. Even counts give cel -1, which CelRect refuses, so
    // nothing is drawn and the open eyes of the body picture show.
    if (mStunBlinkCount >= 0) aCel = mStunBlinkCount % 2 != 0 ? 1 : -1;
    TRect<int> aRect;
    if (CelRect(anEyes, aCel, aRect))
      DrawPart(g, theBody, anEyes, theBody.mEyesOffset.mX, theBody.mEyesOffset.mY, mTongue, &aRect);
  } else if (theBody.mType == FrogType_Laser) {
    // While another kind fades in over the current laser body, the laser's lights fade out with it.
    const bool isFadingOut = &theBody == &mBody && aFadingIn != nullptr && aFadingIn->mType != FrogType_Laser;
    const int aFadeAlpha = isFadingOut ? 255 - aFadingIn->mAlpha : 255;
    g->PushState();
    TRect<int> aRect;
    if (CelRect(theBody.mEyeLoopImage, theBody.mEyeLoopCel, aRect)) {
      g->SetDrawMode(1);
      Colorize(g,
               Color(255, 255, 0, isFadingOut ? aFadeAlpha : (theBody.mAlpha == -1 ? 255 : theBody.mAlpha)));
      DrawPart(g, theBody, theBody.mEyeLoopImage, 19, 33, mTongue, &aRect);
    }
    g->SetDrawMode(0);
    if (Image* aFlash = IMAGE_FROG_BACKFLASH) {
      const int k = aFlash->GetCelCount();
      // The cel follows the shots left: with 8 cels and 3 shots it is cel 5. With no shots it is
      // cel 8, which does not exist, so the flash disappears; more shots than cels stay at cel 0.
      const int aCel = std::max(k - mLaserShots, 0);
      if (isFadingOut)
        Colorize(g, White(aFadeAlpha));
      else
        g->SetColorizeImages(false);
      if (CelRect(aFlash, aCel, aRect)) DrawPart(g, theBody, aFlash, 40, 6, mTongue, &aRect);
    }
    if (Image* aPulse = IMAGE_FROG_BACKPULSE) {
      g->SetDrawMode(1);
      const int ox = DownScale(ImgXOfs(IMAGE_FROG_BACKPULSE_ID)) + 40;
      const int oy = DownScale(ImgYOfs(IMAGE_FROG_BACKPULSE_ID)) + 6;
      // Each ring has its own cel and brightness, and the smaller of that brightness and the fade
      // is used, so a ring cannot outshine a laser body that is fading out.
      for (int i = 0; i < kNumLaserRings; ++i) {
        if (mLaserRings[i] <= 0 || !CelRect(aPulse, i, aRect)) continue;
        Colorize(g, White(std::min(TruncToInt(mLaserRings[i]), aFadeAlpha)));
        DrawPart(g, theBody, aPulse, ox, oy, mTongue, &aRect);
      }
    }
    g->PopState();
  }
  // A colour outside the seven runes would name another image.
  if ((mRuneState > 0 || theBody.mType == FrogType_Cannon) && theBody.mType != FrogType_Laser &&
      mRuneColor >= 0 && mRuneColor < kNumRuneColors) {
    if (mRuneAlpha != 255)
      Colorize(g, White(mRuneAlpha));
    else
      g->SetColorizeImages(false);
    // The rune images have consecutive ids starting at blue, so the colour serves as the offset.
    DrawPart(g, theBody, GetImageById(IMAGE_FROG_RUNE_BLUE_ID + mRuneColor), 21, 6, mTongue);
  }
  g->PopState();
}

// The order builds the depth: the loaded ball lies lowest, then the ball back, the next ball's
// marker, and the frog's top over them all. Neither ball is shown in laser or lightning mode.
void Gun::DrawUpperLayers(Graphics* g) {
  const bool isPowerMode = LaserMode() || LightningMode();
  if (mBullet != nullptr && !isPowerMode && BossAllowsFiring())
    mBullet->Draw(g, gScreenShakeX, gScreenShakeY);
  DrawPart(g, mBody, IMAGE_FROG_BALLBACK, mBody.mBallBackX, mBody.mBallBackY, mTongue);
  // The marker is hidden during a reload, except in gSuckMode.
  if (mNextBullet != nullptr && !isPowerMode && BossAllowsFiring() && (mFireState != 2 || gSuckMode))
    DrawNextBallMarker(g);
  DrawFrogTop(g, mBody);
  for (const FrogBody& aBody : mPendingBodies)
    if (aBody.mAlpha > 0) DrawFrogTop(g, aBody);
}

void Gun::DrawNextBallMarker(Graphics* g) {
  if (g == nullptr || mNextBullet == nullptr) return;
  int aCel = mNextBullet->GetColorType();
  // In colourblind mode colours 3 and 4 use the substitute cels 6 and 7.
  if (gApp != nullptr && gApp->mColorblind && (aCel == 3 || aCel == 4)) aCel += 3;
  TRect<int> aRect;
  if (CelRect(IMAGE_NEXT_BALL, aCel, aRect))
    DrawPart(g, mBody, IMAGE_NEXT_BALL, mBody.mBallBackX, mBody.mBallBackY, mTongue, &aRect);
}

// The first loop finds each eye's angle to the target and draws its beam; the second places the
// beam's particles and needs those angles, so they are worked out even when there is no strip
// image.
void Gun::DrawLaserSight(Graphics* g) {
  int gx = 0;
  int gy = 0;
  mBoard->GetGuideTargetCenter(&gx, &gy, true);
  const float px = float(Scale(gx));
  const float py = float(Scale(gy));
  // At an mAngle of pi this is about 0, so the eye positions below are given for a frog facing up.
  const float anAngle = mAngle - 3.14159f;
  const float mx = float(Scale(GetCenterX()));
  const float my = float(Scale(GetCenterY()));
  float anEyeAngles[2] = {};
  g->PushState();
  g->SetDrawMode(1);
  g->SetColorizeImages(false);
  for (int anEye = 0; anEye < 2; ++anEye) {
    float ox = anEye == 0 ? mx - float(Scale(24)) : mx + float(Scale(26));
    float oy = anEye == 0 ? my - float(Scale(0)) : my;
    BorlLib::RotatePoint(anAngle, &ox, &oy, mx, my);
    ox = float(TruncToInt(ox));
    oy = float(TruncToInt(oy));
    const float d = std::sqrt((px - ox) * (px - ox) + (py - oy) * (py - oy));
    anEyeAngles[anEye] = BorlLib::AngleBetweenPoints(ox, oy, px, py) - kQuarterTurn;
    if (mLaserStrip == nullptr) continue;
    // The beam covers a share of the distance given by mLaserStrength: at 0.5 and a distance of
    // 600 it is 300 long. The cap at the image's height keeps the source rectangle inside the
    // picture.
    const float D = std::min(mLaserStrength * d, float(mLaserStrip->GetHeight()));
    const TRect<int> aSrc(0, 0, Scale(20), TruncToInt(D));
    // The start and the turning point are chosen together: 32 to the left with a pivot of 32, or
    // 15 to the right with a pivot of -15. Both beams therefore turn about the frog's centre.
    const float x = float(anEye == 0 ? Scale(GetCenterX() - 32) : Scale(GetCenterX() + 15));
    g->DrawImageRotatedF(mLaserStrip, x, my - D, anEyeAngles[anEye],
                         float(anEye == 0 ? Scale(32) : Scale(-15)), D, &aSrc);
  }
  g->PopState();
  // The beams' particles and the target's; the particle player keeps the particles within the clip distance.
  const float aScale = HighResArt() ? 1.0f : 0.5f;
  for (int anEye = 0; anEye < 2; ++anEye) {
    PIEffect* anEffect = mBoard->mLaserBeamFX[anEye];
    if (anEffect == nullptr) continue;
    FaynTransform2D aTransform;
    aTransform.Scale(aScale, aScale);
    // Shifted sideways to its eye before the turn, so the offset turns with the beam; the move to
    // the frog's centre has to come last.
    aTransform.Translate(float(anEye == 0 ? Scale(-22) : Scale(24)), 0);
    // Adding kQuarterTurn undoes the subtraction made when the angle was stored.
    aTransform.RotateRad(anEyeAngles[anEye] + kQuarterTurn - 1.5705f);
    aTransform.Translate(mx, my);
    anEffect->mDrawTransform = aTransform;
    anEffect->Draw(g);
  }
  if (PIEffect* aTarget = mBoard->mLaserBurnFX) {
    FaynTransform2D aTransform;
    aTransform.Scale(aScale, aScale);
    aTransform.Translate(px, py);
    aTarget->mDrawTransform = aTransform;
    aTarget->Draw(g);
  }
}

void Gun::DrawTexts(Graphics* g) {
  Font* aFont = FONT_MAIN22;
  const Level* aLevel = mBoard->mLevel;
  // Text above the frog, looked up by id, with the given default when there is no application
  // object to ask.
  auto Text = [&](int theId, const wchar_t* theDefault, int theDX) {
    if (aFont == nullptr) return;
    const FaynString aText =
        gFaynAppBase != nullptr ? gFaynAppBase->mTavrinLoc.GetString(theId, theDefault) : theDefault;
    g->PushState();
    g->SetFont(aFont);
    g->SetColor(Color(255, 255, 255));
    g->DrawString(aText, Scale(GetCenterX() + theDX), Scale(GetCenterY() - 80));
    g->PopState();
  };
  if (aLevel != nullptr && aLevel->mPoisonTimer > 0) Text(254, L"POISONED!", -30);
  if (IsSlow()) Text(255, L"SLOOOOOOW-MO!", -47);
  if (mBoard->GetHallucinateTimer() > 0) mHallucinationText.Draw(g);
}

// Each orb is centred on the same spot whatever its scale: with a cel 40 wide and a scale of 2 the
// width is 80 and the left edge moves out by 20.
void Gun::DrawPowerOrbs(Graphics* g) {
  Image* aGlow = IMAGE_BOSS_SKELETON_GLOWBALL;
  if (aGlow == nullptr || mPowerOrbs.empty()) return;
  const int aCelW = aGlow->GetCelWidth();
  const int aCelH = aGlow->GetCelHeight();
  g->PushState();
  for (const SkeletonPowerOrb& anOrb : mPowerOrbs) {
    const int w = TruncToInt(anOrb.mScale * float(aCelW));
    const int h = TruncToInt(anOrb.mScale * float(aCelH));
    const int x = TruncToInt(Scale(mCurX - 25)) + aCelW / 2 - w / 2;
    const int y = TruncToInt(Scale(mCurY - 20)) + aCelH / 2 - h / 2;
    Colorize(g, White(TruncToInt(anOrb.mAlpha)));
    // Drawn twice, first normally and then additively, which makes the orb glow.
    for (int aMode : {0, 1}) {
      g->SetDrawMode(aMode);
      g->DrawImage(aGlow, x, y, w, h);
    }
  }
  g->PopState();
}

// The second pass runs only while the orb flies and draws the pieces up to the orb once more, so
// that stretch of the beam is stronger. In each pass mBeams3 lies lowest and mBeams1 on top.
void Gun::DrawBeams(Graphics* g) {
  for (bool pastOrbOnly : {false, true}) {
    if (pastOrbOnly && !ElectricOrbFlying()) break;
    DrawBeamVec(g, mBeams3, pastOrbOnly);
    DrawBeamVec(g, mBeams2, pastOrbOnly);
    DrawBeamVec(g, mBeams1, pastOrbOnly);
  }
  TRect<int> aCel;
  if (!CelRect(mElectricOrb.mImage, mElectricOrb.mCel, aCel)) return;
  g->PushState();
  g->SetDrawMode(1);
  g->DrawImageMatrix(mElectricOrb.mImage, FaynTransform2D(), aCel, Scale(mElectricOrb.mX),
                     Scale(mElectricOrb.mY));
  g->PopState();
}

void Gun::DrawBeamVec(Graphics* g, const std::vector<BeamComponent>& theList, bool pastOrbOnly) {
  FaynTransform2D aTurn;
  aTurn.RotateRad(GetBeamAngle());
  for (const BeamComponent& aPiece : theList) {
    // Pieces at or beyond the beam's present length are skipped, which is how the beam grows or is
    // cut short without its list changing.
    if (aPiece.mImage == nullptr || aPiece.mDistance >= mBeamLength) continue;
    // Despite the parameter's name, this drops the pieces beyond the orb and keeps the nearer
    // ones.
    if (pastOrbOnly && aPiece.mDistance > mElectricOrb.mDistance) continue;
    g->PushState();
    if (aPiece.mAdditive) g->SetDrawMode(1);
    // Opaque white would change nothing, so such pieces are drawn without colorizing.
    if (!(aPiece.mColor == Color(255, 255, 255, 255))) Colorize(g, aPiece.mColor);
    g->DrawImageMatrix(aPiece.mImage, aTurn, Scale(aPiece.mX), Scale(aPiece.mY));
    g->PopState();
  }
}

void Gun::DrawConfusionMarks(Graphics* g) {
  if (mBoard != nullptr && mBoard->GetGameState() == 2) return;
  g->PushState();
  for (const ConfusionMark& aMark : mConfusionMarks) {
    if (aMark.mImage == nullptr) continue;
    Colorize(g, White(TruncToInt(aMark.mAlpha)));
    // The position is the mark's top left corner, so as its scale grows the mark spreads to the
    // right and down in addition to its drift.
    g->DrawImage(aMark.mImage, TruncToInt(Scale(float(GetCenterX()) + aMark.mX)),
                 TruncToInt(Scale(float(GetCenterY()) + aMark.mY)),
                 TruncToInt(float(aMark.mImage->GetWidth()) * aMark.mScale),
                 TruncToInt(float(aMark.mImage->GetHeight()) * aMark.mScale));
  }
  g->PopState();
}

}  // namespace Fayn
