// The reverse power's burst: the reverse bloom on the ball, then its last bloom running back along the
// ball's curve to the curve's start, shrinking as it goes.
#pragma once

#include "Corvane/Effects/PowerEffect.h"

namespace Fayn {

class Ball;
class CurveMgr;

class ReversePowerEffect : public PowerEffect {
 public:
  float mWayPoint = 0;         // where along the curve, a fractional point index
  float mStartWayPoint = 0;    // the ball's, at creation
  float mRotation = 0;         // the curve's at the current point, radians
  float mShrink = 1;           // the scale while running back
  CurveMgr* mCurve = nullptr;  // not owned; null for a ball on no curve

 public:
  ReversePowerEffect() = default;  // for loading
  // On the ball's curve at its point; without a curve the effect is over at once.
  ReversePowerEffect(float x, float y, const Ball* theBall);

  void Update() override;
  void Draw(Graphics* g) override;
  bool IsDone() const override;
  // The curve is saved as a reference of the stream, fixed up once the whole game is read.
  void SyncState(DataSync& theSync) override;

 protected:
  void MakeItemTransform(const EffectItem& theItem, Transform& theTransform) const override;

 private:
  // Place and rotation from the curve at mWayPoint.
  void FollowCurve();
};

}  // namespace Fayn
