// The fake credits of the final boss, owned by the playfield while they run. So far credits that draw
// nothing and are over at once: the playfield may start the next level and then delete them.
#pragma once

namespace Fayn {

class Graphics;
class Gun;

class FakeCredits {
 public:
  float mStoneBossX = 0;  // x of the stone boss's picture
  bool mNextLevelStarted = false;

  FakeCredits() = default;
  FakeCredits(const FakeCredits&) = delete;
  FakeCredits& operator=(const FakeCredits&) = delete;
  virtual ~FakeCredits() = default;

  void Init(Gun*) {}
  void Update() {}
  void Draw(Graphics*) {}
  // True once: the credits' dialogue is over and the next level may start.
  bool CanStartNextLevel() {
    if (mNextLevelStarted) return false;
    mNextLevelStarted = true;
    return true;
  }
  bool Done() const { return mNextLevelStarted; }
  bool HasClosedScene() const { return true; }
  bool IsFullyOpaque() const { return false; }
};

}  // namespace Fayn
