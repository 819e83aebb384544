// The checkpoint postcard shown over the playfield: a reached card when a zone's checkpoint level starts,
// or after a game over a restart card with continue and main-menu buttons. So far it draws nothing and is
// done at once; a restart card chooses to continue.
#pragma once

#include "FaynAppFramework/Widgets/ButtonListener.h"
#include "FaynAppFramework/Widgets/Widget.h"

#include <cstdint>

namespace Fayn {

class Level;

class Checkpoint : public Widget, public ButtonListener {
 public:
  int32_t mScore;
  int32_t mLevelNum;  // zone x 10 + number in zone - 10; the largest int for a boss level
  bool mRestartMode;
  bool mDone = true;
  bool mContinue;

  Checkpoint(Level* theLevel, int theScore, bool theRestartMode);
  Checkpoint(const Checkpoint&) = delete;
  Checkpoint& operator=(const Checkpoint&) = delete;

  // Hides (or shows again) the postcard and disables it.
  void Disable(bool theDisabled);
};

}  // namespace Fayn
