#include "Corvane/Chains/HoleMgr.h"

#include "BorlLib/MathUtils.h"
#include "Corvane/Chains/BallSupport.h"
#include "Corvane/Resources/ResourceTable.h"

#include <algorithm>
#include <cmath>

namespace Fayn {

namespace {

// Far beyond any angle a curve gives; adding a turn to a larger float may change nothing, so such an
// angle is reduced at once instead of looped.
constexpr float kLoopableRotation = 100000.0f;

}  // namespace

void SetupHole(int& x, int& y, float& theRotation) {
  // The 96 by 96 unit skull is centred on the curve's end point.
  x -= 48;
  y -= 48;

  if (!std::isfinite(theRotation)) theRotation = 0;
  if (std::fabs(theRotation) > kLoopableRotation) theRotation = std::fmod(theRotation, kTwoPi);
  while (theRotation < 0) theRotation += kTwoPi;
  while (theRotation > kTwoPi) theRotation -= kTwoPi;

  // The art is drawn for quarter turns: snap angles near one onto it.
  static constexpr struct {
    float mNear;
    float mSnap;
  } kSnaps[] = {{0, 0}, {1.570795f, 1.570795f}, {3.14159f, 3.14159f}, {4.712385f, 4.712385f}, {kTwoPi, 0}};
  for (const auto& aSnap : kSnaps) {
    if (std::fabs(theRotation - aSnap.mNear) < 0.2f) {
      theRotation = aSnap.mSnap;
      break;
    }
  }
}

HoleInfo::HoleInfo() { ResetRings(); }

HoleInfo::~HoleInfo() = default;

void HoleInfo::SetPctOpen(float thePct) {
  if (thePct < mPctOpen && mVisible) {
    mTargetPct = thePct;
  } else {
    mPctOpen = thePct;
    mTargetPct = -1;
  }
}

void HoleInfo::ResetRings() {
  // Ring 0 waits at its first cel for the skull to open; the others wait for their turn.
  for (FireRing& aRing : mRings) aRing = FireRing();
  mRings[1].mCel = -1;
  mRings[2].mCel = -1;
}

void HoleInfo::UpdateRing(int theRing, int theSpeed, int theNumCels) {
  FireRing& aRing = mRings[theRing];
  const bool advance = mUpdateCount % theSpeed == 0;
  if (theRing == 0) {
    if (aRing.mCel == -1) return;
    aRing.mAlpha = std::min(aRing.mAlpha + 255.0f / (float(theNumCels) * 6), 255.0f);
    if (advance && ++aRing.mCel >= theNumCels) aRing.mCel = -1;  // plays once as the skull opens
    return;
  }
  // Ring 1 follows ring 0's last cel, ring 2 half a cycle of ring 1: the two loop out of step.
  const int aStartCel = theRing == 1 ? 21 : theNumCels / 2;
  if (aRing.mAlpha == 0 && mRings[theRing - 1].mCel == aStartCel) {
    aRing.mCel = 0;
    aRing.mAlpha = 128;
    return;
  }
  if (aRing.mCel == -1) return;
  aRing.mAlpha = std::min(aRing.mAlpha + 128.0f / float(theSpeed * 10), 255.0f);
  if (advance && ++aRing.mCel >= theNumCels) {
    aRing.mCel = 0;
    aRing.mAlpha = 128;
  }
}

void HoleInfo::Update() {
  if (mGray)
    mGrayAlpha = std::min(mGrayAlpha + 2, 255.0f);
  else if (mGrayAlpha > 0)
    mGrayAlpha = std::max(mGrayAlpha - 1, 0.0f);

  ++mUpdateCount;

  if (mTargetPct >= 0 && mPctOpen > mTargetPct) {
    mPctOpen -= 0.01f;
    if (mTargetPct > mPctOpen) {
      mPctOpen = mTargetPct;
      mTargetPct = -1;
    }
  }

  // A wider skull animates its rings faster: a cel every 3 to 7 updates.
  int aSpeed = BorlLib::TruncToInt(7 - 4 * mPctOpen);
  if (aSpeed <= 2) aSpeed = 3;
  if (aSpeed > 7) aSpeed = 7;
  const int aNumCels = BallSupport::ImageCels(IMAGE_INFERNO_RING_ID);

  if (!mVisible) return;
  if (mPctOpen > 0) {
    for (int i = 0; i < kNumRings; ++i) UpdateRing(i, aSpeed, aNumCels);
    return;
  }

  // Closed: the rings keep turning while they fade out, then start over.
  bool allOut = true;
  for (FireRing& aRing : mRings) {
    if (aRing.mAlpha > 0) {
      if (mUpdateCount % aSpeed == 0 && ++aRing.mCel >= aNumCels) aRing.mCel = 0;
      aRing.mAlpha -= 2;
      if (aRing.mAlpha <= 0) aRing.mAlpha = 0;
    }
    if (aRing.mAlpha != 0) allOut = false;
  }
  if (allOut) ResetRings();
}

HoleMgr::HoleMgr() = default;

HoleMgr::~HoleMgr() = default;

int HoleMgr::PlaceHole(int theCurveNum, int x, int y, float theRotation, bool visible) {
  // Every level has at most four curves; a fifth hole has no slot.
  if (mNumHoles >= kMaxHoles) return -1;
  SetupHole(x, y, theRotation);
  HoleInfo& aHole = mHoles[mNumHoles];
  aHole = HoleInfo();
  aHole.mX = x;
  aHole.mY = y;
  aHole.mRotation = theRotation;
  aHole.mVisible = visible;
  aHole.mCurveNum = theCurveNum;
  return mNumHoles++;
}

void HoleMgr::UpdateHoleInfo(int theIndex, int x, int y, float theRotation, bool visible) {
  HoleInfo* aHole = GetHole(theIndex);
  if (aHole == nullptr) return;
  SetupHole(x, y, theRotation);
  aHole->mX = x;
  aHole->mY = y;
  aHole->mRotation = theRotation;
  aHole->mVisible = visible;
}

HoleInfo* HoleMgr::GetHole(int theIndex) {
  if (theIndex < 0 || theIndex >= mNumHoles) return nullptr;
  return &mHoles[theIndex];
}

void HoleMgr::SetPctOpen(int theIndex, float thePct) {
  HoleInfo* aHole = GetHole(theIndex);
  if (aHole == nullptr) return;
  // Saved games reach here: keep the fraction a skull can show.
  aHole->SetPctOpen(std::isnan(thePct) ? 0.0f : std::clamp(thePct, 0.0f, 1.0f));
  if (!aHole->mVisible) RaiseLinks(*aHole);
}

void HoleMgr::RaiseLinks(const HoleInfo& theHole) {
  // Links come from the level; one outside the holes placed is ignored.
  for (int32_t aLink : theHole.mLinks) {
    HoleInfo* aLinked = GetHole(aLink);
    if (aLinked != nullptr && aLinked->mPctOpen < theHole.mPctOpen) aLinked->SetPctOpen(theHole.mPctOpen);
  }
}

void HoleMgr::Update() {
  for (int i = 0; i < mNumHoles; ++i) {
    RaiseLinks(mHoles[i]);
    mHoles[i].Update();
  }
}

}  // namespace Fayn
