// The aim guides: where the frog's line of fire meets a ball or a wall. Guide 0 is the band the accuracy
// power and suck mode show; guide 1 is where the laser and lightning frogs send their beams.
#include "Corvane/Board/Board.h"

#include "BorlLib/MathUtils.h"
#include "Corvane/App/GameApp.h"
#include "Corvane/Chains/Ball.h"
#include "Corvane/Chains/Bullet.h"
#include "Corvane/Chains/CurveMgr.h"
#include "Corvane/Chains/Gun.h"
#include "Corvane/LevelRuntime/GameHelpers.h"
#include "Corvane/LevelRuntime/Level.h"
#include "Corvane/Resources/ResourceTable.h"

#include "FaynAppFramework/Drawing/FaynVertex.h"
#include "FaynAppFramework/Drawing/Graphics.h"
#include "FaynAppFramework/Foundation/Color.h"

#include <cmath>

namespace Fayn {

namespace {

// Layout units.
constexpr float kMouthDistance = 33;
// Half the band's width at the mouth before the 14-unit inset below, which leaves 14 to either
// side.
constexpr float kAccuracyHalfWidth = 28;
constexpr float kLaserOffset = 5;
constexpr int kWallStep = 5;
constexpr float kFreeLength = 1000;
constexpr float kOvershoot = 20;
constexpr float kEndHalfWidth = 15;
constexpr float kRedrawDistance = 20;

// The accuracy band's colour in 3D by the loaded ball's colour (alpha set apart).
constexpr Color kGuideColors[kNumBallColors] = {Color(0, 80, 255), Color(255, 255, 0), Color(255, 0, 0),
                                                Color(0, 200, 0),  Color(175, 0, 255), Color(255, 255, 255)};
constexpr Color kColorblindGreen(128, 128, 128);
constexpr Color kColorblindPurple(30, 30, 30);

// -1 stands for both no ball and a ball on no curve, so UpdateGuide can compare old and new
// without null checks.
int CurveNumOf(const Ball* theBall) {
  return theBall != nullptr && theBall->mCurve != nullptr ? theBall->mCurve->mCurveNum : -1;
}

int ColorOf(const Ball* theBall) { return theBall != nullptr ? theBall->GetColorType() : -1; }

}  // namespace

// Finds what the line of fire meets, moves the guide-ball mark there and rebuilds the band's
// corners if needed. FireFromClick later relies on the mGuideBall and mGuideBlocked left here.
void Board::UpdateGuide(bool theLaserGuide) {
  if (mGun == nullptr) return;
  const int aGuide = theLaserGuide ? 1 : 0;
  // Stays -1 unless the wall walk below stops the line.
  mGuideLength = -1;

  // The gun's angle 0 points down the screen: a quarter turn less gives sa = -1 and ca = 0, so d
  // is (0, 1) with y growing downward.
  const float anAngle = mGun->GetAngle() - 1.570795f;
  const float sa = sinf(anAngle);
  const float ca = cosf(anAngle);
  const FaynVector3 d(ca, -sa, 0);
  // (sa, ca) is at right angles to d, so e reaches sideways from the line at its far end.
  const FaynVector3 e(kEndHalfWidth * sa, kEndHalfWidth * ca, 0);
  const float cx = float(mGun->GetCenterX());
  const float cy = float(mGun->GetCenterY());
  const FaynVector3 aMouth(cx + sa + kMouthDistance * ca, cy + ca - kMouthDistance * sa, 0);
  FaynVector3 a;
  FaynVector3 b;
  if (theLaserGuide) {
    a = FaynVector3(aMouth.x + kLaserOffset * sa, aMouth.y, 0);
    b = FaynVector3(aMouth.x - kLaserOffset * sa, aMouth.y, 0);
  } else {
    const FaynVector3 aHalf(kAccuracyHalfWidth * sa, kAccuracyHalfWidth * ca, 0);
    a = aMouth - aHalf;
    b = aMouth + aHalf;
  }

  mGuideBlocked = false;
  float t = 10000000.0f;
  Ball* aFound = nullptr;
  // Sucking needs an empty mouth; with a ball loaded the guide works as for a shot even in suck
  // mode.
  const bool isSucking = gSuckMode && mGun->GetBullet() == nullptr;
  const bool skipExploding = isSucking ? mGun->LaserMode() : true;
  const int aNumCurves = mLevel != nullptr ? mLevel->mNumCurves : 0;
  // A ball reported by a later curve replaces an earlier one, and an exploding ball is not taken
  // as the target.
  for (int i = 0; i < aNumCurves; ++i) {
    Ball* aBall = mLevel->mCurveMgr[i]->CheckBallIntersection(aMouth, d, t, skipExploding);
    if (aBall != nullptr && !aBall->GetIsExploding()) aFound = aBall;
  }
  // Either edge of the beam touching the treasure is enough, and only for a laser.
  if (!isSucking && mTreasurePoint != nullptr && !mTreasureHit && mGun->LaserMode() &&
      (LazerHitTreasure(a, d, t) || LazerHitTreasure(b, d, t)))
    mGuideBlocked = true;

  // The treasure outranks a ball: with mGuideBall null, a laser shot in FireFromClick reaches its
  // treasure branch.
  if (mGuideBlocked) {
    if (mGuideBall != nullptr) {
      mGuideBall->mIsGuideBall = false;
      mGuideBall->DoLaserAnim(false, nullptr);
    }
    mGuideBall = nullptr;
  } else {
    if (aFound == nullptr) t = kFreeLength / d.Magnitude();
    // The old ball loses its mark even if it is found again; the marking further down then
    // restores it.
    if (mGuideBall != nullptr) {
      mGuideBall->mIsGuideBall = false;
      mGuideBall->DoLaserAnim(false, nullptr);
    }
    if (mLevel != nullptr) {
      // Walks the line in steps of 5, so a wall starting at 52 units stops it at 55. A wall in
      // front of the ball drops the ball as target.
      for (int k = 0; float(k) < t; k += kWallStep) {
        const FaynVector3 aPoint = aMouth + d * float(k);
        if (!mLevel->PointIntersectsWall(aPoint.x, aPoint.y)) continue;
        t = float(k);
        mGuideLength = float(k);
        mGuideTarget = aPoint;
        aFound = nullptr;
        break;
      }
    }
    // Must run while mGuideBall is still the old ball. Only a change of colour or curve switches
    // the effect: the old colour goes off on all curves, the new one on only on the curve of its
    // ball.
    if (mGun->LightningMode()) {
      const int anOldColor = ColorOf(mGuideBall);
      const int aNewColor = ColorOf(aFound);
      const int aNewCurve = CurveNumOf(aFound);
      if (anOldColor != aNewColor || CurveNumOf(mGuideBall) != aNewCurve) {
        if (anOldColor != -1)
          for (int i = 0; i < aNumCurves; ++i) mLevel->mCurveMgr[i]->ElectrifyBalls(anOldColor, false);
        if (aNewColor != -1) aFound->mCurve->ElectrifyBalls(aNewColor, true);
      }
    }
    mGuideBall = aFound;
    if (mGuideBall != nullptr) {
      mGuideBall->mIsGuideBall = true;
      if (mGun->GetType() == FrogType_Laser) mGuideBall->DoLaserAnim(true, mGun);
    }
  }

  const FaynVector3 anEnd = aMouth + d * (t + kOvershoot);
  const FaynVector3 aToStored = anEnd - mGuideCenter[aGuide];
  // Small moves keep the stored band: an end point shifted by 12 units changes nothing, one
  // shifted by 20 rebuilds it. The target ball above is already up to date either way.
  if (!mGuideDirty[aGuide] && mGuideOn && aToStored.Magnitude() < kRedrawDistance) return;

  mGuideCenter[aGuide] = anEnd;
  mGuideOn = true;
  mGuideDirty[aGuide] = false;
  const FaynVector3 anInset(14 * sa, 14 * ca, 0);
  // The corners run around the outline: two at the mouth, then two at the far end. PolyFill takes
  // them in this order.
  const FaynVector3 aCorners[4] = {a + anInset, b - anInset, anEnd + e, anEnd - e};
  for (int i = 0; i < 4; ++i) {
    const float x = mApp != nullptr ? mApp->ScaleNum(aCorners[i].x) : aCorners[i].x;
    const float y = mApp != nullptr ? mApp->ScaleNum(aCorners[i].y) : aCorners[i].y;
    mGuidePoints[aGuide][i] = TPoint<int>(BorlLib::TruncToInt(x), BorlLib::TruncToInt(y));
  }
}

void Board::DrawGuide(Graphics* g) {
  const Bullet* aLoaded = mGun != nullptr ? mGun->GetBullet() : nullptr;
  // The frame number lets the band be drawn once per update, however often this is called.
  if (gDrawGuideFrame == mUpdateCount || aLoaded == nullptr || mAccuracyTimer <= 0 || IsPaused()) return;
  gDrawGuideFrame = mUpdateCount;

  int anAlpha = 128;
  // Fades over the last 300 updates: 299 left gives 127, 150 gives 68 and 1 gives 8. Suck mode
  // overrides the fade.
  if (mAccuracyTimer > 0 && mAccuracyTimer < 300) anAlpha = mAccuracyTimer * 120 / 300 + 8;
  if (gSuckMode) anAlpha = 128;

  const int aColor = aLoaded->GetColorType();
  const bool isColorblind = mApp != nullptr && mApp->mColorblind;
  const TPoint<int>* aCorners = mGuidePoints[0];
  if (g->Get3D() != nullptr) {
    Color aTint = aColor >= 0 && aColor < kNumBallColors ? kGuideColors[aColor] : Color(255, 255, 255);
    if (isColorblind && aColor == 3) aTint = kColorblindGreen;
    if (isColorblind && aColor == 4) aTint = kColorblindPurple;
    // Yellow, colour 1, gets half the strength, 64 at most.
    aTint.mAlpha = aColor == 1 ? anAlpha / 2 : anAlpha;
    // A strip zigzags between the two sides, hence 0, 3, 1, 2 instead of the outline order.
    const FaynVertex2D aStrip[4] = {
        FaynVertex2D(float(aCorners[0].mX), float(aCorners[0].mY), 0, 0),
        FaynVertex2D(float(aCorners[3].mX), float(aCorners[3].mY), 1, 0),
        FaynVertex2D(float(aCorners[1].mX), float(aCorners[1].mY), 0, 1),
        FaynVertex2D(float(aCorners[2].mX), float(aCorners[2].mY), 1, 1),
    };
    // On a wide display the playfield sits inside a margin on either side; the drawing context's translation
    // already puts the board there for these triangles as for everything else, so a further shift by the
    // margin would lay the band beside the frog, into the margin.
    g->PushState();
    g->SetColor(aTint);
    g->SetColorizeImages(true);
    g->SetDrawMode(0);
    g->DrawTrianglesTexStrip(IMAGE_FROG_ACCURACY_GUIDE, aStrip, 2);
    g->SetDrawMode(1);
    g->DrawTrianglesTexStrip(IMAGE_FROG_ACCURACY_GUIDE, aStrip, 2);
    g->PopState();
    return;
  }

  Color aFill(aColor >= 0 && aColor < kNumBallColors ? int(gBallColors[aColor]) : 0xFFFFFF, anAlpha);
  if (isColorblind && aColor == 3) aFill = Color(128, 128, 128, anAlpha);
  if (isColorblind && aColor == 4) aFill = Color(30, 30, 30, anAlpha);
  g->SetColor(aFill);
  g->PolyFill(aCorners, 4);
}

void Board::GetGuideTargetCenter(int* x, int* y, bool theSecond) const {
  const FaynVector3& aTarget = mGuideCenter[theSecond ? 1 : 0];
  *x = BorlLib::TruncToInt(aTarget.x);
  *y = BorlLib::TruncToInt(aTarget.y);
}

// During teardown the balls go after the board has let its state go: nothing to forget then.
void Board::CheckShouldClearGuideBall(Ball* theBall) {
  // Called for a ball that may be the target; forgetting it keeps UpdateGuide and FireFromClick
  // from using a stale pointer. Both guides are marked for a rebuild.
  if (mTearingDown || mGuideBall == nullptr || mGuideBall != theBall) return;
  mGuideBall = nullptr;
  mGuideDirty[0] = true;
  mGuideDirty[1] = true;
}

void Board::GuideBallInvalidated() {
  if (!mTearingDown) mGuideBall = nullptr;
}

}  // namespace Fayn
