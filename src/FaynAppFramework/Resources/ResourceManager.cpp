#include "FaynAppFramework/Resources/ResourceManager.h"
#include "ImageLib/ReadAhead.h"

#include <cstdio>
#include <set>

namespace Fayn {

ResourceManagerException::ResourceManagerException(const std::string& theText) : mText(theText) {}

ResourceManagerException::~ResourceManagerException() = default;

ResourceManager::ResourceManager(FaynAppBase* theApp) : mApp(theApp) {}

// Records go whatever their counts; handles still out would point at freed records, so debug builds say so.
ResourceManager::~ResourceManager() {
  mReadAhead.reset();
#ifndef NDEBUG
  int anAliasRefs = 0;
  for (int aType = 0; aType < ResType_Count; ++aType)
    for (auto& anEntry : *GetMap(aType)) anAliasRefs += anEntry.second->mResourceRef.HasResource() ? 1 : 0;
  if (mOutstandingRefs != anAliasRefs)
    fprintf(stderr, "ResourceManager destroyed with %d resource handle(s) still held\n",
            mOutstandingRefs - anAliasRefs);
#endif
  for (int aType = 0; aType < ResType_Count; ++aType) DeleteMap(*GetMap(aType));
}

ResourceManager::ResMap* ResourceManager::GetMap(int theType) {
  switch (theType) {
    case ResType_Image:
      return &mImageMap;
    case ResType_Sound:
      return &mSoundMap;
    case ResType_Font:
      return &mFontMap;
    case ResType_TavrinAnim:
      return &mTavrinAnimMap;
    case ResType_PIEffect:
      return &mPIEffectMap;
    default:
      return nullptr;
  }
}

// Every object first and only then the records: an alias releases its target, which lives in the same map.
void ResourceManager::DeleteMap(ResMap& theMap) {
  std::lock_guard aLock(mLock);
  for (auto& anEntry : theMap) anEntry.second->DeleteResource();
  std::set<BaseRes*> aGone;
  for (auto& anEntry : theMap) aGone.insert(anEntry.second);
  for (auto aGlobal = mGlobalPtrMap.begin(); aGlobal != mGlobalPtrMap.end();) {
    if (aGone.count(aGlobal->second) != 0)
      aGlobal = mGlobalPtrMap.erase(aGlobal);
    else
      ++aGlobal;
  }
  for (BaseRes* aRes : aGone) delete aRes;
  theMap.clear();
  // The group lists only point at records; drop the ones just freed.
  for (auto& aGroup : mResGroupMap)
    aGroup.second.remove_if([&aGone](BaseRes* theRes) { return aGone.count(theRes) != 0; });
  // The group being loaded may have lost the record its position stood on.
  if (mCurResGroupList != nullptr) mCurResGroupItr = mCurResGroupList->end();
}

void ResourceManager::ReapplyConfigs() {
  std::lock_guard aLock(mLock);
  for (int aType = 0; aType < ResType_Count; ++aType)
    for (auto& anEntry : *GetMap(aType)) anEntry.second->ApplyConfig();
}

void ResourceManager::SetAllowMissingProgramImages(bool allow) {
  std::lock_guard aLock(mLock);
  mAllowMissingProgramResources = allow;
}

bool ResourceManager::Fail(const std::string& theErrorText) {
  std::lock_guard aLock(mLock);
  if (mHasFailed) return false;
  mHasFailed = true;
  mError = theErrorText;
  if (mXMLParser != nullptr) {
    const int aLine = mXMLParser->GetCurrentLineNum();
    if (aLine > 0) mError += StrFormat(" on Line %d", aLine);
    const std::string aFile = mXMLParser->GetFileName();
    if (!aFile.empty()) mError += " in File '" + aFile + "'";
  }
  return false;
}

std::string ResourceManager::GetErrorText() const {
  std::lock_guard aLock(mLock);
  return mError;
}

bool ResourceManager::HadError() const {
  std::lock_guard aLock(mLock);
  return mHasFailed;
}

}  // namespace Fayn
