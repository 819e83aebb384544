/*
 * Keeps one flat list of wakes, in which streaks and the side waves they shed are told apart by a
 * flag. BulletFired adds a streak, BulletHit marks it by ball id, and Update moves, fades, sheds
 * and removes entries, while DrawAboveBalls only reads them. A wake does not look up its ball's
 * position: it moves by its own velocity, for a streak the one copied at firing. Positions stay in
 * layout units and are scaled only when drawn.
 */
#include "Corvane/Effects/BallWake.h"

#include "Corvane/App/GameApp.h"
#include "Corvane/Chains/Bullet.h"
#include "Corvane/Resources/ResourceTable.h"
#include "Corvane/Screens/ScreenImages.h"

#include "FaynAppFramework/Drawing/Graphics.h"
#include "FaynAppFramework/Foundation/Color.h"
#include "FaynAppFramework/Foundation/Rect.h"
#include "FaynAppFramework/Foundation/Transform.h"
#include "FaynAppFramework/Images/Image.h"

namespace Fayn {

namespace {

// The screen in layout units.
TRect<int> LayoutScreen() {
  if (gApp == nullptr) return TRect<int>(0, 0, 800, 600);
  return TRect<int>(0, 0, gApp->ScreenScaleNum(gApp->mWidth), gApp->ScreenScaleNum(gApp->mHeight));
}

bool MeetsScreen(const WakeStruct& theWake, const TRect<int>& theScreen) {
  const int aWidth = theWake.mImage != nullptr ? int(theWake.mScale * float(theWake.mImage->GetWidth())) : 0;
  const int aHeight =
      theWake.mImage != nullptr ? int(theWake.mScale * float(theWake.mImage->GetHeight())) : 0;
  const TRect<int> aBox(int(theWake.mX - float(aWidth) / 2), int(theWake.mY - float(aHeight) / 2), aWidth,
                        aHeight);
  // A wake without a picture still lives while its centre is on the screen.
  if (aWidth == 0 || aHeight == 0) return theScreen.Contains(int(theWake.mX), int(theWake.mY));
  return aBox.Intersects(theScreen);
}

}  // namespace

void BallWake::Reset(const std::string& theLevelId) {
  Effect::Reset(theLevelId);
  mWakes.clear();
}

void BallWake::BulletFired(Bullet* theBullet) {
  if (theBullet == nullptr) return;
  WakeStruct aWake;
  // The wake holds the ball's id instead of a pointer, so it can outlast the ball while it fades.
  aWake.mBallId = int32_t(theBullet->GetId());
  aWake.mVel = FaynVector2(theBullet->mVelX, theBullet->mVelY);
  aWake.mAdditive = true;
  aWake.mPrimary = true;
  aWake.mImage = IMAGE_FX_UNDERWATER_BALL_WAKE;
  aWake.mAngle = theBullet->mFireAngle;
  // The streak starts behind the ball.
  const FaynVector2 aDir = aWake.mVel.Normalize();
  aWake.mX = theBullet->GetX() - 20 * aDir.x;
  aWake.mY = theBullet->GetY() - 20 * aDir.y;
  mWakes.push_back(aWake);
}

void BallWake::BulletHit(Bullet* theBullet) {
  if (theBullet == nullptr) return;
  const int32_t anId = int32_t(theBullet->GetId());
  for (WakeStruct& aWake : mWakes) {
    // Side waves carry the same id and are marked too, but Update acts on the mark only for a
    // streak.
    if (aWake.mBallId == anId) aWake.mHit = true;
  }
}

void BallWake::Update() {
  const TRect<int> aScreen = LayoutScreen();
  // New side waves first move on the next update.
  std::vector<WakeStruct> aShed;
  for (auto it = mWakes.begin(); it != mWakes.end();) {
    WakeStruct& aWake = *it;
    aWake.mX += aWake.mVel.x;
    aWake.mY += aWake.mVel.y;
    // A streak that leaves the screen goes even if its ball never hit anything, which also ends
    // its shedding.
    if (!MeetsScreen(aWake, aScreen)) {
      it = mWakes.erase(it);
      continue;
    }
    if (aWake.mHit || !aWake.mPrimary) {
      if (aWake.mPrimary) {
        // The move above comes first, so the first update after a hit still covers the full step,
        // then a half, then a quarter. Alpha runs 255, 215 and so on down to 15, and the seventh
        // update removes the streak.
        aWake.mVel = aWake.mVel - aWake.mVel / 2;
        aWake.mAlpha -= 40;
      } else if (aWake.mAlphaInc > 0) {
        // A side wave gains 40 per update and is capped at 255 on its seventh. The zeroed
        // increment then switches it to fading by 35, which removes it on the fifteenth update if
        // it is still on the screen.
        aWake.mAlpha += aWake.mAlphaInc;
        if (aWake.mAlpha >= 255) {
          aWake.mAlpha = 255;
          aWake.mAlphaInc = 0;
        }
      } else {
        aWake.mAlpha -= 35;
      }
      if (aWake.mAlpha < 0) {
        it = mWakes.erase(it);
        continue;
      }
      aWake.mScale += 0.03f;
    }
    if (aWake.mPrimary && !aWake.mHit) {
      const FaynVector2 aPerp = aWake.mVel.Perp();
      struct SideWave {
        Image* mImage;
        bool mAdditive;
        FaynVector2 mVel;
        float mDistance;
      };
      // A dark and a light wave go to either side at a quarter of the streak's velocity, the dark
      // one starting 40 units out and the light one 15.
      const SideWave aWaves[] = {{IMAGE_FX_UNDERWATER_SIDEWAKE_DARK, false, aPerp / 4, 40},
                                 {IMAGE_FX_UNDERWATER_SIDEWAKE_LIGHT, true, aPerp / 4, 15},
                                 {IMAGE_FX_UNDERWATER_SIDEWAKE_DARK, false, -aPerp / 4, 40},
                                 {IMAGE_FX_UNDERWATER_SIDEWAKE_LIGHT, true, -aPerp / 4, 15}};
      for (const SideWave& aWave : aWaves) {
        WakeStruct aSide;
        aSide.mBallId = aWake.mBallId;
        aSide.mAngle = aWake.mAngle;
        aSide.mAlpha = 0;
        aSide.mAlphaInc = 40;
        aSide.mImage = aWave.mImage;
        aSide.mAdditive = aWave.mAdditive;
        aSide.mVel = aWave.mVel;
        const FaynVector2 aDir = aWave.mVel.Normalize();
        aSide.mX = aWake.mX + aWave.mDistance * aDir.x;
        aSide.mY = aWake.mY + aWave.mDistance * aDir.y;
        aShed.push_back(aSide);
      }
    }
    ++it;
  }
  // Appending inside the loop could reallocate the list and leave the iterator and the reference
  // to the current wake dangling, so the new waves are added here.
  mWakes.insert(mWakes.end(), aShed.begin(), aShed.end());
}

void BallWake::DrawAboveBalls(Graphics* g) {
  if (g == nullptr || !g->Is3D() || gApp == nullptr) return;
  for (const WakeStruct& aWake : mWakes) {
    if (aWake.mImage == nullptr) continue;
    if (aWake.mAdditive) g->SetDrawMode(kDrawAdditive);
    if (aWake.mAlpha != 255) {
      g->SetColorizeImages(true);
      g->SetColor(Color(255, 255, 255, int(aWake.mAlpha)));
    }
    Transform aTransform;
    aTransform.RotateRad(aWake.mAngle);
    if (aWake.mScale != 1) aTransform.Scale(aWake.mScale, aWake.mScale);
    g->DrawImageTransformF(aWake.mImage, aTransform, gApp->ScaleNum(aWake.mX), gApp->ScaleNum(aWake.mY));
    // Tint and draw mode are put back after each wake, because the next one sets them only when it
    // needs them.
    g->SetColorizeImages(false);
    g->SetDrawMode(kDrawNormal);
  }
}

}  // namespace Fayn
