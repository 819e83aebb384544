// Records of the application's pools of particle effects: an effect handed out and given back again.
#pragma once

namespace Fayn {

class PIEffect;

struct GenericCachedEffect {
  explicit GenericCachedEffect(PIEffect* theEffect) : mEffect(theEffect) {}
  bool mInUse = false;
  PIEffect* mEffect;
};

// A torch's flame and the puff when it goes out; each half lent on its own.
struct CachedTorchEffect {
  bool mFlameInUse = false;
  bool mFlameOutInUse = false;
  PIEffect* mFlame = nullptr;
  PIEffect* mFlameOut = nullptr;
};

// A volcano's projectile and its explosion; each half lent on its own.
struct CachedVolcanoEffect {
  bool mProjectileInUse = false;
  bool mExplosionInUse = false;
  PIEffect* mProjectile = nullptr;
  PIEffect* mExplosion = nullptr;
};

}  // namespace Fayn
