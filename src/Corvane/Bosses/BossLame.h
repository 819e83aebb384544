// The chicken-legged tiki of the final zone: a mock boss that lays and throws eggs, shows ten hearts, and
// gives up at the first ball that hurts it. It cries, its head turns into a waving white flag while a
// surrender speech keeps the frog from firing, and it runs off the screen; then it counts as dead.
#pragma once

#include "BorlLib/Oscillator.h"
#include "Corvane/Bosses/BossShoot.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace AELib {
class Composition;
class CompositionMgr;
}  // namespace AELib

namespace Fayn {

class Board;
class DataSync;
class Image;
class PIEffect;

// One egg, hung on its shot's mUserPtr; the shot's mUserInt1 is its stage: 0 waiting inside the boss,
// 1 swelling, 2 shrinking, 3 and above thrown.
struct Egg {
  float mAngle = 1.570795f;  // drawing rotation, radians
  float mScale = 0;

  void SyncState(DataSync& theSync);
};

// A piece of shell of an egg that burst on the frog.
struct EggFragment {
  float mVX = 0;
  float mVY = 0;
  float mDecelX = 0;  // taken off the velocity every update
  float mDecelY = 0;
  float mAlpha = 255;
  int32_t mCel = 0;  // of IMAGE_BOSS_LAME_ROCKS
  float mX = 0;
  float mY = 0;

  void SyncState(DataSync& theSync);
};

// A feather thrown out by a hit or by the flight.
struct Feather {
  Image* mImage = nullptr;  // IMAGE_BOSS_LAME_FEATHER<mImageNum>; not owned
  float mX = 0;
  float mY = 0;
  float mVX = 0;
  float mVY = 0;
  float mDecelX = 0;
  float mDecelY = 0;
  float mAlpha = 255;
  int32_t mImageNum = 1;      // 1 to 4
  BorlLib::Oscillator mSway;  // the sway angle, radians

  // A loaded number outside 1 to 4 marks the save as damaged.
  void SyncState(DataSync& theSync);
};

class BossLame : public BossShoot {
 public:
  static constexpr int kNumShownHearts = 10;
  static constexpr int kSurrenderUpdates = 600;
  static constexpr int kFleeStart = 300;  // updates of the flag before the run
  static constexpr int kFragmentsPerEgg = 40;

  float mLegWobble = 0;  // radians: left leg +, right leg -
  float mLegWobbleStep = 0.2f;
  int32_t mHeartsShown = 5;  // -1 to 5: how far the ten hearts have opened from the middle
  bool mLaying = false;      // winding up or laying eggs
  int32_t mHitFaceTimer = 0;
  int32_t mSurrenderTimer = 0;  // the speech shows and the frog may not fire while above 0
  bool mBlinking = false;
  bool mBlinkClosing = true;
  bool mFleeRight = false;
  int32_t mEyeCel = 0;
  int32_t mCryCount = 0;
  int32_t mSurrenderState = -1;  // -1 fighting, 0 crying, 1 flag waving and running
  int32_t mFleeCounter = 0;
  std::vector<Feather> mFeathers;
  std::vector<EggFragment> mEggFragments;
  std::unique_ptr<AELib::CompositionMgr> mCompositions;  // "CRY" and "FLAG WAVE"; null when not loaded
  std::unique_ptr<PIEffect> mPoofEffect;                 // null when not loaded

 public:
  explicit BossLame(Level* theLevel = nullptr);
  // The settings of a definition, which owns no compositions, effects or eggs yet: those are not copied.
  BossLame(const BossLame& theOther);
  BossLame& operator=(const BossLame&) = delete;
  ~BossLame() override;

  bool DoHit(Bullet* theBullet, bool isProxBomb) override;
  void DrawHearts(Graphics* g) override;
  bool BulletIntersectsBoss(Bullet* theBullet) override;
  void Init(Level* theLevel) override;
  void Update(float theFrac) override;
  void DrawTopLevel(Graphics* g) override;
  bool AllowFrogToFire() override;
  void SyncState(DataSync& theSync) override;
  Boss* Instantiate() override { return CopyForPlay(*this); }
  void DrawBossSpecificArt(Graphics* g) override;
  bool PreBulletUpdate(BossBullet& theBullet, int theIndex) override;
  void DidFire() override;
  bool CanFire() override;
  void BulletHitPlayer(BossBullet& theBullet) override;
  BossBullet CreateBossBullet() override;
  void BossBulletDestroyed(BossBullet* theBullet) override;
  bool CanRetaliate() const override { return false; }
  void DeleteAllBullets() override;

  // Seven feathers, or 22 when big.
  void AddFeathers(bool isBig);
  // The composition of that name, null without one: a missing one counts as done and is not drawn.
  AELib::Composition* GetComposition(const char* theName) const;
  // The surrender's poof has played out: always so without the effect.
  bool PoofPlayedOut() const;

  static Egg* EggOf(const BossBullet& theShot) { return static_cast<Egg*>(theShot.mUserPtr); }

 private:
  Board* TheBoard() const;
  int Left() const { return int(mX - 91); }
  int Top() const { return int(mY - 106); }
  void FreeEggs();
  void UpdateSurrender();
  void UpdateEggOrder();
  void UpdateBlink();
  void UpdateFeathers();
  void UpdateFragments();
  void DrawHead(Graphics* g, bool isCrying);
  void DrawEggs(Graphics* g);
  void DrawFragments(Graphics* g);
  void DrawFeathers(Graphics* g);
};

}  // namespace Fayn
