/*
 * Runs a tiki's slide, fade and burst from a few flags. Collides only sets them; Update then
 * carries the fade and the burst forward, and Draw shows the picture and, over it, the burst.
 * SetIsLeft supplies the hit size and the explosion, so it has to run before a tiki can be hit and
 * burst, and again on a copy that is to have a burst of its own.
 */
#include "Corvane/Effects/Tiki.h"

#include "Corvane/App/GameApp.h"
#include "Corvane/App/ScreenScale.h"
#include "Corvane/Bosses/Boss.h"
#include "Corvane/Chains/Bullet.h"
#include "Corvane/Resources/ArtResolution.h"

#include "AELib/Composition.h"
#include "AELib/CumulativeTransform.h"
#include "FaynAppFramework/Drawing/Graphics.h"
#include "FaynAppFramework/Particles/PIEffect.h"

#include <algorithm>

namespace Fayn {

namespace {}  // namespace

Tiki::Tiki() = default;
Tiki::Tiki(const Tiki& theOther) { *this = theOther; }

Tiki& Tiki::operator=(const Tiki& theOther) {
  if (this == &theOther) return *this;
  mUpdateCount = theOther.mUpdateCount;
  mAnchor = theOther.mAnchor;
  // The burst stays behind with its effect, and mHasSide is cleared to show that SetIsLeft is
  // still due. The anchor, hit flag and fade are copied, so the copy of a hit tiki goes on fading
  // out.
  mExploding = false;
  mOwner = theOther.mOwner;
  mLeft = theOther.mLeft;
  mTop = theOther.mTop;
  mRight = theOther.mRight;
  mBottom = theOther.mBottom;
  mTime = theOther.mTime;
  mIndex = theOther.mIndex;
  mAlphaDir = theOther.mAlphaDir;
  mAlpha = theOther.mAlpha;
  mX = theOther.mX;
  mY = theOther.mY;
  mHit = theOther.mHit;
  mIsLeft = theOther.mIsLeft;
  mHasSide = false;
  mXStep = theOther.mXStep;
  mComposition = theOther.mComposition;
  mExplosion.reset();
  return *this;
}

// A move, unlike a copy, takes the explosion along. These are defined here because the header only
// declares PIEffect, and deleting one needs the full type.
Tiki::Tiki(Tiki&& theOther) noexcept = default;
Tiki& Tiki::operator=(Tiki&& theOther) noexcept = default;
Tiki::~Tiki() = default;

void Tiki::SetIsLeft(bool isLeft) {
  mIsLeft = isLeft;
  mHasSide = true;
  mAnchor = TRect<int>(74, 70, 75, 104);
  mExplosion.reset();
  if (gApp != nullptr)
    mExplosion.reset(gApp->GetPIEffect(isLeft ? "CircleExplosionTiki" : "TriangleExplosionTiki", true));
}

void Tiki::Update() {
  if (mExploding) {
    if (mExplosion != nullptr) {
      FaynTransform2D& aTransform = mExplosion->mDrawTransform;
      // Rebuilt from identity on every update; otherwise the scale and shift would pile up.
      aTransform = FaynTransform2D();
      if (!GameUsesHighResArt()) aTransform.Scale(0.5f, 0.5f);
      aTransform.Translate(Scaled(mX) + DownScaled(80.0f), Scaled(mY) + DownScaled(150.0f));
      mExplosion->Update();
      if (mExplosion->mFrameNum > float(mExplosion->mLastFrameNum)) mExploding = false;
    } else {
      mExploding = false;  // no burst to wait for
    }
  }
  if (mComposition != nullptr) mComposition->Update();
  // A full fade takes 22 updates: 21 steps of 12 reach 252 and the clamp stops the next at 255.
  mAlpha = std::clamp(mAlpha + mAlphaDir * 12, 0, 255);
  if (!mExploding) {
    // The band limits mX plus the anchor's x. With an anchor of 74 and a right end of 400, an mX
    // of 327 is set back to 326 and the step reversed. Testing the direction too keeps a tiki
    // already heading inwards from being turned again.
    const float anEdge = mX + float(mAnchor.mX);
    if (mXStep > 0 && anEdge > float(mRight)) {
      mX = float(mRight - mAnchor.mX);
      mXStep = -mXStep;
    } else if (mXStep < 0 && anEdge < float(mLeft)) {
      mX = float(mLeft - mAnchor.mX);
      mXStep = -mXStep;
    }
  }
  mX += mXStep;
  ++mUpdateCount;
}

bool Tiki::Collides(const Bullet* theBullet, bool* theHit) {
  if (theHit != nullptr) *theHit = false;
  // One hit counts until the tiki is armed again. The alpha is not asked, so a tiki still fading
  // in can be hit.
  if (mHit || mAlphaDir < 0 || theBullet == nullptr) return false;
  const float r = float(theBullet->GetRadius());
  // The ball is tested as its bounding square: radius 16 at (200, 100) gives a 32 by 32 square
  // from (184, 84).
  const TRect<int> aBall(int(theBullet->GetX() - r), int(theBullet->GetY() - r), int(2 * r), int(2 * r));
  if (!GetRect().Intersects(aBall)) return false;
  if (theHit != nullptr) *theHit = true;
  mHit = true;
  mAlphaDir = -1;
  mExploding = true;
  if (mExplosion != nullptr) mExplosion->ResetAnim();
  return true;
}

void Tiki::Draw(Graphics* g) {
  const float anOwnerAlpha = mOwner != nullptr ? mOwner->mAlpha : 255.0f;
  if (mAlpha > 0 && mComposition != nullptr) {
    AELib::CumulativeTransform aTransform;
    // While the boss is fading, its alpha alone sets the opacity; the tiki's own fade shows only
    // with the boss above 254.
    aTransform.mOpacity = anOwnerAlpha <= 254.0f ? anOwnerAlpha / 255.0f : float(mAlpha) / 255.0f;
    aTransform.Translate(Scaled(mX - float(mAnchor.mX)), Scaled(mY - float(mAnchor.mY)));
    mComposition->Draw(g, &aTransform, -1, DownScaled(1.0f));
  }
  if (g->Is3D() && mExploding && mExplosion != nullptr) {
    if (anOwnerAlpha <= 254.0f) mExplosion->mColor.mAlpha = int(anOwnerAlpha);
    mExplosion->Draw(g);
  }
}

}  // namespace Fayn
