// The dark frog, the final boss: a large frog figure at the top of the playfield that spits lava balls at
// the player's frog. Each volley shot waits for the dark frog to stick out its tongue, leaves its mouth
// with a glowing particle trail and, on hitting the frog, bursts on it and sets it burning. The figure is
// drawn from separate pieces (back, tattoos, tongue, top, blinking eyes), plays a damage animation when
// hit, sits inside a death aura, and after its defeat its body fades while the tattoos glow.
#pragma once

#include "Corvane/Bosses/BossShoot.h"

#include <cstdint>
#include <vector>

namespace Fayn {

class PIEffect;
class TavrinAnim;

// One entry of the boss's pool of lava-ball effects: a trail and an explosion in both renderer forms.
// Particle effects are costly to load, so the pool is made once and lent to the balls.
struct FXCache {
  PIEffect* mBallFX3D = nullptr;  // owned by the boss
  PIEffect* mExplosionFX3D = nullptr;
  PIEffect* mBallFX2D = nullptr;
  PIEffect* mExplosionFX2D = nullptr;
  bool mBallInUse = false;
  bool mExplosionInUse = false;
};

// The effects lent to one lava ball, tied to its shot by the shot's id. A ball that found the pool empty
// holds none and is drawn with its images only.
struct DarkFrogBulletFX {
  PIEffect* mBallFX = nullptr;  // borrowed from the pool
  PIEffect* mExplosionFX = nullptr;
  float mAngle = 0;  // the twirl light's rotation, radians
  float mX = -1000;  // the ball's centre in screen pixels
  float mY = -1000;
  bool mExploding = false;  // it hit the frog and its explosion plays
  int32_t mBulletId = -1;
};

class BossDarkFrog : public BossShoot {
 public:
  static constexpr int kPoolSize = 5;
  // How a shot's mUserInt1 stands: waiting for a throw, held in the mouth, thrown.
  static constexpr int32_t kBallWaiting = 0;
  static constexpr int32_t kBallInMouth = 1;
  static constexpr int32_t kBallThrown = 2;
  enum ThrowState : int32_t { kIdle = 0, kTongueOut = 1, kTongueHeld = 2, kTongueBack = 3 };
  static constexpr float kTongueReach = 14;
  static constexpr int kTongueHeldUpdates = 50;

  std::vector<FXCache> mFXCache;
  std::vector<DarkFrogBulletFX> mBulletFX;
  PIEffect* mDeathAura = nullptr;     // a shared resource, not owned
  TavrinAnim* mDamageAnim = nullptr;  // a shared resource, not owned
  int32_t mThrowTimer = 0;
  int32_t mThrowState = kIdle;
  int32_t mBlinkFrame = -1;  // -1 eyes open, 1 first blink image, 0 second
  float mTongueOffset = 0;   // 0..kTongueReach down
  bool mBlinkClosing = true;
  float mGlowAlpha = 0;    // the tattoos' glow
  float mArtYOffset = 0;   // moves every piece of art down; saved with the boss
  float mBodyAlpha = 255;  // falls after death
  float mSpareAlpha = 255;

 public:
  explicit BossDarkFrog(Level* theLevel = nullptr);
  // A copy takes every value but the pool and the balls' records, which point into the pool: the pool
  // belongs to the boss whose Init made it, and a copy makes its own in its Init.
  BossDarkFrog(const BossDarkFrog& theOther);
  BossDarkFrog& operator=(const BossDarkFrog& theOther);
  ~BossDarkFrog() override;

  bool DoHit(Bullet* theBullet, bool isProxBomb) override;
  void Init(Level* theLevel) override;
  void Update(float theFrac) override;
  void SyncState(DataSync& theSync) override;
  Boss* Instantiate() override;
  void DrawBossSpecificArt(Graphics* g) override;
  bool PreBulletUpdate(BossBullet& theBullet, int theIndex) override;
  void DidFire() override;
  void BulletHitPlayer(BossBullet& theBullet) override;
  void BossBulletDestroyed(BossBullet* theBullet) override;

  // The first free trail (or explosion) of the pool, marked lent; null when all five are out.
  PIEffect* GetFreeBallEffect(bool is3D);
  PIEffect* GetFreeBallExplosion(bool is3D);
  // Gives the record's effects back to the pool, rewound.
  void ReleaseEffects(DarkFrogBulletFX* theRecord);
  // Whether the damage animation is playing; with it the figure's pieces are not drawn.
  bool IsDamageAnimPlaying() const;

 private:
  // Puts an effect's emitters at (x, y) in screen pixels, drawn at half size without the high-resolution
  // art. The emitters move, not the live particles, so a moving ball leaves a trail.
  static void PlaceEffect(PIEffect* theEffect, float x, float y);
  void FreePool();
  void UpdateThrow();
  void UpdateBlink();
  void UpdateDeathFade();
  void RaiseGlow();
  void ThrowBalls();
  // The lava balls' trails and explosions; records whose ball is gone are released.
  void UpdateBallEffects();
  void DrawBalls(Graphics* g);
  void DrawPiece(Graphics* g, Image* theImage, int theId, float theExtraY = 0) const;
  void SyncRecord(DataSync& theSync, DarkFrogBulletFX& theRecord, bool is3D);
};

// True while the animation's main sprite has a definition and has not reached its last frame.
bool AnimPlaying(const TavrinAnim* theAnim);

}  // namespace Fayn
