// What happens to the frog: stun, poison, slow-down, ink and plague, confusion, bubbles under water, and
// the boss effects given to it.
#include "Corvane/Board/Board.h"
#include "Corvane/Chains/Gun.h"
#include "Corvane/Effects/Bubble.h"
#include "Corvane/LevelRuntime/Level.h"

namespace Fayn {

void Gun::MakeSickFrogComposition() {}

void Gun::DeleteAfflictionObjects() {}

void Gun::DeletePowerRings() {}

int Gun::GetSickFrogUpdateCount() const { return 0; }

void Gun::SetSickFrogUpdateCount(int) {}

TavrinAnim* Gun::GetFireBreathSource(bool) const { return nullptr; }

TavrinAnim* Gun::GetHitSource(bool) const { return nullptr; }

void Gun::Stun(int) {}

void Gun::ClearStun() {}

void Gun::Poison(int) {}

bool Gun::IsPoisoned() const { return false; }

void Gun::SetSlowTimer(int theTicks) { mSlowTimer = theTicks; }

void Gun::DoInkedState() {}

void Gun::DoPlaguedState() {}

bool Gun::IsFuckedUp() const { return IsStunned() || IsSlow() || IsPoisoned(); }

void Gun::AddBubble(Bubble* theBubble) {
  if (theBubble == nullptr) return;
  const Level* aLevel = mBoard != nullptr ? mBoard->mLevel : nullptr;
  const bool aLevelAllows = aLevel == nullptr || aLevel->mBoss == nullptr || aLevel->mZone == 5;
  if (mBoard == nullptr || !aLevelAllows || mBoard->DoingLevelTransition() || mBoard->GetGameState() != 1) {
    delete theBubble;
    return;
  }
  mBubbles.push_back(theBubble);
}

void Gun::DoBubbles(int) {}

void Gun::ClearBubbles() {
  for (Bubble* aBubble : mBubbles) delete aBubble;
  mBubbles.clear();
}

void Gun::AddPowerRing(OrbPowerRing*) {}

void Gun::SickFrogPreLayerDraw(Graphics*, const AELib::Layer*) {}

void PreLayerDraw(Graphics* g, const AELib::Layer* theLayer, void* theGun) {
  static_cast<Gun*>(theGun)->SickFrogPreLayerDraw(g, theLayer);
}

void Gun::UpdateOverlay() {}

void Gun::UpdateZone5Level10Bubbles() {}

void Gun::UpdateSickFrog() {}

void Gun::UpdateSmokeParticles() {}

void Gun::UpdateStunStars() {}

void Gun::UpdateStunAnims() {}

void Gun::UpdateHallucinationText() {}

void Gun::UpdatePowerRingsAndOrbs() {}

void Gun::UpdateBubbles() {}

void Gun::UpdateStun() {}

void Gun::UpdateConfusionMarks() {}

}  // namespace Fayn
