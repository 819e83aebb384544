// The tiger, zone 1's boss. Its shots do not leave its body: each waits until a paw is free on the right
// side of the frog, and that paw lifts, winds up and throws a flaming skull along the shot's path. On a
// player's first meeting it also plays an entrance: it drops in, dares the player to shoot, leaps away when
// hit, crashes back, calls for the balls and waits behind its wall until hit again.
#pragma once

#include "Corvane/Bosses/BossShoot.h"

#include <cstdint>
#include <list>
#include <memory>

namespace Fayn {

class Board;
class Image;
class Skull;

// Where the paws and the skulls at rest sit, from the tiger's top-left corner; the tiger sets them at the
// start of every update.
extern int PAW_LEFT_X_OFF;
extern int PAW_RIGHT_X_OFF;
extern int SKULL_LEFT_X_OFF;
extern int SKULL_LEFT_Y_OFF;
extern int SKULL_RIGHT_X_OFF;
extern int SKULL_RIGHT_Y_OFF;

// By skull side (1 left, 2 right; 0 holds nothing): the plain skull and the glowing skull of a thrown
// shot. Filled by the tiger's Init.
extern Image* gTigerBulletImages[3];
extern Image* gFiringImages[3];

// One paw's throw, a plain value copied whole.
struct BossFiringState {
  enum Stage : int32_t {
    kIdle = 0,
    kRaise = 1,
    kHold = 2,
    kLower = 3,
    kSwing = 4,
    kRetract = 5,
    kRegrow = 6,
    kSettle = 7
  };

  int32_t mStage = kIdle;
  float mRaise = 0;  // 0 down to -15 lifted
  float mSkullX = 0;
  float mSkullY = 0;
  float mAngle = 0;  // the held skull's rotation, radians
  float mTilt = 0;   // the head's rotation while this paw leads
  float mSkullScale = 1.0f;
  float mTargetAngle = 0;
  float mAngleStep = 0;
  int32_t mSwipeCel = 0;
  int32_t mTimer = 0;
  float mSwipeAlpha = 0;
  int32_t mBulletId = 0;  // the shot this paw serves
};

class BossTiger : public BossShoot {
 public:
  enum IntroState : int32_t {
    kNoIntro = 0,
    kDescending = 1,
    kDaring = 2,
    kLeapingUp = 3,
    kFallingBack = 4,
    kWaiting = 5
  };
  static constexpr int kLeftDir = -1;
  static constexpr int kRightDir = 1;

  std::list<Skull*> mDeadSkulls;  // owned; kept until their particles have died out
  BossFiringState mLeftPaw;
  BossFiringState mRightPaw;
  int32_t mLeanDir = 0;  // the paw leading the head's tilt: -1 left, 1 right, 0 none
  int32_t mIntroState = kNoIntro;
  float mIntroVX = 0;
  float mIntroVY = 0;
  float mIntroAccelY = 0;
  float mIntroLandY = 0;
  int32_t mIntroTimer = 0;
  int32_t mIntroLandings = 0;
  // The figures of the tikis that guard its walls; loaded by Init (a template has none) and shared by copies.
  std::shared_ptr<AELib::CompositionMgr> mTikiPictures;

 public:
  explicit BossTiger(Level* theLevel = nullptr);
  // The copy shares the skull pointers; Instantiate forgets the copy's dead skulls.
  BossTiger(const BossTiger& theOther);
  BossTiger& operator=(const BossTiger& theOther);
  ~BossTiger() override;

  bool CanTaunt() const override { return mIntroState == kNoIntro; }
  void Init(Level* theLevel) override;
  void Update(float theFrac) override;
  bool AllowFrogToFire() override;
  int GetFrogReloadType() override;
  void SyncState(DataSync& theSync) override;
  bool Collides(Bullet* theBullet) override;
  Boss* Instantiate() override;
  void DrawBossSpecificArt(Graphics* g) override;
  void DrawWalls(Graphics* g) override;
  bool PreBulletUpdate(BossBullet& theBullet, int theIndex) override;
  void BulletErased(int) override {}
  TRect<int> GetBulletRect(BossBullet& theBullet) const override;
  bool CanFire() override { return mIntroState == kNoIntro; }
  void BulletHitPlayer(BossBullet& theBullet) override;
  void BossBulletDestroyed(BossBullet* theBullet) override;
  void DeleteAllBullets() override;

  // The two skull tables from the resource globals (Init does it).
  static void FillImageTables();
  // The shot of that id; else the first shot; null without shots.
  BossBullet* GetBulletById(int theId);
  // One skull record of the saved game; loading makes the skull and attaches it by its owner index.
  void SyncSkull(DataSync& theSync, Skull* theSkull);
  // Whether the frog's free shots are to go before a shutdown save: during the dare, once at most one
  // taunt is left, the board would otherwise bring back shots the entrance never allowed.
  bool ShouldEraseBullets() const {
    return (mIntroState == kDescending || mIntroState == kDaring) && mActiveTaunts.size() <= 1;
  }

  // Each paw's direction: -1 left, 1 right.
  int DirOf(const BossFiringState& thePaw) const { return &thePaw == &mLeftPaw ? kLeftDir : kRightDir; }

 private:
  // The entrance wish: first meeting, not heroic.
  void SetIntroWish();
  void AddTaunt(int theId, const wchar_t* theDefault, int theDelay);
  void PlaySmash();
  void Shake(int theUpdates, int theX, int theY);
  Board* TheBoard() const;
  void SetPlayHeld(bool isHeld);
  bool PlayHeld() const;
  bool AllAtRollout() const;
  void UpdateIntro();
  void UpdatePaw(BossFiringState& thePaw);
  void UpdateSwing(BossFiringState& thePaw, int theDir);
  void UpdateRetract(BossFiringState& thePaw, int theDir);
  void UpdateSkulls();
  void FreeSkulls();
  void DrawThrownSkulls(Graphics* g);
  void DrawPawBack(Graphics* g, const BossFiringState& thePaw, bool isLeft, int theLeft, int theTop);
  void DrawHead(Graphics* g, int theLeft, int theTop);
  void DrawHeldSkull(Graphics* g, const BossFiringState& thePaw, bool isLeft, int theLeft, int theTop);
  void DrawStreaks(Graphics* g, const BossFiringState& thePaw, bool isLeft, int theLeft, int theTop);
};

// The offsets' values before the first update.
void ResetTigerOffsets();

}  // namespace Fayn
