#include "AELib/Composition.h"

namespace AELib {

Composition::~Composition() {
  for (CompLayer& anEntry : mLayers) delete anEntry.mLayer;
}

Composition& Composition::operator=(const Composition& theOther) {
  if (this == &theOther) return *this;
  Layer::operator=(theOther);
  for (CompLayer& anEntry : mLayers) delete anEntry.mLayer;
  mLayers.clear();
  mMaxDuration = theOther.mMaxDuration;
  mAnchorX = theOther.mAnchorX;
  mAnchorY = theOther.mAnchorY;
  mWidth = theOther.mWidth;
  mHeight = theOther.mHeight;
  mLoadImageFunc = theOther.mLoadImageFunc;
  mPostLoadImageFunc = theOther.mPostLoadImageFunc;
  mPreLayerDrawFunc = theOther.mPreLayerDrawFunc;
  mPreLayerDrawData = theOther.mPreLayerDrawData;
  mUpdateCount = theOther.mUpdateCount;
  mLoop = theOther.mLoop;
  mLoopEnd = theOther.mLoopEnd;
  mLayers.reserve(theOther.mLayers.size());
  for (const CompLayer& anEntry : theOther.mLayers) {
    CompLayer aCopy = anEntry;
    aCopy.mLayer = anEntry.mLayer != nullptr ? anEntry.mLayer->Duplicate() : nullptr;
    mLayers.push_back(aCopy);
  }
  return *this;
}

void Composition::AddLayer(Layer* theLayer, int theStart, int theDuration, int theOffset) {
  mLayers.push_back(CompLayer{theLayer, theStart, theDuration, theOffset});
}

bool Composition::LoadFromFile(const std::string& theFileName) { return LoadFromFile(theFileName, "Main"); }

bool Composition::LoadFromFile(const std::string&, const std::string&) { return false; }

void Composition::Update() {
  ++mUpdateCount;
  if (mLoopEnd == -1) mLoopEnd = mMaxDuration;
  if (mLoop && mUpdateCount >= mLoopEnd) {
    Reset();
    mUpdateCount = 1;
  }
}

void Composition::Draw(Fayn::Graphics*, CumulativeTransform*, int, float) {}

}  // namespace AELib
