// The frog that shoots the balls: where it stands and aims, the balls it holds, its power modes and what
// bosses and levels do to it (stuns, poison, slow-down, ink and plague, question marks, bubbles, the
// skeleton boss's orbs and rings).
#pragma once

#include "Corvane/Chains/ConfusionMark.h"
#include "Corvane/Chains/FrogBody.h"
#include "Corvane/Chains/PowerType.h"
#include "Corvane/Chains/SkeletonPowerOrb.h"

#include "BorlLib/BonusText.h"

#include <cstdint>
#include <list>

namespace AELib {
class Composition;
class Layer;
}  // namespace AELib

namespace PIL {
class System;
}

namespace Fayn {

class Board;
class Bubble;
class Bullet;
class Graphics;
class LTSmokeParticle;
class OrbPowerRing;
class TavrinAnim;

class Gun {
 public:
  BorlLib::BonusText mHallucinationText;
  std::list<LTSmokeParticle*> mSmokeParticles;  // owned
  Board* mBoard;
  TavrinAnim* mHitAnim = nullptr;  // a boss's hit over a stun; shared, not owned
  bool mHitAnimIsShort = true;
  TavrinAnim* mFireBreathAnim = nullptr;  // a boss's fire breath over a stun; owned
  bool mFireBreathIsShort = false;
  // The star burst of a stun; owned. No particle system is built yet, so it stays null.
  PIL::System* mStunStars = nullptr;
  AELib::Composition* mSickFrogComp = nullptr;  // drawn while poisoned; owned
  Bullet* mBullet = nullptr;                    // in the mouth; owned
  Bullet* mNextBullet = nullptr;                // on the back; owned
  int32_t mFireState = 0;                       // 0 idle, 1 firing, 2 reloading
  std::list<ConfusionMark> mConfusionMarks;
  std::list<Bubble*> mBubbles;             // owned
  std::list<OrbPowerRing*> mPowerRings;    // owned
  std::list<SkeletonPowerOrb> mPowerOrbs;  // grow, then fade
  // Blinks before and after a stun's spin: -1 none.
  int32_t mStunBlinkCount = -1;
  int32_t mStunBlinkTimer = 0;
  float mCenterX = 320;  // where the frog stands
  float mCenterY = 240;
  float mCurX = 0;  // where it is drawn; the centre, set each update
  float mCurY = 0;
  // The drop of slobber flung off near a stun's end.
  float mSlobberX = 0;
  float mSlobberY = 0;
  float mSlobberAlpha = 0;
  float mSlobberDX = 0;
  float mSlobberDY = 0;
  float mSlobberAngle = 0;
  int32_t mCannonShots = 0;  // cannon shots left
  int32_t mUpdateCount = 0;
  int32_t mStunTimer = 0;   // stunned while above 0
  int32_t mSlowTimer = 0;   // slowed while above 0
  int32_t mSpinFrame = -1;  // row of the spin frames during a stun
  int32_t mStunLength = 0;
  float mOverlayAlpha = 0;    // of the ink or plague smear
  int32_t mOverlayDir = 0;    // +1 fading in, -1 fading out, 0 still
  int32_t mOverlayTimer = 0;  // updates the smear holds
  int32_t mOverlayKind = -1;  // -1 none, 0 ink, 1 plague
  float mAngle = 0;           // aim, radians; 0 faces down, pi up
  float mDestAngle = 0;       // the angle the frog turns towards
  FrogBody mBody;

 public:
  explicit Gun(Board* theBoard);
  Gun(const Gun&) = delete;
  Gun& operator=(const Gun&) = delete;
  virtual ~Gun();

  int GetCenterX() const;
  int GetCenterY() const;
  float GetAngle() const { return mAngle; }
  float GetDestAngle() const { return mDestAngle; }
  // Turns the short way: the target is moved by a full turn when that brings it nearer.
  void SetDestAngle(float theAngle);
  // Brings the target into 0..2 pi and takes it as the angle.
  void SetAngleToDestAngle();
  Bullet* GetBullet() { return mBullet; }
  Bullet* GetNextBullet() { return mNextBullet; }

  // The laser and lightning frogs come with the frog's power modes.
  bool LaserMode() const { return false; }
  bool LightningMode() const { return false; }
  bool CannonMode() const { return mCannonShots > 0; }
  // Asked before a curve places a power-up: the frog refuses the powers it is already using.
  bool CanSpawnPowerUp(PowerType theType) const;

  void Update();

  // Afflictions. A stun, poison or slow-down that is already running is not restarted.
  void Stun(int theUpdates);
  void ClearStun();
  bool IsStunned() const { return mStunTimer > 0; }
  // A boss's hit or fire-breath animation plays the stun.
  bool StunnedFromBoss6() const { return mHitAnim != nullptr || mFireBreathAnim != nullptr; }
  void Poison(int theUpdates);
  bool IsPoisoned() const;
  void SetSlowTimer(int theUpdates);
  bool IsSlow() const { return mSlowTimer > 0; }
  void DoInkedState();
  void DoPlaguedState();
  // Ink and plague alike.
  bool IsInked() const { return mOverlayAlpha > 0; }
  // Stunned, slowed, poisoned or hallucinating: the bosses ask.
  bool IsFuckedUp() const;

  // Takes the bubble over while the level has no boss or lies in zone 5, no level transition runs and the
  // board is playing; a bubble refused is deleted, so the caller never keeps it.
  void AddBubble(Bubble* theBubble);
  void DoBubbles(int theCount);
  void ClearBubbles();
  void AddPowerOrb(const SkeletonPowerOrb& theOrb) { mPowerOrbs.push_back(theOrb); }
  // The gun owns the ring from now on.
  void AddPowerRing(OrbPowerRing* theRing);
  bool HasSmokeParticles() const { return !mSmokeParticles.empty(); }
  // Called by the sick-frog composition before each layer: the balls go between its layers.
  void SickFrogPreLayerDraw(Graphics* g, const AELib::Layer* theLayer);

 private:
  // The steps of Update that carry the afflictions, in the order Update runs them.
  void UpdateOverlay();
  void UpdateSickFrog();
  void UpdateSmokeParticles();
  void UpdateStunAnims();
  void UpdateHallucinationText();
  void UpdatePowerOrbsAndRings();
  void UpdateBubbles();
  void UpdateStun();
  void UpdateConfusionMarks();
  // The transform that lays a boss animation over the frog, turned by theAngle.
  void SetStunAnimTransform(TavrinAnim* theAnim, float theAngle, int theOffsetX, int theOffsetY);
  void StunAnimEnded();
  void DeleteSmokeParticles();
  void DeletePowerRings();
};

// The sick-frog composition's pre-layer hook; theGun is the gun.
void PreLayerDraw(Graphics* g, const AELib::Layer* theLayer, void* theGun);

}  // namespace Fayn
