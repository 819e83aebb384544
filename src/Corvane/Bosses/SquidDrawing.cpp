// The squid's art in its layers: head (darkened while it sweats), body, legs or throwing arms, the ink
// (globs with their trails, splats, droplets), the splash over an inked frog, the clouds, the mouth, the
// blink and the sweat drops. Its shots are seen only as their globs.
#include "Corvane/Bosses/BossSquid.h"

#include "Corvane/App/GameApp.h"
#include "Corvane/App/ScreenScale.h"
#include "Corvane/Chains/Gun.h"
#include "Corvane/Resources/ResourceTable.h"

#include "AELib/Composition.h"
#include "AELib/CompositionMgr.h"
#include "AELib/CumulativeTransform.h"
#include "FaynAppFramework/Drawing/Graphics.h"
#include "FaynAppFramework/Foundation/Transform.h"
#include "FaynAppFramework/Images/Image.h"

#include <algorithm>
#include <cmath>

namespace Fayn {

namespace {

constexpr float kSquidArtPi = 3.14159265f;
// Above this the sweat's dark overlays show at full strength.
constexpr int32_t kDarkFadeTime = 254;

// Colourizing stays on when this returns, so the caller has to switch it off, or later images are
// drawn with the same alpha. The clamp keeps the alpha within 0 to 255.
void ColorizeSquid(Graphics* g, int theAlpha) {
  g->SetColorizeImages(true);
  g->SetColor(Color(255, 255, 255, std::clamp(theAlpha, 0, 255)));
}

// Takes x and y already in screen pixels, while DrawBlob takes layout units and scales them
// itself.
void DrawSquidImage(Graphics* g, Image* theImage, int x, int y) {
  if (theImage != nullptr) g->DrawImage(theImage, x, y);
}

// The scale comes before the turn, so a flattened blob is squashed along its own axes and then
// rotated with its flight.
void DrawBlob(Graphics* g, Image* theImage, float theScaleX, float theScaleY, float theAngle, float x,
              float y) {
  if (theImage == nullptr) return;
  Transform aTransform;
  aTransform.Scale(theScaleX, theScaleY);
  aTransform.RotateRad(theAngle);
  g->DrawImageTransform(theImage, aTransform, Scaled(x), Scaled(y));
}

}  // namespace

void BossSquid::DrawBossSpecificArt(Graphics* g) {
  // mX and mY are the centre, so this is the top left corner in layout units. Only what is placed
  // from aLeft and aTop shakes; ink, clouds and sweat keep their own positions.
  const int aLeft = int(mX - float(mWidth / 2)) + mShakeX;
  const int aTop = int(mY - float(mHeight / 2)) + mShakeY;
  const bool isFading = mAlpha < 255;
  // The boss's fade, leaving any colouring of the caller in force while it is opaque.
  auto aBossAlpha = [&]() {
    if (isFading) ColorizeSquid(g, int(mAlpha));
  };
  // The dark overlays fade out over the sweat's last updates.
  auto aDarkAlpha = [&]() {
    // Above the threshold nothing is set here, and the colour left by the last aBossAlpha applies.
    // The smaller value keeps an overlay from outlasting a fading boss: timer 100 with alpha 255
    // draws at 100, with alpha 60 at 60.
    if (mSweatTimer <= kDarkFadeTime) ColorizeSquid(g, std::min(mSweatTimer, int32_t(mAlpha)));
  };
  aBossAlpha();
  DrawSquidImage(g, IMAGE_BOSS_SQUID_HEAD, Scaled(aLeft + 40), Scaled(aTop + 11));
  if (mSweatTimer > 0) {
    aDarkAlpha();
    DrawSquidImage(g, IMAGE_BOSS_SQUID_HEAD_DARK, Scaled(aLeft + 40), Scaled(aTop + 11));
    // Needed because aBossAlpha does nothing for an opaque boss, and the overlay's partial alpha
    // would otherwise carry over to the body.
    g->SetColorizeImages(false);
  }
  aBossAlpha();
  mBodyAnim.Draw(g, Scaled(aLeft), Scaled(aTop));
  DrawLegsAndArms(g, aLeft, aTop);
  if (mHP > 0) DrawInkBlobs(g);
  DrawInkSplash(g);
  DrawInkClouds(g);
  // The ink layers switch colourizing off behind them, so the boss's fade has to be set again for
  // the mouth.
  aBossAlpha();
  if (mMouthTimer > 0) {
    DrawSquidImage(g, IMAGE_BOSS_SQUID_MOUTH_OPEN, Scaled(aLeft + 53), Scaled(aTop + 89));
    if (mSweatTimer > 0) {
      aDarkAlpha();
      DrawSquidImage(g, IMAGE_BOSS_SQUID_MOUTH_OPEN_DARK, Scaled(aLeft + 51), Scaled(aTop + 88));
      g->SetColorizeImages(false);
    }
  }
  aBossAlpha();
  if (mBlinkCel >= 0 && IMAGE_BOSS_SQUID_EYES != nullptr)
    g->DrawImageCel(IMAGE_BOSS_SQUID_EYES, Scaled(aLeft + 59), Scaled(aTop + 72), mBlinkCel);
  // The sweat drops are drawn without the boss's fade.
  g->SetColorizeImages(false);
  if (mHP <= 0) return;
  DrawSweat(g);
}

// A throw cel of -1 means that side is not throwing and shows its leg animation. PreBulletUpdate
// starts a side at cel 0 and UpdateThrows returns it to -1, so one side can throw while the other
// still shows its leg.
void BossSquid::DrawLegsAndArms(Graphics* g, int theLeft, int theTop) {
  const int x = Scaled(theLeft);
  const int y = Scaled(theTop);
  if (mArmState != kThrowing) {
    mLeftLegAnim.Draw(g, x, y);
    mRightLegAnim.Draw(g, x, y);
    return;
  }
  if (mLeftThrowCel == -1)
    mLeftLegAnim.Draw(g, x, y);
  else if (IMAGE_BOSS_SQUID_THROW_LEFT != nullptr)
    g->DrawImageCel(IMAGE_BOSS_SQUID_THROW_LEFT, Scaled(theLeft + 3), Scaled(theTop + 45), mLeftThrowCel);
  if (mRightThrowCel == -1)
    mRightLegAnim.Draw(g, x, y);
  else if (IMAGE_BOSS_SQUID_THROW_RIGHT != nullptr)
    g->DrawImageCel(IMAGE_BOSS_SQUID_THROW_RIGHT, Scaled(theLeft + 102), Scaled(theTop + 58), mRightThrowCel);
}

void BossSquid::DrawInkBlobs(Graphics* g) {
  // With the clip rect cleared, ink lying outside the caller's clip area is still drawn; the
  // PopState at the end restores it.
  const bool isClipFree = mTeleportState != 0;
  if (isClipFree) {
    g->PushState();
    g->ClearClipRect();
  }
  // Borrowed pointers for this one draw. Landed ink stays owned by mInkParticles, and a flying
  // glob belongs to its shot until BulletHitPlayer moves it over.
  std::vector<const InkParticle*> aBlobs;
  aBlobs.reserve(mInkParticles.size() + mBullets.size());
  for (const auto& aBlob : mInkParticles) aBlobs.push_back(aBlob.get());
  // Shots still held in a hand have no glob yet and add nothing. A pause hides globs in flight but
  // leaves landed ink visible.
  if (!IsBoardPaused())
    for (const BossBullet& aShot : mBullets)
      if (const InkParticle* aGlob = GlobOf(aShot)) aBlobs.push_back(aGlob);
  for (const InkParticle* p : aBlobs) {
    if (p->mAlpha != 255.0f) ColorizeSquid(g, int(p->mAlpha));
    // The count rises only in UpdateInk, after landing. A flying glob therefore stays at 0 and
    // keeps its trail, and a landed one loses it from its fifth update.
    if (p->IsGlob() && p->mUpdateCount <= 4) {
      // The trail behind a glob's flight, carried forward along it once it has landed.
      constexpr float kFactor[] = {0.75f, 0.5f, 0.84f};
      constexpr float kDistance[] = {20, 30, 30};
      constexpr float kOffset[] = {0.5f, 0, -0.5f};
      // Zero in flight. With speed 8, three updates after landing give 24 units.
      const float aTravel = float(p->mUpdateCount) * p->mSpeed;
      for (int k = 0; k < 3; ++k) {
        // Screen y grows downward, so sines are subtracted. For a shot falling straight, mAngle is
        // 0: the second blob sits 30 units directly above the glob, the first about 10 left and 18
        // above, the third about 14 right and 26 above, and aTravel moves all three down.
        const float px = p->mX + kDistance[k] * std::cos(kOffset[k] + p->mAngle + kSquidArtPi / 2) +
                         aTravel * std::cos(p->mAngle - kSquidArtPi / 2);
        const float py = p->mY - kDistance[k] * std::sin(kOffset[k] + p->mAngle + kSquidArtPi / 2) -
                         aTravel * std::sin(p->mAngle - kSquidArtPi / 2);
        DrawBlob(g, IMAGE_BOSS_SQUID_GLOBULE2, kFactor[k] * p->mScaleX, kFactor[k] * p->mScaleY, p->mAngle,
                 px, py);
      }
    }
    DrawBlob(g, p->mImage, p->mScaleX, p->mScaleY, p->mAngle, p->mX, p->mY);
    g->SetColorizeImages(false);
  }
  if (isClipFree) g->PopState();
}

// BulletHitPlayer rewinds this composition and UpdateInkSplash advances it under the same
// conditions, so it plays once for each glob that hits and then stays hidden until the next.
void BossSquid::DrawInkSplash(Graphics* g) {
  const Gun* aFrog = Frog();
  if (aFrog == nullptr || !aFrog->IsInked() || mInkFrogMgr == nullptr) return;
  AELib::Composition* aSplash = mInkFrogMgr->GetComposition("Main");
  if (aSplash == nullptr || aSplash->Done()) return;
  const float d = gApp != nullptr ? gApp->DownScaleNum(1.0f) : 0.5f;
  AELib::CumulativeTransform aTransform;
  aTransform.mTransform.Scale(0.5f, 0.5f);
  aTransform.mTransform.RotateDeg(90);
  // Applied after the quarter turn, so the offsets from the frog's centre run along the screen's
  // axes.
  aTransform.Translate(Scaled(float(aFrog->GetCenterX()) - 146), Scaled(float(aFrog->GetCenterY()) + 200));
  aSplash->Draw(g, &aTransform, -1, d);
}

void BossSquid::DrawInkClouds(Graphics* g) {
  Image* aCloudImage = IMAGE_BOSS_SQUID_DARK_CLOUD;
  if (aCloudImage == nullptr) return;
  for (const InkCloud& c : mInkClouds) {
    Transform aTransform;
    aTransform.Scale(c.mScale, c.mScale);
    // A cloud fades by its own alpha, stepped in UpdateInk, and not by the boss's.
    ColorizeSquid(g, int(c.mAlpha));
    g->DrawImageTransform(aCloudImage, aTransform, Scaled(c.mX), Scaled(c.mY));
    g->SetColorizeImages(false);
  }
}

void BossSquid::DrawSweat(Graphics* g) {
  Image* aSquirt = IMAGE_BOSS_SQUID_SQUIRT;
  if (aSquirt == nullptr) return;
  // Held at 0 or more because std::clamp requires an upper bound no lower than its lower one.
  const int aLastCel = std::max(aSquirt->GetCelCount() - 1, 0);
  for (const SquidSweat& aDrop : mSweat) {
    const TRect<int> aCel = aSquirt->GetCelRect(std::clamp(int(aDrop.mCel), 0, aLastCel));
    g->DrawImageRotated(aSquirt, int(Scaled(aDrop.mX)), int(Scaled(aDrop.mY)), double(aDrop.mAngle), &aCel);
  }
}

}  // namespace Fayn
