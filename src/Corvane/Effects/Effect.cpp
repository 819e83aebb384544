/*
 * Carries out the shared life cycle of the level effects: Reset and LoadResources both end in
 * Init, which runs once the resource group is loaded.
 */
#include "Corvane/Effects/Effect.h"

#include "Corvane/App/GameApp.h"
#include "Corvane/Resources/ResourceTableSupport.h"

#include "FaynAppFramework/Resources/ResourceManager.h"

namespace Fayn {

namespace {

ResourceManager* AppResources() { return gApp != nullptr ? gApp->mResourceManager : nullptr; }

}  // namespace

bool Effect::IsResGroupLoaded() const {
  ResourceManager* aResources = AppResources();
  return !mResGroup.empty() && aResources != nullptr && aResources->IsGroupLoaded(mResGroup);
}

void Effect::Reset(const std::string& theLevelId) {
  if (theLevelId.empty()) return;
  mLevelId = theLevelId;
  // Upper-cases an ASCII first letter, so "jungle1" becomes "Jungle1".
  if (mLevelId[0] >= 'a' && mLevelId[0] <= 'z') mLevelId[0] = char(mLevelId[0] - 32);
  if (IsResGroupLoaded()) Init();
}

void Effect::LoadResources() {
  ResourceManager* aResources = AppResources();
  if (mResGroup.empty() || aResources == nullptr || aResources->IsGroupLoaded(mResGroup)) return;
  // A group that fails leaves its images null; every effect draws around a missing image.
  aResources->LoadResources(mResGroup);
  // Binding must come before Init, which may use the images.
  ExtractResourcesByName(aResources, mResGroup.c_str());
  Init();
}

void Effect::DeleteResources() {
  if (IsResGroupLoaded()) AppResources()->DeleteResources(mResGroup);
}

// The qualified assignment copies the base members alone, including theOther's level id, so the
// reset with the own id has to come first.
void Effect::CopyFrom(Effect* theOther) {
  Reset(mLevelId);
  if (theOther != nullptr && theOther != this) Effect::operator=(*theOther);
}

}  // namespace Fayn
