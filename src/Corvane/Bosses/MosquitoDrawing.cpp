// The mosquito's art in its layers: the body in its pose, the blinking eyes, the swarms of its shots, the
// chewing mouth, the ball flying into it, the rock crumbs and the swarm plaguing the frog.
#include "Corvane/Bosses/BossMosquito.h"

#include "Corvane/App/ScreenScale.h"
#include "Corvane/Board/Board.h"
#include "Corvane/Chains/Ball.h"
#include "Corvane/LevelRuntime/GameHelpers.h"
#include "Corvane/LevelRuntime/Level.h"
#include "Corvane/Resources/ResourceTable.h"

#include "FaynAppFramework/Drawing/Graphics.h"
#include "FaynAppFramework/Images/Image.h"
#include "FaynAppFramework/Particles/PIEffect.h"

#include <algorithm>
#include <cmath>

namespace Fayn {

namespace {

void ColorizeMosquito(Graphics* g, int theAlpha) {
  g->SetColorizeImages(true);
  g->SetColor(Color(255, 255, 255, std::clamp(theAlpha, 0, 255)));
}

// A cel kept inside the picture whatever a saved game gave.
int MosquitoCel(const Image* theImage, int theCel) {
  // The inner max keeps the upper bound from falling below the lower one, which std::clamp does
  // not allow, when an image reports no cels. With 8 cels, 12 becomes 7 and -1 becomes 0.
  return std::clamp(theCel, 0, std::max(theImage->GetCelCount() - 1, 0));
}

}  // namespace

// Draws from back to front. The boss's fade tint is set once and stays on through the pieces that
// follow, so tinting has to be switched off again at the end.
void BossMosquito::DrawBossSpecificArt(Graphics* g) {
  const bool isFading = mAlpha < 255;
  if (isFading) ColorizeMosquito(g, int(mAlpha));
  // The hit face wins over the throw face when both timers run.
  Image* aBody = mHitFaceTimer >= 1     ? IMAGE_BOSS_MOSQUITO_HIT
                 : mThrowFaceTimer >= 1 ? IMAGE_BOSS_MOSQUITO_THROW
                                        : IMAGE_BOSS_MOSQUITO_IDLE;
  const int aBodyW = aBody != nullptr ? aBody->GetWidth() : 0;
  const int aBodyH = aBody != nullptr ? aBody->GetHeight() : 0;
  if (aBody != nullptr)
    g->DrawImage(aBody, Scaled(mShakeX) + int(Scaled(mX)) - aBodyW / 2,
                 Scaled(mShakeY) + int(Scaled(mY)) - aBodyH / 2);
  // The hit pose is drawn without separate eyes. In the other poses the eyes hang from the body's
  // top-left corner, 37 across and 60 down in layout units, and so shake along with it.
  if (mHitFaceTimer < 1) {
    Image* const kEyes[] = {IMAGE_BOSS_MOSQUITO_EYES_WIDE, IMAGE_BOSS_MOSQUITO_EYES_HALF,
                            IMAGE_BOSS_MOSQUITO_EYES_CLOSED};
    Image* anEyes = kEyes[std::clamp(mBlinkCel, 0, 2)];
    if (anEyes != nullptr)
      g->DrawImage(anEyes, Scaled(mShakeX + 37) + int(Scaled(mX)) - aBodyW / 2,
                   Scaled(mShakeY + 60) + int(Scaled(mY)) - aBodyH / 2);
  }
  // A dead or dying boss loses its shots, mouth, eaten ball and crumbs, but the swarm on the frog
  // is still drawn below.
  if (mHP > 0 && !mDying) {
    DrawSwarms(g);
    Image* aChew = IMAGE_BOSS_MOSQUITO_CHEW;
    if (mChewing && aChew != nullptr) {
      const int w = aChew->GetCelWidth();
      const int h = aChew->GetCelHeight();
      g->DrawImageCel(aChew, Scaled(mShakeX) + int(Scaled(mX)) - w / 2,
                      Scaled(mShakeY) + int(Scaled(mY)) - h / 2, MosquitoCel(aChew, mChewCel));
    }
    DrawEatenBall(g);
    DrawRocks(g);
  }
  if (mFlySwarmActive && mFlySwarm != nullptr) mFlySwarm->Draw(g);
  g->SetColorizeImages(false);
}

// While teleporting the boss is clipped; its swarms fly free of that clip.
void BossMosquito::DrawSwarms(Graphics* g) {
  const Board* aBoard = mLevel != nullptr ? mLevel->mBoard : nullptr;
  if (aBoard != nullptr && aBoard->IsPaused()) return;
  const bool isClipFree = mTeleportState != 0;
  if (isClipFree) {
    g->PushState();
    g->ClearClipRect();
  }
  for (const BossBullet& aShot : mBullets) {
    const auto* aSwarm = static_cast<const MosquitoBall*>(aShot.mUserPtr);
    // Shots still waiting to leave are not shown, although UpdateSwarms already moves their
    // mosquitoes.
    if (aShot.mFireDelay >= 1 || aSwarm == nullptr) continue;
    for (const Mosquito& m : aSwarm->mMosquitoes) {
      if (m.mImage == nullptr) continue;
      // Each mosquito is placed by angle and radius around a point 20 up and left of the shot. The
      // sine is subtracted because y grows downwards: a radius of 10 at a quarter turn lies 10
      // above that point.
      const int x = int(Scaled(m.mRadius * std::cos(m.mAngle) + aShot.mX - 20));
      const int y = int(Scaled(aShot.mY - 20 - m.mRadius * std::sin(m.mAngle)));
      g->DrawImage(m.mImage, x - m.mImage->GetWidth() / 2, y - m.mImage->GetHeight() / 2);
    }
  }
  if (isClipFree) g->PopState();
}

// The ball shrinks towards its top-left corner as it flies.
void BossMosquito::DrawEatenBall(Graphics* g) {
  // -1 means that no ball is on its way to the mouth.
  if (mEatenColor == -1) return;
  Image* aBall = Ball::BallImageOf(mEatenColor);
  if (aBall == nullptr) return;
  const float r = float(GetDefaultBallRadius());
  // The corner uses the full radius whatever the scale, and only the size shrinks: a 32 pixel cel
  // at scale 0.5 covers 16 pixels from the same corner.
  const TRect<int> aDest(int(Scaled(mEatenX - r)), int(Scaled(mEatenY - r)),
                         int(mEatenScale * float(aBall->GetCelWidth())),
                         int(mEatenScale * float(aBall->GetCelHeight())));
  g->DrawImageCel(aBall, aDest, MosquitoCel(aBall, mEatenCel));
}

void BossMosquito::DrawRocks(Graphics* g) {
  Image* aRock = IMAGE_BOSS_MOSQUITO_ROCK;
  if (aRock == nullptr) return;
  for (const RockParticle& r : mRocks) {
    // Each crumb fades by its own alpha, which replaces the boss's tint. Tinting is off after a
    // crumb is drawn, so a piece that needs the boss's fade must be drawn before the crumbs.
    ColorizeMosquito(g, int(r.mAlpha));
    g->DrawImageCel(aRock, int(Scaled(r.mX)), int(Scaled(r.mY)), MosquitoCel(aRock, r.mCel));
    g->SetColorizeImages(false);
  }
}

}  // namespace Fayn
