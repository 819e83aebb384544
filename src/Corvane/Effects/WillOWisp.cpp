/*
 * Turns the flying-bug swarm into glowing wisps by overriding its set-up, turning and drawing.
 * SetupBug gives a critter a slow speed and a running colour fader, Update lets the base class
 * move the swarm and then retargets the faders that reached an end, and DrawBug combines the
 * fader's colour with a size pulse taken from the critter's own update count.
 */
#include "Corvane/Effects/WillOWisp.h"

#include "Corvane/App/GameApp.h"
#include "Corvane/App/ScreenScale.h"
#include "Corvane/Resources/ResourceTable.h"
#include "Corvane/Screens/ScreenImages.h"

#include "BorlLib/SafeRand.h"
#include "FaynAppFramework/Drawing/Graphics.h"
#include "FaynAppFramework/Foundation/Transform.h"
#include "FaynAppFramework/Images/Image.h"

#include <cmath>
#include <vector>

namespace Fayn {

namespace {

void StartFade(BorlLib::CommonColorFader& theFader) {
  // The length is 200 to 499, drawn anew for each leg, so wisps that start together drift out of
  // step.
  theFader.FadeOverTime(200 + BorlLib::SafeRand() % 300);
}

}  // namespace

int32_t WillOWisp::mSpawnCounter = 0;

const BorlLib::FColor WillOWisp::WISP_COLORS[4] = {
    {255, 255, 0, 255}, {141, 141, 255, 255}, {0, 0, 255, 255}, {255, 179, 179, 255}};

WillOWisp::WillOWisp() {
  mAvoidRect = TRect<int>(Scaled(100), Scaled(100), Scaled(600), Scaled(400));
  mMinCritters = 10;
  mMaxCritters = 15;
  mTurnBackTime = 100;
  mTurnBackHold = 100;
  mMinTurnTime = 300;
  mMaxTurnTime = 400;
  mSlowDownTime = 0;
  mMinFlyTime = 10;
  mMaxFlyTime = 25;
  mAnimDelay = 12;
  mMinRestTime = 100;
  mMaxRestTime = 500;
  mAccelTime = 0;
  mMaxTurnDegrees = 360;
  mCanRest = false;
  mTurnOnlyOnScreen = true;
}

float WillOWisp::GetVel() { return 0.05f + float(BorlLib::SafeRand() % 10) / 100; }

BorlLib::FColor WillOWisp::GetTargetColor(const BorlLib::FColor& theCurrent) {
  std::vector<BorlLib::FColor> aChoices;
  for (const BorlLib::FColor& aColor : WISP_COLORS) {
    // At most one of the four entries matches, so at least three choices remain.
    if (aColor != theCurrent) aChoices.push_back(aColor);
  }
  if (aChoices.empty()) return WISP_COLORS[0];
  return aChoices[size_t(BorlLib::SafeRand()) % aChoices.size()];
}

float WillOWisp::PulseScale(int32_t theUpdateCount) {
  // Falls from 1 to 0.5 over 200 updates and climbs back: 100 gives 0.75, 200 gives 0.5, 300 gives
  // 0.75.
  const int p = theUpdateCount % 400;
  return p < 200 ? 1 - (0.5f / 200) * float(p) : 0.5f + (0.5f / 200) * float(p - 200);
}

void WillOWisp::SetupBug(Critter& theCritter) {
  theCritter.mImage = IMAGE_FX_CRITTER_WISP_GLOW;
  FlyingBug::SetupBug(theCritter);
  ++mSpawnCounter;
  // Set after the base set-up so that this speed and velocity stand. Screen y grows downwards,
  // hence the minus below: an angle of pi/2 flies up.
  theCritter.mSpeed = GetVel();
  theCritter.mVX = theCritter.mSpeed * std::cos(theCritter.mAngle);
  theCritter.mVY = -theCritter.mSpeed * std::sin(theCritter.mAngle);
  BorlLib::CommonColorFader& aFader = theCritter.mColorFader;
  const BorlLib::FColor aStart = WISP_COLORS[BorlLib::SafeRand() % 4];
  aFader.mStartColor = aStart;
  // Current and start colour agree, so the first fade begins without a jump.
  aFader.mColor = aStart;
  aFader.mTargetColor = GetTargetColor(aStart);
  aFader.mForward = true;
  aFader.mActive = true;
  aFader.mRepeat = -1;
  StartFade(aFader);
}

void WillOWisp::UpdateStateRotating(Critter& theCritter) {
  // The base call comes first because it may end the turn, and the state is tested after it.
  FlyingBug::UpdateStateRotating(theCritter);
  // The new speed shows at the next turn, when the heading sets the velocity again.
  if (theCritter.mState != Critter::kRotating) theCritter.mSpeed = GetVel();
}

void WillOWisp::Update() {
  if (mBoard == nullptr) return;
  FlyingBug::Update();
  for (Critter& aCritter : mCritters) {
    BorlLib::CommonColorFader& aFader = aCritter.mColorFader;
    // A fader running from A to B reports its end at B with mForward already false; it now heads
    // for mStartColor, which becomes a colour other than B.
    if (!aFader.Update()) continue;
    // The fader has turned round already: the end it now runs to gets a new colour.
    if (aFader.mForward)
      aFader.mTargetColor = GetTargetColor(aFader.mColor);
    else
      aFader.mStartColor = GetTargetColor(aFader.mColor);
    StartFade(aFader);
  }
}

void WillOWisp::DrawBug(Graphics* g, Critter& theCritter, Transform& theTransform) {
  if (theCritter.mImage == nullptr) return;
  g->SetColorizeImages(true);
  g->SetDrawMode(kDrawAdditive);
  g->SetColor(theCritter.mColorFader.mColor.ToColor());
  const float aScale = PulseScale(theCritter.mUpdateCount);
  // Changes the caller's transform, which dot and glow share, so both pulse together.
  theTransform.Scale(aScale, aScale);
  // Placed in screen pixels like the shadowed critters, so the wisps spread over the whole screen with
  // either art set.
  const float x = gApp != nullptr ? gApp->ScaleNum(theCritter.mX) : theCritter.mX;
  const float y = gApp != nullptr ? gApp->ScaleNum(theCritter.mY) : theCritter.mY;
  if (IMAGE_FX_CRITTER_WISP_DOT != nullptr)
    g->DrawImageTransformF(IMAGE_FX_CRITTER_WISP_DOT, theTransform, x, y);
  g->DrawImageTransformF(theCritter.mImage, theTransform, theCritter.mImage->GetCelRect(theCritter.mCel), x,
                         y);
  g->SetDrawMode(kDrawNormal);
  g->SetColorizeImages(false);
}

}  // namespace Fayn
