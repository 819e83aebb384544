// The life-lost sequence: a skull rises out of the hole the chain reached, chomps, returns, shows the
// lives left and sends a new frog into the shooter. So far the sequence's timing only: it draws nothing
// and is done 100 updates after Init, leaving the frog at the angle it had.
#pragma once

#include <cstdint>

namespace Fayn {

class DataSync;
class Graphics;

class DeathSkull {
 public:
  float mAngle = 0;  // the hole's angle plus pi, as given to Init
  float mHoleX = 0;  // where the skull rises, layout units
  float mHoleY = 0;
  float mFrogAngle = 0;  // the frog's angle once the sequence is over; read by the playfield
  float mJawWait = 0;    // how far the dying frog has sunk (its clip offset)
  int32_t mFrogX = -1;   // where the new frog lands; -1 = the gun's centre
  int32_t mFrogY = -1;
  int32_t mUpdateCnt = 0;
  bool mDone = false;

  static constexpr int32_t kUpdates = 100;

  DeathSkull() = default;
  DeathSkull(const DeathSkull&) = delete;
  DeathSkull& operator=(const DeathSkull&) = delete;

  // theAngle: the hole's rotation plus pi; the hole's and the frog's centres in layout units.
  void Init(float theAngle, float theHoleX, float theHoleY, float theFrogX, float theFrogY);
  void Update();
  void DrawBelowFrog(Graphics*) {}
  // The sequence's record in a saved game.
  void SyncState(DataSync& theSync);
  void DrawAboveFrog(Graphics*) {}
};

}  // namespace Fayn
