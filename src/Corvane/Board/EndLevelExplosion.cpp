/*
 * Gives each burst a private copy of the shared level-end effect, thinned to 0.15 without 3D; a
 * null copy passes through harmlessly.
 */
#include "Corvane/Board/EndLevelExplosion.h"

#include "Corvane/Board/ExplosionPlacing.h"
#include "Corvane/Resources/ResourceTable.h"

#include "FaynAppFramework/Particles/PIEffect.h"

namespace Fayn {

EndLevelExplosion::EndLevelExplosion()
    : mEffect(DuplicateExplosion(PIEFFECT_NONRESIZE_END_LEVEL_EXPLOSION, 0.15f)) {}

EndLevelExplosion::~EndLevelExplosion() { delete mEffect; }

void EndLevelExplosion::SetPos(int x, int y) { PlaceExplosion(mEffect, x, y); }

}  // namespace Fayn
