/*
 * Follows a ball with a glow and a beam, then plays a burst where the ball ends. Update copies the
 * ball's place into mX and mY while mBall is set, so both states carry on from the last known
 * place once the pointer is dropped. The owner must call BallDestroyed or ForgetBall before the
 * ball's memory goes, because Update and UpdateSpawn read through mBall. Each state is freed when
 * its systems finish, and with both gone Done reports true.
 */
#include "Corvane/Effects/MultiplierBallEffect.h"

#include "Corvane/App/ScreenScale.h"
#include "Corvane/Chains/Ball.h"
#include "Corvane/Effects/MultiplierBallSystems.h"
#include "Corvane/Resources/ResourceTable.h"
#include "Corvane/Screens/ScreenImages.h"

#include "BorlLib/MathUtils.h"
#include "FaynAppFramework/Drawing/Graphics.h"
#include "FaynAppFramework/Foundation/Transform.h"
#include "FaynAppFramework/Images/Image.h"
#include "PIL/System.h"

#include <cmath>
#include <numbers>

namespace Fayn {

namespace {

// Where the beams end: the multiplier display, layout units.
constexpr float kDisplayX = 228;
constexpr float kDisplayY = 21;
// The spawn systems wait this long before they show.
constexpr int kSpawnSystemsStart = 50;

void StepSystem(PIL::System* theSystem, float x, float y) {
  theSystem->SetPos(x, y);
  theSystem->Update();
}

}  // namespace

// With a null ball the spawn state is never made, so the effect is done at once; a triggered
// effect then bursts at 0, 0.
MultiplierBallEffect::MultiplierBallEffect(Ball* theBall, bool theSpawning) : mBall(theBall) {
  if (theBall != nullptr) {
    mX = theBall->GetX();
    mY = theBall->GetY();
    mBallColor = theBall->GetColorType();
  }
  if (theSpawning)
    InitSpawnEffects();
  else
    InitTriggeredEffects();
}

MultiplierBallEffect::~MultiplierBallEffect() = default;

void MultiplierBallEffect::InitSpawnEffects() {
  if (mBall == nullptr) return;
  mSpawn = std::make_unique<SpawnEffect>(mBall->GetColorType());
  mSpawn->mSystem1->SetLife(100);
  mSpawn->mSystem2->SetLife(56);
}

void MultiplierBallEffect::InitTriggeredEffects() {
  // A burst already running is kept, so a second trigger does not restart it.
  if (mTriggered != nullptr) return;
  const float x = mBall != nullptr ? mBall->GetX() : mX;
  const float y = mBall != nullptr ? mBall->GetY() : mY;
  mTriggered = std::make_unique<TriggeredEffect>(x, y);
}

void MultiplierBallEffect::BallDestroyed(Ball* theBall) {
  // Set for the moment so that InitTriggeredEffects reads this ball's place, then cleared below
  // because the ball is about to go. With a null ball the burst starts at the last mX and mY.
  mBall = theBall;
  if (theBall != nullptr) {
    mX = theBall->GetX();
    mY = theBall->GetY();
  }
  InitTriggeredEffects();
  mBall = nullptr;
}

void MultiplierBallEffect::ForgetBall(Ball* theBall) {
  // Another ball's end must not detach this effect, hence the pointer comparison.
  if (theBall == nullptr || theBall != mBall) return;
  mX = theBall->GetX();
  mY = theBall->GetY();
  mBall = nullptr;
}

void MultiplierBallEffect::Update() {
  if (mBall != nullptr) {
    mX = mBall->GetX();
    mY = mBall->GetY();
  }
  if (mSpawn != nullptr) {
    UpdateSpawn();
    if (mSpawn->mSystem1->Done() && mSpawn->mSystem2->Done()) mSpawn.reset();
  }
  if (mTriggered != nullptr) {
    UpdateTriggered();
    const TriggeredEffect& t = *mTriggered;
    // The sparkle never stops on its own; the burst ends without it.
    if (t.mSystem1->Done() && t.mSystem2->Done() && t.mSystem3->Done() && t.mSystem5->Done())
      mTriggered.reset();
  }
}

void MultiplierBallEffect::UpdateSpawn() {
  ++mSpawnUpdates;
  // Both tests together pass at update 30 alone, since 60 is already past 49, so one beam is made.
  // Without the ball there is no colour to look up and no beam.
  if (mSpawnUpdates % 30 == 0 && mSpawnUpdates <= 49 && mBall != nullptr) {
    BorlLib::AlphaFader aBeam;
    aBeam.mColor = SpawnColorsOf(mBall->GetColorType()).mBeam;
    aBeam.mColor.mAlpha = 0;
    aBeam.mAlphaStep = 6.0f;
    aBeam.mBounces = 0;
    aBeam.mMinAlpha = 0;
    aBeam.mMaxAlpha = 255;
    mBeams.emplace_back(aBeam, false);
  }
  for (auto it = mBeams.begin(); it != mBeams.end();) {
    BorlLib::AlphaFader& aFader = it->first;
    aFader.Update();
    // The beam rises by 6 an update until its alpha meets the maximum, then the flag flips and it
    // falls by 10 an update until it is erased at the minimum.
    if (!it->second && std::fabs(aFader.mColor.mAlpha - float(aFader.mMaxAlpha)) <= 1e-6f) {
      it->second = true;
      aFader.mAlphaStep = -10.0f;
    } else if (it->second && aFader.mColor.mAlpha <= float(aFader.mMinAlpha) + 1e-6f) {
      it = mBeams.erase(it);
      continue;
    }
    ++it;
  }
  if (mSpawnUpdates >= kSpawnSystemsStart) {
    StepSystem(mSpawn->mSystem1, mX, mY);
    StepSystem(mSpawn->mSystem2, mX, mY);
  }
}

void MultiplierBallEffect::UpdateTriggered() {
  ++mTriggeredUpdates;
  TriggeredEffect& t = *mTriggered;
  StepSystem(t.mSystem1, mX, mY);
  // The second system holds still for 16 updates and takes its first step on the 17th.
  if (mTriggeredUpdates > 16) StepSystem(t.mSystem2, mX, mY);
  StepSystem(t.mSystem3, mX, mY);
  StepSystem(t.mSystem4, mX, mY);
  StepSystem(t.mSystem5, mX, mY);
}

void MultiplierBallEffect::Draw(Graphics* g) {
  if (mSpawn != nullptr) {
    if (mSpawnUpdates >= kSpawnSystemsStart) {
      mSpawn->mSystem1->Draw(g, false, 0, 0);
      mSpawn->mSystem2->Draw(g, false, 0, 0);
    }
    DrawBeams(g);
  }
  if (mTriggered != nullptr) {
    for (PIL::System* aSystem : {mTriggered->mSystem1, mTriggered->mSystem2, mTriggered->mSystem3,
                                 mTriggered->mSystem4, mTriggered->mSystem5})
      aSystem->Draw(g, false, 0, 0);
  }
}

// Each beam stretches from the ball to the display, drawn plainly and then added over itself.
void MultiplierBallEffect::DrawBeams(Graphics* g) {
  Image* anImage = IMAGE_PARTICLE_BEAM;
  if (mBeams.empty() || anImage == nullptr || anImage->GetHeight() <= 0) return;
  // The quarter turn taken off makes up for the beam art standing upright, along y.
  const float anAngle =
      BorlLib::AngleBetweenPoints(mX, mY, kDisplayX, kDisplayY) - std::numbers::pi_v<float> / 2;
  const float aLength = Scaled(17 + BorlLib::Distance(mX, mY, kDisplayX, kDisplayY, true));
  const float h = float(anImage->GetHeight());
  const float s = aLength / h;
  Transform aTransform;
  aTransform.Scale(1, s);
  // The picture is moved by half its length, turned, and moved back, so it pivots about one end.
  // The half length added to y in the draw calls cancels the last move and pins that end to the
  // display, wherever the ball is.
  aTransform.Translate(0, h * s / 2);
  aTransform.RotateRad(anAngle);
  aTransform.Translate(0, -h * s / 2);
  for (const auto& [aFader, isFading] : mBeams) {
    g->SetColorizeImages(true);
    g->SetColor(aFader.mColor.ToColor());
    g->DrawImageTransform(anImage, aTransform, Scaled(kDisplayX), Scaled(kDisplayY) + aLength / 2);
    g->SetDrawMode(kDrawAdditive);
    g->DrawImageTransform(anImage, aTransform, Scaled(kDisplayX), Scaled(kDisplayY) + aLength / 2);
    g->SetDrawMode(kDrawNormal);
    g->SetColorizeImages(false);
  }
}

}  // namespace Fayn
