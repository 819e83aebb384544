// A level's walls at run time: shots against them, the aiming guide's point test, and broken walls coming
// back.
#include "Corvane/LevelRuntime/Level.h"

#include "BorlLib/MathUtils.h"
#include "Corvane/App/GameApp.h"
#include "Corvane/Board/Board.h"
#include "Corvane/Chains/Bullet.h"
#include "Corvane/LevelRuntime/GameHelpers.h"
#include "Corvane/Resources/ResourceTable.h"
#include "FaynAppFramework/Foundation/Point.h"
#include "FaynAppFramework/Foundation/Rect.h"

#include <cstdint>

namespace Fayn {

namespace {

using DPoint = TPoint<double>;

// Boxes that only touch do not overlap.
bool Overlaps(double ax, double ay, double aw, double ah, double bx, double by, double bw, double bh) {
  return ax < bx + bw && bx < ax + aw && ay < by + bh && by < ay + ah;
}

// The direction in degrees in which the wall throws the shot's fragments: the first edge of the box that
// the path crosses (top, bottom, left, right), or none when the path lies wholly inside.
bool FindCrossedEdge(DPoint theFrom, DPoint theTo, double x, double y, double w, double h, float* theAngle) {
  const DPoint aTopLeft(x, y);
  const DPoint aTopRight(x + w, y);
  const DPoint aBottomLeft(x, y + h);
  const DPoint aBottomRight(x + w, y + h);
  const struct {
    DPoint mStart, mEnd;
    float mAngle;
  } kEdges[] = {{aTopLeft, aTopRight, 90},
                {aBottomLeft, aBottomRight, 270},
                {aTopLeft, aBottomLeft, 180},
                {aTopRight, aBottomRight, 0}};
  for (const auto& anEdge : kEdges) {
    if (LinesIntersect(theFrom, theTo, anEdge.mStart, anEdge.mEnd, nullptr)) {
      *theAngle = anEdge.mAngle;
      return true;
    }
  }
  return false;
}

}  // namespace

bool Level::CollidedWithWall(Bullet* theBullet) {
  const float r = 0.75f * float(theBullet->GetRadius());
  const double aShotX = double(theBullet->GetX()) - r;
  const double aShotY = double(theBullet->GetY()) - r;
  const double aShotSize = 2.0 * r;
  for (Wall& aWall : mWalls) {
    if (aWall.mStrength == 0 || aWall.mAlive == 0) continue;
    const double aWidth = BorlLib::TruncToInt(aWall.mWidth);
    const double aHeight = BorlLib::TruncToInt(aWall.mHeight);
    if (!Overlaps(aWall.mX, aWall.mY, aWidth, aHeight, aShotX, aShotY, aShotSize, aShotSize)) continue;
    if (aWall.mStrength > 0 && --aWall.mStrength == 0) aWall.mRespawnTimer = 0;
    // The wall grown by half the shot box on every side: the path crosses its edges where the shot's rim
    // met the wall.
    const DPoint aFrom(double(theBullet->GetX()) + theBullet->mVelX,
                       double(theBullet->GetY()) + theBullet->mVelY);
    const DPoint aTo(double(theBullet->GetX()) - theBullet->mVelX,
                     double(theBullet->GetY()) - theBullet->mVelY);
    float anAngle = 0;
    if (FindCrossedEdge(aFrom, aTo, aWall.mX - aShotSize / 2, aWall.mY - aShotSize / 2, aWidth + aShotSize,
                        aHeight + aShotSize, &anAngle)) {
      if (mBoard != nullptr) mBoard->AddBallExplosionParticleEffect(theBullet, anAngle, 180);
      if (mApp != nullptr) mApp->PlaySample(SOUND_WALLBALL, 5);
    }
    return true;
  }
  // Only a shot that no wall stopped reaches the torches.
  const int aLeft = BorlLib::TruncToInt(aShotX);
  const int aTop = BorlLib::TruncToInt(aShotY);
  const TRect<int> aShotRect(aLeft, aTop, BorlLib::TruncToInt(aShotX + aShotSize) - aLeft,
                             BorlLib::TruncToInt(aShotY + aShotSize) - aTop);
  for (Torch& aTorch : mTorches) aTorch.CheckCollision(aShotRect);
  return false;
}

bool Level::PointIntersectsWall(float x, float y) const {
  const int64_t aX = BorlLib::TruncToInt(x);
  const int64_t aY = BorlLib::TruncToInt(y);
  for (const Wall& aWall : mWalls) {
    // A vanished wall still stops the guide; only a broken one lets it through.
    if (aWall.mStrength == 0) continue;
    const int64_t aLeft = BorlLib::TruncToInt(aWall.mX);
    const int64_t aTop = BorlLib::TruncToInt(aWall.mY);
    if (aX >= aLeft && aX < aLeft + BorlLib::TruncToInt(aWall.mWidth) && aY >= aTop &&
        aY < aTop + BorlLib::TruncToInt(aWall.mHeight))
      return true;
  }
  return false;
}

void Level::ReactivateWalls(int theId) {
  for (Wall& aWall : mWalls) {
    if (theId == -1 || aWall.mWallId == theId) aWall.mStrength = aWall.mMaxStrength;
  }
}

}  // namespace Fayn
