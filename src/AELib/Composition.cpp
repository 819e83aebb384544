/*
 * Plays a timed stack of layers that the composition owns and can itself be drawn as a layer.
 * Loading reads every composition in a file and copies the chosen one into this object. Update
 * then advances the frame counter, and Draw shows the layers whose time span covers the frame,
 * passing a transform down to each and restoring it afterwards.
 */
#include "AELib/Composition.h"

#include "AELib/CumulativeTransform.h"
#include "AELib/PaxReader.h"

#include "FaynAppFramework/Foundation/Common.h"
#include "FaynAppFramework/Shell/FaynAppBase.h"

namespace AELib {

Composition::~Composition() {
  for (CompLayer& anEntry : mLayers) delete anEntry.mLayer;
}

Composition& Composition::operator=(const Composition& theOther) {
  // The old layers are deleted before the new ones are duplicated, so self-assignment would
  // destroy its own source.
  if (this == &theOther) return *this;
  Layer::operator=(theOther);
  for (CompLayer& anEntry : mLayers) delete anEntry.mLayer;
  mLayers.clear();
  mMaxDuration = theOther.mMaxDuration;
  mLoadImageFunc = theOther.mLoadImageFunc;
  mPostLoadImageFunc = theOther.mPostLoadImageFunc;
  mPreLayerDrawFunc = theOther.mPreLayerDrawFunc;
  mPreLayerDrawData = theOther.mPreLayerDrawData;
  mUpdateCount = theOther.mUpdateCount;
  mLoop = theOther.mLoop;
  mLoopEnd = theOther.mLoopEnd;
  CopyLayersFrom(theOther);
  return *this;
}

Fayn::SharedImageRef Composition::DefaultLoadImageFunc(const std::string& theFolder,
                                                       const std::string& theName) {
  if (Fayn::gFaynAppBase == nullptr) return Fayn::SharedImageRef();
  // Folder and name are joined as they are, so the folder must bring its own trailing separator.
  return Fayn::gFaynAppBase->GetSharedImage(theFolder + theName, "");
}

// Ownership passes to the composition, which deletes the layer on destruction or assignment; the
// same pointer must not be added twice.
void Composition::AddLayer(Layer* theLayer, int theStart, int theDuration, int theOffset) {
  mLayers.push_back(CompLayer{theLayer, theStart, theDuration, theOffset});
}

void Composition::CopyLayersFrom(const Composition& theOther) {
  mLayers.reserve(mLayers.size() + theOther.mLayers.size());
  for (const CompLayer& anEntry : theOther.mLayers) {
    CompLayer aCopy = anEntry;
    aCopy.mLayer = anEntry.mLayer != nullptr ? anEntry.mLayer->Duplicate() : nullptr;
    mLayers.push_back(aCopy);
  }
}

bool Composition::LoadFromFile(const std::string& theFileName) { return LoadFromFile(theFileName, "Main"); }

bool Composition::LoadFromFile(const std::string& theFileName, const std::string& theCompName) {
  std::vector<Composition*> aRead;
  if (!LoadPAX(theFileName, &aRead, mLoadImageFunc, mPostLoadImageFunc) || aRead.empty()) return false;
  Composition* aChosen = aRead.front();
  const std::string aWanted = Fayn::StringToLower(theCompName);
  for (Composition* aComposition : aRead) {
    // The match ignores case and the first one wins; without a match the file's first composition
    // is used.
    if (Fayn::StringToLower(aComposition->mName) == aWanted) {
      aChosen = aComposition;
      break;
    }
  }
  *this = *aChosen;
  // The assignment duplicated the chosen layers, so the compositions read can all go, the chosen
  // one included.
  for (Composition* aComposition : aRead) delete aComposition;
  return true;
}

void Composition::GetAnchorPoint(float* x, float* y) {
  *x = 0;
  *y = 0;
  mAnchorPoint.GetValue(0, x, y);
}

void Composition::Update() {
  ++mUpdateCount;
  // -1 stands for an unset loop end and is replaced once by the full duration.
  if (mLoopEnd == -1) mLoopEnd = mMaxDuration;
  if (mLoop && mUpdateCount >= mLoopEnd) {
    Reset();
    // Restarts at 1, not 0: with a loop end of 30 the count runs 1 to 29, then 1 again.
    mUpdateCount = 1;
  }
}

void Composition::Reset() {
  mUpdateCount = 0;
  for (CompLayer& anEntry : mLayers)
    if (anEntry.mLayer != nullptr) anEntry.mLayer->Reset();
}

void Composition::Draw(Fayn::Graphics* g, CumulativeTransform* theTransform, int theFrame, float theScale) {
  if (theFrame == -1) theFrame = mUpdateCount;
  bool isFirstDrawn = true;
  // Without a caller's transform each layer starts from a fresh one (put back after every layer).
  CumulativeTransform aFresh;
  // Walks backwards, so the last layer is drawn first and the first ends up on top.
  for (size_t i = mLayers.size(); i-- > 0;) {
    const CompLayer& anEntry = mLayers[i];
    if (anEntry.mLayer == nullptr) continue;
    const int64_t aStart = anEntry.mStart;
    // The end is exclusive: start 10 and duration 5 show frames 10 to 14. The 64-bit start keeps
    // the sum from overflowing.
    if (theFrame < aStart || theFrame >= aStart + anEntry.mDuration) continue;
    CumulativeTransform* aTransform = theTransform != nullptr ? theTransform : &aFresh;
    // Runs only once a visible layer is found, so a call that draws nothing leaves the caller's
    // transform alone.
    if (theTransform != nullptr && isFirstDrawn) {
      // The composition's own properties join the caller's transform once per call, and stay there. The
      // opacity, anchor, rotation and position share one working pair, so an anchor without keyframes
      // reads the opacity before it.
      float aValue1 = 1.0f, aValue2 = 0.0f, sx = 1, sy = 1;
      mOpacity.GetValue(theFrame, &aValue1, &aValue2);
      theTransform->mOpacity *= aValue1;
      mAnchorPoint.GetValue(theFrame, &aValue1, &aValue2);
      Fayn::FaynTransform2D aLocal;
      aLocal.Translate(-aValue1 * theScale, -aValue2 * theScale);
      mScale.GetValue(theFrame, &sx, &sy);
      aLocal.Scale(sx, sy);
      mRotation.GetValue(theFrame, &aValue1, &aValue2);
      if (aValue1 != 0) aLocal.RotateRad(-aValue1);
      mPosition.GetValue(theFrame, &aValue1, &aValue2);
      aLocal.Translate(aValue1 * theScale, aValue2 * theScale);
      theTransform->mTransform = theTransform->mTransform * aLocal;
    }
    isFirstDrawn = false;
    if (anEntry.mLayer->IsLayerBase() && mPreLayerDrawFunc != nullptr)
      mPreLayerDrawFunc(g, anEntry.mLayer, mPreLayerDrawData);
    // Saved after the composition's own properties have joined, so the restore drops only what
    // this layer changed and the next layer still gets them.
    const CumulativeTransform aSaved = *aTransform;
    if (mAdditive) aTransform->mAdditive = true;
    // Frame 25 of a layer with start 10 and offset 3 is its own frame 18; layers that don't ask
    // for translation get the composition's frame, 25.
    const int64_t aLocalFrame = int64_t(theFrame) - aStart + anEntry.mOffset;
    const int aLayerFrame = anEntry.mLayer->NeedsTranslatedFrame() ? int(aLocalFrame) : theFrame;
    anEntry.mLayer->Draw(g, aTransform, aLayerFrame, theScale);
    *aTransform = aSaved;
  }
}

}  // namespace AELib
