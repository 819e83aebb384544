// The stone head, the first form of the last zone's boss: a huge stone face that shoots bouncing laser
// shots from its eyes, sheds rock chunks and steam when hit, and at half health shakes, swells and breaks
// apart, handing the fight to the volcano hidden inside it (the level's secondary boss).
#pragma once

#include "Corvane/Bosses/BossShoot.h"

#include <cstdint>
#include <vector>

namespace AELib {
class Composition;
}

namespace Fayn {

class BossVolcano;
class Graphics;
class Image;
class PIEffect;

// The stone head's stretch when its swelling has fully stretched it.
inline constexpr float MAX_STONE_HEAD_STRETCH = 1.001f;

// One puff of steam from a struck head; its position is an offset from the boss's centre.
struct Steam {
  float mAlpha = 255.0f;
  float mAlphaDec = 0.0f;
  float mAngle = 0.0f;
  float mSpin = 0.0f;
  float mX = 0.0f;
  float mY = 0.0f;
  float mScale = 0.1f;
  float mVX = 0.0f;
  float mVY = 0.0f;
  int32_t mImageSel = 0;  // 0 the first fog picture, 1 the second
  Image* mImage = nullptr;

  void SyncState(DataSync& theSync);
};

// A rock chunk falling off the head or thrown out by its break, in layout units.
struct RockChunk {
  int32_t mCel = 0;
  float mX = 0.0f;
  float mY = 0.0f;
  float mVX = 0.0f;
  float mVY = 0.0f;
  float mAlpha = 0.0f;

  void SyncState(DataSync& theSync);
};

// The particle effects of one eye shot: the glowing bolt, its sparks at a bounce and its final burst.
// Owned by the shot's mUserPtr; the effects come from the application's effect cache.
class EyeBullet {
 public:
  PIEffect* mProjectile = nullptr;
  PIEffect* mSparks = nullptr;
  PIEffect* mExplosion = nullptr;
  bool mSparksRestart = false;  // a bounce rewound the sparks: they run even at time 0
  float mAlpha = 0.0f;          // the bolt's fade-in, 0..255
  int32_t mOffsetX = 0;         // the eye's place from the boss's top-left corner when the shot left
  int32_t mOffsetY = 0;

  EyeBullet() = default;
  EyeBullet(const EyeBullet&) = delete;
  EyeBullet& operator=(const EyeBullet&) = delete;
  // Gives the three effects back (a pooled one to its pool, one made for this shot deleted).
  ~EyeBullet();

  // The three effects from the cache, the bolt set to keep emitting.
  void TakeEffects();
  // One update at the shot's whole-number position; true once the burst of an exploding shot has played.
  bool Update(int x, int y, bool isExploding);
  void Draw(Graphics* g, int theAlpha);
  void SyncState(DataSync& theSync);
};

// The glow of one eye.
class EyeAnim {
 public:
  PIEffect* mEffect = nullptr;  // owned through the effect cache
  bool mActive = false;
  int32_t mUpdateCount = 0;

  void Update(int x, int y, int theAlpha);
  void Draw(Graphics* g);
  void SyncState(DataSync& theSync);
  // Whether the glow shows: active, or its particles still live.
  bool IsShowing() const;
};

class BossStoneHead : public BossShoot {
 public:
  static constexpr int kTransformHealth = 50;

  int32_t mDeathTimer = 300;  // updates left of the transformation's shaking
  float mGlowAlpha = 0.0f;    // the eyes' charge, 0..255
  bool mBlinking = false;
  bool mBlinkClosing = true;
  bool mFiring = false;  // the eyes are charged for a volley
  bool mTransforming = false;
  float mTextAlpha = 0.0f;  // the transformation's three lines
  bool mTextVisible = false;
  int32_t mEyeCel = 0;      // 0..2 through a blink
  int32_t mSteamTimer = 0;  // updates of steam and the pained face after a hit
  bool mLeftEyeBusy = false;
  bool mRightEyeBusy = false;
  EyeAnim mLeftEye;
  EyeAnim mRightEye;
  std::vector<Steam> mSteam;
  std::vector<RockChunk> mRocks;
  AELib::Composition* mBreakComp = nullptr;  // owned: the head cracking apart
  BossVolcano* mVolcanoBoss = nullptr;       // the level's, while the transformation runs
  float mStretch = 1.0f;                     // scale of the head's size for its corner while it swells

 public:
  explicit BossStoneHead(Level* theLevel = nullptr);
  BossStoneHead(const BossStoneHead&) = default;
  BossStoneHead& operator=(const BossStoneHead&) = default;
  ~BossStoneHead() override;

  bool DoHit(Bullet* theBullet, bool isProxBomb) override;
  void BerserkActivated(int theHealthLimit) override;
  bool CanSpawnHulaDancers() const override { return !mTransforming; }
  bool CanTaunt() const override;
  void Init(Level* theLevel) override;
  void Update(float theFrac) override;
  bool AllowFrogToFire() override;
  void SyncState(DataSync& theSync) override;
  Boss* Instantiate() override;
  int GetTopLeftX() const override { return int(mX - float(mWidth) * mStretch / 2.0f); }
  int GetTopLeftY() const override { return int(mY - float(mHeight) * mStretch / 2.0f); }
  void DrawBossSpecificArt(Graphics* g) override;
  bool PreBulletUpdate(BossBullet& theBullet, int theIndex) override;
  void DidFire() override;
  TRect<int> GetBulletRect(BossBullet& theBullet) const override;
  bool CanFire() override { return !mTransforming; }
  void BulletHitPlayer(BossBullet& theBullet) override;
  BossBullet CreateBossBullet() override;
  void BossBulletDestroyed(BossBullet* theBullet) override;
  void GetShotBounceOffs(BossBullet& theBullet, int* dx, int* dy) override;
  void ShotBounced(BossBullet& theBullet) override;

  // One step of the shaking and swelling; true once the swelling is complete (and ever after).
  bool UpdateDeathSequence();
  // The burst of 45 chunks as the head breaks.
  void DoDeathRockExplosionThing();

  static EyeBullet* EyeOf(const BossBullet& theBullet) { return static_cast<EyeBullet*>(theBullet.mUserPtr); }

 private:
  void StartTransformation();
  void UpdateSteamAndRocks(bool withGravity);
  void UpdateBlink();
  void UpdateEyes();
  void UpdateTransformation();
  // The level's secondary boss, when it is a volcano.
  BossVolcano* LevelVolcano() const;
  void SetChainsHeld(bool isHeld);
  void FreeEyeShots();
  void DrawTransformationLines(Graphics* g);
};

// The cel of the rock picture for a new chunk: cel 0 when the picture is missing.
int RandomRockCel();

}  // namespace Fayn
