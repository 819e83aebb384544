// A glowing orb the skeleton boss gives the frog: it swells, then fades. A plain value.
#pragma once

#include "OmbLib/DataSync.h"

namespace Fayn {

class SkeletonPowerOrb {
 public:
  float mScale = 0;
  float mAlpha = 255.0f;

 public:
  void SyncState(DataSync& theSync) {
    theSync.SyncFloat(mScale);
    theSync.SyncFloat(mAlpha);
  }
};

}  // namespace Fayn
