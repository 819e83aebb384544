// The squid, zone 5's boss. It sits behind the shooting boss's turning four-part shield, drawn here with
// animated quarter arcs that flash when struck and burst under a bomb; each shot waits in one of its two
// hands until that arm's throw releases it as an ink glob, and a glob on the frog inks it and clouds the
// screen. It sweats when hit. On a player's first meeting it holds its fire until a bomb breaches the
// shield; the game then stops for its outburst until the frog's next damaging ball.
#pragma once

#include "Corvane/Bosses/BossShoot.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace AELib {
class Composition;
class CompositionMgr;
}  // namespace AELib

namespace Fayn {

class Image;
class PIEffect;

// One cel of a squid animation and how many updates it shows.
struct SquidAnimCel {
  int32_t mCel = 0;
  int32_t mDuration = 1;
};

// A looping cel animation placed from the squid's top-left corner (layout units).
struct SquidAnim {
  Image* mImage = nullptr;  // not owned
  std::vector<SquidAnimCel> mCels;
  int32_t mUpdateCount = 0;
  int32_t mCurCel = 0;
  float mX = 0;
  float mY = 0;

  void AddAnimInfo(int theCel, int theDuration) { mCels.push_back({theCel, theDuration}); }
  void Update();
  // At the squid's top-left corner (x, y), screen pixels.
  void Draw(Graphics* g, int x, int y) const;
};

// A drop of sweat flying off the squid's head.
struct SquidSweat {
  float mAngle = 0;  // radians
  float mVX = 0;
  float mVY = 0;
  float mX = 0;
  float mY = 0;
  int32_t mCel = 0;
};

// An ink glob in flight (on its shot), a splat where one landed, or one of the splat's droplets.
struct InkParticle {
  float mScaleX = 0;
  float mScaleY = 0;
  float mAngle = 0;
  float mX = 0;
  float mY = 0;
  Image* mImage = nullptr;  // IMAGE_BOSS_SQUID_GLOBULE1 for a glob or splat, else GLOBULE2 (a droplet)
  float mSpeed = 0;         // the throwing shot's; lays out the glob's trail
  float mVX = 0;
  float mVY = 0;
  float mGravity = 0;
  float mAlpha = 255;
  float mAlphaDec = 0;
  float mScaleRate = 0;
  int32_t mScaleDir = 1;
  int32_t mUpdateCount = 0;  // updates since the glob landed

  bool IsGlob() const;
  void SyncState(DataSync& theSync);
};

// A dark cloud of ink over the screen: fades in, then out.
struct InkCloud {
  bool mFadingIn = false;
  float mAlpha = 0;
  float mScale = 0;
  float mX = 0;
  float mY = 0;

  void SyncState(DataSync& theSync);
};

// The art of one shield quadrant: its own copy of the shield compositions and its sparkles.
struct ShieldQuadrantData {
  std::unique_ptr<AELib::CompositionMgr> mCompMgr;  // null when the file did not load
  std::unique_ptr<PIEffect> mSparkles;              // null when the effect is missing
  bool mHit = false;                                // the hit flash is playing
  bool mExploding = false;                          // the burst is playing

  ShieldQuadrantData(AELib::CompositionMgr* theCompMgr, PIEffect* theSparkles);
  ~ShieldQuadrantData();
  // The named composition, or null without a manager or without that composition.
  AELib::Composition* Comp(const char* theName) const;
};

class BossSquid : public BossShoot {
 public:
  static constexpr int32_t kSweatTime = 300;
  // The arms' release points from the squid's left edge, and their height from its top.
  static constexpr int32_t kLeftHandX = 15;
  static constexpr int32_t kRightHandX = 153;
  static constexpr int32_t kHandY = 105;
  enum ArmState : int32_t { kArmsIdle = 0, kThrowing = 1, kBreachPause = 2 };

  std::unique_ptr<AELib::CompositionMgr> mInkFrogMgr;  // the splash over an inked frog; may be null
  SquidAnim mBodyAnim;
  SquidAnim mLeftLegAnim;
  SquidAnim mRightLegAnim;
  std::vector<SquidSweat> mSweat;
  std::vector<std::unique_ptr<InkParticle>> mInkParticles;  // splats and droplets
  std::vector<InkCloud> mInkClouds;
  std::unique_ptr<ShieldQuadrantData> mQuadrantData[kNumQuadrants];  // also hung on the quadrants' mData
  bool mShieldBreached = false;  // a bomb breached the shield in this fight, or the rule does not apply
  int32_t mArmState = kArmsIdle;
  int32_t mMouthTimer = 0;  // updates the mouth stays open
  int32_t mMouthDelay = 1;
  int32_t mBlinkDelay = 1;
  int32_t mBlinkCel = -1;  // -1: not blinking
  int32_t mLeftThrowCel = -1;
  int32_t mRightThrowCel = -1;
  int32_t mSweatTimer = 0;
  bool mHoldsUnderwater = false;  // Init took the shared underwater group; let go with the squid
  bool mBombBrokeShield = false;  // the bomb going off now broke a quadrant (only during its blast)

 public:
  explicit BossSquid(Level* theLevel = nullptr);
  // The definition's settings and animations; the copy owns no art, ink or quadrant records yet.
  BossSquid(const BossSquid& theOther);
  BossSquid& operator=(const BossSquid&) = delete;
  ~BossSquid() override;

  bool DoHit(Bullet* theBullet, bool isProxBomb) override;
  void ProximityBombActivated(float x, float y, int theRadius) override;
  void Init(Level* theLevel) override;
  void Update(float theFrac) override;
  void DrawBelowBalls(Graphics*) override {}
  void SyncState(DataSync& theSync) override;
  Boss* Instantiate() override;
  void DrawBossSpecificArt(Graphics* g) override;
  bool PreBulletUpdate(BossBullet& theBullet, int theIndex) override;
  TRect<int> GetBulletRect(BossBullet& theBullet) const override;
  bool CanFire() override;
  void BulletHitPlayer(BossBullet& theBullet) override;
  void DrawShield(Graphics* g) override;
  void BossBulletDestroyed(BossBullet* theBullet) override;
  void ShieldQuadrantHit(int theQuadrant) override;
  void QuadHitByProxBomb(int theQuadrant) override;

  // Zone 5's kills in the current mode's adventure record; 0 without a profile.
  static int32_t ZoneKills();
  static bool IsHeroic();
  // The quadrant's art record; null before Init or for an index out of range.
  ShieldQuadrantData* QuadData(int theQuadrant) const;
  // The ink glob a shot carries; null while it is still in a hand.
  static InkParticle* GlobOf(const BossBullet& theBullet) {
    return static_cast<InkParticle*>(theBullet.mUserPtr);
  }

  // The quadrants' compositions and sparkles, and the body's and legs' animations, as the start makes them.
  void LoadShieldArt();
  void SetUpAnims();

 protected:
  void StartBreachPause();
  void EndBreachPause();
  void SetChainsHeld(bool isHeld);
  void AddTaunt(int theId, const wchar_t* theDefault, int theDelay);
  void UpdateSweat();
  void UpdateFace();
  void UpdateThrows();
  void UpdateInk();
  void UpdateInkSplash();
  void UpdateShieldArt();
  void ReleaseHeldShot(int theSide);
  void FreeGlobs();
  bool IsBoardPaused() const;
  bool IsBoardInBossIntro() const;
  // Drawing layers.
  void DrawLegsAndArms(Graphics* g, int theLeft, int theTop);
  void DrawInkBlobs(Graphics* g);
  void DrawInkSplash(Graphics* g);
  void DrawInkClouds(Graphics* g);
  void DrawSweat(Graphics* g);
  void DrawQuadrant(Graphics* g, int theQuadrant, AELib::Composition* theComposition, bool isNormal);
};

}  // namespace Fayn
