/*
 * Pushes objects that touch a rotated rectangle with one shared acceleration. Update works out
 * that acceleration and the centre for a frame and stores them; Apply only reads the stored
 * values, so Update has to run first for them to match the frame. Serialize and Deserialize go
 * through the same parts in the same order, and a change to one needs the same change in the
 * other.
 */
#include "PIL/Force.h"

#include "BorlLib/CommonGraphics.h"
#include "BorlLib/MathUtils.h"
#include "FaynAppFramework/Drawing/Graphics.h"
#include "PIL/ForceSettings.h"
#include "PIL/MovableObject.h"
#include "PIL/PILStream.h"
#include "PIL/System.h"
#include "PIL/WaypointManager.h"

#include <cmath>

namespace PIL {

void Force::Update(int theFrame) {
  // mSettings is the time line's current record, so the time line moves to this frame before any
  // setting is read.
  mTimeLine.Update(theFrame);
  const float aAccel = mSettings->mStrength / 2000;
  const float aDirection = mSettings->mDirection + mSettings->mRotation;
  mAccelX = aAccel * std::cos(aDirection);
  // Angles turn counter-clockwise while screen y grows downward, hence the minus. Strength 100,
  // direction 0 and rotation pi/2 give aAccel 0.05 and an acceleration of about (0, -0.05),
  // straight up.
  mAccelY = -aAccel * std::sin(aDirection);
  if (mWaypoints->GetNumPoints() > 0) {
    mWaypoints->Update(theFrame);
    mX = mWaypoints->GetLastPoint().x;
    mY = mWaypoints->GetLastPoint().y;
  }
}

void Force::Apply(MovableObject* theObject) const {
  if (theObject == nullptr || !theObject->CanInteract()) return;
  using BorlLib::TruncToInt;
  const Fayn::TRect<int> anArea(TruncToInt(mX - mSettings->mWidth / 2),
                                TruncToInt(mY - mSettings->mHeight / 2), TruncToInt(mSettings->mWidth),
                                TruncToInt(mSettings->mHeight));
  // The object counts as a 2 by 2 box around its position: at (10, 20) it covers 9 to 11 and 19 to
  // 21.
  const Fayn::TRect<int> aBox(TruncToInt(theObject->GetX() - 1), TruncToInt(theObject->GetY() - 1), 2, 2);
  if (BorlLib::RotatedRectsIntersect(anArea, mSettings->mRotation, aBox, -theObject->mAngle))
    theObject->ApplyAcceleration(mAccelX, mAccelY);
}

void Force::DebugDraw(Fayn::Graphics* g) const {
  mWaypoints->DebugDraw(g, 1.0f);
  BorlLib::DrawRotatedRect(g, mX, mY, mSettings->mWidth / 2, mSettings->mHeight / 2, mSettings->mRotation);
  const float aScale = mSystem != nullptr ? mSystem->mDrawScale : 1.0f;
  const float aDirection = mSettings->mDirection + mSettings->mRotation;
  // The triangle starts with its tip to the right of the centre, which is angle 0, and is then
  // turned by aDirection.
  float aX[3] = {mX - 4, mX - 4, mX + 4};
  float aY[3] = {mY - 4, mY + 4, mY};
  for (int i = 0; i < 3; ++i) BorlLib::RotatePoint(aDirection, &aX[i], &aY[i], mX, mY);
  for (int i = 0; i < 3; ++i) {
    const int j = (i + 1) % 3;
    g->DrawLine(BorlLib::TruncToInt(aX[i] * aScale), BorlLib::TruncToInt(aY[i] * aScale),
                BorlLib::TruncToInt(aX[j] * aScale), BorlLib::TruncToInt(aY[j] * aScale));
  }
}

void Force::Serialize(Fayn::Buffer& theBuffer) const {
  mTimeLine.Serialize(theBuffer);
  mSettings->Serialize(theBuffer);
  for (float aValue : {mAccelX, mAccelY, mX, mY}) WriteFloat(theBuffer, aValue);
  mWaypoints->Serialize(theBuffer);
}

bool Force::Deserialize(StreamReader& theReader) {
  mTimeLine.Deserialize(theReader, ForceSettings::Instantiate);
  mSettings->Deserialize(theReader);
  for (float* aValue : {&mAccelX, &mAccelY, &mX, &mY}) *aValue = theReader.ReadFloat();
  mWaypoints->Deserialize(theReader);
  return theReader.Ok();
}

}  // namespace PIL
