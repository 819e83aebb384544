/*
 * Plays one ball's burst on an effect copy it owns; when there is no copy, Update reports the
 * burst finished at once and Draw does nothing, so an empty burst does not linger.
 */
#include "Corvane/Board/BallExplosion.h"

#include "Corvane/Board/ExplosionPlacing.h"
#include "Corvane/Resources/ResourceTable.h"

#include "FaynAppFramework/Particles/PIEffect.h"

namespace Fayn {

BallExplosion::BallExplosion() : mEffect(DuplicateExplosion(PIEFFECT_NONRESIZE_BALL_EXPLODE, 0.3f)) {}

BallExplosion::~BallExplosion() { delete mEffect; }

void BallExplosion::SetPos(int x, int y) { PlaceExplosion(mEffect, x, y); }

bool BallExplosion::Update() {
  if (mEffect == nullptr) return true;
  mEffect->Update();
  return !mEffect->IsActive();
}

void BallExplosion::Draw(Graphics* g) {
  if (mEffect != nullptr) mEffect->Draw(g);
}

}  // namespace Fayn
