// The lightning frog: three lists of beam pieces streaming out along the aim up to the guide's target,
// and the electric orb that is fired along them.
#include "Corvane/App/GameApp.h"
#include "Corvane/Board/Board.h"
#include "Corvane/Chains/Gun.h"
#include "Corvane/Resources/ResourceTable.h"

#include "BorlLib/MathUtils.h"
#include "FaynAppFramework/Foundation/MTRand.h"
#include "FaynAppFramework/Images/Image.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <vector>

namespace Fayn {

namespace {

float Distance(float x1, float y1, float x2, float y2) {
  return std::sqrt((x2 - x1) * (x2 - x1) + (y2 - y1) * (y2 - y1));
}

// The settings of the pieces of beam lists one, two and three.
struct BeamKind {
  // The address of the image pointer is kept, so EmitBeam reads the image at the moment a piece is
  // made, not when this table is built.
  Image* const* mImage;
  float mSpeed;
  Color mColor;
  // Change of alpha per step; 0 keeps it constant. In list two alpha climbs from 200 to 255,
  // turns, falls back to 200 and turns again.
  int32_t mAlphaStep;
  int32_t mMinAlpha;
};
const BeamKind kBeamKinds[3] = {
    {&IMAGE_FROG_BEAM_A, 1.6f, Color(255, 255, 255, 255), 0, 0},
    {&IMAGE_FROG_BEAM_B, 2.5f, Color(255, 255, 255, 200), 1, 200},
    {&IMAGE_FROG_BEAM_C, 0.5f, Color(96, 0, 150, 255), 0, 0},
};

// A new piece at the front of its list (newest first), at the centre, moving along beam angle b.
void EmitBeam(std::vector<BeamComponent>& theList, const BeamKind& theKind, int cx, int cy, float b) {
  BeamComponent aPiece;
  aPiece.mImage = *theKind.mImage;
  aPiece.mX = static_cast<float>(cx);
  aPiece.mY = static_cast<float>(cy);
  aPiece.mSpeed = theKind.mSpeed;
  aPiece.mDistance = 0;
  aPiece.mDX = theKind.mSpeed * std::cos(b);
  aPiece.mDY = -theKind.mSpeed * std::sin(b);
  aPiece.mAdditive = true;
  aPiece.mAlphaStep = theKind.mAlphaStep;
  aPiece.mMinAlpha = theKind.mMinAlpha;
  aPiece.mColor = theKind.mColor;
  // Insertion at the front keeps the oldest piece at the back, where InitBeams looks for the one
  // that has travelled furthest.
  theList.insert(theList.begin(), aPiece);
}

// Alpha moves in wide arithmetic: a loaded piece may carry any step.
int32_t StepAlpha(int32_t theAlpha, int32_t theStep) {
  const int64_t anAlpha = int64_t{theAlpha} + theStep;
  return static_cast<int32_t>(std::clamp<int64_t>(anAlpha, INT32_MIN, INT32_MAX));
}

// Pieces beyond this never return to the screen.
float MaxBeamDistance() { return gApp != nullptr ? gApp->ScreenScaleNum(1400.0f, 0.0f) : 1400.0f; }

}  // namespace

// Directions are built from this angle with cosine for x and negated sine for y. At mAngle
// 1.570795 the result is 0 and the beams run straight towards positive x.
float Gun::GetBeamAngle() const { return mAngle - 1.570795f; }

void Gun::DoLightningFrog(bool on) { SetFrogType(on ? FrogType_Lightning : FrogType_Normal, false); }

// Replaces the orb with a fresh one at the centre and undoes the fade set by FireElectricOrb on
// lists one and two. Their pieces stay where they are, at full and constant alpha; list three is
// not touched.
void Gun::ResetBeams() {
  mLightningActive = true;
  mElectricOrb = BeamComponent();
  mElectricOrb.mImage = IMAGE_FROG_ELECTRIC_ORB;
  mElectricOrb.mX = static_cast<float>(GetCenterX());
  mElectricOrb.mY = static_cast<float>(GetCenterY());
  mElectricOrb.mAdditive = true;
  mElectricOrb.mColor = Color(255, 255, 255, 255);
  for (std::vector<BeamComponent>* aList : {&mBeams1, &mBeams2})
    for (BeamComponent& aPiece : *aList) {
      aPiece.mAlphaStep = 0;
      aPiece.mMinAlpha = 0;
      aPiece.mColor.mAlpha = 255;
    }
}

void Gun::InitBeams() {
  mBeams1.clear();
  mBeams2.clear();
  mBeams3.clear();
  int tx = 0, ty = 0;
  if (mBoard != nullptr) mBoard->GetGuideTargetCenter(&tx, &ty, true);
  const float cx = static_cast<float>(GetCenterX()), cy = static_cast<float>(GetCenterY());
  // Two lengths are in use: mBeamLength, from centre to target, ends the orb's flight, while the
  // end point at mCornerDist decides when pieces are dropped.
  mBeamLength = Distance(cx, cy, static_cast<float>(tx), static_cast<float>(ty));
  // The fresh orb must be in place before the loop below, because StepBeamUpdate emits nothing
  // while an orb is flying and the loop waits for a piece in list three.
  ResetBeams();
  const float b = GetBeamAngle();
  mBeamEndX = cx + mCornerDist * std::cos(b);
  mBeamEndY = cy - mCornerDist * std::sin(b);
  // Run the beams forward until the slowest list reaches the end, so they start at full length. A piece
  // past the longest distance counts as reaching it, which bounds the loop.
  for (int i = 0; mBeams3.empty() || !ShouldRemoveBeamComponent(mBeams3.back()); ++i)
    StepBeamUpdate(i, false);
}

void Gun::EmitBeamA() { EmitBeam(mBeams1, kBeamKinds[0], GetCenterX(), GetCenterY(), GetBeamAngle()); }

void Gun::EmitBeamB() { EmitBeam(mBeams2, kBeamKinds[1], GetCenterX(), GetCenterY(), GetBeamAngle()); }

void Gun::EmitBeamC() { EmitBeam(mBeams3, kBeamKinds[2], GetCenterX(), GetCenterY(), GetBeamAngle()); }

// Existing pieces move before new ones are added, so a new piece spends its first step at the
// centre. A flying orb stops the supply, and the beams are not refilled behind it.
void Gun::StepBeamUpdate(int theStep, bool removePassed) {
  UpdateBeamVec(mBeams1, removePassed);
  UpdateBeamVec(mBeams2, removePassed);
  UpdateBeamVec(mBeams3, removePassed);
  if (ElectricOrbFlying()) return;
  // At speed 1.6 a piece every 15 steps gives a spacing of 24; list three, at 0.5 every 75 steps,
  // gets 37.5.
  if (theStep % 15 == 0) EmitBeamA();
  // The divisor is drawn anew each step from 1 to 6, which makes the spacing irregular: step 60
  // always emits, step 7 only when 1 is drawn.
  if (theStep % (Rand() % 6 + 1) == 0) EmitBeamB();
  if (theStep % 75 == 0) EmitBeamC();
}

void Gun::UpdateBeamVec(std::vector<BeamComponent>& theList, bool removePassed) {
  const bool anOrbFlying = ElectricOrbFlying();
  for (auto it = theList.begin(); it != theList.end();) {
    BeamComponent& aPiece = *it;
    aPiece.mX += aPiece.mDX;
    aPiece.mY += aPiece.mDY;
    aPiece.mDistance += aPiece.mSpeed;
    // During the orb's flight only pieces it has reached change alpha; those ahead hold theirs
    // until it comes level.
    if (aPiece.mAlphaStep != 0 && (!anOrbFlying || aPiece.mDistance <= mElectricOrb.mDistance))
      aPiece.mColor.mAlpha = StepAlpha(aPiece.mColor.mAlpha, aPiece.mAlphaStep);
    if (aPiece.mColor.mAlpha > 255 && aPiece.mAlphaStep > 0) {
      aPiece.mAlphaStep = -aPiece.mAlphaStep;
      aPiece.mColor.mAlpha = 255;
    } else if (aPiece.mColor.mAlpha < aPiece.mMinAlpha && aPiece.mAlphaStep < 0) {
      // With an orb flying the step stays negative, so a faded piece is held at its minimum
      // instead of brightening again. From 255 with step -20 it reaches 0 on the thirteenth step.
      if (!anOrbFlying) aPiece.mAlphaStep = -aPiece.mAlphaStep;
      aPiece.mColor.mAlpha = aPiece.mMinAlpha;
    }
    if (removePassed && ShouldRemoveBeamComponent(aPiece)) {
      // Erasing invalidates the iterator, so the loop goes on from the one that erase returns.
      it = theList.erase(it);
    } else {
      ++it;
    }
  }
}

// A piece is done when it has passed the end point on both axes in its direction of travel. If mDX
// is 0, either side counts as passed in x and the y test alone decides.
bool Gun::ShouldRemoveBeamComponent(const BeamComponent& thePiece) const {
  const bool aPastX = (thePiece.mX >= mBeamEndX && BorlLib::_geq(thePiece.mDX, 0, BorlLib::EPSILON)) ||
                      (thePiece.mX <= mBeamEndX && BorlLib::_leq(thePiece.mDX, 0, BorlLib::EPSILON));
  const bool aPastY = (thePiece.mY >= mBeamEndY && BorlLib::_geq(thePiece.mDY, 0, BorlLib::EPSILON)) ||
                      (thePiece.mY <= mBeamEndY && BorlLib::_leq(thePiece.mDY, 0, BorlLib::EPSILON));
  if (aPastX && aPastY) return true;
  // Written as a negation so that a distance that is not a number also ends the piece.
  return !(thePiece.mDistance <= MaxBeamDistance());
}

void Gun::UpdateBeams() {
  // The aim is followed only until the orb leaves; from then on pieces and orb keep the directions
  // they have.
  if (!ElectricOrbFlying()) RetargetBeams(0);
  StepBeamUpdate(mUpdateCount, true);
  if (mUpdateCount % 6 == 0) {
    const int aRows =
        mElectricOrb.mImage != nullptr && mElectricOrb.mImage->mRows > 1 ? mElectricOrb.mImage->mRows : 1;
    // The frame advances every sixth update and wraps at the row count: four rows give 0, 1, 2, 3,
    // 0. Without an image the count is 1, which avoids a division by zero.
    mElectricOrb.mCel = static_cast<int32_t>((int64_t{mElectricOrb.mCel} + 1) % aRows);
  }
  mElectricOrb.mX += mElectricOrb.mDX;
  mElectricOrb.mY += mElectricOrb.mDY;
  mElectricOrb.mDistance += mElectricOrb.mSpeed;
  // The length must be exceeded, not just met: at speed 20 and length 500, the orb is at 500 after
  // 25 updates and ends on the 26th.
  if (mElectricOrb.mDistance > mBeamLength) mLightningActive = false;
}

// The amount of theAngleChange is not used, only whether it is zero; the direction comes from
// GetBeamAngle, so mAngle must already hold the new value. With no turn and an unmoved target
// nothing is recalculated.
void Gun::RetargetBeams(float theAngleChange) {
  int tx = 0, ty = 0;
  if (mBoard != nullptr) mBoard->GetGuideTargetCenter(&tx, &ty, true);
  const float cx = static_cast<float>(GetCenterX()), cy = static_cast<float>(GetCenterY());
  if (tx != mBeamTargetX || ty != mBeamTargetY) {
    mBeamTargetX = tx;
    mBeamTargetY = ty;
    mBeamLength = Distance(cx, cy, static_cast<float>(tx), static_cast<float>(ty));
  } else if (theAngleChange == 0) {
    return;
  }
  const float b = GetBeamAngle();
  const float aDirX = std::cos(b), aDirY = -std::sin(b);
  mBeamEndX = cx + mCornerDist * aDirX;
  mBeamEndY = cy + mCornerDist * aDirY;
  RepositionBeamVec(mBeams1);
  RepositionBeamVec(mBeams2);
  RepositionBeamVec(mBeams3);
  mElectricOrb.mDX = mElectricOrb.mSpeed * aDirX;
  mElectricOrb.mDY = mElectricOrb.mSpeed * aDirY;
  // The orb sits 20 units further out than its travelled distance, on the same line as the beams.
  mElectricOrb.mX = cx + (20 + mElectricOrb.mDistance) * aDirX;
  mElectricOrb.mY = cy + (20 + mElectricOrb.mDistance) * aDirY;
}

void Gun::RepositionBeamVec(std::vector<BeamComponent>& theList) {
  if (theList.empty()) return;
  const float b = GetBeamAngle();
  const float aDirX = std::cos(b), aDirY = -std::sin(b);
  // One speed serves the whole list, since EmitBeam gives all pieces of a list the same one. The
  // empty check above is what makes front() valid.
  const float s = theList.front().mSpeed;
  const float cx = static_cast<float>(GetCenterX()), cy = static_cast<float>(GetCenterY());
  for (BeamComponent& aPiece : theList) {
    aPiece.mDX = s * aDirX;
    aPiece.mDY = s * aDirY;
    // Rebuilding the position from the travelled distance swings the beam round the centre without
    // losing progress: a piece at distance 24 stays 24 away.
    aPiece.mX = cx + aPiece.mDistance * aDirX;
    aPiece.mY = cy + aPiece.mDistance * aDirY;
  }
}

void Gun::FireElectricOrb() {
  const float b = GetBeamAngle();
  mElectricOrb.mDX = 20 * std::cos(b);
  mElectricOrb.mDY = -20 * std::sin(b);
  // This must match the length of the velocity above, because UpdateBeams adds mSpeed to the
  // distance and mDX and mDY to the position separately.
  mElectricOrb.mSpeed = 20;
  for (std::vector<BeamComponent>* aList : {&mBeams1, &mBeams2, &mBeams3})
    for (BeamComponent& aPiece : *aList) {
      // The minimum drops to 0 so that list two can fade out fully rather than stop at 200.
      aPiece.mMinAlpha = 0;
      aPiece.mAlphaStep = -20;
    }
}

}  // namespace Fayn
