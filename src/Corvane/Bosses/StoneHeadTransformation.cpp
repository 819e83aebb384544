// The stone head's transformation: it shakes harder and harder while three lines fade in, swells, and
// breaks apart in a burst of rock until the volcano inside it takes over the fight. The board's own
// stone-head burst drives the same two steps for its composition.
#include "Corvane/Bosses/BossStoneHead.h"

#include "AELib/Composition.h"
#include "Corvane/Bosses/BossVolcano.h"
#include "Corvane/LevelRuntime/Level.h"

#include "BorlLib/MathUtils.h"
#include "BorlLib/SafeRand.h"

#include <cmath>

namespace Fayn {

namespace {

constexpr int kHeadTextShowTimer = 150;
constexpr float kHeadTextFadeIn = 2.8f;
constexpr int kHeadStretchSteps = 25;
// The break composition's update that throws out the burst, and the one from which the volcano runs.
constexpr int kHeadRockBurstUpdate = 35;
constexpr int kVolcanoWakeUpdate = 150;

}  // namespace

bool BossStoneHead::UpdateDeathSequence() {
  if (mDeathTimer > 0) {
    if (mDeathTimer == kHeadTextShowTimer)
      mTextVisible = true;
    else if (mDeathTimer < kHeadTextShowTimer)
      mTextAlpha += kHeadTextFadeIn;
    --mDeathTimer;
    if (mDeathTimer % 50 == 0) {
      ++mXShake;
      ++mYShake;
    }
    mShakeX = BorlLib::IntRange(0, mXShake);
    mShakeY = BorlLib::IntRange(0, mYShake);
  } else {
    mShakeX = 0;
    mShakeY = 0;
  }
  // The chunks fall under gravity here; the steam moves as in the head's own update.
  std::erase_if(mRocks, [](RockChunk& r) {
    r.mX += r.mVX;
    r.mY += r.mVY;
    r.mVY += 0.2f;
    r.mAlpha -= 4.5f;
    return r.mAlpha <= 0.0f;
  });
  if (gBerserkTextAlpha > 0.0f) {
    gBerserkTextAlpha -= 1.0f;
    gBerserkTextY -= 1.0f;
  }
  std::erase_if(mSteam, [](Steam& s) {
    s.mX += s.mVX;
    s.mY += s.mVY;
    s.mAngle += s.mSpin;
    s.mScale += 0.01f;
    s.mAlpha -= s.mAlphaDec;
    return s.mAlpha <= 0.0f;
  });
  if (mDeathTimer > 0) return false;
  mStretch += (MAX_STONE_HEAD_STRETCH - 1.0f) / float(kHeadStretchSteps);
  if (mStretch < MAX_STONE_HEAD_STRETCH) return false;
  mStretch = MAX_STONE_HEAD_STRETCH;
  return true;
}

void BossStoneHead::DoDeathRockExplosionThing() {
  for (int a = 45; a <= 133; a += 2) {
    RockChunk aRock;
    aRock.mX = mX;
    aRock.mY = mY;
    aRock.mCel = RandomRockCel();
    aRock.mAlpha = 255.0f;
    const float s = BorlLib::FloatRange(4.0f, 6.0f);
    const float aRadians = BorlLib::DegreesToRadians(float(a));
    aRock.mVX = std::cos(aRadians) * s;
    aRock.mVY = -s * std::sin(aRadians);
    mRocks.push_back(aRock);
  }
}

void BossStoneHead::UpdateTransformation() {
  if (!UpdateDeathSequence()) return;
  mTextAlpha -= 1.0f;
  if (mBreakComp != nullptr) {
    mBreakComp->Update();
    if (mBreakComp->GetUpdateCount() == kHeadRockBurstUpdate) DoDeathRockExplosionThing();
    if (mBreakComp->GetUpdateCount() >= kVolcanoWakeUpdate && mVolcanoBoss != nullptr)
      mVolcanoBoss->Update(1.0f);
  }
  const bool isBroken = mBreakComp == nullptr || mBreakComp->Done();
  if (!isBroken || mTextAlpha > 0.0f) return;
  BossVolcano* aVolcano = mVolcanoBoss;
  SetChainsHeld(false);
  if (aVolcano != nullptr) aVolcano->mHeld = false;
  // Last: the level's boss is the volcano from here on, and this head is only kept by the level.
  if (mLevel != nullptr) mLevel->SwitchToSecondaryBoss();
}

}  // namespace Fayn
