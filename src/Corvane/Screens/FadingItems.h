// The menu's texts and the selector's panel entries fade the same way: in by 10 a step up to 255, out by
// 10 a step, leaving their list once gone.
#pragma once

#include <algorithm>
#include <vector>

namespace Fayn {

// One step of every item's fade (items with float mAlpha and bool mFadingIn); true when any changed.
template <typename T>
bool StepFades(std::vector<T>& theItems) {
  bool isChanged = false;
  for (auto it = theItems.begin(); it != theItems.end();) {
    if (it->mFadingIn) {
      if (it->mAlpha < 255) {
        it->mAlpha = std::min(255.0f, it->mAlpha + 10);
        isChanged = true;
      }
    } else {
      it->mAlpha -= 10;
      isChanged = true;
      if (it->mAlpha <= 0) {
        it = theItems.erase(it);
        continue;
      }
    }
    ++it;
  }
  return isChanged;
}

}  // namespace Fayn
