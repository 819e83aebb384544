// Handles, lookups by id, path, global and group, replacing and deleting objects, counts and the dump of
// the group being loaded.
#include "FaynAppFramework/Animation/TavrinAnim.h"
#include "FaynAppFramework/Blitters/DDImage.h"
#include "FaynAppFramework/Drawing/Font.h"
#include "FaynAppFramework/Particles/PIEffect.h"
#include "FaynAppFramework/Resources/ResourceManager.h"

#include <algorithm>

namespace Fayn {

namespace {

// Upper case with "\" as "/", so that both separators match.
std::string PathKey(const std::string& thePath) {
  std::string aKey = Upper(thePath);
  std::replace(aKey.begin(), aKey.end(), '\\', '/');
  return aKey;
}

template <class T>
T* FindRes(ResourceManager::ResMap& theMap, const std::string& theId) {
  auto anItr = theMap.find(theId);
  return anItr == theMap.end() ? nullptr : static_cast<T*>(anItr->second);
}

}  // namespace

void ResourceManager::Deref(BaseRes* theRes) {
  std::lock_guard aLock(mLock);
  if (theRes->mRefCount <= 0) return;  // nothing held: nothing to give back
  if (--theRes->mRefCount == 0) theRes->DeleteResource();
}

ResourceRef ResourceManager::MakeRef(BaseRes* theRes) {
  ResourceRef aRef;
  aRef.mRes = theRes;
  ++mOutstandingRefs;
  return aRef;
}

// A failed load still gives a handle that holds its reference; the loader recorded the error.
ResourceRef ResourceManager::GetResourceRef(BaseRes* theRes) {
  std::lock_guard aLock(mLock);
  if (theRes == nullptr) return ResourceRef();
  ResourceRef aRef = MakeRef(theRes);
  if (theRes->mRefCount == 0) {
    bool isSkipped = false;
    DoLoadResource(theRes, isSkipped);
  }
  ++theRes->mRefCount;
  return aRef;
}

ResourceRef ResourceManager::GetResourceRef(int theType, const std::string& theId) {
  std::lock_guard aLock(mLock);
  BaseRes* aRes = GetBaseRes(theType, theId);
  return aRes == nullptr ? ResourceRef() : GetResourceRef(aRes);
}

ResourceRef ResourceManager::GetResourceRef(void* theGlobal) {
  std::lock_guard aLock(mLock);
  auto anItr = mGlobalPtrMap.find(theGlobal);
  return anItr == mGlobalPtrMap.end() ? ResourceRef() : GetResourceRef(anItr->second);
}

ResourceRef ResourceManager::GetImageRef(const std::string& theId) {
  return GetResourceRef(ResType_Image, theId);
}
ResourceRef ResourceManager::GetSoundRef(const std::string& theId) {
  return GetResourceRef(ResType_Sound, theId);
}
ResourceRef ResourceManager::GetFontRef(const std::string& theId) {
  return GetResourceRef(ResType_Font, theId);
}
ResourceRef ResourceManager::GetTavrinAnimRef(const std::string& theId) {
  return GetResourceRef(ResType_TavrinAnim, theId);
}
ResourceRef ResourceManager::GetPIEffectRef(const std::string& theId) {
  return GetResourceRef(ResType_PIEffect, theId);
}
ResourceRef ResourceManager::GetImageRef(Image*& theGlobal) { return GetResourceRef(&theGlobal); }
ResourceRef ResourceManager::GetSoundRef(int& theGlobal) { return GetResourceRef(&theGlobal); }
ResourceRef ResourceManager::GetFontRef(Font*& theGlobal) { return GetResourceRef(&theGlobal); }
ResourceRef ResourceManager::GetTavrinAnimRef(TavrinAnim*& theGlobal) { return GetResourceRef(&theGlobal); }
ResourceRef ResourceManager::GetPIEffectRef(PIEffect*& theGlobal) { return GetResourceRef(&theGlobal); }

ResourceRef ResourceManager::GetResourceRefFromPath(const std::string& thePath) {
  std::lock_guard aLock(mLock);
  const std::string aKey = PathKey(thePath);
  for (int aType = 0; aType < ResType_Count; ++aType)
    for (auto& anEntry : *GetMap(aType))
      if (PathKey(anEntry.second->mPath) == aKey) return GetResourceRef(anEntry.second);
  return ResourceRef();
}

std::string ResourceManager::GetIdByPath(const std::string& thePath) {
  std::lock_guard aLock(mLock);
  const std::string aKey = PathKey(thePath);
  for (int aType = 0; aType < ResType_Count; ++aType)
    for (auto& anEntry : *GetMap(aType))
      if (PathKey(anEntry.second->mPath) == aKey) return anEntry.second->mId;
  return std::string();
}

ResourceManager::BaseRes* ResourceManager::GetBaseRes(int theType, const std::string& theId) {
  std::lock_guard aLock(mLock);
  ResMap* aMap = GetMap(theType);
  return aMap == nullptr ? nullptr : FindRes<BaseRes>(*aMap, theId);
}

// When several types share the id, each record gets the address and the map keeps the highest type.
void ResourceManager::RegisterGlobalPtr(const std::string& theId, void* theGlobal) {
  std::lock_guard aLock(mLock);
  for (int aType = 0; aType < ResType_Count; ++aType) {
    if (BaseRes* aRes = FindRes<BaseRes>(*GetMap(aType), theId)) {
      aRes->mGlobalPtr = theGlobal;
      mGlobalPtrMap[theGlobal] = aRes;
    }
  }
}

SharedImageRef ResourceManager::GetImage(const std::string& theId) {
  std::lock_guard aLock(mLock);
  ImageRes* aRes = FindRes<ImageRes>(mImageMap, theId);
  return aRes == nullptr ? SharedImageRef() : aRes->mImage;
}

int ResourceManager::GetSound(const std::string& theId) {
  std::lock_guard aLock(mLock);
  SoundRes* aRes = FindRes<SoundRes>(mSoundMap, theId);
  return aRes == nullptr ? -1 : aRes->mSoundId;
}

Font* ResourceManager::GetFont(const std::string& theId) {
  std::lock_guard aLock(mLock);
  FontRes* aRes = FindRes<FontRes>(mFontMap, theId);
  return aRes == nullptr ? nullptr : aRes->mFont;
}

TavrinAnim* ResourceManager::GetTavrinAnim(const std::string& theId) {
  std::lock_guard aLock(mLock);
  TavrinAnimRes* aRes = FindRes<TavrinAnimRes>(mTavrinAnimMap, theId);
  return aRes == nullptr ? nullptr : aRes->mTavrinAnim;
}

PIEffect* ResourceManager::GetPIEffect(const std::string& theId) {
  std::lock_guard aLock(mLock);
  PIEffectRes* aRes = FindRes<PIEffectRes>(mPIEffectMap, theId);
  return aRes == nullptr ? nullptr : aRes->mPIEffect;
}

// The getters that throw: the loaded object; nothing for a program resource that may be missing; else
// the error is recorded (the first one since the last group start survives) and thrown.
SharedImageRef ResourceManager::GetImageThrow(const std::string& theId, bool allowMissing) {
  std::lock_guard aLock(mLock);
  ImageRes* aRes = FindRes<ImageRes>(mImageMap, theId);
  if (aRes != nullptr) {
    if (aRes->mImage.GetMemoryImage() != nullptr) return aRes->mImage;
    if (mAllowMissingProgramResources && aRes->mFromProgram) return SharedImageRef();
  } else if (allowMissing) {
    return SharedImageRef();
  }
  Fail(StrFormat("Image resource not found: %s", theId.c_str()));
  throw ResourceManagerException(mError);
}

int ResourceManager::GetSoundThrow(const std::string& theId) {
  std::lock_guard aLock(mLock);
  SoundRes* aRes = FindRes<SoundRes>(mSoundMap, theId);
  if (aRes != nullptr) {
    if (aRes->mSoundId != -1) return aRes->mSoundId;
    if (mAllowMissingProgramResources && aRes->mFromProgram) return -1;
  }
  Fail(StrFormat("Sound resource not found: %s", theId.c_str()));
  throw ResourceManagerException(mError);
}

Font* ResourceManager::GetFontThrow(const std::string& theId) {
  std::lock_guard aLock(mLock);
  FontRes* aRes = FindRes<FontRes>(mFontMap, theId);
  if (aRes != nullptr) {
    if (aRes->mFont != nullptr) return aRes->mFont;
    if (mAllowMissingProgramResources && aRes->mFromProgram) return nullptr;
  }
  Fail(StrFormat("Font resource not found: %s", theId.c_str()));
  throw ResourceManagerException(mError);
}

TavrinAnim* ResourceManager::GetTavrinAnimThrow(const std::string& theId) {
  std::lock_guard aLock(mLock);
  TavrinAnimRes* aRes = FindRes<TavrinAnimRes>(mTavrinAnimMap, theId);
  if (aRes != nullptr) {
    if (aRes->mTavrinAnim != nullptr) return aRes->mTavrinAnim;
    if (mAllowMissingProgramResources && aRes->mFromProgram) return nullptr;
  }
  Fail(StrFormat("TavrinAnim resource not found: %s", theId.c_str()));
  throw ResourceManagerException(mError);
}

PIEffect* ResourceManager::GetPIEffectThrow(const std::string& theId) {
  std::lock_guard aLock(mLock);
  PIEffectRes* aRes = FindRes<PIEffectRes>(mPIEffectMap, theId);
  if (aRes != nullptr) {
    if (aRes->mPIEffect != nullptr) return aRes->mPIEffect;
    if (mAllowMissingProgramResources && aRes->mFromProgram) return nullptr;
  }
  Fail(StrFormat("PIEffect resource not found: %s", theId.c_str()));
  throw ResourceManagerException(mError);
}

void ResourceManager::MarkDirectLoaded(BaseRes* theRes) {
  if (theRes->mDirectLoaded) return;
  ++theRes->mRefCount;
  theRes->mDirectLoaded = true;
}

// An image counts as held when the handle has any image: a program image put in by ReplaceImage is kept,
// not reloaded over.
SharedImageRef ResourceManager::LoadImageA(const std::string& theId) {
  std::lock_guard aLock(mLock);
  ImageRes* aRes = FindRes<ImageRes>(mImageMap, theId);
  if (aRes == nullptr) return SharedImageRef();
  MarkDirectLoaded(aRes);
  if (aRes->mImage.GetMemoryImage() != nullptr) return aRes->mImage;
  if (aRes->mFromProgram || !DoLoadImage(aRes)) return SharedImageRef();
  return aRes->mImage;
}

int ResourceManager::LoadSound(const std::string& theId) {
  std::lock_guard aLock(mLock);
  SoundRes* aRes = FindRes<SoundRes>(mSoundMap, theId);
  if (aRes == nullptr) return -1;
  MarkDirectLoaded(aRes);
  if (aRes->mSoundId != -1) return aRes->mSoundId;
  if (aRes->mFromProgram || !DoLoadSound(aRes)) return -1;
  return aRes->mSoundId;
}

Font* ResourceManager::LoadFont(const std::string& theId) {
  std::lock_guard aLock(mLock);
  FontRes* aRes = FindRes<FontRes>(mFontMap, theId);
  if (aRes == nullptr) return nullptr;
  MarkDirectLoaded(aRes);
  if (aRes->mFont != nullptr) return aRes->mFont;
  if (aRes->mFromProgram || !DoLoadFont(aRes)) return nullptr;
  return aRes->mFont;
}

TavrinAnim* ResourceManager::LoadTavrinAnim(const std::string& theId) {
  std::lock_guard aLock(mLock);
  TavrinAnimRes* aRes = FindRes<TavrinAnimRes>(mTavrinAnimMap, theId);
  if (aRes == nullptr) return nullptr;
  MarkDirectLoaded(aRes);
  if (aRes->mTavrinAnim != nullptr) return aRes->mTavrinAnim;
  if (aRes->mFromProgram || !DoLoadTavrinAnim(aRes)) return nullptr;
  return aRes->mTavrinAnim;
}

PIEffect* ResourceManager::LoadPIEffect(const std::string& theId) {
  std::lock_guard aLock(mLock);
  PIEffectRes* aRes = FindRes<PIEffectRes>(mPIEffectMap, theId);
  if (aRes == nullptr) return nullptr;
  MarkDirectLoaded(aRes);
  if (aRes->mPIEffect != nullptr) return aRes->mPIEffect;
  if (aRes->mFromProgram || !DoLoadPIEffect(aRes)) return nullptr;
  return aRes->mPIEffect;
}

// The Replace operations free the old object and store the new one; the counts stay as they are.
bool ResourceManager::ReplaceImage(const std::string& theId, Image* theImage) {
  std::lock_guard aLock(mLock);
  ImageRes* aRes = FindRes<ImageRes>(mImageMap, theId);
  if (aRes == nullptr) return false;
  aRes->DeleteResource();
  aRes->mImage = static_cast<MemoryImage*>(theImage);
  aRes->mImage.mOwnsUnshared = true;
  if (aRes->mGlobalPtr != nullptr) *static_cast<Image**>(aRes->mGlobalPtr) = theImage;
  return true;
}

bool ResourceManager::ReplaceSound(const std::string& theId, int theSound) {
  std::lock_guard aLock(mLock);
  SoundRes* aRes = FindRes<SoundRes>(mSoundMap, theId);
  if (aRes == nullptr) return false;
  aRes->DeleteResource();
  aRes->mSoundId = theSound;
  if (aRes->mGlobalPtr != nullptr) *static_cast<int*>(aRes->mGlobalPtr) = theSound;
  return true;
}

bool ResourceManager::ReplaceFont(const std::string& theId, Font* theFont) {
  std::lock_guard aLock(mLock);
  FontRes* aRes = FindRes<FontRes>(mFontMap, theId);
  if (aRes == nullptr) return false;
  aRes->DeleteResource();
  aRes->mFont = theFont;
  if (aRes->mGlobalPtr != nullptr) *static_cast<Font**>(aRes->mGlobalPtr) = theFont;
  return true;
}

bool ResourceManager::ReplaceTavrinAnim(const std::string& theId, TavrinAnim* theAnim) {
  std::lock_guard aLock(mLock);
  TavrinAnimRes* aRes = FindRes<TavrinAnimRes>(mTavrinAnimMap, theId);
  if (aRes == nullptr) return false;
  aRes->DeleteResource();
  aRes->mTavrinAnim = theAnim;
  if (aRes->mGlobalPtr != nullptr) *static_cast<TavrinAnim**>(aRes->mGlobalPtr) = theAnim;
  return true;
}

bool ResourceManager::ReplacePIEffect(const std::string& theId, PIEffect* theEffect) {
  std::lock_guard aLock(mLock);
  PIEffectRes* aRes = FindRes<PIEffectRes>(mPIEffectMap, theId);
  if (aRes == nullptr) return false;
  aRes->DeleteResource();
  aRes->mPIEffect = theEffect;
  if (aRes->mGlobalPtr != nullptr) *static_cast<PIEffect**>(aRes->mGlobalPtr) = theEffect;
  return true;
}

bool ResourceManager::DeleteImage(const std::string& theId) {
  std::lock_guard aLock(mLock);
  ImageRes* aRes = FindRes<ImageRes>(mImageMap, theId);
  if (aRes == nullptr || !aRes->mDirectLoaded) return false;
  aRes->mDirectLoaded = false;
  Deref(aRes);
  return true;
}

bool ResourceManager::DeleteSound(const std::string& theId) { return ReplaceSound(theId, -1); }
bool ResourceManager::DeleteFont(const std::string& theId) { return ReplaceFont(theId, nullptr); }
bool ResourceManager::DeleteTavrinAnim(const std::string& theId) { return ReplaceTavrinAnim(theId, nullptr); }
bool ResourceManager::DeletePIEffect(const std::string& theId) { return ReplacePIEffect(theId, nullptr); }

Point& ResourceManager::GetImageOffset(const std::string& theId) {
  static Point aPoint(0, 0);
  std::lock_guard aLock(mLock);
  ImageRes* aRes = FindRes<ImageRes>(mImageMap, theId);
  return aRes == nullptr ? aPoint : aRes->mOffset;
}

XMLParamMap& ResourceManager::GetImageAttributes(const std::string& theId) {
  static XMLParamMap aStrMap;
  std::lock_guard aLock(mLock);
  ImageRes* aRes = FindRes<ImageRes>(mImageMap, theId);
  return aRes == nullptr ? aStrMap : aRes->mXMLAttributes;
}

// Animations and particle effects are not looked at.
bool ResourceManager::IsResourceLoaded(const std::string& theId) {
  std::lock_guard aLock(mLock);
  return GetImage(theId).GetDDImage() != nullptr || GetFont(theId) != nullptr || GetSound(theId) != -1;
}

bool ResourceManager::IsGroupLoaded(const std::string& theGroup) {
  std::lock_guard aLock(mLock);
  return mLoadedGroups.count(theGroup) != 0;
}

// The loading thread's progress total: program resources cost no load, so they are not counted.
int ResourceManager::GetNumResources(const std::string& theGroup, ResMap& theMap) {
  std::lock_guard aLock(mLock);
  if (theGroup.empty()) return static_cast<int>(theMap.size());
  int aCount = 0;
  for (auto& anEntry : theMap)
    if (IsGroupName(anEntry.second->mResGroup, theGroup) && !anEntry.second->mFromProgram) ++aCount;
  return aCount;
}

int ResourceManager::GetNumResources(const std::string& theGroup) {
  std::lock_guard aLock(mLock);
  int aCount = 0;
  for (int aType = 0; aType < ResType_Count; ++aType) aCount += GetNumResources(theGroup, *GetMap(aType));
  return aCount;
}

int ResourceManager::GetNumImages(const std::string& theGroup) {
  return GetNumResources(theGroup, mImageMap);
}
int ResourceManager::GetNumSounds(const std::string& theGroup) {
  return GetNumResources(theGroup, mSoundMap);
}
int ResourceManager::GetNumFonts(const std::string& theGroup) { return GetNumResources(theGroup, mFontMap); }

void ResourceManager::DeleteExtraImageBuffers(const std::string& theGroup) {
  std::lock_guard aLock(mLock);
  for (auto& anEntry : mImageMap) {
    ImageRes* aRes = static_cast<ImageRes*>(anEntry.second);
    if (!theGroup.empty() && !IsGroupName(aRes->mResGroup, theGroup)) continue;
    if (MemoryImage* anImage = aRes->mImage.GetMemoryImage()) anImage->DeleteExtraBuffers();
  }
}

ResourceManager::ResList* ResourceManager::GetCurResGroupList() {
  std::lock_guard aLock(mLock);
  return mCurResGroupList;
}

// Before any group exists under the current name the list is empty; no group is made for it.
void ResourceManager::DumpCurResGroup(std::string& theDestStr) {
  std::lock_guard aLock(mLock);
  auto aGroup = mResGroupMap.find(mCurResGroup);
  const size_t aCount = aGroup == mResGroupMap.end() ? 0 : aGroup->second.size();
  theDestStr = StrFormat("About to dump %d elements from current res group name %s\r\n",
                         static_cast<int>(aCount), mCurResGroup.c_str());
  if (aGroup != mResGroupMap.end()) {
    static const char* const kKinds[ResType_Count] = {"an image", "a sound", "a font", "a tavrinanim",
                                                      "a pieffect"};
    const bool isCurrent = &aGroup->second == mCurResGroupList;
    for (auto anItr = aGroup->second.begin(); anItr != aGroup->second.end();) {
      BaseRes* aRes = *anItr++;
      theDestStr += StrFormat("%s: %s\r\n", aRes->mId.c_str(), aRes->mPath.c_str());
      if (aRes->mFromProgram)
        theDestStr += "     res is from program\r\n";
      else if (aRes->mType >= 0 && aRes->mType < ResType_Count)
        theDestStr += StrFormat("     res is %s\r\n", kKinds[aRes->mType]);
      if (isCurrent && anItr == mCurResGroupItr) theDestStr += "iterator has reached mCurResGroupItr\r\n";
    }
  }
  theDestStr += "Done dumping resources\r\n";
}

}  // namespace Fayn
