// A glowing orb the skeleton boss gives the frog: it swells, then fades. A plain value.
#pragma once

namespace Fayn {

class DataSync;

struct SkeletonPowerOrb {
  float mScale = 0;
  float mAlpha = 255.0f;

  // Saved state: the scale, then the alpha.
  void SyncState(DataSync& theSync);
};

}  // namespace Fayn
