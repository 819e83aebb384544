// A curve's drawing: its balls and merging shots go into the ball drawer by layer; the trail sparkles,
// the skull path's warning lights, the ink blots and (for developers) the path draw here.
#include "BorlLib/MathUtils.h"
#include "Corvane/Board/Board.h"
#include "Corvane/Bosses/Boss.h"
#include "Corvane/Chains/BallDrawer.h"
#include "Corvane/Chains/BallSupport.h"
#include "Corvane/Chains/Bullet.h"
#include "Corvane/Chains/CurveMgr.h"
#include "Corvane/Chains/WayPointMgr.h"
#include "Corvane/LevelRuntime/Level.h"
#include "Corvane/Resources/ResourceTable.h"

#include "FaynAppFramework/Drawing/Graphics.h"
#include "FaynAppFramework/Foundation/Transform.h"
#include "FaynAppFramework/Images/Image.h"

#include <algorithm>
#include <cmath>

namespace Fayn {

using BallSupport::Scaled;
using BorlLib::TruncToInt;

void CurveMgr::DrawBalls(BallDrawer& theDrawer) {
  for (Ball* aBall : mBallList) {
    const int aLayer = mWayPointMgr->GetPriority(aBall);
    // A shadow never falls on top of the touching ball ahead where that one passes under a bridge.
    int aShadowLayer = aLayer;
    // With this ball on layer 3 and the one ahead on layer 1, the shadow goes to layer 1 and the
    // ball to layer 3. If the one ahead is on layer 4, both stay on 3.
    if (Ball* aNext = aBall->GetNextBall(true))
      aShadowLayer = std::min(aLayer, mWayPointMgr->GetPriority(aNext));
    theDrawer.AddBall(aBall, aLayer);
    theDrawer.AddShadow(aBall, aShadowLayer);
    if (aBall->HasOverlays()) theDrawer.AddOverlay(aBall, aLayer);
    if (aBall->HasUnderlays()) theDrawer.AddUnderlay(aBall, aLayer);
  }
  // A merging shot is not compared with its neighbours: its shadow shares its own layer, and no
  // overlay or underlay is queued for it.
  for (Bullet* aShot : mMergingBullets) {
    const int aLayer = mWayPointMgr->GetPriority(aShot);
    theDrawer.AddBall(aShot, aLayer);
    theDrawer.AddShadow(aShot, aLayer);
  }
}

void CurveMgr::DrawMisc(Graphics* g, int theLayer, bool) {
  Image* anImage = IMAGE_PATH_SPARKLES;
  for (const PathSparkle& aSparkle : mPathSparkles) {
    // The draw state is set and put back for each sparkle, including those of other layers, so g
    // leaves the loop with mode 0 and colorizing off.
    g->SetDrawMode(1);
    g->SetColorizeImages(true);
    g->SetColor(Color(255, 255, 0));
    if (aSparkle.mPriority == theLayer && anImage != nullptr) {
      g->DrawImageCel(anImage, Scaled(aSparkle.mX) - anImage->GetCelWidth() / 2,
                      Scaled(aSparkle.mY) - anImage->GetCelHeight() / 2, aSparkle.mCel);
    }
    g->SetColorizeImages(false);
    g->SetDrawMode(0);
  }
}

void CurveMgr::DrawSkullPathShit(Graphics* g, int theLayer) {
  for (WarningLight& aLight : mWarningLights)
    if (aLight.mPriority == theLayer) aLight.Draw(g);
}

void CurveMgr::DrawAboveBalls(Graphics* g) {
  if (mBoard != nullptr && mBoard->IsPaused()) return;
  for (Ball* aBall : mBallList) aBall->DrawAboveBalls(g);
}

void CurveMgr::DrawUnderBalls(Graphics*) {}

void CurveMgr::DrawTopLevel(Graphics* g) {
  Image* aSplat = IMAGE_BOSS_SQUID_SPLAT;
  // The width divides the blot size below, so an image without width has to stop here.
  if (aSplat == nullptr || aSplat->GetWidth() <= 0) return;
  const Boss* aBoss = mLevel != nullptr ? mLevel->mBoss : nullptr;
  for (const InkBlot& aBlot : mInkBlots) {
    if (aBlot.mDelay > 0) continue;
    int anAlpha = TruncToInt(aBlot.mAlpha);
    // Blots fade along with the boss: at a boss alpha of 120, a blot at 200 is drawn at 120, while
    // one at 80 stays at 80. Without a boss, or with one at full alpha, the blot's own value
    // counts.
    if (aBoss != nullptr && std::fabs(aBoss->mAlpha - 255) > 0.000001f)
      anAlpha = std::min(anAlpha, TruncToInt(aBoss->mAlpha));
    if (anAlpha != 255) {
      g->SetColorizeImages(true);
      g->SetColor(Color(255, 255, 255, std::clamp(anAlpha, 0, 255)));
    }
    // A fading blot stretches downward.
    const float aStretch = (255 - aBlot.mAlpha) / 255;
    // Scales the image so that it is mSize wide; the height gets the same factor plus the stretch.
    const float sx = aBlot.mSize / float(aSplat->GetWidth());
    Transform aTransform;
    if (g->Get3D() != nullptr) aTransform.RotateRad(aBlot.mRotation);
    aTransform.Scale(sx, sx + aStretch);
    // The 3D path moves the blot down by half of the added height: an image 100 high with a
    // stretch of 0.5 grows by 50 and moves by 25. The other path draws at the blot's own position,
    // without this shift or the rotation.
    if (g->Get3D() != nullptr)
      g->DrawImageTransformF(aSplat, aTransform, aBlot.mX,
                             aBlot.mY + float(aSplat->GetHeight()) * aStretch / 2);
    else
      g->DrawImageTransform(aSplat, aTransform, aBlot.mX, aBlot.mY);
    g->SetColorizeImages(false);
  }
}

void CurveMgr::DrawCurve(Graphics* g) { mWayPointMgr->DrawCurve(g, Color(255, 0, 0), mDangerPoint); }

void CurveMgr::DrawTunnel(Graphics* g, int theLayer) { mWayPointMgr->DrawTunnel(g, theLayer); }

}  // namespace Fayn
