// Walking a running level's curves in curve order, skipping empty places; nothing without a level.
#pragma once

#include "Corvane/Chains/CurveMgr.h"
#include "Corvane/LevelRuntime/Level.h"

#include <algorithm>

namespace Fayn {

template <typename F>
void ForEachCurve(Level* theLevel, F theAction) {
  if (theLevel == nullptr) return;
  const int aNum = std::clamp(theLevel->GetNumCurves(), 0, Level::kMaxCurves);
  for (int i = 0; i < aNum; ++i)
    if (theLevel->mCurveMgr[i] != nullptr) theAction(*theLevel->mCurveMgr[i]);
}

}  // namespace Fayn
