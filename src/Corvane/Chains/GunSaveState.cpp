// The frog's saved state.
#include "Corvane/Chains/Gun.h"

#include "OmbLib/DataSync.h"

namespace Fayn {

void FrogBody::SyncState(DataSync& theSync) {
  theSync.SyncLong(mAlpha);
  theSync.SyncLong(mEyeLoopCel);
}

void BeamComponent::SyncState(DataSync&) {}

void SkeletonPowerOrb::SyncState(DataSync& theSync) {
  theSync.SyncFloat(mScale);
  theSync.SyncFloat(mAlpha);
}

void Gun::SyncState(DataSync&) {}

}  // namespace Fayn
