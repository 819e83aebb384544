// Particle effects built in code, as a reader would leave them: curves from key lists, a definition with
// its emitter types, particle types, layers and placed emitters, the runtime layers sized to it, and live
// particles and free emitters taken from the effect's own pools. The stand-in data maker builds its effects
// with it and the player's tests their fixtures.
#pragma once

#include "FaynAppFramework/Particles/PIEffect.h"
#include "FaynAppFramework/Particles/PIEffectHelpers.h"

#include <initializer_list>
#include <string>
#include <vector>

namespace Fayn {

// A key of a curve with tangents: the offsets from the key to its incoming and outgoing control points,
// as the files store them.
struct PIBezierKey {
  float mTime = 0;
  float mValue = 0;
  Fayn::TPoint<double> mIn;
  Fayn::TPoint<double> mOut;
};

inline Fayn::PIValue MakeLinearValue(std::initializer_list<Fayn::PIValuePoint> theKeys) {
  Fayn::PIValue aValue;
  aValue.mValuePointVector.assign(theKeys.begin(), theKeys.end());
  return aValue;
}

// The Bezier takes the keys as points (time, value), the key times as parameters and the control points
// out of key 0, into key 1, out of key 1, ..., into the last key.
inline Fayn::PIValue MakeBezierValue(const std::vector<PIBezierKey>& theKeys) {
  Fayn::PIValue aValue;
  std::vector<Fayn::TPoint<double>> aPoints;
  std::vector<Fayn::TPoint<double>> aControls;
  std::vector<float> aTimes;
  for (size_t i = 0; i < theKeys.size(); ++i) {
    const PIBezierKey& aKey = theKeys[i];
    const Fayn::TPoint<double> aPoint(aKey.mTime, aKey.mValue);
    aValue.mValuePointVector.push_back({aKey.mTime, aKey.mValue});
    aPoints.push_back(aPoint);
    aTimes.push_back(aKey.mTime);
    if (i > 0) aControls.push_back(aPoint + aKey.mIn);
    if (i + 1 < theKeys.size()) aControls.push_back(aPoint + aKey.mOut);
  }
  aValue.mBezier.Init(aPoints.data(), aControls.data(), aTimes.data(), int(aPoints.size()));
  return aValue;
}

// Tangents a third of the way along the time to the neighbouring keys, level in value: the curve eases
// in and out of every key, and its time runs evenly with the Bezier's parameter.
inline Fayn::PIValue MakeEasedValue(std::initializer_list<Fayn::PIValuePoint> theKeys) {
  const std::vector<Fayn::PIValuePoint> aKeys(theKeys);
  std::vector<PIBezierKey> aBezierKeys;
  for (size_t i = 0; i < aKeys.size(); ++i) {
    PIBezierKey aKey{aKeys[i].mTime, aKeys[i].mValue, {}, {}};
    if (i > 0) aKey.mIn = Fayn::TPoint<double>((aKeys[i - 1].mTime - aKeys[i].mTime) / 3.0, 0);
    if (i + 1 < aKeys.size())
      aKey.mOut = Fayn::TPoint<double>((aKeys[i + 1].mTime - aKeys[i].mTime) / 3.0, 0);
    aBezierKeys.push_back(aKey);
  }
  return MakeBezierValue(aBezierKeys);
}

inline Fayn::PIValue2D MakeLinearValue2D(std::initializer_list<Fayn::PIValuePoint2D> theKeys) {
  Fayn::PIValue2D aValue;
  aValue.mValuePoint2DVector.assign(theKeys.begin(), theKeys.end());
  return aValue;
}

// The Bezier takes the keys' points, their times as parameters and the control points out of key 0, into
// key 1, and so on, as for a scalar curve.
inline Fayn::PIValue2D MakeBezierValue2D(std::initializer_list<Fayn::PIValuePoint2D> theKeys,
                                         const std::vector<Fayn::TPoint<double>>& theControls) {
  Fayn::PIValue2D aValue = MakeLinearValue2D(theKeys);
  std::vector<Fayn::TPoint<double>> aPoints;
  std::vector<float> aTimes;
  for (const Fayn::PIValuePoint2D& aKey : aValue.mValuePoint2DVector) {
    aPoints.push_back(aKey.mValue);
    aTimes.push_back(aKey.mTime);
  }
  aValue.mBezier.Init(aPoints.data(), theControls.data(), aTimes.data(), int(aPoints.size()));
  return aValue;
}

inline Fayn::PIInterpolator MakeInterpolator(std::initializer_list<Fayn::PIInterpolatorPoint> theKeys) {
  Fayn::PIInterpolator anInterpolator;
  anInterpolator.mInterpolatorPointVector.assign(theKeys.begin(), theKeys.end());
  return anInterpolator;
}

// Fills an empty effect's definition and sizes its runtime records with Finish, as a reader does.
class PIEffectBuilder {
 public:
  explicit PIEffectBuilder(Fayn::PIEffect& theEffect) : mEffect(theEffect) {}

  Fayn::PIEffectDef& Def() { return *mEffect.mDef; }

  // An emitter type with one particle type per name; its index.
  int AddEmitter(const std::string& theName,
                 const std::vector<std::string>& theParticleNames = {"Particle"}) {
    auto* anEmitter = new Fayn::PIEmitter();
    anEmitter->mName = theName;
    for (const std::string& aName : theParticleNames) {
      anEmitter->mParticleDefVector.emplace_back();
      anEmitter->mParticleDefVector.back().mName = aName;
    }
    Def().mEmitterVector.push_back(anEmitter);
    return int(Def().mEmitterVector.size()) - 1;
  }

  int AddLayer(const std::string& theName) {
    Def().mLayerDefVector.emplace_back();
    Def().mLayerDefVector.back().mName = theName;
    return int(Def().mLayerDefVector.size()) - 1;
  }

  // Places an emitter of a type on a layer; a super emitter sends out free emitters of the given types.
  Fayn::PIEmitterInstanceDef& AddEmitterInstance(int theLayer, const std::string& theName, int theEmitterIdx,
                                                 const std::vector<int>& theFreeEmitterIndices = {}) {
    auto& aDefs = Def().mLayerDefVector[size_t(theLayer)].mEmitterInstanceDefVector;
    aDefs.emplace_back();
    Fayn::PIEmitterInstanceDef& anInstance = aDefs.back();
    anInstance.mName = theName;
    anInstance.mEmitterIdx = theEmitterIdx;
    anInstance.mIsSuperEmitter = !theFreeEmitterIndices.empty();
    anInstance.mFreeEmitterIndices = theFreeEmitterIndices;
    return anInstance;
  }

  // The runtime layers, placed emitters and their counters sized to the definition; the effect loaded.
  void Finish() {
    Fayn::PIEffectDef& aDef = Def();
    mEffect.mLayerVector.assign(aDef.mLayerDefVector.size(), Fayn::PILayer());
    for (size_t i = 0; i < aDef.mLayerDefVector.size(); ++i) {
      Fayn::PILayer& aLayer = mEffect.mLayerVector[i];
      Fayn::PILayerDef& aLayerDef = aDef.mLayerDefVector[i];
      aLayer.mLayerDef = &aLayerDef;
      aLayer.mEmitterInstanceVector.resize(aLayerDef.mEmitterInstanceDefVector.size());
      for (size_t j = 0; j < aLayer.mEmitterInstanceVector.size(); ++j) {
        Fayn::PIEmitterInstance& anInstance = aLayer.mEmitterInstanceVector[j];
        Fayn::PIEmitterInstanceDef& anInstanceDef = aLayerDef.mEmitterInstanceDefVector[j];
        anInstance.mEmitterInstanceDef = &anInstanceDef;
        anInstance.mParticleDefInstanceVector.resize(
            aDef.mEmitterVector[size_t(anInstanceDef.mEmitterIdx)]->mParticleDefVector.size());
        anInstance.mSuperEmitterParticleDefInstanceVector.resize(anInstanceDef.mFreeEmitterIndices.size());
      }
    }
    mEffect.mLoaded = true;
  }

  Fayn::PIEmitterInstance& Instance(int theLayer, int theInstance) {
    return mEffect.mLayerVector[size_t(theLayer)].mEmitterInstanceVector[size_t(theInstance)];
  }

  // Live particles of the placed emitter's first particle type, appended to its group.
  void AddParticles(int theLayer, int theInstance, int theCount) {
    Fayn::PIEmitterInstance& anInstance = Instance(theLayer, theInstance);
    Fayn::PIEmitter* anEmitter = Def().mEmitterVector[size_t(anInstance.mEmitterInstanceDef->mEmitterIdx)];
    for (int i = 0; i < theCount; ++i) Append(anInstance.mParticleGroup, NewParticle(anEmitter, nullptr));
  }

  // A free emitter of the super emitter's first free-emitter type with particles of its own.
  Fayn::PIFreeEmitterInstance& AddFreeEmitter(int theLayer, int theInstance, int theParticleCount) {
    Fayn::PIEmitterInstance& anInstance = Instance(theLayer, theInstance);
    Fayn::PIEmitter* aType =
        Def().mEmitterVector[size_t(anInstance.mEmitterInstanceDef->mFreeEmitterIndices[0])];
    Fayn::PIFreeEmitterInstance* aFreeEmitter = mEffect.mFreeEmitterPool.Alloc();
    aFreeEmitter->mEmitter = aType;
    aFreeEmitter->mEmitterPart.mParticleDefInstanceVector.resize(aType->mParticleDefVector.size());
    Append(anInstance.mSuperEmitterGroup, aFreeEmitter);
    for (int i = 0; i < theParticleCount; ++i)
      Append(aFreeEmitter->mEmitterPart.mParticleGroup, NewParticle(aType, aFreeEmitter));
    return *aFreeEmitter;
  }

 private:
  Fayn::PIEffect& mEffect;

  Fayn::PIParticleInstance* NewParticle(Fayn::PIEmitter* theEmitter, Fayn::PIFreeEmitterInstance* theParent) {
    Fayn::PIParticleInstance* aParticle = mEffect.mParticlePool.Alloc();
    aParticle->mEmitter = theEmitter;
    aParticle->mParticleDef =
        theEmitter->mParticleDefVector.empty() ? nullptr : &theEmitter->mParticleDefVector[0];
    aParticle->mParentFreeEmitter = theParent;
    return aParticle;
  }

  static void Append(Fayn::PIParticleGroup& theGroup, Fayn::PIParticleInstance* theRecord) {
    theRecord->mNum = theGroup.mCount;
    Fayn::LinkRecord(theGroup, theRecord, false);
  }
};

}  // namespace Fayn
