// The bamboo transition between levels. So far its smoke operations, which the frog uses for the puffs the
// transition hands it: a particle is done at once and draws nothing. The transition itself and the smoke's
// motion and look come with the map screen.
#pragma once

namespace Fayn {

class Graphics;
class LTSmokeParticle;

class LevelTransition {
 public:
  // Steps the particle; true once it has faded out and its owner must delete it.
  static bool UpdateSmokeParticle(LTSmokeParticle* theParticle);
  static void DrawSmokeParticle(Graphics* g, const LTSmokeParticle& theParticle);
};

}  // namespace Fayn
