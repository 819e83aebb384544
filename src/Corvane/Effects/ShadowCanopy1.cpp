/*
 * Builds three trees of shadow-only leaves and moves them on two levels: one sway per tree shifts
 * its anchor, while the leaves swing inside Tree on sways of their own. Reset makes the trees,
 * picks their leaves at random and pairs tree i with sway i; LoadResources calls it once the
 * pictures can be looked up. Update advances the sways, the leaves and one shared opacity, which
 * it pushes into the trees for DrawPriority to show. mFullCanopy has to be set before Reset, since
 * the leaves are chosen there.
 */
#include "Corvane/Effects/ShadowCanopy1.h"

#include "Corvane/App/GameApp.h"
#include "Corvane/Resources/ResourceTable.h"
#include "Corvane/Resources/ResourceTableSupport.h"

#include "BorlLib/MathUtils.h"
#include "BorlLib/SafeRand.h"
#include "FaynAppFramework/Drawing/Graphics.h"
#include "FaynAppFramework/Foundation/Common.h"
#include "FaynAppFramework/Resources/ResourceManager.h"

#include <cmath>

namespace Fayn {

namespace {

// The screen's width in layout units, where the right-hand trees hang.
float LayoutWidth() { return gApp != nullptr ? float(gApp->ScreenScaleNum(gApp->mWidth)) : 800.0f; }

bool RandomChoice() { return (BorlLib::SafeRand() & 1) != 0; }

// Relies on the three shadow pictures having consecutive ids, the named one first.
Image* RandomShadow() { return GetImageById(IMAGE_FX_JUNGLE_CANOPY_SHADOW1_ID + BorlLib::SafeRand() % 3); }

// A shadow leaf; the step bounds are in degrees.
void AddShadowLeaf(Tree& theTree, float theAngle, float theMinStep, float theMaxStep, int theMinPeriod,
                   int theMaxPeriod, float theOffsetX, float theOffsetY) {
  Image* aShadow = RandomShadow();
  theTree.AddLeaf(nullptr, aShadow, BorlLib::DegreesToRadians(theAngle), 0,
                  BorlLib::DegreesToRadians(theMinStep), BorlLib::DegreesToRadians(theMaxStep), theMinPeriod,
                  theMaxPeriod, 255, 0, theOffsetX, theOffsetY);
}

// A step of zero counts as arrived whatever the alpha, since one of the two tests then holds. The
// first update gets its fade this way: the step starts at 0, so a target is drawn at once. The
// 0.001 margin absorbs rounding in the summed steps.
bool HasArrived(float theAlpha, float theTarget, float theStep) {
  return (theStep >= 0 && theAlpha >= theTarget - 0.001f) || (theStep <= 0 && theAlpha <= theTarget + 0.001f);
}

}  // namespace

void ShadowCanopy1::Reset(const std::string& theLevelId) {
  Effect::Reset(theLevelId);
  mTrees.clear();
  mTreeSways.clear();
  // LoadResources and CopyFrom pass mLastLevelId itself, which may be empty; the priority then
  // stays as it was.
  if (!theLevelId.empty()) {
    mLastLevelId = theLevelId;
    mPriority = StringToLower(theLevelId) == "jungle1" ? 1 : 0;
  }
  const float W = LayoutWidth();
  for (int i = 0; i < 3; ++i) {
    auto aTree = std::make_unique<Tree>(i == 0 ? 0.0f : W, 0.0f);
    aTree->SetShadowAlphaMult(0.4f);
    aTree->SetMaxShadowAlphaDec(0);
    mTrees.push_back(std::move(aTree));
  }
  Tree& aLeft = *mTrees[0];
  if (RandomChoice() || mFullCanopy)
    AddShadowLeaf(aLeft, -45, 0.000007f / 9, 0.000009f / 9, 100, 150, -150, -150);
  // The full canopy has every optional leaf; otherwise the left tree has at least one.
  if (RandomChoice() || mFullCanopy || aLeft.GetNumLeaves() == 0)
    AddShadowLeaf(aLeft, 25, 0.000009f / 9, 0.000012f / 9, 10, 200, -450, 150);
  AddShadowLeaf(*mTrees[1], -90, 0.000007f / 9, 0.000011f / 9, 50, 100, -250, 200);
  Tree& aRight = *mTrees[2];
  if (RandomChoice() || mFullCanopy)
    AddShadowLeaf(aRight, 180, 0.000007f / 9, 0.000011f / 9, 100, 200, -250, -450);
  if (RandomChoice() || aRight.GetNumLeaves() <= 1)
    AddShadowLeaf(aRight, 135, 0.000007f / 9, 0.000011f / 9, 100, 200, -600, -600);
  // The leaves must be in place by now, because the sun angle writes its colour into the leaves
  // present: 0.4 * 255 gives each shadow an alpha of 102.
  for (size_t i = 0; i < mTrees.size(); ++i) {
    SwayHelper aSway;
    aSway.mStep = BorlLib::FloatRange(0.0001f, 0.0005f);
    // Trees 1 and 2 both hang at the right edge; the opposite sign starts them off in opposite
    // directions.
    if (i == 1) aSway.mStep = -aSway.mStep;
    aSway.mTimer = aSway.mPeriod = BorlLib::IntRange(150, 300);
    mTreeSways.push_back(aSway);
    mTrees[i]->SetShadowShearMult(700);
    // A sun just short of overhead: the shadows at 0.4 of full opacity.
    mTrees[i]->ComputeShadowFromSunAngle(1.570795f);
  }
}

void ShadowCanopy1::LoadResources() {
  ResourceManager* aResources = gApp != nullptr ? gApp->mResourceManager : nullptr;
  if (aResources == nullptr) return;
  if (aResources->IsGroupLoaded(mResGroup)) {
    // A canopy made after its group was loaded by another one still needs its trees.
    if (mTrees.empty()) Reset(mLastLevelId);
    return;
  }
  // Pictures first, trees second: Reset looks the leaf pictures up by id and hands them to the
  // leaves.
  aResources->LoadResources(mResGroup);
  ExtractResourcesByName(aResources, mResGroup.c_str());
  Reset(mLastLevelId);
}

void ShadowCanopy1::Update() {
  ++mUpdateCount;
  // Both sizes are checked because CopyFrom can leave three trees with an empty sway list, when
  // the other canopy was never reset.
  for (size_t i = 0; i < mTrees.size() && i < mTreeSways.size(); ++i) {
    SwayHelper& aSway = mTreeSways[i];
    if (aSway.Update() == 0) {
      aSway.mStep = BorlLib::FloatRange(0.0001f, 0.0005f) * BorlLib::Sign(aSway.mStep);
      aSway.mTimer = aSway.mPeriod = BorlLib::IntRange(100, 200);
    }
    Tree& aTree = *mTrees[i];
    aTree.SetShadowAlpha(int(255 * mShadowAlpha));
    // The sway value is added to the anchor's position, so it acts as a speed. With a step of
    // 0.0003 and a period of 200 it peaks near 0.06 and carries the anchor about 12 units before
    // it turns back.
    aTree.SetAnchorPoint(aTree.GetAnchorPointX(), aTree.GetAnchorPointY() + aSway.mValue);
  }
  for (auto& aTree : mTrees) aTree->Update();
  if (HasArrived(mShadowAlpha, mShadowAlphaTarget, mShadowAlphaStep)) {
    // The next fade starts exactly on the old target. It heads for 0.1 to 0.349 and is spread over
    // 200 to 399 updates: from 0.3 to 0.2 in 250 updates is a step of -0.0004.
    mShadowAlpha = mShadowAlphaTarget;
    mShadowAlphaTarget = 0.1f + float(BorlLib::SafeRand() % 250) / 1000;
    mShadowAlphaStep = (mShadowAlphaTarget - mShadowAlpha) / float(BorlLib::SafeRand() % 200 + 200);
  } else {
    mShadowAlpha += mShadowAlphaStep;
  }
}

void ShadowCanopy1::DrawPriority(Graphics* g, int thePriority) {
  if (g == nullptr || !g->Is3D() || thePriority != mPriority) return;
  for (auto& aTree : mTrees) aTree->Draw(g);
}

void ShadowCanopy1::CopyFrom(Effect* theOther) {
  auto* anOther = dynamic_cast<ShadowCanopy1*>(theOther);
  if (anOther == nullptr || anOther == this) return;
  // Reset comes first: it supplies the trees to assign into, and later it would overwrite the
  // copied sways. The trees are copied by value, so each canopy keeps its own objects; mFullCanopy
  // and mLastLevelId stay this canopy's.
  Reset(mLastLevelId);
  mTreeSways = anOther->mTreeSways;
  mUpdateCount = anOther->mUpdateCount;
  mShadowAlphaTarget = anOther->mShadowAlphaTarget;
  mShadowAlphaStep = anOther->mShadowAlphaStep;
  mShadowAlpha = anOther->mShadowAlpha;
  mPriority = anOther->mPriority;
  for (size_t i = 0; i < mTrees.size() && i < anOther->mTrees.size(); ++i) *mTrees[i] = *anOther->mTrees[i];
}

}  // namespace Fayn
