// The tiger's art in its layers: thrown and dead skulls, the paws' backs and swipes, the head, the skulls
// at rest and in hand, the paws' fronts and the swipe streaks.
#include "Corvane/Bosses/BossTiger.h"

#include "Corvane/App/ScreenScale.h"
#include "Corvane/Board/Board.h"
#include "Corvane/Bosses/TigerSkull.h"
#include "Corvane/LevelRuntime/Level.h"
#include "Corvane/Resources/ResourceTable.h"

#include "FaynAppFramework/Drawing/Graphics.h"
#include "FaynAppFramework/Images/Image.h"

#include <algorithm>
#include <cmath>

namespace Fayn {

namespace {

// While this holds, the swipe picture stands in for the paw, so the resting paw back, the paw
// front and the resting skull are all left out.
bool IsSwinging(const BossFiringState& thePaw) {
  return thePaw.mStage == BossFiringState::kSwing || thePaw.mStage == BossFiringState::kRetract;
}

// Colorizing stays on after the call, so each caller switches it off again or pops the graphics
// state.
void Colorize(Graphics* g, int theAlpha) {
  g->SetColorizeImages(true);
  g->SetColor(Color(255, 255, 255, std::clamp(theAlpha, 0, 255)));
}

void DrawAt(Graphics* g, Image* theImage, float x, float y) {
  if (theImage != nullptr) g->DrawImage(theImage, int(Scaled(x)), int(Scaled(y)));
}

// A cel of the swipe, kept inside the picture whatever a saved game gave.
TRect<int> SwipeCel(const Image* theSwipe, int theCel) {
  // A picture with no cels would give an upper bound of -1, below the lower one, which std::clamp
  // does not allow; the max holds it at 0.
  return theSwipe->GetCelRect(std::clamp(theCel, 0, std::max(theSwipe->GetCelCount() - 1, 0)));
}

}  // namespace

void BossTiger::DrawBossSpecificArt(Graphics* g) {
  const int aLeft = int(float(mShakeX) + mX - float(mWidth / 2));
  const int aTop = int(float(mShakeY) + mY - float(mHeight / 2));
  DrawThrownSkulls(g);
  for (Skull* aSkull : mDeadSkulls) {
    aSkull->mFade = mAlpha / 255.0f;
    aSkull->mAlpha = mAlpha;
    aSkull->Draw(g, 0, 0, 0);
  }
  // Set only after the thrown skulls: DrawThrownSkulls ends by switching colorizing off, which
  // would cancel the fade of the layers that follow.
  const bool isFading = mAlpha < 255;
  if (isFading) Colorize(g, int(mAlpha));
  DrawPawBack(g, mLeftPaw, true, aLeft, aTop);
  DrawPawBack(g, mRightPaw, false, aLeft, aTop);
  DrawHead(g, aLeft, aTop);
  DrawHeldSkull(g, mLeftPaw, true, aLeft, aTop);
  DrawHeldSkull(g, mRightPaw, false, aLeft, aTop);
  // The fronts come after the held skulls, so a skull sits between the two halves of its paw. The
  // heights 53 and 55 match the backs, so both halves lift together: an mRaise of -15 puts the
  // left one at aTop + 38.
  if (!IsSwinging(mLeftPaw))
    DrawAt(g, IMAGE_BOSS_TIGER_PAWFRONT_LEFT, float(aLeft), float(aTop + 53) + mLeftPaw.mRaise);
  if (!IsSwinging(mRightPaw))
    DrawAt(g, IMAGE_BOSS_TIGER_PAWFRONT_RIGHT, float(aLeft + 163), float(aTop + 55) + mRightPaw.mRaise);
  // The streaks stay last because DrawStreaks can leave colorizing off, and a layer drawn after
  // them would lose the tiger's fade.
  DrawStreaks(g, mLeftPaw, true, aLeft, aTop);
  DrawStreaks(g, mRightPaw, false, aLeft, aTop);
  if (isFading) g->SetColorizeImages(false);
}

void BossTiger::DrawThrownSkulls(Graphics* g) {
  const Board* aBoard = mLevel != nullptr ? mLevel->mBoard : nullptr;
  if (mHP <= 0 || mDying || (aBoard != nullptr && aBoard->IsPaused())) return;
  const bool isClipFree = mTeleportState != 0;
  if (isClipFree) {
    g->PushState();
    g->ClearClipRect();
  }
  if (mAlpha < 255) Colorize(g, int(mAlpha));
  for (BossBullet& aShot : mBullets) {
    // An mUserInt1 below 2 means the skull has not left the paw; DrawPawBack and DrawHeldSkull
    // show it until then.
    if (aShot.mFireDelay > 0 || aShot.mUserInt1 < 2) continue;
    if (aShot.mUserInt2 != 1 && aShot.mUserInt2 != 2) continue;
    Image* anImage = gTigerBulletImages[aShot.mUserInt2];
    if (anImage == nullptr) continue;
    // The shot's position is its centre in layout units, while the picture's size is already in
    // pixels, so only the position is scaled before half the size comes off.
    const float px = Scaled(aShot.mX) - float(anImage->GetWidth() / 2);
    const float py = Scaled(aShot.mY) - float(anImage->GetHeight() / 2);
    auto* aSkull = static_cast<Skull*>(aShot.mUserPtr);
    // The plain picture shows beneath the Skull until the Skull's own alpha reaches 255, and
    // serves alone for a shot that has none.
    if (aSkull == nullptr || aSkull->mAlpha < 255)
      g->DrawImageRotated(anImage, int(px), int(py), double(aShot.mUserFloat));
    if (aSkull != nullptr) aSkull->Draw(g, px, py, aShot.mUserFloat);
  }
  g->SetColorizeImages(false);
  if (isClipFree) g->PopState();
}

void BossTiger::DrawPawBack(Graphics* g, const BossFiringState& thePaw, bool isLeft, int theLeft,
                            int theTop) {
  if (!IsSwinging(thePaw)) {
    if (isLeft)
      DrawAt(g, IMAGE_BOSS_TIGER_PAWBACK_LEFT, float(theLeft + PAW_LEFT_X_OFF),
             float(theTop + 53) + thePaw.mRaise);
    else
      DrawAt(g, IMAGE_BOSS_TIGER_PAWBACK_RIGHT, float(theLeft + PAW_RIGHT_X_OFF),
             float(theTop + 55) + thePaw.mRaise);
    return;
  }
  Image* aSkull = isLeft ? IMAGE_BOSS_TIGER_SKULL_LEFT : IMAGE_BOSS_TIGER_SKULL_RIGHT;
  // A timer of 0 in the swing means the throw is still to come. UpdateSwing sets it to 15 at the
  // throw, and from then on the flying shot is drawn instead of this picture.
  if (thePaw.mStage == BossFiringState::kSwing && thePaw.mTimer == 0 && aSkull != nullptr) {
    const float x = float(theLeft + (isLeft ? SKULL_LEFT_X_OFF : SKULL_RIGHT_X_OFF)) + thePaw.mSkullX;
    const float y = float(theTop + (isLeft ? SKULL_LEFT_Y_OFF : SKULL_RIGHT_Y_OFF)) + thePaw.mSkullY;
    g->DrawImageRotated(aSkull, int(Scaled(x)), int(Scaled(y)), double(thePaw.mAngle));
  }
  Image* aSwipe = IMAGE_BOSS_TIGER_SWIPE;
  if (aSwipe == nullptr) return;
  const TRect<int> aCel = SwipeCel(aSwipe, thePaw.mSwipeCel);
  const int x = Scaled(theLeft + (isLeft ? 15 : 125));
  const int y = Scaled(theTop + 71);
  if (isLeft)
    g->DrawImageMirror(aSwipe, x, y, aCel, true);
  else
    g->DrawImage(aSwipe, x, y, aCel);
}

void BossTiger::DrawHead(Graphics* g, int theLeft, int theTop) {
  Image* anImage = mHitEffectPlaying ? IMAGE_BOSS_TIGER_HIT : IMAGE_BOSS_TIGER_HEAD;
  if (anImage == nullptr) return;
  const int x = Scaled(theLeft) + Scaled(mHitEffectPlaying ? 33 : 44);
  const int y = Scaled(theTop) + (mHitEffectPlaying ? Scaled(-8) : 0);
  if (mLeanDir == 0) {
    g->DrawImage(anImage, x, y);
    return;
  }
  // Only the paw that set mLeanDir has its tilt changed by UpdatePaw, so the head takes its angle
  // from that one.
  const float aTilt = mLeanDir == kLeftDir ? mLeftPaw.mTilt : mRightPaw.mTilt;
  g->DrawImageRotated(anImage, x, y, double(aTilt));
}

void BossTiger::DrawHeldSkull(Graphics* g, const BossFiringState& thePaw, bool isLeft, int theLeft,
                              int theTop) {
  const int aSkullX = theLeft + (isLeft ? SKULL_LEFT_X_OFF : SKULL_RIGHT_X_OFF);
  const int aSkullY = theTop + (isLeft ? SKULL_LEFT_Y_OFF : SKULL_RIGHT_Y_OFF);
  Image* anImage = isLeft ? IMAGE_BOSS_TIGER_SKULL_LEFT : IMAGE_BOSS_TIGER_SKULL_RIGHT;
  if (anImage != nullptr && !IsSwinging(thePaw)) {
    // A regrowing skull grows from its top edge, centred.
    g->PushState();
    // With a scale of 0.5 and a picture 80 pixels wide, the skull is 40 wide, shifted right by (1
    // - 0.5) * 80 / 2 = 20, and has alpha 127 on an opaque tiger. Above 1 the shift turns
    // negative, which keeps it centred while it overshoots. The pop drops the colour set here, so
    // the tiger's own fade is back for the next layer.
    const float s = thePaw.mSkullScale;
    const float W = float(anImage->GetWidth());
    const float H = float(anImage->GetHeight());
    float aShift = 0;
    if (std::fabs(s - 1) > 0.001f) {
      Colorize(g, int(std::min({255.0f * s, 255.0f, mAlpha})));
      aShift = (1 - s) * W / 2;
    }
    g->DrawImage(anImage, int(Scaled(float(aSkullX)) + aShift + Scaled(thePaw.mSkullX)),
                 int(Scaled(float(aSkullY) + thePaw.mSkullY)), int(s * W), int(s * H));
    g->PopState();
  }
  // The range test relies on the order in which the stages are declared: a stage added between
  // kHold and kSwing would show the shot's Skull too.
  if (thePaw.mStage < BossFiringState::kHold || thePaw.mStage > BossFiringState::kSwing) return;
  BossBullet* aShot = GetBulletById(thePaw.mBulletId);
  auto* aSkull = aShot != nullptr ? static_cast<Skull*>(aShot->mUserPtr) : nullptr;
  if (aSkull == nullptr) return;
  // Once thrown, the same Skull is drawn by DrawThrownSkulls, and without this return it would
  // appear in the paw as well.
  if (thePaw.mStage == BossFiringState::kSwing && aShot->mFireDelay <= 0 && aShot->mUserInt1 > 1) return;
  aSkull->Draw(g, Scaled(float(aSkullX)) + Scaled(thePaw.mSkullX), Scaled(float(aSkullY) + thePaw.mSkullY),
               thePaw.mAngle);
}

void BossTiger::DrawStreaks(Graphics* g, const BossFiringState& thePaw, bool isLeft, int theLeft,
                            int theTop) {
  if (thePaw.mSwipeAlpha <= 0) return;
  const bool isDown = thePaw.mStage == BossFiringState::kSwing;
  Image* anImage = isDown ? IMAGE_BOSS_TIGER_STREAKS_DOWN : IMAGE_BOSS_TIGER_STREAKS_UP;
  if (anImage != nullptr) {
    // The streaks fade by their own alpha, but are never stronger than the tiger itself.
    Colorize(g, int(std::min(thePaw.mSwipeAlpha, mAlpha)));
    const int dx = isLeft ? (isDown ? 11 : 3) : (isDown ? 119 : 130);
    const int dy = isLeft ? (isDown ? 74 : 80) : (isDown ? 75 : 80);
    const int x = Scaled(theLeft) + Scaled(dx);
    const int y = Scaled(theTop) + Scaled(dy);
    if (isLeft)
      g->DrawImage(anImage, x, y);
    else
      g->DrawImageMirror(anImage, x, y, true);
  }
  g->SetColorizeImages(false);
}

// Each wall a row of bamboo rails across its rectangle, fading in and out with the wall and the tiger.
void BossTiger::DrawWalls(Graphics* g) {
  Image* aRail = IMAGE_GUI_D01;
  // The loop below advances by the rail's width, so a width of 0 would never finish.
  if (aRail == nullptr || aRail->GetWidth() <= 0) return;
  for (const BossWall& aWall : mWalls) {
    const int anAlpha = std::min(aWall.mAlpha, int(mAlpha));
    if (anAlpha <= 0 || aWall.mWidth <= 0 || aWall.mHeight <= 0) continue;
    Colorize(g, anAlpha);
    const int aLeft = int(Scaled(float(aWall.mX)));
    const int aRight = int(Scaled(float(aWall.mX + aWall.mWidth)));
    const int aTop = int(Scaled(float(aWall.mY)));
    const int aHeight = std::max(int(Scaled(float(aWall.mHeight))), 1);
    for (int x = aLeft; x < aRight; x += aRail->GetWidth()) {
      // The last rail is cropped, not squeezed: a wall 100 pixels wide with rails of 30 gets 30,
      // 30, 30 and 10, and the source rectangle is cut to the same width. Only the height is
      // stretched to fit the wall.
      const int aWidth = std::min(aRail->GetWidth(), aRight - x);
      g->DrawImage(aRail, TRect<int>(x, aTop, aWidth, aHeight), TRect<int>(0, 0, aWidth, aRail->GetHeight()));
    }
    g->SetColorizeImages(false);
  }
}

}  // namespace Fayn
