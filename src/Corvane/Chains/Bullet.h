// A shot ball: a ball with what it needs between leaving the frog and becoming a ball of a chain. The frog
// owns it until it fires; then the board's free shots; after a hit the curve's merging list, which deletes
// it once its merge completes (a new chain ball takes its place) or when the curve drops it. The gaps it
// flew through are kept as GapInfo records: they decide the gap bonus of the ball it becomes.
#pragma once

#include "Corvane/Chains/Ball.h"

#include <cstdint>
#include <list>

namespace Fayn {

// A gap between two chain balls that a shot flew through.
struct GapInfo {
  int32_t mCurveNum = 0;  // the curve whose gap was passed
  int32_t mDist = 0;      // curve points between the two balls around the gap
  int32_t mBallId = 0;    // the ball just ahead of the gap
};

class Bullet : public Ball {
 public:
  static constexpr int kMaxCurves = 4;

  Ball* mHitBall = nullptr;  // the chain ball the shot merges beside; null while flying; not owned
  float mVelX = 0;
  float mVelY = 0;
  float mHitX = 0;  // where the current merge started
  float mHitY = 0;
  float mHitDX = 0;  // shot minus hit ball position at the hit; kept only in the saved state
  float mHitDY = 0;
  float mDestX = 0;  // the shot's slot on the curve
  float mDestY = 0;
  float mHitPercent = 0;  // merge progress, 0 to 1
  float mMergeSpeed = 0.025f;
  float mFireAngle = 0;  // radians; written by the frog
  int32_t mShotUpdateCount = 0;
  bool mHitInFront = false;  // goes in ahead of the hit ball (towards the hole)
  bool mRetargeted = false;  // the target moved once to the ball behind the hit ball
  bool mJustFired = false;
  bool mNearDiscontinuity = false;  // the curve jumps near the hit ball: placed straight into its slot
  bool mFiredCannonCopy = false;    // the frog's next release clears this instead of firing
  std::list<GapInfo> mGapInfo;
  int32_t mCurCurvePoint[kMaxCurves] = {};  // per curve, the point last found under the shot; 0 none

 public:
  Bullet() = default;
  Bullet(const Bullet&) = delete;
  // The ball part, then every member above, the gap list included.
  Bullet& operator=(const Bullet& theOther);
  // Unlinks the hit ball first.
  ~Bullet() override;

  void SetVelocity(float vx, float vy) { mVelX = vx, mVelY = vy; }
  bool GetJustFired() const { return mJustFired; }
  void SetJustFired(bool theJustFired) { mJustFired = theJustFired; }
  Ball* GetHitBall() { return mHitBall; }
  float GetHitPercent() const { return mHitPercent; }
  bool GetHitInFront() const { return mHitInFront; }
  void SetMergeSpeed(float theSpeed) { mMergeSpeed = theSpeed; }
  void SetDestPos(float x, float y) { mDestX = x, mDestY = y; }
  void UpdateHitPos() { mHitX = mX, mHitY = mY; }

  // Links the hit ball, when there is one, to theBullet (null unlinks).
  void SetBallInfo(Bullet* theBullet);
  // Starts a merge beside theBall.
  void SetHitBall(Ball* theBall, bool inFront);
  // Once per hit: moves the target to the ball behind when that one touches the shot and is not exploding.
  void CheckSetHitBallToPrevBall();
  // The chain ball the shot pushes: the hit ball, or the one ahead of it when going in front; null unless
  // it touches the shot (or the curve jumps near it).
  Ball* GetPushBall();
  // A flying shot moves by its velocity times theStep; a merging one (unless exploding) gains progress
  // and slides towards its slot, whatever theStep.
  void Update(float theStep);
  void MergeFully();

  // False when a record of the ball id exists, whatever its curve.
  bool AddGapInfo(int theCurve, int theDist, int theBallId);
  void RemoveGapInfoForBall(int theBallId);
  // The smallest distance; 0 without records.
  int GetMinGapDist() const;
  int GetNumGaps() const { return static_cast<int>(mGapInfo.size()); }
  // 0 for a curve number outside 0..3.
  int GetCurCurvePoint(int theCurve) const;
  void SetCurCurvePoint(int theCurve, int thePoint);

  void Draw(Graphics* g, int dx = 0, int dy = 0) override;
  // Saved-game state; a loaded value out of range throws DataReaderException.
  void SyncState(DataSync& theSync) override;
};

}  // namespace Fayn
