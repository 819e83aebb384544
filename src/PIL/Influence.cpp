/*
 * Builds and frees the parts shared by deflectors and forces, instantiated here for those two
 * settings classes; another class needs its own line at the end.
 */
#include "PIL/Influence.h"

#include "PIL/DeflectorSettings.h"
#include "PIL/ForceSettings.h"
#include "PIL/WaypointManager.h"

namespace PIL {

template <class Settings>
Influence<Settings>::Influence() : mSettings(new Settings()), mWaypoints(new WaypointManager()) {
  // Both pointers name one record, so what the time line writes there is seen through mSettings.
  mTimeLine.mCurrentSettings = mSettings;
}

template <class Settings>
Influence<Settings>::~Influence() {
  delete mWaypoints;
}

template class Influence<DeflectorSettings>;
template class Influence<ForceSettings>;

}  // namespace PIL
