// The frog's kinds and its power modes: the cannon, the laser and the lightning frog.
#include "Corvane/Chains/Bullet.h"
#include "Corvane/Chains/Gun.h"

namespace Fayn {

void Gun::MakeLaserStrip() {}

void Gun::SetFrogType(FrogType, bool) {}

bool Gun::LaserMode() const { return false; }

bool Gun::LightningMode() const { return GetType() == FrogType_Lightning; }

bool Gun::CanSpawnPowerUp(PowerType theType) const {
  switch (theType) {
    case PowerType_TriShot:
      return !CannonMode() && (mBullet == nullptr || !mBullet->GetIsCannon());
    case PowerType_Lightning:
      return !LightningMode();
    case PowerType_Laser:
      return !LaserMode();
    default:
      return true;
  }
}

void Gun::SetCannonCount(int, bool, int, float) {}

void Gun::UpdateCannonFadeIn() {}

void Gun::DoLazerFrog(int, bool) {}

void Gun::DecLazerCount() {}

void Gun::ClearLaserState() {}

void Gun::SetupLazerBackPulse() {}

void Gun::DoLightningFrog(bool) {}

void Gun::InitBeams() {}

void Gun::ResetBeams() {}

void Gun::EmitBeamA() {}

void Gun::EmitBeamB() {}

void Gun::EmitBeamC() {}

void Gun::StepBeamUpdate(int, bool) {}

void Gun::UpdateBeams() {}

void Gun::UpdateBeamVec(std::vector<BeamComponent>&, bool) {}

bool Gun::ShouldRemoveBeamComponent(const BeamComponent&) const { return false; }

void Gun::RetargetBeams(float) {}

void Gun::RepositionBeamVec(std::vector<BeamComponent>&) {}

float Gun::GetBeamAngle() const { return mAngle - 1.570795f; }

void Gun::FireElectricOrb() {}

void Gun::TavrinAnimStopped(int) {}

void Gun::UpdateBoltAnim() {}

void Gun::UpdateLaserRings() {}

void Gun::UpdateBlast() {}

void Gun::UpdatePowerModes() {}

void Gun::UpdateCannonLights() {}

}  // namespace Fayn
