// One coloured ball: a ball of a chain rolling along a curve, a ball waiting to enter one, or (as a
// Bullet) a ball held by the frog or flying as a shot. Ids, neighbour links inside a chain, collision
// tests, rotation and animation frame, the per-update step, powers appearing and expiring, explosions,
// the electric overlays and the saved state. Positions are in logical playfield units; time counts the
// ball's own updates. Balls may be built on a loading thread, then are used on the main thread only.
#pragma once

#include "BorlLib/Component.h"
#include "BorlLib/MathUtils.h"
#include "Corvane/Chains/PowerType.h"

#include "FaynAppFramework/Foundation/FaynVector.h"

#include <atomic>
#include <cstdint>
#include <iterator>
#include <list>
#include <vector>

namespace Fayn {

class Ball;
class BlendedImage;
class Board;
class Bullet;
class CurveMgr;
class DataSync;
class Graphics;
class Gun;
class Image;
class PIEffect;

using BallList = std::list<Ball*>;

// A ball's electric explosion.
struct ElectricExplodeOverlay {
  std::vector<BorlLib::Component> mScale3;  // scale of the third electrify image
  std::vector<BorlLib::Component> mAlpha3;  // alpha of the third electrify image
  std::vector<BorlLib::Component> mAlpha2;  // alpha of the second electrify image
  int32_t mStage = 0;                       // 0 to 3
  int32_t mCel3 = 0;
  int32_t mCel2 = 0;
};

class alignas(64) Ball {
 public:
  static std::atomic<uint32_t> mIdGen;
  // The current cel of the laser burn, shared by all balls.
  static int32_t mLaserAnimCel;

  // What the chain walks and a quiet ball's update touch on every update comes first, in the first three
  // cache lines of the (line-aligned) ball: the walks read the first two, the update the first three.
  BallList* mList = nullptr;  // the list that holds the ball; not owned
  BallList::iterator mListItr;
  CurveMgr* mCurve = nullptr;  // not owned
  Bullet* mBullet = nullptr;   // the shot merging into the chain at this ball; not owned
  float mWayPoint = 0;         // fractional index into the curve's way points
  float mRotation = 0;
  float mDestRotation = 0;
  float mRotationStep = 0;
  float mX = 0;
  float mY = 0;
  float mRadius;
  int32_t mSuckCount = 0;
  int32_t mBackwardsCount = 0;
  float mBackwardsSpeed = 0;
  int32_t mUpdateCount = 0;  // the ball's clock
  int32_t mColorType = 0;    // 0 to 5; -1 is a ball that is not drawn
  bool mInTunnel = false;
  bool mCollidesWithNext = false;
  bool mSuckBack = true;
  bool mIsExploding = false;
  int32_t mMultOverlayAlpha = 0;
  PIEffect* mMultOverlay = nullptr;  // borrowed from the application's pool, or owned (below)
  int32_t mBlinkTimer = 0;
  int32_t mMultFrame1 = 0;
  int32_t mMultFrame2 = 7;
  int32_t mPowerFadeTimer = 0;  // updates left in a power fade
  int32_t mPowerCount = 0;      // updates left before the power expires
  bool mBlink = false;
  bool mLaserTarget = false;
  bool mShouldRemove = false;
  bool mSpeedy = false;
  std::vector<BorlLib::Component> mOverlayPulse;     // alpha of the coloured glow
  std::vector<BorlLib::Component> mElectricOverlay;  // alpha of the electrify overlay
  PowerType mPowerType = PowerType_None;
  PowerType mDestPowerType = PowerType_None;  // the power a fade leads to
  int32_t mExpiredPowerTimer = 0;
  uint32_t mId;

  int32_t mHallucinateColor = 0;
  int32_t mPulseStage = 0;
  int32_t mPulseTimer = 0;
  ElectricExplodeOverlay mElectricExplode;
  int32_t mElectricCel = 0;
  bool mNeedCheckCollision = false;
  bool mSuckPending = false;
  bool mDrawWhileExploding = false;
  bool mSuckFromCompacting = false;
  bool mInLayerExplosion = false;
  bool mElectricExplosion = false;
  int32_t mExplosionTimer = 0;
  PowerType mExpiredPowerType = PowerType_None;
  int32_t mCannonState = -1;
  bool mIsCannon = false;
  int32_t mPowerAnimCel = 0;
  int32_t mComboCount = 0;
  int32_t mComboScore = 0;
  int32_t mFrame = 0;
  uint16_t mGapBonus = 0;
  uint16_t mNumGaps = 0;
  float mPowerFadeScale = 1;
  float mPowerFadeStep = 0;
  int32_t mPulseIconCel = -1;
  bool mIsGuideBall = false;
  bool mInBossRange = false;  // within the boss's marking circle
  int32_t mLastFrame = 0;
  Gun* mGun = nullptr;  // not owned
  // Set while mMultOverlay was made by loading a saved game: the ball deletes it instead of giving it back.
  bool mOwnsMultOverlay = false;

 public:
  Ball();
  Ball(const Ball&) = delete;
  // Copies every field, pointers included; an overlay the other ball owns is duplicated.
  Ball& operator=(const Ball& theOther);
  virtual ~Ball();

  static void ResetIdGen() { mIdGen = 0; }
  // Gives the multiplier overlay back to the pool (or deletes one the ball owns).
  void CleanUpMultiplierOverlays();

  float GetX() const { return mX; }
  float GetY() const { return mY; }
  int GetColorType() const { return mColorType; }
  void SetColorType(int theColor) { mColorType = theColor; }
  bool GetIsCannon() const { return mIsCannon; }
  uint32_t GetId() const { return mId; }
  float GetWayPoint() const { return mWayPoint; }
  float GetRotation() const { return mRotation; }
  int GetRadius() const { return BorlLib::TruncToInt(mRadius); }
  PowerType GetPowerType() const { return mPowerType; }
  PowerType GetDestPowerType() const { return mDestPowerType; }
  bool GetIsExploding() const { return mIsExploding; }
  bool GetShouldRemove() const { return mShouldRemove; }
  bool GetSpeedy() const { return mSpeedy; }
  void SetSpeedy(bool theSpeedy) { mSpeedy = theSpeedy; }
  bool GetSuckBack() const { return mSuckBack; }
  int GetSuckCount() const { return mSuckCount; }
  bool GetSuckPending() const { return mSuckPending; }
  bool GetSuckFromCompacting() const { return mSuckFromCompacting; }
  int GetBackwardsCount() const { return mBackwardsCount; }
  void SetBackwardsCount(int theCount) { mBackwardsCount = theCount; }
  float GetBackwardsSpeed() const { return mBackwardsSpeed; }
  void SetBackwardsSpeed(float theSpeed) { mBackwardsSpeed = theSpeed; }
  int GetComboCount() const { return mComboCount; }
  int GetComboScore() const { return mComboScore; }
  void SetComboCount(int theCount, int theScore) { mComboCount = theCount, mComboScore = theScore; }
  int GetGapBonus() const { return mGapBonus; }
  int GetNumGaps() const { return mNumGaps; }
  void SetGapBonus(int theBonus, int theNumGaps);
  int GetPowerCount() const { return mPowerCount; }
  void SetPowerCount(int theCount) { mPowerCount = theCount; }
  void SetNeedCheckCollision(bool theNeed) { mNeedCheckCollision = theNeed; }
  Bullet* GetBullet() { return mBullet; }
  void SetBullet(Bullet* theBullet) { mBullet = theBullet; }
  BallList::iterator GetListItr() { return mListItr; }
  bool GetCollidesWithNext() const { return mCollidesWithNext; }
  void SetCollidesWithNext(bool theCollides) { mCollidesWithNext = theCollides; }
  void ForceFrame(int theFrame) { mFrame = theFrame; }

  void SetPos(float x, float y) { mX = x, mY = y; }
  void SetWayPoint(float theWayPoint, bool inTunnel) { mWayPoint = theWayPoint, mInTunnel = inTunnel; }
  void SetSuckPending(bool thePending, bool fromCompacting);
  void SetSuckCount(int theCount, bool theSuckBack);
  void SetIsCannon(bool theIsCannon);
  void DoLaserAnim(bool theOn, Gun* theGun);
  bool GetCollidesWithPrev();
  void SetCollidesWithPrev(bool theCollides);

  // Inserts the ball before thePosition and remembers the list, the position and the curve.
  void InsertInList(BallList* theList, BallList::iterator thePosition, CurveMgr* theCurve);
  void RemoveFromList();
  // The ball ahead (next) or behind (previous); null at the ends or outside a list, and with onlyTouching
  // also null unless the two touch.
  // Inline: walked for every ball several times an update.
  Ball* GetNextBall(bool onlyTouching = false) {
    if (mList == nullptr) return nullptr;
    BallList::iterator aNext = std::next(mListItr);
    if (aNext == mList->end()) return nullptr;
    if (onlyTouching && !mCollidesWithNext) return nullptr;
    return *aNext;
  }
  Ball* GetPrevBall(bool onlyTouching = false) {
    if (mList == nullptr || mListItr == mList->begin()) return nullptr;
    Ball* aPrev = *std::prev(mListItr);
    if (onlyTouching && !aPrev->mCollidesWithNext) return nullptr;
    return aPrev;
  }

  // Along the curve, with the default radius: truncated way points less than 2 (radius + pad) apart.
  bool CollidesWith(Ball* theOther, int thePad = 0);
  bool CollidesWithPhysically(Ball* theOther, int thePad = 0);
  bool CollidesWithPhysically(float x, float y, int thePad = 0);
  bool Contains(float x, float y);
  // The ray against a circle of radius 2 (radius - 1); theT receives the nearer crossing.
  bool Intersects(const FaynVector3& theOrigin, const FaynVector3& theDirection, float& theT);
  void UpdateCollisionInfo(int thePad);

  // Inline: every ball placed on the curve comes here, and mostly already faces the way it should.
  void SetRotation(float theAngle, bool immediate = false) {
    if (immediate) {
      mRotation = theAngle;
      return;
    }
    if (BorlLib::_eq(theAngle, mRotation, 0.001f)) return;
    TurnTowards(theAngle);
  }
  // One step of a turn under way; inline, as most balls are not turning.
  void UpdateRotation() {
    if (mRotationStep != 0) StepRotation();
  }

  void RandomizeFrame();
  void SetFrame(int n);
  void IncFrame(int n);
  // The cel of theImage this ball shows: it turns one cel per theDivisor way points.
  int GetFrame(Image* theImage, int theDivisor = 1);

  // The power, else for a while the one that just expired, else the one a fade leads to.
  PowerType GetPowerOrDestType(bool theFlag = false);
  void SetPowerType(PowerType theType, bool theFade = true);
  bool HasOverlays();
  bool HasUnderlays();

  void DoElectricOverlay(bool theOn);
  void SetupElectricOverlayPulse(bool theStop);
  void SetupDefaultOverlayPulse();

  void Update();
  void Explode(bool inLayer, bool theElectric);
  void UpdateExplosion();

  virtual void Draw(Graphics* g, int dx = 0, int dy = 0);
  // Saved-game state; a loaded value out of range throws DataReaderException.
  virtual void SyncState(DataSync& theSync);

  // The drawing passes, by priority layer.
  void DoDraw(Graphics* g, int dx, int dy);
  void DrawShadow(Graphics* g);
  void DrawBottomLayer(Graphics* g);
  void DrawTopLayer(Graphics* g);
  void DrawAboveBalls(Graphics* g);
  void DrawPower(Graphics* g);
  void DrawStandardPower(Graphics* g, int theImageIdBase, int theColumn, PowerType theType);
  void DrawMultPowerup(Graphics* g);
  void DrawExplosion(Graphics* g);
  void DrawLightningExplosion(Graphics* g);
  void DrawNewPower(Graphics* g, char theLetter, int dx, int dy);
  // The alpha of a multiplier ball's animation cel: it fades in over the first five cels and out over
  // the last five.
  static int GetMultAlpha(int theFrame);
  // The cached pre-blended ball of a colour (from the middle cel of its image), made on first use; null
  // for a colour off the table or without an image.
  static BlendedImage* CreateBlendedBall(int theColor);
  // The cached pre-blended power of a type and colour, made from theCel of theImage on first use; the
  // cache keeps the cel it was first made from.
  static BlendedImage* CreateBlendedPowerup(int theType, int theColor, Image* theImage, int theCel);
  // Frees every cached pre-blended image; the application calls it as it closes.
  static void DeleteBallGlobals();
  // The ball picture of a colour (colour-blind substitutes included); null for a colour off the table.
  static Image* BallImageOf(int theColor);

 private:
  // Starts the turn towards theAngle (taken round the shorter way), one step per update.
  void TurnTowards(float theAngle);
  void StepRotation();
  // The image of the ball's colour (colour-blind substitutes included); null for a colour off the table.
  Image* GetBallImage() const { return BallImageOf(mColorType); }
  // Colour -1 (and any colour off the table) is a ball that draws nothing in any pass.
  bool IsDrawn() const { return mColorType >= 0 && mColorType <= 5; }
};

}  // namespace Fayn
