#include "Corvane/Effects/PowerEffect.h"

namespace Fayn {

PowerEffect::PowerEffect(float x, float y) : mX(x), mY(y) {}

PowerEffect::~PowerEffect() = default;

void PowerEffect::AddDefaultEffectType(int theKind, int theColor, float theRotation) {
  mDefaultEffectTypes.push_back(DefaultEffectType{theKind, theColor, theRotation});
}

void PowerEffect::Update() {}

void PowerEffect::Draw(Graphics*) {}

}  // namespace Fayn
