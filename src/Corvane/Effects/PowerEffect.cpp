#include "Corvane/Effects/PowerEffect.h"

#include "OmbLib/DataSync.h"

namespace Fayn {

PowerEffect::PowerEffect(float x, float y) : mX(x), mY(y) {}

PowerEffect::~PowerEffect() = default;

void PowerEffect::AddDefaultEffectType(int theKind, int theColor, float theRotation) {
  mType = theKind;
  mBallColor = theColor;
  mDefaultEffectTypes.push_back(DefaultEffectType{theKind, theColor, theRotation});
}

void PowerEffect::SyncState(DataSync& theSync) {
  theSync.SyncLong(mType);
  theSync.SyncLong(mBallColor);
  if (theSync.GetReader() != nullptr) {
    mDefaultEffectTypes.clear();
    AddDefaultEffectType(mType, mBallColor, 0);
  }
  theSync.SyncBool(mReverseDraw);
  theSync.SyncFloat(mX);
  theSync.SyncFloat(mY);
  theSync.SyncLong(mUpdates);
  theSync.SyncBool(mDone);
}

void PowerEffect::Update() {}

void PowerEffect::Draw(Graphics*) {}

}  // namespace Fayn
