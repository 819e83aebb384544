// Loading a group one resource per call, and giving the group's references back.
#include "FaynAppFramework/Foundation/PerfTimer.h"
#include "FaynAppFramework/Resources/ResourceManager.h"
#include "ImageLib/ReadAhead.h"

namespace Fayn {

// Group names ignore case everywhere: the group map finds "Main" for "main", so deleting and counting
// must too, or a group loaded under one spelling could never be freed under another.
bool ResourceManager::IsGroupName(const std::string& theName, const std::string& theGroup) {
  StringLessNoCase aLess;
  return !aLess(theName, theGroup) && !aLess(theGroup, theName);
}

void ResourceManager::StartLoadResources(const std::string& theGroup) {
  std::lock_guard aLock(mLock);
  mError.clear();
  mHasFailed = false;
  mCurResGroup = theGroup;
  mCurResGroupList = &mResGroupMap[theGroup];
  mCurResGroupItr = mCurResGroupList->begin();
  StartReadAhead();
}

// Records already loaded and program resources are passed over within the same call, each still taking
// its reference, so one call performs at most one real load.
bool ResourceManager::LoadNextResource() {
  std::lock_guard aLock(mLock);
  if (mHasFailed || mCurResGroupList == nullptr) {
    // A group given up after a failure decodes nothing more for it.
    mReadAhead.reset();
    return false;
  }
  while (mCurResGroupItr != mCurResGroupList->end()) {
    BaseRes* aRes = *mCurResGroupItr++;
    bool isLoaded = true;
    bool isSkipped = true;
    if (aRes->mRefCount == 0) isLoaded = DoLoadResource(aRes, isSkipped);
    // Taken even by a failed load, so that deleting the group gives it back.
    aRes->mDirectLoaded = true;
    ++aRes->mRefCount;
    if (!isSkipped) return isLoaded;
  }
  mReadAhead.reset();
  return false;
}

bool ResourceManager::DoLoadResource(BaseRes* theRes, bool& skipped) {
  std::lock_guard aLock(mLock);
  skipped = false;
  if (theRes->mFromProgram) {
    skipped = true;
    return true;
  }
  switch (theRes->mType) {
    case ResType_Image: {
      FaynAutoPerf aPerf("ResourceManager::DoLoadResource(ResType_Image)");
      return DoLoadImage(static_cast<ImageRes*>(theRes));
    }
    case ResType_Sound: {
      FaynAutoPerf aPerf("ResourceManager::DoLoadResource(ResType_Sound)");
      return DoLoadSound(static_cast<SoundRes*>(theRes));
    }
    case ResType_Font: {
      FaynAutoPerf aPerf("ResourceManager::DoLoadResource(ResType_Font)");
      return DoLoadFont(static_cast<FontRes*>(theRes));
    }
    case ResType_TavrinAnim: {
      FaynAutoPerf aPerf("ResourceManager::DoLoadResource(ResType_TavrinAnim)");
      return DoLoadTavrinAnim(static_cast<TavrinAnimRes*>(theRes));
    }
    case ResType_PIEffect: {
      FaynAutoPerf aPerf("ResourceManager::DoLoadResource(ResType_PIEffect)");
      return DoLoadPIEffect(static_cast<PIEffectRes*>(theRes));
    }
    default:
      return false;
  }
}

void ResourceManager::StopReadAhead() {
  std::lock_guard aLock(mLock);
  mReadAhead.reset();
}

void ResourceManager::ResourceLoadedHook(BaseRes*) {}

// The lock is taken per resource, so that the main thread, taking handles meanwhile, waits at most one
// load; only one thread loads groups at a time.
bool ResourceManager::LoadResources(const std::string& theGroup) {
  StartLoadResources(theGroup);
  while (LoadNextResource()) {
  }
  std::lock_guard aLock(mLock);
  if (mHasFailed) return false;
  mLoadedGroups.insert(theGroup);
  return true;
}

void ResourceManager::DeleteResources(const std::string& theGroup) {
  std::lock_guard aLock(mLock);
  for (int aType = 0; aType < ResType_Count; ++aType) DeleteResources(*GetMap(aType), theGroup);
  // An empty name gives back the references of every group, so no group stays loaded.
  if (theGroup.empty())
    mLoadedGroups.clear();
  else
    mLoadedGroups.erase(theGroup);
}

void ResourceManager::DeleteResources(ResMap& theMap, const std::string& theGroup) {
  std::lock_guard aLock(mLock);
  for (auto& anEntry : theMap) {
    BaseRes* aRes = anEntry.second;
    if ((theGroup.empty() || IsGroupName(aRes->mResGroup, theGroup)) && aRes->mDirectLoaded) {
      aRes->mDirectLoaded = false;
      Deref(aRes);
    }
  }
}

}  // namespace Fayn
