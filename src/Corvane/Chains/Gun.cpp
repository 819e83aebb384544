#include "Corvane/Chains/Gun.h"

#include "Corvane/App/GameApp.h"
#include "Corvane/Board/Board.h"
#include "Corvane/Chains/Bullet.h"
#include "Corvane/Effects/Bubble.h"
#include "Corvane/Effects/OrbPowerRing.h"
#include "Corvane/LevelRuntime/Level.h"
#include "Corvane/Map/LTSmokeParticle.h"

#include "AELib/Composition.h"
#include "BorlLib/MathUtils.h"
#include "FaynAppFramework/Animation/TavrinAnim.h"

#include <cmath>

namespace Fayn {

Gun::Gun(Board* theBoard) : mBoard(theBoard) {
  // The sick frog's composition, its images named under the dark frog's prefix; drawn between its layers
  // are the frog's balls.
  mSickFrogComp = new AELib::Composition();
  mSickFrogComp->mLoadImageFunc = GameApp::CompositionLoadFunc;
  mSickFrogComp->mPostLoadImageFunc = GameApp::CompositionPostLoadFunc;
  if (gApp != nullptr) gApp->mCompositionResPrefix = "_BOSS_DARKFROG";
  mSickFrogComp->LoadFromFile("pax/SICKO.pax");
  if (gApp != nullptr) gApp->mCompositionResPrefix.clear();
  mSickFrogComp->mPreLayerDrawFunc = PreLayerDraw;
  mSickFrogComp->mPreLayerDrawData = this;
}

Gun::~Gun() {
  // No stun stars are ever built yet, so there are none to delete.
  delete mSickFrogComp;
  delete mFireBreathAnim;
  delete mBullet;
  delete mNextBullet;
  ClearBubbles();
  DeletePowerRings();
  DeleteSmokeParticles();
}

int Gun::GetCenterX() const { return BorlLib::TruncToInt(mCenterX); }

int Gun::GetCenterY() const { return BorlLib::TruncToInt(mCenterY); }

void Gun::SetDestAngle(float theAngle) {
  while (mAngle < 0) mAngle += 6.28318f;
  while (mAngle > 6.28318f) mAngle -= 6.28318f;
  if (std::fabs(theAngle - mAngle) > 3.14159f) theAngle += theAngle < mAngle ? 6.28318f : -6.28318f;
  mDestAngle = theAngle;
}

void Gun::SetAngleToDestAngle() {
  while (mDestAngle < 0) mDestAngle += 6.28318f;
  while (mDestAngle > 6.28318f) mDestAngle -= 6.28318f;
  mAngle = mDestAngle;
}

void Gun::Update() {
  UpdateOverlay();
  const Level* aLevel = mBoard != nullptr ? mBoard->mLevel : nullptr;
  if (aLevel != nullptr && aLevel->mZone == 5 && aLevel->mNumInZone == 10) ClearBubbles();
  UpdateSickFrog();
  UpdateSmokeParticles();
  ++mUpdateCount;
  mCurX = mCenterX;
  mCurY = mCenterY;
  UpdateStunAnims();
  UpdateHallucinationText();
  UpdatePowerOrbsAndRings();
  UpdateBubbles();
  if (mSlowTimer > 0) --mSlowTimer;
  UpdateStun();
  UpdateConfusionMarks();
  // A stunned frog does not turn to its aim; on the spin frame it spins.
  if (IsStunned() && mSpinFrame == 0) mAngle -= 0.15f;
}

bool Gun::CanSpawnPowerUp(PowerType theType) const {
  switch (theType) {
    case PowerType_TriShot:
      return !CannonMode();
    case PowerType_Lightning:
      return !LightningMode();
    case PowerType_Laser:
      return !LaserMode();
    default:
      return true;
  }
}

}  // namespace Fayn
