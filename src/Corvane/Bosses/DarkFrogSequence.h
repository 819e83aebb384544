// The dark-frog cut-scene of the final zone, owned by the playfield while it runs. So far a sequence that
// draws nothing and never fades: on its first update it lets the playfield start the next level, on its
// second it is over and the playfield deletes it.
#pragma once

#include <cstdint>

namespace Fayn {

class Graphics;

class DarkFrogSequence {
 public:
  int32_t mUpdateCnt = 0;
  int32_t mStartFrame = 0;  // updates before the sequence proper begins
  bool mNextLevelStarted = false;

  DarkFrogSequence() = default;
  DarkFrogSequence(const DarkFrogSequence&) = delete;
  DarkFrogSequence& operator=(const DarkFrogSequence&) = delete;
  virtual ~DarkFrogSequence() = default;

  void Init() {}
  void Update() { ++mUpdateCnt; }
  void Draw(Graphics*) {}
  // True once, from the first update on: the dialogue is over and the next level may start.
  bool CanStartNextLevel() {
    if (mNextLevelStarted || mUpdateCnt < 1) return false;
    mNextLevelStarted = true;
    return true;
  }
  bool Done() const { return mUpdateCnt >= 2; }
  bool FadingIn() const { return false; }
  bool FadingOut() const { return false; }
  bool FadingToLevel() const { return false; }
  float GetBGAlpha() const { return 0; }
  float GetMoveXAmt() const { return 0; }
  float GetMoveYAmt() const { return 0; }
};

}  // namespace Fayn
