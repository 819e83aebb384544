/*
 * Bounces moving objects off a thick line segment that can turn about its centre and travel along
 * waypoints. Update at frame 0 has to come first: it takes the offsets of both ends from the
 * centre and the base angle, from which each update rebuilds the rectangle and the four corners.
 * Apply tests an object against the rectangle, finds the nearest side from the corners, then
 * changes the object's position and velocity. Failed hit chances are remembered in the object,
 * keyed by the deflector's address.
 */
#include "PIL/Deflector.h"

#include "BorlLib/MathUtils.h"
#include "FaynAppFramework/Drawing/Graphics.h"
#include "FaynAppFramework/Foundation/FaynVector.h"
#include "FaynAppFramework/Foundation/MTRand.h"
#include "PIL/DeflectorSettings.h"
#include "PIL/MovableObject.h"
#include "PIL/PILStream.h"
#include "PIL/System.h"
#include "PIL/WaypointManager.h"

#include <cmath>

namespace PIL {

using BorlLib::TruncToInt;

void Deflector::Update(int theFrame) {
  if (theFrame == 0) {
    // With waypoints the centre already set is the one the offsets refer to; otherwise it is the
    // midpoint. Ends at x 10 and 30 give 20, with offsets -10 and 10.
    if (mWaypoints->GetNumPoints() == 0) {
      mCenterX = mX1 + 0.5f * (mX2 - mX1);
      mCenterY = mY1 + 0.5f * (mY2 - mY1);
    }
    mOffset1X = mX1 - mCenterX;
    mOffset1Y = mY1 - mCenterY;
    mOffset2X = mX2 - mCenterX;
    mOffset2Y = mY2 - mCenterY;
    mBaseAngle = BorlLib::AngleBetweenPoints(mX1, mY1, mX2, mY2);
  }
  mLastFrame = theFrame;
  mTimeLine.Update(theFrame);
  DeflectorSettings& s = *mSettings;
  if (s.mThickness <= 1) s.mThickness = 2;
  if (mWaypoints->GetNumPoints() > 0) {
    mWaypoints->Update(theFrame);
    mCenterX = mWaypoints->GetLastPoint().x;
    mCenterY = mWaypoints->GetLastPoint().y;
  }

  float aX1 = mCenterX + mOffset1X, aY1 = mCenterY + mOffset1Y;
  float aX2 = mCenterX + mOffset2X, aY2 = mCenterY + mOffset2Y;
  BorlLib::RotatePoint(-mBaseAngle, &aX1, &aY1, mCenterX, mCenterY);
  BorlLib::RotatePoint(-mBaseAngle, &aX2, &aY2, mCenterX, mCenterY);
  // The rectangle is kept unturned, since Apply hands its angle over separately. A thickness of 5
  // puts its y 2 below the line's, by integer division, with a height of 5.
  mRect = Fayn::TRect<int>(TruncToInt(aX1), TruncToInt(aY1 - float(s.mThickness / 2)), TruncToInt(aX2 - aX1),
                           s.mThickness);

  // Starting from the stored offsets each time keeps the turn from adding up over the updates.
  mEnd1X = mCenterX + mOffset1X;
  mEnd1Y = mCenterY + mOffset1Y;
  mEnd2X = mCenterX + mOffset2X;
  mEnd2Y = mCenterY + mOffset2Y;
  BorlLib::RotatePoint(s.mAngleOffset, &mEnd1X, &mEnd1Y, mCenterX, mCenterY);
  BorlLib::RotatePoint(s.mAngleOffset, &mEnd2X, &mEnd2Y, mCenterX, mCenterY);

  const float h = float(s.mThickness) / 2;
  const float dx = h * std::sin(mBaseAngle + s.mAngleOffset);
  const float dy = h * std::cos(mBaseAngle + s.mAngleOffset);
  // The order walks round the outline, so corners i and (i + 1) % 4 bound one side. At a total
  // angle of 0 and a thickness of 10, the first two have a y 5 smaller than the ends and the last
  // two 5 larger.
  mCorners[0] = Fayn::TPoint<int>(TruncToInt(mEnd1X - dx), TruncToInt(mEnd1Y - dy));
  mCorners[1] = Fayn::TPoint<int>(TruncToInt(mEnd2X - dx), TruncToInt(mEnd2Y - dy));
  mCorners[2] = Fayn::TPoint<int>(TruncToInt(mEnd2X + dx), TruncToInt(mEnd2Y + dy));
  mCorners[3] = Fayn::TPoint<int>(TruncToInt(mEnd1X + dx), TruncToInt(mEnd1Y + dy));
}

void Deflector::Apply(MovableObject* theObject) const {
  if (theObject == nullptr || !theObject->CanInteract()) return;
  // An existing entry is left as it is, so an mIgnore set by an earlier call still holds.
  DeflectorCollInfo& aMemory =
      theObject->mDeflectorCollisions.try_emplace(this, DeflectorCollInfo(mLastFrame, false)).first->second;
  if (aMemory.mIgnore) return;

  const int x = TruncToInt(theObject->GetX());
  const int y = TruncToInt(theObject->GetY());
  const Fayn::TRect<int> aBox(x - 1, y - 1, 2, 2);
  if (!BorlLib::RotatedRectsIntersect(aBox, -theObject->mAngle, mRect, mBaseAngle + mSettings->mAngleOffset))
    return;
  // A chance of 0.25 lets remainders 0 to 24 through. A failed roll is remembered and ends later
  // calls early; a passed one is not, so the next overlap rolls again.
  if (Fayn::Rand() % 100 >= TruncToInt(100 * mSettings->mHitChance)) {
    aMemory.mIgnore = true;
    return;
  }

  const Fayn::TPoint<int> aPoint(x, y);
  int aBest = 0;
  float aBestDistance = 3.4e38f;
  for (int i = 0; i < 4; ++i) {
    float t;
    const float aDistance = BorlLib::DistFromPointToLine(mCorners[i], mCorners[(i + 1) % 4], aPoint, &t);
    if (aDistance < aBestDistance) {
      aBestDistance = aDistance;
      aBest = i;
    }
  }
  const Fayn::TPoint<int>& aFrom = mCorners[aBest];
  const Fayn::TPoint<int>& aTo = mCorners[(aBest + 1) % 4];
  const Fayn::FaynVector2 n =
      Fayn::FaynVector2(float(aTo.mX - aFrom.mX), float(aTo.mY - aFrom.mY)).Normalize();
  const Fayn::FaynVector2 aNormal = -n.Perp();
  const float f = mSettings->mBounceFactor * theObject->mBounce / 100;
  const Fayn::FaynVector2 v(theObject->mVelX, theObject->mVelY);
  // Reverses the part of the velocity along the normal and keeps the rest: (3, 4) against the
  // normal (0, -1) has a dot product of -4 and becomes (3, -4) before f scales it.
  const Fayn::FaynVector2 r = (v - aNormal * 2 * v.Dot(aNormal)) * f;
  theObject->SetX(theObject->GetX() + mSettings->mPushDistance * aNormal.x);
  theObject->SetY(theObject->GetY() + mSettings->mPushDistance * aNormal.y);
  theObject->mVelX = r.x;
  theObject->mVelY = r.y;
}

void Deflector::DebugDraw(Fayn::Graphics* g) const {
  mWaypoints->DebugDraw(g, 1.0f);
  const float aScale = mSystem != nullptr ? mSystem->mDrawScale : 1.0f;
  for (int i = 0; i < 4; ++i) {
    const Fayn::TPoint<int>& a = mCorners[i];
    const Fayn::TPoint<int>& b = mCorners[(i + 1) % 4];
    g->DrawLine(TruncToInt(float(a.mX) * aScale), TruncToInt(float(a.mY) * aScale),
                TruncToInt(float(b.mX) * aScale), TruncToInt(float(b.mY) * aScale));
  }
}

// Deserialize must read in this same order; the ends go x, x, y, y but the offsets x, y, x, y. The
// offsets and base angle are saved because Update derives them only at frame 0.
void Deflector::Serialize(Fayn::Buffer& theBuffer) const {
  mTimeLine.Serialize(theBuffer);
  mSettings->Serialize(theBuffer);
  for (int32_t aValue : {mRect.mX, mRect.mY, mRect.mWidth, mRect.mHeight}) WriteLong(theBuffer, aValue);
  for (const Fayn::TPoint<int>& aCorner : mCorners) {
    WriteLong(theBuffer, aCorner.mX);
    WriteLong(theBuffer, aCorner.mY);
  }
  for (float aValue : {mEnd1X, mEnd2X, mEnd1Y, mEnd2Y, mBaseAngle}) WriteFloat(theBuffer, aValue);
  WriteLong(theBuffer, mLastFrame);
  for (float aValue : {mOffset1X, mOffset1Y, mOffset2X, mOffset2Y}) WriteFloat(theBuffer, aValue);
  WriteLong(theBuffer, mId);
  for (float aValue : {mX1, mY1, mX2, mY2, mCenterX, mCenterY}) WriteFloat(theBuffer, aValue);
  mWaypoints->Serialize(theBuffer);
}

bool Deflector::Deserialize(StreamReader& theReader) {
  mTimeLine.Deserialize(theReader, DeflectorSettings::Instantiate);
  mSettings->Deserialize(theReader);
  for (int* aValue : {&mRect.mX, &mRect.mY, &mRect.mWidth, &mRect.mHeight}) *aValue = theReader.ReadLong();
  for (Fayn::TPoint<int>& aCorner : mCorners) {
    aCorner.mX = theReader.ReadLong();
    aCorner.mY = theReader.ReadLong();
  }
  for (float* aValue : {&mEnd1X, &mEnd2X, &mEnd1Y, &mEnd2Y, &mBaseAngle}) *aValue = theReader.ReadFloat();
  mLastFrame = theReader.ReadCounter();
  for (float* aValue : {&mOffset1X, &mOffset1Y, &mOffset2X, &mOffset2Y}) *aValue = theReader.ReadFloat();
  mId = theReader.ReadLong();
  for (float* aValue : {&mX1, &mY1, &mX2, &mY2, &mCenterX, &mCenterY}) *aValue = theReader.ReadFloat();
  mWaypoints->Deserialize(theReader);
  return theReader.Ok();
}

}  // namespace PIL
