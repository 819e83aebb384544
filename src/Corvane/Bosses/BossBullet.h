// One shot of a shooting boss, kept by value in its list. The spare fields carry a boss class's own
// per-shot state; the base moves, steers and tests the rest.
#pragma once

#include <cstdint>

namespace Fayn {

class BossShoot;
class DataSync;

// The kinds of shot a volley is made of; kAnyShot is a boss setting only (each shot a different kind).
enum BossShotType : int32_t {
  kStraightShot = 0,
  kAimedShot = 1,
  kWaveShot = 2,
  kHomingShot = 3,
  kVolcanoShot = 4,
  kAnyShot = 5
};

struct BossBullet {
  float mVX = 0.0f;
  float mVY = 0.0f;
  float mSpeed = 0.0f;     // the aiming speed, for re-aiming homing shots
  float mTargetVX = 0.0f;  // mVX approaches it every update by the boss's homing speed
  float mTargetVY = 0.0f;  // kept and saved; nothing approaches it
  float mX = 0.0f;
  float mY = 0.0f;
  float mAmplitude = 0.0f;  // wave shots: sideways step factor
  float mFrequency = 0.0f;  // wave shots: radians per update
  float mLobAccel = 0.0f;   // lobs: added to the velocity on the boss's patrol axis every update
  float mUserFloat = 0.0f;
  float mScale = 1.0f;
  float mAlpha = 255.0f;
  bool mSine = false;
  bool mHoming = false;
  bool mCanHitPlayer = true;
  bool mDead = false;  // removed at the shot's next update
  int32_t mBouncesLeft = 0;
  int32_t mId = -1;
  int32_t mUpdateCount = 0;
  int32_t mFireDelay = 0;  // updates it waits inside the boss before it leaves
  int32_t mUserInt1 = 0;
  int32_t mUserInt2 = 0;
  int32_t mOffscreenDelay = 0;  // volcano shots: wait above the screen
  int32_t mShotType = kStraightShot;
  int32_t mUserInt3 = 0;
  bool mVolcano = false;
  void* mUserPtr = nullptr;    // a boss class's object on the shot; neither owned nor saved
  BossShoot* mBoss = nullptr;  // the boss of a volley shot; not saved

  void SyncState(DataSync& theSync);
};

}  // namespace Fayn
