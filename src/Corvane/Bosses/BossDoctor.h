// The boss of the second zone. It fights behind a circle shield and a triangle shield (the base's two
// walls) that its two tikis drop when shot; its shots wait on the tip of a staff that rises and glows
// first, each carried by a rune particle system; its face and hair follow the staffs and grimace at a
// hit. On a player's first meeting it cannot be hurt until shields and tikis have risen.
#pragma once

#include "Corvane/Bosses/BossShoot.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace AELib {
class CompositionMgr;
}

namespace PIL {
class System;
}

namespace Fayn {

class Color;

// One staff: its rise and tilt, the glow at its tip and the shots waiting there.
struct DoctorStaff {
  float mRaise = 0;          // 0 at rest, -50 fully raised (layout units, added to y)
  float mAngle = 0;          // tilt, radians, 0 to 15 degrees
  float mGlowScale = 0;      // of the rings at the tip
  float mGlowAlpha = 0;      // 0..255
  bool mDrivesFace = false;  // the staff that fired last moves face and hair
  int32_t mPendingShots = 0;
};

// A shot's rune system; the doctor deletes the system when it drops the record.
struct BossBulletParticleSystem {
  PIL::System* mSystem = nullptr;
  int32_t mBulletId = -1;  // -1 once the shot has hit the frog
  int32_t mStaff = -1;     // the staff whose tip it sits on; -1 once detached
  int32_t mRuneType = 0;   // particle type indices in its one emitter
  int32_t mGlowType = 0;
  int32_t mEmitterId = 0;
};

// The sizes of a shot's hit rectangle by its staff: the ball for staff 0, the rune for staff 1.
extern Image* gBulletImages[2];

class BossDoctor : public BossShoot {
 public:
  static constexpr int kNumStaffs = 2;
  static constexpr int kRightStaff = 0;  // normal volleys
  static constexpr int kLeftStaff = 1;   // retaliation volleys
  // The distance, beyond a ball's radius, within which a standing shield turns it away.
  static constexpr float kShieldReach = 125.0f;

  std::unique_ptr<PIEffect> mTriangleExplosion;  // where the triangle tiki was hit
  std::unique_ptr<PIEffect> mCircleExplosion;    // where the circle tiki was hit
  std::vector<std::unique_ptr<PIEffect>> mShieldZaps;
  std::unique_ptr<AELib::CompositionMgr> mTikiComps;    // null when its file did not load
  std::unique_ptr<AELib::CompositionMgr> mShieldComps;  // null when its file did not load
  DoctorStaff mStaffs[kNumStaffs];
  std::vector<BossBulletParticleSystem> mBulletSystems;  // systems owned
  bool mStaffActive[kNumStaffs] = {false, false};
  bool mHitReaction = false;  // the grimace is playing
  bool mHitReactionRising = true;
  bool mCircleTikiFX = false;
  bool mTriangleTikiFX = false;
  int32_t mHairCel = 0;
  int32_t mFaceCel = 0;
  int32_t mSpareCount = 0;  // saved only
  int32_t mBerserkTicks = 0;
  int32_t mIntroPhase = 0;  // 0 the fight, 1 waiting for the first hit, 2 shields and tikis rising
  int32_t mIntroTimer = 100;
  float mFaceOffsetY = 0;  // 0 to -15, the lift of face and hair
  float mBerserkPulse = 0;
  float mBerserkPulseStep = 4.6f;

 public:
  explicit BossDoctor(Level* theLevel = nullptr);
  // The definition's settings; a definition owns no systems, effects or compositions, so none are copied.
  BossDoctor(const BossDoctor& theOther);
  BossDoctor& operator=(const BossDoctor&) = delete;
  ~BossDoctor() override;

  void ResetWallAndTikis(int theIndex) override;
  bool DoHit(Bullet* theBullet, bool isProxBomb) override;
  void DrawWalls(Graphics* g) override;
  bool CollidesWithWall(Bullet* theBullet) override;
  bool CanDecTikiHealthSpawnAmt() const override { return mIntroPhase == 0; }
  bool CanTaunt() const override { return mIntroPhase == 0 && Boss::CanTaunt(); }
  void TikiHit(int theIndex) override;
  void Init(Level* theLevel) override;
  void Update(float theFrac) override;
  void DrawTopLevel(Graphics* g) override;
  bool AllowFrogToFire() override;
  void SyncState(DataSync& theSync) override;
  Boss* Instantiate() override;

  void DrawBossSpecificArt(Graphics* g) override;
  bool PreBulletUpdate(BossBullet& theBullet, int theIndex) override;
  void DidFire() override;
  void DidRetaliate(int theCount) override;
  TRect<int> GetBulletRect(BossBullet& theBullet) const override;
  bool CanFire() override { return mIntroPhase == 0; }
  void BulletHitPlayer(BossBullet& theBullet) override;
  void DrawBerserk(Graphics*) override {}
  void BossBulletDestroyed(BossBullet* theBullet) override;
  bool CanRetaliate() const override { return mIntroPhase == 0; }
  void DeleteAllBullets() override;

  // One update of one staff's rise, glow and lowering, and the face and hair it drives.
  void UpdateStaffState(bool* isActive, float theMaxGlowScale, DoctorStaff& theStaff);
  void DrawGlowingRings(Graphics* g, float theScale, float theRaise, float dx, float dy,
                        const Color& theRings, const Color& theOuter, const Color& theInner);
  void AddParticleSystem(int theBulletId, int x, int y, int theStaff, int theDelay);
  bool PreState0Helper(int theStaff, BossBullet& theBullet);
  bool PreDelayHelper(int theStaff, BossBullet& theBullet);

  // Updates between two hair cels while a staff lowers, for the hair image's cel columns; at least 1.
  static int HairInterval(int theColumns);
  // The first phase for the current profile: the introduction only on a first meeting outside the
  // heroic adventure.
  static int32_t StartingIntroPhase();
  // The shield and tiki compositions and the tikis' explosions, as the start loads them.
  void LoadShieldArt();

 protected:
  void UpdateTikiExplosions();
  void UpdateBulletSystems();
  void PlaceStaffSystems();
  void UpdateFace();
  BossBulletParticleSystem* FindSystem(int theBulletId);
  // Where a staff's tip is: the shots and their systems leave from there.
  float StaffTipX(int theStaff, float theLeftOffset) const;
  void ReleaseFromStaff(int theStaff, BossBullet& theBullet, float theLeftOffset, float theYOffset);
  void AimReleased(BossBullet& theBullet);
  void DropQueuedShotsAfterHit();
  void ClearBulletSystems();
  void SyncBulletSystems(DataSync& theSync);
  void SyncShieldZaps(DataSync& theSync);
};

}  // namespace Fayn
