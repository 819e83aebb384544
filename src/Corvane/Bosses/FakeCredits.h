// The fake credits of the final boss, owned by the playfield while they run. So far credits that draw
// nothing: on their first update they let the playfield start the next level, on their second they are
// over and the playfield deletes them.
#pragma once

#include <cstdint>

namespace Fayn {

class Graphics;
class Gun;

class FakeCredits {
 public:
  int32_t mUpdateCnt = 0;
  float mStoneBossX = 0;  // x of the stone boss's picture
  bool mNextLevelStarted = false;

  FakeCredits() = default;
  FakeCredits(const FakeCredits&) = delete;
  FakeCredits& operator=(const FakeCredits&) = delete;
  virtual ~FakeCredits() = default;

  void Init(Gun*) {}
  void Update() { ++mUpdateCnt; }
  void Draw(Graphics*) {}
  // True once, from the first update on: the credits' dialogue is over and the next level may start.
  bool CanStartNextLevel() {
    if (mNextLevelStarted || mUpdateCnt < 1) return false;
    mNextLevelStarted = true;
    return true;
  }
  bool Done() const { return mUpdateCnt >= 2; }
  bool HasClosedScene() const { return true; }
  bool IsFullyOpaque() const { return false; }
};

}  // namespace Fayn
