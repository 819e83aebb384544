// The boss that shoots: every boss class derives from it. It patrols, hovers, strafes, warps, teleports
// or follows the frog about the top or side of the playfield, fires volleys of shots that afflict the
// frog, strikes back when hit, and may carry a turning four-part shield and a vampire colour. Boss
// classes shape it through the virtual hooks below.
#pragma once

#include "Corvane/Bosses/Boss.h"
#include "Corvane/Bosses/BossBullet.h"
#include "Corvane/Bosses/ShieldQuadrant.h"
#include "FaynAppFramework/Foundation/Rect.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace Fayn {

class BossShoot : public Boss {
 public:
  static constexpr int kNumQuadrants = 4;
  // The most shots one volley or retaliation makes: the list's reserved size.
  static constexpr int kMaxVolleyShots = 100;

  int32_t mHitFXYOffset = 40;    // the hit explosion's offset below the centre
  bool mFreezeMovement = false;  // neither moves, hovers nor fires (teleporting still runs)
  bool mFreezeShieldRespawn = false;
  bool mDrawHeartsBeforeMisc = true;
  bool mDrawHeartsUnderArt = false;
  std::vector<BossBullet> mBullets;
  float mDestX = 0.0f;
  float mDestY = 0.0f;
  float mShieldAngle = 0.0f;  // radians
  float mShieldTargetAngle = 0.0f;
  ShieldQuadrant mShieldQuadrants[kNumQuadrants];
  int32_t mShieldRadius = 120;
  int32_t mHoverTimer = 0;
  int32_t mFireTimer = 0;
  int32_t mHoverOffsetX = 0;  // the bob while hovering, for the art
  int32_t mHoverOffsetY = 0;
  int32_t mShieldPauseTimer = 0;
  int32_t mWarpTimer = 0;  // updates until a warp forced by a hit
  int32_t mEnrageTimer = 0;
  int32_t mMoveDelayTimer = 0;
  int32_t mAttackDelayTimer = 0;
  int32_t mLastWarpIndex = -1;
  int32_t mTeleportState = 0;   // 0 none, -1 vanishing, 1 appearing
  float mTeleportFade = 0.0f;   // 0..1 through the current vanishing or appearing
  int32_t mTeleportTimer = -1;  // -1: never teleports
  int32_t mVampColor = -1;
  int32_t mVampColorTimer = 0;
  int32_t mVampHeartCels = 0;
  int32_t mEnrageDamage = 0;
  int32_t mRetalEnrageDamage = 0;
  float mMoveVelocity = 0.0f;   // signed speed of the current move
  int32_t mHitRadiusExtra = 0;  // added to 40 for the round hit test of shots on the frog
  bool mCircleHitTest = true;
  int32_t mMaxBounces = 0;
  int32_t mShieldPauseTime = 0;
  float mShieldRotSpeed = 0.0f;  // radians per update
  bool mUseShield = false;
  int32_t mShieldRespawnTime = 0;
  int32_t mShieldHP = 1;
  int32_t mBallShieldDamage = 0;
  int32_t mTeleportMinTime = 0;
  int32_t mTeleportMaxTime = 0;
  int32_t mEnrageDelay = 0;
  int32_t mBombDelay = 0;
  int32_t mShotDelay = 0;
  int32_t mRetalShotDelay = 0;
  int32_t mShotType = 5;
  int32_t mStartX = 0;
  int32_t mStartY = 0;
  int32_t mEndX = 0;
  int32_t mEndY = 0;
  int32_t mMinHover = 0;
  int32_t mMaxHover = 0;
  int32_t mMinFire = 0;
  int32_t mMaxFire = 0;
  int32_t mFrogStun = 0;
  int32_t mFrogPoison = 0;
  int32_t mFrogHallucinate = 0;
  int32_t mDecMinHover = 0;
  int32_t mDecMaxHover = 0;
  int32_t mDecMinFire = 0;
  int32_t mDecMaxFire = 0;
  int32_t mSubType = 0;
  int32_t mMaxBullets = 1;
  int32_t mRetaliation = 0;
  int32_t mMinSineShotTime = 200;
  int32_t mMaxSineShotTime = 400;
  int32_t mVampColorChangeMin = 0;
  int32_t mVampColorChangeMax = 0;
  int32_t mVampHealthInc = 0;
  int32_t mEnrageAmt = 0;
  int32_t mRetalEnrageAmt = 0;
  int32_t mSlowShot = 0;
  int32_t mVolcanoOffscreenDelay = 0;
  int32_t mMoveDelay = 0;
  int32_t mMoveMode = 0;
  float mPendingDestX = 0;  // the x the frog's track gives a following boss; its movement comes later
  float mAccel = 999999.0f;
  int32_t mMinInkNum = 0;
  int32_t mMaxInkNum = 0;
  int32_t mMinInkRad = 0;
  int32_t mMaxInkRad = 0;
  float mMinInkFade = 0.0f;
  float mMaxInkFade = 0.0f;
  int32_t mInkTarget = 0;  // 1 on balls, 2 anywhere on the screen
  int32_t mInkFadeDelay = 0;
  float mFlightSpeed = 0.0f;
  float mHomingSpeed = 0.05f;
  int32_t mMinFlightDist = 100;
  int32_t mColorHelp = 0;
  bool mSineRetaliation = false;
  bool mSineShotsTargetPlayer = false;
  bool mEndHoverOnHit = false;
  bool mColorVampire = false;
  bool mAvoidColor = false;
  bool mStrafe = false;
  bool mEnrageShieldRestore = false;
  float mMinBullet = 0.0f;
  float mMaxBullet = 0.0f;
  float mRetalSpeedMin = 0.0f;
  float mRetalSpeedMax = 0.0f;
  float mBaseMoveSpeed = 0.0f;
  float mMoveSpeed = 0.0f;
  float mMinAmp = 2.0f;
  float mMaxAmp = 4.0f;
  float mMinSineYInc = 2.0f;
  float mMaxSineYInc = 4.0f;
  float mMinSineXInc = 2.0f;
  float mMaxSineXInc = 4.0f;
  float mMinFreq = 0.04f;
  float mMaxFreq = 0.04f;
  std::vector<std::pair<int32_t, int32_t>> mWarpPoints;
  std::vector<BossBerserkMovement> mBerserkMovements;

 public:
  explicit BossShoot(Level* theLevel = nullptr);

  bool DoHit(Bullet* theBullet, bool isProxBomb) override;
  void ReInit() override;
  void BerserkActivated(int theHealthLimit) override;
  void Init(Level* theLevel) override;
  void Update(float theFrac) override;
  void Draw(Graphics* g) override;
  void FrogInitialized(Gun* theGun) override;
  void ProximityBombActivated(float x, float y, int theRadius) override;
  void SyncState(DataSync& theSync) override;
  bool Collides(Bullet* theBullet) override;
  Boss* Instantiate() override { return CopyForPlay(*this); }
  void PostInstantiationHook(Boss* theDefinition) override;

  // Hooks of the boss classes, with the plain shooting boss's behaviour.
  // The shots as white discs; each boss class draws its own art.
  virtual void DrawBossSpecificArt(Graphics* g);
  // The berserk look, the shield (clipped while teleporting), then the base's tikis, walls and texts.
  virtual void DrawMisc(Graphics* g);
  // True skips the rest of the shot's update: it waits inside the boss or above the screen.
  virtual bool PreBulletUpdate(BossBullet& theBullet, int theIndex);
  virtual void BulletErased(int) {}
  virtual void DidFire() {}
  virtual void DidRetaliate(int) {}
  virtual TRect<int> GetBulletRect(BossBullet& theBullet) const;
  virtual TRect<int> GetFrogRect() const;
  virtual bool CanFire() { return true; }
  virtual void BulletHitPlayer(BossBullet&) { PlaySoundA(4); }
  virtual void DrawBerserk(Graphics*) {}
  virtual void DrawShield(Graphics*) {}
  virtual BossBullet CreateBossBullet() { return BossBullet(); }
  virtual void BossBulletDestroyed(BossBullet*) {}
  virtual bool CheckBulletHitPlayer(BossBullet& theBullet);
  virtual void ShieldQuadrantHit(int) {}
  virtual bool CanRetaliate() const { return true; }
  // Offsets added to the shot's position for the edge-bounce test.
  virtual void GetShotBounceOffs(BossBullet&, int* dx, int* dy) {
    *dx = 0;
    *dy = 0;
  }
  virtual void QuadHitByProxBomb(int) {}
  virtual void ShotBounced(BossBullet&) {}
  virtual void AppliedSlowTimer() {}
  void DeleteAllBullets() override;
  // The x to move to, given as the frog moves along a horizontal track; taken after the move delay.
  virtual void SetDestX(float x);
  virtual void AddBerserkMovement(const BossBerserkMovement& theMovement) {
    mBerserkMovements.push_back(theMovement);
  }
  // Breaks every quadrant until it respawns.
  virtual void DisableShields();

  // Aims the shot at the frog's centre from (fromX, fromY), or from the boss; returns the angle.
  float FireBulletAtPlayer(BossBullet* theBullet, float theSpeed);
  float FireBulletAtPlayer(BossBullet* theBullet, float theSpeed, float fromX, float fromY);
  // A wave shot, or a lob that lands on the frog; false when no lob fits.
  bool FireSinusoidalBullet(BossBullet* theBullet, bool isFlipped);
  void GetTargetedVelocity(float theSpeed, float fromX, float fromY, float* vx, float* vy);

  // Destinations inside the patrol range at least theDist from the boss's edge.
  int GetMinXDist(int theDist);
  int GetMinYDist(int theDist);
  void CalcDestX(int theDist);
  void CalcDestY(int theDist);
  bool AtDest();
  void WarpToPoint(bool playSound);
  void EndHoverOnHit();

  // The tunable of that name (ignoring case) and type in this boss's maps; null when there is none. A
  // definition's maps are empty: a play copy registers its own.
  float* FindFloatTunable(const FaynString& theName);
  int32_t* FindIntTunable(const FaynString& theName);
  bool* FindBoolTunable(const FaynString& theName);

  // Whether the shield quadrant q covers a point at (x, y).
  bool QuadrantCovers(int q, float x, float y) const;

 protected:
  // A play copy of a boss of class T: every member, and no shots.
  template <typename T>
  static Boss* CopyForPlay(const T& theDefinition) {
    T* aBoss = new T(theDefinition);
    aBoss->mBullets.clear();
    return aBoss;
  }

  // a + b wrapping round instead of overflowing: hostile level files and saved games give the values.
  static int32_t WrappedSum(int32_t a, int32_t b) { return int32_t(uint32_t(a) + uint32_t(b)); }
  static int32_t WrappedDifference(int32_t a, int32_t b) { return int32_t(uint32_t(a) - uint32_t(b)); }
  // The layout's size (800 x 600 without an application).
  static int LayoutWidth();
  static int LayoutHeight();
  bool IsFullyShown() const;
  bool CurvesReady() const;
  Gun* Frog() const;
  float FrogCenterX() const;
  float FrogCenterY() const;
  // The next shot id.
  static int32_t NextBulletId();
  // One volley, the retaliation volley, and the shots' update with their hits on the frog.
  void FireVolley();
  void Retaliate();
  void UpdateBullets();
  bool UpdateBullet(BossBullet& theBullet, int theIndex);
  void HitFrog();
  // Whether the boss may make a volley now: the frog's afflictions and the wait after a hit allow it.
  bool MayAttack() const;
  void RemoveBullet(int theIndex);
  // The shield's turn and respawn; a new vampire colour (perhaps the frog's next ball's, after a hit).
  void UpdateShield();
  void PickVampColor(bool mayHelp);
  void HealFromVampireBall();
  // The hover bob, the travel, strafe and follow moves of one active update.
  void UpdateMovement(bool wasAtRest);
  void UpdateTeleport();
  // Moves by mMoveVelocity on the patrol axis; true at the destination (snapped to it).
  bool StepAlongAxis();
  void CalcDest(int theDist);
  void HoverAgain();
};

}  // namespace Fayn
