// The squid's ink attack. A shot the base makes waits unmoving in a free hand (when both are free, the arm
// on the side away from the frog, which throws across); that arm's throw lets it go at its release cel,
// and it flies as an ink glob, aimed at the frog or falling straight as the shot's type says. A glob on the
// frog bursts into a flattening splat, eight pulsing droplets and a dark cloud, and inks the frog.
#include "Corvane/Bosses/BossSquid.h"

#include "Corvane/App/GameApp.h"
#include "Corvane/Chains/Gun.h"
#include "Corvane/LevelRuntime/Level.h"
#include "Corvane/Levels/LevelMgr.h"
#include "Corvane/Resources/ResourceTable.h"

#include "AELib/Composition.h"
#include "AELib/CompositionMgr.h"
#include "BorlLib/MathUtils.h"
#include "FaynAppFramework/Images/Image.h"

#include <algorithm>
#include <cmath>

namespace Fayn {

namespace {

constexpr float kInkPi = 3.14159265f;
// The release cel of a throw. A throw picture with fewer cels than that still releases its shot there,
// or the shot would wait in the hand for ever.
constexpr int32_t kReleaseCel = 1;

int32_t ThrowCels(const Image* theImage) {
  return std::max(theImage != nullptr ? theImage->mColumns : 0, kReleaseCel + 1);
}

}  // namespace

bool InkParticle::IsGlob() const { return mImage != nullptr && mImage == IMAGE_BOSS_SQUID_GLOBULE1; }

TRect<int> BossSquid::GetBulletRect(BossBullet& b) const {
  return TRect<int>(int(b.mX - 8), int(b.mY - 15), 17, 30);
}

bool BossSquid::PreBulletUpdate(BossBullet& b, int) {
  if (b.mUserInt1 == 0) {
    const bool isLeftFree = mLeftThrowCel == -1;
    const bool isRightFree = mRightThrowCel == -1;
    bool isLeft = false;
    if (isLeftFree && isRightFree)
      isLeft = FrogCenterX() > mX;
    else if (isLeftFree)
      isLeft = true;
    else if (!isRightFree)
      return true;
    if (isLeft) {
      mLeftThrowCel = 0;
      b.mUserInt1 = -1;
    } else {
      mRightThrowCel = 0;
      b.mUserInt1 = 1;
    }
    mArmState = kThrowing;
    b.mVX = b.mVY = 0;
    return false;
  }
  if (b.mUserInt1 != -2 && b.mUserInt1 != 2) return false;
  const bool isLeft = b.mUserInt1 < 0;
  b.mUserInt1 = isLeft ? -3 : 3;
  b.mX = mX - float(mWidth / 2) + float(isLeft ? kLeftHandX : kRightHandX);
  b.mY += mY - float(mHeight / 2) + float(kHandY);
  float anAngle = 0;
  if (b.mShotType == kAimedShot) {
    anAngle = FireBulletAtPlayer(&b, BorlLib::FloatRange(mMinBullet, mMaxBullet), b.mX, b.mY);
    b.mTargetVX = b.mVX;
    b.mTargetVY = b.mVY;
  } else if (b.mShotType == kStraightShot) {
    b.mVY = BorlLib::FloatRange(mMinBullet, mMaxBullet);
    anAngle = -kInkPi / 2;
  }
  delete GlobOf(b);
  auto* aGlob = new InkParticle();
  aGlob->mX = b.mX;
  aGlob->mY = b.mY;
  aGlob->mScaleX = 0.57f;
  aGlob->mScaleY = 0.27f;
  aGlob->mAngle = anAngle + kInkPi / 2;
  aGlob->mImage = IMAGE_BOSS_SQUID_GLOBULE1;
  aGlob->mSpeed = b.mSpeed;
  b.mUserPtr = aGlob;
  return false;
}

// The first shot still waiting in that hand (-1 left, 1 right) leaves it.
void BossSquid::ReleaseHeldShot(int theSide) {
  for (BossBullet& aShot : mBullets) {
    if (aShot.mUserInt1 != theSide) continue;
    aShot.mUserInt1 = 2 * theSide;
    aShot.mX = aShot.mY = 0;
    return;
  }
}

void BossSquid::UpdateThrows() {
  if (mArmState == kThrowing) {
    const bool isCelStep = mUpdateCount % 6 == 0;
    for (const int aSide : {-1, 1}) {
      int32_t& aCel = aSide < 0 ? mLeftThrowCel : mRightThrowCel;
      if (aCel < 0 || !isCelStep) continue;
      ++aCel;
      if (aCel >= ThrowCels(aSide < 0 ? IMAGE_BOSS_SQUID_THROW_LEFT : IMAGE_BOSS_SQUID_THROW_RIGHT))
        aCel = -1;
      if (aCel == kReleaseCel) ReleaseHeldShot(aSide);
    }
    if (mLeftThrowCel == -1 && mRightThrowCel == -1) mArmState = kArmsIdle;
  }
  for (BossBullet& aShot : mBullets) {
    InkParticle* aGlob = GlobOf(aShot);
    if (aGlob == nullptr) continue;
    aGlob->mScaleX = std::min(aGlob->mScaleX + 0.04f, 0.7f);
    aGlob->mScaleY = std::min(aGlob->mScaleY + 0.04f, 0.8f);
    aGlob->mX = aShot.mX;
    aGlob->mY = aShot.mY;
  }
}

void BossSquid::BossBulletDestroyed(BossBullet* theBullet) {
  delete GlobOf(*theBullet);
  theBullet->mUserPtr = nullptr;
}

void BossSquid::BulletHitPlayer(BossBullet& b) {
  if (InkParticle* aSplat = GlobOf(b)) {
    b.mUserPtr = nullptr;
    mInkParticles.emplace_back(aSplat);
    const float r45 = BorlLib::DegreesToRadians(45);
    const float r235 = BorlLib::DegreesToRadians(235);
    for (int i = 0; i < 8; ++i) {
      auto aDrop = std::make_unique<InkParticle>();
      aDrop->mImage = IMAGE_BOSS_SQUID_GLOBULE2;
      aDrop->mX = aSplat->mX;
      aDrop->mY = aSplat->mY;
      aDrop->mScaleX = aDrop->mScaleY = BorlLib::FloatRange(0.25f, 0.75f);
      aDrop->mGravity = BorlLib::FloatRange(0.08f, 0.13f);
      aDrop->mAngle = r45 + float(i) * (r235 - r45) / 8;
      aDrop->mVX = std::cos(aDrop->mAngle) * 3.5f;
      aDrop->mVY = -3.5f * std::sin(aDrop->mAngle);
      aDrop->mAlpha = 255;
      aDrop->mAlphaDec = 2;
      aDrop->mScaleDir = i % 2 == 0 ? 1 : -1;
      aDrop->mScaleRate = BorlLib::FloatRange(0.02f, 0.03f);
      mInkParticles.push_back(std::move(aDrop));
    }
    InkCloud aCloud;
    aCloud.mFadingIn = true;
    aCloud.mScale = 0.2f;
    aCloud.mX = b.mX;
    aCloud.mY = b.mY;
    mInkClouds.push_back(aCloud);
    if (mInkFrogMgr != nullptr)
      if (AELib::Composition* aSplash = mInkFrogMgr->GetComposition("Main")) aSplash->Reset();
    if (Gun* aFrog = Frog()) aFrog->DoInkedState();
  }
  const LevelMgr* aRules = gApp != nullptr ? gApp->GetLevelMgr() : nullptr;
  if (aRules != nullptr && !aRules->mBossesCanAttackAffectedFrog) {
    // The shots still in a hand go; globs in flight fly on.
    for (BossBullet& aShot : mBullets)
      if (aShot.mUserPtr == nullptr) aShot.mDead = true;
  }
  BossShoot::BulletHitPlayer(b);
}

void BossSquid::UpdateInk() {
  for (size_t i = 0; i < mInkParticles.size(); ++i) {
    InkParticle& p = *mInkParticles[i];
    bool isGone = false;
    if (p.IsGlob()) {
      ++p.mUpdateCount;
      p.mScaleX = std::min(p.mScaleX + (1.11f - 0.7f) / 10, 1.11f);
      p.mScaleY = std::max(p.mScaleY + (0.0f - 0.8f) / 10, 0.0f);
      isGone = p.mScaleX >= 1.11f && p.mScaleY <= 0;
    } else {
      p.mX += p.mVX;
      p.mY += p.mVY;
      p.mVY += p.mGravity;
      p.mAlpha -= p.mAlphaDec;
      if (p.mScaleDir > 0) {
        p.mScaleX += p.mScaleRate;
        p.mScaleY += p.mScaleRate;
        if (p.mScaleX > 0.75f || p.mScaleY > 0.75f) {
          p.mScaleX = p.mScaleY = 0.75f;
          p.mScaleDir = -1;
        }
      } else {
        p.mScaleX -= p.mScaleRate;
        p.mScaleY -= p.mScaleRate;
        if (p.mScaleX < 0.25f || p.mScaleY < 0.25f) {
          p.mScaleX = p.mScaleY = 0.25f;
          p.mScaleDir = 1;
        }
      }
      isGone = p.mAlpha <= 0;
    }
    if (isGone) {
      mInkParticles.erase(mInkParticles.begin() + std::ptrdiff_t(i));
      --i;
    }
  }
  for (size_t i = 0; i < mInkClouds.size(); ++i) {
    InkCloud& c = mInkClouds[i];
    c.mScale += 0.004f;
    if (c.mFadingIn) {
      c.mAlpha += 5;
      if (c.mAlpha >= 255) {
        c.mAlpha = 255;
        c.mFadingIn = false;
      }
    } else {
      c.mAlpha -= 4;
      if (c.mAlpha <= 0) {
        mInkClouds.erase(mInkClouds.begin() + std::ptrdiff_t(i));
        --i;
      }
    }
  }
}

void BossSquid::UpdateInkSplash() {
  const Gun* aFrog = Frog();
  if (aFrog == nullptr || !aFrog->IsInked() || mInkFrogMgr == nullptr) return;
  AELib::Composition* aSplash = mInkFrogMgr->GetComposition("Main");
  if (aSplash != nullptr && !aSplash->Done()) aSplash->Update();
}

}  // namespace Fayn
