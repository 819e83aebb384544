// The frog that shoots the balls: it stands or hops between its points, turns towards the aim, holds a
// loaded ball in its mouth and a next ball on its back, fires on its timeline and reloads. It carries its
// power modes (cannon, laser, lightning), its afflictions (stun, poison, slow-down, ink, plague, confusion)
// and the boss effects given to it, and saves all of it. One per board; the board owns and drives it.
#pragma once

#include "Corvane/Chains/BeamComponent.h"
#include "Corvane/Chains/ConfusionMark.h"
#include "Corvane/Chains/FrogBody.h"
#include "Corvane/Chains/PowerType.h"

#include "BorlLib/BonusText.h"
#include "BorlLib/Component.h"
#include "FaynAppFramework/Animation/TavrinAnimListener.h"
#include "FaynAppFramework/Foundation/Point.h"
#include "FaynAppFramework/Foundation/Rect.h"

#include <cstdint>
#include <list>
#include <vector>

namespace AELib {
class Composition;
class Layer;
}  // namespace AELib

namespace PIL {
class System;
}  // namespace PIL

namespace Fayn {

class Board;
class Bubble;
class Bullet;
class DataSync;
class Graphics;
class Image;
class MemoryImage;
class OrbPowerRing;
class PIEffect;
class TavrinAnim;
class LTSmokeParticle;

class Gun : public TavrinAnimListener {
 public:
  static constexpr int kNumCannonLights = 5;
  static constexpr int kNumLaserRings = 4;

  BorlLib::BonusText mHallucinationText;
  std::list<LTSmokeParticle*> mSmokeParticles;  // owned
  PIEffect* mBlastEffect = nullptr;             // the cannon muzzle blast; shared, not owned
  Board* mBoard;
  TavrinAnim* mHitAnim = nullptr;  // a boss's hit stun; shared, not owned
  bool mHitAnimIsShort = true;
  TavrinAnim* mFireBreathAnim = nullptr;  // a boss's fire-breath stun; owned
  bool mFireBreathIsShort = false;
  PIL::System* mStunStars = nullptr;                   // owned
  AELib::Composition* mSickFrogComposition = nullptr;  // owned
  std::vector<BeamComponent> mBeams1;                  // lightning beams, newest first
  std::vector<BeamComponent> mBeams2;
  std::vector<BeamComponent> mBeams3;
  BeamComponent mElectricOrb;
  Bullet* mBullet = nullptr;           // in the mouth: the next shot; owned
  Bullet* mNextBullet = nullptr;       // on the back; owned
  TavrinAnim* mBoltAnim = nullptr;     // the cannon's bolt in the skeleton boss level; shared, not owned
  int32_t mFireState = 0;              // 0 idle, 1 firing, 2 reloading
  MemoryImage* mLaserStrip = nullptr;  // owned
  std::list<Bullet*> mQueuedShots;     // side shots of a spread cannon shot; owned
  std::vector<BorlLib::Component> mLaserPulse;
  std::list<ConfusionMark> mConfusionMarks;
  std::list<Bubble*> mBubbles;           // owned
  std::list<OrbPowerRing*> mPowerRings;  // owned
  std::list<SkeletonPowerOrb> mPowerOrbs;
  int32_t mStunBlinkCount = -1;
  int32_t mStunBlinkTimer = 0;
  int32_t mCannonLights[kNumCannonLights] = {};
  int32_t mCurCannonLight = 0;
  int32_t mReloadOriginX = 0;  // where a ball sucked from the chain starts towards the mouth
  int32_t mReloadOriginY = 0;
  int32_t mHopStartX = 0;
  int32_t mHopStartY = 0;
  int32_t mHopEndX = 0;
  int32_t mHopEndY = 0;
  int32_t mHopSteps = 1;
  int32_t mHopStepsLeft = 0;
  float mCenterX = 320;  // where the gun is
  float mCenterY = 240;
  float mCurX = 0;  // where the frog and its balls are drawn; the centre, set each update
  float mCurY = 0;
  float mSlobberX = 0;
  float mSlobberY = 0;
  float mSlobberAlpha = 0;
  float mSlobberDX = 0;
  float mSlobberDY = 0;
  float mSlobberAngle = 0;
  float mLaserRings[kNumLaserRings] = {};
  int32_t mWidth = 108;
  int32_t mHeight = 108;
  int32_t mCannonShots = 0;  // left after the one already marked on a ball
  int32_t mLaserShots = 0;
  int32_t mUpdateCount = 0;
  int32_t mBeamTargetX = -999;
  int32_t mBeamTargetY = -999;
  int32_t mStunTimer = 0;
  int32_t mSlowTimer = 0;
  int32_t mSpinFrame = -1;
  int32_t mStunLength = 0;
  float mOverlayAlpha = 0;
  int32_t mOverlayDir = 0;  // +1 fading in, -1 fading out, 0 still
  int32_t mOverlayTimer = 0;
  int32_t mOverlayKind = -1;  // -1 none, 0 ink, 1 plague
  float mAngle = 0;           // radians; 0 faces down the screen
  float mDestAngle = 0;
  float mFireProgress = 0;  // 0 to 1 through a shot or a reload
  float mShotSpeed = 8;
  float mTongue = 0;
  float mLaserStrength = 0;  // 0 to 1
  float mBeamEndX = 0;
  float mBeamEndY = 0;
  float mBeamLength = 0;
  float mCornerDist = 0;  // from the centre to the farthest screen corner
  float mSpread = 0;      // between the middle and a side shot of a spread cannon shot
  float mDeathMoveTargetX = 0;
  float mDeathMoveTargetY = 0;
  float mDeathMoveStepX = 0;  // 0 when not gliding
  float mDeathMoveStepY = 0;
  bool mHopMakesBubbles = false;
  bool mLightningActive = false;
  bool mBlastPlaying = false;
  std::vector<FrogBody> mPendingBodies;  // fading in; the last is the kind being switched to
  FrogBody mBody;
  int32_t mReloadStartOffset = -20;  // y offsets of the loaded ball in the frog's turned frame
  int32_t mFireEndOffset = 8;
  int32_t mRestOffset = 31;
  int32_t mRuneColor = -1;
  int32_t mRuneAlpha = 0;
  int32_t mRuneCounter = 0;
  int32_t mRuneState = -1;   // -1 off, 1 fading in, 2 holding, 3 closing
  float mChevronScroll = 0;  // the cannon fan's texture scroll, 0 to 1; only drawing moves it

 public:
  explicit Gun(Board* theBoard);
  Gun(const Gun&) = delete;
  Gun& operator=(const Gun&) = delete;
  virtual ~Gun();

  // Position and size.
  int GetCenterX() const;
  int GetCenterY() const;
  int GetCurX() const;
  int GetCurY() const;
  int GetWidth() const { return mWidth; }
  int GetHeight() const { return mHeight; }
  // Centred on the centre, 10 smaller than the frog each way.
  TRect<int> GetRect() const;
  void ForceX(int x);
  void ForceY(int y);
  // Ends any hop.
  void SetPos(int x, int y);
  void SetDestPos(int x, int y, float theSpeed, bool makeBubbles);
  bool IsHopping() const { return mHopMakesBubbles && mHopStepsLeft > 0; }
  bool IsMovingToDest() const { return mHopStepsLeft > 0; }
  // Glides there over 200 updates.
  void MoveToBossDeathPosition(float x, float y);

  // Aim.
  float GetAngle() const { return mAngle; }
  float GetDestAngle() const { return mDestAngle; }
  void SetAngle(float theAngle);
  // Turns the short way round.
  void SetDestAngle(float theAngle);
  void SetAngleToDestAngle();
  // Puts the loaded ball where the fire state says it sits on the frog.
  void CalcAngle();

  // The loaded and the next ball.
  Bullet* GetBullet() { return mBullet; }
  Bullet* GetNextBullet() { return mNextBullet; }
  bool NeedsReload() const { return mBullet == nullptr || mNextBullet == nullptr; }
  void Reload(int theColor, bool animate, PowerType thePower);
  // Straight into the mouth from (theOriginX, theOriginY); the next ball is untouched.
  void Reload2(int theColor, bool animate, PowerType thePower, int theOriginX, int theOriginY);
  // The next ball into an empty mouth.
  void Reload3();
  void SwapBullets(bool playSound);
  void DeleteBullet();
  void SetBulletType(int theColor);
  void SetNextBulletType(int theColor);
  void EmptyBullets(bool resetType);

  // Firing.
  bool StartFire();
  // The shots leaving the frog this update, one a call; null when none.
  Bullet* GetFiredBullet();
  bool IsFiring() const { return mFireState == 1; }
  void SetFireSpeed(float theSpeed) { mShotSpeed = theSpeed; }
  void PlayerDied();

  void Update();
  // The whole frog with what it carries. A clip offset other than 0 clips the frog's own layers at that
  // distance below it (the playfield passes it for what it draws around the frog).
  void Draw(Graphics* g, int theClipOffset);
  // The layers of one body, each inside its own saved state.
  void DrawFrogBase(Graphics* g, const FrogBody& theBody);
  void DrawFrogTongue(Graphics* g, const FrogBody& theBody);
  void DrawFrogTop(Graphics* g, const FrogBody& theBody);
  void DrawBeams(Graphics* g);
  // The pieces of a beam list within the beam's length; with pastOrbOnly only those behind the orb.
  void DrawBeamVec(Graphics* g, const std::vector<BeamComponent>& theList, bool pastOrbOnly);
  void DrawConfusionMarks(Graphics* g);
  void LevelReset();
  // Saved-game state; a loaded value out of range throws DataReaderException.
  void SyncState(DataSync& theSync);

  // Kinds and power modes.
  // The kind being faded in when there is one, else the body's.
  FrogType GetType() const;
  void SetFrogType(FrogType theType, bool immediate);
  void ResetFrogType() { SetFrogType(FrogType_Normal, false); }
  bool CannonMode() const { return mCannonShots > 0; }
  bool LaserMode() const;
  bool LightningMode() const;
  // Asked before a curve places a power-up: the frog refuses the powers it is already using.
  bool CanSpawnPowerUp(PowerType theType) const;
  // theSpread below 0: the level files' default spread.
  void SetCannonCount(int theCount, bool add, int theRuneColor, float theSpread);
  void UpdateCannonFadeIn();
  void DoLazerFrog(int theCount, bool add);
  void DecLazerCount();
  int GetLazerCount() const { return mLaserShots; }
  void ClearLaserState();
  void SetupLazerBackPulse();
  void DoLightningFrog(bool on);
  void InitBeams();
  void ResetBeams();
  void EmitBeamA();
  void EmitBeamB();
  void EmitBeamC();
  void StepBeamUpdate(int theStep, bool removePassed);
  void UpdateBeams();
  void UpdateBeamVec(std::vector<BeamComponent>& theList, bool removePassed);
  bool ShouldRemoveBeamComponent(const BeamComponent& theComponent) const;
  void RetargetBeams(float theAngleChange);
  void RepositionBeamVec(std::vector<BeamComponent>& theList);
  float GetBeamAngle() const;
  void FireElectricOrb();
  // The bolt animation stopped: it plays again while a cannon ball is loaded, else the gun lets it go.
  void TavrinAnimStopped(int theId) override;

  // Afflictions and boss effects.
  void Stun(int theTicks);
  void ClearStun();
  bool IsStunned() const { return mStunTimer > 0; }
  bool StunnedFromBoss6() const { return mHitAnim != nullptr || mFireBreathAnim != nullptr; }
  void Poison(int theTicks);
  bool IsPoisoned() const;
  void SetSlowTimer(int theTicks);
  bool IsSlow() const { return mSlowTimer > 0; }
  void DoInkedState();
  void DoPlaguedState();
  bool IsInked() const { return mOverlayAlpha > 0; }
  // Stunned, slowed, poisoned or hallucinating; the bosses ask.
  bool IsFuckedUp() const;
  // Takes the bubble over while bubbles are allowed; a bubble refused is deleted, so the caller never keeps
  // it.
  void AddBubble(Bubble* theBubble);
  void DoBubbles(int theCount);
  void ClearBubbles();
  void AddPowerOrb(const SkeletonPowerOrb& theOrb) { mPowerOrbs.push_back(theOrb); }
  // Takes the ring over.
  void AddPowerRing(OrbPowerRing* theRing);
  bool HasSmokeParticles() const { return !mSmokeParticles.empty(); }
  void SickFrogPreLayerDraw(Graphics* g, const AELib::Layer* theLayer);

 private:
  // Construction and teardown of what the modes and afflictions own.
  void MakeLaserStrip();
  void MakeSickFrogComposition();
  // The sick-frog composition, the power rings and the smoke particles.
  void DeleteAfflictionObjects();
  void DeletePowerRings();
  int GetSickFrogUpdateCount() const;
  void SetSickFrogUpdateCount(int theCount);
  // translate(-w/2, -h/2), turn, translate back, then move to the centre less (ox, oy), scaled.
  void SetStunAnimTransform(TavrinAnim* theAnim, float theAngle, int theOffsetX, int theOffsetY);
  TavrinAnim* GetFireBreathSource(bool isShort) const;
  TavrinAnim* GetHitSource(bool isShort) const;
  // Bubbles are made in zone 5 except its level 10.
  bool MakesBubbles() const;

  // The steps of Update, in its order.
  void UpdateOverlay();
  void UpdateZone5Level10Bubbles();
  void UpdateBoltAnim();
  void UpdateSickFrog();
  void UpdateLaserRings();
  void UpdateSmokeParticles();
  void UpdateBlast();
  void UpdateStunStars();
  void UpdateStunAnims();
  void UpdateDeathMove();
  void UpdateHallucinationText();
  void UpdatePowerRingsAndOrbs();
  void UpdateBubbles();
  void UpdateStun();
  void UpdateConfusionMarks();
  void UpdatePendingBody();
  void UpdatePowerModes();
  void UpdateTurning();
  void UpdateHop();
  void UpdateFiring();
  void UpdateCannonLights();

  // The drawing's steps and parts.
  bool ElectricOrbFlying() const { return mElectricOrb.mDX != 0 || mElectricOrb.mDY != 0; }
  bool BossAllowsFiring() const;
  // The body's alpha, or the dark-frog fade-in's complement while it runs.
  int DrawingAlpha(const FrogBody& theBody) const;
  // The frog picture's top-left corner, shaken with the screen.
  TPoint<int> FrogCorner(const FrogBody& theBody) const;
  // Turned by the aim about (cx, cy) from its corner: sub-pixel with the 3D device, else whole pixels.
  void DrawTurned(Graphics* g, Image* theImage, float x, float y, float cx, float cy,
                  const TRect<int>* theSrcRect);
  // A part image at (ox, oy) in the frog picture, turned with the aim and moved back by theRecoil.
  void DrawPart(Graphics* g, const FrogBody& theBody, Image* theImage, int ox, int oy, float theRecoil,
                const TRect<int>* theSrcRect = nullptr);
  void DrawShadow(Graphics* g, const FrogBody& theBody);
  void DrawCannonAim(Graphics* g);
  void DrawLowerLayers(Graphics* g);
  void DrawUpperLayers(Graphics* g);
  void DrawNextBallMarker(Graphics* g);
  void DrawLaserSight(Graphics* g);
  void DrawTexts(Graphics* g);
  void DrawPowerOrbs(Graphics* g);

  void SyncStunAnims(DataSync& theSync);
  void SyncBodies(DataSync& theSync);
  void SyncBullets(DataSync& theSync);
  void SyncBeams(DataSync& theSync);
};

// The sick-frog composition's pre-layer hook; theGun is the gun.
void PreLayerDraw(Graphics* g, const AELib::Layer* theLayer, void* theGun);

}  // namespace Fayn
