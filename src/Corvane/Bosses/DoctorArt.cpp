// The doctor's staffs, face and hair: a staff rises, tilts and glows before its shots leave and sinks when
// they are gone; face and hair follow the staff that fired last and grimace at a hit. And their drawing.
#include "Corvane/Bosses/BossDoctor.h"

#include "Corvane/App/GameApp.h"
#include "Corvane/App/ScreenScale.h"
#include "Corvane/Bosses/BossArt.h"
#include "Corvane/Resources/ResourceTable.h"
#include "Corvane/Screens/ScreenImages.h"

#include "FaynAppFramework/Drawing/Graphics.h"
#include "FaynAppFramework/Foundation/Transform.h"
#include "FaynAppFramework/Images/Image.h"

#include <algorithm>

namespace Fayn {

namespace {

// Runs a small state machine for each staff and draws the boss from the result. UpdateFace either
// plays the hit grimace, during which it moves neither staff, or steps both staffs through
// UpdateStaffState. There mPendingShots decides the phase: above 0 the staff rises and then glows,
// at 0 it sinks. Both staffs share one face and one head of hair, so mDrivesFace says which of
// them may change the cels. Raise and face offsets are negative upwards, and the drawing methods
// only read this state.
constexpr float kRiseStep = 3;
constexpr float kLowerStep = 4;
constexpr float kFullRaise = 50;
constexpr float kFaceLimit = -15;
constexpr float kMaxAngle = 0.2617994f;  // 15 degrees
// Times count updates and may be fractions: 50 / 3 = 16.67 up and 50 / 4 = 12.5 down, so the
// clamped moves take 17 and 13 updates. The face steps derive from them, 0.9 up and 1.2 down, so
// the face keeps pace with the staff.
constexpr float kRiseTime = kFullRaise / kRiseStep;
constexpr float kLowerTime = kFullRaise / kLowerStep;
constexpr float kAngleStep = kMaxAngle / kRiseTime;
constexpr float kFaceRiseStep = -kFaceLimit / kRiseTime;
constexpr float kFaceReturnStep = -kFaceLimit / kLowerTime;
// Truncated to 4 and, for the return, 3 updates. Both are divisors of a remainder, so neither time
// may drop below 4.
constexpr int kFaceAdvanceInterval = int(kRiseTime / 4);
constexpr int kFaceReturnInterval = int(kLowerTime / 4);

bool Is3D() { return gApp != nullptr && gApp->Is3DAccelerated(); }

// Whole numbers, as the glow's fade leaves them.
float FadedBy(float theAlpha, float theStep) { return std::max(float(int(theAlpha - theStep)), 0.0f); }

Color CappedAlpha(const Color& theColor, float theCap) {
  Color aColor = theColor;
  aColor.mAlpha = std::min(aColor.mAlpha, int(theCap));
  return aColor;
}

}  // namespace

// Hair art with fewer than three cel columns takes one step per 12 updates; with more than fourteen the
// quotient would be 0, so the interval is at least 1.
int BossDoctor::HairInterval(int theColumns) {
  // Five columns, for example, give 3 steps and int(12.5 / 3) = 4 updates a cel.
  const int aSteps = std::max(theColumns - 2, 1);
  return std::max(int(kLowerTime / float(aSteps)), 1);
}

void BossDoctor::UpdateFace() {
  if (!mHitReaction) {
    UpdateStaffState(&mStaffActive[kRightStaff], 0.75f, mStaffs[kRightStaff]);
    UpdateStaffState(&mStaffActive[kLeftStaff], 0.75f, mStaffs[kLeftStaff]);
    return;
  }
  // Both cels stop at their last column, so the grimace holds there however long the offset takes.
  if (mUpdateCount % 6 == 0) {
    if (mFaceCel < CelColumns(IMAGE_BOSS_DOCTOR_FACES) - 1) ++mFaceCel;
    if (mHairCel < CelColumns(IMAGE_BOSS_DOCTOR_HAIR) - 1) ++mHairCel;
  }
  // The face climbs 1 an update to -15 and comes back at 1.5, so a grimace from rest lasts 15 + 10
  // updates.
  if (mHitReactionRising) {
    mFaceOffsetY -= 1;
    if (mFaceOffsetY <= kFaceLimit) {
      mFaceOffsetY = kFaceLimit;
      mHitReactionRising = false;
    }
    return;
  }
  mFaceOffsetY += 1.5f;
  if (mFaceOffsetY >= 0) {
    mFaceOffsetY = 0;
    mFaceCel = mHairCel = 0;
    mHitReaction = false;
  }
}

void BossDoctor::UpdateStaffState(bool* isActive, float theMaxGlowScale, DoctorStaff& s) {
  // A staff that has come to rest may still have glow left. The scale is kept until the alpha is
  // gone, or the rings would vanish in mid-fade.
  if (!*isActive) {
    if (s.mGlowAlpha > 0) s.mGlowAlpha = FadedBy(s.mGlowAlpha, 6);
    if (s.mGlowAlpha <= 0) s.mGlowScale = 0;
    return;
  }
  const bool mayDriveFace = s.mDrivesFace && !mHitReaction;
  if (s.mPendingShots > 0 && s.mRaise > -kFullRaise) {
    if (mayDriveFace && mFaceOffsetY > kFaceLimit)
      mFaceOffsetY = std::max(mFaceOffsetY - kFaceRiseStep, kFaceLimit);
    s.mRaise = std::max(s.mRaise - kRiseStep, -kFullRaise);
    s.mAngle = std::min(s.mAngle + kAngleStep, kMaxAngle);
    if (mayDriveFace) {
      // The hair advances one cel at a time: from rest the raise passes -16 on the sixth update
      // (-18) and reaches -33 on the eleventh.
      if (mHairCel == 0 && s.mRaise <= -16)
        mHairCel = 1;
      else if (mHairCel == 1 && s.mRaise <= -33)
        mHairCel = 2;
      if (mUpdateCount % kFaceAdvanceInterval == 0 && mFaceCel <= 2) ++mFaceCel;
    }
  } else if (s.mPendingShots > 0) {
    // At the top the glow gains 8 an update, so 32 updates take it from 0 to 255. PreState0Helper
    // lets no shot go before that.
    s.mGlowAlpha = std::min(s.mGlowAlpha + 8, 255.0f);
    if (s.mGlowScale < theMaxGlowScale) s.mGlowScale = std::min(s.mGlowScale + 0.05f, theMaxGlowScale);
  } else if (s.mPendingShots == 0 && s.mRaise < 0) {
    // Sinking from the top takes 13 updates. A full glow loses 13 * 12 = 156 meanwhile, and the
    // inactive branch fades the remaining 99.
    s.mRaise = std::min(s.mRaise + kLowerStep, 0.0f);
    s.mAngle = std::max(s.mAngle - kAngleStep, 0.0f);
    if (s.mGlowScale != 0 && mFaceOffsetY < 0) mFaceOffsetY = std::min(mFaceOffsetY + kFaceReturnStep, 0.0f);
    if (mayDriveFace) {
      if (mUpdateCount % HairInterval(CelColumns(IMAGE_BOSS_DOCTOR_HAIR)) == 0) ++mHairCel;
      if (mHairCel >= CelColumns(IMAGE_BOSS_DOCTOR_HAIR)) mHairCel = 0;
      if (mFaceCel > 0 && mUpdateCount % kFaceReturnInterval == 0) --mFaceCel;
    }
    if (s.mGlowAlpha > 0) s.mGlowAlpha = FadedBy(s.mGlowAlpha, 12);
    if (s.mRaise >= 0) {
      if (s.mGlowAlpha <= 0) s.mGlowScale = 0;
      *isActive = false;
      if (mayDriveFace) mHairCel = 0;
    }
  }
}

void BossDoctor::DrawBossSpecificArt(Graphics* g) {
  if (mAlpha <= 0) return;
  // The shake is added to the corner that hair, rods and face are placed from, so they move as
  // one.
  const int aLeft = int(mX - float(mWidth / 2) + float(mShakeX));
  const int aTop = int(mY - float(mHeight / 2) + float(mShakeY));
  g->PushState();
  if (mAlpha < 255) {
    g->SetColorizeImages(true);
    g->SetColor(Color(255, 255, 255, int(mAlpha)));
  }
  if (IMAGE_BOSS_DOCTOR_HAIR != nullptr)
    g->DrawImageCel(IMAGE_BOSS_DOCTOR_HAIR, Scaled(aLeft + 3), int(float(Scaled(aTop + 2)) + mFaceOffsetY),
                    mHairCel);
  const struct {
    Image* mImage;
    int mX;
    const DoctorStaff& mStaff;
  } kRods[] = {{IMAGE_BOSS_DOCTOR_ROD_RIGHT, aLeft + 130, mStaffs[kRightStaff]},
               {IMAGE_BOSS_DOCTOR_ROD_LEFT, aLeft, mStaffs[kLeftStaff]}};
  // Drawn after the hair and before the face, so the rods lie between them.
  for (const auto& aRod : kRods) {
    if (aRod.mImage == nullptr) continue;
    const int x = Scaled(aRod.mX);
    const int y = int(Scaled(float(aTop + 52) + aRod.mStaff.mRaise));
    if (Is3D())
      g->DrawImageRotatedF(aRod.mImage, float(x), float(y), aRod.mStaff.mAngle);
    else
      g->DrawImageRotated(aRod.mImage, x, y, aRod.mStaff.mAngle);
  }
  if (IMAGE_BOSS_DOCTOR_FACES != nullptr)
    g->DrawImageCel(IMAGE_BOSS_DOCTOR_FACES, Scaled(aLeft + 55), int(Scaled(float(aTop + 37) + mFaceOffsetY)),
                    mFaceCel);
  const DoctorStaff& aRight = mStaffs[kRightStaff];
  // The three layers take the whole, half and a third of this in integer division: 255 gives 255,
  // 127 and 85.
  const int a = int(aRight.mGlowAlpha);
  DrawGlowingRings(g, aRight.mGlowScale, Scaled(aRight.mRaise), Scaled(160.0f), Scaled(70.0f),
                   Color(255, 224, 0, a), Color(255, 255, 0, a / 2), Color(255, 0, 0, a / 3));
  const DoctorStaff& aLeftStaff = mStaffs[kLeftStaff];
  const int b = int(aLeftStaff.mGlowAlpha);
  DrawGlowingRings(g, aLeftStaff.mGlowScale, Scaled(aLeftStaff.mRaise), Scaled(15.0f), Scaled(70.0f),
                   Color(36, 18, 53, b), Color(36, 18, 53, b / 2), Color(255, 0, 0, b / 3));
  g->PopState();
}

void BossDoctor::DrawGlowingRings(Graphics* g, float theScale, float theRaise, float dx, float dy,
                                  const Color& theRings, const Color& theOuter, const Color& theInner) {
  const int aLeft = int(mX - float(mWidth / 2) + float(mShakeX));
  const int aTop = int(mY - float(mHeight / 2) + float(mShakeY));
  const float x = float(Scaled(aLeft)) + dx;
  const float y = float(Scaled(aTop)) + dy + theRaise;
  const struct {
    Image* mImage;
    float mScale;
    Color mColor;
  } kLayers[] = {{IMAGE_BOSS_DOCTOR_GLOW_RINGS, theScale, theRings},
                 {IMAGE_BOSS_DOCTOR_GLOW_CIRCLE, theScale / 0.51f, theOuter},
                 {IMAGE_BOSS_DOCTOR_GLOW_CIRCLE, theScale / 1.1f, theInner}};
  // Set here for each call, since the previous call switched colorizing off when it ended.
  g->SetColorizeImages(true);
  g->SetDrawMode(kDrawAdditive);
  for (const auto& aLayer : kLayers) {
    if (aLayer.mImage == nullptr) continue;
    Transform aTransform;
    aTransform.Scale(aLayer.mScale, aLayer.mScale);
    // The cap keeps the glow from outshining a boss that is fading: with mAlpha at 100, a ring
    // alpha of 255 is drawn at 100.
    g->SetColor(CappedAlpha(aLayer.mColor, mAlpha));
    if (Is3D())
      g->DrawImageTransformF(aLayer.mImage, aTransform, x, y);
    else
      g->DrawImageTransform(aLayer.mImage, aTransform, x, y);
  }
  g->SetDrawMode(kDrawNormal);
  g->SetColorizeImages(false);
}

}  // namespace Fayn
