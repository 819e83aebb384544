// Drawing a shot: a plain shot looks like a chain ball at the curve's first point; a cannon ball is the
// cannon image turned with the ball.
#include "Corvane/Chains/Bullet.h"

#include "Corvane/App/GameApp.h"
#include "Corvane/Resources/ResourceTable.h"

#include "BorlLib/MathUtils.h"
#include "FaynAppFramework/Drawing/Graphics.h"
#include "FaynAppFramework/Images/Image.h"

namespace Fayn {

void Bullet::Draw(Graphics* g, int dx, int dy) {
  if (!mIsCannon) {
    // Frame and look are those of point 0.
    const float aWayPoint = mWayPoint;
    mWayPoint = 0;
    Ball::Draw(g, dx, dy);
    mWayPoint = aWayPoint;
    return;
  }
  Image* anImage = IMAGE_CANNON_BALL;
  if (anImage == nullptr || gApp == nullptr) return;
  const float aLeft = gApp->ScaleNum(mX) - float(anImage->GetWidth()) / 2;
  const float aTop = gApp->ScaleNum(mY) - float(anImage->GetHeight()) / 2;
  const double aRotation = double(mRotation) + 3.14159;
  if (g->Is3D()) {
    g->DrawImageRotatedF(anImage, aLeft, aTop, aRotation);
  } else {
    g->DrawImageRotated(anImage, BorlLib::TruncToInt(aLeft), BorlLib::TruncToInt(aTop), aRotation);
  }
}

}  // namespace Fayn
