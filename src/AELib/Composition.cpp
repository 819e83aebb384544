#include "AELib/Composition.h"

namespace AELib {

Composition::~Composition() {
  for (CompLayer& anEntry : mLayers) delete anEntry.mLayer;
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
